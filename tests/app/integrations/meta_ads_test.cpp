// The Meta Ads page: the strict reading of the analytics answer, its number
// formats and chart points, the one load of the route, and the three tabs
// in their loading, empty and filled states.

#include "app/integrations/integration_controller.h"
#include "tests/support/screen_shots.h"
#include "tests/support/swipe.h"
#include "tests/support/shown_icons.h"
#include "app/integrations/meta_ads/meta_ads_charts.h"
#include "app/integrations/meta_ads/meta_ads_controller.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/integrations/meta_ads/meta_ads_format.h"
#include "app/integrations/meta_ads/meta_ads_main_screen.h"
#include "app/core/route_bindings.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/kpi_card.h"

#include "tests/app/home/home_fixture.h"
#include "tests/support/test_clock.h"
#include "tests/support/keeps_place.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"

#include <QDir>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QMouseEvent>
#include <QApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;
namespace fmt = meta_ads_format;

namespace {

// Follows the Meta Ads analytics answer from JSON to screen: fromJson() reads it into a record,
// the format helpers turn figures into texts and chart points, and the page draws them in three
// tabs. metaAdsSample() is the shared record; tests that need another change a copy, as many
// expected strings rest on its figures. The page tests stage the analytics answer before open(),
// because opening starts the load, then wait on loaded(). The record and the currency come through
// two controllers in the shared Locator, which TearDown empties after the window is gone.
QJsonObject metaAdsSample()
{
    return QJsonObject{
        {u"success"_s, true},
        {u"kpis"_s, QJsonObject{{u"spend"_s, 1234.5}, {u"impressions"_s, 2500000}, {u"clicks"_s, 999},
                                {u"ctr"_s, 1.256}, {u"reach"_s, 1000}, {u"frequency"_s, 1.5},
                                {u"leads"_s, 25}, {u"cpl"_s, 0.4}}},
        {u"active_campaigns"_s, 2},
        {u"total_campaigns"_s, 3},
        {u"daily_series"_s, QJsonArray{QJsonObject{{u"date"_s, u"2024-03-20"_s}, {u"leads"_s, 3}, {u"clicks"_s, 30},
                                                   {u"spend"_s, 50}, {u"cpl"_s, 16.5}},
                                       QJsonObject{{u"date"_s, u"2024-03-05"_s}, {u"leads"_s, 2}, {u"clicks"_s, 20},
                                                   {u"spend"_s, 40}, {u"cpl"_s, QJsonValue()}}}},
        {u"campaigns"_s,
         QJsonArray{QJsonObject{{u"id"_s, 42}, {u"name"_s, u"Spring Leads"_s}, {u"status"_s, u"PAUSED"_s},
                                {u"spend"_s, 1500}, {u"impressions"_s, 1000}, {u"leads"_s, 0}},
                    QJsonObject{{u"id"_s, u"c2"_s}, {u"name"_s, u"Retarget"_s}, {u"status"_s, u"active"_s},
                                {u"impressions"_s, 1001}, {u"leads"_s, 4}, {u"cpl"_s, 0}},
                    QJsonObject{{u"id"_s, u"c3"_s}, {u"name"_s, u"Plain"_s}}}},
        {u"platform_breakdown"_s,
         QJsonArray{QJsonObject{{u"platform"_s, u"Instagram"_s}, {u"spend"_s, 300}, {u"leads"_s, 5}},
                    QJsonObject{{u"platform"_s, u"whatsapp"_s}, {u"spend"_s, 0}, {u"leads"_s, 1}}}},
        {u"recent_leads"_s, QJsonArray{QJsonObject{{u"name"_s, u"<b>Asha</b>"_s}, {u"extra"_s, 1}}}},
    };
}

// Covers the three outcomes of reading: typed values, defaults for absent keys, and refusal of the
// whole record with a reason.
TEST(MetaAdsReadTest, FieldsReadByTheirJsonTypes)
{
    QString error;
    const auto record = MetaAdsAnalyticsModel::fromJson(metaAdsSample(), &error);
    ASSERT_TRUE(record) << error.toStdString();
    EXPECT_EQ(record->kpis.impressions, 2500000);
    EXPECT_DOUBLE_EQ(record->kpis.cpl, 0.4);
    EXPECT_EQ(record->campaigns.at(0).id, u"42"_s) << "a numeric id is held as text";
    EXPECT_FALSE(record->campaigns.at(0).isActive());
    EXPECT_TRUE(record->campaigns.at(1).isActive()) << "status compared in upper case";
    // This campaign has no cpl key, while the second one has a cpl of 0. The two must stay apart,
    // because the page draws a dash for one and an amount for the other.
    EXPECT_FALSE(record->campaigns.at(2).cpl.has_value());
    EXPECT_FALSE(record->dailySeries.at(1).cpl.has_value()) << "a null day cpl is none, not 0";
    EXPECT_EQ(record->platformBreakdown.at(0).displayName(), u"Instagram"_s);
    EXPECT_EQ(record->platformBreakdown.at(1).displayName(), u"Whatsapp"_s);
    EXPECT_EQ(MetaAdsPlatformModel{}.displayName(), u"—"_s);
    // Underscores become spaces and each word gets a capital; a platform without a name, as above,
    // reads as a dash.
    EXPECT_EQ(MetaAdsPlatformModel{.platform = u"audience_network"_s}.displayName(), u"Audience Network"_s);
    EXPECT_EQ(record->recentLeads.at(0).toObject().value(u"extra"_s).toInt(), 1) << "leads kept as received";

    // Missing and null keys read as zero; reals are cut toward zero.
    const auto bare = MetaAdsAnalyticsModel::fromJson(
        {{u"active_campaigns"_s, 3.0}, {u"total_campaigns"_s, 12.9}, {u"kpis"_s, QJsonObject{{u"cpl"_s, QJsonValue()}}}});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->activeCampaigns, 3);
    EXPECT_EQ(bare->totalCampaigns, 12);
    // Among the kpis a null cpl becomes 0, unlike the null cpl of a day above, which stays empty.
    EXPECT_EQ(bare->kpis.cpl, 0);
    EXPECT_TRUE(bare->campaigns.isEmpty());
    // An empty object is still a readable record, all zeros and empty lists, so it counts as no
    // data and not as a failure.
    EXPECT_EQ(MetaAdsAnalyticsModel::fromJson({})->kpis.spend, 0);

