// Search bars, applied-filter chips, the multi-select picker dialog and the
// filter drawer with its rows.
#include "tests/app/lists/lists_fixture.h"
#include "tests/support/shown_text.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "tests/support/shown_icons.h"

#include "app/lists/filters/applied_filter.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/filters/multi_select_picker_dialog.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "tests/support/keeps_place.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <QPointer>
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoroTimer>

// Named (not anonymous): picker coroutines over it are instantiated in headers.
namespace lists_test {
// Drives the filter widgets in a test window: the chip bars, the multi-select picker, the filter
// rows and the drawer that holds them. The filter values live in reactive objects outside the
// widgets, so the tests change one side, by a click or by set(), and check the other. The picker
// gets its items from a fetch coroutine that is asked by page number and search text, and its task
// yields the chosen items once the dialog closes. Loads, dialogs and animations end later than the
// call that starts them, so waitUntil(), waitFor() or settleAnimations() has to come before checks
// that depend on them.
struct Tag
{
    int id;
    QString name;
    friend bool operator==(const Tag &, const Tag &) = default;
};
} // namespace lists_test

namespace {

// The list is taken by value because the coroutine may suspend on the timer and go on after the
// caller's own list is gone. With ms at 0 it answers without suspending.
QCoro::Task<LoadResult<QList<QString>>> pageAfter(QList<QString> items, int ms)
{
    if (ms > 0) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(ms);
        // Awaiting the timer suspends until its timeout and leaves the event loop free, so a test
        // can type or click while the page is still loading.
        co_await timer;
    }
    co_return LoadResult<QList<QString>>::loaded(items);
}

// It finishes at once with a failure that carries a message, which differs from a successful page
// with no items.
QCoro::Task<LoadResult<QList<QString>>> failingPage()
{
    co_return LoadResult<QList<QString>>::failed(QStringLiteral("offline"));
}

// Counting starts at 1: a prefix "b" with count 3 gives b1, b2 and b3, and a count of 0 gives an
// empty list.
QStringList numbered(const QString &prefix, int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items.append(prefix + QString::number(i));
    return items;
}

} // namespace

// --- chip texts ------------------------------------------------------------------

TEST(AppliedFilterTextTest, SmallScreenAndDesktopForms)
{
    // The small form capitalises each word, the desktop form puts all in capitals, and both turn
    // underscores into blanks. Without a key the small form drops the colon as well, while the
    // desktop form keeps it: "hot" gives "Hot" and " : HOT".
    const struct {
        const char *key, *label, *small, *desktop;
    } cases[] = {
        {"lead_stage", "NEW LEAD", "Lead Stage: New Lead", "LEAD STAGE : NEW LEAD"},
        {"", "hot", "Hot", " : HOT"},
        {"city", "new york", "City: New York", "CITY : NEW YORK"},
        {"business_name", "acme_corp", "Business Name: Acme Corp", "BUSINESS NAME : ACME CORP"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(appliedFilterChipText(c.key, c.label), QString::fromUtf8(c.small)) << c.key;
        EXPECT_EQ(dtAppliedFilterChipText(c.key, c.label), QString::fromUtf8(c.desktop)) << c.key;
    }
}

class ChipBarsTest : public ListsWindowTest
{
protected:
    platform::RxList<AppliedFilter> filters;
    // Key and value of each removal asked for, oldest first. The value is invalid for a filter
    // that has a single value.
    QList<std::pair<QString, QVariant>> removed;
    int cleared = 0;
};

TEST_F(ChipBarsTest, BarsFollowTheListAndTakeNoRoomWhenEmpty)
{
    auto *page = new QWidget(window.get());
    auto *column = new QVBoxLayout(page);
    // The callback itself takes the filter out of the list, and the bars follow the list. Both key
    // and value have to match: by key alone, removing "hot" would take "warm" along, as both stand
    // under "tags".
    auto remove = [this](const QString &key, const QVariant &value) {
        removed.append({key, value});
        filters.removeIf([&](const AppliedFilter &f) { return f.key == key && f.value == value; });
    };
    auto *small = new AppliedFiltersList(filters, remove, [this] { ++cleared; });
    auto *desktop = new DtAppliedFiltersBar(filters, remove, [this] { ++cleared; });
    column->addWidget(small);
    column->addWidget(desktop);
    column->addStretch(1);
    page->setGeometry(0, 0, 900, 400);
    page->show();
    TestClock::flush();
    // With no filters the small bar aims at a height of 0, whereas the desktop bar is hidden
    // outright.
    EXPECT_EQ(small->targetHeight(), 0);
    EXPECT_FALSE(desktop->isVisible());

    // A multi-valued filter: two chips with the same key and their own values.
    filters.assignAll({{"status", "Active", {}}, {"tags", "hot", QStringLiteral("t1")},
                       {"tags", "warm", QStringLiteral("t2")}});
    // The small bar grows by an animation, so its height means something only after that has
    // ended.
    ASSERT_TRUE(settleAnimations());
    ASSERT_EQ(desktop->chips().size(), 3);
    EXPECT_TRUE(desktop->isVisible());
    EXPECT_GT(small->height(), 0);
    EXPECT_EQ(small->chips().at(1)->label(), QStringLiteral("Tags: Hot"));
    EXPECT_EQ(desktop->chips().at(2)->label(), QStringLiteral("TAGS : WARM"));
    shot(window.get(), "applied_filter_bars");

    click(desktop->chips().at(1)->removeButton());
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.first().first, QStringLiteral("tags"));
    EXPECT_EQ(removed.first().second, QVariant(QStringLiteral("t1")));
    // The first chip is the status filter, which was given an empty value, so the callback
    // receives an invalid QVariant and the list entry still matches it.
    click(small->chips().at(0)->removeButton());
    EXPECT_FALSE(removed.last().second.isValid()); // single-valued: no value
    // The clear callback only counts and leaves the list alone, so both bars still have their
    // chips when the second button is clicked. The list is emptied by hand below.
    click(small->clearButton());
    click(desktop->clearAllButton());
    EXPECT_EQ(cleared, 2);

    filters.clear();
    EXPECT_FALSE(desktop->isVisible());
    settleAnimations(); // the small bar shrinks over 200 ms
    EXPECT_FALSE(small->isVisible());
}

