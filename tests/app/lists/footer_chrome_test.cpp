// The table footer's page list and size menu, the list count heading and
// the page chrome above the table.
#include "tests/app/lists/lists_fixture.h"

#include "app/lists/table/dt_option_chip.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_row_menu.h"
#include "tests/support/shown_text.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/showing_list_count.h"
#include "app/ui_kit/widgets/anchored_popup.h"
#include "platform/rx/rx.h"
#include "tests/support/test_clock.h"

#include <QFontInfo>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Writes the list that dtPageList() gives as one string, so an expected footer can be read at a
// glance. A 0 in the list stands for a gap and becomes "…"; thus 1, 0, 49, 50 reads "1 … 49 50".
QString pageList(int pages, int current)
{
    QStringList parts;
    for (int page : dtPageList(pages, current))
        parts.append(page == 0 ? QStringLiteral("…") : QString::number(page));
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The count rounds up, so 21 records at 20 a page need 2 pages. It never drops below 1, even with
// no records, and stops at 9999: ten million records at 20 a page would otherwise give 500000.
TEST(DtPaginationRules, PageCount)
{
    EXPECT_EQ(dtPageCount(0, 20), 1);
    EXPECT_EQ(dtPageCount(20, 20), 1);
    EXPECT_EQ(dtPageCount(21, 20), 2);
    EXPECT_EQ(dtPageCount(1000, 20), 50);
    EXPECT_EQ(dtPageCount(10'000'000, 20), 9999);
}

// Up to 12 pages from page 1 are listed whole; 13 is the first such count with a gap. Further in,
// the list keeps page 1, the current page with its neighbours, and the tail. At 16 of 20 the
// neighbours 15 to 17 run straight into 18, so the second gap goes. At 20 of 20 the tail starts at
// 19, one before the current page, so 18 is not listed although it is from page 1.
TEST(DtPaginationRules, PageListAroundTheCurrentPage)
{
    const struct {
        int pages, current;
        const char *list;
    } cases[] = {
        {1, 1, "1"},
        {9, 5, "1 2 3 4 5 6 7 8 9"},
        {10, 1, "1 2 3 4 5 6 7 8 9 10"},
        {11, 5, "1 … 4 5 6 7 8 9 10 11"},
        {12, 1, "1 2 3 4 5 6 7 8 9 10 11 12"},
        {13, 1, "1 2 3 4 5 6 7 8 9 … 11 12 13"},
        {20, 1, "1 2 3 4 5 6 7 8 9 … 18 19 20"},
        {20, 10, "1 … 9 10 11 … 18 19 20"},
        {20, 16, "1 … 15 16 17 18 19 20"},
        {20, 20, "1 … 19 20"},
        {50, 1, "1 2 3 4 5 6 7 8 9 … 48 49 50"},
        {50, 48, "1 … 47 48 49 50"},
        {50, 50, "1 … 49 50"},
    };
    // The expected strings are narrow literals holding "…", so they must be decoded as UTF-8
    // before they can equal the QString.
    for (const auto &c : cases)
        EXPECT_EQ(pageList(c.pages, c.current), QString::fromUtf8(c.list)) << c.pages << " pages at " << c.current;
}

// The first record shown is (page - 1) * old size + 1, and the new page is the one that holds it.
// From page 5 of 20 that is record 81, and 80 / 50 + 1 = 2.
TEST(DtPaginationRules, PageAfterASizeChangeHoldsTheFirstRecordShown)
{
    EXPECT_EQ(dtPageAfterSizeChange(5, 20, 50, 1000), 2);  // record 81 is on page 2 of 50
    EXPECT_EQ(dtPageAfterSizeChange(2, 100, 20, 1000), 6); // record 101 on page 6 of 20
    EXPECT_EQ(dtPageAfterSizeChange(3, 20, 20, 1000), 3);  // same size: kept
    // Page 40 of 20 starts at record 781, and 780 / 500 + 1 = 2, which is also the last page of
    // 1000 records at 500.
    EXPECT_EQ(dtPageAfterSizeChange(40, 20, 500, 1000), 2); // not beyond the new page count
    // With no records there is still one page, so the answer is 1 and not 0.
    EXPECT_EQ(dtPageAfterSizeChange(1, 20, 500, 0), 1);
}

// Builds a footer over a total the test controls and records what the footer asks for. Nothing
// here answers a request: a page or size reported to the callbacks is only noted and never handed
// back to the footer.
class FooterTest : public ListsWindowTest
{
protected:
    DtTableFooter *makeFooter(int pageSize, int page)
    {
        auto *footer = new DtTableFooter(
            total, pageSize, page, [this](int size) { sizes.append(size); }, [this](int p) { pages.append(p); }, 16,
            window.get());
        footer->setGeometry(0, 600, 1280, 44);
        footer->show();
        TestClock::flush();
        return footer;
    }

    // The click goes to the pagination widget at the button's place in it, so a disabled button
    // can be clicked in the same way as an enabled one.
    void clickButton(DtTableFooter *footer, DtFooterPagination::Button button)
    {
        click(footer->pagination(), footer->pagination()->buttonRect(button).center());
    }

    // Set before makeFooter() it is the total the footer starts with; set afterwards it tests that
    // the footer follows a change.
    platform::Rx<int> total{0};
    // Requests in the order they came. Lists rather than a last value, so a missing or doubled
    // report shows up too.
    QList<int> sizes;
    QList<int> pages;
};

TEST_F(FooterTest, EmptyTotalIsOnePageWithEveryButtonDisabled)
{
    DtTableFooter *footer = makeFooter(20, 1);
    EXPECT_EQ(footer->totalText(), QStringLiteral("Total Results: 0"));
    EXPECT_EQ(footer->pagination()->labels(), QStringList{"1"});
    using B = DtFooterPagination::Button;
    // Page 1 is both the first and the last page here, so there is nowhere to go in either
    // direction. Each button is also clicked, since one that only looks disabled could still
    // report.
    for (B b : {B::First, B::Previous, B::Next, B::Last}) {
        EXPECT_FALSE(footer->pagination()->isEnabled(b));
        clickButton(footer, b);
    }
    EXPECT_TRUE(pages.isEmpty());
}

TEST_F(FooterTest, FollowsTheTotalAndReportsPageClicks)
{
    // Page 48 is given while the total is still 0 and there is only one page. The footer must
    // remember it, because once the total is 1000 the list has to be drawn around 48.
    DtTableFooter *footer = makeFooter(20, 48);
    total.set(1000); // the footer rebuilds by itself
    EXPECT_EQ(footer->pageCount(), 50);
    EXPECT_EQ(footer->pagination()->labels().join(' '), QStringLiteral("1 … 47 48 49 50"));
    QTest::qWait(10);
    shot(window.get(), "dt_table_footer");
    using B = DtFooterPagination::Button;
    // Previous gives 47 and Next then gives 49, not 48: a click only reports a page, and the
    // footer stays on 48 until it is told otherwise.
    clickButton(footer, B::First);
    clickButton(footer, B::Previous);
    clickButton(footer, B::Next);
    clickButton(footer, B::Last);
    click(footer->pagination(), footer->pagination()->pageRect(48).center()); // the current one too
    EXPECT_EQ(pages, (QList<int>{1, 47, 49, 50, 48}));

    // 100 records at 20 a page make 5 pages, so 48 is held to 5. The second 5 below is a different
    // number: the five clicks made above, with no report added by the change of total.
    total.set(100); // the page shown is held within the new count; nothing is asked for
    EXPECT_EQ(footer->shownPage(), 5);
    EXPECT_EQ(pages.size(), 5);
}

TEST_F(FooterTest, SizeMenuOffersFourSizesAndReportsEvenTheCurrentOne)
{
    total.set(300);
    DtTableFooter *footer = makeFooter(50, 1);
    click(footer->sizePicker());
    QWidget *menu = waitFor<QWidget>(QStringLiteral("dtPageSizeMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList offered;
    // The entries are compared as an ordered list, so the sizes must also come in rising order.
    for (auto *entry : menu->findChildren<QPushButton *>())
        offered.append(entry->text());
    EXPECT_EQ(offered, (QStringList{"20", "50", "100", "500"}));
    // The entry is looked up by its object name, which is the size as text. 50 is the size already
    // in use, and choosing it must still report once and close the menu.
    click(menu->findChild<QPushButton *>("50"));
    EXPECT_EQ(sizes, QList<int>{50});
    EXPECT_TRUE(goneAfterWait<QWidget>(QStringLiteral("dtPageSizeMenu")));
}

TEST_F(FooterTest, PaginationScalesDownInANarrowWindow)
{
    // 100000 records at 20 a page make 5000 pages. Page 2500 lies in the middle, so the list is
    // long, with four-digit numbers, and cannot fit a narrow footer at full size.
    total.set(100000);
    window->resize(700, 720);
    DtTableFooter *footer = makeFooter(20, 2500);
    // makeFooter() lays the footer out 1280 wide, so it has to be narrowed and flushed again
    // before it is measured.
    footer->setGeometry(0, 600, 700, 44);
    TestClock::flush();
    // The pagination may take 0.42 of the footer's width, about 294 of 700 pixels; the extra 1
    // allows for rounding.
    EXPECT_LE(footer->pagination()->width(), int(700 * 0.42) + 1);
    EXPECT_LT(footer->pagination()->scale(), 1.0);
    // Clicks still land on what is drawn.
    click(footer->pagination(), footer->pagination()->pageRect(2501).center());
    EXPECT_EQ(pages, QList<int>{2501});
}

TEST(ShowingListCountTest, CountLineOrLoading)
{
    platform::Rx<int> count{12};
    // The line reads the count through the function it is given, and follow() is what makes it
    // read again when the count changes. The count is declared first so that it outlives the line
    // that refers to it.
    ShowingListCount line([&] { return count.value(); }, QStringLiteral("leads"), true, false);
    line.follow(count);
    EXPECT_EQ(line.text(), QStringLiteral("Showing 12 leads"));
    count.set(13);
    EXPECT_EQ(line.text(), QStringLiteral("Showing 13 leads"));
    line.setLoading(true);
    EXPECT_EQ(line.text(), QStringLiteral("Loading..."));
}

// --- page chrome -------------------------------------------------------------

TEST(DtChromeTest, TabBadgesAndStatCardSubtitle)
{
    // Starts at a value no tab has, so a report of tab 0 can be told from no report at all.
    int selected = -1;
    // A count of 0 and no count at all both hide the badge; only "My Leads" shows one.
    DtTabStrip strip({{"All Leads", 0}, {"My Leads", 12}, {"Lead List", std::nullopt}}, 0,
                     [&](int i) { selected = i; });
    ASSERT_EQ(strip.pills().size(), 3);
    EXPECT_FALSE(strip.pills()[0]->showsBadge());
    EXPECT_EQ(strip.pills()[1]->badgeText(), QStringLiteral("12"));
    EXPECT_FALSE(strip.pills()[2]->showsBadge());
    QTest::mouseClick(strip.pills()[0], Qt::LeftButton); // the selected tab still reports
    EXPECT_EQ(selected, 0);
    QTest::mouseClick(strip.pills()[2], Qt::LeftButton);
    EXPECT_EQ(selected, 2);

    EXPECT_FALSE(DtStatCard("Total leads", "42", "", QColor(0x3B, 0x82, 0xF6)).showsSubtitle());
    EXPECT_TRUE(DtStatCard("Total leads", "42", "this week", QColor(0x3B, 0x82, 0xF6)).showsSubtitle());
}

TEST(DtChromeTest, ViewToggleReportsEverySegmentClick)
{
    QList<bool> changes;
    // Starts in grid view, so the first click chooses what is already shown and must be reported
    // all the same.
    DtViewToggle toggle(true, [&](bool grid) { changes.append(grid); });
    QTest::mouseClick(toggle.gridButton(), Qt::LeftButton);
    QTest::mouseClick(toggle.listButton(), Qt::LeftButton);
    EXPECT_EQ(changes, (QList<bool>{true, false}));
}

class ChromeWindowTest : public ListsWindowTest
{
};

TEST_F(ChromeWindowTest, SearchToolbarWritesEveryEditAndFollowsTheController)
{
    // Shared both ways: typing writes to it and calls the change callback, while setting it from
    // outside updates the field without that call.
    platform::Rx<QString> search;
    QStringList changes;
    int filters = 0, refreshes = 0;
    // The window owns the page, and the layouts hand each widget added to them to the page, so
    // nothing here is deleted by hand.
    auto *page = new QWidget(window.get());
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header, tabs and cards are here for the picture taken below. Their callbacks are empty
    // because this test clicks none of them.
    column->addWidget(new DtListHeader("Leads", "All your leads in one place",
                                       {new DtSecondaryButton(DtGlyph::Tune, "Export", {}),
                                        new DtPrimaryButton(DtGlyph::Plus, "Add New", {})}));
    column->addWidget(new DtTabStrip({{"All Leads", 120}, {"My Leads", 4}, {"Lead List"}}, 0, {}));
    auto *toolbar = new DtSearchToolbar(search, [&](const QString &t) { changes.append(t); }, "Search leads",
                                        [&] { ++filters; }, [&] { ++refreshes; });
    column->addWidget(toolbar);
    auto *cards = new QHBoxLayout;
    cards->setContentsMargins(24, 12, 24, 12);
    cards->addWidget(new DtStatCard("Total leads", "1,204", "", QColor(0x3B, 0x82, 0xF6)));
    cards->addWidget(new DtStatCard("Connected", "88", "this week", QColor(0x22, 0xC5, 0x5E)));
    cards->addWidget(new DtSubTab("Overview", true, {}));
    cards->addWidget(new DtSubTab("Logs", false, {}));
    cards->addWidget(new DtViewToggle(false, {}));
    column->addLayout(cards);
    // Takes up the spare height, so the rows stay together at the top.
    column->addStretch(1);
    page->setGeometry(window->rect());
    page->show();
    TestClock::flush();

    QLineEdit *edit = toolbar->searchBar()->lineEdit();
    QTest::keyClicks(edit, "ab");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(changes, (QStringList{"a", "ab", "a"})); // no debounce, no trimming
    EXPECT_EQ(search.value(), QStringLiteral("a"));
    search.set(QString()); // the controller clears its search
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(changes.size(), 3); // a controller's change is not an edit

    click(toolbar->filterButton());
    click(toolbar->refreshButton());
    EXPECT_EQ(filters, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(toolbar->refreshButton()->toolTip(), QStringLiteral("Refresh"));
    EXPECT_EQ(toolbar->filterButton()->text(), QStringLiteral("Filter"));
    shot(window.get(), "dt_page_chrome");

    DtSearchBar fixed(search, {}, "Search", 36, 300);
    EXPECT_EQ(fixed.maximumWidth(), 300);
}

// The list kit's painted buttons show a name as given ("R&D" painted as
// "R&D", never "R&&D") and take no Alt shortcut from its "&".
TEST(DtChromeTest, PaintedButtonsShowANameAsGivenAndTakeNoShortcut)
{
    // Qt reads a "&" in a button's text as marking the next letter for an Alt shortcut, so "R&D"
    // set unescaped could lose its "&" when drawn and claim Alt+D.
    const QString name = QStringLiteral("R&D Q&A");
    QWidget page;
    DropdownOptionModel option;
    option.value = QStringLiteral("rd");
    option.label = name;
    auto *menu = new DtOptionMenu({option}, QString(), false, std::nullopt, &page);
    auto *row = new DtMenuRow(36, &page);
    row->setLabel(name);
    // value(0) gives a null pointer if the menu made no entries, and the assertion in the loop
    // then fails by name instead of crashing.
    const QList<std::pair<const char *, QAbstractButton *>> buttons{
        {"DtPrimaryButton", new DtPrimaryButton(DtGlyph::Plus, name, {}, 40, &page)},
        {"DtSecondaryButton", new DtSecondaryButton(DtGlyph::Tune, name, {}, 40, &page)},
        {"DtSubTab", new DtSubTab(name, true, {}, &page)},
        {"an option menu's entry", menu->entries().value(0)},
        {"DtMenuRow", row},
    };
    page.show();
    for (const auto &[piece, button] : buttons) {
        SCOPED_TRACE(piece);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->shortcut().isEmpty()) << button->shortcut().toString().toStdString();
        if (button != row) // a menu row shows what the page lays out in it
            EXPECT_TRUE(test_support::paintedTexts(button).contains(name))
                << test_support::paintedTexts(button).join(u'|').toStdString();
    }
}

// A header button whose font is not the application's (a family set on the
// page, say) is as wide as its label drawn in that font: the label shows
// whole, never cut at the width the application's font would give it.
TEST(DtChromeTest, AHeaderButtonFitsItsLabelInTheFontThatDrawsIt)
{
    // The application's family narrow, the page's wide.
    const QFont appFont = QApplication::font();
    QFont narrow = appFont;
    narrow.setFamily(u"DejaVu Sans Mono"_s);
    QApplication::setFont(narrow);
    // Puts the application's font back even when an assertion leaves the test early; otherwise
    // later tests in the same process would be measured in the wrong font.
    const auto restore = qScopeGuard([&] { QApplication::setFont(appFont); });
    QWidget page;
    page.setFont(QFont(u"DejaVu Sans"_s));
    // QFontInfo tells the family really used. Were a family not installed, both fonts could fall
    // back to the same one and the test would prove nothing.
    ASSERT_NE(QFontInfo(page.font()).family(), QFontInfo(QApplication::font()).family());
    const QString label = u"Add New"_s;
    auto *primary = new DtPrimaryButton(QIcon(), label, {}, 36, &page);
    auto *secondary = new DtSecondaryButton(QIcon(), label, {}, 36, &page);
    // The font the label should be drawn in: the kit's size and weight with the page's family. Its
    // advance is the width the ink is held against.
    QFont drawn = dt_style::dtFont(13, 600);
    drawn.setFamily(u"DejaVu Sans"_s);
    const int advance = QFontMetrics(drawn).horizontalAdvance(label);
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(primary), static_cast<QAbstractButton *>(secondary)}) {
        SCOPED_TRACE(button->metaObject()->className());
        // The button gets exactly the size it asks for, so a hint measured in another font would
        // show as a cut label.
        button->resize(button->sizeHint());
        const QImage shot = button->grab().toImage();
        // The label's ink: the columns, inside the outline, that differ from
        // the fill at the row's left edge.
        int left = shot.width(), right = -1;
        for (int y = 4; y < shot.height() - 4; ++y) {
            const QColor fill = shot.pixelColor(4, y);
            for (int x = 4; x < shot.width() - 4; ++x) {
                const QColor c = shot.pixelColor(x, y);
                // The three channel differences are added up, so faint edge pixels are left out.
                // On a white fill, a grey of 200 differs by 165 and counts as ink; a grey of 220
                // differs by 105 and does not.
                if (std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) + std::abs(c.blue() - fill.blue()) > 120) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // With no ink found, left is still the image's width and right is -1, so this fails before
        // the width is looked at.
        ASSERT_GE(right, left) << "the label shows";
        // Ink is a little narrower than the advance, which includes the space at the sides of the
        // letters; 4 pixels allow for that and for faint edges.
        EXPECT_GE(right - left + 1, advance - 4) << "the label is drawn whole";
    }
}

TEST_F(ChromeWindowTest, TabStripScrollsSidewaysInsteadOfWrapping)
{
    QList<DtTabItem> tabs;
    for (int i = 0; i < 30; ++i)
        tabs.append({QStringLiteral("Tab number %1").arg(i), i});
    auto *strip = new DtTabStrip(tabs, 3, {}, window.get());
    strip->setGeometry(0, 0, 600, 60);
    strip->show();
    TestClock::flush();
    // A scroll range above 0 means the pills are wider together than the strip; the equal y of the
    // first and last shows they still share one row.
    EXPECT_GT(strip->scrollArea()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(strip->pills().first()->y(), strip->pills().last()->y());
    // Each pill keeps the width its label and badge need; none overlaps the next.
    const QList<DtMainTabPill *> pills = strip->pills();
    for (int i = 0; i < pills.size(); ++i) {
        EXPECT_EQ(pills.at(i)->width(), pills.at(i)->sizeHint().width()) << i;
        // right() is x + width - 1, so pills may touch but not overlap: after one at 0 that is 100
        // wide, right() is 99 and the next may start at 100.
        if (i > 0)
            EXPECT_GT(pills.at(i)->x(), pills.at(i - 1)->geometry().right()) << i;
    }
    // A tap moves the choice itself, eased, before the page hears of it.
    TestClock clock;
    // The strip was given no callback, so nothing outside it can move the selection. isSelected()
    // changes at once, while selection() is the eased progress from 0 to 1 and is still short of 1
    // until the clock is stepped.
    QTest::mouseClick(pills.at(4), Qt::LeftButton);
    EXPECT_TRUE(pills.at(4)->isSelected());
    EXPECT_LT(pills.at(4)->selection(), 1.0);
    clock.step(150);
    EXPECT_DOUBLE_EQ(pills.at(4)->selection(), 1.0);
    EXPECT_DOUBLE_EQ(pills.at(3)->selection(), 0.0);
}
