#pragma once

// Checks the small-screen account pages (business accounts, partners) share:
// their tabs are a row of pills over sliding views, their search row floats
// over the cards, and their saved-lists tab tells a refused load from having
// no lists.

#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/showing_list_count.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "tests/support/test_clock.h"
#include "tests/support/shown_text.h"
#include "tests/support/keeps_place.h"
#include "tests/support/task_runner.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// A tap on the second pill shows its view and runs the page's tab change;
// a sideways swipe back moves the pill and the page with it.
template <typename Screen>
void expectTabPillsSwitch(Screen *screen, const QString &tabsName)
{
    auto *tabs = screen->template findChild<AppTabBarCommonWidget *>(tabsName);
    ASSERT_NE(tabs, nullptr);
    auto *views = screen->template findChild<SwipeTabView *>(QStringLiteral("smallTabViews"));
    ASSERT_NE(views, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    QTest::mouseClick(tabs->pill(1), Qt::LeftButton);
    EXPECT_EQ(screen->tab(), 1);
    EXPECT_TRUE(tabs->pill(1)->isSelectedLook());
    settleAnimations();
    EXPECT_EQ(views->currentIndex(), 1);
    views->setCurrentIndex(0, false); // where a swipe back ends
    EXPECT_EQ(screen->tab(), 0);
    EXPECT_TRUE(tabs->pill(0)->isSelectedLook());
    EXPECT_FALSE(tabs->pill(1)->isSelectedLook());
}

// The count over the cards is the kit's heading, reading `text`.
inline void expectCountHeading(QWidget *page, const QString &text)
{
    QStringList shown;
    for (auto *heading : page->findChildren<CommonListCountSortWidget *>(QStringLiteral("showingCount")))
        shown.append(heading->count()->text());
    EXPECT_TRUE(shown.contains(text)) << shown.join(u'|').toStdString();
}

// The search row goes away as the cards scroll down and comes back as they
// scroll up.
inline void expectSearchFloats(FloatingHeader *header, QWidget *searchBar)
{
    QScrollBar *bar = header->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 60; }));
    bar->setValue(bar->maximum());
    EXPECT_EQ(header->shownHeight(), 0);
    bar->setValue(bar->maximum() - 30);
    EXPECT_GT(header->shownHeight(), 0);
    EXPECT_TRUE(searchBar->isVisible());
}

struct ListsLoadFailure {
    std::function<void()> reload; // runs the tab's load, which the backend refuses
    QString title;                // the failed panel's title
    QString emptyText;            // what the tab says when there are no lists
    std::function<void()> serve;  // lets the backend answer
    QString after;                // the tab's state once Retry has loaded
};

// A refused load shows the failed panel, never the no-lists text; its Retry
// loads again.
template <typename Tab>
void expectListsLoadFailureTold(Tab *tab, const ListsLoadFailure &check)
{
    check.reload();
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"error"; }));
    auto *failed = tab->template findChild<DtLoadErrorPanel *>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->title(), check.title);
    EXPECT_TRUE(test_support::labelsShowing(tab, check.emptyText).isEmpty());
    check.serve();
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == check.after; }));
}

// One page of saved lists from id `first` on; `version` renames the first,
// so that each answer differs from the one before.
inline QJsonObject savedListsPage(int first, int count, int version = 0)
{
    QJsonArray results;
    for (int i = first; i < first + count; ++i)
        results.append(QJsonObject{{QStringLiteral("id"), i},
                                   {QStringLiteral("name"), QStringLiteral("List %1").arg(i)
                                                                + (i == first && version ? QStringLiteral(" v%1").arg(version) : QString())},
                                   {QStringLiteral("record_count"), i}});
    return QJsonObject{{QStringLiteral("count"), count}, {QStringLiteral("results"), results}};
}

// A saved-lists tab keeps the reader's place whatever remakes its rows: the
// search typed (its caret and selection) and the list's scroll across a
// search that finds lists, a refresh, the next page and a tick in selection
// mode, each answered with lists that differ from those shown. A search that
// finds none keeps its field and its row, so the text can still be cleared.
// The tab shows a full page of 20 lists when the check starts.
struct ListsTabReloads {
    std::function<void(const QJsonObject &page)> serve; // the backend's next answer
    std::function<void()> searched;                     // lets the search's quiet pass and its load end
    std::function<void()> refresh;                      // runs a refresh to its end
    std::function<void()> nextPage;                     // runs the next page's load to its end
    std::function<void(qint64 id)> tick;
    std::function<void(bool on)> selecting;
};

template <typename Tab>
void expectListsTabKeepsThePlace(Tab *tab, const ListsTabReloads &check)
{
    QWidget *field = tab->searchBar()->lineEdit();
    check.serve(savedListsPage(1, 20, 1));
    EXPECT_TRUE(keepsPlace({.page = tab, .field = field, .typed = QStringLiteral("Li"), .reload = check.searched}))
        << "a search";
    EXPECT_EQ(tab->shownState(), QStringLiteral("list"));
    check.serve(savedListsPage(1, 20, 2));
    EXPECT_TRUE(keepsPlace({.page = tab, .field = field, .reload = check.refresh})) << "a refresh";
    check.serve(savedListsPage(21, 5));
    EXPECT_TRUE(keepsPlace({.page = tab, .field = field, .reload = check.nextPage})) << "the next page";
    check.selecting(true);
    for (const qint64 id : {3, 4})
        EXPECT_TRUE(keepsPlace({.page = tab, .reload = [&check, id] { check.tick(id); }})) << "a tick";
    check.selecting(false);
    check.serve(savedListsPage(1, 0));
    EXPECT_TRUE(keepsPlace({.page = tab, .field = field, .typed = QStringLiteral("zz"), .reload = check.searched,
                            .scrolls = false}))
        << "a search that finds none";
    EXPECT_EQ(tab->shownState(), QStringLiteral("empty"));
    EXPECT_TRUE(tab->searchBar()->isVisible()) << "the search row stays over an empty result";
}
