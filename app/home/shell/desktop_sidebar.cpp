/*
 * Paints and runs the desktop's left navigation column. rebuild turns the role's sections into
 * item widgets and connects their clicks to open or openWorkflow, which switch a home tab, replace
 * the stacked page or show the delete dialog. Role changes rebuild the column, while tab and route
 * changes only refresh the highlights. Fold states are kept in DesktopSidebar and not in the
 * widgets, because a rebuild replaces those. The foldable parts report each change through
 * expandedChanged so that the stored state keeps up.
 */
#include "app/home/shell/desktop_sidebar.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "platform/clock/clock.h"

#include "app/auth/access/access_controller.h"
#include "app/auth/account/account_controller.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/svg_gen_image.h"
#include "app/home/shell/bottom_nav_controller.h"
#include "app/home/shell/desktop_dialogs.h"
#include "app/home/shell/main_tabs.h"
#include "app/home/shell/shell_pages.h"
#include "app/ui_kit/overlay/overlay_look.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;
using widget_style::uiFont;

namespace {

const QColor kAccent{0x21, 0x96, 0xF3};
const QColor kIconGrey{0x6C, 0x75, 0x7D};
const QColor kLabelGrey{0x49, 0x50, 0x57};
const QColor kDestructive{0xDB, 0x00, 0x00};
const QColor kCollapsedGrey{0xAD, 0xB5, 0xBD};
const QColor kRule{0xE9, 0xEC, 0xEF};

// Taken off on both sides of the column: the size hints of the items use kWidth minus 20, and the
// column layout uses the same margin.
constexpr int kSideMargin = 10;

// Runs `animation` from `start` to `end` over `msecs`, taking over from a
// run still going.
void runAnimation(QVariantAnimation *animation, qreal start, qreal end, int msecs)
{
    // Stopping in mid-run does not emit finished, so the end handler of the interrupted run is not
    // called. Callers pass the current value as start, which lets a reversed animation go on from
    // where it was.
    animation->stop();
    animation->setDuration(msecs);
    animation->setStartValue(start);
    animation->setEndValue(end);
    platform::Clock::startAnimation(animation);
}

} // namespace

// --- SidebarItem --------------------------------------------------------------

SidebarItem::SidebarItem(const QString &iconPath, const QString &label, bool destructive, QWidget *parent)
    : PaintedTextButton(parent)
    , m_icon(iconPath)
    , m_destructive(destructive)
{
    setLabel(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // Reachable with the Tab key, while a mouse click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

void SidebarItem::setActive(bool active)
{
    // A destructive item is never active, whatever the caller asks, so it keeps its red and its
    // normal weight.
    active = active && !m_destructive;
    if (m_active == active)
        return;
    m_active = active;
    update();
}

void SidebarItem::setInkOnly(bool inkOnly)
{
    // Ink only means the active colour for icon and label without the tinted background and the
    // bold font.
    m_inkOnly = inkOnly;
    update();
}

void SidebarItem::setArrow(bool shown, qreal turns)
{
    // The turns are fractions of a full rotation: 0 leaves the arrow pointing down and 0.5 points
    // it up.
    m_arrow = shown;
    m_turns = turns;
    update();
}

QSize SidebarItem::sizeHint() const
{
    return {DesktopSidebar::kWidth - 2 * kSideMargin, kHeight};
}

void SidebarItem::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarItem::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Two pixels are left free above and below, so the backgrounds of neighbouring items are four
    // pixels apart. The active tint takes precedence over the hover grey, but an ink-only item
    // still shows hover.
    const QRectF box = QRectF(rect()).adjusted(0, 2, 0, -2);
    QPainterPath background;
    background.addRoundedRect(box, 8, 8);
    if (m_active && !m_inkOnly)
        p.fillPath(background, widget_style::withOpacity(kAccent, 0.10));
    else if (m_hovered)
        p.fillPath(background, QColor(0xF1, 0xF3, 0xF5));

    // The destructive colour is tested first, then the active one, then the two greys, which
    // differ for icon and label.
    const QColor iconColor = m_destructive ? kDestructive : m_active ? kAccent : kIconGrey;
    const QColor labelColor = m_destructive ? kDestructive : m_active ? kAccent : kLabelGrey;
    constexpr int iconSize = 18;
    const QRectF iconBox(12, (height() - iconSize) / 2.0, iconSize, iconSize);
    if (!m_icon.isEmpty())
        app_icon::paint(p, iconBox, app_icon::nameOf(m_icon), iconColor);

    const int textLeft = 12 + iconSize + 12;
    // The arrow box starts 30 pixels from the right edge, so 34 leaves a gap of four. At a width
    // of 200 the text runs from 42 to 166 with an arrow and to 190 without.
    const int textRight = width() - (m_arrow ? 34 : 10);
    p.setFont(uiFont(14, m_active && !m_inkOnly ? 600 : 400));
    p.setPen(labelColor);
    // On a very narrow item the right end could fall left of the text start; the lower bound of 0
    // avoids a negative width.
    const QRect textBox(textLeft, 0, std::max(0, textRight - textLeft), height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));

    if (m_arrow) {
        const QRectF arrowBox(width() - 30, (height() - 16) / 2.0, 16, 16);
        // Moves the origin to the arrow's centre so that it turns in place. The transform is not
        // undone, so the arrow has to remain the last thing painted.
        p.translate(arrowBox.center());
        p.rotate(180.0 * 2 * m_turns);
        p.translate(-arrowBox.center());
        app_icon::paint(p, arrowBox, u"arrow_down"_s, labelColor);
    }
}

