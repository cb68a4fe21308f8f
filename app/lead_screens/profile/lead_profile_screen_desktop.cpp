/*
 * Shows one lead as a stack of loading, not-found, failure and content views, and paints the tab
 * strip above the middle column. The page claims the shared LeadsController by setting its
 * selected id, starts the fetches and doesn't wait for them; watchers on the controller's fields
 * call updateState, which picks the view. A held record goes on to showLead, which fills the side
 * columns and the bodies already made, then to showBody, which makes the selected tab's body on
 * first use. In every other state the lead's widgets are dropped.
 */
#include "app/lead_screens/profile/lead_profile_screen_desktop.h"
#include "app/core/own_record_ask.h"
#include "app/lists/table/dt_load_error.h"

#include "platform/clock/clock.h"

#include "app/lead_screens/profile/lead_profile_sidebars.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/leads/leads_controller.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/locator/locator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_profile;

namespace {

constexpr int kSideColumnWidth = 280;
constexpr int kGap = 16;
// sizeHint and paintEvent both lay out the pill from these three values, so a change here moves
// the measured and the painted width together.
constexpr int kPillPadding = 10;
constexpr int kPillIcon = 15;
constexpr int kPillGap = 6;

// Blends each channel, alpha included, in a straight line: t = 0 gives `from`, t = 1 gives `to`,
// and a channel going from 0.2 to 0.6 stands at 0.3 when t is 0.25. Callers keep t within 0 and 1.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

// ---- Tab strip -------------------------------------------------------------

namespace lead_profile {

TabPill::TabPill(LeadTab tab, Glyph glyph, const QString &label, QWidget *parent)
    : PaintedTextButton(parent), m_tab(tab), m_glyph(glyph), m_animation(new QVariantAnimation(this))
{
    setObjectName(u"tabPill"_s);
    setLabel(label);
    setCursor(Qt::PointingHandCursor);
    setFont(widget_style::uiFont(13, 500));
    m_animation->setDuration(150);
    // The animation only moves m_fill; paintEvent derives the background, ink and badge colours
    // from it.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_fill = value.toReal();
        update();
    });
}

void TabPill::setSelected(bool selected)
{
    // Without this return, selecting the same pill again would restart its fade.
    if (m_selected == selected)
        return;
    m_selected = selected;
    setFont(widget_style::uiFont(13, selected ? 700 : 500));
    m_animation->stop();
    // Starts from the present tint, not from 0 or 1, so a pill deselected at 0.4 fades from 0.4 to
    // 0 without a jump.
    m_animation->setStartValue(m_fill);
    m_animation->setEndValue(selected ? 1.0 : 0.0);
    platform::Clock::startAnimation(m_animation);
    // The bold label of a selected pill can be wider than the plain one, and sizeHint measures
    // with the current font, so the layout has to ask again.
    updateGeometry();
}

void TabPill::setBadgeCount(int count)
{
    // Negative counts become 0, which hides the badge. A new count can change the width as well as
    // the picture, hence both the geometry update and the repaint.
    m_badge = qMax(0, count);
    updateGeometry();
    update();
}

QSize TabPill::sizeHint() const
{
    // A label 60 pixels wide gives 10 + 15 + 6 + 60 + 10 = 101. A badge whose digits take 6 pixels
    // adds the gap of 6 and the minimum width of 18, making 125.
    int width = kPillPadding + kPillIcon + kPillGap + QFontMetrics(font()).horizontalAdvance(text()) + kPillPadding;
    if (m_badge > 0)
        width += 6 + qMax(18, QFontMetrics(widget_style::uiFont(10, 700)).horizontalAdvance(QString::number(m_badge)) + 10);
    return {width, 36};
}

void TabPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Any fill above 0 wins over the hover background, so a pill that is still fading out shows
    // its tint even under the mouse.
    if (m_fill > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(widget_style::withOpacity(colors::kLink, m_fill));
        // A radius of half the height gives fully round ends: a pill 36 high has a box of 35 and a
        // radius of 17.5.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    } else if (underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::kPage);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    const QColor ink = mix(colors::kMuted, Qt::white, m_fill);
    paintGlyph(painter, QRectF(kPillPadding, (height() - kPillIcon) / 2.0, kPillIcon, kPillIcon), m_glyph, ink);
    painter.setPen(ink);
    painter.setFont(font());
    const int textLeft = kPillPadding + kPillIcon + kPillGap;
    const int textWidth = painter.fontMetrics().horizontalAdvance(text());
    painter.drawText(QRectF(textLeft, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (m_badge > 0) {
        const QFont badgeFont = widget_style::uiFont(10, 700);
        const QString count = QString::number(m_badge);
        // The gap of 6, the minimum of 18 and the padding of 10 repeat the sums in sizeHint; if
        // only one side changes, the badge is cut off or leaves a hole.
        const qreal w = qMax(18, QFontMetrics(badgeFont).horizontalAdvance(count) + 10);
        const QRectF badge(textLeft + textWidth + 6, (height() - 18) / 2.0, w, 18);
        painter.setPen(Qt::NoPen);
        // The badge colours swap at the middle of the fade instead of blending, so the number
        // stays in contrast with its badge throughout.
        painter.setBrush(m_fill > 0.5 ? QColor(Qt::white) : colors::kLink);
        painter.drawRoundedRect(badge, 9, 9);
        painter.setPen(m_fill > 0.5 ? colors::kLink : QColor(Qt::white));
        painter.setFont(badgeFont);
        painter.drawText(badge, Qt::AlignCenter, count);
    }
}

LeadTabBar::LeadTabBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"leadTabBar"_s);
    struct PillInfo {
        LeadTab tab;
        Glyph glyph;
        QString label;
    };
    // pill() uses the enum value as an index into m_pills, so these rows must stand in the order
    // of the LeadTab values.
    const PillInfo pills[kLeadTabCount] = {
        {LeadTab::overview, Glyph::Dashboard, u"Overview"_s},
        {LeadTab::engagement, Glyph::BarChart, u"Engagement Audit"_s},
        {LeadTab::allocation, Glyph::Groups, u"Allocation"_s},
        {LeadTab::logs, Glyph::History, u"Activity Log's"_s},
        {LeadTab::meeting, Glyph::Event, u"Meeting"_s},
    };
    auto *strip = new QWidget;
    strip->setObjectName(u"tabStrip"_s);
    strip->setStyleSheet(u"QWidget#tabStrip { background: transparent; }"_s);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 10, 8, 10);
    row->setSpacing(2);
    for (const PillInfo &pillInfo : pills) {
        auto *pill = new TabPill(pillInfo.tab, pillInfo.glyph, pillInfo.label);
        // A click only reports the tab; the pill changes its look when the owner calls
        // setSelected. The tab is captured by value because the array lives only as long as this
        // constructor.
        connect(pill, &QAbstractButton::clicked, this, [this, tab = pillInfo.tab] { Q_EMIT tabClicked(tab); });
        m_pills.append(pill);
        row->addWidget(pill);
    }
    row->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    scroll->setWidget(strip);
    // The height follows the strip: pills of 36 with margins of 10 above and below make 56, so the
    // area is 60 high.
    scroll->setFixedHeight(strip->sizeHint().height() + 4);
    m_scroll = scroll;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void LeadTabBar::setSelected(LeadTab tab)
{
    for (TabPill *pill : std::as_const(m_pills))
        pill->setSelected(pill->tab() == tab);
    // Scrolls sideways when the chosen pill is out of view, keeping 12 pixels beside it.
    m_scroll->ensureWidgetVisible(pill(tab), 12, 0);
}

void LeadTabBar::setAllocationCount(int count)
{
    pill(LeadTab::allocation)->setBadgeCount(count);
}

TabPill *LeadTabBar::pill(LeadTab tab) const
{
    // The list is filled once in the constructor, and at() requires a valid index, so `tab` must
    // be one of the listed pills.
    return m_pills.at(static_cast<int>(tab));
}

} // namespace lead_profile

