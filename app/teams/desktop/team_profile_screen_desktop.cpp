#include "app/teams/desktop/team_profile_screen_desktop.h"

#include "app/teams/desktop/member_profile_states.h"

#include "app/lists/table/dt_load_error.h"

#include "app/core/link_launcher.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/teams/desktop/team_personal_details_drawer.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/iso_date.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>

using namespace Qt::StringLiterals;

namespace {

QString teamProfileValue(const QString &text)
{
    return text.trimmed().isEmpty() ? u"—"_s : text.trimmed();
}

QString teamProfileDate(const QString &iso)
{
    if (iso.trimmed().isEmpty())
        return u"—"_s;
    const auto parsed = IsoDate::parse(iso);
    return parsed ? parsed->instant().toLocalTime().toString(u"MMM d, yyyy, HH:mm"_s) : iso;
}

QString teamProfileName(const TeamUser &user)
{
    const QString name = user.name.trimmed();
    if (!name.isEmpty())
        return name;
    const QString joined = (user.firstName.trimmed() + u' ' + user.lastName.trimmed()).trimmed();
    return joined.isEmpty() ? u"—"_s : joined;
}

QWidget *teamProfileCard(const QString &title, const QList<std::pair<QString, QString>> &fields,
                         QWidget *action = nullptr)
{
    auto *card = new QWidget;
    card->setObjectName(u"teamCard"_s);
    card->setStyleSheet(u"#teamCard{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *grid = new QGridLayout(card);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    auto *heading = new QLabel(title);
    heading->setStyleSheet(u"font-size:15px;font-weight:600;color:#111827;"_s);
    grid->addWidget(heading, 0, 0, 1, action ? 1 : 2);
    if (action)
        grid->addWidget(action, 0, 1, Qt::AlignRight);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        auto *field = new QLabel(u"<span style='color:#6B7280'>%1</span><br>%2"_s.arg(fields[i].first.toHtmlEscaped(),
                                                                                    fields[i].second.toHtmlEscaped()));
        field->setTextFormat(Qt::RichText);
        grid->addWidget(field, 1 + int(i / 2), int(i % 2));
    }
    return card;
}

} // namespace

TeamProfileScreenDesktop::TeamProfileScreenDesktop(qint64 memberId, QWidget *parent)
    : QWidget(parent), m_ctrl(TeamsController::findOrPut()), m_memberId(memberId)
{
    setObjectName(kPageId);
    auto *page = new QStackedLayout(this);
    m_states = new MemberProfileStates(u"Team member not found"_s, false);
    page->addWidget(m_states);

    // Another member's details never show here: the controller empties them
    // when a different member opens.
    m_ctrl.initTeamProfile({{u"id"_s, memberId}});
    m_ctrl.teamDetails.watch(this, [this] { rebuild(); });
    m_ctrl.isDetailLoading.watch(this, [this] { rebuild(); });
    m_ctrl.assignedLeads.watch(this, [this] { rebuildLeads(); });
    m_ctrl.isAssignedLeadsLoading.watch(this, [this] { rebuildLeads(); });
    rebuild();
}

QString TeamProfileScreenDesktop::shownState() const
{
    return m_states->shownState();
}

void TeamProfileScreenDesktop::switchTab(int index)
{
    m_tab = std::clamp(index, 0, 1);
    if (m_tab == 1 && !m_leadsRequested) {
        m_leadsRequested = true;
        [[maybe_unused]] auto loading = m_ctrl.fetchAssignedLeads(m_memberId);
    }
    rebuild();
}

void TeamProfileScreenDesktop::editPersonalDetails()
{
    const auto &details = m_ctrl.teamDetails();
    if (!details || details->id != m_memberId)
        return;
    const QPointer<TeamProfileScreenDesktop> self(this);
    showTeamPersonalDetailsEditDrawer(this, [self] {
        if (self)
            [[maybe_unused]] auto reloading = self->m_ctrl.fetchTeamById(self->m_memberId);
    }, *details);
}

