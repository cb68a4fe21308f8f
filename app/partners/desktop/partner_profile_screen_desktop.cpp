/*
 * Draws one partner's profile from the record held by PartnersController and keeps it current.
 * Watches on the record, the loading flag and the error all lead to rebuild(), which builds the
 * three columns once and afterwards updates them in place. Tab clicks go through switchTab(),
 * which replaces the middle column alone when the record is there. The controller is shared with
 * other code, so the page holds it in a QPointer and draws or edits its record only when the id
 * matches.
 */
#include "app/partners/desktop/partner_profile_screen_desktop.h"
#include "app/ui_kit/value_extensions.h"

#include "app/teams/desktop/member_profile_parts.h"
#include "app/teams/desktop/member_profile_states.h"

#include "app/core/link_launcher.h"
#include "app/partners/desktop/partner_assigned_leads.h"
#include "app/partners/desktop/partner_personal_details_drawer.h"
#include "app/partners/partners_controller.h"
#include "app/ui_kit/iso_date.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace parts = member_profile;

namespace partner_profile {

// A contact of "+91 98765 43210" contributes 919876543210: the plus sign and the spaces have no
// place in this link form.
QString whatsappLink(const QString &contact)
{
    return u"https://wa.me/"_s + PhoneExtension::phoneDigits(contact);
}

// No conversion to local time happens here: 14:07 on 5 March 2024 reads "Mar 05, 2024, 14:07".
// Text that does not parse is returned unchanged.
QString recordInfoDate(const QString &iso)
{
    if (iso.isEmpty())
        return u"Not Available"_s;
    const auto parsed = IsoDate::parse(iso);
    return parsed ? parsed->instant().toString(u"MMM dd, yyyy, HH:mm"_s) : iso;
}

} // namespace partner_profile

PartnerProfileScreenDesktop::PartnerProfileScreenDesktop(qint64 partnerId, QWidget *parent)
    : QWidget(parent), m_ctrl(&PartnersController::findOrPut()), m_partnerId(partnerId)
{
    setObjectName(kPageId);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    // The retry callback captures the controller and the id rather than the page, so it needs only
    // the controller to be alive.
    const QPointer<PartnersController> retrying(m_ctrl);
    m_states = new MemberProfileStates(u"Partner not found"_s, true, u"partner"_s, [retrying, partnerId] {
        if (retrying)
            [[maybe_unused]] auto loading = retrying->fetchPartnerById(partnerId);
    });
    outer->addWidget(m_states, 1);
    m_message = new MemberProfileMessage;
    outer->addWidget(m_message);

    // Another partner's profile never shows here: the controller empties it
    // when a different partner opens, and reloads this one either way.
    const bool held = m_ctrl->currentPartnerId() == partnerId && m_ctrl->partnerDetail()
                      && m_ctrl->partnerDetail()->id == partnerId;
    // The held flag has to be worked out before this call, which can change the fields it reads.
    // Only a page that finds its own partner already loaded asks for the extra reload.
    m_ctrl->initPartnerProfile({{u"id"_s, partnerId}});
    if (held)
        [[maybe_unused]] auto reloading = m_ctrl->fetchPartnerById(partnerId);
    m_ctrl->partnerDetail.watch(this, [this] { rebuild(); });
    m_ctrl->isDetailLoading.watch(this, [this] { rebuild(); });
    m_ctrl->detailError.watch(this, [this] { rebuild(); });
    // Draws the state already held, without waiting for a change to trigger a watch.
    rebuild();
}

QString PartnerProfileScreenDesktop::shownState() const
{
    return m_states->shownState();
}

QString PartnerProfileScreenDesktop::message() const
{
    return m_message->text();
}

void PartnerProfileScreenDesktop::showMessage(const QString &text, int milliseconds)
{
    m_message->showFor(text, milliseconds);
}

void PartnerProfileScreenDesktop::copyEmail()
{
    if (!m_ctrl || !m_ctrl->partnerDetail())
        return;
    if (parts::copyToClipboard(m_ctrl->partnerDetail()->user.email.trimmed()))
        showMessage(u"Copied"_s, 1000);
}

// The index is clamped, so 5 opens tab 1 and -3 opens tab 0. m_tab must be set before the column
// is built, because middleColumn() reads it.
void PartnerProfileScreenDesktop::switchTab(int index)
{
    m_tab = std::clamp(index, 0, 1);
    if (m_tab == 1 && !m_leadsRequested && m_ctrl) {
        // Set before the request starts, so later visits to the tab do not ask again, even while
        // the first request is under way.
        m_leadsRequested = true;
        [[maybe_unused]] auto loading = m_ctrl->fetchAssignedLeads(m_partnerId);
    }
    // Only the middle column changes: the side columns keep where they
    // were scrolled.
    if (m_middle && m_ctrl) {
        const auto &details = m_ctrl->partnerDetail();
        if (details && details->id == m_partnerId) {
            // Cleared first, as the replaced column takes its leads body with it; middleColumn()
            // sets the pointer again when it builds tab 1.
            m_leads = nullptr;
            parts::replaceMiddle(m_middle, middleColumn(*details, true));
            return;
        }
    }
    rebuild();
}

