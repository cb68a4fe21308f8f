/*
 * Loads, searches, selects, deletes and saves roles, and keeps the grid in which a role's
 * permissions are ticked. The requests are coroutines: after an await they check that the
 * controller still exists before touching it, and the loads also check a ticket so that a
 * superseded answer is dropped. The grid and the permission ids are translated into each other
 * through the catalogue, by normalized model name and codename prefix. Ids that no cell can show
 * are carried beside the grid and added again when the ids are built from it.
 */
#include "app/teams/roles_controller.h"

#include "app/teams/id_selection.h"
#include "app/teams/member_record_service.h"
#include "app/teams/teams_controller.h"

#include "platform/clock/debounce.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QStringDecoder>

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

constexpr auto kRolesLog = u"roles";

// The body as strict UTF-8 JSON; throws on either failure.
QJsonDocument rolesControllerDocument(const QByteArray &body)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The QString type matters: decode() returns a proxy that does its work when converted, and
    // hasError() below must be asked after that.
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        throw std::runtime_error("the answer is not valid UTF-8");
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(error.errorString().toStdString());
    return document;
}

} // namespace

// These words are the grid's columns and are also compared with lowered codename prefixes, so they
// must stay lower case.
const QStringList &RolesController::actions()
{
    static const QStringList list{u"add"_s, u"view"_s, u"change"_s, u"delete"_s};
    return list;
}

// Each name is a row key of the grid and, once normalized, the text matched with the catalogue's
// model. Changing its spacing is harmless to that match, changing its letters is not.
const QStringList &RolesController::modelNames()
{
    static const QStringList list{u"Academy Video"_s,
                                  u"Business Lead Assignment"_s,
                                  u"Business Record"_s,
                                  u"Campaign"_s,
                                  u"Campaign Execution"_s,
                                  u"Campaign Recipient"_s,
                                  u"Campaign Scheduler Log"_s,
                                  u"Company"_s,
                                  u"Company Data Record"_s,
                                  u"Company Partner Assignment"_s,
                                  u"Contact"_s,
                                  u"Contact Partner Assignment"_s,
                                  u"Contact Us Forms"_s,
                                  u"Deals and Opportunity"_s,
                                  u"Dynamic Data Record"_s,
                                  u"Gmail Integration"_s,
                                  u"Lead Log"_s,
                                  u"List"_s,
                                  u"List Record"_s,
                                  u"Message Template"_s,
                                  u"Partner Assignment"_s,
                                  u"Partners"_s,
                                  u"Sales Campaign"_s,
                                  u"Tag"_s,
                                  u"Task"_s,
                                  u"Taskassociation"_s,
                                  u"Universal Log"_s,
                                  u"WhatsApp Integration"_s,
                                  u"WhatsApp Message"_s};
    return list;
}

// Both sides of a model comparison go through this: "Lead Log", "lead_log" and "LeadLog" all
// become "leadlog".
QString RolesController::normalizeModelName(const QString &text)
{
    QString out = text.toLower();
    out.remove(u' ');
    out.remove(u'_');
    out.remove(u'-');
    return out;
}

// "view_lead" gives "view". A codename whose first word is no known action, such as "export_lead",
// gives an empty text, which callers take as having no cell.
QString RolesController::actionOf(const QString &codename)
{
    const QString prefix = codename.toLower().section(u'_', 0, 0);
    return actions().contains(prefix) ? prefix : QString();
}

RolesController::RolesController()
{
    m_searchDebounce = new platform::Timer(this);
    platform::makeDebounce(*m_searchDebounce, kSearchDebounceMs, [this] {
        // A changed search makes a new list, so the page and the end mark left by the former one
        // are reset before the fetch.
        page = 1;
        hasMore.set(true);
        [[maybe_unused]] auto loading = fetchRoles();
    });
    initializePermissions();
    // Only a name change made while m_marking is set counts as an edit. Prefilling and clearing
    // the form write the name through unmarked() for that reason.
    roleNameController.watch(this, [this] {
        if (m_marking)
            m_edited.mark(u"name"_s);
    });
}

RolesController::~RolesController() = default;

RolesController &RolesController::findOrPut()
{
    return platform::Locator::instance().findOrPut<RolesController>([] { return std::make_unique<RolesController>(); });
}

