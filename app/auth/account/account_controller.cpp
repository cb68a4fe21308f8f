#include "app/auth/account/account_controller.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/auth_controller.h"
#include "app/core/session_cache.h"
#include "app/core/shared_pref.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/plugins/package_info_plugin.h"
#include "platform/plugins/plugin_registry.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QRegularExpression>

#include <chrono>
#include <functional>
#include <exception>

using namespace std::chrono_literals;

namespace {

const QString kCompanyUpdated = QStringLiteral("Company updated successfully");
const QString kContactUpdated = QStringLiteral("Contact updated successfully");
const QString kPasswordsDiffer = QStringLiteral("Passwords Do Not Match");
const QString kRequirementsNotMet = QStringLiteral("Password must meet all requirements");
const QString kPasswordUpdated = QStringLiteral("Your password has been updated successfully");
const QString kPasswordNotUpdated = QStringLiteral("Failed to update password");
const QString kDeleteNoAccount = QStringLiteral("Error");
const QString kAccountDeleted = QStringLiteral("Account deleted successfully");

QString describe(const std::exception &error)
{
    if (const auto *account = dynamic_cast<const AccountError *>(&error))
        return account->description();
    return QStringLiteral("Exception: ") + QString::fromUtf8(error.what());
}

bool accountControllerIsBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

// The record's text trimmed, or `fallback` when that is blank.
QString trimmedOr(const std::optional<QString> &text, const QString &fallback)
{
    return accountControllerIsBlank(text) ? fallback : text->trimmed();
}

// A positive decimal id, or none.
std::optional<qint64> positiveId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok, 10);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// The business id of the session: the in-memory value, else the stored one.
std::optional<qint64> sessionBusinessId()
{
    const QString text = SessionCache::businessId.isEmpty() ? SharedPref::readString(PrefKeys::userBusinessIdKey)
                                                            : SessionCache::businessId;
    return positiveId(text);
}

// At least one ASCII capital, one ASCII small letter, one digit, one of
// ! @ # $ % ^ & *, and 8 characters or more.
bool meetsPasswordRules(const QString &password)
{
    static const QRegularExpression rules(
        QStringLiteral("^(?=.*[A-Z])(?=.*[a-z])(?=.*\\d)(?=.*[!@#\\$%\\^&\\*]).{8,}$"));
    return rules.match(password).hasMatch();
}

// The server's `message`, else its `detail`, when it is a text.
std::optional<QString> serverText(const QByteArray &body)
{
    const std::optional<QJsonObject> object = platform::json::parseObject(body);
    if (!object)
        return std::nullopt;
    for (const QString &key : {QStringLiteral("message"), QStringLiteral("detail")}) {
        const QJsonValue value = object->value(key);
        if (value.isString())
            return value.toString();
    }
    return std::nullopt;
}

// The stored value behind an update key: the first of `keys` the record
// holds with a value (its `user` object's `userKey` after them), else a
// null one of them as stored; undefined when the record has none.
QJsonValue storedUnder(const StoredRecord &stored, const QList<QStringView> &keys, QStringView userKey = {})
{
    QJsonValue found;
    for (QStringView key : keys) {
        const QJsonValue value = stored.value(key.toString());
        if (!value.isNull() && !value.isUndefined())
            return value;
        if (value.isNull() && found.isUndefined())
            found = value;
    }
    if (!userKey.isEmpty()) {
        const QJsonValue value = stored.child(QStringLiteral("user")).value(userKey.toString());
        if (!value.isNull() && !value.isUndefined())
            return value;
    }
    return found;
}

} // namespace

AccountController::AccountController(QObject *parent)
    : platform::Controller(parent)
{
    watchFormEdits();
}

void AccountController::watchFormEdits()
{
    const auto marks = [this](auto &field, const QString &key) {
        field.watch(this, [this, key] { markEdit(key); });
    };
    marks(firstNameCtrl, QStringLiteral("contactPerson"));
    marks(lastNameCtrl, QStringLiteral("contactPerson"));
    marks(contactPersonCtrl, QStringLiteral("contactPerson"));
    marks(emailCtrl, QStringLiteral("email"));
    marks(phoneCtrl, QStringLiteral("contact"));
    marks(selectedDialCode, QStringLiteral("contact"));
    marks(countryCtrl, QStringLiteral("country"));
    marks(selectedCountryName, QStringLiteral("country"));
    // Whichever of the two the user changed last names the country.
    countryCtrl.watch(this, [this] {
        if (m_markEdits)
            m_countryTyped = true;
    });
    selectedCountryName.watch(this, [this] {
        if (m_markEdits)
            m_countryTyped = false;
    });
    marks(stateCtrl, QStringLiteral("state"));
    marks(cityCtrl, QStringLiteral("city"));
    marks(companyNameCtrl, QStringLiteral("businessName"));
    marks(companyDomainCtrl, QStringLiteral("website"));
}

