#include "app/contact_screens/profile/contact_profile_screen_desktop.h"

#include "app/contact_actions/contact_actions.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/core/link_launcher.h"
#include "app/home/controller/home_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/integrations/integration_controller.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"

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

QString contactProfileValue(const std::optional<QString> &value)
{
    return value.value_or(QString()).trimmed();
}

// A new widget holding a vertical layout without margins.
QVBoxLayout *contactProfileBox(QWidget *&widget, int spacing = 6)
{
    widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QScrollArea *contactProfileScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->setStyleSheet(u"QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    return scroll;
}

// A partner assignment's shown name: `partner_name`, else `name`.
QString contactProfilePartnerName(const QJsonObject &assignment)
{
    for (const char *key : {"partner_name", "name", "assigned_to_name"}) {
        const QString text = assignment.value(QLatin1StringView(key)).toString().trimmed();
        if (!text.isEmpty())
            return text;
    }
    return u"Partner"_s;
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
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void EnrichButton::setState(bool enabled, bool loading)
{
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
    const bool wanted = m_enabled && !m_loading && isVisible();
    if (!wanted) {
        if (m_animation)
            m_animation->stop();
        m_shine = 0;
        return;
    }
    if (isShining())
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
    painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
    if (m_loading) {
        painter.drawArc(icon, 90 * 16, 270 * 16);
    } else {
        // A four-pointed sparkle.
        const QPointF c = icon.center();
        QPainterPath star;
        star.moveTo(c.x(), icon.top());
        star.quadTo(c, QPointF(icon.right(), c.y()));
        star.quadTo(c, QPointF(c.x(), icon.bottom()));
        star.quadTo(c, QPointF(icon.left(), c.y()));
        star.quadTo(c, QPointF(c.x(), icon.top()));
        painter.fillPath(star, ink);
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
    m_controller->contactLogs.watch(this, [this] { fillLogs(); });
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
    if (!m_columns || m_shown != held)
        buildColumns(*held);
    m_stack->setCurrentWidget(m_columns);
}

void ContactProfileScreenDesktop::buildColumns(const ContactDetails &contact)
{
    if (m_noteEditor)
        m_noteText = m_noteEditor->toPlainText();
    if (m_columns) {
        m_stack->removeWidget(m_columns);
        m_columns->deleteLater();
    }
    m_shown = contact;
    m_noteEditor = nullptr;
    m_saveNote = nullptr;
    m_logList = nullptr;
    m_columns = new QWidget;
    auto *row = new QHBoxLayout(m_columns);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    QWidget *left = buildLeft(contact);
    left->setFixedWidth(280);
    row->addWidget(left);
    row->addWidget(buildMiddle(contact), 1);
    QWidget *right = buildRight(contact);
    right->setFixedWidth(280);
    row->addWidget(right);
    m_stack->addWidget(m_columns);
    fillLogs();
}

QWidget *ContactProfileScreenDesktop::buildLeft(const ContactDetails &contact)
{
    QWidget *content = nullptr;
    auto *column = contactProfileBox(content, 12);
    QWidget *profile = nullptr;
    auto *profileLayout = contactProfileBox(profile, 6);
    profileLayout->addWidget(new GlyphView(Glyph::Person, colors::kBlue, 56), 0, Qt::AlignHCenter);
    auto *name = centredLines(contact.fullName(), 17, QFont::DemiBold, colors::kInk, 2);
    name->setObjectName(u"contactName"_s);
    profileLayout->addWidget(name);
    if (const QString headline = contactProfileValue(contact.headline).isEmpty() ? contactProfileValue(contact.title)
                                                                                 : contactProfileValue(contact.headline);
        !headline.isEmpty())
        profileLayout->addWidget(centredLines(headline, 13, QFont::Normal, colors::kMuted, 3));
    if (m_isMaster)
        profileLayout->addWidget(pillLabel(u"Master contact · read-only"_s, 11, colors::kAmber, QColor(0xFE, 0xF3, 0xC7)), 0,
                                 Qt::AlignHCenter);
    column->addWidget(new Card(profile, 16));

    QWidget *actions = nullptr;
    auto *grid = contactProfileBox(actions, 8);
    const QString phone = contactProfileValue(contact.mobilePhone).isEmpty() ? contactProfileValue(contact.corporatePhone)
                                                                              : contactProfileValue(contact.mobilePhone);
    const QString email = contactProfileValue(contact.email);
    grid->addWidget(new CallButtonUpdate(phone));
    auto *pair = new QHBoxLayout;
    pair->addWidget(new EmailButtonUpdate(email, contact.fullName()));
    pair->addWidget(new WhatsAppButtonUpdate(phone, contact.fullName()));
    grid->addLayout(pair);
    grid->addWidget(new MeetingButtonUpdate(email, u"Contacts"_s, QString::number(contact.id)));
    column->addWidget(new Card(actions, 16));

    QList<QWidget *> rows{
        new OverviewFieldRow(Glyph::Mail, u"Email"_s, email),
        new OverviewFieldRow(Glyph::Phone, u"Phone"_s, phone),
        new OverviewFieldRow(Glyph::Map, u"Location"_s,
                             contactProfileValue(contact.location).isEmpty()
                                 ? QStringList({contact.city, contact.state, contactProfileValue(contact.country)}).filter(QRegularExpression(u"\\S"_s)).join(u", "_s)
                                 : contactProfileValue(contact.location)),
    };
    QWidget *fields = nullptr;
    auto *fieldsLayout = contactProfileBox(fields);
    for (QWidget *r : rows)
        fieldsLayout->addWidget(r);
    column->addWidget(new Card(fields, 16));
    column->addStretch(1);
    return contactProfileScroll(content);
}

QWidget *ContactProfileScreenDesktop::buildMiddle(const ContactDetails &contact)
{
    QWidget *middle = nullptr;
    auto *column = contactProfileBox(middle, 12);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(6);
    m_tabButtons.clear();
    for (const auto &[tab, label] : kContactProfileTabs) {
        auto *button = new QPushButton(label);
        button->setObjectName(u"contactTab_"_s + label);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(u"QPushButton { border: 1px solid #E2E8F0; border-radius: 16px; padding: 6px 14px; background: white; color: #1E293B; }"
                              " QPushButton:checked { background: #0A66C2; color: white; border-color: #0A66C2; }"_s);
        const ContactTab chosen = tab;
        connect(button, &QPushButton::clicked, this, [this, chosen] { selectTab(chosen); });
        m_tabButtons.append(button);
        bar->addWidget(button);
    }
    bar->addStretch(1);
    m_enrich = new contact_profile::EnrichButton;
    m_enrich->setState(!contact.personLinkedinUrl.trimmed().isEmpty(), m_controller->isEnriching());
    connect(m_enrich, &QAbstractButton::clicked, this, [this] { enrich(); });
    bar->addWidget(m_enrich);
    column->addLayout(bar);
    m_tabStack = new QStackedLayout;
    for (const auto &[tab, label] : kContactProfileTabs)
        m_tabStack->addWidget(buildTab(tab, contact));
    column->addLayout(m_tabStack, 1);
    showTab();
    return middle;
}

QWidget *ContactProfileScreenDesktop::buildTab(ContactTab tab, const ContactDetails &contact)
{
    switch (tab) {
    case ContactTab::overview: {
        QWidget *content = nullptr;
        auto *column = contactProfileBox(content, 12);
        column->addWidget(new OverviewSection(
            Glyph::Person, u"Basic Information"_s,
            new TwoColGrid({new OverviewFieldRow(Glyph::Person, u"First Name"_s, contact.name),
                            new OverviewFieldRow(Glyph::Person, u"Last Name"_s, contactProfileValue(contact.lastName)),
                            new OverviewFieldRow(Glyph::Briefcase, u"Title"_s, contactProfileValue(contact.title)),
                            new OverviewFieldRow(Glyph::Mail, u"Email"_s, contactProfileValue(contact.email)),
                            new OverviewFieldRow(Glyph::Mail, u"Secondary Email"_s, contact.secondaryEmail),
                            new OverviewFieldRow(Glyph::Phone, u"Mobile Phone"_s, contactProfileValue(contact.mobilePhone)),
                            new OverviewFieldRow(Glyph::Phone, u"Corporate Phone"_s, contactProfileValue(contact.corporatePhone)),
                            new OverviewFieldRow(Glyph::Phone, u"Other Phone"_s, contact.otherPhone)})));
        const QString company = contact.associatedCompanyInfo ? contact.associatedCompanyInfo->companyName : QString();
        column->addWidget(new OverviewSection(
            Glyph::Building, u"Company"_s,
            new TwoColGrid({new OverviewFieldRow(Glyph::Building, u"Company"_s, company),
                            new OverviewFieldRow(Glyph::Factory, u"Industry"_s,
                                                 contact.associatedCompanyInfo ? contact.associatedCompanyInfo->industry : QString()),
                            new OverviewFieldRow(Glyph::Badge, u"Seniority"_s, contactProfileValue(contact.seniority)),
                            new OverviewFieldRow(Glyph::Groups, u"Departments"_s, contactProfileValue(contact.departments))})));
        column->addWidget(new OverviewSection(
            Glyph::Share, u"Social Media"_s,
            new TwoColGrid({new OverviewFieldRow(Glyph::Link, u"LinkedIn"_s, new LinkText(contact.personLinkedinUrl)),
                            new OverviewFieldRow(Glyph::Globe, u"Website"_s, new LinkText(contactProfileValue(contact.websiteUrl))),
                            new OverviewFieldRow(Glyph::Link, u"Facebook"_s, new LinkText(contact.facebookUrl)),
                            new OverviewFieldRow(Glyph::Link, u"Twitter"_s, new LinkText(contact.twitterUrl))})));
        column->addStretch(1);
        return contactProfileScroll(content);
    }
    case ContactTab::allocation: {
        QWidget *content = nullptr;
        auto *column = contactProfileBox(content);
        QList<QWidget *> rows;
        for (const QJsonValue &value : contact.partnerAssignments)
            rows.append(new OverviewFieldRow(Glyph::Person, u"Partner"_s, contactProfilePartnerName(value.toObject())));
        if (rows.isEmpty())
            rows.append(textLabel(u"No partners assigned"_s, 13, QFont::Normal, colors::kMuted));
        auto *list = new QWidget;
        auto *listLayout = new QVBoxLayout(list);
        for (QWidget *r : rows)
            listLayout->addWidget(r);
        column->addWidget(new OverviewSection(Glyph::Groups, u"Partner Assignments"_s, list));
        column->addStretch(1);
        return contactProfileScroll(content);
    }
    case ContactTab::notes: {
        QWidget *content = nullptr;
        auto *column = contactProfileBox(content, 12);
        if (!m_isMaster) {
            auto *composer = new QWidget;
            auto *composerLayout = new QVBoxLayout(composer);
            m_noteEditor = new QPlainTextEdit;
            m_noteEditor->setObjectName(u"noteEditor"_s);
            m_noteEditor->setPlaceholderText(u"Write a note..."_s);
            m_noteEditor->setPlainText(m_noteText);
            m_noteEditor->setFixedHeight(110);
            composerLayout->addWidget(m_noteEditor);
            m_saveNote = new QPushButton(u"Save Note"_s);
            m_saveNote->setObjectName(u"saveNote"_s);
            m_saveNote->setCursor(Qt::PointingHandCursor);
            connect(m_saveNote, &QPushButton::clicked, this, [this] { saveNote(); });
            composerLayout->addWidget(m_saveNote, 0, Qt::AlignRight);
            column->addWidget(new OverviewSection(Glyph::Edit, u"Add Note"_s, composer));
        }
        auto *logs = new QWidget;
        m_logList = new QVBoxLayout(logs);
        column->addWidget(new OverviewSection(Glyph::History, u"Activity"_s, logs));
        column->addStretch(1);
        return contactProfileScroll(content);
    }
    case ContactTab::meeting:
        return ShellPages::create(u"DesktopMeetingScheduler"_s, u"Meeting"_s,
                                  {{u"sourceType"_s, u"contact"_s},
                                   {u"sourceId"_s, QString::number(contact.id)},
                                   {u"email"_s, contactProfileValue(contact.email)}});
    }
    return new QWidget;
}

QWidget *ContactProfileScreenDesktop::buildRight(const ContactDetails &contact)
{
    QWidget *content = nullptr;
    auto *column = contactProfileBox(content, 12);
    QWidget *record = nullptr;
    auto *recordLayout = contactProfileBox(record);
    recordLayout->addWidget(new OverviewFieldRow(Glyph::Calendar, u"Created On"_s, contact.createdOn.left(10)));
    recordLayout->addWidget(new OverviewFieldRow(Glyph::History, u"Updated At"_s, contact.updatedAt.left(10)));
    recordLayout->addWidget(new OverviewFieldRow(Glyph::Source, u"Source"_s, contact.source));
    recordLayout->addWidget(new OverviewFieldRow(Glyph::Person, u"Created By"_s, contact.createdBy ? contact.createdBy->name : QString()));
    column->addWidget(new OverviewSection(Glyph::Fingerprint, u"Record Info"_s, record));
    QList<QWidget *> deals;
    for (const AssociatedDeal &deal : contact.associatedDeals)
        deals.append(new OverviewFieldRow(Glyph::Money, deal.dealStage.isEmpty() ? u"Deal"_s : deal.dealStage, deal.dealName));
    if (deals.isEmpty())
        deals.append(textLabel(u"No deals associated"_s, 13, QFont::Normal, colors::kMuted));
    QWidget *dealBox = nullptr;
    auto *dealLayout = contactProfileBox(dealBox);
    for (QWidget *d : deals)
        dealLayout->addWidget(d);
    column->addWidget(new OverviewSection(Glyph::Money, u"Deals"_s, dealBox));
    column->addStretch(1);
    return contactProfileScroll(content);
}

void ContactProfileScreenDesktop::selectTab(ContactTab tab)
{
    m_activeTab = tab;
    showTab();
}

void ContactProfileScreenDesktop::showTab()
{
    if (!m_tabStack)
        return;
    const int index = int(m_activeTab);
    m_tabStack->setCurrentIndex(index);
    for (int i = 0; i < m_tabButtons.size(); ++i)
        m_tabButtons[i]->setChecked(i == index);
}

void ContactProfileScreenDesktop::fillLogs()
{
    if (!m_logList || !m_controller)
        return;
    while (QLayoutItem *item = m_logList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto &logs = m_controller->contactLogs();
    if (!logs || logs->logs.isEmpty()) {
        m_logList->addWidget(textLabel(u"No activity yet"_s, 13, QFont::Normal, colors::kMuted));
        return;
    }
    for (const ContactLog &log : logs->logs) {
        // Plain text: a note's markup is never run as rich text here.
        auto *row = textLabel(log.timestamp.left(16).replace(u'T', u' ') + u"  "_s + log.action, 13, QFont::Normal, colors::kInk);
        row->setTextFormat(Qt::PlainText);
        row->setWordWrap(true);
        m_logList->addWidget(row);
    }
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
    if (!m_noteEditor || m_isSavingNote || m_isMaster)
        co_return;
    const QString text = m_noteEditor->toPlainText().trimmed();
    if (text.isEmpty()) {
        customSnackBar(this, u"Please write a note first"_s, ToastType::warning);
        co_return;
    }
    m_isSavingNote = true;
    m_saveNote->setEnabled(false);
    auto storing = m_controller->addCustomLog(m_id, text);
    const bool stored = co_await storing;
    if (!alive)
        co_return;
    m_isSavingNote = false;
    if (m_saveNote)
        m_saveNote->setEnabled(true);
    if (stored) {
        m_noteText.clear();
        if (m_noteEditor)
            m_noteEditor->clear();
        m_controller->fetchContactLogs(m_id);
    }
}
