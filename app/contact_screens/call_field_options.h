#pragma once

// The call-status and call-remark options of the contact tables' inline
// chips: the lists HomeController keeps, who may add an option to them (the
// Admin role only), and the add-option form the chips' "Add" entry opens.

#include "app/core/dropdown_option_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

class QWidget;

namespace call_fields {

// "Call Status" or "Call Remark".
QString label(bool isStatus);
// HomeController's options of that list; empty when it is not registered.
QList<DropdownOptionModel> options(bool isStatus);
// True for the Admin role (not Master Admin, Sub-Admin or Partner); finds
// or registers AccessController.
bool addAllowed();
// Loads that option list, opens its add form over `context` and, when the
// form has closed, reloads HomeController's options of that list.
QCoro::Task<void> addOption(QWidget *context, bool isStatus);

} // namespace call_fields
