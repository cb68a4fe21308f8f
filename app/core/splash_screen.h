#pragma once
// The page of "/splash", the first route of every start. While the animated
// splash shows, it loads the stored sign-in data into the session values,
// refreshes an access token that has expired, registers the controllers the
// home screen needs when the user is signed in, waits, and replaces itself
// with "/onboarding" (first launch), "/home" (signed in) or "/login".

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

class RivevadSplashScreen;

class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    // Starts the decision at once; it runs once per screen.
    explicit SplashScreen(QWidget *parent = nullptr);
    ~SplashScreen() override;

    QString version() const { return m_version; }
    RivevadSplashScreen *animation() const { return m_animation; }

    // The wait after the token handling, 3 s; tests shorten it.
    static std::chrono::milliseconds waitDuration();
    static void setWaitDuration(std::chrono::milliseconds wait);

    // What a signed-in start registers for the whole run before the wait, one
    // hook per controller, run in the order AccessController,
    // DashboardController, WhatsAppTemplateController (other names after
    // them, in the order set). The feature that owns the controller sets its
    // hook; setting a name again replaces its hook.
    using PrewarmHook = std::function<void()>;
    static void setPrewarmHook(const QString &controller, PrewarmHook hook);
    static void clearPrewarmHooks();
    static void prewarmHomeData();

private:
    QCoro::Task<void> checkFirstLaunch();

    QString m_version;
    RivevadSplashScreen *m_animation = nullptr;
};
