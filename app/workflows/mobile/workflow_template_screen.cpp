/*
 * Builds the small-screen template gallery: an app bar, a row of tab labels and a swipeable view
 * for each gallery tab. Each view filters the built-in templates by its own category and by the
 * search text in the shared controller, so a search typed in one tab refreshes them all. The tab
 * on show lives in the screen's own index, which the label row and the views share. The
 * controller's record of the chosen tab is separate and has to be written explicitly.
 */
#include "app/workflows/mobile/workflow_template_screen.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/workflows/mobile/workflow_template_cards.h"
#include "app/workflows/templates/workflow_template_controller.h"
#include "app/workflows/templates/workflow_template_filters.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The order here matters: refresh() dereferences both m_empty and m_cards, so it may run only
// after the two have been made, and m_cards in turn needs m_list.
WorkflowTemplatesTab::WorkflowTemplatesTab(const QString &categoryKey, QWidget *parent)
    : QWidget(parent), m_category(categoryKey), m_ctrl(WorkflowTemplateController::findOrPut())
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(u"templatesTabContent"_s);
    // The selector names the object so that the background does not cascade into the cards and
    // other child widgets.
    content->setStyleSheet(u"#templatesTabContent{background:#F7F7F7;}"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(8);
    // The search callback holds the controller weakly: text that arrives after the controller is
    // gone is dropped.
    QPointer<WorkflowTemplateController> ctrl(&m_ctrl);
    auto *search = new InlineSearchBar(
        m_ctrl.searchController, [ctrl](const QString &text) { if (ctrl) ctrl->onSearch(text); }, u"Search"_s);
    search->setObjectName(u"templateSearch"_s);
    // The search floats: it scrolls away with the list and slides back in
    // as soon as the user scrolls up; it stays whether or not anything matches.
    auto *searchBlock = new QWidget;
    searchBlock->setObjectName(u"templateSearchBlock"_s);
    searchBlock->setStyleSheet(u"QWidget#templateSearchBlock{background:#F7F7F7;}"_s);
    auto *searchColumn = new QVBoxLayout(searchBlock);
    searchColumn->setContentsMargins(0, 4, 0, 4);
    searchColumn->addWidget(search);
    m_searchHeader = new FloatingHeader(scroll, searchBlock);
    // The column receives the header's slot, not the search block itself; the block was handed to
    // the header together with the scroll area.
    column->addWidget(m_searchHeader->slot());
    EmptyStateWidget::Options options;
    options.imagePath = u"assets/svg/search.svg"_s;
    options.description = u"Try a different search or category."_s;
    options.size = 124;
    m_empty = new EmptyStateWidget(u"No Templates Found"_s, options);
    m_empty->setObjectName(u"templatesEmpty"_s);
    column->addWidget(m_empty);
    m_list = new QVBoxLayout;
    m_list->setSpacing(8);
    column->addLayout(m_list);
    // The stretch takes up the spare height, so a short result stays at the top instead of
    // spreading over the page.
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    // The catalogue is fixed: a template's card, once made, stays as it is.
    m_cards.emplace(m_list, [](const ShownTemplate &shown) { return shown.model.id; },
                    [this](const ShownTemplate &shown) -> QWidget * {
                        QPointer<QWidget> context(this);
                        // `t` refers to an entry of the list that refresh() builds and drops when
                        // it returns. The tap handler below captures it by value and so keeps a
                        // full copy of the template for as long as the card lives.
                        const WorkflowTemplateModel &t = shown.model;
                        return new WorkflowTemplateCard(t, [context, t] {
                            if (context)
                                WorkflowTemplatePreviewSheet::show(context.data(), t);
                        });
                    });
    // Each later change of the query runs refresh() again; the direct call after it fills the tab
    // for the text the controller already holds.
    m_ctrl.searchQuery.watch(this, [this] { refresh(); });
    refresh();
}

// Filters the whole catalogue anew on each call. The empty state and the cards are both driven
// from the same list, so the message shows exactly when no template matched.
void WorkflowTemplatesTab::refresh()
{
    QList<ShownTemplate> shown;
    for (const WorkflowTemplateModel &t : workflowSmallTemplates(m_category, m_ctrl.searchQuery()))
        shown.append({t});
    m_empty->setVisible(shown.isEmpty());
    m_cards->update(shown);
}

WorkflowTemplateScreen::WorkflowTemplateScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"WorkflowTemplateScreen"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = u"Workflow Templates"_s;
    bar.showBackButton = true;
    layout->addWidget(new CustomAppBar(bar, this));
    // The position in workflowGalleryTabs() is the tab index everywhere on this screen: label,
    // view and category must agree. Index 4, for example, is the label "Outreach", the fifth view
    // and the category "Outreach".
    QStringList labels;
    for (const WorkflowGalleryTab &tab : workflowGalleryTabs())
        labels.append(tab.label);
    // The tabs change by a tap on their label or a swipe of the views.
    // Only a tap records the tab as the one last chosen; a swipe moves the
    // views and the row but not that record.
    m_tabRow = new AppTabBarCommonWidget(labels, [](int index) {
        // Guards the at() below, which requires an index inside the list.
        if (index >= 0 && index < workflowGalleryTabs().size())
            WorkflowTemplateController::findOrPut().onTabChanged(index, workflowGalleryTabs().at(index).category);
    }, &m_tab, this);
    m_tabRow->setObjectName(u"templateTabs"_s);
    layout->addWidget(m_tabRow);
    m_views = new SwipeTabView(this);
    // Holds one object name for each gallery tab, in the same order. The loop below is bounded by
    // the gallery tabs and not by this array, so a new tab needs a name here too.
    static const char *const kTabNames[] = {"AllTemplatesTab", "DealsTemplatesTab", "ContactsTemplatesTab",
                                            "LeadsTemplatesTab", "OutreachTemplatesTab"};
    for (int i = 0; i < workflowGalleryTabs().size(); ++i) {
        auto *view = new WorkflowTemplatesTab(workflowGalleryTabs().at(i).category, m_views);
        view->setObjectName(QString::fromLatin1(kTabNames[i]));
        m_views->addView(view);
    }
    // Binds the views to the same m_tab the label row was given, so that a swipe moves the row and
    // a tap moves the views.
    m_views->bindIndex(m_tab, this);
    layout->addWidget(m_views, 1);
}

// Switches the tab from code and, unlike a swipe, also records it as chosen. An index outside the
// views, such as -1 or 5 with five tabs, changes neither the view nor the record.
void WorkflowTemplateScreen::showTab(int index)
{
    if (index < 0 || index >= m_views->count())
        return;
    // Setting m_tab only moves the row and the views; the controller has to be told separately.
    m_tab.set(index);
    WorkflowTemplateController::findOrPut().onTabChanged(index, workflowGalleryTabs().at(index).category);
}
