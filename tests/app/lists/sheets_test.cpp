// The bottom sheets and pickers: the list sheets' result order, search and
// height, the paged picker's merge, has-more and stale-load guard and its
// confirm handlers, the create-list and remark sheets and the picker field.

#include "tests/app/lists/sheets_fixture.h"

#include "app/lists/sheets/create_list_bottom_sheet.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/sheets/update_remark_bottom_sheet.h"
#include "app/ui_kit/pick_multi.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "platform/clock/delay.h"
#include "tests/support/test_clock.h"
#include "tests/support/keeps_place.h"

#include <memory>
#include <QCoroTimer>
#include <QAbstractButton>
#include <QLabel>
#include <QSet>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {

// Serves as the label function for lists of plain strings: an item is its own label, so
// shownLabels() can be compared directly with the strings handed in.
QString same(const QString &text)
{
    return text;
}

// The list comes in by value so that the coroutine frame owns it while it waits; a reference to a
// caller's temporary would dangle by the time the delay ends.
QCoro::Task<QStringList> delayedList(QStringList list, int ms)
{
    // In tests that hold a TestClock this wait ends when the clock is stepped far enough, so the
    // answer lands at a chosen moment.
    co_await platform::delay(ms);
    co_return list;
}

// The smallest item the paged picker can work with: the tests label rows by name and hold
// selections by id, so two records with one name would still be told apart.
struct Record {
    int id = 0;
    QString name;
};

// A paged loader over a scripted list of pages that records every call.
struct FakeLoader {
    // Filled when a load starts, before its delay, so it also counts loads that are still waiting
    // and loads that go on to fail.
    QList<std::pair<int, QString>> calls;
    // Has no default: a test must set it before a load succeeds, since calling an empty
    // std::function throws. Failing loads return before they reach it.
    std::function<QList<Record>(int page, const QString &search)> page;
    // Decided per call from the page and the search, so that one answer can be made to arrive
    // later than another one asked for after it.
    std::function<int(int page, const QString &search)> delayMs = [](int, const QString &) { return 5; };
    bool failing = false;
    // A load still waiting when the test ends finds the loader gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Waiting coroutines hold their own shared copy of the flag, so they can still read it after
    // this object is destroyed and learn that their self pointer no longer holds.
    ~FakeLoader() { *alive = false; }

    // The returned function keeps a plain pointer to this object, so the loader must stay where it
    // is, neither copied nor moved, and must be alive whenever a page is asked for.
    PageFetch<Record> loader()
    {
        return [this](int page, QString search) { return load(this, page, std::move(search)); };
    }

    // A static coroutine with self as a parameter, not a coroutine lambda: parameters are kept in
    // the coroutine frame, while a lambda's captures live in the lambda object and could be gone
    // when the wait ends.
    static QCoro::Task<LoadResult<QList<Record>>> load(FakeLoader *self, int page, QString search)
    {
        self->calls.append({page, search});
        // Must be taken before the wait. Afterwards self may already point to a destroyed loader,
        // and self->alive could not be read.
        const std::shared_ptr<bool> alive = self->alive;
        co_await platform::delay(self->delayMs(page, search));
        // Has to come before any further use of self; the checks and the page lookup below all go
        // through that pointer.
        if (!*alive)
            co_return LoadResult<QList<Record>>::failed(u"gone"_s);
        // Both switches are read after the delay, so a test that changes them while a load waits
        // changes how that load ends.
        if (self->failing || self->failingPages.contains(page))
            co_return LoadResult<QList<Record>>::failed(u"boom"_s);
        co_return LoadResult<QList<Record>>::loaded(self->page(page, search));
    }
    // Fails chosen pages while the others still load, where failing turns down every page.
    // Removing a page from the set lets a retry of it succeed.
    QSet<int> failingPages; // these pages fail while listed
};

// Ids count up from first and appear in the labels, so a label tells where its row came from:
// records(50, 3, "word") gives "word 50", "word 51" and "word 52".
QList<Record> records(int first, int count, const QString &prefix = u"Item"_s)
{
    QList<Record> out;
    for (int i = 0; i < count; ++i)
        out.append({first + i, u"%1 %2"_s.arg(prefix).arg(first + i)});
    return out;
}

} // namespace

// The height is the factor's share of the window less the keyboard, with a floor of 200 that
// itself yields to the factor's share. 700 × 0.4 gives 280 and 1000 × 0.4 − 100 gives 300.
TEST(BottomSheetHeightTest, FollowsTheFactorLessTheKeyboardButNotBelow200)
{
    EXPECT_EQ(bottomSheetHeight(700, 0.4), 280);
    // 280 − 100 would leave 180, so the floor of 200 takes over.
    EXPECT_EQ(bottomSheetHeight(700, 0.4, 100), 200);
    EXPECT_EQ(bottomSheetHeight(1000, 0.4, 100), 300);
    // 400 × 0.4 is 160, already under the floor; the floor does not raise the sheet above the
    // share the factor gives it.
    EXPECT_EQ(bottomSheetHeight(400, 0.4), 160) << "never taller than the factor allows";
}

class CustomBottomSheetTest : public SheetsTest
{
protected:
    platform::OverlayHost *overlay() const { return platform::OverlayHost::of(window.get()); }
};

// With no items both calls finish by themselves: nobody taps anything here, so runTask could not
// return if a sheet were waiting for an answer.
TEST_F(CustomBottomSheetTest, AnEmptyListOpensNoSheet)
{
    CustomBottomSheet::SingleOptions<QString> withSearch;
    // Even a search that would find something does not make an empty list worth opening.
    withSearch.onSearch = [](QString) { return delayedList({u"x"_s}, 1); };
    EXPECT_FALSE(runTask(CustomBottomSheet::showSingle<QString>(window.get(), same, {}, u"Pick"_s, withSearch)));
    EXPECT_FALSE(runTask(CustomBottomSheet::showMulti<QString>(window.get(), same, {}, {}, u"Pick"_s)));
    EXPECT_EQ(overlay()->layerCount(), 0);
}

