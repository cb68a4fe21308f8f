// Teams: 35 staff members on "/partners/?from_source=teams" (each with a
// nested user and business and its lead status counts) with their filters,
// search and pages, one member, create, update, delete, the move to partners
// and the business assignment; the roles on "/group/" (four system roles and
// three custom ones) and the permission catalogue. Some seeded leads are
// assigned to members.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QJsonArray>
#include <QUrlQuery>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

const QString kTeamMembers = QStringLiteral("team_members");
const QString kRoles = QStringLiteral("roles");
const QString kPermissions = QStringLiteral("permissions");
constexpr int kFirstMemberId = 501;

QString teamsText(const char *text)
{
    return QString::fromUtf8(text);
}

QJsonObject teamMember(int index)
{
    static const char *first[] = {"Anya", "Bilal", "Carmen", "Dev", "Elif", "Femi", "Grace"};
    static const char *last[] = {"Ross", "Khan", "Vidal", "Patel", "Demir"};
    static const char *countries[] = {"India", "Kenya", "Spain", "Turkey", "Canada"};
    static const char *businesses[] = {"Rivevad Labs", "North Star Ltd", "Blue Harbor"};
    const QString name = teamsText(first[index % 7]) + QLatin1Char(' ') + teamsText(last[index % 5]);
    const int id = kFirstMemberId + index;
    const QString email = QStringLiteral("staff%1@rivevad.test").arg(id);
    const QString country = teamsText(countries[index % 5]);
    const QString type = index == 0 ? QStringLiteral("Admin") : (index % 4 == 0 ? QStringLiteral("Sub-Admin")
                                                                             : QStringLiteral("Staff"));
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("user_id"), 9000 + index},
        {QStringLiteral("user_name"), name},
        {QStringLiteral("user_email"), email},
        {QStringLiteral("country"), country},
        {QStringLiteral("state"), QString()},
        {QStringLiteral("city"), QString()},
        {QStringLiteral("contact"), QStringLiteral("+91987654%1").arg(3000 + index)},
        {QStringLiteral("user_type"), type},
        {QStringLiteral("group"), index % 3 == 0 ? 5 : 6},
        {QStringLiteral("created_on"), QStringLiteral("2026-0%1-1%2T09:00:00Z").arg(1 + index % 9).arg(index % 10)},
        {QStringLiteral("leads_count"), index % 6},
        {QStringLiteral("deals_count"), index % 3},
        {QStringLiteral("business_name"), teamsText(businesses[index % 3])},
        {QStringLiteral("status_counts"), QJsonObject{{QStringLiteral("WILLING_TO_MEET"), index % 4},
                                                      {QStringLiteral("NOT_STARTED"), index % 5},
                                                      {QStringLiteral("IN_PROGRESS"), index % 3}}},
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 9000 + index},
                                             {QStringLiteral("name"), name},
                                             {QStringLiteral("email"), email},
                                             {QStringLiteral("user_type"), type},
                                             {QStringLiteral("contact"), QStringLiteral("+91987654%1").arg(3000 + index)},
                                             {QStringLiteral("nda_signed"), true},
                                             {QStringLiteral("partnership_agreement"), index % 2 == 0}}},
        {QStringLiteral("business"), QJsonObject{{QStringLiteral("business_name"), teamsText(businesses[index % 3])},
                                                 {QStringLiteral("company_country"), country}}},
    };
}

