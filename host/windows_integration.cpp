/*
 * Gives the process a console, a COM apartment and a title bar that follows the system theme on
 * Windows; the other branch supplies empty versions, so callers need no conditions. The theme is
 * applied once directly and then again by a native event filter that belongs to the window.
 */
#include "host/windows_integration.h"

#ifdef Q_OS_WIN

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include <qt_windows.h>
#include <dwmapi.h>
#include <objbase.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace host {

namespace {

void openDebugConsole()
{
    if (!AllocConsole())
        return;
    FILE *stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

void applyTitleBarTheme(HWND window)
{
    // Without a readable value the function returns and leaves the title bar as it is.
    DWORD light = 1;
    DWORD size = sizeof(light);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size)
        != ERROR_SUCCESS)
        return;
    constexpr DWORD kUseImmersiveDarkMode = 20;
    // Zero turns the dark bar on and other values turn it off, so a change back to light also
    // takes effect.
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

// Lives as a child of the window; its base removes it from the
// application when it is destroyed.
class TitleBarThemeFilter final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit TitleBarThemeFilter(QWidget *window)
        : QObject(window)
        , m_window(HWND(window->winId()))
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        // The pointer is an MSG only for this event type, so the check has to precede the cast.
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_DWMCOLORIZATIONCOLORCHANGED && msg->hwnd == m_window)
            applyTitleBarTheme(m_window);
        return false;
    }

private:
    HWND m_window;
};

} // namespace

void attachConsole()
{
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        openDebugConsole();
}

ComApartment::ComApartment()
    : m_initialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{
}

ComApartment::~ComApartment()
{
    // Only a successful CoInitializeEx may be balanced, and on the same thread; it fails, for
    // instance, where the thread already has a multithreaded apartment.
    if (m_initialized)
        CoUninitialize();
}

void followSystemTitleBarTheme(QWidget &window)
{
    applyTitleBarTheme(HWND(window.winId()));
    // The application does not own its filters; the window does, as parent. Each call adds another
    // filter.
    QCoreApplication::instance()->installNativeEventFilter(new TitleBarThemeFilter(&window));
}

} // namespace host

#else

namespace host {

void attachConsole() {}

ComApartment::ComApartment() = default;
ComApartment::~ComApartment() = default;

void followSystemTitleBarTheme(QWidget &) {}

} // namespace host

#endif
