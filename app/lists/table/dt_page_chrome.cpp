/*
 * Supplies the parts around a desktop table: page frame and headers, action buttons, search
 * toolbar, tabs, view toggle and stat card. Most widgets paint themselves, and their sizeHint()
 * adds up the same gaps and fonts that paintEvent() uses, so the two must change together. Clicks
 * reach the page through std::function handlers, which may be empty. Selection differs by widget:
 * DtViewToggle switches itself and then reports, while DtSubTab just reports and waits for
 * setSelected().
 */
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/lists/table/dt_list_page_frame.h"
#include "app/lists/table/dt_loaded_list_page.h"

#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_text_binding.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/field_focus.h"
#include "platform/rx/rx.h"
#include "platform/text/plain_labels.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace dt_style;

namespace {

constexpr int kIconSize = 16;

// The button is also the connection's context, so the handler is released with the button and
// cannot fire after it. An empty handler makes the click do nothing.
void connectPress(QAbstractButton *button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] {
        if (handler)
            handler();
    });
}

// What both header buttons are: an icon and a label at a fixed height, a
// pointing hand, their own width.
void setUpHeaderButton(PaintedTextButton *button, const QIcon &icon, const QString &label,
                       std::function<void()> onPressed, int height)
{
    button->setIcon(icon);
    button->setLabel(label);
    button->setFixedHeight(height);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connectPress(button, std::move(onPressed));
}

// The label is measured and drawn in the button's own font (see dtFontOn).
QSize iconLabelSize(const QWidget *button, const QString &label, int height, int padding)
{
    const int text = QFontMetrics(dtFontOn(button, 13, 600)).horizontalAdvance(label);
    return {padding + kIconSize + 8 + text + padding, height};
}

