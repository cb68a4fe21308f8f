/*
 * Holds the state behind the task pages and fills it from the backend: the paged task list, the
 * option lists, the tags, the assignable users and the filter. Loads are coroutines that suspend
 * at the request; those that touch members afterwards first check through a QPointer that the
 * controller still exists, and the list, tag and user loads also check that no newer load has
 * overtaken them. The list address comes from taskListAddress, which reads the search, the status
 * tab and the query stored by loadAppliedFilters, so these must be set before fetchTasks is
 * called.
 */
#include "app/tasks/task_controller.h"

#include "app/core/api_path.h"
#include "app/core/session_cache.h"
#include "app/leads/lead_page_loads.h"
#include "app/leads/lead_stages.h"

#include "platform/clock/debounce.h"
#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;
namespace json = platform::json;
namespace url = platform::url;

TaskController::TaskController()
{
    m_searchDebounce = new platform::Timer(this);
    // A change of searchQuery starts this timer, so quick typing leads to one request after the
    // last key rather than one per key.
    platform::makeDebounce(*m_searchDebounce, kSearchDebounceMs, [this] {
        hasMore.set(true);
        [[maybe_unused]] auto loading = fetchTasks();
    });
    watchFormEdits();
    bindAppliedFilters();
}

TaskController::~TaskController() = default;

void TaskController::onInit()
{
    // Each call runs up to its request and returns, so the loads run side by side; dropping the
    // task objects does not stop them.
    [[maybe_unused]] auto statuses = fetchTaskStatuses();
    [[maybe_unused]] auto priorities = fetchPriorities();
    [[maybe_unused]] auto types = fetchTaskTypes();
    [[maybe_unused]] auto tags = fetchAllTaskTags();
    [[maybe_unused]] auto users = loadAssignableUsersOnce();
    [[maybe_unused]] auto list = fetchTasks();
    searchQuery.watch(this, [this] { m_searchDebounce->start(); });
    filterTitleController.watch(this, [this] { onFilterChanged(); });
    filterNotesController.watch(this, [this] { onFilterChanged(); });
}

void TaskController::onClose()
{
    m_searchDebounce->stop();
    filterChanged.set(false);
}

// ---- The list ---------------------------------------------------------------

QString TaskController::taskListAddress(int page) const
{
    // An applied filter takes the place of the status tab. Title and search go in front, then the
    // stored query, then the page, as in title=call&search=vip&ordering=-createdAt&page=2 before
    // the page size. The title is the applied one, not the text now in the form.
    if (m_filterQuery && !m_filterQuery->isEmpty()) {
        // The stored filter with the search of now; the page once.
        url::QueryBuilder head(url::Encoding::Form);
        head.add(u"title", m_filterTitle);
        head.add(u"search", searchQuery().trimmed());
        return ApiPath::getTasks() + u'?' + head.toString() + u'&' + *m_filterQuery + u"&page="_s
            + QString::number(page) + u"&page_size="_s + QString::number(kPageSize);
    }
    url::QueryBuilder query(url::Encoding::Component);
    query.add(u"page", page);
    query.add(u"page_size", kPageSize);
    if (selectedStatusTab() != u"all")
        query.add(u"status", selectedStatusTab());
    if (!searchQuery().isEmpty())
        query.add(u"search", searchQuery());
    return ApiPath::getTasks() + u'?' + query.toString();
}

