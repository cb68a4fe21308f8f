/*
 * Turns the agent's JSON answers into plain records and derives a few values from them: a status
 * label, sender names and date ranges. Each JSON reader wraps its object in a StrictReader, fills
 * a record field by field and passes both to emailAgentChecked, which throws if a read left an
 * error, so a caller gets a whole record or an exception. Contacts and companies use the same row
 * reader alone or inside a paged list. The date functions take the current time as an argument and
 * read no clock.
 */
#include "app/email_agent/email_agent_models.h"

#include "platform/json/strict_reader.h"

#include <QSet>
#include <QTimeZone>

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::json::StrictReader;

namespace {

// A JSON number truncated toward zero; anything but a number fails the read.
int emailAgentWhole(StrictReader &r, QStringView key)
{
    // With no number under the key the result is 0; 12.9 becomes 12 and -1.5 becomes -1. The
    // failure of a wrong type stays in the reader until emailAgentChecked looks for it.
    const std::optional<double> value = r.optNumber({key});
    return value ? int(std::trunc(*value)) : 0;
}

// The 64-bit form, used for ids. The number arrives as a double, which holds whole numbers exactly
// only up to 2^53.
qint64 emailAgentWhole64(StrictReader &r, QStringView key)
{
    const std::optional<double> value = r.optNumber({key});
    return value ? qint64(std::trunc(*value)) : 0;
}

// Only the boolean true; a text "true" or the number 1 is false.
bool emailAgentFlag(const StrictReader &r, QStringView key)
{
    // Looks at the source object directly, so a wrong type leaves no error in the reader: a bad
    // flag reads as false and does not fail the record.
    const QJsonValue value = r.source().value(key);
    return value.isBool() && value.toBool();
}

// Has to come after the last read, because errors are looked for only here. In
// emailAgentChecked(r, readEmailContact(r)) that order holds: the arguments are evaluated before
// the body runs, and r is taken by reference.
template <class T>
T emailAgentChecked(const StrictReader &r, T record)
{
    if (!r.ok())
        throw std::invalid_argument(r.error().toStdString());
    return record;
}

// Throws nothing for a bad field itself; the caller checks the reader. That lets it serve both a
// single contact and, as a callback, the rows of a list.
EmailContactModel readEmailContact(StrictReader &r)
{
    EmailContactModel c;
    c.id = emailAgentWhole64(r, u"id");
    c.name = r.textForm({u"name"});
    c.email = r.textForm({u"email"});
    c.title = r.textForm({u"title"});
    c.companyName = r.textForm({u"company_name"});
    c.emailSent = emailAgentFlag(r, u"_emailSent");
    c.opened = emailAgentFlag(r, u"opened");
    c.sentAt = r.optTextForm({u"sent_at"});
    c.website = r.textForm({u"_website"});
    return c;
}

EmailCompanyLeadModel readEmailCompany(StrictReader &r)
{
    EmailCompanyLeadModel c;
    c.id = emailAgentWhole64(r, u"id");
    c.companyName = r.textForm({u"company_name"});
    c.website = r.textForm({u"website"});
    c.emailSent = emailAgentFlag(r, u"email_sent");
    c.runDate = r.textForm({u"run_date"});
    c.status = r.textForm({u"status"});
    c.opened = emailAgentFlag(r, u"opened");
    c.openCount = emailAgentWhole(r, u"open_count");
    c.sentAt = r.optTextForm({u"sent_at"});
    c.name = r.textForm({u"name"});
    // Read as sent, not derived from found_contacts, so the number and the length of that list may
    // differ.
    c.contactCount = emailAgentWhole(r, u"contact_count");
    c.foundContacts = r.objectList({u"found_contacts"}, [](StrictReader &e) {
        return EmailFoundContact{e.textForm({u"name"})};
    });
    c.trackedEmails = r.objectList({u"tracked_emails"}, [](StrictReader &e) {
        EmailTrackedEmail t;
        t.id = emailAgentWhole64(e, u"id");
        t.sent = emailAgentFlag(e, u"sent");
        t.senderEmail = e.textForm({u"sender_email"});
        return t;
    });
    return c;
}

// The row reader comes in as a function, so both lists share one envelope. The check follows the
// rows: a row that is not an object fails the whole page, and no partial page is returned.
template <class T, class F>
EmailListResponse<T> readEmailList(const QJsonObject &json, F read)
{
    StrictReader r(json);
    EmailListResponse<T> page;
    page.count = emailAgentWhole(r, u"count");
    page.next = r.optTextForm({u"next"});
    page.results = r.objectList({u"results"}, read);
    return emailAgentChecked(r, page);
}

} // namespace

