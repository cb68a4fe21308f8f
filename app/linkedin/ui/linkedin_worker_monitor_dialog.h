#pragma once

// The desktop live worker monitor of one lead: the worker's state, a ring
// that counts down to the next run, the technical details on request, the
// tasks queued after the next one and "Skip & unblock lead". It polls the
// status while open; its controller's timers stop when the dialog closes.

#include "app/linkedin/linkedin_worker_monitor.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include <QCoro/QCoroTask>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A ring whose filled arc shows how much of the wait has passed, with the
// time left and a caption in its centre; empty and grey when idle.
class WorkerCountdownRing : public QWidget
{
    Q_OBJECT
public:
    WorkerCountdownRing(int diameter, QWidget *parent = nullptr);
    void setProgress(double progress);
    void setText(const QString &text, const QString &caption);
    void setIdle(bool idle);
    double progress() const { return m_progress; }
    QString text() const { return m_text; }
    QString caption() const { return m_caption; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_diameter;
    double m_progress = 0;
    bool m_idle = false;
    QString m_text;
    QString m_caption;
};

class LinkedinWorkerMonitorDialog : public DialogContent
{
    Q_OBJECT
public:
    static constexpr int kWidth = 460;

    explicit LinkedinWorkerMonitorDialog(const LinkedinLeadModel &lead, QWidget *parent = nullptr);
    ~LinkedinWorkerMonitorDialog() override;
    static QCoro::Task<void> show(QWidget *context, LinkedinLeadModel lead);
    LeadWorkerMonitorController &controller() const { return *m_ctrl; }
    bool detailsExpanded() const { return m_detailsExpanded; }

private:
    void rebuild();
    void rebuildPanel();
    void rebuildSections();
    void updateCountdown();
    // The ring's text and fill at the countdown's current value.
    void showCountdown(WorkerCountdownRing &ring, const LeadWorkerSummary &status);
    void showClock();
    QWidget *nextTaskCard(const LeadWorkerSummary &status);
    QWidget *idleBody();
    QWidget *errorPanel();
    QWidget *detailsBox(const LeadWorkerSummary &status);
    // The "also queued" list, made once: a poll refills its rows in place,
    // so a reader scrolled down the list stays where they are.
    void showQueued(const LeadWorkerSummary &status);

    LeadWorkerMonitorController *m_ctrl = nullptr;
    bool m_detailsExpanded = false;
    QLabel *m_clock = nullptr;
    QVBoxLayout *m_panel = nullptr;
    QVBoxLayout *m_sections = nullptr;
    QWidget *m_queued = nullptr;
    class QLabel *m_queuedHeading = nullptr;
    class QScrollArea *m_queuedArea = nullptr;
    QVBoxLayout *m_queuedRows = nullptr;
    QPushButton *m_skip = nullptr;
};
