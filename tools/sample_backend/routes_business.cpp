// The client business accounts on "/business/": the paged list with its
// search and seven filter keys, one account, create, update, delete and the
// XLSX export of a page; and two saved business lists on "/lists/". The
// signed-in user's own account (routes_account.cpp) shares the collection.
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QTimeZone>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Seeds client accounts and two saved lists into the shared SampleData, then answers account
// requests out of it. A read runs the stored records through routesBusinessMatching, which keeps
// what the signed-in user may see and what the query asks for; the page, picker and export answers
// are built from that result. A write edits a copy of the record and stores it once the body has
// been accepted, so a refused request leaves the stored account alone. Accounts have to be seeded
// before the lists, which copy data out of them. The handlers hold a reference to the SampleData,
// so it must outlive them.
const QString kRoutesBusiness = QStringLiteral("business");
// Owner of the seeded accounts and creator of the seeded lists. A user with another id sees a
// seeded account only if it is their own businessId.
constexpr int kRoutesBusinessSeedOwner = 1;
// Marks a saved list as holding business accounts. Campaign seeding picks lists keyed
// "lead.Contact", so the lists seeded here feed no seeded campaign.
constexpr auto kSampleBusinessSourceModel = "lead.BusinessRecord";

QString routesBusinessText(const char *text)
{
    return QString::fromUtf8(text);
}

// UTC with whole seconds, such as 2026-01-02T09:00:00Z, the same format the seeded created_on and
// updated_at use.
QString routesBusinessNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Builds the account for a zero-based index purely from that index, so a restart gives the same
// data. Index 0 becomes id 101, "Orbit Traders 1", Bengaluru, Active. The tables have different
// lengths and are cycled by remainder, which mixes names, places and statuses across the 30
// accounts.
QJsonObject routesBusinessSeed(int index)
{
    static const char *names[] = {"Orbit Traders", "Nimbus Foods", "Atlas Freight", "Cedar Health", "Pioneer Tools",
                                  "Harbor Media", "Summit Legal", "Lumen Energy", "Vertex Build", "Maple Retail"};
    static const char *people[] = {"Asha Rao", "Ben Carter", "Chen Wei", "Dana Ortiz", "Eli Novak"};
    static const char *places[][3] = {{"India", "Karnataka", "Bengaluru"},   {"India", "Maharashtra", "Mumbai"},
                                      {"United States", "California", "Los Angeles"},
                                      {"United States", "Texas", "Austin"}, {"Nepal", "Bagmati", "Kathmandu"}};
    static const char *statuses[] = {"Active", "Inactive", "New Business"};
    const int n = index + 1;
    // The running number keeps names distinct when the ten base names repeat: index 0 gives "Orbit
    // Traders 1" and index 10 gives "Orbit Traders 11". The slug, and with it the site and email,
    // is distinct for the same reason.
    const QString name = QStringLiteral("%1 %2").arg(routesBusinessText(names[index % 10])).arg(n);
    const QString person = routesBusinessText(people[index % 5]);
    const QString slug = name.toLower().replace(QLatin1Char(' '), QString());
    const auto place = places[index % 5];
    QJsonObject record{
        {QStringLiteral("id"), 100 + n},
        {QStringLiteral("owner"), kRoutesBusinessSeedOwner},
        {QStringLiteral("business_name"), name},
        {QStringLiteral("address"), QStringLiteral("%1 Market Street").arg(n)},
        {QStringLiteral("country"), routesBusinessText(place[0])},
        {QStringLiteral("state"), routesBusinessText(place[1])},
        {QStringLiteral("city"), routesBusinessText(place[2])},
        {QStringLiteral("zip_code"), QStringLiteral("%1").arg(90000 + n)},
        {QStringLiteral("status"), routesBusinessText(statuses[index % 3])},
        // Every third site is stored without its scheme.
        {QStringLiteral("website_url"), index % 3 == 1 ? QStringLiteral("www.%1.example").arg(slug)
                                                       : QStringLiteral("https://%1.example").arg(slug)},
        {QStringLiteral("linkedin_url"), QStringLiteral("linkedin.com/company/%1").arg(slug)},
        {QStringLiteral("facebook_url"), QJsonValue()},
        {QStringLiteral("x_twitter_url"), QJsonValue()},
        {QStringLiteral("assigned_leads_count"), index % 7},
        {QStringLiteral("created_on"), QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC)
                                           .addDays(n).toString(Qt::ISODate)},
        {QStringLiteral("updated_at"), QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)
                                           .addDays(n).toString(Qt::ISODate)},
    };
    // One account has no login user.
    if (index != 4) {
        const QString email = QStringLiteral("%1@%2.example").arg(person.section(QLatin1Char(' '), 0, 0).toLower(), slug);
        record.insert(QStringLiteral("user"),
                      QJsonObject{{QStringLiteral("id"), 500 + n},
                                  {QStringLiteral("email"), email},
                                  {QStringLiteral("name"), person},
                                  {QStringLiteral("first_name"), person.section(QLatin1Char(' '), 0, 0)},
                                  {QStringLiteral("last_name"), person.section(QLatin1Char(' '), 1)},
                                  {QStringLiteral("user_type"), QStringLiteral("Business")},
                                  {QStringLiteral("contact"), QStringLiteral("+9198765%1").arg(43210 + n, 5, 10, QLatin1Char('0'))},
                                  {QStringLiteral("custom_last_login"), QJsonValue()}});
    } else {
        // An explicit null keeps the key in the answer, so clients meet the case of an account
        // without a login. This is id 105; the readers below turn the null into an empty object
        // and get empty texts from it.
        record.insert(QStringLiteral("user"), QJsonValue());
    }
    return record;
}