EmailContactModel EmailContactModel::fromJson(const QJsonObject &json)
{
    StrictReader r(json);
    return emailAgentChecked(r, readEmailContact(r));
}

// Counts the flags of the single messages and ignores the company's own emailSent, so a company
// without tracked e-mails gives 0 even when emailSent is true.
int EmailCompanyLeadModel::deliveredCount() const
{
    int delivered = 0;
    for (const EmailTrackedEmail &email : trackedEmails)
        delivered += email.sent ? 1 : 0;
    return delivered;
}

// A known status text wins over the flags, in any letter case: "SENT" with opened true still gives
// "Sent".
QString EmailCompanyLeadModel::statusLabel() const
{
    const QString lowered = status.toLower();
    if (lowered == u"opened")
        return u"Opened"_s;
    if (lowered == u"sent")
        return u"Sent"_s;
    if (lowered == u"scheduled")
        return u"Scheduled"_s;
    // Reached for an empty or unknown status. Here opened is tested before emailSent, so an opened
    // company is "Opened" even if emailSent is false.
    if (opened)
        return u"Opened"_s;
    if (!emailSent)
        return u"Pending"_s;
    return u"Sent"_s;
}

// Names keep the order of their first appearance. The local parts "anna" and "ANNA" both become
// "Anna" and give one entry; "john.doe" becomes "John.doe".
QStringList EmailCompanyLeadModel::senderNames() const
{
    QStringList names;
    QSet<QString> seen;
    for (const EmailTrackedEmail &email : trackedEmails) {
        if (email.senderEmail.isEmpty())
            continue;
        const QString local = email.senderEmail.section(u'@', 0, 0);
        // A sender that starts with "@" has no local part and would otherwise add an empty name.
        if (local.isEmpty())
            continue;
        const QString name = local.left(1).toUpper() + local.mid(1).toLower();
        if (seen.contains(name))
            continue;
        seen.insert(name);
        names.append(name);
    }
    return names;
}

EmailCompanyLeadModel EmailCompanyLeadModel::fromJson(const QJsonObject &json)
{
    StrictReader r(json);
    return emailAgentChecked(r, readEmailCompany(r));
}

EmailContactListResponse emailContactListFromJson(const QJsonObject &json)
{
    return readEmailList<EmailContactModel>(json, &readEmailContact);
}

EmailCompanyListResponse emailCompanyListFromJson(const QJsonObject &json)
{
    return readEmailList<EmailCompanyLeadModel>(json, &readEmailCompany);
}

EmailFunnelStatsModel EmailFunnelStatsModel::fromJson(const QJsonObject &json)
{
    StrictReader r(json);
    EmailFunnelStatsModel s;
    s.emails = emailAgentWhole(r, u"emails");
    s.emailsSent = emailAgentWhole(r, u"emails_sent");
    s.emailsOpened = emailAgentWhole(r, u"emails_opened");
    s.enrichedCompanies = emailAgentWhole(r, u"enriched_companies");
    s.sentCompanies = emailAgentWhole(r, u"sent_companies");
    s.openedCompanies = emailAgentWhole(r, u"opened_companies");
    s.leadsCreated = emailAgentWhole(r, u"leads_created");
    s.emailsTotal = emailAgentWhole(r, u"emails_total");
    return emailAgentChecked(r, s);
}

