#include "app/core/my_app.h"

#include "app/core/app_base_theme.h"
#include "app/core/app_pages.h"
#include "app/core/bindings_controller.h"
#include "app/core/feature_library.h"
#include "app/core/splash_screen.h"

#include "platform/router/router.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QList<MyApp::WindowSizeListener> &listeners()
{
    static QList<MyApp::WindowSizeListener> all;
    return all;
}

// The pages of the core itself.
void registerCorePages()
{
    if (!AppPages::hasPage(AppPages::kInitial))
        AppPages::registerPage(AppPages::kInitial, [](const QVariantMap &) { return new SplashScreen; });
}

} // namespace

MyApp::MyApp(QWidget *window)
    : QWidget(window)
    , m_window(window)
    , m_pageHost(new QStackedWidget(this))
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AppBaseTheme::apply(AppBaseTheme::appTheme(), window);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pageHost);
    if (auto *mainWindow = qobject_cast<QMainWindow *>(window))
        mainWindow->setCentralWidget(this);

    registerCorePages();
    m_router = std::make_unique<platform::Router>(routeDefinitions(), m_pageHost);
    platform::Router::setInstance(m_router.get());
    // The pages of the features library join the table when it is loaded;
    // a route asked for before then loads it at once.
    m_router->setMissingRouteHandler([](const QString &) {
        return FeatureLibrary::pending() && FeatureLibrary::ensureLoaded();
    });
    FeatureLibrary::addLoadedListener([app = QPointer<MyApp>(this)] {
        if (app)
            app->featuresLoaded();
    });

    // The window's resize is heard through the application's filter: it runs
    // before the window's layout hands the new size down, so a page built
    // for the new width (a small-screen form, say) already has its scale.
    if (window)
        qApp->installEventFilter(this);
    startWhenSized(window ? window->size() : QSize());
}

MyApp::~MyApp()
{
    if (platform::Router::instance() == m_router.get())
        platform::Router::setInstance(nullptr);
    // The pages go before the host that shows them.
    m_router.reset();
}

QList<platform::RouteDefinition> MyApp::routeDefinitions()
{
    // Query items of a location reach the page with its arguments.
    return AppPages::routeDefinitions([this] { return m_router ? m_router->parameters() : QMap<QString, QString>(); });
}

void MyApp::featuresLoaded()
{
    m_router->addRoutes(routeDefinitions());
    if (m_started)
        BindingsController::completeSkippedSteps();
}

void MyApp::addWindowSizeListener(WindowSizeListener listener)
{
    if (listener)
        listeners().append(std::move(listener));
}

void MyApp::clearWindowSizeListeners()
{
    listeners().clear();
}

bool MyApp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        windowResized(m_window->size());
    return QWidget::eventFilter(watched, event);
}

void MyApp::windowResized(const QSize &size)
{
    if (!m_started) {
        startWhenSized(size);
        return;
    }
    for (const WindowSizeListener &listener : listeners())
        listener(size);
}

void MyApp::startWhenSized(const QSize &size)
{
    if (m_started || size.isEmpty())
        return;
    m_started = true;
    // The scaling is known before the first page is built.
    for (const WindowSizeListener &listener : listeners())
        listener(size);
    BindingsController::dependencies();
    m_router->toNamed(AppPages::kInitial);
}
