/*
 * Builds the top bars of pages: a fixed bar whose title is cut to fit, and headers that shrink as
 * the page below them scrolls. For a header, scroll position, over-scroll pull and changes of
 * scroll range all end in updateHeight, which sets one fixed height; the resize that follows
 * places the content and toolbar and hands the new open ratio to the subclass. The view's own
 * resizes flow back through an event filter, so the header knows how much collapse a short page
 * can bear. Back buttons run the caller's handler when there is one and otherwise go through
 * closeCurrentPage.
 */
#include "app/lists/controls/custom_app_bar.h"

#include "platform/text/plain_labels.h"
#include "app/core/desktop_nav_controller.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/overscroll_stretch.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor kDarkIcon{0x1B, 0x1B, 0x1B};
const QColor kTitleGrey{0x2A, 0x2A, 0x2A};
const QColor kBackBlue{0x1E, 0x9B, 0xE1};

// Leaves the click unconnected; the caller wires it. The 40 pixel width is also what the bar
// reserves for a leading control when it balances a centred title, so change both together.
QToolButton *backArrow(const QColor &color, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    app_icon::setIcon(button, u"back"_s, 20, color);
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(u"Back"_s);
    button->setAccessibleName(u"Back"_s);
    button->setStyleSheet(u"QToolButton { border: none; }"_s);
    return button;
}

// The bar's title: one line, cut with "…" to the room the bar leaves it and
// then shown whole in its tooltip; text() keeps the whole title.
class AppBarTitleLabel : public QLabel
{
public:
    AppBarTitleLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
    {
        // Keeps QLabel from reading markup in a title, so its size hints match the plain text that
        // paintEvent draws.
        setTextFormat(Qt::PlainText);
        // Ignored takes the text's length out of the layout: the label gets the width left over
        // instead of pushing the actions aside.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    QString shownText() const
    {
        // Worked out from the current width on each call, so it agrees with what the next paint
        // draws, but means little before the bar is laid out.
        return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
    }

    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The tooltip is settled while painting because the cut depends on the width at that
        // moment. It is set only when it differs, so repaints do not keep sending tooltip change
        // events.
        const QString shown = shownText();
        const QString tip = shown == text() ? QString() : text();
        if (toolTip() != tip)
            setToolTip(tip);
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        style()->drawItemText(&painter, contentsRect(), int(alignment() | Qt::TextSingleLine), option.palette,
                              isEnabled(), shown, foregroundRole());
    }
};

} // namespace

void closeCurrentPage(QWidget *from)
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>()) {
        const QList<QWidget *> pages = nav->stackPages();
        // Only the top page may be closed this way: `from` has to be that page or lie inside it.
        // Otherwise a bar elsewhere would pop a page it does not belong to.
        if (!pages.isEmpty() && pages.last() && (pages.last() == from || pages.last()->isAncestorOf(from))) {
            // A page that took the place of the whole stack has nothing to
            // go back to: closing it returns to the home tabs.
            if (nav->canPop())
                nav->pop();
            else
                nav->closePage();
            // Without this return the router would go back as well, and one click would close two
            // pages.
            return;
        }
    }
    if (platform::Router *router = platform::Router::instance())
        router->back();
}

GreyScrollPage buildGreyScrollPage(QWidget *page, const QString &title, const QString &contentName)
{
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, QColor(0xF7F7F7));
    page->setPalette(pal);
    GreyScrollPage parts;
    // The page must not have a layout yet, as Qt does not install a second one on a widget.
    parts.outer = new QVBoxLayout(page);
    parts.outer->setContentsMargins(0, 0, 0, 0);
    parts.outer->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = title;
    bar.showBackButton = true;
    parts.outer->addWidget(new CustomAppBar(bar, page));

    // The scroll area and the content widget are made without a parent, so they belong to the
    // caller until it places them.
    parts.scroll = new QScrollArea;
    parts.scroll->setWidgetResizable(true);
    parts.scroll->setFrameShape(QFrame::NoFrame);
    parts.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parts.content = new QWidget;
    parts.content->setObjectName(contentName);
    // The name selector keeps the grey on this widget alone; a bare background rule would also
    // reach its children. The name therefore has to be usable as a style sheet id.
    parts.content->setStyleSheet(u"#%1{background:#F7F7F7;}"_s.arg(contentName));
    return parts;
}

