#pragma once
// Animated pill and tab strips: a row of pills, one of them chosen, whose
// change of fill, text and border colour runs over the look's duration and
// easing (through platform::Clock). Each pill keeps its own width; a row
// narrower than its pills scrolls sideways (wheel, two-finger scroll, the
// arrows at its ends) and brings the chosen pill whole into view. While the
// row is cut, an arrow at each end says that it goes on (pale at an end it
// has reached), and a pill the view cuts is not drawn: no label is cut at
// the edge of a pill that is shown.
//
//   auto *strip = new PillStrip({{u"Overview"_s}, {u"Activity"_s, 3}}, PillLook{}, 0, this);
//   connect(strip, &PillStrip::currentChanged, this, &Page::showTab);
//
// DtTabStrip (the desktop tab strip) is one; a small-screen row takes
// PillLook::smallTabRow().

#include "app/ui_kit/widgets/painted_text_button.h"
#include <QEasingCurve>
#include <QFont>
#include <QList>
#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QVariantAnimation;

// One pill: its label, a count shown in a badge after it when 1 or more, and
// a picture of the icon set before the label (none when empty).
struct PillItem {
    QString label;
    std::optional<int> count;
    QString icon;
};

// How the pills of a strip look and move.
struct PillLook {
    int height = 36;
    qreal radius = 8;        // half the height or more gives round ends
    int padding = 16;        // before the icon or label, after the label or badge
    int iconSize = 16;
    int iconGap = 6;
    QFont font;              // the label's; a pill is wide enough for either weight
    int selectedWeight = -1; // the chosen label's weight (-1: the font's own)
    QColor fill = Qt::transparent;
    QColor selectedFill{0x21, 0x96, 0xF3};
    QColor text{0x67, 0x74, 0x89};
    QColor selectedText = Qt::white;
    QColor border;           // invalid: none
    QColor selectedBorder;   // invalid: the same as `border`
    QFont badgeFont;
    int badgeGap = 6;
    int badgePadding = 7;
    int badgeHeight = 20;
    QColor badgeFill{0xF5, 0xF5, 0xF5};
    QColor selectedBadgeFill{255, 255, 255, 61};
    QColor badgeText{0x67, 0x74, 0x89};
    QColor selectedBadgeText = Qt::white;
    int durationMs = 150;
    QEasingCurve easing = QEasingCurve::OutCubic;

    PillLook();
    // The small screens' tab row: 46 high with round ends, a hairline
    // border, a 13 label (semi-bold when chosen), 250 ms.
    static PillLook smallTabRow();
};

// A colour between `from` (at 0) and `to` (at 1), alpha included.
QColor mixColor(const QColor &from, const QColor &to, qreal t);

class AnimatedPill : public PaintedTextButton
{
    Q_OBJECT
    Q_PROPERTY(qreal selection READ selection WRITE setSelection)
public:
    AnimatedPill(const PillItem &item, const PillLook &look, QWidget *parent = nullptr);

    // Chosen or not; with `animate` the colours move over the look's duration.
    void setSelected(bool selected, bool animate = true);
    bool isSelected() const { return m_selected; }
    // How far the pill is drawn as chosen: 0 plain … 1 chosen.
    qreal selection() const { return m_selection; }
    void setSelection(qreal selection);
    QColor fillColor() const;
    QColor textColor() const;
    QVariantAnimation *animation() const { return m_animation; }

    const PillItem &item() const { return m_item; }
    const PillLook &look() const { return m_look; }
    void setCount(std::optional<int> count);
    // Not drawn and not clickable: the strip's view cuts the pill.
    void setCutOff(bool cut);
    bool isCutOff() const { return m_cutOff; }
    bool showsBadge() const { return m_item.count.value_or(0) >= 1; }
    QString badgeText() const { return showsBadge() ? QString::number(*m_item.count) : QString(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont(bool selected) const;
    int labelWidth() const;
    int badgeWidth() const;

    PillItem m_item;
    PillLook m_look;
    bool m_selected = false;
    bool m_cutOff = false;
    qreal m_selection = 0;
    QVariantAnimation *m_animation;
};

// A sideways strip: a wheel or a two-finger scroll over it moves it sideways
// while it has room to move; otherwise the page under it scrolls.
class SidewaysScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    void wheelEvent(QWheelEvent *event) override;
};

class PillStrip : public QWidget
{
    Q_OBJECT
public:
    explicit PillStrip(QWidget *parent = nullptr);
    PillStrip(const QList<PillItem> &items, const PillLook &look, int current = 0, QWidget *parent = nullptr);

    // Adds a pill at the end (the strip takes it) and returns it.
    AnimatedPill *addPill(AnimatedPill *pill);
    int count() const { return int(m_pills.size()); }
    AnimatedPill *pill(int index) const;
    QList<AnimatedPill *> pillList() const { return m_pills; }

    int currentIndex() const { return m_current; }
    // Moves the choice; currentChanged follows when it changed. Animated
    // unless said otherwise.
    void setCurrentIndex(int index, bool animate);

    QScrollArea *scrollArea() const { return m_scroll; }
    // The arrows at the ends of a cut row: each moves the next cut pill on
    // its side whole into view. Hidden while every pill fits.
    QAbstractButton *previousArrow() const { return m_previous; }
    QAbstractButton *nextArrow() const { return m_next; }
    // Whether the row is wider than the strip (the arrows show).
    bool isCut() const;
    // Room round the row inside the strip, and between pills.
    void setStripMargins(const QMargins &margins);
    void setSpacing(int spacing);

public slots:
    void setCurrentIndex(int index) { setCurrentIndex(index, true); }

signals:
    void currentChanged(int index);
    // Every tap, on the chosen pill too (after currentChanged).
    void tapped(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void keepCurrentInView(bool animate);
    void step(int direction);
    void updateEdges();

    QList<AnimatedPill *> m_pills;
    SidewaysScrollArea *m_scroll;
    QAbstractButton *m_previous;
    QAbstractButton *m_next;
    QWidget *m_row;
    QHBoxLayout *m_rowLayout;
    int m_current = -1;
};
