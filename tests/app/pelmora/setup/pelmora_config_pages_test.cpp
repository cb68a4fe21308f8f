// The Settings tab and the three configuration editors: the automation
// switch, what the schedule, targeting and test mode saves send, and what
// each shows when it opens.

#include "tests/app/pelmora/setup/pelmora_setup_fixture.h"

#include "tests/support/shown_icons.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/pelmora/ui/pelmora_widgets.h"
#include "app/pelmora/ui/setup/pelmora_config_screens.h"
#include "app/pelmora/ui/tabs/setup_settings_tab.h"
#include "app/ui_kit/overlay/time_zone_picker_field.h"

#include <QCheckBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

// Drives the Settings tab and the three configuration pages against a loopback backend. A test
// fills configJson, calls started(), shows the tab or pushes a page, works widgets found by their
// object names, and then compares toasts and the raw PATCH body. Both the stored record and the
// backend's answers belong to the test, so a change to configJson after started() is followed by
// serveLists(). Delayed answers arrive by stepping the test clock, which lets a test look at a
// page while its save is still running.
class PelmoraConfigPagesTest : public PelmoraSetupTest
{
protected:
    // The 3 matches the id the tests below put in configJson, so a PATCH to some other record
    // would not be counted.
    static inline const QString kRecord = u"/outreach/config/3/"_s;

    // Page needs a default constructor. The pointer comes from the fixture's lookup, not from the
    // new expression, so a page that never got pushed shows up as null; several tests assert it
    // before use.
    template <class Page>
    Page *open()
    {
        window->show();
        pelmora_setup::pushPage(window.get(), new Page);
        return pushed<Page>();
    }

    // Only starts the save. Callers wait for a toast or a request count before they read the
    // result.
    void save(QWidget *page) { page->findChild<QToolButton *>(u"pelmoraSaveButton"_s)->click(); }
    // Returns raw bytes, so a comparison also covers key order and the exact spelling of values.
    // constLast() needs at least one recorded PATCH, hence the wait before each use.
    QByteArray lastPatch() const { return backend.requestsTo("PATCH", kRecord).constLast().body; }
};

TEST_F(PelmoraConfigPagesTest, TheAutomationSwitchSavesAndFollowsTheStoredValue)
{
    PelmoraV2Controller &c = started();
    auto *tab = show(new PelmoraV2SettingsTab(c));
    auto *toggle = tab->findChild<QCheckBox *>(u"automationSwitch"_s);
    EXPECT_FALSE(toggle->isChecked());
    Answer slow = Answer::json(QJsonObject{{u"id"_s, 3}});
    // The delay holds the answer back long enough to see the saving state.
    slow.delay = std::chrono::milliseconds(500);
    backend.answer("PATCH", kRecord, slow);
    // Must change before the click: the PATCH answer carries only an id, so the switch can learn
    // the new state only from the reload after the save.
    configJson.insert(u"active"_s, true);
    serveLists();
    toggle->click();
    EXPECT_TRUE(tab->isSaving());
    EXPECT_FALSE(toggle->isVisibleTo(window.get())) << "a spinner stands in while it saves";
    // The request has to arrive first; the 600 ms step then covers the 500 ms delay of its answer.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", kRecord) == 1; }));
    clock.step(600);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Automation enabled"_s); }));
    EXPECT_EQ(lastPatch(), R"({"active":true})");
    EXPECT_TRUE(toggle->isChecked()) << "the reloaded configuration says on";

    // configJson still says active, so after this refusal the switch has to come back to checked
    // although the click unchecked it.
    backend.answer("PATCH", kRecord, Answer::detail(400, u"no"_s));
    toggle->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to update automation"_s); }));
    EXPECT_EQ(lastPatch(), R"({"active":false})");
    EXPECT_TRUE(toggle->isChecked()) << "a failed save shows the stored value again";
    for (const QString &icon : {u"power"_s, u"clock"_s, u"tune"_s, u"flask"_s})
        EXPECT_TRUE(test_support::findIcon(tab, icon)) << icon.toStdString();
    shoot(u"settings_tab"_s);
}