// The calls follow one pattern used throughout: start the task and keep it, drive the sheet it
// opened, then let runTask carry it to its result. Running the task first would wait for a tap
// that has not been made.
TEST_F(CustomBottomSheetTest, SinglePicksTheTappedItemAndCloseGivesNothing)
{
    auto picking = CustomBottomSheet::showSingle<QString>(window.get(), same, {u"Low"_s, u"High"_s}, u"Priority"_s);
    PickListSheet *sheet = waitFor<PickListSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->shownLabels(), (QStringList{u"Low"_s, u"High"_s}));
    EXPECT_FALSE(sheet->searchField()) << "no search without onSearch";
    click(sheet->row(1));
    EXPECT_EQ(runTask(std::move(picking)), std::optional<QString>(u"High"_s));

    auto closing = CustomBottomSheet::showSingle<QString>(window.get(), same, {u"Low"_s}, u"Priority"_s);
    ASSERT_TRUE(waitUntil([&] { return overlay()->layerCount() == 1; }));
    // Takes the last sheet found, because the one dismissed above can still be a child of the
    // window.
    click(window->findChildren<PickListSheet *>().last()->closeButton());
    EXPECT_FALSE(runTask(std::move(closing)).has_value());
}

// The result follows the order of ticking, not the order of the rows. Starting from C, ticking B
// and then A gives C, B, A, although the rows read A, B, C.
TEST_F(CustomBottomSheetTest, DoneGivesTheInitialSelectionThenTheTicksInOrder)
{
    const QStringList items{u"A"_s, u"B"_s, u"C"_s};
    auto first = CustomBottomSheet::showMulti<QString>(window.get(), same, items, {u"C"_s}, u"Tags"_s);
    PickListSheet *sheet = waitFor<PickListSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isTicked(2));
    // The opening animation has to be over before the picture is taken, or the shot would differ
    // from run to run.
    settleAnimations();
    shot(window.get(), u"multi_sheet"_s);
    click(sheet->row(1));
    click(sheet->row(0));
    click(sheet->doneButton());
    EXPECT_EQ(runTask(std::move(first)), std::optional<QStringList>({u"C"_s, u"B"_s, u"A"_s}));

    auto again = CustomBottomSheet::showMulti<QString>(window.get(), same, items, {u"C"_s}, u"Tags"_s);
    // Two sheets are expected because the first, though answered, is still a child of the window;
    // the newer one is the last.
    ASSERT_TRUE(waitUntil([&] { return window->findChildren<PickListSheet *>().size() == 2; }));
    sheet = window->findChildren<PickListSheet *>().last();
    click(sheet->row(1));
    click(sheet->row(0));
    // Unticking drops C from C, B, A and leaves B, A; ticking it again appends it, which gives B,
    // A, C.
    click(sheet->row(2)); // C off…
    click(sheet->row(2)); // …and on again: it moves to the end
    click(sheet->doneButton());
    EXPECT_EQ(runTask(std::move(again)), std::optional<QStringList>({u"B"_s, u"A"_s, u"C"_s}));

    auto none = CustomBottomSheet::showMulti<QString>(window.get(), same, items, {}, u"Tags"_s);
    ASSERT_TRUE(waitUntil([&] { return overlay()->layerCount() >= 1 && window->findChildren<PickListSheet *>().last()->doneButton(); }));
    click(window->findChildren<PickListSheet *>().last()->doneButton());
    // An engaged optional holding an empty list means the user chose nothing on purpose. Callers
    // must keep it apart from an empty optional, which stands for a sheet closed without an
    // answer.
    EXPECT_EQ(runTask(std::move(none)), std::optional<QStringList>(QStringList{})) << "Done with nothing ticked";
}

// Follows the search delay to the millisecond. Three texts are set 100 ms apart, and each restarts
// the wait; after the last one 100 + 399 = 499 ms bring no search, and one more millisecond does.
TEST_F(CustomBottomSheetTest, SearchWaitsForTheLastKeystrokeAndAnEmptyFieldShowsEverything)
{
    QStringList asked;
    CustomBottomSheet::MultiOptions<QString> options;
    options.onSearch = [&asked](QString text) {
        asked.append(text);
        return delayedList({u"Found "_s + text}, 5);
    };
    // Created before the sheet opens, so that the waits the sheet starts run on the stepped clock
    // and not in real time.
    TestClock clock;
    auto picking = CustomBottomSheet::showMulti<QString>(window.get(), same, {u"A"_s, u"B"_s}, {u"A"_s}, u"Tags"_s,
                                                         options);
    PickListSheet *sheet = waitFor<PickListSheet>();
    ASSERT_TRUE(sheet && sheet->searchField());
    // The pauses of 100 ms are shorter than the delay, so the first two texts must never reach
    // onSearch.
    for (const QString &text : {u" "_s, u" a"_s, u" ab"_s}) {
        sheet->searchField()->setText(text);
        clock.step(100);
    }
    clock.step(399); // the last keystroke was 100 ms ago
    EXPECT_TRUE(asked.isEmpty()) << "half a second after the last keystroke, not before";
    clock.step(1);
    EXPECT_EQ(asked, QStringList{u" ab"_s}) << "once, as typed";
    clock.step(5); // the search's own answer
    // The two blanks are intended: "Found " is followed by the search " ab" with its leading
    // blank, which shows that this sheet hands the text on untrimmed.
    ASSERT_TRUE(waitUntil([&] { return sheet->shownLabels() == QStringList{u"Found  ab"_s}; }));

    // Emptying the field brings back the items the sheet was opened with and does not call
    // onSearch, which is why the count of searches stays at one below.
    sheet->searchField()->clear();
    clock.step(500);
    ASSERT_TRUE(waitUntil([&] { return sheet->shownLabels() == QStringList({u"A"_s, u"B"_s}); }));
    EXPECT_EQ(asked.size(), 1);
    // A was ticked from the start and its row vanished during the search. It is still in the
    // result, so the selection must not be derived from the rows on show.
    click(sheet->doneButton());
    EXPECT_EQ(runTask(std::move(picking)), std::optional<QStringList>(QStringList{u"A"_s}))
        << "a tick hidden by a search stays";
}

