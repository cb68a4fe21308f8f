#include "app/leads/lead_filters.h"

#include "app/leads/lead_stages.h"
#include "platform/url/query.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kDateFormat = u"yyyy-MM-dd"_s;

QString part(QStringView name, QStringView value)
{
    return name.toString() + u'=' + platform::url::componentEncode(value);
}

// The non-blank entries of a comma list, trimmed.
QStringList entries(const QString &commaList)
{
    QStringList out;
    for (const QString &entry : commaList.split(u',')) {
        if (const QString trimmed = entry.trimmed(); !trimmed.isEmpty())
            out.append(trimmed);
    }
    return out;
}

int roundedBound(double value, int max)
{
    if (!std::isfinite(value))
        return 0;
    return std::clamp(int(std::lround(std::clamp(value, 0.0, double(max)))), 0, max);
}

// `value` gone from a comma list: the first equal entry for the pick lists,
// every equal entry for the code lists (whose entries are compared trimmed).
QString withoutEntry(const QString &commaList, const QString &value, bool everyMatch)
{
    QStringList kept;
    bool removed = false;
    for (const QString &entry : commaList.split(u',')) {
        const QString trimmed = entry.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed == value && (everyMatch || !removed)) {
            removed = true;
            continue;
        }
        kept.append(everyMatch ? trimmed : entry);
    }
    return kept.join(u',');
}

} // namespace

QString LeadFilterQuery::withSearch(const QString &search) const
{
    QStringList parts = beforeSearch;
    if (const QString term = search.trimmed(); !term.isEmpty())
        parts.append(part(u"search", term));
    parts += afterSearch;
    return parts.join(u'&');
}

void LeadFilters::takeRangeBounds()
{
    const FilterRange employees = employeeRange();
    minEmployees.set(roundedBound(std::min(employees.start, employees.end), kEmployeesMax));
    maxEmployees.set(roundedBound(std::max(employees.start, employees.end), kEmployeesMax));
    const FilterRange revenue = revenueRange();
    minRevenue.set(roundedBound(std::min(revenue.start, revenue.end), kRevenueMax));
    maxRevenue.set(roundedBound(std::max(revenue.start, revenue.end), kRevenueMax));
}

LeadFilterQuery LeadFilters::buildQuery(const std::optional<ListParts> &listParts) const
{
    LeadFilterQuery query;
    QStringList &head = query.beforeSearch;
    const auto addTrimmed = [&head](QStringView name, const QString &text) {
        if (const QString trimmed = text.trimmed(); !trimmed.isEmpty())
            head.append(part(name, trimmed));
    };
    if (createdAfter())
        head.append(part(u"created_on_after", createdAfter()->toString(kDateFormat)));
    if (createdBefore())
        head.append(part(u"created_on_before", createdBefore()->toString(kDateFormat)));
    addTrimmed(u"name", nameFilter());
    addTrimmed(u"email", emailFilter());
    addTrimmed(u"company", companyTextFilter());
    addTrimmed(u"company", selectedCompanies());
    addTrimmed(u"designation", designationFilter());
    addTrimmed(u"state__in", stateTextFilter());
    addTrimmed(u"state__in", selectedStates());
    addTrimmed(u"tags__tag_name", tagFilter());
    if (minEmployees() != 0 || maxEmployees() != kEmployeesMax)
        head.append(part(u"employees_range", u"%1-%2"_s.arg(QString::number(minEmployees()),
                                                            QString::number(maxEmployees()))));
    if (minRevenue() != 0 || maxRevenue() != kRevenueMax)
        head.append(part(u"revenue_range", u"%1-%2"_s.arg(QString::number(minRevenue()),
                                                          QString::number(maxRevenue()))));

    QStringList &tail = query.afterSearch;
    if (!assignmentStatus().isEmpty())
        tail.append(part(u"status", assignmentStatus()));
    if (!selectedLeadStatuses().trimmed().isEmpty())
        tail.append(part(u"lead_status", selectedLeadStatuses()));
    if (!selectedCallRemarks().trimmed().isEmpty())
        tail.append(part(u"call_remark", selectedCallRemarks()));
    if (!selectedLeadStage().isEmpty())
        tail.append(part(u"lead_stage", selectedLeadStage()));
    if (!selectedSource().isEmpty())
        tail.append(part(u"source", selectedSource()));
    if (const QString industry = industryFilter().trimmed(); !industry.isEmpty())
        tail.append(part(u"industry", industry));
    if (!selectedCountries().isEmpty())
        tail.append(part(u"country__in", selectedCountries()));
    if (createdById() != 0)
        tail.append(part(u"created_by", QString::number(createdById())));
    if (updatedById() != 0)
        tail.append(part(u"updated_by", QString::number(updatedById())));
    if (listParts) {
        tail.append(part(u"ordering", listParts->ordering));
        tail.append(u"all=false"_s);
        tail.append(part(u"is_master", listParts->isMaster ? u"true" : u"false"));
        if (listParts->partnerId) {
            tail.append(part(u"partner_id", QString::number(*listParts->partnerId)));
            tail.append(u"include_partners=true"_s);
        }
    }
    return query;
}