// The tab outlives the workspace's controller while a switch is saved: the
// answer then tells its outcome and reads no controller that is gone.
TEST_F(PelmoraConfigPagesTest, TheSwitchsAnswerAfterTheControllerWentReadsNothingOfIt)
{
    PelmoraV2Controller &c = started();
    auto *tab = show(new PelmoraV2SettingsTab(c));
    Answer slow = Answer::json(QJsonObject{{u"id"_s, 3}});
    slow.delay = std::chrono::milliseconds(500);
    backend.answer("PATCH", kRecord, slow);
    tab->findChild<QCheckBox *>(u"automationSwitch"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", kRecord) == 1; }));
    // The request is in flight here and its answer is 500 ms away. From this line on c refers to a
    // controller that is gone and must not be used.
    platform::Locator::instance().remove<PelmoraV2Controller>();
    clock.step(600);
    ASSERT_TRUE(waitUntil([&] { return !tab->isSaving(); }));
    // The switch is back in place of the spinner, so the late answer also ended the saving look.
    EXPECT_TRUE(tab->findChild<QCheckBox *>(u"automationSwitch"_s)->isVisibleTo(window.get()));
}

TEST_F(PelmoraConfigPagesTest, WithoutAConfigurationNothingIsSent)
{
    configJson = {};
    PelmoraV2Controller &c = started();
    auto *tab = show(new PelmoraV2SettingsTab(c));
    tab->findChild<QCheckBox *>(u"automationSwitch"_s)->click();
    // The list is built in full before the loop body runs, so all three pages are open before the
    // first save is clicked.
    for (QWidget *page : std::initializer_list<QWidget *>{open<PelmoraV2ScheduleScreen>(), open<PelmoraV2TargetingScreen>(),
                                                          open<PelmoraV2TestModeScreen>()})
        save(page);
    // A count of zero proves something only once queued work has had its turn.
    TestClock::flush();
    EXPECT_EQ(backend.countOf("PATCH", kRecord), 0);
    EXPECT_TRUE(toastTexts().isEmpty());
    // The click checked the switch; with no record to save to, it must fall back to unchecked.
    EXPECT_FALSE(tab->findChild<QCheckBox *>(u"automationSwitch"_s)->isChecked());
}

TEST_F(PelmoraConfigPagesTest, TheScheduleOpensFromTheConfigurationAndSavesTenKeys)
{
    // The values are picked so that any rewriting shows: an unknown zone, a time without seconds,
    // a limit of 0, modes and days in mixed case, and no window_end at all.
    configJson = QJsonObject{{u"id"_s, 3},
                             {u"timezone"_s, u"Mars/Olympus"_s},
                             {u"enrich_time"_s, u"09:00:00"_s},
                             {u"window_start"_s, u"09:00"_s},
                             {u"max_companies"_s, 0},
                             {u"max_emails"_s, 120},
                             {u"max_people_per_company"_s, 2},
                             {u"discovery_mode"_s, u"MANUAL"_s},
                             {u"send_mode"_s, u"auto"_s},
                             {u"run_days"_s, QJsonArray{u"MON"_s, u"Wed"_s}}};
    started();
    auto *page = open<PelmoraV2ScheduleScreen>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->findChild<AppTextField *>(u"maxCompanies"_s)->text(), QString()) << "0 shows the hint";
    EXPECT_EQ(page->findChild<TimeZonePickerField *>(u"scheduleTimezone"_s)->shownText(), u"Mars/Olympus"_s);
    EXPECT_EQ(page->discoveryMode(), u"Manual"_s);
    EXPECT_TRUE(page->findChild<QPushButton *>(u"runDayMon"_s)->isChecked());
    EXPECT_FALSE(page->findChild<QWidget *>(u"holdNote"_s)->isVisibleTo(window.get()));
    // Each mode is a two-segment switch: the segment of the chosen label is
    // the selected one.
    auto *sending = page->findChild<TabSwitcher *>(u"sendMode"_s);
    ASSERT_TRUE(sending);
    // Index 0 is the automatic mode and index 1 is holding; for discovery, the stored upper-case
    // MANUAL still selects index 1.
    EXPECT_EQ(sending->selectedIndex(), 0);
    EXPECT_EQ(page->findChild<TabSwitcher *>(u"discoveryMode"_s)->selectedIndex(), 1);
    page->findChild<QAbstractButton *>(u"sendMode_Hold for me"_s)->click();
    EXPECT_EQ(sending->selectedIndex(), 1);
    // Checks the drawn look of both segments as well as the index, since the two could drift
    // apart.
    EXPECT_TRUE(sending->segment(1)->isSelectedLook() && !sending->segment(0)->isSelectedLook());
    EXPECT_TRUE(page->findChild<QWidget *>(u"holdNote"_s)->isVisibleTo(window.get()));
    // The order of clicks decides the order sent: mon, wed gains fri, loses mon, then gets mon
    // back at the end, giving wed, fri, mon.
    page->findChild<QPushButton *>(u"runDayFri"_s)->click();
    page->findChild<QPushButton *>(u"runDayMon"_s)->click();
    page->findChild<QPushButton *>(u"runDayMon"_s)->click();
    // Stands in for the picker dialog, which would otherwise wait for a user; returning 9:05 acts
    // as the user's choice.
    pelmora_setup::setTimePickerForTests([](QTime initial) {
        EXPECT_EQ(initial, QTime(9, 0)) << "the picker opens at the field's time";
        return std::optional<QTime>(QTime(9, 5));
    });
    emit page->findChild<AppTextField *>(u"windowStart"_s)->tapped();
    ASSERT_TRUE(waitUntil([&] { return page->findChild<AppTextField *>(u"windowStart"_s)->text() == u"09:05"_s; }));
    EXPECT_TRUE(test_support::findIcon(page, u"clock"_s)) << "the time fields' clock";
    shoot(u"schedule_screen"_s);

    backend.answer("PATCH", kRecord, Answer::json(QJsonObject{{u"id"_s, 3}}));
    save(page);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Schedule settings updated"_s); }));
    // Nine keys go out, window_end being absent. The empty companies field still sends its stored
    // 0, MANUAL keeps its capitals, and the picked 09:05 gains seconds.
    EXPECT_EQ(lastPatch(), R"({"timezone":"Mars/Olympus","enrich_time":"09:00:00","window_start":"09:05:00",)"
                           R"("max_companies":0,"max_emails":120,"max_people_per_company":2,"discovery_mode":"MANUAL",)"
                           R"("send_mode":"hold","run_days":["wed","fri","mon"]})")
        << "the picked values as picked, the rest as stored (no window end the record lacks)";
}

