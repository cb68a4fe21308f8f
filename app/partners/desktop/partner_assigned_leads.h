#pragma once

// The "Assigned Leads" tab of the desktop partner profile: the partner's
// leads a server page at a time, sortable within the page, with the action
// that unassigns one. The leads, their count and the requests belong to
// PartnersController; the tab keeps its page, page size and sort.

#include "app/teams/desktop/assigned_leads_body.h"

class PartnersController;

class PartnerAssignedLeadsBody : public AssignedLeadsBody
{
    Q_OBJECT
public:
    PartnerAssignedLeadsBody(PartnersController &controller, qint64 partnerId, QWidget *parent = nullptr);
};