// A search that brings other rows keeps the field as typed and the list
// where it was read.
TEST_F(CustomBottomSheetTest, ASearchKeepsTheFieldAndTheReadersPlace)
{
    // Makes lists long enough to scroll, since a reader's place can be lost only in a list that
    // scrolls. The prefix tells the opening rows from the found ones.
    const auto many = [](const QString &prefix) {
        QStringList out;
        for (int i = 0; i < 40; ++i)
            out.append(prefix + QString::number(i));
        return out;
    };
    CustomBottomSheet::MultiOptions<QString> options;
    options.onSearch = [&](QString text) { return delayedList(many(u"Found "_s + text + u" "_s), 5); };
    TestClock clock;
    auto picking = CustomBottomSheet::showMulti<QString>(window.get(), same, many(u"Item "_s), {}, u"Tags"_s, options);
    PickListSheet *sheet = waitFor<PickListSheet>();
    ASSERT_TRUE(sheet && sheet->searchField());
    settleAnimations();
    EXPECT_TRUE(keepsPlace({.page = sheet, .field = sheet->searchField(), .typed = u"ab"_s, .reload = [&] {
                                // Two steps, because the 5 ms of the answer begin to run once the
                                // search has been asked for, and that happens at the end of the
                                // search delay.
                                clock.step(PickListSheet::kSearchDelayMs);
                                clock.step(5);
                                ASSERT_TRUE(waitUntil([&] { return sheet->shownLabels().first().startsWith(u"Found"_s); }));
                            },
                            // The rows paint their labels.
                            .landed = [&] { return sheet->shownLabels().first() == u"Found ab 0"_s; }}));
    click(sheet->closeButton());
    runTask(std::move(picking));
}

// A search reports failure by throwing. The exception's text becomes searchFailure(), the rows are
// taken away, and Retry repeats the search with the text still in the field.
TEST_F(CustomBottomSheetTest, AFailedSearchShowsWhyWithRetryInsteadOfTheEarlierRows)
{
    bool failing = true;
    int asked = 0;
    CustomBottomSheet::SingleOptions<QString> options;
    // The flag is captured by reference, so switching it off further down changes the outcome of
    // the retry through this same handler.
    options.onSearch = [&](QString text) -> QCoro::Task<QList<QString>> {
        ++asked;
        if (failing)
            throw std::runtime_error("The server answered 500.");
        co_return QList<QString>{u"Found "_s + text};
    };
    TestClock clock;
    auto picking = CustomBottomSheet::showSingle<QString>(window.get(), same, {u"A"_s, u"B"_s}, u"Company"_s, options);
    PickListSheet *sheet = waitFor<PickListSheet>();
    ASSERT_TRUE(sheet && sheet->searchField());
    sheet->searchField()->setText(u"ac"_s);
    clock.step(PickListSheet::kSearchDelayMs);
    ASSERT_TRUE(waitUntil([&] { return sheet->searchFailure().has_value(); }));
    EXPECT_EQ(*sheet->searchFailure(), u"The server answered 500."_s);
    EXPECT_TRUE(sheet->shownLabels().isEmpty()) << "A and B are not what \"ac\" found";
    auto *failed = sheet->findChild<PickerLoadFailure *>();
    ASSERT_TRUE(failed);
    saveSettledShot(*window, u"lists"_s, u"bottom_sheet_search_failed"_s);

    failing = false;
    // The clock is not stepped after this click: Retry asks at once and does not go through the
    // delay that typing has.
    click(failed->retryButton());
    ASSERT_TRUE(waitUntil([&] { return sheet->shownLabels() == QStringList{u"Found ac"_s}; }));
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(sheet->searchFailure().has_value());
    click(sheet->closeButton());
    EXPECT_EQ(runTask(std::move(picking)), std::nullopt);
}

// Goes through the toolkit's pickMulti, which knows this sheet only by the installed hook. The
// value is a comma-separated string: "b" opens with b ticked, ticking c adds it, and Done writes
// "b,c" back.
TEST_F(CustomBottomSheetTest, IsTheUiKitsMultiSelectSheet)
{
    CustomBottomSheet::installAsMultiSelectSheet();
    platform::Rx<QString> value(u"b"_s);
    auto picking = pickMulti(window.get(), u"Tags"_s, {u"a"_s, u"b"_s, u"c"_s}, value);
    PickListSheet *sheet = waitFor<PickListSheet>();
    ASSERT_TRUE(sheet);
    click(sheet->row(2));
    click(sheet->doneButton());
    runTask(std::move(picking));
    EXPECT_EQ(value(), u"b,c"_s);
    // The hook outlives the test, so it is emptied again to keep later tests from getting this
    // sheet through pickMulti.
    setMultiSelectSheet({});
}

// Opens the paged picker over a FakeLoader and collects what its confirm handler receives. A test
// declares the loader before the picker's task and closes the sheet before it ends, because the
// picker loads through a pointer to that loader.
class UnifiedPickerTest : public SheetsTest
{
protected:
    // The loader must outlive the picker. Without a handler of its own a test gets one that stores
    // the confirmed ids in confirmedIds.
    QCoro::Task<void> open(FakeLoader &fake, bool multi, std::function<QCoro::Task<void>(QList<qint64>)> onConfirm = {},
                           QString title = u"Select Partners"_s, UnifiedPickerBottomSheet::Options<Record> options = {})
    {
        if (!onConfirm)
            onConfirm = [this](QList<qint64> ids) { return record(this, std::move(ids)); };
        return UnifiedPickerBottomSheet::show<Record>(
            window.get(), [](const Record &r) { return r.name; }, fake.loader(), [](const Record &r) { return r.id; },
            multi, std::move(onConfirm), std::move(title), std::move(options));
    }

