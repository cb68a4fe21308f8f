#pragma once
// The contact's activity log, failed to load: the section's failure with
// Retry (which loads the log again) in the place of its entries, on the
// desktop and small profiles alike.

#include "app/contacts/contact_details.h"

#include <QtGlobal>

#include <optional>

class ContactDetailController;
class QBoxLayout;
class QWidget;

namespace contact_profile {

// The failure of `contactId`'s newest log load ("contactLogsFailure"); null
// while none stands.
QWidget *contactLogsFailure(ContactDetailController &controller, qint64 contactId);

// What a view of a contact's activity log shows: the failure of the newest
// load, or the entries held for that contact. A reload that ends with the
// same shows nothing new.
struct ShownLogs {
    std::optional<QString> failure;
    QList<ContactLog> entries;
    // Loading with nothing of the contact's log held yet (where a view shows
    // a spinner in the meantime).
    bool waiting = false;
    // The contact's log loaded: an empty `entries` is the contact's own.
    bool held = false;
    friend bool operator==(const ShownLogs &, const ShownLogs &) = default;
};
ShownLogs shownLogsOf(const ContactDetailController *controller, qint64 contactId);

// A desktop view of the log redrawn into `place` from what `shown` last
// drew: none when nothing changed; else `place` emptied and, in this order,
// the failure with Retry, a spinner while the contact's log has not loaded,
// the empty hint for a loaded log with no entries (all three answering
// none), or the entries for the caller to draw.
std::optional<QList<ContactLog>> redrawLogs(QBoxLayout *place, std::optional<ShownLogs> &shown,
                                            ContactDetailController *controller, qint64 contactId);

} // namespace contact_profile
