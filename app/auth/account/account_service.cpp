/*
 * Sends the account requests through ApiService and turns their answers into models or
 * AccountErrors. Each operation awaits its response, checks the status and hands a failed one to a
 * shared helper that picks the message. A fetch fails on a body that is not JSON, whereas an
 * update accepts a success without a record.
 */
#include "app/auth/account/account_service.h"

#include "app/core/api_path.h"
#include "app/core/shared_pref.h"

#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// A server value as the user reads it: a text as it is, anything else as
// its JSON.
QString valueText(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return platform::json::toText(value).value_or(QString());
}

// The error of an answer that did not succeed.
AccountError failure(const ApiResponse &response, const QString &fallback)
{
    // Tested first: a transport error brings its own text, and the body is not looked at.
    if (response.isTransportError())
        return AccountError(response.transportError.isEmpty() ? fallback : response.transportError);
    if (const std::optional<QJsonObject> body = platform::json::parseObject(response.body)) {
        // The first key with a value wins: {"message": null, "detail": "Not found"} gives "Not
        // found". A body that is no object leads to the fallback.
        for (const QString &key : {QStringLiteral("message"), QStringLiteral("detail")}) {
            const QJsonValue value = body->value(key);
            if (!value.isUndefined() && !value.isNull())
                return AccountError(valueText(value));
        }
    }
    return AccountError(fallback);
}

} // namespace

QCoro::Task<AccountModel> AccountService::fetchAccountDetails(std::optional<qint64> id) const
{
    if (SharedPref::readString(PrefKeys::userAccessTokenKey).isEmpty())
        co_return AccountModel{};

    const QString address = id ? ApiPath::getAccountById(*id) : ApiPath::accountDetails();
    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!response.isSuccess())
        throw failure(response, kFetchFailed);

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw AccountError(kFetchFailed);
    // A list must begin with an object, and later elements are ignored: [] fails the fetch,
    // [{"id": 7}, {"id": 8}] gives the record with id 7.
    if (document.isArray()) {
        const QJsonArray list = document.array();
        if (list.isEmpty() || !list.first().isObject())
            throw AccountError(kFetchFailed);
        co_return AccountModel::fromJson(StoredRecord::fromAnswer(list.first().toObject()));
    }
    co_return AccountModel::fromJson(StoredRecord::fromAnswer(document.object()));
}

QCoro::Task<std::optional<AccountModel>> AccountService::updateAccount(edit_body::EditBody body, qint64 id) const
{
    const ApiResponse response = co_await m_api.putRecord(body, ApiPath::getAccountById(id));
    if (!response.isSuccess())
        throw failure(response, kUpdateFailed);
    // The server has already accepted the update here, so a body that is no JSON object means no
    // record. A record with a value of the wrong type still throws from fromJson.
    if (const std::optional<QJsonObject> record = platform::json::parseObject(response.body))
        co_return AccountModel::fromJson(StoredRecord::fromAnswer(*record));
    co_return std::nullopt;
}

QCoro::Task<void> AccountService::deleteAccount() const
{
    const ApiResponse response = co_await m_api.deleteRequest(ApiPath::userDeleteAccount());
    if (!response.isSuccess())
        throw failure(response, kDeleteFailed);
}
