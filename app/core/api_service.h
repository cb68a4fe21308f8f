#pragma once

// The application's one HTTP client for the backend and the AI service.
//
// Every operation sends one request with its header set (HeaderData), gives
// the answer whatever its status, and applies the rule that keeps a sign-in
// alive: on 401 or 403 the operations that allow it refresh the access token
// once through AuthController::refreshSession() and repeat the request once
// with a fresh bearer set; when the server refuses the refresh the user is
// signed out, and when it cannot answer it the session is kept; either way
// the first answer is given.
//
// A request that gets no HTTP answer (no connection, name resolution, TLS, an
// address that is not an http(s) address with a host, such as one built from
// an absent BASE_URL) gives status 0 with `transportError` set: callers treat
// status 0 as a failed request. Requests carry no time limit of their own.
//
// The operations keep no state and do not use the ApiService object after
// they start, so a temporary ApiService().getRequest(...) is safe. All
// instances share one QNetworkAccessManager. Log lines go through
// platform/log and never carry a credential.

#include "app/core/header_data.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <utility>

namespace platform {
class OrderedJsonArray;
class OrderedJsonObject;
} // namespace platform

namespace edit_body {
class EditBody;
class EditBodyList;
} // namespace edit_body

struct ApiResponse
{
    int statusCode = 0; // 0: no HTTP answer, see transportError
    QByteArray body;
    HeaderList headers;
    QString transportError;

    bool isTransportError() const { return statusCode == 0; }
    bool isSuccess() const { return statusCode >= 200 && statusCode < 300; }
    // The first header of that name, in any letter case; empty when absent.
    QByteArray header(QByteArrayView name) const;
};

// A request body: the UTF-8 JSON text of a value. Ordered objects keep the
// caller's key order; Qt JSON objects go out with their keys sorted.
class JsonBody
{
public:
    JsonBody(const QJsonValue &value);
    JsonBody(const QJsonObject &object);
    JsonBody(const QJsonArray &array);
    JsonBody(const platform::OrderedJsonObject &object);
    JsonBody(const platform::OrderedJsonArray &array);

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Text fields of a multipart form, sent in this order.
using FormFields = QList<std::pair<QString, QString>>;

// A file part of a multipart form. A part made from a path reads the file at
// each send, so a repeated request sends it again.
struct MultipartFile
{
    QString field;
    QString fileName;
    QString contentType; // "application/octet-stream" when empty
    QString filePath;    // read at send time when not empty
    QByteArray bytes;    // the contents when there is no path

    // The file name defaults to the path's last segment.
    static MultipartFile fromPath(QString field, QString path, QString contentType = {}, QString fileName = {});
    static MultipartFile fromBytes(QString field, QByteArray bytes, QString fileName, QString contentType = {});
};

class ApiService
{
public:
    // GET; the bearer set when `isRefreshToken`, else the plain set. Refreshes
    // and repeats (with the bearer set) on 401/403 whatever the flag.
    QCoro::Task<ApiResponse> getRequest(QString url, bool isRefreshToken = false) const;
    // POST of JSON; the bearer set when `isRefreshToken`, else the plain set.
    // Refreshes and repeats only when `isRefreshToken`.
    QCoro::Task<ApiResponse> postRequest(JsonBody body, QString url, bool isRefreshToken = false) const;
    // PUT / PATCH of a record with the bearer set; refresh and repeat. The
    // body is an edit's: the record as stored with what the user changed.
    QCoro::Task<ApiResponse> putRecord(const edit_body::EditBody &body, QString url) const;
    QCoro::Task<ApiResponse> patchRecord(const edit_body::EditBody &body, QString url) const;
    QCoro::Task<ApiResponse> putRecords(const edit_body::EditBodyList &body, QString url) const;
    // PUT / PATCH of an action that carries no stored value (ids to assign,
    // allocate or move, a stage or status picked from a menu, a flag turned
    // on). Only the calls named beside the write rule of the suite use these.
    QCoro::Task<ApiResponse> putAction(JsonBody body, QString url) const;
    QCoro::Task<ApiResponse> patchAction(JsonBody body, QString url) const;
    // The same for an endpoint that takes its action by POST (a lead's
    // stage moved through its update address).
    QCoro::Task<ApiResponse> postAction(JsonBody body, QString url) const;
    // DELETE with the bearer set; a body only when one is given; refresh and
    // repeat.
    QCoro::Task<ApiResponse> deleteRequest(QString url, std::optional<JsonBody> body = std::nullopt) const;
    // POST of a multipart form with the bearer set minus its content type
    // (the form brings its own, with the boundary); refresh and repeat, the
    // repeat rebuilding the whole form.
    QCoro::Task<ApiResponse> multipartRequest(FormFields fields, QList<MultipartFile> files, QString url) const;
    // POST of a multipart form sent by someone not signed in (the sign-up):
    // "Accept: application/json" only, no bearer set, and a 401 or 403 is
    // the server's refusal of the form, never refreshed or ending a sign-in.
    QCoro::Task<ApiResponse> plainMultipartRequest(FormFields fields, QList<MultipartFile> files, QString url) const;
    // POST without a body, bearer set; never refreshes.
    QCoro::Task<ApiResponse> resendInvite(QString url) const;
    // The token refresh's own POST, plain set; never refreshes. A 401 or 403
    // starts the sign-out.
    QCoro::Task<ApiResponse> postRefreshToken(JsonBody body, QString url) const;
};
