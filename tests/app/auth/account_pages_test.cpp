// The desktop account and change-password pages, offscreen: what the user
// sees, the drawers, and the live password rules.
#include "tests/app/auth/account_fixture.h"

#include "app/auth/access/access_controller.h"
#include "app/auth/account/account_pages.h"
#include "app/auth/account/register_account.h"
#include "app/auth/account/ui/desktop/account_page_parts.h"
#include "app/auth/account/ui/desktop/account_screen_desktop.h"
#include "app/auth/account/ui/desktop/edit_password_screen_desktop.h"
#include "app/core/desktop_nav_controller.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"
#include "tests/support/screen_shots.h"
#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"

#include <QAction>
#include <QMap>

#include <algorithm>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

// Drives the desktop account page, its edit drawers and the change-password page in an offscreen
// window against the loopback backend. A test usually calls loaded() to sign in and let the
// controller finish its first load, puts a page into the window with show(), and then works the
// page's widgets. The pages and the tests share one AccountController: typed text lands in its
// values, and changes to those values show on the page. Results are therefore checked in up to
// three places: the widgets, the controller and the requests the backend received.
// ChangePasswordPageTest adds helpers for the three password inputs and the list of rules.
class AccountPagesTest : public AccountTest
{
protected:
    // The base set-up comes first because the window is used right after it. The layout without
    // margins gives a page added by show() the whole window.
    void SetUp() override
    {
        AccountTest::SetUp();
        registerAccountFeature();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        window->show();
    }

    // Adding the page to the layout makes it a child of the window, which then deletes it. A test
    // that shows a second page deletes the first one itself, or both would share the window.
    // Events are processed so that the page is laid out before it is examined.
    template <class Page>
    Page *show(Page *page)
    {
        window->layout()->addWidget(page);
        QCoreApplication::processEvents();
        return page;
    }

    // Signed in with business 7 loaded.
    AccountController &loaded(QJsonObject record = businessRecord())
    {
        // The session, the business id and the answer must be in place before controller() is
        // called: creating the controller starts its load, and controller() returns only after
        // that load has ended.
        signIn();
        SessionCache::businessId = u"7"_s;
        backend.answer("GET", u"/business/7/"_s, Answer::json(record));
        return controller();
    }

    platform::OverlayHost &overlay() { return *platform::OverlayHost::of(window.get()); }

    // Returns null if the form doesn't appear in time, so callers assert on the result before
    // using it. The link and the form are both found by object name, and the form is looked up in
    // the whole window because the drawer lies over the page.
    QWidget *openDrawer(AccountScreenDesktop *page, const QString &link, const QString &formName)
    {
        page->findChild<QAbstractButton *>(link)->click();
        waitUntil([&] { return window->findChild<QWidget *>(formName) != nullptr; });
        return window->findChild<QWidget *>(formName);
    }

    // The tests pick fields by their index in this list: in the basic details form 2 is the e-mail
    // and 6 the city, in the company details form 1 is the website. Adding or moving a field in a
    // form shifts these numbers.
    static QList<DrawerTextField *> fieldsOf(QWidget *form) { return form->findChildren<DrawerTextField *>(); }

    // This member hides the free function of the same name, hence the leading :: in the call.
    // Pending events run first so that the picture shows the current state.
    static void saveShot(QWidget *widget, const QString &name)
    {
        QCoreApplication::processEvents();
        ::saveShot(*widget, u"auth"_s, name);
    }
};

