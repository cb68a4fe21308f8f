/*
 * Shows the customisation index: a search bar above a scrolling column of sections that fold open
 * to reveal tiles. The search text goes to the controller, and a change of filteredSections makes
 * the screen rebuild its sections. A click on a header toggles the title in expandedSections, and
 * each section follows that list by turning its arrow and fading its tiles. The open state thus
 * lives in the controller and survives a rebuild. A click on a tile opens the page of its list as
 * a sheet over the window.
 */
#include "app/integrations/customization/customization_screen.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/integrations/customization/customization_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/customization/sub_category_controller.h"
#include "app/lists/customization/ui/small/sub_category_page.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/clock/clock.h"
#include "platform/overlay/overlay_host.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVariantAnimation>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A module's symbol as an icon of the assets.
QString customizationSymbolAsset(const QString &symbol)
{
    if (symbol == u"contacts")
        return u"assets/svg/contacts.svg"_s; // an address book
    if (symbol == u"money")
        return u"assets/svg/money.svg"_s;
    if (symbol == u"task")
        return u"assets/svg/task.svg"_s;
    // With no asset for the symbol, as for "person", the header draws its person glyph instead.
    return {};
}

// Opens `page` over the whole window; its app bar's back arrow closes it
// again, back on this index.
void customizationPushPage(QWidget *context, QWidget *page)
{
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    if (!host) {
        // The page was handed over to this function, so it is deleted when there is no host to
        // show it.
        delete page;
        return;
    }
    if (auto *bar = page->findChild<CustomAppBar *>(); bar && bar->backButton()) {
        QAbstractButton *back = bar->backButton();
        // Drops every connection the bar has made to this click, or its own action would run along
        // with the closing of the layer. It has to come before the connect below, which it would
        // otherwise undo.
        QObject::disconnect(back, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(back, &QAbstractButton::clicked, page, [page] {
            if (auto *over = platform::OverlayHost::of(page))
                over->closeLayerOf(page);
        });
    }
    // The sheet gets the full height of the window, which makes it look like a page of its own.
    page->setFixedHeight(host->window()->height());
    platform::SheetOptions options;
    options.barrier.dismissible = false;
    options.durationMs = 0;
    host->showSheet(page, options);
}

// The round arrow of a module's header, turned by `turn` (0 … 0.5).
class CustomizationArrow : public QWidget
{
public:
    CustomizationArrow() { setFixedSize(24, 24); }
    void setTurn(qreal turn)
    {
        m_turn = turn;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moving the origin to the centre first makes the glyph turn in place. A turn of 0.5 is
        // 180 degrees, so the down chevron then points up.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(m_turn * 360.0);
        paintDtGlyph(painter, QRectF(-10, -10, 20, 20), DtGlyph::ChevronDown, widget_style::kHintGrey);
    }

private:
    qreal m_turn = 0;
};

// A button whose content is laid out as child widgets. The labels and the arrow don't handle mouse
// presses, so a click on them reaches the button. The arrow is passed in because the section has
// to turn it later.
class CustomizationHeader : public PaintedTextButton
{
public:
    CustomizationHeader(const CustomizationSectionData &section, QWidget *arrow)
    {
        setObjectName(u"customizationSectionHeader"_s);
        setCursor(Qt::PointingHandCursor);
        setLabel(section.title);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        auto *badge = new QLabel;
        badge->setFixedSize(36, 36);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(u"background:#E3F2FD;border-radius:18px;"_s);
        const QString asset = customizationSymbolAsset(section.icon);
        if (!asset.isEmpty()) {
            badge->setPixmap(app_icon::pixmap(app_icon::nameOf(asset), 18, widget_style::kBrandBlue));
            app_icon::markIcon(badge, app_icon::nameOf(asset));
        } else {
            badge->setPixmap(dtGlyphIcon(DtGlyph::Person, widget_style::kBrandBlue, 18).pixmap(18, 18));
        }
        row->addWidget(badge);
        auto *title = new QLabel(section.title);
        title->setFont(widget_style::uiFont(15, 600));
        title->setStyleSheet(u"color:#1E293B;"_s);
        row->addWidget(title, 1);
        row->addWidget(arrow);
    }

protected:
    // The children draw everything, so the painting of the base class is replaced with nothing.
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

CustomizationTile::CustomizationTile(const CustomizationItem &item, QWidget *parent) : PaintedTextButton(parent)
{
    setObjectName(u"customizationTile"_s);
    setLabel(item.title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_icon = app_icon::nameOf(item.icon);
    // `item` is captured by value, since the constructor's reference may be gone by the time of a
    // click.
    connect(this, &QAbstractButton::clicked, this, [this, item] {
        customizationPushPage(this, new SubCategoryPage(item.subCategory, item.category));
    });
}

QSize CustomizationTile::sizeHint() const
{
    // The vertical policy is Fixed, so 52 is the tile's height in the layout; the width of 320 is
    // just a wish, and the tile expands with the column.
    return {320, 52};
}

void CustomizationTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred vertically: in a height of 52 the square begins at (52 - 30) / 2 = 11.
    const QRectF square(14, (height() - 30) / 2.0, 30, 30);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF1, 0xF5, 0xF9));
    painter.drawRoundedRect(square, 8, 8);
    if (!m_icon.isEmpty())
        app_icon::paint(painter, QRectF(square.center().x() - 8, square.center().y() - 8, 16, 16), m_icon, widget_style::kHintGrey);
    painter.setPen(widget_style::kSlate900);
    // Set before fontMetrics() is read below, so that the text is shortened by the measures of the
    // font it is drawn in.
    painter.setFont(widget_style::uiFont(14, 500));
    // The square ends at 14 + 30 = 44, and the text starts 12 after it. The 40 on the right keeps
    // it clear of the chevron, which begins 34 from the edge. A tile 320 wide leaves 320 - 56 - 40
    // = 224 for the label.
    const QRect textBox(56, 0, width() - 56 - 40, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
    paintDtGlyph(painter, QRectF(width() - 34, (height() - 18) / 2.0, 18, 18), DtGlyph::ChevronRight,
                 widget_style::kSlate400);
    painter.setPen(QPen(widget_style::kBorder, 1));
    // The half pixel puts the line on the middle of the bottom pixel row; on a whole coordinate
    // antialiasing would smear it over two rows.
    painter.drawLine(QPointF(14, height() - 0.5), QPointF(width() - 14, height() - 0.5));
}

CustomizationSection::CustomizationSection(const CustomizationSectionData &section, CustomizationController &ctrl,
                                           QWidget *parent)
    : QWidget(parent), m_title(section.title), m_ctrl(ctrl)
{
    setObjectName(u"customizationSection"_s);
    // A QWidget subclass draws the background and border of a style sheet only with this
    // attribute. The selector by object name keeps the border off the children.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#customizationSection{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(0);
    auto *arrow = new CustomizationArrow;
    // follow() casts this pointer back to CustomizationArrow, so no other kind of widget may be
    // stored in it.
    m_arrow = arrow;
    auto *header = new CustomizationHeader(section, arrow);
    m_header = header;
    // The click changes just the controller's list; the section itself moves when its watch on
    // that list calls follow().
    connect(header, &QAbstractButton::clicked, this, [this] { m_ctrl.toggleSection(m_title); });
    column->addWidget(header);
    m_items = new QWidget;
    auto *items = new QVBoxLayout(m_items);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(0);
    for (const CustomizationItem &item : section.items)
        items->addWidget(new CustomizationTile(item));
    m_fade = new QGraphicsOpacityEffect(m_items);
    m_items->setGraphicsEffect(m_fade);
    column->addWidget(m_items);
    m_ctrl.expandedSections.watch(this, [this] { follow(true); });
    // Takes over the current state without animation, so a section built while its title is in the
    // list appears open.
    follow(false);
}

// Brings the section in line with expandedSections. A change of that list concerns every section,
// so an animated call returns early when this title's state is the same. The call without
// animation goes through regardless, because the arrow, the opacity and the visibility still need
// their first values.
void CustomizationSection::follow(bool animate)
{
    const bool open = m_ctrl.expandedSections.values().contains(m_title);
    if (open == m_open && animate)
        return;
    m_open = open;
    // An animation stopped before its end doesn't emit finished(), so its clean-up is done here,
    // and two animations never drive the section together.
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    // Starts from where the arrow stands now, so a click during the animation reverses it without
    // a jump: a turn of 0.2 gives 0.4, and the fade goes on from there.
    const qreal from = m_turn / 0.5;
    const qreal to = open ? 1.0 : 0.0;
    // One fraction, 0 for closed and 1 for open, drives both the arrow and the opacity. The lambda
    // captures only `this`, so the handlers below can keep copies of it after follow() has
    // returned.
    auto apply = [this](qreal t) {
        m_turn = 0.5 * t;
        static_cast<CustomizationArrow *>(m_arrow)->setTurn(m_turn);
        m_fade->setOpacity(t);
        // At rest the lists are drawn plainly.
        m_fade->setEnabled(t > 0 && t < 1);
    };
    if (!animate) {
        apply(to);
        m_items->setVisible(open);
        return;
    }
    // Needed in both directions: the tiles must be visible to fade in, and must stay visible while
    // they fade out. The finished handler hides them after closing.
    m_items->setVisible(true);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kAnimationMs);
    m_animation->setStartValue(from);
    m_animation->setEndValue(to);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [apply](const QVariant &value) { apply(value.toReal()); });
    // Applies the exact end value, then releases the animation with deleteLater(), because it is
    // the sender of the signal being handled. Clearing m_animation keeps the next follow() from
    // touching it.
    connect(m_animation, &QVariantAnimation::finished, this, [this, apply, to] {
        apply(to);
        m_items->setVisible(m_open);
        m_animation->deleteLater();
        m_animation = nullptr;
    });
    platform::Clock::startAnimation(m_animation);
}

