// Invitations: "/invitation/" listed newest first with search and a status,
// sent by e-mail, WhatsApp or saved list, deleted in bulk, resent, and
// exported as a workbook.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Seeds sample invitations and saved lists at registration, then serves invitation requests from
// the shared sample data. The list and export routes take their rows from the same filter and
// sort, so an export holds what the list shows for the same search and status, without the paging.
// New invitations start from one common template to which the chosen channel adds its address or
// phone. Seeding runs before the routes are registered, and the handlers keep a reference to the
// data, which must outlive them.
const QString kInvitations = QStringLiteral("invitations");

// Gives UTC time as ISO text in whole seconds. The sort in listed() compares these texts directly,
// so stored invitation dates must keep this one format.
QString invitedAt(int hoursBack)
{
    return QDateTime::currentDateTimeUtc().addSecs(-3600LL * hoursBack).toString(Qt::ISODate);
}

QString inviteCodeOf(int n)
{
    return QStringLiteral("INV%1").arg(1000 + n);
}

void seedInvitations(SampleData &data)
{
    SampleCollection &invitations = data.collections[kInvitations];
    // Leaves a collection that already has records alone, so running the seed again neither
    // duplicates nor overwrites invitations.
    if (!invitations.records.isEmpty())
        return;
    static const char *statuses[] = {"Pending", "Completed", "Opened", "Pending", "Expired"};
    static const char *types[] = {"email", "whatsapp", "url", "email"};
    static const char *inviters[] = {"Sam Rivera", "Asha Rao", "", "Bruno Silva"};
    static const char *people[] = {"ann.lee", "bo.chen", "carla.diaz", "dev.patel", "eva.novak", "femi.ade",
                                   "gus.moller", "hana.sato", "ivan.petrov", "jo.smith"};
    // Oldest first, so the newest carry the highest ids.
    for (int n = 59; n >= 0; --n) {
        const QString status = QString::fromLatin1(statuses[n % 5]);
        const QString type = QString::fromLatin1(types[n % 4]);
        // Invitations lie seven hours apart, the newest one hour back. A completed one signed up
        // an hour after it was sent: row 1 was invited 8 hours ago and signed up 7 hours ago.
        // Other statuses have a null sign-up date.
        QJsonObject invitation{
            {QStringLiteral("email"),
             type == QStringLiteral("whatsapp") ? QString()
                                                : QStringLiteral("%1%2@example.com").arg(QString::fromLatin1(people[n % 10])).arg(n)},
            {QStringLiteral("inviter_email"), QStringLiteral("sam@rivevad.local")},
            {QStringLiteral("inviter_name"), QString::fromLatin1(inviters[n % 4])},
            {QStringLiteral("invite_code"), inviteCodeOf(n)},
            {QStringLiteral("status"), status},
            {QStringLiteral("invited_date"), invitedAt(n * 7 + 1)},
            {QStringLiteral("signup_date"),
             status == QStringLiteral("Completed") ? QJsonValue(invitedAt(n * 7)) : QJsonValue()},
            {QStringLiteral("type"), type},
        };
        // Only WhatsApp rows get the phone keys; for the others the keys are absent, which readers
        // see as an empty string. Adding 10000 keeps the number at ten digits: row 1 gets
        // 9876510001.
        if (type == QStringLiteral("whatsapp")) {
            invitation.insert(QStringLiteral("phone"), QStringLiteral("98765%1").arg(10000 + n));
            invitation.insert(QStringLiteral("country_code"), QStringLiteral("+91"));
        }
        invitations.insert(invitation);
    }
}

// Saved lists of partners and client businesses, the kinds no other feature
// seeds, so every kind of the invite-from-list tab has lists to show.
void seedInviteLists(SampleData &data)
{
    SampleCollection &lists = data.collections[QStringLiteral("lists")];
    // Checks the kind, not the list name, so one existing list of a kind is enough to skip its
    // seed. Each kind is tested on its own, and a missing one is added even if the other is there.
    const auto has = [&lists](const QString &kind) {
        return std::any_of(lists.records.cbegin(), lists.records.cend(), [&kind](const QJsonObject &list) {
            return list.value(QStringLiteral("source_model_key")).toString() == kind;
        });
    };
    const QList<std::pair<QString, QString>> seeds{{QStringLiteral("lead.Partners"), QStringLiteral("Channel partners")},
                                                   {QStringLiteral("lead.BusinessRecord"), QStringLiteral("Client businesses")}};
    for (const auto &[kind, name] : seeds) {
        if (has(kind))
            continue;
        QJsonArray entries;
        for (int id = 1; id <= 3; ++id)
            entries.append(QJsonObject{{QStringLiteral("object_id"), id}, {QStringLiteral("added_at"), invitedAt(24)}});
        lists.insert(QJsonObject{{QStringLiteral("list_name"), name},
                                 {QStringLiteral("source_model_key"), kind},
                                 {QStringLiteral("created_by"), 1},
                                 {QStringLiteral("created_by_name"), QStringLiteral("Sam Rivera")},
                                 {QStringLiteral("created_on"), invitedAt(48)},
                                 {QStringLiteral("entries"), entries}});
    }
}

