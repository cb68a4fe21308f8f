#pragma once
#include "app/ui_kit/widgets/painted_text_button.h"
#include <QAbstractButton>
#include <QColor>
#include <QMargins>

#include <functional>

// The compact text button of the desktop screens ("Close", "Cancel"): the
// label alone, shrink-wrapped, inside a box of a fixed height. Without a
// press action it is disabled.
class CustomTextButton : public PaintedTextButton
{
    Q_OBJECT
public:
    explicit CustomTextButton(const QString &label, std::function<void()> onPressed = {}, QWidget *parent = nullptr);

    void setOnPressed(std::function<void()> onPressed);
    void setTextColor(const QColor &color);   // #2196F3
    void setFontSize(qreal pixelSize);        // 13
    void setFontWeight(int weight);           // 600
    void setPadding(const QMargins &padding); // 12 across, 8 down
    void setButtonHeight(int height);         // 35

    QColor textColor() const { return m_color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateState();

    std::function<void()> m_onPressed;
    QColor m_color{0x21, 0x96, 0xF3};
    QMargins m_padding{12, 8, 12, 8};
    int m_height = 35;
};
