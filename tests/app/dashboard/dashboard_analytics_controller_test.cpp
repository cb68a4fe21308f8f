// DashboardAnalyticsController: the addresses of every period, search and
// sort; which page each change asks for; the tolerant readers and the whole
// answer failing on a block of the wrong kind; a failed or superseded
// leaderboard answer keeping what is shown.

#include "tests/app/core/data_layer_fixture.h"

#include "app/dashboard/analytics/dashboard_analytics_controller.h"
#include "platform/clock/clock.h"

#include <QJsonArray>
#include <QTest>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

// Drives DashboardAnalyticsController without a page and checks it from both ends: the queries the
// loopback backend received and the values the controller then holds. SetUp prepares one answer
// for the totals and one for the leaderboard, and started() registers the controller and waits
// until both first loads are over. The tests then call one change at a time and look at the last
// request or at the number of requests, so each step builds on the period, page, search and sort
// left by the step before.
const QString kTotals = u"/dashboard-analytics/"_s;
const QString kBoard = u"/dashboard-analytics/entity-analytics/"_s;

// Builds rows with ids from first to first + rows - 1 and activity falling from 100. count and
// pages are sent as given and not derived from rows: boardAnswer(1, 10, 57, 6) is the first 10 of
// 57 records, which fill 6 pages of 10.
QJsonObject boardAnswer(int first, int rows, int count, int pages)
{
    QJsonArray results;
    for (int i = 0; i < rows; ++i)
        results.append(QJsonObject{{u"id"_s, first + i},
                                   {u"business_name"_s, u"Business %1"_s.arg(first + i)},
                                   {u"creator_name"_s, u"Creator %1"_s.arg(first + i)},
                                   {u"role"_s, u"master"_s},
                                   {u"total_activity"_s, 100 - i}});
    return QJsonObject{{u"businesses"_s, QJsonObject{{u"count"_s, count}, {u"total_pages"_s, pages},
                                                     {u"current_page"_s, 1}, {u"results"_s, results}}},
                       {u"partners"_s, QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}}};
}

class DashboardAnalyticsTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        // The counts are deliberately of mixed kinds (number, text, 15.0, 12.5) and there is no
        // contacts block, which TotalsReadTolerantlyAndFailWhole relies on.
        backend.answer("GET", kTotals,
                       Answer::json(QJsonObject{{u"total_mails_sent"_s, 1500},
                                                {u"otp_sent"_s, u"15"_s},
                                                {u"form_responses"_s, 15.0},
                                                {u"total_whatsapp_sent"_s, 12.5},
                                                {u"leads_analytics"_s, QJsonObject{{u"stage_changes"_s, 4}}},
                                                {u"bounce_and_error_rates"_s, QJsonObject{{u"otp_bounces"_s, 2}}}}));
        backend.answer("GET", kBoard, Answer::json(boardAnswer(1, 10, 57, 6)));
    }

    void TearDown() override
    {
        platform::Locator::instance().reset();
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    // No fetch is called here: the first requests for the totals and the leaderboard come from
    // putting the controller in the Locator and finding it. A test that needs a manual clock or
    // another first answer must set it up before this call.
    DashboardAnalyticsController &started()
    {
        auto &locator = platform::Locator::instance();
        locator.put(std::make_unique<DashboardAnalyticsController>(), platform::Lifetime::Permanent);
        auto &c = locator.find<DashboardAnalyticsController>();
        EXPECT_TRUE(settled(c));
        return c;
    }

    // The totals and the leaderboard have separate loading flags, and both have to be down before
    // requests or values are compared.
    bool settled(DashboardAnalyticsController &c)
    {
        return waitUntil([&] { return !c.isLoading() && !c.isLeaderboardLoading(); });
    }

    // last() needs a non-empty list, so call this only after the path has been requested at least
    // once.
    QString lastQuery(const QString &path) const { return backend.requestsTo("GET", path).last().rawQuery; }
};

} // namespace

