#pragma once
// The plain desktop table frame, without a frozen column: a white card
// (border, radius 8, side margin 24) holding one view of a DtTableModel whose
// columns span `totalWidth` but never less than the window width minus 268,
// scrolling sideways when the card is narrower.

#include "app/lists/table/dt_header_view.h"
#include "app/lists/table/dt_table_model.h"

#include <QWidget>

class DtTableDelegate;
class QTableView;

class DtTableShell : public QWidget
{
    Q_OBJECT
public:
    DtTableShell(DtTableModel *model, int totalWidth, int rowHeight = 48, QWidget *parent = nullptr);

    QTableView *view() const { return m_view; }
    void setHeaderLook(const DtHeaderLook &look);
    int hoveredRow() const { return m_hovered; }
    // The width the columns span now.
    int contentWidth() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayoutColumns();
    void setHovered(int row);

    DtTableModel *m_model;
    int m_totalWidth;
    QTableView *m_view = nullptr;
    QWidget *m_content = nullptr;
    DtTableDelegate *m_delegate = nullptr;
    int m_hovered = -1;
};
