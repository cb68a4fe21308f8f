#pragma once
// The frozen-column table of the desktop record pages: the first column(s)
// stay put on the left while the other columns scroll sideways under their
// headers, and both parts scroll up and down as one.
//
//   auto *table = new DtFrozenTableShell(model, {.frozenWidth = 311, .scrollWidth = 2012}, this);
//
// Both parts are views of the same DtTableModel with fixed row heights and
// one painting delegate, so no widget is made per row or cell. The two
// vertical scroll bars are linked both ways: a scroll of either part moves
// the other to the same offset at once, guarded so that the echo of that
// jump does nothing.

#include "app/lists/table/dt_header_view.h"
#include "app/lists/table/dt_table_model.h"

#include <QWidget>

class DtTableDelegate;
class QScrollBar;
class QTableView;

struct DtFrozenTableOptions {
    int frozenWidth = 311;  // exact width of the frozen block
    int scrollWidth = 1000; // least width of the scrolling columns
    int frozenColumns = 1;  // model columns in the frozen block
    int rowHeight = 48;
    int headerHeight = 40;
    bool borderless = false; // true: flat, no border, radius or side margin
    bool divider = true;     // false: no rule between the two parts, which read as one plain table
    // false: a selected row is tinted in the frozen part only; the scrolling
    // part keeps its zebra fill.
    bool tintScrollingPart = true;
    DtHeaderLook header; // the header row of both parts
};

class DtFrozenTableShell : public QWidget
{
    Q_OBJECT
public:
    DtFrozenTableShell(DtTableModel *model, const DtFrozenTableOptions &options, QWidget *parent = nullptr);

    DtTableModel *model() const { return m_model; }
    const DtFrozenTableOptions &options() const { return m_options; }

    QTableView *frozenView() const { return m_frozen; }
    QTableView *scrollView() const { return m_scroll; }
    // The vertical scroll positions of the two parts.
    QScrollBar *frozenV() const;
    QScrollBar *scrollV() const;
    // The sideways scroll bar under the scrolling part (hidden when nothing
    // is wider than the room).
    QScrollBar *horizontalBar() const { return m_hbar; }

    // The row under the pointer, -1 for none.
    int hoveredRow() const { return m_hovered; }
    // Where the cell of a model column is drawn, in this widget's coordinates.
    QRect cellRect(int viewRow, int column) const;
    // The width of the scrolling columns as laid out now.
    int scrollContentWidth() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableView *makeView();
    void relayoutColumns();
    void sync(QScrollBar *target, QScrollBar *source);
    void setHovered(int row);
    void updateRow(int row);
    void updateCardMask();

    DtTableModel *m_model;
    DtFrozenTableOptions m_options;
    DtTableDelegate *m_delegate = nullptr;
    QWidget *m_card = nullptr;
    QWidget *m_content = nullptr;
    QTableView *m_frozen = nullptr;
    QTableView *m_scroll = nullptr;
    QScrollBar *m_hbar = nullptr;
    QWidget *m_barSpacer = nullptr;
    bool m_syncing = false;
    bool m_relayouting = false;
    int m_hovered = -1;
};
