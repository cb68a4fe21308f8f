/*
 * Exercises the role editor from the typed name and ticked cells to the JSON body that reaches the
 * server. The tests set the permission answer before they build the screen, because the grid is
 * filled from it. Screen and test share one RolesController through findOrPut(), so a test can
 * change state on the controller and see the page follow, or the other way round. save() returns a
 * task, which runTask drives to its result: true for a stored role, false for a refusal.
 */
#include "tests/app/teams/teams_fixture.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/teams/mobile/add_edit_role_screen.h"
#include "tests/support/app_look.h"
#include "app/teams/roles_controller.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include <QPushButton>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Permission 11 has a cell in the grid, under "Campaign Execution" and "view". Permission 12 has
// none, which lets a test check that an id the user cannot see is still kept on save.
Answer addEditRoleCatalogue()
{
    return Answer::json(QJsonArray{QJsonObject{{u"id"_s, 11},
                                               {u"codename"_s, u"view_campaignexecution"_s},
                                               {u"name"_s, u"Can view"_s},
                                               {u"content_type"_s, QJsonObject{{u"id"_s, 1}, {u"model"_s, u"campaignexecution"_s}}}},
                                   QJsonObject{{u"id"_s, 12},
                                               {u"codename"_s, u"add_formschema"_s},
                                               {u"name"_s, u"Can add"_s},
                                               {u"content_type"_s, QJsonObject{{u"id"_s, 2}, {u"model"_s, u"formschema"_s}}}}});
}

} // namespace

TEST_F(TeamsWindowTest, RoleEditorCreatesFromTheTicks)
{
    backend.answer("GET", u"/permission/"_s, addEditRoleCatalogue());
    backend.answer("POST", u"/group/"_s, Answer::json(QJsonObject{{u"id"_s, 40}, {u"name"_s, u"Ops"_s}}, 201));
    auto *screen = new AddEditRoleScreen({});
    window->layout()->addWidget(screen);
    window->show();
    RolesController &roles = RolesController::findOrPut();
    // The tick below is turned into a permission id, so the catalogue must have arrived first.
    ASSERT_TRUE(waitUntil([&] { return roles.availablePermissions.size() == 2; }));
    // Three spaces count as no name: the save is refused on the page and no POST leaves it.
    QTest::keyClicks(screen->nameField(), u"   "_s);
    EXPECT_FALSE(runTask(screen->save()));
    EXPECT_EQ(screen->nameError(), u"Please enter role name"_s);
    EXPECT_EQ(backend.countOf("POST", u"/group/"_s), 0);

    // keyClicks adds to what is in the field, so without this the name would keep its leading
    // spaces.
    screen->nameField()->clear();
    QTest::keyClicks(screen->nameField(), u"Ops"_s);
    screen->cell(u"Campaign Execution"_s, u"view"_s)->click();
    auto *saveButton = screen->findChild<QPushButton *>(u"roleEditorSave"_s);
    // The flag is set by hand to hold the page in its saving state without having to time a real
    // request. It must be false again before the real save below.
    roles.isCreating.set(true);
    EXPECT_NE(buttonSpinner(saveButton), nullptr) << "a running save shows a spinner on a disabled Save";
    EXPECT_FALSE(saveButton->isEnabled());
    roles.isCreating.set(false);
    EXPECT_EQ(saveButton->text(), u"Save"_s);
    EXPECT_TRUE(runTask(screen->save()));
    // The body carries the bare ids of the ticked cells, here 11 for the one click, and not the
    // permission objects of the catalogue.
    EXPECT_EQ(backend.requestsTo("POST", u"/group/"_s).last().jsonObject(),
              (QJsonObject{{u"name"_s, u"Ops"_s}, {u"permissions"_s, QJsonArray{11}}}));
}

