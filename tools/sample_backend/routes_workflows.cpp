// Workflows: "/workflows/" listed page by page (newest first) with "next",
// created from the graph shape, read, patched (keys merged), deleted,
// paused, activated and duplicated.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Serves the sample workflows from one collection in `data`, stored under this key. Registration
// first seeds the workflows and then the sidebar pins, an order that matters because the pins are
// taken from the seeded records. The handlers work on copies: find() hands out a copy, the handler
// edits it, and only replace() or insert() makes the change last. A posted graph is stored once to
// obtain the workflow's id and then rewritten, since node and edge ids are built from that id. The
// handlers ignore the signed-in user's id, so all users share the same workflows.
const QString kWorkflows = QStringLiteral("workflows");

// UTC time in ISO form, `hoursBack` hours before now; 0 gives the current time. The LL suffix
// makes the product 64-bit before it reaches addSecs().
QString workflowStamp(int hoursBack)
{
    return QDateTime::currentDateTimeUtc().addSecs(-3600LL * hoursBack).toString(Qt::ISODate);
}

// One node in the read shape with the keys that all node types share; type-specific keys such as
// delay_amount are inserted by the caller afterwards.
QJsonObject workflowNode(const QString &id, const QString &type, const QString &label, double x, double y)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("node_type"), type},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("pos_x"), x},
                       {QStringLiteral("pos_y"), y}};
}

// One edge in the read shape. The label starts empty, and readShapeGraph() overwrites it with the
// posted one.
QJsonObject workflowEdge(const QString &id, const QString &source, const QString &target, int order)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("source_id"), source},
                       {QStringLiteral("target_id"), target},
                       {QStringLiteral("label"), QString()},
                       {QStringLiteral("edge_order"), order}};
}

// A trigger, a wait, an e-mail with its own keys and an end, in the read
// shape; node ids are unique per workflow.
void insertWorkflowGraph(QJsonObject &workflow, const QString &name, int seed)
{
    // The seed becomes the suffix of each node and edge id: seed 3 gives nodes t3, d3, e3, x3 and
    // edges a3, b3, c3.
    const QString n = QString::number(seed);
    QJsonObject trigger = workflowNode(QStringLiteral("t") + n, QStringLiteral("trigger"), QStringLiteral("Lead created"), 250, 0);
    trigger.insert(QStringLiteral("trigger_model"), QStringLiteral("lead.Contact"));
    trigger.insert(QStringLiteral("trigger_event"), QStringLiteral("create"));
    trigger.insert(QStringLiteral("trigger_fields"), QJsonArray{QStringLiteral("status")});
    QJsonObject delay = workflowNode(QStringLiteral("d") + n, QStringLiteral("delay"), QStringLiteral("Wait 1 day"), 250, 200);
    delay.insert(QStringLiteral("delay_amount"), 1);
    delay.insert(QStringLiteral("delay_unit"), QStringLiteral("days"));
    QJsonObject email = workflowNode(QStringLiteral("e") + n, QStringLiteral("email"), QStringLiteral("Send welcome e-mail"), 250, 400);
    email.insert(QStringLiteral("description"), QStringLiteral("First touch"));
    email.insert(QStringLiteral("email_to"), QStringLiteral("{{lead.email}}"));
    email.insert(QStringLiteral("email_subject"), QStringLiteral("Welcome to ") + name);
    email.insert(QStringLiteral("email_body_html"), QStringLiteral("<p>Hello {{lead.first_name}},</p>"));
    const QJsonObject end = workflowNode(QStringLiteral("x") + n, QStringLiteral("end"), QStringLiteral("End"), 250, 600);
    workflow.insert(QStringLiteral("nodes"), QJsonArray{trigger, delay, email, end});
    // The edges name nodes by id, so the prefixes here must match those given to the nodes above.
    // They form a single chain t, d, e, x, with edge_order 0 to 2 along it.
    workflow.insert(QStringLiteral("edges"), QJsonArray{workflowEdge(QStringLiteral("a") + n, QStringLiteral("t") + n, QStringLiteral("d") + n, 0),
                                                        workflowEdge(QStringLiteral("b") + n, QStringLiteral("d") + n, QStringLiteral("e") + n, 1),
                                                        workflowEdge(QStringLiteral("c") + n, QStringLiteral("e") + n, QStringLiteral("x") + n, 2)});
    workflow.insert(QStringLiteral("viewport"), QJsonObject{{QStringLiteral("x"), 50}, {QStringLiteral("y"), 50}, {QStringLiteral("zoom"), 0.85}});
    workflow.insert(QStringLiteral("send_window_active"), true);
    workflow.insert(QStringLiteral("send_window_start"), QStringLiteral("09:00"));
    workflow.insert(QStringLiteral("send_window_end"), QStringLiteral("17:00"));
    workflow.insert(QStringLiteral("send_window_timezone"), QStringLiteral("UTC"));
    workflow.insert(QStringLiteral("random_delay_min"), 2);
    workflow.insert(QStringLiteral("random_delay_max"), 10);
}

