#pragma once

// The shell's two confirmations: signing out (from the user menu) and
// deleting the account data (from the sidebar).

#include "app/ui_kit/widgets/dialog_content.h"

#include <QCoro/QCoroTask>

class QPushButton;

// Shows the logout confirmation over the window of `context` (black barrier
// at 45 %, a tap on it closes) and completes when it closes. "Log out"
// closes it and then signs out through AuthController, which ends on "/login".
QCoro::Task<void> showDesktopLogoutDialog(QWidget *context);

// The "Delete Account Data" alert. "Delete" closes it and then starts the
// deletion of AccountController without waiting. Completes when it closes.
QCoro::Task<void> showDeleteAccountDialog(QWidget *context);

class DesktopLogoutDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit DesktopLogoutDialog(QWidget *parent = nullptr);

    QPushButton *closeButton() const { return m_close; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *logoutButton() const { return m_logout; }

    static constexpr int kMaxWidth = 440;

    QSize sizeHint() const override;

private:
    QPushButton *m_close = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_logout = nullptr;
};

class DeleteAccountDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit DeleteAccountDialog(QWidget *parent = nullptr);

    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *deleteButton() const { return m_delete; }

    QSize sizeHint() const override;

private:
    QPushButton *m_cancel = nullptr;
    QPushButton *m_delete = nullptr;
};