    // A wrong type anywhere fails the whole answer.
    const QList<std::pair<const char *, QJsonObject>> broken{
        {"kpis not an object", {{u"kpis"_s, QJsonArray()}}},
        {"a count as text", {{u"active_campaigns"_s, u"3"_s}}},
        {"a nested count as text", {{u"kpis"_s, QJsonObject{{u"leads"_s, u"4"_s}}}}},
        {"a campaign that is not an object", {{u"campaigns"_s, QJsonArray{1}}}},
        {"a platform spend as text", {{u"platform_breakdown"_s, QJsonArray{QJsonObject{{u"spend"_s, u"1"_s}}}}}},
        {"a series that is not an array", {{u"daily_series"_s, QJsonObject()}}},
    };
    // Each object breaks one field, at the top level, inside an object or inside a list item, so a
    // wrong type at each of these depths has to reject the record and give a reason.
    for (const auto &[what, json] : broken) {
        QString why;
        EXPECT_FALSE(MetaAdsAnalyticsModel::fromJson(json, &why)) << what;
        EXPECT_FALSE(why.isEmpty()) << what;
    }
}

TEST(MetaAdsFormatTest, NumbersAsTheCardsShowThem)
{
    // Three ways to shorten a number: count() uses K from 1000 up and has no M, so 2500000 is
    // "2500.0K"; funnel() goes on to M and gives "2.5M"; cardCount() starts above 1000, so 1000
    // stays whole and 1001 is "1.0K". Money rounds a half up: 2.5 gives 3 and 1234.5 gives 1235. A
    // campaign label holds ten characters, and an eleventh turns the rest into an ellipsis.
    const QList<std::pair<QString, QString>> cases{
        {fmt::count(999), u"999"_s},
        {fmt::count(1000), u"1.0K"_s},
        {fmt::count(2500000), u"2500.0K"_s},
        {fmt::funnel(2500000), u"2.5M"_s},
        {fmt::funnel(999), u"999"_s},
        {fmt::funnel(15300), u"15.3K"_s},
        {fmt::cardCount(1000), u"1000"_s},
        {fmt::cardCount(1001), u"1.0K"_s},
        {fmt::cardCount(15300), u"15.3K"_s},
        {fmt::money(0.4, 0, u"$"_s), u"$0"_s},
        {fmt::money(1234.5, 0, u"$"_s), u"$1235"_s},
        {fmt::money(2.5, 0, u"₹"_s), u"₹3"_s},
        {fmt::money(0, 2, u"$"_s), u"$0.00"_s},
        {fmt::percent(1.256), u"1.26%"_s},
        {fmt::leadConversionRate({.impressions = 0, .leads = 5}), u"0.0000%"_s},
        {fmt::leadConversionRate({.impressions = 2000, .leads = 3}), u"0.1500%"_s},
        {fmt::stepRate(0, 5), u"—"_s},
        {fmt::stepRate(200, 25), u"12.5%"_s},
        {fmt::currencySymbol({}), u"$"_s},
        {fmt::currencySymbol(u"inr"_s), u"₹"_s},
        {fmt::currencySymbol(u"CHF"_s), u"CHF "_s},
        {fmt::campaignLabel(u"Eleven char"_s), u"Eleven cha…"_s},
        {fmt::campaignLabel(u"Ten chars!"_s), u"Ten chars!"_s},
    };
    // The rates are worked the same way: 3 leads in 2000 impressions are 0.0015, shown as
    // "0.1500%", and a step from 200 to 25 is "12.5%". From 0 a step has no rate and shows a dash,
    // while the lead rate falls back to "0.0000%".
    for (const auto &[shown, expected] : cases)
        EXPECT_EQ(shown, expected);

    // Without impressions every bar is full for a value of 1 or more and a
    // sliver for 0.
    const QList<fmt::FunnelStage> stages = fmt::funnelStages({.impressions = 0, .clicks = 0, .reach = 3, .leads = 1});
    // The stages run impressions, reach, clicks, leads, so the 3 and the 1 fill the second and
    // fourth bars, and the two zeros get the sliver of 0.02.
    EXPECT_EQ(stages.at(0).fill, 0.02);
    EXPECT_EQ(stages.at(1).fill, 1.0);
    EXPECT_EQ(stages.at(2).fill, 0.02);
    EXPECT_EQ(stages.at(3).fill, 1.0);
    // A total of 0 gives a share of 0, so a bar never receives the undefined result of dividing by
    // it.
    EXPECT_EQ(fmt::spendShare(0, 0), 0.0);
    EXPECT_EQ(fmt::spendShare(5, 5), 1.0);
    EXPECT_EQ(fmt::platformCardColor(u"Instagram"_s), QColor(0xE1, 0x30, 0x6C));
    EXPECT_EQ(fmt::platformCardColor(u"whatsapp"_s), QColor(0x67, 0x74, 0x89));
}