// A created workflow's write-shape graph in the read shape: each node gets an
// id, each edge its node ids and order.
void readShapeGraph(QJsonObject &workflow, int id)
{
    QJsonArray nodes;
    // Maps the client's frontend_id to the new node id. The nodes must be converted before the
    // edges, because the edges can only be translated once this map is full.
    QHash<QString, QString> ids;
    int i = 0;
    for (const QJsonValue &value : workflow.value(QStringLiteral("nodes")).toArray()) {
        QJsonObject node = value.toObject();
        // Workflow 26 gets nodes n26_0, n26_1 and so on, in posted order. The remaining keys of
        // the node are kept as they came.
        const QString nodeId = QStringLiteral("n%1_%2").arg(id).arg(i++);
        ids.insert(node.value(QStringLiteral("frontend_id")).toString(), nodeId);
        node.remove(QStringLiteral("frontend_id"));
        node.insert(QStringLiteral("id"), nodeId);
        nodes.append(node);
    }
    QJsonArray edges;
    i = 0;
    for (const QJsonValue &value : workflow.value(QStringLiteral("edges")).toArray()) {
        // Edges are rebuilt rather than edited: only source, target and label are carried over,
        // and other posted keys are dropped. A source or target that matches no frontend_id
        // becomes an empty id. If two nodes share a frontend_id, the later one wins.
        const QJsonObject edge = value.toObject();
        QJsonObject read = workflowEdge(QStringLiteral("g%1_%2").arg(id).arg(i), ids.value(edge.value(QStringLiteral("source")).toString()),
                                        ids.value(edge.value(QStringLiteral("target")).toString()), i);
        read.insert(QStringLiteral("label"), edge.value(QStringLiteral("label")).toString());
        edges.append(read);
        ++i;
    }
    workflow.insert(QStringLiteral("nodes"), nodes);
    workflow.insert(QStringLiteral("edges"), edges);
}

// Works on its own copy and sets node_count from the length of "nodes"; a workflow without that
// array counts 0. It has to run again whenever the nodes may have changed, as the PATCH route
// does.
QJsonObject workflowWithCounts(QJsonObject workflow)
{
    workflow.insert(QStringLiteral("node_count"), int(workflow.value(QStringLiteral("nodes")).toArray().size()));
    return workflow;
}

// Fills the collection only when it is empty, so a second call adds nothing. In a fresh collection
// the ids run from 1 for n = 24 up to 25 for n = 0.
void seedWorkflows(SampleData &data)
{
    SampleCollection &workflows = data.collections[kWorkflows];
    if (!workflows.records.isEmpty())
        return;
    static const char *names[] = {"Welcome e-mail drip", "Task reminder", "Deal won follow-up", "New lead alert",
                                  "Reply to chat", "Admin report", "Outreach sequence", "Onboarding"};
    // The spelling "DRAFT" among the lower-case values, like "ACTIVE" below, means that readers of
    // the status meet both letter cases.
    static const char *statuses[] = {"paused", "draft", "paused", "draft", "DRAFT"};
    // Oldest first, so the newest carry the highest ids; the newest is the
    // one running workflow.
    for (int n = 24; n >= 0; --n) {
        // The eight names repeat, and from n = 8 on the number is added to tell them apart: n = 0
        // is "Welcome e-mail drip", n = 8 is "Welcome e-mail drip 8".
        const QString name = QString::fromLatin1(names[n % 8]) + (n >= 8 ? QStringLiteral(" %1").arg(n) : QString());
        const QString status = n == 0 ? QStringLiteral("ACTIVE") : QString::fromLatin1(statuses[n % 5]);
        // The times are derived from n so that updated_at always falls after created_on: n = 10
        // was created 302 hours ago and updated 201 hours ago. Every third workflow has an empty
        // description and every fourth has no runs, which gives clients those cases to show.
        QJsonObject workflow{
            {QStringLiteral("name"), name},
            {QStringLiteral("description"), n % 3 == 0 ? QString() : QStringLiteral("Runs for every new lead")},
            {QStringLiteral("status"), status},
            {QStringLiteral("created_on"), workflowStamp(n * 30 + 2)},
            {QStringLiteral("updated_at"), workflowStamp(n * 20 + 1)},
            {QStringLiteral("created_by_name"), QStringLiteral("Sam Rivera")},
            {QStringLiteral("run_count"), n % 4 == 0 ? 0 : n * 3},
        };
        insertWorkflowGraph(workflow, name, n);
        workflows.insert(workflowWithCounts(workflow));
    }
}

