// The small-screen roles: the tab's list, selection and bulk delete, and
// "/role-detail" with its read-only table and the reload after an edit.

#include "tests/app/teams/teams_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include "app/lists/controls/common_list_item.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/small_selection_bar.h"
#include "app/lists/table/dt_load_error.h"
#include "app/teams/mobile/add_edit_role_screen.h"
#include "app/teams/mobile/roles_tab.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The content types share the id 1, so in these tests a permission finds its row by the model's
// text alone.
QJsonObject rolesSmallPermission(qint64 id, const QString &codename, const QString &model)
{
    return QJsonObject{{u"id"_s, id},
                       {u"codename"_s, codename},
                       {u"name"_s, codename},
                       {u"content_type"_s, QJsonObject{{u"id"_s, 1}, {u"model"_s, model}}}};
}

// The codename and name of a granted permission are a meaningless "x": ticks must come from
// looking the id up in the catalogue, not from what the role says about it.
QJsonObject rolesSmallRole(qint64 id, const QString &name, const QList<qint64> &permissions)
{
    QJsonArray granted;
    for (qint64 permission : permissions)
        granted.append(QJsonObject{{u"id"_s, permission}, {u"codename"_s, u"x"_s}, {u"name"_s, u"x"_s}});
    return QJsonObject{{u"id"_s, id}, {u"name"_s, name}, {u"permissions"_s, granted}};
}

// Gives each test a working catalogue, a list of three roles and a role 5. A test that needs
// something else answers the same path again, which replaces the answer from here, even in the
// middle of the test.
class RolesSmallTest : public TeamsRoutesTest
{
protected:
    void SetUp() override
    {
        // The base comes first, so that the answers below go to a backend that is already set up.
        TeamsRoutesTest::SetUp();
        // A view and a delete on the grid, one add of a model outside it.
        backend.answer("GET", u"/permission/"_s,
                       Answer::json(QJsonArray{rolesSmallPermission(11, u"view_campaignexecution"_s, u"campaignexecution"_s),
                                               rolesSmallPermission(13, u"delete_deals_and_opportunity"_s, u"dealsandopportunity"_s),
                                               rolesSmallPermission(12, u"add_formschema"_s, u"formschema"_s)}));
        // One role of each kind the tab has to tell apart: a system role (1), one with two
        // permissions (7) and a plain one with none (8).
        backend.answer("GET", u"/group/"_s,
                       Answer::json(QJsonObject{{u"count"_s, 3},
                                                {u"results"_s, QJsonArray{rolesSmallRole(1, u"admin"_s, {}),
                                                                          rolesSmallRole(7, u"sales lead"_s, {11, 12}),
                                                                          rolesSmallRole(8, u"ops"_s, {})}}}));
        backend.answer("GET", u"/group/5/"_s, Answer::json(rolesSmallRole(5, u"Field Sales"_s, {11, 12, 13, 99})));
    }
};

} // namespace

TEST_F(RolesSmallTest, DetailTicksTheGridAndReloadsAfterAnEdit)
{
    backend.answer("PUT", u"/group/5/"_s, Answer::json(rolesSmallRole(5, u"Field Sales"_s, {11, 12, 13, 99})));
    auto *detail = open<RoleDetailScreen>(u"/role-detail"_s, {{u"id"_s, 5}});
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->shownState(), u"placeholder"_s); // the catalogue and the role are on their way
    ASSERT_TRUE(waitUntil([&] { return detail->shownState() == u"role"_s; }));
    // 11 and 13 have cells; 12 is on a model outside the rows, 99 is unknown.
    EXPECT_EQ(detail->table()->tickCount(), 2);
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"role_detail"_s);

    detail->edit();
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/add-edit-role"_s; }));
    auto *editor = qobject_cast<AddEditRoleScreen *>(router->currentPage());
    // The editor loads the role on its own. Saving waits until the form is filled, so that what
    // goes out is the role and not a blank form.
    ASSERT_TRUE(waitUntil([&] { return editor->isFilled(); }));
    EXPECT_TRUE(runTask(editor->save()));
    // Back on the detail, the role is read again after the update.
    const auto readAfterSave = [this] {
        bool put = false;
        for (const auto &request : backend.requests()) {
            put = put || (request.method == "PUT" && request.path == u"/group/5/"_s);
            if (put && request.method == "GET" && request.path == u"/group/5/"_s)
                return true;
        }
        return false;
    };
    // The route alone would not do: the detail can be back in view before its reload has gone out,
    // so both are waited for together.
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/role-detail"_s && readAfterSave(); }));
    EXPECT_EQ(backend.requestsTo("PUT", u"/group/5/"_s).size(), 1);
}

