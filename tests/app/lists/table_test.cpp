// The desktop table kit: avatar, chip and sort rules, the model's sorting of
// the rows held, the frozen table's linked scrolling and its cell clicks, and
// the bulk-delete confirmation.
#include "tests/app/lists/lists_fixture.h"
#include "tests/support/app_look.h"
#include "tests/support/shown_icons.h"

#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_option_chip.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_paged_tab.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_model.h"
#include "app/lists/table/dt_table_delegate.h"
#include "app/lists/table/dt_table_shell.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "tests/support/keeps_place.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QWheelEvent>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// One row as the page knows it. The defaulted == compares all four fields, so two rows with the
// same id but another name or stage count as different rows.
struct Rec
{
    int id = 0;
    QString name;
    QString email;
    QString stage;
    friend bool operator==(const Rec &, const Rec &) = default;
};

// Fills in the three fields these tests use; whatever else the option model holds keeps its
// default.
DropdownOptionModel option(const QString &value, const QString &label, const QString &hex)
{
    DropdownOptionModel o;
    o.value = value;
    o.label = label;
    o.colorHex = hex;
    return o;
}

// Ghost has the same red, green and blue as New, but eight hex digits are read as alpha first. Its
// leading 00 makes it fully transparent, which is the case the chip colour rule has to catch.
const QList<DropdownOptionModel> kStages{option("NEW", "New", "#2196F3"), option("WON", "Won", "#22C55E"),
                                         option("GHOST", "Ghost", "#002196F3")};

// Ids count up from 1 while names count down from `count`, so a sort by name visibly reverses the
// rows. makeRecs(3) gives ids 1, 2, 3 named Person 00003, Person 00002, Person 00001. The
// five-digit padding makes text order equal number order up to 99999. Stages alternate from NEW in
// row 0 to WON in row 1, and a count of zero gives an empty list.
QList<Rec> makeRecs(int count)
{
    QList<Rec> rows;
    for (int i = 0; i < count; ++i)
        rows.append({i + 1, QStringLiteral("Person %1").arg(count - i, 5, 10, QLatin1Char('0')),
                     QStringLiteral("p%1@example.com").arg(i), i % 2 ? "WON" : "NEW"});
    return rows;
}

// A page's view of the kit: the model with a select box, a name, an e-mail,
// a stage chip and actions, and the page-owned selection and events.
struct Page
{
    // The column callbacks and the selection handlers capture `this` and are stored in the model,
    // so a Page has to stay at one address for as long as its model is used. Copying or moving it
    // would leave the callbacks writing into the old object.
    Page()
    {
        using C = DtColumn<Rec>;
        // Tests address columns by position: 0 select, 1 name, 2 email, 3 stage, 4 created, 5
        // actions. Inserting or reordering a column means changing those numbers throughout the
        // tests. Created has no sortText and serves as the column that cannot be sorted; among the
        // actions, index 0 is Edit with an empty handler and index 1 is Delete, which notes the
        // id.
        model.setColumns({
            C{.key = "select", .width = 44, .kind = DtCellKind::Check},
            C{.key = "name", .label = "Name", .width = 220, .kind = DtCellKind::Avatar,
              .text = [](const Rec &r) { return r.name; },
              .sortText = [](const Rec &r) { return r.name.toLower(); },
              .onClick = [this](const Rec &r) { opened.append(r.id); }},
            C{.key = "email", .label = "Email", .width = 300, .text = [](const Rec &r) { return r.email; },
              .sortText = [](const Rec &r) { return r.email; }},
            C{.key = "stage", .label = "Stage", .width = 200, .kind = DtCellKind::OptionChip,
              .text = [](const Rec &r) { return r.stage; },
              .options = [](const Rec &) { return kStages; }, .placeholder = "Stage", .tooltip = "Change stage",
              .onSelected = [this](const Rec &r, const QString &v) { chosen.append({r.id, v}); },
              .onAddNew = [this](const Rec &) { ++addNew; }},
            C{.key = "created", .label = "Created By", .width = 200, .text = [](const Rec &) { return "—"; }},
            C{.key = "actions", .label = "Actions", .width = 120, .kind = DtCellKind::Actions,
              .actions = {{DtGlyph::Edit, "Edit", {}, {}},
                          {DtGlyph::Delete, "Delete", {}, [this](const Rec &r) { deleted.append(r.id); }}}},
        });
        // The ticks live in the page's set, keyed by id, and the model only asks through the first
        // callback. That is why ticks survive new rows and a changed order.
        model.setSelection([this](const Rec &r) { return selected.count(r.id) > 0; },
                           [this](const Rec &r) {
                               // erase returns how many ids it removed, so this one call both
                               // tests and unticks: 0 means the row was not ticked and has to be
                               // inserted.
                               if (!selected.erase(r.id))
                                   selected.insert(r.id);
                               // The model cannot see a change in the page's set, so it has to be
                               // told before the boxes show the new state.
                               model.refreshSelection();
                           });
        model.setToggleAllHandler([this](bool all) {
            // Clearing first covers both directions: unticking all needs nothing more, and ticking
            // all leaves no ids of rows the model no longer holds.
            selected.clear();
            if (all)
                for (const Rec &r : model.rows())
                    selected.insert(r.id);
            model.refreshSelection();
        });
    }

    // Reads the names through the model's index and data, in the order a view would show them, so
    // that sorting is judged by what is shown and not by the list handed in.
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names.append(model.index(row, 1).data().toString());
        return names;
    }

    DtRowTableModel<Rec> model;
    // The selected ids and the notes below are what the callbacks write to; the tests read them to
    // see which events reached the page and for which id.
    std::set<int> selected;
    QList<int> opened;
    QList<std::pair<int, QString>> chosen;
    QList<int> deleted;
    int addNew = 0;
};

} // namespace

// --- rules -------------------------------------------------------------------

TEST(DtAvatarRules, InitialsFromTheFirstTwoWords)
{
    // Both ends of the rule: a blank name gives a question mark, and a third word adds no letter.
    // Any white space parts words, a tab included, but a hyphen does not, so jean-luc is one word
    // and gives J. Letters beyond ASCII are put in upper case too, which is why the names go
    // through fromUtf8.
    const std::pair<const char *, const char *> cases[] = {
        {"", "?"},
        {"   \t ", "?"},
        {"north wind trading", "NW"},
        {"  asha  ", "A"},
        {"jean-luc picard", "JP"},
        {"mary\tann", "MA"},
        {"Ölaf ström", "ÖS"},
    };
    for (const auto &[name, initials] : cases)
        EXPECT_EQ(dtAvatarInitials(QString::fromUtf8(name)), QString::fromUtf8(initials)) << name;
}