TEST_F(AccountPagesTest, TheHeaderShowsNameRoleAndEmail)
{
    AccountController &c = loaded();
    // The session's name wins over the record's "Ada Lovelace" and is trimmed before it is shown,
    // and the avatar letter is taken from the trimmed text.
    SessionCache::userName = u"  Ada L. "_s;
    auto *page = show(new AccountScreenDesktop);
    EXPECT_FALSE(page->isShowingProgress());
    EXPECT_EQ(page->shownName(), u"Ada L."_s);
    EXPECT_EQ(page->shownAvatarLetter(), u"A"_s);
    EXPECT_EQ(page->shownEmail(), u"ada@example.com"_s);
    // No role controller registered: no badge.
    EXPECT_EQ(page->shownRoleBadge(), u""_s);
    // The next page has to be built after the access controller is registered, and the old one
    // must not stay beside it in the layout.
    delete page;

    AccessController &access = AccessController::ensureRegistered();
    page = show(new AccountScreenDesktop);
    EXPECT_EQ(page->shownRoleBadge(), u"PARTNER"_s);
    // Set while the page is showing: the badge has to follow the role without the page being built
    // again.
    access.role.set(UserRole::masterAdmin);
    EXPECT_EQ(page->shownRoleBadge(), u"MASTER ADMIN"_s);

    // Without a session name the record's names come next.
    SessionCache::userName.clear();
    // The header reads its names again when the account notifies, so refresh() is what brings the
    // cleared session name into view.
    c.account.refresh();
    EXPECT_EQ(page->shownName(), u"Ada Lovelace"_s);
    saveShot(window.get(), u"account_page.png"_s);
    // Edit Profile and the Edit links, the password card's lock and key, the version's info icon.
    page->grab();
    // The page has just been painted by grab(), so the list covers the icons as drawn.
    const QStringList icons = test_support::shownIconNames(page);
    for (const QString &name : {u"edit"_s, u"lock"_s, u"key"_s, u"info"_s})
        EXPECT_TRUE(icons.contains(name)) << name.toStdString();
}

TEST_F(AccountPagesTest, AUserWithNothingKnownIsUser)
{
    // There is no sign-in here, and every form field is emptied before the page is built, so
    // nothing is left to take a name or an e-mail from.
    AccountController &c = controller();
    for (const auto &[key, input] : c.formFields())
        input->set(QString());
    auto *page = show(new AccountScreenDesktop);
    EXPECT_EQ(page->shownName(), u"User"_s);
    EXPECT_EQ(page->shownAvatarLetter(), u"U"_s);
    // The header leaves a missing e-mail empty, while the cells below show a dash for a missing
    // value.
    EXPECT_EQ(page->shownEmail(), u""_s);
    EXPECT_EQ(page->shownValue(u"First Name"_s), u"—"_s);
    EXPECT_EQ(page->shownValue(u"Company Domain"_s), u"—"_s);
    EXPECT_EQ(page->shownValue(u"App Version"_s), u"—"_s);
    // The version may arrive after the page is built, and its cell has to follow.
    c.appVersion.set(u"V 2.0.1"_s);
    EXPECT_EQ(page->shownValue(u"App Version"_s), u"V 2.0.1"_s);
}

TEST_F(AccountPagesTest, OnlyAProgressIndicatorWhileTheFirstLoadRuns)
{
    signIn();
    SessionCache::businessId = u"7"_s;
    // The delay keeps the load running long enough for the progress state to be seen.
    backend.answer("GET", u"/business/7/"_s, Answer::json(businessRecord()).withDelay(200ms));
    // Created here and not through controller(), which would wait for the end of the very load
    // this test watches. The reference is taken before the pointer is moved into the Locator,
    // which owns the controller from then on.
    auto owned = std::make_unique<AccountController>();
    AccountController &c = *owned;
    platform::Locator::instance().put(std::move(owned), platform::Lifetime::Permanent);
    auto *page = show(new AccountScreenDesktop);
    // The load starts on a later turn of the event loop, so the test first waits for it to begin.
    // Waiting only for "not loading" could succeed before it had started.
    ASSERT_TRUE(waitUntil([&] { return c.isLoading(); }));
    EXPECT_TRUE(page->isShowingProgress());
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading(); }));
    EXPECT_FALSE(page->isShowingProgress());
    EXPECT_EQ(page->shownValue(u"Company Name"_s), u"Analytical Engines"_s);
}