// --- SidebarSectionView ---------------------------------------------------------

class SidebarSectionView::Header : public QAbstractButton
{
public:
    Header(const QString &title, QWidget *parent)
        : QAbstractButton(parent)
        , m_turn(new QVariantAnimation(this))
    {
        // Capitals are for display only; the accessible name keeps the title as written.
        setText(title.toUpper());
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(34);
        connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_turns = value.toReal();
            update();
        });
    }

    // Ink and glow change at once with m_expanded, and only the arrow is animated. It starts from
    // m_turns, so a click during a turn reverses it without a jump.
    void setExpanded(bool expanded, bool animate)
    {
        m_expanded = expanded;
        const qreal end = expanded ? 0.5 : 0.0;
        if (animate) {
            runAnimation(m_turn, m_turns, end, 250);
        } else {
            // A turn still running would overwrite m_turns with its next value, so it is stopped
            // before the end position is set.
            m_turn->stop();
            m_turns = end;
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = m_expanded ? kAccent : kCollapsedGrey;
        if (m_expanded) {
            QLinearGradient glow(0, 0, width(), 0);
            glow.setColorAt(0, widget_style::withOpacity(kAccent, 0.08));
            glow.setColorAt(1, widget_style::withOpacity(kAccent, 0.0));
            p.fillRect(rect(), glow);
            p.fillRect(QRectF(0, 6, 2, height() - 12), kAccent);
        }
        QFont font = uiFont(11, 600);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        p.setFont(font);
        p.setPen(ink);
        // The text ends at width minus 30, two pixels before the arrow box.
        p.drawText(QRect(14, 0, width() - 44, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        const QRectF arrowBox(width() - 28, (height() - 14) / 2.0, 14, 14);
        // The arrow points down when folded and up when open.
        p.translate(arrowBox.center());
        p.rotate(360.0 * m_turns);
        p.translate(-arrowBox.center());
        app_icon::paint(p, arrowBox, u"arrow_down"_s, ink);
    }

private:
    QVariantAnimation *m_turn;
    // Half a turn is the position of an open section and so agrees with the initial m_expanded.
    qreal m_turns = 0.5;
    bool m_expanded = true;
};

SidebarSectionView::SidebarSectionView(const QString &title, bool expanded, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_expanded(expanded)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 2);
    column->setSpacing(2);
    m_header = new Header(title, this);
    // Set without animation, so a section built again after a role change appears in its
    // remembered state at once.
    m_header->setExpanded(expanded, false);
    column->addWidget(m_header);
    m_body = new QWidget(this);
    m_entries = new QVBoxLayout(m_body);
    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->setSpacing(0);
    column->addWidget(m_body);
    m_body->setVisible(expanded);

    m_fade = new QGraphicsOpacityEffect(m_body);
    // Qt's default opacity for this effect is 0.7, so full opacity is set for the first fold to
    // start from.
    m_fade->setOpacity(1.0);
    // The effect is on only while a fade runs; at rest the entries are painted directly instead of
    // through an offscreen picture.
    m_fade->setEnabled(false);
    m_body->setGraphicsEffect(m_fade);
    m_fadeAnimation = new QVariantAnimation(this);
    connect(m_fadeAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_fade->setOpacity(value.toReal()); });
    // Reads m_expanded at the end of the run and does not rely on the direction it started with.
    // The body is hidden here and not in toggle, since hiding it earlier would cut off the
    // fade-out.
    connect(m_fadeAnimation, &QVariantAnimation::finished, this, [this] {
        m_fade->setEnabled(false);
        m_body->setVisible(m_expanded);
    });
    connect(m_header, &QAbstractButton::clicked, this, &SidebarSectionView::toggle);
}

