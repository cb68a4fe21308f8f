#pragma once

// Starting meeting scheduling from a record page: the hand-off of a person
// to the new-meeting form when the Google calendar is connected, and the
// sheet that explains how to connect it otherwise.

#include "app/ui_kit/widgets/dialog_content.h"

#include <QCoro/QCoroTask>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <optional>

// The content of the "Set up your calender" sheet.
class GoogleCalendarConnectSheet : public QWidget
{
    Q_OBJECT
public:
    explicit GoogleCalendarConnectSheet(QWidget *parent = nullptr);
    QPushButton *nextButton() const { return m_next; }

private:
    QPushButton *m_next = nullptr;
};

// "Connect Google Calendar" with its "OK".
class ConnectGoogleCalendarDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit ConnectGoogleCalendarDialog(QWidget *parent = nullptr);
    QPushButton *okButton() const { return m_ok; }
    // 380 wide where the window has room; narrower windows get a narrower
    // dialog whose texts wrap, never one cut at the edge.
    QSize sizeHint() const override;

private:
    static constexpr int kWidth = 380;
    QPushButton *m_ok = nullptr;
};

// "Schedule Meeting": a thin-bordered row 40 high with the meeting icon and
// the words; a tap anywhere on it hands its person over (`scheduleMeeting`).
class ScheduleMeetingButton : public QPushButton
{
    Q_OBJECT
public:
    static inline const QString kSheetTitle = QStringLiteral("Set up your calender");

    ScheduleMeetingButton(std::optional<QString> email, QString sourceType, QString sourceId,
                          QWidget *parent = nullptr);

    // The hand-off of this button's person and record.
    QCoro::Task<void> scheduleMeeting();

    // The sheet, then (on "Next") the dialog.
    static QCoro::Task<void> showConnectSheet(QWidget *context);
    // The hand-off of a record page (source types "Contacts", "leads", "deals").
    static QCoro::Task<void> scheduleMeeting(QWidget *context, std::optional<QString> email, QString sourceType,
                                             QString sourceId);

private:
    std::optional<QString> m_email;
    QString m_sourceType;
    QString m_sourceId;
};
