/*
 * Checks the role page from its form's rules up to the drawn window. The first test works on the
 * form and its grouping alone; the others run the page against a loopback backend that answers a
 * role and the permission catalogue separately. Each of them sets its answers before the page is
 * made, adds the page to the fixture's window and waits for `shownState()` to leave loading before
 * it looks at any widget. From there they cover saving, errors with a retry, long names, toggling,
 * messages and a reload behind typed text. The small catalogue built at the top is shared, so its
 * ids and order matter to the selections and counts expected further down.
 */
#include "tests/app/teams/teams_fixture.h"
#include "tests/support/shown_icons.h"
#include "tests/support/screen_shots.h"

#include "app/teams/desktop/role_profile_screen_desktop.h"
#include "app/teams/roles_controller.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/ui_kit/widgets/elided_label.h"

#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "tests/support/test_clock.h"
#include "tests/support/keeps_place.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The name doubles as the codename, since the grouping test only cares about the content type's
// model, which decides the group.
AvailablePermission roleProfilePermission(qint64 id, const QString &name, const QString &model)
{
    AvailablePermission permission;
    permission.id = id;
    permission.name = name;
    permission.codename = name;
    permission.contentType.model = model;
    return permission;
}

// Keeps the order of `groups`, so that one comparison checks both which groups exist and how they
// are sorted.
QStringList roleProfileLabels(const QList<RolePermissionGroup> &groups)
{
    QStringList labels;
    for (const RolePermissionGroup &group : groups)
        labels.append(group.label);
    return labels;
}

// Three permissions, two of `lead` and one of `contact`. Tests rely on the places: id 2 is "Can
// add lead" and id 3 is "Can view contact", and counts such as "0/2" and "0/3 selected" come from
// here.
QJsonArray roleProfileCatalogueJson()
{
    QJsonArray out;
    const QList<std::pair<QString, QString>> entries{
        {u"Can view lead"_s, u"lead"_s}, {u"Can add lead"_s, u"lead"_s}, {u"Can view contact"_s, u"contact"_s}};
    // Ids follow the place in the list and start at 1, so a new entry belongs at the end; put in
    // front, it would shift the ids that tests toggle and compare.
    for (qsizetype i = 0; i < entries.size(); ++i)
        out.append(QJsonObject{{u"id"_s, int(i + 1)},
                               {u"name"_s, entries[i].first},
                               {u"codename"_s, entries[i].first},
                               {u"content_type"_s, QJsonObject{{u"id"_s, 1}, {u"model"_s, entries[i].second}}}});
    return out;
}

} // namespace

TEST(RoleProfileForm, GroupsLabelsAndOrder)
{
    // `lead` has a plural label of its own; other models get their underscores turned into spaces
    // and each word capitalised, whatever case they came in.
    EXPECT_EQ(role_profile::humanise(u"lead"_s), u"Leads"_s);
    EXPECT_EQ(role_profile::humanise(u"audit_entry"_s), u"Audit Entry"_s);
    EXPECT_EQ(role_profile::humanise(u"ZONE"_s), u"Zone"_s);
    // The input is deliberately out of order. Contact and Leads are expected ahead of Alpha One,
    // so they do not simply sort by the alphabet, while Alpha One and Zeta do. The fifth
    // permission has a model of blanks only and yields no group.
    const QList<AvailablePermission> catalogue{
        roleProfilePermission(1, u"b"_s, u"zeta"_s), roleProfilePermission(2, u"x"_s, u"lead"_s),
        roleProfilePermission(3, u"a"_s, u"alpha_one"_s), roleProfilePermission(4, u"y"_s, u"contact"_s),
        roleProfilePermission(5, u"n"_s, u"  "_s)};
    EXPECT_EQ(roleProfileLabels(role_profile::groupedCatalog(catalogue)),
              (QStringList{u"Contact"_s, u"Leads"_s, u"Alpha One"_s, u"Zeta"_s}));

    // Ids outside the catalogue count and go out again; select-all off drops them.
    const RoleModel role = RoleModel::fromJson(StoredRecord::fromAnswer(QJsonObject{
        {u"id"_s, 9}, {u"name"_s, u"Ops"_s},
        {u"permissions"_s, QJsonArray{QJsonObject{{u"id"_s, 2}}, QJsonObject{{u"id"_s, 77}}}}}));
    RoleProfileForm form(9);
    // Filling needs both the role and a catalogue, so an empty catalogue is turned down. The first
    // call with both fills the form, and a repeat returns false, which keeps a later reload from
    // writing over what the user has changed.
    EXPECT_FALSE(form.maybeHydrate(role, {}));
    ASSERT_TRUE(form.maybeHydrate(role, catalogue));
    EXPECT_FALSE(form.maybeHydrate(role, catalogue));
    // The id goes out as the text "9" although the role carried it as a number.
    EXPECT_EQ(form.body().body().toJsonObject().value(u"id"_s), QJsonValue(u"9"_s));
    // 77 is not in the catalogue, so no switch stands for it. It must still be sent, or saving an
    // unrelated edit would take that permission from the role.
    EXPECT_EQ(form.body().body().toJsonObject().value(u"permissions"_s).toArray(), (QJsonArray{2, 77}));
    form.toggleAll(catalogue, false);
    EXPECT_TRUE(form.selected.isEmpty());

    // A role with id 10 must not fill a form made for 9, even with a usable catalogue.
    RoleModel other = role;
    other.id = 10;
    RoleProfileForm fresh(9);
    EXPECT_FALSE(fresh.maybeHydrate(other, catalogue));
}

