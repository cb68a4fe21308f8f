#pragma once

// The partner tests' fixture: the data layer against the loopback backend, a
// signed-in user, and builders of partner rows and pages.

#include "tests/app/core/data_layer_fixture.h"

#include "app/partners/partner_list_controllers.h"
#include "app/partners/partners_controller.h"

#include <QJsonArray>
#include <QJsonObject>

inline QJsonObject partnerRowJson(qint64 id)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("user_name"), QStringLiteral("Partner %1").arg(id)},
                       {QStringLiteral("user_email"), QStringLiteral("partner%1@example.com").arg(id)}};
}

inline QJsonObject partnersPageJson(qint64 first, int size, int total, const QJsonValue &next = QJsonValue())
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(partnerRowJson(first + i));
    return QJsonObject{{QStringLiteral("totalData"), total}, {QStringLiteral("next"), next},
                       {QStringLiteral("results"), results}};
}

class PartnersTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
    }

    QList<loopback::RecordedRequest> listRequests() const
    {
        return backend.requestsTo("GET", QStringLiteral("/partners/"));
    }
};
