/*
 * Builds the LinkedIn sign-in page, the dialog around it, the delete-style confirmation and the
 * page offering to connect an account. During sign-in the web view reports addresses to
 * handleUrlChange, linkedinConnectOutcome judges them, and the first verdict closes the page
 * through finish. The closed signal then carries the result through the dialog to the coroutine in
 * presentLinkedinConnectPage. The back arrow takes the same way out with an empty result.
 */
#include "app/linkedin/linkedin_dialogs.h"

#include "app/core/env_settings.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/web_view_plugin.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <QCoroSignal>

using namespace Qt::StringLiterals;

QCoro::Task<bool> linkedinConfirm(QWidget *context, LinkedinConfirmRequest request)
{
    // The request is a by-value coroutine parameter, so its texts live until the question is
    // answered.
    auto asking = dtConfirmDelete(context, {request.title, request.text}, DtConfirmLook::TextButtons,
                                  u"linkedinConfirm"_s, request.confirmLabel);
    co_return co_await asking;
}

// Compares the origin first, then looks for the finishing path, then for the two query flags. An
// empty result means the sign-in goes on.
std::optional<QVariantMap> linkedinConnectOutcome(const QUrl &address, const QUrl &aiBase)
{
    if (address.isEmpty() || !address.isValid())
        return std::nullopt;
    // Lets an address without a port equal one that spells it out: https without a port matches
    // https with 443. Any other scheme counts as 80.
    const auto defaultPort = [](const QUrl &url) { return url.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0 ? 443 : 80; };
    if (address.scheme().compare(aiBase.scheme(), Qt::CaseInsensitive) != 0
        || address.host().compare(aiBase.host(), Qt::CaseInsensitive) != 0
        || address.port(defaultPort(address)) != aiBase.port(defaultPort(aiBase)))
        return std::nullopt;
    const QUrlQuery query(address);
    // The path needs only to contain this part, so a prefix before it is accepted.
    if (address.path().contains(u"/mobile/linkedin/done/"_s)) {
        if (query.queryItemValue(u"status"_s, QUrl::FullyDecoded) == u"success")
            return QVariantMap{{u"success"_s, true},
                               {u"account_id"_s, query.queryItemValue(u"account_id"_s, QUrl::FullyDecoded)}};
        // On the finishing path any status other than "success" is a failure, a missing one
        // included.
        return QVariantMap{{u"success"_s, false}};
    }
    // Success is tested first, so an address that carries both flags counts as connected.
    if (query.queryItemValue(u"linkedin_success"_s) == u"true")
        return QVariantMap{{u"success"_s, true}};
    if (query.queryItemValue(u"linkedin_error"_s) == u"true")
        return QVariantMap{{u"success"_s, false}};
    return std::nullopt;
}

LinkedinConnectPage::LinkedinConnectPage(const QString &authUrl, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedinConnectPage"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#linkedinConnectPage{background:white;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = u"Connect LinkedIn"_s;
    bar.showBackButton = true;
    bar.centerTitle = false;
    bar.onBackPressed = [this] { goBack(); };
    column->addWidget(new CustomAppBar(bar, this));

    auto *body = new QWidget(this);
    auto *stack = new QStackedLayout(body);
    // StackAll keeps all layers visible at once, so the message and the spinner can lie over the
    // web view; the default mode would show just one.
    stack->setStackingMode(QStackedLayout::StackAll);
    column->addWidget(body, 1);

    auto *spinner = new LoadingSpinner(body);
    spinner->setObjectName(u"connectSpinner"_s);
    // The spinner layer and the message exist before the web view is created, because the
    // callbacks use the spinner.
    m_spinner = new QWidget(body);
    auto *centre = new QVBoxLayout(m_spinner);
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    m_message = new QLabel(body);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->hide();

    auto *plugins = platform::PluginRegistry::instance();
    auto *engine = plugins ? plugins->find<platform::WebViewPlugin>() : nullptr;
    // The callbacks hold a guarded pointer, so a report that arrives after the page is gone is
    // ignored.
    QPointer<LinkedinConnectPage> self(this);
    platform::WebViewCallbacks callbacks;
    callbacks.loadStarted = [self](const QUrl &url) {
        if (!self)
            return;
        // Shown at each load start, so it returns when the sign-in moves to another page.
        self->m_spinner->show();
        self->handleUrlChange(url);
    };
    callbacks.loadFinished = [self](const QUrl &url) {
        if (!self)
            return;
        self->m_spinner->hide();
        self->handleUrlChange(url);
    };
    // Catches address changes that come without a load; the spinner stays as it is.
    callbacks.urlChanged = [self](const QUrl &url) {
        if (self)
            self->handleUrlChange(url);
    };
    if (engine) {
        try {
            // A throw leaves m_view empty, which leads to the message below, as a missing engine
            // does.
            m_view = engine->createWebView(QUrl(authUrl), platform::WebViewSettings{}, std::move(callbacks), body);
        } catch (const std::exception &error) {
            platform::log::warning(u"LinkedIn => "_s, u"the web view could not be created: "_s + QString::fromUtf8(error.what()));
        }
    }
    if (m_view && m_view->widget()) {
        stack->addWidget(m_view->widget());
    } else {
        m_message->setText(u"Web pages can't be shown on this device."_s);
        m_message->show();
        // No load will ever finish here, so the spinner would otherwise stay for good.
        m_spinner->hide();
    }
    stack->addWidget(m_message);
    stack->addWidget(m_spinner);
    m_spinner->raise();
}

