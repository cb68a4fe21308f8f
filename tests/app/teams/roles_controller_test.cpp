/*
 * Drives RolesController directly, with no screen, partly on hand-made data and partly against the
 * fixture's loopback backend. A role goes from JSON through StoredRecord and RoleModel into the
 * form, its permission ids are matched to grid cells by way of the catalogue, and buildRoleBody or
 * saveRole turns the form back into a request body. The tests compare that body, the requests the
 * backend recorded and the state left in the controller. The catalogue is therefore filled before
 * a role is prefilled, and answers are registered before the call that asks for them.
 */
#include "tests/app/teams/teams_fixture.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The codename serves as the name too. The content type gets ten times the permission's id (3
// gives 30), so mixing up the two ids would show in a test.
QJsonObject rolesTestPermission(qint64 id, const QString &codename, const QString &model)
{
    return QJsonObject{{u"id"_s, id},
                       {u"codename"_s, codename},
                       {u"name"_s, codename},
                       {u"content_type"_s, QJsonObject{{u"id"_s, id * 10}, {u"model"_s, model}}}};
}

// The entries go through AvailablePermission::fromJson, so the tests work on parsed ones. The
// model spellings differ on purpose: "campaign_execution" and "Campaign-Execution" both have to
// reach the row "Campaign Execution".
QList<AvailablePermission> rolesTestCatalogue()
{
    const QJsonArray entries{
        rolesTestPermission(1, u"add_campaignexecution"_s, u"campaign_execution"_s),
        rolesTestPermission(2, u"view_campaignexecution"_s, u"Campaign-Execution"_s),
        rolesTestPermission(3, u"view_address"_s, u"contact"_s),
        rolesTestPermission(4, u"delete_formschema"_s, u"formschema"_s),
        rolesTestPermission(5, u"change_tag"_s, u"tag"_s),
    };
    QList<AvailablePermission> out;
    for (const QJsonValue &entry : entries)
        out.append(AvailablePermission::fromJson(entry.toObject()));
    return out;
}

// Permissions carry an id and nothing else, so a cell can be ticked only by finding that id in the
// catalogue.
RoleModel rolesTestRole(qint64 id, const QString &name, QList<qint64> permissionIds = {})
{
    RoleModel role;
    role.id = id;
    role.name = name;
    for (qint64 permissionId : permissionIds)
        role.permissions.append({permissionId, {}, {}});
    return role;
}

} // namespace

TEST(RoleModel, ReadsStrictly)
{
    EXPECT_THROW(RoleModel::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, u"3"_s}})), std::runtime_error);
    EXPECT_THROW(RoleModel::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"name"_s, 4}})), std::runtime_error);
    // A null id is no type error, unlike the string and the number above: it reads as 0 and the
    // name is still taken.
    const RoleModel role = RoleModel::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, QJsonValue()}, {u"name"_s, u"Ops"_s}}));
    EXPECT_EQ(role.id, 0);
    EXPECT_EQ(role.name, u"Ops"_s);
}

TEST(RolesGrid, NamesAndActionsMatchTheRows)
{
    // Adding or removing a grid row means changing this count as well.
    EXPECT_EQ(RolesController::modelNames().size(), 29);
    EXPECT_EQ(RolesController::normalizeModelName(u"Campaign_Execution"_s),
              RolesController::normalizeModelName(u"Campaign Execution"_s));
    // The action is the codename's leading verb in lower case, so "Change_tag" gives "change". A
    // verb without a grid column, such as "export", gives an empty string and not the verb.
    EXPECT_EQ(RolesController::actionOf(u"view_address"_s), u"view"_s);
    EXPECT_EQ(RolesController::actionOf(u"Change_tag"_s), u"change"_s);
    EXPECT_TRUE(RolesController::actionOf(u"export_leads"_s).isEmpty());
}

