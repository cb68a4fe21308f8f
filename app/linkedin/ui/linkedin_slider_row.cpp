#include "app/linkedin/ui/linkedin_slider_row.h"

#include "app/ui_kit/widgets/form_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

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
    });
    column->addWidget(m_slider);

    auto *note = new QLabel(hint, this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(u"color:#94A3B8;font-size:12px;"_s);
    column->addWidget(note);

    m_value.watch(this, [this](double current) { refresh(current); });
    refresh(m_value());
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
