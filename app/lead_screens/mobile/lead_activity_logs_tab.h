#pragma once

// The third tab of the small-screen lead detail: the lead's activity log as
// a conversation under day separators (oldest at the top, the signed-in
// user's own entries on the right), and a composer that adds a custom entry.
// The log is loaded and held by LeadsController; this tab shows it and
// posts new entries.

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

class LeadsController;
class PrimaryButton;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace lead_mobile {
class LeadLogEntryView;
}

class LeadActivityLogsTab : public QWidget
{
    Q_OBJECT
public:
    explicit LeadActivityLogsTab(qint64 leadId, QWidget *parent = nullptr);

    qint64 leadId() const { return m_leadId; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QLineEdit *messageField() const { return m_field; }
    PrimaryButton *submitButton() const { return m_submit; }
    bool isSubmitting() const { return m_isSubmitting; }

    // What the upper part shows.
    bool showsSpinner() const;
    bool showsEmptyState() const;
    QStringList dayLabels() const;
    QList<lead_mobile::LeadLogEntryView *> entryViews() const;

    // The composer's action.
    QCoro::Task<void> submitCustomLog();
    // The date the day separators count from (today unless a test fixes it).
    void setToday(QDate today);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void rebuildList();
    void scrollToEnd();
    LeadsController *controller() const;

    qint64 m_leadId;
    bool m_isSubmitting = false;
    bool m_openedOnce = false;
    QDate m_today;
    QStackedWidget *m_states = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_listContent = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QLineEdit *m_field = nullptr;
    PrimaryButton *m_submit = nullptr;
};
