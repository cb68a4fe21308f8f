// The schedules as a user sees them: the scheduler tab's states, cards and
// switches, and the schedule editor page creating, editing and deleting.

#include "tests/support/shown_icons.h"
#include "tests/app/lead_finder/lead_finder_fixture.h"

#include "app/lists/table/dt_load_error.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/lead_finder/add_schedule_controller.h"
#include "app/lead_finder/desktop/find_leads_analytics.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lead_finder/lead_finder_feature.h"
#include "app/lead_finder/mobile/find_leads_screen.h"
#include "app/lead_finder/mobile/add_schedule_screen.h"
#include "app/lead_finder/mobile/scheduler_tab.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QAbstractButton>
#include <QDir>
#include <QSignalSpy>
#include <QStackedWidget>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Runs the scheduler tab and the schedule editor in a window against scripted answers. Most tests
// script the list through finder(), which returns once schedules and ICPs are loaded, and then
// show the tab with showTab() or the form with showEditor(). Where a state in between matters, the
// answer is delayed: the test checks that state, moves the clock by the delay and checks the end.
// The last test goes through the router instead, so it replaces global state and has to put it
// back at its end.
void schedulerShot(QWidget *page, const QString &name)
{
    saveShot(*page, u"f26b"_s, name);
}

// Lays the fields the cards show over the common sample schedule. Only id 1 gets an ICP name and a
// last run, so a list of ids 1 and 2 has one full card and one that needs the fallback texts.
QJsonObject schedulerStored(qint64 id, const QString &name, const QString &runTime, bool notify)
{
    QJsonObject schedule = findLeadsSchedule(id, true);
    schedule[u"name"_s] = name;
    schedule[u"run_time"_s] = runTime;
    schedule[u"notify"_s] = notify;
    schedule[u"cap"_s] = 40;
    schedule[u"last_found"_s] = 12;
    schedule[u"user_icp"_s] = 4;
    schedule[u"user_icp_name"_s] = id == 1 ? u"SaaS Buyers"_s : QString();
    if (id == 1)
        schedule[u"last_run_at"_s] = u"2025-03-05T14:30:00"_s;
    return schedule;
}

// The default ICP stands second on purpose for the checks: a form that simply took the first entry
// would show Fintech Leaders and fail.
const QJsonObject kSchedulerIcps{
    {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 3}, {u"name"_s, u"Fintech Leaders"_s}},
                              QJsonObject{{u"id"_s, 4}, {u"name"_s, u"SaaS Buyers"_s}, {u"is_default"_s, true}}}}};

} // namespace

TEST(SchedulerTabFormat, RunTimesReadAsTwelveHourTimes)
{
    // Hours past 12 lose 12, so 17:30 gives 05:30 PM, and hour 0 reads as 12 AM. Text without a
    // colon, a part that is no number and an hour past 23 come back unchanged instead of as a
    // wrong time.
    const QList<std::pair<QString, QString>> cases{{u"9:05"_s, u"09:05 AM"_s}, {u"17:30"_s, u"05:30 PM"_s},
                                                   {u"00:00"_s, u"12:00 AM"_s}, {u"noon"_s, u"noon"_s},
                                                   {u"x:30"_s, u"x:30"_s},     {u"25:00"_s, u"25:00"_s}};
    for (const auto &[given, shown] : cases)
        EXPECT_EQ(SchedulerTab::formatRunTime(given), shown) << given.toStdString();
}