TEST_F(AccountPagesTest, ThePhoneCellPutsTheDialCodeBeforeABareNumber)
{
    AccountController &c = loaded();
    auto *page = show(new AccountScreenDesktop);
    struct Case
    {
        QString phone;
        std::optional<QString> dialCode;
        QString shown;
    };
    // With dial code 44, " 7700900 " is trimmed and becomes "+44 7700900", while "+44 7700"
    // already starts with a plus and stays as it is. Without a dial code the bare number is shown,
    // and an empty number gets no lone "+44".
    const Case cases[] = {
        {u"+44 7700"_s, u"44"_s, u"+44 7700"_s},
        {u" 7700900 "_s, u"44"_s, u"+44 7700900"_s},
        {u"7700900"_s, std::nullopt, u"7700900"_s},
        {u""_s, u"44"_s, u"—"_s},
    };
    for (const Case &cs : cases) {
        c.phoneCtrl.set(cs.phone);
        c.selectedDialCode.set(cs.dialCode);
        // The composed phone is empty where the cell shows a dash, so the expected text is
        // translated back for that case.
        EXPECT_EQ(accountComposedPhone(c), cs.shown == u"—"_s ? QString() : cs.shown);
        c.account.refresh(); // the cards follow the record
        EXPECT_EQ(page->shownValue(u"Phone"_s), cs.shown) << cs.phone.toStdString();
    }
}

