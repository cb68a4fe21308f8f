#pragma once

// The small-screen live worker monitor of one lead, in a bottom sheet: the
// worker's state, the task that fires next with its countdown, the queued
// tasks, Refresh and Skip Next. The sheet owns its controller; closing it
// stops the poll and the countdown.

#include "app/linkedin/linkedin_worker_monitor.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace live_monitor {
// "9:05 AM", "12:00 PM".
QString checkedTime(const QDateTime &at);
// The icon of an up-next task by its kind: invite, enrich, message,
// comment, like or anything else.
QString upNextIcon(const QString &taskName);
} // namespace live_monitor

class LiveWorkerMonitorSheet : public QWidget
{
    Q_OBJECT
public:
    explicit LiveWorkerMonitorSheet(const LinkedinLeadModel &lead, QWidget *parent = nullptr);
    ~LiveWorkerMonitorSheet() override;

    LeadWorkerMonitorController &controller() const { return *m_ctrl; }
    // What the body shows: "loading", "status" or "failed".
    QString state() const { return m_state; }
    bool showsSkip() const;

private:
    void rebuild();
    void refreshActions();

    LeadWorkerMonitorController *m_ctrl = nullptr;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_actions = nullptr;
    QWidget *m_skip = nullptr;
    QWidget *m_skipHint = nullptr;
    QPointer<QLabel> m_countdown; // the next task's countdown pill on show
    QString m_state;
};

class LiveWorkerMonitorBottomSheet
{
public:
    static QCoro::Task<void> show(QWidget *context, LinkedinLeadModel lead);
};
