#pragma once

// A labelled whole-number slider over an observable number: the form label
// with the value in a pill tinted with the accent colour, the slider from
// the minimum to the maximum in whole steps, and a grey hint line.
//
// The slider shows the value clamped into its range without changing the
// stored value; only a user's move writes it.

#include "platform/rx/rx.h"

#include <QColor>
#include <QWidget>

class QLabel;
class QSlider;

class SliderRow : public QWidget
{
    Q_OBJECT
public:
    SliderRow(const QString &label, platform::Rx<double> &value, double minimum, double maximum,
              const QString &hint, QColor accent = QColor(0x21, 0x96, 0xF3), QWidget *parent = nullptr);

    QString pillText() const;
    QSlider *slider() const { return m_slider; }
    // The value indicator over the thumb, shown while the thumb is held.
    bool showsIndicator() const;
    QString indicatorText() const;

private:
    void refresh(double value);
    void placeIndicator();

    platform::Rx<double> &m_value;
    QLabel *m_pill = nullptr;
    QLabel *m_indicator = nullptr;
    QSlider *m_slider = nullptr;
};
