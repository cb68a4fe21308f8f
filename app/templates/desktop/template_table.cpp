/*
 * Turns the controller's templates into table rows and describes the columns that draw them. The
 * controller supplies the rows, the filtered positions and the ticked ids, and
 * templateTableOrder() decides the order for the widget and for templatePageRows() alike. The base
 * table is built from that source first, and start() then receives the columns. Clicks go back out
 * through openPreview() or the controller, so the table keeps no template state of its own.
 */
#include "app/templates/desktop/template_table.h"

#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_style.h"
#include "app/templates/desktop/template_drawers.h"
#include "app/templates/template_controller.h"
#include "app/templates/template_display.h"

#include <QPainter>

using namespace Qt::StringLiterals;
using namespace dt_style;
namespace td = template_display;

namespace {

// Added to the width of each scrolling column, so a change here moves the total that kScrollWidth
// has to match.
constexpr int kTableGap = 15;
const QString kTableDash = u"—"_s;

// Takes a copy and changes only its alpha, so the tint keeps the hue of the text drawn over it:
// 0.12 for a chip's fill, 0.35 when rimOf() asks for its outline.
QColor paleOf(const QColor &color, float alpha = 0.12f)
{
    QColor pale = color;
    pale.setAlphaF(alpha);
    return pale;
}

// A chip's outline: its colour, lighter than the text.
QColor rimOf(const QColor &color)
{
    return paleOf(color, 0.35f);
}

// A plain function rather than a lambda, so that the widget's source and templatePageRows() can
// both take its address and cannot drift apart in how they sort.
std::vector<qsizetype> templateTableOrder(const QList<Template> &rows, const QList<qsizetype> &positions,
                                          const QString &key, bool ascending)
{
    return td::sortedOrder(rows, positions, key, ascending);
}

DtWindowedTableSource<Template> templateTableSource(TemplateController &ctrl)
{
    // Rows, selection and the callbacks refer to ctrl instead of copying it, so they see its
    // current state whenever they are used. The two frozen columns are the first two that
    // columns() appends.
    return {.owner = &ctrl,
            .rows = &ctrl.templates,
            .filtered = [&ctrl] { return ctrl.filteredPositions(); },
            .sorted = &templateTableOrder,
            .selected = &ctrl.selectedTemplateIds,
            .toggle = [&ctrl](qint64 id) { ctrl.toggleTemplateSelection(id); },
            .filters = {dtWatch(ctrl.appliedFilters)},
            .table = {.frozenWidth = template_table::kFrozenWidth,
                      .scrollWidth = template_table::kScrollWidth,
                      .frozenColumns = 2,
                      .rowHeight = template_table::kRowHeight,
                      .headerHeight = template_table::kHeaderHeight,
                      .borderless = true},
            .objectName = u"templateTable"_s,
            .emptyPageText = u"No templates on this page"_s};
}

} // namespace

QList<Template> templatePageRows(const QList<Template> &rows, int page, int pageSize, const DtSort &sort)
{
    // Hands over the positions of all rows, so sorting and cutting to a page are written once, in
    // the overload below.
    return templatePageRows(rows, dtAllPositions(rows), page, pageSize, sort);
}

QList<Template> templatePageRows(const QList<Template> &rows, const QList<qsizetype> &positions, int page,
                                 int pageSize, const DtSort &sort)
{
    return dtPageRows<Template>(rows, positions, page, pageSize, sort, &templateTableOrder);
}

TemplateTable::TemplateTable(TemplateController &controller, std::function<void(const QString &)> onSort,
                             QWidget *parent)
    : DtWindowedTable<Template>(templateTableSource(controller), std::move(onSort), parent), m_ctrl(controller)
{
    // Waits for the constructor body because the column callbacks capture this and use m_ctrl,
    // which is bound only after the base class is built.
    start(columns());
}

void TemplateTable::openPreview(const Template &t)
{
    [[maybe_unused]] auto showing = showTemplatePreviewDrawerDesktop(this, t);
}

// Order and widths are tied to the constants in the header. Select and name give 60 + 271 = 331,
// which is kFrozenWidth; the rest give 145 + 145 + 295 + 125 + 155 + 155 + 117 = 1137, which is
// kScrollWidth. Widening, adding or moving a column means changing those constants too.
QList<DtColumn<Template>> TemplateTable::columns()
{
    using Column = DtColumn<Template>;
    QList<Column> list;
    list.append(Column{.key = u"select"_s, .width = 16 + 44, .kind = DtCellKind::Check});

    Column name{.key = u"name"_s, .label = u"Template Name"_s, .width = 15 + 240 + 16,
                .color = [](const Template &) { return dtColor(kAccent); }, .weight = 600};
    // The dash is for display; sorting goes by td::sortText() on the template itself.
    name.text = [](const Template &t) { return t.templateName.isEmpty() ? kTableDash : t.templateName; };
    name.sortText = [](const Template &t) { return td::sortText(t, u"name"_s); };
    name.onClick = [this](const Template &t) { openPreview(t); };
    list.append(name);

    // Uses the column's own key as the sort key, so the key must be one that td::sortText() knows.
    // The key is copied into the callback because the column it came from is gone once this
    // returns.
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
        // In a 145 wide cell starting at 0 the icon covers 12 to 30, the text starts at 38 and is
        // 144 - 30 - 16 = 98 wide, so it stops at 136, short of the next column.
        const QRect text(int(icon.right()) + 8, cell.top(), cell.right() - int(icon.right()) - 16, cell.height());
        paintDtCellText(painter, text, td::tableTypeLabel(t.templateType), dtColor(kCellText), 500, Qt::AlignLeft, 13);
    };
    list.append(sortable(type));

    Column status{.key = u"status"_s, .label = u"Status"_s, .width = kTableGap + 130, .kind = DtCellKind::Badge};
    status.text = [](const Template &t) { return td::tableStatusLabel(t.templateStatus); };
    status.color = [](const Template &t) { return td::toneColor(td::tableStatusTone(t.templateStatus)); };
    // Fill and outline start from the same tone as the text, so a new status needs its colour set
    // in td::tableStatusTone() alone.
    status.background = [](const Template &t) { return paleOf(td::toneColor(td::tableStatusTone(t.templateStatus))); };
    status.border = [](const Template &t) { return rimOf(td::toneColor(td::tableStatusTone(t.templateStatus))); };
    list.append(sortable(status));

    Column content{.key = u"content"_s, .label = u"Content"_s, .width = kTableGap + 280};
    content.text = [](const Template &t) {
        const QString text = td::tableContent(t);
        // Folds line breaks and runs of spaces into single spaces, since a row has one fixed
        // height: "Hi\n\n  there" shows as "Hi there".
        return text.isEmpty() ? kTableDash : text.simplified();
    };
    list.append(sortable(content));

    Column active{.key = u"active"_s, .label = u"Active"_s, .width = kTableGap + 110, .kind = DtCellKind::Badge};
    active.text = [](const Template &t) { return t.isActive ? u"Active"_s : u"Inactive"_s; };
    // The green or slate choice is repeated for text, fill and outline; all three have to change
    // together.
    active.color = [](const Template &t) { return td::toneColor(t.isActive ? td::Tone::Green : td::Tone::Slate); };
    active.background = [](const Template &t) {
        return paleOf(td::toneColor(t.isActive ? td::Tone::Green : td::Tone::Slate));
    };
    active.border = [](const Template &t) {
        return rimOf(td::toneColor(t.isActive ? td::Tone::Green : td::Tone::Slate));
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