void RolesController::onInit()
{
    // The list and the catalogue are requested side by side and neither is waited for, so they may
    // answer in either order.
    [[maybe_unused]] auto list = fetchRoles();
    [[maybe_unused]] auto catalogue = fetchAllPermissions();
    // A change of the query only restarts the timer; the request itself leaves from the callback
    // set in the constructor.
    searchQuery.watch(this, [this] { m_searchDebounce->start(); });
    initializePermissions();
}

void RolesController::onClose()
{
    // Keeps a search still waiting in the timer from starting a request after the close.
    m_searchDebounce->stop();
}

// ---- List ---------------------------------------------------------------------

QCoro::Task<void> RolesController::fetchRoles(bool loadMore)
{
    // Without a ticket the call ends here, before any request is sent.
    const auto load = beginPageLoad(m_loads, loadMore, [this] { roles.clear(); });
    if (!load)
        co_return;
    // The page and the search are copied before the await, since both can change while the request
    // runs.
    const int asked = load->page;
    const QString search = searchQuery();
    TeamQuery query{{u"page_size"_s, QString::number(kPageSize)}, {u"page"_s, QString::number(asked)}};
    if (!search.isEmpty())
        query.emplaceBack(u"search"_s, search);

    const QPointer<RolesController> self(this);
    const ApiResponse response = co_await m_service.list(query);
    if (!self)
        co_return;
    // A first page is also compared with the current search: the answer for "ad" is dropped if the
    // query reads "admin" by now, even when no newer load has begun yet.
    if (m_loads.isCurrent(*load) && (loadMore || search == searchQuery())) {
        try {
            if (response.statusCode != 200)
                throw std::runtime_error(teamsFailureText(response).toStdString());
            // The whole answer is parsed before the list is touched, so an unreadable one leaves
            // the rows as they were.
            const RoleListModel model = RoleListModel::fromJson(rolesControllerDocument(response.body).object());
            if (loadMore)
                roles.addAll(model.results);
            else
                roles.assignAll(model.results);
            // Either sign is enough: a full page or a next link. A last page that happens to be
            // full and has no link costs one more request.
            hasMore.set(model.results.size() == kPageSize || !model.next.value_or(QString()).isEmpty());
            if (!loadMore) {
                if (!model.count)
                    throw std::runtime_error("the role list has no count");
                totalCount.set(int(*model.count));
            }
        } catch (const std::exception &error) {
            // Steps back so that the next attempt asks for the same page: if page 3 fails, page
            // returns to 2.
            if (loadMore)
                page = asked - 1;
            errorMessage.set(QString::fromUtf8(error.what()));
            // Roles read before a missing count still show.
            if (roles.isEmpty() || loadMore)
                loadError.set(errorMessage());
        }
        platform::log::debug(kRolesLog, u"page %1: status %2, %3 roles"_s.arg(QString::number(asked),
                                                                              QString::number(response.statusCode),
                                                                              QString::number(roles.size())));
    }
    // Reached for dropped answers too, so that their tickets are ended. A true result means the
    // list has to be fetched once more.
    if (m_loads.end(*load))
        co_await fetchRoles();
}

QCoro::Task<void> RolesController::refreshRoles()
{
    page = 1;
    hasMore.set(true);
    co_await fetchRoles();
}

QString RolesController::onSearchChanged(const QString &text)
{
    // No request is sent here: the watch set in onInit() sees the change and starts the debounce.
    searchQuery.set(text);
    return text;
}

void RolesController::clearSearch()
{
    // The text in the box and the query are separate values, so both are emptied; the query is the
    // one that leads to a reload.
    searchController.set(QString());
    onSearchChanged(QString());
}

void RolesController::toggleSelectionMode()
{
    id_selection::flipMode(isSelectionMode, selectedRoleIds);
}

void RolesController::clearRoleSelection()
{
    id_selection::end(isSelectionMode, selectedRoleIds);
}

void RolesController::toggleRoleSelection(qint64 id)
{
    // The name is checked only when a role is being added, so taking one off the selection always
    // goes through. An id that is not among the loaded rows is not held back by this check.
    if (!selectedRoleIds().contains(id)) {
        for (const RoleModel &role : roles()) {
            if (role.id == id && isSystemRoleName(role.name))
                return;
        }
    }
    id_selection::toggle(selectedRoleIds, id);
}