void AccountController::markEdit(const QString &key)
{
    if (m_markEdits)
        m_edited.mark(key);
}

AccountController::~AccountController() = default;

void AccountController::onInit()
{
    loadData();
}

QList<std::pair<QString, platform::RxString *>> AccountController::formFields()
{
    return {
        {QStringLiteral("firstName"), &firstNameCtrl},
        {QStringLiteral("lastName"), &lastNameCtrl},
        {QStringLiteral("email"), &emailCtrl},
        {QStringLiteral("phone"), &phoneCtrl},
        {QStringLiteral("country"), &countryCtrl},
        {QStringLiteral("state"), &stateCtrl},
        {QStringLiteral("city"), &cityCtrl},
        {QStringLiteral("contactPerson"), &contactPersonCtrl},
        {QStringLiteral("businessName"), &companyNameCtrl},
        {QStringLiteral("website"), &companyDomainCtrl},
    };
}

QCoro::Task<void> AccountController::loadData()
{
    QPointer<AccountController> self(this);
    initializeCountryCode();
    loadAppVersion();

    // The rest runs after the current task, so that whoever started the load
    // has finished setting up first.
    co_await QCoro::sleepFor(0ms);
    if (!self)
        co_return;
    co_await fetchAccountDetails(sessionBusinessId());
    if (!self)
        co_return;
    getWorkflowSidebar();
}

QCoro::Task<void> AccountController::loadAppVersion()
{
    platform::PluginRegistry *plugins = platform::PluginRegistry::instance();
    platform::PackageInfoPlugin *info = plugins ? plugins->find<platform::PackageInfoPlugin>() : nullptr;
    if (!info) {
        platform::log::debug(u"loadAppVersion ", u"no package information on this platform");
        co_return;
    }
    appVersion.set(QStringLiteral("V ") + info->packageInfo().version);
}

void AccountController::initializeCountryCode()
{
    CountryController *countries = nullptr;
    try {
        countries = platform::Locator::instance().tryFind<CountryController>();
    } catch (const std::exception &error) {
        platform::log::debug(u"initializeCountryCode ", QString::fromUtf8(error.what()));
        return;
    }
    if (!countries)
        return;
    // The detected country is shown, never saved over the record's.
    if (!countries->dialCode().isEmpty()) {
        quietly([&] {
            selectedDialCode.set(countries->dialCode());
            selectedCountryName.set(countries->countryName());
        });
        return;
    }
    // The detection has not answered yet: take its first result, unless a
    // dial code has been chosen meanwhile.
    QPointer<CountryController> source(countries);
    m_countryWatch.cancel(); // one watch, however often the data is loaded
    m_countryWatch = countries->dialCode.watch(this, [this, source](const QString &dialCode) {
        if (dialCode.isEmpty() || selectedDialCode().has_value() || !source)
            return;
        quietly([&] {
            selectedDialCode.set(dialCode);
            selectedCountryName.set(source->countryName());
        });
    });
}