TEST_F(AccountPagesTest, TheBasicDetailsDrawerSavesAndCloses)
{
    AccountController &c = loaded();
    // Without the delay the save could end before the state of the buttons during it has been
    // checked.
    backend.answer("PUT", u"/business/7/"_s, Answer::json(businessRecord()).withDelay(100ms));
    auto *page = show(new AccountScreenDesktop);
    QWidget *form = openDrawer(page, u"editBasicDetails"_s, u"basicDetailsForm"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(overlay().layerCount(), 1);
    settleAnimations(); // the slide-in
    saveShot(window.get(), u"account_basic_drawer.png"_s);

    const QList<DrawerTextField *> fields = fieldsOf(form);
    ASSERT_EQ(fields.size(), 7); // first, last, e-mail, phone, country, state, city
    EXPECT_EQ(fields[0]->text(), u"Ada"_s);
    EXPECT_EQ(fields[6]->text(), u"Marylebone"_s);
    // The x is typed behind the loaded address and must reach the controller at once, without
    // waiting for the save.
    QTest::keyClicks(fields[2]->editor(), u"x"_s);
    EXPECT_EQ(c.emailCtrl(), u"ada@example.comx"_s);

    auto *header = form->findChild<EditDrawerHeader *>();
    header->actionButton()->click();
    // While saving both buttons are off.
    EXPECT_TRUE(c.isSaving());
    EXPECT_FALSE(header->actionButton()->isEnabled());
    EXPECT_FALSE(header->closeButton()->isEnabled());
    EXPECT_TRUE(header->actionButton()->showsSpinner());
    EXPECT_EQ(header->actionButton()->shownGround(), std::optional<QColor>(account_ui::kDisabledGround)) << "a pale grey ground";
    // The drawer closes only after the save has succeeded, so both conditions are awaited
    // together.
    ASSERT_TRUE(waitUntil([&] { return !c.isSaving() && overlay().layerCount() == 0; }));
    EXPECT_EQ(toasts().last(), success(u"Contact updated successfully"_s));
    // The answer above still carries the old address, so only the body of the request proves that
    // the typed one was sent.
    EXPECT_EQ(QJsonDocument::fromJson(backend.requestsTo("PUT", u"/business/7/"_s).first().body)
                  .object()
                  .value(u"email"_s)
                  .toString(),
              u"ada@example.comx"_s);
}

TEST_F(AccountPagesTest, ALateOlderLoadNeverPutsTheOldValuesBackAfterASave)
{
    AccountController &c = loaded();
    auto *page = show(new AccountScreenDesktop);
    QWidget *form = openDrawer(page, u"editBasicDetails"_s, u"basicDetailsForm"_s);
    ASSERT_NE(form, nullptr);
    settleAnimations();

    // A load started before the save (the shell's read of the signed-in
    // user) answers slowly, with the values from before the save.
    TestClock clock;
    // The start-up load has already asked this route, so the new request is recognised by the
    // count going up by one.
    const qsizetype before = backend.countOf("GET", u"/business/7/"_s);
    backend.answer("GET", u"/business/7/"_s, Answer::json(businessRecord()).withDelay(5000ms));
    // Started but not awaited, so that it is still open while the save below runs.
    [[maybe_unused]] auto late = c.fetchAccountDetails(7);
    // The request must have arrived before the route's answer is changed below. Otherwise it would
    // be given the new city and the test would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/business/7/"_s) == before + 1; }));

    QJsonObject saved = businessRecord();
    saved.insert(u"city"_s, u"Soho"_s);
    backend.answer("PUT", u"/business/7/"_s, Answer::json(saved));
    // A read of the account after the save gets the new city too, so "Marylebone" can now come
    // only from the older load.
    backend.answer("GET", u"/business/7/"_s, Answer::json(saved));
    const QList<DrawerTextField *> fields = fieldsOf(form);
    ASSERT_EQ(fields.size(), 7);
    fields[6]->setText(u"Soho"_s);
    form->findChild<EditDrawerHeader *>()->actionButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !c.isSaving(); }));
    EXPECT_EQ(page->shownValue(u"City"_s), u"Soho"_s);
    // The older load is still unanswered here, yet the controller no longer counts as loading: an
    // overtaken load must not hold the flag.
    EXPECT_FALSE(c.isLoading());

    clock.step(5000); // the older load answers now
    // Equal counts mean that no request is left open, the late one included.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    QTest::qWait(50); // and reaches the controller, which drops it
    EXPECT_EQ(c.cityCtrl(), u"Soho"_s);
    EXPECT_EQ(page->shownValue(u"City"_s), u"Soho"_s);
    EXPECT_FALSE(c.isLoading());
    settleAnimations();
    saveShot(window.get(), u"account_after_a_late_load.png"_s);

    // The next save sends what the form shows.
    EXPECT_TRUE(runTask(c.updateAccount(true)));
    // Had the late answer slipped into the form unseen, this second save would send "Marylebone"
    // and undo the first one on the server.
    EXPECT_EQ(QJsonDocument::fromJson(backend.requestsTo("PUT", u"/business/7/"_s).last().body)
                  .object()
                  .value(u"city"_s)
                  .toString(),
              u"Soho"_s);
}

TEST_F(AccountPagesTest, AFailedSaveLeavesTheDrawerOpenAndCloseKeepsWhatWasTyped)
{
    AccountController &c = loaded();
    backend.answer("PUT", u"/business/7/"_s, Answer::detail(400, u"Invalid website"_s));
    auto *page = show(new AccountScreenDesktop);
    QWidget *form = openDrawer(page, u"editCompanyDetails"_s, u"companyDetailsForm"_s);
    ASSERT_NE(form, nullptr);
    const QList<DrawerTextField *> fields = fieldsOf(form);
    ASSERT_EQ(fields.size(), 2);
    fields[1]->setText(u"bad site"_s);

    auto *header = form->findChild<EditDrawerHeader *>();
    header->actionButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !c.isSaving(); }));
    // Flushed before the layers are counted, so that a drawer about to close would not be counted
    // as open.
    TestClock::flush();
    EXPECT_EQ(overlay().layerCount(), 1);
    // The toast puts "Exception: " in front of the detail the backend sent.
    EXPECT_EQ(toasts().last(), error(u"Exception: Invalid website"_s));

    header->closeButton()->click();
    EXPECT_TRUE(waitUntil([&] { return overlay().layerCount() == 0; }));
    // Closing doesn't undo the edit: the field had already written its text into the controller,
    // and neither the refusal nor the close button resets it.
    EXPECT_EQ(c.companyDomainCtrl(), u"bad site"_s);
}

