#pragma once

// The home controller tests' fixture: the data layer's (stores, plug-ins,
// AuthController, the loopback backend, recorded user messages), a
// signed-in user, fakes of the permission and contact-book plug-ins, the
// neighbour hooks reset, and helpers that build contact pages.

#include "tests/app/core/data_layer_fixture.h"

#include "app/auth/access/access_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/home/controller/home_neighbours.h"
#include "app/home/updater/auto_update_service.h"

#include "platform/plugins/device_contacts_plugin.h"
#include "platform/plugins/permissions_plugin.h"
#include "tests/support/task_runner.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

class FakePermissions final : public platform::PermissionsPlugin
{
public:
    platform::PermissionStatus current = platform::PermissionStatus::Granted;
    platform::PermissionStatus afterRequest = platform::PermissionStatus::Granted;
    int requests = 0;

    QCoro::Task<platform::PermissionStatus> status(platform::Permission) override { co_return current; }
    QCoro::Task<platform::PermissionStatus> request(platform::Permission) override
    {
        ++requests;
        co_return afterRequest;
    }
};

class FakeDeviceContacts final : public platform::DeviceContactsPlugin
{
public:
    QList<platform::DeviceContact> entries;
    QCoro::Task<QList<platform::DeviceContact>> contacts(bool) override { co_return QList<platform::DeviceContact>(entries); }
};

inline QJsonObject contactRow(qint64 id, const QString &source = QStringLiteral("Manual"))
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), QStringLiteral("Contact %1").arg(id)},
                       {QStringLiteral("source"), source}};
}

inline QJsonObject contactPage(const QList<QJsonObject> &rows, int count)
{
    QJsonArray results;
    for (const QJsonObject &row : rows)
        results.append(row);
    return QJsonObject{{QStringLiteral("count"), count},
                       {QStringLiteral("next"), QJsonValue()},
                       {QStringLiteral("previous"), QJsonValue()},
                       {QStringLiteral("results"), results}};
}

inline QList<QJsonObject> contactRows(qint64 first, int count, const QString &source = QStringLiteral("Manual"))
{
    QList<QJsonObject> rows;
    for (int i = 0; i < count; ++i)
        rows.append(contactRow(first + i, source));
    return rows;
}

class HomeTest : public DataLayerTest
{
public: // case tables reach the fixture through a reference
    using DataLayerTest::backend;
    using DataLayerTest::box;
    using DataLayerTest::messages;
    using DataLayerTest::preferences;

    // The role, registered for the whole run as the splash does.
    AccessController &access()
    {
        return platform::Locator::instance().findOrPut<AccessController>(
            [] { return std::make_unique<AccessController>(); }, platform::Lifetime::Permanent);
    }

protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        HomeNeighbours::current() = HomeNeighbours();
        AutoUpdateService::reset();
        registry.registerPlugin<platform::PermissionsPlugin>(permissions);
        registry.registerPlugin<platform::DeviceContactsPlugin>(deviceContacts);
        backend.answer("GET", QStringLiteral("/contacts/"), loopback::Answer::json(contactPage({}, 0)));
    }

    void TearDown() override
    {
        platform::Locator::instance().reset();
        HomeNeighbours::current() = HomeNeighbours();
        AutoUpdateService::reset();
        QTest::qWait(5); // answers still in flight reach a controller that is gone
        DataLayerTest::TearDown();
    }

    // An admin's leads controller (`Leads`: LeadsController), registered and
    // loaded from empty answers; false when its load never ends.
    template <class Leads>
    bool startEmptyLeads()
    {
        using loopback::Answer;
        backend.answer("GET", QStringLiteral("/leads/lead_stage/"), Answer::json(QJsonArray()));
        backend.answer("GET", QStringLiteral("/leads/call_remark/"), Answer::json(QJsonArray()));
        backend.answer("GET", QStringLiteral("/records/"),
                       Answer::json(QJsonObject{{QStringLiteral("count"), 0}, {QStringLiteral("results"), QJsonArray()}}));
        access().role.set(UserRole::admin);
        access().roleKnown.set(true);
        platform::Locator::instance().put(std::make_unique<Leads>());
        return waitUntil([] { return !platform::Locator::instance().find<Leads>().isLoading(); });
    }

    // The query of a request as sent, without the leading "?".
    static QString rawQuery(const loopback::RecordedRequest &request) { return request.rawQuery; }

    std::shared_ptr<FakePermissions> permissions = std::make_shared<FakePermissions>();
    std::shared_ptr<FakeDeviceContacts> deviceContacts = std::make_shared<FakeDeviceContacts>();
};
