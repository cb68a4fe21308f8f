/*
 * Drives the contact form from filling to saving. A prefill copies a contact into the fields with
 * edit marking held off; after it, watchers note the body key of each field that changes. Saving
 * checks the form, then sends either a full new body or the stored record with the noted changes,
 * links a picked company and refreshes the contact list. The requests are coroutines, so code
 * after a wait first checks that the controller still exists before it touches members.
 */
#include "app/contacts/add_contact_controller.h"

#include "app/ui_kit/phone_format.h"

#include "app/contacts/contact_detail_controller.h"
#include "app/contacts/contact_list_controller.h"
#include "app/contacts/contact_service.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "app/core/user_messages.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/ui_kit/country_controller.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QPointer>

#include <algorithm>
#include <utility>
#include <exception>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

namespace {

QString withScheme(const QString &address)
{
    const QString lower = address.toLower();
    if (lower.startsWith(u"http://") || lower.startsWith(u"https://"))
        return address;
    return u"https://"_s + address;
}

// The dial code is held without its plus sign: "91" and "9876543210" give "+919876543210". Without
// a code the number goes out as it stands.
QString withDialCode(const QString &number, const std::optional<QString> &dialCode)
{
    return dialCode ? u"+"_s + *dialCode + number : number;
}

// The id of the contact a create answer names; 0 when it names none.
qint64 savedContactId(const QByteArray &body)
{
    const auto decoded = contact_messages::tryDecode(body);
    if (!decoded || !decoded->isObject())
        return 0;
    return platform::json::integerValue(decoded->toObject().value(u"id")).value_or(0);
}

} // namespace

// Hands out one shared object, so hooks set through this reference are the ones a save and the
// name picker later call. Each hook may be empty and is tested before use.
ContactFormHooks &ContactFormHooks::current()
{
    static ContactFormHooks hooks;
    return hooks;
}

AddContactController &AddContactController::findOrPut()
{
    auto &locator = platform::Locator::instance();
    if (auto *existing = locator.tryFind<AddContactController>())
        return *existing;
    // The locator takes ownership here, so the instance is looked up again to get a reference to
    // it.
    locator.put(std::make_unique<AddContactController>());
    return locator.find<AddContactController>();
}

void AddContactController::onInit()
{
    initializeCountryCode();
    watchEdits();
}

// Marking needs both conditions: m_prefilled is false while a new contact is being typed, and
// m_quiet is true while code fills or clears the fields. Without the second, a prefill would mark
// the stored values as changes made by the user.
void AddContactController::watchEdits()
{
    // The key is a function, not a string, so it is read when the field changes rather than when
    // the watch is set up.
    const auto mark = [this](platform::Rx<QString> &field, std::function<QString()> key) {
        field.watch(this, [this, key] {
            if (m_prefilled && !m_quiet)
                m_edited.mark(key());
        });
    };
    const auto fixed = [](const QString &key) { return [key] { return key; }; };
    mark(nameController, fixed(u"name"_s));
    mark(lastNameController, fixed(u"last_name"_s));
    mark(titleController, fixed(u"title"_s));
    mark(emailController, fixed(u"email"_s));
    mark(seniorityController, fixed(u"seniority"_s));
    mark(departmentsController, fixed(u"departments"_s));
    mark(keywordsController, fixed(u"keywords"_s));
    // The phone field may stand for the corporate or the mobile number, and prefill decides which
    // after this watch exists, so m_phoneKey has to be read at each change.
    mark(phoneController, [this] { return m_phoneKey; });
    mark(mobilePhoneController, fixed(u"mobile_phone"_s));
    mark(otherPhoneController, fixed(u"other_phone"_s));
    mark(workDirectPhoneController, fixed(u"work_direct_phone"_s));
    mark(companyNameController, fixed(u"company_name"_s));
    mark(companyEmailController, fixed(u"company_email"_s));
    mark(linkedinController, fixed(u"person_linkedin_url"_s));
    mark(facebookController, fixed(u"facebook_url"_s));
    mark(twitterController, fixed(u"twitter_url"_s));
    const auto markKey = [this](const std::function<QString()> &key) {
        return [this, key] {
            if (m_prefilled && !m_quiet)
                m_edited.mark(key());
        };
    };
    selectedCountry.watch(this, markKey(fixed(u"country"_s)));
    // A picked company and a typed company name share one key, because buildUpdateBody derives
    // company_name from both.
    selectedCompany.watch(this, markKey(fixed(u"company_name"_s)));
}

