/*
 * Loads the state of three outside connections and publishes it through observable members, and
 * runs the coroutines that connect or disconnect them. A status load takes a ticket, awaits the
 * service, checks that the controller still exists, publishes if its ticket is still current, then
 * finishes the ticket. Starting up and returning to the window both go through startAllLoads(),
 * and a disconnection that got an answer reloads its own kind. Failures end up in the failure
 * members or in user messages, and a failed load leaves the last published status in place.
 */
#include "app/integrations/integration_controller.h"

#include "app/core/user_messages.h"
#include "platform/log/logger.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/url_launching_plugin.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>

#include <exception>

namespace {

const QString kIntegrationGenericFailure = QStringLiteral("Something went wrong. Please try again later");

// The body as JSON; none when it is not JSON at all. An empty body reads as
// none too.
std::optional<QJsonDocument> integrationDecode(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    // An array at the root passes here as well, which is why callers still test isObject().
    return document;
}

// The object under `data` of a body, when the body is an object holding one.
std::optional<QJsonObject> integrationDataObject(const std::optional<QJsonDocument> &document)
{
    if (!document || !document->isObject())
        return std::nullopt;
    // A missing key yields an undefined value, so {}, {"data": null} and {"data": []} all give
    // none, while {"data": {}} gives an empty object.
    const QJsonValue data = document->object().value(QStringLiteral("data"));
    if (!data.isObject())
        return std::nullopt;
    return data.toObject();
}

} // namespace

IntegrationController::IntegrationController(QObject *parent) : platform::Controller(parent) {}

IntegrationController::~IntegrationController()
{
    // The qualified name is needed because this class's own disconnect(Connection) hides the
    // QObject one. Repeating the call after onClose() is harmless: Qt ignores a connection that is
    // already gone.
    QObject::disconnect(m_lifecycle);
}

IntegrationController &IntegrationController::findOrPut(platform::Lifetime lifetime)
{
    return platform::Locator::instance().findOrPut<IntegrationController>(
        [] { return std::make_unique<IntegrationController>(); }, lifetime);
}

void IntegrationController::onInit()
{
    // Without a GUI application there is no state signal to follow, but the first loads still
    // start.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_lifecycle = connect(app, &QGuiApplication::applicationStateChanged, this,
                              [this](Qt::ApplicationState state) { didChangeAppLifecycleState(state); });
    }
    startAllLoads();
}

void IntegrationController::onClose()
{
    // From here on a return to the window starts no loads, even if the object lives on for a
    // while.
    QObject::disconnect(m_lifecycle);
}

void IntegrationController::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        startAllLoads();
}

// The tasks are not awaited: a QCoro task runs at once up to its first suspension, so the three
// requests overlap and none waits for another.
void IntegrationController::startAllLoads()
{
    fetchStatus();
    fetchWhatsappStatus();
    fetchMetaStatus();
}

QCoro::Task<void> IntegrationController::fetchStatus()
{
    // The controller may be destroyed while the request is pending. The pointer then turns null,
    // and it has to be tested after each co_await before any member is touched.
    QPointer<IntegrationController> alive(this);
    // The ticket is taken before the request goes out, so a later call makes this one outdated
    // whatever order the answers arrive in.
    const NewestLoad::Ticket load = m_gmailLoads.begin(isGmailLoading);
    auto request = m_service.gmailStatus();
    const ApiResponse response = co_await request;
    if (!alive)
        co_return;
    // An older answer arriving after a newer one is dropped, failure or not.
    if (m_gmailLoads.isCurrent(load)) {
        const std::optional<QJsonDocument> document = integrationDecode(response.body);
        std::optional<GmailStatus> status;
        if (response.isSuccess() && document && document->isObject())
            status = GmailStatus::fromJson(document->object());
        // The second argument tells the two failures apart: it is true when the request succeeded
        // but its body could not be read as a status.
        gmailFailure.set(status ? std::nullopt
                                : std::optional<QString>(responseFailureReason(response, response.isSuccess())));
        // On failure gmailStatus keeps its last good value. This is the one status load that also
        // shows a message; the other two just record the reason.
        if (status) {
            gmailStatus.set(std::move(status));
        } else {
            platform::log::debug(u"Gmail status not read: status ", QString::number(response.statusCode));
            UserMessages::show(kIntegrationGenericFailure, MessageKind::Failed);
        }
    }
    // Outdated loads finish their ticket too; the flag clears with the newest one.
    m_gmailLoads.finish(load, isGmailLoading);
}

