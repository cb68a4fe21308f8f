// The business brain: the seeded agents get a knowledge base, web links,
// stop keywords and a fixed-template opening; three ideal customer
// profiles with their create, change, delete, AI proposal and questionnaire
// routes; lead plans on the connected and replying leads (one lead's plan
// changes after a regeneration); and the AI side: stage prompts and
// previews, text generation, document upload, crawl, and the onboarding
// kickoff, streamed chat and finalize.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QJsonArray>
#include <QJsonDocument>

using loopback::Answer;
using loopback::RecordedRequest;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Seeding comes first and works on top of other features: agents and leads already in the shared
// collections gain extra fields, while the customer profiles get a collection of their own. The
// handlers then fall into two groups. Those for stored profiles and lead plans read a record,
// change the copy and put it back, so later requests see the change. The rest answer with fixed
// text, at most filled in with a value from the request, and store nothing.
const QString kBrainAgents = u"linkedin_agents"_s;
const QString kBrainLeads = u"linkedin_leads"_s;
const QString kBrainIcps = u"brain_user_icps"_s;

// The first wildcard of the path as a number. A path without one, or text that is not a number,
// gives 0, and the caller's find or remove decides what that means.
int brainIdAt(const RecordedRequest &request)
{
    return request.captures.isEmpty() ? 0 : request.captures.first().toInt();
}

// Name, description and the default flag sit at the top of a profile, everything else inside
// "data". The funding stages, growth signals, exclusions and extra requirements are the same for
// each profile built here.
QJsonObject brainIcp(const QString &name, const QString &description, bool isDefault, const QJsonObject &firmographic,
                     const QJsonArray &personas, const QJsonArray &techStack, const QJsonArray &painPoints)
{
    return QJsonObject{{u"name"_s, name},
                       {u"description"_s, description},
                       {u"is_default"_s, isDefault},
                       {u"data"_s, QJsonObject{{u"firmographic"_s, firmographic},
                                               {u"personas"_s, personas},
                                               {u"techStack"_s, techStack},
                                               {u"painPoints"_s, painPoints},
                                               {u"fundingStage"_s, QJsonArray{u"Series B"_s, u"Series C"_s}},
                                               {u"growthSignals"_s, QJsonArray{u"Hiring SDRs"_s}},
                                               {u"exclusions"_s, QJsonArray{u"Agencies"_s}},
                                               {u"additional_requirements"_s, u"Uses a CRM today"_s}}}};
}

// A persona's id is text such as "p-1", unlike the whole-number ids of stored records. Titles are
// one comma-separated string, while roles are a list.
QJsonObject brainPersona(const QString &id, const QString &name, const QString &titles, const QJsonArray &roles)
{
    return QJsonObject{{u"id"_s, id},
                       {u"name"_s, name},
                       {u"titles"_s, titles},
                       {u"description"_s, u"Owns the number and the tooling"_s},
                       {u"valueProp"_s, u"More meetings without more headcount"_s},
                       {u"roles"_s, roles}};
}

