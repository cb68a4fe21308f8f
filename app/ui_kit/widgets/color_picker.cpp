/*
 * Lets the user choose a colour by plane, hue track, opacity track or hex text, and hands it to a
 * callback on Save. ColorPlane and ColorTrack turn mouse positions into fractions from 0 to 1 and
 * emit moved; the dialog builds m_color from them and refresh() writes the result back to the
 * controls through setters that emit nothing, so no loop arises. The hue is kept apart in
 * m_hueValue, because a grey has none to read back. CustomColorPicker::show() runs the dialog as a
 * coroutine and treats a valid result as a save.
 */
#include "app/ui_kit/widgets/color_picker.h"

#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace widget_style;

namespace {

const QColor kPanelGrey{0xF5, 0xF5, 0xF5};

// Paints 5 px squares, white first at the top left. The last row and column may overrun the area
// (102 px wide takes 21 columns, 105 px), hence the clip; save and restore keep that clip off
// whatever the caller paints next.
void drawChecker(QPainter &p, const QRectF &area)
{
    const int cell = 5;
    p.save();
    p.setClipRect(area);
    for (int y = 0; y * cell < area.height(); ++y)
        for (int x = 0; x * cell < area.width(); ++x)
            p.fillRect(QRectF(area.left() + x * cell, area.top() + y * cell, cell, cell),
                       (x + y) % 2 ? QColor(0xCC, 0xCC, 0xCC) : Qt::white);
    p.restore();
}

// Builds one captioned box in the grid and returns just its number label, which refresh() fills.
// The letter goes into the object name so that the style rule matches this box and not the labels
// inside it.
QLabel *valueBox(QGridLayout *grid, int column, const QString &letter, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("valueBox") + letter);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#valueBox%1 { background: #F5F5F5; border-radius: 10px; }").arg(letter));
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(4, 12, 4, 12);
    stack->setSpacing(2);
    auto *caption = new QLabel(letter, box);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(uiFont(12, 500));
    QPalette grey = caption->palette();
    grey.setColor(QPalette::WindowText, kHintGrey);
    caption->setPalette(grey);
    auto *number = new QLabel(box);
    number->setAlignment(Qt::AlignCenter);
    number->setFont(uiFont(16, 700));
    stack->addWidget(caption);
    stack->addWidget(number);
    grid->addWidget(box, 0, column);
    return number;
}

} // namespace

ColorPlane::ColorPlane(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("colorPlane"));
    setFixedSize(300, 210); // 300 wide, 70 % of that high
    setCursor(Qt::CrossCursor);
}

// Emits no signal, unlike pick(), so refresh() can call it while a moved signal is still being
// handled.
void ColorPlane::setHsv(qreal hue, qreal saturation, qreal value)
{
    m_hue = hue;
    m_saturation = saturation;
    m_value = value;
    update();
}

// Two gradients laid over each other make the plane: white to the pure hue from left to right,
// then clear to black from top to bottom. Saturation thus grows rightwards and value upwards:
// saturation 0.5 and value 0.75 put the marker at x 150, y 52.5 of the 300 by 210 plane. The
// marker has a white and a dark ring so that it shows on light and dark colours alike.
void ColorPlane::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient across(0, 0, width(), 0);
    across.setColorAt(0, Qt::white);
    across.setColorAt(1, QColor::fromHsvF(float(std::max<qreal>(m_hue, 0)), 1, 1));
    p.fillRect(rect(), across);
    QLinearGradient down(0, 0, 0, height());
    down.setColorAt(0, QColor(0, 0, 0, 0));
    down.setColorAt(1, Qt::black);
    p.fillRect(rect(), down);
    const QPointF marker(m_saturation * width(), (1 - m_value) * height());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(marker, 7, 7);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.drawEllipse(marker, 8.5, 8.5);
}

