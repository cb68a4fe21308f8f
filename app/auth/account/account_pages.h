#pragma once

// The desktop account pages as the home shell opens them: the user menu and
// the account page's password card replace the shell's page stack with one
// of them.

#include <QString>

class QWidget;

inline const QString kAccountPageTitle = QStringLiteral("Account");
inline const QString kChangePasswordPageTitle = QStringLiteral("Change Password");

// A new page; the caller (usually DesktopNavController) owns it.
QWidget *createAccountPage();
QWidget *createChangePasswordPage();

// Replaces the page stack of the registered DesktopNavController with the
// page and its title; false, with nothing built, when there is none.
bool openAccountPage();
bool openChangePasswordPage();