TEST_F(PelmoraConfigPagesTest, RunOnChipsBlendTheirLookOverTheChange)
{
    configJson = QJsonObject{{u"id"_s, 3}, {u"run_days"_s, QJsonArray{u"mon"_s, u"wed"_s}}};
    started();
    auto *page = open<PelmoraV2ScheduleScreen>();
    ASSERT_TRUE(page);
    // Reads the blend of one chip's look, where 0 is unselected and 1 is selected. The day is the
    // chip's label, which also ends its object name.
    const auto shownOf = [page](const QString &day) {
        return page->findChild<QPushButton *>(u"runDay"_s + day)->findChild<PelmoraChipLook *>()->shown();
    };
    const QStringList days{u"Every day"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s};
    const auto shownNow = [&] {
        QList<qreal> out;
        for (const QString &day : days)
            out.append(shownOf(day));
        return out;
    };
    EXPECT_EQ(shownNow(), (QList<qreal>{0, 1, 0, 1})) << "opened, the chips show their days at once";

    // "Every day" takes the place of the two days: it blends in as they blend out.
    page->findChild<QPushButton *>(u"runDayEvery day"_s)->click();
    EXPECT_EQ(page->runDays(), QStringList{u"Every day"_s});
    // The choice has already changed but no clock time has passed, so the look still shows the old
    // days.
    EXPECT_EQ(shownNow(), (QList<qreal>{0, 1, 0, 1}));
    clock.step(80);
    // 80 ms is half of the blend: 0.5 each way, finished at 160 ms. Tue takes no part and must
    // stay at 0.
    EXPECT_EQ(shownNow(), (QList<qreal>{0.5, 0.5, 0, 0.5}));
    clock.step(80);
    EXPECT_EQ(shownNow(), (QList<qreal>{1, 0, 0, 0}));
    EXPECT_TRUE(page->findChild<QPushButton *>(u"runDayEvery day"_s)->isChecked());
    EXPECT_FALSE(page->findChild<QPushButton *>(u"runDayMon"_s)->isChecked());
}

