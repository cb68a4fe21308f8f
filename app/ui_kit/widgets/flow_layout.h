/*
 * A wrapping row layout whose height depends on its width: hasHeightForWidth() is true, so a
 * parent layout can ask for the height at a given width.
 */
#pragma once
#include <QLayout>
#include <QList>

// Lays its items out in rows that wrap, left to right, with fixed gaps.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr, int horizontalGap = 6, int verticalGap = 6);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Walks the rows within rect and returns the height they take, margins included; items are
    // moved only when apply is true.
    int arrange(const QRect &rect, bool apply) const;

    // Owned here, in the order they are laid out; deleted by the destructor.
    QList<QLayoutItem *> m_items;
    int m_hGap;
    int m_vGap;
};
