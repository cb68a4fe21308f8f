// One workflow's analysis: "/workflows/<id>/analytics/" (30 days, 24 hours,
// trigger, node and delay figures, failing nodes, recent runs),
// "/workflows/<id>/runs/" (20 lead runs, some fired by sample contacts) and
// "/workflow/email-logs/" (120 e-mails per workflow, paged), and the workflow
// chats "/workflow-chats/" (three seeded; a send's reply creates and names a
// draft workflow). The figures are
// made from the workflow's own graph and id, so they stay the same per run.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Builds JSON answers on demand from stored workflow, contact and chat records. Figures and
// statuses come from modulo arithmetic on ids and loop counters instead of random numbers, so they
// repeat between calls, while dates and times move with the clock. Registration seeds the chats
// first and then binds handlers that all share one SampleData by reference. The analytics, runs
// and e-mail handlers leave the records as they are; the chat handlers add, change and remove
// them. A chat send also inserts a workflow with nodes and an edge, which the analytics and runs
// handlers can then look up by its id.
const QString kAnalysisWorkflows = QStringLiteral("workflows");

// Counts back from the current UTC time, so seeded data looks recent whenever it is requested. The
// result is ISO text in whole seconds and always in UTC; chatsNewestFirst depends on that single
// format when it compares stamps as strings.
QString analysisStamp(qint64 minutesBack)
{
    return QDateTime::currentDateTimeUtc().addSecs(-60 * minutesBack).toString(Qt::ISODate);
}

// A workflow without a "nodes" array yields an empty array, so the loops over nodes simply do not
// run and the per-node lists come out empty.
QJsonArray analysisNodes(const QJsonObject &workflow)
{
    return workflow.value(QStringLiteral("nodes")).toArray();
}

