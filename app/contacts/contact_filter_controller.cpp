/*
 * Turns the filter inputs of a contact list into a query suffix for the list request and a row of
 * chips for display. Both are computed on demand from the same fields, and nothing here watches
 * those fields, so after an edit the chips are out of date until calculateAppliedFilters() runs. A
 * chip holds a key, a label and, for a picked item, that item as JSON; removeAppliedFilter() uses
 * key and item to find what to clear, then rebuilds the chips. A new filter has to be handled in
 * the query, the chips, the removal and clear() alike.
 */
#include "app/contacts/contact_filter_controller.h"

#include "platform/json/json_read.h"
#include "platform/url/query.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Folds a value with no text form into an empty string, so callers need a single isEmpty() test
// for missing and blank.
QString contactFilterControllerTextOf(const QJsonValue &value)
{
    return platform::json::toText(value).value_or(QString());
}

// The id sits one level down, as in {"user": {"id": 7}}. An entry without a user object does not
// fail: toObject() yields an empty object, whose id is undefined.
QString userId(const QJsonObject &entry)
{
    return contactFilterControllerTextOf(entry.value(u"user").toObject().value(u"id"));
}

// Gives one string per item in list order, blanks and duplicates included; a caller that wants no
// blanks has to remove them itself.
template <class List, class F>
QStringList mapped(const List &list, F &&f)
{
    QStringList out;
    for (const auto &item : list)
        out.append(f(item));
    return out;
}

// Appends "&key=" and the joined values, encoded as one URI component, so
// their commas travel as %2C.
void appendList(QString &query, QStringView key, const QStringList &values)
{
    // Without this an unused filter would be sent with an empty value instead of being left out.
    if (values.isEmpty())
        return;
    // For the key "source" with Web and Email this appends "&source=Web%2CEmail".
    query += u'&' + key.toString() + u'=' + platform::url::componentEncode(values.join(u','));
}

// Encoding keeps typed text inside its own parameter: the title "a&b" becomes "&title=a%26b",
// where a bare "&" would begin another one.
void appendText(QString &query, QStringView key, const QString &text)
{
    if (!text.isEmpty())
        query += u'&' + key.toString() + u'=' + platform::url::componentEncode(text);
}

// Used both when a company chip is built and when it is removed. The two must produce the same
// JSON, since removal finds the company by comparing these objects.
QJsonValue companyValue(const FilterCompany &company)
{
    return QJsonObject{{u"id"_s, company.id}, {u"company_name"_s, company.companyName}};
}

// Finds the item by value, not by position, because a chip's place in the row says nothing about
// its index in the list. `toJson` must convert items exactly as the chip did. The first equal item
// goes, and a value with no match leaves the list alone.
template <class T>
void removeItem(platform::RxList<T> &list, const std::optional<QJsonValue> &value, auto &&toJson)
{
    // No value means the whole filter is meant, not one item of it.
    if (!value) {
        list.clear();
        return;
    }
    const QList<T> items = list.values();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (toJson(items.at(i)) == *value) {
            list.removeAt(i);
            return;
        }
    }
}

} // namespace

QString ContactFilterController::generateFilterParams() const
{
    QString query;
    appendText(query, u"title", titleController());
    // The field holds the label shown to the user, while the query needs a short word: "Assigned
    // Contacts" is sent as "assigned". Any other text passes through as it is, and an empty one is
    // dropped by appendText().
    QString status = assignationStatus();
    if (status == kAssigned)
        status = u"assigned"_s;
    else if (status == kUnassigned)
        status = u"unassigned"_s;
    appendText(query, u"assignation_status", status);
    appendList(query, u"assigned_to_user", mapped(selectedAssignedUsers(), userId));
    appendList(query, u"created_by", mapped(selectedCreatedBy(), userId));
    appendList(query, u"updated_by", mapped(selectedUpdatedBy(), userId));
    QStringList tagIds = mapped(selectedTags(), [](const QJsonObject &tag) { return contactFilterControllerTextOf(tag.value(u"id")); });
    // A tag without a readable id maps to an empty string; ids 3, blank and 7 must be sent as
    // "3,7" and not "3,,7".
    tagIds.removeAll(QString());
    appendList(query, u"tags", tagIds);
    appendText(query, u"email", emailController());
    appendText(query, u"corporate_phone", corporatePhoneController());
    appendText(query, u"seniority", seniorityController());
    appendText(query, u"departments", departmentsController());
    appendText(query, u"lead_from", leadFromController());
    // The query carries an option's value; its label is only for the chip.
    const auto optionValue = [](const QJsonObject &option) { return contactFilterControllerTextOf(option.value(u"value")); };
    appendList(query, u"call_status", mapped(selectedCallStatuses(), optionValue));
    appendList(query, u"call_remark", mapped(selectedCallRemarks(), optionValue));
    appendList(query, u"associated_company__id",
               mapped(selectedCompanies(), [](const FilterCompany &c) { return QString::number(c.id); }));
    appendList(query, u"source", selectedSources());
    appendList(query, u"business__id",
               mapped(selectedBusinesses(), [](const QJsonObject &b) { return contactFilterControllerTextOf(b.value(u"id")); }));
    appendList(query, u"country__in", selectedCountries());
    // Dates are "yyyy-MM-dd" from the date picker: nothing to encode.
    if (!createdAfterController().isEmpty())
        query += u"&created_on_after="_s + createdAfterController();
    if (!createdBeforeController().isEmpty())
        query += u"&created_on_before="_s + createdBeforeController();
    return query;
}

