#pragma once

// The template tests' fixture: the data layer against the loopback backend,
// a signed-in user, a manual clock, and builders of template rows and pages.

#include "tests/app/core/data_layer_fixture.h"

#include "app/templates/template_controller.h"
#include "platform/clock/clock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

inline QJsonObject templateRow(qint64 id, const QString &type = QStringLiteral("EMAIL"))
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("template_name"), QStringLiteral("Template %1").arg(id)},
        {QStringLiteral("template_type"), type},
        {QStringLiteral("template_status"), QStringLiteral("active")},
        {QStringLiteral("template_body"), QStringLiteral("Hello {{name}}")},
    };
}

inline QJsonObject templatesPage(qint64 first, int size, int count, const QString &next = {})
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(templateRow(first + i));
    return QJsonObject{{QStringLiteral("count"), count},
                       {QStringLiteral("next"), next.isEmpty() ? QJsonValue() : QJsonValue(next)},
                       {QStringLiteral("results"), results}};
}

class TemplatesTest : public SignedInTest
{
protected:
    // The registered controller after its first page has come back.
    TemplateController &started()
    {
        auto &controller = TemplateController::findOrPut();
        EXPECT_TRUE(waitUntil([&] { return !controller.isLoading() && backend.requests().size() >= 1; }));
        return controller;
    }

    platform::ManualClock clock;
};
