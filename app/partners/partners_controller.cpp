/*
 * Runs the partner list: paging, debounced search, filters, selection and bulk actions, plus the
 * clean-up of pasted phone numbers. Search, filter and refresh paths set the page back to 1 and
 * end in fetchPartners, which builds its query from the search text and activeFilters and puts the
 * parsed rows into partners. m_loads decides which answers still count when loads overlap. Field
 * changes reach this code through watchers set up in onInit. The coroutines that touch members
 * after a wait first test a QPointer, because the controller may be destroyed while a request is
 * under way.
 */
#include "app/partners/partners_controller.h"
#include "app/ui_kit/value_extensions.h"

#include "app/core/api_path.h"
#include "app/core/paged_loads.h"
#include "app/leads/lead_country_names.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/ui_kit/country_controller.h"

#include "platform/clock/debounce.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

constexpr auto kPartnersLog = u"partners";

} // namespace

QString partnersDetailText(const ApiResponse &response, const QString &fallback)
{
    // With a transport error there is no server answer to read a "detail" from, so its own text
    // goes out and the fallback is not used.
    if (response.isTransportError())
        return response.transportError;
    const auto body = json::parseObject(response.body);
    if (!body)
        return fallback;
    const QJsonValue detail = body->value(u"detail");
    if (detail.isUndefined() || detail.isNull())
        return fallback;
    if (const auto text = json::toText(detail))
        return *text;
    // Reached when the detail has no plain text form, as with an object or list of field errors.
    // It is shown as one line of JSON, for example {"email":["taken"]}.
    const QJsonDocument document = detail.isObject() ? QJsonDocument(detail.toObject()) : QJsonDocument(detail.toArray());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

PartnersController::PartnersController()
{
    m_searchDebounce = new platform::Timer(this);
    platform::makeDebounce(*m_searchDebounce, kSearchDebounceMs, [this] {
        currentPage = 1;
        hasMore.set(true);
        // A QCoro task starts at once and keeps running when its handle is dropped, so the
        // callback need not wait for it. Page and hasMore must therefore be reset before this
        // call.
        [[maybe_unused]] auto loading = fetchPartners();
    });
}

PartnersController::~PartnersController() = default;

PartnersController &PartnersController::findOrPut()
{
    return platform::Locator::instance().findOrPut<PartnersController>(
        [] { return std::make_unique<PartnersController>(); });
}

void PartnersController::onInit()
{
    // Shared by the six filter fields. It marks them as edited but loads nothing; the list changes
    // once the filters are applied.
    const auto changed = [this] { hasPendingFilterChanges.set(true); };
    filterNameController.watch(this, changed);
    filterBusinessNameController.watch(this, changed);
    filterEmailController.watch(this, changed);
    filterStatusCountController.watch(this, changed);
    filterTypeController.watch(this, changed);
    filterCountries.watch(this, changed);
    // The business accounts the form picks from are shared with the business
    // pages and stay as they are: the picker loads its first page itself
    // when that list is empty.
    initializeCountryCode();
    loadCountries();
    [[maybe_unused]] auto list = fetchPartners();
    // Seeded before the watcher is set, so that the first change is compared with the text really
    // in the box. A prefilled box would otherwise pass for an empty one and a change for a paste.
    m_lastPhone = phoneController();
    phoneController.watch(this, [this] {
        // std::exchange stores the new text and returns the old one in a single step, which gives
        // onPhoneChanged its before and after pair.
        const QString previous = std::exchange(m_lastPhone, phoneController());
        onPhoneChanged(previous, phoneController());
    });
    searchQuery.watch(this, [this] { m_searchDebounce->start(); });
}

void PartnersController::onClose()
{
    // A search still waiting in the debounce would otherwise send a request after the close. The
    // typed password is cleared so that it does not stay in memory with the controller's form.
    m_searchDebounce->stop();
    passwordController.set(QString());
}

void PartnersController::initializeCountryCode()
{
    copyGuessedDialCode(this, phoneDialCode, selectedCountry, phoneCountry, m_formQuiet);
}

void PartnersController::onPhoneChanged(const QString &previous, const QString &text)
{
    // The code is compared without a plus sign, which the first test below skips with mid(1). With
    // no code chosen nothing can be recognised, so the text stays as typed.
    const QString code = phoneDialCode().value_or(QString()).trimmed();
    if (code.isEmpty())
        return;
    QString number;
    // The size tests keep a bare code from being stripped to nothing. With code "91", "+91" has 3
    // characters and is left alone, while "+9198765" has 8 and becomes "98765". Without a plus,
    // "9198765" is cut to "98765" only if the box was empty before.
    if (text.startsWith(u'+') && text.mid(1).startsWith(code) && text.size() > code.size() + 1) {
        // "+91 98765…" pasted whole.
        number = text.mid(code.size() + 1);
    } else if (previous.isEmpty() && text.size() > code.size() + 1 && text.startsWith(code)) {
        // "9198765…" pasted into the empty box; a number typed digit by
        // digit never arrives like this and keeps its digits.
        number = text.mid(code.size());
    } else {
        return;
    }
    number = PhoneExtension::phoneDigits(number);
    // Stored before the set so that the watcher, when it runs for this change, sees a filled
    // previous text. Otherwise "919198765" would first become "9198765" and then, taken for a new
    // paste, lose its leading 91 again.
    m_lastPhone = number;
    phoneController.set(number);
}

// ---- List ---------------------------------------------------------------------

PartnerQuery PartnersController::pageQuery(int page, const QString &search) const
{
    PartnerQuery query{{u"all"_s, u"false"_s},
                       {u"page_size"_s, QString::number(kPageSize)},
                       {u"page"_s, QString::number(page)},
                       {u"ordering"_s, u"-createdAt"_s}};
    // Uses the filters last applied, not the texts now in the boxes, so later pages match the
    // first one while the user is editing a filter.
    if (activeFilters)
        query.append(*activeFilters);
    if (!search.isEmpty())
        query.emplaceBack(u"search"_s, search);
    return query;
}

QCoro::Task<void> PartnersController::fetchPartners(bool loadMore)
{
    // An empty result means no load may start now. For a first page asked for during another,
    // m_loads remembers the request and end() reports it below.
    const auto load = beginPageLoad(m_loads, loadMore, [this] { partners.clear(); });
    if (!load)
        co_return;
    // Page and search text are copied before the wait, because the user can change both while the
    // request runs.
    const int asked = load->page;
    const QString search = searchQuery();
    const PartnerQuery query = pageQuery(asked, search);

    const QPointer<PartnersController> self(this);
    const ApiResponse response = co_await m_service.list(query);
    // Nothing of this object may be touched before this test; after the wait it may no longer
    // exist.
    if (!self)
        co_return;
    // A next page of a list that a newer first page has reset is void.
    if (m_loads.isCurrent(*load)) {
        QString failure;
        if (response.statusCode == 200) {
            try {
                const auto body = json::parseObject(response.body);
                // Thrown so that a body that is no object takes the same failure path as a wrong
                // kind found by the readers.
                if (!body)
                    throw std::invalid_argument("the partner page is not a JSON object");
                // The whole page is parsed before partners is touched, so a bad row leaves the
                // rows from this answer out entirely instead of adding half a page.
                const PartnersModel model = PartnersModel::fromJson(*body);
                if (loadMore) {
                    partners.addAll(model.results);
                } else {
                    partners.assignAll(model.results);
                    totalCount.set(int(model.totalData));
                }
                // A full page counts as a sign of more, even without a "next". With 20 rows and no
                // "next" hasMore stays true, at the cost of perhaps one further request; with 7
                // rows and no "next" it turns false.
                hasMore.set(model.results.size() == kPageSize || model.hasNext());
            } catch (const std::exception &error) {
                failure = QString::fromUtf8(error.what());
            }
        } else {
            failure = partnersFailureText(response);
        }
        if (!failure.isEmpty()) {
            // Steps back so that the failed page is asked for again: if page 3 fails, currentPage
            // returns to 2 and the next load asks for 3.
            if (loadMore)
                currentPage = asked - 1;
            failPageLoad(failure);
        }
        platform::log::debug(kPartnersLog, u"page %1: status %2, %3 rows held"_s
            .arg(QString::number(asked), QString::number(response.statusCode), QString::number(partners.size())));
    }
    // Stands outside the isCurrent test because an overtaken load must be ended too. A true result
    // means a first page was asked for meanwhile; the new call reads the search text and filters
    // afresh.
    if (m_loads.end(*load))
        co_await fetchPartners();
}

QCoro::Task<void> PartnersController::refreshPartners()
{
    currentPage = 1;
    hasMore.set(true);
    co_await fetchPartners();
}

QString PartnersController::onSearchChanged(const QString &text)
{
    // Starts no request itself: the watcher on searchQuery starts the debounce. Clearing the
    // search takes the same route, so its reload is delayed as well.
    searchQuery.set(text);
    return text;
}

void PartnersController::clearSearch()
{
    searchController.set(QString());
    onSearchChanged(QString());
}

bool PartnersController::toggleSearch()
{
    isSearchOpen.set(false);
    return false;
}

void PartnersController::togglePartnerSelection(qint64 id)
{
    toggleSelected(selectedPartnerIds, id);
}

void PartnersController::toggleSelectionMode()
{
    isSelectionMode.set(!isSelectionMode());
    if (!isSelectionMode())
        selectedPartnerIds.clear();
}

void PartnersController::clearPartnerSelection()
{
    endSelection(selectedPartnerIds, isSelectionMode);
}

QCoro::Task<ActionResult> PartnersController::deleteSelectedPartners()
{
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedPartnerIds.isEmpty())
        co_return ActionResult::failed(u"No partners are selected."_s);
    isDeleting.set(true);
    // A copy, because the callback below removes ids from the selection while the run is still
    // working through them.
    const QList<qint64> ids = selectedPartnerIds();
    const QPointer<PartnersController> self(this);
    // The steps are held here, not written inside the co_await: this
    // compiler destroys a lambda converted there twice.
    const std::function<QCoro::Task<ApiResponse>(qint64)> remove = [this](qint64 id) { return m_service.remove(id); };
    // Runs for an id once its deletion has succeeded, so rows vanish one by one and the selection
    // shrinks to those not deleted.
    const std::function<void(qint64)> deleted = [this](qint64 id) {
        partners.removeIf([id](const Partner &partner) { return partner.id == id; });
        selectedPartnerIds.removeOne(id);
    };
    auto deleting = deleteEach(this, ids, remove, &isOkOrNoContent, deleted);
    const DeleteEachOutcome outcome = co_await deleting;
    if (!self)
        co_return outcome.result();
    platform::log::debug(kPartnersLog, u"bulk delete: "_s + outcome.summary());
    if (outcome.failed > 0)
        errorMessage.set(outcome.summary());
    // If one of three deletions fails, its id is still selected and selection mode stays on, ready
    // for another try.
    if (selectedPartnerIds.isEmpty())
        isSelectionMode.set(false);
    isDeleting.set(false);
    co_return outcome.result();
}