// Centres icon and label as one group, so a button stretched past its hint still looks balanced.
void paintIconLabel(QPainter &p, const QWidget *button, const QIcon &icon, const QString &label,
                    const QColor &textColor)
{
    const QFont font = dtFontOn(button, 13, 600);
    const QRect rect = button->rect();
    const int text = QFontMetrics(font).horizontalAdvance(label);
    const int total = kIconSize + 8 + text;
    // QRect::center() rounds down on even sizes, hence the + 1. For a button 116 wide with a label
    // of 60: 57 - 42 + 1 = 16, exactly the padding in the size hint.
    const int x = rect.center().x() - total / 2 + 1;
    icon.paint(&p, QRect(x, rect.center().y() - kIconSize / 2 + 1, kIconSize, kIconSize));
    p.setFont(font);
    p.setPen(textColor);
    // Two spare pixels keep a glyph that draws slightly past its measured advance from being
    // clipped.
    p.drawText(QRect(x + kIconSize + 8, rect.top(), text + 2, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

} // namespace

// --- header ------------------------------------------------------------------

QVBoxLayout *dtListPageFrame(QWidget *page, const DtListPageLook &look)
{
    // Puts a header and a white card in the page's column and returns the card's own layout, which
    // is where the caller adds content. look.actions is used with the DtListHeader variant; the
    // flush header has no place for them.
    QVBoxLayout *column = dtPageColumn(page);
    if (look.flushHeader)
        column->addWidget(dtFlushPageHeader(look.title, look.subtitle, page));
    else
        column->addWidget(new DtListHeader(look.title, look.subtitle, look.actions, page));

    auto *card = new QWidget(page);
    card->setObjectName(look.cardName);
    // A plain QWidget does not paint a style sheet background without this attribute.
    card->setAttribute(Qt::WA_StyledBackground);
    // The rule selects by object name, so the border and radius stay on the card and do not spread
    // to the widgets inside it. The name set above and the one in the rule must be the same.
    card->setStyleSheet(QStringLiteral("#%1{background:white;border:1px solid #E2E8F0;border-radius:%2px;}")
                            .arg(look.cardName, QString::number(look.cardRadius)));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(look.cardMargins);
    cardColumn->setSpacing(0);
    // Stretch 1 gives the card all the height the header leaves.
    column->addWidget(card, 1);
    return cardColumn;
}

// Has no margins of its own, so the texts line up with the edges of whatever holds it. Unlike
// DtListHeader it keeps the second line in place even when that is empty.
QWidget *dtFlushPageHeader(const QString &title, const QString &line, QWidget *parent)
{
    auto *header = new QWidget(parent);
    header->setObjectName(QStringLiteral("dtPageHeader"));
    auto *texts = new QVBoxLayout(header);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto *titleLabel = new QLabel(title, header);
    titleLabel->setObjectName(QStringLiteral("dtPageTitle"));
    titleLabel->setFont(dtFont(22, 700));
    titleLabel->setStyleSheet(QStringLiteral("color:#1B1B1B;"));
    auto *lineLabel = new QLabel(line, header);
    lineLabel->setObjectName(QStringLiteral("dtPageSubtitle"));
    lineLabel->setFont(dtFont(13));
    lineLabel->setStyleSheet(QStringLiteral("color:#677489;"));
    texts->addWidget(titleLabel);
    texts->addWidget(lineLabel);
    return header;
}

// Takes over the action widgets: they become children of the header and are deleted with it. The
// pointers must not be null, as they are used directly.
DtListHeader::DtListHeader(const QString &title, const QString &subtitle, const QList<QWidget *> &actions,
                           QWidget *parent)
    : QWidget(parent), m_title(new QLabel(title, this)), m_subtitle(new QLabel(subtitle, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 16, 24, 12);
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title->setFont(dtFont(20, 700));
    m_title->setStyleSheet(QStringLiteral("color:#1B1B1B;"));
    m_subtitle->setFont(dtFont(12));
    m_subtitle->setStyleSheet(QStringLiteral("color:#677489;"));
    // A hidden label takes no room in the layout, so without a subtitle the title sits centred
    // beside the actions.
    m_subtitle->setVisible(!subtitle.isEmpty());
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    // The stretch on the texts pushes the actions to the right edge.
    row->addLayout(texts, 1);
    for (QWidget *action : actions) {
        action->setParent(this);
        row->addWidget(action, 0, Qt::AlignVCenter);
    }
}

QString DtListHeader::title() const
{
    return m_title->text();
}

QString DtListHeader::subtitle() const
{
    return m_subtitle->text();
}

// --- buttons -----------------------------------------------------------------

DtPrimaryButton::DtPrimaryButton(const QIcon &icon, const QString &label, std::function<void()> onPressed, int height,
                                 QWidget *parent)
    : PaintedTextButton(parent)
{
    setUpHeaderButton(this, icon, label, std::move(onPressed), height);
}

// Draws the glyph in white to suit the gradient fill, hands over to the icon constructor, then
// records the glyph's name on the button.
DtPrimaryButton::DtPrimaryButton(DtGlyph glyph, const QString &label, std::function<void()> onPressed, int height,
                                 QWidget *parent)
    : DtPrimaryButton(dtGlyphIcon(glyph, Qt::white, kIconSize), label, std::move(onPressed), height, parent)
{
    app_icon::markIcon(this, dtGlyphName(glyph));
}

// height() is already the fixed height here, since the constructor sets it through
// setUpHeaderButton().
QSize DtPrimaryButton::sizeHint() const
{
    return iconLabelSize(this, label(), height(), 16);
}

void DtPrimaryButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, dtColor(kAccent));
    fill.setColorAt(1, dtColor(kAccentDeep));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // Pressing fades the fill alone; opacity returns to 1 before the icon and label, which stay
    // fully white.
    p.setOpacity(isDown() ? 0.85 : 1.0);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
    p.setOpacity(1.0);
    paintIconLabel(p, this, icon(), label(), Qt::white);
}

DtSecondaryButton::DtSecondaryButton(const QIcon &icon, const QString &label, std::function<void()> onPressed,
                                     int height, QWidget *parent)
    : PaintedTextButton(parent)
{
    setUpHeaderButton(this, icon, label, std::move(onPressed), height);
    // paintEvent() tints the button under the pointer, so it needs a repaint on entering and
    // leaving.
    setAttribute(Qt::WA_Hover);
}

DtSecondaryButton::DtSecondaryButton(DtGlyph glyph, const QString &label, std::function<void()> onPressed, int height,
                                     QWidget *parent)
    : DtSecondaryButton(dtGlyphIcon(glyph, dtColor(kAccent), kIconSize), label, std::move(onPressed), height, parent)
{
    app_icon::markIcon(this, dtGlyphName(glyph));
}

QSize DtSecondaryButton::sizeHint() const
{
    return iconLabelSize(this, label(), height(), 14);
}

// Keeps the pointing hand off a disabled button, since the cursor is not tied to the enabled state
// by itself.
void DtSecondaryButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void DtSecondaryButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Stays in force for the whole paint, so border, icon and label fade together when the button
    // is disabled.
    if (!isEnabled())
        p.setOpacity(0.45);
    p.setPen(QPen(dtColor(kAccent), 1));
    p.setBrush(underMouse() && isEnabled() ? QBrush(dtAlpha(kAccent, 0.06)) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    paintIconLabel(p, this, icon(), label(), dtColor(kAccent));
}

