#pragma once

// The agent's three automation settings pages: outreach schedule, discovery
// frequency and search filters. They have no state of their own: every
// control edits the registered OutreachSettingsController, so values not
// yet saved survive moving between the pages.

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QTime>
#include <QWidget>

#include <functional>
#include <optional>

class OutreachSettingsController;
class QVBoxLayout;

namespace outreach_pages {
// A picked time as the pages show it: "7:30 PM".
QString displayTime(const QTime &time);
// A picked date as the filters store it: "05/03/2025".
QString filterDate(const QDate &date);
// Replaces the time and date pickers (tests); empty puts the platform's back.
void setTimePickerForTests(std::function<QCoro::Task<std::optional<QTime>>(QWidget *)> picker);
void setDatePickerForTests(std::function<QCoro::Task<std::optional<QDate>>(QWidget *)> picker);
} // namespace outreach_pages

class DiscoveryFrequencyScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DiscoveryFrequencyScreen(QWidget *parent = nullptr);
};

class OutreachScheduleScreen : public QWidget
{
    Q_OBJECT
public:
    explicit OutreachScheduleScreen(QWidget *parent = nullptr);
};

class SearchFiltersScreen : public QWidget
{
    Q_OBJECT
public:
    static const QStringList kEmployeeRanges;
    static const QStringList kRevenues;
    static const QStringList kTechnologies;
    static const QStringList kFundings;
    static const QStringList kJobCounts;

    explicit SearchFiltersScreen(QWidget *parent = nullptr);
};
