#pragma once
// Steps that exist only on Windows. Elsewhere each is a no-op.
//
// The non-client area needs no call of its own: Qt declares per-monitor v2
// DPI awareness for the process, under which Windows scales the title bar
// and frame itself.

class QWidget;

namespace host {

// Attaches to the console of the parent process; under a debugger without
// one, opens a console and sends stdout and stderr to it. Failures are
// silent.
void attachConsole();

// A single-threaded COM apartment for the life of the object.
class ComApartment
{
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool m_initialized = false;
};

// Gives the window a dark title bar when the user's apps use the dark theme,
// now and whenever the system theme changes.
void followSystemTitleBarTheme(QWidget &window);

} // namespace host
