// The small-screen roles: the tab's list, selection and bulk delete, and
// "/role-detail" with its read-only table and the reload after an edit.

#include "tests/app/teams/teams_fixture.h"
#include "tests/support/screen_shots.h"

#include "app/lists/controls/common_list_item.h"
#include "app/lists/controls/small_selection_bar.h"
#include "app/teams/mobile/add_edit_role_screen.h"
#include "app/teams/mobile/roles_tab.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

QJsonObject rolesSmallPermission(qint64 id, const QString &codename, const QString &model)
{
    return QJsonObject{{u"id"_s, id},
                       {u"codename"_s, codename},
                       {u"name"_s, codename},
                       {u"content_type"_s, QJsonObject{{u"id"_s, 1}, {u"model"_s, model}}}};
}

QJsonObject rolesSmallRole(qint64 id, const QString &name, const QList<qint64> &permissions)
{
    QJsonArray granted;
    for (qint64 permission : permissions)
        granted.append(QJsonObject{{u"id"_s, permission}, {u"codename"_s, u"x"_s}, {u"name"_s, u"x"_s}});
    return QJsonObject{{u"id"_s, id}, {u"name"_s, name}, {u"permissions"_s, granted}};
}

class RolesSmallTest : public TeamsRoutesTest
{
protected:
    void SetUp() override
    {
        TeamsRoutesTest::SetUp();
        // A view and a delete on the grid, one add of a model outside it.
        backend.answer("GET", u"/permission/"_s,
                       Answer::json(QJsonArray{rolesSmallPermission(11, u"view_campaignexecution"_s, u"campaignexecution"_s),
                                               rolesSmallPermission(13, u"delete_deals_and_opportunity"_s, u"dealsandopportunity"_s),
                                               rolesSmallPermission(12, u"add_formschema"_s, u"formschema"_s)}));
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
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/role-detail"_s && readAfterSave(); }));
    EXPECT_EQ(backend.requestsTo("PUT", u"/group/5/"_s).size(), 1);
}

// A name typed while the role is still on its way is kept when the role
// arrives, and saved as typed.
TEST_F(RolesSmallTest, ANameTypedBeforeTheRoleArrivesIsKept)
{
    backend.answer("GET", u"/group/5/"_s,
                   Answer::json(rolesSmallRole(5, u"Field Sales"_s, {11})).withDelay(std::chrono::milliseconds(150)));
    backend.answer("PUT", u"/group/5/"_s, Answer::json(rolesSmallRole(5, u"Regional"_s, {11})));
    auto *editor = open<AddEditRoleScreen>(u"/add-edit-role"_s, {{u"id"_s, 5}});
    ASSERT_NE(editor, nullptr);
    ASSERT_FALSE(editor->isFilled());
    editor->nameField()->setFocus();
    QTest::keyClicks(editor->nameField(), u"Regional"_s);
    ASSERT_TRUE(waitUntil([&] { return editor->isFilled(); }));
    EXPECT_EQ(editor->nameField()->text(), u"Regional"_s);
    EXPECT_TRUE(runTask(editor->save()));
    ASSERT_EQ(backend.requestsTo("PUT", u"/group/5/"_s).size(), 1);
    EXPECT_EQ(backend.requestsTo("PUT", u"/group/5/"_s).first().jsonObject().value(u"name"_s), u"Regional"_s);
}

TEST_F(RolesSmallTest, DetailWithoutAnIdFindsNoRole)
{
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
    RolesController &roles = RolesController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"list"_s; }));
    QStringList lines;
    for (auto *item : tab->findChildren<CommonListItem *>())
        lines.append(item->countLine());
    EXPECT_EQ(lines, (QStringList{u"0 Permission"_s, u"2 Permission"_s, u"0 Permission"_s}));
    EXPECT_TRUE(tab->showsSearch());

    tab->longPressRole(1); // "admin": selection mode, nothing selected
    EXPECT_TRUE(roles.isSelectionMode());
    EXPECT_TRUE(roles.selectedRoleIds.isEmpty());
    EXPECT_FALSE(tab->selectionBar()->deleteButton()->isEnabled());
    tab->tapRole(7);
    EXPECT_EQ(tab->selectionBar()->deleteButton()->text(), u"Delete (1)"_s);
    EXPECT_FALSE(tab->showsSearch());
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"roles_tab_selection"_s);

    [](RolesTab *tab) -> QCoro::Task<void> { co_await tab->deleteSelected(); }(tab);
    ASSERT_TRUE(pressButton(u"Delete"_s));
    ASSERT_TRUE(waitUntil([&] { return toastMessages().contains(u"Roles deleted successfully"_s); }));
    EXPECT_EQ(roles.roles.size(), 2);
    EXPECT_FALSE(roles.isSelectionMode());

    tab->tapRole(8); // outside selection mode: the role's page
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/role-detail"_s; }));
    EXPECT_EQ(router->arguments().value(u"id"_s).toLongLong(), 8);
}