QAbstractButton *SidebarSectionView::header() const
{
    return m_header;
}

void SidebarSectionView::addEntry(QWidget *entry)
{
    m_entries->addWidget(entry);
}

void SidebarSectionView::toggle()
{
    m_expanded = !m_expanded;
    m_header->setExpanded(m_expanded, true);
    // The effect must be on before the animation starts, or the opacity values would have no
    // visible result.
    m_fade->setEnabled(true);
    if (m_expanded)
        m_body->setVisible(true);
    // The entries fade in after showing, and hide once faded out.
    runAnimation(m_fadeAnimation, m_fade->opacity(), m_expanded ? 1.0 : 0.0, 220);
    // The sidebar stores this under the section title and passes it back when it builds the
    // section again.
    emit expandedChanged(m_expanded);
}

// --- WorkflowListRow ------------------------------------------------------------

WorkflowListRow::WorkflowListRow(const ActiveWorkflow &workflow, QWidget *parent)
    : PaintedTextButton(workflow.name.value_or(QString()), parent)
{
    const QString name = label();
    // For the name "Invoice review" the badge shows "I", the row shows "Invoice" and the tooltip
    // holds the whole name. A workflow without a name gives empty texts.
    m_initial = name.left(1).toUpper();
    m_shortName = name.section(u' ', 0, 0);
    setToolTip(name);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize WorkflowListRow::sizeHint() const
{
    return {DesktopSidebar::kWidth - 2 * kSideMargin, 36};
}

void WorkflowListRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0, 2, 0, -2), 8, 8);
        p.fillPath(path, QColor(0xF1, 0xF3, 0xF5));
    }
    const QRectF badge(30, (height() - 22) / 2.0, 22, 22);
    QPainterPath circle;
    circle.addEllipse(badge);
    p.fillPath(circle, widget_style::withOpacity(kAccent, 0.12));
    p.setPen(kAccent);
    p.setFont(uiFont(11, 700));
    p.drawText(badge, Qt::AlignCenter, m_initial);
    p.setPen(kLabelGrey);
    p.setFont(uiFont(13));
    // The badge ends at 52, so the text starts at 62 and ends at width minus 30, four pixels
    // before the arrow.
    const QRect textBox(int(badge.right()) + 10, 0, width() - int(badge.right()) - 40, height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(m_shortName, Qt::ElideRight, textBox.width()));
    app_icon::paint(p, QRectF(width() - 26, (height() - 14) / 2.0, 14, 14), u"arrow_right_small"_s, kIconGrey);
}

// --- WorkflowAgentExpandable ----------------------------------------------------

