// The leads table's texts, its sort and its paging rules, apart from the
// widgets that show them.

#include "app/linkedin/ui/linkedin_leads_tab.h"

#include "app/linkedin/linkedin_main_controller.h"
#include "app/ui_kit/iso_date.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace linkedin_leads_table {

namespace {

// Folds unset, empty and unparseable text into one nullopt, so timeAgo and countdown need a single
// check before they do arithmetic on the result.
std::optional<QDateTime> leadsTableInstant(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const auto parsed = IsoDate::parse(*text);
    if (!parsed)
        return std::nullopt;
    return parsed->instant();
}

} // namespace

// Tries days, hours and minutes in turn and shows the first that divides to at least 1, rounded
// down: 90000 s gives 90000 / 86400 = 1, so "1d ago", and 7199 s gives "1h ago". A time after
// `now` makes `secs` negative, fails each test and reads "just now".
QString timeAgo(const std::optional<QString> &text, const QDateTime &now)
{
    const auto at = leadsTableInstant(text);
    if (!at)
        return u"Never"_s;
    const qint64 secs = at->secsTo(now);
    if (secs / 86400 >= 1)
        return QString::number(secs / 86400) + u"d ago"_s;
    if (secs / 3600 >= 1)
        return QString::number(secs / 3600) + u"h ago"_s;
    if (secs / 60 >= 1)
        return QString::number(secs / 60) + u"m ago"_s;
    return u"just now"_s;
}

QString formatDate(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return u"—"_s;
    const auto parsed = IsoDate::parse(*text);
    if (!parsed)
        return u"—"_s;
    // Uses the parsed date field and not instant(), so the day shown is the one in the text and no
    // change of time zone can move it.
    return IsoDate::format(parsed->date, QTime(), u"yyyy-MM-dd");
}

QString sourceLabel(const std::optional<QString> &code)
{
    if (!code || code->isEmpty())
        return u"—"_s;
    static const QHash<QString, QString> labels{
        {u"build_search"_s, u"Build Search"_s},     {u"build_via_url"_s, u"Build Via URL"_s},
        {u"post_search"_s, u"Post Search"_s},       {u"invite_via_url"_s, u"Invite Via URL"_s},
        {u"grow_page"_s, u"Grow Page"_s},           {u"manual_inbound"_s, u"inbound"_s}};
    // A code without an entry is shown as it stands, so a new source stays readable until it gets
    // a label here.
    return labels.value(*code, *code);
}

QString commentLabel(const LinkedinLeadModel &lead)
{
    if (lead.latestComment && !lead.latestComment->isEmpty())
        return lead.latestCommentPosted ? u"Posted"_s : u"Pending"_s;
    return u"No post"_s;
}

std::optional<QString> countdown(const std::optional<QString> &text, const QDateTime &now)
{
    const auto at = leadsTableInstant(text);
    if (!at)
        return std::nullopt;
    const qint64 secs = now.secsTo(*at);
    if (secs < 0)
        return std::nullopt;
    // Hours are not folded into days, and seconds are cut off: 5400 s gives 1 hour and 90 % 60 =
    // 30 minutes, 90000 s gives "in 25h 0m" and 59 s gives "in 0m".
    const qint64 hours = secs / 3600, minutes = (secs / 60) % 60;
    if (hours == 0)
        return u"in "_s + QString::number(minutes) + u"m"_s;
    return u"in "_s + QString::number(hours) + u"h "_s + QString::number(minutes) + u"m"_s;
}

InviteState resolveInviteState(const LinkedinLeadModel &lead)
{
    // The later stage is tested first: a lead with both dates set counts as accepted, not as sent.
    if (lead.connectedAt && !lead.connectedAt->isEmpty())
        return InviteState::accepted;
    if (lead.inviteSentAt && !lead.inviteSentAt->isEmpty())
        return InviteState::sent;
    return InviteState::pending;
}

QString nextEventCaption(InviteState state)
{
    switch (state) {
    case InviteState::accepted:
        return u"Sending message"_s;
    case InviteState::sent:
        return u"Awaiting reply"_s;
    case InviteState::pending:
        break;
    }
    return u"Sending invite"_s;
}