TEST(MetaAdsFormatTest, DailyAndMonthlyPoints)
{
    // Out of order on purpose, with one date that lacks its day and a digit of its month, to show
    // how sorting and monthly sums treat it.
    const QList<MetaAdsDayModel> days{{.date = u"2024-04-02"_s, .clicks = 1, .leads = 1},
                                      {.date = u"2024-03-20"_s, .clicks = 30, .leads = 3},
                                      {.date = u"2024-3"_s, .clicks = 9, .leads = 9},
                                      {.date = u"2024-03-05"_s, .clicks = 20, .leads = 2}};
    QStringList daily;
    // Labels drop the year, "2024-03-05" to "03-05", but the short date stays whole. It sorts last
    // because its sixth character is 3, where the full dates have 0.
    for (const fmt::SeriesPoint &point : fmt::leadsOverTime(days, false))
        daily << fmt::dayLabel(point.date);
    EXPECT_EQ(daily, (QStringList{u"03-05"_s, u"03-20"_s, u"04-02"_s, u"2024-3"_s})) << "sorted as text";

    const QList<fmt::SeriesPoint> monthly = fmt::leadsOverTime(days, true);
    // Months are told apart by the first seven characters, such as "2024-03"; "2024-3" has six and
    // belongs to no month.
    ASSERT_EQ(monthly.size(), 2) << "a date under seven characters is left out";
    // A month's point is dated on its first day, and in monthly form that date reads as month and
    // year: "03-24" is March 2024.
    EXPECT_EQ(monthly.at(0).date, u"2024-03-01"_s);
    EXPECT_EQ(fmt::dayLabel(monthly.at(0).date, true), u"03-24"_s);
    // March adds 3 and 2 leads, and 30 and 20 clicks. The 9 and 9 of the short date are in neither
    // sum.
    EXPECT_EQ(monthly.at(0).leads, 5);
    EXPECT_EQ(monthly.at(0).clicks, 50);

    // Of the four days one costs 4.0, one costs 0.0 and two have no cost, so a single point is
    // left for the trend.
    QList<MetaAdsDayModel> priced = days;
    priced[0].cpl = 4.0;
    priced[1].cpl = 0.0;
    ASSERT_EQ(fmt::cplDays(priced).size(), 1) << "only a cost per lead above 0";
    EXPECT_EQ(meta_ads_charts::trendTooltip({u"04-02"_s}, {u"CPL"_s, {}, {4.0}}, 0, u"₹"_s), u"04-02\n₹4.00"_s);
    // Sixty labels at a step of 6 leave ten to draw; five labels keep a step of 1 and are all
    // drawn.
    EXPECT_EQ(meta_ads_charts::labelStep(60, 480), 6);
    EXPECT_EQ(meta_ads_charts::labelStep(5, 480), 1);
}

