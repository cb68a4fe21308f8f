#pragma once
// What a person sees of a small-screen tab row (the pill row of
// app/lists/controls/tab_switcher.h) once a tab is shown, by a tap or by code.
//
//   page->showTab(4);
//   EXPECT_EQ(tabRowFault(*page, 4), std::string());

#include "app/lists/controls/tab_switcher.h"
#include "tests/support/test_clock.h"

#include <string>

// Empty when the tab row of `page` highlights tab `index` alone and shows its
// pill in the sideways-scrolling strip; else what is wrong.
inline std::string tabRowFault(QWidget &page, int index)
{
    auto *found = page.findChild<AppTabBarCommonWidget *>();
    if (!found)
        return "no tab row";
    AppTabBarCommonWidget &row = *found;
    if (index < 0 || index >= row.count())
        return "no tab " + std::to_string(index);
    settleAnimations();
    for (int i = 0; i < row.count(); ++i)
        if (row.pill(i)->isSelectedLook() != (i == index))
            return "tab " + std::to_string(i) + (i == index ? " is not highlighted" : " is highlighted");
    if (row.pill(index)->visibleRegion().isEmpty())
        return "tab " + std::to_string(index) + " is scrolled out of view";
    return {};
}
