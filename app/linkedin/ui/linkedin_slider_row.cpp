#include "app/linkedin/ui/linkedin_slider_row.h"
#include "app/linkedin/ui/linkedin_parts.h"

#include "app/ui_kit/widgets/form_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

SliderRow::SliderRow(const QString &labelText, platform::Rx<double> &value, double minimum, double maximum,
                     const QString &hint, QColor accent, QWidget *parent)
    : QWidget(parent), m_value(value)
{
    setObjectName(u"sliderRow"_s);
    if (!accent.isValid())
        accent = QColor(0x21, 0x96, 0xF3);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->addWidget(label(labelText, this), 1);
    m_pill = new QLabel(this);
    m_pill->setObjectName(u"valuePill"_s);
    m_pill->setAlignment(Qt::AlignCenter);
    QColor tint = accent;
    tint.setAlphaF(0.12f);
    m_pill->setStyleSheet(u"QLabel#valuePill{color:%1;background:%2;border-radius:10px;padding:2px 10px;"
                          "font-weight:600;}"_s.arg(accent.name(), tint.name(QColor::HexArgb)));
    keepPillRound(m_pill, 10);
    header->addWidget(m_pill);
    column->addLayout(header);

    m_slider = new QSlider(Qt::Horizontal, this);
    // One stop per whole number between the ends.
    m_slider->setRange(int(std::lround(minimum)), int(std::lround(maximum)));
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setStyleSheet(
        u"QSlider::groove:horizontal{height:4px;background:#E2E8F0;border-radius:2px;}"
        "QSlider::sub-page:horizontal{background:%1;border-radius:2px;}"
        "QSlider::handle:horizontal{background:%1;width:16px;height:16px;margin:-6px 0;border-radius:8px;}"_s.arg(
            accent.name()));
    connect(m_slider, &QSlider::valueChanged, this, [this](int moved) {
        m_slider->setToolTip(QString::number(moved));
        m_value.set(double(moved));
        placeIndicator();
    });
    column->addWidget(m_slider);
    // The value indicator: the rounded value over the thumb while it is
    // held.
    m_indicator = new QLabel(this);
    m_indicator->setObjectName(u"sliderValueIndicator"_s);
    m_indicator->setAlignment(Qt::AlignCenter);
    m_indicator->setStyleSheet(u"QLabel#sliderValueIndicator{color:white;background:%1;border-radius:6px;"
                               "padding:2px 8px;font-size:12px;font-weight:600;}"_s.arg(accent.name()));
    m_indicator->hide();
    connect(m_slider, &QSlider::sliderPressed, this, [this] {
        m_indicator->show();
        m_indicator->raise();
        placeIndicator();
    });
    connect(m_slider, &QSlider::sliderReleased, m_indicator, &QWidget::hide);

    auto *note = new QLabel(hint, this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(u"color:#94A3B8;font-size:12px;"_s);
    column->addWidget(note);

    m_value.watch(this, [this](double current) { refresh(current); });
    refresh(m_value());
}

bool SliderRow::showsIndicator() const
{
    return m_indicator->isVisible();
}

QString SliderRow::indicatorText() const
{
    return m_indicator->text();
}

void SliderRow::placeIndicator()
{
    m_indicator->setText(QString::number(m_slider->value()));
    if (m_indicator->isHidden())
        return;
    QStyleOptionSlider option;
    option.initFrom(m_slider);
    option.orientation = m_slider->orientation();
    option.minimum = m_slider->minimum();
    option.maximum = m_slider->maximum();
    option.sliderPosition = m_slider->sliderPosition();
    option.sliderValue = m_slider->value();
    const QRect thumb = m_slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, m_slider);
    m_indicator->adjustSize();
    const QPoint centre = m_slider->mapTo(this, thumb.center());
    m_indicator->move(std::clamp(centre.x() - m_indicator->width() / 2, 0, std::max(0, width() - m_indicator->width())),
                      std::max(0, m_slider->mapTo(this, thumb.topLeft()).y() - m_indicator->height() - 4));
}

QString SliderRow::pillText() const
{
    return m_pill->text();
}

void SliderRow::refresh(double value)
{
    m_pill->setText(QString::number(std::llround(value)));
    // Showing a value outside the range moves the thumb to the end, but the
    // stored value stays until the user drags.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(int(std::clamp<double>(std::round(value), m_slider->minimum(), m_slider->maximum())));
    m_slider->setToolTip(QString::number(m_slider->value()));
}