// The role read again (as after an edit) with a changed name and a tick
// more draws its table where the reader has it.
TEST_F(RolesSmallTest, DetailKeepsTheReadersPlaceAcrossAReload)
{
    auto *detail = open<RoleDetailScreen>(u"/role-detail"_s, {{u"id"_s, 5}});
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail->shownState() == u"role"_s; }));
    // Changed only after the first load is shown, so the new name can reach the page through the
    // reload alone.
    backend.answer("GET", u"/group/5/"_s, Answer::json(rolesSmallRole(5, u"Field Sales East"_s, {11, 13})));
    EXPECT_TRUE(keepsPlace({.page = detail, .reload = [&] {
                                // The reload goes through the shared controller and not through
                                // the screen: the page has to follow what the controller loads.
                                runTask(RolesController::findOrPut().fetchRoleById(5));
                                // Inside a lambda a failed ASSERT leaves just the lambda, not the
                                // test.
                                ASSERT_TRUE(waitUntil([&] { return detail->shownState() == u"role"_s; }));
                            }}));
}

// A name typed while the role is still on its way is kept when the role
// arrives, and saved as typed.
TEST_F(RolesSmallTest, ANameTypedBeforeTheRoleArrivesIsKept)
{
    // The delay opens the gap in which the name is typed. Without it the role could be there first
    // and the test would prove nothing.
    backend.answer("GET", u"/group/5/"_s,
                   Answer::json(rolesSmallRole(5, u"Field Sales"_s, {11})).withDelay(std::chrono::milliseconds(150)));
    backend.answer("PUT", u"/group/5/"_s, Answer::json(rolesSmallRole(5, u"Regional"_s, {11})));
    auto *editor = open<AddEditRoleScreen>(u"/add-edit-role"_s, {{u"id"_s, 5}});
    ASSERT_NE(editor, nullptr);
    // Makes sure the gap is really there before any key is sent.
    ASSERT_FALSE(editor->isFilled());
    editor->nameField()->setFocus();
    QTest::keyClicks(editor->nameField(), u"Regional"_s);
    ASSERT_TRUE(waitUntil([&] { return editor->isFilled(); }));
    // The arriving role is called "Field Sales"; filling the form must not write that over the
    // typed text.
    EXPECT_EQ(editor->nameField()->text(), u"Regional"_s);
    EXPECT_TRUE(runTask(editor->save()));
    ASSERT_EQ(backend.requestsTo("PUT", u"/group/5/"_s).size(), 1);
    EXPECT_EQ(backend.requestsTo("PUT", u"/group/5/"_s).first().jsonObject().value(u"name"_s), u"Regional"_s);
}

TEST_F(RolesSmallTest, DetailWithoutAnIdFindsNoRole)
{
    // "x" does not read as a number, so there is no role to ask for: the page settles on "missing"
    // and sends no request for the fixture's role 5.
    auto *detail = open<RoleDetailScreen>(u"/role-detail"_s, {{u"id"_s, u"x"_s}});
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail->shownState() == u"missing"_s; }));
    EXPECT_EQ(backend.countOf("GET", u"/group/5/"_s), 0);
}

