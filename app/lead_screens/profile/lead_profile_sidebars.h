#pragma once

// The two side columns of the desktop lead profile: on the left the profile
// card with its quick actions and the lead status, on the right the record
// info, the partner allocation and the linked company and contact.

#include "app/lead_screens/profile/profile_glyphs.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lead_screens/profile/section_slot.h"
#include "app/leads/lead_details.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QWidget>

#include <functional>

class LeadsController;

namespace lead_profile {


// The avatar, the name, the subtitle, the company and the quick actions.
class ProfileCard : public Card
{
    Q_OBJECT
public:
    explicit ProfileCard(const LeadDetails &lead, QWidget *parent = nullptr);

    QString nameText() const;
    QString avatarInitials() const;
    bool showsVerifiedMark() const;
    // The cover badges in the order shown.
    QStringList badges() const;
    QList<ActionTile *> tiles() const;
};

// Email, Call, WhatsApp and LinkedIn for `lead`.
QWidget *quickActionsRow(const LeadDetails &lead);

class LeftSidebar : public QScrollArea
{
    Q_OBJECT
public:
    LeftSidebar(const LeadsController &controller, const LeadDetails &lead, QWidget *parent = nullptr);
    // Shows `lead`, building again only the cards whose values changed.
    void setLead(const LeadDetails &lead);

private:
    static QWidget *statusCard(const LeadsController &controller, const LeadDetails &lead);

    QList<SectionSlot<LeadDetails> *> m_slots;
};

class RightSidebar : public QScrollArea
{
    Q_OBJECT
public:
    explicit RightSidebar(const LeadDetails &lead, QWidget *parent = nullptr);
    void setLead(const LeadDetails &lead);

private:
    QList<SectionSlot<LeadDetails> *> m_slots;
};

} // namespace lead_profile
