// Option lists: the fourteen customisable lists (contact call remarks and
// statuses, the two import mappings, lead stages and call remarks, deal
// stages, referral sources, types, pipelines and priorities, task types,
// priorities and statuses). Each is read whole from its list path and
// written whole to the list path followed by "bulk-sync/"; an entry left out
// of a sync is deleted.
//
// The contact call statuses and remarks keep the codes the seeded contacts
// carry, the lead stages and call remarks those of the seeded leads.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QJsonArray>

#include <optional>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Drives a family of lists from one built-in table: each row of it gives a seeded collection, a
// route to read the list and a route to replace it. The collection name is derived from the list's
// path, so seeding and both routes meet at the same records. A write is checked in full before
// anything is stored, so a refused body leaves the list as it was. The lists are shared by the
// signed-in users, as the handlers ignore the caller's id.
struct Seed {
    const char *value;
    const char *label;
    const char *color;
};

struct OptionList {
    // Needs the slash at both ends, since the write route is made by plain joining: "/deals/type/"
    // gives "/deals/type/bulk-sync/".
    const char *path;
    // The position of an entry here becomes its stored "order", counted from 0.
    QList<Seed> entries;
    // A position in entries, so a row of the table that leaves it out makes its first entry the
    // default.
    int defaultIndex = 0; // -1 for none
};

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The resource name under which a list is kept.
QString collectionOf(const QString &path)
{
    // The path keeps its slashes, so "/deals/type/" is stored under "option_list/deals/type/".
    return QStringLiteral("option_list") + path;
}

// The table is built on the first call and then kept, so the returned reference stays valid for
// seeding and registration alike.
const QList<OptionList> &optionLists()
{
    static const QList<OptionList> lists = {
        {"/contacts/call_remark/",
         {{"INTERESTED", "Interested", "#009056"}, {"CALL_BACK_LATER", "Call Back Later", "#2196F3"},
          {"NOT_INTERESTED", "Not Interested", "#DB0000"}, {"FOLLOW_UP", "Follow Up", "#8B5CF6"}}},
        {"/contacts/call_status/",
         {{"NOT_CALLED", "Not Called", "#9E9E9E"}, {"CONNECTED", "Connected", "#009056"},
          {"NO_ANSWER", "No Answer", "#F59E0B"}, {"BUSY", "Busy", "#DB0000"},
          {"WRONG_NUMBER", "Wrong Number", "#6B7280"}}},
        {"/contacts/contact_import_mapping/",
         {{"first_name", "First Name", "#2563EB"}, {"last_name", "Last Name", "#2563EB"},
          {"email", "Email", "#2563EB"}, {"phone", "Phone", "#2563EB"}, {"company", "Company", "#2563EB"},
          {"designation", "Designation", "#2563EB"}},
         -1},
        {"/leads/lead_stage/",
         {{"LEAD_CAPTURED", "Lead Captured", "#1E88E5"}, {"OUTREACH_STARTED", "Outreach Started", "#EF7E22"},
          {"RESPONDED", "Responded", "#8BC34A"}, {"SALES_QUALIFIED", "Qualified", "#43A047"},
          {"LOST", "Lost", "#AB1717"}}},
        {"/leads/call_remark/",
         {{"NOT_STARTED", "Not started", "#9E9E9E"}, {"IN_PROGRESS", "In Progress", "#1E88E5"},
          {"NOT_POTENTIAL", "Not Potential", "#6B7280"}, {"WILLING_TO_MEET", "Willing to meet", "#43A047"},
          {"UNSUBSCRIBED", "Unsubscribed", "#AB1717"}, {"NOT_INTERESTED", "Not interested", "#DB0000"},
          {"NOT_RIGHT_PERSON", "Not the right person", "#EF7E22"}, {"OUT_OF_OFFICE", "Out of office", "#F1C232"},
          {"REFERRED", "Referred to other person", "#3F51B5"},
          {"FOLLOW_UP_QUESTION", "Follow-up question", "#8B5CF6"}}},
        {"/leads/lead_import_mapping/",
         {{"name", "Name", "#2563EB"}, {"email", "Email", "#2563EB"}, {"phone", "Phone", "#2563EB"},
          {"company", "Company", "#2563EB"}, {"industry", "Industry", "#2563EB"},
          {"linkedin_url", "LinkedIn URL", "#2563EB"}},
         -1},
        {"/deals/deal_stage/",
         {{"prospecting", "Prospecting", "#1E88E5"}, {"proposal", "Proposal", "#EF7E22"},
          {"negotiation", "Negotiation", "#F1C232"}, {"won", "Won", "#43A047"}, {"lost", "Lost", "#AB1717"}}},
        {"/deals/referral_source/",
         {{"website", "Website", "#1E88E5"}, {"referral", "Referral", "#43A047"}, {"linkedin", "LinkedIn", "#3F51B5"},
          {"event", "Event", "#EF7E22"}, {"cold-outreach", "Cold Outreach", "#6B7280"}}},
        {"/deals/type/",
         {{"new-business", "New Business", "#1E88E5"}, {"renewal", "Renewal", "#43A047"},
          {"upsell", "Upsell", "#8B5CF6"}}},
        {"/deals/pipeline/", {{"sales-pipeline", "Sales Pipeline", "#1E88E5"}, {"partner-pipeline", "Partner Pipeline", "#EF7E22"}}},
        {"/deals/priority/",
         {{"low", "Low", "#8BC34A"}, {"medium", "Medium", "#F1C232"}, {"high", "High", "#EF7E22"},
          {"urgent", "Urgent", "#AB1717"}},
         1},
        {"/tasks/task_type/",
         {{"to-do", "To Do", "#FF6F00"}, {"call", "Call", "#1E88E5"}, {"email", "Email", "#3F51B5"},
          {"whatsapp", "WhatsApp", "#009056"}}},
        {"/tasks/priority/", {{"low", "Low", "#8BC34A"}, {"medium", "Medium", "#F1C232"}, {"high", "High", "#AB1717"}}, 1},
        {"/tasks/status/",
         {{"to-do", "To Do", "#94A3B8"}, {"in_progress", "In Progress", "#2196F3"}, {"completed", "Completed", "#22C55E"},
          {"blocked", "Blocked", "#EF4444"}}},
    };
    return lists;
}

