#pragma once
// An embedded browser view inside the application's own screens.

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

struct WebViewSettings
{
    QString userAgent; // empty: the engine's own
    bool mediaPlaybackRequiresUserGesture = true;
};

// What the view reports. Each callback may be left empty.
struct WebViewCallbacks
{
    std::function<void(const QUrl &url)> loadStarted;
    std::function<void(const QUrl &url)> loadFinished;
    std::function<void(const QUrl &url)> urlChanged; // history updates included
    std::function<void(const QString &message)> consoleMessage;
};

class WebView
{
public:
    virtual ~WebView() = default; // also deletes the widget when it still exists

    // The widget to place in a layout; owned by the parent given at creation.
    virtual QWidget *widget() const = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void reload() = 0;
    virtual QUrl url() const = 0;
    // The script's result; an invalid QVariant when it gives none (the page is
    // not loaded, the function is missing, the view went away).
    virtual QCoro::Task<QVariant> runJavaScript(QString script) = 0;
};

class WebViewPlugin
{
public:
    static constexpr const char *kChannel = "web_view";

    virtual ~WebViewPlugin() = default;

    // A view whose first request is `initialUrl`.
    virtual std::unique_ptr<WebView> createWebView(const QUrl &initialUrl, const WebViewSettings &settings,
                                                   WebViewCallbacks callbacks, QWidget *parent) = 0;
};

} // namespace platform
