/*
 * Builds the small-screen role list, a role's detail page and the tick grid that shows its
 * permissions. The list and the detail page take their RolesController from the same lookup, watch
 * its observable values and redraw their column from them, so state flows from controller to
 * widgets and taps go back as controller calls or routes. A row tap opens the detail route with
 * the role's id, and the detail page opens the editor with that same id and reads the role again
 * after a save. Both pages add their watches before their first rebuild. The grid keeps its cells
 * in a map keyed by model and action, so ticks can change without the table being rebuilt.
 */
#include "app/teams/mobile/roles_tab.h"

#include "app/lists/controls/common_list_item.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/small_selection_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/showing_list_count.h"
#include "app/teams/mobile/small_list_frame.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "platform/router/router.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// ---- Roles tab ---------------------------------------------------------------

RolesTab::RolesTab(QWidget *parent) : QWidget(parent), m_ctrl(RolesController::findOrPut())
{
    // The fixed parts (selection bar, header, count) are made once here, while the rows in m_list
    // are refilled by rebuild(). The header, count, bar and list must exist before the rebuild()
    // at the end, which uses them without a null test.
    setObjectName(u"RolesTab"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    const QPointer<RolesController> ctrl(&m_ctrl);
    m_selection = new SmallSelectionBar([this] { [[maybe_unused]] auto deleting = deleteSelected(); },
                                        [ctrl] {
                                            // The controller is held through a QPointer in the
                                            // callbacks handed to other widgets, so a call that
                                            // comes after it is gone does nothing.
                                            if (ctrl)
                                                ctrl->clearRoleSelection();
                                        });
    outer->addWidget(m_selection);

    const TeamsSmallList frame = makeTeamsSmallList(
        u"rolesTabContent"_s, 5, pagedRefreshLoads(m_ctrl, &RolesController::refreshRoles, &RolesController::fetchRoles));
    m_list = frame.list;
    m_smart = frame.smart;
    QVBoxLayout *column = frame.column;
    m_search = new InlineSearchBar(
        m_ctrl.searchController,
        [ctrl](const QString &text) {
            if (ctrl)
                ctrl->onSearchChanged(text);
        },
        u"Search"_s);
    m_search->setObjectName(u"rolesSearch"_s);
    m_header = floatTeamsListHeader(frame, m_search, u"rolesSearchHeader"_s);
    auto *count = new ShowingListCount([ctrl] { return ctrl ? int(ctrl->roles.size()) : 0; }, u"Roles"_s, true, false);
    count->follow(m_ctrl.roles);
    m_count = count;
    column->addWidget(m_count);
    column->addLayout(m_list, 1);
    outer->addWidget(m_smart, 1);

    // Six values lead to the same rebuild(), so one controller action can run it several times in
    // a row. It therefore works purely from the current values, not from which one changed. The
    // direct call after the watches draws the first state without waiting for a change.
    m_ctrl.roles.watch(this, [this] { rebuild(); });
    m_ctrl.isLoading.watch(this, [this] { rebuild(); });
    m_ctrl.loadError.watch(this, [this] { rebuild(); });
    m_ctrl.hasMore.watch(this, [this] { rebuild(); });
    m_ctrl.isSelectionMode.watch(this, [this] { rebuild(); });
    m_ctrl.selectedRoleIds.watch(this, [this] { rebuild(); });
    rebuild();
}

// isVisible() is also false while the tab itself or a parent is hidden, so this answers true only
// when the header is really on screen, not merely when selection mode is off.
bool RolesTab::showsSearch() const
{
    return m_header->isVisible();
}

// Redraws the tab from the controller. The cases are tested in order: a load with no rows, a
// failure with no rows, no rows, then the list. Each of the first three returns early, so exactly
// one of them fills the column.
void RolesTab::rebuild()
{
    const bool selecting = m_ctrl.isSelectionMode();
    m_selection->setVisible(selecting);
    m_selection->setCount(int(m_ctrl.selectedRoleIds.size()));
    m_header->setVisible(!selecting);
    // The count is hidden during a load even if rows are present, and also when the list is empty,
    // so it is not seen beside the placeholder, error or empty panel.
    m_count->setVisible(!m_ctrl.isLoading() && !m_ctrl.roles.isEmpty());
    // Both conditions are needed: a load that runs while rows are present keeps those rows on
    // screen instead of replacing them with the shimmer.
    const bool waiting = m_ctrl.isLoading() && m_ctrl.roles.isEmpty();
    // A row's own tap or long press may start this: its widgets go later.
    // A first page empties the list: the place waits for its rows.
    const ColumnRefill refill(m_list, waiting ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    if (waiting) {
        m_state = u"placeholder"_s;
        m_list->addWidget(new TeamListShimmer(8));
        return;
    }
    // A failed load says so with Retry, never that there are no roles.
    if (m_ctrl.roles.isEmpty() && m_ctrl.loadError()) {
        // This is reached only without rows. With 20 roles already listed, a load error leaves the
        // 20 rows standing and shows nothing here.
        m_state = u"error"_s;
        auto *failed = new DtLoadErrorPanel(u"roles"_s, [this] { [[maybe_unused]] auto again = m_ctrl.refreshRoles(); });
        failed->setReason(*m_ctrl.loadError());
        m_list->addWidget(failed, 1);
        return;
    }
    if (m_ctrl.roles.isEmpty()) {
        // No load is running and no error is set at this point. That also holds before a first
        // load has begun, so this state alone does not prove that the server has no roles.
        m_state = u"empty"_s;
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/teams_more.svg"_s;
        m_list->addWidget(new EmptyStateWidget(u"No roles found"_s, options), 1);
        return;
    }
    m_state = u"list"_s;
    CommonListItem::resetAvatarCycle();
    for (const RoleModel &role : m_ctrl.roles()) {
        CommonListItem::Params item;
        item.title = StringCasingExtension::capitalizeWords(role.name);
        item.count = QString::number(role.permissions.size());
        item.kindLabel = u"Permission"_s;
        item.colourAvatar = true;
        item.selectionMode = selecting;
        item.selected = m_ctrl.selectedRoleIds.values().contains(role.id);
        // The callbacks keep the id, not the role reference, because they run long after this
        // loop, when the controller may have replaced its list.
        const qint64 id = role.id;
        item.onTap = [this, id] { tapRole(id); };
        // Both taps share one handler, since tapRole() looks up the mode at the time of the tap.
        item.onSelectionTap = item.onTap;
        item.onLongPress = [this, id] { longPressRole(id); };
        auto *row = new CommonListItem(item);
        row->setObjectName(u"role_%1"_s.arg(id));
        m_list->addWidget(row);
    }
    // The stretch takes the spare height, so a few rows stay at the top instead of being spread
    // over the column.
    m_list->addStretch(1);
}

// In selection mode a tap marks or unmarks the row; otherwise it opens the detail page. Without a
// router the tap does nothing.
void RolesTab::tapRole(qint64 id)
{
    if (m_ctrl.isSelectionMode()) {
        m_ctrl.toggleRoleSelection(id);
        return;
    }
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/role-detail"_s, {{u"id"_s, id}});
}

void RolesTab::longPressRole(qint64 id)
{
    // The mode call is a toggle, so it is made only when the mode is off; calling it again would
    // leave selection mode. A long press inside the mode therefore acts like a tap, and on a
    // selected row it takes the mark away.
    if (!m_ctrl.isSelectionMode())
        m_ctrl.toggleSelectionMode();
    m_ctrl.toggleRoleSelection(id);
}

// Asks, deletes and reports the outcome, returning at once when nothing is selected. The count in
// the question is taken before the dialog opens, while deleteSelectedRoles() is passed no ids and
// works from the controller's own state.
QCoro::Task<void> RolesTab::deleteSelected()
{
    const int count = int(m_ctrl.selectedRoleIds.size());
    if (count == 0)
        co_return;
    const QPointer<RolesTab> self(this);
    const QPointer<RolesController> ctrl(&m_ctrl);
    auto asking = dtConfirmDelete(this, {u"Delete Roles"_s, u"Are you sure you want to delete %1 role(s)?"_s.arg(count)},
                                  DtConfirmLook::TextButtons, u"deleteRolesDialog"_s);
    const bool confirmed = co_await asking;
    // The tab or the controller can be destroyed while the dialog is open. Both pointers are
    // tested before m_ctrl or this is touched again, and declining ends here with the selection
    // left as it was.
    if (!self || !ctrl || !confirmed)
        co_return;
    const bool ok = co_await actionDone(m_ctrl.deleteSelectedRoles());
    // The deletion is a second suspension, so the earlier test no longer counts and both are
    // tested again before the message is shown.
    if (!self || !ctrl)
        co_return;
    if (ok)
        customSnackBar(this, u"Roles deleted successfully"_s, ToastType::success);
    else
        customSnackBar(this, m_ctrl.errorMessage().isEmpty() ? u"Failed to delete roles"_s : m_ctrl.errorMessage(),
                       ToastType::failed);
}

// ---- Read-only permission table ------------------------------------------------

RoleTickBox::RoleTickBox(bool on, QWidget *parent) : QCheckBox(parent)
{
    setFixedSize(20, 20);
    setCursor(Qt::PointingHandCursor);
    setChecked(on);
    // The object name follows the checked state. It is set once by hand because the connection is
    // made after setChecked(), and a box that starts off emits no toggled() at all.
    const auto name = [this] { setObjectName(isChecked() ? u"tick_on"_s : u"tick_off"_s); };
    name();
    connect(this, &QCheckBox::toggled, this, name);
}

// The whole 20 by 20 square takes the click, corners outside the circle included. The default hit
// area follows the style's own check box layout, which paintEvent() does not draw.
bool RoleTickBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void RoleTickBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for half of the 2-wide pen: the circle runs from 1 to 19 and its
    // stroke reaches 0 and 20, so the edge is not cut off.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isChecked()) {
        painter.setPen(QPen(QColor(0x2196F3), 2));
        painter.setBrush(QColor(0x2196F3));
        painter.drawEllipse(box);
        // A further 3 on each side puts the tick in a 12 by 12 square, from 4 to 16, well inside
        // the filled circle.
        paintDtGlyph(painter, box.adjusted(3, 3, -3, -3), DtGlyph::Check, Qt::white);
    } else {
        QColor ring(0x9E9E9E);
        ring.setAlphaF(0.5);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
    }
    // The base class painting is not called, so the keyboard focus mark has to be drawn here or it
    // would not be seen.
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0x2196F3), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// Lays out headings in row 0 and models from row 1, with names in column 0 and actions from column
// 1: the model at index 2 and the action at index 1 meet in row 3, column 2. The headings are
// fixed text while the tick columns follow RolesController::actions(), so the two must keep the
// same order and number.
RolePermissionTable::RolePermissionTable(const QMap<QString, PermissionRow> &grid, Toggle onToggle, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"rolePermissionTable"_s);
    auto *table = new QGridLayout(this);
    table->setContentsMargins(0, 0, 0, 0);
    table->setHorizontalSpacing(0);
    table->setVerticalSpacing(0);
    const QStringList headers{u"Permission Type"_s, u"Create"_s, u"Read"_s, u"Edit"_s, u"Delete"_s};
    // The name column is three times as wide as each tick column; on a
    // phone's width that leaves the tick columns about as wide as their
    // headings, and a permission name longer than its column wraps onto a
    // second line (a phone shows no tooltip).
    const auto cell = [](QWidget *inside, bool header, bool topBorder, bool name) {
        auto *frame = new QWidget;
        // The style sheet selects by this name, so the background and top border apply to the
        // frame and are not inherited by the label or tick box inside it.
        frame->setObjectName(u"roleTableCell"_s);
        frame->setAttribute(Qt::WA_StyledBackground);
        frame->setStyleSheet(u"#roleTableCell{background:%1;%2}"_s.arg(
            header ? u"#EEF5FD"_s : u"white"_s, topBorder ? u"border-top:1px solid #E5E7EB;"_s : QString()));
        auto *line = new QHBoxLayout(frame);
        line->setContentsMargins(name ? 10 : 4, 10, name ? 6 : 4, 10);
        // A name gets the stretch so that its label has the full column width to wrap in; a tick
        // or heading keeps its own size and is centred.
        if (name)
            line->addWidget(inside, 1, Qt::AlignVCenter);
        else
            line->addWidget(inside, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        return frame;
    };
    const auto nameLabel = [](const QString &text, const QString &style) {
        auto *label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setStyleSheet(style);
        return label;
    };
    const QString headerStyle = u"font-weight:600;font-size:12px;color:#111827;"_s;
    for (qsizetype c = 0; c < headers.size(); ++c) {
        QLabel *label = c == 0 ? nameLabel(headers[c], headerStyle) : new QLabel(headers[c]);
        label->setStyleSheet(headerStyle);
        table->addWidget(cell(label, true, false, c == 0), 0, int(c));
    }
    // The weights add up to 7, so a table 350 wide gives about 150 to the names and 50 to each
    // tick column, as far as the minimum widths of the contents allow.
    for (int c = 0; c < int(headers.size()); ++c)
        table->setColumnStretch(c, c == 0 ? 3 : 1);
    const QStringList &models = RolesController::modelNames();
    for (qsizetype r = 0; r < models.size(); ++r) {
        table->addWidget(cell(nameLabel(models[r], u"font-size:12px;color:#374151;"_s), false, true, true), int(r + 1), 0);
        // A model the grid does not hold yields an empty row, and an action missing from a row
        // reads as false, so gaps in the grid show as empty rings.
        const PermissionRow row = grid.value(models[r]);
        for (qsizetype a = 0; a < RolesController::actions().size(); ++a) {
            const QString model = models[r];
            const QString action = RolesController::actions()[a];
            auto *tick = new RoleTickBox(row.value(action, false));
            // clicked() comes from the user and not from setChecked(), so setTicks() can correct
            // the boxes without calling onToggle again. With toggled() each correction would be
            // reported back as a new request. Qt has already flipped the box when onToggle runs.
            if (onToggle) {
                // The controller's grid decides the mark: a click asks it.
                connect(tick, &QCheckBox::clicked, this, [onToggle, model, action] { onToggle(model, action); });
            } else {
                // Letting the mouse through stops clicks, but a focused box could still be
                // switched with the space bar, so focus is refused as well.
                tick->setAttribute(Qt::WA_TransparentForMouseEvents);
                tick->setFocusPolicy(Qt::NoFocus);
                tick->setCursor(Qt::ArrowCursor);
            }
            // The key must be joined exactly as in tick(), or lookups there and in setTicks()
            // would find nothing.
            m_cells.insert(model + u'|' + action, tick);
            table->addWidget(cell(tick, false, true, false), int(r + 1), int(a + 1));
        }
    }
}