void seedOptionLists(SampleData &data, int businessId)
{
    // Numbering runs on across the lists, so ids don't repeat between them: with nothing stored
    // before, the call remarks take 1 to 4 and the call statuses start at 5.
    int nextId = 1;
    for (const OptionList &list : optionLists()) {
        SampleCollection &stored = data.collections[collectionOf(s(list.path))];
        // A list that already has records is left alone, and it uses up no ids, so the lists after
        // it start at a lower number.
        if (!stored.records.isEmpty())
            continue;
        // The counter serves as both the order and the test for the default. In the deal
        // priorities the default index is 1, which marks Medium; an index of -1 equals no
        // position, so the import mappings have no default.
        for (int i = 0; i < list.entries.size(); ++i) {
            const Seed &seed = list.entries.at(i);
            stored.insert(QJsonObject{{QStringLiteral("id"), nextId++},
                                      {QStringLiteral("value"), s(seed.value)},
                                      {QStringLiteral("label"), s(seed.label)},
                                      {QStringLiteral("color"), s(seed.color)},
                                      {QStringLiteral("order"), i},
                                      {QStringLiteral("custom_field"), QString()},
                                      {QStringLiteral("business"), businessId},
                                      {QStringLiteral("is_default"), i == list.defaultIndex},
                                      {QStringLiteral("is_hidden"), false},
                                      {QStringLiteral("is_restricted"), false}});
        }
    }
}

// Keeps the stored order; a list without records becomes an empty array, not null.
QJsonArray arrayOf(const QList<QJsonObject> &records)
{
    QJsonArray out;
    for (const QJsonObject &record : records)
        out.append(record);
    return out;
}

// The entries of a bulk sync, or the reason it is refused.
std::optional<QList<QJsonObject>> syncedEntries(const RecordedRequest &request, QString *problem)
{
    // An empty array passes this test and the loop below, so syncing one clears the list.
    if (!request.json.isArray()) {
        *problem = QStringLiteral("Expected a list of options.");
        return std::nullopt;
    }
    QList<QJsonObject> entries;
    for (const QJsonValue &value : request.json.toArray()) {
        const QJsonObject entry = value.toObject();
        // The id must be a JSON number, so the text "5" is refused. A label that isn't text reads
        // as empty and fails like one made of spaces. One bad entry refuses the whole body.
        if (!value.isObject() || !entry.value(QStringLiteral("id")).isDouble()
            || entry.value(QStringLiteral("label")).toString().trimmed().isEmpty()) {
            *problem = QStringLiteral("Every option needs an id and a label.");
            return std::nullopt;
        }
        // Copies only the known keys, so extra ones sent by the client never reach the store. A
        // known key that is absent gives an undefined value, which QJsonObject doesn't insert, so
        // it stays absent. The label is stored as sent, with its outer spaces.
        QJsonObject kept;
        for (const char *key : {"id", "value", "label", "color", "order", "custom_field", "business", "is_default",
                                "is_hidden", "is_restricted"})
            kept.insert(s(key), entry.value(s(key)));
        entries.append(kept);
    }
    return entries;
}

} // namespace

void registerOptionListsRoutes(SampleServer &server, SampleData &data)
{
    // Without users the entries are given to business 1, so the users should be loaded before this
    // call.
    const int businessId = data.users.isEmpty() ? 1 : data.users.first().businessId;
    seedOptionLists(data, businessId);

    for (const OptionList &list : optionLists()) {
        const QString path = s(list.path);
        // The handlers capture this name by value, because the loop's variables are gone by the
        // time a request arrives.
        const QString collection = collectionOf(path);
        server.handleSignedIn("GET", path, [&data, collection](const RecordedRequest &, int) {
            // value() gives an empty collection for an unknown name, so reading doesn't add one to
            // the store.
            return Answer::json(arrayOf(data.collections.value(collection).records));
        });
        server.handleSignedIn("PUT", path + QStringLiteral("bulk-sync/"),
                              [&data, collection](const RecordedRequest &request, int) {
                                  QString problem;
                                  // problem is filled in only when no entries come back, so it is
                                  // read only on that path.
                                  const auto entries = syncedEntries(request, &problem);
                                  if (!entries)
                                      return Answer::detail(400, problem);
                                  // Replaces the records as a whole. The next read returns them in
                                  // the order of the body, whatever their "order" values say.
                                  data.collections[collection].records = *entries;
                                  return Answer::json(arrayOf(*entries));
                              });
    }
}