// The account page keeps the place read as the account loads again with a
// field changed; a drawer's field keeps what is typed across a refused save.
TEST_F(AccountPagesTest, ThePageAndItsDrawerKeepThePlaceAcrossAReloadAndARefusal)
{
    QJsonObject record = businessRecord();
    AccountController &c = loaded(record);
    // The window is made low so that the page has a scroll position to keep.
    window->resize(1280, 420);
    auto *page = show(new AccountScreenDesktop);
    runTask(c.fetchAccountDetails(7));
    record.insert(u"city"_s, u"Kensington"_s);
    // The backend was given the earlier record, so the changed one has to be set as the answer
    // again before the reload.
    backend.answer("GET", u"/business/7/"_s, Answer::json(record));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] { runTask(c.fetchAccountDetails(7)); }}));

    backend.answer("PUT", u"/business/7/"_s, Answer::detail(400, u"Invalid website"_s));
    QWidget *form = openDrawer(page, u"editCompanyDetails"_s, u"companyDetailsForm"_s);
    ASSERT_NE(form, nullptr);
    settleAnimations();
    auto *header = form->findChild<EditDrawerHeader *>();
    // Here the "reload" is a save that the backend refuses. The field is the website, and the
    // check counts as landed once the error toast is there.
    EXPECT_TRUE(keepsPlace({.page = form, .field = fieldsOf(form).at(1), .typed = u"acme.io"_s,
                            .reload = [&] {
                                header->actionButton()->click();
                                // ASSERT_TRUE is allowed here because the lambda returns nothing.
                                // If it fails it leaves only the lambda, and the test itself goes
                                // on.
                                ASSERT_TRUE(waitUntil([&] { return !c.isSaving(); }));
                            },
                            .scrolls = false,
                            .landed = [&] { return toasts().contains(error(u"Exception: Invalid website"_s)); }}));
}

TEST_F(AccountPagesTest, ThePasswordCardOpensTheChangePasswordPage)
{
    loaded();
    // Uses the navigation controller already registered, or registers one, so that the test and
    // the page openers work on the same object.
    auto &nav = platform::Locator::instance().findOrPut<DesktopNavController>(
        [] { return std::make_unique<DesktopNavController>(); });
    ASSERT_TRUE(openAccountPage());
    ASSERT_EQ(nav.entries.size(), 1);
    EXPECT_EQ(nav.pageTitleValue(), u"Account"_s);
    auto *page = qobject_cast<AccountScreenDesktop *>(nav.stackPages().first());
    ASSERT_NE(page, nullptr);
    page->findChild<QAbstractButton *>(u"changePasswordButton"_s)->click();
    // The page takes the place of the account page instead of being stacked on it: there is still
    // one entry, and so nothing to pop back to.
    ASSERT_EQ(nav.entries.size(), 1);
    EXPECT_EQ(nav.pageTitleValue(), u"Change Password"_s);
    EXPECT_NE(qobject_cast<EditPasswordScreenDesktop *>(nav.stackPages().first()), nullptr);
    EXPECT_FALSE(nav.canPop());
}

class ChangePasswordPageTest : public AccountPagesTest
{
protected:
    // Sets whole texts, replacing what a former case left. The inputs change one after the other,
    // so the rules pass through states in between, and only the state after the confirmation
    // counts.
    void type(EditPasswordScreenDesktop *page, const QString &old, const QString &fresh, const QString &confirm)
    {
        page->oldPasswordInput()->setText(old);
        page->newPasswordInput()->setText(fresh);
        page->confirmPasswordInput()->setText(confirm);
    }
    // Keeps the order of the rows on the page, which the expected lists below rely on.
    static QList<bool> metRows(EditPasswordScreenDesktop *page)
    {
        QList<bool> met;
        for (const auto &[text, holds] : page->shownRequirements())
            met.append(holds);
        return met;
    }
};

