#include "app/contact_screens/profile/contact_profile_screen_desktop.h"

#include "app/contact_screens/profile/contact_profile_columns.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/core/link_launcher.h"
#include "app/home/controller/home_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/integrations/integration_controller.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "app/ui_kit/widgets/app_icon.h"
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
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;
using namespace lead_profile;
using contact_profile::ContactTab;

namespace {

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

// Keeps the count badge at the right end of its tab, centred on its height.
class TabBadgePlacer : public QObject
{
public:
    TabBadgePlacer(QLabel *badge, QWidget *tab) : QObject(tab), m_badge(badge) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            place();
        return false;
    }

    void place()
    {
        auto *tab = static_cast<QWidget *>(parent());
        m_badge->adjustSize();
        m_badge->move(tab->width() - 12 - m_badge->width(), (tab->height() - m_badge->height()) / 2);
    }

private:
    QLabel *m_badge;
};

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

bool EnrichButton::isShining() const
{
    return !m_loading && m_animation && m_animation->state() == QAbstractAnimation::Running;
}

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
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    QColor ink(Qt::white);
    if (m_enabled || m_loading) {
        QLinearGradient gradient(box.topLeft(), box.topRight());
        gradient.setColorAt(0, QColor(0x4F, 0x46, 0xE5));
        gradient.setColorAt(1, QColor(0x7C, 0x3A, 0xED));
        painter.fillPath(pill, gradient);
        if (!m_loading && m_enabled) {
            // The band: 35 % of the width, turned by 0.35 rad, sweeping left to right.
            const qreal band = width() * 0.35;
            const qreal left = -band + m_shine * (width() + band);
            painter.save();
            painter.setClipPath(pill);
            painter.translate(left + band / 2, height() / 2.0);
            painter.rotate(0.35 * 180.0 / M_PI);
            QLinearGradient shine(-band / 2, 0, band / 2, 0);
            shine.setColorAt(0, QColor(255, 255, 255, 0));
            shine.setColorAt(0.5, QColor(255, 255, 255, 89));
            shine.setColorAt(1, QColor(255, 255, 255, 0));
            painter.fillRect(QRectF(-band / 2, -height(), band, height() * 2.0), shine);
            painter.restore();
        }
    } else {
        painter.fillPath(pill, QColor(0xE5, 0xE7, 0xEB));
        ink = QColor(0x9C, 0xA3, 0xAF);
    }
    const QRectF icon(12, height() / 2.0 - 7, 14, 14);
    if (m_loading) {
        // The spinner: an open ring turning with the clock.
        painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(icon, int(90 * 16 - m_shine * 720 * 16), 270 * 16);
    } else {
        app_icon::paint(painter, icon, u"sparkle"_s, ink);
    }
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    painter.setFont(f);
    painter.setPen(ink);
    painter.drawText(QRectF(icon.right() + 6, 0, width() - icon.right() - 10, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace contact_profile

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
}

ContactProfileScreenDesktop::~ContactProfileScreenDesktop()
{
    if (auto *controller = platform::Locator::instance().tryFind<ContactDetailController>()) {
        if (controller->selectedContactId() == m_id)
            controller->selectedContactId.set(std::nullopt);
    }
}

void ContactProfileScreenDesktop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started)
        start();
}

void ContactProfileScreenDesktop::start()
{
    m_started = true;
    m_controller = &ContactDetailController::findOrPut();
    IntegrationController::findOrPut().fetchStatus();
    m_controller->selectedContactId.set(m_id);
    m_controller->fetchContactDetails(m_id, m_isMaster);
    m_controller->fetchContactLogs(m_id);
    m_controller->contactDetails.watch(this, [this] { evaluate(); });
    m_controller->isLoading.watch(this, [this] { evaluate(); });
    m_controller->isEnriching.watch(this, [this](bool busy) {
        if (m_enrich && m_shown)
            m_enrich->setState(!m_shown->personLinkedinUrl.trimmed().isEmpty(), busy);
    });
    evaluate();
}

void ContactProfileScreenDesktop::evaluate()
{
    const std::optional<ContactDetails> &held = m_controller->contactDetails();
    const bool ours = held && held->id == m_id;
    if (m_controller->isLoading() && !ours) {
        m_state = State::skeleton;
        m_stack->setCurrentWidget(m_skeleton);
        return;
    }
    if (!ours) {
        m_state = State::notFound;
        m_stack->setCurrentWidget(m_notFound);
        return;
    }
    m_state = State::columns;
    if (!m_columns)
        buildColumns(*held);
    else if (m_shown != held)
        showContact(*held);
    m_stack->setCurrentWidget(m_columns);
}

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
        m_tabBodies.remove(ContactTab::meeting);
        m_tabStack->removeWidget(meeting);
        meeting->deleteLater();
        if (m_activeTab == ContactTab::meeting)
            showTab();
    }
}

