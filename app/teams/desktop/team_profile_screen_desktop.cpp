/*
 * Shows one member's page and keeps it in step with the TeamsController, whose detail values can
 * also belong to another member, hence the repeated checks against m_memberId. The constructor
 * starts the load and watches the details, the loading flag and the error; a change in one of them
 * runs rebuild(), which either draws the whole page or updates the drawn columns in place.
 * switchTab() swaps the middle column alone when it can and falls back to rebuild() otherwise.
 * Callbacks that may run after the page or the controller is gone hold a QPointer and test it
 * first.
 */
#include "app/teams/desktop/team_profile_screen_desktop.h"

#include "app/teams/desktop/assigned_leads_body.h"
#include "app/teams/desktop/member_profile_parts.h"
#include "app/teams/desktop/member_profile_states.h"

#include "app/teams/desktop/team_personal_details_drawer.h"
#include "app/teams/teams_controller.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace parts = member_profile;

namespace team_profile {

QString recordInfoDate(const QString &iso)
{
    if (iso.isEmpty())
        return u"Not Available"_s;
    return parts::localDateTime(iso);
}

} // namespace team_profile

namespace {

// The leads, count, loading and failure entries are addresses of the controller's own members, not
// copies, so they are good only while that controller exists. The two callbacks can be called
// later than that, so they go through a QPointer instead of the reference.
AssignedLeadsSource teamLeadsSource(TeamsController &controller, qint64 memberId)
{
    const QPointer<TeamsController> ctrl(&controller);
    AssignedLeadsSource source;
    source.owner = &controller;
    source.leads = &controller.assignedLeads;
    source.count = &controller.assignedLeadsCount;
    source.loading = &controller.isAssignedLeadsLoading;
    source.failure = &controller.assignedLeadsError;
    source.reload = [ctrl, memberId] {
        if (ctrl)
            [[maybe_unused]] auto loading = ctrl->fetchAssignedLeads(memberId);
    };
    source.unassign = [ctrl, memberId](qint64 leadId) -> QCoro::Task<ActionResult> {
        // With the controller gone the caller still gets a result: a failure with an empty text,
        // never a success.
        if (!ctrl)
            co_return ActionResult::failed(QString());
        co_return co_await ctrl->unassignLeadFromTeam(leadId, memberId);
    };
    source.question = u"Are you sure you want to unassign \"%1\" from this team member?"_s;
    source.gradientAvatar = true;
    return source;
}

} // namespace

TeamProfileScreenDesktop::TeamProfileScreenDesktop(qint64 memberId, QWidget *parent)
    : QWidget(parent), m_ctrl(&TeamsController::findOrPut()), m_memberId(memberId)
{
    setObjectName(kPageId);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    const QPointer<TeamsController> retrying(m_ctrl);
    m_states = new MemberProfileStates(u"Team member not found"_s, true, u"team member"_s, [retrying, memberId] {
        if (retrying)
            [[maybe_unused]] auto loading = retrying->fetchTeamById(memberId);
    });
    outer->addWidget(m_states, 1);
    m_message = new MemberProfileMessage;
    outer->addWidget(m_message);

    // Another member's details never show here: the controller empties them
    // when a different member opens.
    m_ctrl->initTeamProfile({{u"id"_s, memberId}});
    // The load is started before these watches are set, and the closing rebuild() draws the state
    // as it stands now, so the first picture does not have to wait for a change.
    m_ctrl->teamDetails.watch(this, [this] { rebuild(); });
    m_ctrl->isDetailLoading.watch(this, [this] { rebuild(); });
    m_ctrl->detailError.watch(this, [this] { rebuild(); });
    rebuild();
}

QString TeamProfileScreenDesktop::shownState() const
{
    return m_states->shownState();
}

QString TeamProfileScreenDesktop::message() const
{
    return m_message->text();
}

void TeamProfileScreenDesktop::copyEmail()
{
    if (!m_ctrl || !m_ctrl->teamDetails())
        return;
    // "Copied" appears only when the copy reports success, and the address is trimmed first.
    if (parts::copyToClipboard(m_ctrl->teamDetails()->user.email.trimmed()))
        m_message->showFor(u"Copied"_s, 1000);
}

void TeamProfileScreenDesktop::switchTab(int index)
{
    // An index out of range lands on the nearest tab: 5 becomes 1 and -3 becomes 0. Choosing the
    // tab already shown ends here, without a fetch or a redraw.
    const int tab = std::clamp(index, 0, 1);
    if (tab == m_tab)
        return;
    m_tab = tab;
    if (m_tab == 1 && !m_leadsRequested && m_ctrl) {
        // Set before the fetch and never cleared, so going 1, 0, 1 requests the leads once per
        // page. A later load has to come from the reload callback of teamLeadsSource().
        m_leadsRequested = true;
        [[maybe_unused]] auto loading = m_ctrl->fetchAssignedLeads(m_memberId);
    }
    // Only the middle column changes: the side columns keep where they
    // were scrolled.
    if (m_middle && m_ctrl) {
        const auto &details = m_ctrl->teamDetails();
        if (details && details->id == m_memberId) {
            // The old leads body goes away with the replaced column, so the pointer is dropped
            // first. middleColumn() sets it again only for tab 1, which leaves leadsBody() null on
            // the overview.
            m_leads = nullptr;
            parts::replaceMiddle(m_middle, middleColumn(*details, true));
            return;
        }
    }
    // Without a drawn column or this member's details there is nothing to swap. m_tab is already
    // stored, so the columns open at the chosen tab once they are built.
    rebuild();
}