// Walks the nodes once to fill five lists, then makes the daily, hourly and recent-run figures
// from the id alone, and finally assembles everything into one object. The per-node totals and the
// run totals use separate formulas, so changing one set does not move the other.
QJsonObject analysisOf(const QJsonObject &workflow)
{
    const int id = workflow.value(QStringLiteral("id")).toInt();
    const QJsonArray nodes = analysisNodes(workflow);
    QJsonArray nodeStats, actionStats, delayStats, triggerStats, failing;
    // Position of the node in the stored array. It feeds the formulas below, so reordering a
    // workflow's nodes changes their figures.
    int n = 0;
    for (const QJsonValue &value : nodes) {
        const QJsonObject node = value.toObject();
        const QString type = node.value(QStringLiteral("node_type")).toString();
        // The remainder keeps the total between 40 and 99 for a non-negative id. With id 3 and the
        // second node (n = 1), 21 + 13 = 34 gives a total of 74.
        const int total = 40 + (id * 7 + n * 13) % 60;
        // Only e-mail nodes fail, 3 to 6 times depending on the id, and that is also what puts a
        // node into the failing list further down. For id 3 the count is 3 + 3 = 6.
        const int failed = type == QStringLiteral("email") ? 3 + id % 4 : 0;
        const int skipped = n % 2;
        // Success is what remains after failures and skips: a total of 74 with 6 failed and 1
        // skipped leaves 67. As the total is at least 40 and at most 7 are taken off, it cannot go
        // negative. The average time is null for an end node, and otherwise grows with the
        // position, for example 1581 ms at n = 2.
        QJsonObject stat{{QStringLiteral("node_id"), node.value(QStringLiteral("id"))},
                         {QStringLiteral("label"), node.value(QStringLiteral("label"))},
                         {QStringLiteral("node_type"), type},
                         {QStringLiteral("action_type"), node.value(QStringLiteral("action_type"))},
                         {QStringLiteral("total"), total},
                         {QStringLiteral("success"), total - failed - skipped},
                         {QStringLiteral("failed"), failed},
                         {QStringLiteral("skipped"), skipped},
                         {QStringLiteral("delayed"), type == QStringLiteral("delay") ? 4 : 0},
                         {QStringLiteral("running"), n == 0 ? 1 : 0},
                         {QStringLiteral("avg_ms"), type == QStringLiteral("end") ? QJsonValue() : QJsonValue(120.0 + n * 730.5)}};
        nodeStats.append(stat);
        // The same stat object goes into both lists, so an e-mail or action node shows identical
        // figures in "node_stats" and "action_node_stats".
        if (type == QStringLiteral("email") || type == QStringLiteral("action"))
            actionStats.append(stat);
        // The constant 4 matches the "delayed" value set in the stat above; change both together,
        // or the two lists will disagree about the same node.
        if (type == QStringLiteral("delay"))
            delayStats.append(QJsonObject{{QStringLiteral("node_id"), node.value(QStringLiteral("id"))},
                                          {QStringLiteral("label"), node.value(QStringLiteral("label"))},
                                          {QStringLiteral("delay_amount"), node.value(QStringLiteral("delay_amount"))},
                                          {QStringLiteral("delay_unit"), node.value(QStringLiteral("delay_unit"))},
                                          {QStringLiteral("total"), total},
                                          {QStringLiteral("delayed"), 4},
                                          {QStringLiteral("success"), total - 4}});
        if (failed > 0)
            failing.append(QJsonObject{{QStringLiteral("node_id"), node.value(QStringLiteral("id"))},
                                       {QStringLiteral("label"), node.value(QStringLiteral("label"))},
                                       {QStringLiteral("node_type"), type},
                                       {QStringLiteral("fail_count"), failed},
                                       {QStringLiteral("last_error"), QStringLiteral("SMTP 550: mailbox unavailable")}});
        // Counts down from 29 so that the series runs from the oldest day to today. Each day's
        // count lies between 0 and 8; id 4 at d = 29 gives 149 % 9 = 5. The 7-day and 30-day
        // figures have formulas of their own and are not sums of this series.
        if (type == QStringLiteral("trigger")) {
            QJsonArray daily;
            for (int d = 29; d >= 0; --d)
                daily.append(QJsonObject{{QStringLiteral("date"), QDate::currentDate().addDays(-d).toString(Qt::ISODate)},
                                         {QStringLiteral("count"), (d * 5 + id) % 9}});
            triggerStats.append(QJsonObject{{QStringLiteral("node_id"), node.value(QStringLiteral("id"))},
                                            {QStringLiteral("label"), node.value(QStringLiteral("label"))},
                                            {QStringLiteral("trigger_model"), node.value(QStringLiteral("trigger_model"))},
                                            {QStringLiteral("trigger_event"), node.value(QStringLiteral("trigger_event"))},
                                            {QStringLiteral("total_fires"), total},
                                            {QStringLiteral("fires_7d"), 9 + id % 5},
                                            {QStringLiteral("fires_30d"), 31 + id % 7},
                                            {QStringLiteral("daily"), daily}});
        }
        // Must stay the last step of the loop, because every formula above uses the position of
        // the current node.
        ++n;
    }
    QJsonArray daily, hourly, recent;
    // Summed in the daily loop, so the headline figures always agree with the daily series sent in
    // the same answer.
    int completed = 0, failedRuns = 0, skippedRuns = 0;
    for (int d = 29; d >= 0; --d) {
        // Each day has 3 to 13 completed runs, 0 to 2 failed ones, and one skipped run when d is a
        // multiple of 4. For id 1 at d = 28 this gives 3 + 197 % 11 = 13 completed, 29 % 3 = 2
        // failed and 1 skipped.
        const int c = 3 + (d * 7 + id) % 11, f = (d + id) % 3, s = d % 4 == 0 ? 1 : 0;
        completed += c;
        failedRuns += f;
        skippedRuns += s;
        daily.append(QJsonObject{{QStringLiteral("date"), QDate::currentDate().addDays(-d).toString(Qt::ISODate)},
                                 {QStringLiteral("completed"), c}, {QStringLiteral("failed"), f},
                                 {QStringLiteral("skipped"), s}, {QStringLiteral("running"), 0}});
    }
    // Emits all 24 hours, with zeros before 7 and after 21, so a reader of the heatmap never has
    // to fill gaps. Hour 7 for id 4 gives 39 % 23 = 16.
    for (int h = 0; h < 24; ++h)
        hourly.append(QJsonObject{{QStringLiteral("hour"), h},
                                  {QStringLiteral("count"), h < 7 || h > 21 ? 0 : (h * 5 + id) % 23}});
    // The entry at index 1 must stay "failed": the loop below tests r % 5 == 1 to decide which
    // runs carry an error, and does not look at the text. The length must also stay in step with
    // the % 5.
    static const char *statuses[] = {"completed", "failed", "completed", "running", "skipped"};
    for (int r = 0; r < 8; ++r) {
        // Each recent run lists every node, and a step fails only where a failed run meets an
        // e-mail node. Runs 1 and 6 are the failed ones; in a workflow without an e-mail node
        // their steps all read as successful.
        QJsonArray steps;
        for (const QJsonValue &value : nodes) {
            const QJsonObject node = value.toObject();
            const bool failedStep = r % 5 == 1 && node.value(QStringLiteral("node_type")).toString() == QStringLiteral("email");
            steps.append(QJsonObject{{QStringLiteral("node__label"), node.value(QStringLiteral("label"))},
                                     {QStringLiteral("node__node_type"), node.value(QStringLiteral("node_type"))},
                                     {QStringLiteral("status"), failedStep ? QStringLiteral("failed") : QStringLiteral("success")},
                                     {QStringLiteral("error"), failedStep ? QJsonValue(QStringLiteral("SMTP 550: mailbox unavailable")) : QJsonValue()}});
        }
        // Runs start 95 minutes apart, the newest first: run 0 began 3 minutes ago and run 1 began
        // 98 minutes ago. The run's "error" is an empty string when nothing failed, whereas a
        // step's "error" is null.
        recent.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("run-%1-%2").arg(id).arg(r)},
                                  {QStringLiteral("status"), QString::fromLatin1(statuses[r % 5])},
                                  {QStringLiteral("trigger_event"), QStringLiteral("create")},
                                  {QStringLiteral("started_at"), analysisStamp(r * 95 + 3)},
                                  {QStringLiteral("error"), r % 5 == 1 ? QStringLiteral("E-mail step failed") : QString()},
                                  {QStringLiteral("steps"), steps}});
    }
    // Running runs are left out of this sum; the fixed "running_runs" value of 1 in the answer is
    // not part of "total_runs".
    const int total = completed + failedRuns + skippedRuns;
    // The id is sent as text and the status in lower case, whatever case the record holds. Node
    // and edge counts are taken from the arrays themselves and not from a stored count. The check
    // on the total keeps the success rate from dividing by zero if the daily loop ever yields
    // nothing.
    return QJsonObject{
        {QStringLiteral("workflow_id"), QString::number(id)},
        {QStringLiteral("workflow_name"), workflow.value(QStringLiteral("name"))},
        {QStringLiteral("workflow_status"), workflow.value(QStringLiteral("status")).toString().toLower()},
        {QStringLiteral("node_count"), int(nodes.size())},
        {QStringLiteral("edge_count"), int(workflow.value(QStringLiteral("edges")).toArray().size())},
        {QStringLiteral("top_stats"), QJsonObject{{QStringLiteral("total_runs"), total},
                                                  {QStringLiteral("completed_runs"), completed},
                                                  {QStringLiteral("failed_runs"), failedRuns},
                                                  {QStringLiteral("skipped_runs"), skippedRuns},
                                                  {QStringLiteral("running_runs"), 1},
                                                  {QStringLiteral("success_rate"), total ? completed * 100.0 / total : 0.0},
                                                  {QStringLiteral("avg_duration_sec"), 3725.0 + id},
                                                  {QStringLiteral("total_invitations"), 12 + id}}},
        {QStringLiteral("trigger_stats"), triggerStats},
        {QStringLiteral("action_node_stats"), actionStats},
        {QStringLiteral("delay_stats"), delayStats},
        {QStringLiteral("node_stats"), nodeStats},
        {QStringLiteral("condition_stats"), QJsonArray()},
        {QStringLiteral("trigger_breakdown"), QJsonArray{QJsonObject{{QStringLiteral("trigger_event"), QStringLiteral("create")},
                                                                     {QStringLiteral("count"), total}}}},
        {QStringLiteral("top_failed_nodes"), failing},
        {QStringLiteral("daily_runs"), daily},
        {QStringLiteral("hourly_heatmap"), hourly},
        {QStringLiteral("recent_runs"), recent}};
}

