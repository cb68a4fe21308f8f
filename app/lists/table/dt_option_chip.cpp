/*
 * Draws an option chip, builds the menu that drops from it and routes the pick back to the caller.
 * A value is first resolved to a DtOptionChipLook; the width and paint functions work from that
 * look alone, so they serve DtOptionChip and code without a widget alike. A click runs openMenu(),
 * the menu emits chosen(), the popup is dismissed, and the chip sorts the value through
 * dtOptionChipOutcome() before calling a handler. The pick is not written back to m_params.value,
 * so the chip goes on showing the value it was built with.
 */
#include "app/lists/table/dt_option_chip.h"

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/widgets/anchored_popup.h"
#include "app/ui_kit/widgets/painted_text_button.h"

#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace dt_style;

namespace {

constexpr int kChipHeight = 30;
// Padding, dot and arrow sizes enter both dtOptionChipWidth() and paintDtOptionChip(); a gap
// changed in just one of them cuts labels or leaves a hole.
constexpr int kChipPadding = 10;
constexpr int kArrowSize = 16;
constexpr int kChipDot = 8;     // the dotted look's dot
constexpr int kChipDotGap = 6;
constexpr int kMenuMinWidth = 200;

// Takes six or eight hex digits, with or without a leading '#', blanks around them trimmed:
// "#1A2B3C" passes, "#FFF" fails on its length before any parsing.
bool isHexColorText(const QString &text)
{
    QString hex = text.trimmed();
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    bool ok = false;
    hex.toUInt(&ok, 16);
    return ok;
}

// One entry of the menu.
class MenuEntry : public PaintedTextButton
{
public:
    // Normal writes the label in the option's colour and can carry a check; Plain has a larger dot
    // and strong text; Add is the tinted row with a plus.
    enum class Kind { Normal, Plain, Add };

    MenuEntry(Kind kind, const QString &label, const QColor &dot, bool current, QWidget *parent)
        : PaintedTextButton(label, parent), m_kind(kind), m_dot(dot), m_current(current)
    {
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the entry when the pointer enters or leaves, which the underMouse()
        // tests in paintEvent() rely on.
        setAttribute(Qt::WA_Hover);
        setFixedHeight(kind == Kind::Normal ? 34 : kind == Kind::Plain ? 40 : 48);
    }

    // Comes to 72 plus the label's width. A Normal entry gives its label the width less 62, so a
    // label of 100 asks for 172 and gets 110, enough to escape eliding.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(labelFont());
        return {12 + 12 + 10 + metrics.horizontalAdvance(label()) + 10 + 16 + 12, height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QRectF box = QRectF(rect()).adjusted(4, 1, -4, -1);
        if (m_kind == Kind::Add) {
            p.setPen(Qt::NoPen);
            p.setBrush(dtAlpha(kAccent, underMouse() ? 0.14 : 0.08));
            p.drawRoundedRect(box.adjusted(2, 4, -2, -4), 6, 6);
            const QRectF circle(box.left() + 12, box.center().y() - 9, 18, 18);
            p.setBrush(dtColor(kAccent));
            p.drawEllipse(circle);
            paintDtGlyph(p, circle.adjusted(4, 4, -4, -4), DtGlyph::Plus, Qt::white);
            p.setFont(labelFont());
            p.setPen(dtColor(kAccent));
            p.drawText(QRectF(circle.right() + 10, box.top(), box.width(), box.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, label());
            return;
        }
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xF5, 0xF7, 0xFA));
            p.drawRoundedRect(box, 4, 4);
        }
        const qreal dot = m_kind == Kind::Plain ? 12 : 8;
        const QRectF dotBox(box.left() + 10, box.center().y() - dot / 2, dot, dot);
        p.setPen(Qt::NoPen);
        p.setBrush(m_dot);
        p.drawEllipse(dotBox);
        const qreal textLeft = dotBox.right() + 10;
        // Kept free right of the label: 26 holds the gap of 6 and the 16 px check with 4 to spare;
        // Plain draws no check.
        const qreal checkRoom = m_kind == Kind::Normal ? 26 : 8;
        const QRectF textBox(textLeft, box.top(), box.right() - textLeft - checkRoom, box.height());
        p.setFont(labelFont());
        p.setPen(m_kind == Kind::Plain ? dtColor(kStrong) : m_dot);
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(labelFont()).elidedText(label(), Qt::ElideRight, int(textBox.width())));
        if (m_kind == Kind::Normal && m_current) {
            // The check follows the label as drawn. A label too long for its box is elided to it,
            // so the smaller width keeps the check inside the reserved room.
            const qreal used = qMin<qreal>(QFontMetrics(labelFont()).horizontalAdvance(label()), textBox.width());
            paintDtGlyph(p, QRectF(textLeft + used + 6, box.center().y() - 8, 16, 16), DtGlyph::Check,
                         dtColor(kAccent));
        }
    }