TEST(DtAvatarRules, ColourIsAStableHashOfTheName)
{
    // Fixed across runs and processes: the palette index of these names never
    // changes (qHash would give another colour on every run).
    EXPECT_EQ(dtStableTextHash(QStringLiteral("Asha Patel")), 928408918u);
    // The expected colours are written out in full, so a reordered palette fails here even when
    // the hash is unchanged.
    EXPECT_EQ(dtAvatarColor(QStringLiteral("Asha Patel")), QColor::fromRgba(0xFFEC4899)); // index 6
    EXPECT_EQ(dtAvatarColor(QStringLiteral("North Wind Trading")), QColor::fromRgba(0xFF2980B9)); // index 7
    EXPECT_EQ(dtAvatarColor(QStringLiteral("Same Name")), dtAvatarColor(QStringLiteral("Same Name")));
    // The untrimmed name is hashed: spaces count.
    EXPECT_NE(dtStableTextHash(QStringLiteral(" Asha Patel")), dtStableTextHash(QStringLiteral("Asha Patel")));
}

TEST(DtOptionChipRules, ShownTextAndColour)
{
    // The grey shared by three of the cases: nothing chosen, a value that is not among the
    // options, and an option whose colour is fully transparent.
    const QColor muted = QColor::fromRgba(0xFF677489);
    struct Case
    {
        const char *value;
        const char *text;
        QColor color;
    } cases[] = {
        {"NEW", "New", QColor(0x21, 0x96, 0xF3)},
        {"", "Stage", muted},          // nothing chosen: the placeholder
        {"LOST", "LOST", muted},       // unknown value: shown raw, grey
        {"GHOST", "Ghost", muted},     // alpha 00: grey
    };
    for (const Case &c : cases) {
        const DtOptionChipLook look = dtOptionChipLook(kStages, c.value, QStringLiteral("Stage"));
        EXPECT_EQ(look.text, c.text) << c.value;
        EXPECT_EQ(look.color, c.color) << c.value;
    }
    // Text that is not a colour at all falls back to the same grey.
    EXPECT_EQ(dtOptionColor(option("X", "X", "#zzzzzz")), muted);
}

TEST(DtOptionChipRules, ChoosingTheCurrentOptionDoesNothing)
{
    // The arguments are the current value, the picked value and whether adding is on offer.
    // Picking what is already set must not reach the page as a change, and the add entry counts
    // for nothing when adding is not on offer. An ordinary pick from an empty value works either
    // way.
    EXPECT_EQ(dtOptionChipOutcome("NEW", "NEW", true), DtChipOutcome::Nothing);
    EXPECT_EQ(dtOptionChipOutcome("NEW", "WON", true), DtChipOutcome::Select);
    EXPECT_EQ(dtOptionChipOutcome("", "WON", false), DtChipOutcome::Select);
    EXPECT_EQ(dtOptionChipOutcome("NEW", kDtAddNewValue, true), DtChipOutcome::AddNew);
    EXPECT_EQ(dtOptionChipOutcome("NEW", kDtAddNewValue, false), DtChipOutcome::Nothing);
}

TEST(DtSortRules, HeaderMarksAndTheClickRule)
{
    // Not being sortable wins over being active, so a stray active flag cannot put an arrow on a
    // column that cannot be sorted.
    EXPECT_EQ(dtSortMark({.sortable = false, .active = true}), DtSortMark::None);
    EXPECT_EQ(dtSortMark({.sortable = true, .active = true, .ascending = true}), DtSortMark::Up);
    EXPECT_EQ(dtSortMark({.sortable = true, .active = true, .ascending = false}), DtSortMark::Down);
    EXPECT_EQ(dtSortMark({.sortable = true, .active = false}), DtSortMark::Unfold);
    EXPECT_EQ(dtHeaderLabelColor({.sortable = true, .active = true}), QColor(0x21, 0x96, 0xF3));
    EXPECT_EQ(dtHeaderIconColor({.sortable = true, .active = false}), QColor(0xE2, 0xE8, 0xF0));

    // A click on the sorted column only flips its direction; there is no third click back to
    // unsorted. Another column starts ascending, whatever the direction of the one before: name
    // descending followed by a click on email gives email ascending.
    EXPECT_EQ(dtNextSort({}, "name"), (DtSort{"name", true}));
    EXPECT_EQ(dtNextSort({"name", true}, "name"), (DtSort{"name", false}));
    EXPECT_EQ(dtNextSort({"name", false}, "name"), (DtSort{"name", true}));
    EXPECT_EQ(dtNextSort({"name", false}, "email"), (DtSort{"email", true}));
}