// The dial code itself is not watched, so a changed code under an unchanged number would otherwise
// leave the phone unmarked. The mark goes to the key the phone field was filled from.
void AddContactController::markPhoneCodePicked()
{
    if (m_prefilled)
        m_edited.mark(m_phoneKey);
}

void AddContactController::initializeCountryCode()
{
    auto *countries = platform::Locator::instance().tryFind<CountryController>();
    if (!countries)
        return;
    // A guess changes what the form shows, never what an edit sends.
    const auto apply = [this, countries] {
        // The former value is put back at the end rather than false, so a call made while the flag
        // is already set does not switch marking on early.
        const bool quiet = std::exchange(m_quiet, true);
        phoneDialCode.set(countries->dialCode());
        phoneCountry.set(countries->countryName());
        selectedCountry.set(countries->countryName());
        m_quiet = quiet;
    };
    // A code that is already known is applied at once and no watch is set up.
    if (!countries->dialCode().isEmpty()) {
        apply();
        return;
    }
    // The guess may arrive later; it fills only a dial code not yet set.
    countries->dialCode.watch(this, [this, apply](const QString &code) {
        if (!code.isEmpty() && !phoneDialCode())
            apply();
    });
}

QCoro::Task<void> AddContactController::getDepartmentDrop()
{
    // The controller can be destroyed while the request is under way, so the pointer is tested
    // before any member is read.
    QPointer<AddContactController> alive(this);
    const NewestLoad::Ticket load = m_departmentsLoad.begin(isDepartmentsLoading);
    departmentsFailure.set(std::nullopt);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::getDepartment(), true);
    // An answer overtaken by a newer load is dropped here, before it can replace the options or
    // the failure or end the loading state of the newer one.
    if (!alive || !m_departmentsLoad.isCurrent(load))
        co_return;
    const auto body = platform::json::parseObject(response.body);
    const QJsonValue departments = body ? body->value(u"departments") : QJsonValue();
    // A 200 answer without a departments key counts as an empty list, while a null or any other
    // type under that key counts as a failure.
    if (response.statusCode == 200 && body && (departments.isArray() || departments.isUndefined())) {
        QStringList options;
        for (const QJsonValue &entry : departments.toArray()) {
            const QString text = platform::json::toText(entry).value_or(QString()).trimmed();
            if (!text.isEmpty())
                options.append(text);
        }
        departmentsFailure.set(std::nullopt);
        departmentOptions.assignAll(options);
    } else {
        plog::debugBody(u"getDepartmentDrop [%1] => "_s.arg(response.statusCode), response.body);
        departmentsFailure.set(responseFailureReason(response, response.statusCode == 200));
    }
    m_departmentsLoad.finish(load, isDepartmentsLoading);
}

// Returns the form to creating a contact. Clearing m_prefilled lets the next prefill through, and
// clearing editingContactId makes the next save a create and also makes loadStoredContact drop an
// answer that arrives late.
void AddContactController::resetForm()
{
    // Emptying the fields fires their watchers; with m_quiet set and m_prefilled still true at
    // this point, those changes are not taken for edits.
    const bool quiet = std::exchange(m_quiet, true);
    for (auto *field : {&nameController, &emailController, &phoneController, &titleController, &departmentsController,
                        &lastNameController, &seniorityController, &mobilePhoneController, &otherPhoneController,
                        &workDirectPhoneController, &keywordsController, &companyNameController,
                        &companyEmailController, &linkedinController, &facebookController, &twitterController})
        field->set(QString());
    selectedCountry.set(std::nullopt);
    selectedCompany.set(std::nullopt);
    selectedCompanyId.set(std::nullopt);
    mobileDialCode.set(std::nullopt);
    submitted.set(false);
    editingContactId.reset();
    m_prefilled = false;
    m_unsplitStoredPhone.clear();
    m_phoneKey = u"corporate_phone"_s;
    m_storedCorporatePhone.clear();
    m_storedSource.clear();
    m_stored = StoredRecord();
    m_edited.clear();
    m_quiet = quiet;
    isSaving.set(false);
}