// The role and the catalogue come from two requests that may finish in either order, and the page
// has to reach the same form both ways.
TEST_F(TeamsWindowTest, RoleProfileFillsInEitherOrderAndSaves)
{
    for (bool catalogueFirst : {true, false}) {
        SCOPED_TRACE(catalogueFirst ? "catalogue first" : "role first");
        // Only the answer meant to come second is held back by this delay, which fixes the order
        // of arrival in each run.
        const auto slow = std::chrono::milliseconds(40);
        Answer role = Answer::json(QJsonObject{{u"id"_s, 4},
                                               {u"name"_s, u"Research"_s},
                                               {u"permissions"_s, QJsonArray{QJsonObject{{u"id"_s, 1}}}}});
        Answer catalogue = Answer::json(roleProfileCatalogueJson());
        backend.answer("GET", u"/group/4/"_s, catalogueFirst ? role.withDelay(slow) : role);
        backend.answer("GET", u"/permission/"_s, catalogueFirst ? catalogue : catalogue.withDelay(slow));
        auto *page = new RoleProfileScreenDesktop(4, true);
        window->layout()->addWidget(page);
        window->show();
        // The delayed answer is still out at this point, and one of the two is not enough for the
        // form.
        EXPECT_EQ(page->shownState(), u"loading"_s);
        ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"form"_s; }));
        EXPECT_EQ(page->nameField()->text(), u"Research"_s);
        // Saving does not depend on the order of arrival, so one of the two runs is enough for it.
        if (!catalogueFirst) {
            // The role holds id 1 and this adds id 3, hence the `[1, 3]` in the body of the PUT
            // below.
            page->togglePermission(3, true);
            backend.answer("PUT", u"/group/4/"_s, Answer::json(QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Research"_s}}));
            settleAnimations();
            saveShot(*window, u"f33"_s, u"role_profile_edit"_s);
            EXPECT_NE(test_support::findIcon(page, u"arrow_up"_s), nullptr) << "an expanded group's arrow";
            EXPECT_NE(test_support::findIcon(page, u"shield"_s), nullptr) << "the header's shield";
            auto *saveButton = page->findChild<QPushButton *>(u"roleSave"_s);
            // The flag is set by hand to see the button during a save without keeping a request
            // open. It has to be cleared again before the label is compared and the real save
            // runs.
            RolesController::findOrPut().isUpdating.set(true);
            EXPECT_NE(buttonSpinner(saveButton), nullptr) << "a running save shows a white spinner";
            RolesController::findOrPut().isUpdating.set(false);
            EXPECT_EQ(saveButton->text(), u"Save"_s);
            EXPECT_TRUE(runTask(page->save()));
            EXPECT_EQ(backend.lastRequest().jsonObject(),
                      (QJsonObject{{u"id"_s, u"4"_s}, {u"name"_s, u"Research"_s}, {u"permissions"_s, QJsonArray{1, 3}}}));
        }
        // The page goes before the controllers it works with. Resetting the locator then lets the
        // second run load anew instead of finding the first run's role and catalogue, and the
        // `AuthController` is put back because the reset drops it too.
        delete page;
        platform::Locator::instance().reset();
        platform::Locator::instance().put(std::make_unique<AuthController>(), platform::Lifetime::Permanent);
    }
}

