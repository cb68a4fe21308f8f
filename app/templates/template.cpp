/*
 * Turns the JSON answers about templates into `Template` and `TemplatesModel` values, and a
 * template back into the JSON that is sent. Parsing runs in two passes over the same answer: the
 * Qt parser supplies the values, then a small scanner reads the raw bytes again for the order of
 * the variable names, which QJsonObject loses by sorting its keys. The two are matched by
 * position, so both must come from the same body. Fields of the wrong kind are mostly read
 * leniently, but a wrong shape for an object or for the result list throws
 * `std::invalid_argument`.
 */
#include "app/templates/template.h"

#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

// Accepts an id stored as a number or as text: " 42 " gives 42. A missing value, or text that is
// not wholly a number such as "12abc", gives 0, so callers cannot tell a bad id from a real 0.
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

// Missing and null both mean "none", while any other kind that is not an object throws. Nothing
// here catches it, so one bad row makes the reading of a whole list fail.
std::optional<QJsonObject> strictObject(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject())
        throw std::invalid_argument(QStringLiteral("%1: expected an object").arg(key).toStdString());
    return value.toObject();
}

// Only a JSON `true` counts; the number 1 and the text "true" both give false.
bool strictTrue(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    return value.isBool() && value.toBool();
}

QString textOf(const QJsonObject &json, QStringView key)
{
    return json::toText(json.value(key)).value_or(QString());
}

// Keeps "no value" apart from empty text. `toJson()` depends on this: it leaves out a missing
// field but sends an empty one.
std::optional<QString> optTextOf(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return json::toText(value);
}

} // namespace

Template Template::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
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
    // The fallback is used only when there is no name at all; an empty name that was stored is
    // kept.
    if (!t.createdByName)
        t.createdByName = optTextOf(json, u"created_by");
    t.templateVariables = strictObject(json, u"template_variables");
    t.isDefault = strictTrue(json, u"is_default");
    // Keeps the whole record as it was received next to the fields read from it.
    t.stored = answer;
    return t;
}

// Writes the common fields, then only the content fields that belong to the type. A subject left
// on a WhatsApp template is therefore not sent, nor is a header on an e-mail. The id, status,
// dates and author are left out as well.
platform::OrderedJsonObject Template::toJson() const
{
    platform::OrderedJsonObject out;
    out.insert(u"template_name", templateName);
    out.insert(u"template_type", templateType);
    out.insert(u"is_default", isDefault);
    out.insert(u"is_active", isActive);
    // Skips a missing value entirely, so its key is absent from the result and not null.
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

// Flattens the body to one line for display: "Hi\r\n\r\n  Bob " becomes "Hi Bob". A missing or
// empty body gives an empty string. Markup in the body is not removed.
QString Template::contentPreview() const
{
    if (!templateBody || templateBody->isEmpty())
        return {};
    static const QRegularExpression spaces(u"\\s+"_s);
    QString text = *templateBody;
    text.replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ').replace(u'\r', u' ');
    return text.replace(spaces, u" "_s).trimmed();
}

// Returns the names in the order of the answer when that order still fits the variables, and
// sorted otherwise. With variables b and a received in that order the result is b, a; once c is
// added to `templateVariables` the sizes differ and the result is a, b, c. This check lets
// `templateVariables` change without `variableOrder` being updated.
QStringList Template::variablesList() const
{
    if (!templateVariables)
        return {};
    const QStringList sorted = templateVariables->keys();
    if (variableOrder.size() == sorted.size()
        && std::all_of(variableOrder.cbegin(), variableOrder.cend(),
                       [this](const QString &name) { return templateVariables->contains(name); }))
        return variableOrder;
    return sorted;
}

namespace {

// Gives each template with variables, in turn, the next key order read
// from the answer.
void keepVariableOrders(QList<Template *> rows, const QByteArray &body)
{
    const QList<QStringList> orders = templates::variableKeyOrders(body);
    qsizetype next = 0;
    for (Template *t : rows) {
        // A template without variables must not use up an order, since the scan notes none for a
        // missing or null value. If the second of three rows has none, the third row takes the
        // second order. An empty object does count on both sides.
        if (!t->templateVariables)
            continue;
        // Also covers a failed scan, which gives no orders; the remaining templates then fall back
        // to sorted names.
        if (next >= orders.size())
            return;
        t->variableOrder = orders.at(next++);
    }
}

} // namespace

// `json` must be the object parsed from `body`, because the key order is taken from the bytes and
// the values from the object.
Template Template::fromBody(const QJsonObject &json, const QByteArray &body)
{
    Template t = fromJson(StoredRecord::fromAnswer(json));
    keepVariableOrders({&t}, body);
    return t;
}

// Gives one label for each entry of the "buttons" array, so positions match the stored buttons. An
// entry that is not an object, or has no text, yields an empty label and is not dropped.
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
    // A missing list is an empty page and no error; the count and the next link read above are
    // kept.
    if (results.isUndefined() || results.isNull())
        return model;
    if (!results.isArray())
        throw std::invalid_argument("results: expected a list");
    const QJsonArray rows = results.toArray();
    // Checks all rows before any is converted, so that the error can name the position of the bad
    // one.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!rows.at(i).isObject())
            throw std::invalid_argument(QStringLiteral("results[%1]: expected an object").arg(i).toStdString());
    }
    const QList<StoredRecord> records = StoredRecord::listFromAnswer(rows);
    model.results.reserve(records.size());
    for (const StoredRecord &record : records)
        model.results.append(Template::fromJson(record));
    return model;
}

