/*
 * Holds the rules behind the team performance page as functions without state: turning a preset
 * into dates and back, searching and sorting members, and formatting values. The current day is
 * passed in rather than read from a clock, so the same input gives the same result.
 */
#include "app/teams/performance/team_performance_rules.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace team_performance {

QString fmtDmy(QDate date)
{
    return date.toString(u"dd/MM/yyyy"_s);
}

// Reads back the type strings that buildFilter() writes. Any other type, "month" and an empty one
// included, counts as This Month.
Preset presetOf(const DashboardDateFilter &filter)
{
    if (filter.type == u"week")
        return Preset::thisWeek;
    if (filter.type == u"year")
        return Preset::thisYear;
    if (filter.type == u"custom")
        return Preset::custom;
    return Preset::thisMonth;
}

std::optional<DashboardDateFilter> buildFilter(Preset preset, std::optional<QDate> from, std::optional<QDate> to,
                                               QDate today)
{
    DashboardDateFilter filter;
    switch (preset) {
    case Preset::thisWeek: {
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday. On Thursday the 16th it is 4, so the
        // start is 3 days back, the 13th, and the end is Sunday the 19th.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        filter = {u"week"_s, monday, monday.addDays(6), u"This Week"_s};
        break;
    }
    case Preset::thisMonth: {
        const QDate first(today.year(), today.month(), 1);
        // Stepping to the next month's first day and one day back gives the right length: for
        // February 2024, 1 March less a day is the 29th.
        filter = {u"month"_s, first, first.addMonths(1).addDays(-1), u"This Month"_s};
        break;
    }
    case Preset::thisYear:
        filter = {u"year"_s, QDate(today.year(), 1, 1), QDate(today.year(), 12, 31), u"This Year"_s};
        break;
    case Preset::custom:
        if (!from || !to)
            return std::nullopt;
        filter = {u"custom"_s, *from, *to, fmtDmy(*from) + u" – "_s + fmtDmy(*to)};
        break;
    }
    return filter;
}

bool lessBy(const QString &sortKey, const TeamMember &a, const TeamMember &b)
{
    if (sortKey == u"name")
        return a.name.toLower() < b.name.toLower();
    if (sortKey == u"email")
        return a.email.toLower() < b.email.toLower();
    if (sortKey == u"leads")
        return a.leads < b.leads;
    if (sortKey == u"dealsWon")
        return a.dealsWon < b.dealsWon;
    if (sortKey == u"dealsTotal")
        return a.dealsCreated < b.dealsCreated;
    if (sortKey == u"winRate")
        return a.winRate < b.winRate;
    // An unknown key makes all rows equal, so the stable sort leaves their order as it was.
    return false;
}

QList<TeamMember> applyFilters(const QList<TeamMember> &members, const QString &search, const QString &sortKey,
                               bool ascending)
{
    const QString needle = search.trimmed().toLower();
    QList<TeamMember> rows;
    for (const TeamMember &member : members) {
        if (needle.isEmpty() || member.name.toLower().contains(needle) || member.email.toLower().contains(needle))
            rows.append(member);
    }
    if (!sortKey.isEmpty()) {
        std::stable_sort(rows.begin(), rows.end(), [&](const TeamMember &a, const TeamMember &b) {
            // Descending swaps the arguments instead of negating the result: negation would call
            // equal rows less than each other, which std::stable_sort does not allow. Ties keep
            // their incoming order both ways.
            return ascending ? lessBy(sortKey, a, b) : lessBy(sortKey, b, a);
        });
    }
    return rows;
}

// Unlike applyFilters(), this looks at the name alone and never sorts.
QList<TeamMember> matchingNames(const QList<TeamMember> &members, const QString &search)
{
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return members;
    QList<TeamMember> rows;
    for (const TeamMember &member : members) {
        if (member.name.toLower().contains(needle))
            rows.append(member);
    }
    return rows;
}

// The rate is already in percent, and halves round away from zero: 66.5 gives "67%".
QString winRateText(double rate)
{
    return QString::number(std::llround(rate)) + u'%';
}

bool isActive(const TeamMember &member)
{
    return member.leads != 0 || member.dealsCreated > 0;
}

} // namespace team_performance
