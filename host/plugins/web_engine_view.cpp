/*
 * Wraps a QWebEngineView as a platform::WebView and forwards the page's loading, address and
 * console events to the given callbacks. Scripts run asynchronously: the page's callback stores
 * the result in a state shared with the awaiting coroutine, which is resumed through the event
 * loop if it is already waiting. The widget's parent may destroy it before the wrapper goes, so
 * the methods reach it through a guarded pointer that is null by then.
 */
#include "host/plugins/web_engine_view.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <coroutine>
#include <memory>
#include <optional>

namespace host {

namespace {

// Hands console lines of the page to the application.
class ReportingPage final : public QWebEnginePage
{
public:
    ReportingPage(QWebEngineProfile *profile, std::function<void(const QString &)> console, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_console(std::move(console))
    {
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &) override
    {
        if (m_console)
            m_console(message);
    }

private:
    std::function<void(const QString &)> m_console;
};

// Awaits the result callback of QWebEnginePage::runJavaScript. The page
// promises to call it exactly once (with an invalid value when it is
// destroyed first); the coroutine is resumed from the event loop, never from
// inside the page's destructor.
class ScriptResult
{
public:
    // Shared by the page's callback and the waiting coroutine, so whichever finishes last releases
    // it.
    struct State
    {
        // Empty until delivery; an invalid QVariant still counts as a result.
        std::optional<QVariant> value;
        std::coroutine_handle<> waiter;
    };

    explicit ScriptResult(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {
    }

    // True when the callback ran before the wait began; the coroutine then goes on without
    // suspending, and deliver had no waiter to resume.
    bool await_ready() const noexcept { return m_state->value.has_value(); }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { m_state->waiter = waiter; }
    // Moves the value out, so a state can be awaited only once.
    QVariant await_resume() { return std::move(*m_state->value); }

    static void deliver(const std::shared_ptr<State> &state, const QVariant &value)
    {
        state->value = value;
        if (state->waiter)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [state] { state->waiter.resume(); },
                                      Qt::QueuedConnection);
    }

private:
    std::shared_ptr<State> m_state;
};

class WebEngineView final : public platform::WebView
{
public:
    WebEngineView(const QUrl &initialUrl, const platform::WebViewSettings &settings,
                  platform::WebViewCallbacks callbacks, QWidget *parent)
        : m_view(new QWebEngineView(parent))
    {
        // A page of its own profile carries its own user agent without
        // changing the other views; the profile is handed to the page, whose
        // children are deleted only after the page itself is done.
        QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
        // An empty user agent shares the default profile. Otherwise the new profile has no storage
        // name, which makes it off the record: its cookies and cache stay in memory and go with
        // it.
        if (!settings.userAgent.isEmpty()) {
            profile = new QWebEngineProfile();
            profile->setHttpUserAgent(settings.userAgent);
        }
        auto *page = new ReportingPage(profile, callbacks.consoleMessage, m_view);
        if (profile != QWebEngineProfile::defaultProfile())
            profile->setParent(page);
        page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture,
                                       settings.mediaPlaybackRequiresUserGesture);
        m_view->setPage(page);

        QObject::connect(page, &QWebEnginePage::loadingChanged, m_view,
                         [started = callbacks.loadStarted, finished = callbacks.loadFinished](
                             const QWebEngineLoadingInfo &info) {
                             // Each status but the start is passed on as finished, so a stopped or
                             // failed load is reported just like a successful one.
                             if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                                 if (started)
                                     started(info.url());
                             } else if (finished) {
                                 finished(info.url());
                             }
                         });
        if (callbacks.urlChanged)
            QObject::connect(page, &QWebEnginePage::urlChanged, m_view, callbacks.urlChanged);
        // Loading comes last, so that the page, its settings and the connections are in place
        // before the first signal.
        m_view->load(initialUrl);
    }

    // Does nothing when the parent has already deleted the view, as the pointer is null then.
    ~WebEngineView() override { delete m_view.data(); }

    QWidget *widget() const override { return m_view; }

    void load(const QUrl &url) override
    {
        if (m_view)
            m_view->load(url);
    }

    void reload() override
    {
        if (m_view)
            m_view->reload();
    }

    QUrl url() const override { return m_view ? m_view->url() : QUrl(); }

    QCoro::Task<QVariant> runJavaScript(QString script) override
    {
        // With the widget gone the result is an invalid QVariant, the same as for a page destroyed
        // during the script.
        if (!m_view)
            co_return QVariant();
        auto state = std::make_shared<ScriptResult::State>();
        m_view->page()->runJavaScript(script, [state](const QVariant &value) { ScriptResult::deliver(state, value); });
        // After the wait only the shared state is used, not this object, so the view may be
        // deleted meanwhile.
        co_return co_await ScriptResult(state);
    }

private:
    QPointer<QWebEngineView> m_view;
};

} // namespace

std::unique_ptr<platform::WebView> WebEngineViewPlugin::createWebView(const QUrl &initialUrl,
                                                                      const platform::WebViewSettings &settings,
                                                                      platform::WebViewCallbacks callbacks,
                                                                      QWidget *parent)
{
    return std::make_unique<WebEngineView>(initialUrl, settings, std::move(callbacks), parent);
}

} // namespace host