TEST_F(ChipBarsTest, InlineSearchClearReportsTheEmptyTextFirst)
{
    platform::Rx<QString> text;
    QStringList heard;
    QStringList fieldWhenHeard;
    // The callback reads the bar's own field, so the pointer has to exist before the bar is built
    // and is captured by reference. It is null until the constructor returns.
    InlineSearchBar *bar = nullptr;
    bar = new InlineSearchBar(text, [&](const QString &t) {
        heard.append(t);
        fieldWhenHeard.append(bar->lineEdit()->text());
    }, "Search", {}, true, "assets/svg/filter.svg", 8, window.get());
    bar->setGeometry(0, 0, 400, 60);
    bar->show();
    EXPECT_FALSE(bar->clearButton()->isVisible());
    // The clear mark has to follow the text in both directions, also when the user deletes the
    // last character by key.
    QTest::keyClick(bar->lineEdit(), Qt::Key_A);
    EXPECT_TRUE(bar->clearButton()->isVisible());
    QTest::keyClick(bar->lineEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(bar->clearButton()->isVisible()); // hidden without a click on the mark
    QTest::keyClicks(bar->lineEdit(), "ok");
    EXPECT_TRUE(bar->filterButton()->isVisible());
    EXPECT_EQ(test_support::findIcon(bar, QStringLiteral("filter")), bar->filterButton());
    EXPECT_NE(test_support::findIcon(bar, QStringLiteral("search")), nullptr);
    shot(bar, "inline_search_bar");
    // The order is what counts in this click: the listener hears the empty text first, and the
    // field and the bound value are emptied as well by the time the click returns.
    click(bar->clearButton());
    EXPECT_EQ(heard.last(), QString());
    EXPECT_EQ(fieldWhenHeard.last(), QStringLiteral("ok")); // the field still showed the old text
    EXPECT_TRUE(bar->lineEdit()->text().isEmpty());
    EXPECT_TRUE(text.value().isEmpty());
    EXPECT_FALSE(bar->clearButton()->isVisible());
}

// --- multi-select picker ---------------------------------------------------------------

class PickerTest : public ListsWindowTest
{
protected:
    using Fetch = PageFetch<QString>;

    // Opens the dialog and waits until it shows.
    MultiSelectPickerPanel *open(QStringList initial, Fetch fetch)
    {
        // Each item serves as its own label and its own key, so the tests can find a row by the
        // text it shows. emplace() replaces the task of an earlier dialog, which lets one test
        // open several in turn.
        task.emplace(MultiSelectPickerDialog::show<QString>(
            window.get(), "Select Tag", initial, [](const QString &s) { return s; }, fetch,
            [](const QString &s) { return s; }));
        return waitFor<MultiSelectPickerPanel>();
    }

    // This runs until the dialog has closed, so the click that closes it has to come first. The
    // task is moved out and can be asked for its result once for each open().
    std::optional<QList<QString>> result() { return runTask(std::move(*task)); }

    static bool settle(MultiSelectPickerPanel *panel)
    {
        return waitUntil([panel] { return !panel->isLoading(); });
    }

    // The running dialog. It is optional because there is none until open() is called.
    std::optional<QCoro::Task<std::optional<QList<QString>>>> task;
    QList<std::pair<int, QString>> asked;
    int inFlight = 0;
    int mostInFlight = 0;
};

TEST_F(PickerTest, SelectedItemsStayOnTopAndPagesMergeByKey)
{
    // "b3" is part of page 1 and "zz" of neither page, to cover a selected item both within and
    // outside the loaded ones. "b10" ends page 1 and begins page 2, so the two pages overlap by
    // one.
    auto *panel = open({"b3", "zz"}, [this](int page, QString search) {
        asked.append({page, search});
        return pageAfter(page == 1 ? numbered("b", 10) : QStringList{"b10", "b11"}, 0);
    });
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(settle(panel));
    // "zz" is not in the page: listed first; "b3" stands once, in the page's place.
    EXPECT_EQ(panel->shownLabels().first(), QStringLiteral("zz"));
    EXPECT_EQ(panel->shownLabels().count("b3"), 1);
    // The order is "zz", b1, b2, b3, which puts "b3" at index 3: it is not pulled to the top as
    // well.
    EXPECT_EQ(panel->shownLabels().indexOf("b3"), 3);
    // Ten items count as a full page, after which another may follow. The second page brings two
    // and so ends the list.
    EXPECT_TRUE(panel->hasMore()); // exactly 10
    EXPECT_EQ(panel->footerText(), QStringLiteral("2 selected"));
    settleAnimations(); // the fade-in
    shot(window.get(), "multi_select_picker");

    QScrollBar *bar = panel->list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // A QPointer becomes null when its widget is deleted, so rows that were rebuilt for the new
    // page would not pass as the old ones.
    const QPointer<QAbstractButton> kept = panel->rowFor("b3");
    bar->setValue(bar->maximum()); // within 60 of the end
    ASSERT_TRUE(settle(panel));
    EXPECT_EQ(panel->rowFor("b3"), kept.data()) << "a page more keeps the rows there are";
    EXPECT_EQ(asked.last(), (std::pair<int, QString>{2, ""}));
    EXPECT_EQ(panel->shownLabels().count("b10"), 1); // already shown: not added again
    EXPECT_TRUE(panel->shownLabels().contains("b11"));
    EXPECT_FALSE(panel->hasMore());
    // The page number moves on after each page that loads, also after the last one.
    EXPECT_EQ(panel->nextPage(), 3);

    // Toggling off and on moves an entry to the end of the selection. The
    // row is ticked in place: the same row keeps the focus, the list its place.
    QPointer<QAbstractButton> row = panel->rowFor("b3");
    ASSERT_TRUE(row);
    row->setFocus();
    // The position is read after setFocus(), so a scroll caused by the focus itself is not taken
    // for one caused by the click.
    const int place = bar->value();
    click(row);
    EXPECT_EQ(panel->rowFor("b3"), row.data());
    EXPECT_FALSE(row->isChecked());
    click(row);
    EXPECT_TRUE(row->isChecked());
    // The selection began as b3, zz. Unticking "b3" leaves zz, and ticking it again appends it,
    // which gives zz, b3.
    EXPECT_EQ(panel->selectedKeys(), (QStringList{"zz", "b3"}));
    EXPECT_TRUE(row->hasFocus());
    EXPECT_EQ(bar->value(), place);
    click(panel->doneButton());
    EXPECT_EQ(result(), (QList<QString>{"zz", "b3"}));
}

// A search's answer and the next page, asked for at the list's foot, keep
// the search as typed and the list where it is read.
TEST_F(PickerTest, ASearchAndTheNextPageKeepTheReadersPlace)
{
    // Search text and page number are both part of each name, as in "item 1-1" or "fo 2-3", so no
    // two loads share a key and nothing is merged away. Ten names a page keep the list open for a
    // next one.
    auto *panel = open({}, [this](int page, QString search) {
        asked.append({page, search});
        return pageAfter(numbered((search.isEmpty() ? QStringLiteral("item ") : search + QStringLiteral(" ")) + QString::number(page) + QStringLiteral("-"), 10), 0);
    });
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(settle(panel));
    settleAnimations();
    EXPECT_TRUE(keepsPlace({.page = panel, .field = panel->searchField(), .typed = QStringLiteral("fo"), .reload = [&] {
                                // Both conditions are needed: right after typing the panel may not
                                // have started its load yet, and not loading would then look like
                                // finished.
                                ASSERT_TRUE(waitUntil([&] { return asked.last().second == QStringLiteral("fo") && !panel->isLoading(); }));
                            }}))
        << "the search";
    // Nothing is typed in this round. The wait is for a request for page 2, and the search from
    // the round before stays in force.
    EXPECT_TRUE(keepsPlace({.page = panel, .field = panel->searchField(), .reload = [&] {
                                ASSERT_TRUE(waitUntil([&] { return asked.last().first == 2 && !panel->isLoading(); }));
                            },
                            .at = 1}))
        << "the next page";
    // Two pages of ten for the search: the rows of the earlier list without a search are gone.
    EXPECT_EQ(panel->shownLabels().size(), 20);
    click(panel->cancelButton());
    // The dialog's task is run to its end, so no coroutine is left waiting on a panel of this
    // test.
    result();
}

// A row paints its item's name as given and takes no Alt shortcut from it.
TEST_F(PickerTest, ARowShowsItsNameAsGivenAndTakesNoShortcut)
{
    // Qt reads an ampersand in a button's text as the mark of a shortcut, so "R&D" set as it is
    // would be painted as "RD" and answer to Alt+D.
    auto *panel = open({}, [](int, QString) { return pageAfter({"R&D", "Q&A"}, 0); });
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(settle(panel));
    for (const QString name : {QStringLiteral("R&D"), QStringLiteral("Q&A")}) {
        QAbstractButton *row = panel->rowFor(name);
        ASSERT_TRUE(row) << name.toStdString();
        EXPECT_TRUE(row->shortcut().isEmpty()) << name.toStdString();
        EXPECT_TRUE(test_support::paintedTexts(row).contains(name)) << test_support::paintedTexts(row).join(u'|').toStdString();
    }
    click(panel->cancelButton());
    EXPECT_EQ(result(), std::nullopt);
}

TEST_F(PickerTest, CancelCloseAndBarrierGiveNothing)
{
    for (int way = 0; way < 3; ++way) {
        // The panel of the round before can outlive its result while it closes, and waitFor()
        // might find it in place of the new one.
        ASSERT_TRUE(waitUntil([&] { return !window->findChild<MultiSelectPickerPanel *>(); }));
        auto *panel = open({"a"}, [](int, QString) { return pageAfter({"a", "b"}, 0); });
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(settle(panel));
        // The selection is changed first, so an empty result shows that the change was dropped and
        // not that there was none.
        click(panel->rowFor("b"));
        if (way == 0)
            click(panel->cancelButton());
        else if (way == 1)
            click(panel->closeButton());
        else
            QTest::mouseClick(panel->parentWidget()->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
        // No value at all stands for a dismissed dialog. Done with nothing ticked gives an empty
        // list instead, and a caller must keep the two apart.
        EXPECT_EQ(result(), std::nullopt) << way;
    }
}

TEST_F(PickerTest, TypingDuringALoadStartsNoSecondLoadAndIsLoadedAfter)
{
    auto *panel = open({}, [this](int page, QString search) {
        asked.append({page, search});
        // The delay of 150 ms leaves the first load open while the test types.
        return pageAfter(search.isEmpty() ? numbered("all", 3) : QStringList{"match"}, 150);
    });
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->showsSpinner());
    QTest::keyClicks(panel->searchField(), "ma");
    EXPECT_EQ(asked.size(), 1); // still the first load alone
    // The load for the new text starts once the first has ended. Two keys were pressed, yet there
    // are two requests in all: the first page and one for "ma", none for "m".
    ASSERT_TRUE(waitUntil([&] { return asked.size() == 2 && !panel->isLoading(); }));
    EXPECT_EQ(asked.last(), (std::pair<int, QString>{1, "ma"}));
    EXPECT_EQ(panel->shownLabels(), QStringList{"match"}); // the old page never showed for the new text
    EXPECT_FALSE(panel->hasMore());
    click(panel->cancelButton());
    result();
}

TEST_F(PickerTest, EmptyFirstPageShowsNoOptionsAndAFailureShowsItsRetry)
{
    // The fetch function captures this flag by reference and reads it at each call, so the test
    // switches between failure and success while the dialog is open.
    bool fail = false;
    auto *panel = open({}, [&](int page, QString) {
        asked.append({page, QString()});
        return fail ? failingPage() : pageAfter(page == 1 ? QStringList{"one"} : QStringList{}, 0);
    });
    ASSERT_TRUE(settle(panel));
    EXPECT_EQ(panel->shownLabels(), QStringList{"one"});
    fail = true;
    // The new text starts again from page 1, and this time the fetch fails.
    QTest::keyClick(panel->searchField(), Qt::Key_X);
    ASSERT_TRUE(settle(panel));
    // The number moves on after a success alone, so the retry asks for the page that failed and
    // skips none.
    EXPECT_EQ(panel->nextPage(), 1); // not advanced by the failure
    EXPECT_TRUE(panel->showsLoadFailure()) << "a failure never reads as no options";
    EXPECT_FALSE(panel->showsNoOptions());
    EXPECT_EQ(panel->loadFailure(), QStringLiteral("offline"));
    ASSERT_NE(panel->retryButton(), nullptr);
    settleAnimations();
    shot(window.get(), "multi_select_picker_failed");
    const int before = int(asked.size());
    // The flag has to change before the click, since the retry calls the fetch function again.
    fail = false;
    click(panel->retryButton());
    ASSERT_TRUE(settle(panel));
    EXPECT_EQ(asked.size(), before + 1);
    EXPECT_EQ(asked.last().first, 1) << "the same page again";
    EXPECT_FALSE(panel->showsLoadFailure());
    EXPECT_EQ(panel->shownLabels(), QStringList{"one"});
    click(panel->doneButton());
    // The list is empty but present: the user confirmed a choice of nothing.
    EXPECT_EQ(result(), QList<QString>{});
}

// --- rows ----------------------------------------------------------------------------------

TEST(FilterRowRulesTest, RangeFormatAndCsvSplit)
{
    // Small numbers stay as they are, thousands are cut to a K without decimals, and millions keep
    // one decimal even when it is zero, as in "100.0M".
    EXPECT_EQ(filterRangeFormat(0), QStringLiteral("0"));
    EXPECT_EQ(filterRangeFormat(950), QStringLiteral("950"));
    EXPECT_EQ(filterRangeFormat(10'000), QStringLiteral("10K"));
    EXPECT_EQ(filterRangeFormat(12'000), QStringLiteral("12K"));
    EXPECT_EQ(filterRangeFormat(1'500'000), QStringLiteral("1.5M"));
    EXPECT_EQ(filterRangeFormat(100'000'000), QStringLiteral("100.0M"));
    // The parts are " a ", " ", "b" and an empty one after the last comma. They are trimmed, and
    // the blank ones dropped, which leaves a and b.
    EXPECT_EQ(FilterCsvMultiSelectRow::splitCsv(" a , ,b,"), (QStringList{"a", "b"}));
    EXPECT_TRUE(FilterCsvMultiSelectRow::splitCsv("").isEmpty());

    // The date is handed in, so the results do not depend on the day the test runs. It lies beyond
    // 2030 on purpose, for the range check below.
    const QDate today(2031, 6, 1);
    EXPECT_EQ(FilterDateRangeRow::initialDate("2024-02-03", today), QDate(2024, 2, 3));
    // Text that is not a date falls back to today.
    EXPECT_EQ(FilterDateRangeRow::initialDate("soon", today), today);
    // Without a stored date today would be proposed, but 1 June 2031 lies after the last day
    // allowed and is brought back to 1 January 2030.
    EXPECT_EQ(FilterDateTimeRangeRow::initialDate(std::nullopt, today), QDate(2030, 1, 1)); // inside the range
    EXPECT_EQ(FilterDateTimeRangeRow::initialDate(QDate(2020, 5, 5), today), QDate(2020, 5, 5));
}

class FilterRowsTest : public ListsWindowTest
{
protected:
    // Returns the row in its own type, so callers keep its methods. setParent() hides a widget in
    // Qt, so show() has to follow it, and the pending events are run before the caller looks at
    // the row.
    template <typename Row>
    Row *place(Row *row)
    {
        row->setParent(window.get());
        row->setGeometry(20, 20, 380, row->sizeHint().height());
        row->show();
        TestClock::flush();
        return row;
    }
};

TEST_F(FilterRowsTest, CsvRowShowsTheListAndSavesItBackWithoutBlanks)
{
    // The stored text has stray blanks and an empty part, which the display must skip and the next
    // save must drop.
    platform::Rx<QString> value(QStringLiteral(" a , ,b"));
    auto *row = place(new FilterCsvMultiSelectRow("Status", {"a", "b", "c"}, value,
                                                  [](const QString &o) -> std::optional<QString> {
                                                      // This option has no label. It still has to be
                                                      // offered, and found by its value.
                                                      return o == "c" ? std::nullopt : std::optional(o.toUpper());
                                                  }));
    EXPECT_EQ(row->shownText(), QStringLiteral("A, B"));
    EXPECT_EQ(row->localPage(1, "c"), QStringList{"c"});
    EXPECT_EQ(row->localPage(1, ""), (QStringList{"a", "b", "c"}));
    // The options are all in page 1, so the second page has to be empty, or the picker would show
    // them again.
    EXPECT_TRUE(row->localPage(2, "").isEmpty());
    click(row->box());
    auto *panel = waitFor<MultiSelectPickerPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !panel->isLoading(); }));
    EXPECT_EQ(panel->findChild<QLabel *>("title")->text(), QStringLiteral("Select Status"));
    // Done is pressed without a change, and the row still writes the list back, now as "a,b"
    // without the blanks and the empty part.
    click(panel->doneButton());
    ASSERT_TRUE(waitUntil([&] { return value.value() == QStringLiteral("a,b"); }));
}

TEST_F(FilterRowsTest, MultiSelectRowKeepsTheSelectionOnCancelAndSkipsEmptyLabels)
{
    using lists_test::Tag;
    // The second tag has no name. It is left out of the shown text but remains part of the
    // selection, which therefore counts three.
    platform::RxList<Tag> selected(QList<Tag>{{1, "Hot"}, {2, ""}, {3, "Warm"}});
    // The fetch knows one more tag and none of the selected ones, and the key is the id as text,
    // so the rows are found by "1" and "4" and not by name.
    auto *row = place(new FilterMultiSelectRow<Tag>(
        "Tags", selected, [](const Tag &t) { return t.name; },
        [](int, QString) -> QCoro::Task<LoadResult<QList<Tag>>> { co_return LoadResult<QList<Tag>>::loaded({{4, "Cold"}}); },
        [](const Tag &t) { return QString::number(t.id); }));
    EXPECT_EQ(row->shownText(), QStringLiteral("Hot, Warm"));
    click(row->box());
    auto *panel = waitFor<MultiSelectPickerPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !panel->isLoading(); }));
    click(panel->rowFor("4"));
    click(panel->cancelButton());
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(selected.size(), 3);

    // The cancelled panel has to be gone first, as the wait for the next one could otherwise
    // return it.
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<MultiSelectPickerPanel *>(); }));
    click(row->box());
    panel = waitFor<MultiSelectPickerPanel>();
    ASSERT_TRUE(waitUntil([&] { return !panel->isLoading(); }));
    // The row of tag 1 is there although the fetched page lacks it, because selected items are
    // listed as well.
    click(panel->rowFor("1"));
    click(panel->rowFor("4"));
    click(panel->doneButton());
    // One tag goes and one comes, so the size is three as before; the id in the last place is what
    // tells that the choice arrived.
    ASSERT_TRUE(waitUntil([&] { return selected.size() == 3 && selected.at(2).id == 4; }));
    EXPECT_EQ(row->shownText(), QStringLiteral("Warm, Cold"));
}

