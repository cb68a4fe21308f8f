/*
 * Keeps a server record either as a parsed object in m_json or as a byte range of its answer's
 * text in m_text. Records taken from a text node or a whole body get their Text from textOf(); the
 * others are parsed up front. Key reads, child(), updatedBy() and the last step of a comparison go
 * through json(), which hides the difference and parses a range on first use. Copies share one
 * Text, and so that one parse.
 */
#include "app/core/stored_record.h"

#include "app/core/api_service.h"
#include "platform/json/json_text.h"
#include "platform/json/json_view.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

#include <algorithm>
#include <mutex>

// The record's bytes within its answer's text, and their parse once asked
// for (shared by every copy of the record).
struct StoredRecord::Text {
    QByteArray answer;
    qsizetype offset = 0;
    qsizetype size = 0;
    // Taken from the node's member count, so isEmpty() answers without a parse.
    bool empty = true;
    // The whole body read in place, kept by the record of fromBody() alone.
    std::optional<platform::json::JsonText> document;
    // Mutable because records hold the Text as const, while json() fills in the object on first
    // use.
    mutable std::once_flag parse;
    mutable QJsonObject object;

    QByteArrayView bytes() const { return QByteArrayView(answer.constData() + offset, size); }
};

StoredRecord StoredRecord::fromAnswerView(const platform::json::JsonView &answerObject)
{
    const platform::json::JsonText *document = answerObject.document();
    if (!document || !answerObject.isObject())
        return StoredRecord(answerObject.toObject());
    StoredRecord record;
    record.m_text = textOf(*document, answerObject.node());
    return record;
}

std::shared_ptr<StoredRecord::Text> StoredRecord::textOf(const platform::json::JsonText &document, qsizetype node)
{
    auto text = std::make_shared<Text>();
    text->answer = document.text();
    const QByteArrayView bytes = document.textOf(node);
    // The offset holds only because `answer` shares the buffer that `bytes` points into.
    // constData() never detaches; a detaching data() could copy the buffer and make the
    // subtraction meaningless.
    text->offset = bytes.data() - text->answer.constData();
    text->size = bytes.size();
    text->empty = document.count(node) == 0;
    return text;
}

std::optional<StoredRecord> StoredRecord::fromBody(const QByteArray &body)
{
    std::optional<platform::json::JsonText> document = platform::json::JsonText::parse(body);
    const qsizetype root = platform::json::JsonText::root();
    if (!document || document->type(root) != platform::json::JsonText::Type::Object)
        return std::nullopt;
    std::shared_ptr<Text> text = textOf(*document, root);
    // Moved only after textOf() has read the document, and while the Text is still reachable
    // through a non-const pointer.
    text->document = std::move(document);
    StoredRecord record;
    record.m_text = std::move(text);
    return record;
}

platform::json::JsonView StoredRecord::view() const
{
    // A record made by fromAnswerView() has text but no document, so it too goes through json()
    // and is parsed here.
    if (m_text && m_text->document)
        return platform::json::JsonView(*m_text->document, platform::json::JsonText::root());
    return platform::json::JsonView(json());
}

bool StoredRecord::isEmpty() const
{
    return m_text ? m_text->empty : m_json.isEmpty();
}

const QJsonObject &StoredRecord::json() const
{
    if (!m_text)
        return m_json;
    const Text &text = *m_text;
    // Copies on several threads may ask at once: one parses, the others wait. A range that fails
    // to parse gives an empty object and is not tried again.
    std::call_once(text.parse, [&text] {
        // The answer's text outlives the call, and the parse copies what it keeps.
        const QByteArray bytes = QByteArray::fromRawData(text.bytes().data(), text.size);
        text.object = QJsonDocument::fromJson(bytes).object();
    });
    return text.object;
}

bool operator==(const StoredRecord &a, const StoredRecord &b)
{
    // Equal bytes settle it without a parse, but different bytes prove nothing: {"a":1,"b":2} and
    // {"b":2,"a":1} are equal once parsed.
    if (a.m_text && b.m_text && (a.m_text == b.m_text || a.m_text->bytes() == b.m_text->bytes()))
        return true;
    if (a.isEmpty() != b.isEmpty())
        return false;
    return a.json() == b.json();
}

std::optional<StoredRecord> StoredRecord::fromResponse(const ApiResponse &response)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return StoredRecord(document.object());
}

QList<StoredRecord> StoredRecord::listFromAnswer(const QJsonArray &answerArray)
{
    QList<StoredRecord> records;
    records.reserve(answerArray.size());
    for (const QJsonValue &entry : answerArray) {
        // Without this test, toObject() would turn a null or a number into an empty record.
        // Positions can therefore differ from the array's: [{"id":1}, null, {"id":2}] gives two
        // records.
        if (entry.isObject())
            records.append(StoredRecord(entry.toObject()));
    }
    return records;
}

StoredRecord StoredRecord::child(const QString &key) const
{
    return StoredRecord(json().value(key).toObject());
}

StoredRecord StoredRecord::updatedBy(const QJsonObject &sentKeys, const ApiResponse &answer) const
{
    QJsonObject merged = json();
    for (auto it = sentKeys.constBegin(); it != sentKeys.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    const std::optional<StoredRecord> returned = fromResponse(answer);
    if (!returned || !returned->contains(QStringLiteral("id")))
        return StoredRecord(std::move(merged));
    // The answer is the whole record only when it holds every key this one
    // holds; a PATCH's answer of the keys it changed is laid over the record.
    const QJsonObject &carried = returned->json();
    const QStringList keys = json().keys();
    // With {id:1, name:"A", note:"x"} stored and name "B" sent, an answer {id:1, name:"C"} lacks
    // `note`, so the result is {id:1, name:"C", note:"x"}: the server's value wins over the sent
    // one. An empty record has no keys to miss, so an answer with an "id" then counts as whole.
    const bool whole = std::all_of(keys.begin(), keys.end(), [&carried](const QString &key) { return carried.contains(key); });
    if (whole)
        return *returned;
    for (auto it = carried.constBegin(); it != carried.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    return StoredRecord(std::move(merged));
}
