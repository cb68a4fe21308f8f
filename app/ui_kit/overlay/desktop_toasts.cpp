/*
 * Builds toast cards, measures and paints them, and hands them to the overlay layer of a window.
 * The free functions at the end lead into DesktopToasts::show, which looks up the overlay host,
 * creates the card and then ties the card's close button to the handle the host returns. A card
 * lays its message out with the same routine for measuring and for painting, so its height matches
 * the drawn text. Calls without a widget rely on one shared window pointer, which setMainWindow
 * fills and mainWindow reads.
 */
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "app/ui_kit/overlay/overlay_icons.h"
#include "app/ui_kit/widgets/soft_shadow.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/overlay/overlay_host.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QToolButton>

#include <cmath>

using namespace widget_style;

namespace {

constexpr int kMinWidth = 280; // of the card itself
constexpr int kMaxWidth = 360;
// The card's soft shadow, painted inside the widget: its room round the card
// is the widget's contents margins, which the toast layer keeps off the
// window's edges.
const SoftShadow kShadow{QColor(0x0F, 0x17, 0x2A), 0x1A, QPointF(0, 6), 18};
// Computed from kShadow, so it has to stay below it: objects in one source file are initialised in
// the order they are written.
const QMargins kRoom = kShadow.room();
const int kRoomWidth = kRoom.left() + kRoom.right();
constexpr int kPadLeft = 12;
constexpr int kPadTop = 12;
constexpr int kPadRight = 8;
constexpr int kPadBottom = 12;
constexpr int kIconSize = 20;
constexpr int kIconGap = 10;
constexpr int kCloseSize = 28;
constexpr int kTitleGap = 2;
constexpr qreal kMessageLineHeight = 1.35;

const QColor kCardBorder{0xE2, 0xE8, 0xF0};
const QColor kCloseColor{0x67, 0x74, 0x89};

QFont titleFont()
{
    QFont font = uiFont(12, 700);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}

QFont messageFont()
{
    return uiFont(13, 500);
}

// Lays the message out in lines of `width`; calls `line` with each line and
// its top edge. Returns the height of the whole text.
template <typename LineFunction>
qreal layoutMessage(const QString &message, qreal width, LineFunction &&line)
{
    const QFont font = messageFont();
    const qreal lineHeight = font.pixelSize() * kMessageLineHeight;
    // Half of what the line height adds to the font's own height goes above each line, which
    // centres the text in it. At a pixel size of 13 the lines are 13 * 1.35 = 17.55 apart.
    const qreal leading = (lineHeight - QFontMetricsF(font).height()) / 2;
    QTextLayout layout(message, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        // At least 1, so that a very narrow widget still gets a usable line width.
        l.setLineWidth(std::max<qreal>(1, width));
        l.setPosition(QPointF(0, top + leading));
        top += lineHeight;
    }
    layout.endLayout();
    // Runs once, after endLayout, with the finished layout of all lines. The lines are positioned
    // from 0, so the caller adds its own offset when drawing.
    line(layout);
    return top;
}

// Indexed by the kind's position in ToastType; toastPalette relies on this order.
const QString kTitles[] = {QStringLiteral("Success"), QStringLiteral("Error"), QStringLiteral("Notice")};

overlay_icons::Glyph iconOf(ToastType type)
{
    // Switches on the position, as toastPalette does. A change to the order of ToastType must be
    // made in both, or icon and colour part ways.
    switch (static_cast<int>(type)) {
    case 0: return overlay_icons::Glyph::CheckCircle;
    case 1: return overlay_icons::Glyph::AlertCircle;
    default: return overlay_icons::Glyph::WarningTriangle;
    }
}

// The QPointer turns null by itself when the window is destroyed, so mainWindow() then goes on to
// its fallbacks instead of returning a dangling pointer.
QPointer<QWidget> &mainWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

ToastPalette toastPalette(ToastType type)
{
    // Accent and title start empty; every branch below fills both.
    ToastPalette palette{Qt::white, kInk, {}, {}};
    switch (static_cast<int>(type)) {
    case 0:
        palette.accent = QColor(0x22, 0xC5, 0x5E);
        palette.title = kTitles[0];
        break;
    case 1:
        palette.accent = QColor(0xEF, 0x44, 0x44);
        palette.title = kTitles[1];
        break;
    default:
        palette.accent = QColor(0xF5, 0x9E, 0x0B);
        palette.title = kTitles[2];
        break;
    }
    return palette;
}

// ---- ToastCard -------------------------------------------------------------

ToastCard::ToastCard(const QString &message, ToastType type, QWidget *parent, const QString &title)
    : QWidget(parent)
    , m_message(message)
    , m_type(type)
    , m_palette(toastPalette(type))
    , m_close(new QToolButton(this))
{
    // Replaces the text only: icon and accent still follow the type. It has to happen before the
    // accessible name is put together from the palette's title below.
    if (!title.isEmpty())
        m_palette.title = title;
    setContentsMargins(kRoom);
    // The limits are meant for the visible card, so the shadow's room on both sides is added to
    // each.
    setMinimumWidth(kMinWidth + kRoomWidth);
    setMaximumWidth(kMaxWidth + kRoomWidth);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(m_palette.title + QStringLiteral(": ") + m_message);

    m_close->setObjectName(QStringLiteral("close"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFixedSize(kCloseSize, kCloseSize);
    m_close->setIconSize(QSize(16, 16));
    overlay_icons::setIcon(m_close, overlay_icons::Glyph::Cross, kCloseColor, 16);
    // The action is looked up at the time of the click, so it can be set after construction; until
    // then a click does nothing.
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_closeAction)
            m_closeAction();
    });
}

