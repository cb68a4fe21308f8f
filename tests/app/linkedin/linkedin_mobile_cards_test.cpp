// The small-screen LinkedIn parts on their own: the stat and chart cards,
// the lead tile and its score chip, the filter sheet's choices and the lead
// details' labels.

#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/app/linkedin/linkedin_mobile_fixture.h"

#include "app/linkedin/ui/mobile/linkedin_lead_screens.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/linkedin/ui/mobile/linkedin_stat_cards.h"

#include "app/lists/sheets/custom_picker_field.h"

#include <QLabel>
#include <QSet>

using namespace Qt::StringLiterals;

// Builds the small-screen widgets and label helpers straight from literal values and compares what
// their accessors report, so the tests need no route and no backend answer. Where size or pixels
// matter, the widget is resized, shown and given a round of events before it is read. Tests whose
// texts depend on the date hold a TestClock for as long as they run. The details labels are read
// through a controller put in the shared Locator, which has to be removed again before the next
// case registers its own. The filter sheet is checked both as a bare object and as a shown sheet
// that hands over its result through a coroutine.
TEST(LinkedinMobileCards, NumberRules)
{
    // A whole rate keeps one decimal, so 12.0 reads "12.0" and not "12", while a finer rate is not
    // cut to one: 0.125 stays "0.125".
    for (const auto &[rate, text] : {std::pair{33.5, u"33.5"_s}, std::pair{12.0, u"12.0"_s}, std::pair{0.0, u"0.0"_s},
                                     std::pair{100.0, u"100.0"_s}, std::pair{0.125, u"0.125"_s}})
        EXPECT_EQ(linkedin_cards::rateText(rate), text) << rate;
    // The fraction stays between 0.05 and 1.0: "0%" still gives a sliver of 0.05 and "250%" stops
    // at a full bar. Spaces and the percent sign are ignored, so " 45.5 %" is 0.455. Empty or
    // unreadable text falls back to 0.05 as well.
    for (const auto &[percentage, fraction] :
         {std::pair{u"0%"_s, 0.05}, std::pair{u"250%"_s, 1.0}, std::pair{u""_s, 0.05}, std::pair{u"abc"_s, 0.05},
          std::pair{u" 45.5 %"_s, 0.455}, std::pair{u"100.0%"_s, 1.0}})
        EXPECT_DOUBLE_EQ(linkedin_cards::barFraction(percentage), fraction) << percentage.toStdString();
    // The cases sit on both sides of a change of step: 50 still steps by 10 and 51 already by 25.
    // Large maxima are split in five and rounded up to a whole number: 12000 / 5 = 2400, and 12001
    // / 5 = 2400.2 gives 2401.
    for (const auto &[maximum, step] : {std::pair{12.0, 10.0}, std::pair{50.0, 10.0}, std::pair{51.0, 25.0},
                                        std::pair{137.0, 50.0}, std::pair{10000.0, 2000.0}, std::pair{12000.0, 2400.0},
                                        std::pair{12001.0, 2401.0}})
        EXPECT_DOUBLE_EQ(linkedin_cards::niceInterval(maximum), step) << maximum;
}