class SchedulerTest : public LeadFinderTest
{
protected:
    void SetUp() override
    {
        LeadFinderTest::SetUp();
        // Has to stand before a controller exists, because FindLeadsController starts its loads by
        // itself when it is made. The schedules are left out here, as each test needs its own
        // list.
        backend.answer("GET", u"/find-leads/settings/"_s, Answer::json(QJsonObject{}));
        backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(kSchedulerIcps));
        window->resize(420, 860);
    }

    // Scripts the list first and makes the controller second, so its first load already gets these
    // schedules. That load is one GET, which later counts include: a count of 2 means one more
    // request since.
    FindLeadsController &finder(const QJsonArray &schedules)
    {
        backend.answer("GET", u"/find-leads/schedules/"_s, Answer::json(QJsonObject{{u"results"_s, schedules}}));
        FindLeadsController &controller = FindLeadsController::findOrPut();
        EXPECT_TRUE(waitUntil([&] { return !controller.isLoadingSchedules() && !controller.isLoadingIcps(); }));
        return controller;
    }

    // Adding the tab to the layout makes the window its parent, which then deletes it. The flush
    // lets the tab take in the controller's state before the caller reads it.
    SchedulerTab *showTab(FindLeadsController &controller)
    {
        auto *tab = new SchedulerTab(controller);
        window->layout()->addWidget(tab);
        TestClock::flush();
        return tab;
    }

    // Without a value the form is for a new schedule, with one it edits that schedule. Call
    // finder() first, since a new form takes its default ICP from the loaded list.
    AddScheduleScreen *showEditor(std::optional<FindLeadsScheduleModel> schedule)
    {
        platform::Locator::instance().put(std::make_unique<AddScheduleController>(std::move(schedule)));
        editor = &platform::Locator::instance().find<AddScheduleController>();
        auto *screen = new AddScheduleScreen(*editor);
        window->layout()->addWidget(screen);
        TestClock::flush();
        return screen;
    }

    // Not owned: the locator holds the controller. Null until showEditor() has run.
    AddScheduleController *editor = nullptr;
};

TEST_F(SchedulerTest, WithoutSchedulesTheTabSaysSoAndTheAddButtonOpensANewSchedule)
{
    FindLeadsController &controller = finder(QJsonArray());
    SchedulerTab *tab = showTab(controller);
    // Still empty: the tab asks once more, then shows the empty state.
    ASSERT_TRUE(waitUntil([&] { return tab->state() == SchedulerTab::State::Empty; }));
    // One request from finder() and one from the tab. A third would mean that the tab goes on
    // asking for as long as the list is empty.
    EXPECT_EQ(backend.countOf("GET", u"/find-leads/schedules/"_s), 2);
    EXPECT_TRUE(tab->shownTexts().contains(u"No schedules yet"_s));
    EXPECT_TRUE(tab->shownTexts().contains(u"Scheduled runs will appear here."_s));
    ASSERT_TRUE(tab->addButton()->isVisible());
    QSignalSpy opened(tab, &SchedulerTab::editorRequested);
    tab->addButton()->click();
    ASSERT_EQ(opened.size(), 1);
    // The empty optional is what asks for a new schedule; a click on a card sends the card's
    // schedule in the same signal.
    EXPECT_FALSE(opened.first().first().value<std::optional<FindLeadsScheduleModel>>().has_value());
}

TEST_F(SchedulerTest, AnUnreadableListSaysItFailedAndRetries)
{
    // Sound JSON with a plain number where a schedule object belongs, so the request succeeds and
    // only the reading fails. finder() is of no use here, because it would script a readable list.
    backend.answer("GET", u"/find-leads/schedules/"_s, Answer::raw(R"({"results":[5]})", "application/json"));
    FindLeadsController &controller = FindLeadsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingSchedules() && !controller.schedulesError().isEmpty(); }));
    SchedulerTab *tab = showTab(controller);
    // Waits until no load is running as well, so the good answer scripted below can only be
    // fetched by the Retry button.
    ASSERT_TRUE(waitUntil([&] { return tab->state() == SchedulerTab::State::Failed && !controller.isLoadingSchedules(); }));
    TestClock::flush();
    EXPECT_TRUE(tab->shownTexts().contains(u"Could not load schedules"_s));
    EXPECT_FALSE(tab->shownTexts().contains(u"No schedules yet"_s));
    auto *panel = tab->findChild<DtLoadErrorPanel *>(u"schedulerLoadError"_s);
    ASSERT_TRUE(panel);
    backend.answer("GET", u"/find-leads/schedules/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{schedulerStored(1, u"Weekly SaaS"_s, u"9:05"_s, true)}}}));
    panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return tab->state() == SchedulerTab::State::List; }));
    EXPECT_TRUE(controller.schedulesError().isEmpty());
}