TEST_F(FilterRowsTest, SingleChoiceShowsOnlyKnownValuesAndStoresTheChoice)
{
    platform::Rx<QString> value(QStringLiteral("Archived"));
    auto *row = place(new FilterSingleSelectRow("Status", {"Active", "Inactive"}, value));
    EXPECT_EQ(row->shownChoice(), QString()); // not an option: shown as none, kept stored
    EXPECT_EQ(value.value(), QStringLiteral("Archived"));
    // The index counts the options themselves, with no entry for none before them, so 1 is
    // "Inactive".
    row->comboBox()->setCurrentIndex(1);
    EXPECT_EQ(value.value(), QStringLiteral("Inactive"));
    value.set(QStringLiteral("Active")); // a reset by the controller shows at once
    EXPECT_EQ(row->shownChoice(), QStringLiteral("Active"));

    struct Stage
    {
        QString code, name;
    };
    // What is stored is the code and what is shown is the name: "WON" has to appear as "Won", and
    // choosing the first entry has to store "NEW".
    platform::Rx<QString> stage(QStringLiteral("WON"));
    auto *dynamic = place(new FilterDynamicSingleSelectRow("Stage", QList<Stage>{{"NEW", "New"}, {"WON", "Won"}}, stage,
                                                           std::function([](const Stage &s) { return s.name; }),
                                                           std::function([](const Stage &s) { return s.code; })));
    EXPECT_EQ(dynamic->shownChoice(), QStringLiteral("Won"));
    dynamic->comboBox()->setCurrentIndex(0);
    EXPECT_EQ(stage.value(), QStringLiteral("NEW"));
}