void seedTeams(SampleData &data)
{
    SampleCollection &members = data.collections[kTeamMembers];
    if (members.records.isEmpty()) {
        for (int i = 0; i < 35; ++i)
            members.insert(teamMember(i));
    }
    SampleCollection &catalogue = data.collections[kPermissions];
    if (catalogue.records.isEmpty()) {
        const char *models[] = {"academyvideo", "businessleadassignment", "businessrecord", "campaign",
                                "campaignexecution", "campaignrecipient", "campaignschedulerlog", "company",
                                "companydatarecord", "companypartnerassignment", "contact",
                                "contactpartnerassignment", "contactusforms", "dealsandopportunity",
                                "dynamicdatarecord", "gmailintegration", "leadlog", "list", "listrecord",
                                "messagetemplate", "partnerassignment", "partners", "salescampaign", "tag", "task",
                                "taskassociation", "universallog", "whatsappintegration", "whatsappmessage", "lead",
                                "formschema", "auditentry"};
        const char *actions[] = {"add", "view", "change", "delete"};
        int id = 1;
        int type = 1;
        for (const char *model : models) {
            for (const char *action : actions) {
                const QString codename = teamsText(action) + QLatin1Char('_') + teamsText(model);
                catalogue.insert(QJsonObject{
                    {QStringLiteral("id"), id++},
                    {QStringLiteral("codename"), codename},
                    {QStringLiteral("name"), QStringLiteral("Can %1 %2").arg(teamsText(action), teamsText(model))},
                    {QStringLiteral("content_type"),
                     QJsonObject{{QStringLiteral("id"), type}, {QStringLiteral("model"), teamsText(model)}}}});
            }
            ++type;
        }
    }
    SampleCollection &roles = data.collections[kRoles];
    if (roles.records.isEmpty()) {
        const char *names[] = {"admin", "master", "partner", "sub-admin", "Sales Lead", "Research", "Support"};
        for (int i = 0; i < 7; ++i) {
            QJsonArray permissions;
            if (i >= 4) {
                for (int p = 1; p <= 40; p += (i - 3))
                    if (const auto entry = catalogue.find(p))
                        permissions.append(QJsonObject{{QStringLiteral("id"), p},
                                                       {QStringLiteral("codename"), entry->value(QStringLiteral("codename"))},
                                                       {QStringLiteral("name"), entry->value(QStringLiteral("name"))}});
            }
            roles.insert(QJsonObject{{QStringLiteral("id"), i + 1},
                                     {QStringLiteral("name"), teamsText(names[i])},
                                     {QStringLiteral("permissions"), permissions},
                                     {QStringLiteral("widgets"), QJsonArray()}});
        }
    }
    // A few leads go to the first members.
    SampleCollection &records = data.collections[QStringLiteral("records")];
    for (int i = 0; i < std::min<qsizetype>(6, records.records.size()); ++i) {
        QJsonObject lead = records.records[i];
        QJsonArray assignments = lead.value(QStringLiteral("partner_assignments")).toArray();
        const QJsonObject member = members.records[i % 3];
        assignments.append(QJsonObject{{QStringLiteral("id"), 7000 + i},
                                       {QStringLiteral("partner_id"), member.value(QStringLiteral("id"))},
                                       {QStringLiteral("user_name"), member.value(QStringLiteral("user_name"))},
                                       {QStringLiteral("status"), QStringLiteral("Assigned")}});
        lead.insert(QStringLiteral("partner_assignments"), assignments);
        records.records[i] = lead;
    }
}

bool teamMatches(const QJsonObject &member, const RecordedRequest &request)
{
    const auto has = [&](const char *key, const QString &value) {
        return member.value(QLatin1String(key)).toString().contains(value, Qt::CaseInsensitive);
    };
    if (const QString search = request.queryValue(QStringLiteral("search")).trimmed();
        !search.isEmpty() && !has("user_name", search) && !has("user_email", search))
        return false;
    if (const QString email = request.queryValue(QStringLiteral("email")).trimmed(); !email.isEmpty() && !has("user_email", email))
        return false;
    if (const QString business = request.queryValue(QStringLiteral("business_name")).trimmed();
        !business.isEmpty() && !has("business_name", business))
        return false;
    if (const QString countries = request.queryValue(QStringLiteral("country")); !countries.isEmpty()) {
        bool any = false;
        for (const QString &country : countries.split(QLatin1Char(',')))
            any = any || (!country.trimmed().isEmpty() && member.value(QStringLiteral("country")).toString() == country.trimmed());
        if (!any)
            return false;
    }
    return true;
}

QList<QJsonObject> pageOf(const RecordedRequest &request, const QList<QJsonObject> &rows)
{
    const int size = std::max(1, request.queryValue(QStringLiteral("page_size")).toInt());
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    return rows.mid(qsizetype(page - 1) * size, size);
}

QJsonValue nextOf(const RecordedRequest &request, qsizetype total)
{
    const int size = std::max(1, request.queryValue(QStringLiteral("page_size")).toInt());
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    return qsizetype(page) * size < total ? QJsonValue(QStringLiteral("page=%1").arg(page + 1)) : QJsonValue();
}

QList<int> idsOf(const QJsonValue &value)
{
    QList<int> out;
    for (const QJsonValue &id : value.toArray())
        out.append(id.toInt());
    return out;
}

} // namespace