TEST_F(LinkedinMobileTest, StatAndPipelineCards)
{
    CommonStatCard::Options bar;
    bar.showProgress = true;
    bar.showPercentage = true;
    CommonStatCard failed(u"Failed"_s, u"3"_s, u"0%"_s, Qt::green, bar);
    // The card titled "Failed" was given green, yet its value is drawn in this red. "Total Runs"
    // below gets the same green and must not turn red.
    EXPECT_EQ(failed.valueColor(), QColor(0xDB, 0x00, 0x00));
    // A missing fraction becomes -1, which fails the comparison instead of reading an empty
    // optional. "0%" gives the 0.05 floor checked in NumberRules.
    EXPECT_DOUBLE_EQ(failed.fraction().value_or(-1), 0.05);
    EXPECT_TRUE(failed.showsPercentage());
    // No percentage text and no progress bar: asking for the percentage alone leaves the card with
    // neither a fraction nor a drawn percentage.
    CommonStatCard plain(u"Total Runs"_s, u"3"_s, QString(), Qt::green, {.showPercentage = true});
    EXPECT_FALSE(plain.fraction().has_value());
    EXPECT_FALSE(plain.showsPercentage()); // without the bar the percentage is not drawn
    EXPECT_NE(plain.valueColor(), QColor(0xDB, 0x00, 0x00));
    // A title or value too long for the card is scaled down to fit its one line.
    CommonStatCard narrow(u"Enriched Companies This Quarter"_s, u"1,234,567"_s, QString(), Qt::green, {});
    narrow.resize(110, 100);
    narrow.show();
    // The resize and the layout have to run before the labels know their width; the drawn sizes
    // are read after that.
    QCoreApplication::processEvents();
    auto *title = narrow.findChild<LinkedinFitLabel *>(u"statCardTitle"_s);
    ASSERT_NE(title, nullptr);
    // Strictly below 12, and below 22 for the value: text drawn at the full size would fail here.
    EXPECT_LT(title->drawnPixelSize(), 12);
    auto *value = narrow.findChild<LinkedinFitLabel *>(u"statCardValue"_s);
    ASSERT_NE(value, nullptr);
    EXPECT_LT(value->drawnPixelSize(), 22);
    // A short title starts at the card's start edge, not in its middle.
    CommonStatCard wide(u"Failed"_s, u"3"_s, QString(), Qt::green, {});
    wide.resize(300, 100);
    wide.show();
    QCoreApplication::processEvents();
    auto *wideTitle = wide.findChild<LinkedinFitLabel *>(u"statCardTitle"_s);
    ASSERT_NE(wideTitle, nullptr);
    const QImage drawn = wideTitle->grab().toImage();
    // Starts at the image's width, a column that does not exist, to mean "no ink found". A label
    // that draws nothing therefore fails the check below instead of passing it.
    int firstInk = drawn.width();
    // Scans column by column from the left. The inner break leaves just the column, so the outer
    // condition has to end the scan once a first dark column is known.
    for (int x = 0; x < drawn.width() && firstInk == drawn.width(); ++x) {
        for (int y = 0; y < drawn.height(); ++y) {
            // A grey value below 200 counts as ink, which skips the light background and the
            // faintest edges of the letters.
            if (qGray(drawn.pixel(x, y)) < 200) {
                firstInk = x;
                break;
            }
        }
    }
    // A centred short title on a 300 pixel card would start far to the right of column 6.
    EXPECT_LT(firstInk, 6);

    using Item = LinkedinPipelineCommonWidget::Item;
    // Each bar is measured against the largest count, not against the sum: 10 of 40 is 0.25, and
    // the largest fills its bar.
    EXPECT_EQ(LinkedinPipelineCommonWidget(u"P"_s, {Item{u"a"_s, 40}, Item{u"b"_s, 10}, Item{u"c"_s, 0}}).fractions(),
              (QList<double>{1.0, 0.25, 0.0}));
    // With only zeros the largest count is 0, and dividing by it would give no usable number; the
    // bars are expected to be empty instead.
    EXPECT_EQ(LinkedinPipelineCommonWidget(u"P"_s, {Item{u"a"_s, 0}, Item{u"b"_s, 0}}).fractions(), (QList<double>{0.0, 0.0}));
    EXPECT_TRUE(LinkedinPipelineCommonWidget(u"P"_s, {}).fractions().isEmpty());
}

