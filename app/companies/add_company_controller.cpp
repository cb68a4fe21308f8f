/*
 * Keeps one form's texts for creating or editing a company and turns them into the request that
 * saves it. A prefill puts the values in with m_quiet on, so that the watchers take only later
 * changes for the user's edits and mark their body keys. On save, validateAndSaveAddCompany checks
 * the loaded record and the form. submitAddCompany then picks the route by editingCompanyId:
 * buildUpdateBody works from m_stored and the marked keys, buildBody from the form values alone.
 * The server reads are coroutines, so each checks after its wait that the controller still exists
 * before it touches a member.
 */
#include "app/companies/add_company_controller.h"

#include "app/companies/company_service.h"
#include "app/contacts/add_contact_controller.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/user_messages.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/phone_format.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>

#include <exception>
#include <utility>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

namespace {

// Drops everything but the digits 0 to 9, a leading "+" included: "(020) 555-01" becomes
// "02055501". The text is copied first because remove() edits in place.
QString addCompanyDigitsOnly(const QString &text)
{
    static const QRegularExpression nonDigit(u"[^0-9]"_s);
    return QString(text).remove(nonDigit);
}

// The body keys whose values the form sends as texts, in body order; the
// links follow "company_country" and are sent only when set.
constexpr QStringView kAddCompanyLinkKeys[] = {u"website", u"linkedin", u"facebook", u"twitter"};

} // namespace

AddCompanyController::AddCompanyController(QObject *parent) : platform::Controller(parent) {}

AddCompanyController &AddCompanyController::findOrPut()
{
    return platform::Locator::instance().findOrPut<AddCompanyController>(
        [] { return std::make_unique<AddCompanyController>(); });
}

// The country is set up before the edit watchers exist, so a dial code already detected at this
// point reaches no watcher. One detected later does, and is held back by m_quiet.
void AddCompanyController::onInit()
{
    initializeCountryCode();
    watchEdits();
    // A pasted or prefilled "+<dial code>" in front of the number goes; the
    // digits the user types stay as they are.
    phoneController.watch(this, [this](const QString &text) {
        const std::optional<QString> code = countryCode();
        if (!code || code->isEmpty())
            return;
        // With code "91", "+91 98765" becomes "98765". A bare "+91" stays, since the size test
        // asks for something after the prefix. The set() below changes the watched text itself;
        // the shortened text no longer starts with the prefix, so it goes no further.
        const QString prefix = u"+"_s + *code;
        if (text.startsWith(prefix) && text.size() > prefix.size())
            phoneController.set(text.mid(prefix.size()).trimmed());
    });
}

// Takes the detected country now if there is one, else waits for it. Without a CountryController
// the country and code stay unset until a prefill or the user sets them.
void AddCompanyController::initializeCountryCode()
{
    auto *countries = platform::Locator::instance().tryFind<CountryController>();
    if (!countries)
        return;
    // A detected country changes what the form shows, never what an edit
    // sends.
    const auto apply = [this, countries] {
        // The former value is kept and put back, not simply set to false, so a quiet stretch
        // inside another one doesn't end the outer one early.
        const bool quiet = std::exchange(m_quiet, true);
        countryCode.set(countries->dialCode());
        selectedCountry.set(countries->countryName());
        phoneCountry.set(countries->countryName());
        m_quiet = quiet;
    };
    if (!countries->dialCode().isEmpty()) {
        apply();
        return;
    }
    // The detection can come after a prefill or a pick. It is applied only while no dial code is
    // set, so it can't replace the code of a stored phone.
    countries->dialCode.watch(this, [this, apply](const QString &code) {
        if (!code.isEmpty() && !countryCode())
            apply();
    });
}

// The keys here must be spelled as in formValues(), because buildUpdateBody asks by those keys
// whether a field changed. The dial code has no watcher here; markPhoneCodePicked marks "phone"
// for it.
void AddCompanyController::watchEdits()
{
    const QList<std::pair<platform::RxString *, QString>> fields{
        {&companyNameController, u"company_name"_s},  {&contactPersonController, u"contact_person"_s},
        {&employeesController, u"employees"_s},       {&emailController, u"email"_s},
        {&phoneController, u"phone"_s},               {&annualRevenueController, u"annual_revenue"_s},
        {&industryController, u"industry"_s},         {&technologyController, u"technology"_s},
        {&websiteController, u"website"_s},           {&linkedinController, u"linkedin"_s},
        {&facebookController, u"facebook"_s},         {&twitterController, u"twitter"_s}};
    const auto mark = [this](const QString &key) {
        return [this, key] {
            // Both conditions are read at the time of the change, not when the watcher is set up.
            // Typing into a form for a new company therefore marks nothing, as buildBody needs no
            // marks.
            if (editingCompanyId && !m_quiet)
                m_edited.mark(key);
        };
    };
    for (const auto &[field, key] : fields)
        field->watch(this, mark(key));
    selectedCountry.watch(this, mark(u"company_country"_s));
}