TEST_F(RolesSmallTest, TabSelectsAndDeletesButNeverASystemRole)
{
    backend.answer("DELETE", u"/group/7/"_s, Answer::noContent());
    auto *tab = new RolesTab;
    host->addWidget(tab);
    host->setCurrentWidget(tab);
    // The same controller instance the tab works on, so its state can be checked next to what the
    // tab shows.
    RolesController &roles = RolesController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"list"_s; }));
    QStringList lines;
    for (auto *item : tab->findChildren<CommonListItem *>())
        lines.append(item->countLine());
    // The lines follow the order of the answer: admin, sales lead, ops. Role 7 counts 2 although
    // id 12 has no grid cell, since the line counts what is granted and not what the grid can
    // show.
    EXPECT_EQ(lines, (QStringList{u"0 Permission"_s, u"2 Permission"_s, u"0 Permission"_s}));
    EXPECT_TRUE(tab->showsSearch());

    tab->longPressRole(1); // "admin": selection mode, nothing selected
    EXPECT_TRUE(roles.isSelectionMode());
    EXPECT_TRUE(roles.selectedRoleIds.isEmpty());
    // Selection mode alone is not enough to delete; with nothing selected the button must stay
    // off.
    EXPECT_FALSE(tab->selectionBar()->deleteButton()->isEnabled());
    // In selection mode a tap selects the role. The same call further down, after the mode has
    // ended, opens a page instead.
    tab->tapRole(7);
    EXPECT_EQ(tab->selectionBar()->deleteButton()->text(), u"Delete (1)"_s);
    EXPECT_FALSE(tab->showsSearch());
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"roles_tab_selection"_s);

    // Starts the delete without waiting for it, because it needs the dialog's "Delete" pressed
    // below; awaiting it here would block the test. The tab is passed as a parameter and not
    // captured: parameters are kept in the coroutine's frame, while captures would go with the
    // temporary lambda.
    [](RolesTab *tab) -> QCoro::Task<void> { co_await tab->deleteSelected(); }(tab);
    ASSERT_TRUE(pressButton(u"Delete"_s));
    // The toast is the sign that the delete has finished, so the list and the mode are checked
    // only after it.
    ASSERT_TRUE(waitUntil([&] { return toastMessages().contains(u"Roles deleted successfully"_s); }));
    EXPECT_EQ(roles.roles.size(), 2);
    EXPECT_FALSE(roles.isSelectionMode());

    tab->tapRole(8); // outside selection mode: the role's page
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/role-detail"_s; }));
    EXPECT_EQ(router->arguments().value(u"id"_s).toLongLong(), 8);
}

// A refused load says what failed, with Retry, where the page would have
// drawn no roles or a table of empty rings.
TEST_F(RolesSmallTest, FailedLoadsShowWhatFailedWithRetry)
{
    // Both loads are refused with different reasons before a widget exists, so the first try of
    // each already fails.
    backend.answer("GET", u"/group/"_s, Answer::detail(503, u"Maintenance"_s));
    backend.answer("GET", u"/permission/"_s, Answer::detail(500, u"catalogue down"_s));
    auto *tab = new RolesTab;
    host->addWidget(tab);
    host->setCurrentWidget(tab);
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"error"_s; }));
    EXPECT_EQ(tab->findChild<DtLoadErrorPanel *>()->title(), u"Could not load roles"_s);
    EXPECT_TRUE(tab->showsSearch());

    // Role 5 itself still loads. The catalogue alone fails, which is why the panel speaks of
    // permissions and not of the role.
    auto *detail = open<RoleDetailScreen>(u"/role-detail"_s, {{u"id"_s, 5}});
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail->shownState() == u"error"_s; }));
    DtLoadErrorPanel *failed = detail->findChild<DtLoadErrorPanel *>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->title(), u"Could not load permissions"_s);
    // There must be no table at all: a grid drawn without a catalogue would look like a role with
    // no permissions.
    EXPECT_EQ(detail->table(), nullptr);

    auto *editor = new AddEditRoleScreen({});
    host->addWidget(editor);
    ASSERT_TRUE(waitUntil([&] { return editor->showsFailure(); })) << "no form whose ticks could not be saved";

    // The editor's own try has failed too: the detail shows the failure anew.
    ASSERT_TRUE(waitUntil([&] { return detail->shownState() == u"error"_s; }));
    // The panel is looked up again because the one found before may have been replaced when the
    // failure was drawn anew.
    failed = detail->findChild<DtLoadErrorPanel *>();
    ASSERT_NE(failed, nullptr);
    // The catalogue now knows only id 11. Role 5 also holds 12, 13 and 99, but these are not in
    // it, so a single tick is expected below where the fixture's catalogue gives two.
    backend.answer("GET", u"/permission/"_s,
                   Answer::json(QJsonArray{rolesSmallPermission(11, u"view_campaignexecution"_s, u"campaignexecution"_s)}));
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return detail->shownState() == u"role"_s; }));
    EXPECT_EQ(detail->table()->tickCount(), 1);
    // Retry was pressed on the detail, yet the editor recovers too: both depend on the one
    // catalogue in the shared controller.
    EXPECT_FALSE(editor->showsFailure());
    EXPECT_FALSE(editor->showsPlaceholder());
}

