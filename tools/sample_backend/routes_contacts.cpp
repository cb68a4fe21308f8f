// Contacts data: the business's master contacts, the detail and activity log
// of one contact, and custom log entries. The home shell seeds the contacts
// themselves ("contacts"); this file adds what the contact controllers read.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Serves the master contact list and detail, the detail and log of a single contact, and new
// custom log entries. A first step fills the master collection, then handlers are registered that
// all work on the one SampleData passed in by reference, so an entry posted to the log shows up in
// the next log listing. Each lookup by id ends in detailOf, which turns a missing record into a
// 404.
const QString kMasterContacts = QStringLiteral("mastercontacts");
const QString kContacts = QStringLiteral("contacts");
const QString kContactLogs = QStringLiteral("contact_logs");

// Runs only on an empty collection, so records that are already there are neither doubled nor
// replaced. Everything derives from the index n, which makes the 45 contacts the same on every
// run.
void seedMasterContacts(SampleData &data)
{
    SampleCollection &master = data.collections[kMasterContacts];
    if (!master.records.isEmpty())
        return;
    static const char *first[] = {"Asha", "Bruno", "Chen", "Dara", "Elif", "Farid", "Gita", "Hugo", "Ines", "Jonas"};
    static const char *last[] = {"Rao", "Silva", "Wei", "Okafor", "Yilmaz", "Haddad", "Menon", "Laurent", "Costa", "Berg"};
    static const char *titles[] = {"CTO", "Head of Sales", "Founder", "VP Marketing", "Procurement Lead"};
    for (int n = 0; n < 45; ++n) {
        const QString name = QString::fromLatin1(first[n % 10]);
        // The step of 3 pairs first and last names differently from their list order: n = 1 gives
        // Bruno with last[3], Okafor. The pairing repeats after ten, so n = 0 and n = 10 are both
        // Asha Rao and share an e-mail address; names and addresses are therefore not unique keys
        // here.
        const QString lastName = QString::fromLatin1(last[(n * 3) % 10]);
        QJsonObject contact{
            {QStringLiteral("name"), name},
            {QStringLiteral("last_name"), lastName},
            {QStringLiteral("title"), QString::fromLatin1(titles[n % 5])},
            // Every seventh has no e-mail: the outreach picker leaves those out.
            {QStringLiteral("email"), n % 7 == 6 ? QString()
                                                  : name.toLower() + u'.' + lastName.toLower()
                                                        + QStringLiteral("@master.example")},
            {QStringLiteral("business_id"), 1},
            {QStringLiteral("country"), n % 2 == 0 ? QStringLiteral("India") : QStringLiteral("Germany")},
            {QStringLiteral("source"), QStringLiteral("Master")},
            {QStringLiteral("business_name"), QStringLiteral("Company %1").arg(n % 6 + 1)},
            {QStringLiteral("person_linkedin_url"), QStringLiteral("https://www.linkedin.com/in/sample-%1").arg(n)},
            {QStringLiteral("created_on"),
             QDateTime(QDate(2024, 3, 1).addDays(n), QTime(9, 0), Qt::UTC).toString(Qt::ISODate)},
        };
        master.insert(contact);
    }
}

// Each field is searched on its own, so "asha" finds Asha Rao but "asha rao" does not, because no
// single field holds both words with a space. A missing field reads as empty text and cannot
// match.
bool matches(const QJsonObject &record, const QString &term)
{
    // No search term means no filter, which lets the list route call this for every request.
    if (term.isEmpty())
        return true;
    for (const QStringView key : {u"name", u"last_name", u"email"}) {
        if (record.value(key).toString().contains(term, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

Answer detailOf(const std::optional<QJsonObject> &record)
{
    return record ? Answer::json(*record) : Answer::detail(404, QStringLiteral("Not found."));
}

} // namespace

// The handlers keep a reference to data, so it must outlive the server's use of them.
void registerContactsRoutes(SampleServer &server, SampleData &data)
{
    seedMasterContacts(data);

    server.handleSignedIn("GET", QStringLiteral("/mastercontacts/"), [&data](const RecordedRequest &request, int) {
        // Full decoding turns percent escapes back into characters, so %40master is compared as
        // "@master" with the stored e-mail.
        const QString search = request.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        QList<QJsonObject> rows;
        for (const QJsonObject &contact : data.collections.value(kMasterContacts).records) {
            if (matches(contact, search))
                rows.append(contact);
        }
        // Filtering comes before paging, so the rows handed on are the matches and not the whole
        // collection.
        return pagedAnswer(request, rows);
    });
    server.handleSignedIn("GET", QStringLiteral("/mastercontacts/*/"), [&data](const RecordedRequest &request, int) {
        return detailOf(data.collections[kMasterContacts].find(request.captures.value(0).toInt()));
    });
    server.handleSignedIn("GET", QStringLiteral("/contacts/*/"), [&data](const RecordedRequest &request, int) {
        return detailOf(data.collections[kContacts].find(request.captures.value(0).toInt()));
    });
    server.handleSignedIn("GET", QStringLiteral("/contacts/get_contact_logs/"), [&data](const RecordedRequest &request, int) {
        // A missing or non-numeric contact_id becomes 0, an id the POST route below refuses to
        // store. An unknown contact gets an empty list here, not a 404.
        const int contactId = request.query.queryItemValue(QStringLiteral("contact_id")).toInt();
        QJsonArray logs;
        for (const QJsonObject &log : data.collections.value(kContactLogs).records) {
            if (log.value(QStringLiteral("contact_id")).toInt() == contactId)
                logs.append(log);
        }
        return Answer::json(QJsonObject{{QStringLiteral("contact_id"), contactId},
                                        {QStringLiteral("total_logs"), logs.size()},
                                        {QStringLiteral("logs"), logs}});
    });
    server.handleSignedIn("POST", QStringLiteral("/contacts/custom_log/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        // toInt reads JSON numbers only: 5 is accepted, while the string "5" becomes 0 and ends in
        // the 400 below.
        const int contactId = body.value(QStringLiteral("contact_id")).toInt();
        const QString message = body.value(QStringLiteral("message")).toString().trimmed();
        // The message is already trimmed, so one made of spaces counts as empty. A contact that
        // does not exist gets the same 400, which keeps log entries from pointing at nobody.
        if (contactId <= 0 || message.isEmpty() || !data.collections[kContacts].find(contactId))
            return Answer::detail(400, QStringLiteral("contact_id and message are required."));
        // The user may not be found; the entry is then still written with the user's id and an
        // empty name.
        const SampleUser *user = data.userById(userId);
        // The record returned by insert is what the client gets back.
        const QJsonObject log = data.collections[kContactLogs].insert(QJsonObject{
            {QStringLiteral("contact_id"), contactId},
            {QStringLiteral("action"), QStringLiteral("custom_log")},
            {QStringLiteral("timestamp"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
            {QStringLiteral("extra_info"), QJsonObject{{QStringLiteral("message"), message}}},
            {QStringLiteral("performed_by"),
             QJsonObject{{QStringLiteral("id"), userId}, {QStringLiteral("name"), user ? user->fullName() : QString()}}},
        });
        return Answer::json(log, 201);
    });
}