qreal CustomAppBar::relativeLuminance(const QColor &color)
{
    // Undoes the sRGB curve before weighting, since the stored channel values are not linear in
    // light. Mid grey 128 gives about 0.216, not 0.5, so iconColor treats it as dark; for greys
    // its 0.5 limit falls between 187 and 188.
    const auto channel = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

CustomAppBar::CustomAppBar(Params params, QWidget *parent) : QWidget(parent), m_params(std::move(params))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);

    // A given leading control wins over showBackButton, and m_back then stays null, so
    // backButton() returns null for such a bar.
    if (m_params.leading) {
        m_leading = m_params.leading;
        m_leading->setParent(bar);
    } else if (m_params.showBackButton) {
        auto *back = backArrow(m_params.backArrowColor, bar);
        // The handler is looked up in m_params at the click, and `this` as context ends the
        // connection with the bar.
        connect(back, &QToolButton::clicked, this, [this] {
            if (m_params.onBackPressed)
                m_params.onBackPressed();
            else
                closeCurrentPage(this);
        });
        m_back = back;
        m_leading = back;
    }

    m_title = new AppBarTitleLabel(m_params.title, bar);
    AppTextStyle::text18StyleW500().withColor(kTitleGrey).applyTo(m_title);
    m_title->setAlignment(m_params.centerTitle ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);

    auto *actions = new QWidget(bar);
    auto *actionsRow = new QHBoxLayout(actions);
    actionsRow->setContentsMargins(0, 0, 0, 0);
    actionsRow->setSpacing(4);
    // The actions are coloured once, here. A transparent bar with no text colour should already
    // have its parent, or it judges its own palette; later changes of the page's background do not
    // recolour them.
    const QColor icons = iconColor();
    for (QWidget *action : std::as_const(m_params.actions)) {
        action->setParent(actions);
        QPalette palette = action->palette();
        // Both roles are set so that buttons and plain labels among the actions take the same
        // colour.
        palette.setColor(QPalette::ButtonText, icons);
        palette.setColor(QPalette::WindowText, icons);
        action->setPalette(palette);
        actionsRow->addWidget(action);
    }

    // A centred title stays centred on the bar: both sides take the same room.
    const int side = std::max({m_leading ? 40 : 0, actions->sizeHint().width(), m_params.centerTitle ? 40 : 0});
    auto *left = new QWidget(bar);
    auto *leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(0, 0, 0, 0);
    if (m_leading)
        leftRow->addWidget(m_leading);
    leftRow->addStretch(1);
    // Two actions of 40 with the spacing of 4 ask for 84, so the left side is fixed at 84 too,
    // although the back arrow needs only 40. With no actions both sides get 40. A title that is
    // not centred skips this and gains the room.
    if (m_params.centerTitle) {
        left->setFixedWidth(side);
        actions->setMinimumWidth(side);
    }
    row->addWidget(left);
    row->addWidget(m_title, 1);
    row->addWidget(actions);
    column->addWidget(bar);
    if (m_params.bottom) {
        m_params.bottom->setParent(this);
        column->addWidget(m_params.bottom);
    }
}

// Because textColor is given, iconColor returns it without judging the background. The back arrow
// does not follow it and keeps the default of backArrowColor.
CustomAppBar *CustomAppBar::secondary(const QString &title, SecondaryOptions options, QWidget *parent)
{
    Params params;
    params.title = title;
    params.actions = options.actions;
    params.centerTitle = options.centerTitle;
    params.elevation = options.elevation;
    params.onBackPressed = options.onBackPressed;
    params.showBackButton = options.showBackButton;
    params.backgroundColor = Qt::white;
    params.textColor = kDarkIcon;
    params.shadow = true;
    return new CustomAppBar(std::move(params), parent);
}

