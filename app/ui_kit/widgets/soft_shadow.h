#pragma once
// Soft shadows: a shadow of a colour, an alpha, an offset and a blur under a
// rounded card, drawn from one cached blurred picture and always inside room
// the widget reserves for it, so no neighbour and no clip cuts the blur.
//
//   // A card placed in a layout: the holder reserves the room and draws it.
//   column->addWidget(withSoftShadow(card, SoftShadow{QColor(0x0F, 0x17, 0x2A), 0x1A, {0, 6}, 18}, 12));
//
//   // A widget that paints itself: keep room() round the card, then
//   shadow.paint(painter, cardRect, 8);

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class QPainter;

struct SoftShadow {
    QColor color{0x0F, 0x17, 0x2A};
    int alpha = 0x1A;      // 0 … 255, over the colour's own
    QPointF offset{0, 6};  // the shadow's shift from the card
    qreal blur = 18;       // how far the shadow fades out past its edge

    // The room the blur and the offset need round the card, side by side.
    QMargins room() const;
    // The colour the shadow is drawn in.
    QColor shade() const;
    // Paints the shadow of the rounded rectangle `card`, whose corners have
    // `radius`; the painter needs room() round `card` to show all of it.
    void paint(QPainter &painter, const QRectF &card, qreal radius) const;
};

// The one kit call for a card in a layout: `card` goes into a holder whose
// margins are the shadow's room and which paints the shadow under the card.
// Place the holder where the card would go; the card keeps its own look.
class SoftShadowFrame : public QWidget
{
    Q_OBJECT
public:
    SoftShadowFrame(QWidget *card, const SoftShadow &shadow, qreal radius, QWidget *parent = nullptr);

    QWidget *card() const { return m_card; }
    const SoftShadow &shadow() const { return m_shadow; }
    void setShadow(const SoftShadow &shadow);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_card;
    SoftShadow m_shadow;
    qreal m_radius;
};

SoftShadowFrame *withSoftShadow(QWidget *card, const SoftShadow &shadow, qreal radius = 8);