// --- search ------------------------------------------------------------------

DtSearchBar::DtSearchBar(platform::Rx<QString> &text, std::function<void(const QString &)> onChanged,
                         const QString &hintText, int height, std::optional<int> width, QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this))
{
    setFixedHeight(height);
    if (width)
        setFixedWidth(*width);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // The left margin of 36 clears the magnifier, which paintEvent() draws from 10 to 28.
    row->setContentsMargins(36, 0, 10, 0);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(hintText);
    m_edit->setFont(dtFont(13));
    m_edit->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;color:#1B1B1B;border:none;}"));
    // The style sheet colours typed text; the hint takes its colour from this palette role.
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::PlaceholderText, dtColor(kMuted));
    m_edit->setPalette(palette);
    row->addWidget(m_edit);
    dtBindText(m_edit, text, std::move(onChanged));
    // The frame is larger than the input, so a click on the icon or the margin has to be passed on
    // as focus.
    focusInputOnClick(this, m_edit);
}

void DtSearchBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_edit->hasFocus() ? dtColor(kAccent) : dtColor(kLine), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    paintDtGlyph(p, QRectF(10, height() / 2.0 - 9, 18, 18), DtGlyph::Search, dtColor(kMuted));
}

DtFilterButton::DtFilterButton(std::function<void()> onTap, const QString &label, int height, QWidget *parent)
    : QAbstractButton(parent)
{
    // The button always reads "Filter"; the label only names it for tools.
    setText(QStringLiteral("Filter"));
    setAccessibleDescription(label);
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connectPress(this, std::move(onTap));
}

// Text, gap of 6 and glyph of 14 between paddings of 14. A text of 34 gives 82, and paintEvent()
// then starts at (82 - 54) / 2 = 14, back on the padding.
QSize DtFilterButton::sizeHint() const
{
    return {14 + QFontMetrics(dtFontOn(this, 13, 600)).horizontalAdvance(text()) + 6 + 14 + 14, height()};
}

void DtFilterButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(dtColor(kLine), 1));
    p.setBrush(isDown() ? QColor(0xF5, 0xF9, 0xFF) : QColor(Qt::white));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const QFont font = dtFontOn(this, 13, 600);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text());
    const int x = (width() - (textWidth + 6 + 14)) / 2;
    p.setFont(font);
    p.setPen(dtColor(kAccent));
    p.drawText(QRect(x, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    paintDtGlyph(p, QRectF(x + textWidth + 6, height() / 2.0 - 7, 14, 14), DtGlyph::Tune, dtColor(kAccent));
}

DtRefreshButton::DtRefreshButton(std::function<void()> onTap, int size, QWidget *parent) : QAbstractButton(parent)
{
    setFixedSize(size, size);
    setToolTip(QStringLiteral("Refresh"));
    // The button shows a glyph and no text, so a screen reader has just this name to read.
    setAccessibleName(QStringLiteral("Refresh"));
    setCursor(Qt::PointingHandCursor);
    connectPress(this, std::move(onTap));
}

void DtRefreshButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(dtColor(kLine), 1));
    p.setBrush(isDown() ? QColor(0xF5, 0xF9, 0xFF) : QColor(Qt::white));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    paintDtGlyph(p, QRectF(width() / 2.0 - 9, height() / 2.0 - 9, 18, 18), DtGlyph::Refresh, dtColor(kAccent));
}

DtSearchToolbar::DtSearchToolbar(platform::Rx<QString> &text, std::function<void(const QString &)> onChanged,
                                 const QString &hintText, std::function<void()> onFilter,
                                 std::function<void()> onRefresh, QWidget *parent)
    : QWidget(parent)
    , m_search(new DtSearchBar(text, std::move(onChanged), hintText, 36, std::nullopt, this))
    , m_refresh(new DtRefreshButton(std::move(onRefresh), 36, this))
    , m_filter(new DtFilterButton(std::move(onFilter), QStringLiteral("Filter"), 36, this))
{
    auto *row = new QHBoxLayout(this);
    // The bottom margin is one more than the top because paintEvent() uses the last pixel row for
    // the dividing line: 10 + 36 + 10 + 1 = 57.
    row->setContentsMargins(16, 10, 16, 11);
    row->setSpacing(10);
    // The search bar takes the spare width; refresh and filter keep their own size at the right.
    row->addWidget(m_search, 1);
    row->addWidget(m_refresh);
    row->addWidget(m_filter);
}

