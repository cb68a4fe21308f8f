#pragma once

// The desktop page on which the signed-in user changes the password: the old
// password, the new one twice, the rules the new one meets or misses (live,
// as the user types) and a card of tips. The request and its messages belong
// to AccountController::changePassword(); the page only gates its button by
// the same rules.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>

class AccountController;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QAction;

namespace account_ui {
class GradientButton;
}

// What the three inputs, each trimmed, satisfy.
struct PasswordChecks
{
    bool hasMinLength = false;   // 8 characters or more
    bool hasUppercase = false;   // one of A-Z
    bool hasLowercase = false;   // one of a-z
    bool hasDigit = false;       // one of 0-9
    bool hasSpecial = false;     // one of ! @ # $ % ^ & *
    bool differsFromOld = false; // not empty and not the old one
    bool confirmMatches = false; // not empty and equal to the new one
    bool hasOldPassword = false;

    static PasswordChecks of(const QString &oldPassword, const QString &newPassword, const QString &confirmation);
    bool allHold() const;
};

class EditPasswordScreenDesktop : public QWidget
{
    Q_OBJECT

public:
    explicit EditPasswordScreenDesktop(QWidget *parent = nullptr);

    PasswordChecks checks() const;

    QLineEdit *oldPasswordInput() const { return m_inputs[0]; }
    QLineEdit *newPasswordInput() const { return m_inputs[1]; }
    QLineEdit *confirmPasswordInput() const { return m_inputs[2]; }
    // The show or hide toggle of input 0 (old), 1 (new) or 2 (confirmation).
    QAction *eyeToggle(int index) const { return m_eyes[index]; }
    account_ui::GradientButton *changeButton() const { return m_change; }
    QAbstractButton *backButton() const { return m_back; }
    // Each rule's text with whether it shows as met.
    QList<std::pair<QString, bool>> shownRequirements() const;

private:
    void onChange();
    void back();
    void submit();
    QWidget *buildHeader();
    QWidget *buildFormColumn();
    QWidget *buildRequirementsColumn();
    QWidget *passwordField(int index, const QString &label, const QString &hint);

    struct RequirementRow
    {
        QString text;
        bool PasswordChecks::*check = nullptr;
        QLabel *icon = nullptr;
        QLabel *label = nullptr;
        bool shownMet = false;
    };

    QPointer<AccountController> m_ctrl;
    QLineEdit *m_inputs[3] = {};
    QAction *m_eyes[3] = {};
    account_ui::GradientButton *m_change = nullptr;
    QAbstractButton *m_back = nullptr;
    QList<RequirementRow> m_rows;
};
