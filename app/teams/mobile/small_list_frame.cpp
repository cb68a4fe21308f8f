/*
 * Builds a scroll area whose content column has a separate layout for rows, wraps it in the
 * refresh widget, and returns pointers to these pieces. makeTeamsSmallList has to run first, as
 * floatTeamsListHeader needs its scroll area and column. The row layout isn't added to the column
 * here: the caller does that after whatever stands above the rows.
 */
#include "app/teams/mobile/small_list_frame.h"

#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/floating_header.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FloatingHeader *floatTeamsListHeader(const TeamsSmallList &frame, QWidget *rows, const QString &name)
{
    auto *block = new QWidget;
    block->setObjectName(name);
    // Opaque: the rows pass under it while it floats.
    block->setAttribute(Qt::WA_StyledBackground);
    // The id selector holds the colour to this block; a bare rule would pass down to the search
    // row's own widgets.
    block->setStyleSheet(u"#%1{background:#F7F7F7;}"_s.arg(name));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 4);
    column->addWidget(rows);
    auto *header = new FloatingHeader(frame.scroll, block);
    frame.column->addWidget(header->slot());
    return header;
}

TeamsSmallList makeTeamsSmallList(const QString &contentName, int rowGap, SmartRefreshLoads loads)
{
    TeamsSmallList frame;
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(contentName);
    content->setStyleSheet(u"#%1{background:#F7F7F7;}"_s.arg(contentName));
    frame.column = new QVBoxLayout(content);
    frame.column->setContentsMargins(14, 12, 14, 24);
    frame.column->setSpacing(8);
    frame.list = new QVBoxLayout;
    frame.list->setSpacing(rowGap);
    scroll->setWidget(content);
    frame.scroll = scroll;
    frame.smart = new AppSmartRefresh(scroll, std::move(loads));
    return frame;
}
