#pragma once

// The lead tests' fixture: the data layer's (stores, plug-ins, AuthController,
// the loopback backend, recorded user messages), a signed-in user, the
// packaged country list, and helpers that build "/records/" pages and start
// the lead controllers the way the "/home" binding does.

#include "tests/app/core/data_layer_fixture.h"

#include "app/auth/access/access_controller.h"
#include "app/leads/leads_controller.h"
#include "app/ui_kit/ui_kit_settings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

inline QJsonObject leadRow(qint64 id, const QString &stage = QStringLiteral("LEAD_CAPTURED"))
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), QStringLiteral("Lead %1").arg(id)},
        {QStringLiteral("email"), QStringLiteral("lead%1@example.com").arg(id)},
        {QStringLiteral("lead_stage"), stage},
    };
}

inline QList<QJsonObject> leadRows(qint64 first, int count, const QString &stage = QStringLiteral("LEAD_CAPTURED"))
{
    QList<QJsonObject> rows;
    for (int i = 0; i < count; ++i)
        rows.append(leadRow(first + i, stage));
    return rows;
}

// A "/records/" page; `next` names a further page when `hasNext`.
inline QJsonObject recordsPage(const QList<QJsonObject> &rows, int count, bool hasNext = false)
{
    QJsonArray results;
    for (const QJsonObject &row : rows)
        results.append(row);
    return QJsonObject{
        {QStringLiteral("totalData"), count},
        {QStringLiteral("count"), count},
        {QStringLiteral("next"), hasNext ? QJsonValue(QStringLiteral("http://next")) : QJsonValue()},
        {QStringLiteral("previous"), QJsonValue()},
        {QStringLiteral("results"), results},
    };
}

inline QJsonObject option(int id, const QString &value, const QString &label, int order,
                          QJsonValue hidden = false, const QString &color = QStringLiteral("#123456"))
{
    QJsonObject entry{{QStringLiteral("id"), id},       {QStringLiteral("value"), value},
                      {QStringLiteral("label"), label}, {QStringLiteral("order"), order},
                      {QStringLiteral("color"), color}};
    if (!hidden.isUndefined())
        entry.insert(QStringLiteral("is_hidden"), hidden);
    return entry;
}

class LeadsTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        UiKitSettings::current().assetsDir = QStringLiteral(RIVEVAD_SOURCE_DIR "/assets");
        backend.answer("GET", QStringLiteral("/leads/lead_stage/"), loopback::Answer::json(QJsonArray()));
        backend.answer("GET", QStringLiteral("/leads/call_remark/"), loopback::Answer::json(QJsonArray()));
        backend.answer("GET", QStringLiteral("/records/"), loopback::Answer::json(recordsPage({}, 0)));
    }

    void TearDown() override
    {
        platform::Locator::instance().reset();
        // Answers still in flight arrive at a controller that is gone.
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    // Registers the role (AccessController as the splash does), known.
    void setRole(UserRole role)
    {
        AccessController &access = AccessController::ensureRegistered();
        access.role.set(role);
        access.roleKnown.set(true);
    }

    // LeadsController as the binding registers it, its start-up loads ended;
    // the user is staff (an admin) unless the test has set the role.
    LeadsController &startLeads()
    {
        if (!AccessController::ensureRegistered().roleKnown())
            setRole(UserRole::admin);
        auto owned = std::make_unique<LeadsController>();
        LeadsController *controller = owned.get();
        platform::Locator::instance().put(std::move(owned));
        EXPECT_TRUE(waitUntil([&] {
            return !controller->isLoading() && !controller->isLoadingStages() && !controller->isLoadingCallRemarks();
        }));
        return *controller;
    }

    QList<loopback::RecordedRequest> recordRequests() const
    {
        return backend.requestsTo("GET", QStringLiteral("/records/"));
    }

    // The query items of a request in the order sent, "key=value" each,
    // values as sent (encoded).
    static QStringList rawPairs(const loopback::RecordedRequest &request)
    {
        QStringList pairs = request.rawQuery.split(u'&');
        pairs.removeAll(QString());
        return pairs;
    }
};