// One failed request is enough for the error state: the catalogue loads here, the role does not.
TEST_F(TeamsWindowTest, RoleProfileShowsTheLoadErrorWithARetry)
{
    backend.answer("GET", u"/group/5/"_s, Answer::detail(500, u"down"_s));
    backend.answer("GET", u"/permission/"_s, Answer::json(roleProfileCatalogueJson()));
    auto *page = new RoleProfileScreenDesktop(5, false);
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"error"_s; }));
    // The good answer must be in place before the click, or the retry would meet the 500 again.
    backend.answer("GET", u"/group/5/"_s, Answer::json(QJsonObject{{u"id"_s, 5}, {u"name"_s, u"Ops"_s}}));
    auto *retry = page->findChild<QPushButton *>(u"roleRetry"_s);
    ASSERT_TRUE(retry);
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"form"_s; }));
    // The page was made with `false` as its second argument, which leaves the name readable but
    // not editable, also after a retry.
    EXPECT_TRUE(page->nameField()->isReadOnly());
}

TEST_F(TeamsWindowTest, RoleProfileSumsUpAndGivesALongNameItsRow)
{
    // The long permission joins the contact group as id 4, so the lead group keeps only short
    // names to compare with. The role holds one of the now four permissions, which gives the "1 of
    // 4" looked for below.
    QJsonArray catalogue = roleProfileCatalogueJson();
    const QString longName = u"Can change contact partner assignment across every business account"_s;
    catalogue.append(QJsonObject{{u"id"_s, 4},
                                 {u"name"_s, longName},
                                 {u"codename"_s, u"change_contactpartnerassignment"_s},
                                 {u"content_type"_s, QJsonObject{{u"id"_s, 2}, {u"model"_s, u"contact"_s}}}});
    backend.answer("GET", u"/group/6/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 6},
                                            {u"name"_s, u"Support and customer success for the enterprise "
                                                        "accounts of the northern region and their partners"_s},
                                            {u"permissions"_s, QJsonArray{QJsonObject{{u"id"_s, 1}}}}}));
    backend.answer("GET", u"/permission/"_s, Answer::json(catalogue));
    auto *page = new RoleProfileScreenDesktop(6, true);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"form"_s; }));
    // Pending layout work has to run first; the sizes and cuts measured below would otherwise be
    // those of a page not yet laid out.
    QCoreApplication::processEvents();
    saveShot(*window, u"f33"_s, u"role_profile_long_names"_s);

    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->isVisible())
            texts.append(label->text());
    for (const QString &title : {u"Access Summary"_s, u"Group Breakdown"_s, u"Total available"_s, u"1 of 4"_s})
        EXPECT_TRUE(texts.contains(title)) << title.toStdString();
    // The count and access chips (corner radius 10) stay round at their ends.
    const QList<QWidget *> chips = page->findChildren<QWidget *>(u"roleCountChip"_s)
                                   + page->findChildren<QWidget *>(u"roleAccessMode"_s);
    // Ends with a radius of 10 need at least 2 x 10 = 20 pixels of height. The check for an empty
    // list keeps the loop from passing without having looked at a chip.
    ASSERT_FALSE(chips.isEmpty());
    for (QWidget *chip : chips)
        if (chip->isVisible())
            EXPECT_GE(chip->height(), 20) << chip->objectName().toStdString();

    // The profile card's name: at most two lines, the second cut with "…".
    auto *title = page->findChild<ElidedLabel *>(u"roleProfileName"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isCut());
    // One line break in the shown text means two lines.
    EXPECT_EQ(title->shownText().count(u'\n'), 1);
    EXPECT_TRUE(title->shownText().endsWith(u"…"_s));

    // Long names have to wrap or be cut; a column that grew with them would show a horizontal bar.
    for (QScrollArea *column : page->findChildren<QScrollArea *>())
        EXPECT_FALSE(column->horizontalScrollBar()->isVisible());
    ElidedLabel *name = nullptr;
    QList<QWidget *> leadTiles;
    // `text()` is compared because it holds the whole name, while `shownText()` may be shortened.
    // Both short lead names end in " lead", which is how their tiles are found.
    for (auto *label : page->findChildren<ElidedLabel *>(u"rolePermissionName"_s)) {
        if (label->text() == longName && label->isVisible())
            name = label;
        if (label->text().endsWith(u" lead"_s))
            leadTiles.append(label->parentWidget());
    }
    ASSERT_NE(name, nullptr);
    QWidget *tile = name->parentWidget();
    // Too long for half the row, its tile (and its group's others) take the
    // whole row and the name reads whole; the lead group's short names stay
    // two a row.
    EXPECT_FALSE(name->isCut()) << name->shownText().toStdString();
    // Three quarters tells a whole row from half a row and leaves room for margins: in a grid 800
    // wide the tile must pass 600, where one of two tiles would stay at 400 or less.
    EXPECT_GT(tile->width(), tile->parentWidget()->width() * 3 / 4);
    ASSERT_EQ(leadTiles.size(), 2);
    // The same y means the two tiles share a row.
    EXPECT_EQ(leadTiles[0]->y(), leadTiles[1]->y());

    // Where even the whole row is too narrow, the name is cut with "…" and
    // its switch stays in the card beside it.
    window->resize(900, 720);
    // The resize reaches the labels through the layout, so the name is only cut anew once these
    // events have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(name->isCut());
    EXPECT_TRUE(name->shownText().endsWith(u"…"_s));
    auto *toggle = tile->findChild<QCheckBox *>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_LE(toggle->geometry().right(), tile->contentsRect().right());
}

