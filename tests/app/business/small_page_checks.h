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

// A search typed in a saved-lists tab keeps its field (the focus, the caret
// and the text) across the search's own reload, whether it finds lists or
// none; one that finds none keeps the search row on show, so the text can
// still be cleared.
struct ListsSearchKeeps {
    std::function<void(bool found)> serve; // the backend's answer to the next search: lists, or none
    std::function<void()> reload;          // lets the search's quiet pass and its load end
};

template <typename Tab>
void expectListsSearchKeepsItsRow(Tab *tab, const ListsSearchKeeps &check)
{
    QWidget *field = tab->searchBar()->lineEdit();
    check.serve(true);
    EXPECT_TRUE(keepsPlace({.field = field, .typed = QStringLiteral("Li"), .reload = check.reload}));
    EXPECT_EQ(tab->shownState(), QStringLiteral("list"));
    check.serve(false);
    EXPECT_TRUE(keepsPlace({.field = field, .typed = QStringLiteral("zz"), .reload = check.reload}));
    EXPECT_EQ(tab->shownState(), QStringLiteral("empty"));
    EXPECT_TRUE(tab->searchBar()->isVisible()) << "the search row stays over an empty result";
}
