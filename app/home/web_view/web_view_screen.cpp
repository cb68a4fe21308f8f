/*
 * Builds a page with a top bar, a loading bar and a stack that shows either a message or an
 * embedded web view. setUp() runs last in the constructor: it classifies the address, then shows a
 * message, hands the address to the link launcher or creates the view through the web view plugin.
 * After that the view's callbacks drive the page, and a navigation that may not stay inside leads
 * back to m_lastAllowed. That return and the hand-over to the launcher both wait for the next turn
 * of the event loop.
 */
#include "app/home/web_view/web_view_screen.h"

#include "app/core/link_launcher.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/log/logger.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/web_view_plugin.h"
#include "platform/router/router.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

QString refusedText()
{
    return u"This address can't be opened in Rivevad."_s;
}

QString externalText()
{
    return u"This address opens outside Rivevad."_s;
}

} // namespace

WebViewScreen::WebViewScreen(QString url, QString title, QWidget *parent)
    : QWidget(parent)
    , m_url(std::move(url))
    , m_title(std::move(title))
{
    setObjectName(u"WebViewScreen"_s);
    // Without this the widget would not fill itself with the Window colour set below.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    CustomAppBar::Params bar;
    bar.title = m_title;
    bar.showBackButton = true; // closes this page
    bar.backgroundColor = Qt::white;
    bar.textColor = Qt::black;
    bar.elevation = 0;
    bar.shadow = false;
    bar.centerTitle = true;
    m_bar = new CustomAppBar(std::move(bar), this);
    AppTextStyle::text18StyleW500().withColor(Qt::black).applyTo(m_bar->titleLabel());
    layout->addWidget(m_bar);

    m_loadingBar = new AppBarLoadingIndicator(this);
    layout->addWidget(m_loadingBar);
    isLoading.watch(this, [this](bool loading) { m_loadingBar->setVisible(loading); });

    m_body = new QStackedWidget(this);
    m_message = new QLabel(m_body);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setContentsMargins(24, 24, 24, 24);
    AppTextStyle::text16StyleW500().withColor(QColor(0x67, 0x74, 0x89)).applyTo(m_message);
    m_body->addWidget(m_message);
    layout->addWidget(m_body, 1);

    setUp();
}

// Defined here because the header only declares platform::WebView, and the unique_ptr needs the
// complete type to delete it.
WebViewScreen::~WebViewScreen() = default;

QLabel *WebViewScreen::titleLabel() const
{
    return m_bar->titleLabel();
}

QAbstractButton *WebViewScreen::backButton() const
{
    return m_bar->backButton();
}

QString WebViewScreen::messageText() const
{
    // The label keeps its old text after a web view has taken its place, so the current widget
    // decides and not the text.
    return m_body->currentWidget() == m_message ? m_message->text() : QString();
}

void WebViewScreen::showMessage(const QString &text)
{
    m_message->setText(text);
    m_body->setCurrentWidget(m_message);
    isLoading.set(false);
}

void WebViewScreen::setUp()
{
    // Strict parsing makes a malformed address invalid where tolerant parsing might repair it, and
    // classify() refuses invalid ones.
    const QUrl address(m_url.trimmed(), QUrl::StrictMode);
    switch (WebViewAddress::classify(address)) {
    case WebViewTarget::Refused:
        platform::log::warning(u"WebViewScreen: ", u"refused to open "_s + platform::log::urlShape(address.toDisplayString()));
        showMessage(refusedText());
        return;
    case WebViewTarget::External:
        showMessage(externalText());
        handOff(address);
        return;
    case WebViewTarget::InApp:
        break;
    }

    auto *plugins = platform::PluginRegistry::instance();
    auto *engine = plugins ? plugins->find<platform::WebViewPlugin>() : nullptr;
    if (!engine) {
        showMessage(u"Web pages can't be shown on this device."_s);
        return;
    }
    // Set before any page has finished loading, so that the first refused navigation already has
    // an address to return to.
    m_lastAllowed = address;
    // The callbacks are handed to the view and may be called when the screen is gone; the QPointer
    // is null by then, and they do nothing.
    QPointer<WebViewScreen> self(this);
    platform::WebViewCallbacks callbacks;
    callbacks.loadStarted = [self](const QUrl &url) {
        if (self)
            self->onLoadStarted(url);
    };
    callbacks.loadFinished = [self](const QUrl &url) {
        if (!self)
            return;
        // Only an address that may be shown here becomes the one to return to. Loading counts as
        // ended for any address.
        if (WebViewAddress::isAllowed(url))
            self->m_lastAllowed = url;
        self->isLoading.set(false);
    };
    try {
        // An exception leaves m_view null, so the test below covers it together with a view that
        // has no widget.
        m_view = engine->createWebView(address, platform::WebViewSettings{}, std::move(callbacks), m_body);
    } catch (const std::exception &error) {
        platform::log::warning(u"WebViewScreen: ", u"the web view could not be created: "_s + QString::fromUtf8(error.what()));
    }
    if (!m_view || !m_view->widget()) {
        m_view.reset();
        showMessage(u"Web pages can't be shown on this device."_s);
        return;
    }
    m_body->addWidget(m_view->widget());
    m_body->setCurrentWidget(m_view->widget());
}

void WebViewScreen::onLoadStarted(const QUrl &url)
{
    const WebViewTarget target = WebViewAddress::classify(url);
    if (target == WebViewTarget::InApp)
        return;
    // The page stays on the last address it was allowed to show.
    if (target == WebViewTarget::External)
        handOff(url);
    else
        platform::log::warning(u"WebViewScreen: ", u"refused to navigate to "_s + platform::log::urlShape(url.toDisplayString()));
    // The load waits for the next turn so that it doesn't run inside the view's own callback, and
    // m_view is tested again then. m_lastAllowed is set only to addresses classified as InApp, so
    // loading it doesn't set off another return. For example, a link from an https page to a file:
    // address is logged, and the https page is loaded again.
    if (m_view && m_lastAllowed.isValid())
        QTimer::singleShot(0, this, [this] {
            if (m_view)
                m_view->load(m_lastAllowed);
        });
}

// Makes the text before returning, because `url` is a reference that may no longer be valid when
// the timer fires.
void WebViewScreen::handOff(const QUrl &url)
{
    // On the next turn, once the page is in place to carry the launcher's
    // message.
    const QString text = url.toString(QUrl::FullyEncoded);
    QPointer<WebViewScreen> self(this);
    QTimer::singleShot(0, this, [self, text] {
        if (self)
            [[maybe_unused]] auto opening = LinkLauncher::open(text, self);
    });
}