TEST_F(TeamsTest, RolePrefillAndSaveKeepEveryId)
{
    RolesController controller;
    // The catalogue comes first: the role below holds bare ids, and their models and actions are
    // known only from here.
    controller.availablePermissions.assignAll(rolesTestCatalogue());
    // 3 is a view on a model outside the rows, 4 a model outside them, 77
    // missing from the catalogue.
    controller.prefillFromRoleDetail(rolesTestRole(8, u"Ops"_s, {1, 2, 3, 4, 5, 77}));
    EXPECT_TRUE(controller.isPermissionSet(u"Campaign Execution"_s, u"add"_s));
    EXPECT_TRUE(controller.isPermissionSet(u"Campaign Execution"_s, u"view"_s));
    // Id 3 has the codename "view_address" but the content type "contact": the row follows the
    // content type, the column the codename's verb.
    EXPECT_TRUE(controller.isPermissionSet(u"Contact"_s, u"view"_s));
    EXPECT_FALSE(controller.isPermissionSet(u"Contact"_s, u"add"_s));
    EXPECT_TRUE(controller.isPermissionSet(u"Tag"_s, u"change"_s));

    // Ids without a cell must survive a save, or editing a role would silently withdraw them. The
    // list is sorted because only the set of ids matters in this test; the order is checked in
    // ARoleEditSendsWhatTheUserLeftAsStored.
    QList<qint64> sent;
    for (const QJsonValue &id : controller.buildRoleBody().value(u"permissions"_s).toArray())
        sent.append(id.toInteger());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (QList<qint64>{1, 2, 3, 4, 5, 77}));

    controller.togglePermission(u"Tag"_s, u"change"_s);
    // A row the grid does not have must be tolerated: the call only has to return.
    controller.togglePermission(u"Nowhere"_s, u"add"_s);
    EXPECT_FALSE(controller.isPermissionSet(u"Tag"_s, u"change"_s));

    // Clearing must also forget the ids without a cell, here 4 and 77, or a new role would inherit
    // them. The name goes out trimmed, " New " as "New".
    controller.clearRoleForm();
    controller.roleNameController.set(u" New "_s);
    EXPECT_EQ(controller.buildRoleBody(), (QJsonObject{{u"name"_s, u"New"_s}, {u"permissions"_s, QJsonArray{}}}));
}

TEST_F(TeamsTest, RoleListPagesAndSystemRolesStayUnselected)
{
    QJsonArray results;
    // The id is taken from the size before the append, so the roles become 1, 2 and 3 in this
    // order.
    for (const auto &name : {u"Admin"_s, u"sub-admin"_s, u"Sales"_s})
        results.append(QJsonObject{{u"id"_s, int(results.size() + 1)}, {u"name"_s, name}});
    backend.answer("GET", u"/group/"_s, Answer::json(QJsonObject{{u"count"_s, 3}, {u"results"_s, results}}));
    RolesController controller;
    runTask(controller.fetchRoles());
    // The raw query is compared as text, so the order of its parameters counts too.
    EXPECT_EQ(backend.lastRequest().rawQuery, u"ordering=-createdAt&all=false&page_size=20&page=1"_s);
    EXPECT_EQ(controller.totalCount(), 3);
    EXPECT_FALSE(controller.hasMore());

    // 1 and 2 are the system roles "Admin" and "sub-admin"; toggling them changes nothing and only
    // 3 is left selected.
    controller.toggleRoleSelection(1);
    controller.toggleRoleSelection(2);
    controller.toggleRoleSelection(3);
    EXPECT_EQ(controller.selectedRoleIds(), QList<qint64>{3});

    backend.answer("DELETE", u"/group/3/"_s, Answer::noContent());
    EXPECT_TRUE(runTask(controller.deleteSelectedRoles()));
    // The list request would still answer three roles, so a size of 2 means the deleted row was
    // taken out of the loaded list.
    EXPECT_EQ(controller.roles.size(), 2);
    EXPECT_FALSE(controller.isSelectionMode());
    // With nothing selected a delete is refused, not told as done.
    EXPECT_FALSE(runTask(controller.deleteSelectedRoles()).ok());
}

