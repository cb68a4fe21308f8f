// Message templates: "/templates/" with paging, ordering, search and a type
// filter, and one template's detail, update and delete.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUrlQuery>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

const QString kTemplates = QStringLiteral("templates");

QString stamp(int daysBack)
{
    return QDateTime(QDate(2025, 6, 30).addDays(-daysBack), QTime(10, 0), Qt::UTC).toString(Qt::ISODate);
}

QJsonObject quickReplies(int count)
{
    static const char *labels[] = {"Yes, interested", "Call me", "Not now"};
    QJsonArray buttons;
    for (int i = 0; i < count; ++i)
        buttons.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("QUICK_REPLY")},
                                   {QStringLiteral("text"), QString::fromLatin1(labels[i])}});
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("BUTTONS")}, {QStringLiteral("buttons"), buttons}};
}

QJsonObject variablesOf(std::initializer_list<const char *> names)
{
    QJsonObject variables;
    for (const char *name : names)
        variables.insert(QString::fromLatin1(name), QString());
    return variables;
}

void seedTemplates(SampleData &data)
{
    SampleCollection &templates = data.collections[kTemplates];
    if (!templates.records.isEmpty())
        return;
    static const char *statuses[] = {"active", "pending", "approved", "rejected"};
    static const char *emailTopics[] = {"Introduction", "Follow-up", "Product update", "Meeting request", "Thank you"};
    int day = 90;
    for (int n = 0; n < 25; ++n) {
        const QString topic = QString::fromLatin1(emailTopics[n % 5]);
        templates.insert(QJsonObject{
            {QStringLiteral("template_name"), QStringLiteral("%1 %2").arg(topic).arg(n / 5 + 1)},
            {QStringLiteral("template_type"), QStringLiteral("EMAIL")},
            {QStringLiteral("template_status"), QString::fromLatin1(statuses[n % 4])},
            {QStringLiteral("template_subject"), QStringLiteral("%1 from {{senders_company}}").arg(topic)},
            {QStringLiteral("template_body"),
             QStringLiteral("<p>Hi {{name}},</p><p>This is <b>%1</b> from {{senders_company}}.</p>"
                            "<p>Best regards</p>").arg(topic.toLower())},
            {QStringLiteral("template_variables"), variablesOf({"senders_company", "name"})},
            {QStringLiteral("is_active"), n != 7},
            {QStringLiteral("is_default"), n == 0},
            {QStringLiteral("created_on"), stamp(day)},
            {QStringLiteral("updated_on"), stamp(day - 1)},
            {QStringLiteral("created_by_name"), n % 2 ? QStringLiteral("Asha Rao") : QStringLiteral("Bruno Silva")},
        });
        day -= 2;
    }
    for (int n = 0; n < 15; ++n) {
        QJsonObject t{
            {QStringLiteral("template_name"), QStringLiteral("WhatsApp offer %1").arg(n + 1)},
            {QStringLiteral("template_type"), QStringLiteral("WHATSAPP")},
            {QStringLiteral("template_status"), QString::fromLatin1(statuses[(n + 1) % 4])},
            {QStringLiteral("template_body"),
             QStringLiteral("Hello {{name}},\nwe have a new offer for you.\nReply to learn more.")},
            {QStringLiteral("template_variables"), variablesOf({"name"})},
            {QStringLiteral("is_active"), true},
            {QStringLiteral("is_default"), n == 3},
            {QStringLiteral("created_on"), stamp(day)},
            {QStringLiteral("updated_on"), stamp(day)},
            {QStringLiteral("created_by_name"), QStringLiteral("Chen Wei")},
        };
        if (n % 2 == 0)
            t.insert(QStringLiteral("template_header"), QStringLiteral("Special offer"));
        if (n % 3 == 0)
            t.insert(QStringLiteral("template_footer"), QStringLiteral("Reply STOP to opt out"));
        if (n % 4 != 0)
            t.insert(QStringLiteral("template_buttons"), quickReplies(n % 4));
        templates.insert(t);
        day -= 1;
    }
    for (int n = 0; n < 3; ++n) {
        templates.insert(QJsonObject{
            {QStringLiteral("template_name"), QStringLiteral("Outreach sequence %1").arg(n + 1)},
            {QStringLiteral("template_type"), QStringLiteral("OUTREACH")},
            {QStringLiteral("template_status"), QStringLiteral("active")},
            {QStringLiteral("template_body"), QStringLiteral("<p>Hi {{name}}, quick question.</p>")},
            {QStringLiteral("is_active"), true},
            {QStringLiteral("is_default"), false},
            {QStringLiteral("created_on"), stamp(day)},
            {QStringLiteral("updated_on"), stamp(day)},
            {QStringLiteral("created_by_name"), QStringLiteral("Dara Okafor")},
        });
        day -= 1;
    }
}