TEST_F(SchedulerTest, CardsShowTheScheduleAndTheSwitchGoesBackWhenRefused)
{
    FindLeadsController &controller =
        finder(QJsonArray{schedulerStored(1, u"Weekly SaaS"_s, u"9:05"_s, true), schedulerStored(2, QString(), u"noon"_s, false)});
    SchedulerTab *tab = showTab(controller);
    ASSERT_EQ(tab->state(), SchedulerTab::State::List);
    const QStringList texts = tab->shownTexts();
    // The second schedule gives the fallbacks: its empty name reads Unnamed Schedule, its time
    // stays noon because it can't be read, and without a last run it says Never.
    for (const QString &expected : {u"Weekly SaaS"_s, u"Unnamed Schedule"_s, u"SaaS Buyers"_s, u"09:05 AM"_s, u"noon"_s,
                                    u"40"_s, u"12"_s, u"On"_s, u"Off"_s, u"Last run: Never"_s}) {
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    }
    // Made with the cards' own helper, so the expected text follows the same formatting on
    // whatever machine the test runs.
    EXPECT_TRUE(texts.contains(u"Last run: "_s + lead_cards::localStamp(QDateTime(QDate(2025, 3, 5), QTime(14, 30)))));
    // Run time, cap, last found and the notify bell, ringing for one card and crossed out for the other.
    for (const QString &icon : {u"clock"_s, u"person_add"_s, u"circle_check"_s, u"bell_ringing"_s, u"bell_off"_s})
        EXPECT_TRUE(test_support::findIcon(tab, icon)) << icon.toStdString();
    schedulerShot(window.get(), u"scheduler_list"_s);

    // The switch moves at once, then back when the server refuses; the card
    // and its switch are the same widgets throughout (the list is not made again).
    backend.answer("PATCH", u"/find-leads/schedules/1/"_s, findLeadsDelayed(Answer::detail(500, u"no"_s), 500));
    QSignalSpy opened(tab, &SchedulerTab::editorRequested);
    QAbstractButton *const cardBefore = tab->card(1);
    QAbstractButton *const switchBefore = tab->activeSwitch(1);
    tab->activeSwitch(1)->click();
    TestClock::flush();
    // The answer is still held back here, so the change was made before the server agreed to it.
    EXPECT_FALSE(controller.schedules().at(0).active);
    EXPECT_FALSE(tab->activeSwitch(1)->isChecked());
    // The switch lies on a card that opens the editor when clicked, so its own click must not
    // reach the card.
    EXPECT_EQ(opened.size(), 0);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", u"/find-leads/schedules/1/"_s) == 1; }));
    clock.advance(500);
    ASSERT_TRUE(waitUntil([&] { return controller.schedules().at(0).active; }));
    TestClock::flush();
    EXPECT_TRUE(tab->activeSwitch(1)->isChecked());
    // Putting the switch back must not count as a new change by the user: a second PATCH here
    // would mean that the way back was sent as well.
    EXPECT_EQ(backend.countOf("PATCH", u"/find-leads/schedules/1/"_s), 1);
    EXPECT_EQ(tab->card(1), cardBefore);
    EXPECT_EQ(tab->activeSwitch(1), switchBefore);

    // The spy was still empty after the switch, so the one signal counted next comes from this
    // click alone.
    tab->card(2)->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first().value<std::optional<FindLeadsScheduleModel>>()->id, 2);
}

// The cards keep the reader's place when the list is read again with one
// schedule more, and when a switch's change is answered.
TEST_F(SchedulerTest, TheCardsKeepTheReadersPlaceAcrossAReload)
{
    QJsonArray stored;
    for (qint64 id = 1; id <= 8; ++id)
        stored.append(schedulerStored(id, u"Schedule %1"_s.arg(id), u"9:05"_s, true));
    FindLeadsController &controller = finder(stored);
    SchedulerTab *tab = showTab(controller);
    ASSERT_EQ(tab->state(), SchedulerTab::State::List);
    // The ninth schedule goes to the end, so the cards the reader is looking at keep their order
    // and only the list's length changes.
    stored.append(schedulerStored(9, u"Schedule 9"_s, u"17:30"_s, false));
    backend.answer("GET", u"/find-leads/schedules/"_s, Answer::json(QJsonObject{{u"results"_s, stored}}));
    EXPECT_TRUE(keepsPlace({.page = tab, .reload = [&] {
                                runTask(controller.fetchSchedules());
                                TestClock::flush();
                            }}));
    ASSERT_EQ(controller.schedules().size(), 9);
    backend.answer("PATCH", u"/find-leads/schedules/4/"_s, Answer::json(QJsonObject{}));
    // Schedule 4 stands at index 3. Its flag going down shows that the click took effect, so a
    // kept place can't come from a click that did nothing.
    EXPECT_TRUE(keepsPlace({.page = tab,
                            .reload = [&] {
                                tab->activeSwitch(4)->click();
                                waitUntil([&] { return backend.countOf("PATCH", u"/find-leads/schedules/4/"_s) == 1; });
                                TestClock::flush();
                            },
                            .landed = [&] { return !controller.schedules().at(3).active; }}));
}