void TeamProfileScreenDesktop::editPersonalDetails()
{
    if (!m_ctrl)
        return;
    const auto &details = m_ctrl->teamDetails();
    if (!details || details->id != m_memberId)
        return;
    // The drawer calls back after the save, when this page may already be closed; the QPointer
    // then turns the reload into nothing.
    const QPointer<TeamProfileScreenDesktop> self(this);
    showTeamPersonalDetailsEditDrawer(this, [self] {
        if (self && self->m_ctrl)
            [[maybe_unused]] auto reloading = self->m_ctrl->fetchTeamById(self->m_memberId);
    }, *details);
}

void TeamProfileScreenDesktop::rebuild()
{
    if (!m_ctrl)
        return;
    const auto &details = m_ctrl->teamDetails();
    // A load starting or ending over the record drawn, or a reload that
    // brings it unchanged, leaves the page as it stands; one that brings it
    // changed (after an edit) makes again only the cards whose data changed,
    // so the columns keep where they are scrolled and the focus.
    if (details && details->id == m_memberId && m_drawn && m_columns) {
        if (*m_drawn != *details) {
            // The columns are built afresh and handed to updateParts() for comparison with those
            // on screen. Passing false keeps middleColumn() from making a second leads body, so
            // m_leads still names the one being shown.
            parts::updateParts(m_columns, parts::threeColumns(leftColumn(*details),
                                                              parts::middleSlot(middleColumn(*details, false)),
                                                              rightColumn(*details)));
            m_drawn = *details;
        }
        return;
    }
    // Emptied before the state is chosen: if the page now shows loading or missing, the next
    // arrival of the record must take the full path below and not try to update columns that are
    // no longer drawn.
    m_drawn.reset();
    // A member that was not found is passed on with an empty error text, so that case is kept
    // apart from a load that failed. The code after the null check dereferences the details, so a
    // column may come back only when the first argument is true.
    QVBoxLayout *column = m_states->beginProfile(details && details->id == m_memberId, m_ctrl->isDetailLoading(),
                                                 m_ctrl->detailNotFound() ? QString() : m_ctrl->detailError());
    if (!column)
        return;
    m_leads = nullptr;
    m_middle = parts::middleSlot(middleColumn(*details, true));
    m_columns = parts::threeColumns(leftColumn(*details), m_middle, rightColumn(*details));
    column->addWidget(m_columns, 1);
    m_states->showProfile();
    m_drawn = *details;
}

QWidget *TeamProfileScreenDesktop::leftColumn(const TeamDetails &details)
{
    const QPointer<TeamProfileScreenDesktop> self(this);
    return parts::leftColumn(details.user, details, {}, [self] {
        if (self)
            self->copyEmail();
    });
}

// Builds the card for the tab in m_tab and, on the leads tab with `makeLeads` set, also stores the
// new body in m_leads. A caller that passes true must therefore put the returned card on the page
// in place of the old one.
QWidget *TeamProfileScreenDesktop::middleColumn(const TeamDetails &details, bool makeLeads)
{
    auto *card = parts::card(u"teamMiddle"_s);
    auto *column = new QVBoxLayout(card);
    const QPointer<TeamProfileScreenDesktop> self(this);
    column->addWidget(parts::tabStrip(details.leadsCount.value_or(0), m_tab, [self](int index) {
        if (self)
            self->switchTab(index);
    }));
    parts::holdParts(card);
    if (m_tab == 1) {
        if (!makeLeads)
            return card;
        m_leads = new AssignedLeadsBody(teamLeadsSource(*m_ctrl, m_memberId));
        m_leads->setObjectName(u"teamLeads"_s);
        connect(m_leads, &AssignedLeadsBody::outcome, this,
                [this](const QString &text) { m_message->showFor(text, 2000); });
        column->addWidget(m_leads, 1);
        return card;
    }
    parts::OverviewData overview{details.user, details, details.createdOn, details.updatedAt,
                                 details.leadsCount.value_or(0), details.ndaConfirmed, [self] {
                                     if (self)
                                         self->editPersonalDetails();
                                 }, {}};
    column->addWidget(parts::overviewBody(overview), 1);
    return card;
}

QWidget *TeamProfileScreenDesktop::rightColumn(const TeamDetails &details)
{
    // Unlike the two dates, the last login is shown as the text it arrives as, only trimmed; a
    // blank one counts as absent.
    const QString lastLogin = details.user.customLastLogin.trimmed();
    return parts::sideColumn(
        {parts::recordInfoCard({{u"Created On"_s, team_profile::recordInfoDate(details.createdOn)},
                                {u"Updated At"_s, team_profile::recordInfoDate(details.updatedAt)},
                                {u"Last Login"_s, lastLogin.isEmpty() ? u"Not Available"_s : lastLogin}}),
         parts::statusBreakdownCard(details.statusCounts, parts::StatusLook::KeyChip, details.statusOrder)});
}
