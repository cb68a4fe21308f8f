#pragma once

// The pieces the desktop analysis page's tab bodies share: colours, rows,
// section titles, the node type icon and badge, and the sub-tab strip.

#include "app/workflows/analysis/desktop/workflow_analysis_screen_desktop.h"

#include "app/core/edit_body.h"

#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/workflows/analysis/workflow_analysis_texts.h"
#include "app/workflows/analysis/workflow_analysis_widgets.h"
#include "app/workflows/desktop/workflow_list_parts.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace workflow_tabs {

using namespace Qt::StringLiterals;
using namespace workflow_texts;

inline const QColor kTabsGrey(0xFF677489);
inline const QColor kTabsDark(0xFF1B1B1B);
inline const QString kTabsDash = u"\u2014"_s;

using WorkflowTabsLive = wf_ui::LiveRegion;

inline QScrollArea *workflowTabsScroll(QWidget *content, Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAlwaysOff)
{
    return wf_ui::scroll(content, horizontal);
}

inline QHBoxLayout *workflowTabsRow(int spacing = 8)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

inline QLabel *workflowTabsSection(const QString &title, qsizetype count)
{
    return wf_ui::label(title + u" ("_s + QString::number(count) + u')', 12, 700, QColor(0xFF2A2A2A));
}

// ---- Node type views ----------------------------------------------------------

inline QWidget *workflowTabsNodeIcon(const QString &nodeType, const QString &actionType)
{
    const NodeTypeSpec spec = nodeTypeSpec(nodeType, actionType);
    return wf_ui::tile(spec.icon, spec.background, spec.foreground, 32, 16, 6);
}

inline QWidget *workflowTabsNodeBadge(const QString &nodeType, const QString &actionType)
{
    const NodeTypeSpec spec = nodeTypeSpec(nodeType, actionType);
    auto *badge = new QFrame;
    badge->setObjectName(u"nodeTypeBadge"_s);
    badge->setStyleSheet(u"QFrame#nodeTypeBadge { background: %1; border-radius: 3px; }"_s.arg(wf_ui::hex(spec.background)));
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(badge);
    row->setContentsMargins(6, 2, 7, 2);
    row->setSpacing(4);
    row->addWidget(app_icon::view(spec.icon, 10, spec.foreground, badge));
    QLabel *text = wf_ui::label(spec.label, 10, 600, spec.foreground, badge);
    text->setObjectName(u"nodeTypeLabel"_s);
    row->addWidget(text);
    return badge;
}

inline QString workflowTabsDisplayName(const NodeStat &stat)
{
    return stat.label.isEmpty() ? stat.nodeType : stat.label;
}

inline QColor workflowTabsRateColor(int rate)
{
    return rate < 50 ? QColor(0xFFEF4444) : QColor(0xFF22C55E);
}

inline QWidget *workflowTabsSubTabs(const QStringList &labels, int selected, std::function<void(int)> onSelect, int spacing = 8)
{
    auto *bar = new QWidget;
    auto *row = workflowTabsRow(spacing);
    bar->setLayout(row);
    for (int i = 0; i < labels.size(); ++i) {
        auto *tab = new DtSubTab(labels[i], i == selected, [onSelect, i] { onSelect(i); });
        tab->setObjectName(u"subTab"_s);
        row->addWidget(tab);
    }
    row->addStretch();
    return bar;
}

} // namespace workflow_tabs