// A schedule of a long name and a long profile name keeps to the list's
// width: the name and the profile's badge are cut with "…", the switch stays in view.
TEST_F(SchedulerTest, ALongScheduleKeepsItsCardWithinTheList)
{
    QJsonObject stored = schedulerStored(1, u"Weekly prospecting of software buyers in the DACH region"_s, u"9:05"_s, true);
    stored[u"user_icp_name"_s] = u"Enterprise software buyers across North America and Western Europe"_s;
    FindLeadsController &controller = finder(QJsonArray{stored});
    SchedulerTab *tab = showTab(controller);
    ASSERT_EQ(tab->state(), SchedulerTab::State::List);
    // Widths and positions are right only after the pending layout events have been handled, and
    // all the checks below measure them.
    QCoreApplication::processEvents();
    QAbstractButton *card = tab->card(1);
    ASSERT_NE(card, nullptr);
    // Takes the card's right edge in window coordinates. A card starting at 16 and 388 wide would
    // end at 404, within the window's 420.
    EXPECT_LE(card->mapTo(window.get(), QPoint(card->width(), 0)).x(), window->width());
    QAbstractButton *toggle = tab->activeSwitch(1);
    EXPECT_LE(toggle->mapTo(window.get(), QPoint(toggle->width(), 0)).x(), window->width());
    // Keyed by text(), which stays the whole string even when the label shows a cut one, so the
    // long names can be looked up as they were stored.
    QHash<QString, ElidedLabel *> shown;
    for (ElidedLabel *label : card->findChildren<ElidedLabel *>())
        shown.insert(label->text(), label);
    ElidedLabel *name = shown.value(stored.value(u"name"_s).toString());
    ElidedLabel *profile = shown.value(stored.value(u"user_icp_name"_s).toString());
    ElidedLabel *frequency = shown.value(stored.value(u"frequency"_s).toString());
    ASSERT_TRUE(name && profile && frequency);
    EXPECT_TRUE(profile->isCut() && profile->shownText().endsWith(u"…"_s));
    EXPECT_TRUE(name->isCut());
    EXPECT_GT(name->width(), 100) << "the name keeps a fair share of the row";
    // The long texts have to give way, not the short one: the frequency stays whole beside the cut
    // badge.
    EXPECT_FALSE(frequency->isCut());
    schedulerShot(window.get(), u"scheduler_long_names"_s);
}

TEST_F(SchedulerTest, APullEmptiesTheListAndShowsTheSpinnerUntilTheReload)
{
    FindLeadsController &controller = finder(QJsonArray{schedulerStored(1, u"Weekly SaaS"_s, u"9:05"_s, true)});
    SchedulerTab *tab = showTab(controller);
    ASSERT_NE(tab->refreshList(), nullptr);
    // Scripted after the tab is up, so only the pull gets this slow and empty list.
    backend.answer("GET", u"/find-leads/schedules/"_s,
                   findLeadsDelayed(Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}), 800));
    tab->refreshList()->pullDown(AppSmartRefresh::kThreshold + 10);
    tab->refreshList()->releasePull();
    TestClock::flush();
    ASSERT_TRUE(waitUntil([&] { return tab->state() == SchedulerTab::State::Loading; }));
    EXPECT_FALSE(tab->addButton()->isVisible());
    // The first GET was finder()'s. The clock is moved only once the pull's own request has
    // arrived, and its answer then ends the spinner.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/find-leads/schedules/"_s) == 2; }));
    clock.advance(800);
    ASSERT_TRUE(waitUntil([&] { return tab->state() == SchedulerTab::State::Empty; }));
}