void AddCompanyController::markPhoneCodePicked()
{
    if (editingCompanyId)
        m_edited.mark(u"phone"_s);
}

// Record and marks change together: marks made over one company would otherwise count as edits of
// the next.
void AddCompanyController::startEditing(StoredRecord stored)
{
    m_stored = std::move(stored);
    m_edited.clear();
}

void AddCompanyController::resetForm()
{
    // Clearing the texts fires their watchers. With the id gone and m_quiet on, no cleared field
    // is marked as an edit.
    const bool quiet = std::exchange(m_quiet, true);
    editingCompanyId.reset();
    for (auto *field : {&companyNameController, &websiteController, &emailController, &phoneController,
                        &contactPersonController, &employeesController, &annualRevenueController,
                        &technologyController, &industryController, &linkedinController, &facebookController,
                        &twitterController})
        field->set(QString());
    startEditing(StoredRecord());
    m_quiet = quiet;
    // A failure left from an earlier company would make validateAndSaveAddCompany refuse the new
    // one.
    loadFailed.set(false);
    if (auto *contacts = platform::Locator::instance().tryFind<AddContactController>())
        contacts->setSelectedContactNames({});
}

// Splits a stored phone into dial code and number, the two parts formValues() joins again. An
// empty phone leaves the code and country as they are.
void AddCompanyController::prefillPhone(const QString &stored, const QString &companyCountry)
{
    const QString phone = stored.trimmed();
    if (phone.isEmpty())
        return;
    if (const auto split = PhoneFormat::parsePhoneNumber(phone)) {
        // The code is set before the number because the phone watcher compares each new text with
        // the current code; the other way round it would compare with the previous one.
        countryCode.set(split->countryCode);
        // The dial-code button shows the country: it must show the code
        // that is sent, so it moves to a country of the stored code.
        phoneCountry.set(phoneCountryForDialCode(phoneCountry(), split->countryCode, {companyCountry}));
        phoneController.set(split->number);
    } else {
        // A phone that can't be split shows its digits, and the dial code stays as it was.
        phoneController.set(addCompanyDigitsOnly(phone));
    }
}

// Fills the form from a list row, once: isPrefilled turns later calls away, so they can't
// overwrite what the user has typed. Contact person, annual revenue and the three social links are
// not set here; prefillFromInitial adds the links.
void AddCompanyController::prefillFromModel(const CompanyData &data)
{
    if (isPrefilled)
        return;
    const bool quiet = std::exchange(m_quiet, true);
    isPrefilled = true;
    startEditing(data.stored);
    // An id of 0 or less names no stored company, so the form stays one that creates.
    if (data.id > 0)
        editingCompanyId = data.id;
    companyNameController.set(data.companyName.trimmed());
    websiteController.set(data.website.trimmed());
    emailController.set(data.companyEmail.value_or(QString()).trimmed());
    prefillPhone(data.contactNumber.value_or(QString()), data.companyCountry);
    const QString country = data.companyCountry.trimmed();
    selectedCountry.set(country);
    // The company's country fills the phone's country only if neither a detection nor prefillPhone
    // has set one, so the button keeps matching the dial code.
    if (!phoneCountry())
        phoneCountry.set(country);
    industryController.set(data.industry.trimmed());
    technologyController.set(data.technologies.trimmed());
    employeesController.set(data.employees.trimmed());
    m_quiet = quiet;
}

