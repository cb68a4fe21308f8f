/*
 * Runs the workspace controller against a local backend with a signed-in user and canned answers.
 * The builders make JSON records, answerLists wraps them in pages and sets them on the backend,
 * and started() registers the controller and waits for its first loads. A test that needs its own
 * records at start-up therefore sets its answers before it first calls started(). Tear-down
 * removes the controller before the base fixture goes.
 */
#pragma once

// The outreach workspace tests' fixture: the data layer against the loopback
// backend, a signed-in user, and small record builders.

#include "tests/app/core/data_layer_fixture.h"

#include "app/pelmora/controllers/pelmora_v2_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// A null "next" marks the page as the last one, so a load is complete after one request for each
// list.
inline QJsonObject pelmoraPage(const QJsonArray &results)
{
    return QJsonObject{{QStringLiteral("count"), results.size()},
                       {QStringLiteral("next"), QJsonValue()},
                       {QStringLiteral("results"), results}};
}

// Role and status are the same for every person, and tests rely on it: a search for "cto" finds
// them all.
inline QJsonObject pelmoraPerson(qint64 id, const QString &name, const QString &email, const QString &created,
                                 const QString &company = QStringLiteral("Acme"))
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("role"), QStringLiteral("CTO")},
                       {QStringLiteral("status"), QStringLiteral("discovered")},
                       {QStringLiteral("company_name"), company},
                       {QStringLiteral("created_on"), created}};
}

// Leaves out the opened flag, the scheduled time and the person's name; tests insert those where
// they matter.
inline QJsonObject pelmoraEmail(qint64 id, const QString &to, const QString &status, const QString &created)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("subject"), QStringLiteral("Hello %1").arg(id)},
                       {QStringLiteral("to_email"), to},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("created_on"), created}};
}

inline QJsonObject pelmoraCompany(qint64 id, const QString &name, const QString &status, const QString &created)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("company_name"), name},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("created_on"), created}};
}

// Tests put the default id 7 in the path of their configuration writes, so changing it here breaks
// them.
inline QJsonObject pelmoraConfig(qint64 id = 7)
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("timezone"), QStringLiteral("UTC")}};
}

class PelmoraTest : public DataLayerTest
{
protected:
    static inline const QString kEmails = QStringLiteral("/outreach/emails/");
    static inline const QString kPeoples = QStringLiteral("/outreach/discovered-peoples/");
    static inline const QString kCompanies = QStringLiteral("/outreach/discovered-companies/");
    static inline const QString kConfig = QStringLiteral("/outreach/config/");
    static inline const QString kSenders = QStringLiteral("/outreach/senders/");
    static inline const QString kTemplates = QStringLiteral("/templates/");

    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        // Together with the two answers below, this covers all six lists read at start-up, which
        // started() waits for.
        answerLists({}, {}, {}, pelmoraConfig());
        backend.answer("GET", kSenders, loopback::Answer::json(pelmoraPage({})));
        backend.answer("GET", kTemplates, loopback::Answer::json(pelmoraPage({})));
    }

    void TearDown() override
    {
        // Destroys the controller while the backend and the rest of the base fixture still exist.
        platform::Locator::instance().reset();
        // Lets the event loop run briefly, so that events still pending from the controller are
        // handled before the base is torn down.
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    void answerLists(const QJsonArray &emails, const QJsonArray &people, const QJsonArray &companies,
                     const QJsonObject &config)
    {
        backend.answer("GET", kEmails, loopback::Answer::json(pelmoraPage(emails)));
        backend.answer("GET", kPeoples, loopback::Answer::json(pelmoraPage(people)));
        backend.answer("GET", kCompanies, loopback::Answer::json(pelmoraPage(companies)));
        // An empty object stands for "no configuration" and gives a page without results, not a
        // page holding one empty record.
        backend.answer("GET", kConfig,
                       loopback::Answer::json(pelmoraPage(config.isEmpty() ? QJsonArray{} : QJsonArray{config})));
    }

    // The registered controller once its start-up loads have ended.
    PelmoraV2Controller &started()
    {
        auto &locator = platform::Locator::instance();
        // Only the first call in a test creates the controller; later calls return the same one.
        if (!locator.isRegistered<PelmoraV2Controller>())
            locator.put(std::make_unique<PelmoraV2Controller>());
        PelmoraV2Controller &controller = locator.find<PelmoraV2Controller>();
        // The flags alone could be down before the loads have begun, so six answers are required
        // as well: four lists, senders and templates. This is EXPECT because ASSERT cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(waitUntil([&] {
            return !controller.isLoading() && !controller.isSendersLoading() && !controller.isTemplatesLoading()
                && backend.answersSent() >= 6;
        }));
        return controller;
    }
};