WorkflowAgentExpandable::WorkflowAgentExpandable(const SidebarEntry &group, AccountController *account,
                                                 bool expanded, QWidget *parent)
    : QWidget(parent)
    , m_group(group)
    , m_account(account)
    , m_expanded(expanded)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new SidebarItem(group.icon, group.label, false, this);
    column->addWidget(m_header);
    connect(m_header, &QAbstractButton::clicked, this, &WorkflowAgentExpandable::toggle);

    m_body = new QWidget(this);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(14, 0, 0, 0);
    body->setSpacing(0);
    for (const SidebarEntry &child : group.children) {
        auto *item = new SidebarItem(child.icon, child.label, false, m_body);
        body->addWidget(item);
        // m_children keeps the order of m_group.children; setRouteKey pairs the two by index, so
        // they must be filled alike.
        m_children.append(item);
        // The child is captured by copy because the loop variable refers into the constructor's
        // argument. Opening the page is left to the sidebar, which receives the signal.
        connect(item, &QAbstractButton::clicked, this, [this, child] { emit entryChosen(child); });
    }
    m_divider = new QWidget(m_body);
    auto *dividerRow = new QHBoxLayout(m_divider);
    dividerRow->setContentsMargins(12, 8, 8, 4);
    auto *dividerLabel = new QLabel(u"WORKFLOWS"_s, m_divider);
    dividerLabel->setFont(uiFont(10, 600));
    dividerLabel->setStyleSheet(u"color: #ADB5BD;"_s);
    dividerRow->addWidget(dividerLabel);
    auto *line = new QFrame(m_divider);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #E9ECEF;"_s);
    dividerRow->addWidget(line, 1, Qt::AlignVCenter);
    body->addWidget(m_divider);
    // The rows have a container of their own, so rebuildRows can empty that layout without
    // touching the fixed children and the divider.
    auto *rows = new QWidget(m_body);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    body->addWidget(rows);
    column->addWidget(m_body);

    m_fade = new QGraphicsOpacityEffect(m_body);
    m_fade->setEnabled(false);
    m_body->setGraphicsEffect(m_fade);
    m_arrowAnimation = new QVariantAnimation(this);
    // One value from 0 to 1 drives both parts: at 0.5 the arrow has made a quarter turn and the
    // body is half opaque. m_progress keeps it as the start for a reversal.
    connect(m_arrowAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const qreal t = value.toReal();
        m_progress = t;
        m_header->setArrow(true, 0.5 * t);
        m_fade->setOpacity(t);
    });
    // Visibility needs no handling here, unlike in SidebarSectionView, because applyExpanded has
    // already set it.
    connect(m_arrowAnimation, &QVariantAnimation::finished, this, [this] { m_fade->setEnabled(false); });

    if (m_account)
        m_account->activeWorkflows.watch(this, [this] { rebuildRows(); });
    // The first fill is done by hand, as the watch covers later changes and is absent without an
    // account.
    rebuildRows();
    applyExpanded(false);
}

void WorkflowAgentExpandable::setRouteKey(const QString &routeKey)
{
    m_routeKey = routeKey;
    // The empty third argument stands in for the tab key, so the children are matched with no
    // current tab. The second bound guards against lists of unequal length.
    for (qsizetype i = 0; i < m_children.size() && i < m_group.children.size(); ++i)
        m_children.at(i)->setActive(sidebar::isActive(m_group.children.at(i), routeKey, {}));
    // A workflow route opens a folded group, without animation, so that the shown page's entry can
    // be seen. Leaving such a route does not fold it again. The signal lets the sidebar remember
    // the opening.
    if (sidebar::isWorkflowRoute(routeKey) && !m_expanded) {
        m_expanded = true;
        applyExpanded(false);
        emit expandedChanged(true);
    }
    updateHeader();
}

void WorkflowAgentExpandable::updateHeader()
{
    const bool pageShown = sidebar::isWorkflowRoute(m_routeKey);
    // Three looks result: tinted and bold while a workflow page is shown, coloured ink alone when
    // the group is merely open, and grey when it is folded on another route.
    m_header->setActive(pageShown || m_expanded);
    m_header->setInkOnly(!pageShown);
}

void WorkflowAgentExpandable::toggle()
{
    m_expanded = !m_expanded;
    applyExpanded(true);
    updateHeader();
    emit expandedChanged(m_expanded);
}

