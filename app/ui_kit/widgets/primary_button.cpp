/*
 * A button that paints its own background and swaps its label row for a spinner while loading.
 * Setters store a value and then refresh what depends on it: updateState() for enabling, fill and
 * opacity, updateLabelStyle() for the text, a plain repaint for the outline. Painting and opacity
 * both rest on showsGradient(), which picks the brand gradient or a flat colour. Without an action
 * the button is disabled, so a new one stays so until setAction().
 */
#include "app/ui_kit/widgets/primary_button.h"

#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/rx/rx.h"

#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

using namespace widget_style;

PrimaryButton::PrimaryButton(const QString &title, QWidget *parent)
    : PaintedTextButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setLabel(title);

    m_content = new QWidget(this);
    // The row covers the button; letting the mouse through makes presses on the label reach the
    // button itself.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_row = new QHBoxLayout(m_content);
    m_row->setSpacing(qRound(scaledW(8)));
    // The stretches at both ends centre the row. This one holds index 0, which setPrefix() counts
    // on.
    m_row->addStretch();
    m_label = new QLabel(title, m_content);
    m_label->setObjectName(QStringLiteral("title"));
    m_row->addWidget(m_label);
    m_suffix = new QLabel(m_content);
    m_suffix->hide();
    m_row->addWidget(m_suffix);
    m_row->addStretch();

    m_spinner = new LoadingSpinner(this);
    m_spinner->setDiameter(qRound(scaledW(24)));
    m_spinner->setStrokeWidth(1.5);
    m_spinner->setColor(Qt::white);
    m_spinner->hide();

    auto *stack = new QHBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_content);
    stack->addWidget(m_spinner, 0, Qt::AlignCenter);

    setPadding(QMargins(0, 10, 0, 10));
    // The action is looked up at the click, so setAction() can replace it without connecting
    // again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action && !m_loading)
            m_action();
    });
    updateLabelStyle();
    updateState();
}

// An empty function takes the action away and disables the button.
void PrimaryButton::setAction(std::function<void()> action)
{
    m_action = std::move(action);
    updateState();
}

void PrimaryButton::setLoading(bool loading)
{
    m_loading = loading;
    updateState();
}

void PrimaryButton::bindLoading(platform::Rx<bool> &busy)
{
    // The present value is applied at once, so the button is right before the first change
    // arrives.
    setLoading(busy.value());
    busy.watch(this, [this](bool value) { setLoading(value); });
}

void PrimaryButton::setTitle(const QString &title)
{
    // The title lives in two places, the base button's label and the visible QLabel; both must be
    // set together.
    setLabel(title);
    m_label->setText(title);
}

QString PrimaryButton::title() const
{
    return m_label->text();
}

void PrimaryButton::setRadius(qreal radius)
{
    m_radius = scaledR(radius);
    update();
}

// Needs updateState(), not just a repaint: a colour can switch the gradient on or off, and with it
// the half opacity.
void PrimaryButton::setColor(const QColor &color)
{
    m_color = color;
    updateState();
}

void PrimaryButton::setDisabledColor(const QColor &color)
{
    m_disabledColor = color;
    updateState();
}

void PrimaryButton::setTextColor(const QColor &color)
{
    m_textColor = color;
    updateLabelStyle();
}

void PrimaryButton::setFontWeight(int weight)
{
    m_fontWeight = weight;
    updateLabelStyle();
}

void PrimaryButton::setTextStyle(const TextStyle &style)
{
    m_textStyle = style;
    updateLabelStyle();
}

void PrimaryButton::setLoaderColor(const QColor &color)
{
    m_spinner->setColor(color);
}

void PrimaryButton::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void PrimaryButton::setPadding(const QMargins &padding)
{
    // Takes unscaled margins and keeps the scaled ones, which sizeHint() needs too, since the
    // row's margins do not surround the spinner.
    m_padding = QMargins(qRound(scaledW(padding.left())), qRound(scaledH(padding.top())),
                         qRound(scaledW(padding.right())), qRound(scaledH(padding.bottom())));
    m_row->setContentsMargins(m_padding);
    updateGeometry();
}

void PrimaryButton::setPrefix(QWidget *prefix)
{
    // The button owns its prefix: the former one is deleted here, and null just removes it.
    delete m_prefix;
    m_prefix = prefix;
    if (prefix) {
        prefix->setParent(m_content);
        prefix->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Index 1 lies after the leading stretch and before the title.
        m_row->insertWidget(1, prefix);
    }
}

void PrimaryButton::setSuffixIcon(const QIcon &icon)
{
    m_suffix->setPixmap(icon.pixmap(18, 18));
    m_suffix->setVisible(!icon.isNull() && !m_loading);
}