    // Static with self as a parameter for the same reason as FakeLoader::load: nothing it needs
    // lives in the lambda that starts it.
    static QCoro::Task<void> record(UnifiedPickerTest *self, QList<qint64> ids)
    {
        self->confirmedIds.append(ids);
        co_return;
    }

    // Finds the first visible picker, which is enough while a test has opened one. Tests that open
    // several take the last child instead.
    UnifiedPickerBottomSheet *sheet() { return waitFor<UnifiedPickerBottomSheet>(); }

    void scrollToEnd(UnifiedPickerBottomSheet *picker)
    {
        // setValue changes the position without emitting actionTriggered, so to the sheet this is
        // a move made by the program.
        QScrollBar *bar = picker->list()->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
    // The user drags the list to its end (a move the user makes, not the sheet).
    void userScrollsToEnd(UnifiedPickerBottomSheet *picker)
    {
        // triggerAction emits actionTriggered as a real use of the scroll bar does; that signal is
        // what sets a user's move apart from setValue.
        picker->list()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    }
    // What the sheet told in the toolkit's plain bar (4 s), and no toast.
    static QStringList barsOnly(const RecordingUserMessages &told)
    {
        QStringList texts;
        // A message shown any other way gets a "toast: " prefix, so a comparison with the plain
        // text fails and names the stray in its output.
        for (const auto &message : told.messages())
            texts.append(message.barMsecs == 4000 ? message.text : u"toast: "_s + message.text);
        return texts;
    }

    // Holds one inner list per confirmation, so comparing it checks the number of calls as well as
    // the ids and their order.
    QList<QList<qint64>> confirmedIds;
};

// Whether more pages exist is judged from the size of the last one: fewer than 10 rows end the
// list. The first picker stops after 9 rows; the second reads 20, 20 and then an empty page, which
// leaves 40 rows after three calls.
TEST_F(UnifiedPickerTest, AsksForPagesWhileTheyAreFull)
{
    FakeLoader nine;
    // A second page is on offer on purpose, so that a picker asking for it by mistake would be
    // noticed.
    nine.page = [](int page, const QString &) { return page == 1 ? records(1, 9) : records(100, 20); };
    auto first = open(nine, true);
    UnifiedPickerBottomSheet *picker = sheet();
    ASSERT_TRUE(waitUntil([&] { return picker->loadedLabels().size() == 9; }));
    scrollToEnd(picker);
    // Nothing can be waited for when nothing should happen, so the test gives an unwanted load,
    // which takes 5 ms, ample time to show up.
    QTest::qWait(50);
    EXPECT_EQ(nine.calls.size(), 1) << "a page of fewer than 10 is the last";
    EXPECT_FALSE(picker->hasMore());
    click(picker->closeButton());
    runTask(std::move(first));

    FakeLoader paged;
    paged.page = [](int page, const QString &) { return page <= 2 ? records(page * 100, 20) : QList<Record>{}; };
    auto second = open(paged, true);
    ASSERT_TRUE(waitUntil([&] { return paged.calls.size() >= 1 && window->findChildren<UnifiedPickerBottomSheet *>().size() == 2; }));
    picker = window->findChildren<UnifiedPickerBottomSheet *>().last();
    ASSERT_TRUE(waitUntil([&] {
        // Scrolls again on every check, because each page that arrives makes the list longer and
        // moves its end.
        scrollToEnd(picker);
        return !picker->hasMore() && !picker->isLoadingMore();
    }));
    QTest::qWait(50);
    scrollToEnd(picker);
    QTest::qWait(50);
    EXPECT_EQ(paged.calls, (QList<std::pair<int, QString>>{{1, u""_s}, {2, u""_s}, {3, u""_s}}));
    EXPECT_EQ(picker->loadedLabels().size(), 40);
    EXPECT_TRUE(confirmedIds.isEmpty()) << "closing calls no handler";
    click(picker->closeButton());
    runTask(std::move(second));
}

// The texts are typed while page 1 of the empty search is still on its way. That page lands at 300
// ms, the search settles within the next 100, and its answer takes 5 more; only the three rows of
// "word" may remain.
TEST_F(UnifiedPickerTest, ASearchSettlesTrimmedAndOldPagesNeverMixIn)
{
    TestClock clock;
    FakeLoader fake;
    // The empty search gives 12 rows and any other search 3 rows labelled with its own text, so a
    // row that slipped in from the wrong answer shows in both the count and the label.
    fake.page = [](int, const QString &search) { return search.isEmpty() ? records(1, 12) : records(50, 3, search); };
    // The first page of the empty search answers slowly.
    fake.delayMs = [](int, const QString &search) { return search.isEmpty() ? 300 : 5; };
    auto picking = open(fake, true);
    UnifiedPickerBottomSheet *picker = sheet();
    ASSERT_TRUE(picker);
    for (const QString &text : {u" w"_s, u" wo "_s, u" word "_s, u"word "_s, u"word"_s})
        picker->searchField()->setText(text);
    clock.step(300); // page 1 of the empty search answers
    clock.step(100); // the search settles
    clock.step(5);
    ASSERT_TRUE(waitUntil([&] { return !picker->isLoading() && picker->loadedLabels().size() == 3; }));
    EXPECT_EQ(picker->loadedLabels(), (QStringList{u"word 50"_s, u"word 51"_s, u"word 52"_s}))
        << "the slow page of the empty search stays out";
    EXPECT_EQ(fake.calls, (QList<std::pair<int, QString>>{{1, u""_s}, {1, u"word"_s}}))
        << "the search typed while page 1 loaded is loaded after it";

    // Trimmed, this is the search already loaded. The step of 1000 ms goes well past the point
    // where a changed search would have been asked for.
    picker->searchField()->setText(u"word  "_s);
    clock.step(1000);
    EXPECT_EQ(fake.calls.size(), 2) << "blanks alone reload nothing";
    click(picker->closeButton());
    runTask(std::move(picking));
}

// A search's answer and the next page, asked for at the list's foot, keep
// the search as typed and the list where it is read.
TEST_F(UnifiedPickerTest, ASearchAndTheNextPageKeepTheReadersPlace)
{
    TestClock clock;
    FakeLoader fake;
    // Page 1 starts at id 100 and page 2 at 200, so pages do not share ids, and the label says
    // which search a row answers.
    fake.page = [](int page, const QString &search) {
        return records(page * 100, 20, search.isEmpty() ? u"Item"_s : u"Found "_s + search);
    };
    auto picking = open(fake, true);
    UnifiedPickerBottomSheet *picker = sheet();
    ASSERT_TRUE(picker);
    clock.step(5);
    ASSERT_TRUE(waitUntil([&] { return !picker->isLoading() && picker->loadedLabels().size() == 20; }));
    settleAnimations();
    EXPECT_TRUE(keepsPlace({.page = picker, .field = picker->searchField(), .typed = u"wo"_s, .reload = [&] {
                                clock.step(UnifiedPickerBottomSheet::kSearchDelayMs);
                                clock.step(5);
                                ASSERT_TRUE(waitUntil([&] { return !picker->isLoading() && picker->search() == u"wo"_s; }));
                            },
                            // The rows paint their labels.
                            .landed = [&] { return picker->loadedLabels().value(0) == u"Found wo 100"_s; }}))
        << "the search";
    // At the foot the sheet asks for the next page; its rows come under.
    EXPECT_TRUE(keepsPlace({.page = picker, .field = picker->searchField(), .reload = [&] {
                                // Being at the foot must have started the load already; otherwise
                                // the wait below would pass at once without a page having come.
                                ASSERT_TRUE(picker->isLoadingMore());
                                ASSERT_TRUE(waitUntil([&] {
                                    // The clock moves inside the wait because the page's delay
                                    // runs on it; without a step the load would stay pending until
                                    // the wait gave up.
                                    clock.step(5);
                                    return !picker->isLoadingMore();
                                }));
                            },
                            .at = 1,
                            .landed = [&] { return picker->loadedLabels().size() > 20; }}))
        << "the next page";
    click(picker->closeButton());
    runTask(std::move(picking));
}

// Ids 5 and 7 are preselected though the loaded page holds 1 to 3, so the button counts two before
// any tap. Ticking 2 makes the ids 5, 7, 2, while the item handler gets the records for 7 and 2,
// as nothing supplied a record for 5.
TEST_F(UnifiedPickerTest, TheSelectionIsHeldByIdAndHandedToBothHandlers)
{
    FakeLoader fake;
    fake.page = [](int, const QString &) { return records(1, 3); };
    QList<QStringList> confirmedItems;
    UnifiedPickerBottomSheet::Options<Record> options;
    options.initialSelectedIds = {5};
    options.initialSelectedItems = {Record{7, u"Seven"_s}};
    options.onConfirmItems = [&confirmedItems](QList<Record> items) {
        QStringList names;
        for (const Record &r : items)
            names.append(r.name);
        confirmedItems.append(names);
        // Reuses the delayed list purely for its wait; then() drops the value and turns the task
        // into the Task<void> the handler has to return.
        return delayedList({}, 1).then([](const QStringList &) {});
    };
    auto picking = open(fake, true, {}, u"Select Partners"_s, options);
    UnifiedPickerBottomSheet *picker = sheet();
    ASSERT_TRUE(waitUntil([&] { return picker->loadedLabels().size() == 3; }));
    EXPECT_EQ(picker->confirmText(), u"Confirm (2)"_s);
    EXPECT_FALSE(picker->confirmButton()->isDisabledLook());
    settleAnimations();
    shot(window.get(), u"unified_picker"_s);
    click(picker->rowFor(2));
    EXPECT_EQ(picker->confirmText(), u"Confirm (3)"_s);
    click(picker->confirmButton());
    runTask(std::move(picking));
    EXPECT_EQ(confirmedIds, (QList<QList<qint64>>{{5, 7, 2}}));
    EXPECT_EQ(confirmedItems, (QList<QStringList>{{u"Seven"_s, u"Item 2"_s}})) << "id 5 was never loaded";
}

// Tapping 1 and then 2 moves the choice, and tapping 2 again leaves it chosen: in single mode a
// tap replaces the selection but cannot empty it.
TEST_F(UnifiedPickerTest, SingleSelectKeepsOneAndHasNoNone)
{
    FakeLoader fake;
    fake.page = [](int, const QString &) { return records(1, 3); };
    auto picking = open(fake, false);
    UnifiedPickerBottomSheet *picker = sheet();
    ASSERT_TRUE(waitUntil([&] { return picker->loadedLabels().size() == 3; }));
    EXPECT_TRUE(picker->confirmButton()->isDisabledLook()) << "nothing chosen yet";
    EXPECT_EQ(picker->confirmText(), u"Confirm"_s);
    click(picker->rowFor(1));
    click(picker->rowFor(2));
    click(picker->rowFor(2));
    EXPECT_EQ(picker->selectedIds(), QList<qint64>{2});
    EXPECT_TRUE(picker->rowFor(2)->showsTrailingCheck());
    EXPECT_FALSE(picker->rowFor(1)->showsTrailingCheck());
    click(picker->confirmButton());
    runTask(std::move(picking));
    EXPECT_EQ(confirmedIds, (QList<QList<qint64>>{{2}}));
}

// An exception from the confirm handler is told in a plain bar and the sheet stays open with its
// selection, so the second click confirms again without a new tick.
TEST_F(UnifiedPickerTest, AFailedConfirmKeepsTheSheetOpenForAnotherTry)
{
    FakeLoader fake;
    fake.page = [](int, const QString &) { return records(1, 2); };
    int attempts = 0;
    auto failing = [&attempts](QList<qint64>) -> QCoro::Task<void> {
        ++attempts;
        throw std::runtime_error("Allocation refused");
        // Not reached, but its presence makes the lambda a coroutine. The exception is therefore
        // kept in the returned task and surfaces when that is awaited, not at the call itself.
        co_return;
    };
    const RecordingUserMessages told;
    auto picking = open(fake, true, failing);
    UnifiedPickerBottomSheet *picker = sheet();
    ASSERT_TRUE(waitUntil([&] { return picker->loadedLabels().size() == 2; }));
    click(picker->rowFor(1));
    click(picker->confirmButton());
    // Both conditions are needed: isConfirming() is also false before the confirmation has begun,
    // and the attempt is counted before the failure has been dealt with.
    ASSERT_TRUE(waitUntil([&] { return !picker->isConfirming() && attempts == 1; }));
    EXPECT_EQ(barsOnly(told), QStringList{u"Allocation refused"_s});
    EXPECT_EQ(platform::OverlayHost::of(window.get())->layerCount(), 1);
    click(picker->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return attempts == 2; }));
    click(picker->closeButton());
    runTask(std::move(picking));
}