TEST_F(PelmoraConfigPagesTest, TargetingPillsPreviewTheRolesAndTheTextGoesAsTyped)
{
    configJson = QJsonObject{{u"id"_s, 3}, {u"prompt"_s, u"SaaS"_s}, {u"roles"_s, u"CTO"_s}};
    started();
    auto *page = open<PelmoraV2TargetingScreen>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->parsedRoles(), QStringList{u"CTO"_s});
    // Splitting at commas gives four pieces, two of them blank; the blank ones get no chip, which
    // leaves CTO and VP Sales.
    type(page, u"targetingRoles"_s, u" CTO,, VP Sales ,"_s);
    EXPECT_EQ(page->findChildren<QLabel *>(u"roleChip"_s).size(), 2);
    shoot(u"targeting_screen"_s);
    backend.answer("PATCH", kRecord, Answer::detail(500, u"no"_s));
    save(page);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to save targeting settings"_s); }));
    // Only the outer blanks are trimmed. The double comma and the trailing one are sent as typed,
    // unlike in the preview.
    EXPECT_EQ(lastPatch(), R"({"prompt":"SaaS","roles":"CTO,, VP Sales ,"})");
    EXPECT_TRUE(pushed<PelmoraV2TargetingScreen>()) << "the entries stay for another try";
}

TEST_F(PelmoraConfigPagesTest, AnEmptyOverrideClearsTestModeAndALateAnswerIsDropped)
{
    configJson = QJsonObject{{u"id"_s, 3}, {u"override_email"_s, u"qa@example.com"_s}};
    started();
    auto *page = open<PelmoraV2TestModeScreen>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->findChild<AppTextField *>(u"overrideEmail"_s)->text(), u"qa@example.com"_s);
    // Blanks alone count as empty, and an empty override is sent as null, not as an empty string.
    type(page, u"overrideEmail"_s, u"   "_s);
    backend.answer("PATCH", kRecord, Answer::json(QJsonObject{{u"id"_s, 3}}));
    save(page);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Test mode settings updated"_s); }));
    EXPECT_EQ(lastPatch(), R"({"override_email":null})");

    // Closed before the answer: no message.
    clock.step(3000);
    // The first save's toast must be gone, or the final check for no toasts would fail on it.
    ASSERT_TRUE(settleAnimations());
    ASSERT_TRUE(toastTexts().isEmpty());
    Answer late = Answer::json(QJsonObject{{u"id"_s, 3}});
    late.delay = std::chrono::milliseconds(2000);
    backend.answer("PATCH", kRecord, late);
    auto *again = open<PelmoraV2TestModeScreen>();
    type(again, u"overrideEmail"_s, u" qa2@example.com "_s);
    save(again);
    // The first save made one PATCH, so the second brings the count to 2. The page may close only
    // after its request has gone out.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", kRecord) == 2; }));
    EXPECT_EQ(lastPatch(), R"({"override_email":"qa2@example.com"})");
    pelmora_setup::closePage(again);
    clock.step(2500);
    // Makes sure the late answer was really sent; otherwise the absence of a toast would prove
    // nothing.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() >= backend.requests().size(); }));
    TestClock::flush();
    EXPECT_TRUE(toastTexts().isEmpty()) << toastTexts().join(u'|').toStdString();
}
