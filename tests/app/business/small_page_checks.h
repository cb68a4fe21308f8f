#pragma once

// Checks the small-screen account pages (business accounts, partners) share:
// their search row floats over the cards, and their saved-lists tab tells a
// refused load from having no lists.

#include "app/lists/panels/floating_header.h"
#include "app/lists/table/dt_load_error.h"
#include "tests/support/shown_text.h"
#include "tests/support/task_runner.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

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