TEST(DtColHeaderWidget, SortableWithoutHandlerShowsTheMarkButIgnoresClicks)
{
    // Sortable decides what is drawn and the handler decides whether a click counts. The two are
    // independent, so a header without a handler still carries the unfold mark.
    DtColHeader inert({.label = "Name", .width = 120, .sortable = true});
    EXPECT_FALSE(inert.isClickable());
    EXPECT_EQ(dtSortMark(inert.spec()), DtSortMark::Unfold);
    int clicks = 0;
    DtColHeader live({.label = "Name", .width = 120, .sortable = true}, [&] { ++clicks; });
    // The widget is never shown, so it gets its size by hand; the click goes to the middle of that
    // rectangle.
    live.resize(120, 40);
    QTest::mouseClick(&live, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(live.width(), 120);
}

TEST(DtStatusCircleWidget, NoValueIsTheRedCross)
{
    // An unknown value is treated as a plain no, and there is no third look for it.
    EXPECT_FALSE(DtStatusCircle(std::nullopt).isPositive());
    EXPECT_FALSE(DtStatusCircle(false).isPositive());
    EXPECT_TRUE(DtStatusCircle(true).isPositive());
}

// --- the model -----------------------------------------------------------------

TEST(DtRowTableModelTest, SortsTheRowsHeld)
{
    Page page;
    // Alpha and alpha are equal once lowered, which makes them the tie that shows whether the sort
    // is stable. The e-mails differ in case to tell a raw comparison from a lowered one.
    page.model.setRows({{1, "bravo", "B@x"}, {2, "Alpha", "a@x"}, {3, "charlie", "c@x"}, {4, "alpha", "d@x"}});
    EXPECT_EQ(page.shownNames(), (QStringList{"bravo", "Alpha", "charlie", "alpha"})); // the page's order

    page.model.headerClicked(1); // Name, ascending; ties keep the page's order
    EXPECT_EQ(page.shownNames(), (QStringList{"Alpha", "alpha", "bravo", "charlie"}));
    // Descending is not the ascending list read backwards: the tied pair still stands as Alpha,
    // alpha, in the order the page gave them. Reversing the sorted rows would swap the two.
    page.model.headerClicked(1); // flipped
    EXPECT_EQ(page.shownNames(), (QStringList{"charlie", "bravo", "Alpha", "alpha"}));
    // This column's sortText does not lower the text, so B (66) comes before a (97): B@x, a@x,
    // c@x, d@x. A newly clicked column also starts ascending although the name was descending.
    page.model.headerClicked(2); // E-mail as stored: upper case first
    EXPECT_EQ(page.model.sort(), (DtSort{"email", true}));
    EXPECT_EQ(page.shownNames(), (QStringList{"bravo", "Alpha", "charlie", "alpha"}));

    // New rows arrive in the sort in force; unsortable columns ignore clicks.
    page.model.setRows({{5, "zulu", "z@x"}, {6, "yankee", "A@x"}});
    EXPECT_EQ(page.shownNames(), (QStringList{"yankee", "zulu"}));
    // Created By has no sortText. The click must leave the sort in force alone, not clear it.
    page.model.headerClicked(4);
    EXPECT_EQ(page.model.sort(), (DtSort{"email", true}));
}

TEST(DtRowTableModelTest, APageSortHandlerDecidesInstead)
{
    Page page;
    QStringList asked;
    // With a handler set, a header click hands over the column's key and stops there. The page
    // then has to call setSort itself, as it would after a reload in the new order.
    page.model.setSortHandler([&](const QString &key) { asked.append(key); });
    page.model.setRows(makeRecs(3));
    page.model.headerClicked(1);
    EXPECT_EQ(asked, QStringList{"name"});
    EXPECT_EQ(page.model.sort(), DtSort{}); // nothing applied by itself
    page.model.setSort({"name", false});
    EXPECT_EQ(page.shownNames().first(), QStringLiteral("Person 00003"));
}

TEST(DtRowTableModelTest, SelectAllBoxFollowsTheShownRows)
{
    Page page;
    // With no rows, "every row is ticked" would hold trivially, so the empty table needs its own
    // answer.
    EXPECT_FALSE(page.model.allRowsSelected()); // no rows: never ticked
    page.model.setRows(makeRecs(3));
    // A click on the header of the check column goes to the toggle-all handler, not to the sort.
    // The second click finds all rows ticked and therefore asks for none.
    page.model.headerClicked(0);
    EXPECT_EQ(page.selected.size(), 3u);
    EXPECT_TRUE(page.model.allRowsSelected());
    EXPECT_TRUE(page.model.index(2, 0).data().toBool());
    page.model.headerClicked(0);
    EXPECT_TRUE(page.selected.empty());
}

// The controller a table reads may be destroyed while the table is still on
// show (a sign-out resets the locator): from then on nothing reaches it.
TEST(DtRowTableModelTest, OnceItsSourceIsGoneItHoldsNoRowsAndCallsNothing)
{
    Page page;
    int sorts = 0;
    page.model.setSortHandler([&](const QString &) { ++sorts; });
    // A bare QObject will do, since the model needs nothing from its source but the news that it
    // has been destroyed.
    auto controller = std::make_unique<QObject>();
    page.model.setReadsFrom(controller.get());
    page.model.setRows(makeRecs(3));
    // Id 2 is the row at index 1. The tick is set before the source goes, so that the end of the
    // test can show that neither the loss of the rows nor the calls after it changed the page's
    // own set.
    page.selected.insert(2);
    ASSERT_EQ(page.model.rowCount(), 3);
    ASSERT_TRUE(page.model.isRowSelected(1));

    // No event loop turns between this and the next check, so the rows have to be gone as soon as
    // the object is destroyed, not at some later event.
    controller.reset();
    EXPECT_EQ(page.model.rowCount(), 0) << "the rows go with it, so nothing paints from it";
    page.model.setRows(makeRecs(2));
    EXPECT_EQ(page.model.rowCount(), 0) << "rows handed in later are not taken";
    // From here each way into the model that could reach a callback is tried: both header clicks,
    // the tick calls, a cell click, the Delete action (column 5, action 1) and a chip choice
    // (column 3). The row and column numbers were valid while three rows were held, so the calls
    // must cope with a row that no longer exists.
    page.model.headerClicked(0); // select all
    page.model.headerClicked(1); // sort by name
    page.model.toggleAll();
    page.model.toggleRow(0);
    page.model.clickCell(0, 1);
    page.model.triggerAction(0, 5, 1);
    page.model.chooseOption(0, 3, "WON");
    // The tick set earlier is still there and nothing was added: the page owns the selection and
    // the model does not empty it.
    EXPECT_EQ(page.selected, (std::set<int>{2}));
    EXPECT_EQ(sorts, 0);
    EXPECT_TRUE(page.opened.isEmpty());
    EXPECT_TRUE(page.deleted.isEmpty());
    EXPECT_TRUE(page.chosen.isEmpty());
}

// A click handler may replace the rows (a reload, a removal): the row it was
// handed stays whole. A reference into the old rows is only caught by the
// sanitized run (scripts/sanitize).
TEST(DtRowTableModelTest, AClickHandlerThatReplacesTheRowsKeepsItsRow)
{
    DtRowTableModel<Rec> model;
    QStringList opened;
    model.setColumns({DtColumn<Rec>{.key = "name", .text = [](const Rec &r) { return r.name; },
                                    .onClick = [&](const Rec &r) {
                                        // The order is the point of the test: the rows are
                                        // replaced first and the row is read afterwards, so `r`
                                        // must not refer into the list that has just gone.
                                        model.setRows({});
                                        opened.append(r.name);
                                    }}});
    model.setRows(makeRecs(2));
    model.clickCell(1, 0);
    // Row 1 of two is named Person 00001, because the names count down.
    EXPECT_EQ(opened, QStringList{QStringLiteral("Person 00001")});
    EXPECT_EQ(model.rowCount(), 0);
}

// --- the frozen table ------------------------------------------------------------

class FrozenTableTest : public ListsWindowTest
{
protected:
    // Can be called again in one test, but `shell` then points to the new table only. The previous
    // one is a child of the window and stays on show unless the test deletes it first.
    void build(int rows, DtFrozenTableOptions options = {.frozenWidth = 311, .scrollWidth = 1040, .frozenColumns = 2})
    {
        // The rows go in before the shell is made and shown, so its first layout already has its
        // full height to scroll.
        page.model.setRows(makeRecs(rows));
        shell = new DtFrozenTableShell(&page.model, options, window.get());
        shell->setGeometry(window->rect());
        shell->show();
        TestClock::flush();
    }

    void wheel(QTableView *view, int steps)
    {
        const QPoint at = view->viewport()->rect().center();
        // One notch of a wheel is 120 units, and a negative amount scrolls down. All steps travel
        // in a single event, so three steps are one jump of 360 and not three separate moves.
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes to the viewport, because that is the widget that receives mouse and wheel
        // input in a scroll area.
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    // `offset` counts from the cell's top left corner. A null point stands for the middle of the
    // cell, so the exact corner cannot be asked for.
    void clickCell(int row, int column, QPoint offset = {})
    {
        // Both views show the same model under the same column numbers, but a column can be
        // clicked in one of them only: with two frozen columns, 0 and 1 are on the frozen side and
        // 2 onwards on the scrolling side.
        QTableView *view = column < shell->options().frozenColumns ? shell->frozenView() : shell->scrollView();
        const QRect cell = view->visualRect(page.model.index(row, column));
        const QPoint at = offset.isNull() ? cell.center() : cell.topLeft() + offset;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    void hover(int row)
    {
        // Hovers over column 2, the first scrolling column when two are frozen. The move carries
        // no button, and it is sent as an event, so the real pointer stays where it is.
        QTableView *view = shell->scrollView();
        const QPoint at = view->visualRect(page.model.index(row, 2)).center();
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
    }

    Page page;
    // Owned by the window through its parent; the fixture keeps only a plain pointer.
    DtFrozenTableShell *shell = nullptr;
};

// Under the app's look the frozen table's bars, down its side and under its
// scrolling part, are the kit's one thin bar: 8 wide, no arrow buttons.
TEST_F(FrozenTableTest, ItsScrollBarsAreTheKitsThinBar)
{
    AppLookScope look(*window, QSize(1280, 720));
    // 2400 is far more than the window leaves beside the frozen 311, and 200 rows are far more
    // than its height, so both bars are needed and can be measured.
    build(200, {.frozenWidth = 311, .scrollWidth = 2400, .frozenColumns = 2});
    shell->setGeometry(window->rect());
    TestClock::flush();
    QScrollBar *down = shell->scrollV();
    QScrollBar *across = shell->horizontalBar();
    ASSERT_TRUE(down->isVisible());
    ASSERT_TRUE(across->isVisible());
    EXPECT_EQ(down->width(), 8);
    EXPECT_EQ(across->height(), 8);
    for (QScrollBar *bar : {down, across}) {
        // A bar's own way of filling this option is protected, so its range, page and position are
        // copied by hand. The style works out the parts of the bar from them, and an empty
        // rectangle for a part means it is not drawn.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.pageStep = bar->pageStep();
        option.sliderPosition = bar->value();
        EXPECT_TRUE(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar).isEmpty())
            << "no arrow button";
    }
    saveShot(*window, u"lists"_s, u"frozen_table_bars"_s);
}

TEST_F(FrozenTableTest, EitherPartScrollsTheOtherWithOneJumpAndNoEcho)
{
    build(10000);
    QScrollBar *fv = shell->frozenV();
    QScrollBar *sv = shell->scrollV();
    ASSERT_GT(sv->maximum(), 0);
    EXPECT_EQ(fv->maximum(), sv->maximum()); // same rows, same heights, same room

    // The spies are set before the first move. One signal on each bar means one jump; a second
    // would show that the linked part had answered with a move of its own.
    QSignalSpy frozenMoves(fv, &QScrollBar::valueChanged);
    QSignalSpy scrollMoves(sv, &QScrollBar::valueChanged);
    wheel(shell->frozenView(), 3);
    ASSERT_EQ(frozenMoves.count(), 1);
    EXPECT_EQ(scrollMoves.count(), 1);
    EXPECT_GT(fv->value(), 0);
    EXPECT_EQ(sv->value(), fv->value());

    // The counts start again from zero, so the drag in the other direction is judged by itself.
    frozenMoves.clear();
    scrollMoves.clear();
    // The end of the range is the strictest place to compare: if the two parts had different room
    // for rows, their last rows would stand at different heights.
    sv->setValue(sv->maximum()); // the scroll bar dragged to the end
    EXPECT_EQ(scrollMoves.count(), 1);
    EXPECT_EQ(frozenMoves.count(), 1);
    EXPECT_EQ(fv->value(), sv->maximum());
    // Row n of both parts stands level.
    const int last = page.model.rowCount() - 1;
    // Column 1 is the last frozen column and column 2 the first scrolling one, so this compares
    // the two sides of the seam.
    EXPECT_EQ(shell->cellRect(last, 1).top(), shell->cellRect(last, 2).top());
}

// A reload or a sort sets the rows again: both parts stay where the user
// scrolled them.
TEST_F(FrozenTableTest, RowsSetAgainKeepTheScrollOfBothParts)
{
    build(200);
    QScrollBar *sv = shell->scrollV();
    ASSERT_GT(sv->maximum(), 0);
    // The middle is used because a reset to the top or a jump to the end would both show as a
    // different value.
    sv->setValue(sv->maximum() / 2);
    const int value = sv->value();
    page.model.setRows(makeRecs(200));
    TestClock::flush();
    // Lets posted events run as well, so that a late layout which moves the bars is seen before
    // the values are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(sv->value(), value);
    EXPECT_EQ(shell->frozenV()->value(), value);
}

// Rows set again with one more (a poll's answer) leave the frozen table and
// the plain one where the reader has them, down and sideways.
TEST_F(FrozenTableTest, EitherShellKeepsTheReadersPlaceAcrossARefill)
{
    // Each shell is made only when its turn comes, so the two never stand in the window together.
    // Their widths, 1600 and 1800, are more than a 1280 window can show, which gives the sideways
    // place something to lose.
    const struct {
        const char *what;
        std::function<QWidget *()> make;
    } shells[] = {
        {"frozen", [&]() -> QWidget * {
             build(200, {.frozenWidth = 311, .scrollWidth = 1600, .frozenColumns = 2});
             return shell;
         }},
        {"plain", [&]() -> QWidget * {
             page.model.setRows(makeRecs(200));
             auto *plain = new DtTableShell(&page.model, 1800, 48, window.get());
             plain->setGeometry(window->rect());
             plain->show();
             TestClock::flush();
             return plain;
         }},
    };
    for (const auto &made : shells) {
        SCOPED_TRACE(made.what);
        QWidget *table = made.make();
        EXPECT_TRUE(keepsPlace({.page = table, .reload = [&] {
                                    // One more row than before. The ids keep their positions, but
                                    // every name moves on by one: row 0 was Person 00200 and
                                    // becomes Person 00201. A place remembered by name would
                                    // therefore end up one row off.
                                    page.model.setRows(makeRecs(201));
                                    TestClock::flush();
                                }}));
        // Taken away before the next shell is made, so that one is measured without the old table
        // in the same window.
        delete table;
    }
}

TEST_F(FrozenTableTest, ScrollingColumnsStretchToTheRoomOrScrollSideways)
{
    build(50);
    // The bar under the table is a separate widget from the scrolling view's own. Position, page
    // and range have to agree, or the handle would show the wrong size or stop short of the last
    // column.
    EXPECT_EQ(shell->horizontalBar()->value(), 0);
    EXPECT_EQ(shell->horizontalBar()->pageStep(), shell->scrollView()->horizontalScrollBar()->pageStep());
    EXPECT_EQ(shell->horizontalBar()->maximum(), shell->scrollView()->horizontalScrollBar()->maximum());
    // 1280 wide: the scrolling block (1040 least) is wider than its room.
    EXPECT_TRUE(shell->horizontalBar()->isVisible());
    EXPECT_EQ(shell->frozenView()->width(), 311);
    shell->horizontalBar()->setValue(shell->horizontalBar()->maximum());
    EXPECT_EQ(shell->scrollView()->horizontalScrollBar()->value(), shell->horizontalBar()->maximum());
    EXPECT_EQ(shell->frozenView()->horizontalScrollBar()->value(), 0); // the frozen block never moves sideways

    // At 2000 wide the scrolling part has about 2000 - 311 = 1689 of room, more than its least
    // width of 1040. The columns stretch to fill it and the bar goes away, while the frozen block
    // keeps its 311.
    window->resize(2000, 720);
    shell->setGeometry(window->rect());
    TestClock::flush();
    EXPECT_FALSE(shell->horizontalBar()->isVisible());
    EXPECT_EQ(shell->scrollContentWidth(), shell->scrollView()->viewport()->width());
    EXPECT_EQ(shell->frozenView()->width(), 311);
    // Hiding the lower bar gives back some height. Both parts have to gain it alike, or their
    // ranges would differ and the rows would drift apart near the end.
    EXPECT_EQ(shell->frozenV()->maximum(), shell->scrollV()->maximum());
}

TEST_F(FrozenTableTest, CellClicksReachThePage)
{
    build(5);
    // Ids are one more than the row index, so row 1 ticks id 2 and the click on row 3 below opens
    // id 4.
    clickCell(1, 0); // the select box
    EXPECT_EQ(page.selected, (std::set<int>{2}));
    clickCell(3, 1); // the name: open the record
    EXPECT_EQ(page.opened, QList<int>{4});

    // Actions show and react only while their row is hovered.
    const QRect actions = DtTableDelegate::actionRect(
        shell->scrollView()->visualRect(page.model.index(0, 5)), page.model.columnInfo(5), 1);
    // Kept as an offset from the cell's corner, since clickCell adds the corner again. The same
    // spot is clicked twice, so the hover is the one thing that differs between the two clicks.
    const QPoint deleteAt = actions.center() - shell->scrollView()->visualRect(page.model.index(0, 5)).topLeft();
    clickCell(0, 5, deleteAt);
    EXPECT_TRUE(page.deleted.isEmpty());
    // The pointer is put over column 2 and not over the icons: the whole row counts as hovered,
    // and the actions at its far end become live with it.
    hover(0);
    EXPECT_EQ(shell->hoveredRow(), 0);
    shell->grab(); // the hovered row paints its action icons from the icon set
    for (const QString &icon : {QStringLiteral("edit"), QStringLiteral("delete")})
        EXPECT_TRUE(test_support::findIcon(shell, icon)) << icon.toStdString();
    clickCell(0, 5, deleteAt);
    EXPECT_EQ(page.deleted, QList<int>{1});
}

TEST_F(FrozenTableTest, StageChipMenuPicksAnotherValueOrAdds)
{
    // Each call clicks the chip of row 0 and waits for a fresh menu, since a choice closes the one
    // before.
    build(3);
    auto openMenu = [&] {
        const QRect cell = shell->scrollView()->visualRect(page.model.index(0, 3));
        // The chip's rectangle depends on the text it shows, so it is worked out from the cell's
        // present content. The click has to land on the chip itself, and its centre is passed on
        // as an offset from the cell's corner.
        const QRect chip = DtTableDelegate::chipRect(cell, page.model.columnInfo(3), page.model.cellContent(0, 3));
        clickCell(0, 3, chip.center() - cell.topLeft());
        return waitFor<DtOptionMenu>();
    };
    DtOptionMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->entries().size(), 4); // three options and "Add"
    EXPECT_EQ(menu->entries().last()->text(), QStringLiteral("Add"));
    shot(window.get(), "dt_option_menu");
    click(menu->entries().at(0)); // "New" is the current value of row 0
    // The wait comes before the check on `chosen`, so that a choice reported while the menu closes
    // would still be caught.
    EXPECT_TRUE(goneAfterWait<DtOptionMenu>());
    EXPECT_TRUE(page.chosen.isEmpty());

    // Entry 1 is Won, and the id is 1 because the menu belongs to row 0. The page only notes the
    // choice and does not change the row, so the next menu opens on New again.
    click(openMenu()->entries().at(1));
    EXPECT_EQ(page.chosen, (QList<std::pair<int, QString>>{{1, "WON"}}));
    click(openMenu()->entries().last());
    EXPECT_EQ(page.addNew, 1);
}

TEST_F(FrozenTableTest, TenThousandRowsDrawOnlyWhatIsSeen)
{
    build(10000);
    EXPECT_EQ(page.model.rowCount(), 10000);
    // Cells are painted by the delegate. A label for each cell would mean tens of thousands of
    // widgets here and would show up in this search.
    EXPECT_TRUE(shell->findChildren<QLabel *>().isEmpty()); // no widget per cell
    // Written straight into the page's set, past the callbacks, so the model has to be told by the
    // call that follows.
    page.selected = {2, 3};
    page.model.refreshSelection();
    hover(4);
    shot(window.get(), "dt_frozen_table_10000");
    // What the first rows show.
    EXPECT_EQ(page.model.index(0, 1).data().toString(), QStringLiteral("Person 10000"));
    // The display text is the option's label, New, and not the stored value NEW.
    EXPECT_EQ(page.model.index(0, 3).data().toString(), QStringLiteral("New"));
    EXPECT_EQ(page.model.index(1, 3).data().toString(), QStringLiteral("Won"));
    EXPECT_EQ(page.model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Email"));
}

TEST_F(FrozenTableTest, PlainShellSpansAtLeastTheGivenWidth)
{
    page.model.setRows(makeRecs(4));
    // 1426 is wider than the window, so the first check shows the least width being kept even
    // where it does not fit.
    auto *plain = new DtTableShell(&page.model, 1426, 48, window.get());
    plain->setGeometry(window->rect());
    plain->show();
    TestClock::flush();
    EXPECT_GE(plain->contentWidth(), 1426);
    window->resize(2200, 720);
    plain->setGeometry(window->rect());
    TestClock::flush();
    // The bound is now 1932, more than the 1426 asked for, so the content must have grown with the
    // window and not merely kept its least width.
    EXPECT_GE(plain->contentWidth(), 2200 - 268);
    shot(window.get(), "dt_table_shell");
}

// The header row is drawn in the page's look, in both shells: white unless
// the page gives it a fill, a rule under it always, and a rule along its top
// only when the look asks for one.
TEST_F(FrozenTableTest, HeaderRowsTakeThePagesFillAndRules)
{
    struct Case {
        const char *name;
        DtHeaderLook look;
    };
    // The same checks run for each look. The default one stands for a page that gives no look of
    // its own.
    for (const Case &c : {Case{"white", {}}, Case{"grey", kDtGreyHeader}, Case{"grey ruled", kDtGreyRuledHeader}}) {
        SCOPED_TRACE(c.name);
        build(4, {.frozenWidth = 311, .scrollWidth = 1040, .frozenColumns = 2, .header = c.look});
        auto *plain = new DtTableShell(&page.model, 1426, 48, window.get());
        plain->setHeaderLook(c.look);
        plain->setGeometry(window->rect());
        plain->show();
        TestClock::flush();
        for (QHeaderView *header : {shell->frozenView()->horizontalHeader(), shell->scrollView()->horizontalHeader(),
                                    plain->view()->horizontalHeader()}) {
            const QImage image = header->grab().toImage();
            // Makes sure that one image pixel is one widget pixel. On a scaled display the grab
            // would be larger, and the rows sampled below would not be the header's edges.
            ASSERT_EQ(image.height(), header->height());
            // Left of the first section's box or label.
            EXPECT_EQ(image.pixel(2, image.height() / 2), c.look.fill);
            // The top row of pixels is the rule when the look asks for one and plain fill
            // otherwise; the bottom row is the rule for all three looks.
            EXPECT_EQ(image.pixel(2, 0), c.look.ruleAbove ? dt_style::kLine : c.look.fill);
            EXPECT_EQ(image.pixel(2, image.height() - 1), dt_style::kLine);
        }
        // Both tables go before the next look is built, as build only overwrites the pointer.
        delete plain;
        delete shell;
    }
}

// --- selection bar and bulk delete ------------------------------------------------

TEST(DtBulkDeleteTextsTest, SingularOnlyForExactlyOne)
{
    const DtBulkDeleteTexts one = dtBulkDeleteTexts(1, "leads", "lead");
    EXPECT_EQ(one.title, QStringLiteral("Delete lead?"));
    EXPECT_EQ(one.text, QStringLiteral("Are you sure you want to delete 1 lead? This action cannot be undone."));
    // Zero takes the plural as well, as the last check shows: the singular is for a count of
    // exactly 1, not for anything below 2.
    EXPECT_EQ(dtBulkDeleteTexts(3, "leads", "lead").title, QStringLiteral("Delete leads?"));
    EXPECT_EQ(dtBulkDeleteTexts(0, "contact lists", "contact list").text,
              QStringLiteral("Are you sure you want to delete 0 contact lists? This action cannot be undone."));
}

class BulkDeleteTest : public ListsWindowTest
{
protected:
    // Opens the dialog, lets `act` answer it, and gives the outcome.
    bool answer(const std::function<void(QWidget *dialog)> &act)
    {
        // The previous dialog plays out and is deleted first.
        EXPECT_TRUE(waitUntil([this] { return !window->findChild<QWidget *>(QStringLiteral("dtConfirmBulkDelete")); }));
        auto task = dtConfirmBulkDelete(window.get(), 3, "leads", "lead");
        QWidget *dialog = waitFor<QWidget>(QStringLiteral("dtConfirmBulkDelete"));
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            settleAnimations(); // the fade-in
            act(dialog);
        }
        // A task can be moved but not copied, so it is handed over here and must not be used
        // afterwards.
        return runTask(std::move(task));
    }
};

TEST_F(BulkDeleteTest, TrueOnlyForDelete)
{
    EXPECT_TRUE(answer([&](QWidget *dialog) {
        EXPECT_EQ(dialog->findChild<QLabel *>("title")->text(), QStringLiteral("Delete leads?"));
        shot(window.get(), "dt_confirm_bulk_delete");
        click(dialog->findChild<QPushButton *>("delete"));
    }));
    EXPECT_FALSE(answer([&](QWidget *dialog) { click(dialog->findChild<QPushButton *>("cancel")); }));
    EXPECT_FALSE(answer([&](QWidget *dialog) {
        // Two levels up from the dialog lies the layer that covers the window. A point 3 pixels
        // from its corner is clear of the dialog and counts as a click outside, which has to mean
        // no.
        QWidget *layer = dialog->parentWidget()->parentWidget();
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3)); // outside
    }));
    // Escape goes to the dialog's parent, not to the dialog itself, and has to answer no like the
    // other ways out.
    EXPECT_FALSE(answer([&](QWidget *dialog) { QTest::keyClick(dialog->parentWidget(), Qt::Key_Escape); }));
}