// During a drag Qt keeps sending positions from outside the widget, so both are clamped: x 330 on
// the 300 px plane counts as saturation 1. y runs downwards while value runs upwards, hence the 1
// minus.
void ColorPlane::pick(const QPointF &position)
{
    m_saturation = std::clamp(position.x() / width(), 0.0, 1.0);
    m_value = 1 - std::clamp(position.y() / height(), 0.0, 1.0);
    update();
    emit moved(m_saturation, m_value);
}

void ColorPlane::mousePressEvent(QMouseEvent *event)
{
    pick(event->position());
}

void ColorPlane::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        pick(event->position());
}

ColorTrack::ColorTrack(Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(kind == Kind::Hue ? QStringLiteral("hueTrack") : QStringLiteral("opacityTrack"));
    setFixedHeight(18);
    setMinimumWidth(120);
    setCursor(Qt::PointingHandCursor);
}

void ColorTrack::setPosition(qreal position)
{
    m_position = std::clamp(position, 0.0, 1.0);
    update();
}

void ColorTrack::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ColorTrack::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 9 px at each side leave room for the knob, radius 8 plus its outline, at both ends.
    // pick() uses the same 9 and 18, so the numbers must change together.
    const QRectF track = QRectF(rect()).adjusted(9, 4, -9, -4);
    if (m_kind == Kind::Hue) {
        QLinearGradient hues(track.topLeft(), track.topRight());
        // Seven stops a sixth of the circle apart; i % 6 brings the last one back to hue 0, so the
        // track begins and ends in red.
        for (int i = 0; i <= 6; ++i)
            hues.setColorAt(i / 6.0, QColor::fromHsvF(float(i % 6) / 6.0f, 1, 1));
        p.setPen(Qt::NoPen);
        p.setBrush(hues);
        p.drawRoundedRect(track, 5, 5);
    } else {
        drawChecker(p, track);
        QColor clear = m_color;
        // The fade runs from clear to solid whatever alpha m_color has; the knob shows the actual
        // opacity.
        clear.setAlpha(0);
        QColor solid = m_color;
        solid.setAlpha(255);
        QLinearGradient fade(track.topLeft(), track.topRight());
        fade.setColorAt(0, clear);
        fade.setColorAt(1, solid);
        p.setPen(Qt::NoPen);
        p.setBrush(fade);
        p.drawRoundedRect(track, 5, 5);
    }
    const QPointF knob(track.left() + m_position * track.width(), height() / 2.0);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(knob, 8, 8);
}

// Maps x to a fraction of the track between its insets: at width 218 the span is 200, so x 59
// gives 0.25. The lower bound of 1 avoids a division by zero at width 18.
void ColorTrack::pick(qreal x)
{
    const qreal span = std::max(1, width() - 18);
    m_position = std::clamp((x - 9) / span, 0.0, 1.0);
    update();
    emit moved(m_position);
}

void ColorTrack::mousePressEvent(QMouseEvent *event)
{
    pick(event->position().x());
}

void ColorTrack::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        pick(event->position().x());
}

QString ColorPickerDialog::hexText(const QColor &color)
{
    // rgba() is AARRGGBB, and mid(2) drops the alpha: opaque blue FF2196F3 becomes "2196F3". The
    // padding to eight digits matters, because with a small alpha such as 05 the missing zero
    // would make mid(2) cut into the red.
    return QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0')).toUpper().mid(2);
}

std::optional<QColor> ColorPickerDialog::parseHex(const QString &text)
{
    if (text.size() != 6)
        return std::nullopt;
    // ASCII hex digits only: a digit of another script is a digit to
    // QChar::isDigit but not to the hex conversion, which would give black.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return std::nullopt;
    }
    // The digits are checked above, so the conversion cannot fail. The alpha bits are set here,
    // which makes a parsed colour fully opaque.
    return QColor::fromRgba(0xFF000000u | text.toUInt(nullptr, 16));
}

