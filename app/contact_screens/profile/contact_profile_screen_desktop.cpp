/*
 * Runs the desktop page of one contact, from its first load to saving a note. The first show
 * starts the loading through the shared controller, whose changes lead back to evaluate(), which
 * picks the page of the stack: skeleton, columns, not found or failure. The columns are built once
 * and then given newer records, so tab bodies and a half-typed note outlive a reload. Enriching
 * and saving a note are coroutines that end in _refresh() when they succeed, which fetches again
 * and so comes round to evaluate(). Since other pages can use the same controller, this one checks
 * whether the held record is its own.
 */
#include "app/contact_screens/profile/contact_profile_screen_desktop.h"
#include "app/core/own_record_ask.h"

#include "app/contact_screens/profile/contact_profile_columns.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/core/link_launcher.h"
#include "app/home/controller/home_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/integrations/integration_controller.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/pill_strip.h"
#include "app/ui_kit/widgets/soft_shadow.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVariantAnimation>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_profile;
using contact_profile::ContactTab;

namespace {

// The order must match the ContactTab enum: a pill's index is cast to a tab and a tab to an index,
// so the pill at 2 opens Notes because notes has the value 2. A row moved here alone would open
// another tab's body.
const QList<std::pair<ContactTab, QString>> kContactProfileTabs{
    {ContactTab::overview, u"Overview"_s},
    {ContactTab::allocation, u"Allocation"_s},
    {ContactTab::notes, u"Notes"_s},
    {ContactTab::meeting, u"Meeting"_s},
};

// The icon of each tab of the middle column.
QString contactTabIcon(ContactTab tab)
{
    switch (tab) {
    case ContactTab::overview: return u"dashboard"_s;
    case ContactTab::allocation: return u"groups"_s;
    case ContactTab::notes: return u"sticky_note"_s;
    case ContactTab::meeting: return u"event"_s;
    }
    return {};
}

// The soft blue shadow under the chosen tab pill, painted on the row the
// pills sit in (under them) and fading with the pill's own change.
class ChosenPillShadow : public QObject
{
public:
    static inline const SoftShadow kShadow{QColor(0x21, 0x96, 0xF3), 0x4D, {0, 3}, 8};

    // Each step of a pill's animation repaints the whole row, because the shadow reaches beyond
    // the pill and the pill's own repaint would not cover it. The object is a child of the strip
    // and goes with it. A strip without pills leaves it idle, as the row is found through pill(0).
    explicit ChosenPillShadow(PillStrip *strip) : QObject(strip), m_strip(strip)
    {
        if (strip->count() == 0)
            return;
        QWidget *row = strip->pill(0)->parentWidget();
        row->installEventFilter(this);
        for (AnimatedPill *pill : strip->pillList())
            connect(pill->animation(), &QVariantAnimation::valueChanged, row, qOverload<>(&QWidget::update));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter sees the event before the row does, so the shadow is drawn first. Returning
        // false lets the row paint as usual, and its children follow, which puts the pills on top.
        if (event->type() == QEvent::Paint) {
            QPainter painter(static_cast<QWidget *>(watched));
            painter.setRenderHint(QPainter::Antialiasing);
            for (AnimatedPill *pill : m_strip->pillList()) {
                if (pill->selection() <= 0 || pill->isCutOff())
                    continue;
                SoftShadow shadow = kShadow;
                // The strength follows the pill's change: halfway through, at 0.5, the alpha 0x4D
                // (77) becomes 38. The pill being left fades out while the chosen one gains.
                shadow.alpha = int(kShadow.alpha * pill->selection());
                shadow.paint(painter, QRectF(pill->geometry()), pill->look().radius);
            }
        }
        return false;
    }

private:
    PillStrip *m_strip;
};

// An absent value and a blank one both come out as an empty string. The scheduler's address is
// stored and later compared through this, so blanks round it do not count as a change.
QString contactProfileValue(const std::optional<QString> &value)
{
    return value.value_or(QString()).trimmed();
}

} // namespace