void PrimaryButton::setFixedButtonWidth(int width)
{
    setFixedWidth(width);
}

void PrimaryButton::setFixedButtonHeight(int height)
{
    setFixedHeight(height);
}

void PrimaryButton::updateLabelStyle()
{
    // A style given by setTextStyle() is taken whole: the text colour, the weight and the scaled
    // size of 16 set here then count for nothing.
    TextStyle style = m_textStyle.value_or(AppTextStyle::text16StyleW500()
                                               .withColor(m_textColor.value_or(QColor(AppTextStyle::kTextColor)))
                                               .withSize(scaledSp(16))
                                               .withWeight(QFont::Weight(m_fontWeight)));
    style.applyTo(m_label);
    // A style sheet on a page above the button would otherwise take the
    // place of the label's palette: the label names its colour itself.
    m_label->setStyleSheet(QStringLiteral("color:%1;").arg(style.color.name(QColor::HexArgb)));
}

// Has to run after each change of the action, the loading flag or a fill colour, because enabling,
// visibility and opacity are derived here and nowhere else.
void PrimaryButton::updateState()
{
    // A widget that is not enabled takes no presses, by mouse or keyboard.
    setEnabled(m_action && !m_loading);
    m_content->setVisible(!m_loading);
    m_spinner->setVisible(m_loading);
    // The half opacity of a disabled gradient button covers its label too.
    auto *fade = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (drawnOpacity() < 1.0) {
        // The effect exists only while the button is faded. Qt owns it once set, and setting null
        // below deletes it, so `fade` must not be used after that.
        if (!fade)
            setGraphicsEffect(fade = new QGraphicsOpacityEffect(this));
        fade->setOpacity(drawnOpacity());
    } else if (fade) {
        setGraphicsEffect(nullptr);
    }
    update();
}

// Matters only together with a colour: it lets the brand blue be painted flat, where it would
// otherwise bring the gradient.
void PrimaryButton::setFlatFill(bool flat)
{
    m_flatFill = flat;
    updateState();
}

// The order decides: a flat fill with a colour rules the gradient out first, then a disabled look
// that has its own colour. What is left shows the gradient when no colour is set or when the
// colour is the brand blue.
bool PrimaryButton::showsGradient() const
{
    if (m_flatFill && m_color)
        return false;
    const bool disabled = isDisabledLook();
    if (disabled && m_disabledColor)
        return false;
    return !m_color || *m_color == kBrandBlue;
}

QColor PrimaryButton::flatBackground() const
{
    if (showsGradient())
        return {};
    if (isDisabledLook() && m_disabledColor)
        return *m_disabledColor;
    // m_color is set whenever this is reached: without it showsGradient() is false only for a
    // disabled look with its own colour, returned above.
    return *m_color;
}

qreal PrimaryButton::drawnOpacity() const
{
    // Flat fills keep full opacity even when disabled; only the gradient is faded.
    return isDisabledLook() && showsGradient() ? 0.5 : 1.0;
}

QSize PrimaryButton::sizeHint() const
{
    // Takes the taller of the two states, so the height does not jump when loading starts: a label
    // row of 40 beside a spinner of 24 with 10 above and below gives 44.
    const QSize content = m_content->sizeHint();
    const int spinner = m_spinner->height() + m_padding.top() + m_padding.bottom();
    return {content.width(), std::max(content.height(), spinner)};
}

QSize PrimaryButton::minimumSizeHint() const
{
    // No least width: a layout may squeeze the button sideways but not below its height.
    return {0, sizeHint().height()};
}

void PrimaryButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, a border 1 wide stays whole inside the widget: at a width of 100 its centre
    // runs from 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (showsGradient()) {
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        gradient.setColorAt(0, kBrandBlue);
        gradient.setColorAt(1, kBrandBlueDeep);
        p.setBrush(gradient);
    } else {
        p.setBrush(flatBackground());
    }
    if (m_borderColor && m_borderColor->alpha() > 0)
        p.setPen(QPen(*m_borderColor, 1));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(box, m_radius, m_radius);
    // Focus reached from the keyboard shows as the kit's solid ring inside
    // the edge; focus given by a click or by the page shows nothing, as on
    // the kit's other buttons.
    if (m_keyboardFocus && hasFocus()) {
        p.setPen(QPen(withOpacity(Qt::white, 0.8), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), m_radius, m_radius);
    }
}

void PrimaryButton::focusInEvent(QFocusEvent *event)
{
    // Other reasons clear the flag, so after a switch to another window and back the ring stays
    // away until the next Tab.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void PrimaryButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}
