/*
 * Observable filter fields are read into a plain `LeadFilterValues` snapshot, and a snapshot is
 * turned into query parts or chips. The static `buildQuery` and `chips` do that work for both the
 * live fields and the applied snapshot in `m_applied`, so the two views follow the same rules. The
 * constructor ties each value to a string key, and `chips` must emit those same keys for
 * `removeChip` to find the value again. Slider positions reach a snapshot only through the
 * whole-number bounds, which `apply` derives first.
 */
#include "app/leads/lead_filters.h"

#include "app/leads/lead_stages.h"
#include "platform/url/query.h"

#include <cmath>
#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Shared by the query parts and the date chips, so 5 March 2024 reads 2024-03-05 in both.
const QString kDateFormat = u"yyyy-MM-dd"_s;

// Only the value is encoded, so an "&" or "=" typed by the user can't split the part. The name
// goes in as it is and must already be fit for a URL.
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
    // NaN and infinity become 0, for an upper bound as well. They have to be caught before the
    // rounding, which has no meaningful integer for them.
    if (!std::isfinite(value))
        return 0;
    // The inner clamp comes before `lround`, so a huge value can't overflow the integer
    // conversion. With a maximum of 10000, 12.5 gives 13, -3 gives 0 and 10000.7 gives 10000.
    return std::clamp(int(std::lround(std::clamp(value, 0.0, double(max)))), 0, max);
}

// `value` gone from a comma list: the first equal entry for the pick lists,
// every equal entry for the code lists (whose entries are compared trimmed).
QString withoutEntry(const QString &commaList, const QString &value, bool everyMatch)
{
    // Removing "A" from "A, B,A" leaves "B" with `everyMatch`, and " B,A" without it: the second
    // "A" stays and the kept entry keeps its space. Blank entries are dropped in both modes, even
    // when nothing matches.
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

// The text, such as "10-500", serves both as the query value and as the chip's label, so a change
// here alters the request too.
QString bounds(const std::pair<int, int> &range)
{
    return u"%1-%2"_s.arg(QString::number(range.first), QString::number(range.second));
}

} // namespace

QString LeadFilterQuery::withSearch(const QString &search) const
{
    QStringList parts = beforeSearch;
    // With "name=Ann" ahead, "status=Assigned" behind and the search " x ", the result is
    // "name=Ann&search=x&status=Assigned". A blank search adds no part at all, so no doubled "&"
    // appears.
    if (const QString term = search.trimmed(); !term.isEmpty())
        parts.append(part(u"search", term));
    parts += afterSearch;
    return parts.join(u'&');
}

// The slider ends may arrive in either order: 500 and 20 give the bounds 20 and 500. The bounds
// are derived values, so one set directly lasts only until the next call overwrites it from the
// slider.
void LeadFilters::takeRangeBounds()
{
    const FilterRange employees = employeeRange();
    minEmployees.set(roundedBound(std::min(employees.start, employees.end), kEmployeesMax));
    maxEmployees.set(roundedBound(std::max(employees.start, employees.end), kEmployeesMax));
    const FilterRange revenue = revenueRange();
    minRevenue.set(roundedBound(std::min(revenue.start, revenue.end), kRevenueMax));
    maxRevenue.set(roundedBound(std::max(revenue.start, revenue.end), kRevenueMax));
}

