#pragma once

// The lead filter state behind the lead filter drawer: what it edits, the
// query it becomes on apply, the chips that show what is applied and the
// removal of one chip. LeadsController and MyLeadsController each own one.
//
// Editing a field changes nothing else: `apply` takes the fields as they
// stand, and the owning controller's query and chips are made from what it
// took (`applied…`), so an edit left in a drawer closed without Apply narrows
// nothing; a removed chip drops its own value, applied and in the field.

#include "app/core/dropdown_option_model.h"
#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/applied_values.h"
#include "app/lists/filters/filter_rows.h"
#include "platform/rx/rx.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An applied filter query. The search text is not frozen into it: every
// list load puts the search of that moment in its place, so typing a search
// while filters are applied searches.
struct LeadFilterQuery {
    QStringList beforeSearch; // "name=value" parts ahead of the search part
    QStringList afterSearch;

    // The parts joined by "&", with `search=<search>` between the two halves
    // when the trimmed search is not empty.
    QString withSearch(const QString &search) const;
    QString withoutSearch() const { return withSearch(QString()); }

    friend bool operator==(const LeadFilterQuery &, const LeadFilterQuery &) = default;
};

// The values of the filter fields, as plain values: texts as typed, comma
// lists as stored, a range only when it is not full, a creator or editor
// only when picked.
struct LeadFilterValues {
    std::optional<QDate> createdAfter;
    std::optional<QDate> createdBefore;
    QString name;
    QString email;
    QString companyText;
    QString companies;
    QString designation;
    QString stateText;
    QString states;
    QString tag;
    std::optional<std::pair<int, int>> employees;
    std::optional<std::pair<int, int>> revenue;
    QString assignmentStatus;
    QString leadStatuses;
    QString callRemarks;
    QString leadStage;
    QString source;
    QString industry;
    QString countries;
    std::optional<std::pair<qint64, QString>> createdBy; // id and name
    std::optional<std::pair<qint64, QString>> updatedBy;

    friend bool operator==(const LeadFilterValues &, const LeadFilterValues &) = default;
};

class LeadFilters
{
public:
    static constexpr int kEmployeesMax = 10000;
    static constexpr int kRevenueMax = 100000000;

    LeadFilters();
    Q_DISABLE_COPY_MOVE(LeadFilters)

    platform::Rx<std::optional<QDate>> createdAfter;
    platform::Rx<std::optional<QDate>> createdBefore;
    platform::RxString nameFilter;
    platform::RxString emailFilter;
    platform::RxString companyTextFilter;
    platform::RxString selectedCompanies;    // entries joined by "," without blanks
    platform::RxString designationFilter;
    platform::RxString stateTextFilter;
    platform::RxString selectedStates;       // comma list
    platform::RxString tagFilter;
    // The slider positions; apply turns them into the whole-number bounds.
    platform::Rx<FilterRange> employeeRange{FilterRange{0, kEmployeesMax}};
    platform::RxInt minEmployees{0};
    platform::RxInt maxEmployees{kEmployeesMax};
    platform::Rx<FilterRange> revenueRange{FilterRange{0, kRevenueMax}};
    platform::RxInt minRevenue{0};
    platform::RxInt maxRevenue{kRevenueMax};
    platform::RxString assignmentStatus;     // "Assigned", "UnAssigned" or ""
    platform::RxString selectedLeadStatuses; // comma list of call-remark codes (the status filter)
    platform::RxString selectedCallRemarks;  // comma list of call-remark codes
    platform::RxString selectedLeadStage;    // one stage code
    platform::RxString selectedSource;
    platform::RxString industryFilter;
    platform::RxString selectedCountries;    // comma list of country names
    platform::Rx<qint64> createdById{0};
    platform::RxString createdByName;
    platform::Rx<qint64> updatedById{0};
    platform::RxString updatedByName;

    // The whole-number bounds from the slider positions, rounded to the
    // nearest whole number and kept inside the slider's limits.
    void takeRangeBounds();

    // What the list query adds after the filter parts (the all-leads list;
    // my leads adds nothing).
    struct ListParts {
        QString ordering;
        bool isMaster = false;
        std::optional<qint64> partnerId;
    };
    // The query of `values`. Every value is percent-encoded as a URI
    // component.
    static LeadFilterQuery buildQuery(const LeadFilterValues &values, const std::optional<ListParts> &listParts);
    // … of the fields as they stand, and as applied.
    LeadFilterQuery buildQuery(const std::optional<ListParts> &listParts) const;
    LeadFilterQuery appliedQuery(const std::optional<ListParts> &listParts) const;

    // The chips of `values` (the shared applied-filter entries; `value`
    // holds the one entry of a comma list as a text); call-remark and stage
    // chips are labelled from the given options.
    static QList<AppliedFilter> chips(const LeadFilterValues &values,
                                      const QList<DropdownOptionModel> &callRemarkOptions,
                                      const QList<DropdownOptionModel> &stageOptions);
    // … of the fields as they stand, and as applied.
    QList<AppliedFilter> chips(const QList<DropdownOptionModel> &callRemarkOptions,
                               const QList<DropdownOptionModel> &stageOptions) const;
    QList<AppliedFilter> appliedChips(const QList<DropdownOptionModel> &callRemarkOptions,
                                      const QList<DropdownOptionModel> &stageOptions) const;

    // Apply: the bounds from the sliders, then every field taken as it
    // stands.
    void apply();
    // Every field back to its initial value, and nothing applied.
    void clear();
    // Resets the field behind a chip, as applied and in the field: the whole
    // field, or with `value` the one entry of a comma list. The other values
    // stay as applied. An unknown key changes nothing.
    void removeChip(const QString &key, const std::optional<QString> &value);

    // Runs `callback` after any field changed (the owner marks a pending
    // change); the watchers live as long as `owner`.
    void watchAll(QObject *owner, const std::function<void()> &callback);

private:
    // The fields as they stand.
    LeadFilterValues current() const;

    AppliedValues<LeadFilterValues> m_applied;
};