QRect ToastCard::cardRect() const
{
    return rect().marginsRemoved(kRoom);
}

int ToastCard::textWidthFor(int cardWidth) const
{
    // Takes the width of the whole widget, shadow room included. A visible card of 280 leaves 280
    // - 12 - 20 - 10 - 28 - 8 = 202 for the text, one of 360 leaves 282.
    return std::max(1, cardWidth - kRoomWidth - kPadLeft - kIconSize - kIconGap - kCloseSize - kPadRight);
}

qreal ToastCard::messageHeight(int textWidth) const
{
    return layoutMessage(m_message, textWidth, [](const QTextLayout &) {});
}

int ToastCard::heightForWidth(int width) const
{
    const qreal text = QFontMetricsF(titleFont()).height() + kTitleGap + messageHeight(textWidthFor(width));
    // The close button sets the lower bound: even with little text the visible card is 12 + 28 +
    // 12 = 52 high. Rounding up below keeps the last fraction of a line.
    const qreal row = std::max({qreal(kIconSize), qreal(kCloseSize), text});
    return kRoom.top() + kPadTop + int(std::ceil(row)) + kPadBottom + kRoom.bottom();
}

QSize ToastCard::sizeHint() const
{
    // As wide as the longer of title and message on one line, within the bounds.
    const qreal title = QFontMetricsF(titleFont()).horizontalAdvance(m_palette.title);
    qreal message = 0;
    for (const QString &line : m_message.split(QLatin1Char('\n')))
        message = std::max(message, QFontMetricsF(messageFont()).horizontalAdvance(line));
    // The extra 1 keeps the text column a pixel wider than the longest text, so rounding causes no
    // wrap. A text 250 wide gives 250 + 79 = 329; one of 150 gives 229 and is raised to 280, one
    // of 400 gives 479 and is cut to 360.
    const int natural = kPadLeft + kIconSize + kIconGap + int(std::ceil(std::max(title, message))) + 1 + kCloseSize
        + kPadRight;
    const int width = std::clamp(natural, kMinWidth, kMaxWidth) + kRoomWidth;
    return {width, heightForWidth(width)};
}

QSize ToastCard::minimumSizeHint() const
{
    // The height belongs to the narrowest width, where the message wraps the most.
    return {kMinWidth + kRoomWidth, heightForWidth(kMinWidth + kRoomWidth)};
}

void ToastCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout places the button, so it is moved on each resize. It ends up 8 pixels from both
    // the top and the right edge of the card.
    m_close->move(width() - kRoom.right() - kPadRight - kCloseSize, kRoom.top() + kPadTop - 4);
}

void ToastCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF card(cardRect());
    // Painted first, so that the card covers the part of the shadow under it.
    kShadow.paint(p, card, 8);

    p.setPen(QPen(kCardBorder, 1));
    p.setBrush(m_palette.background);
    // Half a pixel inwards puts the one-pixel outline on whole pixels and inside the card.
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    overlay_icons::paint(p, QRectF(kRoom.left() + kPadLeft, kRoom.top() + kPadTop, kIconSize, kIconSize), iconOf(m_type),
                         m_palette.accent);

    const qreal left = kRoom.left() + kPadLeft + kIconSize + kIconGap;
    const int textWidth = textWidthFor(width());
    const QFont title = titleFont();
    const qreal titleHeight = QFontMetricsF(title).height();
    p.setFont(title);
    p.setPen(m_palette.accent);
    p.drawText(QRectF(left, kRoom.top() + kPadTop, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               m_palette.title);

    p.setPen(m_palette.messageColor);
    // Must use the same text width as heightForWidth, or the message could wrap into more lines
    // than the card has room for.
    layoutMessage(m_message, textWidth, [&](const QTextLayout &layout) {
        layout.draw(&p, QPointF(left, kRoom.top() + kPadTop + titleHeight + kTitleGap));
    });
}

// ---- DesktopToasts ---------------------------------------------------------

void DesktopToasts::show(QWidget *context, const QString &message, ToastType type,
                         std::chrono::milliseconds duration, const QString &title)
{
    // Looked up before the card is created, so the early return leaves no parentless widget
    // behind.
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    if (!host)
        return;
    auto *card = new ToastCard(message, type, nullptr, title);
    const platform::OverlayHandle handle = host->showToast(card, int(duration.count()), Qt::BottomRightCorner);
    // Possible only now, since the handle comes from showToast. The lambda holds its own copy of
    // it.
    card->setCloseAction([handle] { handle.close(); });
}

void DesktopToasts::setMainWindow(QWidget *window)
{
    // A null window clears the slot, and no overlay is installed.
    mainWindowSlot() = window;
    if (window)
        platform::OverlayHost::install(window);
}

QWidget *DesktopToasts::mainWindow()
{
    // The window that was set wins, even when another one is active.
    if (QWidget *window = mainWindowSlot())
        return window;
    // Before start-up named one: the active window, else the first window
    // that has an overlay layer.
    if (QWidget *active = QApplication::activeWindow(); platform::OverlayHost::of(active))
        return active;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (platform::OverlayHost::of(window))
            return window;
    }
    return nullptr;
}

void customSnackBar(QWidget *context, const QString &message, ToastType type)
{
    DesktopToasts::show(context, message, type, DesktopToasts::kDisplayDuration);
}

void customSnackBar(const QString &message, ToastType type)
{
    customSnackBar(DesktopToasts::mainWindow(), message, type);
}

void titledSnackBar(QWidget *context, const QString &title, const QString &message, ToastType type)
{
    // An empty title falls back to the kind's own, as the card's constructor decides.
    DesktopToasts::show(context, message, type, DesktopToasts::kDisplayDuration, title);
}
