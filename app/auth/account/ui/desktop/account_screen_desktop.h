#pragma once

// The desktop account page: the header card with name, role and e-mail, the
// basic and company details with their edit drawers, the password card that
// leads to the change-password page, and the application's version. Shown in
// the home shell's content area; everything it shows lives in the account
// controller, which outlives it.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class AccessController;
class AccountController;
class QLabel;
class QStackedLayout;

namespace account_ui {
class AvatarCircle;
class FieldCell;
} // namespace account_ui

class AccountScreenDesktop : public QWidget
{
    Q_OBJECT

public:
    explicit AccountScreenDesktop(QWidget *parent = nullptr);

    // Whether only the progress indicator shows (a first load is running).
    bool isShowingProgress() const;
    QString shownName() const;
    QString shownEmail() const;
    QString shownAvatarLetter() const;
    // "" when no badge shows.
    QString shownRoleBadge() const;
    // The value a cell shows, by its label ("First Name", "Company Domain", "App Version"…).
    QString shownValue(const QString &label) const;

private:
    void refreshHeader();
    void refreshDetails();
    void refreshVersion();
    void updateProgress();
    void openChangePassword();

    QWidget *buildHeaderCard();
    QWidget *buildBasicDetailsCard();
    QWidget *buildCompanyCard();
    QWidget *buildSecurityCard();
    QWidget *buildVersionCard();

    QPointer<AccountController> m_ctrl;
    QPointer<AccessController> m_access;
    QStackedLayout *m_stack = nullptr;
    account_ui::AvatarCircle *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_email = nullptr;
    QLabel *m_version = nullptr;
    QList<account_ui::FieldCell *> m_cells;
};

// The display texts of the header card, in the order of preference that
// the page uses.
QString accountDisplayName(const AccountController &controller);
QString accountDisplayEmail(const AccountController &controller);
// "" without a role controller, else the role's label.
QString accountRoleLabel(const AccessController *access);
// The phone as the basic-details card shows it: "+", the dial code, a blank
// and the number when the number has no "+" and a dial code is known.
QString accountComposedPhone(const AccountController &controller);

// The two edit drawers; each completes when its drawer is closed.
QCoro::Task<void> showEditBasicDetailsDrawer(QWidget *context, AccountController &controller);
QCoro::Task<void> showEditCompanyDetailsDrawer(QWidget *context, AccountController &controller);
