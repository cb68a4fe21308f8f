#pragma once

// Deleting the one lead a profile shows. The profile's delete acts on its
// own record only: the table's selection is neither used nor widened, and
// the lead is deleted on the server (the rows the controller holds follow
// only after the server agreed).

#include <QString>

#include <QCoro/QCoroTask>

class LeadsController;

struct LeadDeleteOutcome {
    bool deleted = false;
    QString message; // what to tell the user when nothing was deleted
};

// DELETE "/records/<id>/". On 200 or 204 the lead's rows leave `leads`, its
// id leaves the selection (leaving selection mode when that empties) and the
// total drops by one. Refused at once while another delete of the
// controller runs.
QCoro::Task<LeadDeleteOutcome> deleteSingleLead(LeadsController &controller, qint64 leadId);
