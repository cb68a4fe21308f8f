#pragma once

// The teams tests' fixture: the data layer against the loopback backend, a
// signed-in user and builders of member rows and pages.

#include "tests/app/teams/member_fixture.h"
#include "tests/support/app_routes.h"

#include "app/auth/access/access_controller.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/teams/roles_controller.h"
#include "app/teams/teams_feature.h"
#include "app/teams/teams_controller.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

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

using TeamsTest = MemberRecordsTest;

// The same with a window holding the overlay layer and the toasts, and a
// backend serving `members` staff members in pages.
class TeamsWindowTest : public MemberWindowTest
{
protected:
    QJsonObject pageJson(qint64 first, int size, int total) const override { return teamsPageJson(first, size, total); }

    // The messages of the toasts shown so far, oldest first.
    QStringList toastMessages() const { return toastTexts(); }

    int &members = rowCount;
};

// The same with the teams' routes under a router of their own, signed in as
// a master admin.
class TeamsRoutesTest : public TeamsWindowTest
{
protected:
    void SetUp() override
    {
        TeamsWindowTest::SetUp();
        AccessController::ensureRegistered().role.set(UserRole::masterAdmin);
        registerTeamsFeature();
        router = openWindowRoutes(*window, host, previous);
    }

    void TearDown() override
    {
        closeWindowRoutes(router, previous);
        TeamsWindowTest::TearDown();
    }

    template <typename Page>
    Page *open(const QString &route, const QVariantMap &args = {})
    {
        router->toNamed(route, args);
        return qobject_cast<Page *>(router->currentPage());
    }

    // Clicks the visible button reading `text` (a dialog's); false when none
    // shows up.
    bool pressButton(const QString &text)
    {
        QPushButton *found = nullptr;
        const bool shown = waitUntil([&] {
            for (auto *button : window->findChildren<QPushButton *>())
                if (button->text() == text && button->isVisible())
                    found = button;
            return found != nullptr;
        });
        if (found)
            found->click();
        return shown;
    }

    QStackedWidget *host = nullptr;
    std::unique_ptr<platform::Router> router;
    platform::Router *previous = nullptr;
};