void WorkflowAgentExpandable::applyExpanded(bool animate)
{
    // Takes effect at once in both directions, so folding hides the entries straight away and only
    // the arrow is still seen moving. The fade is visible on opening alone, hence the condition on
    // the effect.
    m_body->setVisible(m_expanded);
    if (animate) {
        m_fade->setEnabled(m_expanded);
        runAnimation(m_arrowAnimation, m_progress, m_expanded ? 1.0 : 0.0, 200);
    } else {
        // The end state is written directly, so a running animation has to stop first or it would
        // move the arrow again.
        m_arrowAnimation->stop();
        m_progress = m_expanded ? 1.0 : 0.0;
        m_header->setArrow(true, 0.5 * m_progress);
    }
    updateHeader();
}

void WorkflowAgentExpandable::rebuildRows()
{
    const ColumnChange change(m_rows); // the new rows show at once, the place held
    // takeAt hands over the layout item but not its widget, so both are released. deleteLater
    // keeps a row alive until control returns to the event loop, which matters if one of its own
    // signals is being handled.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const QList<ActiveWorkflow> workflows = m_account ? m_account->activeWorkflows.values() : QList<ActiveWorkflow>{};
    // The "WORKFLOWS" heading goes away with the last row; without an account the list is empty
    // and the heading stays hidden.
    m_divider->setVisible(!workflows.isEmpty());
    for (const ActiveWorkflow &workflow : workflows) {
        auto *row = new WorkflowListRow(workflow);
        m_rows->addWidget(row);
        // The workflow is copied into the lambda, since the list it comes from is gone when the
        // row is clicked.
        connect(row, &QAbstractButton::clicked, this, [this, workflow] { emit workflowChosen(workflow); });
    }
}

QList<WorkflowListRow *> WorkflowAgentExpandable::rows() const
{
    QList<WorkflowListRow *> out;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (auto *row = qobject_cast<WorkflowListRow *>(m_rows->itemAt(i)->widget()))
            out.append(row);
    }
    return out;
}

bool WorkflowAgentExpandable::showsDivider() const
{
    // Asks relative to this widget, so the answer does not depend on the window being shown. A
    // folded group gives false even when it has workflows, because the body around the divider is
    // hidden.
    return m_divider->isVisibleTo(this);
}

// --- DesktopSidebar ---------------------------------------------------------------

DesktopSidebar::DesktopSidebar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"desktopSidebar"_s);
    setFixedWidth(kWidth);
    auto &locator = platform::Locator::instance();
    m_access = &AccessController::ensureRegistered();
    // Access and tab controllers are created if needed, while the account is only looked up and
    // may be null; the workflow group then has no rows.
    m_bottomNav = &locator.findOrPut<BottomNavController>([] { return std::make_unique<BottomNavController>(); });
    m_account = locator.tryFind<AccountController>();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 1, 0); // the right rule
    outer->setSpacing(0);

    auto *logoStrip = new QWidget(this);
    logoStrip->setObjectName(u"sidebarLogo"_s);
    logoStrip->setFixedHeight(56);
    auto *logoRow = new QHBoxLayout(logoStrip);
    logoRow->setContentsMargins(18, 0, 12, 0);
    SvgGenImage::Options logoSize;
    logoSize.height = 22;
    logoRow->addWidget(SvgGenImage(u"assets/svg/rivevad_CRM_Logo_Dark.svg").svg(logoSize, logoStrip));
    logoRow->addStretch(1);
    outer->addWidget(logoStrip);
    auto *logoRule = new QFrame(this);
    logoRule->setFixedHeight(1);
    logoRule->setStyleSheet(u"background: #E9ECEF;"_s);
    outer->addWidget(logoRule);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The column takes the width of the viewport, so the items fill it and no sideways scrolling
    // is needed.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(scroll);
    auto *columnHost = new QWidget;
    m_column = new QVBoxLayout(columnHost);
    m_column->setContentsMargins(kSideMargin, 10, kSideMargin, 0);
    m_column->setSpacing(0);
    scroll->setWidget(columnHost);
    outer->addWidget(scroll, 1);
    outer->addSpacing(12);
    useWhiteSurface(this);

    // A change of role or roleKnown alters which entries exist and needs a rebuild; a change of
    // tab or route only alters which one is lit.
    m_access->role.watch(this, [this] { rebuild(); });
    m_access->roleKnown.watch(this, [this] { rebuild(); });
    m_bottomNav->currentIndex.watch(this, [this] { refreshHighlights(); });
    routeKey.watch(this, [this] { refreshHighlights(); });
    rebuild();
}