void DtSearchToolbar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, height() - 1, width(), 1), dtColor(kBandLine));
}

// --- tabs --------------------------------------------------------------------

PillLook dtTabPillLook()
{
    PillLook look;
    look.height = 36;
    look.radius = 8;
    look.padding = 16;
    look.iconSize = 16;
    look.iconGap = 6;
    look.font = dtFont(14, 600);
    look.fill = Qt::transparent;
    look.selectedFill = dtColor(kAccent);
    look.text = dtColor(kMuted);
    look.selectedText = Qt::white;
    look.badgeFont = dtFont(12, 600);
    look.badgeFill = QColor::fromRgba(0xFFF5F5F5);
    look.selectedBadgeFill = QColor(255, 255, 255, 61);
    look.badgeText = dtColor(kMuted);
    look.selectedBadgeText = Qt::white;
    look.durationMs = 150;
    look.easing = QEasingCurve::OutCubic;
    return look;
}

DtMainTabPill::DtMainTabPill(const DtTabItem &item, bool selected, QWidget *parent)
    : AnimatedPill(item, dtTabPillLook(), parent)
{
    setSelected(selected, false);
}

// Pills are all built unselected; the setCurrentIndex() call then marks the starting one, so the
// choice is made in one place.
DtTabStrip::DtTabStrip(const QList<DtTabItem> &tabs, int selectedIndex, std::function<void(int)> onSelect,
                       QWidget *parent)
    : PillStrip(parent)
{
    layout()->setContentsMargins(24, 8, 24, 9);
    for (const DtTabItem &tab : tabs)
        addPill(new DtMainTabPill(tab, false));
    // Runs before tapped is connected, so setting up the first tab cannot reach onSelect and make
    // the page react to a tap nobody made.
    setCurrentIndex(selectedIndex, false);
    // Last: a page may put a new strip in this one's place.
    connect(this, &PillStrip::tapped, this, [onSelect](int index) {
        if (onSelect)
            onSelect(index);
    });
}

// The unchecked cast holds because the constructor adds nothing but DtMainTabPill; adding another
// kind of pill to this strip would break it.
QList<DtMainTabPill *> DtTabStrip::pills() const
{
    QList<DtMainTabPill *> out;
    for (AnimatedPill *pill : pillList())
        out.append(static_cast<DtMainTabPill *>(pill));
    return out;
}

void DtTabStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Sits in the strip's last pixel row, which the bottom margin of 9 against 8 at the top leaves
    // free.
    p.fillRect(QRect(0, height() - 1, width(), 1), dtColor(kLine));
}

// A click calls onTap and leaves m_selected alone; the owner decides and calls setSelected() on
// the tabs concerned.
DtSubTab::DtSubTab(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent)
    : PaintedTextButton(parent), m_selected(selected)
{
    setLabel(label);
    setFixedHeight(32);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connectPress(this, std::move(onTap));
}

void DtSubTab::setSelected(bool selected)
{
    // Nothing changes on screen in this case, so the repaint is spared; owners can call this on a
    // whole row of tabs.
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QSize DtSubTab::sizeHint() const
{
    return {14 + QFontMetrics(dtFontOn(this, 13, 600)).horizontalAdvance(text()) + 14, 32};
}

void DtSubTab::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        p.setPen(QPen(dtAlpha(kAccent, 0.4), 1));
        p.setBrush(dtAlpha(kAccent, 0.1));
    } else {
        p.setPen(QPen(dtColor(kLine), 1));
        p.setBrush(Qt::NoBrush);
    }
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.setFont(dtFont(13, 600));
    p.setPen(dtColor(m_selected ? kAccent : kMuted));
    p.drawText(rect(), Qt::AlignCenter, text());
}

// --- view toggle ---------------------------------------------------------------

