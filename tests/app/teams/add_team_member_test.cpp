/*
 * Drives the desktop form for a new team member in a shown window, from its static checks to the
 * body its save sends. Where a test needs server data, it gives the loopback backend its answers
 * first, then builds the page, adds it to the fixture's window and shows it. What is typed or
 * picked goes to the TeamsController that findOrPut returns, and the tests read it back there or
 * in the request body. The lists and their failures arrive later, so waitUntil has to come before
 * an entry is picked or a retry's result is read. runTask hands back what save() returned: true
 * for a member created, false for a refusal by the form's checks or by the server.
 */
#include "tests/app/teams/teams_fixture.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/countries.h"

#include "app/teams/desktop/add_team_member_screen_desktop.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using loopback::Answer;

// Both checks return an empty optional when the text passes, which is why a pass is written as
// EXPECT_FALSE and a refusal is compared with its message.
TEST(AddTeamMemberChecks, EmailAndPassword)
{
    using Page = AddTeamMemberScreenDesktop;
    // Blanks alone count as no email, so the "required" message wins over the one about the form
    // of the address.
    EXPECT_EQ(Page::validateEmail(u"  "_s), u"Email is required"_s);
    // The host needs a dot, and what follows the last dot needs more than one letter: "host" fails
    // on the first rule, "host.c" on the second, while "host.io" below passes.
    EXPECT_EQ(Page::validateEmail(u"a@host"_s), u"Enter a valid email"_s);
    EXPECT_EQ(Page::validateEmail(u"a@host.c"_s), u"Enter a valid email"_s);
    // Blanks around the address are ignored by the check and do not make it invalid.
    EXPECT_FALSE(Page::validateEmail(u" a.b@host.io "_s));
    // The length is taken without the outer blanks: nine characters are given here, but only the
    // five of "abcde" count. The next line is the lower bound, where exactly six pass.
    EXPECT_EQ(Page::validatePassword(u"  abcde  "_s), u"Password must be at least 6 characters"_s);
    EXPECT_FALSE(Page::validatePassword(u"abcdef"_s));
}