TEST(DtSelectionBarTest, CountAndButtons)
{
    int deselected = 0;
    int deleted = 0;
    // The two callbacks have the same type, so swapping them would still compile. Clicking each
    // button and checking its own counter is what ties the first to deselecting and the second to
    // deleting.
    DtSelectionBar bar(3, [&] { ++deselected; }, [&] { ++deleted; });
    EXPECT_EQ(bar.text(), QStringLiteral("3 selected"));
    QTest::mouseClick(bar.deselectButton(), Qt::LeftButton);
    QTest::mouseClick(bar.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(deselected, 1);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(bar.deleteButton()->height(), 32);
}

// --- a paged tab whose controller goes -----------------------------------------------

namespace {

// The members of a list controller that a paged tab reads.
struct FakeRecords : QObject
{
    // Reactive values: a test changes the tab's state by setting these while the tab is on show,
    // with no call to the tab itself.
    platform::RxList<Rec> rows;
    platform::RxBool isLoading{false};
    platform::RxBool isLoadingMore{false};
    platform::RxBool hasMore{true};
    platform::RxInt totalCount{0};
    platform::Rx<std::optional<QString>> loadError;
    platform::RxList<qint64> selected;
    platform::RxString searchController;
    // Has to be set before text reaches onSearchChanged, which writes through it without a check.
    QStringList *asked = nullptr;
    void onSearchChanged(const QString &text) { asked->append(u"search "_s + text); }
};

} // namespace

class PagedTabTest : public ListsWindowTest
{
protected:
    // A tab over `records` whose every request is noted in `asked`; a
    // delete answers `deleteAnswer`.
    DtPagedTabSource<Rec> sourceOver(FakeRecords *records, QStringList &asked)
    {
        DtPagedTabSource<Rec> source;
        bindPagedState(source, records, records->rows, records->selected);
        // The request coroutines finish without ever suspending. Their captures belong to the
        // lambda and not to the coroutine, so one that waited for something would need the source
        // to stay alive until it was done.
        source.reload = [&asked]() -> QCoro::Task<void> {
            asked.append(u"reload"_s);
            co_return;
        };
        source.loadMore = [&asked]() -> QCoro::Task<void> {
            asked.append(u"more"_s);
            co_return;
        };
        source.deleteSelected = [this, &asked]() -> QCoro::Task<ActionResult> {
            asked.append(u"delete"_s);
            // Read when the delete runs, not when the source is made, so a test can set another
            // answer for each case on the same tab.
            co_return deleteAnswer;
        };
        source.clearSelection = [&asked] { asked.append(u"clear"_s); };
        // Only noted, like the clearing above: the fake does not change `selected`, so a test that
        // needs other ticks has to assign them itself.
        source.toggle = [&asked](qint64) { asked.append(u"toggle"_s); };
        // Ignores the key and the direction and hands the rows back as they came, so a test can
        // rely on the order it assigned.
        source.sorted = [](QList<Rec> rows, const QString &, bool) { return rows; };
        source.columns = {DtColumn<Rec>{.key = u"select"_s, .width = 44, .kind = DtCellKind::Check},
                          DtColumn<Rec>{.key = u"name"_s, .label = u"Name"_s, .width = 220,
                                        .text = [](const Rec &r) { return r.name; },
                                        .sortText = [](const Rec &r) { return r.name; }}};
        source.table = {.frozenWidth = 264, .scrollWidth = 600, .frozenColumns = 2};
        source.plural = u"records"_s;
        source.singular = u"record"_s;
        return source;
    }

    ActionResult deleteAnswer = ActionResult::done();
};

TEST_F(PagedTabTest, OnceItsControllerIsGoneTheTabShowsNoRowsAndAsksNothingOfIt)
{
    QStringList asked;
    auto records = std::make_unique<FakeRecords>();
    records->asked = &asked;
    // 25 rows are held out of a total of 40, so there would be more to fetch. The tab shows the
    // first 20 of them as its page.
    records->rows.assignAll(makeRecs(25));
    records->totalCount.set(40);
    DtPagedTabSource<Rec> source = sourceOver(records.get(), asked);
    auto *tab = new DtPagedTab<Rec>(source);
    tab->setParent(window.get());
    tab->setGeometry(window->rect());
    tab->show();
    ASSERT_EQ(tab->shownState(), u"table"_s);
    ASSERT_EQ(tab->shownIds().size(), 20);

    // The tab stays on show while its controller is destroyed. Everything after this line has to
    // work without touching the records.
    records.reset();
    auto *table = static_cast<DtFrozenTableShell *>(tab->table());
    EXPECT_EQ(table->model()->rowCount(), 0) << "the rows go with the controller";
    // Painting is tried too, since it is a separate way for a table to read the rows.
    tab->grab();
    tab->choosePage(2);
    tab->choosePageSize(50);
    tab->sortBy(u"name"_s);
    tab->toggleAllShown();
    auto *toolbar = tab->findChild<DtSearchToolbar *>();
    ASSERT_NE(toolbar, nullptr);
    QTest::keyClicks(toolbar->searchBar()->lineEdit(), u"ann"_s);
    toolbar->refreshButton()->click();
    // Gives the event loop a turn, so that a request which was merely posted would be noted before
    // the list is checked.
    QTest::qWait(1);
    // `asked` was never cleared, so this also shows that opening the tab with rows already in the
    // controller asked for nothing.
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u", "_s).toStdString();
    EXPECT_TRUE(tab->shownIds().isEmpty());
}

