/*
 * Holds the requests and selection steps that several company list controllers use. The functions
 * keep no state of their own: they change the caller's reactive fields through references, or
 * return a response or a page for the caller to apply. Bulk deletion is the longest path: it
 * guards against a second run, deletes row by row and then settles the selection through
 * endBulkDelete.
 */
#include "app/companies/company_list_steps.h"

#include "app/companies/company_service.h"
#include "app/core/api_path.h"
#include "app/core/paged_deletes.h"

#include "platform/json/json_read.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QPointer>

using namespace Qt::StringLiterals;

void flipCompanySelectionMode(platform::RxBool &isSelectionMode, platform::RxList<qint64> &selected)
{
    isSelectionMode.set(!isSelectionMode());
    // Reads the value just set: going from true to false clears the selection, going from false to
    // true leaves it alone.
    if (!isSelectionMode())
        selected.clear();
}

// The target holds references to the caller's fields, so those must live as long as the owner
// does.
QCoro::Task<ActionResult> deleteSelectedCompanyRows(QObject *owner, CompanyRowsToDelete target)
{
    if (target.isDeleting())
        co_return deleteAlreadyRunning();
    if (target.selected.isEmpty())
        co_return ActionResult::done();
    // The owner may be destroyed during the await. Its fields go with it, so after that point the
    // coroutine returns the outcome and touches nothing in the target.
    QPointer<QObject> alive(owner);
    // Set before the first await, so a second call made meanwhile stops at the check above.
    target.isDeleting.set(true);
    // The ids are passed as a list of their own, since dropDeletedRow changes the selection while
    // the deletes go on.
    auto deleting = deleteEach(
        owner, target.selected.values(), [](qint64 id) { return CompanyService().deleteCompany(id); }, isOkOrNoContent,
        [target](qint64 id) { dropDeletedRow(target.rows, target.selected, target.total, id); });
    const DeleteEachOutcome outcome = co_await deleting;
    if (!alive)
        co_return outcome.result();
    endBulkDelete(outcome, target.selected, &target.isSelectionMode, target.isDeleting, target.summary);
    co_return outcome.result();
}

QString companyRequestFailure(const ApiResponse &response, const QString &fallback)
{
    if (response.isTransportError())
        return response.transportError;
    // A body that is no JSON object counts as having no detail and leads to the fallback.
    const auto answer = platform::json::parseObject(response.body);
    const QString detail = answer ? platform::json::string(*answer, {u"detail"}) : QString();
    return detail.isEmpty() ? fallback : detail;
}

QCoro::Task<ApiResponse> addRecordsToCompanyList(ApiService api, qint64 listId, QList<qint64> ids)
{
    QJsonArray records;
    for (qint64 id : ids)
        records.append(id);
    const QJsonObject body{{QStringLiteral("record_ids"), records}};
    auto posting = api.postRequest(JsonBody(body), ApiPath::addPartnersToList(listId), true);
    co_return co_await posting;
}

QCoro::Task<ObjectsPage> fetchCompanyListObjects(ApiService api, int page, QString search)
{
    // Page 2 with no search ends in "&page=2"; with the search "abc" it ends in
    // "&page=2&search=abc".
    const QString address = ApiPath::getContactLists()
        + u"source_model=lead.Company&ordering=-created_on&page=%1"_s.arg(page) + companySearchPart(search);
    const ApiResponse response = co_await api.getRequest(address, true);
    co_return resultObjectsPage(response);
}

QString companySearchPart(const QString &search)
{
    return search.isEmpty() ? QString() : u"&search="_s + platform::url::componentEncode(search);
}