// The ids are taken by value because the coroutine can outlive its caller's list while it waits.
// The selection is left as it is on success and on failure.
QCoro::Task<bool> PartnersController::bulkAssignToBusiness(QList<qint64> businessIds)
{
    if (selectedPartnerIds.isEmpty())
        co_return false;
    const QPointer<PartnersController> self(this);
    const ApiResponse response = co_await m_service.bulkAssignBusiness(businessIds, selectedPartnerIds());
    if (!self)
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        errorMessage.set(QString());
        co_return true;
    }
    errorMessage.set(partnersDetailText(response, u"Failed to assign business"_s));
    co_return false;
}

QCoro::Task<bool> PartnersController::moveToTeams()
{
    if (selectedPartnerIds.isEmpty())
        co_return false;
    const QPointer<PartnersController> self(this);
    const ApiResponse response = co_await m_service.moveToTeams(selectedPartnerIds());
    if (!self)
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        errorMessage.set(QString());
        co_return true;
    }
    errorMessage.set(partnersDetailText(response, u"Failed to move to teams"_s));
    co_return false;
}

QCoro::Task<bool> PartnersController::addPartnersToList(qint64 listId)
{
    if (selectedPartnerIds.isEmpty())
        co_return false;
    errorMessage.set(QString());
    // No member is used after this wait, so there is no QPointer test; a member access added below
    // would need one. A refusal is reported by false alone, without an error text.
    const ApiResponse response = co_await m_service.addToList(listId, selectedPartnerIds());
    co_return response.statusCode == 200 || response.statusCode == 201;
}

