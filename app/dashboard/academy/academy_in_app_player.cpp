/*
 * Keeps a stack of two pages, a spinner on black and a web view, and chooses between them in
 * rebuild(). The constructor asks the loopback server for its port and then calls rebuild();
 * setVideo() stores the new video and calls it again. The web view is made by the first rebuild
 * that has a valid id, a port and a web view plug-in, and later ids are sent to it as script.
 * Play, pause and the position query are script calls into that same page.
 */
#include "app/dashboard/academy/academy_in_app_player.h"

#include "app/dashboard/academy/academy_local_server.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/log/logger.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/web_view_plugin.h"

#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AcademyInAppPlayer::AcademyInAppPlayer(std::optional<AcademyVideo> video, double startSeconds, QWidget *parent)
    : QWidget(parent), m_video(std::move(video)), m_startSeconds(startSeconds)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_waiting = new QWidget;
    auto *centre = new QVBoxLayout(m_waiting);
    // A small white spinner on the black area.
    auto *spinner = new LoadingSpinner;
    spinner->setColor(Qt::white);
    spinner->setFixedSize(24, 24);
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(m_waiting);
    // The port has to be known before the first rebuild(), which puts it in the page address. It
    // is not asked for again, so a widget that gets 0 here stays on the spinner.
    m_port = AcademyLocalServer::instance().ensureStarted();
    rebuild();
}

AcademyInAppPlayer::~AcademyInAppPlayer() = default;

void AcademyInAppPlayer::setVideo(const std::optional<AcademyVideo> &video)
{
    m_video = video;
    rebuild();
}

void AcademyInAppPlayer::rebuild()
{
    const QString id = m_video ? m_video->idOrFromUrl() : QString();
    if (!academy_links::isVideoId(id) || m_port == 0) {
        m_stack->setCurrentWidget(m_waiting);
        return;
    }
    // A view that exists is kept. A new id goes to its page as a script, and an unchanged id runs
    // nothing, so setting the same video twice does not restart it. The start position is part of
    // the first address only.
    if (m_view) {
        if (id != m_shownId) {
            m_shownId = id;
            run(AcademyLocalServer::loadScript(id));
        }
        m_stack->setCurrentWidget(m_view->widget());
        return;
    }
    platform::PluginRegistry *plugins = platform::PluginRegistry::instance();
    platform::WebViewPlugin *web = plugins ? plugins->find<platform::WebViewPlugin>() : nullptr;
    if (!web) {
        m_stack->setCurrentWidget(m_waiting);
        return;
    }
    platform::WebViewSettings settings;
    settings.userAgent = QString::fromUtf16(kUserAgent);
    // Playback is started by script, without a click inside the page, so the gesture requirement
    // is turned off.
    settings.mediaPlaybackRequiresUserGesture = false;
    platform::WebViewCallbacks callbacks;
    callbacks.consoleMessage = [](const QString &message) {
        platform::log::debug(u"AcademyWebView", u"[AcademyWebView] "_s + message);
    };
    const QUrl address(AcademyLocalServer::playerUrl(m_port, id, m_startSeconds));
    m_view = web->createWebView(address, settings, std::move(callbacks), this);
    m_shownId = id;
    m_stack->addWidget(m_view->widget());
    m_stack->setCurrentWidget(m_view->widget());
}

void AcademyInAppPlayer::run(const QString &script)
{
    if (!m_view || script.isEmpty())
        return;
    // The lambda captures nothing and takes what it needs as parameters: a coroutine copies its
    // parameters into its own frame, while captures would go with the temporary lambda at the
    // first wait.
    [](platform::WebView *view, QString text) -> QCoro::Task<void> {
        auto running = view->runJavaScript(text);
        co_await running;
    }(m_view.get(), script);
}

void AcademyInAppPlayer::play() { run(u"playVideo();"_s); }

void AcademyInAppPlayer::pause() { run(u"pauseVideo();"_s); }

QCoro::Task<double> AcademyInAppPlayer::currentTimeSeconds()
{
    if (!m_view)
        co_return 0.0;
    // The widget can be deleted while the page is answering, so this guard is tested after the
    // wait and no member is read from there on.
    const QPointer<AcademyInAppPlayer> self(this);
    const QString script = u"getTime();"_s;
    auto asking = m_view->runJavaScript(script);
    const QVariant result = co_await asking;
    if (!self || !result.isValid())
        co_return 0.0;
    bool ok = false;
    // The answer is read through its text, so a number and a numeric string both work: "12.5"
    // gives 12.5, and text that is no number gives 0.
    const double seconds = result.toString().toDouble(&ok);
    co_return ok ? seconds : 0.0;
}
