#include "app/templates/desktop/template_table.h"

#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_style.h"
#include "app/templates/desktop/template_drawers.h"
#include "app/templates/template_controller.h"
#include "app/templates/template_display.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <numeric>

using namespace Qt::StringLiterals;
using namespace dt_style;
namespace td = template_display;

namespace {

constexpr int kTableGap = 15;
const QString kTableDash = u"—"_s;

QColor paleOf(const QColor &color)
{
    QColor pale = color;
    pale.setAlphaF(0.12f);
    return pale;
}

} // namespace

QList<Template> templatePageRows(const QList<Template> &rows, int page, int pageSize, const DtSort &sort)
{
    QList<qsizetype> all(rows.size());
    std::iota(all.begin(), all.end(), qsizetype(0));
    return templatePageRows(rows, all, page, pageSize, sort);
}

QList<Template> templatePageRows(const QList<Template> &rows, const QList<qsizetype> &positions, int page,
                                 int pageSize, const DtSort &sort)
{
    // Sorted as positions: only the rows of the page are copied.
    const std::vector<qsizetype> order = td::sortedOrder(rows, positions, sort.key, sort.ascending);
    const qsizetype start = qsizetype(qMax(1, page) - 1) * pageSize;
    QList<Template> out;
    if (start >= qsizetype(order.size()) || pageSize <= 0)
        return out;
    const qsizetype end = qMin(qsizetype(order.size()), start + pageSize);
    out.reserve(end - start);
    for (qsizetype i = start; i < end; ++i)
        out.append(rows.at(order[size_t(i)]));
    return out;
}

TemplateTable::TemplateTable(TemplateController &controller, std::function<void(const QString &)> onSort,
                             QWidget *parent)
    : QWidget(parent), m_ctrl(controller), m_model(new DtRowTableModel<Template>(this))
{
    setObjectName(u"templateTable"_s);
    m_model->setColumns(columns());
    m_model->setRowsComeSorted(true); // refresh() cuts the page from rows sorted already
    m_model->setSelection([this](const Template &t) { return m_ctrl.selectedTemplateIds.values().contains(t.id); },
                          [this](const Template &t) { m_ctrl.toggleTemplateSelection(t.id); });
    // The header box adds or removes this page's ids only.
    m_model->setToggleAllHandler([this](bool selectAll) {
        QList<qint64> ids = m_ctrl.selectedTemplateIds.values();
        for (const Template &t : m_model->rows()) {
            if (selectAll && !ids.contains(t.id))
                ids.append(t.id);
            else if (!selectAll)
                ids.removeAll(t.id);
        }
        m_ctrl.selectedTemplateIds.assignAll(ids);
    });
    m_model->setSortHandler(std::move(onSort));

    m_stack = new QStackedWidget(this);
    m_shell = new DtFrozenTableShell(m_model,
                                     {.frozenWidth = template_table::kFrozenWidth,
                                      .scrollWidth = template_table::kScrollWidth,
                                      .frozenColumns = 2,
                                      .rowHeight = template_table::kRowHeight,
                                      .headerHeight = template_table::kHeaderHeight,
                                      .borderless = true},
                                     m_stack);
    m_stack->addWidget(m_shell);
    m_empty = new QLabel(u"No templates on this page"_s, m_stack);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(dtFont(14));
    m_empty->setStyleSheet(u"color:#677489;"_s);
    m_stack->addWidget(m_empty);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    m_ctrl.templates.watch(this, [this] { refresh(); });
    m_ctrl.filterType.watch(this, [this] { refresh(); });
    m_ctrl.filterStatus.watch(this, [this] { refresh(); });
    m_ctrl.filterDefaultOnly.watch(this, [this] { refresh(); });
    m_ctrl.selectedTemplateIds.watch(this, [this] { m_model->refreshSelection(); });
    refresh();
}

void TemplateTable::setWindow(int page, int pageSize, const DtSort &sort)
{
    m_page = page;
    m_pageSize = pageSize;
    m_sort = sort;
    refresh();
}

bool TemplateTable::showsEmptyText() const
{
    return m_stack->currentWidget() == m_empty;
}

void TemplateTable::refresh()
{
    const QList<Template> rows =
        templatePageRows(m_ctrl.templates(), m_ctrl.filteredPositions(), m_page, m_pageSize, m_sort);
    m_model->setSort(m_sort);
    m_model->setRows(rows);
    m_stack->setCurrentWidget(rows.isEmpty() ? static_cast<QWidget *>(m_empty) : m_shell);
}