// SampleUser holds its own copy of the business name, so a rename of the user's own account has to
// be repeated here or the two drift apart. An unknown user id changes nothing.
void renameSampleUserBusiness(SampleData &data, int userId, const QString &name)
{
    for (SampleUser &user : data.users)
        if (user.id == userId)
            user.businessName = name;
}

// A user may see the accounts they own and the one they belong to. The second test is needed
// because the user's own account may have a different owner.
bool routesBusinessVisible(const QJsonObject &record, const SampleUser &user)
{
    return record.value(QStringLiteral("owner")).toInt() == user.id || record.value(QStringLiteral("id")).toInt() == user.businessId;
}

// Reads a field as text whatever its JSON type: whole numbers are written out, while null and
// missing keys give an empty string.
QString routesBusinessField(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

// A null or missing user turns into an empty object on the way, so the result is an empty string
// and a name or email filter simply does not match that account.
QString routesBusinessUserField(const QJsonObject &record, const char *key)
{
    return record.value(QStringLiteral("user")).toObject().value(QLatin1String(key)).toString();
}

// One of the comma-separated wanted values equals the field (any case).
bool routesBusinessOneOf(const QString &wanted, const QString &field)
{
    // Empty parts are dropped, so "India,,Nepal" holds two values, and a lone "," holds none and
    // matches nothing. Each value must equal the whole field after trimming: "india" matches
    // "India", "Ind" does not.
    const QStringList values = wanted.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return std::any_of(values.begin(), values.end(), [&field](const QString &value) {
        return value.trimmed().compare(field, Qt::CaseInsensitive) == 0;
    });
}

// Applies the visibility rule and then the filters, which must hold together. The result is the
// full match, not yet cut into pages, because its callers need the complete count or slice it
// themselves.
QList<QJsonObject> routesBusinessMatching(const SampleData &data, const RecordedRequest &request, const SampleUser &user)
{
    // Trimming makes a filter of blanks equal to an empty one, and an empty filter is skipped in
    // the tests below.
    const auto wanted = [&request](const char *key) { return request.queryValue(QLatin1String(key)).trimmed(); };
    const QString name = wanted("business_name");
    const QString person = wanted("name");
    const QString email = wanted("email");
    const QString search = wanted("search");
    QList<QJsonObject> rows;
    for (const QJsonObject &record : data.collections.value(kRoutesBusiness).records) {
        // The user's own account is no client account.
        if (!routesBusinessVisible(record, user) || record.value(QStringLiteral("id")).toInt() == user.businessId)
            continue;
        const QString businessName = routesBusinessField(record, "business_name");
        const QString userName = routesBusinessUserField(record, "name");
        const QString userEmail = routesBusinessUserField(record, "email");
        if (!name.isEmpty() && !businessName.contains(name, Qt::CaseInsensitive))
            continue;
        if (!person.isEmpty() && !userName.contains(person, Qt::CaseInsensitive))
            continue;
        if (!email.isEmpty() && !userEmail.contains(email, Qt::CaseInsensitive))
            continue;
        // A flag carries the result out of the key loop, since a continue in there would move on
        // to the next key and not to the next record.
        bool placeMatches = true;
        // Values within one key are alternatives, but the keys must agree with one another. With
        // country=India,Nepal and status=Active, account 101 (India, Active) passes and 102
        // (India, Inactive) is dropped.
        for (const char *key : {"country", "state", "city", "status"}) {
            const QString value = wanted(key);
            if (!value.isEmpty() && !routesBusinessOneOf(value, routesBusinessField(record, key)))
                placeMatches = false;
        }
        if (!placeMatches)
            continue;
        // One hit in the business name, user name or email is enough here, unlike the filters
        // above, and the search narrows what they left over.
        if (!search.isEmpty() && !businessName.contains(search, Qt::CaseInsensitive)
            && !userName.contains(search, Qt::CaseInsensitive) && !userEmail.contains(search, Qt::CaseInsensitive))
            continue;
        rows.append(record);
    }
    // The order comes from turning the storage order round; created_on is not looked at.
    std::reverse(rows.begin(), rows.end()); // newest first
    return rows;
}

// pagedAnswer returns a finished JSON body, so it is parsed again to add the total and rebuilt
// with the same status. Pass the full filtered rows: a list already cut to a page would make
// totalData the page length.
Answer routesBusinessPage(const RecordedRequest &request, const QList<QJsonObject> &rows)
{
    const Answer answer = pagedAnswer(request, rows);
    QJsonObject body = QJsonDocument::fromJson(answer.body).object();
    body.insert(QStringLiteral("totalData"), rows.size());
    return Answer::json(body, answer.status);
}

// The form's and the drawers' snake-case keys onto the stored account. The
// password is checked, never stored or echoed.
std::optional<QString> routesBusinessApply(QJsonObject &record, const QJsonObject &body)
{
    // An absent or empty password passes, and five characters are refused. The test comes first,
    // before the record is touched.
    if (body.contains(QStringLiteral("password"))) {
        const QString password = body.value(QStringLiteral("password")).toString();
        if (!password.isEmpty() && password.size() < 6)
            return QStringLiteral("The password must have at least 6 characters.");
    }
    // Keys absent from the body keep their stored value. Values are read as strings, so a null
    // clears the field to an empty string. Keys outside this list, such as id and owner, are
    // ignored.
    for (const char *key : {"business_name", "address", "city", "state", "country", "zip_code", "status", "website_url",
                            "linkedin_url", "facebook_url"}) {
        if (body.contains(QLatin1String(key)))
            record.insert(QLatin1String(key), body.value(QLatin1String(key)).toString().trimmed());
    }
    // The one top-level field whose name differs between the request and the stored account.
    if (body.contains(QStringLiteral("twitter_url")))
        record.insert(QStringLiteral("x_twitter_url"), body.value(QStringLiteral("twitter_url")).toString().trimmed());
    QJsonObject user = record.value(QStringLiteral("user")).toObject();
    // An account stored with a null user gets a user block on its first write; account 105
    // receives the user id 605, clear of the seeded 501 to 530.
    if (user.isEmpty())
        user.insert(QStringLiteral("id"), 500 + record.value(QStringLiteral("id")).toInt());
    // Copies a body key into the user block under its stored name, and leaves the stored value
    // alone when the key is absent.
    const auto setUser = [&](const char *from, const char *to) {
        if (body.contains(QLatin1String(from)))
            user.insert(QLatin1String(to), body.value(QLatin1String(from)).toString().trimmed());
    };
    setUser("contact_person", "name");
    setUser("email", "email");
    setUser("phone_number", "contact");
    // An empty email is accepted and clears the stored one. By this point the record already
    // carries new top-level values, so a caller that gets a problem back must drop its copy; both
    // handlers return before storing it.
    if (body.contains(QStringLiteral("email"))) {
        const QString email = user.value(QStringLiteral("email")).toString();
        if (!email.isEmpty() && !email.contains(QLatin1Char('@')))
            return QStringLiteral("Enter a valid email address.");
    }
    record.insert(QStringLiteral("user"), user);
    record.insert(QStringLiteral("updated_at"), routesBusinessNow());
    return std::nullopt;
}

// Chooses between the two body formats the write handlers accept. One of these three keys is
// enough; a body with none of them goes to applySampleAccountBody, even if it has a key such as
// city.
bool routesBusinessIsSnakeBody(const QJsonObject &body)
{
    return body.contains(QStringLiteral("business_name")) || body.contains(QStringLiteral("contact_person"))
        || body.contains(QStringLiteral("website_url"));
}

// Flattens an account for a list entry, lifting the email out of the user block. For an account
// without a user the email is undefined, and QJsonObject then leaves that key out. The result is a
// copy, so later edits to the account do not reach entries already stored.
QJsonObject routesBusinessListEntry(const QJsonObject &record)
{
    return QJsonObject{
        {QStringLiteral("id"), record.value(QStringLiteral("id"))},
        {QStringLiteral("business_name"), record.value(QStringLiteral("business_name"))},
        {QStringLiteral("email"), record.value(QStringLiteral("user")).toObject().value(QStringLiteral("email"))},
        {QStringLiteral("address"), record.value(QStringLiteral("address"))},
        {QStringLiteral("city"), record.value(QStringLiteral("city"))},
        {QStringLiteral("state"), record.value(QStringLiteral("state"))},
        {QStringLiteral("country"), record.value(QStringLiteral("country"))},
        {QStringLiteral("website_url"), record.value(QStringLiteral("website_url"))},
    };
}

// Needs the seeded accounts in place, since the entries are looked up by id and copied.
void routesBusinessSeedLists(SampleData &data)
{
    SampleCollection &lists = data.collections[QStringLiteral("lists")];
    const std::pair<const char *, QList<int>> seeds[] = {{"Key accounts", {101, 104, 107}}, {"Renewals due", {102, 110}}};
    for (const auto &[name, ids] : seeds) {
        QJsonArray entries;
        for (const int id : ids) {
            // An id without an account is skipped, so the list gets shorter and holds no empty
            // entry.
            if (const auto record = data.collections[kRoutesBusiness].find(id))
                entries.append(QJsonObject{{QStringLiteral("object_id"), id},
                                           {QStringLiteral("added_at"), routesBusinessNow()},
                                           {QStringLiteral("record_data"), routesBusinessListEntry(*record)}});
        }
        lists.insert(QJsonObject{
            {QStringLiteral("list_name"), routesBusinessText(name)},
            {QStringLiteral("list_description"), QStringLiteral("Sample business accounts")},
            {QStringLiteral("source_model_key"), QString::fromLatin1(kSampleBusinessSourceModel)},
            {QStringLiteral("source_model"), 0},
            {QStringLiteral("business"), 1},
            {QStringLiteral("created_by"), kRoutesBusinessSeedOwner},
            {QStringLiteral("created_by_name"), QStringLiteral("Sam Sample")},
            {QStringLiteral("created_on"), routesBusinessNow()},
            {QStringLiteral("updated_at"), routesBusinessNow()},
            {QStringLiteral("entries"), entries},
        });
    }
}

} // namespace