// Opens the page the way its route does, in a phone-wide window, with Meta Ads connected in rupees
// and the other two services not connected. The analytics path gets no answer here, so each test
// has to stage its own before open().
class MetaAdsPageTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // The integration controller asks for every service's status, so the two this page does
        // not show need an answer too.
        backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, false}}));
        backend.answer("GET", u"/whatsapp/status/"_s, Answer::json(QJsonObject{{u"connected"_s, false}}));
        backend.answer("GET", u"/meta-ads/status/"_s,
                       Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"is_connected"_s, true}, {u"currency"_s, u"INR"_s}}}}));
        // With the account failing, the currency can come from the status alone, which is where
        // the tests expect the rupee sign from.
        backend.answer("GET", u"/meta-ads/account/"_s, Answer::json(QJsonObject{}, 500));
        DependencyCatalog::provide<MetaAdsController>();
    }

    void TearDown() override
    {
        // The page goes before the controllers it follows.
        window.reset();
        platform::Locator::instance().reset();
        HomeTest::TearDown();
    }

    MetaAdsMainScreen *open()
    {
        // The binding runs before the page is built, so the controller is there when the tabs
        // first look for it.
        MetaAdsBinding::dependencies();
        // A second open() replaces the window and with it the page before, so pointers into the
        // old page end here.
        window = std::make_unique<QWidget>();
        window->resize(420, 900);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = new MetaAdsMainScreen;
        layout->addWidget(page);
        window->show();
        return page;
    }

    // Expects the controller to be registered, so call it after open().
    MetaAdsController &ctrl() const { return platform::Locator::instance().find<MetaAdsController>(); }

    // Waits for both controllers, since the analytics give the figures and the Meta Ads status
    // gives their currency symbol; with one of them missing a card could still change.
    bool loaded() const
    {
        auto *integration = platform::Locator::instance().tryFind<IntegrationController>();
        return !ctrl().isLoading() && integration && !integration->isMetaLoading();
    }

    // The titles of the cards the tab shows (a card without its data stays
    // hidden, ready for a record that has it).
    static QStringList cardTitles(QWidget *tab)
    {
        // Visibility is measured against the tab, so this also works for a tab that is not the one
        // in front.
        QStringList titles;
        for (QWidget *card : tab->findChildren<QWidget *>(u"metaAdsCard"_s))
            if (card->isVisibleTo(tab))
                titles << card->property("cardTitle").toString();
        return titles;
    }
    // Unlike cardTitles(), this includes hidden and empty labels, so a text found here is present
    // but not proven to be on view.
    static QStringList labels(QWidget *within)
    {
        QStringList out;
        for (const QLabel *label : within->findChildren<QLabel *>())
            out << label->text();
        return out;
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(MetaAdsPageTest, TheDashboardShowsTheRecordInItsCards)
{
    backend.answer("GET", u"/meta-ads/analytics/"_s, Answer::json(metaAdsSample()));
    MetaAdsMainScreen *page = open();
    auto *dashboard = page->findChild<MetaAdsAnalyticsTab *>();
    ASSERT_TRUE(dashboard);
    // The route starts loading at once: every tab shows its ring.
    for (const char *tab : {"MetaAdsAnalyticsTab", "MetaAdsCampaignsTab", "MetaAdsPlatformsTab"})
        EXPECT_TRUE(page->findChild<QWidget *>(QString::fromLatin1(tab))->findChild<QWidget *>(u"metaAdsLoading"_s)) << tab;
    // The rings above were checked before any event ran, so they belong to the load started by
    // opening and not to a later one.
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    const auto requests = backend.requestsTo("GET", u"/meta-ads/analytics/"_s);
    // Three tabs share one record, so opening the page must cost a single request.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().rawQuery, u"date_preset=maximum"_s);

    EXPECT_EQ(cardTitles(dashboard), (QStringList{u"Leads Over Time"_s, u"Spend vs Leads by Campaign"_s,
                                                   u"Conversion Funnel"_s, u"CPL Trend"_s, u"Daily Spend"_s,
                                                   u"Top Campaigns"_s, u"Recent Leads"_s}));
    // Checked apart from the titles above, since this card goes by an object name of its own.
    EXPECT_TRUE(dashboard->findChild<QWidget *>(u"leadsByPlatformCard"_s));
    // A missing card gives an empty string, so the comparison fails with a readable message
    // instead of a crash.
    auto kpi = [&](const QString &name) {
        auto *card = dashboard->findChild<CommonKpiCard *>(u"kpi:"_s + name);
        return card ? card->property("kpiValue").toString() : QString();
    };
    // The account's currency is the integration status's.
    EXPECT_EQ(kpi(u"Total Spend"_s), u"₹1235"_s);
    // Without decimals 0.4 rounds to 0, and the spend of 1234.5 above rounds up to 1235.
    EXPECT_EQ(kpi(u"Cost per Lead"_s), u"₹0"_s);
    EXPECT_EQ(kpi(u"Impressions"_s), u"2500.0K"_s);
    EXPECT_EQ(kpi(u"Reach"_s), u"1.0K"_s);
    EXPECT_EQ(kpi(u"Link Clicks"_s), u"999"_s);
    // 25 leads in 2500000 impressions are 0.00001, which is 0.0010%; with fewer decimals it would
    // read as zero.
    EXPECT_EQ(kpi(u"Lead CVR"_s), u"0.0010%"_s);
    // The same 2500000 that the KPI card writes as "2500.0K" is "2.5M" in the funnel, which uses
    // its own shortening.
    EXPECT_EQ(dashboard->findChild<QLabel *>(u"funnel:Impressions"_s)->text(), u"2.5M"_s);
    // Between two stages a down arrow, the step rate and "conversion".
    QLabel *step = dashboard->findChild<QLabel *>(u"funnelStep"_s);
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->text().endsWith(u" conversion"_s)) << step->text().toStdString();
    EXPECT_TRUE(test_support::findIcon(step->parentWidget(), u"arrow_narrow_down"_s));
    EXPECT_TRUE(labels(dashboard).contains(u"Spend in ₹K / lead count"_s));
    EXPECT_TRUE(labels(dashboard).contains(u"<b>Asha</b>"_s)) << "lead names as plain text";

    // The monthly view sums the month's days into one point.
    auto leadsCard = [&]() -> QWidget * {
        // Looked up at each call, so the check does not depend on whether the card is kept or
        // built anew when the view changes.
        for (QWidget *card : dashboard->findChildren<QWidget *>(u"metaAdsCard"_s))
            if (card->property("cardTitle") == u"Leads Over Time"_s)
                return card;
        return nullptr;
    };
    // The sample lists the 20th before the 5th, so the order here shows that the days were sorted.
    EXPECT_EQ(leadsCard()->property("pointLabels").toStringList(), (QStringList{u"03-05"_s, u"03-20"_s}));
    dashboard->findChild<QPushButton *>(u"monthlyChip"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return leadsCard()->property("pointLabels").toStringList() == QStringList{u"03-24"_s}; }));
    // Tall enough for the picture to take in much more of the dashboard.
    window->resize(420, 2600);
    saveShot(*window, u"f3137"_s, u"meta_ads_dashboard"_s);

    // Campaigns: badges by status, money with two decimals.
    page->findChildren<TabPill *>().at(1)->click();
    auto *campaigns = page->findChild<MetaAdsCampaignsTab *>();
    QStringList badges;
    for (QLabel *badge : campaigns->findChildren<QLabel *>(u"statusBadge"_s))
        badges << badge->text();
    // The badge keeps the status as it was sent, "active" in lower case, and a campaign without a
    // status reads "Inactive".
    EXPECT_EQ(badges, (QStringList{u"PAUSED"_s, u"active"_s, u"Inactive"_s}));
    const QStringList shown = labels(campaigns);
    EXPECT_TRUE(shown.contains(u"₹1500.00"_s));
    // The first two campaigns have 1000 and 1001 impressions, one on each side of the switch.
    EXPECT_TRUE(shown.contains(u"1000"_s) && shown.contains(u"1.0K"_s)) << "card counts switch above 1000";
    EXPECT_TRUE(shown.contains(u"₹0.00"_s)) << "a cpl of 0";
    EXPECT_TRUE(shown.contains(u"—"_s)) << "no cpl";
    window->resize(420, 900);
    saveShot(*window, u"f3137"_s, u"meta_ads_campaigns"_s);

    page->findChildren<TabPill *>().at(2)->click();
    EXPECT_EQ(page->currentTab(), 2);
    settleAnimations();
    auto *platforms = page->findChild<MetaAdsPlatformsTab *>();
    QList<double> fills;
    for (QWidget *bar : platforms->findChildren<QWidget *>(u"metaAdsBar"_s))
        fills << bar->property("fill").toDouble();
    // Each bar is the platform's part of the total spend: 300 of 300 is 1.0 and 0 of 300 is 0.0.
    EXPECT_EQ(fills, (QList<double>{1.0, 0.0}));
    EXPECT_TRUE(labels(platforms).contains(u"Whatsapp"_s));
    saveShot(*window, u"f3137"_s, u"meta_ads_platforms"_s);
}