QList<AppliedFilter> LeadFilters::chips(const QList<DropdownOptionModel> &callRemarkOptions,
                                        const QList<DropdownOptionModel> &stageOptions) const
{
    QList<AppliedFilter> out;
    const auto addText = [&out](const QString &key, const QString &text) {
        if (!text.isEmpty())
            out.append({key, text, QVariant()});
    };
    const auto addEntries = [&out](const QString &key, const QString &commaList) {
        for (const QString &entry : entries(commaList))
            out.append({key, entry, entry});
    };

    addText(u"name"_s, nameFilter());
    addText(u"email"_s, emailFilter());
    addText(u"company_text"_s, companyTextFilter());
    addEntries(u"company"_s, selectedCompanies());
    addText(u"designation"_s, designationFilter());
    addText(u"state_text"_s, stateTextFilter());
    addEntries(u"state"_s, selectedStates());
    addText(u"tag"_s, tagFilter());
    if (minEmployees() != 0 || maxEmployees() != kEmployeesMax)
        out.append({u"employees"_s, u"%1-%2"_s.arg(QString::number(minEmployees()),
                                                   QString::number(maxEmployees())), QVariant()});
    if (minRevenue() != 0 || maxRevenue() != kRevenueMax)
        out.append({u"revenue"_s, u"%1-%2"_s.arg(QString::number(minRevenue()),
                                                 QString::number(maxRevenue())), QVariant()});
    addText(u"assignment_status"_s, assignmentStatus());
    for (const QString &code : entries(selectedLeadStatuses()))
        out.append({u"lead_status"_s, LeadStages::leadStatusLabel(code).value_or(code), code});
    for (const QString &code : entries(selectedCallRemarks()))
        out.append({u"call_remark"_s, LeadStages::optionLabel(code, callRemarkOptions).value_or(code), code});
    if (const QString stage = selectedLeadStage(); !stage.isEmpty())
        out.append({u"lead_stage"_s, LeadStages::optionLabel(stage, stageOptions).value_or(stage), QVariant()});
    addText(u"source"_s, selectedSource());
    addText(u"industry"_s, industryFilter());
    addEntries(u"country"_s, selectedCountries());
    if (createdAfter())
        out.append({u"created_after"_s, createdAfter()->toString(kDateFormat), QVariant()});
    if (createdBefore())
        out.append({u"created_before"_s, createdBefore()->toString(kDateFormat), QVariant()});
    if (createdById() != 0)
        out.append({u"created_by"_s, createdByName(), QVariant()});
    if (updatedById() != 0)
        out.append({u"updated_by"_s, updatedByName(), QVariant()});
    return out;
}

void LeadFilters::clear()
{
    createdAfter.set(std::nullopt);
    createdBefore.set(std::nullopt);
    for (platform::RxString *text :
         {&nameFilter, &emailFilter, &companyTextFilter, &selectedCompanies, &designationFilter, &stateTextFilter,
          &selectedStates, &tagFilter, &assignmentStatus, &selectedLeadStatuses, &selectedCallRemarks,
          &selectedLeadStage, &selectedSource, &industryFilter, &selectedCountries, &createdByName, &updatedByName})
        text->set(QString());
    employeeRange.set({0, kEmployeesMax});
    minEmployees.set(0);
    maxEmployees.set(kEmployeesMax);
    revenueRange.set({0, kRevenueMax});
    minRevenue.set(0);
    maxRevenue.set(kRevenueMax);
    createdById.set(0);
    updatedById.set(0);
}

void LeadFilters::removeChip(const QString &key, const std::optional<QString> &value)
{
    const auto removeFrom = [&value](platform::RxString &list, bool everyMatch) {
        list.set(value ? withoutEntry(list(), *value, everyMatch) : QString());
    };
    if (key == u"name")
        nameFilter.set({});
    else if (key == u"email")
        emailFilter.set({});
    else if (key == u"company_text")
        companyTextFilter.set({});
    else if (key == u"designation")
        designationFilter.set({});
    else if (key == u"state_text")
        stateTextFilter.set({});
    else if (key == u"tag")
        tagFilter.set({});
    else if (key == u"industry")
        industryFilter.set({});
    else if (key == u"company")
        removeFrom(selectedCompanies, false);
    else if (key == u"state")
        removeFrom(selectedStates, false);
    else if (key == u"country")
        removeFrom(selectedCountries, false);
    else if (key == u"lead_status")
        removeFrom(selectedLeadStatuses, true);
    else if (key == u"call_remark")
        removeFrom(selectedCallRemarks, true);
    else if (key == u"employees") {
        employeeRange.set({0, kEmployeesMax});
        minEmployees.set(0);
        maxEmployees.set(kEmployeesMax);
    } else if (key == u"revenue") {
        revenueRange.set({0, kRevenueMax});
        minRevenue.set(0);
        maxRevenue.set(kRevenueMax);
    } else if (key == u"assignment_status")
        assignmentStatus.set({});
    else if (key == u"lead_stage")
        selectedLeadStage.set({});
    else if (key == u"source")
        selectedSource.set({});
    else if (key == u"created_by") {
        createdById.set(0);
        createdByName.set({});
    } else if (key == u"updated_by") {
        updatedById.set(0);
        updatedByName.set({});
    } else if (key == u"created_after")
        createdAfter.set(std::nullopt);
    else if (key == u"created_before")
        createdBefore.set(std::nullopt);
}

void LeadFilters::watchAll(QObject *owner, const std::function<void()> &callback)
{
    createdAfter.watch(owner, callback);
    createdBefore.watch(owner, callback);
    for (platform::RxString *text :
         {&nameFilter, &emailFilter, &companyTextFilter, &selectedCompanies, &designationFilter, &stateTextFilter,
          &selectedStates, &tagFilter, &assignmentStatus, &selectedLeadStatuses, &selectedCallRemarks,
          &selectedLeadStage, &selectedSource, &industryFilter, &selectedCountries, &createdByName, &updatedByName})
        text->watch(owner, callback);
    employeeRange.watch(owner, callback);
    revenueRange.watch(owner, callback);
    for (platform::RxInt *bound : {&minEmployees, &maxEmployees, &minRevenue, &maxRevenue})
        bound->watch(owner, callback);
    createdById.watch(owner, callback);
    updatedById.watch(owner, callback);
}