EmailSchedulerConfigModel EmailSchedulerConfigModel::fromJson(const QJsonObject &json)
{
    // A "config" that is absent, null or not an object falls back to the answer itself, whose
    // missing keys then give false and 0.
    const QJsonValue inner = json.value(u"config"_s);
    StrictReader r(inner.isObject() ? inner.toObject() : json);
    EmailSchedulerConfigModel c;
    c.discoveryEnabled = emailAgentFlag(r, u"discovery_enabled");
    c.discoveryLimit = emailAgentWhole(r, u"discovery_limit");
    c.timezone = r.textForm({u"timezone"});
    c.discoveryTime = r.textForm({u"discovery_time"});
    c.outreachEnabled = emailAgentFlag(r, u"outreach_enabled");
    c.sendEmails = emailAgentFlag(r, u"send_emails");
    c.maxEmailCompanies = emailAgentWhole(r, u"max_email_companies");
    c.maxPeoplePerCompany = emailAgentWhole(r, u"max_people_per_company");
    c.outreachPoolLimit = emailAgentWhole(r, u"outreach_pool_limit");
    c.emailSendWindowStart = r.textForm({u"email_send_window_start"});
    c.emailSendWindowEnd = r.textForm({u"email_send_window_end"});
    c.outreachTriggerTime = r.textForm({u"outreach_trigger_time"});
    return emailAgentChecked(r, c);
}

// Leaves stored as constructed; fetchTemplates and updateTemplate set it, and an edit builds on
// it.
EmailAiTemplateModel EmailAiTemplateModel::fromJson(const QJsonObject &json)
{
    StrictReader r(json);
    EmailAiTemplateModel t;
    t.id = emailAgentWhole64(r, u"id");
    t.name = r.textForm({u"name"});
    t.subject = r.textForm({u"subject"});
    t.body = r.textForm({u"body"});
    t.isDefault = emailAgentFlag(r, u"is_default");
    t.isGlobal = emailAgentFlag(r, u"is_global");
    t.createdOn = r.textForm({u"created_on"});
    t.updatedAt = r.textForm({u"updated_at"});
    return emailAgentChecked(r, t);
}

namespace email_dates {

Range rangeForLabel(const QString &label, const QDateTime &now)
{
    const QDate today = now.date();
    const auto at = [&now](QDate day, QTime time) { return QDateTime(day, time, now.timeZone()); };
    const QTime endOfDay(23, 59, 59);
    if (label == u"Today")
        return {at(today, QTime(0, 0)), at(today, endOfDay)};
    if (label == u"Yesterday")
        return {at(today.addDays(-1), QTime(0, 0)), at(today.addDays(-1), endOfDay)};
    // Keeps the time of day: at 10:30 on the 15th this runs from 10:30 on the 8th to now. Once
    // dayText cuts the times off, the range names the 8th to the 15th, eight dates.
    if (label == u"Last Week")
        return {now.addDays(-7), now};
    if (label == u"Last Month")
        return {now.addDays(-30), now};
    return {};
}

// Both bounds are midnights that name the first and last day, so a one-day preset has two equal
// bounds.
Range datesFor(const QString &preset, const QDateTime &now)
{
    const QDate today = now.date();
    const auto startOf = [&now](QDate day) { return QDateTime(day, QTime(0, 0), now.timeZone()); };
    if (preset == u"today")
        return {startOf(today), startOf(today)};
    if (preset == u"yesterday")
        return {startOf(today.addDays(-1)), startOf(today.addDays(-1))};
    // Today counts as one of the days, hence 6 back and not 7: on the 15th the range is the 9th to
    // the 15th, seven dates. "30days" goes 29 back in the same way.
    if (preset == u"7days")
        return {startOf(today.addDays(-6)), startOf(today)};
    if (preset == u"30days")
        return {startOf(today.addDays(-29)), startOf(today)};
    return {};
}

// Takes the date in the value's own time zone, with no conversion to UTC, so the day is the one
// the range was built for.
QString dayText(const QDateTime &at)
{
    return at.date().toString(u"yyyy-MM-dd"_s);
}

} // namespace email_dates
