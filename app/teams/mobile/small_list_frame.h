#pragma once

// The frame of the small-screen lists of the teams area: a grey scrolling
// column inside pull-to-refresh, the list's own layout in it.

#include "app/lists/panels/app_smart_refresh.h"

#include <QString>

class QVBoxLayout;
class QWidget;

struct TeamsSmallList {
    QVBoxLayout *column = nullptr; // what stands above the list goes here
    QVBoxLayout *list = nullptr;   // the rows
    AppSmartRefresh *smart = nullptr;
};

// The pulls run `loads` (pagedRefreshLoads over the list's controller).
TeamsSmallList makeTeamsSmallList(const QString &contentName, int rowGap, SmartRefreshLoads loads);