QCoro::Task<void> IntegrationController::fetchWhatsappStatus()
{
    QPointer<IntegrationController> alive(this);
    const NewestLoad::Ticket load = m_whatsappLoads.begin(isWhatsappLoading);
    auto request = m_service.whatsappStatus();
    const ApiResponse response = co_await request;
    if (!alive)
        co_return;
    const std::optional<QJsonDocument> document = integrationDecode(response.body);
    if (m_whatsappLoads.isCurrent(load)) {
        // A body of [] is accepted here and read as an empty object, whereas the Gmail load counts
        // it as a failure. An empty body decodes to none and is a failure in both.
        std::optional<WhatsappStatus> status;
        // A good answer that is not an object reads as not connected.
        if (response.isSuccess() && document)
            status = WhatsappStatus::fromJson(document->isObject() ? document->object() : QJsonObject());
        whatsappFailure.set(status ? std::nullopt
                                   : std::optional<QString>(responseFailureReason(response, response.isSuccess())));
        if (status)
            whatsappStatus.set(std::move(status));
    }
    m_whatsappLoads.finish(load, isWhatsappLoading);
}

QCoro::Task<void> IntegrationController::fetchMetaStatus()
{
    QPointer<IntegrationController> alive(this);
    const NewestLoad::Ticket load = m_metaLoads.begin(isMetaLoading);
    auto request = m_service.metaAdsStatus();
    const ApiResponse response = co_await request;
    if (!alive)
        co_return;
    const std::optional<QJsonDocument> document = integrationDecode(response.body);
    if (m_metaLoads.isCurrent(load)) {
        // Three outcomes follow. A readable data object publishes a status; an answer such as
        // {"data": null} clears status and account and counts as read; a data object that
        // fromJson() rejects records a failure and leaves both values alone.
        const bool answered = response.isSuccess() && document;
        const std::optional<QJsonObject> data = answered ? integrationDataObject(document) : std::nullopt;
        std::optional<MetaAdsStatus> status = data ? MetaAdsStatus::fromJson(*data) : std::nullopt;
        // A good answer without its data object reads as not connected.
        const bool read = answered && (!data || status);
        metaFailure.set(read ? std::nullopt
                             : std::optional<QString>(responseFailureReason(response, response.isSuccess())));
        if (status) {
            // Copied out first because the next line moves the status away.
            const bool connected = status->connected;
            metaAdsStatus.set(std::move(status));
            if (connected) {
                // Awaiting the account before finishing the ticket keeps isMetaLoading on until
                // both parts are done. The ticket is passed on so the account can be dropped if a
                // newer status load starts meanwhile.
                auto account = fetchMetaAccount(load);
                co_await account;
                if (!alive)
                    co_return;
            } else {
                // Clears the account of an earlier connection, which would otherwise stay visible
                // beside a disconnected status.
                metaAdsAccount.set(std::nullopt);
            }
        } else if (answered && !data) {
            metaAdsStatus.set(std::nullopt);
            metaAdsAccount.set(std::nullopt);
        }
    }
    m_metaLoads.finish(load, isMetaLoading);
}

QCoro::Task<void> IntegrationController::fetchMetaAccount(NewestLoad::Ticket statusLoad)
{
    QPointer<IntegrationController> alive(this);
    // The account belongs to the status load that asked for it: a newer
    // status load (a disconnection, another account) voids its answer, and
    // so does a newer account load.
    const NewestLoad::Ticket load = m_metaAccountLoads.begin();
    auto request = m_service.metaAdsAccount();
    const ApiResponse response = co_await request;
    // The order matters: the life check guards the member accesses after it, and finish() comes
    // next so that the account ticket is ended even when the status load is outdated or the
    // request failed. In those cases the previous account stays and no failure is recorded.
    if (!alive || !m_metaAccountLoads.finish(load) || !m_metaLoads.isCurrent(statusLoad) || !response.isSuccess())
        co_return;
    if (const std::optional<QJsonObject> data = integrationDataObject(integrationDecode(response.body))) {
        if (std::optional<MetaAdsAccount> account = MetaAdsAccount::fromJson(*data))
            metaAdsAccount.set(std::move(account));
    }
}

