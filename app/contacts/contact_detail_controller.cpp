/*
 * Loads a contact's details and log, and carries out actions on the contact: custom log, delete,
 * enrichment, and links to partners, companies and deals. The two loads take a ticket, await the
 * service and drop the answer if the controller is gone or a newer load has begun. Otherwise
 * readAnswer turns the response into a record or an error text, which is published in observable
 * fields. A failed load leaves the previously held record in place, so the state and log queries
 * take a contact id and compare it. Actions report failure through errorMessage or a user message,
 * using texts taken from the answer body.
 */
#include "app/contacts/contact_detail_controller.h"

#include "app/contacts/contact_service.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/user_messages.h"
#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringDecoder>

#include <exception>
#include <stdexcept>
#include <type_traits>

using namespace Qt::StringLiterals;
using platform::OrderedJsonObject;

namespace contact_messages {

std::optional<QJsonValue> tryDecode(const QByteArray &body)
{
    // Stateless makes a sequence cut off at the end of the body an error instead of something held
    // back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works when its result is converted to the QString, so hasError has a meaning
    // only after this line.
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    // A parsed document holds an object or an array, so what is not an object can be returned as
    // an array.
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

namespace {

std::optional<QString> contactDetailControllerTextOf(const QJsonValue &value)
{
    // QJsonDocument can wrap only an object or an array, so those are written out as compact JSON
    // and other values go through toText.
    if (value.isObject() || value.isArray()) {
        const QJsonDocument document = value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(value.toArray());
        return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    }
    return platform::json::toText(value);
}

} // namespace

QString serverMessage(const std::optional<QJsonValue> &body, const QString &fallback)
{
    if (!body || !body->isObject())
        return fallback;
    const QJsonObject object = body->toObject();
    // The keys are tried in this order and blank texts are passed over: {"message": " ", "detail":
    // "No seats left"} gives "No seats left".
    for (const QStringView key : {u"message", u"detail", u"error"}) {
        const QJsonValue value = object.value(key);
        if (value.isString() && !value.toString().trimmed().isEmpty())
            return value.toString().trimmed();
    }
    const QJsonValue errors = platform::json::find(object, {u"errors", u"non_field_errors"});
    if (errors.isString() && !errors.toString().trimmed().isEmpty())
        return errors.toString().trimmed();
    if (errors.isArray() && !errors.toArray().isEmpty())
        return contactDetailControllerTextOf(errors.toArray().first()).value_or(fallback);
    if (errors.isObject() && !errors.toObject().isEmpty()) {
        // QJsonObject keeps its keys sorted, so this is the first field by name, not by position
        // in the body. {"phone": ["Bad number"], "email": ["Taken"]} under `errors` gives "Taken".
        const QJsonValue first = *errors.toObject().begin();
        if (first.isArray() && !first.toArray().isEmpty())
            return contactDetailControllerTextOf(first.toArray().first()).value_or(fallback);
        return contactDetailControllerTextOf(first).value_or(fallback);
    }
    return fallback;
}

std::optional<QString> memberText(const QByteArray &body, QStringView key)
{
    // Nothing is returned for a body that is not a JSON object, such as an HTML error page, which
    // lets callers supply their own text with value_or.
    const auto object = platform::json::parseObject(body);
    if (!object)
        return std::nullopt;
    return contactDetailControllerTextOf(platform::json::find(*object, {key}));
}

} // namespace contact_messages

using contact_messages::memberText;

namespace {

// The text of a failure to get or read an answer.
QString failureText(const ApiResponse &response)
{
    return response.transportError.isEmpty() ? u"No answer from the server"_s : response.transportError;
}

void logOutcome(QStringView operation, const ApiResponse &response)
{
    platform::log::debugBody(u"%1 [%2] => "_s.arg(operation, QString::number(response.statusCode)), response.body);
}

// `failure` when no answer came, else the text of the body's `key`, else
// `fallback`.
QString failureOrMember(const ApiResponse &response, const QString &failure, const QString &key,
                        const QString &fallback)
{
    if (response.isTransportError())
        return failure;
    return memberText(response.body, key).value_or(fallback);
}

QJsonObject objectOrThrow(const QByteArray &body)
{
    auto object = platform::json::parseObject(body);
    if (!object)
        throw std::invalid_argument("the answer is not a JSON object");
    return *std::move(object);
}

// The outcome of a load: the record read from a 2xx answer, else the text of
// what went wrong.
template <class T>
std::pair<std::optional<T>, QString> readAnswer(const ApiResponse &response, const QString &fallback)
{
    if (response.isTransportError())
        return {std::nullopt, failureText(response)};
    if (!response.isSuccess())
        return {std::nullopt, memberText(response.body, u"detail").value_or(fallback)};
    try {
        // A body that is no object and a record that cannot be read both throw, and both end in
        // the catch below. The caller therefore gets their message as the error text and has no
        // exception to handle. The check that follows takes the address of T::fromJson, so a
        // record type used here must not overload it.
        const QJsonObject object = objectOrThrow(response.body);
        if constexpr (std::is_invocable_v<decltype(&T::fromJson), const StoredRecord &>)
            return {T::fromJson(StoredRecord::fromAnswer(object)), QString()};
        else
            return {T::fromJson(object), QString()};
    } catch (const std::exception &e) {
        return {std::nullopt, QString::fromUtf8(e.what())};
    }
}

} // namespace

ContactDetailController &ContactDetailController::findOrPut()
{
    auto &locator = platform::Locator::instance();
    if (auto *existing = locator.tryFind<ContactDetailController>())
        return *existing;
    // The locator takes ownership; callers get a reference and must not delete the controller.
    locator.put(std::make_unique<ContactDetailController>());
    return locator.find<ContactDetailController>();
}

QCoro::Task<void> ContactDetailController::fetchContactDetails(qint64 id, bool isMaster)
{
    QPointer<ContactDetailController> alive(this);
    // Starting a load makes the tickets of earlier ones stale. If contact 9 is asked for while 7
    // is still on its way, the late answer for 7 is dropped at the isCurrent check.
    const RecordLoad::Ticket load = m_detailsLoad.begin(id, isLoading);
    errorMessage.set(QString());
    // One await per statement: GCC 12 mis-builds awaits inside a conditional.
    ApiResponse response;
    if (isMaster)
        response = co_await ApiService().getRequest(ApiPath::getMasterContactById(id), true);
    else
        response = co_await ContactService().getContactById(id);
    // A newer load owns the fields and the busy flag now.
    if (!alive || !m_detailsLoad.isCurrent(load))
        co_return;
    auto outcome = readAnswer<ContactDetails>(response, u"Failed to load contact details"_s);
    // Named before the record or the error is announced, so that their
    // watchers read whose it is.
    if (outcome.first) {
        m_detailsLoad.land(load, RecordLoad::Outcome::Loaded);
        contactDetails.set(std::move(outcome.first));
    } else {
        // A 404 is kept apart from other failures, so that a contact that does not exist can be
        // told from a load that went wrong.
        m_detailsLoad.land(load, response.statusCode == 404 ? RecordLoad::Outcome::NotFound : RecordLoad::Outcome::Failed);
        errorMessage.set(outcome.second);
    }
    // Reached by the current load alone; a superseded one has returned above and leaves the busy
    // flag to its successor.
    m_detailsLoad.finish(load, isLoading);
}

QCoro::Task<void> ContactDetailController::fetchContactLogs(qint64 id)
{
    QPointer<ContactDetailController> alive(this);
    const NewestLoad::Ticket load = m_logsLoad.begin(isLogsLoading);
    logsErrorMessage.set(QString());
    const ApiResponse response = co_await ContactService().getContactLogs(id);
    // The order matters: m_logsLoad is a member, so it may be asked only once the controller is
    // known to exist.
    if (!alive || !m_logsLoad.isCurrent(load))
        co_return;
    auto outcome = readAnswer<ContactLogsResponse>(response, u"Failed to load contact logs"_s);
    if (outcome.first) {
        // Named before the log is announced, so that its watchers read whose
        // it is.
        m_heldLogsContactId = id;
        contactLogs.set(std::move(outcome.first));
    } else {
        // Kept separately from the id of the held log. After 7 has loaded and 9 has failed, the
        // log of 7 is still held while the error belongs to 9.
        m_failedLogsContactId = id;
        logsErrorMessage.set(outcome.second);
    }
    m_logsLoad.finish(load, isLogsLoading);
}

RecordLoad::State ContactDetailController::detailsStateOf(qint64 id) const
{
    // The second argument says whether the held record is the one asked about; with contact 7
    // held, a query for 9 passes false.
    return m_detailsLoad.stateOf(id, contactDetails() && contactDetails()->id == id);
}

std::optional<QString> ContactDetailController::detailsFailureOf(qint64 id) const
{
    // errorMessage is also written by actions such as deleteContact, so text in it does not by
    // itself mean a failed load; the load's state is asked first. A 404 lands as NotFound and so
    // yields nothing here.
    if (m_detailsLoad.stateOf(id) != RecordLoad::State::Failed || errorMessage().isEmpty())
        return std::nullopt;
    return errorMessage();
}

QCoro::Task<void> ContactDetailController::reloadShown(qint64 id)
{
    // The reload concerns the contact on show; if the user has moved to another one, loading this
    // id would replace that one's details.
    if (selectedContactId() != id)
        co_return;
    co_await fetchContactDetails(id);
}

void ContactDetailController::reloadShownWithLog(qint64 id)
{
    if (selectedContactId() != id)
        return;
    // Both loads run side by side and nobody waits for them. A QCoro task starts at once and goes
    // on after its handle is dropped; the results arrive through the observable fields.
    [[maybe_unused]] auto details = fetchContactDetails(id);
    [[maybe_unused]] auto logs = fetchContactLogs(id);
}

std::optional<QString> ContactDetailController::logsFailureOf(qint64 contactId) const
{
    // The error is given only to the contact it belongs to, and not while a new load is running.
    if (isLogsLoading() || logsErrorMessage().isEmpty() || m_failedLogsContactId != contactId)
        return std::nullopt;
    return logsErrorMessage();
}

QList<ContactLog> ContactDetailController::logsOf(qint64 contactId) const
{
    // Without the id check, a page for contact 9 would show the log of 7 until its own had
    // arrived.
    if (!contactLogs() || m_heldLogsContactId != contactId)
        return {};
    return contactLogs()->logs;
}

QString ContactDetailController::partnersUrl(int page, const QString &search)
{
    // The parameters begin with "&", so the address from getPartners must already carry a query.
    QString url = ApiPath::getPartners() + u"&all=false&page_size=%1&page=%2"_s
        .arg(QString::number(kPartnersPageSize), QString::number(page));
    if (!search.isEmpty())
        url += u"&search="_s + platform::url::componentEncode(search);
    return url;
}

QCoro::Task<ObjectsPage> ContactDetailController::fetchPartners(int page, QString search)
{
    const ApiResponse response = co_await ApiService().getRequest(partnersUrl(page, search), true);
    ObjectsPage loaded = resultObjectsPage(response);
    // A failure is only logged here; the page is returned either way, and the caller has to ask
    // ok() before using it.
    if (!loaded.ok())
        platform::log::debug(u"Error fetching partners: ", loaded.failure());
    co_return loaded;
}

QCoro::Task<bool> ContactDetailController::addCustomLog(qint64 contactId, QString message,
                                                        ContactService::CustomLogFields extra)
{
    QPointer<ContactDetailController> alive(this);
    const ApiResponse response = co_await ContactService().addCustomLog(contactId, message, std::move(extra));
    if (response.isTransportError()) {
        UserMessages::show(u"Error"_s, MessageKind::Failed);
        co_return false;
    }
    if (!response.isSuccess()) {
        UserMessages::show(memberText(response.body, u"detail").value_or(u"Failed to add custom log"_s),
                           MessageKind::Failed);
        co_return false;
    }
    // The log is stored by now, so the result is true whatever the reload brings; a failed reload
    // shows in logsErrorMessage.
    if (alive)
        co_await fetchContactLogs(contactId);
    co_return true;
}

QCoro::Task<bool> ContactDetailController::deleteContact(qint64 id)
{
    QPointer<ContactDetailController> alive(this);
    // No braced lists in a coroutine's await: GCC 12 cannot place their arrays.
    QList<qint64> ids;
    ids.append(id);
    const ApiResponse response = co_await ContactService().bulkDelete(ids);
    if (response.isSuccess())
        co_return true;
    // The result is returned even if the controller is gone, but errorMessage is a member and may
    // be written only while it lives.
    if (alive)
        errorMessage.set(failureOrMember(response, failureText(response), u"detail"_s, u"Failed to delete contact"_s));
    co_return false;
}

QCoro::Task<bool> ContactDetailController::assignPartnersToContact(qint64 contactId, QList<qint64> partnerIds)
{
    QPointer<ContactDetailController> alive(this);
    QList<qint64> contactIds;
    contactIds.append(contactId);
    const ApiResponse response = co_await ContactService().bulkAssignPartners(contactIds, partnerIds);
    // Logged before the outcome is examined, so that refused and failed requests leave a trace
    // too.
    logOutcome(u"assignPartnersToContact", response);
    if (response.isSuccess())
        co_return true;
    if (alive) {
        errorMessage.set(failureOrMember(response, u"An error occurred while assigning partners"_s, u"message"_s,
                                         u"Failed to assign partners"_s));
    }
    co_return false;
}

QCoro::Task<void> ContactDetailController::unassignPartnerFromContact(qint64 contactId, qint64 partnerId)
{
    // For contact 5 and partner 9 the body is {"data": {"id__in": [5], "partner_id": 9}}: the
    // contact goes in a list even though there is one.
    const OrderedJsonObject body{
        {u"data", OrderedJsonObject{{u"id__in", QJsonArray{contactId}}, {u"partner_id", partnerId}}}};
    const ApiResponse response = co_await ApiService().putAction(body, ApiPath::unassignPartnersFromContact());
    const auto answer = platform::json::parseObject(response.body);
    if (response.isTransportError() || !answer) {
        const QString error = response.isTransportError() ? failureText(response) : u"The answer is not a JSON object"_s;
        platform::log::debug(u"unassignPartnerFromContact error => ", error);
        // An answer that cannot be read tells the user what failed, not why
        // the reader gave up.
        UserMessages::show(response.isTransportError() ? error : u"Failed to unassign partner"_s, MessageKind::Failed);
        // Callers must expect an exception when no readable answer came. A readable refusal, by
        // contrast, shows a message and returns normally, so a normal return does not prove that
        // the partner was unassigned.
        throw std::runtime_error(error.toStdString());
    }
    // A 2xx status is not enough: `success` must be the JSON value true, and a text "true" or a
    // number 1 is taken as a refusal.
    if (response.isSuccess() && answer->value(u"success").toBool(false) && answer->value(u"success").isBool()) {
        UserMessages::show(u"Successfully Unassigned"_s, MessageKind::Success);
        co_return;
    }
    UserMessages::show(memberText(response.body, u"message").value_or(u"Failed to unassign partner"_s),
                       MessageKind::Failed);
}

QCoro::Task<bool> ContactDetailController::assignCompanyToContact(qint64 companyId, qint64 contactId)
{
    QPointer<ContactDetailController> alive(this);
    const ApiResponse response = co_await ContactService().assignCompany(companyId, contactId);
    logOutcome(u"assignCompanyToContact", response);
    // The assignment's result still holds when the controller has gone; what is skipped is the
    // reload and the error field.
    if (!alive)
        co_return response.isSuccess();
    if (response.isSuccess()) {
        if (selectedContactId() == contactId) {
            co_await fetchContactDetails(contactId);
            // The reload above suspends again, so the controller has to be checked a second time
            // before the log is fetched.
            if (alive)
                co_await fetchContactLogs(contactId);
        }
        co_return true;
    }
    if (response.isTransportError()) {
        errorMessage.set(u"An error occurred while assigning company"_s);
    } else {
        // `message` is preferred, then `detail`, then the fixed text: {"detail": "Unknown
        // company"} gives "Unknown company".
        errorMessage.set(memberText(response.body, u"message")
                             .value_or(memberText(response.body, u"detail").value_or(u"Failed to assign company"_s)));
    }
    co_return false;
}

QCoro::Task<bool> ContactDetailController::associateDealToContact(qint64 contactId, qint64 dealId)
{
    QPointer<ContactDetailController> alive(this);
    // The deal's own address takes the link (what the deals service sends).
    const OrderedJsonObject body{{u"contact_id", contactId}};
    const ApiResponse response = co_await ApiService().patchAction(body, ApiPath::updateDeal(dealId));
    logOutcome(u"associateDealToContact", response);
    // Nothing is reloaded on success, so a caller that shows the contact's deals has to refresh
    // them itself.
    if (response.isSuccess())
        co_return true;
    if (alive) {
        if (response.isTransportError()) {
            errorMessage.set(u"An error occurred while associating deal"_s);
        } else {
            errorMessage.set(memberText(response.body, u"message")
                                 .value_or(memberText(response.body, u"detail").value_or(u"Failed to associate deal"_s)));
        }
    }
    co_return false;
}

QCoro::Task<bool> ContactDetailController::enrichContact(qint64 contactId, QString linkedinUrl)
{
    // This exit comes before the flag is set and must not go through finish, which would clear the
    // flag of the run in progress.
    if (isEnriching())
        co_return false;
    const QString address = linkedinUrl.trimmed();
    if (address.isEmpty()) {
        UserMessages::show(u"No LinkedIn profile URL to enrich from"_s, MessageKind::Failed);
        co_return false;
    }
    QPointer<ContactDetailController> alive(this);
    isEnriching.set(true);
    // Every exit after the flag is set goes through here. One that did not would leave isEnriching
    // true, and later calls would be turned away at the first check.
    const auto finish = [&](bool result) {
        if (alive)
            isEnriching.set(false);
        return result;
    };

    const ApiResponse status = co_await ApiService().getRequest(ApiPath::getLinkedinStatus(), true);
    const auto statusBody = contact_messages::tryDecode(status.body);
    // Connected means a successful answer whose `agents` is an array with at least one element;
    // {"agents": []} stops here and the enrichment request is not sent.
    const bool connected = status.isSuccess() && statusBody && statusBody->isObject()
        && statusBody->toObject().value(u"agents").isArray()
        && !statusBody->toObject().value(u"agents").toArray().isEmpty();
    if (!connected) {
        UserMessages::show(u"Connect your LinkedIn account to proceed further."_s, MessageKind::Failed);
        co_return finish(false);
    }

    const OrderedJsonObject body{{u"id", contactId}, {u"person_linkedin_url", address}};
    // The trimmed address is what gets sent, so spaces around a pasted link do not reach the
    // service.
    const ApiResponse response = co_await ApiService().postRequest(body, ApiPath::enrichContactSync(), true);
    if (response.isTransportError()) {
        UserMessages::show(u"Could not reach the enrichment service. Check your connection."_s, MessageKind::Failed);
        co_return finish(false);
    }
    const auto answer = contact_messages::tryDecode(response.body);
    // Both the status and a `success` of JSON true are needed. A 200 with {"success": false,
    // "message": "No credits"} ends as a failure that shows "No credits".
    const bool success = response.isSuccess() && answer && answer->isObject()
        && answer->toObject().value(u"success").isBool() && answer->toObject().value(u"success").toBool();
    if (success) {
        UserMessages::show(contact_messages::serverMessage(answer, u"Profile enriched successfully"_s),
                           MessageKind::Success);
        co_return finish(true);
    }
    // An answer that could not be decoded is passed on empty, and serverMessage then gives the
    // fallback text.
    UserMessages::show(contact_messages::serverMessage(answer, u"Failed to enrich contact"_s), MessageKind::Failed);
    co_return finish(false);
}