// Qt Charts draws axis labels as HTML: a campaign named "<b>Q3</b>" reads
// with its tags on the campaign chart's axis, not in bold.
// A window activation asks for the statuses again: the same answers redraw
// no tab; a changed currency redraws them with its symbol.
TEST_F(MetaAdsPageTest, AnUnchangedStatusRedrawsNoTab)
{
    backend.answer("GET", u"/meta-ads/analytics/"_s, Answer::json(metaAdsSample()));
    MetaAdsMainScreen *page = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    auto *dashboard = page->findChild<MetaAdsAnalyticsTab *>();
    ASSERT_TRUE(dashboard);
    // Stands for the whole dashboard: if the tab were rebuilt this card would be deleted and the
    // pointer would turn null.
    QPointer<QWidget> card = dashboard->findChild<CommonKpiCard *>(u"kpi:Total Spend"_s);
    ASSERT_TRUE(card);
    auto &integration = IntegrationController::findOrPut();
    const qsizetype asked = backend.countOf("GET", u"/meta-ads/status/"_s);
    // Plays a return to the app and waits until its effect is in. The request count has to rise
    // first, because loaded() is still true from the earlier load and would end the wait too soon;
    // landed() adds what the caller expects to see.
    const auto activated = [&](const std::function<bool()> &landed) {
        const qsizetype before = backend.countOf("GET", u"/meta-ads/status/"_s);
        integration.didChangeAppLifecycleState(Qt::ApplicationActive);
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/meta-ads/status/"_s) > before && loaded() && landed(); }));
        // Deletes what a redraw has put aside, so a replaced card is really gone before pointers
        // are compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    activated([] { return true; });
    // Shows that the statuses were asked for again, without which an unchanged card would prove
    // nothing.
    EXPECT_GT(backend.countOf("GET", u"/meta-ads/status/"_s), asked);
    EXPECT_EQ(dashboard->findChild<CommonKpiCard *>(u"kpi:Total Spend"_s), card.data()) << "the same answers redraw nothing";

    // The reader scrolled down the dashboard keeps the place on coming back
    // to a changed currency, which redraws the tabs with its symbol.
    backend.answer("GET", u"/meta-ads/status/"_s,
                   Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"is_connected"_s, true}, {u"currency"_s, u"USD"_s}}}}));
    EXPECT_TRUE(keepsPlace({.page = dashboard, .reload = [&] {
                                // Waits for the dollar sign, so the place is compared after the
                                // new currency has been written and not in between.
                                activated([&] {
                                    auto *now = dashboard->findChild<CommonKpiCard *>(u"kpi:Total Spend"_s);
                                    return now && now->property("kpiValue").toString().startsWith(u'$');
                                });
                            }}));
    // So do the campaigns and the platforms, each under another currency.
    const std::pair<int, QString> tabs[] = {{1, u"EUR"_s}, {2, u"GBP"_s}};
    // Lower still, so that these tabs also have something to scroll.
    window->resize(420, 340);
    for (const auto &[index, currency] : tabs) {
        SCOPED_TRACE(index);
        page->findChildren<TabPill *>().at(index)->click();
        settleAnimations();
        // The casts give both branches one type, which the conditional operator needs as the two
        // tab classes differ.
        QWidget *tab = index == 1 ? static_cast<QWidget *>(page->findChild<MetaAdsCampaignsTab *>())
                                  : static_cast<QWidget *>(page->findChild<MetaAdsPlatformsTab *>());
        ASSERT_TRUE(tab && tab->isVisible());
        // Each round brings a currency not used before, so every activation is a change; repeating
        // one would redraw nothing and test nothing.
        backend.answer("GET", u"/meta-ads/status/"_s,
                       Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"is_connected"_s, true}, {u"currency"_s, currency}}}}));
        EXPECT_TRUE(keepsPlace({.page = tab, .reload = [&] { activated([] { return true; }); }}));
    }
    // Still the first card after the changes from rupees to dollars, euros and pounds.
    EXPECT_EQ(dashboard->findChild<CommonKpiCard *>(u"kpi:Total Spend"_s), card.data())
        << "a new symbol is written into the kept cards";
}