TEST_F(ChangePasswordPageTest, TheRulesFollowEveryKeystroke)
{
    controller();
    auto *page = show(new EditPasswordScreenDesktop);
    const QList<std::pair<QString, bool>> rows = page->shownRequirements();
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].first, u"At least 8 characters"_s);
    EXPECT_EQ(rows[6].first, u"New & Confirm password match"_s);
    // Empty inputs meet no rule, not even the match, although two empty texts are equal.
    EXPECT_EQ(metRows(page), QList<bool>(7, false));
    EXPECT_FALSE(page->changeButton()->isEnabled());

    struct Case
    {
        const char *name;
        QString old, fresh, confirm;
        QList<bool> met; // length, upper, lower, digit, special, differs, match
        bool enabled;
    };
    // "Str0ng! " has eight characters but fails the length and matches "Str0ng!", so the outer
    // blank isn't counted or compared. In "Ébcdef1-x" the accented É is no capital and the hyphen
    // no special character, while its nine characters satisfy the length. The first case meets all
    // seven rules and still leaves the button off, because the old password is missing.
    const Case cases[] = {
        {"all rules, no old password", u""_s, u"Str0ng!Pass"_s, u"Str0ng!Pass"_s,
         {true, true, true, true, true, true, true}, false},
        {"everything holds", u"0ld!Pass"_s, u"Str0ng!Pass"_s, u"Str0ng!Pass"_s,
         {true, true, true, true, true, true, true}, true},
        {"seven characters and a blank", u"0ld!Pass"_s, u"Str0ng! "_s, u"Str0ng!"_s,
         {false, true, true, true, true, true, true}, false},
        {"an accented capital and a hyphen", u"0ld!Pass"_s, u"Ébcdef1-x"_s, u"Ébcdef1-x"_s,
         {true, false, true, true, false, true, true}, false},
        {"same as the old one", u"Str0ng!Pass"_s, u"Str0ng!Pass"_s, u"Str0ng!Pass"_s,
         {true, true, true, true, true, false, true}, false},
        {"confirmation differs", u"0ld!Pass"_s, u"Str0ng!Pass"_s, u"Str0ng!Pas"_s,
         {true, true, true, true, true, true, false}, false},
    };
    for (const Case &cs : cases) {
        // One page serves all the cases, so each also checks that rows and button leave the state
        // of the case before.
        type(page, cs.old, cs.fresh, cs.confirm);
        EXPECT_EQ(metRows(page), cs.met) << cs.name;
        EXPECT_EQ(page->changeButton()->isEnabled(), cs.enabled) << cs.name;
    }
    // The last keystroke alone updates every row.
    type(page, u"0ld!Pass"_s, u"Str0ng!Pass"_s, u"Str0ng!Pas"_s);
    // A real key press at the end of the text: "Str0ng!Pas" becomes "Str0ng!Pass", which is the
    // one rule still open.
    QTest::keyClicks(page->confirmPasswordInput(), u"s"_s);
    EXPECT_EQ(metRows(page), QList<bool>(7, true));
    EXPECT_TRUE(page->changeButton()->isEnabled());
    saveShot(window.get(), u"change_password_page.png"_s);
    // The header's lock, the tips' light bulb and a check mark on every rule that holds.
    page->grab();
    const QStringList icons = test_support::shownIconNames(page);
    EXPECT_TRUE(icons.contains(u"lock"_s));
    EXPECT_TRUE(icons.contains(u"bulb"_s));
    // One mark for each of the seven rules. The missing close icon shows that no rule is still
    // drawn as failed.
    EXPECT_EQ(icons.count(u"check_mark"_s), 7);
    EXPECT_FALSE(icons.contains(u"close"_s));
}

