#pragma once

// What the team performance pages compute from the dashboard's rows: the
// search and sort of the desktop table, the name search of the small
// screen, the win-rate text, and the date filter the filter dialog builds.

#include "app/dashboard/dashboard_models.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace team_performance {

enum class Preset { thisWeek, thisMonth, thisYear, custom };

// 05/01/2026.
QString fmtDmy(QDate date);
// The preset a filter opens the dialog with: its type, This Month for any
// other (the inactive default included).
Preset presetOf(const DashboardDateFilter &filter);
// The filter a preset describes on `today`; a custom range needs both dates
// (a start after the end is taken as it is).
std::optional<DashboardDateFilter> buildFilter(Preset preset, std::optional<QDate> from, std::optional<QDate> to,
                                               QDate today);

// Members whose name or e-mail holds `search` (any case), in server order,
// then sorted by `sortKey` ("name", "email", "leads", "dealsWon",
// "dealsTotal", "winRate"; empty or unknown: as they are).
QList<TeamMember> applyFilters(const QList<TeamMember> &members, const QString &search, const QString &sortKey,
                               bool ascending);
// a < b for one sort key.
bool lessBy(const QString &sortKey, const TeamMember &a, const TeamMember &b);
// Members whose name holds `search` (any case); all when it is empty.
QList<TeamMember> matchingNames(const QList<TeamMember> &members, const QString &search);
// The rate rounded to a whole number and "%".
QString winRateText(double rate);
// Active once the member has a lead or a deal.
bool isActive(const TeamMember &member);

} // namespace team_performance