QCoro::Task<ObjectsPage> PartnersController::fetchPartnerLists(int page, QString search)
{
    QString address = ApiPath::getContactLists() + u"source_model=lead.Partners&ordering=-created_on&page="_s
        + QString::number(page);
    // Encoded because the text goes straight into the address, where a typed "&" would begin a new
    // parameter.
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    co_return resultObjectsPage(response);
}

// ---- Filters ------------------------------------------------------------------

QCoro::Task<void> PartnersController::applyPartnerFilters()
{
    // Applies may overlap (a chip removed while one runs): the flag stays on
    // until the last of them has its list.
    ++m_applyingFilters;
    isApplyingFilters.set(true);
    PartnerQuery filters;
    // Blank fields send no key and others go trimmed: " Ann " is sent as "Ann". The reference to
    // filters is valid as the lambda is used only before the wait.
    const auto field = [&filters](const QString &key, const QString &text) {
        if (const QString value = text.trimmed(); !value.isEmpty())
            filters.emplaceBack(key, value);
    };
    field(u"name"_s, filterNameController());
    field(u"business_name"_s, filterBusinessNameController());
    field(u"email"_s, filterEmailController());
    field(u"status_count"_s, filterStatusCountController());
    field(u"type"_s, filterTypeController());
    if (!filterCountries().isEmpty())
        filters.emplaceBack(u"country"_s, filterCountries());
    // Must be set before the refresh, as pageQuery reads activeFilters when the load starts.
    activeFilters = filters;
    isFilterApplied.set(true);
    calculateAppliedFilters();
    const QPointer<PartnersController> self(this);
    co_await refreshPartners();
    if (!self)
        co_return;
    hasPendingFilterChanges.set(false);
    if (--m_applyingFilters == 0)
        isApplyingFilters.set(false);
}