bool matches(const QJsonObject &record, const QString &search, const QString &type)
{
    if (!type.isEmpty() && record.value(QStringLiteral("template_type")).toString() != type)
        return false;
    if (search.isEmpty())
        return true;
    for (const QStringView key : {u"template_name", u"template_body", u"template_subject"}) {
        if (record.value(key).toString().contains(search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The writable keys of a template; a null value clears the stored one.
QJsonObject applyWrite(QJsonObject record, const QJsonObject &body)
{
    for (const QString &key : {QStringLiteral("template_name"), QStringLiteral("template_type"),
                               QStringLiteral("is_default"), QStringLiteral("is_active"),
                               QStringLiteral("template_subject"), QStringLiteral("template_body"),
                               QStringLiteral("template_header"), QStringLiteral("template_footer"),
                               QStringLiteral("template_buttons"), QStringLiteral("template_variables")}) {
        if (!body.contains(key))
            continue;
        if (body.value(key).isNull())
            record.remove(key);
        else
            record.insert(key, body.value(key));
    }
    return record;
}

} // namespace

void registerTemplatesRoutes(SampleServer &server, SampleData &data)
{
    seedTemplates(data);

    server.handleSignedIn("GET", QStringLiteral("/templates/"), [&data](const RecordedRequest &request, int) {
        const QString search = request.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded).trimmed();
        const QString type = request.query.queryItemValue(QStringLiteral("template_type"), QUrl::FullyDecoded);
        const QString ordering = request.query.queryItemValue(QStringLiteral("ordering"), QUrl::FullyDecoded);
        QList<QJsonObject> rows;
        for (const QJsonObject &t : data.collections.value(kTemplates).records) {
            if (matches(t, search, type))
                rows.append(t);
        }
        if (ordering == QStringLiteral("-created_on") || ordering == QStringLiteral("created_on")) {
            const bool newestFirst = ordering.startsWith(u'-');
            std::stable_sort(rows.begin(), rows.end(), [newestFirst](const QJsonObject &a, const QJsonObject &b) {
                const QString left = a.value(QStringLiteral("created_on")).toString();
                const QString right = b.value(QStringLiteral("created_on")).toString();
                return newestFirst ? left > right : left < right;
            });
        }
        return pagedAnswer(request, rows);
    });
    server.handleSignedIn("POST", QStringLiteral("/templates/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        if (body.value(QStringLiteral("template_name")).toString().trimmed().isEmpty())
            return Answer::json(QJsonObject{{QStringLiteral("template_name"),
                                             QJsonArray{QStringLiteral("This field is required.")}}},
                                400);
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        const SampleUser *user = data.userById(userId);
        QJsonObject record = applyWrite(QJsonObject{{QStringLiteral("is_active"), true}}, body);
        record.insert(QStringLiteral("template_status"), QStringLiteral("pending"));
        record.insert(QStringLiteral("created_on"), now);
        record.insert(QStringLiteral("updated_on"), now);
        record.insert(QStringLiteral("created_by_name"), user ? user->fullName() : QString());
        return Answer::json(data.collections[kTemplates].insert(record), 201);
    });
    server.handleSignedIn("GET", QStringLiteral("/templates/*/"), [&data](const RecordedRequest &request, int) {
        const auto record = data.collections[kTemplates].find(request.captures.value(0).toInt());
        return record ? Answer::json(*record) : Answer::detail(404, QStringLiteral("Not found."));
    });
    server.handleSignedIn("PUT", QStringLiteral("/templates/*/"), [&data](const RecordedRequest &request, int) {
        const int id = request.captures.value(0).toInt();
        SampleCollection &templates = data.collections[kTemplates];
        const auto record = templates.find(id);
        if (!record)
            return Answer::detail(404, QStringLiteral("Not found."));
        QJsonObject updated = applyWrite(*record, request.jsonObject());
        updated.insert(QStringLiteral("updated_on"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        templates.replace(id, updated);
        return Answer::json(updated);
    });
    server.handleSignedIn("DELETE", QStringLiteral("/templates/*/"), [&data](const RecordedRequest &request, int) {
        return data.collections[kTemplates].remove(request.captures.value(0).toInt())
                   ? Answer::noContent()
                   : Answer::detail(404, QStringLiteral("Not found."));
    });
}