// Gives code outside this namespace the same flattened form that the seeded lists keep in
// record_data, or nullopt for an unknown id.
std::optional<QJsonObject> sampleBusinessListRecord(const SampleData &data, int id)
{
    const std::optional<QJsonObject> record = data.collections.value(kRoutesBusiness).find(id);
    if (!record)
        return std::nullopt;
    return routesBusinessListEntry(*record);
}

void registerBusinessRoutes(SampleServer &server, SampleData &data)
{
    SampleCollection &accounts = data.collections[kRoutesBusiness];
    // Seed i carries id 101 + i, so this test and routesBusinessSeed must use the same numbering.
    // An account already stored under that id is kept as it is.
    for (int i = 0; i < 30; ++i)
        if (!accounts.find(101 + i))
            accounts.insert(routesBusinessSeed(i));
    routesBusinessSeedLists(data);

    // Without a page: the user's own account as a one-element list (the
    // account page), or with `all=true` every visible account (the pickers).
    server.handleSignedIn("GET", QStringLiteral("/business/"), [&data](const RecordedRequest &request, int userId) {
        const SampleUser *user = data.userById(userId);
        if (!user)
            return Answer::detail(401, QStringLiteral("User not found"));
        // The presence of the key decides, not its value, so an empty "page=" still gets the paged
        // form.
        if (!request.hasQueryItem(QStringLiteral("page"))) {
            // The value must be exactly "true" in lower case. The search and filters still apply
            // to this list, and the user's own account is left out of it.
            if (request.queryValue(QStringLiteral("all")) == u"true") {
                QJsonArray all;
                for (const QJsonObject &record : routesBusinessMatching(data, request, *user))
                    all.append(record);
                return Answer::json(all);
            }
            return Answer::json(QJsonArray{sampleOwnBusiness(data, *user)});
        }
        return routesBusinessPage(request, routesBusinessMatching(data, request, *user));
    });

    server.handleSignedIn("POST", QStringLiteral("/business/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        // The owner starts as the signed-in user; without it routesBusinessVisible would hide the
        // new account from the person who made it.
        QJsonObject record{{QStringLiteral("owner"), userId}, {QStringLiteral("created_on"), routesBusinessNow()}};
        const std::optional<QString> problem = routesBusinessIsSnakeBody(body) ? routesBusinessApply(record, body)
                                                                               : applySampleAccountBody(record, body);
        if (problem)
            return Answer::json(QJsonObject{{QStringLiteral("message"), *problem}}, 400);
        // Tested after the body has been applied, because routesBusinessApply trims: a name of
        // blanks is empty by now and is refused. The error is keyed by field name, unlike the
        // plain message above.
        if (record.value(QStringLiteral("business_name")).toString().isEmpty())
            return Answer::json(QJsonObject{{QStringLiteral("business_name"),
                                             QJsonArray{QStringLiteral("This field may not be blank.")}}},
                                400);
        // The answer is what insert returns, not the local record, which was built without an id.
        return Answer::json(data.collections[kRoutesBusiness].insert(record), 201);
    });

    server.handleSignedIn("PUT", QStringLiteral("/business/*/"), [&data](const RecordedRequest &request, int userId) {
        const SampleUser *user = data.userById(userId);
        if (!user)
            return Answer::detail(401, QStringLiteral("User not found"));
        const int id = request.captures.value(0).toInt();
        // The lookup yields a copy. Edits go to that copy and reach the collection through replace
        // below, after the body has been accepted.
        std::optional<QJsonObject> record = data.collections[kRoutesBusiness].find(id);
        // An account of someone else gets the same answer as one that does not exist.
        if (!record || !routesBusinessVisible(*record, *user))
            return Answer::detail(404, QStringLiteral("Not found."));
        const QJsonObject body = request.jsonObject();
        const std::optional<QString> problem = routesBusinessIsSnakeBody(body) ? routesBusinessApply(*record, body)
                                                                               : applySampleAccountBody(*record, body);
        if (problem)
            return Answer::json(QJsonObject{{QStringLiteral("message"), *problem}}, 400);
        data.collections[kRoutesBusiness].replace(id, *record);
        // Without this the user's entry would keep the old business name after they rename their
        // own account.
        if (id == user->businessId)
            renameSampleUserBusiness(data, userId, record->value(QStringLiteral("business_name")).toString());
        return Answer::json(*record);
    });

    server.handleSignedIn("DELETE", QStringLiteral("/business/*/"), [&data](const RecordedRequest &request, int userId) {
        const SampleUser *user = data.userById(userId);
        const int id = request.captures.value(0).toInt();
        const std::optional<QJsonObject> record = data.collections[kRoutesBusiness].find(id);
        // The user's own account cannot be deleted, as their businessId would then point at
        // nothing. An unknown user gets the 404 too.
        if (!user || !record || !routesBusinessVisible(*record, *user) || id == user->businessId)
            return Answer::detail(404, QStringLiteral("Not found."));
        data.collections[kRoutesBusiness].remove(id);
        return Answer::noContent();
    });

    server.handleSignedIn("GET", QStringLiteral("/business/export/"), [&data](const RecordedRequest &request, int userId) {
        const SampleUser *user = data.userById(userId);
        if (!user)
            return Answer::detail(401, QStringLiteral("User not found"));
        // Missing or non-numeric values read as 0, so page becomes 1 and page_size becomes 1. A
        // page_size of 1000 is cut to 500.
        const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
        const int size = std::clamp(request.queryValue(QStringLiteral("page_size")).toInt(), 1, 500);
        // Page 3 with size 10 starts at row 20. The widening to qsizetype comes before the
        // multiplication, so a huge page number does not overflow int. A page past the end gives
        // no rows, and the workbook has headings alone.
        const QList<QJsonObject> rows = routesBusinessMatching(data, request, *user).mid(qsizetype(page - 1) * size, size);
        QList<QStringList> cells;
        // The cell order must match the headings passed to sampleWorkbook below.
        for (const QJsonObject &record : rows)
            cells.append({routesBusinessField(record, "business_name"), routesBusinessUserField(record, "name"),
                          routesBusinessUserField(record, "email"), routesBusinessField(record, "country"),
                          routesBusinessField(record, "status")});
        const auto bytes = sampleWorkbook(QStringLiteral("Business"),
                                          {QStringLiteral("Business Name"), QStringLiteral("Contact Person"),
                                           QStringLiteral("Email"), QStringLiteral("Country"), QStringLiteral("Status")},
                                          cells, data.dataDir);
        if (!bytes)
            return Answer::detail(500, QStringLiteral("The workbook could not be built."));
        return Answer::raw(*bytes, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")
            .withHeader("Content-Disposition", "attachment; filename=\"business.xlsx\"");
    });
}