TEST_F(LinkedinMobileTest, DoughnutLegend)
{
    const auto format = [](qint64 n) { return QString::number(n); };
    // The names differ in case on purpose: "HOT" has to find the same label and colour as "hot"
    // would. "tiktok" stands for a name that has no label of its own.
    LinkedinCircularGraphCommonWidget mixed(u"High Score Distribution"_s,
                                            {{u"HOT"_s, 3}, {u"Medium"_s, 0}, {u"tiktok"_s, 2}}, u"4.5"_s, format);
    const auto legend = mixed.legend();
    ASSERT_EQ(legend.size(), 3);
    EXPECT_EQ(legend.at(0).label, u"Hot"_s);
    EXPECT_EQ(legend.at(0).color, QColor(0xEF, 0x44, 0x44));
    EXPECT_EQ(legend.at(1).label, u"Medium"_s);
    EXPECT_EQ(legend.at(2).label, u"tiktok"_s); // no configuration: the raw source, in grey
    EXPECT_EQ(legend.at(2).color, QColor(0x67, 0x74, 0x89));
    // Three legend entries but two segments: "Medium" counts 0, so it is listed without a slice of
    // the ring.
    EXPECT_EQ(mixed.segmentCount(), 2);
    // When all counts are 0 the ring has no segments, yet the legend still lists both names.
    LinkedinCircularGraphCommonWidget zeros(u"T"_s, {{u"low"_s, 0}, {u"hot"_s, 0}}, u"0.0"_s, format);
    EXPECT_EQ(zeros.segmentCount(), 0);
    EXPECT_EQ(zeros.legend().size(), 2);
    // Five entries on a phone's width wrap onto a second line.
    LinkedinCircularGraphCommonWidget five(u"Leads By Platform"_s,
                                           {{u"facebook"_s, 12000}, {u"instagram"_s, 3400}, {u"messenger"_s, 560},
                                            {u"audience_network"_s, 78}, {u"unknown"_s, 9}},
                                           u"1.0"_s, format);
    // heightForWidth() gives -1 for a widget whose height does not depend on its width; 420 is the
    // height used then.
    five.resize(320, five.heightForWidth(320) > 0 ? five.heightForWidth(320) : 420);
    five.show();
    QCoreApplication::processEvents();
    // The entries' distinct y positions are the lines of the legend, so two different values prove
    // that it wrapped.
    QSet<int> lines;
    for (QWidget *entry : five.findChildren<QWidget *>(u"doughnutLegendEntry"_s))
        lines.insert(entry->y());
    EXPECT_GE(lines.size(), 2);
    saveShot(five, u"linkedin"_s, u"doughnut_legend_wraps"_s, QSize(320, 420));
}