CustomAppBar *CustomAppBar::transparent(TransparentOptions options, QWidget *parent)
{
    Params params;
    params.title = options.title;
    params.actions = options.actions;
    params.centerTitle = options.centerTitle;
    params.leading = options.leading;
    params.showBackButton = options.showBackButton;
    params.textColor = options.textColor;
    params.backgroundColor = Qt::transparent;
    // Has to be an explicit zero: left empty, effectiveElevation would fall back to 0.5 and draw a
    // line, as shadow is on.
    params.elevation = 0;
    params.shadow = true;
    return new CustomAppBar(std::move(params), parent);
}

QColor CustomAppBar::iconColor() const
{
    if (m_params.textColor)
        return *m_params.textColor;
    QColor judged = m_params.backgroundColor;
    // Only a fully transparent colour is replaced by the page's. A half transparent one is judged
    // by its own red, green and blue, as relativeLuminance ignores alpha.
    if (judged.alpha() == 0)
        judged = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : palette().color(QPalette::Window);
    return relativeLuminance(judged) > 0.5 ? kDarkIcon : QColor(Qt::white);
}

void CustomAppBar::setTitle(const QString &title)
{
    m_params.title = title;
    m_title->setText(title);
}

QString CustomAppBar::shownTitle() const
{
    // The cast holds because the constructor makes m_title an AppBarTitleLabel and nothing
    // reassigns it.
    return static_cast<const AppBarTitleLabel *>(m_title)->shownText();
}

qreal CustomAppBar::effectiveElevation() const
{
    return m_params.shadow ? m_params.elevation.value_or(0.5) : 0.0;
}

QSize CustomAppBar::sizeHint() const
{
    // The vertical size policy is Fixed, so this hint decides the bar's height; a strip left out
    // here would be squeezed into the 56 pixels.
    const int bottom = m_params.bottom ? m_params.bottom->sizeHint().height() : 0;
    return QSize(QWidget::sizeHint().width(), kHeight + bottom);
}

void CustomAppBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_params.backgroundColor.alpha() > 0)
        painter.fillRect(rect(), m_params.backgroundColor);
    const qreal elevation = effectiveElevation();
    if (elevation > 0) {
        // A soft line of black at 45 %, deeper with the elevation.
        QColor shadow(0, 0, 0, qRound(255 * 0.45 * std::min<qreal>(1.0, elevation) * 0.35));
        // The alpha is 20 of 255 at the default elevation of 0.5 and 40 at 1; higher elevations
        // get no darker.
        painter.fillRect(QRect(0, height() - 1, width(), 1), shadow);
    }
}

qreal collapseRatio(qreal currentHeight, qreal expandedHeight)
{
    // With an expanded height of 256 the span is 200, so a height of 156 gives 100 / 200 = 0.5. A
    // header with no span counts as collapsed, which also avoids dividing by zero. Over-scrolled
    // heights stay at 1.
    const qreal span = expandedHeight - CustomAppBar::kHeight;
    if (span <= 0)
        return 0;
    return std::clamp((currentHeight - CustomAppBar::kHeight) / span, 0.0, 1.0);
}

QString collapsedTitle(const QString &title)
{
    // The limit applies before the dots are added, so a cut title is 18 characters long.
    return title.size() > 15 ? title.left(15) + u"..."_s : title;
}

CollapsingHeader::CollapsingHeader(qreal expandedHeight, QWidget *content, std::function<void()> onBack,
                                   const QList<QWidget *> &actions, QWidget *parent)
    : QWidget(parent), m_expanded(std::max<qreal>(expandedHeight, CustomAppBar::kHeight)), m_content(content)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The content may be null; resizeEvent and the subclasses check for that too.
    if (m_content)
        m_content->setParent(this);
    m_toolbar = new QWidget(this);
    m_toolbar->setFixedHeight(CustomAppBar::kHeight);
    auto *row = new QHBoxLayout(m_toolbar);
    row->setContentsMargins(8, 0, 8, 0);
    auto *back = backArrow(kBackBlue, m_toolbar);
    connect(back, &QToolButton::clicked, this, [this, onBack] {
        if (onBack)
            onBack();
        else
            closeCurrentPage(this);
    });
    m_back = back;
    row->addWidget(back);
    row->addStretch(1);
    for (QWidget *action : actions) {
        action->setParent(m_toolbar);
        row->addWidget(action);
    }
    // The header is not visible yet, so Qt holds the resize event back until it is shown, and the
    // pure virtual ratioChanged is not reached from here. The height itself applies at once, so
    // subclasses can read ratio() in their constructors.
    setFixedHeight(qRound(m_expanded));
}