void PartnersController::calculateAppliedFilters()
{
    QList<AppliedFilter> chips;
    const auto field = [&chips](const QString &key, const QString &text) {
        if (!text.trimmed().isEmpty())
            chips.append({key, text, {}});
    };
    field(u"name"_s, filterNameController());
    field(u"business_name"_s, filterBusinessNameController());
    field(u"email"_s, filterEmailController());
    field(u"status_count"_s, filterStatusCountController());
    field(u"type"_s, filterTypeController());
    // All country chips share one key, so each also carries its name as value to tell which to
    // remove. Splitting an empty text yields one empty part, which the test below drops.
    for (const QString &part : filterCountries().split(u',')) {
        const QString country = part.trimmed();
        if (!country.isEmpty())
            chips.append({u"country"_s, country, country});
    }
    appliedFilters.assignAll(chips);
}

void PartnersController::clearPartnerFilter()
{
    filterNameController.set(QString());
    filterBusinessNameController.set(QString());
    filterEmailController.set(QString());
    filterStatusCountController.set(QString());
    filterTypeController.set(QString());
    filterCountries.set(QString());
    // Reset before the reload, which builds its query at once and would otherwise still send the
    // old filters.
    activeFilters.reset();
    isFilterApplied.set(false);
    // Has to follow the sets above: they trigger the onInit watchers, which turn this flag on.
    hasPendingFilterChanges.set(false);
    [[maybe_unused]] auto reloading = refreshPartners();
    calculateAppliedFilters();
}

void PartnersController::removeAppliedFilter(const QString &key, const QVariant &value)
{
    if (key == u"name") {
        filterNameController.set(QString());
    } else if (key == u"business_name") {
        filterBusinessNameController.set(QString());
    } else if (key == u"email") {
        filterEmailController.set(QString());
    } else if (key == u"status_count") {
        filterStatusCountController.set(QString());
    } else if (key == u"type") {
        filterTypeController.set(QString());
    } else if (key == u"country") {
        // Without a value the whole country filter goes; with one, that country goes:
        // "India,Nepal" less "Nepal" leaves "India".
        if (!value.isValid() || value.isNull()) {
            filterCountries.set(QString());
        } else {
            QStringList kept;
            for (const QString &part : filterCountries().split(u',')) {
                if (!part.trimmed().isEmpty())
                    kept.append(part);
            }
            kept.removeOne(value.toString());
            filterCountries.set(kept.join(u','));
        }
    }
    // Applies all fields again, so text typed into another filter but not yet applied takes effect
    // too.
    [[maybe_unused]] auto applying = applyPartnerFilters();
}

void PartnersController::loadCountries()
{
    QString error;
    // A failed read keeps the countries already held and is only logged.
    if (const auto names = readCountryNames(&error))
        countries.assignAll(*names);
    else
        platform::log::debug(kPartnersLog, u"Error loading countries: "_s + error);
}

QStringList PartnersController::fetchCountryOptions(int page, const QString &search)
{
    // Tries again whenever the list is empty, so a failed load in onInit does not leave the picker
    // empty for good. Paging and search then run on the held names.
    if (countries.isEmpty())
        loadCountries();
    return localOptionPage(countries(), page, search, kPageSize);
}