// Takes one page through a refused save, the correction of its fields and a save that succeeds, so
// the later steps rely on the state the earlier ones leave behind.
TEST_F(TeamsWindowTest, AddMemberChecksThenCreates)
{
    // The two lists come in different shapes: the businesses as a bare array, the roles as an
    // object with a count and its results. Their ids, 3 and 6, differ from their place 0 in the
    // pickers, so the body checked at the end shows which of the two was sent.
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 3}, {u"business_name"_s, u"Acme"_s}}}));
    backend.answer("GET", u"/group/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Sales"_s}}}}}));
    backend.answer("POST", u"/partners/"_s, Answer::json(teamRowJson(99), 201));
    // The page is made without a parent; adding it to the layout gives it to the window, which
    // then owns it, so the test never deletes it.
    auto *page = new AddTeamMemberScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    TeamsController &controller = TeamsController::findOrPut();
    EXPECT_FALSE(runTask(page->save()));
    // The five errors go with the five inputs filled in below before the save succeeds: email,
    // password, contact person, role and business name.
    EXPECT_EQ(page->errors().size(), 5);
    // The checks come before the request, so a refused form must leave the server untouched.
    EXPECT_EQ(backend.countOf("POST", u"/partners/"_s), 0);
    // A field in error wears the red border until it is corrected; the
    // fields without a check keep theirs.
    saveShot(*window, u"f33"_s, u"add_team_member_errors"_s);
    EXPECT_TRUE(page->field(u"Email"_s)->property("error").toBool());
    EXPECT_FALSE(page->field(u"State"_s)->property("error").toBool());

    // The picks below choose place 0, which exists only once both lists have arrived. With ASSERT
    // the test stops here if they do not, instead of going on with empty pickers.
    ASSERT_TRUE(waitUntil([&] { return page->picker(u"Role"_s)->items().size() == 1 && page->picker(u"Business Name"_s)->items().size() == 1; }));
    QTest::keyClicks(page->field(u"Email"_s), u"new@rivevad.test"_s);
    // The red border goes as soon as the text is corrected, with no second save in between.
    EXPECT_FALSE(page->field(u"Email"_s)->property("error").toBool());
    // Eight characters with the outer blanks and six without, so the check passes. The blanks
    // matter again when the body is read: they must go out with the password.
    QTest::keyClicks(page->field(u"Password"_s), u" secret "_s);
    QTest::keyClicks(page->field(u"Contact Person"_s), u"Noor"_s);
    // Emitting the picker's signal stands for choosing an entry in the open list; the number is
    // the entry's place, not its id.
    emit page->picker(u"Role"_s)->picked(0);
    emit page->picker(u"Business Name"_s)->picked(0);
    saveShot(*window, u"f33"_s, u"add_team_member"_s);
    // The two fields of a row start at one height, the taller picker beside
    // a text field included.
    const auto rowTop = [page](QWidget *control) {
        // Climbs from the control to the ancestor that sits directly in the card, since a picker
        // or phone box may be nested deeper than a plain field and its own top would not be
        // comparable. The climb relies on the object name "memberCard": without it the loop would
        // pass the page and end at the window, and mapTo needs the page to be an ancestor of the
        // widget it is called on.
        while (control->parentWidget() && control->parentWidget()->objectName() != u"memberCard"_s)
            control = control->parentWidget();
        return control->mapTo(page, QPoint(0, 0)).y();
    };
    // These two pairs share a row each: business with contact person, and role with phone.
    EXPECT_EQ(rowTop(page->picker(u"Business Name"_s)), rowTop(page->field(u"Contact Person"_s)));
    EXPECT_EQ(rowTop(page->picker(u"Role"_s)), rowTop(page->findChild<QWidget *>(u"memberPhone"_s)));
    // Each picker shows whole, the one that can also show a failed load too.
    for (const QString &caption : {u"Business Name"_s, u"Role"_s, u"Country"_s})
        EXPECT_EQ(page->picker(caption)->visibleRegion().boundingRect().height(), 44) << caption.toStdString();
    EXPECT_TRUE(runTask(page->save()));
    // The last request is taken, and its body must hold the ids 3 and 6 that the picks at place 0
    // stand for, as numbers, and the password with both its blanks.
    const QJsonObject body = backend.requestsTo("POST", u"/partners/"_s).last().jsonObject();
    EXPECT_EQ(body.value(u"password"_s).toString(), u" secret "_s);
    EXPECT_EQ(body.value(u"business_record_id"_s).toInteger(), 3);
    EXPECT_EQ(body.value(u"role"_s).toInteger(), 6);
    // The member in the server's answer, id 99, is put at the head of the controller's list.
    EXPECT_EQ(controller.teams.at(0).id, 99);
    // After a successful create the password does not stay behind in the controller.
    EXPECT_TRUE(controller.passwordController().isEmpty());
}

// A member the server refuses tells the server's reason, whether it comes
// as a field's message or as its detail, not a bare "Operation failed".
TEST_F(TeamsWindowTest, AddMemberRefusedTellsTheServersReason)
{
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 3}, {u"business_name"_s, u"Acme"_s}}}));
    backend.answer("GET", u"/group/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Sales"_s}}}}}));
    auto *page = new AddTeamMemberScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    // Both lists must be in before the picks, or the save would stop at the form's own checks and
    // never meet the server's refusal.
    ASSERT_TRUE(waitUntil([&] { return page->picker(u"Role"_s)->items().size() == 1 && page->picker(u"Business Name"_s)->items().size() == 1; }));
    QTest::keyClicks(page->field(u"Email"_s), u"taken@rivevad.test"_s);
    QTest::keyClicks(page->field(u"Password"_s), u"secret1"_s);
    QTest::keyClicks(page->field(u"Contact Person"_s), u"Noor"_s);
    emit page->picker(u"Role"_s)->picked(0);
    emit page->picker(u"Business Name"_s)->picked(0);
    // Pairs what the server answers with the toast the user should then read.
    struct Case {
        Answer answer;
        QString told;
    };
    // The three shapes of a refusal: a message listed under a field's name, a detail text, and an
    // empty body with status 500, where no reason is given and the general "Server error" is told.
    const QList<Case> cases{
        {Answer::json(QJsonObject{{u"email"_s, QJsonArray{u"user with this email already exists."_s}}}, 400),
         u"user with this email already exists."_s},
        {Answer::detail(400, u"The business has no seats left."_s), u"The business has no seats left."_s},
        {Answer::json(QJsonObject{}, 500), u"Server error"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        // The answer is set anew for each round while the form is filled only once. This works
        // because a refused save leaves the typed and picked values in place, so the next round
        // passes the checks again.
        backend.answer("POST", u"/partners/"_s, c.answer);
        EXPECT_FALSE(runTask(page->save()));
        // Toasts of earlier rounds are still in the list, so only the last one belongs to this
        // save.
        EXPECT_EQ(toastMessages().last(), c.told);
    }
    EXPECT_FALSE(toastMessages().contains(u"Operation failed"_s));
}

