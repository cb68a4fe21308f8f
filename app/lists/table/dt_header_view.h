#pragma once
// The header row of a desktop table: each section drawn as a DtColHeader
// (label and sort mark) or, over a select-box column, the select-all box.
// A click on a sortable section or on the select-all box goes to the model.
// The row is white with a rule under it unless the page gives it a look of
// its own.

#include "app/lists/table/dt_style.h"

#include <QHeaderView>

class DtTableModel;

// How a header row is drawn: its fill, and whether a rule runs along its top
// as well as the one under it.
struct DtHeaderLook {
    QRgb fill = 0xFFFFFFFF;
    bool ruleAbove = false;
};

// The light grey header row, with a rule under it only or with rules above and below.
inline constexpr DtHeaderLook kDtGreyHeader{.fill = dt_style::kHeaderGrey};
inline constexpr DtHeaderLook kDtGreyRuledHeader{.fill = dt_style::kHeaderGrey, .ruleAbove = true};

class DtHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit DtHeaderView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    void setLook(const DtHeaderLook &look);
    const DtHeaderLook &look() const { return m_look; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    DtTableModel *dtModel() const;
    DtHeaderLook m_look;
    int m_pressed = -1;
};
