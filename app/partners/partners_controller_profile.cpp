// The partner half of PartnersController: the form and the body it sends,
// one partner's profile and the leads assigned to that partner.

#include "app/partners/partners_controller.h"
#include "app/ui_kit/value_extensions.h"

#include "app/business/business_controller.h"
#include "app/core/api_path.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/ui_kit/phone_format.h"

#include "platform/json/json_key_order.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonDocument>
#include <QPointer>

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;
namespace json = platform::json;

// Builds the body of a create. A text field that is blank after trimming loses its key instead of
// being sent empty, while the two agreement flags and the group name are put in without a test.
QJsonObject PartnersController::buildPartnerBody(bool creating) const
{
    QJsonObject body;
    const auto text = [&body](const QString &key, const QString &value) {
        if (!value.trimmed().isEmpty())
            body.insert(key, value.trimmed());
    };
    const bool hasPassword = !passwordController().trimmed().isEmpty();
    // The business key goes out just when this is a create with a typed password. If no business
    // is chosen by then, the key is still present and holds JSON null.
    if (creating && hasPassword)
        body.insert(u"business_record_id"_s, selectedBusiness() ? QJsonValue(selectedBusiness()->id) : QJsonValue());
    text(u"contactPerson"_s, contactPersonController());
    text(u"email"_s, emailController());
    // A password is the user's own text: blanks around it belong to it.
    if (hasPassword)
        body.insert(u"password"_s, passwordController());
    const QString number = phoneController().trimmed();
    const QString dial = phoneDialCode().value_or(QString()).trimmed();
    // The plus sign is added here: dial code "44" with number "20123" gives "+4420123". Without a
    // dial code the number goes alone, and without a number the key is dropped even if a dial code
    // is chosen.
    text(u"phone"_s, !dial.isEmpty() && !number.isEmpty() ? u"+"_s + dial + number : number);
    // A chosen country wins over the typed text, which counts just while nothing is chosen.
    text(u"country"_s, selectedCountry() ? *selectedCountry() : countryTextController());
    text(u"state"_s, stateController());
    text(u"city"_s, cityController());
    text(u"type"_s, selectedType().value_or(QString()));
    body.insert(u"nda_signed"_s, ndaSigned());
    body.insert(u"partnership_agreement"_s, partnershipAgreement());
    body.insert(u"group_name"_s, u"Partner"_s);
    return body;
}

// Builds the body of an update against the stored record and the edit marks, so both must belong
// to the partner being saved. prefillFromPartnerDetail replaces the two together.
edit_body::EditBody PartnersController::buildPartnerUpdateBody() const
{
    edit_body::EditBody body(m_formStored, m_formEdited);
    // A password is the user's own text: blanks around it belong to it.
    if (!passwordController().trimmed().isEmpty())
        body.set(u"password"_s, passwordController());
    const QString number = phoneController().trimmed();
    const QString dial = phoneDialCode().value_or(QString()).trimmed();
    putMemberDetails(body, {contactPersonController(), emailController(),
                            !dial.isEmpty() && !number.isEmpty() ? u"+"_s + dial + number : number,
                            selectedCountry() ? *selectedCountry() : countryTextController(), ndaSigned(),
                            partnershipAgreement()});
    // Unlike buildPartnerBody, this hands on an emptied state, city or type as an empty string, so
    // that clearing a field can count as an edit.
    body.put(u"state"_s, stateController().trimmed());
    body.put(u"city"_s, cityController().trimmed());
    body.put(u"type"_s, selectedType().value_or(QString()));
    // The record's group, which the partner pages always name.
    body.set(u"group_name"_s, u"Partner"_s);
    return body;
}

