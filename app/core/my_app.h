#pragma once
// The root view: fills the window with the router's page host, applies the
// theme and the locale, keeps the screen-size scaling current, runs the
// initial binding once and opens "/splash".

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;
namespace platform {
class Router;
struct RouteDefinition;
}

class MyApp : public QWidget
{
    Q_OBJECT
public:
    // Becomes `window`'s central widget. The first route opens as soon as
    // the window has a non-empty size (at once when it has one already).
    explicit MyApp(QWidget *window);
    ~MyApp() override;

    platform::Router *router() const { return m_router.get(); }
    QStackedWidget *pageHost() const { return m_pageHost; }
    bool isStarted() const { return m_started; }

    // Hears the window's size before the first route opens and at every
    // resize; the UI kit keeps its screen-size scaling factors this way.
    using WindowSizeListener = std::function<void(const QSize &size)>;
    static void addWindowSizeListener(WindowSizeListener listener);
    static void clearWindowSizeListeners();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void windowResized(const QSize &size);
    void startWhenSized(const QSize &size);
    // The features library is in: its pages join the router's table and the
    // initial binding's steps it provides run.
    void featuresLoaded();
    // The router's table: every route that has a page now.
    QList<platform::RouteDefinition> routeDefinitions();

    QPointer<QWidget> m_window;
    QStackedWidget *m_pageHost = nullptr;
    std::unique_ptr<platform::Router> m_router;
    bool m_started = false;
};