// A new answer keeps every card, table row and chart whose figures did not
// change, and writes changed figures into the widgets that show them: the
// reader's row does not turn into another under them. While it comes, the
// ring stands alone.
TEST_F(MetaAdsPageTest, ANewAnswerKeepsTheRowsWhoseFiguresDidNotChange)
{
    backend.answer("GET", u"/meta-ads/analytics/"_s, Answer::json(metaAdsSample()));
    MetaAdsMainScreen *page = open();
    // Low enough that the campaign list has to scroll.
    window->resize(420, 420);
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    auto *dashboard = page->findChild<MetaAdsAnalyticsTab *>();
    auto *campaigns = page->findChild<MetaAdsCampaignsTab *>();
    auto *platforms = page->findChild<MetaAdsPlatformsTab *>();
    using Shown = QList<std::pair<QString, QPointer<QWidget>>>;
    // The widgets of a tab, each with its name, top to bottom as drawn.
    const auto shown = [](QWidget *tab, const QList<QWidget *> &widgets, const std::function<QString(QWidget *)> &name) {
        QList<QWidget *> visible;
        for (QWidget *widget : widgets)
            if (widget->isVisibleTo(tab))
                visible << widget;
        // Sorted by the drawn position, because a kept widget holds its old place among its
        // parent's children even when it is moved on screen. The sort is stable, so widgets at one
        // height stay in the order they were found.
        std::stable_sort(visible.begin(), visible.end(), [tab](QWidget *a, QWidget *b) {
            return a->mapTo(tab, QPoint()).y() < b->mapTo(tab, QPoint()).y();
        });
        // The name is copied beside the pointer, so a row can still be named after its widget is
        // deleted and the pointer is null.
        Shown out;
        for (QWidget *widget : visible)
            out.append({name(widget), widget});
        return out;
    };
    // The key is the property that holds the card's name: "campaignName" for one tab,
    // "platformName" for the other.
    const auto cards = [&](QWidget *tab, const char *key) {
        return shown(tab, tab->findChildren<QWidget *>(u"metaAdsListCard"_s),
                     [key](QWidget *card) { return card->property(key).toString(); });
    };
    // The name label stands for its table row: if the row is rebuilt, the label's address changes
    // with it.
    const auto topRows = [&] {
        const QList<QLabel *> names = dashboard->findChildren<QLabel *>(u"topCampaignName"_s);
        return shown(dashboard, QList<QWidget *>(names.begin(), names.end()),
                     [](QWidget *name) { return static_cast<QLabel *>(name)->text(); });
    };
    // Finds the chart by its card's title and takes the view that is visible in the card, passing
    // over hidden ones; null when there is no such card or chart.
    const auto chartOf = [&](const QString &title) -> QWidget * {
        for (QWidget *card : dashboard->findChildren<QWidget *>(u"metaAdsCard"_s))
            if (card->property("cardTitle") == title && card->isVisibleTo(dashboard))
                for (QGraphicsView *view : card->findChildren<QGraphicsView *>())
                    if (view->isVisibleTo(card))
                        return view;
        return nullptr;
    };
    // A card that is gone gives an empty text, but a card that is there must have the metric asked
    // for.
    const auto metric = [](const QPointer<QWidget> &card, const QString &label) {
        return card ? card->findChild<QLabel *>(u"metric:"_s + label)->text() : QString();
    };
    const auto names = [](const Shown &rows) {
        QStringList out;
        for (const auto &row : rows)
            out << row.first;
        return out;
    };
    // The campaigns tab is brought to the front because its scroll position is the one checked
    // below.
    page->findChildren<TabPill *>().at(1)->click();
    settleAnimations();

    const Shown campaignCards = cards(campaigns, "campaignName");
    const Shown platformCards = cards(platforms, "platformName");
    const Shown tableRows = topRows();
    ASSERT_EQ(names(campaignCards), (QStringList{u"Spring Leads"_s, u"Retarget"_s, u"Plain"_s}));
    // The table and the cards start with the same campaigns in the same order, so later changes
    // can be compared side by side.
    ASSERT_EQ(names(tableRows), names(campaignCards));
    const QPointer<QWidget> kpi = dashboard->findChild<CommonKpiCard *>(u"kpi:Total Leads"_s);
    const QPointer<QWidget> daily = chartOf(u"Daily Spend"_s);
    const QPointer<QWidget> leadsOverTime = chartOf(u"Leads Over Time"_s);
    const QPointer<QWidget> doughnut = dashboard->findChild<QWidget *>(u"leadsByPlatformCard"_s);
    ASSERT_TRUE(kpi && daily && leadsOverTime && doughnut);

    // Retarget has more leads and a spend; nothing else changed.
    QJsonObject sample = metaAdsSample();
    // toArray() and toObject() give copies, so the changed campaign has to be put back into the
    // list and the list into the sample.
    QJsonArray list = sample.value(u"campaigns"_s).toArray();
    QJsonObject retarget = list.at(1).toObject();
    retarget.insert(u"leads"_s, 9);
    retarget.insert(u"spend"_s, 2500);
    list.replace(1, retarget);
    sample.insert(u"campaigns"_s, list);
    backend.answer("GET", u"/meta-ads/analytics/"_s, Answer::json(sample));
    EXPECT_TRUE(keepsPlace({.page = campaigns, .reload = [&] {
                                // The task is held before it is run, so the loading state can be
                                // looked at: the ring is up and the cards are hidden as soon as
                                // the call returns.
                                auto loading = ctrl().fetchAnalytics();
                                EXPECT_TRUE(campaigns->findChild<QWidget *>(u"metaAdsLoading"_s));
                                EXPECT_TRUE(cards(campaigns, "campaignName").isEmpty()) << "the ring alone";
                                // Runs the same task to its end, so the new record is drawn when
                                // the reload step returns.
                                runTask(std::move(loading));
                            }}));
    // Compares name, widget and order at once, since each entry pairs the name with the pointer.
    EXPECT_EQ(cards(campaigns, "campaignName"), campaignCards) << "every card kept, in its place";
    // The leads went from 4 to 9 in the card that was there before, so the figure was written into
    // it.
    EXPECT_EQ(metric(campaignCards[1].second, u"Leads"_s), u"9"_s);
    EXPECT_EQ(metric(campaignCards[1].second, u"Spend"_s), u"₹2500.00"_s);
    EXPECT_EQ(metric(campaignCards[0].second, u"Spend"_s), u"₹1500.00"_s);
    EXPECT_EQ(topRows(), tableRows) << "every table row kept";
    EXPECT_EQ(cards(platforms, "platformName"), platformCards);
    // The total comes from the kpis, which this answer left alone, not from adding up the
    // campaigns.
    EXPECT_EQ(dashboard->findChild<CommonKpiCard *>(u"kpi:Total Leads"_s), kpi.data());
    EXPECT_EQ(chartOf(u"Daily Spend"_s), daily.data()) << "a chart whose points did not change is kept";
    EXPECT_EQ(chartOf(u"Leads Over Time"_s), leadsOverTime.data());
    EXPECT_EQ(dashboard->findChild<QWidget *>(u"leadsByPlatformCard"_s), doughnut.data());

    // Plain goes, a campaign comes first, and the spend moves between the
    // platforms: the others keep their widgets, in the answer's order.
    list.removeAt(2);
    // With Plain removed above, the list is now Launch, Spring Leads, Retarget: one gone, one new
    // and two moved down a place.
    list.prepend(QJsonObject{{u"id"_s, u"c9"_s}, {u"name"_s, u"Launch"_s}, {u"status"_s, u"ACTIVE"_s}});
    sample.insert(u"campaigns"_s, list);
    sample.insert(u"platform_breakdown"_s,
                  QJsonArray{QJsonObject{{u"platform"_s, u"Instagram"_s}, {u"spend"_s, 100}, {u"leads"_s, 5}},
                             QJsonObject{{u"platform"_s, u"whatsapp"_s}, {u"spend"_s, 100}, {u"leads"_s, 1}}});
    backend.answer("GET", u"/meta-ads/analytics/"_s, Answer::json(sample));
    runTask(ctrl().fetchAnalytics());
    // Without this the removed card might still await deletion, and its pointer would not be null
    // yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settleAnimations();
    const Shown now = cards(campaigns, "campaignName");
    ASSERT_EQ(names(now), (QStringList{u"Launch"_s, u"Spring Leads"_s, u"Retarget"_s}));
    // Same widget, one place lower: cards follow their campaign and not their position in the
    // list.
    EXPECT_EQ(now[1], campaignCards[0]);
    EXPECT_EQ(now[2], campaignCards[1]);
    EXPECT_FALSE(campaignCards[2].second) << "the card of a campaign gone is gone";
    const Shown rows = topRows();
    ASSERT_EQ(names(rows), names(now));
    EXPECT_EQ(rows[1], tableRows[0]);
    EXPECT_EQ(rows[2], tableRows[1]);
    // Only the spend moved, so both platform cards stay, in the same order.
    EXPECT_EQ(cards(platforms, "platformName"), platformCards);
    QList<double> fills;
    for (QWidget *bar : platforms->findChildren<QWidget *>(u"metaAdsBar"_s))
        fills << bar->property("fill").toDouble();
    // 100 of 200 on each side, where the first answer gave 1.0 and 0.0.
    EXPECT_EQ(fills, (QList<double>{0.5, 0.5})) << "each platform's share drawn again in its card";

    // A chip focused on the dashboard has the focus back once the ring goes.
    page->findChildren<TabPill *>().at(0)->click();
    settleAnimations();
    const QPointer<QPushButton> monthly = dashboard->findChild<QPushButton *>(u"monthlyChip"_s);
    monthly->setFocus(Qt::TabFocusReason);
    // A precondition: if the chip could not take the focus, the last check would say nothing about
    // the reload.
    ASSERT_EQ(QApplication::focusWidget(), monthly.data());
    // Takes Launch out again, so this answer also differs from the last one and leaves two rows.
    list.removeAt(0);
    sample.insert(u"campaigns"_s, list);
    backend.answer("GET", u"/meta-ads/analytics/"_s, Answer::json(sample));
    runTask(ctrl().fetchAnalytics());
    EXPECT_EQ(topRows().size(), 2);
    // The tab's content is hidden while the ring shows, which takes the focus from the chip, so it
    // has to be handed back afterwards.
    EXPECT_EQ(QApplication::focusWidget(), monthly.data());
}