Answer teamMembersAnswer(SampleData &data, const RecordedRequest &request)
{
    QList<QJsonObject> rows;
    for (const QJsonObject &member : std::as_const(data.collections[kTeamMembers].records)) {
        if (teamMatches(member, request))
            rows.append(member);
    }
    std::reverse(rows.begin(), rows.end()); // newest first
    QJsonArray results;
    for (const QJsonObject &row : pageOf(request, rows))
        results.append(row);
    return Answer::json(QJsonObject{{QStringLiteral("totalData"), int(rows.size())},
                                    {QStringLiteral("next"), nextOf(request, rows.size())},
                                    {QStringLiteral("results"), results}});
}

Answer teamMemberCreatedAnswer(SampleData &data, const RecordedRequest &request)
{
    SampleCollection &members = data.collections[kTeamMembers];
    const QJsonObject body = request.jsonObject();
    const QString email = body.value(QStringLiteral("email")).toString();
    if (email.isEmpty())
        return Answer::detail(400, QStringLiteral("An e-mail address is required."));
    const QString name = body.value(QStringLiteral("contactPerson")).toString();
    QJsonObject member{{QStringLiteral("user_name"), name},
                       {QStringLiteral("user_email"), email},
                       {QStringLiteral("country"), body.value(QStringLiteral("country"))},
                       {QStringLiteral("contact"), body.value(QStringLiteral("phone"))},
                       {QStringLiteral("group"), body.value(QStringLiteral("role"))},
                       {QStringLiteral("user_type"), QStringLiteral("Staff")},
                       {QStringLiteral("created_on"), QStringLiteral("2026-12-15T09:00:00Z")},
                       {QStringLiteral("user"), QJsonObject{{QStringLiteral("name"), name},
                                                            {QStringLiteral("email"), email},
                                                            {QStringLiteral("contact"), body.value(QStringLiteral("phone"))}}}};
    return Answer::json(members.insert(member), 201);
}