// ---- The page --------------------------------------------------------------

LeadProfileScreenDesktop::LeadProfileScreenDesktop(qint64 leadId, QWidget *parent)
    : QWidget(parent), m_leadId(leadId)
{
    setObjectName(u"leadProfileScreenDesktop"_s);
    setStyleSheet(thinScrollBarStyle());
    // The controller is shared, so other pages can change its selected id and its held record. The
    // page keeps it in a QPointer and tests that before use, as it doesn't own it.
    auto &controller = platform::Locator::instance().findOrPut<LeadsController>(
        [] { return std::make_unique<LeadsController>(); });
    m_controller = &controller;
    m_logs = new LeadLogFeed(controller, leadId, this);

    m_states = new QStackedLayout(this);
    m_loading = pageLoadingView({.diameter = 28});
    // The first widget added to a stacked layout becomes the current one, so the page starts on
    // the loading view.
    m_states->addWidget(m_loading);

    m_notFound = new QWidget;
    m_notFound->setObjectName(u"leadNotFound"_s);
    auto *notFound = new QVBoxLayout(m_notFound);
    notFound->addStretch(1);
    notFound->addWidget(new GlyphView(Glyph::PersonOff, colors::kFaint, 56), 0, Qt::AlignHCenter);
    QLabel *notFoundText = textLabel(u"Lead not found"_s, 15, 600, colors::kMuted);
    notFoundText->setObjectName(u"notFoundText"_s);
    notFound->addWidget(notFoundText, 0, Qt::AlignHCenter);
    notFound->addStretch(1);
    m_states->addWidget(m_notFound);

    m_content = new QWidget;
    auto *columns = new QHBoxLayout(m_content);
    columns->setContentsMargins(kGap, kGap, kGap, kGap);
    columns->setSpacing(kGap);
    // Makes a fixed-width column with an empty layout; showLead puts the sidebars in once a lead
    // is held.
    const auto sideHolder = [columns](const QString &name) {
        auto *holder = new QWidget;
        holder->setObjectName(name);
        holder->setFixedWidth(kSideColumnWidth);
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        return std::pair{holder, layout};
    };
    auto [leftHolder, leftLayout] = sideHolder(u"leftColumn"_s);
    m_leftHolder = leftLayout;
    columns->addWidget(leftHolder);

    auto *middle = new QFrame;
    middle->setObjectName(u"middleColumn"_s);
    middle->setStyleSheet(u"QFrame#middleColumn { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"_s);
    auto *middleColumn = new QVBoxLayout(middle);
    // The margin of 1 keeps the children off the frame's one-pixel border.
    middleColumn->setContentsMargins(1, 1, 1, 1);
    middleColumn->setSpacing(0);
    m_tabBar = new LeadTabBar;
    m_tabBar->setSelected(m_selectedTab);
    connect(m_tabBar, &LeadTabBar::tabClicked, this, &LeadProfileScreenDesktop::selectTab);
    middleColumn->addWidget(m_tabBar);
    middleColumn->addWidget(CustomDivider::rule(1));
    m_bodies = new QStackedLayout;
    m_bodies->setContentsMargins(0, 0, 0, 0);
    middleColumn->addLayout(m_bodies, 1);
    columns->addWidget(middle, 1);

    auto [rightHolder, rightLayout] = sideHolder(u"rightColumn"_s);
    m_rightHolder = rightLayout;
    columns->addWidget(rightHolder);
    m_states->addWidget(m_content);

    controller.leadDetails.watch(this, [this] { updateState(); });
    controller.isLoadingDetails.watch(this, [this] { updateState(); });
    controller.detailLoadFailure.watch(this, [this] { updateState(); });
    // Stage labels come from the stage options, which may arrive later; the
    // sections that show a stage compare its label too.
    controller.leadStages.watch(this, [this] {
        // Passes a copy, because showLead assigns to m_shown while it still reads its argument.
        if (const std::optional<LeadDetails> shown = m_shown)
            showLead(*shown);
    });

    // The first test also passes when no lead is selected, since value_or then falls back to this
    // page's own id; it fails while another lead is selected. The second tells whether the
    // controller holds another lead's record. The last callback claims the controller again before
    // it reloads.
    m_ownRecord = new OwnRecordAsk(
        this,
        [this] { return m_controller && m_controller->selectedLeadId().value_or(m_leadId) == m_leadId; },
        [this] { return m_controller && m_controller->detailsStateOf(m_leadId) == RecordLoad::State::Elsewhere; },
        [this] {
            m_controller->selectedLeadId.set(m_leadId);
            refresh();
        });
    // A page in front closing leaves the controller to this one.
    controller.selectedLeadId.watch(this, [this] { updateState(); });
    // Comes after m_ownRecord is made, because the watcher leads to updateState, which may call
    // ask() on it. The explicit updateState below covers a record that is already held when the
    // page opens.
    controller.selectedLeadId.set(m_leadId);
    refresh();
    updateState();
}