// Two accounts may share a name: the one picked is the one whose place in
// the list was chosen, and its own id goes out.
TEST_F(TeamsWindowTest, AddMemberPicksTheBusinessByItsPlaceWhenNamesRepeat)
{
    // Same name, different ids: a lookup by name would find id 3 for both entries.
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 3}, {u"business_name"_s, u"Acme"_s}},
                                           QJsonObject{{u"id"_s, 4}, {u"business_name"_s, u"Acme"_s}}}));
    auto *page = new AddTeamMemberScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    TeamsController &controller = TeamsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return page->picker(u"Business Name"_s)->items().size() == 2; }));
    // Place 0 must give id "3" and place 1 id "4". The second round also shows that a new pick
    // replaces the one before it.
    for (const auto &[place, id] : {std::pair{0, u"3"_s}, std::pair{1, u"4"_s}}) {
        emit page->picker(u"Business Name"_s)->picked(place);
        // The selection is an optional, so it is asserted before the lines below reach into it.
        ASSERT_TRUE(controller.selectedBusiness());
        EXPECT_EQ(controller.selectedBusiness()->id, id) << place;
        EXPECT_EQ(controller.selectedBusiness()->name, u"Acme"_s);
    }
}

// What is typed into the form, read at its foot, stays where it is while
// the roles arrive, a save refused by its checks shows every field's message
// and a save the server refuses tells why.
TEST_F(TeamsWindowTest, AddMemberFormKeepsWhatIsTypedAcrossItsRefills)
{
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 3}, {u"business_name"_s, u"Acme"_s}}}));
    backend.answer("GET", u"/group/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Sales"_s}}}}}));
    // The window is kept low, 380 high, because the test is about what is read at the foot of the
    // form.
    window->resize(900, 380);
    auto *page = new AddTeamMemberScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    TeamsController &controller = TeamsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return page->picker(u"Role"_s)->items().size() == 1; }));
    // Each keepsPlace call names the field typed into, the text, the change that refills the form
    // and, where the change has a visible result, the condition that shows it has landed.
    EXPECT_TRUE(keepsPlace({.page = page,
                            .field = page->field(u"City"_s),
                            .typed = u"Pune"_s,
                            .reload = [&] {
                                // The new answer has to be in place before fetchRoles runs. It
                                // goes from one role to two so that the picker's count of 2 can
                                // only come from this second load.
                                backend.answer("GET", u"/group/"_s,
                                               Answer::json(QJsonObject{
                                                   {u"count"_s, 2},
                                                   {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Sales"_s}},
                                                                             QJsonObject{{u"id"_s, 8}, {u"name"_s, u"Ops"_s}}}}}));
                                runTask(controller.fetchRoles());
                            },
                            .at = 1,
                            .landed = [&] { return page->picker(u"Role"_s)->items().size() == 2; }}))
        << "the roles arriving";
    // This comes while email, password and the picks are still missing, so the checks refuse the
    // save. Filling them in earlier would send it to the server instead.
    EXPECT_TRUE(keepsPlace({.page = page,
                            .field = page->field(u"State"_s),
                            .typed = u"Goa"_s,
                            .reload = [&] { EXPECT_FALSE(runTask(page->save())); },
                            .at = 1}))
        << "a save refused by its checks";
    QTest::keyClicks(page->field(u"Email"_s), u"taken@rivevad.test"_s);
    QTest::keyClicks(page->field(u"Password"_s), u"secret1"_s);
    QTest::keyClicks(page->field(u"Contact Person"_s), u"Noor"_s);
    emit page->picker(u"Role"_s)->picked(0);
    emit page->picker(u"Business Name"_s)->picked(0);
    backend.answer("POST", u"/partners/"_s,
                   Answer::json(QJsonObject{{u"email"_s, QJsonArray{u"user with this email already exists."_s}}}, 400));
    // The form now passes its checks, and the toast with the server's own text proves that this
    // refusal came from the server and not from the form.
    EXPECT_TRUE(keepsPlace({.page = page,
                            .field = page->field(u"State"_s),
                            .typed = u"a"_s,
                            .reload = [&] { EXPECT_FALSE(runTask(page->save())); },
                            .at = 1,
                            .landed = [&] { return toastMessages().contains(u"user with this email already exists."_s); }}))
        << "a save the server refuses";
}