void CollapsingHeader::followScroll(QScrollBar *bar)
{
    if (!bar)
        return;
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) { setScrollOffset(value); });
    // Qt puts a scroll area's bar inside a small container, so the area is the bar's grandparent.
    // For a bar standing alone the cast gives null: the offset is still followed, but this bar
    // adds no area to limit the collapse.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(bar->parentWidget() ? bar->parentWidget()->parentWidget()
                                                                               : nullptr))
        follow(area);
    // Takes over the present position, as a page already scrolled sends no valueChanged for it.
    setScrollOffset(bar->value());
}

void CollapsingHeader::setScrollOffset(qreal offset)
{
    // Kept unclamped: updateHeight limits it, and collapseAllowed compares it with the areas' own
    // scroll positions.
    m_offset = offset;
    updateHeight();
}

void CollapsingHeader::zoomOnOverscroll(QAbstractScrollArea *area)
{
    if (!area)
        return;
    // An area given twice would otherwise feed setStretch from two objects. Entries whose stretch
    // object is gone are skipped.
    for (const QPointer<OverscrollStretch> &followed : std::as_const(m_stretches))
        if (followed && followed->area() == area)
            return;
    auto *stretch = new OverscrollStretch(area, m_expanded / 2);
    stretch->setParent(this); // it follows the area for this header alone
    m_stretches.append(stretch);
    connect(stretch, &OverscrollStretch::stretchChanged, this, &CollapsingHeader::setStretch);
    follow(area);
}

void CollapsingHeader::follow(QAbstractScrollArea *area)
{
    // followScroll and zoomOnOverscroll may both bring the same area; a second entry would double
    // the rangeChanged connection.
    for (const Followed &followed : std::as_const(m_followed))
        if (followed.area == area)
            return;
    // The -1 marks an area whose view has not been resized under this header yet; collapseAllowed
    // leaves it out until eventFilter records a height.
    m_followed.append({area, -1});
    area->viewport()->installEventFilter(this);
    // A page whose content grows or shrinks may allow more or less collapse.
    connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateHeight(); });
}