// Every way out with the controller still alive goes through finishGmailConnect(), which clears
// the flag set here; a new early return must do the same or the flag stays on.
QCoro::Task<void> IntegrationController::connectGmail()
{
    QPointer<IntegrationController> alive(this);
    isGmailConnecting.set(true);
    auto request = m_service.gmailLogin();
    const ApiResponse response = co_await request;
    if (!alive)
        co_return;
    const std::optional<QJsonDocument> document = integrationDecode(response.body);
    if (!response.isSuccess() || !document || !document->isObject()) {
        finishGmailConnect(kIntegrationGenericFailure);
        co_return;
    }
    const QJsonObject body = document->object();
    const QJsonValue success = body.value(QStringLiteral("success"));
    // Only a JSON true counts; "true" as a string or the number 1 is refused.
    if (!success.isBool() || !success.toBool()) {
        finishGmailConnect(kIntegrationGenericFailure);
        co_return;
    }
    const QJsonValue authUrl = body.value(QStringLiteral("auth_url"));
    // Missing, null and "" mean that no address was sent. A number falls to the generic failure
    // below, and so does a string of blanks, which passes this test but is an invalid URL once
    // trimmed.
    if (authUrl.isUndefined() || authUrl.isNull() || (authUrl.isString() && authUrl.toString().isEmpty())) {
        finishGmailConnect(QStringLiteral("No auth URL received"));
        co_return;
    }
    if (!authUrl.isString()) {
        finishGmailConnect(kIntegrationGenericFailure);
        co_return;
    }
    // Strict mode rejects malformed text instead of repairing it. An address like
    // "example.com/login" parses as a relative URL and is stopped by the empty scheme.
    const QUrl url(authUrl.toString().trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        finishGmailConnect(kIntegrationGenericFailure);
        co_return;
    }
    // The sign-in page opens in the user's browser, never inside the client,
    // and only an https address with a host is handed over.
    if (url.scheme().toLower() != QStringLiteral("https") || url.host().isEmpty()) {
        finishGmailConnect(QStringLiteral("Could not open browser"));
        co_return;
    }
    platform::PluginRegistry *plugins = platform::PluginRegistry::instance();
    platform::UrlLaunchingPlugin *launcher = plugins ? plugins->find<platform::UrlLaunchingPlugin>() : nullptr;
    QString message;
    if (!launcher) {
        message = QStringLiteral("Could not open browser");
    } else {
        // Both plugin calls may throw, when asking or when launching; catching here keeps the
        // exception from the caller and still lets the flag be cleared.
        try {
            auto asking = launcher->canLaunch(url);
            const bool can = co_await asking;
            if (!alive)
                co_return;
            if (can) {
                auto launching = launcher->launch(url, platform::LaunchMode::ExternalApplication);
                co_await launching;
                if (!alive)
                    co_return;
            } else {
                message = QStringLiteral("Could not open browser");
            }
        } catch (const std::exception &) {
            message = kIntegrationGenericFailure;
        }
    }
    // An exception skips the checks inside the try block, so the controller's life is tested again
    // before it is used.
    if (!alive)
        co_return;
    // An empty message means no failure was found. The flag clears now, not when the sign-in ends;
    // its result arrives with the status load started when the user returns to the window.
    finishGmailConnect(message);
}

void IntegrationController::finishGmailConnect(const QString &message)
{
    if (!message.isEmpty())
        UserMessages::show(message, MessageKind::Failed);
    isGmailConnecting.set(false);
}

// The three public variants just pick the connection; awaiting one also waits for the status
// reload that follows.
QCoro::Task<void> IntegrationController::disconnectGmail()
{
    co_await disconnect(Connection::Gmail);
}

QCoro::Task<void> IntegrationController::disconnectWhatsapp()
{
    co_await disconnect(Connection::Whatsapp);
}

QCoro::Task<void> IntegrationController::disconnectMeta()
{
    co_await disconnect(Connection::Meta);
}

QCoro::Task<void> IntegrationController::disconnect(Connection connection)
{
    QPointer<IntegrationController> alive(this);
    // The reference points into this controller, so after an await it may be used only once the
    // life check has passed.
    platform::RxBool &flag = connection == Connection::Gmail      ? isGmailDisconnecting
                             : connection == Connection::Whatsapp ? isWhatsappDisconnecting
                                                                  : isMetaDisconnecting;
    flag.set(true);
    // The conditional evaluates a single branch, so just the chosen request is sent; the same
    // holds for the reload below.
    auto request = connection == Connection::Gmail      ? m_service.gmailDisconnect()
                   : connection == Connection::Whatsapp ? m_service.whatsappDisconnect()
                                                        : m_service.metaAdsDisconnect();
    const ApiResponse response = co_await request;
    if (!alive)
        co_return;
    // With no answer from the backend there is no reload: the known status stays and the flag must
    // be cleared on this path.
    if (response.isTransportError()) {
        UserMessages::show(kIntegrationGenericFailure, MessageKind::Failed);
        flag.set(false);
        co_return;
    }
    if (response.isSuccess())
        UserMessages::show(QStringLiteral("Done"), MessageKind::Success);
    else
        UserMessages::show(kIntegrationGenericFailure, MessageKind::Failed);
    // The status is read again after a refusal as well as a success, so what is shown comes from
    // the backend and not from an assumption about the request.
    auto reload = connection == Connection::Gmail      ? fetchStatus()
                  : connection == Connection::Whatsapp ? fetchWhatsappStatus()
                                                       : fetchMetaStatus();
    co_await reload;
    if (!alive)
        co_return;
    // Cleared after the reload has ended, so the busy state covers both the request and the
    // refreshed status.
    flag.set(false);
}