// The editor: a centred title with a back arrow, a blue "Close", the form's
// placeholder while the catalogue loads, the heading's info icon and tick
// cells that are filled blue circles.
TEST_F(RolesSmallTest, EditorWaitsForTheCatalogueAndTicksCircles)
{
    backend.answer("GET", u"/permission/"_s,
                   Answer::json(QJsonArray{rolesSmallPermission(11, u"view_campaignexecution"_s, u"campaignexecution"_s)})
                       .withDelay(std::chrono::milliseconds(100)));
    auto *editor = open<AddEditRoleScreen>(u"/add-edit-role"_s);
    ASSERT_NE(editor, nullptr);
    RolesController &roles = RolesController::findOrPut();
    // Whether the catalogue is still loading here depends on how long opening took, so the
    // placeholder is demanded only while the controller says so.
    if (roles.isPermissionsLoading())
        EXPECT_TRUE(editor->showsPlaceholder());
    ASSERT_TRUE(waitUntil([&] { return !editor->showsPlaceholder(); }));
    EXPECT_NE(editor->findChild<QWidget *>(u"setPermissionsInfo"_s), nullptr);
    auto *bar = editor->findChild<CustomAppBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(test_support::findIcon(bar, u"back"_s), nullptr);
    EXPECT_TRUE(editor->findChild<QPushButton *>(u"roleEditorClose"_s)->styleSheet().contains(u"#2196F3"_s));

    QCheckBox *cell = editor->cell(u"Campaign Execution"_s, u"view"_s);
    ASSERT_NE(qobject_cast<RoleTickBox *>(cell), nullptr);
    // The box's object name changes with its state, "tick_off" or "tick_on", and is what the test
    // reads. Renaming it breaks these checks.
    EXPECT_EQ(cell->objectName(), u"tick_off"_s);
    cell->click();
    EXPECT_EQ(cell->objectName(), u"tick_on"_s);
    // The click has to reach the controller as well, since the request body is built from there
    // and not from the boxes.
    EXPECT_TRUE(roles.isPermissionSet(u"Campaign Execution"_s, u"view"_s));
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"role_editor"_s);
    // The name column is three times as wide as a tick column.
    const auto columnWidth = [](QWidget *inside) {
        while (inside && inside->objectName() != u"roleTableCell"_s)
            inside = inside->parentWidget();
        return inside ? inside->width() : 0;
    };
    const int tickColumn = columnWidth(cell);
    QCheckBox *other = editor->cell(u"Campaign Execution"_s, u"delete"_s);
    // Rules out the 0 of a cell not found; two missing cells would otherwise compare as equally
    // wide.
    ASSERT_GT(tickColumn, 0);
    EXPECT_NEAR(columnWidth(other), tickColumn, 1);
    // Stays null when no label carries the text. The width is then 0 and the last check fails for
    // a tick column wider than one pixel.
    QWidget *nameCell = nullptr;
    for (QLabel *label : editor->findChildren<QLabel *>())
        if (label->text() == u"Campaign Execution"_s)
            nameCell = label;
    EXPECT_NEAR(columnWidth(nameCell), 3 * tickColumn, 3);
}