TEST_F(LinkedinMobileTest, LeadGraphOrderAxisAndTooltip)
{
    // Fixes today at 20 March 2025, which is where the "Mar 20" label of the unreadable row comes
    // from.
    TestClock clock(QDateTime(QDate(2025, 3, 20), QTime(10, 0), Qt::UTC));
    // The rows come newest first and the chart has to show the oldest first, so 1 March moves
    // ahead of 3 March.
    const QList<QVariantMap> newestFirst{{{u"date"_s, u"2025-03-03"_s}, {u"count"_s, 137}},
                                         {{u"date"_s, u"2025-03-01"_s}, {u"count"_s, 5}},
                                         {{u"date"_s, u"not a date"_s}, {u"count"_s, 9}}};
    // With false as the last argument the chart has a value axis and a single "Fires" row in its
    // tooltip. With true, as in `runs` below, the axis is gone and the tooltip has three rows.
    LinkedinDashboardLeadGraphCommonWidget fires(u"Trigger Activity"_s, newestFirst, false);
    // The unreadable row sorts first and carries today's label.
    EXPECT_EQ(fires.categoryLabels(), (QStringList{u"Mar 20"_s, u"Mar 01"_s, u"Mar 03"_s}));
    EXPECT_TRUE(fires.showsValueAxis());
    // The axis leaves a tenth of headroom: 137 * 1.1 = 150.7, compared with a tolerance because
    // the product is not exact in binary. The step of 50 is the one NumberRules expects for 137.
    EXPECT_NEAR(fires.axisMaximum(), 150.7, 1e-9);
    EXPECT_DOUBLE_EQ(fires.axisStep(), 50);
    const auto today = fires.tooltipAt(0);
    EXPECT_EQ(today.header, u"Mar 20"_s);
    ASSERT_EQ(today.rows.size(), 1);
    EXPECT_EQ(today.rows.at(0).label, u"Fires"_s);
    // The unreadable row carries a count of 9, but its tooltip reports 0 and uses the axis label
    // as its header.
    EXPECT_EQ(today.rows.at(0).value, 0);
    const auto third = fires.tooltipAt(2);
    // A readable date has a longer header than its axis label: day first and with the year, "03
    // Mar 2025" against "Mar 03".
    EXPECT_EQ(third.header, u"03 Mar 2025"_s);
    EXPECT_EQ(third.rows.at(0).value, 137);

    LinkedinDashboardLeadGraphCommonWidget runs(u"T"_s,
                                                {{{u"date"_s, u"2025-03-01"_s}, {u"count"_s, 4.9}, {u"failed"_s, 2}}}, true);
    EXPECT_FALSE(runs.showsValueAxis());
    const auto three = runs.tooltipAt(0).rows;
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three.at(0).value, 4); // truncated
    EXPECT_EQ(three.at(1).value, 2);
    EXPECT_EQ(three.at(2).value, 0); // absent "skipped"
    // Shown, each row leads with a dot in its series' colour.
    runs.resize(360, 280);
    runs.show();
    QCoreApplication::processEvents();
    EXPECT_LT(runs.trackballX(), 0) << "no trackball before a tap";
    runs.showTooltipAt(0);
    // The trackball: a line over the chart at the category and the card beside it.
    EXPECT_GE(runs.trackballX(), 0);
    EXPECT_TRUE(runs.tooltipCard()->isVisible());
    EXPECT_NE(runs.tooltipCard()->parentWidget(), &runs) << "over the chart, not under it";
    // The search starts at the graph, so the rows have to stay among its descendants even though
    // the card's parent is not the graph itself.
    const QList<QWidget *> shownRows = runs.findChildren<QWidget *>(u"leadGraphTooltipRow"_s);
    ASSERT_EQ(shownRows.size(), 3);
    for (QWidget *row : shownRows)
        EXPECT_TRUE(test_support::findIcon(row, u"dot"_s));

    EXPECT_TRUE(LinkedinDashboardLeadGraphCommonWidget(u"T"_s, {}, true).isEmpty());

    // A fortnight on a phone's width, for a person to read its day labels.
    QList<QVariantMap> fortnight;
    // Gives counts that go up and down between 0 and 10: day 3 counts 9, day 4 counts 12 % 11 = 1
    // and day 11 counts 0.
    for (int day = 1; day <= 14; ++day)
        fortnight.append({{u"date"_s, QDate(2025, 3, day).toString(Qt::ISODate)}, {u"count"_s, day * 3 % 11}});
    LinkedinDashboardLeadGraphCommonWidget twoWeeks(u"Trigger Activity"_s, fortnight, false);
    saveShot(twoWeeks, u"linkedin"_s, u"trigger_activity_fortnight"_s, QSize(380, 280));
    // Labels that would overlap are left out; those shown stand whole under their own days.
    QList<qreal> counts(14, 1.0);
    QStringList days;
    // Pads the day to two digits, "Mar 01", the form the expected categories below use.
    for (int day = 1; day <= 14; ++day)
        days.append(u"Mar %1"_s.arg(day, 2, 10, QChar(u'0')));
    const chart_kit::Axis axis = linkedinAreaChart(counts, days, Qt::blue, Qt::white, Qt::blue).axes.first();
    EXPECT_EQ(axis.categories, (QStringList{u"Mar 01"_s, u"Mar 03"_s, u"Mar 05"_s, u"Mar 07"_s, u"Mar 09"_s,
                                            u"Mar 11"_s, u"Mar 13"_s}));
    // Positions are indexes into the fourteen days, not into the seven labels left: "Mar 03" is
    // the second label but stands at 2. Without them the labels would slide under the wrong days.
    EXPECT_EQ(axis.positions, (QList<qreal>{0, 2, 4, 6, 8, 10, 12}));
    EXPECT_FALSE(axis.truncateLabels);
}