namespace contact_profile {

EnrichButton::EnrichButton(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(u"enrichButton"_s);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setState(false, false);
}

namespace {
// sizeHint() adds this shadow's room and paintEvent() takes the same room off again, so another
// shadow changes the widget's size but leaves the pill at 110 x 32.
const SoftShadow kEnrichShadow{QColor(0x7C, 0x3A, 0xED), 0x40, {0, 3}, 8};
}

QSize EnrichButton::sizeHint() const
{
    const QMargins room = kEnrichShadow.room();
    return QSize(110, 32).grownBy(room);
}

// The same clock also turns the spinner, so a running animation counts as a shine only when the
// button is not loading.
bool EnrichButton::isShining() const
{
    return !m_loading && m_animation && m_animation->state() == QAbstractAnimation::Running;
}

// Stopping the clock when loading changes makes updateShine() start it from 0 again; left running,
// the spinner would take over in the middle of a sweep. A busy button is disabled even when
// `enabled` is true, so a click cannot start a second enrichment.
void EnrichButton::setState(bool enabled, bool loading)
{
    // The sweep starts over whenever the button comes into its enabled look.
    if (m_animation && loading != m_loading)
        m_animation->stop();
    m_enabled = enabled;
    m_loading = loading;
    setText(loading ? u"Enriching…"_s : u"Enrich"_s);
    setToolTip(loading ? u"Enriching…"_s : enabled ? u"Enrich from LinkedIn"_s : u"LinkedIn profile required to enrich"_s);
    setEnabled(enabled && !loading);
    updateShine();
    update();
}

// Brings the clock in line with the state and the visibility. A button not yet on screen is not
// visible, so setState() starts nothing then and showEvent() calls here again. A clock that
// already runs is left alone, or a repeated setState() would throw the band back to the left.
void EnrichButton::updateShine()
{
    // One clock drives the band's sweep and, while loading, the spinner.
    const bool wanted = (m_loading || m_enabled) && isVisible();
    if (!wanted) {
        if (m_animation)
            m_animation->stop();
        m_shine = 0;
        return;
    }
    if (m_animation && m_animation->state() == QAbstractAnimation::Running)
        return;
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        m_animation->setDuration(2200);
        m_animation->setLoopCount(-1);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_shine = value.toReal();
            update();
        });
    }
    platform::Clock::startAnimation(m_animation);
}

void EnrichButton::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    updateShine();
}

// The clock loops without end, so it has to be stopped here; a hidden button would otherwise go on
// asking for repaints.
void EnrichButton::hideEvent(QHideEvent *event)
{
    QAbstractButton::hideEvent(event);
    if (m_animation)
        m_animation->stop();
}

void EnrichButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).marginsRemoved(QMarginsF(kEnrichShadow.room()));
    const QRectF box = area.adjusted(1, 1, -1, -1);
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    QColor ink(Qt::white);
    if (m_enabled || m_loading)
        kEnrichShadow.paint(painter, box, box.height() / 2);
    if (m_enabled || m_loading) {
        QLinearGradient gradient(box.topLeft(), box.topRight());
        gradient.setColorAt(0, QColor(0x4F, 0x46, 0xE5));
        gradient.setColorAt(1, QColor(0x7C, 0x3A, 0xED));
        painter.fillPath(pill, gradient);
        if (!m_loading && m_enabled) {
            // The band: 35 % of the width, turned by 0.35 rad, sweeping left to right.
            const qreal band = area.width() * 0.35;
            // Measured from the pill's left edge, the band travels its own width plus the pill's.
            // With a width of 110 it is 38.5 wide: at 0 it starts at -38.5 and at 1 at 110, so the
            // loop starts over while the unturned band lies outside the pill.
            const qreal left = area.left() - band + m_shine * (area.width() + band);
            painter.save();
            painter.setClipPath(pill);
            painter.translate(left + band / 2, area.center().y());
            painter.rotate(0.35 * 180.0 / M_PI);
            QLinearGradient shine(-band / 2, 0, band / 2, 0);
            shine.setColorAt(0, QColor(255, 255, 255, 0));
            shine.setColorAt(0.5, QColor(255, 255, 255, 89));
            shine.setColorAt(1, QColor(255, 255, 255, 0));
            // Twice the pill's height, since a band of the plain height would no longer reach the
            // top and bottom edges everywhere once it is turned. The clip path cuts off the rest.
            painter.fillRect(QRectF(-band / 2, -area.height(), band, area.height() * 2.0), shine);
            painter.restore();
        }
    } else {
        painter.fillPath(pill, QColor(0xE5, 0xE7, 0xEB));
        ink = QColor(0x9C, 0xA3, 0xAF);
    }
    const QRectF icon(area.left() + 12, area.center().y() - 7, 14, 14);
    if (m_loading) {
        // The spinner: an open ring turning with the clock.
        painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
        // Angles count in sixteenths of a degree and grow anticlockwise, so the ring starts at the
        // top and the minus turns it clockwise. The 720 degrees of a loop are two whole turns, so
        // its end meets its start without a jump.
        painter.drawArc(icon, int(90 * 16 - m_shine * 720 * 16), 270 * 16);
    } else {
        app_icon::paint(painter, icon, u"sparkle"_s, ink);
    }
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    painter.setFont(f);
    painter.setPen(ink);
    // The icon ends 26 from the pill's left edge, so the text starts at 32 and has a width of 74,
    // ending 4 short of the right edge.
    painter.drawText(QRectF(icon.right() + 6, area.top(), area.right() - icon.right() - 10, area.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace contact_profile

// Builds the pages that need no record; the columns join the stack in buildColumns(). The skeleton
// is added first, and a QStackedLayout shows its first widget, so it stands there until evaluate()
// decides. Nothing is fetched before the first show.
ContactProfileScreenDesktop::ContactProfileScreenDesktop(qint64 id, bool isMaster, QWidget *parent)
    : QWidget(parent), m_id(id), m_isMaster(isMaster)
{
    setObjectName(u"contactProfileScreenDesktop"_s);
    setStyleSheet(thinScrollBarStyle());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors::kPage);
    setPalette(pal);
    m_stack = new QStackedLayout(this);
    m_skeleton = new ContactProfileDesktopSkeleton;
    m_stack->addWidget(m_skeleton);
    m_notFound = new QWidget;
    auto *notFound = new QVBoxLayout(m_notFound);
    notFound->addStretch(1);
    notFound->addWidget(new GlyphView(Glyph::PersonOff, colors::kFaint, 48), 0, Qt::AlignHCenter);
    auto *notFoundText = textLabel(u"Contact not found"_s, 15, QFont::Medium, colors::kMuted);
    notFoundText->setObjectName(u"contactNotFound"_s);
    notFound->addWidget(notFoundText, 0, Qt::AlignHCenter);
    notFound->addStretch(1);
    m_stack->addWidget(m_notFound);
    // A load that failed says so, with Retry; "Contact not found" is only
    // for a contact the server does not have.
    m_failed = new DtLoadErrorPanel(u"contact"_s, [this] {
        // The controller is null until start() has run. Unlike _refresh(), a retry leaves the home
        // shell's list alone.
        if (!m_controller)
            return;
        [[maybe_unused]] auto details = m_controller->fetchContactDetails(m_id, m_isMaster);
        [[maybe_unused]] auto logs = m_controller->fetchContactLogs(m_id);
    });
    m_failed->setObjectName(u"contactLoadFailure"_s);
    m_stack->addWidget(m_failed);
}

// Gives up the selection only while it is still this contact's: another page may have set its own
// by now, and that must stay. The controller is looked up without making one, as a page that was
// not shown has not asked for it.
ContactProfileScreenDesktop::~ContactProfileScreenDesktop()
{
    if (auto *controller = platform::Locator::instance().tryFind<ContactDetailController>()) {
        if (controller->selectedContactId() == m_id)
            controller->selectedContactId.set(std::nullopt);
    }
}

// A page can be shown many times, but the watches in start() must be attached once; a second set
// would run evaluate() twice for one change.
void ContactProfileScreenDesktop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started)
        start();
}

// The order counts: m_ownRecord must exist before evaluate() can ask through it, and the contact
// is selected before its fetches begin. The closing evaluate() covers what the controller already
// holds at this point.
void ContactProfileScreenDesktop::start()
{
    m_started = true;
    m_controller = &ContactDetailController::findOrPut();
    // The first test takes a missing selection as this page's turn, since value_or(m_id) then
    // compares the id with itself. The second is true while the controller stands at another
    // contact's record. The last function takes the selection back and loads again.
    m_ownRecord = new OwnRecordAsk(
        this, [this] { return m_controller && m_controller->selectedContactId().value_or(m_id) == m_id; },
        [this] { return m_controller && m_controller->detailsStateOf(m_id) == RecordLoad::State::Elsewhere; },
        [this] {
            m_controller->selectedContactId.set(m_id);
            _refresh();
        });
    IntegrationController::findOrPut().fetchStatus();
    m_controller->selectedContactId.set(m_id);
    m_controller->fetchContactDetails(m_id, m_isMaster);
    m_controller->fetchContactLogs(m_id);
    m_controller->contactDetails.watch(this, [this] { evaluate(); });
    m_controller->isLoading.watch(this, [this] { evaluate(); });
    m_controller->errorMessage.watch(this, [this] { evaluate(); });
    // A page in front closing leaves the controller to this one.
    m_controller->selectedContactId.watch(this, [this] { evaluate(); });
    // Before buildColumns() there is no button to tell. buildMiddle() reads isEnriching itself, so
    // a change that came earlier is not lost.
    m_controller->isEnriching.watch(this, [this](bool busy) {
        if (m_enrich && m_shown)
            m_enrich->setState(!m_shown->personLinkedinUrl.trimmed().isEmpty(), busy);
    });
    evaluate();
}

