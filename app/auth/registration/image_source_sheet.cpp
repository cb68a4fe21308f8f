/*
 * Asks the user for an image source and reports the answer through signals: a press on a source
 * button emits sourceChosen with its source, and Cancel emits cancelled. The sheet neither picks
 * an image nor closes itself, so whoever shows it must act on both signals. It paints its own
 * white shape, because the widget's background is translucent.
 */
#include "app/auth/registration/image_source_sheet.h"

#include "app/ui_kit/widgets/app_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 40;
const QColor kIconColor(0x2A, 0x2A, 0x2A);

// Builds a flat button whose icon and caption are child labels in a layout. The object name is the
// label in lower case, so "Camera" is found as "camera" and a changed label changes that name too.
QPushButton *sourceButton(platform::ImageSource source, const QString &label, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(label.toLower());
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setAccessibleName(label);
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(4);
    QLabel *icon = app_icon::view(source == platform::ImageSource::Camera ? QStringLiteral("camera")
                                                                          : QStringLiteral("photo_library"),
                                  kIconSize, kIconColor, button);
    auto *text = new QLabel(label, button);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(text);
    // A QPushButton works out its size from its own text and icon, which are unset here, so the
    // layout's need is set by hand. This must follow both addWidget calls, or the labels would not
    // be counted.
    button->setMinimumSize(column->sizeHint());
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"
                                         "QPushButton:hover { background: #F1F5F9; border-radius: 8px; }"));
    return button;
}

} // namespace

ImageSourceSheet::ImageSourceSheet(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(16);

    auto *title = new QLabel(QStringLiteral("Choose Image Source"), this);
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    column->addWidget(title);

    m_camera = sourceButton(platform::ImageSource::Camera, QStringLiteral("Camera"), this);
    m_gallery = sourceButton(platform::ImageSource::Gallery, QStringLiteral("Gallery"), this);
    auto *row = new QHBoxLayout;
    // The three equal stretches share out the spare width: with 90 to spare, 30 go to either side
    // and 30 between the buttons.
    row->addStretch(1);
    row->addWidget(m_camera);
    row->addStretch(1);
    row->addWidget(m_gallery);
    row->addStretch(1);
    column->addLayout(row);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setFlat(true);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #1976D2; padding: 8px; font-size: 14px; font-weight: 600; }"));
    column->addWidget(m_cancel, 0, Qt::AlignHCenter);

    connect(m_camera, &QPushButton::clicked, this, [this] { emit sourceChosen(platform::ImageSource::Camera); });
    connect(m_gallery, &QPushButton::clicked, this, [this] { emit sourceChosen(platform::ImageSource::Gallery); });
    connect(m_cancel, &QPushButton::clicked, this, &ImageSourceSheet::cancelled);
}

void ImageSourceSheet::paintEvent(QPaintEvent *)
{
    // White with the top corners rounded by 20.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    constexpr qreal radius = 20;
    QPainterPath shape;
    shape.moveTo(area.left(), area.bottom());
    shape.lineTo(area.left(), area.top() + radius);
    // Qt counts angles anticlockwise from three o'clock: this arc starts at 180, the left edge,
    // and its sweep of -90 runs clockwise to the top. Its box is 40 wide, twice the radius, so it
    // ends at x = 20.
    shape.arcTo(QRectF(area.left(), area.top(), 2 * radius, 2 * radius), 180, -90);
    shape.lineTo(area.right() - radius, area.top());
    shape.arcTo(QRectF(area.right() - 2 * radius, area.top(), 2 * radius, 2 * radius), 90, -90);
    shape.lineTo(area.right(), area.bottom());
    shape.closeSubpath();
    painter.fillPath(shape, Qt::white);
}