// Ties the form fields to m_formEdited, each under the JSON key it is sent with. The password has
// no watcher: buildPartnerUpdateBody goes by whether one is typed.
void PartnersController::watchFormEdits()
{
    // The exchange returns the old flag, so the first call goes on and later ones leave here.
    // Without it, each prefill would add another set of watchers.
    if (std::exchange(m_formWatched, true))
        return;
    // The key is copied into the returned handler, but m_formQuiet is read when a value changes.
    // That lets prefillFromPartnerDetail and clearPartnerForm silence the marks during their own
    // writes.
    const auto mark = [this](const QString &key) {
        return [this, key] {
            if (!m_formQuiet)
                m_formEdited.mark(key);
        };
    };
    contactPersonController.watch(this, mark(u"contactPerson"_s));
    emailController.watch(this, mark(u"email"_s));
    phoneController.watch(this, mark(u"phone"_s));
    // Typed text and chosen country mark the same key, because the body takes one or the other for
    // it.
    countryTextController.watch(this, mark(u"country"_s));
    selectedCountry.watch(this, mark(u"country"_s));
    stateController.watch(this, mark(u"state"_s));
    cityController.watch(this, mark(u"city"_s));
    selectedType.watch(this, mark(u"type"_s));
    ndaSigned.watch(this, mark(u"nda_signed"_s));
    partnershipAgreement.watch(this, mark(u"partnership_agreement"_s));
}

// The body is built before the first wait, so it holds the form as it stood when the save was
// asked for; typing during the request does not reach it. A failed save keeps the password in the
// form for another try.
QCoro::Task<bool> PartnersController::savePartner(std::optional<qint64> editingId)
{
    const QPointer<PartnersController> self(this);
    bool ok = false;
    if (editingId)
        ok = co_await updatePartner(*editingId, buildPartnerUpdateBody());
    else
        ok = co_await createPartner(buildPartnerBody(true));
    // The typed password never outlives its save.
    if (self && ok)
        passwordController.set(QString());
    co_return ok;
}

// Sends the create and brings the partner list up to date. The list is reloaded when the answer
// carries no record or one that cannot be read, so isCreating stays set until that reload has
// ended too.
QCoro::Task<bool> PartnersController::createPartner(QJsonObject body)
{
    // A second call during a running create returns false without touching errorMessage. The flag
    // is set before the wait, which is what makes this test work.
    if (isCreating())
        co_return false;
    isCreating.set(true);
    // Just the number of keys is logged, since the body can hold a password.
    platform::log::debug(u"partners", u"create partner: %1 keys"_s.arg(body.size()));
    const QPointer<PartnersController> self(this);
    const ApiResponse response = co_await m_service.create(body);
    if (!self)
        co_return false;
    const MemberSaveAnswer answer = memberSaveAnswer(response, true);
    const bool ok = answer.saved;
    if (ok) {
        bool inserted = false;
        if (answer.record) {
            try {
                // Partner::fromJson runs before the insert, so a record that throws leaves the
                // list untouched and inserted false.
                partners.insert(0, Partner::fromJson(*answer.record));
                inserted = true;
            } catch (const std::exception &) {
                // An unreadable row: the list is read again instead.
            }
        }
        // The create has already succeeded here, hence the true result even if the controller goes
        // away during the reload.
        if (!inserted) {
            co_await refreshPartners();
            if (!self)
                co_return true;
        }
    } else {
        errorMessage.set(partnersFailureText(response));
    }
    isCreating.set(false);
    co_return ok;
}

// Sends the update, then refreshes the stored form record and the matching list row. A row that
// cannot be refreshed does not turn a successful save into a failed one.
QCoro::Task<bool> PartnersController::updatePartner(qint64 id, edit_body::EditBody body)
{
    if (isUpdating())
        co_return false;
    isUpdating.set(true);
    platform::log::debug(u"partners", u"update partner: %1 keys"_s.arg(body.body().size()));
    const QPointer<PartnersController> self(this);
    // The sent keys must be read before the body is moved into the request; afterwards its content
    // can no longer be relied on.
    const QJsonObject sent = body.sentKeys();
    const ApiResponse response = co_await m_service.update(id, std::move(body));
    if (!self)
        co_return false;
    const MemberSaveAnswer answer = memberSaveAnswer(response, false);
    const bool ok = answer.saved;
    // Later saves from the same open form are built against m_formStored, so it has to take in
    // what was just saved.
    if (ok)
        m_formStored = m_formStored.updatedBy(sent, response);
    if (ok) {
        if (answer.record) {
            try {
                const Partner fresh = Partner::fromJson(*answer.record);
                // The change is made on a copy and assigned back in one step, and just when the id
                // is found. A partner outside the rows held here causes no list change.
                QList<Partner> rows = partners();
                for (Partner &row : rows) {
                    if (row.id == id) {
                        row = fresh;
                        partners.assignAll(rows);
                        break;
                    }
                }
            } catch (const std::exception &) {
                // The row stays as it was.
            }
        }
    } else {
        errorMessage.set(partnersFailureText(response));
    }
    isUpdating.set(false);
    co_return ok;
}