PhoneSplit AddContactController::parsePhoneNumber(const QString &phone)
{
    // The dial code's length follows the length of what comes after "+", as
    // every other form splits a stored phone: "+91" and ten digits is India,
    // not "+9" and eleven digits the phone check refuses.
    if (const std::optional<PhoneFormat::Split> split = PhoneFormat::parsePhoneNumber(phone))
        return {split->countryCode, split->number};
    // A number that cannot be split comes back whole with no code, which prefill uses to tell that
    // it must be remembered as it was.
    return {std::nullopt, phone};
}

// Only the first call after a reset has an effect, so a later prefill cannot overwrite what the
// user has typed. Empty values are skipped and leave the field as it is.
void AddContactController::prefill(const Prefill &values)
{
    if (m_prefilled)
        return;
    const bool quiet = std::exchange(m_quiet, true);
    m_prefilled = true;
    m_stored = values.stored;
    m_edited.clear();
    if (values.id != 0)
        editingContactId = values.id;
    const auto copy = [](platform::Rx<QString> &field, const QString &value) {
        if (!value.isEmpty())
            field.set(value);
    };
    copy(nameController, values.name);
    copy(lastNameController, values.lastName);
    copy(emailController, values.email);
    copy(titleController, values.title);
    copy(departmentsController, values.departments);
    // Kept for the update: a form without these fields sends them back as stored.
    copy(seniorityController, values.seniority);
    copy(keywordsController, values.keywords);
    m_storedSource = values.source.trimmed();
    m_storedCorporatePhone = values.corporatePhone;
    const QString mobile = values.mobilePhone.trimmed();
    // The form has one main phone box: the mobile number fills it when there is one, else the
    // corporate number does. m_phoneKey records the choice, so that an update writes the number
    // back to the same place.
    const QString phone = mobile.isEmpty() ? values.corporatePhone.trimmed() : mobile;
    m_phoneKey = mobile.isEmpty() ? u"corporate_phone"_s : u"mobile_phone"_s;
    if (!phone.isEmpty()) {
        const PhoneSplit split = parsePhoneNumber(phone);
        // "+919876543210" fills the code with 91 and the box with the ten digits. A number without
        // a recognised code stays whole in the box, and its text is kept so that the body builders
        // do not put the detected dial code in front of it.
        if (split.countryCode) {
            phoneDialCode.set(split.countryCode);
            // The phone box shows the code that is sent.
            phoneCountry.set(phoneCountryForDialCode(phoneCountry(), *split.countryCode, {values.country}));
        } else
            m_unsplitStoredPhone = phone;
        phoneController.set(split.number);
    }
    if (!values.country.isEmpty()) {
        selectedCountry.set(values.country);
        // A phone country that is already set, by the dial code above or by an earlier guess, wins
        // over the contact's country.
        if (!phoneCountry())
            phoneCountry.set(values.country);
    }
    m_quiet = quiet;
}

void AddContactController::prefillFromDetails(const ContactDetails &d)
{
    // The values go in by position, in the order Prefill declares them. Nearly all are strings, so
    // two swapped entries would still compile and fill the wrong fields.
    prefill({d.id, d.name, d.lastName.value_or(QString()), d.email.value_or(QString()), d.title.value_or(QString()),
             d.departments.value_or(QString()), d.mobilePhone.value_or(QString()),
             d.corporatePhone.value_or(QString()), d.country.value_or(QString()), d.seniority.value_or(QString()),
             d.keywords, d.source, d.stored});
}

void AddContactController::prefillFromModel(const ContactData &c)
{
    prefill({c.id, c.name, c.lastName, c.email, c.title, c.departments, c.mobilePhone, c.corporatePhone, c.country, c.seniority,
             c.keywords.value_or(QString()), c.source, c.stored});
}

void AddContactController::prefillFromInitial(const QJsonObject &initial)
{
    // prefill has the same test, but without this one a second call would still change
    // editingContactId and start another load.
    if (m_prefilled)
        return;
    try {
        prefillFromModel(ContactData::fromValues(initial));
    } catch (const std::exception &error) {
        plog::debug(u"prefillFromInitial error => ", QString::fromUtf8(error.what()));
        return;
    }
    // The id is set before the load starts because loadStoredContact compares against it after its
    // wait. The task object is dropped on purpose: a QCoro task starts at once and runs on without
    // it.
    if (const auto id = platform::json::integerValue(initial.value(u"id")); id && *id > 0) {
        editingContactId = *id;
        [[maybe_unused]] auto loading = loadStoredContact(*id);
    }
    const bool quiet = std::exchange(m_quiet, true);
    // The route's object names these links with shorter keys than the ones a save sends, and
    // Prefill has no place for them, so they are copied here, again without marking.
    const auto copy = [&initial](platform::Rx<QString> &field, QStringView key) {
        const QString text = platform::json::toText(initial.value(key)).value_or(QString());
        if (!text.isEmpty())
            field.set(text);
    };
    copy(linkedinController, u"linkedin");
    copy(facebookController, u"facebook");
    copy(twitterController, u"twitter");
    m_quiet = quiet;
}

