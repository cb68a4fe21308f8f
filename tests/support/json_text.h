#pragma once
// JSON text in tests: the object a text holds, and the keys of an object's
// text in the order they were written (what a request body sends first).
//
//   const QJsonObject lead = parsedJson(R"({"id": 5})");
//   EXPECT_EQ(keysInOrder(request.body), (QStringList{u"name"_s, u"email"_s}));

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

// The object `json` holds; a failure of the test when it is not JSON.
inline QJsonObject parsedJson(const char *json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

inline QStringList keysInOrder(const QByteArray &body)
{
    QStringList keys = QJsonDocument::fromJson(body).object().keys();
    std::sort(keys.begin(), keys.end(), [&body](const QString &a, const QString &b) {
        return body.indexOf(('"' + a + "\":").toUtf8()) < body.indexOf(('"' + b + "\":").toUtf8());
    });
    return keys;
}
