// The role of the signed-in user: group names to roles, the permission
// matrix, and how the stored group name and the self-detail groups set it.
#include "app/auth/access/access_controller.h"
#include "app/auth/access/user_role.h"
#include "app/core/shared_pref.h"

#include "platform/locator/locator.h"
#include "platform/stores/memory_key_value_store.h"
#include "tests/support/task_runner.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One raw group name, as a server or the store might hold it, with the role it must give.
struct GroupCase
{
    QString groupName;
    UserRole role;
};

// The table fixes the order of the checks as well as the words. "Sub-Admin" and "Master Admin"
// both contain "admin", so the plain admin check has to come after the other two. " master " and
// "Subscriber" show that the word admin isn't needed for those roles. A name that matches nothing,
// an empty one and a blank one all end as partner, the role with the fewest rights.
TEST(UserRoleTest, GroupNamesGiveRolesByFirstMatchIgnoringCaseAndBlanks)
{
    const GroupCase cases[] = {
        {u"Master Admin"_s, UserRole::masterAdmin},
        {u"MASTER ADMIN"_s, UserRole::masterAdmin},
        {u" master "_s, UserRole::masterAdmin},
        {u"Sub-Admin"_s, UserRole::subAdmin},
        {u"Subscriber"_s, UserRole::subAdmin},
        {u"Administrator"_s, UserRole::admin},
        {u"admin"_s, UserRole::admin},
        {u"Partners"_s, UserRole::partner},
        {u"Sales"_s, UserRole::partner},
        {u""_s, UserRole::partner},
        {u"   "_s, UserRole::partner},
    };
    for (const GroupCase &c : cases)
        EXPECT_EQ(userRoleFromGroupName(c.groupName), c.role) << c.groupName.toStdString();
}

TEST(UserRoleTest, LabelsAndTextForms)
{
    EXPECT_EQ(userRoleLabel(UserRole::masterAdmin), u"Master Admin"_s);
    EXPECT_EQ(userRoleLabel(UserRole::admin), u"Admin"_s);
    EXPECT_EQ(userRoleLabel(UserRole::subAdmin), u"Sub-Admin"_s);
    EXPECT_EQ(userRoleLabel(UserRole::partner), u"Partner"_s);
    EXPECT_EQ(userRoleText(UserRole::subAdmin), u"UserRole.subAdmin"_s);
    // Pins the enumerator's number, so adding or moving a role in front of partner fails here.
    EXPECT_EQ(int(UserRole::partner), 3);
}

// GoogleTest builds a new fixture object for each test, so every test gets its own empty store.
// The locator and SharedPref are process-wide, which is why both are put back before and after.
class AccessControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ensureRegistered returns a controller that is already registered, so one left from an
        // earlier test would bring its role along.
        platform::Locator::instance().reset();
        SharedPref::install(preferences, nullptr);
    }
    void TearDown() override
    {
        // The locator is emptied while the store is still installed, so no registered controller
        // is left behind with its preferences gone.
        platform::Locator::instance().reset();
        SharedPref::install(nullptr, nullptr);
    }

    // Registered the way the splash does it, so that its start-up runs.
    AccessController &access() { return AccessController::ensureRegistered(); }

    std::shared_ptr<platform::MemoryKeyValueStore> preferences = std::make_shared<platform::MemoryKeyValueStore>();
};

TEST_F(AccessControllerTest, PermissionMatrix)
{
    // One role with the answer expected from each of the eight getters, in the order in which the
    // loop checks them.
    struct Row
    {
        UserRole role;
        bool masterAdmin, admin, subAdmin, partner, manageTeams, managePartners, viewDashboard, addCompanyToList;
    };
    // masterAdmin and admin have the same four rights and differ only in which role getter is
    // true. subAdmin keeps the dashboard and adding companies but manages neither teams nor
    // partners. partner has none of the four.
    const Row rows[] = {
        {UserRole::masterAdmin, true, false, false, false, true, true, true, true},
        {UserRole::admin, false, true, false, false, true, true, true, true},
        {UserRole::subAdmin, false, false, true, false, false, false, true, true},
        {UserRole::partner, false, false, false, true, false, false, false, false},
    };
    AccessController &controller = access();
    for (const Row &row : rows) {
        // One controller serves all rows and the role is set directly, so the getters must follow
        // the current role and not one worked out at start-up.
        controller.role.set(row.role);
        SCOPED_TRACE(userRoleText(row.role).toStdString());
        EXPECT_EQ(controller.isMasterAdmin(), row.masterAdmin);
        EXPECT_EQ(controller.isAdmin(), row.admin);
        EXPECT_EQ(controller.isSubAdmin(), row.subAdmin);
        EXPECT_EQ(controller.isPartner(), row.partner);
        EXPECT_EQ(controller.canManageTeams(), row.manageTeams);
        EXPECT_EQ(controller.canManagePartners(), row.managePartners);
        EXPECT_EQ(controller.canViewDashboard(), row.viewDashboard);
        EXPECT_EQ(controller.canAddCompanyToList(), row.addCompanyToList);
    }
}