// A toggle changes the marks in place: the switch pressed stays the same
// widget with its focus, the counts follow, and a group's "Select all" ticks
// its tiles without remaking them.
TEST_F(TeamsWindowTest, RoleProfileTogglesKeepTheirSwitches)
{
    // The role has no `permissions`, so the selection starts empty and the sizes checked below
    // come from the clicks alone.
    backend.answer("GET", u"/group/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Sales"_s}}));
    backend.answer("GET", u"/permission/"_s, Answer::json(roleProfileCatalogueJson()));
    auto *page = new RoleProfileScreenDesktop(7, true);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"form"_s; }));
    QCoreApplication::processEvents();
    // Looks the switch up afresh by its accessible name on each call, so it finds whichever widget
    // stands for the permission at that moment.
    auto switchOf = [&](const QString &name) -> QCheckBox * {
        for (auto *box : page->findChildren<QCheckBox *>(u"rolePermissionSwitch"_s))
            if (box->accessibleName() == name)
                return box;
        return nullptr;
    };
    // A `QPointer` turns null when its widget is deleted, so the check after the click can tell a
    // remade switch from a kept one; a plain pointer would dangle.
    QPointer<QCheckBox> pressed = switchOf(u"Can add lead"_s);
    ASSERT_TRUE(pressed);
    // Holds the widgets themselves, not their marks: the later comparison fails if a switch is
    // replaced, added, removed or moved.
    const QList<QCheckBox *> before = page->findChildren<QCheckBox *>();
    pressed->setFocus();
    pressed->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(pressed->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), pressed.data());
    EXPECT_TRUE(page->form().selected.contains(2));

    auto *all = page->findChild<QCheckBox *>(u"roleSelectAll"_s);
    ASSERT_TRUE(all);
    // One of three is ticked by now, and from such a partial selection the click selects
    // everything. Only the next click, from all three, clears it.
    all->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->findChildren<QCheckBox *>(), before) << "no switch remade";
    for (const QString &name : {u"Can view lead"_s, u"Can add lead"_s, u"Can view contact"_s})
        EXPECT_TRUE(switchOf(name)->isChecked()) << name.toStdString();
    EXPECT_EQ(page->form().selected.size(), 3);
    all->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->form().selected.isEmpty());
    EXPECT_FALSE(pressed->isChecked());
}

