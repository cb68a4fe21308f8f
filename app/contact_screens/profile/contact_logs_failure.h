#pragma once
// The contact's activity log, failed to load: the section's failure with
// Retry (which loads the log again) in the place of its entries, on the
// desktop and small profiles alike.

#include "app/contacts/contact_details.h"

#include "app/ui_kit/widgets/keyed_rows.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class ContactDetailController;
class QBoxLayout;
class QWidget;

namespace contact_profile {

// The failure of `contactId`'s newest log load ("contactLogsFailure"); null
// while none stands.
QWidget *contactLogsFailure(ContactDetailController &controller, qint64 contactId);

// The spinner of a log view while the contact's log has not loaded
// ("logsLoading"), `size` across.
QWidget *contactLogsSpinner(int size);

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

// One line of a view of the log: an entry, or the heading of a day's
// entries. Lines are kept by what they show, so a reload that brings a new
// entry adds its line and leaves the others (and the place the view is
// scrolled to) as they are.
struct LogLine
{
    std::optional<ContactLog> entry; // none: a day's heading
    QString day;                     // the heading's label
    bool afterEntry = false;         // an entry stands just above it
    friend bool operator==(const LogLine &, const LogLine &) = default;
};

// The day headings and entries of a log, in order: a heading wherever an
// entry's day label (from `dayOf`; none heads nothing) differs from the one
// before.
QList<LogLine> logLinesByDay(const QList<ContactLog> &entries,
                             const std::function<std::optional<QString>(const ContactLog &)> &dayOf);
// The entries alone.
QList<LogLine> logLines(const QList<ContactLog> &entries);

// A view's log kept in `place` from its index at construction on: the lines
// by key, then a slot where the failure with Retry, the spinner while the
// contact's log has not loaded, or the empty hint stands in their place.
class KeptLogLines
{
public:
    struct Look
    {
        std::function<QWidget *(const LogLine &)> line;
        std::function<QWidget *()> spinner;
        std::function<QWidget *()> empty;
    };
    KeptLogLines(QBoxLayout *place, Look look);
    ~KeptLogLines();

    // Draws what the controller holds for the contact, `lines` making the
    // lines of its entries; false when the view already shows that.
    bool update(ContactDetailController *controller, qint64 contactId,
                const std::function<QList<LogLine>(const QList<ContactLog> &)> &lines);
    // Whether entries show (not a state in their place).
    bool showsEntries() const { return m_showsEntries; }
    QWidget *stateSlot() const { return m_state; }

private:
    Look m_look;
    QWidget *m_state = nullptr;
    std::unique_ptr<KeyedRows<QString, LogLine>> m_rows;
    std::optional<ShownLogs> m_shown;
    bool m_showsEntries = false;
};

} // namespace contact_profile
