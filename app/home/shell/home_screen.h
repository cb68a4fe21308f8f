#pragma once

// The page of "/home": makes sure every controller the shell and its home
// tabs rely on is registered, then shows the desktop shell, whatever the
// window's size.

#include <QStringList>
#include <QWidget>

class DesktopHomeScreen;

class HomeScreen : public QWidget
{
    Q_OBJECT
public:
    explicit HomeScreen(QWidget *parent = nullptr);

    DesktopHomeScreen *shell() const { return m_shell; }

    // The seventeen types, in the order they are registered when absent
    // (the route's binding has usually registered most of them already).
    static const QStringList &registrationOrder();
    // Registers each type of the list that is not registered yet, in order;
    // a controller starts loading when it is created. A type whose feature
    // does not provide it yet is skipped with a debug line.
    static void registerControllers();

private:
    DesktopHomeScreen *m_shell = nullptr;
};
