#pragma once
// A push button whose content is a layout of its own (a card of texts and
// icons): it takes the layout's size and grows in height with wrapped text,
// where a plain push button keeps the size hint of a one-line label.

#include <QPushButton>

class LayoutSizedButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LayoutSizedButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
};