platform::OrderedJsonObject AddContactController::buildBody() const
{
    const QString phone = phoneController().trimmed();
    const QString lastName = lastNameController().trimmed();
    // The create body has no last_name key, so both names travel in one: "Ann" and "Lee" are sent
    // as "Ann Lee".
    const QString name = lastName.isEmpty() ? nameController().trimmed() : nameController().trimmed() + u' ' + lastName;
    const bool isUpdate = editingContactId && *editingContactId > 0;
    // The dial code is put in front unless the box is empty or still holds the stored number that
    // had no code of its own. Once the user changes that number, the code applies.
    const QString phoneSent =
        phone.isEmpty() || phone == m_unsplitStoredPhone ? phone : withDialCode(phone, phoneDialCode());
    // An update sends the phone field back under the key it was filled
    // from: a mobile number never overwrites the stored corporate phone.
    const bool phoneIsMobile = isUpdate && m_phoneKey == u"mobile_phone";
    // These keys are present even when their text is empty; the optional ones further down are
    // inserted only when they have a value.
    platform::OrderedJsonObject body{
        {u"name", name},
        {u"title", titleController().trimmed()},
        {u"email", emailController().trimmed()},
        {u"corporate_phone", phoneIsMobile ? m_storedCorporatePhone : phoneSent},
        {u"seniority", seniorityController().trimmed()},
        {u"departments", departmentsController().trimmed()},
        {u"country", selectedCountry().value_or(QString()).trimmed()},
        {u"keywords", keywordsController().trimmed()},
        // A record's own source stays; a new one comes from the app.
        {u"source", isUpdate && !m_storedSource.isEmpty() ? m_storedSource : u"app"_s},
    };
    // An update leaves the linked company as it is: a null here would unlink it.
    if (!isUpdate)
        body.insert(u"company_id", nullptr);
    // A typed company name wins over the picked one.
    const QString companyName = companyNameController().trimmed().isEmpty()
        ? selectedCompany().value_or(QString()).trimmed()
        : companyNameController().trimmed();
    if (!companyName.isEmpty())
        body.insert(u"company_name", companyName);
    if (const QString companyEmail = companyEmailController().trimmed(); !companyEmail.isEmpty())
        body.insert(u"company_email", companyEmail);
    const auto phoneField = [&body](QStringView key, const QString &text, const std::optional<QString> &dialCode) {
        const QString number = text.trimmed();
        if (!number.isEmpty())
            body.insert(key, withDialCode(number, dialCode));
    };
    // When the main box holds the mobile number, it is sent as mobile_phone unless the separate
    // mobile field has text, which then takes its place.
    if (phoneIsMobile && mobilePhoneController().trimmed().isEmpty())
        body.insert(u"mobile_phone", phoneSent);
    else
        phoneField(u"mobile_phone", mobilePhoneController(), mobileDialCode());
    phoneField(u"other_phone", otherPhoneController(), otherPhoneDialCode());
    phoneField(u"work_direct_phone", workDirectPhoneController(), workDirectDialCode());
    const auto link = [&body](QStringView key, const QString &text) {
        const QString address = text.trimmed();
        if (!address.isEmpty())
            body.insert(key, withScheme(address));
    };
    link(u"person_linkedin_url", linkedinController());
    link(u"facebook_url", facebookController());
    link(u"twitter_url", twitterController());
    return body;
}