// Sorts a copy by descending id, so the stored order stays as it was. Ids stand in for age here;
// created_on is not looked at. value() on the const data yields an empty collection when the key
// is missing and does not add it.
QList<QJsonObject> workflowsNewestFirst(const SampleData &data)
{
    QList<QJsonObject> all = data.collections.value(kWorkflows).records;
    std::sort(all.begin(), all.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("id")).toInt() > b.value(QStringLiteral("id")).toInt();
    });
    return all;
}

// Strips the graph from a copy for list answers. node_count stays, so a client can still show the
// size of the graph.
QJsonObject workflowListItem(QJsonObject workflow)
{
    for (const char *key : {"nodes", "edges", "viewport"})
        workflow.remove(QLatin1StringView(key));
    return workflow;
}

// Merges `patch` into `target`, objects key by key.
QJsonObject workflowMerged(QJsonObject target, const QJsonObject &patch)
{
    // Only when both sides hold an object does the merge go deeper: patching {"viewport": {"zoom":
    // 1}} keeps the stored x and y. Everything else is overwritten, arrays included, so a patch
    // with "nodes" has to bring the whole list. A null in the patch is stored as null and does not
    // remove the key.
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.value().isObject() && target.value(it.key()).isObject())
            target.insert(it.key(), workflowMerged(target.value(it.key()).toObject(), it.value().toObject()));
        else
            target.insert(it.key(), it.value());
    }
    return target;
}

// Shared by the pause and activate routes. The present status is not checked, so pausing a paused
// workflow succeeds again, and updated_at is left alone.
Answer workflowStatusChange(SampleData &data, const RecordedRequest &request, const QString &status)
{
    SampleCollection &workflows = data.collections[kWorkflows];
    // A capture that is not a number turns into 0. insert() hands out ids from 1 upwards, so the
    // lookup then finds nothing and the answer is 404.
    const int id = request.captures.value(0).toInt();
    auto workflow = workflows.find(id);
    if (!workflow)
        return Answer::notFound();
    workflow->insert(QStringLiteral("status"), status);
    // `workflow` is a copy, so without this call the new status would appear in the answer but not
    // in the collection.
    workflows.replace(id, *workflow);
    return Answer::json(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("status"), status}});
}

// The two newest workflows, pinned in the sidebar preference.
void seedWorkflowPins(SampleData &data)
{
    // This reference into the hash stays valid while the workflows are read, because
    // workflowsNewestFirst() takes `data` as const and cannot insert a key.
    SampleCollection &pins = data.collections[QStringLiteral("workflow_sidebar")];
    if (!pins.records.isEmpty())
        return;
    const QList<QJsonObject> newest = workflowsNewestFirst(data).mid(0, 2);
    // Pins carry their id as a string and are appended directly. SampleCollection::insert() would
    // read a string id as 0 and replace it with a number of its own. The name is copied at this
    // moment, so renaming a workflow through the routes here does not change its pin.
    for (const QJsonObject &workflow : newest)
        pins.records.append(QJsonObject{{QStringLiteral("id"), QString::number(workflow.value(QStringLiteral("id")).toInt())},
                                        {QStringLiteral("name"), workflow.value(QStringLiteral("name"))}});
}

} // namespace

