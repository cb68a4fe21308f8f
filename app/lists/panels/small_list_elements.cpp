/*
 * Opens the two three-dot menus and paints the message band. Both menus fill a panel with entry
 * buttons and hand it to AnchoredPopup::open, and in both a tapped entry dismisses the popup
 * before its action runs. CommonPopMenu hangs the popup on a helper widget to shift it left, and
 * remembers it so that the open menu can be asked for its entries; MoreMenuButton hangs it on
 * itself and keeps no pointer. The first menu and the band size themselves through ScreenScale,
 * MoreMenuButton in fixed pixels.
 */
#include "app/lists/panels/small_list_elements.h"

#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/anchored_popup.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/text/plain_labels.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dt_style;
using namespace Qt::StringLiterals;

namespace {

// Rounded to a whole pixel, so that the parts summed in PopEntry::sizeHint and those placed in its
// paintEvent come out the same.
int smallListElementsSw(qreal v) { return qRound(ScreenScale::current().w(v)); }
int smallListElementsSh(qreal v) { return qRound(ScreenScale::current().h(v)); }

// One menu row that paints itself: hover fill, icon, then label. sizeHint and paintEvent use the
// same 16, 18 and 10 units ahead of the text, so a change to one needs the same change in the
// other.
class PopEntry : public PaintedTextButton
{
public:
    PopEntry(const CommonPopMenuItem &item, QWidget *parent)
        : PaintedTextButton(parent), m_color(item.color.value_or(QColor(0x2A, 0x2A, 0x2A)))
    {
        setLabel(item.label);
        setIcon(item.icon);
        setFixedHeight(smallListElementsSh(48));
        setCursor(Qt::PointingHandCursor);
        // Makes the row repaint when the mouse enters or leaves, which the underMouse test in
        // paintEvent depends on.
        setAttribute(Qt::WA_Hover);
    }
    QColor color() const { return m_color; }
    QSize sizeHint() const override
    {
        // Inset 16, icon 18, gap 10, the label, then 24 on the right. At one pixel per unit a
        // label 100 wide gives 168, which is more than the 160 openMenu starts from and so widens
        // the menu.
        return {smallListElementsSw(16) + smallListElementsSw(18) + smallListElementsSw(10) + QFontMetrics(AppTextStyle::text14StyleW400().font).horizontalAdvance(text())
                    + smallListElementsSw(24),
                smallListElementsSh(48)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (underMouse())
            p.fillRect(rect(), QColor(0xF5, 0xF7, 0xFA));
        const int iconSize = smallListElementsSw(18);
        icon().paint(&p, QRect(smallListElementsSw(16), (height() - iconSize) / 2, iconSize, iconSize));
        p.setFont(AppTextStyle::text14StyleW400().font);
        p.setPen(m_color);
        p.drawText(QRect(smallListElementsSw(16) + iconSize + smallListElementsSw(10), 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    QColor m_color;
};

// A strip 9 pixels high with a 1 pixel line at y = 4, which leaves 4 clear above and below.
// dividerCount finds these strips by their object name.
class PopDivider : public QWidget
{
public:
    explicit PopDivider(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("divider"));
        setFixedHeight(9);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(QRect(0, 4, width(), 1), dtColor(kMenuBorder)); }
};

// The menu's background: a white rectangle without outline, corner radius 8, with the shadow added
// once at construction.
class PopPanel : public QWidget
{
public:
    PopPanel()
    {
        setObjectName(QStringLiteral("commonPopMenu"));
        dt_style::dtAddMenuShadow(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

} // namespace

CommonPopMenu::CommonPopMenu(QList<CommonPopMenuItem> items, QWidget *parent)
    : QWidget(parent), m_items(std::move(items))
{
    setFixedSize(smallListElementsSw(24), smallListElementsSw(24));
    setCursor(Qt::PointingHandCursor);
}

void CommonPopMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal size = smallListElementsSw(20);
    paintDtGlyph(p, QRectF((width() - size) / 2, (height() - size) / 2, size, size), DtGlyph::MoreVertical,
                 dtColor(kMuted));
}

void CommonPopMenu::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must come from the left button and still lie over the icon, so pressing and then
    // dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openMenu();
}

AnchoredPopup *CommonPopMenu::openMenu()
{
    // While the popup lives, a second call returns it instead of stacking another menu. m_popup is
    // a QPointer and turns null once the popup is destroyed, so the next call builds a fresh one.
    if (m_popup)
        return m_popup;
    auto *panel = new PopPanel;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    int width = smallListElementsSw(160);
    for (int i = 0; i < m_items.size(); ++i) {
        const CommonPopMenuItem &item = m_items.at(i);
        // A divider asked for above the first entry is dropped, as it would part nothing.
        if (item.dividerBefore && i > 0)
            column->addWidget(new PopDivider(panel));
        auto *entry = new PopEntry(item, panel);
        width = qMax(width, entry->sizeHint().width());
        // onTap is copied into the handler, so running it does not read m_items. The dismissal
        // comes first, and m_popup is tested because the popup may already be gone.
        connect(entry, &QAbstractButton::clicked, this, [this, onTap = item.onTap] {
            if (m_popup)
                m_popup->dismiss();
            if (onTap)
                onTap();
        });
        column->addWidget(entry);
    }
    panel->setFixedWidth(width);
    // The menu's left edge stands 120 left of the icon, its top 4 below it.
    QWidget *window = this->window();
    auto *anchor = new QWidget(window);
    anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint at = mapTo(window, QPoint(-120, 0));
    anchor->setGeometry(qMax(0, at.x()), at.y(), 1, height());
    anchor->show();
    m_popup = AnchoredPopup::open(anchor, panel, AnchoredPopup::Direction::Down, 4, false);
    connect(m_popup, &AnchoredPopup::closed, anchor, &QObject::deleteLater);
    return m_popup;
}

QList<QAbstractButton *> CommonPopMenu::entries() const
{
    // Picked by type, so the dividers, which are plain widgets, stay out. With no menu open the
    // list is empty.
    return m_popup ? m_popup->panel()->findChildren<QAbstractButton *>() : QList<QAbstractButton *>{};
}

int CommonPopMenu::dividerCount() const
{
    return m_popup ? int(m_popup->panel()->findChildren<QWidget *>(QStringLiteral("divider")).size()) : 0;
}

QColor NotificationBanner::colorFor(ToastType type)
{
    switch (type) {
    case ToastType::success:
        return QColor::fromRgba(0xFF2196F3);
    case ToastType::failed:
        return QColor::fromRgba(0xFFDB0000);
    case ToastType::warning:
        // Leaves the switch for the orange below, so that a value outside the three kinds also
        // gets a colour.
        break;
    }
    return QColor::fromRgba(0xFFE65100);
}

NotificationBanner::NotificationBanner(const QString &message, ToastType type, qreal fontSize,
                                       std::optional<QMargins> insets, QWidget *parent)
    : QWidget(parent), m_color(colorFor(type))
{
    auto *row = new QHBoxLayout(this);
    const QMargins m = insets.value_or(QMargins(8, 4, 8, 4));
    row->setContentsMargins(smallListElementsSw(m.left()), smallListElementsSh(m.top()), smallListElementsSw(m.right()), smallListElementsSh(m.bottom()));
    row->setSpacing(smallListElementsSw(8));
    // The icon grows with the text: where sp gives 14, 14 * 1.8 = 25.2 rounds to 25 pixels.
    const int iconSize = qRound(ScreenScale::current().sp(fontSize) * 1.8);
    // Icon and text both align to the top, so the icon stays beside the first line when the
    // message wraps.
    row->addWidget(dtGlyphView(DtGlyph::Info, m_color, iconSize, this), 0, Qt::AlignTop);
    auto *text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("message"));
    text->setWordWrap(true);
    BaseFonts::instance().secondaryFont(QFont::Medium, fontSize).withColor(m_color).applyTo(text);
    row->addWidget(text, 1, Qt::AlignTop);
}

void NotificationBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A copy is made translucent; m_color keeps its full strength for the colour() style of getter
    // and later paints.
    QColor fill = m_color;
    fill.setAlphaF(0.1f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 4, 4);
}

MoreMenuButton::MoreMenuButton(QList<MoreMenuItem> items, std::optional<QColor> color, QWidget *parent)
    : QToolButton(parent), m_items(std::move(items))
{
    setObjectName(u"moreMenu"_s);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIcon(dtGlyphIcon(DtGlyph::MoreVertical, color.value_or(QColor(0x21, 0x96, 0xF3)), 20));
    setIconSize(QSize(20, 20));
    connect(this, &QToolButton::clicked, this, [this] { openMenu(); });
}

QList<QAbstractButton *> MoreMenuButton::openMenu()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"moreMenuPanel"_s);
    panel->setAttribute(Qt::WA_StyledBackground);
    // The selector names the panel, so its border and radius do not reach the entry buttons
    // inside.
    panel->setStyleSheet(u"#moreMenuPanel{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    panel->setMinimumWidth(150);
    panel->setMaximumWidth(200);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    // Opened before the entries are made, because their click handlers capture the popup.
    AnchoredPopup *popup = AnchoredPopup::open(this, panel, AnchoredPopup::Direction::Down, 4, false);
    QList<QAbstractButton *> entries;
    for (const MoreMenuItem &item : std::as_const(m_items)) {
        auto *entry = new QPushButton(panel);
        entry->setObjectName(item.label);
        entry->setFixedHeight(48);
        entry->setFlat(true);
        entry->setCursor(Qt::PointingHandCursor);
        // Measured in the same font the entry is given next. The uncut label remains as the object
        // name, so a shortened entry can still be found by it.
        entry->setText(platform::mnemonicSafe(QFontMetrics(widget_style::uiFont(14)).elidedText(item.label, Qt::ElideRight, 170)));
        entry->setFont(widget_style::uiFont(14));
        entry->setStyleSheet(u"QPushButton{text-align:left;padding:0 16px;border:none;color:%1;}"
                             "QPushButton:hover{background:#F1F5F9;}"_s.arg(item.destructive ? u"#E53935"_s
                                                                                              : u"#2A2A2A"_s));
        // The handler holds the popup and a copy of the action, not this button, and the
        // connection ends with the panel.
        connect(entry, &QPushButton::clicked, panel, [popup, action = item.action] {
            popup->dismiss();
            if (action)
                action();
        });
        column->addWidget(entry);
        entries.append(entry);
    }
    return entries;
}
