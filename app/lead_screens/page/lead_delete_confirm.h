#pragma once

// The confirmation the lead table asks before leads are deleted: one row by
// its name ("Delete lead?") or the selected rows by their number ("Delete
// leads?").

#include "app/lists/table/dt_selection.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

using LeadDeleteTexts = DtBulkDeleteTexts;

// "Delete lead?" asking about the lead named `fullName` (in quotes).
LeadDeleteTexts leadRowDeleteTexts(const QString &fullName);
// "Delete leads?" asking about `count` lead(s).
LeadDeleteTexts leadBulkDeleteTexts(int count);

// Shows the texts with the text buttons "Cancel" and a red "Delete" over the
// window holding `context`; true only when "Delete" was pressed (Cancel, a
// tap outside and Escape give false).
QCoro::Task<bool> confirmLeadDelete(QWidget *context, LeadDeleteTexts texts);
