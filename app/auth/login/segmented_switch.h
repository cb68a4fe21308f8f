#pragma once

// A row of options in a rounded track with one selected, marked by a pill
// that glides to the option chosen. The login screens use it as their tab
// bar (a raised white pill) and as the code channel switch (a blue pill).

#include <QColor>
#include <QEasingCurve>
#include <QStringList>
#include <QWidget>

class QVariantAnimation;

class SegmentedSwitch : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        QColor track{0xF1, 0xF5, 0xF9};
        QColor pill = Qt::white;
        QColor selectedText{0x21, 0x96, 0xF3};
        QColor idleText{0x67, 0x74, 0x89};
        bool raisedPill = true; // a soft shadow under the pill
        int height = 44;
        qreal radius = 10;
        int inset = 4;
        qreal fontSize = 13;
        int durationMs = 220;
        QEasingCurve easing = QEasingCurve::OutCubic;
    };

    SegmentedSwitch(const QStringList &options, const Style &style, QWidget *parent = nullptr);

    int currentIndex() const { return m_current; }
    // Selects without an animation; emits currentChanged when it changed.
    void setCurrentIndex(int index);
    QStringList options() const { return m_options; }
    // Where option `index` sits (its click area).
    QRect optionRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Right after the selection changed; the pill may still be moving.
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void select(int index, bool animated);

    QStringList m_options;
    Style m_style;
    int m_current = 0;
    qreal m_pillPosition = 0; // in options, 0 … count - 1
    QVariantAnimation *m_glide;
};
