#pragma once

// Starting meeting scheduling from a record page: the hand-off of a person
// to the new-meeting form when the Google calendar is connected, and the
// sheet that explains how to connect it otherwise.

#include "app/ui_kit/widgets/dialog_content.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QPushButton;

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

private:
    QPushButton *m_ok = nullptr;
};

namespace ScheduleMeetingButton {
inline const QString kSheetTitle = QStringLiteral("Set up your calender");
// The sheet, then (on "Next") the dialog.
QCoro::Task<void> showConnectSheet(QWidget *context);
// The hand-off of a record page (source types "Contacts", "leads", "deals").
QCoro::Task<void> scheduleMeeting(QWidget *context, std::optional<QString> email, QString sourceType,
                                  QString sourceId);
} // namespace ScheduleMeetingButton