// Builds 20 runs, newest first, by cycling through seven statuses and replaying the workflow's
// nodes as step logs. Unlike the recent runs in analysisOf, these carry step times and the record
// that fired them.
QJsonArray leadRunsOf(const QJsonObject &workflow, const SampleData &data)
{
    const int id = workflow.value(QStringLiteral("id")).toInt();
    // Uses value() because data is const here; if there is no "contacts" collection the list is
    // empty, and the check further down handles that.
    const QList<QJsonObject> contacts = data.collections.value(QStringLiteral("contacts")).records;
    const QJsonArray nodes = analysisNodes(workflow);
    // Unlike in analysisOf, the code below compares the status text, so entries can be reordered
    // freely, but renaming "failed" or "running" switches off the matching step logic. The length
    // must match the % 7.
    static const char *statuses[] = {"completed", "failed", "running", "skipped", "completed", "cond_failed", "passed"};
    QJsonArray runs;
    for (int r = 0; r < 20; ++r) {
        const QString status = QString::fromLatin1(statuses[r % 7]);
        QJsonArray steps;
        // A running run has reached at most two nodes, while every other run lists them all. The
        // minimum copes with workflows of one node or none. The template argument is spelled out
        // because the literal 2 is an int and would not match the type of size().
        const qsizetype reached = status == QStringLiteral("running") ? std::min<qsizetype>(2, nodes.size()) : nodes.size();
        for (qsizetype i = 0; i < reached; ++i) {
            const QJsonObject node = nodes.at(i).toObject();
            const QString type = node.value(QStringLiteral("node_type")).toString();
            // Steps succeed unless the run's status says otherwise. In a failed run the e-mail
            // steps fail, and the nodes after them are still listed as successful. In a running
            // run only the last step reached is unfinished: "waiting" if it is a delay node,
            // otherwise "running".
            QString stepStatus = QStringLiteral("success");
            if (status == QStringLiteral("failed") && type == QStringLiteral("email"))
                stepStatus = QStringLiteral("failed");
            else if (status == QStringLiteral("running") && i == reached - 1)
                stepStatus = type == QStringLiteral("delay") ? QStringLiteral("waiting") : QStringLiteral("running");
            // Only an end node gets an output; for the others the empty object is turned into null
            // below.
            QJsonObject output;
            if (type == QStringLiteral("end"))
                output.insert(QStringLiteral("ended"), true);
            // Each step starts five minutes after the previous one and completes a minute after
            // its own start. In run 1, the step at i = 2 starts 140 + 30 - 10 = 160 minutes ago
            // and completes 159 minutes ago. The id joins workflow, run and step, which keeps it
            // unique across them.
            steps.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("s%1-%2-%3").arg(id).arg(r).arg(i)},
                                     {QStringLiteral("node_label"), node.value(QStringLiteral("label"))},
                                     {QStringLiteral("node_type"), type},
                                     {QStringLiteral("status"), stepStatus},
                                     {QStringLiteral("output"), output.isEmpty() ? QJsonValue() : QJsonValue(output)},
                                     {QStringLiteral("error"), stepStatus == QStringLiteral("failed") ? QJsonValue(QStringLiteral("SMTP 550")) : QJsonValue()},
                                     {QStringLiteral("started_at"), analysisStamp(r * 140 + 30 - i * 5)},
                                     {QStringLiteral("completed_at"), analysisStamp(r * 140 + 29 - i * 5)},
                                     {QStringLiteral("resume_at"), QJsonValue()}});
        }
        // Runs start 140 minutes apart and complete 20 minutes after starting, so run 3 spans 450
        // to 430 minutes ago. A running run has null for both its completion time and its
        // duration.
        QJsonObject run{{QStringLiteral("id"), QStringLiteral("lr-%1-%2").arg(id).arg(r)},
                        {QStringLiteral("workflow"), QString::number(id)},
                        {QStringLiteral("workflow_name"), workflow.value(QStringLiteral("name"))},
                        {QStringLiteral("status"), status},
                        {QStringLiteral("trigger_event"), QStringLiteral("create")},
                        {QStringLiteral("started_at"), analysisStamp(r * 140 + 30)},
                        {QStringLiteral("completed_at"), status == QStringLiteral("running") ? QJsonValue() : QJsonValue(analysisStamp(r * 140 + 10))},
                        {QStringLiteral("error"), status == QStringLiteral("failed") ? QJsonValue(QStringLiteral("E-mail step failed")) : QJsonValue()},
                        {QStringLiteral("duration_sec"), status == QStringLiteral("running") ? QJsonValue() : QJsonValue(30.0 + r * 410)},
                        {QStringLiteral("step_logs"), steps}};
        // Every fourth run (3, 7, 11, 15 and 19) is attributed to a dynamic record, the other
        // fifteen to contacts. With no contacts all twenty take the else branch; the isEmpty test
        // must come before the modulo by the list's size, which would otherwise divide by zero.
        if (r % 4 != 3 && !contacts.isEmpty()) {
            // Wraps around when there are fewer contacts than runs: with five contacts, run 6 uses
            // the contact at index 1.
            const QJsonObject contact = contacts.at(r % contacts.size());
            // Falls back to "first_name" when the record has no "name" text. Trimming the joined
            // name below removes the space left over when either part is empty.
            const QString first = contact.value(QStringLiteral("name")).toString(contact.value(QStringLiteral("first_name")).toString());
            const QString last = contact.value(QStringLiteral("last_name")).toString();
            run.insert(QStringLiteral("trigger_model"), QStringLiteral("lead.contact"));
            run.insert(QStringLiteral("trigger_id"), QString::number(contact.value(QStringLiteral("id")).toInt()));
            run.insert(QStringLiteral("trigger_contact_info"),
                       QJsonObject{{QStringLiteral("name"), (first + QLatin1Char(' ') + last).trimmed()},
                                   {QStringLiteral("email"), contact.value(QStringLiteral("email"))},
                                   {QStringLiteral("phone"), QStringLiteral("+91 98450 %1").arg(10000 + r * 37)},
                                   {QStringLiteral("mobile_phone"), QStringLiteral("+91 99000 %1").arg(20000 + r * 41)},
                                   {QStringLiteral("company_name"), contact.value(QStringLiteral("business_name")).toString(QStringLiteral("Company %1").arg(r % 6 + 1))},
                                   {QStringLiteral("profile_picture"), QJsonValue()}});
        } else {
            run.insert(QStringLiteral("trigger_model"), QStringLiteral("lead.DynamicDataRecord"));
            run.insert(QStringLiteral("trigger_id"), QString::number(900 + r));
        }
        runs.append(run);
    }
    return runs;
}

