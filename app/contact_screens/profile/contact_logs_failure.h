#pragma once
// The contact's activity log, failed to load: the section's failure with
// Retry (which loads the log again) in the place of its entries, on the
// desktop and small profiles alike.

#include <QtGlobal>

class ContactDetailController;
class QWidget;

namespace contact_profile {

// The failure of `contactId`'s newest log load ("contactLogsFailure"); null
// while none stands.
QWidget *contactLogsFailure(ContactDetailController &controller, qint64 contactId);

} // namespace contact_profile