// Loads the first page, replacing the list, or with loadMore the next page, added to its end. The
// load begun in m_loads is kept across the request, so that an overtaken answer can be told apart
// and dropped when it arrives.
QCoro::Task<void> TaskController::fetchTasks(bool loadMore)
{
    PagedLoads::Load load;
    QString address;
    if (loadMore) {
        if (isLoadingMore())
            co_return;
        if (!hasMore()) {
            isLoadingMore.set(false);
            co_return;
        }
        load = m_loads.beginNextPage();
        isLoadingMore.set(true);
        address = taskListAddress(m_loads.page());
    } else {
        address = taskListAddress(1);
        // The same request already running answers this one too; a
        // different one (new search or filter) overtakes it.
        if (isLoading() && address == m_loads.firstPageAddress())
            co_return;
        load = m_loads.beginFirstPage(address);
        isLoading.set(true);
        hasMore.set(true);
        tasks.clear();
    }
    errorMessage.set(QString());

    const QPointer<TaskController> self(this);
    auto request = ApiService().getRequest(address, true);
    const ApiResponse response = co_await request;
    if (!self)
        co_return;
    const bool current = m_loads.isCurrent(load);
    if (current) {
        if (response.statusCode == 200) {
            try {
                // The whole page is parsed before a row is added, so an answer with one bad task
                // throws here and adds nothing to the list.
                const TaskModel model = TaskModel::fromBody(response.body);
                tasks.addAll(model.results);
                if (!load.nextPage) {
                    totalTasks.set(model.count);
                    auto counts = statusCounts();
                    counts.insert(selectedStatusTab(), model.count);
                    statusCounts.set(counts);
                }
                // A full page or a next link means more. A last page that happens to be full
                // therefore costs one more request, and an empty page without a link then ends the
                // list.
                hasMore.set(model.results.size() == kPageSize || (model.next && !model.next->isEmpty()));
                loadError.set(std::nullopt);
            } catch (const std::exception &error) {
                m_loads.rollBack(load);
                errorMessage.set(QString::fromUtf8(error.what()));
                loadError.set(loadFailureReason(response, true));
            }
        } else {
            m_loads.rollBack(load);
            errorMessage.set(response.isTransportError() ? response.transportError : u"Server error"_s);
            loadError.set(loadFailureReason(response));
        }
    }
    // Reached by overtaken loads as well; finish decides whether this load may end the busy state,
    // so an old answer does not end that of a newer load.
    if (m_loads.finish(load))
        (load.nextPage ? isLoadingMore : isLoading).set(false);
}

// busy and list are controller members passed by reference, so they are good only while the
// controller lives; the check after the wait covers them too. A call during a running load returns
// at once without waiting for it. On a failure the list keeps what it had.
QCoro::Task<void> TaskController::fetchOptions(QString address, platform::RxBool &busy,
                                               platform::RxList<DropdownOptionModel> &list, QString logPrefix)
{
    if (busy())
        co_return;
    busy.set(true);
    const QPointer<TaskController> self(this);
    auto request = ApiService().getRequest(address, true);
    const ApiResponse response = co_await request;
    if (!self)
        co_return;
    if (response.statusCode == 200) {
        try {
            list.assignAll(LeadStages::visibleOptions(response.body));
        } catch (const std::exception &error) {
            platform::log::debug(logPrefix, QString::fromUtf8(error.what()));
        }
    } else if (response.isTransportError()) {
        platform::log::debug(logPrefix, response.transportError);
    }
    busy.set(false);
}

QCoro::Task<void> TaskController::fetchTaskTypes()
{
    return fetchOptions(ApiPath::getTaskType(), isLoadingTaskTypes, taskTypeOptions, u"fetchTaskTypes error: "_s);
}

QCoro::Task<void> TaskController::fetchPriorities()
{
    return fetchOptions(ApiPath::getTaskPriority(), isLoadingPriorities, taskPriorityOptions,
                        u"fetchPriorities error: "_s);
}

QCoro::Task<void> TaskController::fetchTaskStatuses()
{
    return fetchOptions(ApiPath::getTaskStatus(), isLoadingStatuses, taskStatusOptions,
                        u"fetchTaskStatuses error: "_s);
}