void TeamProfileScreenDesktop::rebuild()
{
    const auto &details = m_ctrl.teamDetails();
    QVBoxLayout *column = m_states->beginProfile(details && details->id == m_memberId, m_ctrl.isDetailLoading());
    if (!column)
        return;
    m_leads = nullptr;
    const TeamUser &user = details->user;
    auto *topBar = new QWidget;
    auto *top = new QHBoxLayout(topBar);
    top->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(teamProfileName(user));
    title->setStyleSheet(u"font-size:18px;font-weight:600;color:#111827;"_s);
    top->addWidget(title);
    if (!details->businessName.trimmed().isEmpty())
        top->addWidget(new QLabel(details->businessName.trimmed()));
    top->addStretch();
    const QString email = user.email.trimmed();
    const QString contact = user.contact.trimmed();
    auto *mail = new QPushButton(u"Email"_s);
    mail->setObjectName(u"teamEmail"_s);
    mail->setEnabled(!email.isEmpty());
    mail->setToolTip(email.isEmpty() ? u"Email unavailable"_s : u"Email"_s);
    connect(mail, &QPushButton::clicked, this, [this, email] { [[maybe_unused]] auto opening = LinkLauncher::email(email, this); });
    auto *call = new QPushButton(u"Call"_s);
    call->setObjectName(u"teamCall"_s);
    call->setEnabled(!contact.isEmpty());
    call->setToolTip(contact.isEmpty() ? u"Call unavailable"_s : u"Call"_s);
    connect(call, &QPushButton::clicked, this, [this, contact] { [[maybe_unused]] auto opening = LinkLauncher::phone(contact, this); });
    top->addWidget(mail);
    top->addWidget(call);
    column->addWidget(topBar);

    QList<DtTabItem> items{{u"Overview"_s, {}}, {u"Assigned Leads"_s, details->leadsCount.value_or(0)}};
    column->addWidget(new DtTabStrip(items, m_tab, [this](int index) {
        QMetaObject::invokeMethod(this, [this, index] { switchTab(index); }, Qt::QueuedConnection);
    }));
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    if (m_tab == 0) {
        bodyColumn->addWidget(teamProfileCard(
            u"Data Highlights"_s, {{u"Created On"_s, teamProfileDate(details->createdOn)},
                                   {u"Updated At"_s, teamProfileDate(details->updatedAt)},
                                   {u"Last Login"_s, teamProfileValue(user.customLastLogin)},
                                   {u"Assigned Leads"_s, QString::number(details->leadsCount.value_or(0))},
                                   {u"User Type"_s, teamProfileValue(user.userType)}}));
        auto *edit = new QPushButton(u"Edit"_s);
        edit->setObjectName(u"editPersonalDetails"_s);
        edit->setFlat(true);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setStyleSheet(u"QPushButton{color:#2196F3;font-weight:600;border:none;}"_s);
        connect(edit, &QPushButton::clicked, this, [this] { editPersonalDetails(); });
        bodyColumn->addWidget(teamProfileCard(
            u"Personal Details"_s, {{u"Name"_s, teamProfileName(user)},
                                    {u"Email"_s, teamProfileValue(email)},
                                    {u"Contact"_s, teamProfileValue(contact)},
                                    {u"NDA Signed"_s, user.ndaSigned ? u"Yes"_s : u"No"_s},
                                    {u"Partnership Agreement"_s, user.partnershipAgreement ? u"Yes"_s : u"No"_s},
                                    {u"Country"_s, teamProfileValue(details->country)}},
            edit));
        bodyColumn->addWidget(teamProfileCard(
            u"Business Details"_s, {{u"Business Name"_s, teamProfileValue(details->businessName)},
                                    {u"Address"_s, teamProfileValue(details->address)},
                                    {u"City"_s, teamProfileValue(details->city)},
                                    {u"State"_s, teamProfileValue(details->state)},
                                    {u"Country"_s, teamProfileValue(details->country)},
                                    {u"Zip Code"_s, teamProfileValue(details->zipCode)},
                                    {u"NDA Confirmed"_s, details->ndaConfirmed ? u"Yes"_s : u"No"_s}}));
    } else {
        m_leads = new QWidget;
        m_leads->setObjectName(u"teamLeads"_s);
        new QVBoxLayout(m_leads);
        bodyColumn->addWidget(m_leads);
    }
    bodyColumn->addStretch();
    column->addWidget(memberProfileScroll(body), 1);
    m_states->showProfile();
    rebuildLeads();
}

void TeamProfileScreenDesktop::rebuildLeads()
{
    if (!m_leads)
        return;
    QLayout *column = m_leads->layout();
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto note = [column](const QString &text) {
        auto *label = new QLabel(text);
        label->setStyleSheet(u"color:#6B7280;"_s);
        column->addWidget(label);
    };
    if (m_ctrl.isAssignedLeadsLoading() && m_ctrl.assignedLeads.isEmpty()) {
        note(u"Loading…"_s);
        return;
    }
    if (!m_ctrl.assignedLeadsError().isEmpty()) {
        auto *failed = new DtLoadErrorPanel(u"assigned leads"_s, [this] {
            [[maybe_unused]] auto loading = m_ctrl.fetchAssignedLeads(m_memberId);
        });
        failed->setReason(m_ctrl.assignedLeadsError());
        column->addWidget(failed);
        return;
    }
    if (m_ctrl.assignedLeads.isEmpty()) {
        note(u"No leads assigned"_s);
        return;
    }
    for (const Lead &lead : m_ctrl.assignedLeads()) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->addWidget(new QLabel(teamProfileValue((lead.name + u' ' + lead.lastName).trimmed())));
        line->addWidget(new QLabel(teamProfileValue(lead.email)));
        line->addWidget(new QLabel(teamProfileValue(lead.company)));
        line->addStretch();
        auto *unassign = new QPushButton(u"Unassign"_s);
        unassign->setObjectName(u"unassign_%1"_s.arg(lead.id));
        const qint64 leadId = lead.id;
        connect(unassign, &QPushButton::clicked, this, [this, leadId] {
            [[maybe_unused]] auto removing = m_ctrl.unassignLeadFromTeam(leadId, m_memberId);
        });
        line->addWidget(unassign);
        column->addWidget(row);
    }
}