// Checks the look of the header from its widgets' properties and from what is drawn, with no
// server answers set.
TEST_F(TeamsWindowTest, AddMemberHeaderDrawsCloseAsTextAndSaveFilled)
{
    auto *page = new AddTeamMemberScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    // Lets the pending layout and show events run, so the widths and heights read below are those
    // of the laid-out page.
    QCoreApplication::processEvents();
    // The bar is the one the business and partner forms wear: white, a bottom
    // rule, across the page, with a blue semibold "Close".
    auto *bar = page->findChild<QWidget *>(u"memberBar"_s);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->styleSheet().contains(u"border-bottom"_s));
    EXPECT_EQ(bar->width(), page->width());
    QPushButton *close = nullptr;
    // The close button is found by its text, so renaming the caption leaves the pointer null and
    // the assertion below fails.
    for (auto *button : bar->findChildren<QPushButton *>())
        if (button->text() == u"Close"_s)
            close = button;
    auto *save = page->findChild<QPushButton *>(u"memberSave"_s);
    ASSERT_NE(close, nullptr);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(close->isFlat());
    EXPECT_TRUE(close->styleSheet().contains(u"#2196F3"_s));
    EXPECT_EQ(save->property("role").toString(), u"primary"_s);
    // Both buttons are held to the same measures: the caption fits inside the button and stands
    // out from its ground as drawn, by at least 3.0.
    for (QPushButton *button : {close, save}) {
        EXPECT_TRUE(textFitsButton(*button)) << button->text().toStdString();
        EXPECT_GE(drawnContrast(*button), 3.0) << button->text().toStdString();
    }
    // The text button is no bigger than the one it stands beside.
    EXPECT_LE(close->height(), save->height());
}

// A refused load of the business names is not an empty Business picker: the
// picker's place shows the failure with Retry, and Retry fills it.
TEST_F(TeamsWindowTest, AddMemberBusinessPickerShowsAFailedLoadWithRetry)
{
    // Only the business load fails; the roles answer with a valid empty list, so the failure seen
    // belongs to the business section alone.
    backend.answer("GET", u"/business/"_s, Answer::detail(500, u"names down"_s));
    backend.answer("GET", u"/group/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    auto *page = new AddTeamMemberScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->businessSection()->failed(); }));
    EXPECT_FALSE(page->businessSection()->failurePanel()->reason().isEmpty());
    // isVisibleTo asks whether the picker itself is hidden within the page, whatever the state of
    // the window around it.
    EXPECT_FALSE(page->picker(u"Business Name"_s)->isVisibleTo(page));

    // The good answer must be set before the click, since the click is what starts the new load.
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 3}, {u"business_name"_s, u"Acme"_s}}}));
    page->businessSection()->failurePanel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->picker(u"Business Name"_s)->items().size() == 1; }));
    EXPECT_FALSE(page->businessSection()->failed());
}

// A refused roles load is no empty Role drop-down: its place shows the
// failure with Retry, and Retry fills it.
TEST_F(TeamsWindowTest, AddMemberRolePickerShowsAFailedLoadWithRetry)
{
    // The reverse of the business test: here an empty list of businesses is a valid answer and the
    // roles load is the one refused.
    backend.answer("GET", u"/business/"_s, Answer::json(QJsonArray{}));
    backend.answer("GET", u"/group/"_s, Answer::detail(500, u"roles down"_s));
    auto *page = new AddTeamMemberScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->rolesSection()->failed(); }));
    // The server's detail is shown as the reason, word for word.
    EXPECT_EQ(page->rolesSection()->failurePanel()->reason(), u"roles down"_s);
    EXPECT_FALSE(page->picker(u"Role"_s)->isVisibleTo(page));

    backend.answer("GET", u"/group/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Sales"_s}}}}}));
    page->rolesSection()->failurePanel()->retryButton()->click();
    // One entry in the picker and no failure left: the retry has to clear the old state as well as
    // bring the roles.
    ASSERT_TRUE(waitUntil([&] { return page->picker(u"Role"_s)->items().size() == 1; }));
    EXPECT_FALSE(page->rolesSection()->failed());
}