TEST_F(LinkedinMobileTest, HotLeadsSectionShowsFiveAndActs)
{
    QList<LinkedinLeadModel> leads;
    for (int i = 1; i <= 8; ++i)
        leads.append(LinkedinLeadModel::fromJson(leadJson(i, 1, u"invite_sent"_s)));
    QList<qint64> chatted;
    // Only the chat action is set; the section has to accept the others left empty.
    HotLeadsSection::Actions actions;
    actions.onChat = [&](const LinkedinLeadModel &lead) { chatted.append(lead.id); };
    HotLeadsSection section(leads, actions);
    EXPECT_EQ(section.shownLeads(), 5);
    // Tile 2 is the third lead, and ids start at 1, so the chat action has to receive lead 3. This
    // ties each tile to its own lead.
    click(section.findChildren<LinkedinLeadListTile *>().at(2)->chatButton());
    EXPECT_EQ(chatted, (QList<qint64>{3}));

    HotLeadsSection none({}, {});
    EXPECT_EQ(none.shownLeads(), 0);
    bool saysNone = false;
    for (QLabel *label : none.findChildren<QLabel *>())
        saysNone = saysNone || label->text() == u"No hot leads yet";
    EXPECT_TRUE(saysNone);
    // "View all" stays available when there are no hot leads to list.
    EXPECT_NE(none.findChild<QAbstractButton *>(u"hotLeadsViewAll"_s), nullptr);
}