namespace {

// One half of DtViewToggle. It holds its active flag but does not change it on a click; the toggle
// does that for both halves at once.
class ToggleSegment : public PaintedTextButton
{
public:
    ToggleSegment(DtGlyph glyph, const QString &label, bool active, QWidget *parent)
        : PaintedTextButton(parent), m_glyph(glyph), m_active(active)
    {
        setLabel(label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(32);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // 12 + 16 + 6 puts the label at 34, the left edge used in paintEvent(). A label of 30
        // gives 76, and the text box there is 76 - 40 = 36 wide.
        return {12 + 16 + 6 + QFontMetrics(dtFontOn(this, 13, 600)).horizontalAdvance(text()) + 12, 32};
    }
    bool isActive() const { return m_active; }
    void setActive(bool active)
    {
        if (m_active == active)
            return;
        m_active = active;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_active) {
            p.setPen(QPen(dtAlpha(kAccent, 0.4), 1));
            p.setBrush(dtAlpha(kAccent, 0.1));
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        }
        const QColor tint = dtColor(m_active ? kAccent : kMuted);
        paintDtGlyph(p, QRectF(12, height() / 2.0 - 8, 16, 16), m_glyph, tint);
        p.setFont(dtFont(13, 600));
        p.setPen(tint);
        p.drawText(QRect(34, 0, width() - 40, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    DtGlyph m_glyph;
    bool m_active;
};

} // namespace

// The two segments start with opposite flags, and setGrid() keeps them so: exactly one is active.
DtViewToggle::DtViewToggle(bool isGrid, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_list(new ToggleSegment(DtGlyph::BulletList, QStringLiteral("List"), !isGrid, this))
    , m_grid(new ToggleSegment(DtGlyph::Grid, QStringLiteral("Grid"), isGrid, this))
{
    // Segments of 32 plus margins of 4 above and below.
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    row->addWidget(m_list);
    row->addWidget(m_grid);
    // The state changes before the callback, so isGrid() already gives the new answer inside it.
    // Clicking the active segment calls onChanged again with the same value, so handlers must
    // tolerate repeats.
    connect(m_list, &QAbstractButton::clicked, this, [this, onChanged] {
        setGrid(false);
        if (onChanged)
            onChanged(false);
    });
    connect(m_grid, &QAbstractButton::clicked, this, [this, onChanged] {
        setGrid(true);
        if (onChanged)
            onChanged(true);
    });
}

bool DtViewToggle::isGrid() const
{
    // Reading one segment is enough, since the other always holds the opposite. The cast is valid
    // because the constructor creates both as ToggleSegment.
    return static_cast<ToggleSegment *>(m_grid)->isActive();
}

// Moves the highlight without calling onChanged, so a page can sync the toggle from its own state
// without causing a loop.
void DtViewToggle::setGrid(bool isGrid)
{
    static_cast<ToggleSegment *>(m_list)->setActive(!isGrid);
    static_cast<ToggleSegment *>(m_grid)->setActive(isGrid);
}

void DtViewToggle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(dtColor(kLine), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// --- stat card -----------------------------------------------------------------

DtStatCard::DtStatCard(const QString &title, const QString &value, const QString &subtitle, const QColor &accent,
                       QWidget *parent)
    : QWidget(parent), m_accent(accent), m_subtitle(new QLabel(subtitle, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 14);
    column->setSpacing(0);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setFont(dtFont(12));
    titleLabel->setStyleSheet(QStringLiteral("color:#677489;"));
    auto *valueLabel = new QLabel(value, this);
    valueLabel->setObjectName(QStringLiteral("value"));
    valueLabel->setFont(dtFont(26, 700));
    valueLabel->setStyleSheet(QStringLiteral("color:#1B1B1B;"));
    m_subtitle->setObjectName(QStringLiteral("subtitle"));
    m_subtitle->setFont(dtFont(12));
    m_subtitle->setStyleSheet(QStringLiteral("color:#585858;"));
    column->addWidget(titleLabel);
    column->addSpacing(6);
    column->addWidget(valueLabel);
    if (!subtitle.isEmpty()) {
        column->addSpacing(2);
        column->addWidget(m_subtitle);
    } else {
        m_subtitle->hide();
    }
}

bool DtStatCard::showsSubtitle() const
{
    return !m_subtitle->isHidden();
}

void DtStatCard::paintEvent(QPaintEvent *)
{
    // Paints in layers: white body, thin outline in the accent, then the thick top edge over both.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    p.fillPath(outline, Qt::white);
    p.setPen(QPen(m_accent, 1));
    p.drawPath(outline);
    // The thick top edge, following the rounded corners.
    p.save();
    // Clipping to the top 5 pixels and refilling the same outline gives the band the card's
    // rounded corners; a plain rectangle would stick out beyond them. The title's top margin of 16
    // keeps it clear of the band.
    p.setClipRect(QRectF(0, 0, width(), 5));
    p.fillPath(outline, m_accent);
    p.restore();
}
