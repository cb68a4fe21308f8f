#pragma once
// The header row of a desktop table: each section drawn as a DtColHeader
// (label and sort mark) or, over a select-box column, the select-all box.
// A click on a sortable section or on the select-all box goes to the model.

#include <QHeaderView>

class DtTableModel;

class DtHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit DtHeaderView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    DtTableModel *dtModel() const;
    int m_pressed = -1;
};