void PartnersController::selectBusiness(std::optional<PartnerBusinessChoice> business)
{
    selectedBusiness.set(std::move(business));
}

// Keeps the id and name alone, which is all that the create body and the picker field read from
// the choice.
void PartnersController::selectBusiness(const Business &business)
{
    selectedBusiness.set(PartnerBusinessChoice{business.id, business.businessName});
}

// Looks the controller up without creating it; with none registered the result is an empty list.
// businessPickerPage, by contrast, goes through findOrPut.
QList<Business> PartnersController::businesses() const
{
    auto *business = platform::Locator::instance().tryFind<BusinessController>();
    return business ? business->businessList() : QList<Business>();
}

// Gives the business picker its pages. The unfiltered first page comes from the businesses already
// held, if there are some; a later page or a search goes to the server.
QCoro::Task<ObjectsPage> PartnersController::businessPickerPage(int page, QString search)
{
    QList<QJsonObject> items;
    BusinessController &business = BusinessController::findOrPut();
    if (page == 1 && search.isEmpty() && !business.businessList.isEmpty()) {
        for (const Business &account : business.businessList())
            items.append(QJsonObject{{u"id"_s, account.id}, {u"business_name"_s, account.businessName}});
        co_return ObjectsPage::loaded(items);
    }
    // Asks for 20 rows a page, newest first. The search text is encoded, so that an ampersand
    // typed in it cannot start another query parameter.
    QString address = ApiPath::getBusiness() + u"ordering=-createdAt&page=%1&page_size=20"_s.arg(page);
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    // The guard is on the business controller because that is what the code touches after the
    // wait; nothing of this object is used there.
    const QPointer<BusinessController> guard(&business);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    const ObjectsPage loaded = resultObjectsPage(response);
    // Fetched rows join businessList so that a pick can be found again: the confirm step of the
    // small form looks the chosen id up through businesses().
    if (loaded.ok() && guard)
        for (const QJsonObject &entry : loaded.value())
            guard->businessList.add(Business::fromJson(StoredRecord::fromAnswer(entry)));
    co_return loaded;
}

// Fills the form from a loaded profile. A record without phone or country leaves those fields as
// they stand, so a caller that wants no leftovers clears the form first, as AddPartnerScreen does.
void PartnersController::prefillFromPartnerDetail(const PartnerDetails &details)
{
    // The watchers must exist before the user's first edit, or that edit would go unmarked.
    watchFormEdits();
    // The former flag is kept and put back at the end instead of plain false, so a caller that was
    // already quiet stays quiet.
    const bool quiet = std::exchange(m_formQuiet, true);
    m_formStored = details.stored;
    m_formEdited.clear();
    const PartnerUser &user = details.user;
    emailController.set(user.email.trimmed());
    // The full name is used if it has one; otherwise first and last name are joined. The trim
    // drops the joining space when one is missing: "Ann" and "" give "Ann".
    QString person = user.name;
    if (person.trimmed().isEmpty())
        person = (user.firstName + u' ' + user.lastName).trimmed();
    contactPersonController.set(person);
    if (const QString contact = user.contact.trimmed(); !contact.isEmpty()) {
        if (const auto split = PhoneFormat::parsePhoneNumber(contact)) {
            phoneDialCode.set(split->countryCode);
            // The dial code box names its country: one of this code, so
            // that it never shows another country's code than the one sent.
            phoneCountry.set(phoneCountryForDialCode(phoneCountry(), split->countryCode, {details.country}));
            // m_lastPhone is set ahead of phoneController in both branches, so whatever reacts to
            // the phone change already sees the matching value.
            m_lastPhone = split->number;
            phoneController.set(split->number);
        } else {
            const QString digits = PhoneExtension::phoneDigits(contact);
            m_lastPhone = digits;
            phoneController.set(digits);
        }
    }
    if (const QString country = details.country.trimmed(); !country.isEmpty()) {
        selectedCountry.set(country);
        countryTextController.set(country);
        // The dial code box takes the record's country just when it has none yet, which keeps the
        // one matched to the dial code above.
        if (!phoneCountry())
            phoneCountry.set(country);
    }
    stateController.set(details.state.trimmed());
    cityController.set(details.city.trimmed());
    selectedType.set(details.type.isEmpty() ? std::nullopt : std::optional<QString>(details.type));
    ndaSigned.set(user.ndaSigned);
    partnershipAgreement.set(user.partnershipAgreement);
    m_formQuiet = quiet;
}

