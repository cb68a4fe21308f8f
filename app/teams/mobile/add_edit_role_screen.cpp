/*
 * Builds the role editor over a RolesController, which holds the name, the ticks, the catalogue
 * and the loaded role; the widgets follow it through watchers. Typing and ticking go to the
 * controller, permissionGrid changes redraw the ticks, and showBody() picks the placeholder, the
 * form or the failure panel. An edit starts a fetch, and maybePrefill() fills the form once when
 * both role and catalogue are there. save() refuses until that has happened, then awaits
 * saveRole(), closes the page and refreshes the list.
 */
#include "app/teams/mobile/add_edit_role_screen.h"
#include "app/ui_kit/widgets/form_label.h"
#include "platform/text/plain_labels.h"

#include "app/core/app_base_theme.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/table/dt_load_error.h"
#include "app/teams/mobile/roles_tab.h"
#include "app/teams/roles_controller.h"
#include "app/ui_kit/skeletons/skeleton_kit.h"
#include "app/ui_kit/skeletons/skeleton_view.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/router/router.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Closes the editor; a saved role says so to the page that opened it.
void addEditRoleClose(bool saved = false)
{
    // Without a router nothing happens. A plain close hands back an empty QVariant, which the
    // opener can tell from a saved role's true.
    if (auto *router = platform::Router::instance())
        router->back(saved ? QVariant(true) : QVariant());
}

} // namespace

namespace {

// The form's placeholder while the catalogue or the role loads: the label,
// the field, the heading and the table as blocks under a grey sheen.
QWidget *addEditRolePlaceholder()
{
    std::vector<SkeletonNode> blocks;
    blocks.push_back(whiteBox(14, 60, 4).below(8));
    blocks.push_back(whiteBox(48, std::nullopt, 8).below(16));
    blocks.push_back(whiteBox(16, 120, 4).below(8));
    blocks.push_back(whiteBox(400, std::nullopt, 8));
    auto *view = new SkeletonScrollView(sweep(stack(std::move(blocks)).inset(insets(16)), kGreyShimmer));
    view->setObjectName(u"roleFormPlaceholder"_s);
    return view;
}

} // namespace