QCoro::Task<void> TaskController::fetchAllTaskTags()
{
    const QPointer<TaskController> self(this);
    // A ticket instead of a busy flag: a second call sends its own request, and only the newest
    // answer is used.
    const NewestLoad::Ticket load = m_tagsLoad.begin();
    auto request = ApiService().getRequest(ApiPath::backend(u"/tags/autocomplete/?tag_type=task"), true);
    const ApiResponse response = co_await request;
    if (!self || !m_tagsLoad.finish(load))
        co_return;
    // An unreadable answer or a failed connection empties both lists; another status leaves them
    // as they are. Entries that are not objects are passed over.
    if (response.statusCode == 200) {
        const auto entries = json::parseArray(response.body);
        if (!entries) {
            allTaskTags.clear();
            filteredTaskTags.clear();
            co_return;
        }
        QList<QJsonObject> tags;
        for (const QJsonValue &entry : *entries)
            if (entry.isObject())
                tags.append(entry.toObject());
        allTaskTags.assignAll(tags);
        filteredTaskTags.assignAll(tags);
    } else if (response.isTransportError()) {
        allTaskTags.clear();
        filteredTaskTags.clear();
    }
}

QCoro::Task<LoadResult<QJsonObject>> TaskController::createTaskTag(QString name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        co_return LoadResult<QJsonObject>::failed(u"A tag needs a name."_s);
    const QPointer<TaskController> self(this);
    const QJsonObject body{{u"tags"_s, QJsonArray{trimmed}}, {u"tag_type"_s, u"task"_s}};
    auto request = ApiService().postRequest(body, ApiPath::backend(u"/tags/bulk-create/"), true);
    const ApiResponse response = co_await request;
    if (!self)
        co_return LoadResult<QJsonObject>::failed(u"The task page was closed."_s);
    // The answer is a list, and the entry wanted is the one whose name equals the sent one, upper
    // and lower case aside; a list without it gives no tag.
    auto created = LoadResult<QJsonObject>::parsed(response, [&trimmed](const ApiResponse &answer) -> std::optional<QJsonObject> {
        const auto entries = json::parseArray(answer.body);
        if (!entries)
            return std::nullopt;
        for (const QJsonValue &entry : *entries)
            if (entry.isObject() && json::string(entry.toObject(), {u"tag_name"}).compare(trimmed, Qt::CaseInsensitive) == 0)
                return entry.toObject();
        return std::nullopt;
    });
    // With the tag in allTaskTags, a later ensureTaskTag finds it without a request. Clearing
    // newTagText takes back the offer to create it.
    if (created.ok()) {
        allTaskTags.add(created.value());
        filteredTaskTags.assignAll(allTaskTags());
        newTagText.set(QString());
    }
    co_return created;
}

// Returns the tag's known spelling: with VIP loaded, " vip " gives VIP and no request is made. A
// blank name matches nothing, goes on to createTaskTag and comes back with its failure.
QCoro::Task<LoadResult<QString>> TaskController::ensureTaskTag(QString name)
{
    const QString trimmed = name.trimmed();
    for (const QJsonObject &tag : allTaskTags()) {
        const QString known = json::string(tag, {u"tag_name"});
        if (!trimmed.isEmpty() && known.compare(trimmed, Qt::CaseInsensitive) == 0)
            co_return LoadResult<QString>::loaded(known);
    }
    auto creating = createTaskTag(trimmed);
    // No member is used after this wait, so no QPointer is needed here.
    const LoadResult<QJsonObject> created = co_await creating;
    if (!created.ok())
        co_return LoadResult<QString>::failed(created.failure());
    co_return LoadResult<QString>::loaded(json::string(created.value(), {u"tag_name"}));
}