TEST_F(SchedulerTest, ANewScheduleTakesTheDefaultIcpAndIsCreatedAfterItsName)
{
    finder(QJsonArray());
    AddScheduleScreen *screen = showEditor(std::nullopt);
    EXPECT_EQ(screen->title(), u"New schedule"_s);
    // A schedule not yet saved has nothing to delete, so the button is not made at all.
    EXPECT_EQ(screen->deleteButton(), nullptr);
    EXPECT_EQ(screen->tileText(u"icp"_s), u"SaaS Buyers (Default)"_s);
    EXPECT_EQ(screen->tileText(u"frequency"_s), u"Daily"_s);
    EXPECT_EQ(screen->tileText(u"day"_s), u"Every day"_s);
    EXPECT_EQ(screen->tileText(u"time"_s), u"09:00"_s);
    EXPECT_EQ(screen->saveButton()->title(), u"Create schedule"_s);
    schedulerShot(window.get(), u"schedule_editor_new"_s);
    // The four destination tiles stand 3.2 times as wide as they are high.
    for (const QString &value : {u"contacts"_s, u"deals"_s, u"assign"_s, u"sequence"_s}) {
        QAbstractButton *tile = screen->destinationTile(value);
        ASSERT_NE(tile, nullptr) << value.toStdString();
        // A tile 192 wide should be 60 high, as 192 / 3.2 = 60. One pixel either way is allowed
        // because widget sizes are whole numbers.
        EXPECT_NEAR(tile->width() / 3.2, tile->height(), 1.0) << value.toStdString();
    }

    // Weekly, then Wednesday; choosing Weekly again keeps the day.
    screen->pickFrequency();
    ASSERT_TRUE(pickInSheet(u"Weekly"_s));
    // Leaving Daily makes "Every day" meaningless, so the form falls to the first weekday until
    // the user picks another.
    EXPECT_EQ(screen->tileText(u"day"_s), u"Monday"_s);
    screen->pickDay();
    ASSERT_TRUE(pickInSheet(u"Wednesday"_s));
    screen->pickFrequency();
    ASSERT_TRUE(pickInSheet(u"Weekly"_s));
    EXPECT_EQ(screen->tileText(u"day"_s), u"Wednesday"_s);
    screen->destinationTile(u"contacts"_s)->click();
    EXPECT_EQ(editor->destination(), u"contacts"_s);

    // A blank name is refused under the field.
    screen->nameField()->setText(u"   "_s);
    editor->nameController.set(u"   "_s);
    screen->save();
    TestClock::flush();
    EXPECT_EQ(screen->nameField()->shownError(), u"Required"_s);
    // The blank name is refused in the form, before anything is sent.
    EXPECT_EQ(backend.countOf("POST", u"/find-leads/schedules/"_s), 0);

    backend.answer("POST", u"/find-leads/schedules/"_s, Answer::json(schedulerStored(9, u"Berlin CTOs"_s, u"9:00"_s, true), 201));
    backend.answer("GET", u"/find-leads/schedules/"_s,
                   findLeadsDelayed(Answer::json(QJsonObject{{u"results"_s, QJsonArray{schedulerStored(9, u"Berlin CTOs"_s, u"9:00"_s, true)}}}), 600));
    QSignalSpy closed(screen, &AddScheduleScreen::closed);
    // The spaces at both ends are there to be trimmed: the request read below has to hold the bare
    // name.
    editor->nameController.set(u" Berlin CTOs "_s);
    screen->save();
    // finder() made the first GET, so the second is the reload that follows the POST. It is held
    // back for 600 ms to show that the page waits for it before closing.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/find-leads/schedules/"_s) == 2; }));
    EXPECT_EQ(closed.size(), 0); // not before the list came back
    clock.advance(600);
    ASSERT_TRUE(waitUntil([&] { return closed.size() == 1; }));
    const QJsonObject sent = bodyOf(backend.requestsTo("POST", u"/find-leads/schedules/"_s).first());
    EXPECT_EQ(sent.value(u"name"_s).toString(), u"Berlin CTOs"_s);
    // The id of the default ICP, which nobody picked here: what the form chose by itself has to
    // reach the request too.
    EXPECT_EQ(sent.value(u"user_icp"_s).toInt(), 4);
    EXPECT_EQ(sent.value(u"frequency"_s).toString(), u"Weekly"_s);
    EXPECT_EQ(sent.value(u"day"_s).toString(), u"Wednesday"_s);
    EXPECT_EQ(sent.value(u"destination"_s).toString(), u"contacts"_s);
    EXPECT_TRUE(toastTexts().contains(u"Schedule created"_s));
}

