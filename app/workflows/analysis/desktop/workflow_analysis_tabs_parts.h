/*
 * Builds the small widgets and layouts that a tab body is put together from, and the strip that
 * swaps a tab's pages. The free functions take no parent, so the caller has to place each result
 * in a layout or under a widget that will own it. Node colours come from nodeTypeSpec for both the
 * icon and the badge, so the two agree for one node. WorkflowTabsSwitch is the piece with state:
 * it writes the user's choice into an int the caller owns and asks the caller's function for a
 * page when that page is first needed.
 */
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
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace workflow_tabs {

using namespace Qt::StringLiterals;
using namespace workflow_texts;

// This QColor constructor ignores the top byte and makes the colour solid, so a translucent colour
// has to be given by its components instead.
inline const QColor kTabsGrey(0xFF677489);
inline const QColor kTabsDark(0xFF1B1B1B);
inline const QString kTabsDash = u"\u2014"_s;

using WorkflowTabsLive = wf_ui::LiveRegion;

inline QScrollArea *workflowTabsScroll(QWidget *content, Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAlwaysOff)
{
    return wf_ui::scroll(content, horizontal);
}

// Margins are zeroed because a layout set on a widget otherwise takes the style's own, which would
// indent nested rows. The row has no owner until setLayout() or addLayout() takes it.
inline QHBoxLayout *workflowTabsRow(int spacing = 8)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// A section's title in bold, then 6 px on its count in brackets, in grey.
inline QWidget *workflowTabsSection(const QString &title, qsizetype count)
{
    auto *box = new QWidget;
    box->setObjectName(u"sectionLabel"_s);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QLabel *name = wf_ui::label(title, 12, 700, QColor(0xFF2A2A2A), box);
    name->setObjectName(u"sectionTitle"_s);
    row->addWidget(name);
    QLabel *counted = wf_ui::label(u'(' + QString::number(count) + u')', 12, 500, kTabsGrey, box);
    counted->setObjectName(u"sectionCount"_s);
    row->addWidget(counted);
    row->addStretch();
    return box;
}

// A column heading: grey bold capitals, slightly letter-spaced; cut with
// "…" where its column is narrower when `elide` is set.
inline QLabel *workflowTabsHeading(const QString &text, int weight, qreal spacing, bool elide = true)
{
    QLabel *heading = elide ? wf_ui::elided(text, 11, weight, kTabsGrey) : wf_ui::label(text, 11, weight, kTabsGrey);
    QFont spaced = heading->font();
    // Set on a copy of the label's own font, so its size and weight stay; the spacing is in
    // pixels, so 0.3 adds 0.3 px after each letter.
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    heading->setFont(spaced);
    heading->setObjectName(u"columnHeading"_s);
    return heading;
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
    // The rule names the badge because QLabel is itself a QFrame: a plain QFrame rule would give
    // the label inside its own fill and rounded corners.
    badge->setStyleSheet(u"QFrame#nodeTypeBadge { background: %1; border-radius: 3px; }"_s.arg(wf_ui::hex(spec.background)));
    // Maximum stops the badge from growing past its size hint, so in a wide cell the fill ends
    // with the label.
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

// The boundary belongs to green: 49 is red, 50 is green.
inline QColor workflowTabsRateColor(int rate)
{
    return rate < 50 ? QColor(0xFFEF4444) : QColor(0xFF22C55E);
}

// The mark is set once from `selected`, and nothing here moves it later; each tab holds its own
// copy of `onSelect` and hands it the tab's index.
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

// Sub-tab pills over the pages they choose. The pills are made once and a
// tap only moves the mark; each page is made the first time it is chosen and
// then kept, so its fields and scroll position outlive a switch. `selected`
// is the caller's own record of the choice; a page made refills itself.
class WorkflowTabsSwitch : public QWidget
{
public:
    // `selected` is kept by reference, so the caller's int must outlive this widget. `labels`
    // needs at least one entry, since show() clamps to the last index and then reads that page.
    WorkflowTabsSwitch(const QStringList &labels, int &selected, std::function<QWidget *(int)> build, int spacing = 8,
                       int gap = 12)
        : m_selected(selected), m_build(std::move(build))
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(gap);
        auto *bar = new QWidget;
        bar->setObjectName(u"subTabStrip"_s);
        auto *row = workflowTabsRow(spacing);
        bar->setLayout(row);
        for (int i = 0; i < labels.size(); ++i) {
            auto *tab = new DtSubTab(labels[i], i == selected, [this, i] { choose(i); });
            tab->setObjectName(u"subTab"_s);
            row->addWidget(tab);
            m_tabs.append(tab);
            // One empty place per pill keeps m_pages and m_tabs in step, so one index serves both.
            m_pages.append(nullptr);
        }
        row->addStretch();
        column->addWidget(bar);
        m_stack = new QStackedWidget;
        column->addWidget(m_stack, 1);
        // Has to come last: it marks a pill, builds the first page and puts it in m_stack, so all
        // three must exist.
        show(m_selected);
    }

    // Null for a page not built yet, and also for an index out of range, as value() then returns a
    // default entry.
    QWidget *page(int i) const { return m_pages.value(i); }

private:
    void choose(int i)
    {
        if (i == m_selected)
            return;
        // Recorded before show(), so a page being built already finds the new choice in the
        // caller's int.
        m_selected = i;
        show(i);
    }

    void show(int i)
    {
        // Only the local index is clamped: with two pills and a record of 5, page 1 shows while
        // the record stays 5 until a tap changes it.
        i = std::clamp(i, 0, int(m_tabs.size()) - 1);
        for (int t = 0; t < m_tabs.size(); ++t)
            m_tabs[t]->setSelected(t == i);
        if (!m_pages[i]) {
            m_pages[i] = m_build(i);
            m_stack->addWidget(m_pages[i]);
        }
        m_stack->setCurrentWidget(m_pages[i]);
    }

    int &m_selected;
    std::function<QWidget *(int)> m_build;
    QList<DtSubTab *> m_tabs;
    // Guarded pointers: a page deleted elsewhere reads as null, and show() builds it anew.
    QList<QPointer<QWidget>> m_pages;
    QStackedWidget *m_stack;
};

} // namespace workflow_tabs
