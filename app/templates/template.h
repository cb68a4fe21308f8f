#pragma once

// A message template as the backend's "/templates/" resource keeps it, the
// paged list answer, and the placeholder convention of template texts
// ({{name}}: a variable name between double braces).

#include "app/core/stored_record.h"
#include "platform/json/ordered_json.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct Template
{
    qint64 id = 0; // a numeric text is parsed; anything unreadable gives 0
    QString templateName;
    QString templateStatus;
    QString templateType; // "EMAIL", "WHATSAPP" (other kinds live in the same resource)
    std::optional<QString> templateBody;
    std::optional<QString> templateSubject;
    std::optional<QString> templateHeader;
    std::optional<QString> templateFooter;
    std::optional<QJsonObject> templateButtons; // {type: "BUTTONS", buttons: [{type, text}]}
    bool isActive = false; // only the JSON boolean true
    std::optional<QString> createdOn;
    std::optional<QString> updatedOn;
    std::optional<QString> createdByName; // created_by_name, else created_by
    std::optional<QJsonObject> templateVariables; // placeholder name -> ""
    // The names of template_variables in the order the answer wrote them
    // (QJsonObject keeps its keys sorted); empty when not known.
    QStringList variableOrder;
    bool isDefault = false; // only the JSON boolean true
    // The template as the server sent it: an edit's save starts from it.
    StoredRecord stored;

    // Throws std::invalid_argument when template_buttons or
    // template_variables is neither an object nor null.
    // `answer` is the stored record of the answer it was read from.
    static Template fromJson(const StoredRecord &answer);
    // fromJson of a details answer, keeping the order of its variables.
    static Template fromBody(const QJsonObject &json, const QByteArray &body);
    // The write form: name, type, default, active; then the fields of the
    // type that are set; last the variables.
    platform::OrderedJsonObject toJson() const;

    // The body on one line: line breaks and runs of white space become one
    // space, trimmed.
    QString contentPreview() const;
    // The names of template_variables as stored: in the answer's order when
    // it is known, else sorted.
    QStringList variablesList() const;
    // The labels of the quick-reply buttons, in order ("" for a missing text).
    QStringList buttonLabels() const;

    friend bool operator==(const Template &, const Template &) = default;
};

struct TemplatesModel
{
    int count = 0;
    std::optional<QString> next;
    QList<Template> results;

    // Throws std::invalid_argument on an unreadable answer.
    static TemplatesModel fromJson(const QJsonObject &json);
    static TemplatesModel fromBody(const QByteArray &body);
};

namespace templates {

// The six variables the editors offer, by label.
const QStringList &availableVariables();
// "Sender's Company" -> "{{senders_company}}".
QString placeholderFor(const QString &label);
// The names between double braces, exactly as written, each once in the
// order of its first occurrence.
QStringList placeholderNames(const QString &text);
// The member names of every object stored under "template_variables" in a
// JSON text, each list in the text's own order, the objects in the order
// they open. Empty when the text does not scan.
QList<QStringList> variableKeyOrders(const QByteArray &body);

} // namespace templates