// Picks one key function by name, as text or as number, and sorts the by-value copy with it. An
// empty or unknown key returns the rows untouched.
QList<LinkedinLeadModel> applySort(QList<LinkedinLeadModel> rows, const QString &key, bool ascending,
                                   const LinkedinMainController *hub)
{
    if (key.isEmpty())
        return rows;
    // A missing value becomes the empty string, so such rows come first when ascending and last
    // when descending. The date keys are compared as raw text too, which gives time order only
    // while the texts share one format and zone.
    const auto text = [](const std::optional<QString> &value) { return value.value_or(QString()); };
    std::function<QString(const LinkedinLeadModel &)> textKey;
    std::function<qint64(const LinkedinLeadModel &)> numberKey;
    if (key == u"name"_s)
        textKey = [&](const LinkedinLeadModel &l) { return text(l.fullName).toLower(); };
    else if (key == u"title"_s)
        textKey = [&](const LinkedinLeadModel &l) { return text(l.title).toLower(); };
    else if (key == u"company"_s)
        textKey = [&](const LinkedinLeadModel &l) { return text(l.company).toLower(); };
    else if (key == u"location"_s)
        textKey = [&](const LinkedinLeadModel &l) { return text(l.location).toLower(); };
    else if (key == u"lastContacted"_s)
        textKey = [&](const LinkedinLeadModel &l) { return text(l.sdrLastActionAt); };
    else if (key == u"addedOn"_s)
        textKey = [&](const LinkedinLeadModel &l) { return text(l.createdAt); };
    else if (key == u"followUp"_s)
        textKey = [&](const LinkedinLeadModel &l) { return text(l.followUpAt); };
    else if (key == u"source"_s)
        textKey = [&](const LinkedinLeadModel &l) { return text(l.sourceType); };
    else if (key == u"sdrStatus"_s)
        textKey = [&](const LinkedinLeadModel &l) { return text(l.sdrStatus); };
    else if (key == u"hotScore"_s)
        numberKey = [](const LinkedinLeadModel &l) { return l.hotLeadScore.value_or(0); };
    else if (key == u"agent"_s)
        numberKey = [hub](const LinkedinLeadModel &l) {
            // Orders by the number of the agent's id, not by name. Without a hub or a match the
            // lead's own agent number is used.
            const LinkedinAgent agent = hub ? hub->getAgentById(l.agent) : LinkedinAgent();
            return agent ? agent->id : l.agent;
        };
    else
        return rows;
    // Stable, so equal rows keep the controller's order either way.
    std::stable_sort(rows.begin(), rows.end(), [&](const LinkedinLeadModel &a, const LinkedinLeadModel &b) {
        int order = 0;
        if (numberKey) {
            const qint64 x = numberKey(a), y = numberKey(b);
            order = x < y ? -1 : x > y ? 1 : 0;
        } else {
            order = QString::compare(textKey(a), textKey(b), Qt::CaseSensitive);
        }
        // Descending swaps the test instead of reversing the list. Equal rows give false both
        // ways, as std::stable_sort requires of its comparison.
        return ascending ? order < 0 : order > 0;
    });
    return rows;
}

int pageAfterSizeChange(qint64 total, int oldSize, int page, int newSize)
{
    // Rounds up to whole pages: 45 rows at 20 a page give (45 + 19) / 20 = 3. `newSize` must be
    // above zero, as both lines divide by it.
    const int pages = total <= 0 ? 1 : int(std::clamp<qint64>((total + newSize - 1) / newSize, 1, 9999));
    // Page 4 at 20 rows starts at row index 60, so at 50 rows the new page is 60 / 50 + 1 = 2. The
    // clamp covers a page past the end.
    return std::clamp((oldSize * (page - 1)) / newSize + 1, 1, pages);
}

QList<LinkedinLeadModel> exportChoice(const QList<LinkedinLeadModel> &leads, const QList<qint64> &selected,
                                      const QList<LinkedinLeadModel> &filtered)
{
    if (selected.isEmpty())
        return filtered;
    QList<LinkedinLeadModel> chosen;
    // Walks the loaded leads and not the ids, which gives the loaded order. A selected lead is
    // exported even if the filter hides it, while an id no longer loaded is left out.
    for (const LinkedinLeadModel &lead : leads) {
        if (selected.contains(lead.id))
            chosen.append(lead);
    }
    return chosen;
}

} // namespace linkedin_leads_table
