#pragma once

// The filter of one contact list: the inputs the contact filter drawers
// edit, the query suffix the list's loader appends to its request, and the
// applied-filter chips shown above the table. A plain object that each list
// owner creates and keeps; the chips change only through
// calculateAppliedFilters(), removeAppliedFilter() and clear().

#include "app/lists/filters/applied_filter.h"

#include "platform/rx/rx.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// A company picked in the filter.
struct FilterCompany {
    qint64 id = 0;
    QString companyName;

    friend bool operator==(const FilterCompany &, const FilterCompany &) = default;
};


class ContactFilterController
{
public:
    static inline const QString kAssigned = QStringLiteral("Assigned Contacts");
    static inline const QString kUnassigned = QStringLiteral("UnAssigned Contacts");

    platform::Rx<QString> titleController;
    platform::Rx<QString> productTagsController; // edited by the master drawer; sent nowhere
    platform::Rx<QString> emailController;
    platform::Rx<QString> corporatePhoneController;
    platform::Rx<QString> seniorityController;
    platform::Rx<QString> departmentsController;
    platform::Rx<QString> leadFromController;
    platform::Rx<QString> createdAfterController;  // "yyyy-MM-dd" or empty
    platform::Rx<QString> createdBeforeController; // "yyyy-MM-dd" or empty
    platform::RxList<QJsonObject> selectedCallStatuses; // {value, label, color}
    platform::RxList<QJsonObject> selectedCallRemarks;  // {value, label, color}
    platform::RxList<QJsonObject> selectedAssignedUsers; // {user: {id, name}}
    platform::RxList<QJsonObject> selectedUpdatedBy;     // {user: {id}}
    platform::RxList<QJsonObject> selectedCreatedBy;     // {user: {id}}
    platform::RxList<FilterCompany> selectedCompanies;
    platform::RxList<QString> selectedSources;
    platform::RxList<QJsonObject> selectedBusinesses; // {id, business_name | name}
    platform::RxList<QString> selectedCountries;
    platform::RxList<QJsonObject> selectedTags; // {id, tag_name | name}
    QList<QJsonObject> tagOptionsCache;         // the first, unsearched page of tag options
    platform::Rx<QString> assignationStatus;    // "", kAssigned or kUnassigned
    platform::RxList<AppliedFilter> appliedFilters;

    // The query suffix: empty, or "&key=value" pairs with every value
    // percent-encoded.
    QString generateFilterParams() const;
    void calculateAppliedFilters();
    // Clears the filter of chip `key` (or, with a value, that one item) and
    // rebuilds the chips. A chip's value is the picked item as a QJsonValue
    // (an option or user object, a source or country name, a company as
    // {id, company_name}); text chips carry none.
    void removeAppliedFilter(const QString &key, const QVariant &value = {});
    // Empties every input and the chips; the tag options cache stays.
    void clear();
};