QCoro::Task<void> AccountController::getWorkflowSidebar()
{
    if (SharedPref::readString(PrefKeys::userAccessTokenKey).isEmpty())
        co_return;
    QPointer<AccountController> self(this);
    const NewestLoad::Ticket load = m_workflowSidebarLoad.begin();
    try {
        const ApiResponse response = co_await ApiService().getRequest(ApiPath::getWorkflowSidebar(), true);
        if (!self || !m_workflowSidebarLoad.isCurrent(load))
            co_return;
        if (response.isTransportError())
            throw std::runtime_error(response.transportError.toStdString());
        if (response.statusCode != 200)
            co_return;
        const std::optional<QJsonObject> body = platform::json::parseObject(response.body);
        if (!body)
            throw WorkflowPreferenceError("the answer is not a JSON object");
        const WorkflowResponseModel preference = WorkflowResponseModel::fromJson(*body);
        activeWorkflows.assignAll(preference.filters ? preference.filters->activeWorkflows : QList<ActiveWorkflow>());
    } catch (const std::exception &error) {
        platform::log::debug(u"Workflow Sidebar Error: ", QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> AccountController::fetchAccountDetails(std::optional<qint64> id)
{
    QPointer<AccountController> self(this);
    const NewestLoad::Ticket load = m_accountLoad.begin(isLoading);
    std::optional<AccountModel> model;
    QString failure;
    try {
        model = co_await service.fetchAccountDetails(id);
    } catch (const std::exception &error) {
        failure = describe(error);
    }
    // A load begun since owns the form, the error text and the busy flag.
    if (!self || !m_accountLoad.isCurrent(load))
        co_return;
    if (model) {
        applyAccount(*model);
    } else {
        errorText.set(failure);
        platform::log::debug(u"fetchAccountDetails error: ", errorText());
    }
    m_accountLoad.finish(load, isLoading);
    clearPasswordFields();
}

void AccountController::applyAccount(const AccountModel &model)
{
    m_markEdits = false;
    firstNameCtrl.set(trimmedOr(model.firstName, SessionCache::firstName));
    lastNameCtrl.set(trimmedOr(model.lastName, SessionCache::lastName));
    emailCtrl.set(trimmedOr(model.email, SessionCache::userEmail));
    phoneCtrl.set(trimmedOr(model.contact, SessionCache::contactNumber));
    const QString country = model.country.value_or(QString()).trimmed();
    countryCtrl.set(country);
    selectedCountryName.set(country.isEmpty() ? std::nullopt : std::optional<QString>(country));
    stateCtrl.set(model.state.value_or(QString()).trimmed());
    cityCtrl.set(model.city.value_or(QString()).trimmed());
    contactPersonCtrl.set(
        trimmedOr(model.contactPerson, SessionCache::firstName + u' ' + SessionCache::lastName));
    companyNameCtrl.set(trimmedOr(model.businessName, SessionCache::businessName));
    companyDomainCtrl.set(model.website.value_or(QString()).trimmed());
    m_stored = model.stored;
    m_edited.clear();
    m_countryTyped = false;
    // Written last, so that whoever watches the record reads the filled
    // form; and always announced, since a reload of the same record has
    // still reset the inputs.
    if (account() == model)
        account.refresh();
    else
        account.set(model);
    // From here on a change of an input is the user's.
    m_markEdits = true;
}

std::optional<qint64> AccountController::businessIdForUpdate() const
{
    if (account() && account()->id && *account()->id > 0)
        return account()->id;
    return sessionBusinessId();
}

edit_body::EditBody AccountController::buildAccountBody(bool isCompany) const
{
    const auto contact = [this] {
        const QString phone = phoneCtrl().trimmed();
        const QString dialCode = selectedDialCode().value_or(QString()).trimmed();
        if (!phone.isEmpty() && !phone.startsWith(u'+') && !dialCode.isEmpty())
            return QString(u'+' + dialCode + phone);
        return phone;
    };
    const auto contactPerson = [this, isCompany] {
        const QString typed = contactPersonCtrl().trimmed();
        return isCompany && !typed.isEmpty() ? typed
                                             : (firstNameCtrl().trimmed() + u' ' + lastNameCtrl().trimmed()).trimmed();
    };
    const auto country = [this] {
        return selectedCountryName() && !m_countryTyped ? selectedCountryName()->trimmed() : countryCtrl().trimmed();
    };
    const auto trimmed = [](const platform::RxString &input) { return [&input] { return input().trimmed(); }; };

    // The form's keys are not always the record's ("businessName" is stored
    // as "business_name"): an untouched key takes the value the record
    // holds under the name the account was read from.
    struct Key
    {
        QString name;
        std::function<QString()> shown;
        QList<QStringView> stored;
        QStringView userKey;
    };
    const Key keys[] = {
        {QStringLiteral("businessName"), trimmed(companyNameCtrl), {u"businessName", u"business_name", u"company_name", u"name"}, {}},
        {QStringLiteral("city"), trimmed(cityCtrl), {u"city"}, {}},
        {QStringLiteral("state"), trimmed(stateCtrl), {u"state"}, {}},
        {QStringLiteral("country"), country, {u"country"}, {}},
        {QStringLiteral("email"), trimmed(emailCtrl), {u"email"}, u"email"},
        {QStringLiteral("contact"), contact, {u"contact", u"mobile", u"contact_number"}, u"contact"},
        {QStringLiteral("contactPerson"), contactPerson, {u"contact_person", u"contactPerson"}, {}},
        {QStringLiteral("website"), trimmed(companyDomainCtrl), {u"website", u"website_url", u"domain", u"company_domain"}, {}},
    };
    edit_body::EditBody body(m_stored, m_edited);
    for (const Key &key : keys) {
        if (body.changed(key.name))
            body.set(key.name, key.shown());
        else if (const QJsonValue stored = storedUnder(m_stored, key.stored, key.userKey); !stored.isUndefined())
            body.set(key.name, stored);
    }
    return body;
}

QCoro::Task<bool> AccountController::updateAccount(bool isCompany)
{
    if (isSaving())
        co_return false;
    // The business record is what the form edits; the user's own id names
    // another resource, so without a business id nothing is sent.
    const std::optional<qint64> id = businessIdForUpdate();
    if (!id) {
        customSnackBar(kNoBusinessAccount, ToastType::failed);
        co_return false;
    }

    QPointer<AccountController> self(this);
    isSaving.set(true);
    bool saved = false;
    try {
        const edit_body::EditBody body = buildAccountBody(isCompany);
        const std::optional<AccountModel> answered = co_await service.updateAccount(body, *id);
        saved = true;
        // Kept until the reload fills the form again, so that a save after
        // a failed reload does not put the old values back.
        if (self) {
            m_stored = answered && answered->stored.contains(QStringLiteral("id"))
                ? answered->stored
                : m_stored.updatedBy(body.sentKeys(), ApiResponse{});
            m_edited.clear();
        }
    } catch (const std::exception &error) {
        customSnackBar(describe(error), ToastType::failed);
    }
    if (!self)
        co_return saved;
    if (saved) {
        co_await fetchAccountDetails(*id);
        customSnackBar(isCompany ? kCompanyUpdated : kContactUpdated, ToastType::success);
        if (!self)
            co_return saved;
    }
    isSaving.set(false);
    co_return saved;
}

QCoro::Task<bool> AccountController::changePassword()
{
    // Sign-in sends the password exactly as typed; so is the old one here,
    // and a new one with blanks at either end is refused rather than saved
    // trimmed, where sign-in would no longer accept what the user types.
    const QString oldPassword = oldPasswordCtrl();
    const QString typedNew = newPasswordCtrl();
    const QString newPassword = typedNew.trimmed();
    const QString confirmation = confirmPasswordCtrl().trimmed();

    if (newPassword != confirmation) {
        customSnackBar(kPasswordsDiffer, ToastType::failed);
        co_return false;
    }
    if (!meetsPasswordRules(newPassword) || newPassword == oldPassword.trimmed()) {
        customSnackBar(kRequirementsNotMet, ToastType::warning);
        co_return false;
    }
    if (typedNew != newPassword) {
        customSnackBar(kPasswordEdgeBlank, ToastType::warning);
        co_return false;
    }

    QPointer<AccountController> self(this);
    isChangingPassword.set(true);
    bool changed = false;
    try {
        const platform::OrderedJsonObject body{{u"old_password", oldPassword}, {u"new_password", newPassword}};
        const ApiResponse response = co_await ApiService().postRequest(body, ApiPath::resetOldPassword(), true);
        if (response.isTransportError())
            throw AccountError(response.transportError.isEmpty() ? kPasswordNotUpdated : response.transportError);
        // The status decides; the body only lends its text.
        changed = response.isSuccess();
        const QString message = serverText(response.body).value_or(changed ? kPasswordUpdated : kPasswordNotUpdated);
        customSnackBar(message, changed ? ToastType::success : ToastType::failed);
    } catch (const std::exception &error) {
        customSnackBar(describe(error), ToastType::failed);
    }
    if (!self)
        co_return changed;
    if (changed)
        clearPasswordFields();
    isChangingPassword.set(false);
    co_return changed;
}

QCoro::Task<void> AccountController::deleteAccount()
{
    if (!account() || !account()->id) {
        customSnackBar(kDeleteNoAccount, ToastType::failed);
        co_return;
    }
    if (isDeleting())
        co_return;

    QPointer<AccountController> self(this);
    isDeleting.set(true);
    try {
        co_await service.deleteAccount();
    } catch (const std::exception &error) {
        customSnackBar(describe(error), ToastType::failed);
        if (self)
            isDeleting.set(false);
        co_return;
    }
    customSnackBar(kAccountDeleted, ToastType::success);
    if (self)
        isDeleting.set(false);

    // The account is gone: sign out completely, so the next user of this
    // machine inherits no token, stored value or cached record.
    if (AuthController *auth = platform::Locator::instance().tryFind<AuthController>()) {
        co_await auth->logout();
    } else {
        AuthController standalone;
        co_await standalone.logout();
    }
}

void AccountController::clearState()
{
    m_markEdits = false;
    m_stored = StoredRecord();
    m_edited.clear();
    m_countryTyped = false;
    account.set(std::nullopt);
    errorText.set(QString());
    isDeleting.set(false);
    isSaving.set(false);
    isChangingPassword.set(false);
    selectedCountryName.set(std::nullopt);
    selectedDialCode.set(std::nullopt);
    for (const auto &[key, input] : formFields())
        input->set(QString());
    clearPasswordFields();
}

void AccountController::clearPasswordFields()
{
    oldPasswordCtrl.set(QString());
    newPasswordCtrl.set(QString());
    confirmPasswordCtrl.set(QString());
    hideOldPassword.set(true);
    hideNewPassword.set(true);
    hideConfirmPassword.set(true);
}