DesktopSidebar::~DesktopSidebar() = default;

void DesktopSidebar::paintEvent(QPaintEvent *)
{
    // The grey rule is painted in the one-pixel right margin of the outer layout, where no child
    // covers it.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(width() - 1, 0, 1, height()), kRule);
}

void DesktopSidebar::rebuild()
{
    const ColumnChange change(m_column); // the new entries show at once, the place held
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // The old widgets are only scheduled for deletion, so these pointers are dropped before the
    // new entries are added and no later loop can reach an outdated item.
    m_items.clear();
    m_sections.clear();
    m_workflowGroup = nullptr;

    const UserRole role = m_access ? m_access->role() : UserRole::partner;
    // The entries follow the role: none until it is known.
    const QList<SidebarSection> sections =
        m_access && !m_access->roleKnown() ? QList<SidebarSection>() : sidebar::sectionsFor(role);
    for (const SidebarSection &section : sections) {
        if (section.entries.isEmpty())
            continue; // not even a header
        SidebarSectionView *view = nullptr;
        if (!section.title.isEmpty()) {
            // A title not yet stored counts as open. Titles are the keys, so two sections with the
            // same title would share one stored state. An untitled section has no header, and its
            // entries go straight into the column.
            view = new SidebarSectionView(section.title, m_expanded.value(section.title, true));
            connect(view, &SidebarSectionView::expandedChanged, this,
                    [this, title = section.title](bool expanded) { m_expanded.insert(title, expanded); });
            m_sections.append(view);
            m_column->addWidget(view);
        }
        for (const SidebarEntry &entry : section.entries) {
            QWidget *widget = nullptr;
            if (entry.kind == SidebarEntry::Kind::WorkflowGroup) {
                // Built with the remembered fold state, which the connection below keeps up to
                // date, also when a workflow route opens the group by itself.
                m_workflowGroup = new WorkflowAgentExpandable(entry, m_account, m_workflowExpanded);
                connect(m_workflowGroup, &WorkflowAgentExpandable::expandedChanged, this,
                        [this](bool expanded) { m_workflowExpanded = expanded; });
                connect(m_workflowGroup, &WorkflowAgentExpandable::entryChosen, this,
                        [this](const SidebarEntry &child) { open(child); });
                connect(m_workflowGroup, &WorkflowAgentExpandable::workflowChosen, this,
                        [this](const ActiveWorkflow &workflow) { openWorkflow(workflow); });
                // The group is listed by its header, so items and item find it like any other
                // entry; its children are not listed.
                m_items.append({entry, m_workflowGroup->header()});
                widget = m_workflowGroup;
            } else {
                auto *item = new SidebarItem(entry.icon, entry.label, entry.kind == SidebarEntry::Kind::DeleteData);
                // The entry is copied into the lambda because the sections are local to this
                // method.
                connect(item, &QAbstractButton::clicked, this, [this, entry] { open(entry); });
                m_items.append({entry, item});
                widget = item;
            }
            if (view)
                view->addEntry(widget);
            else
                m_column->addWidget(widget);
        }
    }
    // Takes up the free height below, so the entries stay together at the top.
    m_column->addStretch(1);
    // New items start without a highlight, so the current route and tab are applied again at the
    // end.
    refreshHighlights();
}

QString DesktopSidebar::currentTabKey() const
{
    const UserRole role = m_access ? m_access->role() : UserRole::partner;
    // Falls back to the partner's tabs without an access controller and to position 0 without a
    // tab controller.
    return main_tabs::tabKeyAt(m_bottomNav ? m_bottomNav->currentIndex() : 0, main_tabs::enabledTabs(role));
}

