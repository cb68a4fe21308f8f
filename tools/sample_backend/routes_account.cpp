// The signed-in user's business account, its deletion and the user's
// interface preferences.
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QJsonArray>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Business accounts are JSON records in one collection of the sample data, and each user points at
// their own through businessId. The routes that read or change accounts look the signed-in user up
// by id, call ownBusiness so that the user's record exists, and let mayEdit decide which other
// records count as theirs. Request bodies pass through applyBusinessBody, which either changes a
// record or returns the text of a problem. The last two functions lend these helpers to other
// route files.
const QString kBusiness = QStringLiteral("business");

// Gives a pointer into data.users that can be written through, for the update route that changes
// the user as well as the account. It holds only until the list changes, and is null when no user
// has the id.
SampleUser *mutableUser(SampleData &data, int userId)
{
    const auto user = std::find_if(data.users.begin(), data.users.end(),
                                   [&](const SampleUser &u) { return u.id == userId; });
    return user == data.users.end() ? nullptr : &*user;
}

// The user's own business record, made from the user's details the first
// time it is asked for (users who signed up in this run included).
QJsonObject ownBusiness(SampleData &data, const SampleUser &user)
{
    // The subscript creates the collection when it is not there yet, so the first call needs no
    // setup.
    SampleCollection &businesses = data.collections[kBusiness];
    if (const std::optional<QJsonObject> record = businesses.find(user.businessId))
        return *record;
    // The record carries user.businessId as its id, the same number the lookup above searches by.
    // Fields the user has no value for start as empty strings, so their keys are present in the
    // answer.
    return businesses.insert(QJsonObject{
        {QStringLiteral("id"), user.businessId},
        {QStringLiteral("first_name"), user.firstName},
        {QStringLiteral("last_name"), user.lastName},
        {QStringLiteral("contact_person"), user.fullName()},
        {QStringLiteral("email"), user.email},
        {QStringLiteral("contact"), user.contact},
        {QStringLiteral("country"), QStringLiteral("United States")},
        {QStringLiteral("state"), QString()},
        {QStringLiteral("city"), QString()},
        {QStringLiteral("business_name"), user.businessName},
        {QStringLiteral("website"), QString()},
        {QStringLiteral("owner"), user.id},
    });
}

// Either link is enough. The owner test covers accounts made by the POST route, which are not the
// one businessId names. A missing key reads as 0.
bool mayEdit(const QJsonObject &record, const SampleUser &user)
{
    return record.value(QStringLiteral("id")).toInt() == user.businessId
        || record.value(QStringLiteral("owner")).toInt() == user.id;
}

// The update body's camel-case keys onto the stored record; the contact
// person gives the first and last names as well.
std::optional<QString> applyBusinessBody(QJsonObject &record, const QJsonObject &body)
{
    // Checked before anything is written, so a refused body leaves the record as it was. A blank
    // e-mail passes and clears the stored one, while "sam" is refused for lack of an "@".
    const QString email = body.value(QStringLiteral("email")).toString().trimmed();
    if (body.contains(QStringLiteral("email")) && !email.isEmpty() && !email.contains(QLatin1Char('@')))
        return QStringLiteral("Enter a valid email address.");
    const std::pair<const char *, const char *> fields[] = {
        {"businessName", "business_name"}, {"city", "city"},       {"state", "state"}, {"country", "country"},
        {"email", "email"},                {"contact", "contact"}, {"website", "website"},
    };
    // Keys absent from the body keep their stored value: {"city": " Oslo "} stores "Oslo" and
    // leaves the state alone. A value that is not a string is stored as empty text.
    for (const auto &[from, to] : fields) {
        const QString key = QString::fromLatin1(from);
        if (body.contains(key))
            record.insert(QString::fromLatin1(to), body.value(key).toString().trimmed());
    }
    if (body.contains(QStringLiteral("contactPerson"))) {
        const QString person = body.value(QStringLiteral("contactPerson")).toString().simplified();
        record.insert(QStringLiteral("contact_person"), person);
        // After simplified() the words are one space apart, so the first blank ends the first
        // name: "Ana  Maria Lopez" gives "Ana" and "Maria Lopez". A single word leaves the last
        // name empty.
        const qsizetype blank = person.indexOf(QLatin1Char(' '));
        record.insert(QStringLiteral("first_name"), blank < 0 ? person : person.left(blank));
        record.insert(QStringLiteral("last_name"), blank < 0 ? QString() : person.mid(blank + 1));
    }
    return std::nullopt;
}

} // namespace

