// BusinessController: the add and edit form with its body, creating and
// updating an account, and the open account of the profile pages.

#include "app/business/business_controller.h"

#include "app/business/business_phone_link.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/ui_kit/phone_format.h"

#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"

#include <QJsonDocument>
#include <QPointer>

#include <utility>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

// The create body holds these four keys even when a field is blank; its other keys join only when
// they have a value. The list is built on the first call and the same one is handed out
// afterwards.
const QStringList &BusinessController::requiredBodyKeys()
{
    static const QStringList keys{u"business_name"_s, u"contact_person"_s, u"email"_s, u"status"_s};
    return keys;
}

// The password is the one text that is not trimmed, so a password of blanks still goes out as
// typed. The status is not trimmed either, since the form sets it from fixed words or the stored
// account.
platform::OrderedJsonObject BusinessController::buildBusinessBody() const
{
    platform::OrderedJsonObject body;
    body.insert(u"business_name", formBusinessName().trimmed());
    body.insert(u"contact_person", formContactPerson().trimmed());
    body.insert(u"email", formEmail().trimmed());
    // Sent as typed, and only when typed: an empty text would reset it.
    if (!formPassword().isEmpty())
        body.insert(u"password", formPassword());
    body.insert(u"status", formStatus());
    // Tests and sends the trimmed text: a website of three blanks leaves `website_url` out, and "
    // a.com " goes as "a.com".
    const auto addFilled = [&body](const char16_t *key, const QString &value) {
        if (!value.trimmed().isEmpty())
            body.insert(QStringView(key), value.trimmed());
    };
    addFilled(u"website_url", formWebsite());
    addFilled(u"linkedin_url", formLinkedin());
    addFilled(u"facebook_url", formFacebook());
    addFilled(u"twitter_url", formTwitter());
    // The phone goes in its stored form, with the dial code picked.
    addFilled(u"phone_number", joinBusinessPhone(phoneDialCode(), formPhoneNumber(), m_formStoredPhone,
                                                       m_formStartDialCode));
    addFilled(u"country", formCountry());
    addFilled(u"state", formState());
    addFilled(u"city", formCity());
    addFilled(u"address", formAddress());
    addFilled(u"zip_code", formZipCode());
    return body;
}

// Unlike the create body, this one hands over blank fields too, so that a website the user emptied
// counts as a change to empty text and not as a missing key. The marks in `m_formEdited` tell such
// a change from a field nobody touched.
edit_body::EditBody BusinessController::buildBusinessUpdateBody() const
{
    edit_body::EditBody body(m_formStored, m_formEdited);
    body.put(u"business_name"_s, formBusinessName().trimmed());
    // `putFrom` serves the fields whose body key is not where the loaded account keeps the value:
    // the form shows `user.name`, while the body calls it `contact_person`. The email, the phone
    // and the twitter address work the same way.
    body.putFrom(u"contact_person"_s, {u"user"_s, u"name"_s}, formContactPerson().trimmed());
    body.putFrom(u"email"_s, {u"user"_s, u"email"_s}, formEmail().trimmed());
    // Sent as typed, and only when typed: an empty text would reset it.
    if (!formPassword().isEmpty())
        body.set(u"password"_s, formPassword());
    body.put(u"status"_s, formStatus());
    body.put(u"website_url"_s, formWebsite().trimmed());
    body.put(u"linkedin_url"_s, formLinkedin().trimmed());
    body.put(u"facebook_url"_s, formFacebook().trimmed());
    body.putFrom(u"twitter_url"_s, {u"x_twitter_url"_s}, formTwitter().trimmed());
    body.putFrom(u"phone_number"_s, {u"user"_s, u"contact"_s},
                 joinBusinessPhone(phoneDialCode(), formPhoneNumber(), m_formStoredPhone, m_formStartDialCode).trimmed());
    body.put(u"country"_s, formCountry().trimmed());
    body.put(u"state"_s, formState().trimmed());
    body.put(u"city"_s, formCity().trimmed());
    body.put(u"address"_s, formAddress().trimmed());
    body.put(u"zip_code"_s, formZipCode().trimmed());
    return body;
}