QCoro::Task<void> TaskController::loadAssignableUsersOnce()
{
    // The flag is set only after a good answer, so a failed load can be tried again by calling
    // this once more.
    if (assignableUsersLoaded())
        co_return;
    const QPointer<TaskController> self(this);
    const NewestLoad::Ticket load = m_assigneesLoad.begin();
    // The paging is joined with &, so the address from getAssigneeName has to carry a query
    // already.
    auto request = ApiService().getRequest(ApiPath::getAssigneeName() + u"&page=1&page_size=20"_s, true);
    const ApiResponse response = co_await request;
    if (!self || !m_assigneesLoad.finish(load))
        co_return;
    if (response.statusCode != 200) {
        if (response.isTransportError())
            platform::log::debug(u"loadAssignableUsersOnce error: ", response.transportError);
        co_return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    // Three shapes are taken: an object with a results list, a bare list, and an object without
    // such a list, which counts as no entries. Anything else is logged and dropped, and the flag
    // stays unset.
    QJsonArray entries;
    if (document.isObject() && document.object().value(u"results"_s).isArray())
        entries = document.object().value(u"results"_s).toArray();
    else if (document.isArray())
        entries = document.array();
    else if (!document.isObject()) {
        platform::log::debug(u"loadAssignableUsersOnce error: ", u"unreadable answer");
        co_return;
    }
    const qint64 ownId = SessionCache::userId;
    // The signed-in user opens the list, even when the answer is empty; the loop below leaves out
    // an entry with the same id, so the user is not listed twice.
    QList<QJsonObject> users{QJsonObject{
        {u"id"_s, ownId}, {u"name"_s, SessionCache::userName}, {u"email"_s, SessionCache::userEmail}}};
    for (const QJsonValue &value : std::as_const(entries)) {
        const QJsonObject entry = value.toObject();
        QJsonObject user;
        // An entry either wraps its user in "user" or is flat. In a flat one partner_user_id comes
        // before id, and name before business_name.
        if (const QJsonValue inner = entry.value(u"user"_s); inner.isObject()) {
            const QJsonObject u = inner.toObject();
            user = {{u"id"_s, u.value(u"id"_s)},
                    {u"name"_s, json::string(u, {u"name"}).trimmed()},
                    {u"email"_s, u.value(u"email"_s)}};
        } else {
            user = {{u"id"_s, json::find(entry, {u"partner_user_id", u"id"})},
                    {u"name"_s, json::find(entry, {u"name", u"business_name"})},
                    {u"email"_s, entry.value(u"email"_s)}};
        }
        if (json::integerValue(user.value(u"id"_s)) == ownId)
            continue;
        users.append(user);
    }
    assignableUsers.assignAll(users);
    assignableUsersLoaded.set(true);
}

// The filter has to go first, since fetchTasks builds its address before its first wait.
QCoro::Task<void> TaskController::refreshTasks()
{
    clearFilterForm();
    hasMore.set(true);
    auto loading = fetchTasks();
    co_await loading;
}

// Compares in lower case but offers the text as typed, trimmed. With the tags Urgent and Very
// urgent, "urgent" lists both and offers nothing new, as one equals it; "Urge" lists both and sets
// newTagText to "Urge".
void TaskController::searchTaskTags(const QString &text)
{
    const QString query = text.trimmed().toLower();
    if (query.isEmpty()) {
        filteredTaskTags.assignAll(allTaskTags());
        newTagText.set(QString());
        return;
    }
    QList<QJsonObject> matches;
    bool exact = false;
    for (const QJsonObject &tag : allTaskTags()) {
        const QString name = json::string(tag, {u"tag_name"}).toLower();
        if (name.contains(query)) {
            matches.append(tag);
            exact = exact || name == query;
        }
    }
    filteredTaskTags.assignAll(matches);
    newTagText.set(exact ? QString() : text.trimmed());
}

// ---- Filters --------------------------------------------------------------------

void TaskController::onFilterChanged()
{
    filterChanged.set(true);
    hasAnyFilterValue();
}

bool TaskController::hasAnyFilterValue()
{
    // An optional counts once it has a value, so a repeat filter of "No" (false) is a filter too.
    const bool any = !filterTitleController().trimmed().isEmpty() || !filterNotesController().trimmed().isEmpty()
        || !filterTagSearchController().trimmed().isEmpty() || !filterStatus().isEmpty()
        || !filterPriority().isEmpty() || !filterTaskType().isEmpty() || !filterReminder().isEmpty()
        || filterAssigneeId().has_value() || filterAssigneeName().has_value() || filterDueAfter().has_value()
        || filterDueBefore().has_value() || filterCreatedFrom().has_value() || filterCreatedTo().has_value()
        || filterIsRepeat().has_value() || !filterCreatedBy.isEmpty() || !filterUpdatedBy.isEmpty();
    hasFilterValue.set(any);
    return any;
}

// Resetting m_filterQuery puts taskListAddress back on the status tab and the plain search.
// Nothing is loaded here; the caller does that.
void TaskController::clearFilterForm()
{
    m_applied.clearAll();
    filterChanged.set(true);
    filterChanged.set(false);
    appliedFilters.clear();
    hasFilterValue.set(false);
    m_filterQuery.reset();
    m_filterTitle.clear();
}

namespace {

QString chipDate(const QDate &date) { return date.toString(u"dd MMM yyyy"_s); }
QString queryDate(const QDate &date) { return date.toString(u"yyyy-MM-dd"_s); }

// Only the first record counts, and only when its "user" is an object.
std::optional<QJsonObject> firstUser(const QList<QJsonObject> &records)
{
    if (records.isEmpty())
        return std::nullopt;
    const QJsonValue user = records.at(0).value(u"user"_s);
    if (!user.isObject())
        return std::nullopt;
    return user.toObject();
}

} // namespace

// Ties the inputs of the filter form to the fields of AppliedTaskFilter and to the key under which
// removeAppliedFilter removes them. A new filter needs an entry here as well as its part in
// loadAppliedFilters.
void TaskController::bindAppliedFilters()
{
    using Applied = AppliedTaskFilter;
    // The chips are made in `loadAppliedFilters`, so the piece labels none.
    const auto unlabelled = [](const auto &) { return QString(); };
    // A picked value is taken as picked (a text untrimmed).
    const auto picked = [this, unlabelled](const QString &key, QString Applied::*field, platform::RxString &input) {
        // input is itself a reference to a controller member, so capturing it by reference stays
        // good after picked has returned.
        m_applied.bindMade<QString>(
            key, field, [&input] { return input(); }, [&input] { input.set(QString()); }, unlabelled);
    };
    const auto records = [this, unlabelled](const QString &key, QList<QJsonObject> Applied::*field,
                                            platform::RxList<QJsonObject> &input) {
        m_applied.bindMade<QList<QJsonObject>>(
            key, field, [&input] { return input(); }, [&input] { input.clear(); }, unlabelled);
    };
    m_applied.bind(u"Title"_s, &Applied::title, filterTitleController);
    m_applied.bind(u"Notes"_s, &Applied::notes, filterNotesController);
    picked(u"Status"_s, &Applied::status, filterStatus);
    picked(u"Priority"_s, &Applied::priority, filterPriority);
    picked(u"Task Type"_s, &Applied::taskType, filterTaskType);
    picked(u"reminder"_s, &Applied::reminder, filterReminder);
    // The id goes into the query and the name onto the chip; one key for both lets a removal take
    // them together.
    m_applied.bind<std::optional<qint64>>(u"Assigned To"_s, &Applied::assigneeId, filterAssigneeId, unlabelled);
    m_applied.bind<std::optional<QString>>(u"Assigned To"_s, &Applied::assigneeName, filterAssigneeName, unlabelled);
    m_applied.bindMade<QList<QString>>(
        u"Tags"_s, &Applied::tags, [this] { return filterSelectedTags(); },
        [this] {
            // hasAnyFilterValue counts the tag search text, so text left here would keep the form
            // marked as filled.
            filterTagSearchController.set(QString());
            filterSelectedTags.clear();
        },
        unlabelled);
    m_applied.bind<std::optional<QDate>>(u"After Date"_s, &Applied::dueAfter, filterDueAfter, unlabelled);
    m_applied.bind<std::optional<QDate>>(u"Due Date"_s, &Applied::dueBefore, filterDueBefore, unlabelled);
    m_applied.bind<std::optional<QDate>>(u"From Date"_s, &Applied::createdFrom, filterCreatedFrom, unlabelled);
    m_applied.bind<std::optional<QDate>>(u"To Date"_s, &Applied::createdTo, filterCreatedTo, unlabelled);
    m_applied.bind<std::optional<bool>>(u"Is Repeat"_s, &Applied::isRepeat, filterIsRepeat, unlabelled);
    records(u"Created By"_s, &Applied::createdBy, filterCreatedBy);
    records(u"Updated By"_s, &Applied::updatedBy, filterUpdatedBy);
}

// apply() takes the form's values over; until then edits in the form change neither the chips nor
// the stored query. removeAppliedFilter goes to loadAppliedFilters without this step.
QCoro::Task<void> TaskController::applyTaskFilters()
{
    m_applied.apply();
    return loadAppliedFilters();
}

QCoro::Task<void> TaskController::loadAppliedFilters()
{
    // An Apply while an earlier one loads supersedes it: only the newest
    // ends the busy state.
    const NewestLoad::Ticket applying = m_filterApplies.begin(isApplyingFilters);
    // References into m_applied, read only before the wait below; another apply may change the
    // value during it.
    const AppliedTaskFilter &applied = m_applied();
    const QString &title = applied.title;
    const QString &notes = applied.notes;

    QList<AppliedFilter> chips;
    auto chip = [&chips](const QString &key, const QString &label) { chips.append({key, label, {}}); };
    if (!title.isEmpty())
        chip(u"Title"_s, title);
    if (!notes.isEmpty())
        chip(u"Notes"_s, notes);
    if (!applied.status.isEmpty())
        chip(u"Status"_s, applied.status);
    if (!applied.priority.isEmpty())
        chip(u"Priority"_s, applied.priority);
    if (!applied.taskType.isEmpty())
        chip(u"Task Type"_s, applied.taskType);
    if (applied.assigneeName && !applied.assigneeName->isEmpty())
        chip(u"Assigned To"_s, *applied.assigneeName);
    if (!applied.tags.isEmpty())
        chip(u"Tags"_s, QStringList(applied.tags).join(u", "_s));
    if (applied.dueAfter)
        chip(u"After Date"_s, chipDate(*applied.dueAfter));
    if (applied.dueBefore)
        chip(u"Due Date"_s, chipDate(*applied.dueBefore));
    if (applied.createdFrom)
        chip(u"From Date"_s, chipDate(*applied.createdFrom));
    const auto createdBy = firstUser(applied.createdBy);
    const auto updatedBy = firstUser(applied.updatedBy);
    // The chip needs the user's name, the query further down a whole-number id, so one can appear
    // without the other.
    if (createdBy && createdBy->contains(u"name"_s))
        chip(u"Created By"_s, json::string(*createdBy, {u"name"}));
    if (updatedBy && updatedBy->contains(u"name"_s))
        chip(u"Updated By"_s, json::string(*updatedBy, {u"name"}));
    if (applied.createdTo)
        chip(u"To Date"_s, chipDate(*applied.createdTo));
    if (applied.isRepeat)
        chip(u"Is Repeat"_s, *applied.isRepeat ? u"Yes"_s : u"No"_s);
    appliedFilters.assignAll(chips);

    // Title and search are added to each request; the rest is stored.
    url::QueryBuilder query(url::Encoding::Form);
    // Added without a condition, so the stored query is not empty after an apply, even with no
    // filter set; taskListAddress then keeps to its filter branch until clearFilterForm.
    query.add(u"ordering", u"-createdAt");
    if (!notes.isEmpty())
        query.add(u"notes", notes);
    // The values are sent in different forms: a status like "In Progress" as in_progress, a type
    // like "Follow Up" as follow-up, with a hyphen, and a priority merely in lower case.
    if (!applied.status.isEmpty())
        query.add(u"status", taskValueForm(applied.status), url::Encoding::Percent);
    if (applied.assigneeId)
        query.add(u"assigned_to__id", *applied.assigneeId);
    if (!applied.priority.isEmpty())
        query.add(u"priority", applied.priority.toLower(), url::Encoding::Percent);
    if (!applied.taskType.isEmpty())
        query.add(u"task_type", QString(applied.taskType).toLower().replace(u' ', u'-'), url::Encoding::Percent);
    if (!applied.reminder.isEmpty())
        query.add(u"reminder", applied.reminder, url::Encoding::Percent);
    if (applied.dueAfter)
        query.add(u"due_after", queryDate(*applied.dueAfter));
    if (applied.dueBefore)
        query.add(u"due_before", queryDate(*applied.dueBefore));
    if (applied.createdFrom)
        query.add(u"created_date_after", queryDate(*applied.createdFrom));
    if (applied.createdTo)
        query.add(u"created_date_before", queryDate(*applied.createdTo));
    if (applied.isRepeat)
        query.add(u"is_repeat", *applied.isRepeat ? u"true" : u"false");
    // One tags parameter per id, so ids 3 and 8 give tags=3&tags=8.
    for (const qint64 id : tagIdsFor(applied.tags))
        query.add(u"tags", id);
    if (createdBy && json::integerValue(createdBy->value(u"id"_s)))
        query.add(u"created_by", *json::integerValue(createdBy->value(u"id"_s)));
    if (updatedBy && json::integerValue(updatedBy->value(u"id"_s)))
        query.add(u"updated_by", *json::integerValue(updatedBy->value(u"id"_s)));
    // Stored before fetchTasks, which reads both when it builds the address. Later pages reuse
    // them, so they keep to the filter as it was applied here.
    m_filterTitle = title;
    m_filterQuery = query.toString();

    hasMore.set(true);
    tasks.clear();
    const QPointer<TaskController> self(this);
    auto loading = fetchTasks();
    co_await loading;
    if (self)
        m_filterApplies.finish(applying, isApplyingFilters);
}

QCoro::Task<void> TaskController::removeAppliedFilter(QString key)
{
    // A chip's key, or the query key it stands for.
    static const QHash<QString, QString> chipKeys{
        {u"title"_s, u"Title"_s},           {u"notes"_s, u"Notes"_s},
        {u"tag"_s, u"Tags"_s},              {u"status"_s, u"Status"_s},
        {u"priority"_s, u"Priority"_s},     {u"task_type"_s, u"Task Type"_s},
        {u"assigned_to"_s, u"Assigned To"_s}, {u"due_after"_s, u"After Date"_s},
        {u"due_before"_s, u"Due Date"_s},   {u"created_date_after"_s, u"From Date"_s},
        {u"created_date_before"_s, u"To Date"_s}, {u"is_repeat"_s, u"Is Repeat"_s},
        {u"created_by"_s, u"Created By"_s}, {u"updated_by"_s, u"Updated By"_s},
    };
    // due_after becomes "After Date"; a chip's own key is not in the table and passes through
    // unchanged.
    m_applied.remove(chipKeys.value(key, key));
    auto applying = loadAppliedFilters();
    co_await applying;
}

// One text drives two things: searchQuery reloads the list after the debounce, while the title
// input marks the form as changed and reaches the stored filter on the next apply.
void TaskController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
    filterTitleController.set(text);
}

// Both are set together so that the id in the query and the name on the chip belong to the same
// user; two empty values clear the filter.
void TaskController::selectFilterAssignee(std::optional<qint64> id, std::optional<QString> name)
{
    filterAssigneeId.set(id);
    filterAssigneeName.set(name);
}