QCoro::Task<ActionResult> RolesController::deleteSelectedRoles()
{
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedRoleIds.isEmpty())
        co_return ActionResult::failed(u"No roles are selected."_s);
    isDeleting.set(true);
    // A copy, because the step below removes ids from the selection while the deletion is still
    // going through them.
    const QList<qint64> ids = selectedRoleIds();
    const id_selection::RemoveStep remove = [this](qint64 id) { return m_service.remove(id); };
    // Takes a deleted role off both the list and the selection, so what stays selected is what was
    // not deleted.
    const id_selection::DeletedStep deleted = [this](qint64 id) {
        roles.removeIf([id](const RoleModel &role) { return role.id == id; });
        selectedRoleIds.removeOne(id);
    };
    const QPointer<QObject> owner(this);
    const DeleteEachOutcome outcome = co_await id_selection::deleteInTurn(ids, remove, deleted, owner);
    // The outcome lives in the coroutine, so it can still be returned when the controller is gone;
    // the members below cannot be touched then.
    if (!owner)
        co_return outcome.result();
    errorMessage.set(id_selection::outcomeText(outcome.deleted, outcome.failed));
    // Selection mode outlasts a partial failure: with three roles chosen and one refused, that one
    // stays selected and can be tried again.
    if (selectedRoleIds.isEmpty())
        isSelectionMode.set(false);
    isDeleting.set(false);
    co_return outcome.result();
}

// ---- Catalogue and grid -----------------------------------------------------

