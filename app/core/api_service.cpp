#include "app/core/api_service.h"

#include "app/core/edit_body.h"

#include "app/core/auth_controller.h"
#include "app/core/net_transport.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>


// GCC 12 destroys some temporaries of a co_await expression twice, so every
// coroutine here is called in a statement of its own and its task awaited by
// name: no argument object is ever a temporary of a co_await expression.

namespace {

using Retry = std::function<QCoro::Task<ApiResponse>()>;

ApiResponse transportFailure(QString reason)
{
    ApiResponse response;
    response.transportError = std::move(reason);
    return response;
}

// The transport, or a failed answer when its library cannot be loaded.
NetTransport *transportOrNull(QString *failure)
{
    NetTransport *transport = NetTransports::current(failure);
    if (!transport)
        platform::log::warning(u"REQUEST FAILED => ", *failure);
    return transport;
}

QCoro::Task<ApiResponse> send(QByteArray method, QString address, HeaderList headers, std::optional<QByteArray> body)
{
    QString failure;
    NetTransport *transport = transportOrNull(&failure);
    if (!transport)
        co_return transportFailure(failure);
    auto answer = transport->send(std::move(method), std::move(address), std::move(headers), std::move(body));
    co_return co_await answer;
}

HeaderList multipartHeaders()
{
    HeaderList headers = HeaderData::instance().headerStrapi();
    headers.removeIf([](const auto &header) { return header.first.toLower() == "content-type"; });
    return headers;
}

QCoro::Task<ApiResponse> sendMultipart(QString address, FormFields fields, QList<MultipartFile> files,
                                       HeaderList headers = multipartHeaders())
{
    platform::log::debugHeaders(u"HEADERS => ", headers);
    QString failure;
    NetTransport *transport = transportOrNull(&failure);
    if (!transport)
        co_return transportFailure(failure);
    auto answer = transport->sendMultipart(std::move(address), headers, std::move(fields), std::move(files));
    co_return co_await answer;
}

bool isAuthFailure(int status)
{
    return status == 401 || status == 403;
}

void logAuthFailure(int status)
{
    platform::log::debug(u"", QStringLiteral("TOKEN EXPIRED (%1) — attempting refresh...").arg(status));
}

QCoro::Task<ApiResponse> handleAndRetry(ApiResponse response, Retry retry, quint64 sentAt)
{
    const int status = response.statusCode;
    if (isAuthFailure(status)) {
        // A request belongs to the session that sent it: once that user has
        // signed out (and maybe another in), its refusal is no reason to
        // refresh the current user's token, nor to send it again as them.
        if (AuthController::sessionGeneration() != sentAt) {
            platform::log::debug(u"", u"the session that sent the request has ended; the answer is given as it is");
            co_return response;
        }
        logAuthFailure(status);
        AuthController *auth = platform::Locator::instance().tryFind<AuthController>();
        if (!auth) {
            platform::log::warning(u"", u"AuthController is not registered; the answer is given as it is");
            co_return response;
        }
        auto refreshing = auth->refreshSession();
        const AuthController::RefreshOutcome outcome = co_await refreshing;
        if (AuthController::sessionGeneration() != sentAt)
            co_return response; // signed out while the token was refreshed
        if (outcome == AuthController::RefreshOutcome::Unreachable) {
            // No answer, or a failing server: the session may well be good,
            // and signing out would throw away what the user has open. The
            // request fails as it came; the next one tries the refresh again.
            platform::log::debug(u"", u"the token could not be refreshed now; the session is kept");
            co_return response;
        }
        if (outcome == AuthController::RefreshOutcome::Refreshed) {
            platform::log::debug(u"", u"TOKEN REFRESHED — retrying original request...");
            auto retrying = retry();
            ApiResponse again = co_await retrying;
            platform::log::debug(u"RETRY RESPONSE => ", QString::number(again.statusCode));
            co_return again;
        }
        // Looked up again: the locator may have changed while we waited.
        if (AuthController *current = platform::Locator::instance().tryFind<AuthController>()) {
            // Runs on by itself; the caller gets the first answer now.
            [[maybe_unused]] auto signingOut = current->logoutAfterFailedRefresh(sentAt);
        }
        co_return response;
    }
    if (status >= 400 && platform::log::debugEnabled()) {
        const QString body = QString::fromUtf8(platform::log::bodyShape(response.body));
        platform::log::debug(u"HTTP error: ", QStringLiteral("%1, body: %2").arg(QString::number(status), body));
    }
    co_return response;
}

// The header set of a GET or POST's first send: the bearer set when asked
// for, else the plain set.
HeaderList firstHeaders(bool isRefreshToken)
{
    return isRefreshToken ? HeaderData::instance().headerStrapi() : HeaderData::instance().headersFormData();
}

QCoro::Task<ApiResponse> runGet(QString url, bool isRefreshToken)
{
    const quint64 sentAt = AuthController::sessionGeneration();
    const HeaderList headers = firstHeaders(isRefreshToken);
    platform::log::debugUrl(u"API-- => ", url);
    platform::log::debugHeaders(u"HEADERS => ", headers);
    auto sending = send("GET", url, headers, std::nullopt);
    ApiResponse first = co_await sending;
    platform::log::debugUrl(u"API => ", url);
    platform::log::debugBody(u"RESPONSE BODY => ", first.body);
    Retry retry = [url] { return send("GET", url, HeaderData::instance().headerStrapi(), std::nullopt); };
    auto handling = handleAndRetry(std::move(first), std::move(retry), sentAt);
    co_return co_await handling;
}

QCoro::Task<ApiResponse> runPost(QByteArray body, QString url, bool isRefreshToken)
{
    const quint64 sentAt = AuthController::sessionGeneration();
    platform::log::debugUrl(u"API => ", url);
    platform::log::debugBody(u"REQUEST BODY => ", body);
    const HeaderList headers = firstHeaders(isRefreshToken);
    platform::log::debugHeaders(u"HEADERS => ", headers);
    auto sending = send("POST", url, headers, body);
    ApiResponse response = co_await sending;
    if (isRefreshToken) {
        Retry retry = [url, body] { return send("POST", url, HeaderData::instance().headerStrapi(), body); };
        auto handling = handleAndRetry(std::move(response), std::move(retry), sentAt);
        response = co_await handling;
    }
    platform::log::debugBody(u"RESPONSE BODY => ", response.body);
    co_return response;
}

// PUT, PATCH and DELETE: the bearer set and the refresh rule.
QCoro::Task<ApiResponse> runBearer(QByteArray method, QString url, std::optional<QByteArray> body)
{
    const quint64 sentAt = AuthController::sessionGeneration();
    platform::log::debugUrl(QStringLiteral("API (%1) => ").arg(QString::fromLatin1(method)), url);
    if (body && method != "DELETE")
        platform::log::debugBody(u"REQUEST BODY => ", *body);
    const HeaderList headers = HeaderData::instance().headerStrapi();
    platform::log::debugHeaders(u"HEADERS => ", headers);
    if (body && method == "DELETE")
        platform::log::debugBody(u"REQUEST BODY => ", *body);
    auto sending = send(method, url, headers, body);
    ApiResponse first = co_await sending;
    Retry retry = [method, url, body] { return send(method, url, HeaderData::instance().headerStrapi(), body); };
    auto handling = handleAndRetry(std::move(first), std::move(retry), sentAt);
    const ApiResponse response = co_await handling;
    platform::log::debugBody(u"RESPONSE BODY => ", response.body);
    co_return response;
}

QCoro::Task<ApiResponse> runMultipart(FormFields fields, QList<MultipartFile> files, QString url)
{
    const quint64 sentAt = AuthController::sessionGeneration();
    platform::log::debugUrl(u"API (MULTIPART) => ", url);
    QMap<QString, QString> logged;
    for (const auto &[name, value] : fields)
        logged.insert(name, value);
    platform::log::debugFields(u"FIELDS => ", logged);
    auto sending = sendMultipart(url, fields, files);
    ApiResponse first = co_await sending;
    Retry retry = [url, fields, files] { return sendMultipart(url, fields, files); };
    auto handling = handleAndRetry(std::move(first), std::move(retry), sentAt);
    const ApiResponse response = co_await handling;
    platform::log::debugBody(u"RESPONSE BODY => ", response.body);
    co_return response;
}

QCoro::Task<ApiResponse> runResendInvite(QString url)
{
    platform::log::debugUrl(u"API => ", url);
    const HeaderList headers = HeaderData::instance().headerStrapi();
    platform::log::debugHeaders(u"HEADERS => ", headers);
    auto sending = send("POST", url, headers, QByteArray());
    const ApiResponse response = co_await sending;
    platform::log::debug(u"Invitation Response: ", QString::number(response.statusCode));
    co_return response;
}

QCoro::Task<ApiResponse> runPostRefreshToken(QByteArray body, QString url)
{
    const quint64 sentAt = AuthController::sessionGeneration();
    platform::log::debugUrl(u"API => ", url);
    platform::log::debugBody(u"REQUEST BODY => ", body);
    auto sending = send("POST", url, HeaderData::instance().headersFormData(), body);
    const ApiResponse response = co_await sending;
    platform::log::debugBody(u"RESPONSE BODY => ", response.body);
    if (isAuthFailure(response.statusCode)) {
        logAuthFailure(response.statusCode);
        if (AuthController *auth = platform::Locator::instance().tryFind<AuthController>()) {
            [[maybe_unused]] auto signingOut = auth->logoutAfterFailedRefresh(sentAt);
        }
    }
    co_return response;
}

QByteArray jsonText(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // A scalar: QJsonDocument holds only containers, so wrap it and unwrap its text.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

QByteArray ApiResponse::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

JsonBody::JsonBody(const QJsonValue &value) : m_bytes(jsonText(value)) {}
JsonBody::JsonBody(const QJsonObject &object) : m_bytes(QJsonDocument(object).toJson(QJsonDocument::Compact)) {}
JsonBody::JsonBody(const QJsonArray &array) : m_bytes(QJsonDocument(array).toJson(QJsonDocument::Compact)) {}
JsonBody::JsonBody(const platform::OrderedJsonObject &object) : m_bytes(object.toJson()) {}
JsonBody::JsonBody(const platform::OrderedJsonArray &array) : m_bytes(array.toJson()) {}

MultipartFile MultipartFile::fromPath(QString field, QString path, QString contentType, QString fileName)
{
    if (fileName.isEmpty())
        fileName = QFileInfo(path).fileName();
    return {std::move(field), std::move(fileName), std::move(contentType), std::move(path), {}};
}

MultipartFile MultipartFile::fromBytes(QString field, QByteArray bytes, QString fileName, QString contentType)
{
    return {std::move(field), std::move(fileName), std::move(contentType), {}, std::move(bytes)};
}

// Each operation hands over to a free coroutine that owns its arguments and
// never touches this object.
QCoro::Task<ApiResponse> ApiService::getRequest(QString url, bool isRefreshToken) const
{
    return runGet(std::move(url), isRefreshToken);
}

QCoro::Task<ApiResponse> ApiService::postRequest(JsonBody body, QString url, bool isRefreshToken) const
{
    return runPost(body.bytes(), std::move(url), isRefreshToken);
}

QCoro::Task<ApiResponse> ApiService::putRecord(const edit_body::EditBody &body, QString url) const
{
    return runBearer("PUT", std::move(url), JsonBody(body.body()).bytes());
}

QCoro::Task<ApiResponse> ApiService::patchRecord(const edit_body::EditBody &body, QString url) const
{
    return runBearer("PATCH", std::move(url), JsonBody(body.body()).bytes());
}

QCoro::Task<ApiResponse> ApiService::putRecords(const edit_body::EditBodyList &body, QString url) const
{
    return runBearer("PUT", std::move(url), JsonBody(body.body()).bytes());
}

QCoro::Task<ApiResponse> ApiService::putAction(JsonBody body, QString url) const
{
    return runBearer("PUT", std::move(url), body.bytes());
}

QCoro::Task<ApiResponse> ApiService::patchAction(JsonBody body, QString url) const
{
    return runBearer("PATCH", std::move(url), body.bytes());
}

QCoro::Task<ApiResponse> ApiService::postAction(JsonBody body, QString url) const
{
    return runPost(body.bytes(), std::move(url), true);
}

QCoro::Task<ApiResponse> ApiService::deleteRequest(QString url, std::optional<JsonBody> body) const
{
    return runBearer("DELETE", std::move(url),
                     body ? std::optional<QByteArray>(body->bytes()) : std::optional<QByteArray>());
}

QCoro::Task<ApiResponse> ApiService::multipartRequest(FormFields fields, QList<MultipartFile> files, QString url) const
{
    return runMultipart(std::move(fields), std::move(files), std::move(url));
}

QCoro::Task<ApiResponse> ApiService::plainMultipartRequest(FormFields fields, QList<MultipartFile> files,
                                                          QString url) const
{
    platform::log::debugUrl(u"API (MULTIPART) => ", url);
    return sendMultipart(std::move(url), std::move(fields), std::move(files), {{"Accept", "application/json"}});
}

QCoro::Task<ApiResponse> ApiService::resendInvite(QString url) const
{
    return runResendInvite(std::move(url));
}

QCoro::Task<ApiResponse> ApiService::postRefreshToken(JsonBody body, QString url) const
{
    return runPostRefreshToken(body.bytes(), std::move(url));
}