// The editor keeps the name being typed and the reader's place at the foot
// of the form while a refused save is answered.
TEST_F(SchedulerTest, TheEditorKeepsTheTypedNameAcrossARefusedSave)
{
    finder(QJsonArray());
    // Lower than in the other tests, so that the form has a foot to scroll down to.
    window->resize(420, 520);
    AddScheduleScreen *screen = showEditor(std::nullopt);
    backend.answer("POST", u"/find-leads/schedules/"_s, findLeadsDelayed(Answer::detail(500, u"down"_s), 100));
    // Designated initialisers have to follow the order in which the struct declares its members,
    // so keep to this order when adding one.
    EXPECT_TRUE(keepsPlace({.page = screen,
                            .field = screen->nameField(),
                            .typed = u"Berlin CTOs"_s,
                            .reload = [&] {
                                screen->save();
                                waitUntil([&] { return backend.countOf("POST", u"/find-leads/schedules/"_s) == 1; });
                                clock.step(100);
                                waitUntil([&] { return !editor->saving(); });
                            },
                            .at = 1,
                            .landed = [&] { return toastTexts().contains(u"Failed to create schedule"_s); }}));
}

TEST_F(SchedulerTest, ATileValueIsCutToTheTilesWidthAndReadsWholeInItsTip)
{
    FindLeadsController &controller = finder(QJsonArray());
    UserIcpModel longIcp;
    longIcp.id = 12;
    longIcp.name = u"Enterprise software buyers across North America and Western Europe"_s;
    // Replaces the loaded ICPs before the editor is made. The new one is not marked as default, so
    // its tile must read without the suffix.
    controller.userIcps.assignAll({longIcp});
    AddScheduleScreen *screen = showEditor(std::nullopt);
    editor->icpId.set(12);
    TestClock::flush();
    auto *value = screen->tile(u"icp"_s)->findChild<ElidedLabel *>(u"tileValue"_s);
    ASSERT_NE(value, nullptr);
    // tileText() gives the whole value, so it says nothing about cutting; that is checked on the
    // label itself.
    EXPECT_EQ(screen->tileText(u"icp"_s), longIcp.name);
    // At the small screen's width the name is cut with "…", measured at the
    // tile's own width, and its tip holds it whole.
    EXPECT_TRUE(value->isCut());
    EXPECT_TRUE(value->shownText().endsWith(u"…"_s));
    EXPECT_EQ(value->toolTip(), longIcp.name);
    // Guards against a label squeezed to almost nothing, which would also be cut and end in "…".
    EXPECT_GT(value->width(), 200);
    // Measured in the label's own font: the cut text, its "…" included, has to fit the space
    // inside the label.
    EXPECT_LE(value->fontMetrics().horizontalAdvance(value->shownText()), value->contentsRect().width());
    // A wider page gives it room: the whole name shows, uncut.
    window->resize(1280, 860);
    TestClock::flush();
    EXPECT_FALSE(value->isCut());
    EXPECT_EQ(value->shownText(), longIcp.name);
}

TEST_F(SchedulerTest, AnEditedScheduleIsDeletedOnlyAfterConfirming)
{
    FindLeadsController &controller = finder(QJsonArray{schedulerStored(1, u"Weekly SaaS"_s, u"9:05"_s, true)});
    // A copy, so the unknown ICP below goes to the editor alone and the controller's list stays as
    // loaded.
    FindLeadsScheduleModel stored = controller.schedules().first();
    stored.userIcp = 77; // an ICP the list lacks
    AddScheduleScreen *screen = showEditor(stored);
    EXPECT_EQ(screen->title(), u"Edit schedule"_s);
    EXPECT_EQ(screen->saveButton()->title(), u"Save changes"_s);
    EXPECT_EQ(screen->tileText(u"icp"_s), u"Select ICP"_s);
    // The tile can't name ICP 77 and asks for a choice, but the request still carries the id.
    // Saving some other change therefore does not lose the schedule's ICP.
    EXPECT_EQ(editor->body().toJsonObject().value(u"user_icp").toInteger(), 77);
    schedulerShot(window.get(), u"schedule_editor_edit"_s);

    backend.answer("DELETE", u"/find-leads/schedules/1/"_s, Answer::noContent());
    QSignalSpy closed(screen, &AddScheduleScreen::closed);
    // Finds a visible button by its text in this window. The editor's bottom bar is left out,
    // since a button there with the same text could be taken for the dialog's.
    const auto dialogButton = [this](const QString &text) -> QAbstractButton * {
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->text() == text && button->window() == window.get() &&
                button->parentWidget() && button->parentWidget()->objectName() != u"scheduleBottomBar"_s)
                return button;
        }
        return nullptr;
    };
    screen->deleteButton()->click();
    settleAnimations();
    QAbstractButton *cancel = nullptr;
    // The lookup is repeated and stored inside the condition, so the pointer is set as soon as the
    // dialog shows its button. The wait fails if that never happens.
    ASSERT_TRUE(waitUntil([&] { return (cancel = dialogButton(u"Cancel"_s)) != nullptr; }));
    schedulerShot(window.get(), u"schedule_delete_dialog"_s);
    cancel->click();
    settleAnimations();
    // Cancelling must leave the backend alone; opening the dialog has sent nothing either.
    EXPECT_EQ(backend.countOf("DELETE", u"/find-leads/schedules/1/"_s), 0);

    screen->deleteButton()->click();
    settleAnimations();
    QAbstractButton *confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirm = dialogButton(u"Delete"_s)) != nullptr; }));
    confirm->click();
    ASSERT_TRUE(waitUntil([&] { return closed.size() == 1; }));
    // The backend would still list schedule 1 if it were asked, so an empty list means that the
    // controller took the schedule out itself.
    EXPECT_TRUE(controller.schedules().isEmpty());
    EXPECT_TRUE(toastTexts().contains(u"Schedule deleted"_s));
}