// Has no isPrefilled check of its own: fetchAndPrefillCompanyById sets that flag before it waits
// for the answer, and a check here would drop the record it brings.
void AddCompanyController::prefillFromDetailsModel(const CompanyDetailsModel &model)
{
    const bool quiet = std::exchange(m_quiet, true);
    startEditing(model.stored);
    if (model.id > 0)
        editingCompanyId = model.id;
    companyNameController.set(model.companyName.trimmed());
    websiteController.set(removeHttpsPrefix(model.website));
    emailController.set(model.primaryEmail().trimmed());
    prefillPhone(model.companyPhone, model.companyCountry);
    const QString country = model.companyCountry.trimmed();
    selectedCountry.set(country);
    if (!phoneCountry())
        phoneCountry.set(country);
    contactPersonController.set(model.contactPerson.trimmed());
    annualRevenueController.set(model.annualRevenue.trimmed());
    industryController.set(model.industry.trimmed());
    technologyController.set(model.technologies.trimmed());
    employeesController.set(model.employees.trimmed());
    linkedinController.set(removeHttpsPrefix(model.companyLinkedinUrl.value_or(QString())));
    // A "social" value that is no object gives an empty one here, and a missing key an empty text,
    // so both fields are then simply blank.
    const QJsonObject social = model.social.toObject();
    const auto socialText = [&social](QStringView key) {
        return removeHttpsPrefix(platform::json::toText(social.value(key)).value_or(QString()));
    };
    facebookController.set(socialText(u"facebook"));
    twitterController.set(socialText(u"twitter"));
    m_quiet = quiet;
}

// Reads the company and fills the form from it. The flag is set before the wait, so a second call
// made while the read runs returns at once.
QCoro::Task<void> AddCompanyController::fetchAndPrefillCompanyById(qint64 id)
{
    if (isPrefilled)
        co_return;
    isPrefilled = true;
    // The form edits this company whatever the answer: a failed read must
    // never turn the save into a create.
    if (id > 0)
        editingCompanyId = id;
    loadFailed.set(false);
    const NewestLoad::Ticket load = m_companyLoad.begin(isLoading);
    QPointer<AddCompanyController> alive(this);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::updateCompany(id), true);
    // The pointer is tested first, since m_companyLoad belongs to the controller. A superseded
    // read leaves without touching isLoading, which the newer read now holds.
    if (!alive || !m_companyLoad.isCurrent(load))
        co_return;
    bool filled = false;
    if (response.statusCode == 200) {
        try {
            const auto object = platform::json::parseObject(response.body);
            // Thrown so that an answer of the wrong shape takes the same way out as a model that
            // can't be read: logged, with `filled` still false.
            if (!object)
                throw std::invalid_argument("the answer is no JSON object");
            prefillFromDetailsModel(CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(*object)));
            filled = true;
        } catch (const std::exception &error) {
            plog::debug(u"Error fetching company by ID: ", QString::fromUtf8(error.what()));
        }
    } else if (response.isTransportError()) {
        plog::debug(u"Error fetching company by ID: ", response.transportError);
    }
    // A status other than 200, an unreadable body and a transport error all end here. loadFailed
    // then keeps the save from running over a company that was not read.
    if (!filled) {
        loadFailed.set(true);
        UserMessages::show(u"Failed to load company"_s, MessageKind::Failed);
    }
    m_companyLoad.finish(load, isLoading);
}

void AddCompanyController::prefillFromInitial(const QJsonObject &initial)
{
    if (isPrefilled)
        return;
    // If the values can't be read, the exception comes before prefillFromModel runs: no field is
    // changed and isPrefilled stays false, so another prefill can still fill the form.
    try {
        prefillFromModel(CompanyData::fromValues(initial));
    } catch (const std::exception &error) {
        plog::debug(u"prefillFromInitial error => ", QString::fromUtf8(error.what()));
        return;
    }
    if (const auto id = platform::json::integerValue(initial.value(u"id")); id && *id > 0) {
        editingCompanyId = *id;
        // The task runs up to its first wait and goes on by itself after that; the form is usable
        // meanwhile. Its result arrives through m_stored or loadFailed, not through this handle.
        [[maybe_unused]] auto loading = loadStoredCompany(*id);
    }
    const auto link = [&initial](QStringView key) {
        return platform::json::toText(initial.value(key)).value_or(QString()).trimmed();
    };
    // editingCompanyId may be set by now, so without m_quiet these three links would be marked as
    // edited by the user and sent as changes.
    const bool quiet = std::exchange(m_quiet, true);
    linkedinController.set(link(u"linkedin"));
    facebookController.set(link(u"facebook"));
    twitterController.set(link(u"twitter"));
    m_quiet = quiet;
}