AddEditRoleScreen::AddEditRoleScreen(const QVariantMap &arguments, QWidget *parent)
    : QWidget(parent), m_ctrl(&RolesController::findOrPut()), m_id(teamsArgumentId(arguments))
{
    setObjectName(u"AddEditRoleScreen"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *close = new QPushButton(u"Close"_s);
    close->setObjectName(u"roleEditorClose"_s);
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(u"QPushButton{color:#2196F3;font-weight:600;border:none;background:transparent;padding:0 4px;}"_s);
    connect(close, &QPushButton::clicked, this, [] { addEditRoleClose(); });
    m_save = new QPushButton(u"Save"_s);
    m_save->setObjectName(u"roleEditorSave"_s);
    AppBaseTheme::markPrimary(m_save);
    // Sized for the app bar, so the centred title beside the two actions
    // reads whole on a small screen.
    m_save->setStyleSheet(u"QPushButton#roleEditorSave{padding:6px 10px;font-size:14px;border-radius:8px;}"_s);
    // The click drops the returned task; a QCoro task starts at once and runs on without its
    // handle.
    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
    CustomAppBar::Params bar;
    bar.title = m_id ? u"Edit Role"_s : u"Add New Role"_s;
    bar.showBackButton = true;
    bar.onBackPressed = [] { addEditRoleClose(); };
    bar.actions = {close, m_save};
    outer->addWidget(new CustomAppBar(bar, this));
    // One save button serves both modes, so a running create or update alike makes it busy.
    const auto busy = [this] {
        const bool running = m_ctrl->isCreating() || m_ctrl->isUpdating();
        setButtonBusy(m_save, running, u"Save"_s);
    };
    m_ctrl->isCreating.watch(this, busy);
    m_ctrl->isUpdating.watch(this, busy);

    // The order of adding fixes the indexes that showBody(), showsPlaceholder() and showsFailure()
    // use: 0 placeholder, 1 form, 2 failure.
    m_body = new QStackedWidget;
    m_body->addWidget(addEditRolePlaceholder());
    auto *form = new QWidget;
    form->setObjectName(u"roleForm"_s);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 12, 16, 16);
    column->addWidget(requiredCaptionLabel(u"Name"_s, true));
    // The kit's one-line text field; its message shows under it.
    m_nameBox = new AppTextField(u"eg: Partner"_s);
    m_nameBox->setObjectName(u"roleNameField"_s);
    m_name = qobject_cast<QLineEdit *>(m_nameBox->editor());
    // save() checks the name in the controller, not in the field, so each edit is copied there; it
    // also takes away the message of an earlier refusal.
    connect(m_nameBox, &AppTextField::textEdited, this, [this](const QString &text) {
        if (m_ctrl)
            m_ctrl->roleNameController.set(text);
        m_nameBox->setErrorText(std::nullopt);
    });
    connect(m_name, &QLineEdit::returnPressed, m_name, [this] { m_name->clearFocus(); });
    column->addWidget(m_nameBox);
    auto *heading = new QHBoxLayout;
    auto *headingText = new QLabel(u"Set Permissions"_s);
    headingText->setStyleSheet(u"font-size:15px;font-weight:600;color:#111827;"_s);
    heading->addWidget(headingText);
    auto *info = app_icon::view(u"info"_s, 16, QColor(0x94A3B8));
    info->setObjectName(u"setPermissionsInfo"_s);
    heading->addWidget(info);
    heading->addStretch();
    column->addLayout(heading);

    // The callbacks below hold a guarded copy, so a tick or a retry after the controller is gone
    // does nothing.
    const QPointer<RolesController> ctrl = m_ctrl;
    m_table = new RolePermissionTable(m_ctrl->permissionGrid(), [ctrl](const QString &model, const QString &action) {
        if (ctrl)
            ctrl->togglePermission(model, action);
    });
    auto *scroll = new QScrollArea;
    scroll->setWidget(m_table);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll, 1);
    m_body->addWidget(form);
    m_failed = new DtLoadErrorPanel(u"permissions"_s, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto catalogue = ctrl->fetchAllPermissions();
    });
    m_body->addWidget(m_failed);
    outer->addWidget(m_body, 1);

    m_ctrl->permissionGrid.watch(this, [this] { syncCells(); });
    m_ctrl->isPermissionsLoading.watch(this, [this] { showBody(); });
    m_ctrl->isDetailLoading.watch(this, [this] { showBody(); });
    m_ctrl->permissionsError.watch(this, [this] { showBody(); });
    // A catalogue the controller already holds is used again without a request.
    if (m_ctrl->availablePermissions.isEmpty())
        [[maybe_unused]] auto catalogue = m_ctrl->fetchAllPermissions();
    if (!m_id) {
        // A new role waits for nothing: the controller's form is emptied of what an earlier editor
        // may have left, and m_filled lets save() through at once.
        m_ctrl->clearRoleForm();
        m_filled = true;
    } else {
        // Role and catalogue may arrive in either order, so each one tries the prefill; the direct
        // call further down covers the case where the controller holds both already.
        m_ctrl->roleDetail.watch(this, [this] { maybePrefill(); });
        m_ctrl->availablePermissions.watch(this, [this] { maybePrefill(); });
        m_ctrl->selectedRoleId.set(*m_id);
        [[maybe_unused]] auto loading = m_ctrl->fetchRoleById(*m_id);
        maybePrefill();
    }
    // QLineEdit::setText clears the modified flag, so a later isModified() in maybePrefill() means
    // that the user has typed.
    m_name->setText(m_ctrl->roleNameController());
    syncCells();
    showBody();
}

