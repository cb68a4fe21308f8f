#pragma once

// The desktop live worker monitor of one lead: the worker's state, the task
// that fires next with its countdown, the queued tasks, Refresh and Skip
// Next. Its controller's timers stop when the dialog closes.

#include "app/linkedin/linkedin_worker_monitor.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include <QCoro/QCoroTask>

class QVBoxLayout;

class LinkedinWorkerMonitorDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit LinkedinWorkerMonitorDialog(const LinkedinLeadModel &lead, QWidget *parent = nullptr);
    ~LinkedinWorkerMonitorDialog() override;
    static QCoro::Task<void> show(QWidget *context, LinkedinLeadModel lead);
    LeadWorkerMonitorController &controller() const { return *m_ctrl; }

private:
    void rebuild();
    LeadWorkerMonitorController *m_ctrl = nullptr;
    QVBoxLayout *m_body = nullptr;
};