// Makes one row from its position alone, so a row is the same on whichever page and page size it
// is requested, apart from its moving times. The id stays unique between workflows while n is
// below 1000: workflow 3 at n = 4 gives 3005, with status "pending".
QJsonObject emailLogOf(int workflowId, int n)
{
    static const char *statuses[] = {"sent", "delivered", "queued", "failed", "pending", "bounced"};
    const QString status = QString::fromLatin1(statuses[n % 6]);
    // Only these two statuses have a sending time; the rest send null. A message is scheduled four
    // minutes before it is sent, so n = 1 is scheduled 46 and sent 42 minutes ago. Because the
    // statuses repeat every six rows, the n % 3 test marks every "sent" row as opened and no
    // "delivered" one.
    const bool sent = status == QStringLiteral("sent") || status == QStringLiteral("delivered");
    return QJsonObject{{QStringLiteral("id"), workflowId * 1000 + n + 1},
                       {QStringLiteral("to_email"), QStringLiteral("lead%1@example.com").arg(n + 1)},
                       {QStringLiteral("from_email"), QStringLiteral("team@example.com")},
                       {QStringLiteral("subject"), QStringLiteral("Welcome aboard (%1)").arg(n + 1)},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("sent_at"), sent ? QJsonValue(analysisStamp(n * 37 + 5)) : QJsonValue()},
                       {QStringLiteral("scheduled_at"), analysisStamp(n * 37 + 9)},
                       {QStringLiteral("is_opened"), sent && n % 3 == 0},
                       {QStringLiteral("node_description"), QStringLiteral("Send welcome e-mail")}};
}