// Works out the page afresh from the controller's state on a change of a watched value. The order
// of the tests counts: loading or another contact's record first, then a failure, and what is left
// without a record is "not found". The columns are kept while another page is in front, so a
// reload comes back to the same tab.
void ContactProfileScreenDesktop::evaluate()
{
    const std::optional<ContactDetails> &held = m_controller->contactDetails();
    const RecordLoad::State own = m_controller->detailsStateOf(m_id);
    if (own == RecordLoad::State::Loading || own == RecordLoad::State::Elsewhere) {
        // Another contact's answer never stands for this one: the page asks
        // for its own again, with the skeleton meanwhile.
        if (own == RecordLoad::State::Elsewhere)
            m_ownRecord->ask();
        m_state = State::skeleton;
        m_stack->setCurrentWidget(m_skeleton);
        return;
    }
    if (own != RecordLoad::State::Held) {
        if (const std::optional<QString> failure = m_controller->detailsFailureOf(m_id)) {
            m_state = State::failed;
            m_failed->setReason(*failure);
            m_stack->setCurrentWidget(m_failed);
            return;
        }
        m_state = State::notFound;
        m_stack->setCurrentWidget(m_notFound);
        return;
    }
    m_state = State::columns;
    // The Held state is what allows *held to be read here. A record equal to the one shown passes
    // both branches, so the columns stay untouched.
    if (!m_columns)
        buildColumns(*held);
    else if (m_shown != held)
        showContact(*held);
    m_stack->setCurrentWidget(m_columns);
}

// m_shown has to be set first: buildMiddle() ends in showTab(), which makes no body while m_shown
// is empty.
void ContactProfileScreenDesktop::buildColumns(const ContactDetails &contact)
{
    m_shown = contact;
    m_columns = new QWidget;
    auto *row = new QHBoxLayout(m_columns);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    const contact_profile::ColumnContext context = columnContext();
    m_left = new contact_profile::LeftSidebar(contact, m_expanded);
    row->addWidget(m_left);
    row->addWidget(buildMiddle(contact), 1);
    m_right = new contact_profile::RightSidebar(contact, context);
    row->addWidget(m_right);
    m_stack->addWidget(m_columns);
}

// m_shown changes before the rest because showTab() builds from it. The notes body is passed over,
// as it was made for a contact id and follows the log by itself. A tab not opened yet has no body
// in the map and gets the current record when it is built.
void ContactProfileScreenDesktop::showContact(const ContactDetails &contact)
{
    // The columns, the tab bar and the tab bodies stay; each shows the new
    // record in the sections whose values changed.
    m_shown = contact;
    m_left->setContact(contact);
    m_right->setContact(contact);
    setAllocationBadge(int(contact.partnerAssignments.size()));
    m_enrich->setState(!contact.personLinkedinUrl.trimmed().isEmpty(), m_controller->isEnriching());
    for (auto it = m_tabBodies.cbegin(); it != m_tabBodies.cend(); ++it) {
        QWidget *body = it.value();
        if (auto *overview = qobject_cast<contact_profile::OverviewBody *>(body))
            overview->setContact(contact);
        else if (auto *allocation = qobject_cast<contact_profile::AllocationTabBody *>(body))
            allocation->setContact(contact);
    }
    // The scheduler is made for one e-mail address; only a new one makes a new one.
    if (QWidget *meeting = m_tabBodies.value(ContactTab::meeting);
        meeting && meeting->property("contactEmail").toString() != contactProfileValue(contact.email)) {
        // Once out of the map the body counts as not made, so showTab() builds one for the new
        // address: at once if the tab is open, else when it is next chosen. deleteLater() puts off
        // the deletion until control is back in the event loop.
        m_tabBodies.remove(ContactTab::meeting);
        m_tabStack->removeWidget(meeting);
        meeting->deleteLater();
        if (m_activeTab == ContactTab::meeting)
            showTab();
    }
}