QCoro::Task<void> AddCompanyController::loadStoredCompany(qint64 id)
{
    QPointer<AddCompanyController> alive(this);
    const NewestLoad::Ticket load = m_storedLoad.begin();
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::updateCompany(id), true);
    // Besides being the newest read, the answer must still belong to the company being edited.
    // After resetForm the id is empty, and a late record must not land in the new form.
    if (!alive || !m_storedLoad.finish(load) || editingCompanyId != id)
        co_return;
    const std::optional<StoredRecord> record =
        response.statusCode == 200 ? StoredRecord::fromResponse(response) : std::nullopt;
    if (record) {
        // Assigned directly and not through startEditing, which would clear the marks of fields
        // the user changed while the read was running.
        m_stored = *record;
        co_return;
    }
    plog::debug(u"Error fetching company by ID: ", response.isTransportError() ? response.transportError
                                                                              : QString::number(response.statusCode));
    loadFailed.set(true);
    UserMessages::show(u"Failed to load company"_s, MessageKind::Failed);
}

QString AddCompanyController::removeHttpsPrefix(const QString &text)
{
    static const QRegularExpression scheme(u"^https?://"_s);
    return text.trimmed().remove(scheme);
}

QString AddCompanyController::withScheme(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    const QString lower = trimmed.toLower();
    if (lower.startsWith(u"http://") || lower.startsWith(u"https://"))
        return trimmed;
    return u"https://"_s + trimmed;
}

// The form as body keys and texts, shared by create and update. The order of this list is the key
// order of a new company's body.
AddCompanyController::Values AddCompanyController::formValues() const
{
    const QString number = phoneController().trimmed();
    const std::optional<QString> code = countryCode();
    // Code "91" and number "98765" give "+9198765". Without a number the phone is empty, not a
    // lone "+91" from the detected country.
    const QString phone = code && !code->isEmpty() && !number.isEmpty() ? u"+"_s + *code + number : number;
    // The typed contact person; without one, the associated contacts.
    QString contactPerson = contactPersonController().trimmed();
    if (contactPerson.isEmpty()) {
        if (auto *contacts = platform::Locator::instance().tryFind<AddContactController>())
            contactPerson = contacts->selectedContactNames.values().join(u", "_s);
    }
    return {
        {u"company_name"_s, companyNameController().trimmed()},
        {u"contact_person"_s, contactPerson},
        {u"employees"_s, employeesController().trimmed()},
        {u"email"_s, emailController().trimmed()},
        {u"phone"_s, phone},
        {u"annual_revenue"_s, annualRevenueController().trimmed()},
        {u"industry"_s, industryController().trimmed()},
        {u"technology"_s, technologyController().trimmed()},
        {u"company_country"_s, selectedCountry().value_or(QString()).trimmed()},
        {u"website"_s, withScheme(websiteController())},
        {u"linkedin"_s, withScheme(linkedinController())},
        {u"facebook"_s, withScheme(facebookController())},
        {u"twitter"_s, withScheme(twitterController())},
    };
}

platform::OrderedJsonObject AddCompanyController::buildBody() const
{
    const Values values = formValues();
    const auto isLink = [](const QString &key) {
        return std::find(std::begin(kAddCompanyLinkKeys), std::end(kAddCompanyLinkKeys), key)
            != std::end(kAddCompanyLinkKeys);
    };
    platform::OrderedJsonObject body;
    for (const auto &[key, value] : values) {
        // An empty link is left out of the body, while any other empty field is sent as an empty
        // text.
        if (isLink(key)) {
            if (!value.isEmpty())
                body.insert(key, value);
            continue;
        }
        body.insert(key, value);
        // The two null ids go in straight after the country to keep their place in the key order,
        // ahead of the links.
        if (key == u"company_country") {
            body.insert(u"partner_id", nullptr);
            body.insert(u"contact_person_id", nullptr);
        }
    }
    return body;
}

// Goes through the form values and decides for each whether the form's text or the stored value is
// sent. A value neither changed nor stored under its body key is looked up in the table below; a
// key missing there too gets nothing from this loop.
edit_body::EditBody AddCompanyController::buildUpdateBody() const
{
    // Where the record keeps each value the form sends under another name:
    // the detail record's key first, then the list row's.
    static const QList<std::pair<QString, QList<QStringList>>> storedAt{
        {u"email"_s, {{u"company_email"_s}}},
        {u"phone"_s, {{u"company_phone"_s}, {u"contact_number"_s}}},
        {u"technology"_s, {{u"technologies"_s}}},
        {u"linkedin"_s, {{u"company_linkedin_url"_s}}},
        {u"facebook"_s, {{u"social"_s, u"facebook"_s}}},
        {u"twitter"_s, {{u"social"_s, u"twitter"_s}}},
    };
    edit_body::EditBody body(m_stored, m_edited);
    for (const auto &[key, value] : formValues()) {
        if (body.changed(key) || body.storedHas(key)) {
            body.put(key, value);
            continue;
        }
        // If the list is missing, empty or doesn't start with a text, the loop below falls back to
        // "company_email".
        if (key == u"email") {
            // The detail record lists its addresses: the first, as stored.
            const QJsonArray emails = body.stored(u"emails"_s).toArray();
            if (!emails.isEmpty() && emails.first().isString()) {
                body.set(key, emails.first());
                continue;
            }
        }
        for (const auto &[bodyKey, paths] : storedAt) {
            if (bodyKey != key)
                continue;
            // The first path that yields a value wins: for "phone", "contact_number" is tried only
            // if "company_phone" put nothing in the body. A path of two keys, such as "social" and
            // "facebook", leads into a nested object.
            for (const QStringList &path : paths) {
                body.keepFrom(key, path);
                if (body.body().contains(key))
                    break;
            }
        }
    }
    return body;
}