private:
    // Measuring, eliding and drawing all go through this font; a size set in one place alone would
    // make sizeHint() wrong.
    QFont labelFont() const
    {
        switch (m_kind) {
        case Kind::Normal:
            return dtFont(12, 500);
        case Kind::Plain:
            return dtFont(13, 400);
        case Kind::Add:
            return dtFont(13, 600);
        }
        return dtFont(12);
    }

    Kind m_kind;
    QColor m_dot;
    bool m_current;
};

class MenuDivider : public QWidget
{
public:
    explicit MenuDivider(QWidget *parent) : QWidget(parent) { setFixedHeight(9); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 4, width(), 1), dtColor(kMenuBorder));
    }
};

} // namespace

// The text is tested before option.color() is used, and the alpha test then catches well-formed
// text that would paint nothing.
QColor dtOptionColor(const DropdownOptionModel &option)
{
    if (!isHexColorText(option.colorHex))
        return dtColor(kMuted);
    const QColor parsed = option.color();
    return parsed.alpha() == 0 ? dtColor(kMuted) : parsed;
}

// A value that matches no option still shows, in grey, rather than vanishing. `dotted` stays false
// here; a caller wanting that look sets it before measuring, since both width and painting read
// it.
DtOptionChipLook dtOptionChipLook(const QList<DropdownOptionModel> &options, const QString &value,
                                  const QString &placeholder)
{
    const auto match = std::find_if(options.begin(), options.end(),
                                    [&](const DropdownOptionModel &option) { return option.value == value; });
    DtOptionChipLook look;
    look.matched = match != options.end();
    look.color = look.matched ? dtOptionColor(*match) : dtColor(kMuted);
    if (look.matched && !match->label.isNull())
        look.text = match->label;
    else
        look.text = value.isEmpty() ? placeholder : value;
    return look;
}

// The reserved value is tested first, so the "Add" entry can never be reported as a selection.
// Picking the current value again leads to nothing.
DtChipOutcome dtOptionChipOutcome(const QString &current, const QString &chosen, bool hasAddNew)
{
    if (chosen == kDtAddNewValue)
        return hasAddNew ? DtChipOutcome::AddNew : DtChipOutcome::Nothing;
    return chosen == current ? DtChipOutcome::Nothing : DtChipOutcome::Select;
}

int dtOptionChipWidth(const DtOptionChipLook &look, int maxWidth)
{
    // A few pixels of slack: rendered text can be a fraction wider than its
    // measured advance, and the chip should never cut a label it has room for.
    const int natural = kChipPadding + (look.dotted ? kChipDot + kChipDotGap : 0)
        + QFontMetrics(dtFont(12, 600)).horizontalAdvance(look.text) + 4 + kArrowSize + kChipPadding + 4;
    // The floor of 60 gives way to a smaller maximum: with maxWidth 40 the bounds are 40 and 40,
    // where a plain 60 would put the minimum above the maximum.
    return qBound(qMin(60, maxWidth), natural, maxWidth);
}

void paintDtOptionChip(QPainter &painter, const QRectF &rect, const DtOptionChipLook &look)
{
    // The painter may be shared with other drawing, so pen, brush, font and hints are put back at
    // the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = look.color;
    border.setAlphaF(0.4f);
    painter.setPen(look.dotted ? Qt::NoPen : QPen(border, 1));
    painter.setBrush(look.dotted ? QColor(0xF1, 0xF5, 0xF9) : QColor(Qt::white));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), look.dotted ? 6 : 4, look.dotted ? 6 : 4);
    // The arrow starts 24 before the right edge and the text stops 4 before it. A label of 50 in
    // the plain look gives a chip of 94, and 94 - 24 - 4 - 10 leaves 56 for the text, 6 more than
    // measured.
    const QRectF arrow(rect.right() - kChipPadding + 2 - kArrowSize, rect.center().y() - kArrowSize / 2.0, kArrowSize,
                       kArrowSize);
    qreal textLeft = rect.left() + kChipPadding;
    if (look.dotted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.color);
        painter.drawEllipse(QRectF(textLeft, rect.center().y() - kChipDot / 2.0, kChipDot, kChipDot));
        textLeft += kChipDot + kChipDotGap;
    }
    const QRectF textBox(textLeft, rect.top(), arrow.left() - 4 - textLeft, rect.height());
    const QFont chipFont = dtFont(12, 600).resolve(painter.font()); // elided in the font that draws
    painter.setFont(chipFont);
    painter.setPen(look.color);
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(chipFont).elidedText(look.text, Qt::ElideRight, qMax(0, int(textBox.width()))));
    paintDtGlyph(painter, arrow, DtGlyph::ChevronDown, look.dotted ? dtColor(kMuted) : look.color);
    painter.restore();
}