// The role's name being typed and the permission table where it is read
// stay as they are while a tick redraws the grid, a save refused by its
// check shows the name's message and a save the server refuses tells why.
TEST_F(TeamsWindowTest, RoleEditorKeepsTheNameAndTheTableAcrossItsRefills)
{
    backend.answer("GET", u"/permission/"_s, addEditRoleCatalogue());
    window->resize(420, 560);
    auto *screen = new AddEditRoleScreen({});
    window->layout()->addWidget(screen);
    window->show();
    RolesController &roles = RolesController::findOrPut();
    // The catalogue alone is not enough: the placeholder must also have given way to the grid,
    // since the check below looks up a cell.
    ASSERT_TRUE(waitUntil([&] { return roles.availablePermissions.size() == 2 && !screen->showsPlaceholder(); }));
    // The tick goes through the controller, so no mouse click touches the page while the name is
    // being typed. The landed condition tells when the redraw has reached the cell.
    EXPECT_TRUE(keepsPlace({.page = screen,
                            .field = screen->nameField(),
                            .typed = u"Ops"_s,
                            .reload = [&] { roles.togglePermission(u"Campaign Execution"_s, u"view"_s); },
                            .landed = [&] { return screen->cell(u"Campaign Execution"_s, u"view"_s)->isChecked(); }}))
        << "a tick";
    screen->nameField()->clear();
    // No landed condition is needed, because the check has already refused by the time runTask
    // returns.
    EXPECT_TRUE(keepsPlace({.page = screen,
                            .field = screen->nameField(),
                            .typed = u"   "_s,
                            .reload = [&] { EXPECT_FALSE(runTask(screen->save())); }}))
        << "a save refused by its check";
    // The detail text of the 400 answer is what the user should see, so its arrival as a toast
    // marks the end of the reload.
    backend.answer("POST", u"/group/"_s, Answer::detail(400, u"A role with this name exists."_s));
    EXPECT_TRUE(keepsPlace({.page = screen,
                            .field = screen->nameField(),
                            .typed = u"Ops"_s,
                            .reload = [&] { EXPECT_FALSE(runTask(screen->save())); },
                            .landed = [&] { return toastMessages().contains(u"A role with this name exists."_s); }}))
        << "a save the server refuses";
}

TEST_F(TeamsWindowTest, RoleEditorSavesOnlyALoadedRole)
{
    backend.answer("GET", u"/permission/"_s, addEditRoleCatalogue());
    // The delay keeps the role on its way while the first save is tried.
    backend.answer("GET", u"/group/5/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 5},
                                            {u"name"_s, u"Research"_s},
                                            {u"permissions"_s, QJsonArray{QJsonObject{{u"id"_s, 12}}}}})
                       .withDelay(std::chrono::milliseconds(40)));
    backend.answer("PUT", u"/group/5/"_s, Answer::json(QJsonObject{{u"id"_s, 5}, {u"name"_s, u"Research"_s}}));
    auto *screen = new AddEditRoleScreen({{u"id"_s, 5}});
    window->layout()->addWidget(screen);
    RolesController &roles = RolesController::findOrPut();
    // With a name already present, the refusal below cannot come from the empty-name check; it
    // comes from the role not being loaded.
    roles.roleNameController.set(u"Typed early"_s);
    EXPECT_FALSE(runTask(screen->save()));
    // A PUT at this point would replace the stored role with a name typed early and without its
    // permissions.
    EXPECT_EQ(backend.countOf("PUT", u"/group/5/"_s), 0);

    ASSERT_TRUE(waitUntil([&] { return screen->isFilled(); }));
    // The loaded name takes the place of the one set early.
    EXPECT_EQ(screen->nameField()->text(), u"Research"_s);
    EXPECT_TRUE(runTask(screen->save()));
    // The permission outside the grid goes back with the role.
    EXPECT_EQ(backend.requestsTo("PUT", u"/group/5/"_s).last().jsonObject().value(u"permissions"_s).toArray(),
              (QJsonArray{12}));
}

// On a small screen with the program's look, the editor's centred title reads
// whole beside its "Close" and "Save".
TEST_F(TeamsWindowTest, RoleEditorTitleReadsWholeOnASmallScreen)
{
    backend.answer("GET", u"/permission/"_s, addEditRoleCatalogue());
    AppLookScope look(*window, QSize(400, 760));
    // Covers both forms of the editor: no arguments for a new role, an id for an existing one.
    for (const QVariantMap &arguments : {QVariantMap{}, QVariantMap{{u"id"_s, 6}}}) {
        auto *screen = new AddEditRoleScreen(arguments);
        window->layout()->addWidget(screen);
        window->show();
        // The layout has to run first, or the label would still have its width from before it was
        // placed.
        QCoreApplication::processEvents();
        auto *bar = screen->findChild<CustomAppBar *>();
        ASSERT_NE(bar, nullptr);
        QLabel *title = bar->titleLabel();
        // The text fits when its drawn width is at most the label's inner width; a wider text
        // would be cut off.
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width())
            << title->text().toStdString();
        // Deleting the screen also takes it out of the layout, so the second editor has the window
        // to itself.
        delete screen;
    }
}