// The profile card's cover with the administrator's shield and the tag of
// the id, the access mode's icon, the notice's info icon, each group's blue
// bar and count chip; the page's messages go to the window's message bar.
TEST_F(TeamsWindowTest, RoleProfileDrawsItsPicturesAndTellsInTheMessageBar)
{
    // No permissions again, so the chips below start from zero: "0/2" for the lead group and "0/3
    // selected" for the whole catalogue.
    backend.answer("GET", u"/group/8/"_s, Answer::json(QJsonObject{{u"id"_s, 8}, {u"name"_s, u"Sales"_s}}));
    backend.answer("GET", u"/permission/"_s, Answer::json(roleProfileCatalogueJson()));
    auto *page = new RoleProfileScreenDesktop(8, true);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"form"_s; }));
    QCoreApplication::processEvents();
    for (const QString &icon : {u"admin_shield"_s, u"tag"_s, u"edit"_s, u"info"_s})
        EXPECT_NE(test_support::findIcon(page, icon), nullptr) << icon.toStdString();
    // The group's object name carries the model as the server sends it, while its title shows the
    // readable "Leads".
    QWidget *leads = page->findChild<QWidget *>(u"roleGroup_lead"_s);
    ASSERT_NE(leads, nullptr);
    EXPECT_NE(leads->findChild<QWidget *>(u"roleGroupBar"_s), nullptr);
    EXPECT_EQ(leads->findChild<QLabel *>(u"roleCountChip"_s)->text(), u"0/2"_s);
    EXPECT_EQ(leads->findChild<QPushButton *>(u"roleGroupTitle"_s)->text(), u"Leads"_s);
    EXPECT_EQ(page->findChild<QLabel *>(u"roleAllCount"_s)->text(), u"0/3 selected"_s);
    settleAnimations();
    saveShot(*window, u"f33"_s, u"role_profile_look"_s);
    // The select-all count and a group's count are both tinted chips.
    for (QLabel *chip : {page->findChild<QLabel *>(u"roleAllCount"_s), leads->findChild<QLabel *>(u"roleCountChip"_s)}) {
        // Half the width and two pixels down lies in the chip's fill, away from the round ends and
        // above the text. The width is the image's own, so the point holds on scaled screens too.
        const QImage image = chip->grab().toImage();
        EXPECT_EQ(QColor(image.pixel(image.width() / 2, 2)), QColor(0xEF, 0xF6, 0xFF)) << chip->objectName().toStdString();
    }

    // A click anywhere on a group's header opens or closes the group: on
    // its count chip, on the space before the switch, on its title.
    QWidget *header = leads->findChild<QWidget *>(u"roleGroupHeader"_s);
    QWidget *grid = leads->findChild<QWidget *>(u"rolePermissionGrid"_s);
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(grid->isVisible());
    QTest::mouseClick(leads->findChild<QLabel *>(u"roleCountChip"_s), Qt::LeftButton);
    EXPECT_FALSE(grid->isVisible()) << "the count chip closes the group";
    QWidget *titleButton = leads->findChild<QPushButton *>(u"roleGroupTitle"_s);
    // 60 pixels right of the title should be bare header. The `childAt` check proves it, since a
    // click meant for the header would otherwise land over one of its parts if the layout changes.
    const QPoint gap(titleButton->geometry().right() + 60, header->height() / 2);
    ASSERT_EQ(header->childAt(gap), nullptr) << "a point between the header's parts";
    QTest::mouseClick(header, Qt::LeftButton, {}, gap);
    EXPECT_TRUE(grid->isVisible()) << "the space between opens it again";
    QTest::mouseClick(titleButton, Qt::LeftButton);
    EXPECT_FALSE(grid->isVisible());
    // Taking the first check box relies on the group's own switch coming before those of its tiles
    // among the children.
    auto *groupSwitch = leads->findChildren<QCheckBox *>().first();
    // The last click left the group closed. It is opened again so that a switch that wrongly
    // folded the group would be noticed.
    QTest::mouseClick(titleButton, Qt::LeftButton);
    ASSERT_TRUE(grid->isVisible());
    groupSwitch->click();
    EXPECT_TRUE(grid->isVisible()) << "the group's switch only ticks";
    // The second click takes the ticks off again, so the saves below start from an empty
    // selection.
    groupSwitch->click();

    // An empty name makes the save return false with a message of the page's own; no answer for a
    // PUT has been set up yet.
    page->nameField()->clear();
    EXPECT_FALSE(runTask(page->save()));
    const QList<QLabel *> bars = window->findChildren<QLabel *>(u"messageBar"_s);
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.first()->text(), u"Role name is required"_s);
    // The message belongs in the bar alone and must not be told a second time as a toast.
    EXPECT_TRUE(toastTexts().isEmpty());

    // A refused save tells the server's reason and keeps the page open.
    page->nameField()->setText(u"Sales"_s);
    // The server gives its reason as a list under the field's name. The message is expected to
    // carry the bare sentence behind "Failed to update role: ", without the JSON around it.
    backend.answer("PUT", u"/group/8/"_s,
                   Answer::json(QJsonObject{{u"name"_s, QJsonArray{u"group with this name already exists."_s}}}, 400));
    EXPECT_FALSE(runTask(page->save()));
    const QList<QLabel *> refused = window->findChildren<QLabel *>(u"messageBar"_s);
    ASSERT_FALSE(refused.isEmpty());
    // The bar of the earlier message may still be in the window, so the newest one is read and
    // their number is not checked.
    EXPECT_EQ(refused.last()->text(), u"Failed to update role: group with this name already exists."_s);
    EXPECT_EQ(page->nameField()->text(), u"Sales"_s);
}

