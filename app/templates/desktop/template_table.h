#pragma once

// The table of the desktop template page: one page of the loaded templates
// that pass the controller's filters, sorted on the client by the column
// the page picked and cut to the page window, with a frozen select box and
// name beside the columns that scroll sideways.

#include "app/lists/table/dt_table_model.h"
#include "app/templates/template.h"

#include <QWidget>

#include <functional>

class DtFrozenTableShell;
class QLabel;
class QStackedWidget;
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

class TemplateTable : public QWidget
{
    Q_OBJECT
public:
    TemplateTable(TemplateController &controller, std::function<void(const QString &key)> onSort,
                  QWidget *parent = nullptr);

    void setWindow(int page, int pageSize, const DtSort &sort);
    // The rows on show, in order.
    QList<Template> pageRows() const { return m_model->rows(); }
    bool showsEmptyText() const;
    DtRowTableModel<Template> *model() const { return m_model; }
    DtFrozenTableShell *shell() const { return m_shell; }

    void openPreview(const Template &t);

private:
    void refresh();
    QList<DtColumn<Template>> columns();

    TemplateController &m_ctrl;
    int m_page = 1;
    int m_pageSize = 20;
    DtSort m_sort;
    DtRowTableModel<Template> *m_model;
    DtFrozenTableShell *m_shell = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_empty = nullptr;
};