// Starts from the stored record and the marked keys. put offers the form's current value for a
// key, and keep names a key for which the form has no value of its own to offer, such as source.
edit_body::EditBody AddContactController::buildUpdateBody() const
{
    edit_body::EditBody body(m_stored, m_edited);
    const QString phone = phoneController().trimmed();
    const QString phoneSent =
        phone.isEmpty() || phone == m_unsplitStoredPhone ? phone : withDialCode(phone, phoneDialCode());
    // The record keeps the two names apart: each goes back on its own.
    body.put(u"name"_s, nameController().trimmed());
    body.put(u"last_name"_s, lastNameController().trimmed());
    body.put(u"title"_s, titleController().trimmed());
    body.put(u"email"_s, emailController().trimmed());
    // The phone field goes back under the key it was filled from: a mobile
    // number never overwrites the stored corporate phone.
    const bool phoneIsMobile = m_phoneKey == u"mobile_phone";
    if (phoneIsMobile)
        body.keep(u"corporate_phone"_s);
    else
        body.put(u"corporate_phone"_s, phoneSent);
    body.put(u"seniority"_s, seniorityController().trimmed());
    body.put(u"departments"_s, departmentsController().trimmed());
    body.put(u"country"_s, selectedCountry().value_or(QString()).trimmed());
    body.put(u"keywords"_s, keywordsController().trimmed());
    body.keep(u"source"_s);
    body.putWith(u"company_name"_s, [this] {
        return companyNameController().trimmed().isEmpty() ? selectedCompany().value_or(QString()).trimmed()
                                                           : companyNameController().trimmed();
    });
    body.put(u"company_email"_s, companyEmailController().trimmed());
    const auto phoneOf = [](const QString &text, const std::optional<QString> &dialCode) {
        const QString number = text.trimmed();
        return number.isEmpty() ? number : withDialCode(number, dialCode);
    };
    // Three cases apply when the main box holds the mobile number. With no mark on the key, the
    // stored number is kept; with a mark and an empty mobile field, the main box is sent;
    // otherwise the mobile field is sent with its own dial code.
    if (phoneIsMobile && !m_edited.has(u"mobile_phone"_s))
        body.keep(u"mobile_phone"_s);
    else if (phoneIsMobile && mobilePhoneController().trimmed().isEmpty())
        body.put(u"mobile_phone"_s, phoneSent);
    else
        body.put(u"mobile_phone"_s, phoneOf(mobilePhoneController(), mobileDialCode()));
    body.put(u"other_phone"_s, phoneOf(otherPhoneController(), otherPhoneDialCode()));
    body.put(u"work_direct_phone"_s, phoneOf(workDirectPhoneController(), workDirectDialCode()));
    const auto link = [](const QString &text) {
        const QString address = text.trimmed();
        // An empty link stays empty, so clearing the field sends no bare scheme.
        return address.isEmpty() ? address : withScheme(address);
    };
    body.put(u"person_linkedin_url"_s, link(linkedinController()));
    body.put(u"facebook_url"_s, link(facebookController()));
    body.put(u"twitter_url"_s, link(twitterController()));
    return body;
}

// Both refusals switch isSaving off again before they return, as nothing later would do so.
// submitted stays true after a failed check, until resetForm clears it.
QCoro::Task<void> AddContactController::validateAndSaveAddContact(QWidget *context)
{
    submitted.set(true);
    isSaving.set(true);
    if (!formPasses()) {
        isSaving.set(false);
        UserMessages::show(u"Please fill all required fields"_s, MessageKind::Failed);
        co_return;
    }
    // An edit goes over the contact as stored, never over none.
    if (editingContactId && *editingContactId > 0 && m_stored.isEmpty()) {
        isSaving.set(false);
        UserMessages::show(u"Failed to load contact"_s, MessageKind::Failed);
        co_return;
    }
    co_await submitAddContact(context);
}

QCoro::Task<void> AddContactController::loadStoredContact(qint64 id)
{
    QPointer<AddContactController> alive(this);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::updateContact(id), true);
    // The form may have been reset or moved to another contact during the wait; storing this
    // record would then put the next update on top of the wrong contact.
    if (!alive || editingContactId != id)
        co_return;
    if (const std::optional<StoredRecord> record =
            response.statusCode == 200 ? StoredRecord::fromResponse(response) : std::nullopt) {
        // Just the record is replaced. The fields and the marked keys stay, so edits made during
        // the load are kept.
        m_stored = *record;
        co_return;
    }
    plog::debug(u"loadStoredContact failed => ", response.isTransportError() ? response.transportError
                                                                            : QString::number(response.statusCode));
    UserMessages::show(u"Failed to load contact"_s, MessageKind::Failed);
}

