#pragma once

// The small-screen LinkedIn pages on their routes: the LinkedIn fixture with
// a router over the application's route table, the feature's pages and
// bindings registered, and helpers that wait for a shown widget, click it
// and save what a page shows when pictures are asked for
// (tests/support/screen_shots.h).

#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/linkedin/linkedin_feature.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"

#include <QAbstractButton>
#include <QDir>
#include <QStackedWidget>

class LinkedinMobileTest : public LinkedinTest
{
protected:
    void SetUp() override
    {
        LinkedinTest::SetUp();
        registerLinkedinFeature();
        stack = new QStackedWidget(window.get());
        window->layout()->addWidget(stack);
        window->resize(420, 860);
        QList<platform::RouteDefinition> routes = AppPages::routeDefinitions();
        routes.append({QStringLiteral("/home"), {}, [](const QVariantMap &) { return new QLabel(QStringLiteral("home")); }});
        mobileRouter = std::make_unique<platform::Router>(routes, stack);
        mobileRouter->setTransitionDuration(0);
        platform::Router::setInstance(mobileRouter.get());
        mobileRouter->offAllNamed(QStringLiteral("/home"));
    }

    void TearDown() override
    {
        platform::Router::setInstance(router.get());
        mobileRouter.reset();
        AppPages::clearPages();
        DependencyCatalog::clear();
        LinkedinTest::TearDown();
    }

    template <class T>
    T *waitFor(const QString &name = {})
    {
        T *shown = nullptr;
        waitUntil([&] {
            for (T *widget : window->findChildren<T *>(name)) {
                if (widget->isVisible())
                    return (shown = widget) != nullptr;
            }
            return false;
        });
        return shown;
    }

    template <class T>
    T *page()
    {
        return qobject_cast<T *>(mobileRouter->currentPage());
    }

    // "/linkedin-leads" of `agent` over `rows` of `total` leads, once it
    // shows its list; null when it does not.
    template <class Screen>
    Screen *openLeadsList(const QJsonObject &agent, const QList<QJsonObject> &rows, qint64 total)
    {
        answerAgents({agent});
        backend.answer("GET", QStringLiteral("/ai-sdr/leads/"), loopback::Answer::json(leadsPage(rows, total)));
        if (!mobileRouter->toNamed(QStringLiteral("/linkedin-leads")))
            return nullptr;
        auto *screen = page<Screen>();
        if (!screen || !waitUntil([&] { return screen->state() == QStringLiteral("list"); }))
            return nullptr;
        TestClock::flush();
        return screen;
    }

    static void click(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Picks the row labelled `label` of the shown pick-list sheet.
    void pickInSheet(const QString &label)
    {
        PickListSheet *sheet = waitFor<PickListSheet>();
        ASSERT_NE(sheet, nullptr);
        const int index = int(sheet->shownLabels().indexOf(label));
        ASSERT_GE(index, 0) << label.toStdString();
        click(sheet->row(index));
    }

    // Checks that what `widget` shows reads whole and, when pictures are
    // asked for, saves it.
    void shot(QWidget *widget, const QString &name)
    {
        if (!widget)
            return;
        TestClock::flush();
        const QStringList faults = linkedinUnreadable(*widget);
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ": " << faults.join(QStringLiteral("; ")).toStdString();
        saveShot(*widget, u"f23s"_s, name);
    }

    QStackedWidget *stack = nullptr;
    std::unique_ptr<platform::Router> mobileRouter;
};