// Agents and leads must already be in their collections when this runs; with none there, only the
// profiles are seeded.
void seedBrain(SampleData &data)
{
    SampleCollection &agents = data.collections[kBrainAgents];
    // The loop variable is a copy, so an agent changes only through replace at the end. The loop
    // also relies on replace keeping the number of records as it is.
    for (QJsonObject agent : agents.records) {
        // An agent that brings its own knowledge base is skipped whole: it gets no web links, stop
        // keywords or opening from here either.
        if (agent.contains(u"knowledge_base"_s))
            continue;
        const int id = agent.value(u"id"_s).toInt();
        // A QJsonObject does not keep the order in which keys were added, so section_order lists
        // the sections in their intended order. The "proof" section has no title and an empty
        // body, so readers of this data meet that case.
        agent.insert(u"knowledge_base"_s,
                     QJsonObject{{u"sections"_s,
                                  QJsonObject{{u"company_overview"_s,
                                               QJsonObject{{u"title"_s, u"Company overview"_s},
                                                           {u"body_md"_s, u"We help B2B sales teams book more qualified meetings."_s}}},
                                              {u"offer"_s, QJsonObject{{u"title"_s, u"Offer"_s},
                                                                       {u"body_md"_s, u"An AI SDR that works LinkedIn for you."_s}}},
                                              {u"proof"_s, QJsonObject{{u"body_md"_s, u""_s}}}}},
                                 {u"section_order"_s, QJsonArray{u"company_overview"_s, u"offer"_s, u"proof"_s}},
                                 {u"company_name"_s, agent.value(u"company_name"_s)},
                                 {u"company_domain"_s, u"sample-company.io"_s}});
        agent.insert(u"web_links"_s, QJsonArray{QJsonObject{{u"url"_s, u"https://sample-company.io/pricing"_s},
                                                            {u"label"_s, u"Pricing"_s}}});
        agent.insert(u"stop_after_keywords"_s, QJsonArray{u"pricing"_s, u"book a demo"_s});
        // Agent 1 is the one that gets the fixed template. Its {{first_name}} and {{company}}
        // marks are stored as they are; nothing here fills them in.
        if (id == 1) {
            agent.insert(u"opening_mode"_s, u"template"_s);
            agent.insert(u"opening_template_text"_s, u"Hi {{first_name}}, loved your post about {{company}}."_s);
        }
        agents.replace(id, agent);
    }

    SampleCollection &icps = data.collections[kBrainIcps];
    // Profiles already present are left alone. Of the three seeded ones the first is the default.
    if (icps.records.isEmpty()) {
        // The fully filled case: both ranges have a lower and an upper end, and there are two
        // personas.
        icps.insert(brainIcp(u"Mid-market SaaS"_s, u"B2B software companies scaling their sales team."_s, true,
                             QJsonObject{{u"industries"_s, QJsonArray{u"SaaS"_s, u"B2B"_s}},
                                         {u"hq"_s, QJsonArray{u"Germany"_s, u"Austria"_s}},
                                         {u"revenueMin"_s, 5}, {u"revenueMax"_s, 50},
                                         {u"employeesMin"_s, 50}, {u"employeesMax"_s, 500}},
                             QJsonArray{brainPersona(u"p-1"_s, u"VP of Sales"_s, u"VP Sales, CRO"_s,
                                                     QJsonArray{u"Decision Maker"_s, u"Budget Controller"_s}),
                                        brainPersona(u"p-2"_s, u"RevOps Lead"_s, u"RevOps Manager"_s, QJsonArray{u"Champion"_s})},
                             QJsonArray{u"Salesforce"_s, u"HubSpot"_s}, QJsonArray{u"Slow pipeline"_s}));
        // The open-ended case: revenueUnlimited and employeesUnlimited stand in place of the upper
        // ends, so revenueMax and employeesMax are absent.
        icps.insert(brainIcp(u"Enterprise Fintech"_s, u"Regulated financial-services firms."_s, false,
                             QJsonObject{{u"industries"_s, QJsonArray{u"Fintech"_s}}, {u"revenueMin"_s, 1000},
                                         {u"revenueUnlimited"_s, true}, {u"employeesMin"_s, 500},
                                         {u"employeesUnlimited"_s, true}},
                             QJsonArray{brainPersona(u"p-3"_s, u"CISO"_s, u"CISO, Head of Security"_s, QJsonArray{u"Blocker"_s})},
                             QJsonArray{u"AWS"_s}, QJsonArray{u"Compliance audits"_s}));
        // The sparse case: no ranges at all, and the personas, tech stack and pain points are
        // present but empty.
        icps.insert(brainIcp(u"Digital Health"_s, u"HIPAA-regulated healthcare platforms."_s, false,
                             QJsonObject{{u"industries"_s, QJsonArray{u"Health & Wellness"_s}}}, QJsonArray(),
                             QJsonArray(), QJsonArray()));
    }

    SampleCollection &leads = data.collections[kBrainLeads];
    bool contactSeeded = false;
    for (QJsonObject lead : leads.records) {
        const QString status = lead.value(u"sdr_status"_s).toString();
        // Leads in other states get no plan, so both kinds appear in the data.
        if (status != u"connected" && status != u"replied" && status != u"chitchat active")
            continue;
        lead.insert(u"lead_plan"_s, QJsonArray{u"Rapport: comment on their latest post"_s,
                                               u"Discovery: ask how they source pipeline today"_s,
                                               u"Pitch: share a two-line case study"_s, u"Close: offer a 20-minute call"_s});
        // The remainder spreads the leads over phases 0 to 2: ids 3, 4 and 5 give 0, 1 and 2.
        lead.insert(u"message_phase"_s, lead.value(u"id"_s).toInt() % 3);
        // The first matching lead alone is linked to record 1; the later ones keep whatever they
        // had.
        if (!contactSeeded) {
            lead.insert(u"crm_record_id"_s, 1);
            contactSeeded = true;
        }
        leads.replace(lead.value(u"id"_s).toInt(), lead);
    }
}