// Clearing the id also lets another open profile page pass its first OwnRecordAsk test, which
// accepts an empty selection.
LeadProfileScreenDesktop::~LeadProfileScreenDesktop()
{
    // Another profile may have opened before this one went away; it keeps its lead.
    if (m_controller && m_controller->selectedLeadId() == std::optional<qint64>(m_leadId))
        m_controller->selectedLeadId.set(std::nullopt);
}

void LeadProfileScreenDesktop::refresh()
{
    if (!m_controller)
        return;
    // The answers come back through the watched controller fields and m_logs, not through these
    // calls.
    m_controller->fetchLeadById(m_leadId);
    m_controller->fetchLeadLogs(m_leadId);
}

std::function<void()> LeadProfileScreenDesktop::refreshCallback()
{
    return [page = QPointer<LeadProfileScreenDesktop>(this)] {
        if (page)
            page->refresh();
    };
}

void LeadProfileScreenDesktop::selectTab(LeadTab tab)
{
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    m_tabBar->setSelected(tab);
    // Before a lead is shown only the choice is kept; showLead ends in showBody, which then makes
    // the body of the tab chosen meanwhile.
    if (m_shown)
        showBody();
}

// Derives the whole view from the controller on each call, so the watchers may fire in any order
// and more than once.
void LeadProfileScreenDesktop::updateState()
{
    if (!m_controller)
        return;
    const RecordLoad::State record = m_controller->detailsStateOf(m_leadId);
    // Only in this state is leadDetails read. The comparison below keeps a mere change of the
    // loading flag from refilling every section.
    if (record == RecordLoad::State::Held) {
        const LeadDetails &details = *m_controller->leadDetails();
        m_state = State::Data;
        if (!m_shown || *m_shown != details)
            showLead(details);
        m_states->setCurrentWidget(m_content);
        return;
    }
    // Another lead's answer never stands for this one: the page asks for
    // its own again and shows the spinner meanwhile.
    if (record == RecordLoad::State::Elsewhere)
        m_ownRecord->ask();
    // Elsewhere has no state of its own: like a running load, it falls through to Loading.
    m_state = record == RecordLoad::State::NotFound ? State::NotFound
              : record == RecordLoad::State::Failed ? State::Failed
                                                    : State::Loading;
    const QString failure = m_controller->detailLoadFailure().value_or(m_controller->detailsError());
    // Nothing of another lead, or of this one's last copy, stays behind.
    dropShownLead();
    if (m_state == State::Failed) {
        // The failure view is made at the first failure and kept; later failures only replace its
        // reason. Its retry action holds a guarded pointer to the page.
        if (!m_failed) {
            const QPointer<LeadProfileScreenDesktop> self(this);
            m_failed = pageFailureView(u"lead"_s, QString(), [self] {
                if (self)
                    self->refresh();
            });
            m_states->addWidget(m_failed);
        }
        m_failed->setReason(failure);
        m_states->setCurrentWidget(m_failed);
        return;
    }
    m_states->setCurrentWidget(m_state == State::Loading ? m_loading : m_notFound);
}