// The refresh callback holds a guarded pointer because it can be called late:
// AllocationTabBody::unassign() keeps a copy of the context across its dialog and its request, and
// the page may be closed by then.
contact_profile::ColumnContext ContactProfileScreenDesktop::columnContext()
{
    QPointer<ContactProfileScreenDesktop> self(this);
    return {m_controller, [self] {
                if (self)
                    self->_refresh();
            },
            m_isMaster};
}

// The strip must exist before the badge is set, and the tab stack before showTab(). The strip
// starts at m_activeTab, so a tab chosen before the columns existed is the one that opens.
QWidget *ContactProfileScreenDesktop::buildMiddle(const ContactDetails &contact)
{
    auto *middle = new QFrame;
    middle->setObjectName(u"contactMiddleColumn"_s);
    middle->setStyleSheet(u"QFrame#contactMiddleColumn { background: white; border: 1px solid #E2E8F0; border-radius: 10px; }"_s);
    auto *column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 10, 12, 10);
    bar->setSpacing(12);
    // Each pill keeps its own width; the row scrolls sideways when the
    // column is narrower than the pills. The chosen pill's fill moves over
    // 150 ms and carries a soft blue shadow.
    PillLook look;
    look.height = 34;
    look.radius = 8;
    look.padding = 14;
    look.iconSize = 15;
    look.font = widget_style::uiFont(13, QFont::Medium);
    look.selectedWeight = QFont::Bold;
    look.selectedFill = QColor(0x21, 0x96, 0xF3);
    look.text = QColor(0x67, 0x74, 0x89);
    look.badgeFont = widget_style::uiFont(11, QFont::Bold);
    look.badgeFill = QColor(0xEF, 0xF6, 0xFF);
    look.badgeText = QColor(0x21, 0x96, 0xF3);
    look.durationMs = 150;
    QList<PillItem> items;
    for (const auto &[tab, label] : kContactProfileTabs)
        items.append(PillItem{label, std::nullopt, contactTabIcon(tab)});
    m_tabStrip = new PillStrip(items, look, int(m_activeTab));
    m_tabStrip->setObjectName(u"contactTabStrip"_s);
    m_tabStrip->scrollArea()->setObjectName(u"contactTabScroll"_s);
    // The column's white shows through the row.
    m_tabStrip->scrollArea()->setStyleSheet(
        u"QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    m_tabStrip->scrollArea()->viewport()->setAutoFillBackground(false);
    // The row paints the pills' shadow, so it needs this room round them; without it the shadow
    // would be cut off at the row's edge.
    m_tabStrip->setStripMargins(ChosenPillShadow::kShadow.room());
    m_tabStrip->setSpacing(4);
    for (int i = 0; i < m_tabStrip->count(); ++i)
        m_tabStrip->pill(i)->setObjectName(u"contactTab_"_s + kContactProfileTabs.at(i).second);
    new ChosenPillShadow(m_tabStrip);
    connect(m_tabStrip, &PillStrip::currentChanged, this, [this](int index) { selectTab(ContactTab(index)); });
    setAllocationBadge(int(contact.partnerAssignments.size()));
    bar->addWidget(m_tabStrip, 1);
    m_enrich = new contact_profile::EnrichButton;
    m_enrich->setState(!contact.personLinkedinUrl.trimmed().isEmpty(), m_controller->isEnriching());
    connect(m_enrich, &QAbstractButton::clicked, this, [this] { enrich(); });
    bar->addWidget(m_enrich);
    column->addLayout(bar);
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background: #E2E8F0; border: none;"_s);
    column->addWidget(divider);
    m_tabStack = new QStackedLayout;
    m_tabStack->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_tabStack, 1);
    showTab();
    return middle;
}

// A count of 0 is passed on as no count, so the pill gets no "0".
void ContactProfileScreenDesktop::setAllocationBadge(int count)
{
    if (AnimatedPill *pill = m_tabStrip ? m_tabStrip->pill(int(ContactTab::allocation)) : nullptr)
        pill->setCount(count > 0 ? std::optional<int>(count) : std::nullopt);
}