bool CollapsingHeader::eventFilter(QObject *watched, QEvent *event)
{
    // The header's height changes at once, the view's only when the layout runs. Recording the
    // header's height at the view's own resize keeps the two as a matching pair for
    // collapseAllowed. The first resize counts in any case, later ones only when the view's height
    // changed. The event is passed on.
    if (event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        for (Followed &followed : m_followed)
            if (followed.area && followed.area->viewport() == watched
                && (followed.laidOutHeight < 0 || resize->size().height() != resize->oldSize().height()))
                followed.laidOutHeight = height();
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The height the content of `area` asks for, however tall its view is.
int contentHeight(const QAbstractScrollArea *area)
{
    const auto *scroll = qobject_cast<const QScrollArea *>(area);
    // Elsewhere the range plus one view is the full length. A resizable scroll area stretches
    // short content to fill the view, so that sum would report the view's height and the content
    // would seem to grow as the header collapses.
    if (!scroll || !scroll->widget() || !scroll->widgetResizable())
        return area->verticalScrollBar()->maximum() + area->viewport()->height();
    const QWidget *content = scroll->widget();
    // An explicit minimum height takes precedence over the hint, and wrapped content may need more
    // than either at the view's present width.
    int height = content->minimumHeight() > 0 ? content->minimumHeight() : content->minimumSizeHint().height();
    if (content->hasHeightForWidth())
        height = std::max(height, content->heightForWidth(area->viewport()->width()));
    return height;
}

} // namespace

qreal CollapsingHeader::collapseAllowed() const
{
    const qreal span = m_expanded - CustomAppBar::kHeight;
    // The area the offset comes from: the shown one at that offset, else
    // the shown one.
    const Followed *current = nullptr;
    // The first visible area that has been laid out is the fallback; one standing at the header's
    // offset replaces it, and if several do, the last wins. This matters with one area per tab,
    // where hidden tabs must not limit the collapse.
    for (const Followed &followed : m_followed) {
        if (!followed.area || !followed.area->isVisible() || followed.laidOutHeight < 0)
            continue;
        if (!current || followed.area->verticalScrollBar()->value() == qRound(m_offset))
            current = &followed;
    }
    // With no usable area there is nothing to protect, so the header may collapse fully.
    if (!current)
        return span;
    // The header's collapse lengthens the view by as much as it shortens
    // the scroll range. On a page shorter than view and header together,
    // collapsing all the way would leave the range short of the offset that
    // asked for it, and the two would chase each other: the position snaps
    // back and the end is out of reach. Half the range the open header
    // leaves is what the page can give: scrolled there, the header has
    // collapsed as far and the content's end shows.
    const QAbstractScrollArea *area = current->area;
    // The view is as much taller than it is under the open header as the
    // header was shorter when it was laid out.
    const int openView = area->viewport()->height() - (qRound(m_expanded) - current->laidOutHeight);
    // Say the header opens to 256, was laid out at 156, and the view is 500 high: under the open
    // header it would be 500 - 100 = 400. Content of 480 leaves a range of 80, so 40 is allowed.
    // Scrolled by 40 the header is 216, the view 440 and the range exactly 40, so the end is
    // reached and holds. Content of 900 would give 250, capped at the span of 200.
    const qreal openRange = std::max(0, contentHeight(area) - openView);
    return std::clamp(std::floor(openRange / 2), qreal(0), span);
}

void CollapsingHeader::setStretch(qreal stretch)
{
    m_stretch = std::max<qreal>(0, stretch);
    updateHeight();
}

void CollapsingHeader::updateHeight()
{
    // For a header of 256 on a long page, an offset of 50 gives 206; at offset 0 a pull of 30
    // gives 286. A stretch left over while the page is scrolled down is ignored.
    const qreal collapse = std::min(std::max<qreal>(0, m_offset), collapseAllowed());
    qreal height = std::clamp(m_expanded - collapse, qreal(CustomAppBar::kHeight), m_expanded);
    if (m_offset <= 0)
        height += m_stretch; // pulled past the top: the open header grows
    // This may resize the view and change its range, which calls updateHeight again. That ends
    // once the height comes out the same, as setting an unchanged fixed height does nothing.
    setFixedHeight(qRound(height));
}

qreal CollapsingHeader::contentZoom() const
{
    // Never below 1: a collapsing header hides its content by moving it, not by shrinking it.
    return std::max<qreal>(1, height() / m_expanded);
}

void CollapsingHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_content) {
        // The content keeps its open size and slides up behind the bar;
        // over-scrolled, it grows from its centre with the header.
        const qreal zoom = contentZoom();
        // For a header of 256 and a width of 400, a height of 320 gives zoom 1.25: the content is
        // 500 wide at x = -50 and 320 high at y = 0. Collapsed to 156, it keeps 400 by 256 and
        // moves to y = -100.
        const int w = qRound(width() * zoom);
        const int h = qRound(m_expanded * zoom);
        m_content->setGeometry((width() - w) / 2, height() - h, w, h);
        m_content->lower();
    }
    m_toolbar->setGeometry(0, 0, width(), CustomAppBar::kHeight);
    // The toolbar goes on top so that the back button and actions stay clickable over the content.
    m_toolbar->raise();
    // Comes last because the subclasses place their titles by the toolbar's width, which has just
    // been set.
    ratioChanged(ratio());
}

void CollapsingHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

CustomSliverAppBar::CustomSliverAppBar(const QString &title, qreal expandedHeight, QWidget *headerContent,
                                       const QList<QWidget *> &actions, std::function<void()> onBack, QWidget *parent)
    : CollapsingHeader(expandedHeight, headerContent, std::move(onBack), actions, parent)
{
    m_title = platform::plainLabel(collapsedTitle(title), toolbar());
    AppTextStyle::text16StyleW600().withColor(kTitleGrey).applyTo(m_title);
    m_title->setAlignment(Qt::AlignCenter);
    // The label is made after the actions and lies above them where they overlap, so clicks have
    // to pass through it.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sets the starting state, which the base constructor cannot do: while it runs, this class's
    // override is not in place yet.
    ratioChanged(ratio());
}