bool AddEditRoleScreen::showsPlaceholder() const
{
    return m_body->currentIndex() == 0;
}

bool AddEditRoleScreen::showsFailure() const
{
    return m_body->currentIndex() == 2;
}

// Loading wins over failure. An error with a catalogue still held keeps the form at index 1, and
// so does an edit whose role did not arrive; there m_filled stays false and save() refuses.
void AddEditRoleScreen::showBody()
{
    if (!m_ctrl)
        return;
    // The form waits for the catalogue, and an edit for its role too.
    const bool loading = m_ctrl->isPermissionsLoading() || (m_id && m_ctrl->isDetailLoading());
    // Without the catalogue no tick can be saved: its failure shows with Retry.
    const bool failed = !loading && m_ctrl->availablePermissions.isEmpty() && !m_ctrl->permissionsError().isEmpty();
    if (failed)
        m_failed->setReason(m_ctrl->permissionsError());
    m_body->setCurrentIndex(loading ? 0 : failed ? 2 : 1);
}

QCheckBox *AddEditRoleScreen::cell(const QString &model, const QString &action) const
{
    return m_table->tick(model, action);
}

QString AddEditRoleScreen::nameError() const
{
    return m_nameBox->shownError();
}

void AddEditRoleScreen::maybePrefill()
{
    // The form fills once, from this role and a loaded catalogue.
    if (!m_ctrl)
        return;
    const auto &role = m_ctrl->roleDetail();
    // The controller may still hold the role of an earlier editor, hence the id check. *m_id has a
    // value here, as this method is called in edit mode only.
    if (m_filled || !role || role->id != *m_id || m_ctrl->availablePermissions.isEmpty())
        return;
    // Set before the prefill, so a watcher that fires during it cannot start a second one.
    m_filled = true;
    // A name typed while the role was on its way is the user's: it stays,
    // and goes out as their edit.
    const bool typed = m_name->isModified();
    // Read before the prefill and written back after it, so it outlasts the name the prefill puts
    // in the controller.
    const QString typedName = m_name->text();
    m_ctrl->prefillFromRoleDetail(*role);
    if (typed)
        m_ctrl->roleNameController.set(typedName);
    else
        m_name->setText(m_ctrl->roleNameController());
}

void AddEditRoleScreen::syncCells()
{
    if (m_ctrl)
        m_table->setTicks(m_ctrl->permissionGrid());
}

QCoro::Task<bool> AddEditRoleScreen::save()
{
    if (!m_ctrl)
        co_return false;
    // A name of spaces alone counts as empty.
    if (m_ctrl->roleNameController().trimmed().isEmpty()) {
        m_nameBox->setErrorText(u"Please enter role name"_s);
        co_return false;
    }
    if (!m_filled) {
        // An edit never writes a form its role has not filled over that role.
        customSnackBar(this, u"The role has not loaded yet"_s, ToastType::failed);
        co_return false;
    }
    // The page or the controller can go while the save runs. The id is copied and both are held by
    // guarded pointers, so nothing is read through a dead `this` after the await.
    const std::optional<qint64> id = m_id;
    const QPointer<AddEditRoleScreen> self(this);
    const QPointer<RolesController> ctrl = m_ctrl;
    const bool ok = co_await ctrl->saveRole(id);
    if (!self || !ctrl)
        co_return ok;
    if (ok) {
        customSnackBar(this, id ? u"Role updated successfully"_s : u"Role created successfully"_s, ToastType::success);
        // The close comes before the refresh, so the user does not wait for the list. From here no
        // member is touched, since the page may be deleted during the await.
        addEditRoleClose(true);
        if (ctrl)
            co_await ctrl->refreshRoles();
        co_return true;
    }
    const QString reason = ctrl->errorMessage();
    customSnackBar(this, !reason.isEmpty() ? reason : (id ? u"Failed to update role"_s : u"Failed to create role"_s),
                   ToastType::failed);
    co_return false;
}