// The delete of a tab's selection tells how it ended, whatever the page:
// "<Noun> deleted successfully", or "Failed to delete <noun>: <why>".
TEST_F(PagedTabTest, ADeleteIsToldWhetherItWentOrWasRefused)
{
    // Toasts then appear inside the test window, where toastTexts can find their cards. The
    // setting outlives the tab, so it is taken back at the end of the test.
    DesktopToasts::setMainWindow(window.get());
    QStringList asked;
    auto records = std::make_unique<FakeRecords>();
    records->asked = &asked;
    records->rows.assignAll(makeRecs(5));
    records->totalCount.set(5);
    auto *tab = new DtPagedTab<Rec>(sourceOver(records.get(), asked));
    tab->setParent(window.get());
    tab->setGeometry(window->rect());
    tab->show();
    const auto toastTexts = [this] {
        QStringList texts;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            texts.append(card->message());
        return texts;
    };
    // The number of ids decides between record and records. All four messages differ, so a toast
    // still on show from an earlier case cannot pass for the one awaited.
    const struct {
        QList<qint64> selected;
        ActionResult answer;
        QString told;
    } cases[] = {
        {{1}, ActionResult::failed(u"The server answered 500."_s), u"Failed to delete record: The server answered 500."_s},
        {{1, 2}, ActionResult::failed(u"1 deleted, 1 failed"_s), u"Failed to delete records: 1 deleted, 1 failed"_s},
        {{1}, ActionResult::done(), u"Record deleted successfully"_s},
        {{1, 2, 3}, ActionResult::done(), u"Records deleted successfully"_s},
    };
    for (const auto &c : cases) {
        // Setting the selection is what brings up the bar, so the test waits for it to be visible
        // before clicking its button.
        records->selected.assignAll(c.selected);
        deleteAnswer = c.answer;
        auto *bar = tab->findChild<DtSelectionBar *>();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }));
        click(bar->deleteButton());
        QWidget *dialog = waitFor<QWidget>(u"dtConfirmBulkDelete"_s);
        ASSERT_NE(dialog, nullptr);
        settleAnimations();
        click(dialog->findChild<QPushButton *>(u"delete"_s));
        EXPECT_TRUE(QTest::qWaitFor([&] { return toastTexts().contains(c.told); }, 5000))
            << c.told.toStdString() << " among " << toastTexts().join(u" | "_s).toStdString();
        // The colon matters: with it the prefix fits the singular message only, so the picture is
        // taken in the first case and not again for the plural refusal.
        if (c.told.startsWith(u"Failed to delete record:"_s))
            shot(window.get(), u"dt_paged_tab_delete_refused"_s);
        // The next case looks for a dialog of the same name, so this one has to be gone first.
        ASSERT_TRUE(goneAfterWait<QWidget>(u"dtConfirmBulkDelete"_s));
    }
    EXPECT_EQ(asked.count(u"delete"_s), 4);
    delete tab;
    DesktopToasts::setMainWindow(nullptr);
}

