#pragma once
#include "app/ui_kit/widgets/dialog_content.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

// The saturation-and-brightness area of the colour control at one hue.
class ColorPlane : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPlane(QWidget *parent = nullptr);
    void setHsv(qreal hue, qreal saturation, qreal value);
    qreal saturation() const { return m_saturation; }
    qreal value() const { return m_value; }

signals:
    void moved(qreal saturation, qreal value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void pick(const QPointF &position);
    qreal m_hue = 0, m_saturation = 0, m_value = 1;
};

// A horizontal track for the hue (0 … 1) or the opacity (0 … 1).
class ColorTrack : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Hue, Opacity };
    ColorTrack(Kind kind, QWidget *parent = nullptr);
    void setPosition(qreal position);
    void setColor(const QColor &color); // the opacity track's colour
    qreal position() const { return m_position; }

signals:
    void moved(qreal position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void pick(qreal x);
    Kind m_kind;
    qreal m_position = 0;
    QColor m_color;
};

// The body of the colour dialog: area, swatch, hue and opacity tracks, the
// hex input, the red, green and blue values, "Cancel" and "Save". "Save"
// finishes with the selected colour.
class ColorPickerDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit ColorPickerDialog(const QColor &initial, bool wideWindow, QWidget *parent = nullptr);

    QColor selectedColor() const { return m_color; }
    QLineEdit *hexInput() const { return m_hex; }
    // The value shown in the "R", "G" or "B" box.
    QString componentText(QChar component) const;
    ColorPlane *plane() const { return m_plane; }
    ColorTrack *hueTrack() const { return m_hue; }
    ColorTrack *opacityTrack() const { return m_opacity; }

    // Six upper-case hex digits of a colour's red, green and blue.
    static QString hexText(const QColor &color);
    // The opaque colour of exactly six hex digits, else none.
    static std::optional<QColor> parseHex(const QString &text);

private:
    void setFromControl(const QColor &color); // rewrites the hex input
    void refresh();

    QColor m_color;
    qreal m_hueValue = 0;
    ColorPlane *m_plane = nullptr;
    ColorTrack *m_hue = nullptr;
    ColorTrack *m_opacity = nullptr;
    QWidget *m_swatch = nullptr;
    QLineEdit *m_hex = nullptr;
    QLabel *m_red = nullptr;
    QLabel *m_green = nullptr;
    QLabel *m_blue = nullptr;
};

// Opens the colour dialog over the window of anchor and returns at once;
// onSave gets the chosen colour (its opacity included) when the user
// presses "Save". "Cancel" and a tap outside call nothing.
class CustomColorPicker
{
public:
    static void show(QWidget *anchor, const QColor &initial, std::function<void(const QColor &)> onSave);
};