// The functions bound here capture `this` or references to its fields, so the object must stay at
// its address, which the ban on copy and move ensures.
LeadFilters::LeadFilters()
{
    using V = LeadFilterValues;
    // Each value is taken from the fields as `current` reads them and made
    // into chips by `chips`; a removed chip runs its `drop` on the value as
    // applied and on the field.
    const auto bind = [this](const QString &key, auto field, auto drop) {
        using T = std::remove_cvref_t<decltype(std::declval<V &>().*field)>;
        // Reading one value builds the whole snapshot and picks a member from it. That costs a
        // little, but keeps the rules for a full range and an unpicked person in `current` alone.
        m_applied.bindMade<T>(
            key, field, [this, field] { return current().*field; },
            [drop](T &applied, const QVariant &entry) { drop(applied, entry); }, [](const T &) { return QString(); });
    };
    // Both copies are cleared: the applied one so the query and chip lose the value, the field so
    // the next apply doesn't bring it back.
    const auto text = [](platform::RxString &input) {
        return [&input](QString &applied, const QVariant &) {
            applied.clear();
            input.set(QString());
        };
    };
    // A valid entry removes just that entry, an invalid QVariant empties the whole list. The
    // applied list and the field are edited separately, so additions not yet applied survive:
    // removing "A" from the applied "A,B" and the field "A,B,C" leaves "B" and "B,C".
    const auto list = [](platform::RxString &input, bool everyMatch) {
        return [&input, everyMatch](QString &applied, const QVariant &entry) {
            applied = entry.isValid() ? withoutEntry(applied, entry.toString(), everyMatch) : QString();
            input.set(entry.isValid() ? withoutEntry(input(), entry.toString(), everyMatch) : QString());
        };
    };
    // For values that are optionals, `applied = {}` means no filter. The fields behind them differ
    // in number and type, so each binding passes its own function to reset them.
    const auto reset = [](std::function<void()> fields) {
        return [fields = std::move(fields)](auto &applied, const QVariant &) {
            applied = {};
            fields();
        };
    };
    bind(u"created_after"_s, &V::createdAfter, reset([this] { createdAfter.set(std::nullopt); }));
    bind(u"created_before"_s, &V::createdBefore, reset([this] { createdBefore.set(std::nullopt); }));
    bind(u"name"_s, &V::name, text(nameFilter));
    bind(u"email"_s, &V::email, text(emailFilter));
    bind(u"company_text"_s, &V::companyText, text(companyTextFilter));
    bind(u"company"_s, &V::companies, list(selectedCompanies, false));
    bind(u"designation"_s, &V::designation, text(designationFilter));
    bind(u"state_text"_s, &V::stateText, text(stateTextFilter));
    bind(u"state"_s, &V::states, list(selectedStates, false));
    bind(u"tag"_s, &V::tag, text(tagFilter));
    // The slider position is reset along with the bounds. If it were left, the next
    // `takeRangeBounds` would derive the removed range again.
    bind(u"employees"_s, &V::employees, reset([this] {
             employeeRange.set({0, kEmployeesMax});
             minEmployees.set(0);
             maxEmployees.set(kEmployeesMax);
         }));
    bind(u"revenue"_s, &V::revenue, reset([this] {
             revenueRange.set({0, kRevenueMax});
             minRevenue.set(0);
             maxRevenue.set(kRevenueMax);
         }));
    bind(u"assignment_status"_s, &V::assignmentStatus, text(assignmentStatus));
    bind(u"lead_status"_s, &V::leadStatuses, list(selectedLeadStatuses, true));
    bind(u"call_remark"_s, &V::callRemarks, list(selectedCallRemarks, true));
    bind(u"lead_stage"_s, &V::leadStage, text(selectedLeadStage));
    bind(u"source"_s, &V::source, text(selectedSource));
    bind(u"industry"_s, &V::industry, text(industryFilter));
    bind(u"country"_s, &V::countries, list(selectedCountries, false));
    // Id and name belong together and are reset as a pair, though `current` looks only at the id
    // to tell whether someone is picked.
    bind(u"created_by"_s, &V::createdBy, reset([this] {
             createdById.set(0);
             createdByName.set(QString());
         }));
    bind(u"updated_by"_s, &V::updatedBy, reset([this] {
             updatedById.set(0);
             updatedByName.set(QString());
         }));
}