const QString kAnalysisChats = QStringLiteral("workflow_chats");

// The workflow fields start as null, so every message has the same set of keys. The send handler
// fills them in on the assistant's reply, which links that message to the workflow it created.
QJsonObject chatMessage(int id, const QString &role, const QString &content, qint64 minutesBack)
{
    return QJsonObject{{QStringLiteral("id"), QString::number(id)},
                       {QStringLiteral("role"), role},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("workflow_id"), QJsonValue()},
                       {QStringLiteral("workflow_name"), QJsonValue()},
                       {QStringLiteral("created_on"), analysisStamp(minutesBack)}};
}

void seedChats(SampleData &data)
{
    // The subscript creates the collection if it does not exist yet, so the handlers can rely on
    // it after registration.
    SampleCollection &chats = data.collections[kAnalysisChats];
    // Keeps a second registration on the same data from adding the seeds again or mixing them with
    // chats already there.
    if (!chats.records.isEmpty())
        return;
    // A null ask marks a chat without messages, and reply is then not read. An entry with an ask
    // therefore needs a reply as well. Times are in minutes, so 60 * 30 means thirty hours ago.
    struct Seed {
        const char *title;
        const char *ask;
        const char *reply;
        qint64 minutesBack;
    };
    static const Seed seeds[] = {
        {"Deal won follow-up", "Email the owner when a deal is won", "Which template should the e-mail use?", 60 * 30},
        {"Lead nurture", "Send a welcome e-mail to every new contact", "Done: the welcome e-mail goes out one day after a contact is created.", 60 * 5},
        {"New Chat", nullptr, nullptr, 20},
    };
    // Runs on across the chats, giving ids 1 to 4. Messages added by a send are numbered from 1000
    // times the chat's id, so they do not collide with these.
    int messageId = 1;
    for (const Seed &seed : seeds) {
        QJsonArray messages;
        if (seed.ask) {
            // The question is stamped two minutes before the reply, and the chat itself is created
            // five minutes before its last update, which keeps the history in a believable order.
            messages.append(chatMessage(messageId++, QStringLiteral("user"), QString::fromUtf8(seed.ask), seed.minutesBack + 2));
            messages.append(chatMessage(messageId++, QStringLiteral("assistant"), QString::fromUtf8(seed.reply), seed.minutesBack));
        }
        chats.insert(QJsonObject{{QStringLiteral("title"), QString::fromUtf8(seed.title)},
                                 {QStringLiteral("created_by_name"), QStringLiteral("Sam Rivera")},
                                 {QStringLiteral("created_on"), analysisStamp(seed.minutesBack + 5)},
                                 {QStringLiteral("updated_at"), analysisStamp(seed.minutesBack)},
                                 {QStringLiteral("messages"), messages}});
    }
}