ColorPickerDialog::ColorPickerDialog(const QColor &initial, bool wideWindow, QWidget *parent)
    : DialogContent(parent)
    , m_color(initial)
{
    setObjectName(QStringLiteral("colorPickerDialog"));
    setCornerRadius(12);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);

    auto *title = new QLabel(tr("Select Color"), this);
    title->setFont(uiFont(16, 600));
    column->addWidget(title);
    column->addSpacing(20);

    m_plane = new ColorPlane(this);
    m_swatch = new QWidget(this);
    m_swatch->setObjectName(QStringLiteral("swatch"));
    m_swatch->setFixedSize(36, 36);
    m_hue = new ColorTrack(ColorTrack::Kind::Hue, this);
    m_opacity = new ColorTrack(ColorTrack::Kind::Opacity, this);
    auto *tracks = new QVBoxLayout;
    tracks->setSpacing(8);
    tracks->addWidget(m_hue);
    tracks->addWidget(m_opacity);
    auto *swatchRow = new QHBoxLayout;
    swatchRow->setSpacing(12);
    swatchRow->addWidget(m_swatch);
    swatchRow->addLayout(tracks, 1);
    QBoxLayout *control = wideWindow ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
    control->setSpacing(16);
    control->addWidget(m_plane, 0, Qt::AlignHCenter);
    control->addLayout(swatchRow);
    column->addLayout(control);
    column->addSpacing(16);

    auto *hexBox = new QWidget(this);
    hexBox->setObjectName(QStringLiteral("hexBox"));
    hexBox->setAttribute(Qt::WA_StyledBackground);
    hexBox->setStyleSheet(QStringLiteral("#hexBox { background: #F5F5F5; border-radius: 8px; }"));
    hexBox->setFixedWidth(100);
    auto *hexRow = new QHBoxLayout(hexBox);
    hexRow->setContentsMargins(8, 6, 8, 6);
    hexRow->setSpacing(2);
    auto *hash = new QLabel(QStringLiteral("#"), hexBox);
    hash->setFont(uiFont(14, 600));
    m_hex = new QLineEdit(hexText(initial), hexBox);
    m_hex->setObjectName(QStringLiteral("hexInput"));
    m_hex->setPlaceholderText(QStringLiteral("HEX"));
    m_hex->setFrame(false);
    m_hex->setAlignment(Qt::AlignCenter);
    m_hex->setFont(uiFont(14, 600));
    m_hex->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #2196F3; }"));
    hexRow->addWidget(hash);
    hexRow->addWidget(m_hex, 1);
    column->addWidget(hexBox, 0, Qt::AlignHCenter);
    column->addSpacing(16);

    auto *values = new QGridLayout;
    values->setHorizontalSpacing(8);
    m_red = valueBox(values, 0, QStringLiteral("R"), this);
    m_green = valueBox(values, 1, QStringLiteral("G"), this);
    m_blue = valueBox(values, 2, QStringLiteral("B"), this);
    column->addLayout(values);
    column->addSpacing(16);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFixedHeight(50);
    cancel->setFont(uiFont(16, 600));
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #2A2A2A; background: white;"
                                         " border: 1px solid #2A2A2A; border-radius: 8px; }"));
    auto *save = new PrimaryButton(tr("Save"), this);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setColor(kDarkGrey);
    save->setTextColor(Qt::white);
    save->setFontWeight(600);
    save->setRadius(8);
    save->setFixedButtonHeight(50);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(save, 1);
    column->addLayout(buttons);

    const QColor hsv = initial.toHsv();
    // hsvHueF() is -1 for black, white and greys; such a start colour puts the hue at 0, red.
    m_hueValue = std::max<qreal>(hsv.hsvHueF(), 0);
    refresh();

    connect(m_plane, &ColorPlane::moved, this, [this](qreal s, qreal v) {
        // Takes the hue from m_hueValue and not from m_color, so a drag through the greys and back
        // out returns to the same hue. The alpha is carried over.
        setFromControl(QColor::fromHsvF(float(m_hueValue), float(s), float(v), m_color.alphaF()));
    });
    connect(m_hue, &ColorTrack::moved, this, [this](qreal hue) {
        // Stored before setFromControl(), whose refresh() places the track and tints the plane
        // from it. On a grey the colour itself stays the same, yet the track and plane still
        // follow. The cap stays just short of the full turn, where the hue would be red again.
        m_hueValue = std::min(hue, 0.9999);
        setFromControl(QColor::fromHsvF(float(m_hueValue), float(m_plane->saturation()), float(m_plane->value()),
                                        m_color.alphaF()));
    });
    connect(m_opacity, &ColorTrack::moved, this, [this](qreal alpha) {
        QColor next = m_color;
        next.setAlphaF(float(alpha));
        setFromControl(next);
    });
    // textEdited comes from typing and not from setText(), so the text written by setFromControl()
    // does not return here.
    connect(m_hex, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Six hex digits make the colour; anything else changes nothing.
        if (const auto colour = parseHex(text)) {
            m_color = *colour;
            const QColor hsvColour = m_color.toHsv();
            if (hsvColour.hsvHueF() >= 0)
                m_hueValue = hsvColour.hsvHueF();
            // Calls refresh() and not setFromControl(), which would rewrite the text and move the
            // cursor while the user types. The opacity knob goes to the right end, as a parsed
            // colour is opaque.
            refresh();
        }
    });
    connect(cancel, &QPushButton::clicked, this, [this] { finish(); });
    // m_color is read when the button is pressed, so the result includes the latest edit.
    save->setAction([this] { finish(m_color); });
}

