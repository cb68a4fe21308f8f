#pragma once

// The frame of the small-screen lists of the teams area: a grey scrolling
// column inside pull-to-refresh, the list's own layout in it.

#include "app/lists/panels/app_smart_refresh.h"

#include <QString>

class FloatingHeader;
class QScrollArea;
class QVBoxLayout;
class QWidget;

struct TeamsSmallList {
    QVBoxLayout *column = nullptr; // what stands above the list goes here
    QVBoxLayout *list = nullptr;   // the rows
    AppSmartRefresh *smart = nullptr;
    QScrollArea *scroll = nullptr; // a floating header lies over it
};

// The pulls run `loads` (pagedRefreshLoads over the list's controller).
TeamsSmallList makeTeamsSmallList(const QString &contentName, int rowGap, SmartRefreshLoads loads);

// Puts `rows` (the search row and what goes with it) in an opaque block that
// floats over the list: it scrolls away on the way down and comes back on
// the way up. Its slot goes at the top of the list's column.
FloatingHeader *floatTeamsListHeader(const TeamsSmallList &frame, QWidget *rows, const QString &name);
