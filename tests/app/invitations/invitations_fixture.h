#pragma once

// The invitation tests' fixture: the data layer against the loopback
// backend, a signed-in user and builders of invitation rows and pages.

#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/page_window.h"

#include "app/core/app_base_theme.h"
#include "app/invitations/invites_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>

inline QJsonObject invitationJson(qint64 id, const QString &status = QStringLiteral("Pending"))
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("email"), QStringLiteral("person%1@example.com").arg(id)},
        {QStringLiteral("inviter_name"), QStringLiteral("Sam Rivera")},
        {QStringLiteral("invite_code"), QStringLiteral("C%1").arg(id)},
        {QStringLiteral("status"), status},
        {QStringLiteral("invited_date"), QStringLiteral("2024-03-05T10:00:00Z")},
        {QStringLiteral("type"), QStringLiteral("email")},
    };
}

inline QJsonObject invitationsPage(qint64 first, int size, int count, const QString &next = {},
                                   const QString &status = QStringLiteral("Pending"))
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(invitationJson(first + i, status));
    return QJsonObject{{QStringLiteral("count"), count},
                       {QStringLiteral("next"), next.isEmpty() ? QJsonValue() : QJsonValue(next)},
                       {QStringLiteral("previous"), QJsonValue()},
                       {QStringLiteral("results"), results}};
}

class InvitationsTest : public SignedInTest
{
protected:
    // The registered controller once its first page of the all tab is in.
    InvitesController &started()
    {
        InvitesController &controller = InvitesController::findOrPut();
        EXPECT_TRUE(waitUntil([&] { return !controller.isLoading() && !backend.requests().isEmpty(); }));
        return controller;
    }

    QList<loopback::RecordedRequest> listRequests() const
    {
        return backend.requestsTo("GET", QStringLiteral("/invitation/"));
    }
};

// The same with a shown-to-be window of `size` holding the overlay layer and
// the toasts.
class InvitationsWindowTest : public InvitationsTest, protected PageWindow
{
protected:
    explicit InvitationsWindowTest(QSize size = QSize(1280, 720)) : m_size(size) {}

    void SetUp() override
    {
        InvitationsTest::SetUp();
        openPageWindow(m_size, Margins::style);
        // The app-wide look of the controls, as the program sets it on its window.
        window->setStyleSheet(AppBaseTheme::appTheme().styleSheet);
    }

    void TearDown() override
    {
        closePageWindow();
        InvitationsTest::TearDown();
    }


private:
    QSize m_size;
};