// A row's own delete deletes that row alone and keeps the user's ticks:
// all of them after a Cancel or a refused delete, all but the row once it
// is deleted.
TEST_F(PagedTabTest, ARowsOwnDeleteKeepsTheEarlierTicks)
{
    QStringList asked;
    auto records = std::make_unique<FakeRecords>();
    records->asked = &asked;
    DtPagedTabSource<Rec> source = sourceOver(records.get(), asked);
    QList<qint64> deletedAlone;
    // Stands in for a controller that deletes whatever is selected. It keeps a copy of the
    // selection as it was at that moment, which shows whether the tab narrowed it to the one row,
    // and it unticks the rows when the delete succeeds.
    source.deleteSelected = [this, &records, &deletedAlone]() -> QCoro::Task<ActionResult> {
        deletedAlone = records->selected.values();
        if (deleteAnswer.ok()) {
            // Walks the copy, because removeOne changes the list in the records while the loop
            // runs.
            for (qint64 id : deletedAlone)
                records->selected.removeOne(id);
        }
        co_return deleteAnswer;
    };
    // Becomes column 2, with Delete as its action 0. Its handler is left empty, so the question
    // that opens comes from the tab and not from this test.
    source.columns.append(DtColumn<Rec>{.key = u"actions"_s, .label = u"Actions"_s, .width = 120,
                                        .kind = DtCellKind::Actions,
                                        .actions = {{DtGlyph::Delete, u"Delete"_s, {}, {}}}});
    auto *tab = new DtPagedTab<Rec>(source);
    tab->setParent(window.get());
    tab->setGeometry(window->rect());
    tab->show();
    const struct {
        qint64 row;
        const char *button;
        ActionResult answer;
        // The ticks start as 2 and 4 each time. Row 3 is not among them, so all outcomes leave 2
        // and 4. Row 2 is: deleting it leaves 4, while a Cancel or a refusal brings 2 back as
        // well.
        QList<qint64> ticksAfter;
    } cases[] = {
        {3, "cancel", ActionResult::done(), {2, 4}},
        {2, "cancel", ActionResult::done(), {2, 4}},
        {3, "delete", ActionResult::done(), {2, 4}},
        {2, "delete", ActionResult::done(), {4}},
        {2, "delete", ActionResult::failed(u"The server answered 500."_s), {2, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on row " + std::to_string(c.row));
        records->rows.assignAll(makeRecs(5));
        records->selected.assignAll({2, 4});
        deleteAnswer = c.answer;
        // Emptied for each case, so that after a Cancel an empty list proves that no delete was
        // run.
        deletedAlone.clear();
        // Fetched after the rows are assigned, because the tab was first shown without any.
        auto *model = static_cast<DtFrozenTableShell *>(tab->table())->model();
        // Rows are addressed by position, so the id is looked up among those shown: id 3 stands at
        // row 2.
        model->triggerAction(tab->shownIds().indexOf(c.row), 2, 0);
        QWidget *dialog = waitFor<QWidget>(u"dtConfirmBulkDelete"_s);
        ASSERT_NE(dialog, nullptr);
        // While the question is open the selection is the clicked row alone; the earlier ticks are
        // set aside and come back once it has been answered.
        EXPECT_EQ(records->selected.values(), QList<qint64>{c.row}) << "the question is about that row";
        settleAnimations();
        click(dialog->findChild<QPushButton *>(QString::fromLatin1(c.button)));
        ASSERT_TRUE(goneAfterWait<QWidget>(u"dtConfirmBulkDelete"_s));
        // Waits, since the ticks may come back a little after the dialog has gone. The lists are
        // compared in order, so they have to return as 2, 4.
        EXPECT_TRUE(QTest::qWaitFor([&] { return records->selected.values() == c.ticksAfter; }))
            << QDebug::toString(records->selected.values()).toStdString();
        EXPECT_EQ(deletedAlone, QByteArray(c.button) == "delete" ? QList<qint64>{c.row} : QList<qint64>{});
    }
    EXPECT_FALSE(asked.contains(u"clear"_s)) << "a row's delete never clears the ticks";
    delete tab;
}

// The table kit's small pieces in one band, for a person to look at: the
// sort marks of the column header (none, unfold, up, down, centred), a cell
// cut with an ellipsis, avatars, both status marks and the selection bar.
TEST_F(ListsWindowTest, TablePiecesPicture)
{
    auto *page = new QWidget(window.get());
    // A plain child widget paints no background of its own, so without this the window would show
    // through behind the pieces.
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    auto *headers = new QHBoxLayout;
    headers->addWidget(new DtColHeader({.label = "Plain", .width = 120}));
    headers->addWidget(new DtColHeader({.label = "Sortable", .width = 120, .sortable = true}));
    headers->addWidget(new DtColHeader({.label = "Name up", .width = 120, .sortable = true, .active = true}));
    headers->addWidget(new DtColHeader(
        {.label = "Name down", .width = 120, .sortable = true, .active = true, .ascending = false}));
    headers->addWidget(new DtColHeader(
        {.label = "Centred", .width = 120, .sortable = true, .align = Qt::AlignHCenter}));
    // At 90 wide this label does not fit beside its sort mark, so the picture shows how a header
    // cuts its text.
    headers->addWidget(new DtColHeader({.label = "A long column label cut", .width = 90, .sortable = true}));
    headers->addStretch();
    column->addLayout(headers);
    auto *cells = new QHBoxLayout;
    auto *cut = new DtCell("north-wind-trading-company@example.com");
    // Narrower than the address, which forces the ellipsis.
    cut->setFixedWidth(140);
    cells->addWidget(cut);
    cells->addWidget(new DtAvatar("north wind trading", QString(), 32));
    // A blank name, to show the question mark that stands in for initials.
    cells->addWidget(new DtAvatar("   ", QString(), 32));
    cells->addWidget(new DtAvatar("Ada", QString(), 40));
    cells->addWidget(new DtStatusCircle(true));
    cells->addWidget(new DtStatusCircle(std::nullopt));
    cells->addStretch();
    column->addLayout(cells);
    column->addWidget(new DtSelectionBar(3, [] {}, [] {}));
    column->addStretch();
    page->setGeometry(0, 0, 1280, 240);
    page->show();
    // Nothing is compared here: the test saves a picture, and it is for a person to judge it.
    shot(window.get(), "table_pieces");
}