// Counts the boxes as they are shown now, not the grid they were built from, so the result follows
// clicks and setTicks().
int RolePermissionTable::tickCount() const
{
    int ticked = 0;
    for (const RoleTickBox *tick : m_cells)
        ticked += tick->isChecked() ? 1 : 0;
    return ticked;
}

// Gives null for a pair that has no cell, so callers must test the result.
RoleTickBox *RolePermissionTable::tick(const QString &model, const QString &action) const
{
    return m_cells.value(model + u'|' + action);
}

// Goes through the table's cells, not the grid's entries: a model missing from the grid is
// unticked and an extra one is ignored. The widgets stay, so keyboard focus is kept, and a box
// that changes renames itself through toggled().
void RolePermissionTable::setTicks(const QMap<QString, PermissionRow> &grid)
{
    for (const QString &model : RolesController::modelNames())
        for (const QString &action : RolesController::actions())
            if (RoleTickBox *box = tick(model, action))
                box->setChecked(grid.value(model).value(action, false));
}

// ---- Role detail ---------------------------------------------------------------

namespace {

// The editor over the detail; the role shown is read again once the editor
// saved it.
QCoro::Task<void> roleDetailEditAndReload(QPointer<RoleDetailScreen> self, QPointer<RolesController> ctrl,
                                          platform::Router *router, qint64 roleId)
{
    // The pointers are by-value parameters, so the coroutine frame owns copies that can still be
    // tested after the wait, even if the screen has closed meanwhile.
    QVariantMap arguments;
    arguments.insert(u"id"_s, roleId);
    auto editing = router->toNamedForResult(u"/add-edit-role"_s, arguments);
    const QVariant saved = co_await editing;
    // Leaving the editor without a result gives an invalid QVariant, which reads as false, so the
    // role is fetched again only after a reported save.
    if (self && ctrl && saved.toBool())
        co_await ctrl->fetchRoleById(roleId);
}

} // namespace