// The tab views follow a sideways drag as the tab bar does, and the bar follows.
TEST_F(MetaAdsPageTest, ASidewaysDragMovesToTheNextTab)
{
    backend.answer("GET", u"/meta-ads/analytics/"_s, Answer::json(metaAdsSample()));
    MetaAdsMainScreen *page = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    auto *views = page->findChild<SwipeTabView *>(u"metaAdsTabViews"_s);
    ASSERT_TRUE(views);
    // The drag is made on the view in front, so the change of tab starts from the views and must
    // reach the bar.
    swipeToNext(views->currentView());
    EXPECT_EQ(page->currentTab(), 1);
    EXPECT_TRUE(page->findChildren<TabPill *>().at(1)->isSelectedLook()) << "the tab bar follows the swipe";

    page->findChildren<TabPill *>().at(2)->click();
    // The other direction: a click on the bar has to move the views, or the two would show
    // different tabs.
    EXPECT_EQ(views->currentIndex(), 2) << "a tap moves the views";
}

TEST_F(MetaAdsPageTest, ACampaignNameReadsAsTypedOnTheChartAxis)
{
    QJsonObject sample = metaAdsSample();
    QJsonArray campaigns = sample.value(u"campaigns"_s).toArray();
    QJsonObject second = campaigns.at(1).toObject();
    // Nine characters with its tags, so the ten-character limit on campaign labels does not cut
    // it.
    second.insert(u"name"_s, u"<b>Q3</b>"_s);
    campaigns.replace(1, second);
    sample.insert(u"campaigns"_s, campaigns);
    backend.answer("GET", u"/meta-ads/analytics/"_s, Answer::json(sample));
    MetaAdsMainScreen *page = open();
    window->resize(1280, 720);
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    QWidget *card = nullptr;
    for (QWidget *one : page->findChildren<QWidget *>(u"metaAdsCard"_s))
        if (one->property("cardTitle") == u"Spend vs Leads by Campaign"_s)
            card = one;
    ASSERT_NE(card, nullptr);
    card->window()->activateWindow();
    QCoreApplication::processEvents();
    // Reads the text items in the chart's scene. toPlainText() gives what is drawn, so if the tags
    // were taken as markup the item would read "Q3" and the check would fail.
    QStringList drawn;
    for (const QGraphicsView *view : card->findChildren<QGraphicsView *>())
        for (const QGraphicsItem *item : view->scene()->items())
            if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
                drawn << text->toPlainText();
    EXPECT_TRUE(drawn.contains(u"<b>Q3</b>"_s)) << drawn.join(u'|').toStdString();
    saveShot(*window, u"f3137"_s, u"meta_ads_campaign_axis"_s);
}

