#include "app/templates/template.h"

#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

qint64 readId(const QJsonValue &value)
{
    if (const auto integer = json::integerValue(value))
        return *integer;
    const auto text = json::toText(value);
    if (!text)
        return 0;
    bool ok = false;
    const qint64 parsed = text->trimmed().toLongLong(&ok, 10);
    return ok ? parsed : 0;
}

std::optional<QJsonObject> strictObject(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject())
        throw std::invalid_argument(QStringLiteral("%1: expected an object").arg(key).toStdString());
    return value.toObject();
}

bool strictTrue(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    return value.isBool() && value.toBool();
}

QString textOf(const QJsonObject &json, QStringView key)
{
    return json::toText(json.value(key)).value_or(QString());
}

std::optional<QString> optTextOf(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return json::toText(value);
}

} // namespace

Template Template::fromJson(const QJsonObject &json)
{
    Template t;
    t.id = readId(json.value(u"id"));
    t.templateName = textOf(json, u"template_name");
    t.templateStatus = textOf(json, u"template_status");
    t.templateType = textOf(json, u"template_type");
    t.templateBody = optTextOf(json, u"template_body");
    t.templateSubject = optTextOf(json, u"template_subject");
    t.templateHeader = optTextOf(json, u"template_header");
    t.templateFooter = optTextOf(json, u"template_footer");
    t.templateButtons = strictObject(json, u"template_buttons");
    t.isActive = strictTrue(json, u"is_active");
    t.createdOn = optTextOf(json, u"created_on");
    t.updatedOn = optTextOf(json, u"updated_on");
    t.createdByName = optTextOf(json, u"created_by_name");
    if (!t.createdByName)
        t.createdByName = optTextOf(json, u"created_by");
    t.templateVariables = strictObject(json, u"template_variables");
    t.isDefault = strictTrue(json, u"is_default");
    t.stored = StoredRecord::fromAnswer(json);
    return t;
}

platform::OrderedJsonObject Template::toJson() const
{
    platform::OrderedJsonObject out;
    out.insert(u"template_name", templateName);
    out.insert(u"template_type", templateType);
    out.insert(u"is_default", isDefault);
    out.insert(u"is_active", isActive);
    const auto put = [&out](QStringView key, const std::optional<QString> &value) {
        if (value)
            out.insert(key, *value);
    };
    if (templateType == u"EMAIL") {
        put(u"template_subject", templateSubject);
        put(u"template_body", templateBody);
    } else if (templateType == u"WHATSAPP") {
        put(u"template_header", templateHeader);
        put(u"template_body", templateBody);
        put(u"template_footer", templateFooter);
        if (templateButtons)
            out.insert(u"template_buttons", *templateButtons);
    }
    if (templateVariables)
        out.insert(u"template_variables", *templateVariables);
    return out;
}

QString Template::contentPreview() const
{
    if (!templateBody || templateBody->isEmpty())
        return {};
    static const QRegularExpression spaces(u"\\s+"_s);
    QString text = *templateBody;
    text.replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ').replace(u'\r', u' ');
    return text.replace(spaces, u" "_s).trimmed();
}

QStringList Template::variablesList() const
{
    return templateVariables ? templateVariables->keys() : QStringList();
}

QStringList Template::buttonLabels() const
{
    QStringList labels;
    if (!templateButtons)
        return labels;
    const QJsonValue buttons = templateButtons->value(u"buttons");
    if (!buttons.isArray())
        return labels;
    for (const QJsonValue &button : buttons.toArray())
        labels.append(json::toText(button.toObject().value(u"text")).value_or(QString()));
    return labels;
}

TemplatesModel TemplatesModel::fromJson(const QJsonObject &json)
{
    TemplatesModel model;
    model.count = int(readId(json.value(u"count")));
    model.next = optTextOf(json, u"next");
    const QJsonValue results = json.value(u"results");
    if (results.isUndefined() || results.isNull())
        return model;
    if (!results.isArray())
        throw std::invalid_argument("results: expected a list");
    const QJsonArray rows = results.toArray();
    model.results.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!rows.at(i).isObject())
            throw std::invalid_argument(QStringLiteral("results[%1]: expected an object").arg(i).toStdString());
        model.results.append(Template::fromJson(rows.at(i).toObject()));
    }
    return model;
}

TemplatesModel TemplatesModel::fromBody(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::invalid_argument("The templates answer is not a JSON object");
    return fromJson(document.object());
}

namespace templates {

const QStringList &availableVariables()
{
    static const QStringList labels{u"Name"_s, u"Sender's Company"_s, u"Receiver's Company"_s,
                                    u"Date"_s, u"Email"_s, u"Phone"_s};
    return labels;
}

QString placeholderFor(const QString &label)
{
    QString name = label.toLower();
    name.remove(u'\'').replace(u' ', u'_');
    return u"{{"_s + name + u"}}"_s;
}

QStringList placeholderNames(const QString &text)
{
    static const QRegularExpression pattern(u"\\{\\{([^}]+)\\}\\}"_s);
    QStringList names;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace templates