// The watches are added before the two loads are started, so changes the loads make reach
// rebuild(). The closing rebuild() draws whatever state the controller is in by then.
RoleDetailScreen::RoleDetailScreen(const QVariantMap &arguments, QWidget *parent)
    : QWidget(parent), m_ctrl(RolesController::findOrPut()), m_arguments(arguments)
{
    setObjectName(u"RoleDetailScreen"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *edit = new QPushButton(u"Edit"_s);
    edit->setObjectName(u"roleDetailEdit"_s);
    edit->setFlat(true);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(u"QPushButton{color:#2196F3;font-weight:600;border:none;}"_s);
    connect(edit, &QPushButton::clicked, this, [this] { this->edit(); });
    CustomAppBar::Params bar;
    bar.title = u"View Role"_s;
    bar.showBackButton = true;
    bar.actions = {edit};
    outer->addWidget(new CustomAppBar(bar, this));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(16, 16, 16, 24);
    m_body->setSpacing(8);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    m_ctrl.roleDetail.watch(this, [this] { rebuild(); });
    m_ctrl.isDetailLoading.watch(this, [this] { rebuild(); });
    m_ctrl.isPermissionsLoading.watch(this, [this] { rebuild(); });
    m_ctrl.detailError.watch(this, [this] { rebuild(); });
    m_ctrl.availablePermissions.watch(this, [this] { rebuild(); });
    m_ctrl.permissionsError.watch(this, [this] { rebuild(); });
    // The permission catalogue is fetched only if it is neither present nor on its way. A QCoro
    // task starts at the call and runs on when its handle is dropped, so the constructor does not
    // wait for it.
    if (m_ctrl.availablePermissions.isEmpty() && !m_ctrl.isPermissionsLoading())
        [[maybe_unused]] auto catalogue = m_ctrl.fetchAllPermissions();
    m_ctrl.initRoleProfile(m_arguments);
    rebuild();
}

// Takes the id from the route arguments, not from the loaded role, so it also works while the
// detail is still loading or has failed. Without an id or a router it does nothing.
void RoleDetailScreen::edit()
{
    const auto id = teamsArgumentId(m_arguments);
    auto *router = platform::Router::instance();
    if (!id || !router)
        return;
    const QPointer<RoleDetailScreen> self(this);
    const QPointer<RolesController> ctrl(&m_ctrl);
    const qint64 roleId = *id;
    [[maybe_unused]] auto editing = roleDetailEditAndReload(self, ctrl, router, roleId);
}

// Fills the body with one state, tested in this order: loading, no catalogue, detail error,
// missing role, role. The loading test covers both loads because the table needs the role and the
// catalogue together.
void RoleDetailScreen::rebuild()
{
    const ColumnRefill refill(m_body, m_ctrl.isDetailLoading() || m_ctrl.isPermissionsLoading() ? ColumnRefill::Placeholder
                                                                                               : ColumnRefill::Rows);
    // The old table leaves with the column's former contents, so the pointer is cleared first;
    // table() stays null in every state but "role".
    m_table = nullptr;
    // Adds the label to the body and returns it so that a caller can still align it. Plain text
    // format keeps a role name containing markup from being rendered as rich text.
    const auto text = [this](const QString &value, int px, int weight, const QColor &color) {
        auto *label = new QLabel(value);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setStyleSheet(u"font-size:%1px;font-weight:%2;color:%3;"_s.arg(QString::number(px),
                                                                              QString::number(weight), color.name()));
        m_body->addWidget(label);
        return label;
    };
    if (m_ctrl.isDetailLoading() || m_ctrl.isPermissionsLoading()) {
        m_state = u"placeholder"_s;
        m_body->addWidget(new RoleDetailShimmer, 1);
        return;
    }
    const auto id = teamsArgumentId(m_arguments);
    const auto &role = m_ctrl.roleDetail();
    // Without the catalogue no tick can be read: the failure shows, with
    // Retry, rather than a table of empty rings.
    if (!m_ctrl.permissionsError().isEmpty() && m_ctrl.availablePermissions.isEmpty()) {
        // A permissions error counts only while the catalogue is empty; if entries are there, the
        // table can be drawn and the error is passed over.
        m_state = u"error"_s;
        auto *failed = new DtLoadErrorPanel(u"permissions"_s, [this] {
            [[maybe_unused]] auto catalogue = m_ctrl.fetchAllPermissions();
        });
        failed->setReason(m_ctrl.permissionsError());
        m_body->addWidget(failed, 1);
        return;
    }
    if (!m_ctrl.detailError().isEmpty()) {
        m_state = u"error"_s;
        text(m_ctrl.detailError(), 14, 400, QColor(0x677489))->setAlignment(Qt::AlignCenter);
        return;
    }
    // The controller may hold a role other than the one this page was opened for. A page for id 7
    // that finds role 5 there shows the missing text instead of another role's permissions.
    if (!id || !role || role->id != *id) {
        m_state = u"missing"_s;
        text(u"No roles found"_s, 14, 400, QColor(0x677489))->setAlignment(Qt::AlignCenter);
        return;
    }
    m_state = u"role"_s;
    text(u"Role Name"_s, 12, 500, QColor(0x677489));
    text(role->name, 16, 600, QColor(0x111827));
    m_body->addSpacing(8);
    auto *heading = new QHBoxLayout;
    auto *title = new QLabel(u"Permissions"_s);
    title->setStyleSheet(u"font-size:15px;font-weight:600;color:#111827;"_s);
    heading->addWidget(title);
    auto *info = app_icon::view(u"info"_s, 16, QColor(0x94A3B8));
    info->setObjectName(u"permissionsInfo"_s);
    heading->addWidget(info);
    heading->addStretch();
    m_body->addLayout(heading);
    // No toggle callback is passed, which makes the table read-only. Ticks come from matching the
    // role against the catalogue, hence the earlier exit when that could not be loaded.
    m_table = new RolePermissionTable(RolesController::gridOf(*role, m_ctrl.availablePermissions()));
    m_body->addWidget(m_table);
    m_body->addStretch(1);
}
