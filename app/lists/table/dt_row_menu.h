#pragma once
// A drop-down menu whose entries are rows a page builds itself (a picture
// or an icon tile, one or two lines, a check mark…), on the kit's white
// rounded panel with its shadow. It opens just below its anchor, its width
// kept between a least and a most; a row's click closes it and reports the
// row, dismissing it reports nothing.
//
//   auto *row = new DtMenuRow(56);
//   row->content()->addWidget(...);
//   openDtRowMenu(button, {row, ...}, button->width(), 360, [](int index) { ... });

#include "app/ui_kit/widgets/painted_text_button.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

class AnchoredPopup;
class QHBoxLayout;

// One entry: a button of a fixed height with a light tint under the
// pointer; the page lays out what it shows in content(), and names the row
// by its label (setLabel).
class DtMenuRow : public PaintedTextButton
{
    Q_OBJECT
public:
    explicit DtMenuRow(int height, QWidget *parent = nullptr);
    QHBoxLayout *content() const { return m_content; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QHBoxLayout *m_content;
};

class DtRowMenu : public QWidget
{
    Q_OBJECT
public:
    DtRowMenu(const QList<QAbstractButton *> &rows, int minimumWidth, int maximumWidth, QWidget *parent = nullptr);
    QList<QAbstractButton *> rows() const { return m_rows; }

signals:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QAbstractButton *> m_rows;
};

// Opens the menu under `anchor` and calls `onChosen` with the index of the
// row picked. The popup's panel is the DtRowMenu.
AnchoredPopup *openDtRowMenu(QWidget *anchor, const QList<QAbstractButton *> &rows, int minimumWidth, int maximumWidth,
                             std::function<void(int index)> onChosen);