TEST_F(DashboardAnalyticsTest, PeriodsSearchSortAndPagesShapeTheAddresses)
{
    // Fixed before the controller exists, so that every period counts from 10 March 2026.
    platform::ManualClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    DashboardAnalyticsController &c = started();
    EXPECT_TRUE(lastQuery(kTotals).isEmpty()) << "no period adds no \"?\"";
    EXPECT_EQ(lastQuery(kBoard), u"page=1&page_size=10&sort_by=total_activity"_s);

    // A week reaches seven days back, from 10 to 3 March, while month and year start on their
    // first day and a day starts and ends on the same date.
    const QList<std::pair<DaDatePreset, QString>> periods{
        {DaDatePreset::week, u"startDate=2026-03-03&endDate=2026-03-10"_s},
        {DaDatePreset::month, u"startDate=2026-03-01&endDate=2026-03-10"_s},
        {DaDatePreset::year, u"startDate=2026-01-01&endDate=2026-03-10"_s},
        {DaDatePreset::day, u"startDate=2026-03-10&endDate=2026-03-10"_s},
    };
    for (const auto &[preset, dates] : periods) {
        c.applyPreset(preset);
        ASSERT_TRUE(settled(c));
        EXPECT_EQ(lastQuery(kTotals), dates);
        EXPECT_EQ(lastQuery(kBoard), dates + u"&page=1&page_size=10&sort_by=total_activity"_s);
    }

    // Taken before the page change, so an unchanged number proves that the totals were not asked
    // for again.
    const qsizetype totalsAsked = backend.requestsTo("GET", kTotals).size();
    runTask(c.goToLeaderboardPage(3));
    EXPECT_EQ(backend.requestsTo("GET", kTotals).size(), totalsAsked) << "a page change reloads the leaderboard only";
    // Page 3 is still selected from the step above, which is what makes the kept page visible in
    // the query.
    runTask(c.applyCustomRange(QDate(2026, 1, 5), QDate(2026, 1, 9)));
    EXPECT_EQ(c.preset(), DaDatePreset::custom);
    EXPECT_EQ(lastQuery(kTotals), u"startDate=2026-01-05&endDate=2026-01-09"_s);
    EXPECT_EQ(lastQuery(kBoard), u"startDate=2026-01-05&endDate=2026-01-09&page=3&page_size=10&sort_by=total_activity"_s)
        << "a new period keeps the page";

    // Unlike a new period, a new search goes back from page 3 to page 1. The blank is sent as %20.
    runTask(c.setSearch(u"a b"_s));
    EXPECT_EQ(lastQuery(kBoard),
              u"startDate=2026-01-05&endDate=2026-01-09&page=1&page_size=10&search=a%20b&sort_by=total_activity"_s);
    // Moves off page 1 first, otherwise the reset by setSortBy could not be seen.
    runTask(c.goToLeaderboardPage(2));
    runTask(c.setSortBy(u"meetings_created"_s));
    EXPECT_EQ(c.leaderboardPage(), 1);
    EXPECT_TRUE(lastQuery(kBoard).endsWith(u"page=1&page_size=10&search=a%20b&sort_by=meetings_created"_s));

    const qsizetype boardAsked = backend.requestsTo("GET", kBoard).size();
    // The text holds a listed key followed by more, so it must match as a whole. Sent as it stands
    // it would add a second parameter; instead the sort stays and no request goes out.
    runTask(c.setSortBy(u"total_activity&role=admin"_s));
    EXPECT_EQ(c.sortBy(), u"meetings_created"_s) << "only the listed keys are sent";
    EXPECT_EQ(backend.requestsTo("GET", kBoard).size(), boardAsked);
    // A search of blanks only counts as no search: the parameter is left out and not sent empty.
    runTask(c.setSearch(u"   "_s));
    EXPECT_FALSE(backend.requestsTo("GET", kBoard).last().hasQueryItem(u"search"_s));
}

TEST_F(DashboardAnalyticsTest, TotalsReadTolerantlyAndFailWhole)
{
    DashboardAnalyticsController &c = started();
    ASSERT_TRUE(c.analytics().has_value());
    // All reads through m come before the next fetch, after which the controller holds no totals.
    const DashboardAnalyticsModel &m = *c.analytics();
    EXPECT_EQ(m.totalMailsSent, 1500);
    EXPECT_EQ(m.otpSent, 15) << "whole-number text";
    EXPECT_EQ(m.formResponses, 15) << "a whole JSON number written with a fraction part";
    EXPECT_EQ(m.totalWhatsappSent, 0) << "a fraction";
    EXPECT_EQ(m.leadsAnalytics.stageChanges, 4);
    EXPECT_EQ(m.bounceAndErrorRates.otpBounces, 2);
    EXPECT_EQ(m.contactsAnalytics, ContactsAnalytics()) << "an absent block reads as zeros";

    // A block of the wrong kind fails the whole answer; so does a refusal.
    backend.answer("GET", kTotals, Answer::json(QJsonObject{{u"total_mails_sent"_s, 3},
                                                            {u"contacts_analytics"_s, QJsonArray{1, 2}}}));
    // total_mails_sent is readable in this answer, yet nothing of it is kept because
    // contacts_analytics is an array and not an object.
    runTask(c.fetchAnalytics());
    EXPECT_FALSE(c.analytics().has_value());
    EXPECT_FALSE(c.isLoading());
    // A good answer in between gives the refusal something to clear; without it the last check
    // would already hold from the failure before.
    backend.answer("GET", kTotals, Answer::json(QJsonObject{{u"total_mails_sent"_s, 3}}));
    runTask(c.fetchAnalytics());
    ASSERT_TRUE(c.analytics().has_value());
    backend.answer("GET", kTotals, Answer::detail(500, u"boom"_s));
    runTask(c.fetchAnalytics());
    EXPECT_FALSE(c.analytics().has_value());
}

