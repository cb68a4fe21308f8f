#pragma once

// The teams tests' fixture: the data layer against the loopback backend, a
// signed-in user and builders of member rows and pages.

#include "tests/app/core/data_layer_fixture.h"

#include "app/teams/roles_controller.h"
#include "app/teams/teams_controller.h"

#include <QJsonArray>
#include <QJsonObject>

inline QJsonObject teamRowJson(qint64 id)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("user_name"), QStringLiteral("Member %1").arg(id)},
                       {QStringLiteral("user_email"), QStringLiteral("member%1@example.com").arg(id)}};
}

inline QJsonObject teamsPageJson(qint64 first, int size, int total)
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(teamRowJson(first + i));
    return QJsonObject{{QStringLiteral("totalData"), total},
                       {QStringLiteral("next"), QJsonValue()},
                       {QStringLiteral("results"), results}};
}

class TeamsTest : public DataLayerTest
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
