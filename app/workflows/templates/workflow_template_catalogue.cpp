// The built-in workflow templates, in catalogue order. Keys stand in the
// order the backend receives them; every number is whole except the
// viewport's zoom and one temperature.

#include "app/workflows/templates/workflow_template_model.h"

using namespace Qt::StringLiterals;
using platform::OrderedJsonArray;
using platform::OrderedJsonObject;

namespace {

OrderedJsonObject workflowTemplateNode(const QString &id, const QString &type, const QString &label, int x, int y)
{
    OrderedJsonObject node;
    node.insert(u"frontend_id", id);
    node.insert(u"node_type", type);
    node.insert(u"label", label);
    node.insert(u"pos_x", qint64(x));
    node.insert(u"pos_y", qint64(y));
    return node;
}

OrderedJsonObject workflowTemplateEdge(const QString &source, const QString &target, const QString &label)
{
    OrderedJsonObject edge;
    edge.insert(u"source", source);
    edge.insert(u"target", target);
    edge.insert(u"label", label);
    return edge;
}

WorkflowTemplateModel workflowTemplate1()
{
    WorkflowTemplateModel t;
    t.id = u"meeting_prep_brief"_s;
    t.name = u"Vessary — Constant orbit & data transmission"_s;
    t.description = u"Orbits your calendar, scouring the web to transmit vital intelligence before every meeting. Enriches attendees via Apollo, fetches news, generates AI talking points."_s;
    t.category = u"Leads"_s;
    t.emoji = u"📋"_s;
    t.steps = {u"Trigger when a new meeting is scheduled"_s,
               u"Enrich attendees via Apollo"_s,
               u"Fetch company news & generate AI talking points"_s,
               u"Wait 5 minutes"_s,
               u"Email the full prep brief to the meeting organizer"_s};
    t.nodes.append(workflowTemplateNode(u"t1"_s, u"trigger"_s, u"Meeting Scheduled"_s, 300, 80)
                       .insert(u"trigger_model"_s, u"lead.MeetingScheduler"_s)
                       .insert(u"trigger_event"_s, u"create"_s)
                       .insert(u"trigger_fields"_s, OrderedJsonArray{}));
    t.nodes.append(workflowTemplateNode(u"prep"_s, u"action"_s, u"Enrich Contacts, News & AI Talking Points"_s, 300, 240)
                       .insert(u"action_type"_s, u"meeting_prep"_s));
    t.nodes.append(workflowTemplateNode(u"d1"_s, u"delay"_s, u"Wait 5 Minutes"_s, 300, 400)
                       .insert(u"delay_amount"_s, qint64(5))
                       .insert(u"delay_unit"_s, u"minutes"_s));
    t.nodes.append(workflowTemplateNode(u"email1"_s, u"email"_s, u"Email Prep Brief to Rep"_s, 300, 560)
                       .insert(u"email_to"_s, u"{{organizer__email}}"_s)
                       .insert(u"email_subject"_s, u"📋 Meeting Prep: {{event_title}} · {{meeting_date}} · {{meeting_slot}}"_s)
                       .insert(u"email_body_html"_s, u"<p>{{contacts_html}}</p><p>{{talking_points_html}}</p><p>{{news_html}}</p>"_s));
    t.edges = {workflowTemplateEdge(u"t1"_s, u"prep"_s, u""_s),
               workflowTemplateEdge(u"prep"_s, u"d1"_s, u""_s),
               workflowTemplateEdge(u"d1"_s, u"email1"_s, u""_s)};
    t.isPopular = true;
    t.tags = {u"meeting"_s, u"prep"_s, u"brief"_s, u"apollo"_s, u"contact"_s, u"company"_s, u"enrichment"_s, u"ai"_s, u"news"_s, u"crm"_s};
    return t;
}

WorkflowTemplateModel workflowTemplate2()
{
    WorkflowTemplateModel t;
    t.id = u"form_submitted_email_series"_s;
    t.name = u"Send an email series when a form is submitted"_s;
    t.description = u"New lead from online source → immediate welcome email → 3 days → nurture email."_s;
    t.category = u"Leads"_s;
    t.emoji = u"📨"_s;
    t.steps = {u"Trigger when a new lead is created from an online source"_s,
               u"Send a welcome email immediately"_s,
               u"Wait 3 days"_s,
               u"Send a follow-up nurture email"_s};
    t.nodes.append(workflowTemplateNode(u"t1"_s, u"trigger"_s, u"New Lead Created"_s, 100, 80)
                       .insert(u"trigger_model"_s, u"lead.DynamicDataRecord"_s)
                       .insert(u"trigger_event"_s, u"create"_s)
                       .insert(u"trigger_fields"_s, OrderedJsonArray{}));
    t.nodes.append(workflowTemplateNode(u"c1"_s, u"condition"_s, u"Source is Online?"_s, 100, 220)
                       .insert(u"condition_logic"_s, u"AND"_s)
                       .insert(u"condition_filters"_s, OrderedJsonArray{OrderedJsonObject{{u"field"_s, u"source"_s}, {u"operator"_s, u"in"_s}, {u"value"_s, u"Web,Online,Form,Website,Landing Page"_s}}}));
    t.nodes.append(workflowTemplateNode(u"e1"_s, u"email"_s, u"Send Welcome Email"_s, 100, 360)
                       .insert(u"email_to"_s, u"{{email}}"_s)
                       .insert(u"email_subject"_s, u"Thanks for reaching out, {{name}}!"_s)
                       .insert(u"email_body_html"_s, u"<p>Hi {{name}},</p><p>Thank you for getting in touch! We've received your submission and are excited to connect.</p><p>Best,<br>The Team</p>"_s));
    t.nodes.append(workflowTemplateNode(u"d1"_s, u"delay"_s, u"Wait 3 Days"_s, 100, 500)
                       .insert(u"delay_amount"_s, qint64(3))
                       .insert(u"delay_unit"_s, u"days"_s));
    t.nodes.append(workflowTemplateNode(u"e2"_s, u"email"_s, u"Send Nurture Email"_s, 100, 640)
                       .insert(u"email_to"_s, u"{{email}}"_s)
                       .insert(u"email_subject"_s, u"Something helpful for you, {{name}}"_s)
                       .insert(u"email_body_html"_s, u"<p>Hi {{name}},</p><p>We wanted to share something helpful.</p><p>Cheers,<br>The Team</p>"_s));
    t.nodes.append(workflowTemplateNode(u"end1"_s, u"end"_s, u"End"_s, 100, 780));
    t.nodes.append(workflowTemplateNode(u"end_skip"_s, u"end"_s, u"End — Not Online Source"_s, 380, 220));
    t.edges = {workflowTemplateEdge(u"t1"_s, u"c1"_s, u""_s),
               workflowTemplateEdge(u"c1"_s, u"e1"_s, u"true"_s),
               workflowTemplateEdge(u"c1"_s, u"end_skip"_s, u"false"_s),
               workflowTemplateEdge(u"e1"_s, u"d1"_s, u""_s),
               workflowTemplateEdge(u"d1"_s, u"e2"_s, u""_s),
               workflowTemplateEdge(u"e2"_s, u"end1"_s, u""_s)};
    t.isPopular = false;
    t.tags = {u"lead"_s, u"form"_s, u"email"_s, u"nurture"_s, u"series"_s};
    return t;
}

WorkflowTemplateModel workflowTemplate3()
{
    WorkflowTemplateModel t;
    t.id = u"drip_campaign_customers"_s;
    t.name = u"Send 4-email drip campaign to customers"_s;
    t.description = u"Sends NPS/feedback survey drip to contacts once they become customers — four emails spaced 90 days apart."_s;
    t.category = u"Contacts"_s;
    t.emoji = u"📨"_s;
    t.steps = {u"Trigger when a contact's stage is set to customer"_s,
               u"Wait 90 days → Send survey email 1"_s,
               u"Wait 90 days → Send survey email 2"_s,
               u"Wait 90 days → Send check-in email 3"_s,
               u"Wait 90 days → Send final NPS survey email 4"_s};
    t.nodes.append(workflowTemplateNode(u"t1"_s, u"trigger"_s, u"Contact Stage → Customer"_s, 100, 80)
                       .insert(u"trigger_model"_s, u"lead.Contact"_s)
                       .insert(u"trigger_event"_s, u"update"_s)
                       .insert(u"trigger_fields"_s, OrderedJsonArray{u"stage"_s}));
    t.nodes.append(workflowTemplateNode(u"c1"_s, u"condition"_s, u"Stage is Customer?"_s, 100, 220)
                       .insert(u"condition_logic"_s, u"AND"_s)
                       .insert(u"condition_filters"_s, OrderedJsonArray{OrderedJsonObject{{u"field"_s, u"stage"_s}, {u"operator"_s, u"eq"_s}, {u"value"_s, u"customer"_s}}}));
    t.nodes.append(workflowTemplateNode(u"d1"_s, u"delay"_s, u"Wait 90 Days"_s, 100, 360)
                       .insert(u"delay_amount"_s, qint64(90))
                       .insert(u"delay_unit"_s, u"days"_s));
    t.nodes.append(workflowTemplateNode(u"e1"_s, u"email"_s, u"Email 1 — Customer Survey"_s, 100, 500)
                       .insert(u"email_to"_s, u"{{email}}"_s)
                       .insert(u"email_subject"_s, u"We'd love your feedback, {{name}}!"_s)
                       .insert(u"email_body_html"_s, u"<p>Hi {{name}},</p><p>We hope you've been enjoying our service! Could you take 2 minutes to fill out our quick survey?</p><p><a href=\"#\">👉 Take the Survey</a></p><p>Thank you,<br>The Team</p>"_s));
    t.nodes.append(workflowTemplateNode(u"d2"_s, u"delay"_s, u"Wait 90 Days"_s, 100, 640)
                       .insert(u"delay_amount"_s, qint64(90))
                       .insert(u"delay_unit"_s, u"days"_s));
    t.nodes.append(workflowTemplateNode(u"e2"_s, u"email"_s, u"Email 2 — Check In"_s, 100, 780)
                       .insert(u"email_to"_s, u"{{email}}"_s)
                       .insert(u"email_subject"_s, u"Checking in, {{name}}"_s)
                       .insert(u"email_body_html"_s, u"<p>Hi {{name}},</p><p>It's been a while since we last heard from you. We'd love to know how things are going.</p><p><a href=\"#\">👉 Share Your Feedback</a></p><p>Thanks,<br>The Team</p>"_s));
    t.nodes.append(workflowTemplateNode(u"d3"_s, u"delay"_s, u"Wait 90 Days"_s, 100, 920)
                       .insert(u"delay_amount"_s, qint64(90))
                       .insert(u"delay_unit"_s, u"days"_s));
    t.nodes.append(workflowTemplateNode(u"e3"_s, u"email"_s, u"Email 3 — Feedback Request"_s, 100, 1060)
                       .insert(u"email_to"_s, u"{{email}}"_s)
                       .insert(u"email_subject"_s, u"A quick thought, {{name}}?"_s)
                       .insert(u"email_body_html"_s, u"<p>Hi {{name}},</p><p>We just wanted to check in. If you have a moment, we'd appreciate your thoughts.</p><p><a href=\"#\">👉 Give Feedback</a></p><p>Warm regards,<br>The Team</p>"_s));
    t.nodes.append(workflowTemplateNode(u"d4"_s, u"delay"_s, u"Wait 90 Days"_s, 100, 1200)
                       .insert(u"delay_amount"_s, qint64(90))
                       .insert(u"delay_unit"_s, u"days"_s));
    t.nodes.append(workflowTemplateNode(u"e4"_s, u"email"_s, u"Email 4 — NPS Survey"_s, 100, 1340)
                       .insert(u"email_to"_s, u"{{email}}"_s)
                       .insert(u"email_subject"_s, u"One quick question, {{name}}"_s)
                       .insert(u"email_body_html"_s, u"<p>Hi {{name}},</p><p>On a scale of 0–10, how likely are you to recommend us to a friend or colleague?</p><p><a href=\"#\">👉 Answer in 30 seconds</a></p><p>Best,<br>The Team</p>"_s));
    t.nodes.append(workflowTemplateNode(u"end1"_s, u"end"_s, u"End"_s, 100, 1480));
    t.nodes.append(workflowTemplateNode(u"end_skip"_s, u"end"_s, u"End — Not Customer"_s, 380, 220));
    t.edges = {workflowTemplateEdge(u"t1"_s, u"c1"_s, u""_s),
               workflowTemplateEdge(u"c1"_s, u"d1"_s, u"true"_s),
               workflowTemplateEdge(u"c1"_s, u"end_skip"_s, u"false"_s),
               workflowTemplateEdge(u"d1"_s, u"e1"_s, u""_s),
               workflowTemplateEdge(u"e1"_s, u"d2"_s, u""_s),
               workflowTemplateEdge(u"d2"_s, u"e2"_s, u""_s),
               workflowTemplateEdge(u"e2"_s, u"d3"_s, u""_s),
               workflowTemplateEdge(u"d3"_s, u"e3"_s, u""_s),
               workflowTemplateEdge(u"e3"_s, u"d4"_s, u""_s),
               workflowTemplateEdge(u"d4"_s, u"e4"_s, u""_s),
               workflowTemplateEdge(u"e4"_s, u"end1"_s, u""_s)};
    t.isPopular = false;
    t.tags = {u"contact"_s, u"drip"_s, u"survey"_s, u"email"_s, u"nps"_s};
    return t;
}

WorkflowTemplateModel workflowTemplate4()
{
    WorkflowTemplateModel t;
    t.id = u"welcome_email_new_customer"_s;
    t.name = u"Send welcome email to new customers"_s;
    t.description = u"Fires when a contact's call_status becomes Answered, waits 5 minutes, then sends a welcome email."_s;
    t.category = u"Contacts"_s;
    t.emoji = u"👋"_s;
    t.steps = {u"Trigger when a contact's call status is updated to Answered"_s,
               u"Wait 5 minutes"_s,
               u"Send a welcome email"_s};
    t.nodes.append(workflowTemplateNode(u"t1"_s, u"trigger"_s, u"Contact Call Status → Answered"_s, 100, 80)
                       .insert(u"trigger_model"_s, u"lead.Contact"_s)
                       .insert(u"trigger_event"_s, u"update"_s)
                       .insert(u"trigger_fields"_s, OrderedJsonArray{u"call_status"_s}));
    t.nodes.append(workflowTemplateNode(u"c1"_s, u"condition"_s, u"Call Answered?"_s, 100, 220)
                       .insert(u"condition_logic"_s, u"AND"_s)
                       .insert(u"condition_filters"_s, OrderedJsonArray{OrderedJsonObject{{u"field"_s, u"call_status"_s}, {u"operator"_s, u"eq"_s}, {u"value"_s, u"Answered"_s}}}));
    t.nodes.append(workflowTemplateNode(u"d1"_s, u"delay"_s, u"Wait 5 Minutes"_s, 100, 360)
                       .insert(u"delay_amount"_s, qint64(5))
                       .insert(u"delay_unit"_s, u"minutes"_s));
    t.nodes.append(workflowTemplateNode(u"e1"_s, u"email"_s, u"Send Welcome Email"_s, 100, 500)
                       .insert(u"email_to"_s, u"{{email}}"_s)
                       .insert(u"email_subject"_s, u"Welcome, {{name}}! 🎉 You're now a customer"_s)
                       .insert(u"email_body_html"_s, u"<p>Hi {{name}},</p><p>Welcome aboard! We're thrilled to have you as a customer.</p><ul><li>✅ Dedicated support whenever you need it</li><li>✅ Regular updates and new features</li><li>✅ A team that genuinely cares about your success</li></ul><p>Warmly,<br>The Team</p>"_s));
    t.nodes.append(workflowTemplateNode(u"end1"_s, u"end"_s, u"End"_s, 100, 640));
    t.nodes.append(workflowTemplateNode(u"end_skip"_s, u"end"_s, u"End — Not Answered"_s, 380, 220));
    t.edges = {workflowTemplateEdge(u"t1"_s, u"c1"_s, u""_s),
               workflowTemplateEdge(u"c1"_s, u"d1"_s, u"true"_s),
               workflowTemplateEdge(u"c1"_s, u"end_skip"_s, u"false"_s),
               workflowTemplateEdge(u"d1"_s, u"e1"_s, u""_s),
               workflowTemplateEdge(u"e1"_s, u"end1"_s, u""_s)};
    t.isPopular = false;
    t.tags = {u"contact"_s, u"welcome"_s, u"email"_s, u"onboarding"_s, u"customer"_s};
    return t;
}

WorkflowTemplateModel workflowTemplate5()
{
    WorkflowTemplateModel t;
    t.id = u"closed_won_lookalike_campaign"_s;
    t.name = u"Pallumi — Lookalike Outbound Agent"_s;
    t.description = u"Deal hits CLOSED_WON → Apollo finds lookalike companies → identifies buying committee → OpenAI crafts personalised email + LinkedIn message → sends both."_s;
    t.category = u"Deals"_s;
    t.emoji = u"🎯"_s;
    t.steps = {u"Trigger when a deal stage is updated to Closed Won"_s,
               u"Analyse deal & find lookalike buying committee via Apollo"_s,
               u"OpenAI crafts personalised email + LinkedIn message"_s,
               u"Wait 2 minutes"_s,
               u"Send personalised email to committee member"_s,
               u"Wait 1 hour"_s,
               u"Send LinkedIn message to committee member"_s};
    t.nodes.append(workflowTemplateNode(u"t1"_s, u"trigger"_s, u"Deal Stage Updated"_s, 300, 80)
                       .insert(u"trigger_model"_s, u"lead.DealsAndOpportunity"_s)
                       .insert(u"trigger_event"_s, u"update"_s)
                       .insert(u"trigger_fields"_s, OrderedJsonArray{u"deal_stage"_s}));
    t.nodes.append(workflowTemplateNode(u"c1"_s, u"condition"_s, u"Is Closed Won?"_s, 300, 220)
                       .insert(u"condition_logic"_s, u"AND"_s)
                       .insert(u"condition_filters"_s, OrderedJsonArray{OrderedJsonObject{{u"field"_s, u"deal_stage"_s}, {u"operator"_s, u"eq"_s}, {u"value"_s, u"CLOSED_WON"_s}}}));
    t.nodes.append(workflowTemplateNode(u"enrich1"_s, u"action"_s, u"Analyse Deal & Find Lookalike Buying Committee"_s, 300, 380)
                       .insert(u"action_type"_s, u"closed_won_lookalike"_s));
    t.nodes.append(workflowTemplateNode(u"d1"_s, u"delay"_s, u"Wait 2 Minutes"_s, 300, 540)
                       .insert(u"delay_amount"_s, qint64(2))
                       .insert(u"delay_unit"_s, u"minutes"_s));
    t.nodes.append(workflowTemplateNode(u"email1"_s, u"email"_s, u"Send Personalised Email to Committee Member"_s, 300, 700)
                       .insert(u"email_to"_s, u"{{committee_email}}"_s)
                       .insert(u"email_subject"_s, u"{{crafted_email_subject}}"_s)
                       .insert(u"email_body_html"_s, u"{{crafted_email_body_html}}"_s));
    t.nodes.append(workflowTemplateNode(u"d2"_s, u"delay"_s, u"Wait 1 Hour"_s, 300, 860)
                       .insert(u"delay_amount"_s, qint64(1))
                       .insert(u"delay_unit"_s, u"hours"_s));
    t.nodes.append(workflowTemplateNode(u"li1"_s, u"send_linkedin_message"_s, u"Send LinkedIn Message to Committee Member"_s, 300, 1020)
                       .insert(u"linkedin_message_to"_s, u"{{committee_linkedin_url}}"_s)
                       .insert(u"linkedin_message_text"_s, u"{{crafted_linkedin_message}}"_s));
    t.nodes.append(workflowTemplateNode(u"end1"_s, u"end"_s, u"End"_s, 300, 1180));
    t.nodes.append(workflowTemplateNode(u"end_skip"_s, u"end"_s, u"End (Not Closed Won)"_s, 580, 340));
    t.edges = {workflowTemplateEdge(u"t1"_s, u"c1"_s, u""_s),
               workflowTemplateEdge(u"c1"_s, u"enrich1"_s, u"true"_s),
               workflowTemplateEdge(u"c1"_s, u"end_skip"_s, u"false"_s),
               workflowTemplateEdge(u"enrich1"_s, u"d1"_s, u""_s),
               workflowTemplateEdge(u"d1"_s, u"email1"_s, u""_s),
               workflowTemplateEdge(u"email1"_s, u"d2"_s, u""_s),
               workflowTemplateEdge(u"d2"_s, u"li1"_s, u""_s),
               workflowTemplateEdge(u"li1"_s, u"end1"_s, u""_s)};
    t.isPopular = true;
    t.tags = {u"deals"_s, u"closed won"_s, u"lookalike"_s, u"apollo"_s, u"ai"_s, u"linkedin"_s, u"email"_s, u"buying committee"_s, u"outreach"_s};
    return t;
}

WorkflowTemplateModel workflowTemplate6()
{
    WorkflowTemplateModel t;
    t.id = u"deal_created_assign_task"_s;
    t.name = u"Create and assign tasks when a new deal is created"_s;
    t.description = u"On deal creation: creates a high-priority task, assigns round-robin, updates deal stage, waits 3 days, sends follow-up email, then advances stage to OUTREACH_STARTED."_s;
    t.category = u"Deals"_s;
    t.emoji = u"🤝"_s;
    t.steps = {u"Trigger when a new deal is created"_s,
               u"Create a follow-up task and assign to deal owner"_s,
               u"Update deal stage"_s,
               u"Wait 3 days → send follow-up email to deal contact"_s,
               u"Assign deal to team member (round robin)"_s,
               u"Update deal stage to Outreach Started"_s};
    t.nodes.append(workflowTemplateNode(u"t1"_s, u"trigger"_s, u"New Deal Created"_s, 100, 80)
                       .insert(u"trigger_model"_s, u"lead.DealsAndOpportunity"_s)
                       .insert(u"trigger_event"_s, u"create"_s)
                       .insert(u"trigger_fields"_s, OrderedJsonArray{}));
    t.nodes.append(workflowTemplateNode(u"a1"_s, u"action"_s, u"Create Follow-up Task"_s, 100, 220)
                       .insert(u"action_type"_s, u"create_record"_s)
                       .insert(u"action_config"_s, OrderedJsonObject{{u"model"_s, u"lead.Task"_s}, {u"fields"_s, OrderedJsonObject{{u"title"_s, u"Follow up on new deal: {{deal_name}}"_s}, {u"task_type"_s, u"to-do"_s}, {u"priority"_s, u"high"_s}, {u"status"_s, u"in_progress"_s}}}}));
    t.nodes.append(workflowTemplateNode(u"as1"_s, u"action"_s, u"Assign Task to Deal Owner"_s, 100, 360)
                       .insert(u"action_type"_s, u"assign_member"_s)
                       .insert(u"action_config"_s, OrderedJsonObject{{u"assign_model"_s, u"lead.Task"_s}, {u"assign_strategy"_s, u"round_robin"_s}}));
    t.nodes.append(workflowTemplateNode(u"uf1"_s, u"action"_s, u"Update Deal — Mark In Progress"_s, 100, 500)
                       .insert(u"action_type"_s, u"update_field"_s)
                       .insert(u"action_config"_s, OrderedJsonObject{{u"model"_s, u"lead.DealsAndOpportunity"_s}, {u"field"_s, u"deal_stage"_s}, {u"value"_s, u"MEETING_SCHEDULED"_s}}));
    t.nodes.append(workflowTemplateNode(u"d1"_s, u"delay"_s, u"Wait 3 Days"_s, 100, 640)
                       .insert(u"delay_amount"_s, qint64(3))
                       .insert(u"delay_unit"_s, u"days"_s));
    t.nodes.append(workflowTemplateNode(u"e1"_s, u"email"_s, u"Send Follow-up Email"_s, 100, 780)
                       .insert(u"email_to"_s, u"{{email}}"_s)
                       .insert(u"email_subject"_s, u"Following up on {{deal_name}}"_s)
                       .insert(u"email_body_html"_s, u"<p>Hi,</p><p>Following up on <strong>{{deal_name}}</strong>.</p><ul><li>Stage: {{deal_stage}}</li><li>Amount: {{deal_amount}}</li><li>Pipeline: {{pipeline}}</li></ul><p>Best regards,<br>The Team</p>"_s));
    t.nodes.append(workflowTemplateNode(u"as2"_s, u"action"_s, u"Assign Deal Round-Robin"_s, 100, 920)
                       .insert(u"action_type"_s, u"assign_member"_s)
                       .insert(u"action_config"_s, OrderedJsonObject{{u"assign_model"_s, u"lead.DealsAndOpportunity"_s}, {u"assign_strategy"_s, u"round_robin"_s}}));
    t.nodes.append(workflowTemplateNode(u"uf2"_s, u"action"_s, u"Update Deal Stage → Outreach Started"_s, 100, 1060)
                       .insert(u"action_type"_s, u"update_field"_s)
                       .insert(u"action_config"_s, OrderedJsonObject{{u"model"_s, u"lead.DealsAndOpportunity"_s}, {u"field"_s, u"deal_stage"_s}, {u"value"_s, u"OUTREACH_STARTED"_s}}));
    t.nodes.append(workflowTemplateNode(u"end1"_s, u"end"_s, u"End"_s, 100, 1200));
    t.edges = {workflowTemplateEdge(u"t1"_s, u"a1"_s, u""_s),
               workflowTemplateEdge(u"a1"_s, u"as1"_s, u""_s),
               workflowTemplateEdge(u"as1"_s, u"uf1"_s, u""_s),
               workflowTemplateEdge(u"uf1"_s, u"d1"_s, u""_s),
               workflowTemplateEdge(u"d1"_s, u"e1"_s, u""_s),
               workflowTemplateEdge(u"e1"_s, u"as2"_s, u""_s),
               workflowTemplateEdge(u"as2"_s, u"uf2"_s, u""_s),
               workflowTemplateEdge(u"uf2"_s, u"end1"_s, u""_s)};
    t.isPopular = true;
    t.tags = {u"deals"_s, u"tasks"_s, u"assign"_s, u"automation"_s};
    return t;
}

WorkflowTemplateModel workflowTemplate7()
{
    WorkflowTemplateModel t;
    t.id = u"meeting_reminder_sequence"_s;
    t.name = u"Automated Meeting Reminder Sequence"_s;
    t.description = u"Three precision-timed reminder emails: 1 day, 1 hour, and 5 minutes before meeting. Aborts if meeting cancelled at any stage."_s;
    t.category = u"Meetings"_s;
    t.emoji = u"⏰"_s;
    t.steps = {u"Trigger when a new meeting is scheduled"_s,
               u"Check meeting status is SCHEDULED"_s,
               u"Wait until 24 hours before → send 1-day reminder"_s,
               u"Re-verify status → wait until 1 hour before → send 1-hour reminder"_s,
               u"Re-verify status → wait until 5 minutes before → send final reminder"_s};
    t.nodes.append(workflowTemplateNode(u"t1"_s, u"trigger"_s, u"Meeting Scheduled"_s, 300, 80)
                       .insert(u"trigger_model"_s, u"lead.MeetingScheduler"_s)
                       .insert(u"trigger_event"_s, u"create"_s)
                       .insert(u"trigger_fields"_s, OrderedJsonArray{}));
    t.nodes.append(workflowTemplateNode(u"c_sched"_s, u"condition"_s, u"Is Meeting Scheduled?"_s, 300, 240)
                       .insert(u"condition_logic"_s, u"AND"_s)
                       .insert(u"condition_filters"_s, OrderedJsonArray{OrderedJsonObject{{u"field"_s, u"status"_s}, {u"operator"_s, u"eq"_s}, {u"value"_s, u"SCHEDULED"_s}}}));
    t.nodes.append(workflowTemplateNode(u"d_day"_s, u"delay"_s, u"Wait Until 1 Day Before Meeting"_s, 300, 400)
                       .insert(u"delay_type"_s, u"before_field"_s)
                       .insert(u"delay_reference_field"_s, u"start"_s)
                       .insert(u"delay_amount"_s, qint64(1))
                       .insert(u"delay_unit"_s, u"days"_s));
    t.nodes.append(workflowTemplateNode(u"c_day"_s, u"condition"_s, u"Still Scheduled? (24h Check)"_s, 300, 560)
                       .insert(u"condition_logic"_s, u"AND"_s)
                       .insert(u"condition_filters"_s, OrderedJsonArray{OrderedJsonObject{{u"field"_s, u"status"_s}, {u"operator"_s, u"eq"_s}, {u"value"_s, u"SCHEDULED"_s}}}));
    t.nodes.append(workflowTemplateNode(u"email_day"_s, u"email"_s, u"Send 1-Day Reminder"_s, 300, 720)
                       .insert(u"email_to"_s, u"{{organizer_email}}"_s)
                       .insert(u"email_subject"_s, u"⏰ Tomorrow: {{event_title}} at {{meeting_slot}}"_s)
                       .insert(u"email_body_html"_s, u"<p>Hi,</p><p>Reminder: <strong>{{event_title}}</strong> is tomorrow at {{meeting_slot}} ({{time_zone}}).</p><p>Duration: {{time_duration}} min · Attendees: {{attendees}}</p><p><a href=\"{{google_meet_link}}\">🎥 Join Google Meet</a></p>"_s));
    t.nodes.append(workflowTemplateNode(u"d_hour"_s, u"delay"_s, u"Wait Until 1 Hour Before Meeting"_s, 300, 880)
                       .insert(u"delay_type"_s, u"before_field"_s)
                       .insert(u"delay_reference_field"_s, u"start"_s)
                       .insert(u"delay_amount"_s, qint64(1))
                       .insert(u"delay_unit"_s, u"hours"_s));
    t.nodes.append(workflowTemplateNode(u"c_hour"_s, u"condition"_s, u"Still Scheduled? (1h Check)"_s, 300, 1040)
                       .insert(u"condition_logic"_s, u"AND"_s)
                       .insert(u"condition_filters"_s, OrderedJsonArray{OrderedJsonObject{{u"field"_s, u"status"_s}, {u"operator"_s, u"eq"_s}, {u"value"_s, u"SCHEDULED"_s}}}));
    t.nodes.append(workflowTemplateNode(u"email_hour"_s, u"email"_s, u"Send 1-Hour Reminder"_s, 300, 1200)
                       .insert(u"email_to"_s, u"{{organizer_email}}"_s)
                       .insert(u"email_subject"_s, u"⏰ 1 hour to go: {{event_title}}"_s)
                       .insert(u"email_body_html"_s, u"<p>Hi,</p><p><strong>{{event_title}}</strong> starts at {{meeting_slot}} — just 1 hour away.</p><p><a href=\"{{google_meet_link}}\">🎥 Join Google Meet Now</a></p>"_s));
    t.nodes.append(workflowTemplateNode(u"d_5min"_s, u"delay"_s, u"Wait Until 5 Minutes Before Meeting"_s, 300, 1360)
                       .insert(u"delay_type"_s, u"before_field"_s)
                       .insert(u"delay_reference_field"_s, u"start"_s)
                       .insert(u"delay_amount"_s, qint64(5))
                       .insert(u"delay_unit"_s, u"minutes"_s));
    t.nodes.append(workflowTemplateNode(u"c_5min"_s, u"condition"_s, u"Still Scheduled? (5min Check)"_s, 300, 1520)
                       .insert(u"condition_logic"_s, u"AND"_s)
                       .insert(u"condition_filters"_s, OrderedJsonArray{OrderedJsonObject{{u"field"_s, u"status"_s}, {u"operator"_s, u"eq"_s}, {u"value"_s, u"SCHEDULED"_s}}}));
    t.nodes.append(workflowTemplateNode(u"email_5min"_s, u"email"_s, u"Send 5-Minute Reminder"_s, 300, 1680)
                       .insert(u"email_to"_s, u"{{organizer_email}}"_s)
                       .insert(u"email_subject"_s, u"🔔 Starting NOW: {{event_title}}"_s)
                       .insert(u"email_body_html"_s, u"<p>Starting NOW in 5 minutes — <strong>{{event_title}}</strong> at {{meeting_slot}}.</p><p><a href=\"{{google_meet_link}}\">🎥 Join Now</a></p>"_s));
    t.nodes.append(workflowTemplateNode(u"end1"_s, u"end"_s, u"End — Reminders Sent"_s, 300, 1840));
    t.nodes.append(workflowTemplateNode(u"end_cancelled_sched"_s, u"end"_s, u"End — Not Scheduled"_s, 600, 240));
    t.nodes.append(workflowTemplateNode(u"end_cancelled_day"_s, u"end"_s, u"End — Cancelled Before 1-Day Reminder"_s, 600, 560));
    t.nodes.append(workflowTemplateNode(u"end_cancelled_hour"_s, u"end"_s, u"End — Cancelled Before 1-Hour Reminder"_s, 600, 1040));
    t.nodes.append(workflowTemplateNode(u"end_cancelled_5min"_s, u"end"_s, u"End — Cancelled Before 5-Min Reminder"_s, 600, 1520));
    t.edges = {workflowTemplateEdge(u"t1"_s, u"c_sched"_s, u""_s),
               workflowTemplateEdge(u"c_sched"_s, u"d_day"_s, u"true"_s),
               workflowTemplateEdge(u"c_sched"_s, u"end_cancelled_sched"_s, u"false"_s),
               workflowTemplateEdge(u"d_day"_s, u"c_day"_s, u""_s),
               workflowTemplateEdge(u"c_day"_s, u"email_day"_s, u"true"_s),
               workflowTemplateEdge(u"c_day"_s, u"end_cancelled_day"_s, u"false"_s),
               workflowTemplateEdge(u"email_day"_s, u"d_hour"_s, u""_s),
               workflowTemplateEdge(u"d_hour"_s, u"c_hour"_s, u""_s),
               workflowTemplateEdge(u"c_hour"_s, u"email_hour"_s, u"true"_s),
               workflowTemplateEdge(u"c_hour"_s, u"end_cancelled_hour"_s, u"false"_s),
               workflowTemplateEdge(u"email_hour"_s, u"d_5min"_s, u""_s),
               workflowTemplateEdge(u"d_5min"_s, u"c_5min"_s, u""_s),
               workflowTemplateEdge(u"c_5min"_s, u"email_5min"_s, u"true"_s),
               workflowTemplateEdge(u"c_5min"_s, u"end_cancelled_5min"_s, u"false"_s),
               workflowTemplateEdge(u"email_5min"_s, u"end1"_s, u""_s)};
    t.isPopular = true;
    t.tags = {u"meeting"_s, u"reminder"_s, u"email"_s, u"schedule"_s, u"organizer"_s, u"countdown"_s};
    return t;
}

WorkflowTemplateModel workflowTemplate8()
{
    WorkflowTemplateModel t;
    t.id = u"orvith_social_intelligence"_s;
    t.name = u"Orvith — Social Intelligence Agent"_s;
    t.description = u"Monitors LinkedIn engagement signals, adds lead via Drummel AI, generates personalised AI message, then sends a LinkedIn connection request."_s;
    t.category = u"LinkedIn"_s;
    t.emoji = u"🔭"_s;
    t.steps = {u"LinkedIn engagement detected"_s,
               u"Check if contact already exists in CRM"_s,
               u"Auto-create lead from LinkedIn profile"_s,
               u"Generate AI personalised connection message"_s,
               u"Wait (rate-limit buffer)"_s,
               u"Send personalised LinkedIn connection request"_s};
    t.nodes.append(workflowTemplateNode(u"t1"_s, u"trigger"_s, u"LinkedIn Signal Detected"_s, 300, 80)
                       .insert(u"trigger_model"_s, u"ai_sdr.LinkedInEngagement"_s)
                       .insert(u"trigger_event"_s, u"create"_s)
                       .insert(u"trigger_fields"_s, OrderedJsonArray{}));
    t.nodes.append(workflowTemplateNode(u"c_type"_s, u"condition"_s, u"Actionable Signal?"_s, 300, 240)
                       .insert(u"condition_logic"_s, u"AND"_s)
                       .insert(u"condition_filters"_s, OrderedJsonArray{OrderedJsonObject{{u"field"_s, u"engagement_type"_s}, {u"operator"_s, u"in"_s}, {u"value"_s, u"comment,like,profile_view,connection_request,reaction"_s}}}));
    t.nodes.append(workflowTemplateNode(u"lead1"_s, u"action"_s, u"Add Lead via Drummel"_s, 300, 400)
                       .insert(u"action_type"_s, u"orvith_add_lead"_s));
    t.nodes.append(workflowTemplateNode(u"gen1"_s, u"action"_s, u"Generate AI Message"_s, 300, 560)
                       .insert(u"action_type"_s, u"generate_ai_message"_s)
                       .insert(u"action_config"_s, OrderedJsonObject{{u"max_tokens"_s, qint64(150)}, {u"temperature"_s, 0.75}}));
    t.nodes.append(workflowTemplateNode(u"d1"_s, u"delay"_s, u"Rate-Limit Buffer"_s, 300, 720)
                       .insert(u"delay_amount"_s, qint64(1))
                       .insert(u"delay_unit"_s, u"minutes"_s));
    t.nodes.append(workflowTemplateNode(u"conn1"_s, u"send_linkedin_invite"_s, u"Send Connection Request"_s, 300, 880)
                       .insert(u"linkedin_invite_to"_s, u"{{person_linkedin_url}}"_s)
                       .insert(u"linkedin_invite_note"_s, u"{{generated_message}}"_s));
    t.nodes.append(workflowTemplateNode(u"end1"_s, u"end"_s, u"End — Invite Sent"_s, 300, 1040));
    t.nodes.append(workflowTemplateNode(u"end_no"_s, u"end"_s, u"End — Signal Skipped"_s, 600, 240));
    t.edges = {workflowTemplateEdge(u"t1"_s, u"c_type"_s, u""_s),
               workflowTemplateEdge(u"c_type"_s, u"lead1"_s, u"true"_s),
               workflowTemplateEdge(u"c_type"_s, u"end_no"_s, u"false"_s),
               workflowTemplateEdge(u"lead1"_s, u"gen1"_s, u""_s),
               workflowTemplateEdge(u"gen1"_s, u"d1"_s, u""_s),
               workflowTemplateEdge(u"d1"_s, u"conn1"_s, u""_s),
               workflowTemplateEdge(u"conn1"_s, u"end1"_s, u""_s)};
    t.isPopular = true;
    t.tags = {u"linkedin"_s, u"engagement"_s, u"crm"_s, u"ai"_s, u"outreach"_s, u"orvith"_s};
    return t;
}
} // namespace

QList<WorkflowTemplateModel> WorkflowTemplateModel::sampleTemplates()
{
    QList<WorkflowTemplateModel> all{workflowTemplate1(), workflowTemplate2(), workflowTemplate3(), workflowTemplate4(),
                                     workflowTemplate5(), workflowTemplate6(), workflowTemplate7(), workflowTemplate8()};
    for (WorkflowTemplateModel &t : all) {
        OrderedJsonObject viewport;
        viewport.insert(u"x", qint64(50));
        viewport.insert(u"y", qint64(50));
        viewport.insert(u"zoom", 0.85);
        t.viewport = viewport;
    }
    return all;
}