// The initialiser is positional and must follow the declaration order of `LeadFilterValues`. Many
// neighbours are plain strings, so two swapped entries would still compile and filter by the wrong
// value.
LeadFilterValues LeadFilters::current() const
{
    // A full range counts as no filter: 0 to 10000 employees gives nothing, while 0 to 9999 or 1
    // to 10000 is kept.
    const auto range = [](int low, int high, int max) -> std::optional<std::pair<int, int>> {
        if (low == 0 && high == max)
            return std::nullopt;
        return std::pair{low, high};
    };
    // Id 0 means nobody is picked, whatever the name holds.
    const auto picked = [](qint64 id, const QString &name) -> std::optional<std::pair<qint64, QString>> {
        if (id == 0)
            return std::nullopt;
        return std::pair{id, name};
    };
    return {createdAfter(),
            createdBefore(),
            nameFilter(),
            emailFilter(),
            companyTextFilter(),
            selectedCompanies(),
            designationFilter(),
            stateTextFilter(),
            selectedStates(),
            tagFilter(),
            range(minEmployees(), maxEmployees(), kEmployeesMax),
            range(minRevenue(), maxRevenue(), kRevenueMax),
            assignmentStatus(),
            selectedLeadStatuses(),
            selectedCallRemarks(),
            selectedLeadStage(),
            selectedSource(),
            industryFilter(),
            selectedCountries(),
            picked(createdById(), createdByName()),
            picked(updatedById(), updatedByName())};
}

