// A stand-in for the application library, loaded by the real host in
// host_program_test. It links its own copy of the platform layer, as the
// application does, and reports what it saw on stdout as one JSON line.
//
// RIVEVAD_FAKE_APP=fail makes the entry point refuse to start;
// RIVEVAD_FAKE_APP=web_view asks for a web view at the entry.

#include "platform/app_entry.h"
#include "platform/plugins/image_picking_plugin.h"
#include "platform/plugins/package_info_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/push_messaging_plugin.h"
#include "platform/plugins/web_view_plugin.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace {

// Prints the report when the window is first shown, then closes it.
class ShowWatcher final : public QObject
{
public:
    ShowWatcher(QMainWindow *window, QJsonObject report)
        : QObject(window)
        , m_window(window)
        , m_report(std::move(report))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The program gives its window the icon once the window shows: the
        // report waits for it.
        if (watched == m_window && event->type() == QEvent::Show)
            m_shown = true;
        const bool iconIn = !m_window->windowIcon().availableSizes().isEmpty();
        if (watched == m_window && m_shown && iconIn && !m_done
            && (event->type() == QEvent::Show || event->type() == QEvent::WindowIconChange)) {
            m_done = true;
            m_report[QStringLiteral("position")] = QJsonArray{m_window->pos().x(), m_window->pos().y()};
            m_report[QStringLiteral("size")] = QJsonArray{m_window->width(), m_window->height()};
            m_report[QStringLiteral("minimumSize")] =
                QJsonArray{m_window->minimumWidth(), m_window->minimumHeight()};
            m_report[QStringLiteral("title")] = m_window->windowTitle();
            const QIcon icon = m_window->windowIcon();
            QJsonArray iconSizes;
            for (const QSize size : icon.availableSizes())
                iconSizes.append(QJsonArray{size.width(), size.height()});
            m_report[QStringLiteral("iconSizes")] = iconSizes;
            const QImage picture = icon.pixmap(QSize(256, 256)).toImage();
            m_report[QStringLiteral("iconPixel")] =
                picture.isNull() ? QString() : QColor(picture.pixel(128, 200)).name();
            m_report[QStringLiteral("cameraFailure")] = m_window->property("cameraFailure").toString();
            const QByteArray line = QJsonDocument(m_report).toJson(QJsonDocument::Compact);
            std::fprintf(stdout, "%s\n", line.constData());
            std::fflush(stdout);
            QTimer::singleShot(0, m_window, &QWidget::close);
        }
        return false;
    }

private:
    QMainWindow *m_window;
    QJsonObject m_report;
    bool m_done = false;
    bool m_shown = false;
};

QCoro::Task<QString> cameraFailure(platform::ImagePickingPlugin &picker)
{
    try {
        co_await picker.pickImage(platform::ImageSource::Camera);
    } catch (const platform::PluginError &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QStringLiteral("no error");
}

// Whether the libraries of the web engine are mapped into the process.
bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

QString webViewFailure(platform::WebViewPlugin &engine, QWidget *parent)
{
    try {
        engine.createWebView(QUrl(QStringLiteral("about:blank")), {}, {}, parent);
    } catch (const platform::PluginError &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("no error");
}

} // namespace

extern "C" __attribute__((visibility("default"))) int rivevad_app_main(platform::AppLaunch *launch)
{
    if (qgetenv("RIVEVAD_FAKE_APP") == "fail")
        return 3;

    platform::PluginRegistry::setInstance(launch->plugins);
    platform::PluginRegistry &plugins = *platform::PluginRegistry::instance();

    QJsonObject report;
    report[QStringLiteral("visibleAtEntry")] = launch->window->isVisible();
    report[QStringLiteral("arguments")] = QJsonArray::fromStringList(launch->arguments);
    report[QStringLiteral("dataDir")] = launch->dataDir;
    report[QStringLiteral("plugins")] = QJsonArray::fromStringList(plugins.registrationOrder());
    report[QStringLiteral("webEngineAtEntry")] = webEngineMapped();
    if (qgetenv("RIVEVAD_FAKE_APP") == "web_view")
        report[QStringLiteral("webViewFailure")] = webViewFailure(plugins.get<platform::WebViewPlugin>(), launch->window);
    report[QStringLiteral("version")] = plugins.get<platform::PackageInfoPlugin>().packageInfo().version;
    try {
        plugins.get<platform::PushMessagingPlugin>();
        report[QStringLiteral("missing")] = QStringLiteral("found");
    } catch (const platform::MissingPluginError &error) {
        report[QStringLiteral("missing")] = QString::fromUtf8(error.what());
    }
    // A failure thrown by the host's copy of the platform layer, caught here.
    QCoro::connect(cameraFailure(plugins.get<platform::ImagePickingPlugin>()), launch->window,
                   [window = launch->window](const QString &message) {
                       window->setProperty("cameraFailure", message);
                   });

    launch->window->setCentralWidget(new QLabel(QStringLiteral("fake application")));
    new ShowWatcher(launch->window, report);
    return 0;
}