void DesktopSidebar::refreshHighlights()
{
    const QString key = routeKey();
    const QString tabKey = currentTabKey();
    // The group's header is left out because it derives its look from the route and its own fold
    // state; setRouteKey below takes care of it.
    for (const auto &[entry, item] : std::as_const(m_items)) {
        if (entry.kind != SidebarEntry::Kind::WorkflowGroup)
            item->setActive(sidebar::isActive(entry, key, tabKey));
    }
    if (m_workflowGroup)
        m_workflowGroup->setRouteKey(key);
}

void DesktopSidebar::pushWidget(const QString &key, QWidget *page, const QString &title)
{
    // Set before the page is replaced, so the highlight already matches when the new page comes
    // in. The page is handed to the controller, and deleted here if there is none to take it.
    routeKey.set(key);
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->replace(page, title);
    else
        delete page;
}

void DesktopSidebar::navigateToTab(const QString &tabKey)
{
    // Stacked pages cover the home tabs, so the route and the page are cleared before the tab is
    // chosen.
    clearRoute();
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->closePage();
    const UserRole role = m_access ? m_access->role() : UserRole::partner;
    // The position counts within the role's own tabs, not among all tabs. A key the role does not
    // have leaves the tab index as it is, though the page has been closed by then.
    const int position = main_tabs::indexOf(tabKey, main_tabs::enabledTabs(role));
    if (position >= 0 && m_bottomNav)
        m_bottomNav->changePage(position);
}

void DesktopSidebar::open(const SidebarEntry &entry)
{
    switch (entry.kind) {
    case SidebarEntry::Kind::Tab:
        navigateToTab(entry.tabKey);
        return;
    case SidebarEntry::Kind::WorkflowGroup:
        if (m_workflowGroup)
            m_workflowGroup->toggle();
        return;
    case SidebarEntry::Kind::DeleteData: {
        // The dialog runs on by itself; the click handler returns without waiting for an answer.
        auto confirming = showDeleteAccountDialog(this);
        return;
    }
    case SidebarEntry::Kind::Page:
        break;
    }
    if (!entry.binding.isEmpty())
        RouteBindings::run(entry.binding);
    // The binding and the preparation steps run before ShellPages::create below, so whatever they
    // register is there when the page is built. Only Page entries get this far; the other kinds
    // have returned.
    runBindingSteps(entry.preparation, {}, u"DesktopSidebar"_s);
    pushWidget(entry.routeKey, ShellPages::create(entry.pageId, entry.title), entry.title);
}

void DesktopSidebar::openWorkflow(const ActiveWorkflow &workflow)
{
    // Differs from pushWidget in setting no route key of its own: the page belongs to a single
    // workflow and not to a sidebar entry.
    clearRoute();
    runBindingSteps({eagerUnlessRegistered(u"WorkflowAnalysisController"_s)}, {}, u"DesktopSidebar"_s);
    const QString id = workflow.id.value_or(QString());
    const QString name = workflow.name.value_or(QString());
    // For the id "42" the page receives workflowId "42" and key "workflow-42". A workflow without
    // an id gives an empty workflowId and the key "workflow-".
    const QVariantMap args{{u"workflowId"_s, id}, {u"key"_s, QString(u"workflow-"_s + id)}};
    // The page is created only when a controller is there to take it, so nothing has to be deleted
    // otherwise.
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->replace(ShellPages::create(u"WorkflowAnalysisScreenDesktop"_s, name, args), name);
}

QList<SidebarItem *> DesktopSidebar::items() const
{
    // The result follows the order on screen, from top to bottom, and includes entries of folded
    // sections.
    QList<SidebarItem *> out;
    for (const auto &pair : m_items)
        out.append(pair.second);
    return out;
}

SidebarItem *DesktopSidebar::item(const QString &label, int occurrence) const
{
    for (const auto &[entry, item] : m_items) {
        // The occurrence counts from 0 and goes down only on a matching label. For the labels A,
        // B, A and occurrence 1, the first A lowers it to 0, B is passed over and the second A is
        // returned. Too high a number gives null.
        if (item->label() == label && occurrence-- == 0)
            return item;
    }
    return nullptr;
}

QList<SidebarSectionView *> DesktopSidebar::sections() const
{
    return m_sections;
}
