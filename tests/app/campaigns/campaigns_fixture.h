#pragma once

// The campaign tests' fixture: the data layer against the loopback backend,
// a signed-in user, a manual clock, and builders of campaign rows and pages.

#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/json_text.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"
#include "tests/support/page_window.h"

#include "app/campaigns/campaign_controller.h"
#include "app/campaigns/campaign_time.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/clock/clock.h"
#include "platform/overlay/overlay_host.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

inline QJsonObject campaignRow(qint64 id, const QString &type = QStringLiteral("BULK_EMAIL"),
                               const QString &status = QStringLiteral("PENDING"), const QJsonValue &lastRun = {})
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("campaign_name"), QStringLiteral("Campaign %1").arg(id)},
        {QStringLiteral("campaign_type"), type},
        {QStringLiteral("campaign_status"), status},
        {QStringLiteral("source_model_name"), QStringLiteral("Contact")},
        {QStringLiteral("last_executed_at"), lastRun},
    };
}

inline QJsonObject campaignsPage(qint64 first, int size, int count, const QString &next = {})
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(campaignRow(first + i));
    return QJsonObject{{QStringLiteral("count"), count},
                       {QStringLiteral("next"), next.isEmpty() ? QJsonValue() : QJsonValue(next)},
                       {QStringLiteral("results"), results}};
}

// The texts a person cannot read whole under `root`: one-line labels on show
// whose text does not fit them, unless they are cut with "…" and carry the
// whole text in their tooltip.
inline QStringList cutLabels(QWidget &root)
{
    QStringList cut;
    for (QLabel *label : root.findChildren<QLabel *>()) {
        if (!label->isVisibleTo(&root) || label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()
            || label->textFormat() == Qt::RichText || label->width() <= 0)
            continue;
        if (auto *elided = qobject_cast<ElidedLabel *>(label)) {
            if (elided->isCut() && elided->toolTip() != elided->text())
                cut << label->text();
            continue;
        }
        if (!textFitsLabel(*label))
            cut << label->text();
    }
    return cut;
}

class CampaignsTest : public DataLayerTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        openPageWindow(QSize(1280, 860));
    }

    void TearDown() override
    {
        platform::Locator::instance().reset();
        QTest::qWait(5);
        closePageWindow();
        CampaignTime::setLocalZone(std::nullopt);
        DataLayerTest::TearDown();
    }


    // With RIVEVAD_SHOTS_DIR set, saves what the window shows there.
    void shot(const QString &name)
    {
        saveSettledShot(*window, QStringLiteral("campaigns"), name);
    }


    // `count` contact lists and `count` templates of `type`, as the set-up
    // pages ask for them.
    void answerListsAndTemplates(int count, const QString &type)
    {
        QJsonArray lists;
        QJsonArray templates;
        for (int id = 1; id <= count; ++id) {
            lists.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("list_name"), QStringLiteral("List %1").arg(id)},
                                     {QStringLiteral("record_count"), id}});
            templates.append(QJsonObject{{QStringLiteral("id"), id},
                                         {QStringLiteral("template_name"), QStringLiteral("Template %1").arg(id)},
                                         {QStringLiteral("template_type"), type},
                                         {QStringLiteral("template_body"), QStringLiteral("Hi {{name}}")}});
        }
        backend.answer("GET", QStringLiteral("/lists/"),
                       loopback::Answer::json(QJsonObject{{QStringLiteral("count"), count}, {QStringLiteral("results"), lists}}));
        backend.answer("GET", QStringLiteral("/templates/"),
                       loopback::Answer::json(QJsonObject{{QStringLiteral("count"), count}, {QStringLiteral("results"), templates}}));
    }

    // The registered controller after its first page has come back.
    CampaignController &started()
    {
        auto &controller = CampaignController::findOrPut();
        EXPECT_TRUE(waitUntil([&] { return !controller.isLoading() && backend.requests().size() >= 1; }));
        return controller;
    }

    platform::ManualClock clock;
};