TEST_F(AccessControllerTest, WithNothingStoredANewControllerIsAPartner)
{
    AccessController &controller = access();
    EXPECT_EQ(controller.role(), UserRole::partner);
    EXPECT_EQ(controller.groupName(), u""_s);
    EXPECT_TRUE(controller.isPartner());
    EXPECT_FALSE(controller.canViewDashboard());
}

TEST_F(AccessControllerTest, TheStoredGroupNameGivesTheRoleAtStart)
{
    // Has to be written before access(), because the controller takes the stored name when it
    // starts.
    SharedPref::saveString(PrefKeys::userGroupKey, u"Sub-Admin"_s);
    AccessController &controller = access();
    EXPECT_EQ(controller.role(), UserRole::subAdmin);
    EXPECT_EQ(controller.groupName(), u"Sub-Admin"_s);
}

// Position decides, not rank: "Administrator" comes first and gives admin although "Master Admin"
// follows it.
TEST_F(AccessControllerTest, TheFirstGroupSetsNameStoreAndRole)
{
    AccessController &controller = access();
    int roleChanges = 0;
    // The role starts as partner and goes to admin, so a count of 1 also shows that watching
    // doesn't call back at once and that no role in between is published.
    controller.role.watch(nullptr, [&] { ++roleChanges; });
    runTask(controller.setUserRoleFromGroups(
        QJsonArray{QJsonObject{{u"name"_s, u"Administrator"_s}}, QJsonObject{{u"name"_s, u"Master Admin"_s}}}));
    EXPECT_EQ(controller.role(), UserRole::admin);
    EXPECT_EQ(controller.groupName(), u"Administrator"_s);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userGroupKey), u"Administrator"_s);
    EXPECT_EQ(roleChanges, 1);
}

// Afterwards the role and the name disagree on purpose: the role drops from masterAdmin to
// partner, while the name and the store still say "Master Admin".
TEST_F(AccessControllerTest, AnEmptyListMakesAPartnerAndKeepsNameAndStore)
{
    SharedPref::saveString(PrefKeys::userGroupKey, u"Master Admin"_s);
    AccessController &controller = access();
    ASSERT_EQ(controller.role(), UserRole::masterAdmin);
    runTask(controller.setUserRoleFromGroups(QJsonArray{}));
    EXPECT_EQ(controller.role(), UserRole::partner);
    EXPECT_EQ(controller.groupName(), u"Master Admin"_s);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userGroupKey), u"Master Admin"_s);
}

// A missing name counts as an empty one and isn't an error. It replaces the stored "Admin", and an
// empty name gives partner.
TEST_F(AccessControllerTest, AGroupWithoutANameStoresTheEmptyName)
{
    SharedPref::saveString(PrefKeys::userGroupKey, u"Admin"_s);
    AccessController &controller = access();
    runTask(controller.setUserRoleFromGroups(QJsonArray{QJsonObject{{u"id"_s, 3}}}));
    EXPECT_EQ(controller.groupName(), u""_s);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userGroupKey), u""_s);
    EXPECT_EQ(controller.role(), UserRole::partner);
}

TEST_F(AccessControllerTest, AGroupThatIsNotAnObjectFailsAndChangesNothing)
{
    SharedPref::saveString(PrefKeys::userGroupKey, u"Admin"_s);
    AccessController &controller = access();
    // The first list holds a string where an object belongs, the second an object whose name is an
    // array. Both must be refused before the role, the name or the store is touched, or the checks
    // after the throw fail.
    const QJsonArray malformed[] = {QJsonArray{u"Master Admin"_s}, QJsonArray{QJsonObject{{u"name"_s, QJsonArray{}}}}};
    for (const QJsonArray &groups : malformed) {
        EXPECT_THROW(runTask(controller.setUserRoleFromGroups(groups)), std::invalid_argument);
        EXPECT_EQ(controller.role(), UserRole::admin);
        EXPECT_EQ(controller.groupName(), u"Admin"_s);
        EXPECT_EQ(SharedPref::readString(PrefKeys::userGroupKey), u"Admin"_s);
    }
}

// The store is empty, so a second controller would come up as partner. The same address and the
// role admin show that the first one was returned.
TEST_F(AccessControllerTest, EnsureRegisteredKeepsTheFirstController)
{
    AccessController &first = access();
    first.role.set(UserRole::admin);
    EXPECT_EQ(&access(), &first);
    EXPECT_EQ(access().role(), UserRole::admin);
}

} // namespace