// The password's eye, the phone's dial-code button and Save's spinner.
TEST_F(TeamsWindowTest, AddMemberFormDrawsTheEyeTheDialCodeAndASpinningSave)
{
    auto *page = new AddTeamMemberScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    QLineEdit *password = page->field(u"Password"_s);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The eye is an action inside the line edit, so the icon found is cast to QAction; any other
    // kind of object gives null and stops the test.
    auto *eye = qobject_cast<QAction *>(test_support::findIcon(password, u"eye_off_line"_s));
    ASSERT_NE(eye, nullptr) << "a crossed-out eye while the characters are hidden";
    // One trigger turns both together: the characters are shown and the same action changes its
    // icon from the crossed-out eye to the open one.
    eye->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(eye->property("iconName").toString(), u"eye_line"_s);

    auto *phone = page->findChild<PhoneNumberField *>(u"memberPhone"_s);
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(phone->dialCodeText().startsWith(u'+'));
    // The letter is dropped on the way in, so typing "98a76" leaves "9876" in the controller.
    QTest::keyClicks(page->field(u"Phone"_s), u"98a76"_s);
    EXPECT_EQ(TeamsController::findOrPut().phoneController(), u"9876"_s);

    auto *save = page->findChild<QPushButton *>(u"memberSave"_s);
    // The flag is set by hand, so the button's busy look can be checked without a running request.
    // It follows at once in both directions: the caption gives way to the spinner and comes back,
    // and the button cannot be pressed meanwhile.
    TeamsController::findOrPut().isCreating.set(true);
    EXPECT_NE(buttonSpinner(save), nullptr);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(save->text().isEmpty());
    TeamsController::findOrPut().isCreating.set(false);
    EXPECT_EQ(buttonSpinner(save), nullptr);
    EXPECT_EQ(save->text(), u"Save"_s);
    EXPECT_TRUE(save->isEnabled());
}

// The country guessed from the machine's address may come after the page
// opened: the phone's button and the Country picker show what the save
// then sends.
TEST_F(TeamsWindowTest, AddMemberShowsACountryDetectedAfterItOpened)
{
    // Put in place before the page is built, so the page follows this controller, whose values
    // change only when the test sets them.
    CountryController &countries = putQuietCountries();
    countries.countries.assignAll({u"India"_s, u"Kenya"_s});
    TeamsController &controller = TeamsController::findOrPut();
    // The selections live in the controller and not in the page, so they are emptied first;
    // otherwise a value already there would look like a detected one.
    controller.selectedDialCode.set(std::nullopt);
    controller.selectedCountry.set(std::nullopt);
    controller.phoneCountry.set(std::nullopt);
    auto *page = new AddTeamMemberScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    auto *phone = page->findChild<PhoneNumberField *>(u"memberPhone"_s);
    ASSERT_NE(phone, nullptr);
    EXPECT_FALSE(page->picker(u"Country"_s)->value());

    // Name and code arrive as two separate changes while the page is open. The code is held
    // without its plus, "254", and the phone's button adds it: "+254".
    countries.countryName.set(u"Kenya"_s);
    countries.dialCode.set(u"254"_s);
    EXPECT_EQ(controller.selectedDialCode(), std::optional<QString>(u"254"_s));
    EXPECT_EQ(phone->dialCodeText(), u"+254"_s);
    EXPECT_EQ(page->picker(u"Country"_s)->value(), std::optional<QString>(u"Kenya"_s));
    QTest::keyClicks(page->field(u"Phone"_s), u"712345678"_s);
    // The body joins plus, code and typed digits: "+", "254" and "712345678" become
    // "+254712345678".
    EXPECT_EQ(controller.buildTeamBody(true).value(u"phone"_s).toString(), u"+254712345678"_s);

    // A country the user picked before the guess came is kept; the guess
    // still gives the dial code.
    controller.selectedDialCode.set(std::nullopt);
    // The guess still holds "254" from the first part, so it is emptied here to make the same code
    // count as a new arrival further down.
    countries.dialCode.set(QString());
    emit page->picker(u"Country"_s)->picked(0);
    ASSERT_EQ(controller.selectedCountry(), std::optional<QString>(u"India"_s));
    // The guess now fills only what is empty: the dial code becomes 254, while the picked India
    // stays although the guessed name is still Kenya. Code and country can therefore differ.
    countries.dialCode.set(u"254"_s);
    EXPECT_EQ(controller.selectedDialCode(), std::optional<QString>(u"254"_s));
    EXPECT_EQ(controller.selectedCountry(), std::optional<QString>(u"India"_s));
    EXPECT_EQ(page->picker(u"Country"_s)->value(), std::optional<QString>(u"India"_s));
}
