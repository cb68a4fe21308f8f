/*
 * Assembles the "Manage Templates" page from parts that a shared list page drives: its texts, a
 * source of callbacks onto TemplateController, two header buttons and a factory for the table. All
 * of these are made while the base class is still being constructed, so they may store the page
 * pointer but not use it yet. Afterwards the callbacks carry paging, filter, delete and refresh
 * requests to the controller.
 */
#include "app/templates/desktop/templates_screen_desktop.h"

#include "app/core/desktop_nav_controller.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_style.h"
#include "app/templates/desktop/create_template_screen_desktop.h"
#include "app/templates/desktop/template_drawers.h"
#include "app/templates/desktop/template_table.h"
#include "app/templates/template_controller.h"

#include "platform/locator/locator.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

DtLoadedListTexts templatesPageTexts()
{
    return {.objectName = u"TemplatesScreenDesktop"_s,
            .title = u"Manage Templates"_s,
            .subtitle = u"Browse, search, and manage email and WhatsApp templates"_s,
            .cardName = u"templatesCard"_s,
            .emptyName = u"templatesEmpty"_s,
            .emptyText = u"No templates yet"_s,
            .emptyGlyphSize = 56,
            .emptyIcon = u"document"_s,
            .plural = u"templates"_s,
            .singular = u"template"_s};
}

// A coroutine keeps its parameters in its own frame, so the controller pointer stays available
// across the await even if the lambda that called this is gone.
QCoro::Task<ActionResult> templatesPageDelete(TemplateController *controller)
{
    co_return co_await controller->deleteSelectedTemplates();
}

// `page` is not built yet: it is only kept for later.
DtLoadedListSource templatesPageSource(TemplatesScreenDesktop *page, TemplateController *controller)
{
    DtLoadedListSource source;
    bindLoadedListState(source, controller, controller->templates, controller->selectedTemplateIds);
    // Becomes null when the controller is destroyed; removing or clearing chips then does nothing.
    QPointer<TemplateController> ctrl(controller);
    source.fetch = [controller](bool more) { return controller->fetchTemplates(more); };
    source.deleteSelected = [controller](QWidget *) { return templatesPageDelete(controller); };
    source.chips = [controller] {
        QList<AppliedFilter> chips;
        for (const TemplateFilterChip &chip : controller->appliedFilters())
            chips.append({chip.key, chip.label, {}});
        return chips;
    };
    source.watchChips = dtWatch(controller->appliedFilters);
    source.removeChip = [ctrl](const QString &key, const QVariant &) {
        if (!ctrl)
            return;
        // The filter goes first, so that whatever the refresh sets off already sees the list
        // without it.
        ctrl->removeAppliedFilter(key);
        ctrl->templates.refresh();
    };
    source.clearChips = [ctrl] {
        if (!ctrl)
            return;
        ctrl->clearTemplateFilter();
        ctrl->templates.refresh();
    };
    source.openFilter = [page] { [[maybe_unused]] auto showing = showTemplateFilterDrawerDesktop(page); };
    return source;
}

QList<QWidget *> templatesHeaderButtons(TemplatesScreenDesktop *page)
{
    auto *refreshStatusButton = new QPushButton(u"Refresh Status"_s);
    setDtGlyphIcon(refreshStatusButton, DtGlyph::Refresh, dtColor(kAccent), 16);
    refreshStatusButton->setObjectName(u"refreshStatusButton"_s);
    refreshStatusButton->setFlat(true);
    refreshStatusButton->setCursor(Qt::PointingHandCursor);
    refreshStatusButton->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-size:14px;font-weight:600;padding:8px 12px;}"_s);
    // The button, not the page, is the connection's context: the page's QObject part does not
    // exist yet at this point, while the captured pointer is only followed on a click.
    QObject::connect(refreshStatusButton, &QPushButton::clicked, refreshStatusButton, [page] { page->refreshStatus(); });
    auto *addButton = new DtPrimaryButton(DtGlyph::Plus, u"Add New"_s, [page] { page->addNew(); });
    addButton->setObjectName(u"addTemplateButton"_s);
    return {refreshStatusButton, addButton};
}

// Has no captures, so that it can be passed as a plain function pointer; it therefore asks for the
// controller itself.
DtWindowedTableBase *templatesTable(std::function<void(const QString &)> onSort, QWidget *parent)
{
    return new TemplateTable(TemplateController::findOrPut(), std::move(onSort), parent);
}

} // namespace

TemplatesScreenDesktop::TemplatesScreenDesktop(QWidget *parent)
    : DtLoadedListPage(templatesPageTexts(), templatesPageSource(this, &TemplateController::findOrPut()),
                       templatesHeaderButtons(this), &templatesTable, parent),
      m_ctrl(&TemplateController::findOrPut())
{
}

TemplateTable *TemplatesScreenDesktop::table() const
{
    // The cast holds because templatesTable() is the factory given to the base and it makes
    // nothing but a TemplateTable. Another factory would have to keep to that type.
    return static_cast<TemplateTable *>(windowedTable());
}

QCoro::Task<void> TemplatesScreenDesktop::refreshStatus()
{
    if (!m_ctrl)
        co_return;
    // Goes back to page 1 before the read, so the view does not stay on a later page while the
    // list starts again from the beginning. No member is used after the await.
    setPage(1);
    co_await m_ctrl->refreshTemplates();
}

void TemplatesScreenDesktop::addNew()
{
    // The new screen is created only once a navigator has been found; without one the click does
    // nothing and no widget is left without an owner.
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(new CreateTemplateScreenDesktop, u"Create New Template"_s);
}
