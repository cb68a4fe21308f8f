#include "app/home/controller/home_controller.h"
#include "platform/clock/debounce.h"

#include "app/auth/access/access_controller.h"
#include "app/auth/account/account_controller.h"
#include "app/core/api_path.h"
#include "app/core/box_store.h"
#include "app/core/session_cache.h"
#include "app/core/shared_pref.h"
#include "app/home/updater/auto_update_service.h"
#include "app/leads/leads_controller.h"
#include "app/lists/table/dt_load_error.h"

#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/stores/key_value_store.h"

#include <QJsonArray>
#include <QScrollBar>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// An id of the self detail: an integer, else its text form read as one;
// 0 when that fails.
qint64 idValue(const QJsonValue &value)
{
    if (const std::optional<qint64> id = platform::json::toInteger(value))
        return *id;
    return 0;
}

QString textForm(const QJsonObject &object, QStringView key)
{
    return platform::json::optString(object, {key}).value_or(QString());
}

// `business`, else `business_id`, `company`, `account`: an integer, a
// numeric text, or an object whose `id` is one.
std::optional<qint64> businessIdOf(const QJsonObject &detail)
{
    const QJsonValue value = platform::json::find(detail, {u"business", u"business_id", u"company", u"account"});
    if (value.isUndefined())
        return std::nullopt;
    if (value.isObject())
        return platform::json::toInteger(value.toObject().value(u"id"_s));
    if (value.isDouble() || value.isString())
        return platform::json::toInteger(value);
    return std::nullopt;
}

void saveText(const QString &key, const QString &value, QString &session)
{
    SharedPref::saveString(key, value);
    session = value;
}

} // namespace

HomeController &HomeController::ensureRegistered()
{
    return platform::Locator::instance().findOrPut<HomeController>([] { return std::make_unique<HomeController>(); });
}

HomeController::HomeController(QObject *parent)
    : platform::Controller(parent)
{
    platform::makeDebounce(m_searchDebounce, kSearchDebounce, [this] {
        const QString view = currentContactView();
        if (view == u"Manual" || view == u"Device" || view == u"All Contacts")
            reloadContactView(view);
    });
}

HomeController::~HomeController() = default;

void HomeController::onInit()
{
    // Each load starts without waiting for the one before; their answers
    // arrive in any order and each writes only its own fields.
    [[maybe_unused]] auto selfDetail = getUserSelfDetail();
    checkForInAppUpdate();
    [[maybe_unused]] auto contactBookRead = requestContactBook();
    [[maybe_unused]] auto manual = getManualContacts();
    [[maybe_unused]] auto device = getDeviceContacts();
    [[maybe_unused]] auto all = getContactData();
    searchQuery.watch(this, [this] { m_searchDebounce.start(); });
    [[maybe_unused]] auto callStatuses = fetchCallStatusFromApi();
    [[maybe_unused]] auto callRemarks = fetchCallRemarkFromApi();

    const HomeNeighbours &neighbours = HomeNeighbours::current();
    if (neighbours.startCompanies)
        neighbours.startCompanies();
    if (neighbours.fetchMyContacts)
        neighbours.fetchMyContacts();
    if (neighbours.fetchContactLists)
        neighbours.fetchContactLists();
    [[maybe_unused]] auto industryLoad = fetchIndustries();
    if (neighbours.hasDeals && neighbours.fetchDeals && neighbours.hasDeals())
        [[maybe_unused]] auto deals = neighbours.fetchDeals(false);
}

void HomeController::onClose()
{
    m_searchDebounce.stop();
    if (m_scrollBar)
        m_scrollBar->disconnect(this);
}

// ---- Self detail ------------------------------------------------------------

