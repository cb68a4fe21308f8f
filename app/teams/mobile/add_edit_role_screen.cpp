#include "app/teams/mobile/add_edit_role_screen.h"
#include "app/ui_kit/widgets/form_label.h"
#include "platform/text/plain_labels.h"

#include "app/core/app_base_theme.h"

#include "app/teams/roles_controller.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/router/router.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString addEditRoleKey(const QString &model, const QString &action)
{
    return model + u'|' + action;
}

// Closes the editor; a saved role says so to the page that opened it.
void addEditRoleClose(bool saved = false)
{
    if (auto *router = platform::Router::instance())
        router->back(saved ? QVariant(true) : QVariant());
}

} // namespace

AddEditRoleScreen::AddEditRoleScreen(const QVariantMap &arguments, QWidget *parent)
    : QWidget(parent), m_ctrl(&RolesController::findOrPut()), m_id(teamsArgumentId(arguments))
{
    setObjectName(u"AddEditRoleScreen"_s);
    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *title = new QLabel(m_id ? u"Edit Role"_s : u"Add New Role"_s);
    title->setStyleSheet(u"font-size:17px;font-weight:600;"_s);
    bar->addWidget(title);
    bar->addStretch();
    auto *close = new QPushButton(u"Close"_s);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [] { addEditRoleClose(); });
    bar->addWidget(close);
    m_save = new QPushButton(u"Save"_s);
    m_save->setObjectName(u"roleEditorSave"_s);
    AppBaseTheme::markPrimary(m_save);
    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
    bar->addWidget(m_save);
    column->addLayout(bar);
    const auto busy = [this] {
        const bool running = m_ctrl->isCreating() || m_ctrl->isUpdating();
        setButtonBusy(m_save, running, u"Save"_s);
    };
    m_ctrl->isCreating.watch(this, busy);
    m_ctrl->isUpdating.watch(this, busy);

    column->addWidget(requiredCaptionLabel(u"Name"_s, true));
    m_name = new QLineEdit;
    m_name->setPlaceholderText(u"eg: Partner"_s);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_ctrl)
            m_ctrl->roleNameController.set(text);
        m_nameError->hide();
    });
    column->addWidget(m_name);
    m_nameError = new QLabel(u"Please enter role name"_s);
    m_nameError->setStyleSheet(u"color:#DC2626;font-size:12px;"_s);
    m_nameError->hide();
    column->addWidget(m_nameError);
    column->addWidget(platform::richLabel(u"<b>Set Permissions</b>"_s));

    auto *table = new QWidget;
    auto *grid = new QGridLayout(table);
    // The grid fits a phone's width: a permission name longer than what the
    // four tick columns leave wraps onto a second line.
    grid->setContentsMargins(0, 0, 4, 0);
    grid->setHorizontalSpacing(6);
    const QStringList headers{u"Permission Type"_s, u"Create"_s, u"Read"_s, u"Edit"_s, u"Delete"_s};
    for (qsizetype c = 0; c < headers.size(); ++c)
        grid->addWidget(platform::richLabel(u"<b>%1</b>"_s.arg(headers[c])), 0, int(c));
    grid->setColumnStretch(0, 1);
    const QStringList &models = RolesController::modelNames();
    for (qsizetype r = 0; r < models.size(); ++r) {
        auto *name = new QLabel(models[r]);
        name->setTextFormat(Qt::PlainText);
        name->setWordWrap(true);
        grid->addWidget(name, int(r + 1), 0);
        for (qsizetype a = 0; a < RolesController::actions().size(); ++a) {
            const QString model = models[r];
            const QString action = RolesController::actions()[a];
            auto *box = new QCheckBox;
            connect(box, &QCheckBox::clicked, this, [this, model, action] {
                if (m_ctrl)
                    m_ctrl->togglePermission(model, action);
            });
            m_cells.insert(addEditRoleKey(model, action), box);
            grid->addWidget(box, int(r + 1), int(a + 1), Qt::AlignCenter);
        }
    }
    auto *scroll = new QScrollArea;
    scroll->setWidget(table);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll, 1);

    m_ctrl->permissionGrid.watch(this, [this] { syncCells(); });
    if (m_ctrl->availablePermissions.isEmpty())
        [[maybe_unused]] auto catalogue = m_ctrl->fetchAllPermissions();
    if (!m_id) {
        m_ctrl->clearRoleForm();
        m_filled = true;
    } else {
        m_ctrl->roleDetail.watch(this, [this] { maybePrefill(); });
        m_ctrl->availablePermissions.watch(this, [this] { maybePrefill(); });
        m_ctrl->selectedRoleId.set(*m_id);
        [[maybe_unused]] auto loading = m_ctrl->fetchRoleById(*m_id);
        maybePrefill();
    }
    m_name->setText(m_ctrl->roleNameController());
    syncCells();
}

QCheckBox *AddEditRoleScreen::cell(const QString &model, const QString &action) const
{
    return m_cells.value(addEditRoleKey(model, action));
}

QString AddEditRoleScreen::nameError() const
{
    return m_nameError->isHidden() ? QString() : m_nameError->text();
}

void AddEditRoleScreen::maybePrefill()
{
    // The form fills once, from this role and a loaded catalogue.
    if (!m_ctrl)
        return;
    const auto &role = m_ctrl->roleDetail();
    if (m_filled || !role || role->id != *m_id || m_ctrl->availablePermissions.isEmpty())
        return;
    m_filled = true;
    // A name typed while the role was on its way is the user's: it stays,
    // and goes out as their edit.
    const bool typed = m_name->isModified();
    const QString typedName = m_name->text();
    m_ctrl->prefillFromRoleDetail(*role);
    if (typed)
        m_ctrl->roleNameController.set(typedName);
    else
        m_name->setText(m_ctrl->roleNameController());
}

void AddEditRoleScreen::syncCells()
{
    if (!m_ctrl)
        return;
    for (const QString &model : RolesController::modelNames()) {
        for (const QString &action : RolesController::actions())
            m_cells.value(addEditRoleKey(model, action))->setChecked(m_ctrl->isPermissionSet(model, action));
    }
}

QCoro::Task<bool> AddEditRoleScreen::save()
{
    if (!m_ctrl)
        co_return false;
    if (m_ctrl->roleNameController().trimmed().isEmpty()) {
        m_nameError->show();
        co_return false;
    }
    if (!m_filled) {
        // An edit never writes a form its role has not filled over that role.
        customSnackBar(this, u"The role has not loaded yet"_s, ToastType::failed);
        co_return false;
    }
    const std::optional<qint64> id = m_id;
    const QPointer<AddEditRoleScreen> self(this);
    const QPointer<RolesController> ctrl = m_ctrl;
    const bool ok = co_await ctrl->saveRole(id);
    if (!self || !ctrl)
        co_return ok;
    if (ok) {
        customSnackBar(this, id ? u"Role updated successfully"_s : u"Role created successfully"_s, ToastType::success);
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