TEST_F(SchedulerTest, TheSchedulerTabOpensTheEditorRouteForANewOrAStoredSchedule)
{
    backend.answer("GET", u"/find-leads/schedules/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{schedulerStored(1, u"Weekly SaaS"_s, u"9:05"_s, true)}}}));
    // Drops what was registered so far, so the feature's own registrations below are the ones in
    // force, as in the running app.
    platform::Locator::instance().reset();
    registerLeadFinderFeature();
    // Declared before the router that shows its pages in it. Locals are destroyed in reverse
    // order, so the host outlives the router.
    QStackedWidget host;
    host.resize(420, 860);
    platform::Router *before = platform::Router::instance();
    platform::Router routes(AppPages::routeDefinitions(), &host);
    // Without a transition the new page is in place at once, so currentPage() can be read right
    // after a move.
    routes.setTransitionDuration(0);
    platform::Router::setInstance(&routes);

    ASSERT_TRUE(routes.toNamed(u"/find-leads"_s));
    auto *screen = qobject_cast<FindLeadsScreen *>(routes.currentPage());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(FindLeadsScreen::tabTitles().at(FindLeadsScreen::kSchedulerTab), u"Scheduler"_s);
    // The desktop controllers wait until something asks for them.
    auto &locator = platform::Locator::instance();
    EXPECT_TRUE(locator.isRegistered<FindLeadsAnalyticsDesktopController>());
    EXPECT_EQ(backend.countOf("GET", u"/find-leads/analytics/"_s), 0);

    screen->selectTab(FindLeadsScreen::kSchedulerTab);
    SchedulerTab *tab = screen->schedulerTab();
    // A card can be there only once the list has been loaded and drawn, so this one wait covers
    // both.
    ASSERT_TRUE(waitUntil([&] { return tab->card(1) != nullptr; }));
    tab->card(1)->click();
    settleAnimations();
    auto *editor = qobject_cast<AddScheduleScreen *>(routes.currentPage());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), u"Edit schedule"_s);
    EXPECT_EQ(editor->nameField()->text(), u"Weekly SaaS"_s);
    routes.back();
    settleAnimations();
    // Leaving the page has to drop its controller. If it stayed, the next editor could open on the
    // schedule edited before.
    EXPECT_FALSE(locator.isRegistered<AddScheduleController>());

    tab->addButton()->click();
    settleAnimations();
    editor = qobject_cast<AddScheduleScreen *>(routes.currentPage());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), u"New schedule"_s);
    // An empty name proves a new controller; the earlier one would still say Weekly SaaS.
    EXPECT_EQ(editor->nameField()->text(), QString());

    // The router above is a local of this test, so the global pointer must be set back before it
    // goes. The registrations and routes are cleared after that, so that the next test starts
    // without them.
    platform::Router::setInstance(before);
    locator.reset();
    AppPages::clearPages();
    DependencyCatalog::clear();
}