// Guards the save. The loaded record is checked before the form, so a company that couldn't be
// read is reported as such even when fields are missing too. Each refusal turns isLoading off
// again; past both checks submitAddCompany does so.
QCoro::Task<void> AddCompanyController::validateAndSaveAddCompany(QWidget *context)
{
    isLoading.set(true);
    // An edit goes over the company as stored, never over none.
    if (loadFailed() || (editingCompanyId && m_stored.isEmpty())) {
        isLoading.set(false);
        UserMessages::show(u"Failed to load company"_s, MessageKind::Failed);
        co_return;
    }
    if (!formPasses()) {
        isLoading.set(false);
        UserMessages::show(u"Please fill all required fields"_s, MessageKind::Failed);
        co_return;
    }
    co_await submitAddCompany(context);
}

QCoro::Task<void> AddCompanyController::submitAddCompany(QWidget *)
{
    QPointer<AddCompanyController> alive(this);
    isLoading.set(true);
    // Decided before the request, because the success message below needs it after the wait, when
    // the controller may be gone.
    const bool isUpdate = editingCompanyId && *editingCompanyId > 0;
    // (Two awaits in one conditional expression are miscompiled by GCC.)
    ApiResponse response;
    if (isUpdate) {
        // The body is kept in a local across the wait: its sentKeys() are needed afterwards to
        // bring m_stored up to date, so that a second save starts from the record as just saved.
        const edit_body::EditBody body = buildUpdateBody();
        response = co_await CompanyService().updateCompany(*editingCompanyId, body);
        if (alive && response.isSuccess())
            m_stored = m_stored.updatedBy(body.sentKeys(), response);
    } else {
        response = co_await CompanyService().createCompany(buildBody());
    }
    plog::debug(u"Company request status => ", QString::number(response.statusCode));
    // The messages need no member, so the user hears the outcome even if the controller went away
    // during the request.
    if (response.isTransportError()) {
        plog::debug(u"Company submit error => ", response.transportError);
        UserMessages::show(u"Something went wrong while creating company"_s, MessageKind::Failed);
    } else if (response.statusCode == 200 || response.statusCode == 201) {
        UserMessages::show(isUpdate ? u"Company updated successfully"_s : u"Company created successfully"_s,
                           MessageKind::Success);
        if (!alive)
            co_return;
        // Done before leaveAfterSave, which closes the page; nothing of the controller is touched
        // after that call.
        isLoading.set(false);
        leaveAfterSave();
        co_return;
    } else {
        QJsonParseError error{};
        const QJsonDocument answer = QJsonDocument::fromJson(response.body, &error);
        const QJsonObject object = answer.object();
        const QJsonValue detail = object.value(u"detail");
        const QJsonValue message = object.value(u"message");
        // Counts as unreadable: a body that is no JSON, or a "message" that is neither null nor a
        // text while no "detail" can stand in for it.
        if (error.error != QJsonParseError::NoError || (!message.isUndefined() && !message.isNull() && !message.isString()
                                                        && (detail.isUndefined() || detail.isNull()))) {
            plog::debug(u"Company submit error => ", u"unreadable answer"_s);
            UserMessages::show(u"Something went wrong while creating company"_s, MessageKind::Failed);
        } else {
            QString text = u"Failed to create company"_s;
            // "detail" goes before "message": {"detail": "Name taken", "message": "Error"} shows
            // "Name taken". With neither, or a "detail" that gives no text, the general text
            // stays.
            if (!detail.isUndefined() && !detail.isNull())
                text = platform::json::toText(detail).value_or(text);
            else if (message.isString())
                text = message.toString();
            UserMessages::show(text, MessageKind::Failed);
        }
    }
    if (alive)
        isLoading.set(false);
}