TEST_F(FilterRowsTest, RangeSliderShowsClampedEndsAndStoresDrags)
{
    platform::Rx<FilterRange> employees(FilterRange{0, 10'000});
    auto *row = place(new FilterRangeSliderRow("Employees", employees, 0, 10'000));
    EXPECT_EQ(row->startText(), QStringLiteral("0"));
    EXPECT_EQ(row->endText(), QStringLiteral("10K"));
    // Both ends lie outside 0 to 10,000. The row shows the nearest limit but does not write it
    // back, so a stored value is not changed just by being displayed.
    employees.set({-5, 50'000}); // outside: shown clamped, kept as stored
    EXPECT_EQ(row->endText(), QStringLiteral("10K"));
    EXPECT_EQ(employees.value().end, 50'000);
    RangeSlider *slider = row->slider();
    // The points are worked out by the slider from the values, so the test does not depend on its
    // width.
    const QPoint end(qRound(slider->xOf(10'000)), slider->height() / 2);
    const QPoint middle(qRound(slider->xOf(5'000)), slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, {}, end);
    QTest::mouseMove(slider, middle);
    // A second move is sent with the left button marked as held, so the drag does not hang on what
    // the simulated move above says about buttons.
    QMouseEvent move(QEvent::MouseMove, middle, slider->mapToGlobal(middle), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, middle);
    // The drag starts at the shown end of 10,000, not at the stored 50,000, and replaces the
    // stored value with the one under the pointer.
    EXPECT_DOUBLE_EQ(employees.value().end, 5'000);
    EXPECT_EQ(row->endText(), QStringLiteral("5K"));
}

// A small grey caption over a group of fields keeps to one line, cut with
// an ellipsis where its room ends.
TEST(SectionLabelTest, ALongCaptionIsCutWithAnEllipsis)
{
    SectionLabel label("Companies to include in every search of this agent");
    // The width is set by hand, far too narrow for the caption, so that the cut has to happen.
    label.resize(160, 30);
    label.show();
    auto *shown = label.findChild<ElidedLabel *>(QStringLiteral("sectionLabel"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isCut());
    EXPECT_TRUE(shown->shownText().endsWith(QChar(0x2026))) << qPrintable(shown->shownText());
    // Only what is shown is cut; text() still returns the whole caption.
    EXPECT_EQ(label.text(), QStringLiteral("Companies to include in every search of this agent"));
}

TEST_F(FilterRowsTest, DateBoxesOpenThePickerWithinTheirRange)
{
    // Both ends start empty, so the picker opens without a stored date and the later check on the
    // second box means something.
    platform::Rx<QString> from, to;
    auto *row = place(new FilterDateRangeRow("Created On", from, to));
    click(row->startBox());
    auto *picker = waitFor<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // The limit is compared with the real current date, since the row itself is not given a day
    // here.
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate::currentDate()); // nothing after today
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2000, 1, 1));
    picker->calendar()->setSelectedDate(QDate(2024, 3, 5));
    click(picker->okButton());
    // The date is stored as text with year, month and day, the form that initialDate() reads back.
    ASSERT_TRUE(waitUntil([&] { return from.value() == QStringLiteral("2024-03-05"); }));
    EXPECT_TRUE(to.value().isEmpty()); // the boxes are independent

    // The first picker has to be gone before the next box is clicked, or waitFor() could return
    // the old dialog.
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<DatePickerDialog *>(); }));
    platform::Rx<std::optional<QDate>> start, end;
    auto *days = place(new FilterDateTimeRangeRow("Due", start, end));
    click(days->endBox());
    picker = waitFor<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // This row has a fixed last day in place of today, so a due date may lie in the future.
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2030, 1, 1));
    click(picker->cancelButton());
    ASSERT_TRUE(settleAnimations());
    EXPECT_FALSE(end.value().has_value()); // a dismissed picker changes nothing
}

// --- the drawer --------------------------------------------------------------------------------

namespace {

// A page's filter body as the feature pages build theirs.
class SampleFilterBody : public QWidget
{
public:
    // The values and the counter are references to the caller's own, so they have to outlive the
    // body. That is also what lets a second body built over the same values show the edits made in
    // the first.
    SampleFilterBody(platform::Rx<QString> &name, platform::Rx<QString> &status, platform::Rx<bool> &hot,
                     int &applied)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // The clear action empties the name and the status and leaves the toggle as it is; the
        // rows are expected to follow their values.
        column->addWidget(new FilterDrawerHeader("Filter", [&] { name.set({}); status.set({}); },
                                                 [this, &applied] {
                                                     // The body is passed so that the drawer around it
                                                     // can be found and closed from within.
                                                     closeFilterDrawer(this);
                                                     ++applied;
                                                 }));
        auto *rows = new QWidget(this);
        auto *rowColumn = new QVBoxLayout(rows);
        rowColumn->setContentsMargins(20, 16, 20, 16);
        rowColumn->addWidget(new FilterTextRow("Name", name));
        rowColumn->addWidget(new FilterSingleSelectRow("Status", {"Active", "Inactive"}, status));
        rowColumn->addWidget(new SectionLabel("Behaviour"));
        rowColumn->addWidget(new BehaviorToggleRow("Hot leads only", "Show leads that replied this week", hot, true));
        rowColumn->addStretch(1);
        // The rows take the height that the header leaves over.
        column->addWidget(rows, 1);
    }
};

} // namespace

TEST_F(ListsWindowTest, FilterDrawerKeepsEditsWhenDismissedAndClosesOnApply)
{
    platform::Rx<QString> name, status;
    platform::Rx<bool> hot;
    int applied = 0;
    // The returned task ends when the drawer has closed, whichever way that happens.
    auto opened = showFilterDrawer(new SampleFilterBody(name, status, hot, applied), window.get());
    auto *drawer = waitFor<FilterDrawerScaffold>();
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(drawer->width(), 420);
    // The point at the drawer's full width is its right border; in window coordinates it has to
    // equal the window's width.
    EXPECT_EQ(drawer->mapTo(window.get(), QPoint(drawer->width(), 0)).x(), window->width()); // at the right edge
    // The edits reach the values as they are made, before Apply is pressed.
    QTest::keyClicks(drawer->findChild<FilterTextRow *>()->lineEdit(), "acme");
    click(drawer->findChild<BehaviorToggleRow *>()->toggle());
    shot(window.get(), "filter_drawer");
    EXPECT_EQ(name.value(), QStringLiteral("acme"));
    EXPECT_TRUE(hot.value());

    // The click goes to the widget two levels above the drawer, at a point far to the left of it.
    QTest::mouseClick(drawer->parentWidget()->parentWidget(), Qt::LeftButton, {}, QPoint(20, 300)); // the barrier
    runTask(std::move(opened));
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(name.value(), QStringLiteral("acme")); // the edits stay in the controller

    // The closed drawer may stay in the window for a moment after its task has ended, and the
    // search below must find the new one.
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<FilterDrawerScaffold *>(); }));
    auto again = showFilterDrawer(new SampleFilterBody(name, status, hot, applied), window.get());
    drawer = waitFor<FilterDrawerScaffold>();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->findChild<FilterTextRow *>()->lineEdit()->text(), QStringLiteral("acme"));
    // Clearing must not close the drawer, as the Apply button of the same header is clicked next.
    click(drawer->findChild<FilterDrawerHeader *>()->clearButton());
    EXPECT_TRUE(drawer->findChild<FilterTextRow *>()->lineEdit()->text().isEmpty()); // the panel stays open
    click(drawer->findChild<FilterDrawerHeader *>()->applyButton());
    runTask(std::move(again));
    // One in all: the dismissal above added nothing and Apply counted once.
    EXPECT_EQ(applied, 1);
}

// The kinds of filter row stacked as a drawer shows them, for a person to
// look at: a comma list, a date range with one end set, a range slider with
// its formatted ends and a caption over a group.
TEST_F(ListsWindowTest, FilterRowsPicture)
{
    auto *page = new QWidget(window.get());
    // A plain child widget paints no background of its own, so without this the saved picture
    // would lack one behind the rows.
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    platform::Rx<QString> status(QStringLiteral("new,qualified"));
    column->addWidget(new FilterCsvMultiSelectRow("Status", {"new", "qualified", "lost"}, status, {}));
    // The second date stays empty, so the picture shows a filled box beside an unset one.
    platform::Rx<QString> from(QStringLiteral("2026-01-05")), to;
    column->addWidget(new FilterDateRangeRow("Created On", from, to));
    // The ends are chosen for their formatted texts, "1.5M" and "100.0M", the longer forms that
    // need the most room.
    platform::Rx<FilterRange> revenue(FilterRange{1'500'000, 100'000'000});
    column->addWidget(new FilterRangeSliderRow("Revenue", revenue, 0, 100'000'000));
    column->addWidget(new SectionLabel("Companies to include in every search of this agent"));
    column->addStretch();
    page->setGeometry(0, 0, 420, 520);
    page->show();
    saveShot(*page, QStringLiteral("lists"), QStringLiteral("filter_rows"));
}