// Forgets the record and every widget made from it, so the next showLead starts afresh. Calling it
// with nothing shown does no harm, as the map is empty and both sidebars are null.
void LeadProfileScreenDesktop::dropShownLead()
{
    m_shown.reset();
    m_body = nullptr;
    for (QWidget *body : std::as_const(m_tabBodies)) {
        m_bodies->removeWidget(body);
        // deleteLater leaves the widget alive until control returns to the event loop, so a
        // handler inside it that led here can finish; hiding it takes it off the screen meanwhile.
        body->hide();
        body->deleteLater();
    }
    m_tabBodies.clear();
    for (QWidget *side : {static_cast<QWidget *>(m_left), static_cast<QWidget *>(m_right)}) {
        if (side) {
            side->hide();
            side->deleteLater();
        }
    }
    // showLead tests only m_left to decide whether to build, so the two sidebars must be made and
    // cleared together.
    m_left = nullptr;
    m_right = nullptr;
}

void LeadProfileScreenDesktop::showLead(const LeadDetails &lead)
{
    // The columns and the tab bodies are made once; a reload shows the new
    // record in the sections whose values changed and leaves the rest (with
    // their focus and scroll positions) alone.
    m_shown = lead;
    if (!m_left) {
        m_left = new LeftSidebar(*m_controller, lead);
        m_leftHolder->addWidget(m_left);
        m_right = new RightSidebar(lead);
        m_rightHolder->addWidget(m_right);
    } else {
        m_left->setLead(lead);
        m_right->setLead(lead);
    }
    m_tabBar->setAllocationCount(int(lead.partnerAssignments.size()));
    // Only the bodies already made are in the map. A tab not opened yet needs no update, because
    // showBody builds it from m_shown.
    for (QWidget *body : std::as_const(m_tabBodies)) {
        if (auto *overview = qobject_cast<OverviewBody *>(body))
            overview->setLead(lead);
        else if (auto *allocation = qobject_cast<AllocationTabBody *>(body))
            allocation->setLead(lead);
    }
    // The scheduler is made for one e-mail address; only a new one makes a new one.
    const int meetingKey = static_cast<int>(LeadTab::meeting);
    // showBody stored the address on the body as a property. When it differs, the old body leaves
    // the map, and showBody makes a new one now if the meeting tab is selected, or else when it is
    // next chosen.
    if (QWidget *meeting = m_tabBodies.value(meetingKey); meeting && meeting->property("leadEmail").toString() != lead.email) {
        m_tabBodies.remove(meetingKey);
        m_bodies->removeWidget(meeting);
        meeting->hide();
        meeting->deleteLater();
    }
    showBody();
}

void LeadProfileScreenDesktop::showBody()
{
    if (!m_shown || !m_controller)
        return;
    const int key = static_cast<int>(m_selectedTab);
    QWidget *body = m_tabBodies.value(key);
    // A body stays in the map after its first use, so going back to a tab finds it as it was left.
    if (!body) {
        body = createTabBody(m_selectedTab, *m_controller, *m_shown, *m_logs, refreshCallback());
        // An empty widget stands in when no body is made, so the map and the stacked layout still
        // hold something for this tab.
        if (!body)
            body = new QWidget;
        body->setProperty("leadTab", key);
        if (m_selectedTab == LeadTab::meeting)
            body->setProperty("leadEmail", m_shown->email);
        m_tabBodies.insert(key, body);
        m_bodies->addWidget(body);
    }
    m_body = body;
    // The body must already be in the stacked layout, which is why a new one is added above first.
    m_bodies->setCurrentWidget(body);
}

void LeadProfileScreenDesktop::paintEvent(QPaintEvent *)
{
    // This background shows through the gaps around the columns and behind the transparent parts
    // of the views.
    QPainter(this).fillRect(rect(), colors::kPage);
}
