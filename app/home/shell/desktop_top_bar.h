#pragma once

// The shell's top bar: the title of the shown page or home tab (with a back
// arrow over a pushed page), the bell that opens the notification drawer and
// the user menu.

#include "app/auth/access/user_role.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class AccessController;
class AccountController;
class BottomNavController;
class DesktopNavController;
class ElidedLabel;
class QLabel;
class QPushButton;
class QVariantAnimation;

namespace user_menu {

// The session's user name, else the account's full name (both trimmed),
// else "User".
QString displayName(const AccountController *account);
// The first character of the display name, upper-cased.
QString initial(const QString &displayName);
// The session's e-mail, else the account's; empty when neither has one.
QString email(const AccountController *account);
// "Master", "Admin", "Sub-Admin" or "Partner".
QString roleLabel(UserRole role);

// What the user picked in the menu.
inline const QString kAccount = QStringLiteral("account");
inline const QString kChangePassword = QStringLiteral("changePassword");
inline const QString kLogout = QStringLiteral("logout");

} // namespace user_menu

// The menu card, 260 wide: the profile row, "Change Password" and "Logout".
class UserMenuCard : public QWidget
{
    Q_OBJECT
public:
    UserMenuCard(AccountController *account, AccessController *access, QWidget *parent = nullptr);

    QAbstractButton *profileRow() const { return m_profile; }
    QPushButton *changePasswordButton() const { return m_changePassword; }
    QPushButton *logoutButton() const { return m_logout; }
    QString nameText() const;
    QString emailText() const; // empty when the line is left out
    QString roleText() const;  // empty when the label is left out

    static constexpr int kWidth = 260;

signals:
    void chosen(const QString &choice);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QPointer<AccountController> m_account;
    QPointer<AccessController> m_access;
    QAbstractButton *m_profile = nullptr;
    QLabel *m_avatar = nullptr;
    ElidedLabel *m_name = nullptr;
    ElidedLabel *m_email = nullptr;
    QLabel *m_role = nullptr;
    QPushButton *m_changePassword = nullptr;
    QPushButton *m_logout = nullptr;
};

// The avatar, the display name and an arrow that turns while the menu is open.
class UserMenuButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit UserMenuButton(QWidget *parent = nullptr);

    bool isOpen() const { return m_open; }
    QString displayName() const { return m_name; }
    QString initial() const;
    // The open menu's card, while it is open.
    UserMenuCard *openCard() const { return m_card; }

    // Shows the menu under the button (8 below, right edges aligned) and
    // completes when it closes, after acting on the choice. Nothing happens
    // while the button is not on screen.
    QCoro::Task<void> openMenu();
    // Reads the name again (the session values are not observable).
    void refresh();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setOpen(bool open);

    QPointer<AccountController> m_account;
    QPointer<AccessController> m_access;
    QPointer<UserMenuCard> m_card;
    QString m_name;
    bool m_open = false;
    qreal m_turns = 0;
    QVariantAnimation *m_turn = nullptr;
};

class DesktopTopBar : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopTopBar(QWidget *parent = nullptr);

    QString titleText() const;
    bool showsBackArrow() const;
    QAbstractButton *backButton() const;
    QAbstractButton *bellButton() const;
    UserMenuButton *userMenuButton() const { return m_userMenu; }

    static constexpr int kHeight = 56;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshTitle();

    QPointer<DesktopNavController> m_nav;
    QPointer<BottomNavController> m_bottomNav;
    QPointer<AccessController> m_access;
    QPushButton *m_back = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_bell = nullptr;
    UserMenuButton *m_userMenu = nullptr;
};