LeadFilterQuery LeadFilters::buildQuery(const LeadFilterValues &v, const std::optional<ListParts> &listParts)
{
    LeadFilterQuery query;
    QStringList &head = query.beforeSearch;
    const auto addTrimmed = [&head](QStringView name, const QString &text) {
        if (const QString trimmed = text.trimmed(); !trimmed.isEmpty())
            head.append(part(name, trimmed));
    };
    if (v.createdAfter)
        head.append(part(u"created_on_after", v.createdAfter->toString(kDateFormat)));
    if (v.createdBefore)
        head.append(part(u"created_on_before", v.createdBefore->toString(kDateFormat)));
    addTrimmed(u"name", v.name);
    addTrimmed(u"email", v.email);
    // Typed text and picked entries share one query name, here and for the state, so with both
    // filled the query carries two parts of that name.
    addTrimmed(u"company", v.companyText);
    addTrimmed(u"company", v.companies);
    addTrimmed(u"designation", v.designation);
    addTrimmed(u"state__in", v.stateText);
    addTrimmed(u"state__in", v.states);
    addTrimmed(u"tags__tag_name", v.tag);
    if (v.employees)
        head.append(part(u"employees_range", bounds(*v.employees)));
    if (v.revenue)
        head.append(part(u"revenue_range", bounds(*v.revenue)));

    // Parts added from here on land behind the search text when `withSearch` joins the halves, so
    // the choice of list fixes a part's place in the query.
    QStringList &tail = query.afterSearch;
    if (!v.assignmentStatus.isEmpty())
        tail.append(part(u"status", v.assignmentStatus));
    if (!v.leadStatuses.trimmed().isEmpty())
        tail.append(part(u"lead_status", v.leadStatuses));
    if (!v.callRemarks.trimmed().isEmpty())
        tail.append(part(u"call_remark", v.callRemarks));
    if (!v.leadStage.isEmpty())
        tail.append(part(u"lead_stage", v.leadStage));
    if (!v.source.isEmpty())
        tail.append(part(u"source", v.source));
    if (const QString industry = v.industry.trimmed(); !industry.isEmpty())
        tail.append(part(u"industry", industry));
    if (!v.countries.isEmpty())
        tail.append(part(u"country__in", v.countries));
    if (v.createdBy)
        tail.append(part(u"created_by", QString::number(v.createdBy->first)));
    if (v.updatedBy)
        tail.append(part(u"updated_by", QString::number(v.updatedBy->first)));
    // These parts are added even when no filter is set, so a query built with list parts is never
    // empty.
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

LeadFilterQuery LeadFilters::buildQuery(const std::optional<ListParts> &listParts) const
{
    return buildQuery(current(), listParts);
}

LeadFilterQuery LeadFilters::appliedQuery(const std::optional<ListParts> &listParts) const
{
    return buildQuery(m_applied(), listParts);
}

// The third member of each entry says what removing the chip takes away: a text names one entry of
// a comma list, an invalid QVariant stands for the whole field. It has to agree with the drop
// functions bound in the constructor.
QList<AppliedFilter> LeadFilters::chips(const LeadFilterValues &v, const QList<DropdownOptionModel> &callRemarkOptions,
                                        const QList<DropdownOptionModel> &stageOptions)
{
    QList<AppliedFilter> out;
    const auto addText = [&out](const QString &key, const QString &text) {
        if (!text.isEmpty())
            out.append({key, text, QVariant()});
    };
    // Each entry gets its own chip, repeats included. For a pick list holding "A,A" that makes two
    // chips, and removing one leaves the other.
    const auto addEntries = [&out](const QString &key, const QString &commaList) {
        for (const QString &entry : entries(commaList))
            out.append({key, entry, entry});
    };

    addText(u"name"_s, v.name);
    addText(u"email"_s, v.email);
    addText(u"company_text"_s, v.companyText);
    addEntries(u"company"_s, v.companies);
    addText(u"designation"_s, v.designation);
    addText(u"state_text"_s, v.stateText);
    addEntries(u"state"_s, v.states);
    addText(u"tag"_s, v.tag);
    if (v.employees)
        out.append({u"employees"_s, bounds(*v.employees), QVariant()});
    if (v.revenue)
        out.append({u"revenue"_s, bounds(*v.revenue), QVariant()});
    addText(u"assignment_status"_s, v.assignmentStatus);
    // The label is only for display, and the raw code is shown when none is found. The value stays
    // the code, since removal compares against the stored codes.
    for (const QString &code : entries(v.leadStatuses))
        out.append({u"lead_status"_s, LeadStages::leadStatusLabel(code).value_or(code), code});
    for (const QString &code : entries(v.callRemarks))
        out.append({u"call_remark"_s, LeadStages::optionLabel(code, callRemarkOptions).value_or(code), code});
    if (const QString stage = v.leadStage; !stage.isEmpty())
        out.append({u"lead_stage"_s, LeadStages::optionLabel(stage, stageOptions).value_or(stage), QVariant()});
    addText(u"source"_s, v.source);
    addText(u"industry"_s, v.industry);
    addEntries(u"country"_s, v.countries);
    if (v.createdAfter)
        out.append({u"created_after"_s, v.createdAfter->toString(kDateFormat), QVariant()});
    if (v.createdBefore)
        out.append({u"created_before"_s, v.createdBefore->toString(kDateFormat), QVariant()});
    // The chip shows the name, whereas the query sends the id.
    if (v.createdBy)
        out.append({u"created_by"_s, v.createdBy->second, QVariant()});
    if (v.updatedBy)
        out.append({u"updated_by"_s, v.updatedBy->second, QVariant()});
    return out;
}

QList<AppliedFilter> LeadFilters::chips(const QList<DropdownOptionModel> &callRemarkOptions,
                                        const QList<DropdownOptionModel> &stageOptions) const
{
    return chips(current(), callRemarkOptions, stageOptions);
}

QList<AppliedFilter> LeadFilters::appliedChips(const QList<DropdownOptionModel> &callRemarkOptions,
                                               const QList<DropdownOptionModel> &stageOptions) const
{
    return chips(m_applied(), callRemarkOptions, stageOptions);
}

// The order matters: `current` reads the whole-number bounds, not the sliders, so taking the
// values first would apply the bounds of an earlier slider position.
void LeadFilters::apply()
{
    takeRangeBounds();
    m_applied.apply();
}

void LeadFilters::clear()
{
    m_applied.clearAll();
}

// No value becomes an invalid QVariant, which the list drops read as "empty the whole list". An
// empty text is still a valid QVariant and matches no entry, so it doesn't clear the list.
void LeadFilters::removeChip(const QString &key, const std::optional<QString> &value)
{
    m_applied.remove(key, value ? QVariant(*value) : QVariant());
}

// The callback is attached to each field separately, so one action that writes several fields can
// run it several times. `apply` can trigger it too, because it writes the bounds.
void LeadFilters::watchAll(QObject *owner, const std::function<void()> &callback)
{
    createdAfter.watch(owner, callback);
    createdBefore.watch(owner, callback);
    // The fields are listed by hand, so a new one goes unnoticed until it is added here.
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
