#pragma once

// The business tests' fixture: the data layer against the loopback backend,
// a signed-in user and builders of account rows and pages.

#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/test_clock.h"

#include "app/business/business_controller.h"

#include <QJsonArray>
#include <QJsonObject>

inline QJsonObject businessRowJson(qint64 id, const QString &name = {})
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("business_name"), name.isEmpty() ? QStringLiteral("Account %1").arg(id) : name},
        {QStringLiteral("status"), QStringLiteral("Active")},
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 500 + id},
                                             {QStringLiteral("name"), QStringLiteral("Person %1").arg(id)},
                                             {QStringLiteral("email"), QStringLiteral("p%1@example.com").arg(id)},
                                             {QStringLiteral("contact"), QStringLiteral("+919876543210")}}},
    };
}

inline QJsonObject businessPageJson(qint64 first, int size, int total, const QJsonValue &next = QJsonValue())
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(businessRowJson(first + i));
    return QJsonObject{{QStringLiteral("totalData"), total}, {QStringLiteral("next"), next}, {QStringLiteral("results"), results}};
}

inline QList<qint64> businessIds(const QList<Business> &rows)
{
    QList<qint64> ids;
    for (const Business &row : rows)
        ids.append(row.id);
    return ids;
}

class BusinessTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
    }

    QList<loopback::RecordedRequest> listRequests() const
    {
        return backend.requestsTo("GET", QStringLiteral("/business/"));
    }
};