// The add shortcut depends on the exact title: the plural and the lower-case spelling get none. A
// custom action needs a handler as well as a text, so the text alone yields no button.
TEST_F(UnifiedPickerTest, ShortcutsShowOnlyWhereTheyBelongAndLoadFailuresAreTold)
{
    FakeLoader fake;
    fake.page = [](int, const QString &) { return records(1, 2); };
    fake.failing = true;
    UnifiedPickerBottomSheet::Options<Record> halfAction;
    halfAction.customActionText = u"Add List"_s;
    const RecordingUserMessages told;
    const QList<std::tuple<QString, bool>> titles = {
        {u"Associate Company"_s, true}, {u"Associate Contact"_s, true}, {u"Associate Companies"_s, false},
        {u"associate company"_s, false}};
    for (const auto &[title, hasAdd] : titles) {
        auto picking = open(fake, true, {}, title, halfAction);
        ASSERT_TRUE(waitUntil([&] { return !window->findChildren<UnifiedPickerBottomSheet *>().isEmpty(); }));
        UnifiedPickerBottomSheet *picker = window->findChildren<UnifiedPickerBottomSheet *>().last();
        EXPECT_EQ(picker->addButton() != nullptr, hasAdd) << title.toStdString();
        EXPECT_FALSE(picker->customActionButton()) << "a label without a handler";
        // The failure is known once loading ends; checked earlier, neither the failure nor the
        // empty state would say anything.
        ASSERT_TRUE(waitUntil([&] { return !picker->isLoading(); }));
        EXPECT_TRUE(picker->showsLoadFailure()) << "a failure never reads as an empty list";
        EXPECT_FALSE(picker->showsNoItems());
        click(picker->closeButton());
        runTask(std::move(picking));
        settleAnimations();
    }
    // Each pass of the loop loads and fails anew, so just the first bar is compared. value(0)
    // gives an empty string when nothing was told, which fails the comparison without reading past
    // the end.
    EXPECT_EQ(barsOnly(told).value(0), u"Failed to load items: boom"_s);
    EXPECT_TRUE(toasts().isEmpty()) << "a plain bar, not a titled toast";
}