// A proposal is laid out differently from a stored profile: the firmographic, personas and other
// parts sit beside the name, not inside "data". It is not added to the collection, so the list
// shows it only once a client posts it.
QJsonObject brainProposal(const QString &name)
{
    return QJsonObject{
        {u"icp"_s,
         QJsonObject{{u"name"_s, name},
                     {u"description"_s, u"Drafted from your answers: growing B2B teams that sell on LinkedIn."_s},
                     {u"firmographic"_s, QJsonObject{{u"industries"_s, QJsonArray{u"SaaS"_s}}, {u"employeesMin"_s, 20},
                                                    {u"employeesMax"_s, 200}, {u"revenueMin"_s, 2}, {u"revenueMax"_s, 20}}},
                     {u"techStack"_s, QJsonArray{u"HubSpot"_s}},
                     {u"painPoints"_s, QJsonArray{u"Not enough meetings"_s}},
                     {u"personas"_s, QJsonArray{brainPersona(u"p-ai"_s, u"Head of Growth"_s, u"Head of Growth"_s,
                                                             QJsonArray{u"Champion"_s})}}}}};
}

// Builds one "data:" line of an event stream. Compact JSON escapes line breaks inside the text, so
// the message can't spill over onto a second line. No blank line follows, so a reader has to take
// each line as a message of its own.
QByteArray brainSseDelta(const QString &text)
{
    return "data: "
        + QJsonDocument(QJsonObject{{u"type"_s, u"text_delta"_s}, {u"delta"_s, text}}).toJson(QJsonDocument::Compact)
        + "\r\n";
}

} // namespace