// Case-insensitive match on part of the address, inviter name or phone. An empty search accepts
// all rows, and a missing phone key reads as empty text and simply does not match.
bool matchesSearch(const QJsonObject &invitation, const QString &search)
{
    if (search.isEmpty())
        return true;
    for (const QStringView key : {u"email", u"inviter_name", u"phone"}) {
        if (invitation.value(key).toString().contains(search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QList<QJsonObject> listed(const SampleData &data, const RecordedRequest &request)
{
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    QString status = request.queryValue(QStringLiteral("status")).toLower();
    // The filter value "open" stands for the stored status "Opened". Both sides are compared in
    // lower case, and an empty status switches the filter off.
    if (status == QStringLiteral("open"))
        status = QStringLiteral("opened");
    QList<QJsonObject> rows;
    for (const QJsonObject &invitation : data.collections.value(kInvitations).records) {
        if (!status.isEmpty() && invitation.value(QStringLiteral("status")).toString().toLower() != status)
            continue;
        if (matchesSearch(invitation, search))
            rows.append(invitation);
    }
    // "-invited_date": the newest first.
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("invited_date")).toString() > b.value(QStringLiteral("invited_date")).toString();
    });
    return rows;
}

// Builds the fields common to all channels; the caller adds the address or phone and inserts the
// record. A missing user gives empty inviter fields.
QJsonObject newInvitation(const SampleUser *user, const QString &type)
{
    // Takes the last five digits of the millisecond clock: 04217 gives the code "INV5217".
    // Invitations made in the same millisecond share a code, so records are looked up by id, not
    // by code.
    const int serial = int(QDateTime::currentMSecsSinceEpoch() % 100000);
    return QJsonObject{
        {QStringLiteral("inviter_email"), user ? user->email : QString()},
        {QStringLiteral("inviter_name"), user ? user->fullName() : QString()},
        {QStringLiteral("invite_code"), inviteCodeOf(serial)},
        {QStringLiteral("status"), QStringLiteral("Pending")},
        {QStringLiteral("invited_date"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {QStringLiteral("signup_date"), QJsonValue()},
        {QStringLiteral("type"), type},
    };
}

} // namespace

void registerInvitationsRoutes(SampleServer &server, SampleData &data)
{
    seedInvitations(data);
    seedInviteLists(data);

    server.handleSignedIn("GET", QStringLiteral("/invitation/"), [&data](const RecordedRequest &request, int) {
        return pagedAnswer(request, listed(data, request));
    });

    server.handleSignedIn("POST", QStringLiteral("/invitation/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        const SampleUser *user = data.userById(userId);
        SampleCollection &invitations = data.collections[kInvitations];
        // The first key present decides the channel, in the order "emails", "phone", "list_id"; a
        // body with both e-mails and a phone creates only the e-mail invitations.
        if (body.contains(QStringLiteral("emails"))) {
            static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
            const QJsonArray emails = body.value(QStringLiteral("emails")).toArray();
            if (emails.isEmpty())
                return Answer::detail(400, QStringLiteral("No e-mail addresses given."));
            // All addresses are checked before the first insert, so one bad entry rejects the
            // request and nothing is stored. An entry that is not a string reads as empty and
            // fails too.
            for (const QJsonValue &email : emails) {
                if (!address.match(email.toString()).hasMatch())
                    return Answer::detail(400, QStringLiteral("Enter a valid e-mail address."));
            }
            QJsonArray created;
            for (const QJsonValue &email : emails) {
                QJsonObject invitation = newInvitation(user, QStringLiteral("email"));
                invitation.insert(QStringLiteral("email"), email.toString());
                created.append(invitations.insert(invitation));
            }
            return Answer::json(QJsonObject{{QStringLiteral("invitations"), created}}, 201);
        }
        if (body.contains(QStringLiteral("phone"))) {
            const QString phone = body.value(QStringLiteral("phone")).toString();
            const QString code = body.value(QStringLiteral("country_code")).toString();
            if (phone.size() < 6 || !code.startsWith(u'+'))
                return Answer::detail(400, QStringLiteral("Enter a valid phone number."));
            // The e-mail is stored as an empty string, as in the seeded WhatsApp rows. The answer
            // is the single invitation itself, while the e-mail and list channels wrap theirs in
            // an "invitations" array.
            QJsonObject invitation = newInvitation(user, QStringLiteral("whatsapp"));
            invitation.insert(QStringLiteral("email"), QString());
            invitation.insert(QStringLiteral("phone"), phone);
            invitation.insert(QStringLiteral("country_code"), code);
            return Answer::json(invitations.insert(invitation), 201);
        }
        if (body.contains(QStringLiteral("list_id"))) {
            if (!body.value(QStringLiteral("list_id")).isDouble() || body.value(QStringLiteral("list_type")).toString().isEmpty())
                return Answer::detail(400, QStringLiteral("A saved list and its kind are required."));
            QJsonObject invitation = newInvitation(user, QStringLiteral("email"));
            invitation.insert(QStringLiteral("email"),
                              QStringLiteral("list%1.member@example.com").arg(body.value(QStringLiteral("list_id")).toInt()));
            return Answer::json(QJsonObject{{QStringLiteral("invitations"), QJsonArray{invitations.insert(invitation)}}}, 201);
        }
        return Answer::detail(400, QStringLiteral("Give e-mails, a phone or a saved list."));
    });

    server.handleSignedIn("POST", QStringLiteral("/invitation/bulk_delete/"), [&data](const RecordedRequest &request, int) {
        const QJsonArray ids = request.jsonObject().value(QStringLiteral("ids")).toArray();
        if (ids.isEmpty())
            return Answer::detail(400, QStringLiteral("No ids given."));
        SampleCollection &invitations = data.collections[kInvitations];
        int removed = 0;
        // Counts only the ids for which remove() reports success, so the reported number can be
        // smaller than the number of ids sent.
        for (const QJsonValue &id : ids)
            removed += invitations.remove(id.toInt()) ? 1 : 0;
        return Answer::json(QJsonObject{{QStringLiteral("deleted"), removed}});
    });

    server.handleSignedIn("POST", QStringLiteral("/invitation/*/resend/"), [&data](const RecordedRequest &request, int) {
        const int id = request.captures.value(0).toInt();
        SampleCollection &invitations = data.collections[kInvitations];
        // A path part that is not a number becomes id 0 before the lookup.
        auto invitation = invitations.find(id);
        if (!invitation)
            return Answer::detail(404, QStringLiteral("Not found."));
        // Only the date changes; status, code and sign-up date stay. As the list is sorted by this
        // date, a resent invitation moves to the top.
        invitation->insert(QStringLiteral("invited_date"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        invitations.replace(id, *invitation);
        return Answer::json(QJsonObject{{QStringLiteral("detail"), QStringLiteral("Invitation resent.")}});
    });

    server.handleSignedIn("GET", QStringLiteral("/invitation/export/"), [&data](const RecordedRequest &request, int) {
        const QStringList headers{QStringLiteral("Email"), QStringLiteral("Phone"), QStringLiteral("Invited by"),
                                  QStringLiteral("Status"), QStringLiteral("Type"), QStringLiteral("Invited on")};
        QList<QStringList> cells;
        for (const QJsonObject &invitation : listed(data, request)) {
            QStringList row;
            // The keys must stay in the order of the headers above. A missing value, such as the
            // phone of an e-mail invitation, still fills its cell with empty text, which keeps
            // later columns aligned.
            for (const char *key : {"email", "phone", "inviter_name", "status", "type", "invited_date"})
                row.append(invitation.value(QString::fromLatin1(key)).toString());
            cells.append(row);
        }
        // The result may be empty when the workbook cannot be made, so it is tested before it is
        // dereferenced. No matching rows still gives a workbook request with the headers and no
        // cells.
        const auto bytes = sampleWorkbook(QStringLiteral("Invitations"), headers, cells, data.dataDir);
        if (!bytes)
            return Answer::detail(500, QStringLiteral("The workbook could not be built."));
        return Answer::raw(*bytes, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")
            .withHeader("Content-Disposition", "attachment; filename=\"invitations.xlsx\"");
    });
}