CustomizationScreen::CustomizationScreen(QWidget *parent)
    : QWidget(parent), m_ctrl(CustomizationController::findOrRegister())
{
    setObjectName(u"CustomizationScreen"_s);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(background);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBar({.title = u"Customization"_s, .showBackButton = true, .centerTitle = true}, this));
    auto *searchRow = new QWidget(this);
    auto *searchLayout = new QVBoxLayout(searchRow);
    searchLayout->setContentsMargins(16, 12, 16, 4);
    searchLayout->addWidget(new InlineSearchBar(
        m_ctrl.searchController, [this](const QString &text) { m_ctrl.onSearchChanged(text); }, u"Search"_s, {}, false));
    column->addWidget(searchRow);
    auto *content = new QWidget;
    content->setObjectName(u"customizationList"_s);
    content->setStyleSheet(u"#customizationList{background:#F8FAFC;}"_s);
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(16, 8, 16, 16);
    m_list->setSpacing(12);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the width of the viewport, so there is nothing to scroll sideways and the
    // tiles shorten long labels instead.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    m_ctrl.filteredSections.watch(this, [this] { rebuild(); });
    rebuild();
}

QList<CustomizationSection *> CustomizationScreen::sections() const
{
    QList<CustomizationSection *> out;
    // The layout ends with a stretch, whose widget() is null; the cast passes the null on and the
    // entry is skipped.
    for (int i = 0; i < m_list->count(); ++i) {
        if (auto *section = qobject_cast<CustomizationSection *>(m_list->itemAt(i)->widget()))
            out.append(section);
    }
    return out;
}

void CustomizationScreen::rebuild()
{
    const ColumnChange change(m_list); // the new sections show at once, the place held
    while (QLayoutItem *item = m_list->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // The widget stays a child of the content until the event loop deletes it, so it is
            // hidden now to keep it from showing among the new sections. Deletion is deferred
            // because a rebuild may start from a signal that is still being handled.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() gives the layout item to the caller, and deleting it doesn't delete its widget.
        delete item;
    }
    for (const CustomizationSectionData &section : m_ctrl.filteredSections.values())
        m_list->addWidget(new CustomizationSection(section, m_ctrl));
    // The loop above removed the old stretch too. Without a new one, a few sections would spread
    // over the height instead of staying at the top.
    m_list->addStretch(1);
}
