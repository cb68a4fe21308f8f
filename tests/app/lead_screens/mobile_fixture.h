/*
 * Builds canned lead records and log entries and, around each test, puts a page window, an overlay
 * host and a router on top of the inherited stores and backend. A test usually calls startLeads,
 * registers replies with answerLead, then gets its screen from openAndLoad, which waits for the
 * profile state and for the log request to end. The router made here stands in as the global
 * instance during a test, so TearDown hands that role back before destroying it. The window,
 * overlay and controllers are borrowed by the pages, which fixes the closing order.
 */
#pragma once

// The small-screen lead detail tests' fixture: the lead tests' one (stores,
// plug-ins, a signed-in user, the loopback backend, LeadsController) plus a
// phone-sized window with the overlay layer, a router whose "/lead-detail"
// opens the detail screen over "/home", and helpers that read the toasts and
// drive the dialogs.

#include "tests/app/leads/leads_fixture.h"

#include "app/core/svg_gen_image.h"
#include "app/lead_screens/mobile/lead_details_screen.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/test_clock.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include "tests/support/qt_printers.h"
#include "tests/support/screen_shots.h"
#include "tests/support/page_window.h"

// Extras go in last and insert() replaces an existing key, so passing a "name" overrides "ada"
// instead of adding a second one.
inline QJsonObject leadRecord(qint64 id, QJsonObject extra = {})
{
    QJsonObject record{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), QStringLiteral("ada")},
                       {QStringLiteral("last_name"), QStringLiteral("lovelace")},
                       {QStringLiteral("email"), QStringLiteral("ada@example.com")}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

// The performer's id is 1 in every entry, so entries differ by name alone; an empty performer
// still gives a "performed_by" object.
inline QJsonObject logEntry(const QString &action, const QString &timestamp, const QString &performer,
                            QJsonObject extra = {})
{
    return QJsonObject{{QStringLiteral("action"), action},
                       {QStringLiteral("timestamp"), timestamp},
                       {QStringLiteral("performed_by"), QJsonObject{{QStringLiteral("id"), 1},
                                                                   {QStringLiteral("name"), performer}}},
                       {QStringLiteral("lead_name"), QStringLiteral("Ada")},
                       {QStringLiteral("extra_info"), extra}};
}

class MobileLeadTest : public LeadsTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        LeadsTest::SetUp();
        // The asset root is global to the process, so the earlier value is kept for TearDown to
        // restore.
        m_savedRoot = SvgGenImage::assetRoot();
        SvgGenImage::setAssetRoot(QStringLiteral(RIVEVAD_SOURCE_DIR));
        screens = new QStackedWidget;
        openPageWindow(QSize(390, 800), Margins::none, screens);
        overlay = platform::OverlayHost::of(window.get());
        overlay->setToastTransitionDuration(0);
        mobileRouter = std::make_unique<platform::Router>(
            QList<platform::RouteDefinition>{
                {QStringLiteral("/home"), {}, [](const QVariantMap &) { return new QLabel(QStringLiteral("home")); }},
                {QStringLiteral("/lead-detail"), {},
                 [](const QVariantMap &args) { return new LeadDetailsScreen(args); }}},
            screens);
        mobileRouter->setTransitionDuration(0);
        platform::Router::setInstance(mobileRouter.get());
        // "/home" lies at the bottom so that back() from a detail page has somewhere to go.
        mobileRouter->offAllNamed(QStringLiteral("/home"));
        window->show();
    }

    void TearDown() override
    {
        // Sheets and dialogs end their closing before the pages go.
        overlay->closeAllLayers();
        settleAnimations();
        // The global pointer must leave mobileRouter before the reset below destroys it.
        platform::Router::setInstance(router.get());
        // Nothing paints once the controllers the pages read are gone.
        window->hide();
        platform::Locator::instance().reset();
        // Lets events posted by the reset run while the router and the window still exist.
        QTest::qWait(5);
        mobileRouter.reset();
        closePageWindow();
        SvgGenImage::setAssetRoot(m_savedRoot);
        LeadsTest::TearDown();
    }

    // The record's own id forms the path, so id 42 answers "/records/42/". The log path names no
    // lead, so the latest call decides the log for whichever lead asks.
    void answerLead(const QJsonObject &record, QJsonArray logs = {})
    {
        const qint64 id = record.value(QStringLiteral("id")).toInteger();
        backend.answer("GET", QStringLiteral("/records/%1/").arg(id), loopback::Answer::json(record));
        backend.answer("GET", QStringLiteral("/records/get_lead_logs/"), loopback::Answer::json(logs));
    }

    // Opens "/lead-detail" with the arguments and gives its screen.
    LeadDetailsScreen *openDetail(const QVariantMap &args)
    {
        // Leaves an open detail page first, so details do not pile up above "/home".
        if (mobileRouter->currentRoute() == QStringLiteral("/lead-detail"))
            mobileRouter->back();
        mobileRouter->toNamed(QStringLiteral("/lead-detail"), args);
        auto *screen = qobject_cast<LeadDetailsScreen *>(mobileRouter->currentPage());
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Details and logs load separately, hence two waits. The second ends on a failed log too,
    // which lets tests open a lead whose log is refused.
    LeadDetailsScreen *openAndLoad(qint64 id)
    {
        LeadDetailsScreen *screen = openDetail({{QStringLiteral("id"), id}});
        EXPECT_TRUE(waitUntil([&] { return screen->state() == LeadDetailsScreen::State::Profile; }));
        EXPECT_TRUE(waitUntil([&] { return !leads().isLoadingLogs(); }));
        return screen;
    }

    LeadsController &leads() { return platform::Locator::instance().find<LeadsController>(); }

    // The toasts shown, then the messages of code without a widget at hand.
    QStringList toasts() const
    {
        QStringList texts = messages.texts();
        for (ToastCard *card : window->findChildren<ToastCard *>())
            texts.append(card->message());
        return texts;
    }

    // The button with `text` of the open dialog, or null.
    QAbstractButton *dialogButton(const QString &text) const
    {
        // The search spans the whole window; the visibility test skips buttons on pages that are
        // not showing.
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->text() == text && button->isVisible())
                return button;
        }
        return nullptr;
    }

    // Animations are settled first so that the picture does not catch a movement halfway.
    static void saveShot(QWidget *widget, const QString &name)
    {
        settleAnimations();
        ::saveShot(*widget, QStringLiteral("leads"), name);
    }

    QStackedWidget *screens = nullptr;
    // Borrowed from the window's host, so it is of no use after closePageWindow().
    platform::OverlayHost *overlay = nullptr;
    std::unique_ptr<platform::Router> mobileRouter;

private:
    QString m_savedRoot;
};