// Without the catalogue no switch can be read: the page says why, with Retry.
TEST_F(TeamsWindowTest, RoleProfileShowsAFailedCatalogueWithARetry)
{
    // The reverse of the failed role: here the role arrives and the catalogue does not. The same
    // `roleRetry` button has to recover from both.
    backend.answer("GET", u"/group/9/"_s, Answer::json(QJsonObject{{u"id"_s, 9}, {u"name"_s, u"Ops"_s}}));
    backend.answer("GET", u"/permission/"_s, Answer::detail(500, u"catalogue down"_s));
    auto *page = new RoleProfileScreenDesktop(9, false);
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"error"_s; }));
    backend.answer("GET", u"/permission/"_s, Answer::json(roleProfileCatalogueJson()));
    page->findChild<QPushButton *>(u"roleRetry"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"form"_s; }));
    EXPECT_NE(test_support::findIcon(page, u"lock"_s), nullptr) << "read only";
}

// The name being typed and the groups' scroll stay as the role and the
// permission catalogue load again behind them.
TEST_F(TeamsWindowTest, RoleProfileKeepsTheNameAndScrollAcrossAReload)
{
    // Ten models with four actions each give 40 permissions, enough groups to overflow a window
    // 720 high, so that there is a scroll position to lose. The list is changed again inside the
    // reload, which is why it is captured by reference.
    QJsonArray catalogue;
    const QStringList models{u"lead"_s,  u"contact"_s,  u"company"_s, u"task"_s, u"campaign"_s, u"list"_s,
                             u"tag"_s,   u"partners"_s, u"universallog"_s, u"leadlog"_s};
    for (const QString &model : models)
        for (const QString &action : {u"add"_s, u"view"_s, u"change"_s, u"delete"_s})
            catalogue.append(QJsonObject{{u"id"_s, int(catalogue.size() + 1)},
                                         {u"name"_s, u"Can %1 %2"_s.arg(action, model)},
                                         {u"codename"_s, u"%1_%2"_s.arg(action, model)},
                                         {u"content_type"_s, QJsonObject{{u"id"_s, 1}, {u"model"_s, model}}}});
    backend.answer("GET", u"/group/9/"_s, Answer::json(QJsonObject{{u"id"_s, 9}, {u"name"_s, u"Sales"_s}}));
    backend.answer("GET", u"/permission/"_s, Answer::json(catalogue));
    window->resize(1280, 720);
    auto *page = new RoleProfileScreenDesktop(9, true);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"form"_s; }));
    QCoreApplication::processEvents();
    // This is the controller the page listens to, so fetching through it reloads the data behind
    // the page without touching the page itself.
    RolesController &roles = RolesController::findOrPut();
    EXPECT_TRUE(keepsPlace({.field = page->nameField(),
                            .typed = u" team"_s,
                            .reload =
                                [&] {
                                    // The catalogue has gained a permission meanwhile.
                                    catalogue.append(QJsonObject{{u"id"_s, int(catalogue.size() + 1)},
                                                                 {u"name"_s, u"Can export leadlog"_s},
                                                                 {u"codename"_s, u"export_leadlog"_s},
                                                                 {u"content_type"_s, QJsonObject{{u"id"_s, 1}, {u"model"_s, u"leadlog"_s}}}});
                                    // The answer now holds 41 permissions, so the groups really
                                    // change; a reload with equal data could pass merely because
                                    // nothing was redrawn.
                                    backend.answer("GET", u"/permission/"_s, Answer::json(catalogue));
                                    runTask(roles.fetchAllPermissions());
                                    runTask(roles.fetchRoleById(9));
                                    // Widgets given to `deleteLater` would otherwise outlive the
                                    // check. Deleting them now shows whether the reload replaced
                                    // the field being typed in.
                                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                }}));
    // "Sales" came from the server and " team" was typed. The role fetched again still says
    // "Sales", so the text survives only if the reload does not fill the field a second time.
    EXPECT_EQ(page->nameField()->text(), u"Sales team"_s);
}