TemplatesModel TemplatesModel::fromBody(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::invalid_argument("The templates answer is not a JSON object");
    TemplatesModel model = fromJson(document.object());
    // The pointers lead into `model.results`, so nothing may be added to or removed from that list
    // until the orders have been handed out.
    QList<Template *> rows;
    for (Template &t : model.results)
        rows.append(&t);
    keepVariableOrders(rows, body);
    return model;
}

namespace templates {

const QStringList &availableVariables()
{
    static const QStringList labels{u"Name"_s, u"Sender's Company"_s, u"Receiver's Company"_s,
                                    u"Date"_s, u"Email"_s, u"Phone"_s};
    return labels;
}

// Lower-cases the label, drops apostrophes and turns spaces into underscores: "Sender's Company"
// becomes "{{senders_company}}".
QString placeholderFor(const QString &label)
{
    QString name = label.toLower();
    name.remove(u'\'').replace(u' ', u'_');
    return u"{{"_s + name + u"}}"_s;
}

// Lists each name once, in order of first appearance: "{{name}} {{date}} {{name}}" gives name,
// date. Spaces inside the braces are part of the name, and "{{}}" does not match because at least
// one character is required.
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

namespace {

// A scan of JSON text that a parser has accepted already: it notes the
// member names of each object stored under "template_variables".
class KeyOrderScan
{
public:
    explicit KeyOrderScan(const QByteArray &text) : m_text(text) {}

    // Succeeds only if one value, with optional space around it, fills the whole text. The comma
    // operator skips the trailing space before the end is tested.
    bool run()
    {
        return value(false) && (space(), m_at == m_text.size());
    }
    // Holds one list per noted object, in the order in which the objects open in the text. After a
    // failed run it may be incomplete, so `variableKeyOrders()` discards it.
    QList<QStringList> orders;

private:
    void space()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r'
                                         || m_text[m_at] == '\t'))
            ++m_at;
    }

    // A string at the cursor, decoded.
    bool string(QString *out)
    {
        if (m_at >= m_text.size() || m_text[m_at] != '"')
            return false;
        // `start` stays on the opening quote, so the raw piece cut out below includes both quotes.
        const qsizetype start = m_at++;
        bool escaped = false;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            // Steps over the backslash here and the escaped character below, so an escaped quote
            // does not end the string.
            if (m_text[m_at] == '\\') {
                escaped = true;
                ++m_at;
            }
            ++m_at;
        }
        if (m_at >= m_text.size())
            return false;
        ++m_at;
        // String values are only skipped; the cost of decoding is paid for keys alone.
        if (!out)
            return true;
        const QByteArray raw = m_text.mid(start, m_at - start);
        if (!escaped) {
            *out = QString::fromUtf8(raw.mid(1, raw.size() - 2));
            return true;
        }
        // Escapes are left to the Qt parser, which takes an array or object at the top level;
        // hence the brackets around the single string.
        const QJsonDocument one = QJsonDocument::fromJson('[' + raw + ']');
        if (!one.isArray())
            return false;
        *out = one.array().at(0).toString();
        return true;
    }

    // Moves the cursor past one value of any kind. `noteKeys` matters only when that value is an
    // object, so a null under "template_variables" adds no list.
    bool value(bool noteKeys)
    {
        space();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == '{')
            return object(noteKeys);
        if (c == '[') {
            ++m_at;
            space();
            if (m_at < m_text.size() && m_text[m_at] == ']')
                return ++m_at, true;
            while (true) {
                if (!value(false))
                    return false;
                space();
                if (m_at >= m_text.size())
                    return false;
                // Any character other than the closing bracket is taken as the comma, which is
                // sound only because the text has already been accepted by a parser.
                if (m_text[m_at++] == ']')
                    return true;
            }
        }
        if (c == '"')
            return string(nullptr);
        // A number, true, false or null.
        while (m_at < m_text.size() && !QByteArrayView(",]} \n\r\t").contains(m_text[m_at]))
            ++m_at;
        return true;
    }

    // Reads the members of one object, with the cursor on its opening brace. For
    // {"template_variables":{"b":1,"a":2}} the outer call notes nothing, and the inner one appends
    // b and then a to a new list.
    bool object(bool noteKeys)
    {
        ++m_at;
        // An index is used and not a reference, since a nested object may append to `orders` and
        // move its lists in memory.
        qsizetype slot = -1;
        if (noteKeys) {
            slot = orders.size();
            orders.append(QStringList());
        }
        space();
        if (m_at < m_text.size() && m_text[m_at] == '}')
            return ++m_at, true;
        while (true) {
            space();
            QString key;
            if (!string(&key))
                return false;
            // A repeated key is noted twice although QJsonObject keeps it once; the size check in
            // `variablesList()` then falls back to sorted names.
            if (slot >= 0)
                orders[slot].append(key);
            space();
            if (m_at >= m_text.size() || m_text[m_at++] != ':')
                return false;
            // The key of each member decides whether the object below it is noted, at any depth.
            // Objects nested inside the variables are not noted unless they carry that key
            // themselves.
            if (!value(key == u"template_variables"))
                return false;
            space();
            if (m_at >= m_text.size())
                return false;
            if (m_text[m_at++] == '}')
                return true;
        }
    }

    // Only a reference is held, so the scanned bytes must outlive the scanner.
    const QByteArray &m_text;
    qsizetype m_at = 0;
};

} // namespace

// Returns nothing at all when the scan fails, because a partial list could pair the wrong order
// with a template.
QList<QStringList> variableKeyOrders(const QByteArray &body)
{
    KeyOrderScan scan(body);
    if (!scan.run())
        return {};
    return scan.orders;
}

} // namespace templates