bool CustomSliverAppBar::showsTitle() const
{
    return ratio() < 0.5;
}

QString CustomSliverAppBar::shownTitle() const
{
    return showsTitle() ? m_title->text() : QString();
}

void CustomSliverAppBar::ratioChanged(qreal t)
{
    // Guards against a call that comes before the constructor has stored the label.
    if (!m_title)
        return;
    m_title->setVisible(t < 0.5);
    // Equal margins of 56 keep the title centred on the bar and clear of the back arrow, which
    // ends at 8 + 40 = 48. A bar 400 wide leaves it 288.
    m_title->setGeometry(56, 0, std::max(0, toolbar()->width() - 112), CustomAppBar::kHeight);
    // Collapsed, the bar is solid: the header content under it never shows
    // through the short title.
    if (!toolbar()->autoFillBackground()) {
        QPalette palette = toolbar()->palette();
        palette.setColor(QPalette::Window, Qt::white);
        toolbar()->setPalette(palette);
    }
    // Uses the same limit as the title, strictly below 0.5, so the two switch together; showsTitle
    // has to keep that limit as well. While open, the toolbar is unfilled and the content shows
    // behind it.
    toolbar()->setAutoFillBackground(t < 0.5);
}

ExpandedCustomAppBar::ExpandedCustomAppBar(Person person, qreal expandedHeight, QWidget *headerContent,
                                           const QList<QWidget *> &actions, std::function<void()> onBack,
                                           QWidget *parent)
    : CollapsingHeader(expandedHeight, headerContent, std::move(onBack), actions, parent), m_person(std::move(person))
{
    m_titleRow = new QWidget(toolbar());
    auto *row = new QHBoxLayout(m_titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    CircularCommonWidget::Params avatar;
    avatar.radius = 15;
    avatar.name = m_person.name;
    avatar.imageUrl = m_person.imageUrl;
    row->addWidget(new CircularCommonWidget(avatar, m_titleRow));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(4);
    m_name = platform::plainLabel(collapsedTitle(m_person.name), m_titleRow);
    AppTextStyle::text14StyleW600().withColor(kTitleGrey).applyTo(m_name);
    nameRow->addWidget(m_name);
    if (m_person.verified)
        nameRow->addWidget(dtGlyphView(DtGlyph::Verified, kBackBlue, 14, m_titleRow));
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    auto *email = platform::plainLabel(m_person.email, m_titleRow);
    AppTextStyle::text10StyleW400().withColor(widget_style::kHintGrey).applyTo(email);
    texts->addWidget(email);
    row->addLayout(texts, 1);
    m_titleRow->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (content()) {
        auto *fade = new QGraphicsOpacityEffect(content());
        // The content takes ownership of the effect, and any effect it had before is deleted,
        // since a widget holds just one.
        content()->setGraphicsEffect(fade);
    }
    ratioChanged(ratio());
}

bool ExpandedCustomAppBar::showsTitle() const
{
    return ratio() < 0.5;
}

QString ExpandedCustomAppBar::shownName() const
{
    return showsTitle() ? m_name->text() : QString();
}

qreal ExpandedCustomAppBar::contentOpacity() const
{
    return m_opacity;
}

void ExpandedCustomAppBar::ratioChanged(qreal t)
{
    if (!m_titleRow)
        return;
    m_titleRow->setVisible(t < 0.5);
    m_titleRow->setGeometry(52, 6, std::max(0, toolbar()->width() - 104), CustomAppBar::kHeight - 12);
    // The opacity is the ratio itself, so at half open the content is at 0.5 and the compact row
    // is still hidden. It is stored even without content, so contentOpacity() stays meaningful.
    m_opacity = t;
    if (content())
        if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(content()->graphicsEffect()))
            fade->setOpacity(t);
}