// Each fill of the form calls this, but the watchers must be hooked up once only, or every edit
// would run them several times over. `std::exchange` returns the old flag while setting it, so the
// first call sees false and goes on.
void BusinessController::watchFormEdits()
{
    if (std::exchange(m_formWatched, true))
        return;
    // The keys here must be spelled as in `buildBusinessUpdateBody`, since a mark counts for the
    // body key of the same name. The password has no entry: that body takes it whenever its field
    // is not empty.
    const QList<std::pair<platform::RxString *, QString>> fields{
        {&formBusinessName, u"business_name"_s}, {&formContactPerson, u"contact_person"_s},
        {&formEmail, u"email"_s},                {&formStatus, u"status"_s},
        {&formWebsite, u"website_url"_s},        {&formLinkedin, u"linkedin_url"_s},
        {&formFacebook, u"facebook_url"_s},      {&formTwitter, u"twitter_url"_s},
        {&formPhoneNumber, u"phone_number"_s},   {&formCountry, u"country"_s},
        {&formState, u"state"_s},                {&formCity, u"city"_s},
        {&formAddress, u"address"_s},            {&formZipCode, u"zip_code"_s}};
    for (const auto &[field, key] : fields) {
        // The key is captured by value because the list ends with this method while the watchers
        // live on. `m_formQuiet` is read at the moment of the change, which is how filling and
        // clearing pass without a mark.
        field->watch(this, [this, key] {
            if (!m_formQuiet)
                m_formEdited.mark(key);
        });
    }
}

QCoro::Task<bool> BusinessController::saveBusiness(std::optional<qint64> editingId)
{
    if (editingId) {
        edit_body::EditBody body = buildBusinessUpdateBody();
        // Only the number of keys is logged, as the body itself may hold a typed password.
        plog::debug(u"BusinessController: "_s, u"saving a body of %1 keys"_s.arg(body.body().size()));
        co_return co_await updateBusiness(*editingId, std::move(body));
    }
    const platform::OrderedJsonObject body = buildBusinessBody();
    plog::debug(u"BusinessController: "_s, u"saving a body of %1 keys"_s.arg(body.size()));
    co_return co_await createBusiness(body);
}

// One creation runs at a time: a call made while another waits returns false without sending
// anything.
QCoro::Task<bool> BusinessController::createBusiness(platform::OrderedJsonObject body)
{
    if (isCreating())
        co_return false;
    isCreating.set(true);
    // The controller may be destroyed while the request is out. The `QPointer` then turns null,
    // and no member may be touched after the wait until it has been checked.
    QPointer<BusinessController> alive(this);
    const ApiResponse response = co_await m_service.create(std::move(body));
    if (!alive)
        co_return false;
    bool created = false;
    if (response.isTransportError()) {
        errorMessage.set(response.transportError);
    } else if (response.statusCode != 200 && response.statusCode != 201) {
        errorMessage.set(u"Server error"_s);
    } else {
        // The status code alone decides success, so a 201 whose body cannot be read still returns
        // true.
        created = true;
        if (const auto object = platform::json::parseObject(response.body)) {
            businessList.insert(0, Business::fromJson(StoredRecord::fromAnswer(*object)));
        } else {
            // Without a readable account there is no row to insert, so the list is loaded again.
            // `isCreating` stays set meanwhile, and this second wait needs its own check of
            // `alive`.
            co_await refreshBusiness();
            if (!alive)
                co_return true;
        }
    }
    isCreating.set(false);
    co_return created;
}

QCoro::Task<bool> BusinessController::updateBusiness(qint64 id, edit_body::EditBody body)
{
    if (isUpdating())
        co_return false;
    isUpdating.set(true);
    QPointer<BusinessController> alive(this);
    // The keys must be taken here, since the body is moved into the request on the next line and
    // they are needed again once the answer arrives.
    const QJsonObject sent = body.sentKeys();
    const ApiResponse response = co_await m_service.update(id, std::move(body));
    if (!alive)
        co_return false;
    bool updated = false;
    if (response.isTransportError()) {
        errorMessage.set(response.transportError);
    } else if (!response.isSuccess()) {
        errorMessage.set(u"Server error"_s);
    } else {
        // Any 2xx is a stored update (a 204 carries no account back).
        updated = true;
        // The next save from the same open form builds on this record. Left as it was, that save
        // would start from the account as it stood before this update.
        m_formStored = m_formStored.updatedBy(sent, response);
        if (const auto object = platform::json::parseObject(response.body)) {
            const Business stored = Business::fromJson(StoredRecord::fromAnswer(*object));
            // The rows are changed in a copy and assigned only if one of them differs, so an
            // answer that changes nothing leaves the list alone. An account that is not among the
            // loaded rows is not added.
            QList<Business> rows = businessList.values();
            for (Business &row : rows)
                if (row.id == stored.id)
                    row = stored;
            if (rows != businessList.values())
                businessList.assignAll(rows);
        }
    }
    isUpdating.set(false);
    co_return updated;
}

void BusinessController::clearBusinessForm()
{
    // The old value is put back at the end instead of a plain false, so a caller that is already
    // quiet stays quiet.
    const bool quiet = std::exchange(m_formQuiet, true);
    for (platform::RxString *field : {&formBusinessName, &formContactPerson, &formEmail, &formPassword, &formWebsite,
                                      &formLinkedin, &formFacebook, &formTwitter, &formPhoneNumber, &formCountry,
                                      &formState, &formCity, &formAddress, &formZipCode})
        field->set(QString());
    formStatus.set(u"Active"_s);
    // The phone box shows the guessed country's code: the form holds it.
    resetToGuessedDialCode(this, phoneDialCode, phoneCountry);
    chosenCountry.set(std::nullopt);
    // A new account's body also passes these two to `joinBusinessPhone`; leftovers would bring the
    // phone of the account edited before into it.
    m_formStoredPhone.clear();
    m_formStartDialCode.reset();
    m_formStored = StoredRecord();
    m_formEdited.clear();
    m_formQuiet = quiet;
}