// Separates an answer with no data from no answer: the first shows cards with their empty texts,
// the second a failure panel in every tab.
TEST_F(MetaAdsPageTest, EmptyAndFailedAnswers)
{
    struct Case
    {
        const char *what;
        Answer answer;
        QStringList dashboardCards; // empty: a failed load
        QString reason;
    };
    const QString unreadable = u"The server's answer could not be read."_s;
    // A sample that reads well is sent with 500 and with 201, so it is the status code alone that
    // fails those two loads.
    const QList<Case> cases{
        {"empty lists", Answer::json(QJsonObject{{u"success"_s, true}}),
         {u"Leads Over Time"_s, u"Conversion Funnel"_s, u"Recent Leads"_s}, {}},
        {"a server error", Answer::json(metaAdsSample(), 500), {}, u"The server answered 500."_s},
        {"a 201", Answer::json(metaAdsSample(), 201), {}, u"The server answered 201."_s},
        {"a body that is not JSON", Answer::raw("<html>", "text/html"), {}, unreadable},
        {"a type failure", Answer::json(QJsonObject{{u"active_campaigns"_s, u"3"_s}}), {}, unreadable},
    };
    // Every round opens a new page and drops its window and controllers at the end, so a record or
    // a failure cannot carry over to the next.
    for (const Case &c : cases) {
        backend.answer("GET", u"/meta-ads/analytics/"_s, c.answer);
        MetaAdsMainScreen *page = open();
        ASSERT_TRUE(waitUntil([&] { return loaded(); })) << c.what;
        auto *dashboard = page->findChild<MetaAdsAnalyticsTab *>();
        // For a failed load the expected list is empty, so this also checks that no card is left
        // showing.
        EXPECT_EQ(cardTitles(dashboard), c.dashboardCards) << c.what;
        const QList<QWidget *> tabs{dashboard, page->findChild<MetaAdsCampaignsTab *>(),
                                    page->findChild<MetaAdsPlatformsTab *>()};
        if (c.dashboardCards.isEmpty()) {
            // A failed load reads as one in every tab, never as no data.
            EXPECT_FALSE(ctrl().analytics().has_value()) << c.what;
            for (QWidget *tab : tabs) {
                auto *failure = tab->findChild<DtSectionFailure *>();
                // Checked before use, and within each tab separately, so a panel in one tab cannot
                // answer for another.
                ASSERT_NE(failure, nullptr) << c.what;
                EXPECT_EQ(failure->title(), u"Could not load Meta Ads analytics"_s) << c.what;
                EXPECT_EQ(failure->reason(), c.reason) << c.what;
                for (const QString &empty : {u"No data available"_s, u"No campaigns found"_s, u"No platform data"_s})
                    EXPECT_FALSE(labels(tab).contains(empty)) << c.what;
            }
        } else {
            EXPECT_TRUE(labels(dashboard).contains(u"No recent leads"_s)) << c.what;
            // The doughnut's centre shows a total of 0 when there is no platform to count.
            EXPECT_EQ(dashboard->findChild<QLabel *>(u"doughnutCentre"_s)->text(), u"0"_s) << c.what;
            EXPECT_TRUE(labels(tabs[1]).contains(u"No campaigns found"_s)) << c.what;
            EXPECT_TRUE(labels(tabs[2]).contains(u"No platform data"_s)) << c.what;
        }
        // The panels in the tabs already tell of the failure, so a message on top would say it
        // twice.
        EXPECT_TRUE(messages.messages().isEmpty()) << c.what << ": no toast for a failed load";
        // Retry is tried in the two unreadable cases, the body that is not JSON and the field of
        // the wrong type.
        if (c.dashboardCards.isEmpty() && c.reason == unreadable) {
            // Retry asks again, and a record that reads fills the tabs.
            backend.answer("GET", u"/meta-ads/analytics/"_s, Answer::json(metaAdsSample()));
            dashboard->findChild<DtSectionFailure *>()->retryButton()->click();
            EXPECT_TRUE(waitUntil([&] { return ctrl().analytics().has_value() && !cardTitles(dashboard).isEmpty(); }))
                << c.what;
            // Searched in the whole page: one press on the dashboard must clear the panels of all
            // three tabs.
            EXPECT_EQ(page->findChild<DtSectionFailure *>(), nullptr) << c.what;
        }
        // The same order as in TearDown, the page before the controllers it follows.
        window.reset();
        platform::Locator::instance().reset();
    }
}

// "/meta-ads" with long campaign and platform names, each tab at the desktop
// and the small size: every label and action reads whole.
TEST_F(MetaAdsPageTest, EveryTabReadsWhole)
{
    QJsonObject sample = metaAdsSample();
    QJsonArray campaigns = sample.value(u"campaigns"_s).toArray();
    QJsonObject first = campaigns.at(0).toObject();
    first.insert(u"name"_s, u"Spring Leads for the Northern Region Distribution Partners Programme"_s);
    // The long name takes the place of the first campaign's, so it appears in the cards and in the
    // dashboard's table.
    campaigns.replace(0, first);
    sample.insert(u"campaigns"_s, campaigns);
    backend.answer("GET", u"/meta-ads/analytics/"_s, Answer::json(sample));
    MetaAdsMainScreen *page = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    for (const QSize size : {QSize(1280, 720), QSize(400, 760)}) {
        // Made inside the loop, so the look for one size ends before the next size begins.
        AppLookScope look(*window, size);
        for (int tab = 0; tab < 3; ++tab) {
            page->findChildren<TabPill *>().at(tab)->click();
            // Switching tabs is animated; measured halfway, parts of two views could overlap or be
            // cut off.
            settleAnimations();
            QCoreApplication::processEvents();
            const QString name = u"meta_ads_look_%1_%2"_s.arg(size.width()).arg(tab);
            saveShot(*window, u"f3137"_s, name);
            // A name that could not wrap or shorten would push the window wider, which the check
            // for unreadable parts need not notice.
            EXPECT_EQ(window->width(), size.width()) << name.toStdString();
            EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << name.toStdString();
        }
    }
}

} // namespace