// A page that fails shows its failure with the reason and a "Retry" that asks
// for that same page: "Failed to load items" in the list's place for the
// first page, "Failed to load more" after the rows so far for a further one,
// the bar's words. After a further page failed, the user's next scroll to
// the end asks again; the sheet's own moves do not.
TEST_F(UnifiedPickerTest, AFailedPageShowsTheFailureWithARetryThatLoadsItAgain)
{
    FakeLoader fake;
    // Pages of 12 rows count as full, so the picker goes on to ask for page 2. Both together make
    // the 24 rows expected at the end.
    fake.page = [](int page, const QString &) { return page <= 2 ? records(page * 100, 12) : QList<Record>{}; };
    fake.failingPages = {1};
    auto picking = open(fake, true);
    UnifiedPickerBottomSheet *picker = sheet();
    ASSERT_TRUE(waitUntil([&] { return picker->showsLoadFailure(); }));
    EXPECT_FALSE(picker->showsNoItems());
    EXPECT_EQ(picker->loadFailure(), u"boom"_s);
    // More than one label can carry the same object name, for the failure in the list's place and
    // for the one after the rows. isVisibleTo picks the one currently on show.
    const auto shownText = [picker](const char *name) {
        for (const QLabel *label : picker->findChildren<QLabel *>(QString::fromLatin1(name)))
            if (label->isVisibleTo(picker))
                return label->text();
        return QString();
    };
    EXPECT_EQ(shownText("failureTitle"), u"Failed to load items"_s);
    EXPECT_EQ(shownText("failureReason"), u"boom"_s);
    ASSERT_NE(picker->retryButton(), nullptr);
    EXPECT_EQ(picker->retryButton()->text(), u"Retry"_s);
    saveSettledShot(*window, u"lists"_s, u"picker_first_page_failed"_s);

    // Must be set before Retry is clicked, so that the retried page 1 finds itself off the failing
    // list.
    fake.failingPages = {2}; // page 1 loads now, the next one fails
    // Starts recording after the first page has failed, so the bar for that failure is not among
    // the messages compared below.
    const RecordingUserMessages told;
    click(picker->retryButton());
    ASSERT_TRUE(waitUntil([&] { return picker->loadedLabels().size() == 12; }));
    EXPECT_FALSE(picker->showsLoadFailure());

    ASSERT_TRUE(waitUntil([&] {
        scrollToEnd(picker);
        return picker->showsMoreFailure();
    }));
    EXPECT_EQ(picker->loadedLabels().size(), 12) << "the rows so far stay";
    // The page number moves on when a page has loaded, not when it is asked for; that is how a
    // retry arrives at page 2 again.
    EXPECT_EQ(picker->page(), 1) << "the failed page is asked for again";
    EXPECT_EQ(shownText("failureTitle"), u"Failed to load more"_s);
    EXPECT_EQ(barsOnly(told), QStringList{u"Failed to load more: boom"_s});
    // Doubles as an index: calls.at(asked) is the first call made after this point and
    // calls.at(asked + 1) the second.
    const int asked = int(fake.calls.size());
    scrollToEnd(picker);
    QTest::qWait(50);
    EXPECT_EQ(fake.calls.size(), asked) << "the sheet's own move asks nothing";
    saveSettledShot(*window, u"lists"_s, u"picker_next_page_failed"_s);

    // The user's next scroll to the end asks for the failed page again.
    userScrollsToEnd(picker);
    // The call is recorded when it starts and the failure shows once it ends, so waiting for both
    // makes sure this load is over before Retry is used.
    ASSERT_TRUE(waitUntil([&] { return fake.calls.size() == asked + 1 && picker->showsMoreFailure(); }));
    EXPECT_EQ(fake.calls.at(asked), (std::pair<int, QString>{2, u""_s}));

    fake.failingPages.clear();
    ASSERT_NE(picker->retryButton(), nullptr);
    click(picker->retryButton());
    ASSERT_TRUE(waitUntil([&] { return picker->loadedLabels().size() == 24; }));
    EXPECT_EQ(fake.calls.at(asked + 1), (std::pair<int, QString>{2, u""_s})) << "Retry asks for the failed page";
    EXPECT_FALSE(picker->showsMoreFailure());
    click(picker->closeButton());
    runTask(std::move(picking));
}

