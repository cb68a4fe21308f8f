#pragma once

#include "tests/support/loopback/answer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

namespace loopback {

// One part of a multipart/form-data body.
struct MultipartPart
{
    QString name;
    QString filename;        // empty for a plain text field
    QByteArray contentType;  // empty when the part names none
    QByteArray data;
    HeaderList headers;

    bool isFile() const { return !filename.isEmpty(); }
};

// Everything the server saw of one request.
struct RecordedRequest
{
    QByteArray method;
    QString path;        // percent-decoded, without the query
    QString rawQuery;    // the text after '?', as sent
    QUrlQuery query;
    HeaderList headers;  // in the order and letter case they were sent
    QByteArray body;
    QJsonValue json = QJsonValue(QJsonValue::Undefined);  // the parsed body when it is JSON
    QList<MultipartPart> parts;                           // when the body is multipart/form-data
    QStringList captures;                                 // the segments a '*' of the route matched

    // Header lookups ignore letter case; an absent header gives an empty value.
    QByteArray header(QByteArrayView name) const;
    QList<QByteArray> headerValues(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;

    bool isJson() const { return !json.isUndefined(); }
    QJsonObject jsonObject() const { return json.toObject(); }

    // The fully decoded value of a query item; empty when absent.
    QString queryValue(const QString &key) const;
    bool hasQueryItem(const QString &key) const { return query.hasQueryItem(key); }
    // The value of a query item as a form decodes it ("+" is a blank); empty
    // when absent.
    QString formValue(const QString &key) const;

    // The first part with this name, or nullptr.
    const MultipartPart *part(QStringView name) const;

    // The bearer token of the Authorization header, or empty.
    QByteArray bearerToken() const;
};

} // namespace loopback
