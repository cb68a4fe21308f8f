/*
 * Builds canned JSON bodies for deals, deal pages, options and logs, and gives deal tests a base
 * class that wires them into the loopback backend. SetUp registers the answers first; a test may
 * replace them before it calls startDeals, which puts a DealsController in the shared Locator and
 * pumps events until its loads end. TearDown empties that Locator and the static SessionCache
 * fields, since both outlive a single test.
 */
#pragma once

// The deal tests' fixture: the data layer's, a signed-in user, empty answers
// for the deal start-up loads, and helpers for "/deals/" pages.

#include "tests/app/core/data_layer_fixture.h"

#include "app/auth/access/access_controller.h"
#include "app/deals/deals_controller.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// The amount grows with the id (deal 7 is "Deal 7" at 7000), so sorting by amount gives the same
// order as sorting by id.
inline QJsonObject dealRow(qint64 id, const QString &stage = QStringLiteral("won"))
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("deal_name"), QStringLiteral("Deal %1").arg(id)},
        {QStringLiteral("deal_stage"), stage},
        {QStringLiteral("deal_amount"), 1000 * id},
    };
}

// `count` is the total over all pages and is not checked against `rows`: page 2 of 200 deals
// passes 20 rows and a count of 200. `next` is a string when more pages follow and null otherwise.
inline QJsonObject dealsPage(const QList<QJsonObject> &rows, int count, bool hasNext = false)
{
    QJsonArray results;
    for (const QJsonObject &row : rows)
        results.append(row);
    return QJsonObject{{QStringLiteral("totalData"), count},
                       {QStringLiteral("count"), count},
                       {QStringLiteral("next"), hasNext ? QJsonValue(QStringLiteral("http://next")) : QJsonValue()},
                       {QStringLiteral("previous"), QJsonValue()},
                       {QStringLiteral("results"), results}};
}

inline QJsonObject dealOption(const QString &value, const QString &label, int order, QJsonValue hidden = false,
                              const QString &color = QStringLiteral("#123456"))
{
    QJsonObject entry{{QStringLiteral("id"), order},
                      {QStringLiteral("value"), value},
                      {QStringLiteral("label"), label},
                      {QStringLiteral("order"), order},
                      {QStringLiteral("color"), color}};
    // Passing QJsonValue::Undefined as `hidden` leaves the key out altogether, which differs from
    // sending false or null.
    if (!hidden.isUndefined())
        entry.insert(QStringLiteral("is_hidden"), hidden);
    return entry;
}

// The log of deal `dealId`: `count` updates by one performer, the newest first.
inline QJsonObject dealUpdatesLog(qint64 dealId, int count, qint64 performerId = 1,
                                  const QString &performer = QStringLiteral("Sam Lee"))
{
    QJsonArray logs;
    // Counting down puts the latest minute first: a count of 3 gives 10:03, 10:02, 10:01. The
    // minute is padded to two digits, so a count above 59 would leave the range of valid times.
    for (int i = count; i > 0; --i)
        logs.append(QJsonObject{{QStringLiteral("action"), QStringLiteral("deal_updated")},
                                {QStringLiteral("deal_name"), QStringLiteral("Big summer deal")},
                                {QStringLiteral("timestamp"), QStringLiteral("2025-01-02T10:%1:00Z").arg(i, 2, 10, QChar(u'0'))},
                                {QStringLiteral("performed_by"),
                                 QJsonObject{{QStringLiteral("id"), performerId}, {QStringLiteral("name"), performer}}}});
    return QJsonObject{{QStringLiteral("deal_id"), dealId}, {QStringLiteral("logs"), logs}};
}

class DealsTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        // These paths answer with a bare empty array, while "/deals/" below answers with a page
        // object.
        for (const char *path : {"/deals/pipeline/", "/deals/type/", "/deals/referral_source/", "/deals/deal_stage/",
                                 "/deals/priority/", "/tags/autocomplete/"})
            backend.answer("GET", QString::fromLatin1(path), loopback::Answer::json(QJsonArray()));
        backend.answer("GET", QStringLiteral("/partners/"), loopback::Answer::json(QJsonArray()));
        backend.answer("GET", QStringLiteral("/deals/"), loopback::Answer::json(dealsPage({}, 0)));
    }

    void TearDown() override
    {
        // The controllers go while the base fixture is still up; the short wait then lets queued
        // events and deferred deletes run before the base is torn down.
        platform::Locator::instance().reset();
        QTest::qWait(5);
        SessionCache::userName.clear();
        SessionCache::partnerId = 0;
        DataLayerTest::TearDown();
    }

    void setRole(UserRole role)
    {
        // Reuses a registered AccessController or registers one, so the role can be set before or
        // after other code asks for it.
        auto &access = platform::Locator::instance().findOrPut<AccessController>(
            [] { return std::make_unique<AccessController>(); }, platform::Lifetime::Permanent);
        access.role.set(role);
    }

    // DealsController as the binding registers it, its list asked for as the
    // deals page does, its start-up loads ended.
    DealsController &startDeals(bool askForList = true)
    {
        auto owned = std::make_unique<DealsController>();
        // The raw pointer is taken before the move, because the Locator owns the controller from
        // the next line on.
        DealsController *controller = owned.get();
        platform::Locator::instance().put(std::move(owned));
        if (askForList)
            controller->fetchDeals();
        // The tag load is awaited by its request count instead of a loading flag, and the count
        // must be exactly one. A timeout marks the test failed but still returns the controller.
        EXPECT_TRUE(waitUntil([&] {
            return !controller->isLoading() && !controller->isLoadingDealStages() && !controller->isLoadingPipelines()
                && !controller->isLoadingPriorities() && !controller->isLoadingDealTypes()
                && !controller->isLoadingReferralSources()
                && backend.requestsTo("GET", QStringLiteral("/tags/autocomplete/")).size() == 1;
        }));
        QTest::qWait(20); // the owner and tag answers are read
        return *controller;
    }

    QList<loopback::RecordedRequest> dealRequests() const { return backend.requestsTo("GET", QStringLiteral("/deals/")); }
};
