#pragma once

// The table of the desktop template page: one page of the loaded templates
// that pass the controller's filters, sorted on the client by the column
// the page picked and cut to the page window, with a frozen select box and
// name beside the columns that scroll sideways.

#include "app/lists/table/dt_windowed_table.h"
#include "app/templates/template.h"

#include <functional>

class TemplateController;

namespace template_table {
inline constexpr int kFrozenWidth = 331;
inline constexpr int kScrollWidth = 1137;
inline constexpr int kRowHeight = 52;
inline constexpr int kHeaderHeight = 42;
} // namespace template_table

// The rows of page `page` (from 1) at `pageSize` out of `rows` sorted by `sort`.
QList<Template> templatePageRows(const QList<Template> &rows, int page, int pageSize, const DtSort &sort);
// The same over the rows at `positions` (a filter's result) only.
QList<Template> templatePageRows(const QList<Template> &rows, const QList<qsizetype> &positions, int page,
                                 int pageSize, const DtSort &sort);

class TemplateTable : public DtWindowedTable<Template>
{
    Q_OBJECT
public:
    TemplateTable(TemplateController &controller, std::function<void(const QString &key)> onSort,
                  QWidget *parent = nullptr);

    void openPreview(const Template &t);

private:
    QList<DtColumn<Template>> columns();

    TemplateController &m_ctrl;
};