void registerTeamsRoutes(SampleServer &server, SampleData &data)
{
    seedTeams(data);
    // The routes look their collections up at each request: a reference
    // kept across registrations dangles once another feature's seeding
    // grows the table of collections.

    server.handleSignedIn("GET", QStringLiteral("/partners/*/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &members = data.collections[kTeamMembers];
        const auto member = members.find(request.captures.value(0).toInt());
        return member ? Answer::json(*member) : Answer::notFound();
    });
    server.handleSignedIn("POST", QStringLiteral("/partners/"), [&data](const RecordedRequest &request, int) {
        return teamMemberCreatedAnswer(data, request);
    });
    server.handleSignedIn("PUT", QStringLiteral("/partners/*/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &members = data.collections[kTeamMembers];
        const int id = request.captures.value(0).toInt();
        auto member = members.find(id);
        if (!member)
            return Answer::notFound();
        const QJsonObject body = request.jsonObject();
        QJsonObject user = member->value(QStringLiteral("user")).toObject();
        for (auto it = body.begin(); it != body.end(); ++it) {
            if (it.key() == QLatin1String("contactPerson")) {
                member->insert(QStringLiteral("user_name"), it.value());
                user.insert(QStringLiteral("name"), it.value());
            } else if (it.key() == QLatin1String("email")) {
                member->insert(QStringLiteral("user_email"), it.value());
                user.insert(QStringLiteral("email"), it.value());
            } else if (it.key() == QLatin1String("phone")) {
                member->insert(QStringLiteral("contact"), it.value());
                user.insert(QStringLiteral("contact"), it.value());
            } else if (it.key() == QLatin1String("nda_signed") || it.key() == QLatin1String("partnership_agreement")) {
                user.insert(it.key(), it.value());
            } else if (it.key() == QLatin1String("role")) {
                member->insert(QStringLiteral("group"), it.value());
            } else if (it.key() != QLatin1String("group") && it.key() != QLatin1String("password")) {
                member->insert(it.key(), it.value());
            }
        }
        member->insert(QStringLiteral("user"), user);
        members.replace(id, *member);
        return Answer::json(*member);
    });
    server.handleSignedIn("DELETE", QStringLiteral("/partners/*/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &members = data.collections[kTeamMembers];
        return members.remove(request.captures.value(0).toInt()) ? Answer::noContent() : Answer::notFound();
    });
    server.handleSignedIn("POST", QStringLiteral("/partners/move_to_partners/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &members = data.collections[kTeamMembers];
        const QList<int> ids = idsOf(request.jsonObject().value(QStringLiteral("partner_ids")));
        if (ids.isEmpty())
            return Answer::detail(400, QStringLiteral("No members were given."));
        for (int id : ids)
            members.remove(id);
        return Answer::json(QJsonObject{{QStringLiteral("moved"), int(ids.size())}});
    });
    server.handleSignedIn("PUT", QStringLiteral("/partners/bulk_assign_business/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &members = data.collections[kTeamMembers];
        const QJsonObject body = request.jsonObject();
        if (idsOf(body.value(QStringLiteral("business_ids"))).isEmpty())
            return Answer::detail(400, QStringLiteral("Pick at least one business."));
        return Answer::json(QJsonObject{{QStringLiteral("assigned"),
                                         int(idsOf(body.value(QStringLiteral("partner_ids"))).size())}});
    });

    // ---- roles and permissions ----
    server.handleSignedIn("GET", QStringLiteral("/group/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &roles = data.collections[kRoles];
        const QString search = request.queryValue(QStringLiteral("search")).trimmed();
        QList<QJsonObject> rows;
        for (const QJsonObject &role : std::as_const(roles.records)) {
            if (search.isEmpty() || role.value(QStringLiteral("name")).toString().contains(search, Qt::CaseInsensitive))
                rows.append(role);
        }
        QJsonArray results;
        for (const QJsonObject &row : pageOf(request, rows))
            results.append(row);
        return Answer::json(QJsonObject{{QStringLiteral("count"), int(rows.size())},
                                        {QStringLiteral("next"), nextOf(request, rows.size())},
                                        {QStringLiteral("results"), results}});
    });
    server.handleSignedIn("GET", QStringLiteral("/group/*/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &roles = data.collections[kRoles];
        const auto role = roles.find(request.captures.value(0).toInt());
        return role ? Answer::json(*role) : Answer::notFound();
    });
    const auto roleOf = [&data](const QJsonObject &body, int id) {
        QJsonArray permissions;
        for (const QJsonValue &permissionId : body.value(QStringLiteral("permissions")).toArray()) {
            if (const auto entry = data.collections[kPermissions].find(permissionId.toInt()))
                permissions.append(QJsonObject{{QStringLiteral("id"), entry->value(QStringLiteral("id"))},
                                               {QStringLiteral("codename"), entry->value(QStringLiteral("codename"))},
                                               {QStringLiteral("name"), entry->value(QStringLiteral("name"))}});
        }
        QJsonObject role{{QStringLiteral("name"), body.value(QStringLiteral("name")).toString()},
                         {QStringLiteral("permissions"), permissions},
                         {QStringLiteral("widgets"), QJsonArray()}};
        if (id > 0)
            role.insert(QStringLiteral("id"), id);
        return role;
    };
    server.handleSignedIn("POST", QStringLiteral("/group/"), [&data, roleOf](const RecordedRequest &request, int) {
        SampleCollection &roles = data.collections[kRoles];
        if (request.jsonObject().value(QStringLiteral("name")).toString().trimmed().isEmpty())
            return Answer::detail(400, QStringLiteral("A role name is required."));
        QJsonObject role = roles.insert(roleOf(request.jsonObject(), 0));
        roles.records.move(roles.records.size() - 1, 0); // newest first
        return Answer::json(role, 201);
    });
    server.handleSignedIn("PUT", QStringLiteral("/group/*/"), [&data, roleOf](const RecordedRequest &request, int) {
        SampleCollection &roles = data.collections[kRoles];
        const int id = request.captures.value(0).toInt();
        if (!roles.find(id))
            return Answer::notFound();
        const QJsonObject role = roleOf(request.jsonObject(), id);
        roles.replace(id, role);
        return Answer::json(role);
    });
    server.handleSignedIn("DELETE", QStringLiteral("/group/*/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &roles = data.collections[kRoles];
        const int id = request.captures.value(0).toInt();
        const auto role = roles.find(id);
        if (!role)
            return Answer::notFound();
        if (id <= 4)
            return Answer::detail(400, QStringLiteral("System roles cannot be deleted."));
        roles.remove(id);
        return Answer::noContent();
    });
    server.handleSignedIn("GET", QStringLiteral("/permission/"), [&data](const RecordedRequest &, int) {
        QJsonArray all;
        for (const QJsonObject &entry : std::as_const(data.collections[kPermissions].records))
            all.append(entry);
        return Answer::json(all);
    });
}