// The creator is set on the class and not on a sheet, so it would carry over into the next test.
class CreateListSheetTest : public SheetsTest
{
protected:
    void TearDown() override
    {
        // Cleared first, because a creator set by a test can hold references to that test's local
        // variables, which are gone by now.
        CreateListBottomSheet::setCreator({});
        SheetsTest::TearDown();
    }
};

// The first attempt has a blank name and stops at the field's own error, the second is refused by
// the creator, and the third succeeds. The sheet stays open until then, and the list's name goes
// out trimmed while the field keeps its blanks.
TEST_F(CreateListSheetTest, ChecksTheNameAndSendsTrimmedTexts)
{
    QList<QStringList> created;
    QList<ListCreation> answers = {{false, u"A list with that name exists"_s}, {true, {}}};
    CreateListBottomSheet::setCreator([&](QString description, QString name, QString kind) -> QCoro::Task<ListCreation> {
        created.append({description, name, kind});
        // A real wait that leaves time, between the click and the answer, to see the sheet in its
        // creating state.
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        co_return answers.takeFirst();
    });
    auto creating = CreateListBottomSheet::show(window.get(), u"lead.Company"_s);
    CreateListBottomSheet *sheet = waitFor<CreateListBottomSheet>();
    ASSERT_TRUE(sheet);

    sheet->nameField()->setText(u"   "_s);
    click(sheet->createButton());
    EXPECT_EQ(sheet->nameField()->shownError(), u"Please enter a list name"_s);
    settleAnimations();
    shot(window.get(), u"create_list_sheet"_s);
    EXPECT_TRUE(created.isEmpty());

    sheet->nameField()->setText(u"  Hot leads "_s);
    click(sheet->createButton());
    EXPECT_TRUE(sheet->isCreating());
    EXPECT_TRUE(sheet->createButton()->isHidden()) << "the progress ring stands in for it";
    ASSERT_TRUE(waitUntil([&] { return !sheet->isCreating(); }));
    EXPECT_EQ(created, (QList<QStringList>{{u""_s, u"Hot leads"_s, u"lead.Company"_s}}));
    EXPECT_TRUE(toasts().contains(u"Error: A list with that name exists"_s));
    EXPECT_EQ(sheet->nameField()->text(), u"  Hot leads "_s) << "the sheet stays as typed";

    // Nothing is typed again: the kept name is sent once more and meets the second answer, which
    // closes the sheet with true.
    click(sheet->createButton());
    EXPECT_TRUE(runTask(std::move(creating)));
}

// With no creator set, creating ends in the general error toast and leaves the sheet open; closing
// it then gives false. Opened without a kind, the sheet falls back to "lead.Contact".
TEST_F(CreateListSheetTest, ClosingOrAMissingCreatorGivesNoList)
{
    auto closing = CreateListBottomSheet::show(window.get());
    CreateListBottomSheet *sheet = waitFor<CreateListBottomSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->listKind(), u"lead.Contact"_s);
    sheet->nameField()->setText(u"Mine"_s);
    click(sheet->createButton());
    ASSERT_TRUE(waitUntil([&] { return !sheet->isCreating(); }));
    EXPECT_TRUE(toasts().contains(u"Error: "_s + CreateListBottomSheet::kCreateFailed));
    click(sheet->closeButton());
    EXPECT_FALSE(runTask(std::move(closing)));
}

// An empty remark titles the sheet "Add Remark", any other "Update Remark". Cancel does not call
// the save handler, while an emptied field is saved as an empty text, so a remark can be removed.
TEST_F(SheetsTest, TheRemarkSheetIsTitledByTheRemarkAndSavesItAsTyped)
{
    QStringList saved;
    UpdateRemarkBottomSheet::show(window.get(), QString(), [&](const QString &remark) { saved.append(remark); });
    UpdateRemarkBottomSheet *sheet = waitFor<UpdateRemarkBottomSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), u"Add Remark"_s);
    click(sheet->cancelButton());
    EXPECT_TRUE(saved.isEmpty());
    settleAnimations();

    UpdateRemarkBottomSheet::show(window.get(), u"Call back"_s, [&](const QString &remark) { saved.append(remark); });
    // Unlike the list sheets above, the cancelled sheet is expected to be gone from the window, so
    // exactly one is left to find.
    ASSERT_TRUE(waitUntil([&] { return window->findChildren<UpdateRemarkBottomSheet *>().size() == 1; }));
    sheet = window->findChildren<UpdateRemarkBottomSheet *>().last();
    EXPECT_EQ(sheet->title(), u"Update Remark"_s);
    EXPECT_EQ(sheet->field()->toPlainText(), u"Call back"_s);
    sheet->field()->clear();
    click(sheet->saveButton());
    // QString() compares equal to an empty text, so this checks for one save with no characters in
    // it.
    EXPECT_EQ(saved, QStringList{QString()});
}