void registerBrainRoutes(SampleServer &server, SampleData &data)
{
    // Runs before the routes are added, so the first request already finds the seeded records.
    seedBrain(data);

    server.handleSignedIn("GET", u"/leads/user-icps/"_s, [&data](const RecordedRequest &, int) {
        QJsonArray list;
        // value() hands out a copy and adds no collection if there is none; the answer is then an
        // empty array. The list is sent whole, without paging.
        for (const QJsonObject &icp : data.collections.value(kBrainIcps).records)
            list.append(icp);
        return Answer::json(list);
    });
    server.handleSignedIn("POST", u"/leads/user-icps/"_s, [&data](const RecordedRequest &request, int) {
        QJsonObject icp = request.jsonObject();
        // A body copied from an existing profile would bring that profile's id along; dropping it
        // lets the post count as a new record. The other keys are stored as sent.
        icp.remove(u"id"_s);
        return Answer::json(data.collections[kBrainIcps].insert(icp), 201);
    });
    server.handleSignedIn("PATCH", u"/leads/user-icps/*/"_s, [&data](const RecordedRequest &request, int) {
        SampleCollection &icps = data.collections[kBrainIcps];
        // The target is looked up before the default flags are touched, so an unknown id can't
        // leave the list without a default.
        const auto found = icps.find(brainIdAt(request));
        if (!found)
            return Answer::notFound();
        const QJsonObject changes = request.jsonObject();
        // Making one profile the default first clears the flag on each profile, the target
        // included; the merge below sets it again on the target. Sending false, or leaving the key
        // out, does not touch the others.
        if (changes.value(u"is_default"_s).toBool()) {
            for (QJsonObject other : icps.records) {
                other.insert(u"is_default"_s, false);
                icps.replace(other.value(u"id"_s).toInt(), other);
            }
        }
        // Read again because the loop above may have rewritten this record. The dereference rests
        // on the check at the top and on nothing in between removing records.
        QJsonObject updated = *icps.find(brainIdAt(request));
        // The merge covers top-level keys only. A body of {"data": {"hq": []}} replaces the whole
        // "data" object, so a client has to send that part complete.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            updated.insert(it.key(), it.value());
        icps.replace(brainIdAt(request), updated);
        return Answer::json(updated);
    });
    server.handleSignedIn("DELETE", u"/leads/user-icps/*/"_s, [&data](const RecordedRequest &request, int) {
        // Deleting the same id a second time answers not found.
        return data.collections[kBrainIcps].remove(brainIdAt(request)) ? Answer::noContent() : Answer::notFound();
    });
    // The body is not read. This path differs from the wildcard ones above by method as well, so
    // "generate" is not taken for an id.
    server.handleSignedIn("POST", u"/leads/user-icps/generate/"_s, [](const RecordedRequest &, int) {
        return Answer::json(brainProposal(u"AI-drafted ICP"_s));
    });
    server.handleSignedIn("POST", u"/leads/user-icps/questionnaire/"_s, [](const RecordedRequest &request, int) {
        // Without an industry the question is still sent, with a gap where the name would be. The
        // two questions differ in shape: the first has options and a hint, the second is free text
        // with neither.
        const QString industry = request.jsonObject().value(u"industry"_s).toString();
        return Answer::json(QJsonObject{
            {u"questions"_s,
             QJsonArray{QJsonObject{{u"id"_s, u"segments"_s},
                                    {u"question"_s, u"Which segments of %1 do you serve?"_s.arg(industry)},
                                    {u"hint"_s, u"Pick all that apply"_s},
                                    {u"type"_s, u"multiselect"_s},
                                    {u"options"_s, QJsonArray{u"SMB"_s, u"Mid-market"_s, u"Enterprise"_s}}},
                        QJsonObject{{u"id"_s, u"buyer"_s},
                                    {u"question"_s, u"Who signs the contract?"_s},
                                    {u"type"_s, u"text"_s}}}}});
    });
    // The answers are not evaluated; the profile's name is what tells this proposal from the other
    // route's.
    server.handleSignedIn("POST", u"/leads/user-icps/generate-from-questionnaire/"_s,
                          [](const RecordedRequest &, int) { return Answer::json(brainProposal(u"Questionnaire ICP"_s)); });

    // Lead plans: a regeneration changes the plan the next read shows.
    server.handleSignedIn("POST", u"/api/sdr/leads/*/regenerate-plan"_s, [&data](const RecordedRequest &request, int) {
        SampleCollection &leads = data.collections[kBrainLeads];
        const auto lead = leads.find(brainIdAt(request));
        if (!lead)
            return Answer::notFound();
        QJsonObject updated = *lead;
        // A lead without a plan gives an empty array, so its first regeneration yields a plan of
        // one step.
        QJsonArray plan = updated.value(u"lead_plan"_s).toArray();
        // Each call appends the same step again: a seeded plan of four steps has five after one
        // call and six after two.
        plan.append(u"Follow-up: send the recording of a similar demo"_s);
        updated.insert(u"lead_plan"_s, plan);
        leads.replace(brainIdAt(request), updated);
        // The answer says "queued", but the longer plan is already stored by the time it is sent.
        return Answer::json(QJsonObject{{u"status"_s, u"queued"_s}});
    });

    server.handleSignedIn("GET", u"/api/sdr/stage-prompts"_s, [](const RecordedRequest &, int) {
        return Answer::json(QJsonObject{{u"OPENING"_s, u"Open with a genuine observation about their recent work."_s},
                                        {u"PITCH"_s, u"Connect their goal to one concrete outcome we deliver."_s},
                                        {u"FOLLOW_UP"_s, u"Follow up once after four days with a short, useful nudge."_s}});
    });
    server.handleSignedIn("POST", u"/api/sdr/stage-prompts/preview"_s, [](const RecordedRequest &request, int) {
        const QString stage = request.jsonObject().value(u"stage"_s).toString();
        // The stage is put in lower case, so "PITCH" gives "Sample pitch message: ...". It is not
        // compared with the known stages, so other text is echoed as well.
        return Answer::json(QJsonObject{
            {u"preview"_s, u"Sample %1 message: Hi Alex, saw your team is hiring SDRs — curious how you keep pipeline steady?"_s
                               .arg(stage.toLower())}});
    });
    // The same five phrases come back whatever the request asks for.
    server.handleSignedIn("POST", u"/api/sdr/agents/generate-text"_s, [](const RecordedRequest &, int) {
        return Answer::json(QJsonObject{{u"items"_s, QJsonArray{u"pricing"_s, u"send a proposal"_s, u"contract"_s,
                                                               u"our CEO wants to see this"_s, u"competitor"_s}}});
    });
    server.handleSignedIn("POST", u"/api/rag/upload"_s, [](const RecordedRequest &request, int) {
        const loopback::MultipartPart *file = request.part(u"file");
        // A missing part and an empty file are refused alike. The content is otherwise unused, and
        // the chunk count is 3 for a file of whatever size.
        if (!file || file->data.isEmpty())
            return Answer::detail(400, u"No file"_s);
        return Answer::json(QJsonObject{{u"status"_s, u"indexed"_s}, {u"chunks"_s, 3}}, 201);
    });
    server.handleSignedIn("POST", u"/api/rag/agents/*/crawl-url"_s, [](const RecordedRequest &request, int) {
        const loopback::MultipartPart *url = request.part(u"url");
        if (!url || !url->data.startsWith("http"))
            return Answer::detail(400, u"Not a web address"_s);
        return Answer::json(QJsonObject{{u"status"_s, u"crawled"_s}, {u"pages"_s, 4}});
    });

    // The onboarding requests carry no bearer token.
    server.handle("POST", u"/onboarding/kickoff"_s, [](const RecordedRequest &request) {
        // The domain is echoed in the greeting, which shows that the request's body arrived; a
        // missing one leaves a gap in the sentence.
        const QString domain = request.jsonObject().value(u"company_domain"_s).toString();
        return Answer::json(QJsonObject{
            {u"greeting"_s, u"Hi! I'm Lunqis. I looked at %1 — you sell sales automation to B2B teams. Let's sharpen that."_s.arg(domain)},
            {u"follow_up_questions"_s, QJsonArray{u"Who is our ideal buyer?"_s, u"What makes us different?"_s,
                                                  u"Which objections do we hear most?"_s}}});
    });
    server.handle("POST", u"/onboarding/chat"_s, [](const RecordedRequest &) {
        const QByteArray cafe = brainSseDelta(u"Your buyers are heads of sales at growing SaaS firms — think café-sized teams "_s);
        // The JSON is written as UTF-8, where "é" is the bytes C3 A9. indexOf finds C3, and adding
        // 1 cuts right after it. If the text above loses its "é", indexOf gives -1, the split
        // becomes 0 and the first piece is empty.
        const qsizetype split = cafe.indexOf("\xC3\xA9") + 1; // inside the two bytes of "é"
        // The second message arrives as two pieces, cut inside a character and inside a line, so a
        // reader must collect bytes up to the line end before decoding them. The lone line break
        // gives an empty line to skip, and the "done" message closes the chat.
        return Answer::stream({brainSseDelta(u"Great question. "_s), cafe.left(split), cafe.mid(split),
                               brainSseDelta(u"that need pipeline without hiring."_s), "\r\n",
                               "data: {\"type\":\"done\"}\r\n"},
                              60ms);
    });
    server.handle("POST", u"/onboarding/finalize"_s, [](const RecordedRequest &request) {
        const QString domain = request.jsonObject().value(u"company_domain"_s).toString();
        // Sections are an array here, in order and each with its key, whereas a seeded agent's
        // knowledge base holds them as an object beside section_order. The profile has a text id
        // and is not put into the stored profiles. Only the domain comes from the request.
        return Answer::json(QJsonObject{
            {u"sections"_s,
             QJsonArray{QJsonObject{{u"key"_s, u"company_overview"_s}, {u"title"_s, u"Company overview"_s},
                                    {u"body_md"_s, u"Sales automation for B2B teams on LinkedIn."_s}},
                        QJsonObject{{u"key"_s, u"ideal_buyer"_s}, {u"title"_s, u"Ideal buyer"_s},
                                    {u"body_md"_s, u"Heads of sales at SaaS companies with 20–200 people."_s}},
                        QJsonObject{{u"key"_s, u"differentiators"_s}, {u"title"_s, u"Differentiators"_s},
                                    {u"body_md"_s, u"Works inside LinkedIn, hands warm replies to a human."_s}}}},
            {u"company_name"_s, u"Sample Company"_s},
            {u"company_domain"_s, domain},
            {u"icps"_s, QJsonArray{QJsonObject{{u"id"_s, u"onboarding-1"_s}, {u"name"_s, u"Growing SaaS sales teams"_s}}}}});
    });
}
