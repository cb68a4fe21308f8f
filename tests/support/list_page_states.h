#pragma once

// Shows a desktop list page in each state a person meets it in: with rows,
// with none, and after a failed load.

#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>

// The fixture's backend serves `total` rows and fails from server page
// `failFromPage` (0: never). `open` builds the page the first time; after
// that the page loads its list again. `check` looks at the page in the state
// it names ("table", "empty" or "error").
template <typename Page>
void forEachListPageState(int &total, int &failFromPage, const std::function<Page *()> &open,
                          const std::function<void(Page &, const QString &state)> &check)
{
    const struct {
        int total;
        int failFromPage;
        const char *state;
    } states[] = {{200, 0, "table"}, {0, 0, "empty"}, {200, 1, "error"}};
    Page *page = nullptr;
    for (const auto &shown : states) {
        total = shown.total;
        failFromPage = shown.failFromPage;
        if (!page)
            page = open();
        else
            runTask(page->reload());
        settleAnimations();
        const QString state = QString::fromLatin1(shown.state);
        EXPECT_EQ(page->bodyState(), state);
        check(*page, state);
    }
}