QCoro::Task<ActionResult> RolesController::fetchAllPermissions()
{
    // A second call does not join the running load; it gets a failed result at once.
    if (isPermissionsLoading())
        co_return ActionResult::failed(u"The permissions are still loading"_s);
    const NewestLoad::Ticket load = m_permissionsLoad.begin(isPermissionsLoading);
    const QPointer<RolesController> self(this);
    const ApiResponse response = co_await m_service.getAllPermissions();
    // A superseded load fails with an empty text, which leaves the error and the loading flag to
    // the newer one.
    if (!self || !m_permissionsLoad.isCurrent(load))
        co_return ActionResult::failed(QString());
    QString failure;
    if (response.statusCode == 200) {
        try {
            // Filled apart from the shown catalogue, so an entry that throws halfway leaves the
            // earlier one whole.
            QList<AvailablePermission> list;
            for (const QJsonValue &entry : rolesControllerDocument(response.body).array())
                list.append(AvailablePermission::fromJson(entry.toObject()));
            availablePermissions.assignAll(list);
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    } else {
        failure = teamsFailureText(response);
    }
    if (!failure.isEmpty())
        platform::log::debug(kRolesLog, u"Error fetching permissions: "_s + failure);
    // Set on success too, where the empty text removes an earlier error.
    permissionsError.set(failure);
    m_permissionsLoad.finish(load, isPermissionsLoading);
    co_return failure.isEmpty() ? ActionResult::done() : ActionResult::failed(failure);
}

// Every model name with all four actions unticked.
static QMap<QString, PermissionRow> blankPermissionGrid()
{
    QMap<QString, PermissionRow> grid;
    for (const QString &name : RolesController::modelNames()) {
        PermissionRow row;
        for (const QString &action : RolesController::actions())
            row.insert(action, false);
        grid.insert(name, row);
    }
    return grid;
}

void RolesController::initializePermissions()
{
    permissionGrid.set(blankPermissionGrid());
}

void RolesController::togglePermission(const QString &modelName, const QString &action)
{
    QMap<QString, PermissionRow> grid = permissionGrid();
    // Without this check, operator[] below would add a row for a name the grid does not have.
    if (!grid.contains(modelName))
        return;
    // The change is made on a copy and set as a whole, so that watchers of the grid learn of it.
    grid[modelName][action] = !grid[modelName].value(action, false);
    permissionGrid.set(grid);
    m_edited.mark(u"permissions"_s);
}

bool RolesController::isPermissionSet(const QString &modelName, const QString &action) const
{
    return permissionGrid().value(modelName).value(action, false);
}

// Brings the form back to a new role. The stored record and the hidden ids must go as well, or
// those of the role edited before would enter the next body.
void RolesController::clearRoleForm()
{
    edit_body::unmarked(m_marking, [this] { roleNameController.set(QString()); });
    m_hiddenPermissionIds.clear();
    m_editStored = StoredRecord();
    m_edited.clear();
    initializePermissions();
}

// Finds the cell of each permission by its id in the catalogue: an entry with model "leadlog" and
// codename "view_leadlog" ticks "view" in the row "Lead Log". `hidden` may be null when the caller
// has no use for the ids left over.
QMap<QString, PermissionRow> RolesController::gridOf(const RoleModel &role, const QList<AvailablePermission> &catalogue,
                                                    QList<qint64> *hidden)
{
    QMap<QString, PermissionRow> grid = blankPermissionGrid();
    for (const PermissionModel &permission : role.permissions) {
        const AvailablePermission *entry = nullptr;
        for (const AvailablePermission &candidate : catalogue) {
            if (candidate.id == permission.id) {
                entry = &candidate;
                break;
            }
        }
        QString row;
        QString action;
        if (entry) {
            const QString model = normalizeModelName(entry->contentType.model);
            for (const QString &name : modelNames()) {
                if (normalizeModelName(name) == model) {
                    row = name;
                    break;
                }
            }
            action = actionOf(entry->codename);
        }
        // Three cases meet here: an id the catalogue lacks, a model without a row and a codename
        // without a known action. With an empty catalogue this applies to every id, and the grid
        // stays blank.
        if (row.isEmpty() || action.isEmpty()) {
            if (hidden)
                hidden->append(permission.id);
            continue;
        }
        grid[row][action] = true;
    }
    return grid;
}

void RolesController::prefillFromRoleDetail(const RoleModel &role)
{
    edit_body::unmarked(m_marking, [&] { roleNameController.set(role.name); });
    m_editStored = role.stored;
    m_edited.clear();
    // Must come before gridOf(), which appends to the list and does not empty it.
    m_hiddenPermissionIds.clear();
    // What no cell stands for is kept as it is when the role is saved.
    permissionGrid.set(gridOf(role, availablePermissions(), &m_hiddenPermissionIds));
    permissionGrid.refresh();
}

// Goes the way back from ticked cells to ids, in the order of the rows and then of the actions.
// While the catalogue is empty no cell yields an id, and only the hidden ones are sent.
QJsonObject RolesController::buildRoleBody() const
{
    QJsonArray ids;
    // Holds the same ids as plain numbers, for the duplicate check on the hidden ones below.
    QList<qint64> sent;
    for (const QString &name : modelNames()) {
        const QString model = normalizeModelName(name);
        for (const QString &action : actions()) {
            if (!isPermissionSet(name, action))
                continue;
            for (const AvailablePermission &entry : availablePermissions()) {
                if (actionOf(entry.codename) == action && normalizeModelName(entry.contentType.model) == model) {
                    ids.append(entry.id);
                    sent.append(entry.id);
                    break;
                }
            }
        }
    }
    for (qint64 id : m_hiddenPermissionIds) {
        if (!sent.contains(id)) {
            ids.append(id);
            sent.append(id);
        }
    }
    return {{u"name"_s, roleNameController().trimmed()}, {u"permissions"_s, ids}};
}

edit_body::EditBody RolesController::buildRoleEditBody() const
{
    edit_body::EditBody body(m_editStored, m_edited);
    body.put(u"name"_s, roleNameController().trimmed());
    // An untouched grid is not translated back: the ids come from the stored record. A change of
    // name alone therefore keeps the permissions as loaded, even if the catalogue never arrived.
    if (body.changed(u"permissions"_s))
        body.set(u"permissions"_s, buildRoleBody().value(u"permissions"_s));
    else
        body.set(u"permissions"_s, storedPermissionIds(m_editStored));
    return body;
}

// ---- Saving -------------------------------------------------------------------

QCoro::Task<bool> RolesController::saveRole(std::optional<qint64> id)
{
    // An edit starts from the stored record and its marks, while a new role has neither and is
    // built from the form alone.
    if (id)
        co_return co_await updateRole(*id, buildRoleEditBody());
    co_return co_await createRole(buildRoleBody());
}

QCoro::Task<bool> RolesController::createRole(QJsonObject body)
{
    // False here means only that another creation is running; no error text is set.
    if (isCreating())
        co_return false;
    isCreating.set(true);
    const QPointer<RolesController> self(this);
    const ApiResponse response = co_await m_service.create(body);
    if (!self)
        co_return false;
    bool ok = false;
    try {
        if (response.statusCode != 200 && response.statusCode != 201)
            throw std::runtime_error(saveRefusalText(response).toStdString());
        // Set before the answer is read, because the role exists by now. An unreadable answer
        // still sets the error text, but the result stays true.
        ok = true;
        const QJsonDocument document = QJsonDocument::fromJson(response.body);
        if (document.isObject()) {
            // The new role is put at the top without a reload. An answer that is no object has no
            // role to show, so the list is fetched again instead.
            roles.insert(0, RoleModel::fromJson(StoredRecord::fromAnswer(document.object())));
        } else {
            co_await refreshRoles();
            // The controller may have gone during the reload, but the role was created, so the
            // result is true.
            if (!self)
                co_return true;
        }
    } catch (const std::exception &error) {
        errorMessage.set(QString::fromUtf8(error.what()));
    }
    isCreating.set(false);
    co_return ok;
}

void RolesController::replaceRole(const RoleModel &role)
{
    // Works on a copy and assigns it once. If no row has this id, the list keeps its content.
    QList<RoleModel> list = roles();
    for (RoleModel &row : list) {
        if (row.id == role.id)
            row = role;
    }
    roles.assignAll(list);
}

QCoro::Task<bool> RolesController::updateRole(qint64 id, edit_body::EditBody body)
{
    if (isUpdating())
        co_return false;
    isUpdating.set(true);
    const QPointer<RolesController> self(this);
    const ApiResponse response = co_await m_service.update(id, body);
    if (!self)
        co_return false;
    bool ok = false;
    try {
        if (!response.isSuccess())
            throw std::runtime_error(saveRefusalText(response).toStdString());
        ok = true;
        // Another role may have been put in the form during the await. Its record then differs
        // from the one this body was built on, and its edits must not be cleared.
        if (body.storedRecord() == m_editStored) {
            // A further save from the same form starts from the record as this save left it, with
            // no edits pending.
            m_editStored = m_editStored.updatedBy(body.sentKeys(), response);
            m_edited.clear();
        }
        const QJsonDocument document = QJsonDocument::fromJson(response.body);
        if (document.isObject()) {
            replaceRole(RoleModel::fromJson(StoredRecord::fromAnswer(document.object())));
        } else {
            // No body (204): the role is asked for again.
            const ApiResponse fresh = co_await m_service.details(id);
            if (!self)
                co_return true;
            // Another status leaves the old row in the list; the save still counts as done.
            if (fresh.statusCode == 200)
                replaceRole(RoleModel::fromJson(StoredRecord::fromAnswer(rolesControllerDocument(fresh.body).object())));
        }
    } catch (const std::exception &error) {
        // Once the server has accepted the save, trouble in reading the role back is not reported
        // as a failed save.
        if (!ok)
            errorMessage.set(QString::fromUtf8(error.what()));
    }
    isUpdating.set(false);
    co_return ok;
}

// ---- Profile ------------------------------------------------------------------

void RolesController::initRoleProfile(const QVariantMap &arguments)
{
    const auto id = teamsArgumentId(arguments);
    if (!id) {
        // Without an id there is nothing to load, so the former role and error are removed and the
        // profile shows neither.
        roleDetail.set(std::nullopt);
        detailError.set(QString());
        return;
    }
    // A role already loaded is not requested again. After a failed first load roleDetail is empty,
    // so opening the same role tries once more.
    if (selectedRoleId() == id && roleDetail())
        return;
    // Emptied before the request, so that the former role is not shown under the new id while the
    // answer is on its way.
    if (selectedRoleId() != id)
        roleDetail.set(std::nullopt);
    // Has to precede the fetch, which compares its answer with this id.
    selectedRoleId.set(*id);
    [[maybe_unused]] auto loading = fetchRoleById(*id);
}

QCoro::Task<void> RolesController::fetchRoleById(qint64 id)
{
    // The newest load wins: a role opened while another loads supersedes it.
    const auto ticket = m_detailLoads.begin(isDetailLoading);
    detailError.set(QString());
    const QPointer<RolesController> self(this);
    const ApiResponse response = co_await m_service.details(id);
    if (!self)
        co_return;
    if (!m_detailLoads.isCurrent(ticket)) {
        // A superseded load gives its ticket back but leaves the detail and the error to the newer
        // one.
        m_detailLoads.finish(ticket, isDetailLoading);
        co_return;
    }
    try {
        if (response.statusCode != 200)
            throw std::runtime_error(teamsFailureText(response).toStdString());
        const RoleModel role = RoleModel::fromJson(StoredRecord::fromAnswer(rolesControllerDocument(response.body).object()));
        // The ticket does not cover a selection that changed without a load, so the id is compared
        // too. With no role selected, the answer is accepted.
        if (!selectedRoleId() || *selectedRoleId() == id)
            roleDetail.set(role);
    } catch (const std::exception &error) {
        detailError.set(QString::fromUtf8(error.what()));
    }
    m_detailLoads.finish(ticket, isDetailLoading);
}
