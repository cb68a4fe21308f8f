/*
 * Loads an option list over HTTP and sends the whole list back, turning the server's answers into
 * results. Reading is all or nothing: one unusable entry fails the load. Saving builds its body
 * from the stored records and the user's changes before the first suspension. A refused save comes
 * back as a failed result but a missing answer as an exception, so callers must handle both.
 */
#include "app/lists/customization/customization_service.h"

#include "app/core/api_path.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void throwTransport(const ApiResponse &response)
{
    // The message is UTF-8, which is how the controller decodes it for its log.
    throw std::runtime_error(
        (response.transportError.isEmpty() ? u"No answer from the server"_s : response.transportError).toStdString());
}

} // namespace

QCoro::Task<LoadResult<QList<DropdownOptionModel>>>
CustomizationService::fetchSubCategoryData(CustomizationSubCategory sub) const
{
    using Result = LoadResult<QList<DropdownOptionModel>>;
    const ApiResponse response =
        co_await m_api.getRequest(ApiPath::backend(CustomizationSubCategoryExt::listPath(sub)), true);
    if (response.statusCode != 200)
        co_return Result::failedRequest(response);

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &parseError);
    // Well-formed JSON is not enough: an object in place of the array fails as well. An empty
    // array passes and loads as an empty list.
    if (parseError.error != QJsonParseError::NoError || !document.isArray())
        co_return Result::failed(responseFailureReason(response, true));

    QList<DropdownOptionModel> items;
    const QJsonArray entries = document.array();
    items.reserve(entries.size());
    for (const QJsonValue &entry : entries) {
        // A bad entry is not skipped, because a save deletes whatever the list lacks: the next one
        // would remove that entry from the server.
        if (!entry.isObject())
            co_return Result::failed(responseFailureReason(response, true));
        try {
            items.append(DropdownOptionModel::fromJson(StoredRecord::fromAnswer(entry.toObject())));
        } catch (const std::exception &) {
            co_return Result::failed(responseFailureReason(response, true));
        }
    }
    co_return Result::loaded(std::move(items));
}

// The items are taken by value, so the coroutine has its own copy while it is suspended, whatever
// the caller does with its list.
QCoro::Task<ActionResult> CustomizationService::updateSubCategoryData(CustomizationSubCategory sub,
                                                                      QList<DropdownOptionModel> items) const
{
    const edit_body::EditBodyList body = syncBody(items);
    const QString address = ApiPath::backend(CustomizationSubCategoryExt::bulkSyncPath(sub));
    const ApiResponse response = co_await m_api.putRecords(body, address);
    // Comes before the status checks, since without an answer there is no status to judge.
    if (response.isTransportError())
        throwTransport(response);
    // The list is saved when the server answers with it (200 or 201).
    if (response.statusCode == 200 || response.statusCode == 201)
        co_return ActionResult::done();
    co_return ActionResult::failed(responseFailureReason(response));
}

edit_body::EditBodyList CustomizationService::syncBody(const QList<DropdownOptionModel> &items)
{
    // QJsonObject keeps its keys sorted by name, so the order of writing has to come from this
    // list.
    static const QStringList keyOrder = {u"id"_s,           u"value"_s,    u"label"_s,     u"color"_s,
                                         u"order"_s,        u"custom_field"_s, u"business"_s, u"is_default"_s,
                                         u"is_hidden"_s,    u"is_restricted"_s};
    edit_body::EditBodyList body;
    for (const DropdownOptionModel &item : items) {
        const QJsonObject json = item.toJson();
        // Nothing stored means the user added the entry, so there is no record to build on and all
        // ten keys are written.
        if (item.stored.isEmpty()) {
            platform::OrderedJsonObject entry;
            for (const QString &key : keyOrder)
                entry.insert(key, json.value(key));
            body.appendNew(entry);
            continue;
        }
        edit_body::EditedKeys edited;
        for (const QString &key : item.editedKeys)
            edited.mark(key);
        // All ten current values are offered below, and the edited set tells which of them the
        // user changed. After a new label alone, only "label" is marked.
        edit_body::EditBody row(item.stored, edited);
        for (const QString &key : keyOrder)
            row.put(key, json.value(key));
        body.append(row.keepRest());
    }
    return body;
}