QCoro::Task<void> HomeController::getUserSelfDetail()
{
    QPointer<HomeController> self(this);
    const NewestLoad::Ticket ticket = m_selfDetailLoads.begin(isSelfDetailLoading);
    selfDetailFailure.set(std::nullopt);
    // Why the record could not be taken in, when it could not.
    std::optional<QString> failure;
    try {
        const QString address = ApiPath::userSelfDetail();
        auto request = m_api.getRequest(address, true);
        const ApiResponse response = co_await request;
        if (!self)
            co_return;
        if (!m_selfDetailLoads.isCurrent(ticket)) {
            m_selfDetailLoads.finish(ticket, isSelfDetailLoading);
            co_return;
        }
        if (response.statusCode != 200) {
            failure = loadFailureReason(response);
            throw std::runtime_error("status " + std::to_string(response.statusCode));
        }
        const std::optional<QJsonObject> parsed = platform::json::parseObject(response.body);
        if (!parsed) {
            failure = loadFailureReason(response, true);
            throw std::runtime_error("the answer is not a JSON object");
        }
        const QJsonObject &detail = *parsed;
        platform::KeyValueStore &box = BoxStore::store();

        if (const QString formId = textForm(detail, u"form_id"); !formId.isEmpty())
            saveText(PrefKeys::userFormIdKey, formId, SessionCache::formId);

        if (const QJsonValue id = platform::json::find(detail, {u"id"}); !id.isUndefined()) {
            if (const qint64 userId = idValue(id); userId != 0) {
                SharedPref::saveInt(PrefKeys::userIdKey, userId);
                box.setInt(BoxKeys::userIdKey, userId);
                SessionCache::userId = userId;
            }
        }
        if (const QJsonValue partner = platform::json::find(detail, {u"partner_id"}); !partner.isUndefined()) {
            if (const qint64 partnerId = idValue(partner); partnerId != 0) {
                SharedPref::saveInt(kPartnerIdKey, partnerId);
                box.setInt(BoxKeys::partnerIdKey, partnerId);
                SessionCache::partnerId = partnerId;
            } else {
                platform::log::debug(u"getUserSelfDetail: ", u"partner_id is 0; not stored"_s);
            }
        }

        if (const QString email = textForm(detail, u"email"); !email.isEmpty())
            saveText(PrefKeys::userEmailKey, email, SessionCache::userEmail);
        if (const QString first = textForm(detail, u"first_name"); !first.isEmpty())
            saveText(PrefKeys::userFirstNameKey, first, SessionCache::firstName);
        if (const QString last = textForm(detail, u"last_name"); !last.isEmpty())
            saveText(PrefKeys::userLastNameKey, last, SessionCache::lastName);
        if (const QString contact = textForm(detail, u"contact"); !contact.isEmpty())
            saveText(PrefKeys::userContactKey, contact, SessionCache::contactNumber);
        if (const QString business = textForm(detail, u"business_name"); !business.isEmpty())
            saveText(PrefKeys::businessNameKey, business, SessionCache::businessName);
        const QString userName = platform::json::optString(detail, {u"full_name", u"name"}).value_or(QString());
        if (!userName.isEmpty())
            saveText(PrefKeys::userNameKey, userName, SessionCache::userName);
        if (const QString invite = textForm(detail, u"invite_code"); !invite.isEmpty())
            box.setString(BoxKeys::invitationCode, invite);

        if (const std::optional<qint64> businessId = businessIdOf(detail); businessId && *businessId > 0) {
            saveText(PrefKeys::userBusinessIdKey, QString::number(*businessId), SessionCache::businessId);
            if (auto *account = platform::Locator::instance().tryFind<AccountController>())
                [[maybe_unused]] auto refreshing = account->fetchAccountDetails(*businessId);
        }

        const QJsonValue groups = detail.value(u"groups"_s);
        if (!groups.isUndefined() && !groups.isNull() && !groups.isArray()) {
            failure = loadFailureReason(response, true);
            throw std::runtime_error("groups is not a list");
        }
        const QJsonArray groupList = groups.toArray();
        if (!groupList.isEmpty()) {
            const QString groupName =
                groupList.first().isObject() ? textForm(groupList.first().toObject(), u"name") : QString();
            if (!groupName.isEmpty()) {
                SharedPref::saveString(PrefKeys::userGroupKey, groupName);
                if (auto *access = platform::Locator::instance().tryFind<AccessController>()) {
                    auto setting = access->setUserRoleFromGroups(groupList);
                    co_await setting;
                }
            }
        }
    } catch (const std::exception &error) {
        platform::log::debug(u"getUserSelfDetail error: ", QString::fromUtf8(error.what()));
        // A fault past the answer (the role it names could not be taken in)
        // is told as well, not taken for a detail read whole.
        if (!failure)
            failure = responseFailureReason(ApiResponse{}, true);
    }
    if (!self)
        co_return;
    if (!m_selfDetailLoads.isCurrent(ticket)) {
        m_selfDetailLoads.finish(ticket, isSelfDetailLoading);
        co_return;
    }
    selfDetailFailure.set(failure);
    m_selfDetailLoads.finish(ticket, isSelfDetailLoading);

    // The lists follow the (possibly new) role and partner scope.
    if (auto *leads = platform::Locator::instance().tryFind<LeadsController>()) {
        auto reloading = leads->fetchLeads(true);
        co_await reloading;
    }
    if (!self)
        co_return;
    const HomeNeighbours &neighbours = HomeNeighbours::current();
    if (neighbours.hasDeals && neighbours.fetchDeals && neighbours.hasDeals()) {
        auto reloading = neighbours.fetchDeals(true);
        co_await reloading;
    }
}

void HomeController::checkForInAppUpdate()
{
    [[maybe_unused]] auto starting = AutoUpdateService::initialize();
}

// ---- Saved lists and screen state --------------------------------------------

QCoro::Task<bool> HomeController::createList(QString listDescription, QString listName, QString sourceModelName)
{
    QPointer<HomeController> self(this);
    try {
        const platform::OrderedJsonObject body{
            {u"list_name", listName}, {u"list_description", listDescription}, {u"source_model_name", sourceModelName}};
        const QString address = ApiPath::createList();
        auto request = m_api.postRequest(body, address, true);
        const ApiResponse response = co_await request;
        if (!self)
            co_return false;
        if (response.statusCode == 200 || response.statusCode == 201)
            co_return true;
        const std::optional<QJsonObject> answer = platform::json::parseObject(response.body);
        if (!answer)
            throw std::runtime_error("the answer is not a JSON object");
        const QString message = platform::json::string(*answer, {u"message"});
        errorMessage.set(message.isEmpty() ? u"Failed to create list"_s : message);
    } catch (const std::exception &error) {
        platform::log::debug(u"createList error: ", QString::fromUtf8(error.what()));
        if (self)
            errorMessage.set(u"An error occurred while creating the list"_s);
    }
    co_return false;
}

int HomeController::getCurrentCompanyTabCount() const
{
    const HomeNeighbours &neighbours = HomeNeighbours::current();
    const auto count = [](const std::function<std::optional<int>()> &loaded) {
        return loaded ? loaded().value_or(0) : 0;
    };
    const auto *access = platform::Locator::instance().tryFind<AccessController>();
    const bool masterAdmin = access && access->isMasterAdmin();
    const int tab = companyTabIndex();
    if (tab == 0)
        return count(neighbours.companiesLoaded);
    if (masterAdmin && tab == 1)
        return count(neighbours.myCompaniesLoaded);
    if ((masterAdmin && tab == 2) || (!masterAdmin && tab == 1))
        return count(neighbours.companyListsLoaded);
    return 0;
}
