/*
 * Builds canned company JSON and a test base class that serves it from a local backend. SetUp
 * signs in and registers empty answers before any controller exists, so a test can replace an
 * answer and then let startCompanies create the controller through the locator. The controller's
 * requests are recorded by the backend, and listRequests reads them back for counting and query
 * checks. TearDown empties the locator before the base fixture is taken down.
 */
#pragma once

// The company tests' fixture: the data layer's, a signed-in user, empty
// answers for the start-up loads, and helpers for "/companies/" pages.

#include "tests/app/core/data_layer_fixture.h"

#include "app/companies/companies_controller.h"
#include "app/companies/company_tab_controllers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// An empty name is filled from the id, so companyRow(7) is "Company 7"; the remaining fields are
// the same for every row.
inline QJsonObject companyRow(qint64 id, const QString &name = {})
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("company_name"), name.isEmpty() ? QStringLiteral("Company %1").arg(id) : name},
        {QStringLiteral("industry"), QStringLiteral("Software")},
        {QStringLiteral("employees"), QStringLiteral("50")},
        {QStringLiteral("created_on"), QStringLiteral("2024-03-05T10:00:00Z")},
    };
}

// The total is written as given, not taken from rows, so a page can announce more companies than
// it carries. Without hasNext, "next" is a JSON null.
inline QJsonObject companiesPage(const QList<QJsonObject> &rows, int total, bool hasNext = false)
{
    QJsonArray results;
    for (const QJsonObject &row : rows)
        results.append(row);
    return QJsonObject{{QStringLiteral("totalData"), total},
                       {QStringLiteral("count"), total},
                       {QStringLiteral("next"), hasNext ? QJsonValue(QStringLiteral("http://next")) : QJsonValue()},
                       {QStringLiteral("previous"), QJsonValue()},
                       {QStringLiteral("results"), results}};
}

// Ids run upwards from first: companyRows(21, 3) gives 21, 22 and 23, and a count of 0 gives an
// empty list.
inline QList<QJsonObject> companyRows(int first, int count)
{
    QList<QJsonObject> rows;
    for (int i = 0; i < count; ++i)
        rows.append(companyRow(first + i));
    return rows;
}

class CompaniesTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        backend.answer("GET", QStringLiteral("/business/"),
                       loopback::Answer::json(QJsonObject{{QStringLiteral("results"), QJsonArray()}}));
        backend.answer("GET", QStringLiteral("/companies/"), loopback::Answer::json(companiesPage({}, 0)));
        backend.answer("GET", QStringLiteral("/lists/"), loopback::Answer::json(companiesPage({}, 0)));
    }

    void TearDown() override
    {
        platform::Locator::instance().reset();
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    // CompaniesController as the home binding registers it, its start-up loads ended.
    CompaniesController &startCompanies()
    {
        CompaniesController &controller = CompaniesController::findOrPut();
        // Not loading alone could also hold before the start-up requests go out, so the recorded
        // "/business/" request is awaited too. It must be exactly one. The check is an EXPECT
        // because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(waitUntil([&] {
            return !controller.isLoading() && backend.requestsTo("GET", QStringLiteral("/business/")).size() == 1;
        }));
        return controller;
    }

    // The company list requests (not the distinct-industry one).
    QList<loopback::RecordedRequest> listRequests() const
    {
        QList<loopback::RecordedRequest> out;
        for (const auto &request : backend.requestsTo("GET", QStringLiteral("/companies/")))
            if (!request.hasQueryItem(QStringLiteral("distinct_field")))
                out.append(request);
        return out;
    }
};