// Entries are stacked in list order and sized together: the widest one sets the menu's width,
// between 200 and 360. A label of 150 gives 222; labels that need more than 360 are elided when
// painted.
DtOptionMenu::DtOptionMenu(const QList<DropdownOptionModel> &options, const QString &current, bool plainItems,
                           std::optional<QString> addLabel, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dtOptionMenu"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    // The lambda holds its own copy of the value, so a click does not depend on the options list
    // still existing.
    auto addEntry = [&](MenuEntry *entry, const QString &value) {
        entry->setObjectName(value);
        connect(entry, &QAbstractButton::clicked, this, [this, value] { emit chosen(value); });
        column->addWidget(entry);
        m_entries.append(entry);
    };
    for (const DropdownOptionModel &option : options) {
        const auto kind = plainItems ? MenuEntry::Kind::Plain : MenuEntry::Kind::Normal;
        addEntry(new MenuEntry(kind, option.label, dtOptionColor(option), option.value == current, this),
                 option.value);
    }
    // Presence of the optional decides, not its text: an empty label still adds the divider and
    // the entry.
    if (addLabel) {
        column->addWidget(new MenuDivider(this));
        addEntry(new MenuEntry(MenuEntry::Kind::Add, *addLabel, dtColor(kAccent), false, this), kDtAddNewValue);
    }
    int width = kMenuMinWidth;
    for (const QAbstractButton *entry : std::as_const(m_entries))
        width = qMax(width, entry->sizeHint().width());
    setFixedWidth(qMin(width, 360));

    dt_style::dtAddMenuShadow(this);
}

void DtOptionMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(dtColor(kMenuBorder), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// Builds the anchor and the menu, picks a side, and ties the anchor's life to the popup's closed
// signal.
AnchoredPopup *openDtOptionMenu(QWidget *host, const QRect &anchorRect, const QList<DropdownOptionModel> &options,
                                const QString &current, bool plainItems, std::optional<QString> addLabel,
                                std::function<void(const QString &)> onChosen)
{
    // The popup anchors to a widget: a see-through stand-in over the chip.
    auto *anchor = new QWidget(host);
    // Without this the invisible anchor would swallow clicks meant for the host beneath it.
    anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchor->setGeometry(anchorRect);
    anchor->show();

    auto *menu = new DtOptionMenu(options, current, plainItems, std::move(addLabel));
    menu->adjustSize();
    QWidget *window = host->window();
    const int bottomInWindow = anchor->mapTo(window, QPoint(0, anchorRect.height())).y();
    // Three Normal entries make a menu 12 + 3 * 34 = 114 high. With the anchor's bottom at 560 in
    // a window of 600, 560 + 2 + 114 is too much and the menu goes up.
    const bool roomBelow = bottomInWindow + 2 + menu->sizeHint().height() <= window->height();
    auto *popup = AnchoredPopup::open(anchor, menu, roomBelow ? AnchoredPopup::Direction::Down
                                                              : AnchoredPopup::Direction::Up,
                                      roomBelow ? kChipHeight + 2 - anchorRect.height() : 2, false);
    QObject::connect(popup, &AnchoredPopup::closed, anchor, &QObject::deleteLater);
    // The popup is dismissed before the callback runs, so a handler that opens a dialog or
    // rebuilds the page does not do so under an open menu.
    QObject::connect(menu, &DtOptionMenu::chosen, popup, [popup, onChosen](const QString &value) {
        popup->dismiss();
        if (onChosen)
            onChosen(value);
    });
    return popup;
}

DtOptionChip::DtOptionChip(Params params, QWidget *parent) : QWidget(parent), m_params(std::move(params))
{
    setFixedHeight(kChipHeight);
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_params.tooltip);
}

// While a popup exists a second call does nothing; m_popup is a QPointer and turns null by itself
// once the popup is destroyed.
void DtOptionChip::openMenu()
{
    if (m_popup)
        return;
    std::optional<QString> addLabel;
    // m_params.addLabel has no effect unless onAddNew is set.
    if (m_params.onAddNew)
        addLabel = m_params.addLabel;
    // The callback belongs to the menu, not the chip, so it checks that the chip still exists
    // before touching m_params.
    QPointer<DtOptionChip> self(this);
    m_popup = openDtOptionMenu(this, rect(), m_params.options, m_params.value, m_params.plainItems, addLabel,
                               [self](const QString &value) {
                                   if (!self)
                                       return;
                                   const auto outcome = dtOptionChipOutcome(self->m_params.value, value,
                                                                            bool(self->m_params.onAddNew));
                                   if (outcome == DtChipOutcome::AddNew)
                                       self->m_params.onAddNew();
                                   else if (outcome == DtChipOutcome::Select && self->m_params.onSelected)
                                       self->m_params.onSelected(value);
                               });
}

// Null whenever no popup exists, so callers must test the result.
DtOptionMenu *DtOptionChip::menu() const
{
    return m_popup ? qobject_cast<DtOptionMenu *>(m_popup->panel()) : nullptr;
}

QSize DtOptionChip::sizeHint() const
{
    return {dtOptionChipWidth(look(), 400), kChipHeight};
}

void DtOptionChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDtOptionChip(painter, QRectF(rect()), look());
}

// Opens on release inside the chip, which lets a user cancel by dragging off it; other buttons get
// the default handling.
void DtOptionChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openMenu();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
