/*
 * Turns a contact's activity log into what the profile shows: a failure panel, a spinner, an empty
 * view or the log lines. shownLogsOf() takes a snapshot from the controller, and
 * KeptLogLines::update() compares it with the last one and touches the widgets just when it
 * differs. logLines() and logLinesByDay() turn entries into lines, and logLineKey() gives each
 * line the key by which KeyedRows tells rows apart.
 */
#include "app/contact_screens/profile/contact_logs_failure.h"

#include "app/contacts/contact_detail_controller.h"
#include "app/contact_screens/profile/contact_profile_pieces.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QBoxLayout>
#include <QJsonDocument>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace contact_profile {

QWidget *contactLogsFailure(ContactDetailController &controller, qint64 contactId)
{
    // The panel can outlive the controller, so its retry goes through a guarded pointer.
    const QPointer<ContactDetailController> self(&controller);
    DtSectionFailure *panel = dtSectionFailureFor(u"activity"_s, controller.logsFailureOf(contactId), [self, contactId] {
        if (self)
            [[maybe_unused]] auto loading = self->fetchContactLogs(contactId);
    });
    // Null when there is no failure to show; update() relies on that to go on to the other states.
    if (panel)
        panel->setObjectName(u"contactLogsFailure"_s);
    return panel;
}

QWidget *contactLogsSpinner(int size)
{
    auto *spinner = new LoadingSpinner;
    spinner->setObjectName(u"logsLoading"_s);
    spinner->setFixedSize(size, size);
    return spinner;
}

ShownLogs shownLogsOf(const ContactDetailController *controller, qint64 contactId)
{
    if (!controller)
        return {};
    return {.failure = controller->logsFailureOf(contactId),
            .entries = controller->logsOf(contactId),
            .held = controller->logsHeldFor(contactId)};
}

namespace {

// What tells one line from another: a day's label, or all an entry shows.
QString logLineKey(const LogLine &line)
{
    if (!line.entry)
        return u"day\x1F"_s + line.day;
    const ContactLog &log = *line.entry;
    // The separator is a control character not expected in the texts, so "ab" with "c" and "a"
    // with "bc" give different keys. A change in one of these parts gives the entry a new key.
    return QStringList{log.timestamp, log.action, QString::number(log.performedBy.id), log.performedBy.name,
                       log.contactName, QString::fromUtf8(QJsonDocument(log.extraInfo).toJson(QJsonDocument::Compact))}
        .join(QChar(0x1F));
}

} // namespace

QList<LogLine> logLinesByDay(const QList<ContactLog> &entries,
                             const std::function<std::optional<QString>(const ContactLog &)> &dayOf)
{
    QList<LogLine> lines;
    std::optional<QString> current;
    for (const ContactLog &log : entries) {
        const std::optional<QString> day = dayOf(log);
        // Just neighbouring entries are compared, so the input must already be ordered by day; a
        // day that comes back later gets a second heading. An entry without a day adds no heading.
        if (day && (!current || *current != *day)) {
            lines.append({.day = *day, .afterEntry = !lines.isEmpty()});
            current = day;
        }
        // True just when the line above is an entry, not a heading. Entries on days A, A, B give
        // heading A, two entries, heading B, one entry, with afterEntry false, false, true, true,
        // false.
        lines.append({.entry = log, .afterEntry = !lines.isEmpty() && lines.last().entry.has_value()});
    }
    return lines;
}

QList<LogLine> logLines(const QList<ContactLog> &entries)
{
    return logLinesByDay(entries, [](const ContactLog &) { return std::optional<QString>(); });
}

KeptLogLines::KeptLogLines(QBoxLayout *place, Look look) : m_look(std::move(look))
{
    const int first = place->count();
    // Holds the failure panel, spinner or empty view, apart from the rows in the same layout, so
    // update() can exchange it without touching them.
    m_state = new QWidget;
    m_state->setObjectName(u"logsState"_s);
    auto *column = new QVBoxLayout(m_state);
    column->setContentsMargins(0, 0, 0, 0);
    place->addWidget(m_state);
    m_rows = std::make_unique<KeyedRows<QString, LogLine>>(place, &logLineKey, m_look.line, nullptr, first);
}

KeptLogLines::~KeptLogLines() = default;

bool KeptLogLines::update(ContactDetailController *controller, qint64 contactId,
                          const std::function<QList<LogLine>(const QList<ContactLog> &)> &lines)
{
    ShownLogs next = shownLogsOf(controller, contactId);
    // Nothing changed, so the present widgets stay; the result tells the caller whether anything
    // was rebuilt.
    if (m_shown == next)
        return false;
    m_shown = std::move(next);
    clearLayoutNow(m_state->layout());
    QWidget *state = nullptr;
    bool spinning = false;
    // This contact's own entries only, never another contact's log held before.
    if (QWidget *failure = controller ? contactLogsFailure(*controller, contactId) : nullptr)
        state = failure;
    else if (!m_shown->held)
        state = m_look.spinner(), spinning = true;
    else if (m_shown->entries.isEmpty())
        state = m_look.empty();
    m_showsEntries = !state;
    // Any state view clears the rows, and `lines` is called just when there are entries to show.
    m_rows->update(state ? QList<LogLine>() : lines(m_shown->entries));
    if (state)
        static_cast<QVBoxLayout *>(m_state->layout())->addWidget(state, 0, spinning ? Qt::AlignHCenter : Qt::Alignment());
    m_state->setVisible(state != nullptr);
    return true;
}

} // namespace contact_profile