void ColorPickerDialog::setFromControl(const QColor &color)
{
    m_color = color.toRgb();
    m_hex->setText(hexText(m_color));
    refresh();
}

// Brings the controls and number boxes in line with m_color and m_hueValue, so both must be up to
// date before the call. Saturation and value are derived from the colour, the hue is not: #808080
// has saturation 0 and no hue, and the hue knob stays where it was. The hex input is left to the
// callers.
void ColorPickerDialog::refresh()
{
    const QColor hsv = m_color.toHsv();
    m_plane->setHsv(m_hueValue, hsv.hsvSaturationF(), hsv.valueF());
    m_hue->setPosition(m_hueValue);
    m_opacity->setColor(m_color);
    m_opacity->setPosition(m_color.alphaF());
    // HexArgb writes #AARRGGBB, so the swatch shows the opacity too; the 18 px radius is half its
    // side and makes it a circle.
    m_swatch->setStyleSheet(QStringLiteral("#swatch { background: %1; border-radius: 18px; border: 1px solid #E2E8F0; }")
                                .arg(m_color.name(QColor::HexArgb)));
    m_red->setText(QString::number(m_color.red()));
    m_green->setText(QString::number(m_color.green()));
    m_blue->setText(QString::number(m_color.blue()));
}

QString ColorPickerDialog::componentText(QChar component) const
{
    switch (component.unicode()) {
    case u'R': return m_red->text();
    case u'G': return m_green->text();
    case u'B': return m_blue->text();
    default: return {};
    }
}

void CustomColorPicker::show(QWidget *anchor, const QColor &initial, std::function<void(const QColor &)> onSave)
{
    const QWidget *window = anchor ? anchor->window() : nullptr;
    // Without an anchor the narrow, stacked layout is used.
    const bool wide = window && window->width() > window->height();
    // The lambda captures nothing and takes its data as parameters by value: those are copied into
    // the coroutine's frame and outlive show(), whereas captures would vanish with the lambda
    // while the dialog is still open. A QCoro task starts at once and runs on when its returned
    // object is dropped.
    auto run = [](QWidget *anchor, ColorPickerDialog *dialog,
                  std::function<void(const QColor &)> onSave) -> QCoro::Task<> {
        auto presenting = presentDialog(anchor, dialog, DialogLook{20, true});
        const QVariant result = co_await presenting;
        // Cancel finishes without a colour, which leaves the result invalid and the callback
        // uncalled.
        if (result.isValid() && onSave)
            onSave(result.value<QColor>());
    };
    run(anchor, new ColorPickerDialog(initial, wide), std::move(onSave));
}
