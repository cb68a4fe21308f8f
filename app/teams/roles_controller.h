#pragma once

// The roles of the business: the paged, searchable role list with selection
// and bulk delete, the permission catalogue, the grid of the role editors
// (one row per model, four actions per row) and role create, update and
// details.
//
// A saved role keeps the permissions the grid cannot show (models outside
// its rows, ids missing from the catalogue): the editor only changes what it
// shows.

#include "app/core/paged_loads.h"
#include "app/teams/member_list_state.h"
#include "app/teams/role_model.h"
#include "app/teams/teams_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QVariantMap>

#include <optional>

namespace platform {
class Timer;
}

// action ("add", "view", "change", "delete") → ticked
using PermissionRow = QMap<QString, bool>;

class RolesController : public platform::Controller, public PagedListState
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 1000;
    static const QStringList &actions();
    static const QStringList &modelNames();
    // Lower case without blanks, "_" and "-".
    static QString normalizeModelName(const QString &text);
    // The action a codename grants: its part before the first "_" when that
    // is one of the four actions ("view_address" is a view), else none.
    static QString actionOf(const QString &codename);

    // The ticks of `role` by the catalogue: one row per model name, all four
    // actions; the role's ids no cell stands for go to `hidden`.
    static QMap<QString, PermissionRow> gridOf(const RoleModel &role, const QList<AvailablePermission> &catalogue,
                                               QList<qint64> *hidden = nullptr);

    RolesController();
    ~RolesController() override;
    static RolesController &findOrPut();

    platform::RxList<RoleModel> roles;
    int page = 1;
    platform::RxList<qint64> selectedRoleIds;
    platform::RxBool isCreating{false};
    platform::RxBool isUpdating{false};
    platform::Rx<std::optional<RoleModel>> roleDetail;
    platform::Rx<std::optional<qint64>> selectedRoleId;
    platform::RxBool isDetailLoading{false};
    platform::RxString detailError;
    platform::RxString roleNameController;
    platform::Rx<QMap<QString, PermissionRow>> permissionGrid;
    platform::RxList<AvailablePermission> availablePermissions;
    platform::RxBool isPermissionsLoading{false};
    // Why the catalogue last failed to load; empty once it loads.
    platform::RxString permissionsError;

    bool showActions() const { return !roles.isEmpty(); }

    QCoro::Task<void> fetchRoles(bool loadMore = false);
    QCoro::Task<void> refreshRoles();
    QString onSearchChanged(const QString &text);
    void clearSearch();

    void toggleSelectionMode();
    void clearRoleSelection();
    // A system role is never selected.
    void toggleRoleSelection(qint64 id);
    QCoro::Task<ActionResult> deleteSelectedRoles();

    // The catalogue; a failure is kept in permissionsError.
    QCoro::Task<ActionResult> fetchAllPermissions();
    void togglePermission(const QString &modelName, const QString &action);
    bool isPermissionSet(const QString &modelName, const QString &action) const;
    void clearRoleForm();
    void prefillFromRoleDetail(const RoleModel &role);
    QJsonObject buildRoleBody() const;
    // The body of an edit of the prefilled role: the name and permissions
    // the user changed, the others as the role was loaded.
    edit_body::EditBody buildRoleEditBody() const;

    QCoro::Task<bool> saveRole(std::optional<qint64> id = std::nullopt);
    QCoro::Task<bool> createRole(QJsonObject body);
    QCoro::Task<bool> updateRole(qint64 id, edit_body::EditBody body);

    void initRoleProfile(const QVariantMap &arguments);
    QCoro::Task<void> fetchRoleById(qint64 id);

protected:
    void onInit() override;
    void onClose() override;

private:
    void initializePermissions();
    void replaceRole(const RoleModel &role);

    RolesService m_service;
    platform::Timer *m_searchDebounce = nullptr;
    HeldFirstPageLoads m_loads{isLoading, isLoadingMore, hasMore, page, HeldFirstPageLoads::NextPage::WaitsForNextPage};
    NewestLoad m_detailLoads;
    // Permission ids of the prefilled role that no cell stands for.
    QList<qint64> m_hiddenPermissionIds;
    // The prefilled role as loaded and what the user changed in the form.
    StoredRecord m_editStored;
    edit_body::EditedKeys m_edited;
    bool m_marking = true;
    NewestLoad m_permissionsLoad;
};