void registerAccountRoutes(SampleServer &server, SampleData &data)
{
    // Covers the users present at registration, so the sign-in routes have to add theirs first.
    // Going through as_const keeps the loop from detaching the shared list.
    for (const SampleUser &user : std::as_const(data.users))
        ownBusiness(data, user);

    // Without paging: the user's own account as a one-element list. With a
    // page: the paged list of the accounts the user may see.
    server.handleSignedIn("GET", QStringLiteral("/business/"), [&data](const RecordedRequest &request, int userId) {
        const SampleUser *user = data.userById(userId);
        if (!user)
            return Answer::detail(401, QStringLiteral("User not found"));
        // Runs before the page check, so the user's record is in the collection for the paged list
        // too.
        const QJsonObject own = ownBusiness(data, *user);
        if (!request.hasQueryItem(QStringLiteral("page")))
            return Answer::json(QJsonArray{own});
        QList<QJsonObject> visible;
        for (const QJsonObject &record : std::as_const(data.collections[kBusiness].records)) {
            if (mayEdit(record, *user))
                visible.append(record);
        }
        return pagedAnswer(request, visible);
    });

    server.handleSignedIn("POST", QStringLiteral("/business/"), [&data](const RecordedRequest &request, int userId) {
        const SampleUser *user = data.userById(userId);
        if (!user)
            return Answer::detail(401, QStringLiteral("User not found"));
        // The owner comes from the signed-in user. The body's own "owner" or "id" has no effect,
        // because applyBusinessBody copies neither.
        QJsonObject record{{QStringLiteral("owner"), user->id}};
        if (const std::optional<QString> problem = applyBusinessBody(record, request.jsonObject()))
            return Answer::json(QJsonObject{{QStringLiteral("message"), *problem}}, 400);
        // Tested after the body is applied, when the name is already trimmed, so a name of blanks
        // is refused like a missing one.
        if (record.value(QStringLiteral("business_name")).toString().isEmpty())
            return Answer::json(
                QJsonObject{{QStringLiteral("message"), QStringLiteral("A business name is required.")}}, 400);
        return Answer::json(data.collections[kBusiness].insert(record), 201);
    });

    server.handleSignedIn("GET", QStringLiteral("/business/*/"), [&data](const RecordedRequest &request, int userId) {
        const SampleUser *user = data.userById(userId);
        if (!user)
            return Answer::detail(401, QStringLiteral("User not found"));
        // The path may name the user's own account, which has to exist before the lookup.
        ownBusiness(data, *user);
        const std::optional<QJsonObject> record = data.collections[kBusiness].find(request.captures.value(0).toInt());
        // An unknown id and another user's account get the same answer, so the reply does not tell
        // which it was.
        if (!record || !mayEdit(*record, *user))
            return Answer::detail(404, QStringLiteral("Not found."));
        return Answer::json(*record);
    });

    server.handleSignedIn("PUT", QStringLiteral("/business/*/"), [&data](const RecordedRequest &request, int userId) {
        SampleUser *user = mutableUser(data, userId);
        if (!user)
            return Answer::detail(401, QStringLiteral("User not found"));
        ownBusiness(data, *user);
        const int id = request.captures.value(0).toInt();
        // This is a copy. Changes reach the collection through replace below, so a body refused
        // halfway stores nothing.
        std::optional<QJsonObject> record = data.collections[kBusiness].find(id);
        if (!record || !mayEdit(*record, *user))
            return Answer::detail(404, QStringLiteral("Not found."));
        if (const std::optional<QString> problem = applyBusinessBody(*record, request.jsonObject()))
            return Answer::json(QJsonObject{{QStringLiteral("message"), *problem}}, 400);
        data.collections[kBusiness].replace(id, *record);
        // The user holds a second copy of the business name, kept in step here for the account
        // that businessId names.
        if (id == user->businessId)
            user->businessName = record->value(QStringLiteral("business_name")).toString();
        return Answer::json(*record);
    });

    // The account and everything of it goes; its tokens stop working.
    server.handleSignedIn("DELETE", QStringLiteral("/user/delete_account/"),
                          [&data](const RecordedRequest &, int userId) {
        const SampleUser *user = data.userById(userId);
        if (!user)
            return Answer::detail(401, QStringLiteral("User not found"));
        // The account has to go first: user points into data.users, and its businessId can't be
        // read once removeIf has run.
        data.collections[kBusiness].remove(user->businessId);
        data.users.removeIf([userId](const SampleUser &u) { return u.id == userId; });
        return Answer::noContent();
    });

    server.handleSignedIn("GET", QStringLiteral("/user_preference/"), [&data](const RecordedRequest &request, int) {
        // Here "page" is the name of a screen, not the paging switch it is for "/business/".
        const QString page = request.queryValue(QStringLiteral("page"));
        if (page.isEmpty())
            return Answer::detail(400, QStringLiteral("A page is required."));
        if (page != QStringLiteral("workflow_sidebar"))
            return Answer::json(QJsonObject{});
        // The workflows pinned in the sidebar, when the workflow routes seeded some.
        QJsonArray pins;
        // Unlike the subscript, value() adds no collection when the key is missing; the loop then
        // has nothing to do and the list stays empty.
        for (const QJsonObject &pin : data.collections.value(QStringLiteral("workflow_sidebar")).records)
            pins.append(pin);
        return Answer::json(QJsonObject{
            {QStringLiteral("filters"), QJsonObject{{QStringLiteral("activeWorkflows"), pins}}},
            {QStringLiteral("visible_columns"), QJsonArray{}},
            {QStringLiteral("currency"), QJsonValue(QJsonValue::Null)},
        });
    });
}

// ownBusiness is local to this source file, so callers elsewhere reach it through this function,
// which may insert the record.
QJsonObject sampleOwnBusiness(SampleData &data, const SampleUser &user)
{
    return ownBusiness(data, user);
}

// Returns nothing on success and the problem's text otherwise; the caller has to store the changed
// record itself.
std::optional<QString> applySampleAccountBody(QJsonObject &record, const QJsonObject &body)
{
    return applyBusinessBody(record, body);
}