void PartnerProfileScreenDesktop::rebuild()
{
    if (!m_ctrl)
        return;
    const auto &details = m_ctrl->partnerDetail();
    // A load starting or ending over the record drawn, or a reload that
    // brings it unchanged, leaves the page as it stands; one that brings it
    // changed (after an edit) makes again only the cards whose data changed,
    // so the columns keep where they are scrolled and the focus.
    if (details && details->id == m_partnerId && m_drawn && m_columns) {
        if (*m_drawn != *details) {
            parts::updateParts(m_columns, parts::threeColumns(leftColumn(*details),
                                                              parts::middleSlot(middleColumn(*details, false)),
                                                              rightColumn(*details)));
            m_drawn = *details;
        }
        return;
    }
    // From here the page is drawn anew. Forgetting the old record keeps the shortcut above from
    // running until new columns are complete.
    m_drawn.reset();
    // The lines below dereference details, relying on a column being given only when the first
    // argument is true. A not-found answer is passed with an empty error text, which sets it apart
    // from other failures.
    QVBoxLayout *column = m_states->beginProfile(details && details->id == m_partnerId, m_ctrl->isDetailLoading(),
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

void PartnerProfileScreenDesktop::editPersonalDetails()
{
    if (!m_ctrl)
        return;
    const auto &details = m_ctrl->partnerDetail();
    if (!details || details->id != m_partnerId)
        return;
    // The page may be gone by the time a save completes, so the callback goes through a guarded
    // pointer.
    const QPointer<PartnerProfileScreenDesktop> self(this);
    showPartnerPersonalDetailsEditDrawer(this, [self] {
        if (self && self->m_ctrl)
            [[maybe_unused]] auto reloading = self->m_ctrl->fetchPartnerById(self->m_partnerId);
    }, *details);
}

// The contact is copied into the action, so a click does not depend on the record still being
// held.
QWidget *PartnerProfileScreenDesktop::leftColumn(const PartnerDetails &details)
{
    const QString contact = details.user.contact.trimmed();
    const parts::QuickAction chat{u"WhatsApp"_s, u"whatsapp"_s, QColor(0x25D366), !contact.isEmpty(), [contact] {
                                      [[maybe_unused]] auto opening
                                          = LinkLauncher::open(partner_profile::whatsappLink(contact));
                                  }};
    const QPointer<PartnerProfileScreenDesktop> self(this);
    return parts::leftColumn(details.user, details, {chat}, [self] {
        if (self)
            self->copyEmail();
    }, u"info"_s);
}

// With makeLeads false on tab 1 the card holds only the tab strip: no second leads body is
// created, and m_leads keeps pointing at the one on screen.
QWidget *PartnerProfileScreenDesktop::middleColumn(const PartnerDetails &details, bool makeLeads)
{
    auto *card = parts::card(u"partnerMiddle"_s);
    auto *column = new QVBoxLayout(card);
    const QPointer<PartnerProfileScreenDesktop> self(this);
    column->addWidget(parts::tabStrip(details.leadsCount.value_or(0), m_tab, [self](int index) {
        if (self)
            self->switchTab(index);
    }));
    parts::holdParts(card);
    if (m_tab == 1) {
        if (!makeLeads)
            return card;
        m_leads = new PartnerAssignedLeadsBody(*m_ctrl, m_partnerId);
        connect(m_leads, &PartnerAssignedLeadsBody::outcome, this,
                [this](const QString &text) { showMessage(text, 2000); });
        column->addWidget(m_leads, 1);
        return card;
    }
    // The drawer opens with the record as it is then, not as this card was made.
    const auto edit = [self] {
        if (self)
            self->editPersonalDetails();
    };
    parts::OverviewData overview{details.user,          details,
                                 details.createdOn,     details.updatedAt,
                                 details.leadsCount.value_or(0), details.ndaConfirmed,
                                 edit,                  {.fullRow = {u"Name"_s, u"Email"_s}}};
    column->addWidget(parts::overviewBody(overview), 1);
    return card;
}

QWidget *PartnerProfileScreenDesktop::rightColumn(const PartnerDetails &details)
{
    return parts::sideColumn(
        {parts::recordInfoCard({{u"Created On"_s, partner_profile::recordInfoDate(details.createdOn)},
                                {u"Updated At"_s, partner_profile::recordInfoDate(details.updatedAt)},
                                {u"Assigned Leads"_s, QString::number(details.leadsCount.value_or(0))},
                                {u"NDA Confirmed"_s, details.ndaConfirmed ? u"Yes"_s : u"No"_s}}),
         parts::statusBreakdownCard(details.statusCounts, parts::StatusLook::ValuePill, details.statusOrder)});
}