// Empties the form but leaves the chosen country, the dial code with its country and the chosen
// business alone. AddPartnerScreen resets the business itself before calling this.
void PartnersController::clearPartnerForm()
{
    const bool quiet = std::exchange(m_formQuiet, true);
    emailController.set(QString());
    passwordController.set(QString());
    contactPersonController.set(QString());
    m_lastPhone.clear();
    phoneController.set(QString());
    countryTextController.set(QString());
    stateController.set(QString());
    cityController.set(QString());
    selectedType.set(std::nullopt);
    ndaSigned.set(false);
    partnershipAgreement.set(false);
    // The stored record goes with the fields; otherwise a later update would be built against the
    // partner edited before.
    m_formStored = StoredRecord();
    m_formEdited.clear();
    m_formQuiet = quiet;
}

// ---- Profile --------------------------------------------------------------------

void PartnersController::initPartnerProfile(const QVariantMap &arguments)
{
    const auto id = partnersArgumentId(arguments);
    if (!id) {
        partnerDetail.set(std::nullopt);
        partnerUser.set(std::nullopt);
        detailError.set(QString());
        return;
    }
    // A profile already loaded for this id is shown again without a request. If the id matches but
    // no detail was loaded, the code goes on and asks again.
    if (currentPartnerId() == id && partnerDetail() && partnerDetail()->id == *id)
        return;
    // Another partner's profile and leads never show under this one.
    if (currentPartnerId() != id) {
        partnerDetail.set(std::nullopt);
        partnerUser.set(std::nullopt);
        assignedLeads.clear();
        assignedLeadsCount.set(0);
        assignedLeadsError.set(QString());
    }
    // The id is set before the load because fetchPartnerById compares it with its own when the
    // answer arrives. The task handle can be dropped: a QCoro task starts at once and runs on
    // without it.
    currentPartnerId.set(*id);
    [[maybe_unused]] auto loading = fetchPartnerById(*id);
}

QCoro::Task<void> PartnersController::fetchPartnerById(qint64 id)
{
    // A load asked for while one runs (the reload after a save) supersedes it.
    const auto ticket = m_detailLoads.begin(isDetailLoading);
    detailError.set(QString());
    detailNotFound.set(false);
    const QPointer<PartnersController> self(this);
    const ApiResponse response = co_await m_service.details(id);
    if (!self)
        co_return;
    // An overtaken load still hands its ticket back, but changes neither the profile nor the
    // error, which now belong to the newer load.
    if (!m_detailLoads.isCurrent(ticket)) {
        m_detailLoads.finish(ticket, isDetailLoading);
        co_return;
    }
    // The user may have moved to another partner during the wait, and then the answer is dropped
    // without an error. With no current partner set, the answer is accepted.
    const bool shown = !currentPartnerId() || *currentPartnerId() == id;
    if (shown) {
        if (response.statusCode == 200) {
            // A body that is no object or cannot be read ends up as text in detailError, and
            // partnerDetail keeps its former value.
            try {
                const auto body = json::parseObject(response.body);
                if (!body)
                    throw std::invalid_argument("the partner profile is not a JSON object");
                PartnerDetails details = PartnerDetails::fromJson(StoredRecord::fromAnswer(*body));
                // The order is read from the raw text because QJsonObject sorts its keys: a body
                // with "won" before "lost" would come back with "lost" first.
                if (const auto order = readJsonKeyOrder(response.body))
                    details.statusOrder = order->member(u"status_counts"_s).keys;
                partnerDetail.set(details);
                partnerUser.set(details.user);
            } catch (const std::exception &error) {
                detailError.set(QString::fromUtf8(error.what()));
            }
        } else {
            // A 404 sets its own flag besides the error text, so a missing partner can be told
            // from a failed load.
            detailNotFound.set(response.statusCode == 404);
            detailError.set(partnersFailureText(response));
        }
    }
    m_detailLoads.finish(ticket, isDetailLoading);
}