TEST(DashboardAnalyticsReaders, Counts)
{
    // Number and text are treated differently: the number 15.0 reads as 15, but the text "12.0"
    // reads as 0. Blanks around a text are ignored, a negative number passes through, and
    // everything else becomes 0 without throwing.
    const QList<std::pair<QJsonValue, qint64>> cases{
        {QJsonValue(12), 12},           {QJsonValue(u"12"_s), 12},   {QJsonValue(u" 7 "_s), 7},
        {QJsonValue(15.0), 15},         {QJsonValue(12.5), 0},       {QJsonValue(u"12.0"_s), 0},
        {QJsonValue(true), 0},          {QJsonValue(QJsonArray{1}), 0}, {QJsonValue(), 0},
        {QJsonValue(QJsonValue::Undefined), 0}, {QJsonValue(u"abc"_s), 0}, {QJsonValue(-3), -3},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(dashboard_analytics::readCount(value), expected) << value.toVariant().toString().toStdString();

    EXPECT_EQ(EntityAnalyticsModel::fromJson(QJsonObject()).businesses, EntityPage()) << "no businesses: empty page";
    // A missing block is an empty page, but a result that is not an object throws, which is how a
    // malformed answer fails as a whole.
    EXPECT_THROW(EntityPage::fromJson(QJsonObject{{u"results"_s, QJsonArray{1}}}), std::runtime_error);
    // The id keeps its JSON kind, text here and a number elsewhere, and a null role reads as an
    // empty string.
    const EntityRecord row = EntityRecord::fromJson(QJsonObject{{u"id"_s, u"x9"_s}, {u"role"_s, QJsonValue()}});
    EXPECT_EQ(row.id, QJsonValue(u"x9"_s));
    EXPECT_EQ(row.role, QString());
}

TEST_F(DashboardAnalyticsTest, ALeaderboardFailureShowsNoEarlierRowsAndSupersededAnswersDrop)
{
    DashboardAnalyticsController &c = started();
    ASSERT_EQ(c.leaderboard.size(), 10);
    EXPECT_EQ(c.leaderboardCount(), 57);
    EXPECT_EQ(c.leaderboardTotalPages(), 6);

    backend.answer("GET", kBoard, Answer::detail(500, u"boom"_s));
    runTask(c.goToLeaderboardPage(2));
    EXPECT_TRUE(c.leaderboard.isEmpty()) << "page 1's rows are not page 2's";
    EXPECT_EQ(c.leaderboardFailure(), std::optional<QString>(u"boom"_s));
    EXPECT_EQ(c.leaderboardCount(), 57) << "the count and pages stay for the page controls";
    EXPECT_FALSE(c.isLeaderboardLoading());

    // This answer succeeds but has no businesses. It clears the failure and sets the count from 57
    // to 0, whereas the refusal above left the count alone.
    backend.answer("GET", kBoard, Answer::json(QJsonObject{{u"partners"_s, QJsonObject()}}));
    runTask(c.goToLeaderboardPage(1));
    EXPECT_FALSE(c.leaderboardFailure().has_value());
    EXPECT_EQ(c.leaderboard.size(), 0);
    EXPECT_EQ(c.leaderboardCount(), 0);
    EXPECT_EQ(c.leaderboardTotalPages(), 0);

    // From here the delayed answer waits for clock.advance() and not for real time, so the order
    // of the two answers is fixed.
    platform::ManualClock clock;
    backend.answer("GET", kBoard, Answer::json(boardAnswer(1, 3, 3, 1)).withDelay(500ms));
    // Begun but not awaited: its 3 rows are held back for 500 ms while the newer search runs to
    // its end.
    auto older = c.setSearch(u"old"_s);
    backend.answer("GET", kBoard, Answer::json(boardAnswer(50, 2, 2, 1)));
    runTask(c.setSearch(u"new"_s));
    ASSERT_EQ(c.leaderboard.size(), 2);
    // The late answer is released only after the newer 2 rows are in place. Running the older task
    // to its end then makes sure it was handled before the checks; had it been taken, there would
    // be 3 rows starting with Creator 1.
    clock.advance(500);
    runTask(std::move(older));
    EXPECT_EQ(c.leaderboard.size(), 2) << "the older search's late answer is dropped";
    EXPECT_EQ(c.leaderboard.at(0).creatorName, u"Creator 50"_s);
    EXPECT_FALSE(c.isLeaderboardLoading());
}