QCoro::Task<void> AddContactController::submitAddContact(QWidget *)
{
    QPointer<AddContactController> alive(this);
    isSaving.set(true);
    const bool isUpdate = editingContactId && *editingContactId > 0;
    // Read before the wait: the form may be gone when the answer comes.
    const qint64 editingId = isUpdate ? *editingContactId : 0;
    ApiResponse response;
    if (isUpdate) {
        // The body is built before the wait and kept for after it, since its sent keys are needed
        // to bring the stored record up to date.
        const edit_body::EditBody body = buildUpdateBody();
        response = co_await ContactService().updateContact(editingId, body);
        if (alive && response.isSuccess())
            m_stored = m_stored.updatedBy(body.sentKeys(), response);
    } else {
        response = co_await ContactService().createContact(buildBody());
    }
    plog::debug(u"submitAddContact status => ", QString::number(response.statusCode));
    if (response.isTransportError()) {
        plog::debug(u"submitAddContact error => ", response.transportError);
        UserMessages::show(u"Something went wrong while creating contact"_s, MessageKind::Failed);
    } else if (response.isSuccess()) {
        UserMessages::show(isUpdate ? u"Contact updated successfully"_s : u"Contact created successfully"_s,
                           MessageKind::Success);
        // Runs whether or not the form still exists, because the contact has been created either
        // way.
        if (!isUpdate) {
            if (const auto &created = ContactFormHooks::current().contactCreated)
                created();
        }
        // The company picked for the contact is linked to the saved record.
        const std::optional<qint64> companyId = alive ? selectedCompanyId() : std::nullopt;
        // An update already knows its id, while a new contact's id comes from the answer. If the
        // answer names none, this is 0 and the linking is skipped.
        const qint64 contactId = isUpdate ? editingId : savedContactId(response.body);
        if (companyId && contactId > 0) {
            const ApiResponse linked = co_await ContactService().assignCompany(*companyId, contactId);
            // A failed link shows a message but does not undo the save: the list is still
            // refreshed and the form still closes.
            if (!linked.isSuccess())
                UserMessages::show(u"Failed to assign company"_s, MessageKind::Failed);
        }
        // Comes after the linking, so the refreshed list is asked for once both requests are done.
        if (const auto &refresh = ContactListHooks::current().refreshContacts)
            refresh();
        // Tested again because the linking request was a second wait in which the form could go
        // away.
        if (!alive)
            co_return;
        isSaving.set(false);
        leaveAfterSave();
        co_return;
    } else {
        QString message = u"Failed to create contact"_s;
        // The message is the answer's detail when it converts to text, the whole body when the
        // detail is missing or does not convert, and the general sentence when the body is not a
        // JSON object.
        if (const auto decoded = contact_messages::tryDecode(response.body); decoded && decoded->isObject()) {
            const QJsonValue detail = decoded->toObject().value(u"detail");
            message = detail.isNull() || detail.isUndefined()
                ? QString::fromUtf8(response.body)
                : platform::json::toText(detail).value_or(QString::fromUtf8(response.body));
        }
        UserMessages::show(message, MessageKind::Failed);
    }
    if (alive)
        isSaving.set(false);
}

QCoro::Task<LoadResult<QList<ContactData>>> AddContactController::searchContacts(QString text) const
{
    const QString query = text.trimmed();
    // Blank text gives an empty result that counts as loaded, without a request. Any other text
    // asks for the first page only.
    if (query.isEmpty())
        co_return LoadResult<QList<ContactData>>::loaded({});
    auto searching = ContactService().searchContactsPage(query, 1);
    co_return co_await searching;
}

void AddContactController::syncAvailableContactNamesFromHome()
{
    const auto &source = ContactFormHooks::current().homeContactNames;
    QStringList names;
    // An unset hook gives an empty list, which also clears names offered earlier.
    for (const QString &name : source ? source() : QStringList()) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && !names.contains(trimmed))
            names.append(trimmed);
    }
    // Duplicates are matched with case, but the order ignores it: " Bo ", "ann", "Ann", "Bo"
    // become "ann", "Ann", "Bo". The stable sort keeps names that differ only in case in their
    // source order.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    availableContactNames.assignAll(names);
}

// Trims, drops blanks and repeats, and keeps the order in which the names were given. The new list
// replaces the former selection, so an empty one clears it.
void AddContactController::setSelectedContactNames(const QStringList &names)
{
    QStringList kept;
    for (const QString &name : names) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && !kept.contains(trimmed))
            kept.append(trimmed);
    }
    selectedContactNames.assignAll(kept);
}