// Seeds the data and adds the routes. The handlers keep a reference to `data`, which must
// therefore outlive the server's use of them.
void registerWorkflowsRoutes(SampleServer &server, SampleData &data)
{
    seedWorkflows(data);
    seedWorkflowPins(data);

    server.handleSignedIn("GET", QStringLiteral("/workflows/"), [&data](const RecordedRequest &request, int) {
        // A missing, non-numeric or negative page falls back to 1.
        const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
        int size = request.queryValue(QStringLiteral("page_size")).toInt();
        // Sizes above 100 are cut to 100; a missing, zero or negative size means 20.
        size = size > 0 ? std::min(size, 100) : 20;
        const QList<QJsonObject> all = workflowsNewestFirst(data);
        QJsonArray results;
        // The offset is computed as qsizetype rather than int, so a large page number does not
        // overflow int. A page past the end gives an empty list.
        for (qsizetype i = qsizetype(page - 1) * size; i < all.size() && results.size() < size; ++i)
            results.append(workflowListItem(all.at(i)));
        // With the 25 seeded workflows and size 20, page 1 has more (20 < 25) and page 2 does not
        // (40 < 25 is false), so its "next" is null.
        const bool more = qsizetype(page) * size < all.size();
        return Answer::json(QJsonObject{
            {QStringLiteral("count"), int(all.size())},
            {QStringLiteral("next"), more ? QJsonValue(QStringLiteral("/workflows/?page=%1").arg(page + 1)) : QJsonValue()},
            {QStringLiteral("results"), results}});
    });

    server.handleSignedIn("POST", QStringLiteral("/workflows/"), [&data](const RecordedRequest &request, int) {
        const QJsonObject body = request.jsonObject();
        if (body.value(QStringLiteral("name")).toString().trimmed().isEmpty())
            return Answer::detail(400, QStringLiteral("A name is required."));
        // Starts from the whole body, so keys unknown to this code are stored too. The fields set
        // below override whatever the client sent for them, except the status, which is kept if it
        // is a string and defaults to "draft".
        QJsonObject workflow = body;
        workflow.insert(QStringLiteral("status"), body.value(QStringLiteral("status")).toString(QStringLiteral("draft")));
        workflow.insert(QStringLiteral("created_on"), workflowStamp(0));
        workflow.insert(QStringLiteral("updated_at"), workflowStamp(0));
        workflow.insert(QStringLiteral("created_by_name"), QStringLiteral("Sam Rivera"));
        workflow.insert(QStringLiteral("run_count"), 0);
        SampleCollection &workflows = data.collections[kWorkflows];
        // The first store is what yields the id that readShapeGraph() needs; the converted graph
        // then replaces the record. node_count, computed before the conversion, stays right
        // because each posted node becomes exactly one node.
        const QJsonObject stored = workflows.insert(workflowWithCounts(workflow));
        const int id = stored.value(QStringLiteral("id")).toInt();
        QJsonObject read = stored;
        readShapeGraph(read, id);
        workflows.replace(id, read);
        return Answer::json(read, 201);
    });

    server.handleSignedIn("GET", QStringLiteral("/workflows/*/"), [&data](const RecordedRequest &request, int) {
        const auto workflow = data.collections[kWorkflows].find(request.captures.value(0).toInt());
        return workflow ? Answer::json(*workflow) : Answer::notFound();
    });

    server.handleSignedIn("PATCH", QStringLiteral("/workflows/*/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &workflows = data.collections[kWorkflows];
        const int id = request.captures.value(0).toInt();
        const auto workflow = workflows.find(id);
        if (!workflow)
            return Answer::notFound();
        // The timestamp is set after the merge so that a patch cannot choose its own updated_at,
        // and the node count is renewed in case the patch replaced the nodes.
        QJsonObject merged = workflowMerged(*workflow, request.jsonObject());
        merged.insert(QStringLiteral("updated_at"), workflowStamp(0));
        merged = workflowWithCounts(merged);
        workflows.replace(id, merged);
        return Answer::json(merged);
    });

    server.handleSignedIn("DELETE", QStringLiteral("/workflows/*/"), [&data](const RecordedRequest &request, int) {
        return data.collections[kWorkflows].remove(request.captures.value(0).toInt()) ? Answer::noContent()
                                                                                       : Answer::notFound();
    });

    server.handleSignedIn("POST", QStringLiteral("/workflows/*/pause/"), [&data](const RecordedRequest &request, int) {
        return workflowStatusChange(data, request, QStringLiteral("paused"));
    });
    server.handleSignedIn("POST", QStringLiteral("/workflows/*/activate/"), [&data](const RecordedRequest &request, int) {
        return workflowStatusChange(data, request, QStringLiteral("active"));
    });

    server.handleSignedIn("POST", QStringLiteral("/workflows/*/duplicate/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &workflows = data.collections[kWorkflows];
        auto workflow = workflows.find(request.captures.value(0).toInt());
        if (!workflow)
            return Answer::notFound();
        // Without this removal insert() would keep the original's id and store a second record
        // under it. With it, the copy gets the next free id.
        workflow->remove(QStringLiteral("id"));
        // The graph is copied as it stands, node ids and node_count included; only the name,
        // status, run count and times are reset. The answer leaves the graph out, as in the list.
        workflow->insert(QStringLiteral("name"), workflow->value(QStringLiteral("name")).toString() + QStringLiteral(" (copy)"));
        workflow->insert(QStringLiteral("status"), QStringLiteral("draft"));
        workflow->insert(QStringLiteral("run_count"), 0);
        workflow->insert(QStringLiteral("created_on"), workflowStamp(0));
        workflow->insert(QStringLiteral("updated_at"), workflowStamp(0));
        return Answer::json(workflowListItem(workflows.insert(*workflow)), 201);
    });
}
