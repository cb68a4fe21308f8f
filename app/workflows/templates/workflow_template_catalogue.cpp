// The built-in workflow templates, in catalogue order, read from
// workflow_templates.json (compiled in). Keys stand in the order the backend
// receives them; a number written with a fraction is sent as one, every
// other number as a whole number.

#include "app/workflows/templates/workflow_template_model.h"

#include "platform/json/json_text.h"

using namespace Qt::StringLiterals;
using platform::OrderedJsonArray;
using platform::OrderedJsonObject;
using platform::OrderedJsonValue;
using platform::json::JsonText;

namespace {

// The included file supplies the initialiser between the equals sign and the semicolon. The array
// is later read as a zero-terminated string, so a zero byte inside the data would end the
// catalogue there.
constexpr char kWorkflowTemplateData[] =
#include "workflow_template_catalogue_data.inc"
    ;

// Declared ahead because values, objects and arrays build each other recursively.
OrderedJsonValue workflowTemplateValue(const JsonText &doc, qsizetype index);

// Copies the object at `index` with its keys in document order; anything other than an object
// gives an empty one.
OrderedJsonObject workflowTemplateObject(const JsonText &doc, qsizetype index)
{
    OrderedJsonObject object;
    if (doc.type(index) != JsonText::Type::Object)
        return object;
    qsizetype key = index + 1;
    for (qsizetype i = 0; i < doc.count(index); ++i) {
        const qsizetype value = key + 1;
        object.insert(doc.string(key), workflowTemplateValue(doc, value));
        // A nested value takes up indexes of its own, so the next key is found by stepping past
        // the whole value. With the object at 0, the first key is 1 and its value 2; if that value
        // is an object too, index 3 is its first key, not the next key of the outer object.
        key = doc.next(value);
    }
    return object;
}

// Calls `each` with the index of every element of the array at `index`.
template <typename Each>
void forEachWorkflowTemplateItem(const JsonText &doc, qsizetype index, Each each)
{
    // A negative index is how member() reports an absent key. Absent keys and values that are not
    // arrays both count as no elements, so callers can pass the result of member() unchecked.
    if (index < 0 || doc.type(index) != JsonText::Type::Array)
        return;
    qsizetype item = index + 1;
    for (qsizetype i = 0; i < doc.count(index); ++i) {
        each(item);
        // next() skips everything nested in the element, which a plain increment would walk into.
        item = doc.next(item);
    }
}

OrderedJsonArray workflowTemplateArray(const JsonText &doc, qsizetype index)
{
    OrderedJsonArray array;
    forEachWorkflowTemplateItem(doc, index, [&](qsizetype item) { array.append(workflowTemplateValue(doc, item)); });
    return array;
}

OrderedJsonValue workflowTemplateValue(const JsonText &doc, qsizetype index)
{
    switch (doc.type(index)) {
    case JsonText::Type::Null:
        return nullptr;
    case JsonText::Type::Boolean:
        return doc.boolean(index);
    case JsonText::Type::Number:
        // Keeps whole and fractional numbers apart: 50 becomes a qint64, while 0.85 goes on to the
        // double below. So does a whole number for which integer() gives no value.
        if (!doc.isReal(index))
            if (const std::optional<qint64> whole = doc.integer(index))
                return *whole;
        return doc.number(index);
    case JsonText::Type::String:
        return doc.string(index);
    case JsonText::Type::Array:
        return workflowTemplateArray(doc, index);
    case JsonText::Type::Object:
        return workflowTemplateObject(doc, index);
    }
    return nullptr;
}

QStringList workflowTemplateTexts(const JsonText &doc, qsizetype index)
{
    QStringList texts;
    forEachWorkflowTemplateItem(doc, index, [&](qsizetype item) { texts.append(doc.string(item)); });
    return texts;
}

QList<OrderedJsonObject> workflowTemplateObjects(const JsonText &doc, qsizetype index)
{
    QList<OrderedJsonObject> objects;
    forEachWorkflowTemplateItem(doc, index, [&](qsizetype item) { objects.append(workflowTemplateObject(doc, item)); });
    return objects;
}

// Reads one catalogue entry. A missing text becomes an empty string and a missing list an empty
// list, so an incomplete entry still yields a template.
WorkflowTemplateModel workflowTemplateFrom(const JsonText &doc, qsizetype index)
{
    auto text = [&](QStringView key) {
        const qsizetype at = doc.member(index, key);
        return at < 0 ? QString() : doc.string(at);
    };
    WorkflowTemplateModel t;
    t.id = text(u"id");
    t.name = text(u"name");
    t.description = text(u"description");
    t.category = text(u"category");
    t.emoji = text(u"emoji");
    const qsizetype popular = doc.member(index, u"isPopular");
    // Only a JSON true marks a template as popular; a missing key or the string "true" leaves it
    // false.
    t.isPopular = popular >= 0 && doc.type(popular) == JsonText::Type::Boolean && doc.boolean(popular);
    t.steps = workflowTemplateTexts(doc, doc.member(index, u"steps"));
    t.tags = workflowTemplateTexts(doc, doc.member(index, u"tags"));
    t.nodes = workflowTemplateObjects(doc, doc.member(index, u"nodes"));
    t.edges = workflowTemplateObjects(doc, doc.member(index, u"edges"));
    // Every template opens the canvas at the same place.
    t.viewport = OrderedJsonObject{{u"x", qint64(50)}, {u"y", qint64(50)}, {u"zoom", 0.85}};
    return t;
}

} // namespace

// Parses the compiled-in text on every call and keeps no copy, so each caller owns its list.
// Callers that filter repeatedly, such as a search on each change of text, pay for the parse each
// time.
QList<WorkflowTemplateModel> WorkflowTemplateModel::sampleTemplates()
{
    QList<WorkflowTemplateModel> all;
    QString error;
    const std::optional<JsonText> doc = JsonText::parse(QByteArray(kWorkflowTemplateData), &error);
    // A parse failure, or a root that is not an array, is logged and gives an empty list, which
    // the gallery then shows as no templates found.
    if (!doc || doc->type(JsonText::root()) != JsonText::Type::Array) {
        // The data is compiled in, so this is a fault of the build itself.
        qCritical("workflow templates: the built-in catalogue does not read: %s", qPrintable(error));
        return all;
    }
    forEachWorkflowTemplateItem(*doc, JsonText::root(),
                                [&](qsizetype item) { all.append(workflowTemplateFrom(*doc, item)); });
    return all;
}
