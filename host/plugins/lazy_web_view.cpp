#include "host/plugins/lazy_web_view.h"

#include "platform/log/logger.h"
#include "platform/plugins/lazy_module.h"
#include "platform/plugins/plugin_error.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLContext>

#include <utility>

// Qt's global share context (exported by Qt GUI, declared in its private
// headers).
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace host {

namespace {

// The engine's views share one OpenGL context. Linked at load time, the
// engine makes it when the application object is built; loaded later, the
// context is made here, before the engine's library is loaded and looks for
// it.
void prepareSharedOpenGLContext()
{
    if (qt_gl_global_share_context() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Set even when it cannot be created, as the engine does itself: it then
    // finds an invalid context and draws in software.
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

QString webViewLibraryName()
{
    return platform::LazyModule::fileName(u"web_view");
}

LazyWebViewPlugin::LazyWebViewPlugin(QString libraryPath)
    : m_libraryPath(std::move(libraryPath))
{
}

LazyWebViewPlugin::~LazyWebViewPlugin() = default;

std::unique_ptr<platform::WebView> LazyWebViewPlugin::createWebView(const QUrl &initialUrl,
                                                                    const platform::WebViewSettings &settings,
                                                                    platform::WebViewCallbacks callbacks,
                                                                    QWidget *parent)
{
    return engine().createWebView(initialUrl, settings, std::move(callbacks), parent);
}

platform::WebViewPlugin &LazyWebViewPlugin::engine()
{
    if (m_engine)
        return *m_engine;
    const QString name = QFileInfo(m_libraryPath).fileName();
    prepareSharedOpenGLContext();
    const platform::LazyModule::FileEntry library = platform::LazyModule::resolveFile(m_libraryPath, kWebViewEntrySymbol);
    QString failure;
    if (!library.loaded) {
        failure = QStringLiteral("The web view library %1 cannot be loaded: %2").arg(name, library.loadError);
    } else if (const auto entry = reinterpret_cast<WebViewEntryFunction>(library.address)) {
        m_engine.reset(entry());
        if (!m_engine)
            failure = QStringLiteral("The web view library %1 gave no engine").arg(name);
    } else {
        failure = QStringLiteral("The web view library %1 has no entry point").arg(name);
    }
    if (!m_engine) {
        platform::log::warning(u"WebView: ", failure);
        throw platform::PluginError(failure);
    }
    platform::log::debug(u"WebView: ", QStringLiteral("engine loaded from %1").arg(name));
    return *m_engine;
}

} // namespace host