void TemplateTable::openPreview(const Template &t)
{
    [[maybe_unused]] auto showing = showTemplatePreviewDrawerDesktop(this, t);
}

QList<DtColumn<Template>> TemplateTable::columns()
{
    using Column = DtColumn<Template>;
    QList<Column> list;
    list.append(Column{.key = u"select"_s, .width = 16 + 44, .kind = DtCellKind::Check});

    Column name{.key = u"name"_s, .label = u"Template Name"_s, .width = 15 + 240 + 16,
                .color = [](const Template &) { return dtColor(kAccent); }, .weight = 600};
    name.text = [](const Template &t) { return t.templateName.isEmpty() ? kTableDash : t.templateName; };
    name.sortText = [](const Template &t) { return td::sortText(t, u"name"_s); };
    name.onClick = [this](const Template &t) { openPreview(t); };
    list.append(name);

    const auto sortable = [](Column column) {
        const QString key = column.key;
        column.sortText = [key](const Template &t) { return td::sortText(t, key); };
        return column;
    };

    Column type{.key = u"type"_s, .label = u"Type"_s, .width = kTableGap + 130, .kind = DtCellKind::Custom};
    type.text = [](const Template &t) { return td::tableTypeLabel(t.templateType); };
    type.paint = [](QPainter &painter, const QRect &cell, const Template &t, const DtCellState &) {
        const td::TypeKind kind = td::typeKind(t.templateType);
        const QRectF icon(cell.left() + 12, cell.center().y() - 9, 18, 18);
        td::paintTypeIcon(painter, icon, kind, td::typeIconColor(kind, true));
        const QRect text(int(icon.right()) + 8, cell.top(), cell.right() - int(icon.right()) - 16, cell.height());
        paintDtCellText(painter, text, td::tableTypeLabel(t.templateType), dtColor(kCellText), 500, Qt::AlignLeft, 13);
    };
    list.append(sortable(type));

    Column status{.key = u"status"_s, .label = u"Status"_s, .width = kTableGap + 130, .kind = DtCellKind::Badge};
    status.text = [](const Template &t) { return td::tableStatusLabel(t.templateStatus); };
    status.color = [](const Template &t) { return td::toneColor(td::tableStatusTone(t.templateStatus)); };
    status.background = [](const Template &t) { return paleOf(td::toneColor(td::tableStatusTone(t.templateStatus))); };
    list.append(sortable(status));

    Column content{.key = u"content"_s, .label = u"Content"_s, .width = kTableGap + 280};
    content.text = [](const Template &t) {
        const QString text = td::tableContent(t);
        return text.isEmpty() ? kTableDash : text.simplified();
    };
    list.append(sortable(content));

    Column active{.key = u"active"_s, .label = u"Active"_s, .width = kTableGap + 110, .kind = DtCellKind::Badge};
    active.text = [](const Template &t) { return t.isActive ? u"Active"_s : u"Inactive"_s; };
    active.color = [](const Template &t) { return td::toneColor(t.isActive ? td::Tone::Green : td::Tone::Slate); };
    active.background = [](const Template &t) {
        return paleOf(td::toneColor(t.isActive ? td::Tone::Green : td::Tone::Slate));
    };
    list.append(sortable(active));

    Column created{.key = u"created"_s, .label = u"Created On"_s, .width = kTableGap + 140};
    created.text = [](const Template &t) { return td::tableDate(t.createdOn); };
    list.append(sortable(created));

    Column updated{.key = u"updated"_s, .label = u"Updated At"_s, .width = kTableGap + 140};
    updated.text = [](const Template &t) { return td::tableDate(t.updatedOn); };
    list.append(updated);

    Column actions{.key = u"actions"_s, .label = u"Actions"_s, .width = kTableGap + 90 + 12,
                   .kind = DtCellKind::Actions};
    actions.actionsOnHover = false;
    actions.actions = {
        {DtGlyph::View, u"Preview"_s, dtColor(kAccent), [this](const Template &t) { openPreview(t); }},
        {DtGlyph::Edit, u"Edit"_s, dtColor(kAccent), [this](const Template &t) { m_ctrl.editTemplate(t); }},
    };
    list.append(actions);
    return list;
}