// The hint belongs to the field's decoration and not to its text, so shownText() stays empty until
// a value is set and a caller cannot mistake the hint for a choice.
TEST_F(SheetsTest, ThePickerFieldShowsTheHintWithoutAValueAndOpensOnATap)
{
    int taps = 0;
    auto *field = new CustomPickerField(std::nullopt, u"Select company"_s, std::nullopt, [&] { ++taps; }, window.get());
    field->setGeometry(20, 20, 300, 48);
    field->show();
    EXPECT_TRUE(field->shownText().isEmpty());
    EXPECT_EQ(field->field()->decoration().hintText, u"Select company"_s);
    click(field);
    EXPECT_EQ(taps, 1);
    field->setValue(u"Acme"_s);
    field->setErrorText(u"Required"_s);
    EXPECT_EQ(field->shownText(), u"Acme"_s);
    EXPECT_EQ(field->field()->decoration().errorText, std::optional<QString>(u"Required"_s));
}

// A picker field that scrolls sideways shows a long text from its start and
// moves it under a sideways drag or wheel; a drag is not a tap. Without the
// option a drag does nothing to the text and its release still taps.
TEST_F(SheetsTest, APickerFieldThatScrollsSidewaysMovesALongTextUnderADragOrAWheel)
{
    const QString longText = u"Acme, Globex, Initech, Umbrella, Hooli, Stark Industries, Wayne Enterprises"_s;
    struct Case {
        const char *name;
        bool scrolls;
        bool wheel;
        bool moves;
        int taps;
    };
    // The wheel case expects no tap of its own. The case without the option expects one, since its
    // press and release still count as a tap however far the pointer went.
    for (const Case &c : {Case{"drag", true, false, true, 0}, Case{"wheel", true, true, true, 0},
                          Case{"drag without the option", false, false, false, 1}}) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        auto *field = new CustomPickerField(std::nullopt, u"Select Business"_s, std::nullopt, [&] { ++taps; },
                                            window.get());
        field->setScrollsSideways(c.scrolls);
        field->setValue(longText);
        field->setGeometry(20, 20, 200, 48);
        field->show();
        auto *line = qobject_cast<QLineEdit *>(field->field()->editor());
        ASSERT_NE(line, nullptr);
        // The text starts inside both the frame and the text margins, so both are taken off; the
        // probe point then sits 2 pixels within that box.
        const QRect box = line->contentsRect().marginsRemoved(line->textMargins());
        const QPoint leftEdge(box.left() + 2, box.center().y());
        // The first character shown at the box's left edge.
        const auto firstShown = [&] { return line->cursorPositionAt(leftEdge); };
        if (c.scrolls)
            EXPECT_EQ(firstShown(), 0) << "a long text shows from its start";
        const int before = firstShown();
        const QPoint centre = field->rect().center();
        if (c.wheel) {
            // A purely sideways turn: −80 pixels, and an angle of −240, which is two notches at
            // 120 each.
            QWheelEvent wheel(QPointF(centre), field->mapToGlobal(QPointF(centre)), QPoint(-80, 0), QPoint(-240, 0),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(field, &wheel);
        } else {
            QTest::mousePress(field, Qt::LeftButton, {}, centre);
            // Eight moves of 10 pixels take the pointer 80 pixels to the left. They are sent one
            // by one with the left button held, as a drag would deliver them, and the release
            // happens where the last move ended.
            for (int step = 1; step <= 8; ++step) {
                QMouseEvent move(QEvent::MouseMove, QPointF(centre - QPoint(step * 10, 0)),
                                 field->mapToGlobal(QPointF(centre - QPoint(step * 10, 0))), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(field, &move);
            }
            QTest::mouseRelease(field, Qt::LeftButton, {}, centre - QPoint(80, 0));
        }
        if (c.moves)
            EXPECT_GT(firstShown(), before) << "the text moved towards its end";
        else
            EXPECT_EQ(firstShown(), before);
        EXPECT_EQ(taps, c.taps);
        // Left out for the case without the option, whose count already stands at 1 from the
        // release.
        if (c.scrolls) {
            click(field);
            EXPECT_EQ(taps, 1) << "a tap without a drag still opens the picker";
        }
        // The window would keep the field as its child, and the next case puts its own field at
        // the same spot.
        delete field;
    }
}

// The add form answers false the first time and true the second. A false leaves the list alone; a
// true loads page 1 again in place of the rows, so two rows remain and not four.
TEST_F(UnifiedPickerTest, ASavedRecordReloadsTheListFromPageOne)
{
    FakeLoader fake;
    fake.page = [](int, const QString &) { return records(1, 2); };
    QList<bool> answers = {false, true};
    UnifiedPickerBottomSheet::setAddRecordOpener(u"Associate Company"_s, [&answers](QWidget *) {
        // then() turns the delayed list into a Task<bool>; an answer is taken when the form
        // finishes, in the order of the clicks.
        return delayedList({}, 1).then([&answers](const QStringList &) { return answers.takeFirst(); });
    });
    auto picking = open(fake, false, {}, u"Associate Company"_s);
    UnifiedPickerBottomSheet *picker = sheet();
    ASSERT_TRUE(waitUntil([&] { return picker->loadedLabels().size() == 2; }));
    click(picker->addButton());
    // Long enough for the form's 1 ms answer and for a wrongly started reload to be recorded.
    QTest::qWait(50);
    EXPECT_EQ(fake.calls.size(), 1) << "the form closed without a record";
    click(picker->addButton());
    ASSERT_TRUE(waitUntil([&] { return fake.calls.size() == 2 && !picker->isLoading(); }));
    EXPECT_EQ(fake.calls.last(), (std::pair<int, QString>{1, u""_s}));
    EXPECT_EQ(picker->loadedLabels().size(), 2) << "reloaded, not appended";
    click(picker->closeButton());
    runTask(std::move(picking));
    // The opener is kept by title beyond this picker and refers to the local answers, so it has to
    // be removed before the test returns.
    UnifiedPickerBottomSheet::setAddRecordOpener(u"Associate Company"_s, {});
}
