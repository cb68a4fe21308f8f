/*
 * Derives what the gallery and the create request need from a template's constant data: a colour
 * from its category, a short trigger summary from its nodes, and the JSON body that creates the
 * draft. Nothing here changes the template.
 */
#include "app/workflows/templates/workflow_template_model.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

QColor workflowCategoryColor(const QString &category)
{
    // Lowered once, so "LinkedIn" and "linkedin" get the same colour; an empty or unknown category
    // falls through to the grey at the end.
    const QString lowered = category.toLower();
    if (lowered == u"contacts")
        return QColor(0xFF2196F3);
    if (lowered == u"deals")
        return QColor(0xFFFF9500);
    if (lowered == u"leads")
        return QColor(0xFF009056);
    if (lowered == u"linkedin")
        return QColor(0xFF0A66C2);
    if (lowered == u"meetings")
        return QColor(0xFF800080);
    if (lowered == u"outreach")
        return QColor(0xFF0EA5E9);
    return QColor(0xFF677489);
}

QColor WorkflowTemplateModel::categoryColor() const
{
    return workflowCategoryColor(category);
}

// The first node of a known type decides the label and later ones are not looked at. If an action
// with "create_record" comes before an email node, the result is "Trigger → Create Record". Nodes
// of other types are passed over.
QString WorkflowTemplateModel::triggerLabel() const
{
    const auto textOf = [](const QJsonObject &node, const QString &key) {
        const QJsonValue value = node.value(key);
        // A missing or non-string value reads as empty and so matches none of the names below.
        return value.isString() ? value.toString() : QString();
    };
    for (const platform::OrderedJsonObject &ordered : nodes) {
        const QJsonObject node = ordered.toJsonObject();
        const QString type = textOf(node, u"node_type"_s);
        if (type == u"email")
            return u"Trigger → Send Email"_s;
        if (type == u"send_linkedin_message")
            return u"Trigger → LinkedIn Message"_s;
        if (type == u"send_linkedin_invite")
            return u"Trigger → LinkedIn Invite"_s;
        if (type == u"action") {
            const QString action = textOf(node, u"action_type"_s);
            if (action == u"create_record")
                return u"Trigger → Create Record"_s;
            if (action == u"assign_member")
                return u"Trigger → Assign Member"_s;
            if (action.contains(u"lookalike"))
                return u"Trigger → AI Outreach"_s;
            if (action.contains(u"meeting_prep"))
                return u"Trigger → Meeting Prep"_s;
            // An action node always ends the search, even when its action_type is missing or
            // unknown.
            return u"Trigger → Action"_s;
        }
    }
    // Reached only when no node had a known type; the steps then decide between the two general
    // labels.
    return steps.isEmpty() ? u"Trigger"_s : u"Trigger → Automate"_s;
}

// The insertion order is the order of the keys in the request. The id, category, emoji, steps and
// tags stay out of the body, and the status is always "draft".
platform::OrderedJsonObject WorkflowTemplateModel::createBody() const
{
    platform::OrderedJsonArray nodeList;
    for (const platform::OrderedJsonObject &node : nodes)
        nodeList.append(node);
    platform::OrderedJsonArray edgeList;
    for (const platform::OrderedJsonObject &edge : edges)
        edgeList.append(edge);
    platform::OrderedJsonObject body;
    body.insert(u"name", name);
    body.insert(u"description", description);
    body.insert(u"status", u"draft"_s);
    body.insert(u"viewport", viewport);
    body.insert(u"nodes", nodeList);
    body.insert(u"edges", edgeList);
    return body;
}