contact_profile::ColumnContext ContactProfileScreenDesktop::columnContext()
{
    QPointer<ContactProfileScreenDesktop> self(this);
    return {m_controller, [self] {
                if (self)
                    self->_refresh();
            },
            m_isMaster};
}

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
    // column is narrower than the pills.
    auto *strip = new QWidget;
    strip->setObjectName(u"contactTabStrip"_s);
    auto *pills = new QHBoxLayout(strip);
    pills->setContentsMargins(0, 0, 0, 0);
    pills->setSpacing(4);
    m_tabButtons.clear();
    for (const auto &[tab, label] : kContactProfileTabs) {
        auto *button = new QPushButton(platform::mnemonicSafe(label));
        button->setObjectName(u"contactTab_"_s + label);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        // Grey on the plain pill, white on the chosen one.
        const QString iconName = contactTabIcon(tab);
        QIcon icon;
        icon.addPixmap(app_icon::pixmap(iconName, 15, QColor(0x677489)), QIcon::Normal, QIcon::Off);
        icon.addPixmap(app_icon::pixmap(iconName, 15, Qt::white), QIcon::Normal, QIcon::On);
        button->setIcon(icon);
        button->setIconSize(QSize(15, 15));
        app_icon::markIcon(button, iconName);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (tab == ContactTab::allocation) {
            auto *badge = new QLabel(button);
            badge->setObjectName(u"contactTabBadge"_s);
            badge->setAlignment(Qt::AlignCenter);
            badge->setAttribute(Qt::WA_TransparentForMouseEvents);
            const auto look = [badge](bool chosen) {
                badge->setStyleSheet(chosen ? u"QLabel { background: rgba(255,255,255,64); color: white; border-radius: 6px; padding: 1px 6px; font-weight: 700; font-size: 11px; }"_s
                                            : u"QLabel { background: #EFF6FF; color: #2196F3; border-radius: 6px; padding: 1px 6px; font-weight: 700; font-size: 11px; }"_s);
                badge->adjustSize();
            };
            look(false);
            connect(button, &QPushButton::toggled, badge, look);
            auto *placer = new TabBadgePlacer(badge, button);
            button->installEventFilter(placer);
            m_allocationBadge = badge;
            m_badgePlacer = placer;
        }
        const ContactTab chosen = tab;
        connect(button, &QPushButton::clicked, this, [this, chosen] { selectTab(chosen); });
        m_tabButtons.append(button);
        pills->addWidget(button);
    }
    setAllocationBadge(int(contact.partnerAssignments.size()));
    pills->addStretch(1);
    m_tabScroll = new QScrollArea;
    m_tabScroll->setObjectName(u"contactTabScroll"_s);
    m_tabScroll->setFrameShape(QFrame::NoFrame);
    m_tabScroll->setWidgetResizable(true);
    m_tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tabScroll->setStyleSheet(u"QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    m_tabScroll->setWidget(strip);
    // Room under the pills for the thin bar shown when they do not fit.
    m_tabScroll->setFixedHeight(strip->sizeHint().height() + 4);
    bar->addWidget(m_tabScroll, 1);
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

void ContactProfileScreenDesktop::setAllocationBadge(int count)
{
    // The pill's right padding makes room for the badge after the label.
    auto *button = m_tabButtons.value(int(ContactTab::allocation));
    if (!button || !m_allocationBadge)
        return;
    m_allocationBadge->setText(QString::number(count));
    m_allocationBadge->setVisible(count > 0);
    m_allocationBadge->adjustSize();
    for (int i = 0; i < m_tabButtons.size(); ++i) {
        QAbstractButton *pill = m_tabButtons[i];
        const int badgeRoom = pill == button && count > 0 ? m_allocationBadge->sizeHint().width() + 6 : 0;
        pill->setStyleSheet(u"QPushButton { border: none; border-radius: 8px; padding: 7px %1px 7px 14px; background: transparent; color: #677489; font-weight: 500; }"
                            " QPushButton:checked { background: #2196F3; color: white; font-weight: 700; }"_s
                                .arg(14 + badgeRoom));
        // Wide enough for the icon and the label in the font the style draws
        // it with, in the bold of the chosen tab, and the badge after it.
        pill->ensurePolished();
        QFont bold = pill->font();
        bold.setWeight(QFont::Bold);
        const QString label = kContactProfileTabs.at(i).second;
        pill->setFixedWidth(QFontMetrics(bold).horizontalAdvance(label) + 15 + 6 + 2 * 14 + 8 + badgeRoom);
    }
    if (m_badgePlacer)
        static_cast<TabBadgePlacer *>(m_badgePlacer.data())->place();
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
        if (!scheduler)
            scheduler = new QWidget;
        scheduler->setProperty("contactEmail", email);
        return scheduler;
    }
    }
    return new QWidget;
}

void ContactProfileScreenDesktop::selectTab(ContactTab tab)
{
    if (tab == m_activeTab && m_tabBodies.contains(tab))
        return;
    m_activeTab = tab;
    showTab();
}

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
    const int index = int(m_activeTab);
    for (int i = 0; i < m_tabButtons.size(); ++i)
        m_tabButtons[i]->setChecked(i == index);
    if (QAbstractButton *chosen = m_tabButtons.value(index); chosen && m_tabScroll)
        m_tabScroll->ensureWidgetVisible(chosen, 12, 0);
}

QPlainTextEdit *ContactProfileScreenDesktop::noteEditor() const
{
    return m_notes ? m_notes->editor() : nullptr;
}

QPushButton *ContactProfileScreenDesktop::saveNoteButton() const
{
    return m_notes ? m_notes->saveButton() : nullptr;
}

void ContactProfileScreenDesktop::_refresh()
{
    if (!m_controller)
        return;
    m_controller->fetchContactDetails(m_id, m_isMaster);
    m_controller->fetchContactLogs(m_id);
    if (auto *home = platform::Locator::instance().tryFind<HomeController>())
        home->refreshContacts();
}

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
            m_note.text.clear();
            if (noteEditor())
                noteEditor()->clear();
        }
        _refresh();
    }
    if (m_notes)
        m_notes->showSaving();
}