TEST_F(TeamsTest, RoleProfileLoadsOnceAndReadsErrors)
{
    backend.answer("GET", u"/group/6/"_s, Answer::json(QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Ops"_s}}));
    // A body that cannot be read as JSON although it is labelled so: the load must end in an
    // error, not in an empty role.
    backend.answer("GET", u"/group/7/"_s, Answer::raw("\xff\xfe", "application/json"));
    RolesController controller;
    controller.initRoleProfile({{u"id"_s, u"6"_s}});
    ASSERT_TRUE(waitUntil([&] { return controller.roleDetail().has_value(); }));
    // The id comes as text first and as a number now. Both mean role 6, which is already loaded,
    // so the count of requests stays at 1.
    controller.initRoleProfile({{u"id"_s, 6}});
    EXPECT_EQ(backend.countOf("GET", u"/group/6/"_s), 1);

    runTask(controller.fetchRoleById(7));
    EXPECT_FALSE(controller.detailError().isEmpty());
    // A failed load of 7 sets the error and leaves the role loaded before in place.
    EXPECT_EQ(controller.roleDetail()->id, 6);
}

TEST_F(TeamsTest, RoleUpdateAcceptsNoContentAndReloads)
{
    // A 204 has no body, so the saved role cannot be read from the answer to the PUT; the GET
    // below is there for the reload.
    backend.answer("PUT", u"/group/6/"_s, Answer::noContent());
    backend.answer("GET", u"/group/6/"_s, Answer::json(QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Renamed"_s}}));
    RolesController controller;
    controller.roles.assignAll({rolesTestRole(6, u"Ops"_s)});
    controller.prefillFromRoleDetail(RoleModel::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Ops"_s}})));
    controller.roleNameController.set(u"Renamed"_s);
    EXPECT_TRUE(runTask(controller.saveRole(6)));
    EXPECT_EQ(controller.roles[0].name, u"Renamed"_s);
}

// A role edit sends its name and permission ids as the user left them: a
// rename sends the stored permissions (in their order, those the grid
// cannot show too) and a padded name untouched goes back as stored.
TEST_F(TeamsTest, ARoleEditSendsWhatTheUserLeftAsStored)
{
    // Three things here are easily lost on the way: the padded name, the id order 77, 5, 1, and id
    // 77, which the catalogue lacks.
    const QJsonObject stored{
        {u"id"_s, 8}, {u"name"_s, u"  Ops team "_s}, {u"widgets"_s, QJsonArray{}},
        {u"permissions"_s, QJsonArray{QJsonObject{{u"id"_s, 77}, {u"codename"_s, u"export_leads"_s}},
                                      QJsonObject{{u"id"_s, 5}, {u"codename"_s, u"change_tag"_s}},
                                      QJsonObject{{u"id"_s, 1}, {u"codename"_s, u"add_campaignexecution"_s}}}}};
    backend.answer("PUT", u"/group/8/"_s, Answer::json(stored));
    // "touch" is the one edit made between prefill and save, "sent" the whole body expected after
    // it.
    struct Row
    {
        const char *name;
        std::function<void(RolesController &)> touch;
        QJsonObject sent;
    };
    // With the ticks untouched the ids go back as 77, 5, 1. Once a tick changes the list is built
    // anew: without 5 it is sent as 1, 77 and no longer in the stored order.
    const Row rows[] = {
        {"rename", [](RolesController &c) { c.roleNameController.set(u"Ops"_s); },
         QJsonObject{{u"name"_s, u"Ops"_s}, {u"permissions"_s, QJsonArray{77, 5, 1}}}},
        {"withdraw a permission", [](RolesController &c) { c.togglePermission(u"Tag"_s, u"change"_s); },
         QJsonObject{{u"name"_s, u"  Ops team "_s}, {u"permissions"_s, QJsonArray{1, 77}}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RolesController controller;
        controller.availablePermissions.assignAll(rolesTestCatalogue());
        controller.prefillFromRoleDetail(RoleModel::fromJson(StoredRecord::fromAnswer(stored)));
        row.touch(controller);
        // Requests are cleared just before the save, so the last PUT read below belongs to this
        // row and not to the one before.
        backend.clearRequests();
        ASSERT_TRUE(runTask(controller.saveRole(8)));
        // The whole object is compared, so sending an additional key such as "widgets" fails the
        // test too.
        EXPECT_EQ(backend.requestsTo("PUT", u"/group/8/"_s).last().json.toObject(), row.sent);
    }
}

// A refused create or update leaves the server's reason for the screens: its
// "detail", else its first message for a field; a bare refusal is "Server error".
TEST_F(TeamsTest, ARefusedRoleSaveKeepsTheServersReason)
{
    struct Row
    {
        const char *name;
        Answer answer;
        QString told;
    };
    const Row rows[] = {
        {"detail", Answer::detail(400, u"A role with this name exists."_s), u"A role with this name exists."_s},
        {"field", Answer::json(QJsonObject{{u"name"_s, QJsonArray{u"group with this name already exists."_s}}}, 400),
         u"group with this name already exists."_s},
        {"bare", Answer::json(QJsonObject{}, 500), u"Server error"_s},
    };
    for (const Row &row : rows) {
        // Create and update get the same refusal and must tell the same reason, so each row runs
        // twice.
        for (const bool editing : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (editing ? " update" : " create"));
            backend.answer("POST", u"/group/"_s, row.answer);
            backend.answer("PUT", u"/group/6/"_s, row.answer);
            RolesController controller;
            controller.prefillFromRoleDetail(rolesTestRole(6, u"Ops"_s));
            controller.roleNameController.set(u"Sales"_s);
            // The argument tells the two cases apart: nullopt creates although role 6 was
            // prefilled, 6 updates it.
            EXPECT_FALSE(runTask(controller.saveRole(editing ? std::optional<qint64>(6) : std::nullopt)));
            EXPECT_EQ(controller.errorMessage(), row.told);
        }
    }
}