// The order matters: the watchers first, then the clearing, then the values. Clearing resets what
// the account may not set, such as the password, the chosen country and the dial code.
void BusinessController::fillBusinessForm(const Business &business)
{
    watchFormEdits();
    clearBusinessForm();
    const bool quiet = std::exchange(m_formQuiet, true);
    m_formStored = business.stored;
    formBusinessName.set(business.businessName);
    formContactPerson.set(business.user.name);
    formEmail.set(business.user.email);
    formWebsite.set(business.websiteUrl.value_or(QString()));
    formLinkedin.set(business.linkedinUrl.value_or(QString()));
    formFacebook.set(business.facebookUrl.value_or(QString()));
    formTwitter.set(business.xTwitterUrl.value_or(QString()));
    formAddress.set(business.address);
    formCity.set(business.city);
    formState.set(business.state);
    formCountry.set(business.country);
    if (!business.country.isEmpty())
        chosenCountry.set(business.country);
    formZipCode.set(business.zipCode.value_or(QString()));
    // The active flag wins over the status text. An inactive account with "Pending" shows
    // "Pending", and one with an empty text falls back to "Active".
    formStatus.set(business.isActive ? u"Active"_s : (business.status.isEmpty() ? u"Active"_s : business.status));
    formPhoneNumber.set(businessLocalNumber(business.user.contact).trimmed());
    // A contact without a recognisable code keeps the dial code left by the clearing. Several
    // countries can share one code, as with +1, so the present pick and the account's country are
    // handed along to choose by.
    if (const auto split = PhoneFormat::parsePhoneNumber(business.user.contact); split && !split->countryCode.isEmpty()) {
        phoneDialCode.set(split->countryCode);
        phoneCountry.set(phoneCountryForDialCode(phoneCountry(), split->countryCode, {business.country}));
    }
    m_formStoredPhone = business.user.contact;
    // Read only now, after the contact was split: any earlier it would hold the code from the
    // clearing and not the one shown beside this phone.
    m_formStartDialCode = phoneDialCode();
    m_formQuiet = quiet;
}

QString BusinessController::getStatusLabel(const QString &status)
{
    return status.isEmpty() ? u"Status"_s : status;
}

// The id may arrive as text or as a number, "42" or 42. Without a usable one the open account and
// its error are emptied and nothing is loaded.
void BusinessController::initBusinessProfile(const QVariantMap &arguments)
{
    std::optional<qint64> id;
    const QVariant raw = arguments.value(u"id"_s);
    if (raw.typeId() == QMetaType::QString) {
        id = platform::json::parseInteger(raw.toString());
    } else if (raw.isValid()) {
        bool ok = false;
        const qint64 number = raw.toLongLong(&ok);
        if (ok)
            id = number;
    }
    if (!id) {
        profileBusiness.set(std::nullopt);
        profileError.set(QString());
        return;
    }
    // The id of the account held is compared as well, so a failed load can be repeated: if 5 is
    // shown and loading 7 failed, opening 7 again sends a new request.
    if (m_profileId == id && profileBusiness() && profileBusiness()->id == *id)
        return;
    m_profileId = id;
    // Not awaited: the task starts at once and reports through `profileBusiness`, `profileError`
    // and `isProfileLoading`.
    fetchBusinessById(*id);
}

QCoro::Task<void> BusinessController::fetchBusinessById(qint64 id)
{
    // The newest id wins: an earlier account's late answer is dropped.
    const NewestLoad::Ticket ticket = m_profileLoads.begin(isProfileLoading);
    m_profileId = id;
    profileError.set(QString());
    QPointer<BusinessController> alive(this);
    const ApiResponse response = co_await m_service.details(id);
    if (!alive)
        co_return;
    // If 5 is asked for and then 7, the answer for 5 ends here whichever comes first, and touches
    // neither the account nor the error.
    if (!m_profileLoads.isCurrent(ticket)) {
        m_profileLoads.finish(ticket, isProfileLoading);
        co_return;
    }
    if (response.statusCode == 200) {
        if (const auto object = platform::json::parseObject(response.body))
            profileBusiness.set(Business::fromJson(StoredRecord::fromAnswer(*object)));
        else
            profileError.set(u"The answer could not be read"_s);
    } else {
        profileError.set(response.isTransportError() ? response.transportError : u"Server error"_s);
    }
    m_profileLoads.finish(ticket, isProfileLoading);
}