QCoro::Task<void> PartnersController::fetchAssignedLeads(qint64 partnerId, int page, int pageSize)
{
    // The newest ask wins: an answer that a later ask overtook is void.
    const auto ticket = m_leadsLoads.begin(isAssignedLeadsLoading);
    assignedLeadsError.set(QString());
    // Page and size are raised to at least 1 before the address is built, so page 0 asks for page
    // 1. The members then hold what was really requested.
    assignedLeadsPage = std::max(1, page);
    assignedLeadsPageSize = std::max(1, pageSize);
    const QString address = ApiPath::getRecords() + u"ordering=-createdAt&all=false&partner_id__in="_s
        + QString::number(partnerId) + u"&page=%1&page_size=%2"_s.arg(QString::number(assignedLeadsPage),
                                                                      QString::number(assignedLeadsPageSize));
    const QPointer<PartnersController> self(this);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!self)
        co_return;
    if (!m_leadsLoads.isCurrent(ticket)) {
        m_leadsLoads.finish(ticket, isAssignedLeadsLoading);
        co_return;
    }
    const auto body = json::parseObject(response.body);
    if (response.statusCode == 200 && body) {
        const QList<Lead> leads = json::list(*body, {u"results"}, [](const QJsonObject &row) { return Lead::fromJson(StoredRecord::fromAnswer(row)); });
        assignedLeads.assignAll(leads);
        const QJsonValue count = body->value(u"count");
        // The server's count covers all pages: a count of 57 with 20 rows gives 57. If it is
        // missing, null or no integer, the number of rows read stands in for it.
        const auto counted = count.isNull() || count.isUndefined() ? std::nullopt : json::toInteger(count);
        assignedLeadsCount.set(int(counted.value_or(leads.size())));
    } else {
        // A failed load sets the error and keeps the rows and count of the load before.
        assignedLeadsError.set(response.statusCode == 200 ? u"The answer is not a JSON object"_s
                                                          : partnersFailureText(response));
    }
    platform::log::debug(u"partners", u"assigned leads page %1: status %2, %3 leads"_s
        .arg(QString::number(assignedLeadsPage), QString::number(response.statusCode),
             QString::number(assignedLeads.size())));
    m_leadsLoads.finish(ticket, isAssignedLeadsLoading);
}

// Removes the lead on the server first and adjusts the local rows after that, so a refusal leaves
// the list as it was. If the controller is gone by then, the result is a failure with an empty
// reason.
QCoro::Task<ActionResult> PartnersController::unassignLeadFromPartner(qint64 leadId, qint64 partnerId)
{
    const QPointer<PartnersController> self(this);
    const ApiResponse response = co_await m_service.unassignLead(leadId, partnerId);
    if (!self)
        co_return ActionResult::failed(QString());
    if (response.statusCode != 200 && response.statusCode != 204)
        co_return ActionResult::failed(responseFailureReason(response));
    // With 57 counted and 20 held, removing a held lead leaves 56 and 19. A lead not among the
    // held rows still lowers a positive count, and the count stops at 0.
    const qsizetype before = assignedLeads.size();
    assignedLeads.removeIf([leadId](const Lead &lead) { return lead.id == leadId; });
    // The server counts every page: one lead fewer, not the rows held here.
    if (assignedLeads.size() < before || assignedLeadsCount() > 0)
        assignedLeadsCount.set(std::max(0, assignedLeadsCount() - 1));
    co_return ActionResult::done();
}