// Newest change first.
QList<QJsonObject> chatsNewestFirst(const SampleData &data)
{
    // Sorts a copy, so the order in the collection is untouched.
    QList<QJsonObject> all = data.collections.value(kAnalysisChats).records;
    // ISO stamps in the same UTC format sort as text in time order. They have whole-second
    // precision, so chats changed within the same second are ordered by the higher id first, which
    // keeps the order definite.
    std::sort(all.begin(), all.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("updated_at")).toString() > b.value(QStringLiteral("updated_at")).toString()
               || (a.value(QStringLiteral("updated_at")) == b.value(QStringLiteral("updated_at"))
                   && a.value(QStringLiteral("id")).toInt() > b.value(QStringLiteral("id")).toInt());
    });
    return all;
}

// Takes the chat by value because the stored id has to stay a number: find and the sort work with
// integers, and toInt() on a text id would return 0. For the same reason, never store this result
// or pass it through here twice.
QJsonObject chatDetailOf(QJsonObject chat)
{
    chat.insert(QStringLiteral("id"), QString::number(chat.value(QStringLiteral("id")).toInt()));
    return chat;
}

} // namespace

// The handlers keep a reference to data and use it on each request, so it must outlive the
// server's use of them.
void registerWorkflowAnalysisRoutes(SampleServer &server, SampleData &data)
{
    seedChats(data);

    // Sends summaries only: the last message's text and a count in place of the full messages,
    // with null as last message for an empty chat. All chats come in one answer, hence the null
    // "next" and "previous".
    server.handleSignedIn("GET", QStringLiteral("/workflow-chats/"), [&data](const RecordedRequest &, int) {
        QJsonArray results;
        for (const QJsonObject &chat : chatsNewestFirst(data)) {
            const QJsonArray messages = chat.value(QStringLiteral("messages")).toArray();
            results.append(QJsonObject{
                {QStringLiteral("id"), QString::number(chat.value(QStringLiteral("id")).toInt())},
                {QStringLiteral("title"), chat.value(QStringLiteral("title"))},
                {QStringLiteral("last_message"), messages.isEmpty() ? QJsonValue() : messages.last().toObject().value(QStringLiteral("content"))},
                {QStringLiteral("message_count"), int(messages.size())},
                {QStringLiteral("created_on"), chat.value(QStringLiteral("created_on"))},
                {QStringLiteral("updated_at"), chat.value(QStringLiteral("updated_at"))}});
        }
        return Answer::json(QJsonObject{{QStringLiteral("count"), int(results.size())},
                                        {QStringLiteral("next"), QJsonValue()},
                                        {QStringLiteral("previous"), QJsonValue()},
                                        {QStringLiteral("results"), results}});
    });

    // A missing or non-text title becomes "New Chat", the exact text the send handler looks for
    // when it decides whether to rename the chat. The record is passed in without an id; the
    // answer is built from what insert returns, because chatDetailOf reads the id from there.
    server.handleSignedIn("POST", QStringLiteral("/workflow-chats/"), [&data](const RecordedRequest &request, int) {
        const QString title = request.jsonObject().value(QStringLiteral("title")).toString(QStringLiteral("New Chat"));
        const QJsonObject chat = data.collections[kAnalysisChats].insert(QJsonObject{
            {QStringLiteral("title"), title},
            {QStringLiteral("created_by_name"), QStringLiteral("Sam Rivera")},
            {QStringLiteral("created_on"), analysisStamp(0)},
            {QStringLiteral("updated_at"), analysisStamp(0)},
            {QStringLiteral("messages"), QJsonArray()}});
        return Answer::json(chatDetailOf(chat), 201);
    });

    // A captured id that is not a number turns into 0 and is looked up as such. The detail answer
    // includes the complete message list, which the chat list leaves out.
    server.handleSignedIn("GET", QStringLiteral("/workflow-chats/*/"), [&data](const RecordedRequest &request, int) {
        const auto chat = data.collections[kAnalysisChats].find(request.captures.value(0).toInt());
        return chat ? Answer::json(chatDetailOf(*chat)) : Answer::notFound();
    });

    server.handleSignedIn("DELETE", QStringLiteral("/workflow-chats/*/"), [&data](const RecordedRequest &request, int) {
        return data.collections[kAnalysisChats].remove(request.captures.value(0).toInt()) ? Answer::noContent() : Answer::notFound();
    });

    // The reply creates a draft workflow from the request and names it.
    server.handleSignedIn("POST", QStringLiteral("/workflow-chats/*/send/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &chats = data.collections[kAnalysisChats];
        const int id = request.captures.value(0).toInt();
        auto chat = chats.find(id);
        // Both the chat and the text are checked before anything is stored, so a 404 or 400 leaves
        // no draft workflow behind. A message of spaces alone counts as empty because the text is
        // trimmed first.
        if (!chat)
            return Answer::notFound();
        const QString text = request.jsonObject().value(QStringLiteral("message")).toString().trimmed();
        if (text.isEmpty())
            return Answer::detail(400, QStringLiteral("A message is required."));
        // The first 48 characters serve as workflow name, e-mail subject and possibly chat title,
        // while the stored user message keeps the whole text.
        const QString name = text.left(48);
        // Node and edge ids derive from the chat's id: chat 3 yields "ct3", "ce3" and "cg3". The
        // edge below reads its two ends from these objects, so they match even if the id scheme
        // changes.
        QJsonObject trigger{{QStringLiteral("id"), QStringLiteral("ct%1").arg(id)}, {QStringLiteral("node_type"), QStringLiteral("trigger")},
                            {QStringLiteral("label"), QStringLiteral("Contact created")}, {QStringLiteral("pos_x"), 250}, {QStringLiteral("pos_y"), 0},
                            {QStringLiteral("trigger_model"), QStringLiteral("lead.Contact")}, {QStringLiteral("trigger_event"), QStringLiteral("create")}};
        QJsonObject email{{QStringLiteral("id"), QStringLiteral("ce%1").arg(id)}, {QStringLiteral("node_type"), QStringLiteral("email")},
                          {QStringLiteral("label"), QStringLiteral("Send e-mail")}, {QStringLiteral("pos_x"), 250}, {QStringLiteral("pos_y"), 200},
                          {QStringLiteral("email_to"), QStringLiteral("{{contact.email}}")}, {QStringLiteral("email_subject"), name},
                          {QStringLiteral("email_body_html"), QStringLiteral("<p>Hello {{contact.first_name}},</p>")}};
        // "node_count" is written by hand and must follow the nodes array. The two nodes use the
        // same keys that analysisOf and leadRunsOf read, so the draft can be analysed as soon as
        // it is stored.
        const QJsonObject workflow = data.collections[kAnalysisWorkflows].insert(QJsonObject{
            {QStringLiteral("name"), name},
            {QStringLiteral("description"), QStringLiteral("Built in a workflow chat")},
            {QStringLiteral("status"), QStringLiteral("draft")},
            {QStringLiteral("created_on"), analysisStamp(0)},
            {QStringLiteral("updated_at"), analysisStamp(0)},
            {QStringLiteral("created_by_name"), QStringLiteral("Sam Rivera")},
            {QStringLiteral("run_count"), 0},
            {QStringLiteral("node_count"), 2},
            {QStringLiteral("nodes"), QJsonArray{trigger, email}},
            {QStringLiteral("edges"), QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("cg%1").arg(id)},
                                                             {QStringLiteral("source_id"), trigger.value(QStringLiteral("id"))},
                                                             {QStringLiteral("target_id"), email.value(QStringLiteral("id"))},
                                                             {QStringLiteral("label"), QString()},
                                                             {QStringLiteral("edge_order"), 0}}}},
            {QStringLiteral("viewport"), QJsonObject{{QStringLiteral("x"), 50}, {QStringLiteral("y"), 50}, {QStringLiteral("zoom"), 0.85}}}});
        QJsonArray messages = chat->value(QStringLiteral("messages")).toArray();
        // Continues from the number of messages already there: chat 1 with two seeded messages
        // gets 1002 for the user's text and 1003 for the reply, and the next send starts at 1004.
        const int next = int(messages.size()) + 1000 * id;
        messages.append(chatMessage(next, QStringLiteral("user"), text, 0));
        QJsonObject reply = chatMessage(next + 1, QStringLiteral("assistant"),
                                        QStringLiteral("I built the workflow \"%1\" and saved it as a draft.").arg(name), 0);
        // Uses the id of the record that insert returned, so the workflow has to be stored before
        // the reply is written. It is sent as text, like the other ids in a chat.
        reply.insert(QStringLiteral("workflow_id"), QString::number(workflow.value(QStringLiteral("id")).toInt()));
        reply.insert(QStringLiteral("workflow_name"), name);
        messages.append(reply);
        chat->insert(QStringLiteral("messages"), messages);
        // Moves the chat to the top of the list, which is sorted by this stamp.
        chat->insert(QStringLiteral("updated_at"), analysisStamp(0));
        // Only a chat still carrying the default title is renamed, so a title chosen at creation,
        // or taken from an earlier message, survives later sends.
        if (chat->value(QStringLiteral("title")).toString() == QStringLiteral("New Chat"))
            chat->insert(QStringLiteral("title"), name);
        // Stores the edited chat under its id once messages, stamp and title are all in place.
        chats.replace(id, *chat);
        // The reply text is not in this answer; it is read back through the chat's detail route.
        return Answer::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}});
    });

    server.handleSignedIn("GET", QStringLiteral("/workflows/*/analytics/"), [&data](const RecordedRequest &request, int) {
        const auto workflow = data.collections[kAnalysisWorkflows].find(request.captures.value(0).toInt());
        return workflow ? Answer::json(analysisOf(*workflow)) : Answer::notFound();
    });

    server.handleSignedIn("GET", QStringLiteral("/workflows/*/runs/"), [&data](const RecordedRequest &request, int) {
        const auto workflow = data.collections[kAnalysisWorkflows].find(request.captures.value(0).toInt());
        if (!workflow)
            return Answer::notFound();
        const QJsonArray runs = leadRunsOf(*workflow, data);
        return Answer::json(QJsonObject{{QStringLiteral("count"), int(runs.size())},
                                        {QStringLiteral("next"), QJsonValue()},
                                        {QStringLiteral("results"), runs}});
    });

    server.handleSignedIn("GET", QStringLiteral("/workflow/email-logs/"), [&data](const RecordedRequest &request, int) {
        // A missing or non-numeric workflow id becomes 0. If no workflow is found, the answer is
        // an empty list with a count of 0, not a 404 as in the two routes above.
        const int workflowId = request.queryValue(QStringLiteral("workflow_id")).toInt();
        if (!data.collections[kAnalysisWorkflows].find(workflowId))
            return Answer::json(QJsonObject{{QStringLiteral("count"), 0}, {QStringLiteral("results"), QJsonArray()}});
        constexpr int total = 120;
        // Pages count from 1; a missing, malformed, zero or negative page is treated as the first.
        const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
        int size = request.queryValue(QStringLiteral("page_size")).toInt();
        // A missing, malformed, zero or negative size means 50, and larger requests are capped at
        // 500.
        size = size > 0 ? std::min(size, 500) : 50;
        QJsonArray results;
        // Stops at the end of the page or of the 120 rows, whichever comes first. Page 3 at size
        // 50 starts at n = 100 and returns 20 rows; page 4 starts at 150 and returns none, though
        // the count still says 120.
        for (int n = (page - 1) * size; n < total && results.size() < size; ++n)
            results.append(emailLogOf(workflowId, n));
        return Answer::json(QJsonObject{{QStringLiteral("count"), total}, {QStringLiteral("results"), results}});
    });
}
