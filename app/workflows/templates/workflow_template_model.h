#pragma once

// The eight built-in workflow templates: constant graphs in the write shape
// of the workflow graph, with their texts, category and steps. A template is
// never read from the backend; using one sends its graph unchanged.

#include "platform/json/ordered_json.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

struct WorkflowTemplateModel
{
    QString id;
    QString name;
    QString description;
    QString category; // "Leads", "Contacts", "Deals", "Meetings", "LinkedIn"
    QString emoji;
    QStringList steps;
    QList<platform::OrderedJsonObject> nodes;
    QList<platform::OrderedJsonObject> edges;
    platform::OrderedJsonObject viewport;
    bool isPopular = false;
    QStringList tags;

    // A fresh list of the eight templates, in catalogue order.
    static QList<WorkflowTemplateModel> sampleTemplates();

    QColor categoryColor() const;
    // What the template does after its trigger: "Trigger → Send Email", …
    QString triggerLabel() const;
    // The body that creates a draft workflow from the template: "name",
    // "description", "status", "viewport", "nodes", "edges", in this order.
    platform::OrderedJsonObject createBody() const;
};

// The colour of a category (compared in lower case); grey for any other.
QColor workflowCategoryColor(const QString &category);