QWidget *ContactProfileScreenDesktop::buildTab(ContactTab tab, const ContactDetails &contact)
{
    const contact_profile::ColumnContext context = columnContext();
    switch (tab) {
    case ContactTab::overview:
        return new contact_profile::OverviewBody(contact, context);
    case ContactTab::allocation:
        return new contact_profile::AllocationTabBody(contact, context);
    case ContactTab::notes: {
        // The note is handed over by reference and stays in the page, so its text and its saving
        // flag are there for a body built later. The page does the saving too, as the request can
        // outlast the body.
        auto *notes = new contact_profile::NotesTabBody(contact.id, context, m_note, [this] { saveNote(); });
        m_notes = notes;
        return notes;
    }
    case ContactTab::meeting: {
        const QString email = contactProfileValue(contact.email);
        QWidget *scheduler = ShellPages::create(u"DesktopMeetingScheduler"_s, u"Meeting"_s,
                                                {{u"sourceType"_s, u"contact"_s},
                                                 {u"sourceId"_s, QString::number(contact.id)},
                                                 {u"email"_s, email}});
        // A blank widget stands in when no scheduler is made, since the stack needs a body and
        // showContact() reads the address from its property.
        if (!scheduler)
            scheduler = new QWidget;
        scheduler->setProperty("contactEmail", email);
        return scheduler;
    }
    }
    return new QWidget;
}

// Both halves of the test are needed: the active tab may still lack a body, as it does before the
// columns are built. If moving the strip in showTab() reports the change back here, the body is
// already in the map and the call ends.
void ContactProfileScreenDesktop::selectTab(ContactTab tab)
{
    if (tab == m_activeTab && m_tabBodies.contains(tab))
        return;
    m_activeTab = tab;
    showTab();
}

// Without a stack or a record nothing is built; the choice waits in m_activeTab until
// buildMiddle() calls here.
void ContactProfileScreenDesktop::showTab()
{
    if (!m_tabStack || !m_shown)
        return;
    // A tab's body is made when it is first chosen and kept: coming back to
    // it finds its scroll position, its note and its scheduler's input.
    QWidget *body = m_tabBodies.value(m_activeTab);
    if (!body) {
        body = buildTab(m_activeTab, *m_shown);
        m_tabBodies.insert(m_activeTab, body);
        m_tabStack->addWidget(body);
    }
    m_tabStack->setCurrentWidget(body);
    if (m_tabStrip)
        m_tabStrip->setCurrentIndex(int(m_activeTab)); // eased, and brought into view
}

// Null until the notes tab is first opened, so the result must be tested.
QPlainTextEdit *ContactProfileScreenDesktop::noteEditor() const
{
    return m_notes ? m_notes->editor() : nullptr;
}

QPushButton *ContactProfileScreenDesktop::saveNoteButton() const
{
    return m_notes ? m_notes->saveButton() : nullptr;
}

// The answers reach the columns through the watches set in start(), not from here.
void ContactProfileScreenDesktop::_refresh()
{
    if (!m_controller)
        return;
    m_controller->fetchContactDetails(m_id, m_isMaster);
    m_controller->fetchContactLogs(m_id);
    if (auto *home = platform::Locator::instance().tryFind<HomeController>())
        home->refreshContacts();
}

// The page may be destroyed during the await, so from there on it is reached through `alive`.
// Without a true result there is nothing new to fetch.
QCoro::Task<void> ContactProfileScreenDesktop::enrich()
{
    QPointer<ContactProfileScreenDesktop> alive(this);
    if (!m_controller || !m_shown)
        co_return;
    auto enriching = m_controller->enrichContact(m_id, m_shown->personLinkedinUrl);
    const bool done = co_await enriching;
    if (alive && done)
        alive->_refresh();
}

// One save runs at a time: m_note.saving is set before the await and tested on entry, so a second
// call returns at once. The text is copied beforehand because the editor stays open for typing
// while the request runs.
QCoro::Task<void> ContactProfileScreenDesktop::saveNote()
{
    QPointer<ContactProfileScreenDesktop> alive(this);
    if (m_note.saving || m_isMaster || !m_controller)
        co_return;
    const QString text = m_note.text.trimmed();
    if (text.isEmpty())
        co_return;
    m_note.saving = true;
    if (m_notes)
        m_notes->showSaving();
    auto storing = m_controller->addCustomLog(m_id, contact_profile::plainNoteHtml(text));
    const bool stored = co_await storing;
    if (!alive)
        co_return;
    m_note.saving = false;
    if (stored) {
        // Emptied only when what was stored is still what the field holds.
        if (m_note.text.trimmed() == text) {
            // With "Call back" stored and "Call back Monday" in the field by now, the test above
            // fails and the longer text stays. Blanks added at the end do not count as a change.
            m_note.text.clear();
            if (noteEditor())
                noteEditor()->clear();
        }
        _refresh();
    }
    // Reached after a refused save as well: the button comes back and the text is still there for
    // another try.
    if (m_notes)
        m_notes->showSaving();
}