TEST_F(ChangePasswordPageTest, TheEyeShowsAndHidesEachInput)
{
    AccountController &c = controller();
    auto *page = show(new EditPasswordScreenDesktop);
    EXPECT_EQ(page->newPasswordInput()->echoMode(), QLineEdit::Password);
    // The open eye while the text is hidden, the crossed-out one while it shows.
    EXPECT_EQ(app_icon::iconNameOf(page->eyeToggle(1)), u"eye_line"_s);
    // Toggle 0 belongs to the old password and toggle 1 to the new one. The hidden state is kept
    // in the controller, and the input follows it.
    page->eyeToggle(1)->trigger();
    EXPECT_FALSE(c.hideNewPassword());
    EXPECT_EQ(page->newPasswordInput()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(app_icon::iconNameOf(page->eyeToggle(1)), u"eye_off_line"_s);
    // Each input has a state of its own: showing the new password leaves the old one hidden.
    EXPECT_EQ(page->oldPasswordInput()->echoMode(), QLineEdit::Password);
}

TEST_F(ChangePasswordPageTest, ASuccessfulChangeEmptiesAndHidesTheInputs)
{
    AccountController &c = loaded();
    // The delay leaves time to see the spinner and the disabled button.
    backend.answer("POST", u"/reset_old_password/"_s, Answer::noContent().withDelay(100ms));
    auto *page = show(new EditPasswordScreenDesktop);
    type(page, u"0ld!Pass"_s, u"Str0ng!Pass"_s, u"Str0ng!Pass"_s);
    // The old password is made visible first. Otherwise the check that it is hidden again after
    // the change would hold even if nothing had been reset.
    page->eyeToggle(0)->trigger();
    page->changeButton()->click();
    EXPECT_TRUE(page->changeButton()->showsSpinner());
    EXPECT_FALSE(page->changeButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !c.isChangingPassword(); }));

    EXPECT_EQ(toasts().last(), success(u"Your password has been updated successfully"_s));
    EXPECT_EQ(page->oldPasswordInput()->text(), u""_s);
    EXPECT_EQ(page->newPasswordInput()->text(), u""_s);
    EXPECT_EQ(page->oldPasswordInput()->echoMode(), QLineEdit::Password);
    // The rules are worked out again from the emptied inputs, which also switches the button off.
    EXPECT_EQ(metRows(page), QList<bool>(7, false));
    EXPECT_FALSE(page->changeButton()->isEnabled());
}

TEST_F(ChangePasswordPageTest, BackEmptiesTheInputsAndReturnsToTheHomeTabs)
{
    AccountController &c = controller();
    auto &nav = platform::Locator::instance().findOrPut<DesktopNavController>(
        [] { return std::make_unique<DesktopNavController>(); });
    ASSERT_TRUE(openChangePasswordPage());
    auto *page = qobject_cast<EditPasswordScreenDesktop *>(nav.stackPages().first());
    ASSERT_NE(page, nullptr);
    type(page, u"a"_s, u"b"_s, u"c"_s);
    page->backButton()->click();
    // The texts are held by the controller, which outlives the page, so going back has to empty
    // them there or they would still be filled the next time.
    EXPECT_EQ(c.oldPasswordCtrl(), u""_s);
    EXPECT_EQ(c.confirmPasswordCtrl(), u""_s);
    EXPECT_FALSE(nav.hasActivePage());
}