// Chips appear in the order of the steps below, not in the order the user set the filters.
void ContactFilterController::calculateAppliedFilters()
{
    // The row is rebuilt from nothing, so calling this twice does not double the chips.
    appliedFilters.clear();
    // Text chips carry an invalid QVariant, which removeAppliedFilter() reads as "clear the whole
    // field".
    const auto addText = [this](const QString &key, const QString &text) {
        if (!text.isEmpty())
            appliedFilters.add({key, text, QVariant()});
    };
    addText(u"title"_s, titleController());
    for (const QJsonObject &tag : selectedTags()) {
        const QString name = contactFilterControllerTextOf(platform::json::find(tag, {u"tag_name", u"name"}));
        if (!name.isEmpty())
            appliedFilters.add({u"tags"_s, name, QVariant(QJsonValue(tag))});
    }
    addText(u"email"_s, emailController());
    addText(u"corporate_phone"_s, corporatePhoneController());
    addText(u"seniority"_s, seniorityController());
    addText(u"departments"_s, departmentsController());
    addText(u"lead_from"_s, leadFromController());
    for (const QJsonObject &option : selectedCallStatuses())
        appliedFilters.add({u"call_status"_s, contactFilterControllerTextOf(option.value(u"label")), QVariant(QJsonValue(option))});
    for (const QJsonObject &option : selectedCallRemarks())
        appliedFilters.add({u"call_remark"_s, contactFilterControllerTextOf(option.value(u"label")), QVariant(QJsonValue(option))});
    for (const FilterCompany &company : selectedCompanies())
        appliedFilters.add({u"company"_s, company.companyName, QVariant(companyValue(company))});
    for (const QString &source : selectedSources())
        appliedFilters.add({u"source"_s, source, QVariant(QJsonValue(source))});
    for (const QJsonObject &business : selectedBusinesses()) {
        QString name = contactFilterControllerTextOf(platform::json::find(business, {u"business_name", u"name"}));
        // A nameless business still gets a chip, so the user can see and remove it.
        appliedFilters.add({u"business"_s, name.isEmpty() ? u"Unknown"_s : name, QVariant(QJsonValue(business))});
    }
    for (const QString &country : selectedCountries())
        appliedFilters.add({u"country"_s, country, QVariant(QJsonValue(country))});
    addText(u"created_after"_s, createdAfterController());
    addText(u"assignation_status"_s, assignationStatus());
    for (const QJsonObject &assignee : selectedAssignedUsers()) {
        // The chip's label comes from the nested user, but its value is the whole entry, since
        // that is what the selected list holds.
        const QJsonValue user = assignee.value(u"user");
        QString name = user.isObject() ? contactFilterControllerTextOf(user.toObject().value(u"name")) : QString();
        appliedFilters.add({u"assigned_to_user"_s, name.isEmpty() ? u"Unknown"_s : name, QVariant(QJsonValue(assignee))});
    }
    addText(u"created_before"_s, createdBeforeController());
}

void ContactFilterController::removeAppliedFilter(const QString &key, const QVariant &chipValue)
{
    // An invalid variant must become nullopt and not a null JSON value, which would be searched
    // for as an item and match nothing.
    const std::optional<QJsonValue> value =
        chipValue.isValid() ? std::optional<QJsonValue>(chipValue.toJsonValue()) : std::nullopt;
    // Serves the lists of objects and of strings alike, as QJsonValue can be built from both.
    // Companies are structs and go through companyValue() instead.
    const auto asJson = [](const auto &item) { return QJsonValue(item); };
    // These are chip keys, which can differ from the query names: a company chip is "company" here
    // but "associated_company__id" in the query. An unknown key changes no input.
    if (key == u"title")
        titleController.set(QString());
    else if (key == u"email")
        emailController.set(QString());
    else if (key == u"corporate_phone")
        corporatePhoneController.set(QString());
    else if (key == u"seniority")
        seniorityController.set(QString());
    else if (key == u"departments")
        departmentsController.set(QString());
    else if (key == u"lead_from")
        leadFromController.set(QString());
    else if (key == u"created_after")
        createdAfterController.set(QString());
    else if (key == u"created_before")
        createdBeforeController.set(QString());
    else if (key == u"assignation_status")
        assignationStatus.set(QString());
    else if (key == u"tags")
        removeItem(selectedTags, value, asJson);
    else if (key == u"call_status")
        removeItem(selectedCallStatuses, value, asJson);
    else if (key == u"call_remark")
        removeItem(selectedCallRemarks, value, asJson);
    else if (key == u"company")
        removeItem(selectedCompanies, value, companyValue);
    else if (key == u"source")
        removeItem(selectedSources, value, asJson);
    else if (key == u"business")
        removeItem(selectedBusinesses, value, asJson);
    else if (key == u"country")
        removeItem(selectedCountries, value, asJson);
    else if (key == u"assigned_to_user")
        removeItem(selectedAssignedUsers, value, asJson);
    else if (key == u"created_by")
        removeItem(selectedCreatedBy, value, asJson);
    else if (key == u"updated_by")
        removeItem(selectedUpdatedBy, value, asJson);
    // Runs after the input has changed, so the new row no longer holds the removed chip.
    calculateAppliedFilters();
}

void ContactFilterController::clear()
{
    for (auto *input : {&titleController, &productTagsController, &emailController, &corporatePhoneController,
                        &seniorityController, &departmentsController, &leadFromController, &createdAfterController,
                        &createdBeforeController})
        input->set(QString());
    selectedCallStatuses.clear();
    selectedCallRemarks.clear();
    selectedAssignedUsers.clear();
    selectedUpdatedBy.clear();
    selectedCreatedBy.clear();
    selectedCompanies.clear();
    selectedSources.clear();
    selectedBusinesses.clear();
    selectedCountries.clear();
    selectedTags.clear();
    // With the inputs emptied there is nothing to build chips from, so the row is cleared
    // directly.
    appliedFilters.clear();
    assignationStatus.set(QString());
}