TEST_F(LinkedinMobileTest, LeadTileParts)
{
    // The scores sit on the limits: 76 is highlighted and 75 is not, 31 is orange and 30 is grey,
    // and 0 shows no score at all.
    for (const auto &[score, visible, highlighted, colour] :
         {std::tuple{80, true, true, QColor(0xE6, 0x51, 0x00)}, std::tuple{76, true, true, QColor(0xE6, 0x51, 0x00)},
          std::tuple{75, true, false, QColor(0xE6, 0x51, 0x00)}, std::tuple{31, true, false, QColor(0xE6, 0x51, 0x00)},
          std::tuple{30, true, false, QColor(0x99, 0x99, 0x99)}, std::tuple{0, false, false, QColor(0x99, 0x99, 0x99)}}) {
        std::unique_ptr<LeadScoreChip> chip(LeadScoreChip::forScore(score));
        EXPECT_EQ(chip->showsScore(), visible) << score;
        EXPECT_EQ(chip->isHighlighted(), highlighted) << score;
        EXPECT_EQ(chip->textColor(), colour) << score;
    }

    QJsonObject withTitle = leadJson(1);
    withTitle.insert(u"title"_s, u"CTO"_s);
    // A job title alone gives an empty subtitle; it appears below, once a headline and a company
    // are there as well.
    EXPECT_EQ(LinkedinLeadListTile::subtitle(LinkedinLeadModel::fromJson(withTitle)), QString()); // no headline, no company
    withTitle.insert(u"company"_s, u" Acme "_s);
    // The headline is read from the nested object, not from the lead itself. Both it and the
    // company are trimmed before they are joined in the order title, headline, company.
    withTitle.insert(u"raw_unipile_data"_s, QJsonObject{{u"headline"_s, u" Builder "_s}});
    EXPECT_EQ(LinkedinLeadListTile::subtitle(LinkedinLeadModel::fromJson(withTitle)), u"CTO • Builder • Acme"_s);

    // The lead's status decides what the chat button offers. A lead that is just "captured" gets
    // an empty label.
    for (const auto &[status, label] :
         {std::pair{u"invite_sent"_s, u"Chat"_s}, std::pair{u"replied"_s, u"Journey"_s}, std::pair{u"captured"_s, u""_s}}) {
        LinkedinLeadListTile tile(LinkedinLeadModel::fromJson(leadJson(1, 1, status)), {}, false, false);
        EXPECT_EQ(tile.chatButton()->property("chatLabel").toString(), label);
    }
    // In selection mode the tile's buttons ignore the pointer.
    int chats = 0;
    LinkedinLeadListTile selecting(LinkedinLeadModel::fromJson(leadJson(1, 1, u"invite_sent"_s)),
                                   {[&] { ++chats; }, {}, {}}, true, true);
    // Qt applies this attribute to the widget's children too, so a press on one of the tile's
    // buttons goes to what lies under the tile.
    EXPECT_TRUE(selecting.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(LinkedinMobileTest, FilterSheetChoices)
{
    const QList<LinkedinAgent> agents{LinkedinAccountModel::shared(StoredRecord::fromAnswer(agentJson(1, u"Ann"_s))),
                                      LinkedinAccountModel::shared(StoredRecord::fromAnswer(agentJson(2, u"Bob"_s)))};
    LeadsFilterOptions current;
    current.agentId = 9; // no such agent
    // Written in lower case, while the field shows "Chitchat Archived": the stored status is
    // matched without regard to capitals.
    current.sdrStatus = u"chitchat archived"_s;
    LinkedinLeadsFilterSheet sheet(agents, current);
    EXPECT_EQ(sheet.shownText(u"agent"_s), u"Select agent"_s);
    EXPECT_EQ(sheet.shownText(u"sdrStatus"_s), u"Chitchat Archived"_s);
    EXPECT_FALSE(sheet.chosen().agentId.has_value());
    // choose() takes the text a user sees; chosen() answers with the code, here "invite_via_url".
    sheet.choose(u"source"_s, u"Invite Via URL"_s);
    sheet.chooseAgent(agents.at(1));
    EXPECT_EQ(sheet.chosen().source, u"invite_via_url"_s);
    EXPECT_EQ(sheet.chosen().agentId, 2);
    sheet.clearAll();
    EXPECT_TRUE(sheet.chosen().isEmpty());

    // Without agents there is no agent field and no agent in the answer.
    LeadsFilterOptions withAgent;
    withAgent.agentId = 1;
    LinkedinLeadsFilterSheet agentless({}, withAgent);
    EXPECT_FALSE(agentless.hasAgentField());
    EXPECT_FALSE(agentless.chosen().agentId.has_value());

    // Through the shown sheet: a dismissed picker keeps the field, a choice
    // fills it, "Apply" hands the record over.
    std::optional<std::optional<LeadsFilterOptions>> result;
    // The lambda captures nothing and takes all it needs as parameters. A coroutine keeps its
    // parameters, but captures would be gone with the temporary lambda once it first suspends.
    // `result` has to outlive the coroutine, which writes through the pointer.
    [](QWidget *context, QList<LinkedinAgent> list, std::optional<std::optional<LeadsFilterOptions>> *out) -> QCoro::Task<void> {
        auto showing = LinkedinLeadsFilterSheet::show(context, list, {});
        *out = co_await showing;
    }(window.get(), agents, &result);
    auto *shown = waitFor<LinkedinLeadsFilterSheet>();
    ASSERT_NE(shown, nullptr);
    click(shown->findChild<CustomPickerField *>(u"filterField_hotScore"_s));
    pickInSheet(u"Hot (61+)"_s);
    ASSERT_TRUE(waitUntil([&] { return shown->shownText(u"hotScore"_s) == u"Hot (61+)"; }));
    shot(shown, u"filter_sheet"_s);
    click(shown->findChild<QAbstractButton *>(u"filterSheetApply"_s));
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ((*result)->hotScore, u"hot"_s);
}

TEST(LinkedinLeadDetailsLabels, StatusStageAndDates)
{
    using C = LinkedinLeadDetailsController;
    // Codes are matched without regard to case. "messaged_1" drops its number while "messaged_2"
    // keeps it, and no status at all reads "-" in the same grey as "Messaged 2".
    for (const auto &[code, label, ink] :
         {std::tuple{std::optional<QString>(u"REPLIED"_s), u"Replied"_s, QColor(0x16, 0x65, 0x34)},
          std::tuple{std::optional<QString>(u"messaged_2"_s), u"Messaged 2"_s, QColor(0x37, 0x41, 0x51)},
          std::tuple{std::optional<QString>(u"messaged_1"_s), u"Messaged"_s, QColor(0x37, 0x30, 0xA3)},
          std::tuple{std::optional<QString>(), u"-"_s, QColor(0x37, 0x41, 0x51)}}) {
        EXPECT_EQ(C::mapSdrStatus(code).label, label);
        EXPECT_EQ(C::mapSdrStatus(code).text, ink);
    }
    EXPECT_EQ(C::formatStage(u"deferred_daily_cap"_s), u"Deferred Daily Cap"_s);
    EXPECT_EQ(C::formatStage(u""_s), u"-"_s);
    QJsonObject both = leadJson(1);
    both.insert(u"connected_at"_s, u"2025-01-01T00:00:00Z"_s);
    both.insert(u"invite_sent_at"_s, u"2024-12-01T00:00:00Z"_s);
    // Both dates are set, and the connection wins over the invitation sent before it. Without
    // these dates the stage is "Invite Schedule", as the next line checks.
    EXPECT_EQ(C::stageConfig(LinkedinLeadModel::fromJson(both)).label, u"Connected"_s);
    EXPECT_EQ(C::stageConfig(LinkedinLeadModel::fromJson(leadJson(2))).label, u"Invite Schedule"_s);
    // Midnight and noon are the traps of the 12-hour clock: both read 12, with AM and PM. The hour
    // has no leading zero, the minutes do.
    for (const auto &[time, text] : {std::pair{QTime(9, 5), u"9:05 AM"_s}, std::pair{QTime(0, 0), u"12:00 AM"_s},
                                     std::pair{QTime(14, 30), u"2:30 PM"_s}, std::pair{QTime(12, 0), u"12:00 PM"_s}})
        EXPECT_EQ(C::formatTime(QDateTime(QDate(2025, 1, 1), time)), text);
    EXPECT_EQ(C::readableDate(u"nonsense"_s), u"-"_s);

    // Noon is set in local time and then turned into UTC, so the local day is 5 March in whatever
    // zone the test runs. That keeps "30 hours ago" on 4 March.
    TestClock clock(QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::LocalTime).toUTC());
    const auto at = [](qint64 minutesAgo) {
        return platform::Clock::currentDateTime().addSecs(-60 * minutesAgo).toUTC().toString(Qt::ISODate);
    };
    // Units are cut, not rounded: 90 minutes read "1h ago" and 49 hours "2d ago". 30 hours ago
    // falls on the day before and reads "Yesterday".
    for (const auto &[minutes, text] : {std::pair{30, u"30m ago"_s}, std::pair{90, u"1h ago"_s},
                                        std::pair{30 * 60, u"Yesterday"_s}, std::pair{49 * 60, u"2d ago"_s}}) {
        QJsonObject json = leadJson(1);
        json.insert(u"sdr_last_action_at"_s, at(minutes));
        platform::Locator::instance().put(std::make_unique<C>(QVariantMap{{u"lead"_s, QVariant::fromValue(LinkedinLeadModel::fromJson(json))}}));
        EXPECT_EQ(platform::Locator::instance().find<C>().relativeLastContacted(), text) << minutes;
        // The controller is registered by its type, so it has to go before the next case puts one
        // with another lead in its place.
        platform::Locator::instance().remove<C>();
    }
    const QDateTime local = platform::Clock::currentDateTime().toLocalTime();
    const auto followUp = [](const QDateTime &when) {
        QJsonObject json = leadJson(1);
        json.insert(u"follow_up_at"_s, when.toUTC().toString(Qt::ISODate));
        platform::Locator::instance().put(std::make_unique<C>(QVariantMap{{u"lead"_s, QVariant::fromValue(LinkedinLeadModel::fromJson(json))}}));
        // The text is copied out before the controller that made it is removed.
        const QString shown = platform::Locator::instance().find<C>().formattedFollowUp();
        platform::Locator::instance().remove<C>();
        return shown;
    };
    EXPECT_EQ(followUp(QDateTime(local.date().addDays(1), QTime(14, 30), Qt::LocalTime)), u"Tomorrow, 2:30 PM"_s);
    // 9:05 on the current day gets the full date, not a word such as the one tomorrow gets.
    EXPECT_EQ(followUp(QDateTime(local.date(), QTime(9, 5), Qt::LocalTime)), u"Mar 5, 2025, 9:05 AM"_s);
}