// A refused change keeps the confirmation being typed, its caret and the
// page where it is read at its foot.
TEST_F(ChangePasswordPageTest, ARefusedChangeKeepsTheTyping)
{
    AccountController &c = loaded();
    backend.answer("POST", u"/reset_old_password/"_s, Answer::detail(400, u"Wrong old password"_s));
    window->resize(1280, 420);
    auto *page = show(new EditPasswordScreenDesktop);
    // The confirmation lacks its last two letters: "Str0ng!Pa" plus the typed "ss" makes
    // "Str0ng!Pass". Only then do all rules hold and the button accept the click in the reload.
    type(page, u"0ld!Pass"_s, u"Str0ng!Pass"_s, u"Str0ng!Pa"_s);
    EXPECT_TRUE(keepsPlace({.page = page, .field = page->confirmPasswordInput(), .typed = u"ss"_s,
                            .reload = [&] {
                                page->changeButton()->click();
                                ASSERT_TRUE(waitUntil([&] { return !c.isChangingPassword(); }));
                            },
                            .at = 1, .landed = [&] { return !toasts().isEmpty(); }}));
    // A refusal keeps the texts, unlike a successful change, so the user can correct only what was
    // wrong.
    EXPECT_EQ(page->newPasswordInput()->text(), u"Str0ng!Pass"_s);
}

TEST_F(ChangePasswordPageTest, AnAccountLoadWhileTypingEmptiesTheInputs)
{
    AccountController &c = loaded();
    auto *page = show(new EditPasswordScreenDesktop);
    type(page, u"0ld!Pass"_s, u"Str0ng!Pass"_s, u"Str0ng!Pass"_s);
    // A finished account load resets the password texts along with the account's own fields, even
    // in the middle of typing.
    runTask(c.fetchAccountDetails(7));
    EXPECT_EQ(page->newPasswordInput()->text(), u""_s);
    EXPECT_FALSE(page->changeButton()->isEnabled());
}

// The account page with long names and addresses, its drawer, and the
// change-password page, at the desktop size: every label and action reads.
TEST_F(AccountPagesTest, AccountPagesReadWhole)
{
    QJsonObject record = businessRecord();
    record.insert(u"email"_s, u"ada.lovelace.analytical.engines@a-rather-long-company-domain.example"_s);
    record.insert(u"business_name"_s, u"Analytical Engines and Difference Machines Incorporated"_s);
    record.insert(u"website"_s, u"analytical-engines-and-difference-machines.example"_s);
    loaded(record);
    // The session's name is what the header shows, so the long name is set here and not in the
    // record.
    SessionCache::userName = u"Augusta Ada King, Countess of Lovelace and Baroness Wentworth"_s;
    AccessController::ensureRegistered().role.set(UserRole::masterAdmin);
    AppLookScope look(*window, QSize(1280, 720));
    auto *page = show(new AccountScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return !page->isShowingProgress(); }));
    saveShot(window.get(), u"account_look"_s);
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << "account";
    // The three cells of each row are equally wide, a long e-mail or company
    // name included.
    QMap<QWidget *, QList<int>> widthsByRow;
    // Cells with the same parent widget form a row, so widths are compared only within a row.
    for (auto *cell : page->findChildren<account_ui::FieldCell *>())
        widthsByRow[cell->parentWidget()].append(cell->width());
    // Without any cells the loop below would pass without checking anything.
    ASSERT_FALSE(widthsByRow.isEmpty());
    for (const QList<int> &widths : std::as_const(widthsByRow)) {
        const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
        // One pixel of difference is allowed because a width can't always be divided evenly: 100
        // pixels over three cells give 33, 33 and 34.
        EXPECT_LE(*widest - *narrowest, 1) << widths.size() << " cells, from " << *narrowest << " to " << *widest;
    }

    QWidget *form = openDrawer(page, u"editBasicDetails"_s, u"basicDetailsForm"_s);
    ASSERT_NE(form, nullptr);
    settleAnimations();
    saveShot(window.get(), u"account_drawer_look"_s);
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << "drawer";
    // The account page has to leave the layout, or it would share the window with the next page
    // and be read along with it.
    delete page;

    auto *password = show(new EditPasswordScreenDesktop);
    saveShot(window.get(), u"password_look"_s);
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << "password";
}

} // namespace