// Defined here because the header only forward-declares WebView, and the unique_ptr needs the
// complete type to delete it.
LinkedinConnectPage::~LinkedinConnectPage() = default;

bool LinkedinConnectPage::isSpinnerShown() const
{
    // Asks whether the spinner was hidden explicitly. isVisible would also be false while the page
    // itself is not on screen.
    return !m_spinner->isHidden();
}

void LinkedinConnectPage::handleUrlChange(const QUrl &url)
{
    if (m_closed)
        return;
    // With no base address configured, an https page matches nothing, and the back arrow is the
    // way out.
    const QUrl aiBase(EnvSettings::aiBaseUrl().value_or(QString()));
    if (auto outcome = linkedinConnectOutcome(url, aiBase))
        finish(std::move(outcome));
}

void LinkedinConnectPage::goBack()
{
    finish(std::nullopt);
}

void LinkedinConnectPage::finish(std::optional<QVariantMap> result)
{
    // The view reports a closing address more than once; the first counts.
    if (m_closed)
        return;
    // Set before the signal, so a slot that leads back into finish cannot emit a second time.
    m_closed = true;
    emit closed(std::move(result));
}

namespace {

// Wraps the sign-in page as dialog content. The page is a child of the dialog and is deleted with
// it, so the result must be taken out before that.
class ConnectPageDialog : public DialogContent
{
public:
    ConnectPageDialog(const QString &authUrl, QSize size) : page(new LinkedinConnectPage(authUrl, this))
    {
        setCornerRadius(0);
        setFixedSize(size);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(page);
        connect(page, &LinkedinConnectPage::closed, this, [this](std::optional<QVariantMap> result) {
            outcome = std::move(result);
            // Here true only ends the dialog; success or failure is in the outcome.
            finish(true);
        });
    }
    LinkedinConnectPage *page;
    std::optional<QVariantMap> outcome;
};

} // namespace

QCoro::Task<std::optional<QVariantMap>> presentLinkedinConnectPage(QWidget *context, QString authUrl)
{
    QWidget *window = context ? context->window() : nullptr;
    // Covers the whole window, or takes 1200 by 700 when there is no context widget.
    const QSize size = window ? window->size() : QSize(1200, 700);
    auto *dialog = new ConnectPageDialog(authUrl, size);
    QPointer<ConnectPageDialog> guard(dialog);
    // Stays empty when the dialog goes away without the page emitting closed, which reads the same
    // as the back arrow.
    std::optional<QVariantMap> outcome;
    // The outcome is taken before the layer deletes the dialog.
    QObject::connect(dialog->page, &LinkedinConnectPage::closed, dialog,
                     [&outcome](std::optional<QVariantMap> result) { outcome = std::move(result); });
    auto presenting = presentDialog(context, dialog, DialogLook{0, false});
    co_await presenting;
    co_return outcome;
}

LinkedinNotConnectScreen::LinkedinNotConnectScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedinNotConnectScreen"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = u"LinkedIn Automation"_s;
    bar.showBackButton = true;
    column->addWidget(new CustomAppBar(bar, this));
    EmptyStateWidget::Options options;
    options.imagePath = u"assets/svg/linkedin.svg"_s;
    options.description =
        u"Connect your LinkedIn account via Rivevad to automate outreach. You can connect multiple accounts."_s;
    options.buttonText = u"Connect LinkedIn"_s;
    options.isPrimaryBtnShow = true;
    // The hub is looked up at the press, not when the page is built; with none registered the
    // button does nothing.
    options.onButtonPressed = [] {
        if (auto *hub = platform::Locator::instance().tryFind<LinkedinMainController>())
            [[maybe_unused]] auto connecting = hub->handleLinkedinConnect();
    };
    column->addWidget(new EmptyStateWidget(u"Connect your LinkedIn account"_s, options, this), 1);
}
