// The desktop contact profile with a full record, and its edit drawers
// against the loopback backend: what each drawer sends, the shared country
// list, the company link and its retry, the partner picker's paging and
// searches, and the refresh after a save.

#include "tests/app/contact_screens/screens_fixture.h"
#include "app/contact_screens/profile/contact_drawer_form.h"
#include "tests/support/stored_fixture.h"
#include "tests/support/form_fields.h"
#include "tests/support/app_look.h"
#include "tests/support/readability.h"
#include "tests/support/readable_page.h"
#include "tests/support/screen_shots.h"

#include "app/auth/access/access_controller.h"
#include "app/companies/companies_controller.h"
#include "app/companies/profile/company_edit_forms.h"
#include "app/companies/profile/company_profile_screen.h"
#include "app/companies/profile/company_profile_screen_desktop.h"
#include "app/contact_screens/profile/contact_edit_drawers.h"
#include "app/core/session_cache.h"
#include "app/deals/deals_controller.h"
#include "app/deals/mobile/deal_detail_screen.h"
#include "app/deals/page/deal_profile_screen_desktop.h"
#include "app/lead_screens/mobile/lead_details_screen.h"
#include "app/lead_screens/profile/lead_profile_screen_desktop.h"
#include "app/leads/leads_controller.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/contact_screens/profile/contact_profile_screen_desktop.h"
#include "app/contact_screens/profile/mobile/contact_profile_mobile.h"
#include "app/contact_screens/profile/mobile/contact_profile_screen.h"
#include "app/contact_screens/profile/mobile/contact_profile_tabs.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/core/app_pages.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/template_rich_text_editor.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/pill_strip.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"

#include <QSet>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QLineEdit>
#include <QRadioButton>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextBlock>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The contact the loopback backend serves as record 7, built anew on each call so a test can
// insert keys into its own copy. Expected texts and counts in many tests are worked out from these
// values, so a change here has to be followed through those checks.
QJsonObject richContact()
{
    QJsonArray experience;
    // The first job has an empty end date and the other two end on 2020-06-15. With three jobs the
    // profile has one more than its collapsed list shows, which is what the career toggle test
    // relies on.
    for (int i = 0; i < 3; ++i)
        experience.append(QJsonObject{{u"company_name"_s, u"Firm %1"_s.arg(i)},
                                      {u"position"_s, u"Engineer"_s},
                                      {u"start_date"_s, u"2019-06-01"_s},
                                      {u"end_date"_s, i == 0 ? u""_s : u"2020-06-15"_s}});
    // The four partner entries differ on purpose: one with partner_id 11, one with no id at all,
    // one whose partner_id is null beside its own id 44, and the bare number 5, which is no
    // object. No product_tags key is given, so the drawer's tags field has to fall back on the
    // keywords.
    return QJsonObject{
        {u"id"_s, 7},
        {u"name"_s, u"Ada"_s},
        {u"last_name"_s, u"Lovelace"_s},
        {u"email"_s, u"ada@example.com"_s},
        {u"mobile_phone"_s, u"9820011223"_s},
        {u"country"_s, u"India"_s},
        {u"keywords"_s, u"crm, ai"_s},
        {u"call_remark"_s, u"not_started"_s},
        {u"follower_count"_s, 1500},
        {u"connections_count"_s, 27000},
        {u"recent_post_count"_s, 4},
        {u"experience"_s, experience},
        {u"person_linkedin_url"_s, u"https://www.linkedin.com/in/ada"_s},
        {u"partner_assignments"_s,
         QJsonArray{QJsonObject{{u"partner_id"_s, 11}, {u"partner_name"_s, u"Grace Brewster Hopper"_s}, {u"status"_s, u"pending"_s}},
                    QJsonObject{{u"business_name"_s, u"Acme"_s}, {u"partner_phone"_s, u"null"_s}},
                    QJsonObject{{u"id"_s, 44}, {u"partner_id"_s, QJsonValue()}, {u"partner_name"_s, u"Unlinked"_s}}, 5}},
        {u"associated_deals"_s, QJsonArray{QJsonObject{{u"id"_s, 3}, {u"deal_name"_s, u"Pilot"_s}, {u"deal_amount"_s, 1500.5}}}},
    };
}

// Builds one page of partner rows whose ids run up from 100 and whose names are the prefix and the
// index. partnerPage("P", 3) gives P0 with 100, P1 with 101 and P2 with 102, so a test can tell
// from a name which answer a row came from, and from an id which row was ticked.
QJsonArray partnerPage(const QString &prefix, int count)
{
    QJsonArray page;
    for (int i = 0; i < count; ++i)
        page.append(QJsonObject{{u"id"_s, 100 + i}, {u"name"_s, prefix + QString::number(i)}});
    return page;
}

// Starts each test with the desktop profile of contact 7 loaded in the window. The answers set
// here are defaults: a test that answers the same path again replaces them for the requests that
// follow, which is how refusals, delays and changed records are brought in.
class ContactProfileDrawersTest : public ContactScreensTest
{
protected:
    // The answers are set before the page is created, because creating it starts the loading that
    // the last line waits for. An answer needed at load time therefore belongs above the creation,
    // not in the test body.
    void SetUp() override
    {
        ContactScreensTest::SetUp();
        // The page registry is reached through static calls and so outlives a single test.
        // Clearing it before registering means the page created below comes from this registration
        // and not from one left by an earlier test.
        ShellPages::clear();
        registerContactScreensFeature();
        backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
        backend.answer("GET", u"/whatsapp/status/"_s, Answer::json(QJsonObject{}));
        backend.answer("GET", u"/meta-ads/status/"_s, Answer::json(QJsonObject{}));
        backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, QJsonArray{}}}));
        backend.answer("GET", u"/contacts/7/"_s, Answer::json(richContact()));
        // One enabled and one disabled country. The pickers are to offer the enabled one, so the
        // tests expect a list of one from an answer of two.
        backend.answer("GET", u"/country/"_s,
                       Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"India"_s}, {u"dialcode"_s, u"91"_s},
                                                           {u"isoalpha2"_s, u"IN"_s}, {u"isoalpha3"_s, u"IND"_s}, {u"enabled"_s, true}},
                                               QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Hidden"_s}, {u"isoalpha2"_s, u"HD"_s},
                                                           {u"isoalpha3"_s, u"HDN"_s}, {u"enabled"_s, false}}}));
        // The industries hold a padded text, an empty text and a number. The drawer's list is
        // expected as "Retail" and "7": trimmed, without the empty entry, and with the number
        // turned into text.
        backend.answer("GET", u"/contacts/filter-dropdowns/"_s, Answer::json(QJsonObject{{u"industries"_s, QJsonArray{u" Retail "_s, u""_s, 7}}}));
        // Creating the page by its id goes through the registered factory, as the shell does. If
        // the factory built another type, the cast would give null here.
        page = show(qobject_cast<ContactProfileScreenDesktop *>(
            ShellPages::create(ContactPageIds::contactProfile, u"Ada"_s, {{u"id"_s, 7}})));
        // Past this point the contact has been loaded, so a test body may dereference
        // contactDetails() at once. A fatal failure in SetUp keeps GoogleTest from running the
        // body at all.
        ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns; }));
    }

    void TearDown() override
    {
        // The controller with the shared country and option lists lives in the process-wide
        // locator. Left there, its loaded lists would carry over to the next test, whose request
        // counts and failed-load cases need it to start empty.
        platform::Locator::instance().remove<ContactEditDropdownsController>();
        ContactScreensTest::TearDown();
    }

    template <class W = QWidget>
    W *drawerChild(const QString &name) const
    {
        return window->findChild<W *>(name);
    }
    // Opens a drawer and hands back the form of the last panel found in the window, which is the
    // newest when drawers lie over each other. It gives null when no panel is there. The check
    // inside is an EXPECT because GoogleTest's ASSERT macros need a function that returns void.
    QWidget *openForm(const std::function<void()> &open)
    {
        open();
        EXPECT_TRUE(settleAnimations());
        const auto forms = window->findChildren<DesktopEditDrawerPanel *>();
        return forms.isEmpty() ? nullptr : forms.last()->form();
    }
    // Searches the recorded requests from the newest back, so after a refused save and a retry it
    // gives the body of the retry. With no match it returns an empty object, whose values read as
    // undefined or as empty text; a caller that must tell the two apart compares the value itself.
    QJsonObject lastBody(const char *method, const QString &path) const
    {
        for (auto it = backend.requests().crbegin(); it != backend.requests().crend(); ++it)
            if (it->method == method && it->path == path)
                return it->jsonObject();
        return {};
    }
    // Clicks the action in the drawer's header, as a user would. It returns before the request is
    // answered, so callers wait for a toast, a refresh count or a request count. Any ancestor of
    // the header will do as the argument, which lets some tests pass the whole panel.
    static void saveForm(QWidget *form)
    {
        form->findChild<EditDrawerHeader *>()->actionButton()->click();
    }

    // Null until SetUp has created the page. Tests pass it to the drawers as their context, and
    // the ones that look at other screens hide it first.
    ContactProfileScreenDesktop *page = nullptr;
};

// Reads the texts off widgets found by object name, so renaming a widget breaks this test even
// when the page looks the same. The expected values follow from the fixture record, column by
// column.
TEST_F(ContactProfileDrawersTest, TheColumnsShowTheWholeRecord)
{
    // The middle column: the Allocation badge counts every entry; the overview lists the two maps.
    auto *allocation = page->findChild<AnimatedPill *>(u"contactTab_Allocation"_s);
    ASSERT_NE(allocation, nullptr);
    EXPECT_EQ(allocation->badgeText(), u"4"_s);
    // Three of the four partner entries are objects and get an overview entry. The bare 5 counts
    // towards the badge's 4 but has nothing to show here.
    EXPECT_EQ(page->findChildren<QWidget *>(u"partnerOverviewEntry"_s).size(), 3);
    // The checks in the loop run only for rows with a matching label. Without this flag a missing
    // "Partners count" row would let the test pass unnoticed.
    bool sawCount = false;
    for (auto *row : page->findChildren<lead_profile::OverviewFieldRow *>())
        if (row->label() == u"Partners count"_s) {
            EXPECT_EQ(row->valueText(), u"3"_s);
            sawCount = true;
        } else if (row->label() == u"Call remark"_s) {
            EXPECT_EQ(row->valueText(), u"—"_s); // not_started in any case shows nothing
        }
    EXPECT_TRUE(sawCount);
    EXPECT_EQ(page->findChild<QLabel *>(u"dealAmount"_s)->text(), u"$1500.5"_s);

    // The left column: insights and the collapsed experience.
    EXPECT_EQ(page->findChild<QLabel *>(u"capText"_s)->text(), u"90% of LinkedIn cap (30K)"_s);
    // 27000 connections against the cap of 30000 make 0.9, the 90% in the text above, and at that
    // share the bar carries its amber property.
    EXPECT_TRUE(page->findChild<QProgressBar *>(u"connectionsBar"_s)->property("amber").toBool());
    EXPECT_EQ(page->findChild<QLabel *>(u"followersText"_s)->text(), u"1.5K followers"_s);
    auto *toggle = page->findChild<QPushButton *>(u"careerToggle"_s);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), u"+ Show 1 more"_s);
    toggle->click();
    // Widgets dropped with deleteLater stay children until their deferred deletion is delivered.
    // Forcing it here keeps entries from before the click out of the count below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->findChild<QWidget *>(u"experienceSection"_s)->findChildren<QFrame *>(u"careerEntry"_s).size(), 2);

    // The allocation tab: a partner without an id, or with a null one beside
    // the row's own id, cannot be unassigned.
    page->selectTab(contact_profile::ContactTab::allocation);
    QCoreApplication::processEvents();
    const auto unassign = page->findChildren<QPushButton *>(u"unassignPartner"_s);
    // The size is asserted, not just expected, because the lines below index into the list. The
    // first card has partner_id 11 and can be unassigned; the third has just its own id 44, which
    // must not be taken for a partner's id.
    ASSERT_EQ(unassign.size(), 3);
    EXPECT_TRUE(unassign[0]->isEnabled());
    EXPECT_FALSE(unassign[1]->isEnabled());
    EXPECT_FALSE(unassign[2]->isEnabled());

    // Goes back to the overview so that the saved picture shows the columns and not the allocation
    // tab.
    page->selectTab(contact_profile::ContactTab::overview);
    QCoreApplication::processEvents();
    saveShot(*window, u"f17d"_s, u"contact_profile_desktop"_s);
}

// At 1280 x 720 the strip cannot show its four tabs at once: an arrow says
// the row goes on, each arrow step and each choice brings a tab whole into
// view, and a tab the view would cut is not drawn, so no shown label is cut.
// A shown tab reads whole, chosen (bold, on blue) or not, in a colour that
// stands out from its background.
TEST_F(ContactProfileDrawersTest, TheTabStripReadsWholeAtTheWindowSize)
{
    window->resize(1280, 720);
    QCoreApplication::processEvents();
    saveShot(*window, u"f17d"_s, u"contact_profile_1280x720"_s);
    auto *strip = page->findChild<PillStrip *>(u"contactTabStrip"_s);
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->isCut()) << "the column is narrower than the four tabs";
    QScrollBar *bar = strip->scrollArea()->horizontalScrollBar();
    // Collects the indexes of the drawn tabs and checks that each lies inside the visible span of
    // the scroll area. QRect::right() is left + width - 1, hence the + 1: a pill at 0 that is 100
    // wide has right() 99 and fits a span that ends at 100. Pills reported as cut off are skipped,
    // since they are not drawn.
    const auto shownWhole = [&] {
        QSet<int> shown;
        const int left = bar->value();
        const int right = left + strip->scrollArea()->viewport()->width();
        for (int i = 0; i < strip->count(); ++i) {
            const QRect box = strip->pill(i)->geometry();
            if (strip->pill(i)->isCutOff())
                continue;
            EXPECT_GE(box.left(), left) << i;
            EXPECT_LE(box.right() + 1, right) << i;
            shown.insert(i);
        }
        return shown;
    };
    EXPECT_TRUE(strip->nextArrow()->isVisible());
    EXPECT_TRUE(strip->nextArrow()->isEnabled());
    EXPECT_FALSE(strip->previousArrow()->isEnabled()) << "the row starts here";

    // The arrow reaches every tab, one step at a time.
    QSet<int> reached = shownWhole();
    // The set starts with the tabs visible before the first click and grows after each settled
    // step. The loop ends when the arrow is disabled at the row's end; the size check after it
    // then shows that no tab was stepped over.
    while (strip->nextArrow()->isEnabled()) {
        strip->nextArrow()->click();
        ASSERT_TRUE(settleAnimations());
        reached += shownWhole();
    }
    EXPECT_EQ(reached.size(), strip->count());
    EXPECT_TRUE(strip->previousArrow()->isEnabled());

    // Each tab chosen (the last first: the first is chosen already) is
    // brought whole into view and reads whole.
    const int wasChosen = strip->currentIndex();
    for (int i = strip->count() - 1; i >= 0; --i) {
        AnimatedPill *pill = strip->pill(i);
        // Choosing through the strip makes it scroll, so the visible span has to be read after the
        // animation has settled. Earlier values of the scroll bar would belong to the old
        // position.
        strip->setCurrentIndex(i, false);
        ASSERT_TRUE(settleAnimations());
        EXPECT_TRUE(shownWhole().contains(i)) << i;
        // Both looks are put on the pill itself, whatever the strip has chosen, so one pass covers
        // the chosen and the unchosen drawing of the same label.
        for (const bool chosen : {false, true}) {
            SCOPED_TRACE(pill->item().label.toStdString() + (chosen ? " chosen" : ""));
            pill->setSelected(chosen, false);
            QCoreApplication::processEvents();
            QFont bold = pill->font();
            bold.setWeight(QFont::Bold);
            // The bold width is measured for the unchosen look too. A pill sized for the normal
            // weight would pass unchosen and then cut its label as soon as it was chosen.
            EXPECT_LE(QFontMetrics(bold).horizontalAdvance(pill->item().label) + 28, pill->width());
            EXPECT_GE(drawnContrast(*pill), 3.0);
        }
        // The loop above leaves the pill drawn as chosen; this brings its look back in line with
        // the strip's own index before the picture is taken and the next tab is chosen.
        pill->setSelected(i == strip->currentIndex(), false);
        if (i == int(contact_profile::ContactTab::notes))
            saveShot(*window, u"f17d"_s, u"contact_profile_1280x720_notes"_s);
    }
    strip->setCurrentIndex(wasChosen, false);
}

// Follows one drawer through a refusal and a successful second try, and checks the split of the
// name, the tags taken from the keywords and the keys left out of the body.
TEST_F(ContactProfileDrawersTest, BasicInformationSendsTheEditedRecordAndRefreshes)
{
    const QString path = u"/contacts/7/"_s;
    const auto &contact = *ContactDetailController::findOrPut().contactDetails();
    // Two openings share one country request.
    QWidget *first = openForm([&] { showContactBasicInfoEditDrawer(contact, page, [] {}); });
    ASSERT_NE(first, nullptr);
    // The first drawer is closed before the second opens, so the second finds whatever the first
    // one loaded in the shared controller. Its list must be reused: the count below stays at one
    // request for two openings.
    closeDesktopEditDrawer(first);
    ASSERT_TRUE(settleAnimations());
    int refreshed = 0;
    QWidget *form = openForm([&] { showContactBasicInfoEditDrawer(contact, page, [&] { ++refreshed; }); });
    ASSERT_TRUE(waitUntil([&] { return !ContactEditDropdownsController::find().loadingCountries(); }));
    EXPECT_EQ(requestsTo(u"/country/"_s).size(), 1);
    EXPECT_EQ(ContactEditDropdownsController::find().countries().size(), 1); // the disabled one is not offered
    // The record has keywords but no product_tags, so the field shows the keywords. Left
    // untouched, the body must carry the keywords as they were and must not gain a product_tags
    // key that the record did not have.
    EXPECT_EQ(form->findChild<DrawerTextField *>(u"product_tags"_s)->text(), u"crm, ai"_s);
    saveShot(*window, u"f17d"_s, u"contact_basic_info_drawer"_s);

    // A refused save whose body is not JSON: the fallback text, the drawer stays.
    backend.answer("PUT", path, Answer::raw("<html>502</html>", "text/html", 502));
    // The text has outer and doubled spaces. Trimmed and collapsed it reads "Ada King Lovelace",
    // and the split at the first space gives the first name "Ada" and the last name "King
    // Lovelace", which the body is checked for below.
    retype(form->findChild<DrawerTextField *>(u"name"_s), u" Ada  King  Lovelace "_s);
    saveForm(form);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to update contact"_s); }));
    // The refresh callback belongs to a successful save. Calling it after a refusal would reload
    // the page while the user's text has not been stored.
    EXPECT_EQ(refreshed, 0);

    // The same open drawer is saved again under a new answer, with nothing retyped. This shows
    // that a refusal keeps the typed text and leaves the action usable.
    backend.answer("PUT", path, Answer::json(QJsonObject{{u"id"_s, 7}}));
    saveForm(form);
    ASSERT_TRUE(waitUntil([&] { return refreshed == 1; }));
    const QJsonObject body = lastBody("PUT", path);
    EXPECT_EQ(body.value(u"name"_s).toString(), u"Ada"_s);
    EXPECT_EQ(body.value(u"last_name"_s).toString(), u"King Lovelace"_s);
    EXPECT_EQ(body.value(u"mobile_phone"_s).toString(), u"9820011223"_s); // untouched, as stored
    EXPECT_FALSE(body.contains(u"product_tags"_s)); // untouched, and the record has none
    EXPECT_EQ(body.value(u"keywords"_s).toString(), u"crm, ai"_s);
    EXPECT_EQ(body.value(u"country"_s).toString(), u"India"_s);
    EXPECT_TRUE(toastTexts().contains(u"Contact updated successfully"_s));
}

// A save that changed one field sends every other one as the record holds
// it: a two-word first name is not split again, tags holding a comma stay
// whole, an empty country stays empty and a null stays null.
TEST_F(ContactProfileDrawersTest, BasicInformationSendsWhatTheUserLeftAloneAsStored)
{
    // The changes go into a local copy and the drawer is given details parsed from it. The page's
    // own controller still holds the fixture record, so what the body contains can be traced to
    // the details passed in.
    QJsonObject record = richContact();
    record.insert(u"name"_s, u"Mary Ann"_s);
    record.insert(u"last_name"_s, u"Smith"_s);
    record.insert(u"country"_s, u""_s);
    record.insert(u"seniority"_s, QJsonValue());
    // A tag with a comma inside shows whether the field's text was split again. "Sales, EMEA, vip"
    // cut at its commas would give three tags, where the stored list has two.
    record.insert(u"product_tags"_s, QJsonArray{u"Sales, EMEA"_s, u"vip"_s});
    record.insert(u"keywords"_s, u"Sales, EMEA, vip"_s);
    const ContactDetails contact = ContactDetails::fromJson(StoredRecord::fromAnswer(record));
    QWidget *form = openForm([&] { showContactBasicInfoEditDrawer(contact, page, [] {}); });
    ASSERT_NE(form, nullptr);
    // The field joins both names. Splitting "Mary Ann Smith" again at the first space would send
    // "Mary" and "Ann Smith", so an untouched name has to come from the record and not from the
    // field.
    EXPECT_EQ(form->findChild<DrawerTextField *>(u"name"_s)->text(), u"Mary Ann Smith"_s);
    backend.answer("PUT", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}));
    // The city is the one edited field; it has no stored value in this record, so its presence in
    // the body shows that the edit went out along with the untouched values.
    retype(form->findChild<DrawerTextField *>(u"city"_s), u"Pune"_s);
    saveForm(form);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Contact updated successfully"_s); }));
    const QJsonObject body = lastBody("PUT", u"/contacts/7/"_s);
    EXPECT_EQ(body.value(u"city"_s), u"Pune"_s);
    EXPECT_EQ(body.value(u"name"_s), u"Mary Ann"_s);
    EXPECT_EQ(body.value(u"last_name"_s), u"Smith"_s);
    // The parentheses keep the braced list together: the preprocessor would otherwise take the
    // comma inside it as the end of a macro argument.
    EXPECT_EQ(body.value(u"product_tags"_s), (QJsonArray{u"Sales, EMEA"_s, u"vip"_s}));
    EXPECT_EQ(body.value(u"keywords"_s), u"Sales, EMEA, vip"_s);
    EXPECT_EQ(body.value(u"country"_s), u""_s);
    // isNull() is false for a key that is absent, whose value is undefined. The check therefore
    // proves that the key was sent and that it carried null.
    EXPECT_TRUE(body.value(u"seniority"_s).isNull());
}

// Each drawer that edits the contact saves one touched field and sends every
// other key it sends as the contact stores it.
TEST_F(ContactProfileDrawersTest, EachDrawerSendsWhatItDidNotTouchAsStored)
{
    using namespace stored_fixture;
    // The added values are ones a form changes easily on the way through: padded text, nulls, an
    // empty link, and a number that a text field would give back as text.
    QJsonObject own = richContact();
    own.insert(u"city"_s, padded());
    own.insert(u"seniority"_s, QJsonValue::Null);
    own.insert(u"facebook_url"_s, u""_s);
    own.insert(u"age"_s, 31);
    own.insert(u"time_to_start"_s, QJsonValue::Null);
    const QJsonObject contact = record(own);
    backend.answer("PUT", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}));
    struct Row {
        const char *drawer;
        void (*open)(const ContactDetails &, QWidget *, std::function<void()>);
        QString key;
        QString typed;
        QJsonObject touched;
    };
    const QList<Row> rows{
        {"basic information, the title", &showContactBasicInfoEditDrawer, u"title"_s, u"CTO"_s, {{u"title"_s, u"CTO"_s}}},
        {"social media, Facebook", &showContactSocialMediaEditDrawer, u"facebook_url"_s, u"facebook.com/ada"_s,
         {{u"facebook_url"_s, u"https://facebook.com/ada"_s}}},
        {"other information, the age", &showContactOtherInfoEditDrawer, u"age"_s, u"32"_s, {{u"age"_s, u"32"_s}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.drawer);
        // The three drawers save to the same path, so a row waits for the count to rise above its
        // own starting value. Waiting for a count above zero would be satisfied at once by the row
        // before.
        const qsizetype before = backend.countOf("PUT", u"/contacts/7/"_s);
        const ContactDetails details = ContactDetails::fromJson(StoredRecord::fromAnswer(contact));
        QWidget *form = openForm([&] { row.open(details, page, [] {}); });
        ASSERT_NE(form, nullptr);
        retype(form->findChild<DrawerTextField *>(row.key), row.typed);
        saveForm(form);
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/contacts/7/"_s) > before; }));
        EXPECT_TRUE(sentPartKeepsStored(backend.requestsTo("PUT", u"/contacts/7/"_s).last(), contact, row.touched));
        // The drawer closes after its save has been answered. Waiting for that keeps openForm in
        // the next row from finding a panel that is still on its way out.
        ASSERT_TRUE(waitUntil([&] { return window->findChildren<DesktopEditDrawerPanel *>().isEmpty(); }));
    }
}

// Editing one field sends the phones the user did not touch as stored, the
// ones no dial code can be split from included.
TEST_F(ContactProfileDrawersTest, BasicInformationSendsUntouchedPhonesAsStored)
{
    // Takes the record as the controller stored it, so the drawer gets the full contact with just
    // the two phones replaced. The insertions go into this copy and leave the controller's record
    // alone.
    QJsonObject record = ContactDetailController::findOrPut().contactDetails()->stored.json();
    record.insert(u"corporate_phone"_s, u"+49 555 10138"_s);
    record.insert(u"mobile_phone"_s, u"0221 555-10138"_s);
    const ContactDetails contact = ContactDetails::fromJson(StoredRecord::fromAnswer(record));
    QWidget *form = openForm([&] { showContactBasicInfoEditDrawer(contact, page, [] {}); });
    ASSERT_NE(form, nullptr);
    // The whole text stands in the number input, with its plus sign and country digits. No part of
    // it was moved to the code button, so there is nothing to put together again on saving.
    EXPECT_EQ(form->findChild<PhoneNumberField *>(u"corporate_phone"_s)->numberInput()->text(), u"+49 555 10138"_s);
    backend.answer("PUT", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}));
    auto *title = form->findChild<DrawerTextField *>(u"title"_s);
    ASSERT_NE(title, nullptr);
    retype(title, u"CTO"_s);
    saveForm(form);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Contact updated successfully"_s); }));
    const QJsonObject body = lastBody("PUT", u"/contacts/7/"_s);
    EXPECT_EQ(body.value(u"title"_s).toString(), u"CTO"_s);
    EXPECT_EQ(body.value(u"corporate_phone"_s).toString(), u"+49 555 10138"_s);
    EXPECT_EQ(body.value(u"mobile_phone"_s).toString(), u"0221 555-10138"_s);
}

// A country list that fails to load is told once, however many country
// pickers are open, and the picker says it could not load them; the next
// drawer loads the list again.
TEST_F(ContactProfileDrawersTest, AFailedCountryListIsToldOnceAndLoadedAgain)
{
    // Replaces the good answer from SetUp before a drawer has asked for the list. The page itself
    // does not ask for it, so this failure is what the first country picker meets.
    backend.answer("GET", u"/country/"_s, Answer::detail(500, u"countries away"_s));
    auto *otherDrawer = new QWidget(window.get()); // another country picker open meanwhile
    // The second picker is a child of a widget in the same window, so it lives through the failure
    // next to the drawer's own picker. Both use the one shared list, and two of them would show a
    // toast raised once per picker.
    contact_drawers::contactDrawerCountryPicker(otherDrawer, std::nullopt, u"Eg. US"_s, {})->setParent(otherDrawer);
    const ContactDetails contact = *ContactDetailController::findOrPut().contactDetails();
    QWidget *form = openForm([&] { showContactBasicInfoEditDrawer(contact, page, [] {}); });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to load countries: countries away"_s); }));
    // The wait above ends at the first toast. Counting right then could miss a second one that was
    // still to come, so pending work is let through first.
    TestClock::flush();
    EXPECT_EQ(toastTexts().count(u"Failed to load countries: countries away"_s), 1);
    // A static_cast checks nothing at run time, so this rests on the widget named "country" being
    // built as this field type. The null check below covers just the case that no such widget was
    // found.
    auto *country = static_cast<DrawerPickerField<QString> *>(form->findChild<SearchableDropdownBox *>(u"country"_s));
    ASSERT_NE(country, nullptr);
    EXPECT_FALSE(country->isInteractive());
    // Closing and settling first makes the next opening a new drawer. A failed load must not count
    // as a loaded list: the new drawer has to send a request of its own, which gives two in all,
    // one failed and one answered.
    closeDesktopEditDrawer(form);
    ASSERT_TRUE(settleAnimations());

    backend.answer("GET", u"/country/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"India"_s}, {u"dialcode"_s, u"91"_s},
                                                       {u"isoalpha2"_s, u"IN"_s}, {u"isoalpha3"_s, u"IND"_s}, {u"enabled"_s, true}}}));
    form = openForm([&] { showContactBasicInfoEditDrawer(contact, page, [] {}); });
    ASSERT_TRUE(waitUntil([&] { return ContactEditDropdownsController::find().countries().size() == 1; }));
    EXPECT_EQ(requestsTo(u"/country/"_s).size(), 2);
}

// A country picked in the drawer moves the code of a mobile number the user
// types there: the button shows the code the body carries. A stored number
// left alone keeps its own code, and the work phone always does.
// A country picked for a contact without a mobile phone shows its code on
// the empty mobile field, but the phone the user left empty goes back as
// stored (a null stays null).
TEST_F(ContactProfileDrawersTest, APickedCountryLeavesAnEmptyMobilePhoneAsStored)
{
    // Two enabled countries with different dial codes. The list is requested when a drawer opens,
    // so replacing the answer here is early enough.
    backend.answer("GET", u"/country/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"India"_s}, {u"dialcode"_s, u"91"_s},
                                                       {u"isoalpha2"_s, u"IN"_s}, {u"isoalpha3"_s, u"IND"_s}, {u"enabled"_s, true}},
                                           QJsonObject{{u"id"_s, 3}, {u"name"_s, u"United Kingdom"_s}, {u"dialcode"_s, u"44"_s},
                                                       {u"isoalpha2"_s, u"GB"_s}, {u"isoalpha3"_s, u"GBR"_s}, {u"enabled"_s, true}}}));
    QJsonObject record = ContactDetailController::findOrPut().contactDetails()->stored.json();
    // A null differs from an empty text: the body must bring back the null itself, even though the
    // field shows a dial code after the country has been picked.
    record.insert(u"mobile_phone"_s, QJsonValue::Null);
    const ContactDetails contact = ContactDetails::fromJson(StoredRecord::fromAnswer(record));
    QWidget *form = openForm([&] { showContactBasicInfoEditDrawer(contact, page, [] {}); });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(waitUntil([&] { return ContactEditDropdownsController::find().countries().size() == 2; }));
    auto *country = static_cast<DrawerPickerField<QString> *>(form->findChild<SearchableDropdownBox *>(u"country"_s));
    ASSERT_NE(country, nullptr);
    // Raises the picker's own signal in place of working through its popup. The index is looked up
    // by name, so the order of the list does not matter.
    emit country->picked(int(country->items().indexOf(u"United Kingdom"_s)));
    // The field is looked up again on each turn, with a null check. A pointer taken before the
    // pick would be left dangling if the drawer built the field anew with the other code.
    ASSERT_TRUE(waitUntil([&] {
        auto *mobile = form->findChild<PhoneNumberField *>(u"mobile_phone"_s);
        return mobile && mobile->dialCodeText() == u"+44"_s;
    }));
    backend.answer("PUT", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}));
    saveForm(form);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Contact updated successfully"_s); }));
    const QJsonObject body = lastBody("PUT", u"/contacts/7/"_s);
    EXPECT_EQ(body.value(u"country"_s).toString(), u"United Kingdom"_s);
    // The +44 on the button is a display value here. Joining it with the empty number would send
    // "+44" as a phone; the text printed on failure shows what was sent in place of the null.
    EXPECT_TRUE(body.value(u"mobile_phone"_s).isNull()) << body.value(u"mobile_phone"_s).toString().toStdString();
}

// Saves twice from the same stored record. The first save changes just the country and must leave
// the stored mobile number as it was; the second also types a number, and then the code shown on
// the button is the one that goes out.
TEST_F(ContactProfileDrawersTest, APickedCountryShowsTheMobileCodeItSends)
{
    backend.answer("GET", u"/country/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"India"_s}, {u"dialcode"_s, u"91"_s},
                                                       {u"isoalpha2"_s, u"IN"_s}, {u"isoalpha3"_s, u"IND"_s}, {u"enabled"_s, true}},
                                           QJsonObject{{u"id"_s, 3}, {u"name"_s, u"United Kingdom"_s}, {u"dialcode"_s, u"44"_s},
                                                       {u"isoalpha2"_s, u"GB"_s}, {u"isoalpha3"_s, u"GBR"_s}, {u"enabled"_s, true}}}));
    QJsonObject record = ContactDetailController::findOrPut().contactDetails()->stored.json();
    // A work phone with a code of its own that belongs to neither country in the list. It has to
    // come through both saves unchanged, whatever country is picked.
    record.insert(u"corporate_phone"_s, u"+14155550123"_s);
    const ContactDetails contact = ContactDetails::fromJson(StoredRecord::fromAnswer(record));
    QWidget *form = openForm([&] { showContactBasicInfoEditDrawer(contact, page, [] {}); });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(waitUntil([&] { return ContactEditDropdownsController::find().countries().size() == 2; }));
    // Captures the form variable by reference and searches on each call. After the second drawer
    // is opened into the same variable, this finds the field of that drawer and not of the closed
    // one.
    const auto mobile = [&] { return form->findChild<PhoneNumberField *>(u"mobile_phone"_s); };
    EXPECT_EQ(mobile()->dialCodeText(), u"+91"_s);
    auto *country = static_cast<DrawerPickerField<QString> *>(form->findChild<SearchableDropdownBox *>(u"country"_s));
    ASSERT_NE(country, nullptr);
    // Kept from the record before the pick, as the value the first body has to match character for
    // character.
    const QString storedMobile = contact.stored.json().value(u"mobile_phone"_s).toString();
    const int uk = int(country->items().indexOf(u"United Kingdom"_s));
    emit country->picked(uk);
    // There is no event to wait for when nothing is meant to change, so pending events are run to
    // give a wrong change the chance to show before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(mobile()->dialCodeText(), u"+91"_s); // the stored number is not recoded

    backend.answer("PUT", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}));
    saveForm(form);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Contact updated successfully"_s); }));
    QJsonObject body = lastBody("PUT", u"/contacts/7/"_s);
    EXPECT_EQ(body.value(u"country"_s).toString(), u"United Kingdom"_s);
    EXPECT_EQ(body.value(u"mobile_phone"_s).toString(), storedMobile);

    // The drawer is built from the same details as before, which still say India. The second part
    // therefore starts from the original country and code, not from what the first save sent.
    form = openForm([&] { showContactBasicInfoEditDrawer(contact, page, [] {}); });
    ASSERT_NE(form, nullptr);
    country = static_cast<DrawerPickerField<QString> *>(form->findChild<SearchableDropdownBox *>(u"country"_s));
    // Typing marks the number as the user's own. From here the picked country may move the code:
    // the digits stay 9820011224 while the button goes from +91 to +44.
    retype(mobile(), u"9820011224"_s); // typed here
    emit country->picked(uk);
    ASSERT_TRUE(waitUntil([&] { return mobile() && mobile()->dialCodeText() == u"+44"_s; }));
    EXPECT_EQ(mobile()->numberInput()->text(), u"9820011224"_s); // the number stays
    saveShot(*window, u"f17d"_s, u"contact_basic_info_drawer_country_picked"_s);
    saveForm(form);
    // The success toast of the first save may still be in the list, so it cannot tell the two
    // saves apart. The count of two requests can.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/contacts/7/"_s) == 2; }));
    body = lastBody("PUT", u"/contacts/7/"_s);
    // The code shown and the typed digits are joined without a space: +44 and 9820011224 give
    // "+449820011224".
    EXPECT_EQ(body.value(u"mobile_phone"_s).toString(), u"+449820011224"_s);
    EXPECT_EQ(body.value(u"corporate_phone"_s).toString(), u"+14155550123"_s);
}

// The check happens in the drawer before anything is sent. The message must stand at the field
// itself, and the count of saves must stay at zero.
TEST_F(ContactProfileDrawersTest, AnInvalidSocialLinkSendsNothing)
{
    const auto &contact = *ContactDetailController::findOrPut().contactDetails();
    QWidget *form = openForm([&] { showContactSocialMediaEditDrawer(contact, page, [] {}); });
    retype(form->findChild<DrawerTextField *>(u"person_linkedin_url"_s), u"LinkedIn.com/in/ada"_s);
    saveForm(form);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->findChild<DrawerTextField *>(u"person_linkedin_url"_s)->shownError(), u"Please enter a valid LinkedIn URL"_s);
    EXPECT_EQ(backend.countOf("PUT", u"/contacts/7/"_s), 0);
}

// A save that never reaches the server is told; the drawer stays open for
// another try and the page is not refreshed.
TEST_F(ContactProfileDrawersTest, ASaveThatCannotReachTheServerIsTold)
{
    // A copy, so the details given to the drawers do not depend on what the controller does with
    // its record while the connection fails.
    const ContactDetails contact = *ContactDetailController::findOrPut().contactDetails();
    AssociatedCompanyInfo company;
    company.id = 12;
    company.companyName = u"Acme"_s;
    // The drawers take different arguments, so each is wrapped in a lambda that needs just the
    // refresh callback. Only the start of the toast is compared, because the error text after it
    // comes from the network layer.
    const struct {
        const char *name;
        std::function<void(std::function<void()>)> open;
        QString told;
    } drawers[] = {
        {"other information", [&](std::function<void()> saved) { showContactOtherInfoEditDrawer(contact, page, saved); },
         u"Failed to update contact: "_s},
        {"social media", [&](std::function<void()> saved) { showContactSocialMediaEditDrawer(contact, page, saved); },
         u"Failed to update: "_s},
        {"company", [&](std::function<void()> saved) { showAssociatedCompanyEditDrawer(company, page, saved); },
         u"Failed to update company: "_s},
    };
    for (const auto &drawer : drawers) {
        SCOPED_TRACE(drawer.name);
        // The row before left the base URL pointing at the dead address. It is set back before the
        // drawer opens, so that requests made on opening reach the backend and the save alone
        // fails.
        EnvSettings::setBaseUrl(backend.baseUrl().toString());
        int refreshed = 0;
        QWidget *form = openForm([&] { drawer.open([&] { ++refreshed; }); });
        ASSERT_NE(form, nullptr);
        // Port 1 on the loopback address, where no server is expected to listen, so the connection
        // is refused. The failure comes from the transport and there is no answer with a status or
        // a body.
        EnvSettings::setBaseUrl(u"http://127.0.0.1:1"_s);
        // Remembers how many toasts there are already. Looking only past this point keeps a
        // message from an earlier row from satisfying this one.
        const qsizetype before = toastTexts().size();
        saveForm(form);
        ASSERT_TRUE(waitUntil([&] {
            const QStringList told = toastTexts().mid(before);
            return std::any_of(told.begin(), told.end(), [&](const QString &t) { return t.startsWith(drawer.told); });
        }));
        EXPECT_EQ(refreshed, 0);
        EXPECT_TRUE(form->isVisible());
        // A failed save leaves the drawer open, so it has to be closed here before the next row
        // opens its own.
        closeDesktopEditDrawer(form);
        QCoreApplication::processEvents();
    }
}

// The save outlives the drawer that started it. Once the record is stored the page has to be
// refreshed even though the form has gone, while the success toast is left out.
TEST_F(ContactProfileDrawersTest, ADrawerDismissedWhileSavingStillRefreshesThePage)
{
    const auto &contact = *ContactDetailController::findOrPut().contactDetails();
    int refreshed = 0;
    QWidget *form = openForm([&] { showContactSocialMediaEditDrawer(contact, page, [&] { ++refreshed; }); });
    // The delay keeps the save running long enough to look at the spinner and to close the drawer.
    // With an immediate answer the test could not tell a dismissal during the save from one after
    // it.
    backend.answer("PUT", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}).withDelay(std::chrono::milliseconds(200)));
    // Read before the save starts, so that the wait below needs an answer sent after this point
    // and not one that belonged to loading the page.
    const qsizetype answered = backend.answersSent();
    saveForm(form);
    // While it saves, the header's action turns pale grey under its spinner.
    DrawerActionButton *action = form->findChild<EditDrawerHeader *>()->actionButton();
    EXPECT_TRUE(action->showsSpinner());
    EXPECT_EQ(action->shownGround(), std::optional<QColor>(QColor(0xCB, 0xD5, 0xE1)));
    ASSERT_TRUE(closeDesktopEditDrawer(form)); // a click outside while the save runs
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() > answered && refreshed == 1; }));
    EXPECT_FALSE(toastTexts().contains(u"Social media links updated successfully"_s));
}

// Adding a company takes two requests, one that creates it and one that links it to the contact.
// The link is refused the first time, which leaves a created company that the retry has to use
// again.
TEST_F(ContactProfileDrawersTest, ANewCompanyIsLinkedOnceAndARetryLinksTheSameCompany)
{
    int refreshed = 0;
    QWidget *form = openForm([&] { showAssociatedCompanyAddDrawer(7, page, [&] { ++refreshed; }); });
    ASSERT_TRUE(waitUntil([&] { return !ContactEditDropdownsController::find().loadingDropdowns(); }));
    EXPECT_EQ(ContactEditDropdownsController::find().dropdowns().value(u"industries"_s), (QStringList{u"Retail"_s, u"7"_s}));
    retype(form->findChild<DrawerTextField *>(u"business_name"_s), u"Northwind"_s);
    // The number is typed with a grouping comma and is expected in the body as that same text,
    // neither stripped nor turned into a number.
    retype(form->findChild<DrawerTextField *>(u"employees"_s), u"1,000"_s);
    // The id comes back as the text "57" while the link further down must carry the number 57, so
    // the conversion between the two is tested as well.
    backend.answer("POST", u"/companies/"_s, Answer::json(QJsonObject{{u"id"_s, u"57"_s}}, 201));
    backend.answer("PUT", u"/contacts/7/"_s, Answer::detail(400, u"Link refused"_s));
    saveForm(form);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Link refused"_s); }));
    EXPECT_EQ(refreshed, 0);
    const QJsonObject created = lastBody("POST", u"/companies/"_s);
    EXPECT_EQ(created.value(u"employees"_s).toString(), u"1,000"_s);
    // toString() gives an empty text for a missing key as well as for an empty value, so this
    // holds in both cases and just rules out a country the user did not choose.
    EXPECT_EQ(created.value(u"company_country"_s).toString(), QString());

    // The drawer has stayed open with its text, and this second press has the link answered well.
    // The drawer has to remember the company from the first press, since asking to create it again
    // would store it twice.
    backend.answer("PUT", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}, {u"business_id"_s, 57}}));
    saveForm(form);
    ASSERT_TRUE(waitUntil([&] { return refreshed == 1; }));
    EXPECT_EQ(backend.countOf("POST", u"/companies/"_s), 1); // not a second company
    // The contact's own update, holding only the new company's id (a number).
    const auto links = backend.requestsTo("PUT", u"/contacts/7/"_s);
    // Two links were sent: the refused one and the accepted one. The whole body is compared, so an
    // extra contact field sent along with the company's id would fail the test.
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links.last().jsonObject(), (QJsonObject{{u"business_id"_s, 57}}));
    EXPECT_TRUE(requestsTo(u"/contacts/assign_company/"_s).isEmpty());
    EXPECT_TRUE(toastTexts().contains(u"Company added successfully"_s));
}

// Covers the request for the first page, the trimming of searches, answers that come in the wrong
// order, the two looks of the Assign button and the ids that are sent.
TEST_F(ContactProfileDrawersTest, ThePartnerPickerSearchesAndTheNewestSearchWins)
{
    // The rows are named after the search that asked for them, so the first row's text tells whose
    // answer is on show. The search for "a" is held back by 300 ms and so arrives after the later
    // search for "ab".
    backend.handle("GET", u"/partners/"_s, [](const loopback::RecordedRequest &request) {
        const QString search = request.queryValue(u"search"_s);
        Answer answer = Answer::json(QJsonObject{{u"results"_s, partnerPage(search.isEmpty() ? u"P"_s : search, 3)}});
        if (search == u"a"_s)
            answer.delay = std::chrono::milliseconds(300); // the older search answers last
        return answer;
    });
    int refreshed = 0;
    QWidget *form = openForm([&] { showAllocateContactToPartnersDrawer(7, page, [&] { ++refreshed; }); });
    ASSERT_TRUE(waitUntil([&] { return !requestsTo(u"/partners/"_s).isEmpty(); }));
    auto first = requestsTo(u"/partners/"_s).first();
    EXPECT_EQ(first.queryValue(u"page"_s), u"1"_s);
    EXPECT_EQ(first.queryValue(u"page_size"_s), u"20"_s);
    EXPECT_FALSE(first.hasQueryItem(u"search"_s));

    ASSERT_TRUE(waitUntil([&] { return form->findChildren<QCheckBox *>(u"pickerRow"_s).size() == 3; }));
    // Taken after the first list is in. Two more answers are then awaited, for "a" and for "ab",
    // and a picker that let the late answer in would by then show rows starting with "a0".
    const qsizetype answered = backend.answersSent();
    auto *search = form->findChild<QLineEdit *>(u"pickerSearch"_s);
    search->setText(u"a"_s);
    search->setText(u"a "_s); // the same trimmed text: nothing sent
    search->setText(u"ab"_s);
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() >= answered + 2; })); // the older answer has come too
    QCoreApplication::processEvents();
    // One request for the opening, one for "a" and one for "ab" make three. A fourth would mean
    // that the trailing space in "a " had been taken for a new search.
    EXPECT_EQ(requestsTo(u"/partners/"_s).size(), 3);
    const auto rows = form->findChildren<QCheckBox *>(u"pickerRow"_s);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.first()->text().startsWith(u"ab"_s));

    auto *assign = form->findChild<QAbstractButton *>(u"assignButton"_s);
    EXPECT_FALSE(assign->isEnabled());
    // Disabled, Assign stands pale grey; with a partner chosen, on its blue gradient.
    auto *assignLook = qobject_cast<DrawerActionButton *>(assign);
    ASSERT_NE(assignLook, nullptr);
    EXPECT_EQ(assignLook->shownGround(), std::optional<QColor>(QColor(0xCB, 0xD5, 0xE1)));
    // The line above reads what the button reports, and this one reads what is painted. The sample
    // lies an eighth of the way in at mid height, to meet the ground beside the label and not the
    // letters.
    EXPECT_EQ(assign->grab().toImage().pixelColor(assign->width() / 8, assign->height() / 2).rgb(), QColor(0xCB, 0xD5, 0xE1).rgb());
    rows[0]->click();
    QCoreApplication::processEvents();
    // No flat colour is reported once a partner is chosen, because the button is then painted with
    // its gradient.
    EXPECT_EQ(assignLook->shownGround(), std::nullopt);
    // The rows are looked up again after the first tick instead of being taken from the list
    // above. Rows 0 and 2 have the ids 100 and 102, which are the two in the body below.
    form->findChildren<QCheckBox *>(u"pickerRow"_s)[2]->click();
    QCoreApplication::processEvents();
    backend.answer("PUT", u"/contacts/bulk_assign_partners/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    form->findChild<QAbstractButton *>(u"assignButton"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return refreshed == 1; }));
    const QJsonObject body = lastBody("PUT", u"/contacts/bulk_assign_partners/"_s);
    EXPECT_EQ(body.value(u"contact_ids"_s).toArray(), QJsonArray{7});
    EXPECT_EQ(body.value(u"partners_id"_s).toArray(), (QJsonArray{100, 102}));
    EXPECT_TRUE(toastTexts().contains(u"2 partner(s) assigned successfully"_s));
}

// The four records stand for the shapes an answer can have: nested user and business, flat names,
// a user that is no object, and an id with no name. Three rows come out, and the nameless one
// shows a dash.
TEST_F(ContactProfileDrawersTest, ThePartnerPickerNamesPartnersFromTheirNestedRecords)
{
    backend.answer("GET", u"/partners/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{
                       QJsonObject{{u"id"_s, 5}, {u"user"_s, QJsonObject{{u"name"_s, u"Grace Hopper"_s}}},
                                   {u"business"_s, QJsonObject{{u"business_name"_s, u"Navy Yard"_s}}}},
                       QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Flat Row"_s}, {u"business_name"_s, u"Acme"_s}},
                       QJsonObject{{u"id"_s, 8}, {u"user"_s, u"not an object"_s}}, // unreadable: left out
                       QJsonObject{{u"id"_s, 9}}}}}));
    AppLookScope look(*window, QSize(1280, 720));
    QWidget *form = openForm([&] { showAllocateContactToPartnersDrawer(7, page, [] {}); });
    // Three rows from four records: the one whose user is a text is left out without spoiling the
    // rest of the list.
    ASSERT_TRUE(waitUntil([&] { return form->findChildren<QCheckBox *>(u"pickerRow"_s).size() == 3; }));
    QStringList names;
    for (QCheckBox *row : form->findChildren<QCheckBox *>(u"pickerRow"_s))
        names.append(row->text());
    EXPECT_EQ(names, (QStringList{u"Grace Hopper"_s, u"Flat Row"_s, u"—"_s}));
    QStringList businesses;
    for (QLabel *business : form->findChildren<QLabel *>(u"pickerBusiness"_s))
        businesses.append(business->text());
    // Two labels for three rows, because the partner that has just an id gets no business label.
    // The order follows the answer.
    EXPECT_EQ(businesses, (QStringList{u"Navy Yard"_s, u"Acme"_s}));
    QCoreApplication::processEvents();
    saveShot(*window, u"f17d"_s, u"contact_partner_drawer"_s);
    // The parts found unreadable are joined into one text and compared with an empty one, so a
    // failure prints which they are and not merely that there were some.
    EXPECT_EQ(unreadableParts(*window).join(u"; "_s).toStdString(), std::string());

    // A click on the business name chooses its partner too.
    QTest::mouseClick(form->findChildren<QLabel *>(u"pickerBusiness"_s).first(), Qt::LeftButton);
    QCoreApplication::processEvents();
    backend.answer("PUT", u"/contacts/bulk_assign_partners/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    form->findChild<QAbstractButton *>(u"assignButton"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !requestsTo(u"/contacts/bulk_assign_partners/"_s).isEmpty(); }));
    // Id 5 is the partner whose business name was clicked, so the click on the label reached the
    // row it stands in.
    EXPECT_EQ(lastBody("PUT", u"/contacts/bulk_assign_partners/"_s).value(u"partners_id"_s).toArray(), QJsonArray{5});
}

// A picker whose list fails to load says so in the list's place with Retry,
// never "No partners found"; Retry loads it again.
TEST_F(ContactProfileDrawersTest, APickerWhoseListFailsShowsTheFailureNotAnEmptyList)
{
    backend.answer("GET", u"/partners/"_s, Answer::detail(500, u"partners are down"_s));
    QWidget *form = openForm([&] { showAllocateContactToPartnersDrawer(7, page, [] {}); });
    ASSERT_NE(form, nullptr);
    // Waits for the failure section itself. Checking for the empty-list label before it had
    // appeared would pass while the list was still loading.
    ASSERT_TRUE(waitUntil([&] { return form->findChild<DtSectionFailure *>() != nullptr; }));
    EXPECT_EQ(form->findChild<QLabel *>(u"pickerEmpty"_s), nullptr);

    backend.answer("GET", u"/partners/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"name"_s, u"Grace"_s}}}}}));
    QPushButton *retry = form->findChild<DtSectionFailure *>()->retryButton();
    ASSERT_NE(retry, nullptr);
    retry->click();
    ASSERT_TRUE(waitUntil([&] { return form->findChildren<QCheckBox *>(u"pickerRow"_s).size() == 1; }));
    // The section has to be gone once the rows are there, or the picker would show the failure and
    // the list together.
    EXPECT_EQ(form->findChild<DtSectionFailure *>(), nullptr);
}

// The deal picker: a drawer 420 wide (the record drawers are 460), a search
// box with its icon, each deal's name on one line cut with an ellipsis and
// semibold only for the chosen deal.
TEST_F(ContactProfileDrawersTest, TheDealPickerIsNarrowAndCutsLongNames)
{
    // Far longer than a drawer 420 wide can hold on one line, while "Pilot" fits easily. The short
    // name serves as the measure of a single line's height.
    const QString longName = u"Enterprise rollout for the whole northern region sales organisation and partners"_s;
    backend.answer("GET", u"/deals/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 2}, {u"results"_s, QJsonArray{
                       QJsonObject{{u"id"_s, 31}, {u"deal_name"_s, longName}},
                       QJsonObject{{u"id"_s, 32}, {u"deal_name"_s, u"Pilot"_s}}}}}));
    AppLookScope look(*window, QSize(1280, 720));
    QWidget *form = openForm([&] { showAssociateDealDrawer(7, page, [] {}); });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(waitUntil([&] { return form->findChildren<QRadioButton *>(u"pickerRow"_s).size() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->findChildren<DesktopEditDrawerPanel *>().last()->width(), 420);
    EXPECT_TRUE(test_support::findIcon(form->findChild<QLineEdit *>(u"pickerSearch"_s), u"search"_s));
    EXPECT_EQ(form->findChild<QPushButton *>(u"addNewDeal"_s)->text(), u"Add && Associate New Deal"_s); // drawn with its "&"

    // Looks the labels up on each call, because choosing a deal changes how they are drawn and a
    // list kept from before could hold labels that have been replaced.
    const auto names = [&] { return form->findChildren<ElidedLabel *>(u"pickerDealName"_s); };
    ASSERT_EQ(names().size(), 2);
    EXPECT_EQ(names()[0]->text(), longName);
    EXPECT_TRUE(names()[0]->isCut());
    // A name that wrapped would make its label taller than the short one, so comparing heights
    // shows that it stays on one line without fixing a pixel size.
    EXPECT_LE(names()[0]->height(), names()[1]->height()); // one line
    for (ElidedLabel *name : names())
        EXPECT_TRUE(name->styleSheet().contains(u"font-weight: 500"_s));

    QTest::mouseClick(names()[1], Qt::LeftButton); // a click on the name chooses the deal
    ASSERT_TRUE(waitUntil([&] { return names().size() == 2 && names()[1]->styleSheet().contains(u"font-weight: 600"_s); }));
    EXPECT_TRUE(names()[0]->styleSheet().contains(u"font-weight: 500"_s));
    EXPECT_TRUE(form->findChildren<QRadioButton *>(u"pickerRow"_s)[1]->isChecked());
    saveShot(*window, u"f17d"_s, u"contact_deal_drawer"_s);

    // An id is enough of a record for this drawer to open. It lies over the deal picker, which is
    // still there, so the last panel is the one to measure.
    QWidget *basic = openForm([&] { showContactOtherInfoEditDrawer(ContactDetails::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 7}})), page, [] {}); });
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(window->findChildren<DesktopEditDrawerPanel *>().last()->width(), 460);
}

} // namespace

namespace {

// Goes through the small profile's tabs and its note card, then the separate add-note page. Both
// send to the same log address but wrap the text differently, which the two expected messages
// show.
TEST_F(ContactProfileDrawersTest, TheSmallScreenProfileAndTheAddNotePageStoreNotes)
{
    EXPECT_TRUE(AppPages::hasPage(u"/contact-profile"_s));
    EXPECT_TRUE(AppPages::hasPage(u"/add-note-page"_s));
    // Hides what SetUp put straight into the window, so the desktop page neither shares the space
    // with the small screen nor appears in its picture.
    for (QWidget *old : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        old->hide();
    auto *screen = show(new ContactProfileScreen({{u"id"_s, 7}}));
    EXPECT_EQ(screen->tabTitles(), (QStringList{u"Overview"_s, u"Allocation"_s, u"Notes"_s}));
    ASSERT_TRUE(waitUntil([&] { return screen->state() == ContactProfileScreen::State::Profile; }));
    const auto labels = screen->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == u"Ada Lovelace"_s; }));
    // The screen can show the profile while its controller is still loading. Waiting for it to
    // finish keeps a late reload from rebuilding the tabs while the test types.
    ASSERT_TRUE(waitUntil([&] { return !ContactDetailController::findOrPut().isLoading(); }));
    screen->selectTab(2);
    // Deletes what the tab change dropped, so that the search below finds the note card now on
    // show and not one waiting to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *card = screen->findChild<AddNoteCard *>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->addButton()->isEnabled()); // nothing typed
    // The runs follow from how the text grows. "Wants " is entered plain, bold is switched on, and
    // the text is then set with the same beginning, so just the added "<a demo>" is bold. The
    // message therefore has the tag around that part, with the typed angle brackets escaped.
    card->editor()->setPlainText(u"Wants "_s);
    card->toggle(u"bold"_s);
    card->editor()->setPlainText(u"Wants <a demo>"_s);
    Answer stored = Answer::json(QJsonObject{{u"success"_s, true}}, 201);
    // The short delay leaves a moment in which the note is being sent, so the spinner can be
    // looked at before the answer comes.
    stored.delay = std::chrono::milliseconds(50);
    backend.answer("POST", u"/contacts/custom_log/"_s, stored);
    // A QCoro task runs up to its first suspension when it is called, so the card already shows
    // its sending state on the next line. The task is kept and waited for further down.
    QCoro::Task<void> sending = card->submit();
    auto *spinner = card->addButton()->findChild<QWidget *>(u"addNoteSpinner"_s);
    ASSERT_NE(spinner, nullptr); // in the label's place while the note is sent
    EXPECT_TRUE(spinner->isVisibleTo(card) && card->addButton()->text().isEmpty());
    runTask(std::move(sending));
    EXPECT_FALSE(spinner->isVisibleTo(card));
    EXPECT_EQ(lastBody("POST", u"/contacts/custom_log/"_s).value(u"message"_s).toString(), u"Wants <strong>&lt;a demo&gt;</strong>"_s);
    EXPECT_TRUE(card->editor()->toPlainText().isEmpty());
    // Sending resets the pending style along with the text. Otherwise the next note would begin in
    // bold.
    EXPECT_FALSE(card->runs().bold());
    saveShot(*window, u"f17d"_s, u"contact_profile_small"_s);

    // The add-note page stores its note as a custom log of its contact.
    screen->hide();
    // This local variable hides the fixture's member of the same name to the end of the test. From
    // here "page" means the add-note page, not the desktop profile.
    auto *page = show(new AddNotePage({{u"contactId"_s, 7}}));
    EXPECT_FALSE(page->saveButton()->isEnabled());
    // The outer spaces are dropped and the line break becomes a tag: "  Follow up\nnext week " is
    // sent as "<p>Follow up<br>next week</p>".
    page->editor()->setPlainText(u"  Follow up\nnext week "_s);
    EXPECT_TRUE(page->saveButton()->isEnabled());
    runTask(page->save());
    EXPECT_EQ(lastBody("POST", u"/contacts/custom_log/"_s).value(u"message"_s).toString(), u"<p>Follow up<br>next week</p>"_s);
    EXPECT_EQ(lastBody("POST", u"/contacts/custom_log/"_s).value(u"contact_id"_s).toInteger(), 7);
}

} // namespace

namespace {

// The weight, slant and underline the note field draws at `position`.
struct DrawnRun { int weight = 400; bool italic = false; bool underline = false; };
// Reads the formats laid over the block's layout, which is where the field's styling is looked
// for, and not the document's own character formats. Position counts from the start of the
// document and the ranges from the start of the block, hence the subtraction. Where ranges overlap
// the later one wins; with none, the plain defaults come back.
DrawnRun drawnAt(QPlainTextEdit *field, int position)
{
    const QTextBlock block = field->document()->findBlock(position);
    DrawnRun drawn;
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        const int at = position - block.position();
        if (at >= range.start && at < range.start + range.length)
            drawn = {range.format.fontWeight(), range.format.fontItalic(), range.format.fontUnderline()};
    }
    return drawn;
}

} // namespace

// The note field draws each run as it is typed, and the link dialog sets
// ("OK") and clears ("Remove") the link of the text typed next.
TEST_F(ContactProfileDrawersTest, TheNoteFieldDrawsItsRunsAndItsLinkCanBeRemoved)
{
    page->hide();
    auto *card = show(new AddNoteCard(7));
    card->editor()->setPlainText(u"Plain "_s);
    // A toggle applies to what is added after it. "Plain " covers positions 0 to 5, "bold " 6 to
    // 10 and "all" 11 to 13, so the probes at 1, 7 and 12 each fall inside a different run.
    card->toggle(u"bold"_s);
    card->editor()->setPlainText(u"Plain bold "_s);
    card->toggle(u"italic"_s);
    card->toggle(u"underline"_s);
    card->editor()->setPlainText(u"Plain bold all"_s);
    QCoreApplication::processEvents();
    const struct { int position; DrawnRun drawn; } runs[] = {
        {1, {400, false, false}},   // "Plain "
        {7, {700, false, false}},   // "bold "
        {12, {700, true, true}},    // "all", still pending
    };
    for (const auto &r : runs) {
        const DrawnRun drawn = drawnAt(card->editor(), r.position);
        EXPECT_EQ(drawn.weight, r.drawn.weight) << r.position;
        EXPECT_EQ(drawn.italic, r.drawn.italic) << r.position;
        EXPECT_EQ(drawn.underline, r.drawn.underline) << r.position;
    }
    saveShot(*window, u"f17d"_s, u"contact_note_field_runs"_s);
    // "Add note" stands whole inside its 80 x 35 button.
    QPushButton *add = card->addButton();
    // Polishing applies the style sheet's font and padding. Measured before that, the label and
    // the room for it could be those of an unstyled button.
    add->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(add);
    option.text = add->text();
    // Asks the style for the area left to the contents, so borders and padding are taken off.
    // Comparing the label with the button's full width would let a clipped text pass.
    const QRect room = add->style()->subElementRect(QStyle::SE_PushButtonContents, &option, add);
    EXPECT_LE(QFontMetrics(add->font()).horizontalAdvance(add->text()), room.width());

    // Opens the dialog through the tool button and lets its animation end before looking for it.
    // The result may be null, so both callers check it before use.
    const auto linkDialog = [&] {
        card->toolButton(u"link"_s)->click();
        EXPECT_TRUE(settleAnimations());
        return window->findChild<TemplateLinkDialog *>();
    };
    TemplateLinkDialog *dialog = linkDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->input()->setText(u" https://example.com/demo "_s);
    saveShot(*window, u"f17d"_s, u"contact_note_link_dialog"_s);
    // Finds buttons by their visible text, so changing "OK" or "Remove" on the dialog makes this
    // press nothing and the wait after it fail.
    const auto press = [&](TemplateLinkDialog *d, const QString &text) {
        for (QPushButton *button : d->findChildren<QPushButton *>())
            if (button->text() == text)
                button->click();
    };
    press(dialog, u"OK"_s);
    ASSERT_TRUE(waitUntil([&] { return card->runs().link().has_value(); }));
    EXPECT_EQ(*card->runs().link(), u"https://example.com/demo"_s);
    EXPECT_TRUE(card->toolButton(u"link"_s)->isChecked());
    // Lets the first dialog finish closing. The next search would otherwise be able to find that
    // one in place of the newly opened one.
    ASSERT_TRUE(settleAnimations());

    dialog = linkDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog opens with the link that is set, already trimmed of the spaces typed around it.
    // Removing it must also release the tool button, as checked below.
    EXPECT_EQ(dialog->input()->text(), u"https://example.com/demo"_s);
    press(dialog, u"Remove"_s);
    ASSERT_TRUE(waitUntil([&] { return !card->runs().link().has_value(); }));
    EXPECT_FALSE(card->toolButton(u"link"_s)->isChecked());
}

// Every record profile, on the desktop at 1280 x 720 and on a small screen at
// 400 x 760, and the edit drawers the desktop pages open, read whole: no
// label or button of theirs is cut or faint.
TEST_F(ContactProfileDrawersTest, RecordProfilesAndTheirDrawersReadWhole)
{
    page->hide();
    // The pages are read as an administrator whose role is known, so that the parts which depend
    // on the role are drawn while their labels are measured.
    AccessController &access = AccessController::ensureRegistered();
    access.role.set(UserRole::admin);
    access.roleKnown.set(true);
    SessionCache::userName = u"Ada Admin"_s;
    const QJsonObject performer{{u"id"_s, 1}, {u"name"_s, u"Ada Admin"_s}};
    // One entry is shared by the four kinds of record. The lead's address returns it as a bare
    // list, while the others wrap it in an object under "logs".
    const QJsonArray logs{QJsonObject{{u"action"_s, u"custom_log"_s},
                                      {u"timestamp"_s, u"2024-03-05T10:00:00Z"_s},
                                      {u"extra_info"_s, QJsonObject{{u"custom_log_message"_s, u"Called back about the renewal"_s}}},
                                      {u"performed_by"_s, performer}}};
    backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, logs}}));
    // The long address has hardly a place to break and so tries the width of its column, above all
    // on the small screen. The company below has a text of the same kind in its corporate phone.
    backend.answer("GET", u"/records/5/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 5}, {u"name"_s, u"Asha"_s}, {u"last_name"_s, u"Verma"_s},
                                            {u"email"_s, u"asha.verma.procurement@acme-industrial.example.com"_s},
                                            {u"title"_s, u"Sales Manager"_s}, {u"mobile_phone"_s, u"+919876543210"_s},
                                            {u"company"_s, u"Acme Corp"_s}, {u"country"_s, u"India"_s},
                                            {u"stage"_s, u"QUALIFIED"_s}, {u"created_on"_s, u"2024-03-05T10:15:00Z"_s}}));
    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::json(logs));
    backend.answer("GET", u"/companies/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7}, {u"company_name"_s, u"Blue Harbor Group"_s},
                                            {u"company_phone"_s, u"+447700900123"_s},
                                            {u"corporate_phone"_s, u"partnerships.team@blueharbor-logistics.example.io"_s},
                                            {u"website"_s, u"https://blueharbor.io"_s}, {u"industry"_s, u"Shipping"_s},
                                            {u"company_country"_s, u"United Kingdom"_s}, {u"total_funding"_s, 5000000},
                                            {u"created_on"_s, u"2024-03-05T10:00:00Z"_s}}));
    backend.answer("GET", u"/companies/get_company_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, logs}}));
    backend.answer("GET", u"/deals/7/"_s,
                   Answer::json(QJsonObject{
                       {u"id"_s, 7}, {u"deal_name"_s, u"Big summer deal"_s}, {u"deal_amount"_s, 5000},
                       {u"deal_stage"_s, u"won"_s}, {u"closed_date"_s, u"2025-03-05T00:00:00Z"_s},
                       {u"contact_data"_s, QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Ana"_s}, {u"email"_s, u"ana@acme.example"_s}}}}));
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(QJsonObject{{u"deal_id"_s, 7}, {u"logs"_s, logs}}));
    platform::Locator &locator = platform::Locator::instance();
    // These pointers are kept because the wait for the logs asks the same controllers on each turn
    // of the loop, whichever page is open.
    LeadsController *leads = &locator.findOrPut<LeadsController>([] { return std::make_unique<LeadsController>(); });
    DealsController *deals = &locator.findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
    CompaniesController::findOrPut();

    // Describes one page to open. The widget is built by open when its turn comes, so pages do not
    // load side by side. The casts inside shown rely on being given the widget that the same row's
    // open created.
    struct ProfilePage
    {
        QString name;
        QSize size;
        std::function<QWidget *()> open;
        // The page shows its record.
        std::function<bool(QWidget *)> shown;
    };
    const QSize desktop(1280, 720);
    const QSize small(400, 760);
    const QList<ProfilePage> pages{
        {u"contact_profile"_s, desktop, [] { return new ContactProfileScreenDesktop(7, false); },
         [](QWidget *w) {
             return static_cast<ContactProfileScreenDesktop *>(w)->state() == ContactProfileScreenDesktop::State::columns;
         }},
        {u"contact_profile_small"_s, small, [] { return new ContactProfileScreen({{u"id"_s, 7}}); },
         [](QWidget *w) { return static_cast<ContactProfileScreen *>(w)->state() == ContactProfileScreen::State::Profile; }},
        {u"lead_profile"_s, desktop, [] { return new LeadProfileScreenDesktop(5); },
         [](QWidget *w) {
             return static_cast<LeadProfileScreenDesktop *>(w)->state() == LeadProfileScreenDesktop::State::Data;
         }},
        {u"lead_profile_small"_s, small, [] { return new LeadDetailsScreen({{u"id"_s, 5}}); },
         [](QWidget *w) { return static_cast<LeadDetailsScreen *>(w)->state() == LeadDetailsScreen::State::Profile; }},
        {u"company_profile"_s, desktop, [] { return new CompanyProfileScreenDesktop(7, false); },
         [](QWidget *w) {
             return static_cast<CompanyProfileScreenDesktop *>(w)->state() == CompanyProfileScreenDesktop::State::columns;
         }},
        {u"company_profile_small"_s, small, [] { return new CompanyProfileScreen({{u"id"_s, 7}}); },
         [](QWidget *w) {
             return static_cast<CompanyProfileScreen *>(w)->state() == CompanyProfileScreen::State::profile;
         }},
        {u"deal_profile"_s, desktop, [] { return new DealProfileScreenDesktop(7); },
         [](QWidget *w) { return static_cast<DealProfileScreenDesktop *>(w)->state() == u"deal"_s; }},
        {u"deal_profile_small"_s, small, [] { return new DealDetailScreen({{u"id"_s, 7}}); },
         [](QWidget *w) { return static_cast<DealDetailScreen *>(w)->state() == DealDetailScreen::State::Deal; }},
    };
    // A QPointer turns null by itself when its widget is deleted, so after the deletion at the end
    // of a turn it holds no stale address.
    QPointer<QWidget> current;
    // Settles the window, saves the picture and then checks it, in that order: the picture exists
    // even when the check fails, and it shows the same state that was measured.
    const auto readsWhole = [&](const QString &name) {
        settleAnimations();
        QCoreApplication::processEvents();
        saveShot(*window, u"profiles"_s, name);
        EXPECT_EQ(unreadableParts(*window).join(u"; ").toStdString(), std::string()) << name.toStdString();
    };
    for (const ProfilePage &profile : pages) {
        SCOPED_TRACE(profile.name.toStdString());
        AppLookScope look(*window, profile.size);
        current = show(profile.open());
        ASSERT_TRUE(waitUntil([&] { return profile.shown(current.data()); }));
        // Every log still loading is in: a section that grows afterwards lays
        // its page out again.
        ContactDetailController &contactCtrl = ContactDetailController::findOrPut();
        // The four conditions are checked for each page, whatever its kind. A controller that the
        // page does not use is idle and does not hold up the wait.
        ASSERT_TRUE(waitUntil([&] {
            return !leads->isLoadingLogs() && !deals->isLoadingLogs() && !contactCtrl.isLogsLoading()
                && !contactCtrl.isLoading();
        }));
        readsWhole(profile.name);
        // The desktop pages' edit drawers, each over its page.
        QList<std::pair<QString, std::function<void()>>> drawers;
        // The small screens match none of these casts and are left with an empty list. The details
        // are copied into the lambdas by value, so the drawers do not depend on a record the
        // controller might replace.
        if (auto *contact = qobject_cast<ContactProfileScreenDesktop *>(current.data())) {
            const ContactDetails details = *ContactDetailController::findOrPut().contactDetails();
            drawers = {{u"contact_basic_info_drawer"_s, [=] { showContactBasicInfoEditDrawer(details, contact, [] {}); }},
                       {u"contact_other_info_drawer"_s, [=] { showContactOtherInfoEditDrawer(details, contact, [] {}); }}};
        } else if (auto *company = qobject_cast<CompanyProfileScreenDesktop *>(current.data())) {
            const CompanyDetailsModel details = *CompaniesController::findOrPut().companyDetails();
            drawers = {{u"company_details_drawer"_s, [=] { showCompanyDetailsEditDrawer(details, company, [] {}); }}};
        } else if (auto *deal = qobject_cast<DealProfileScreenDesktop *>(current.data())) {
            drawers = {{u"deal_about_drawer"_s, [=] { deal->openAboutDrawer(); }}};
        }
        for (const auto &[drawer, open] : drawers) {
            open();
            readsWhole(drawer);
            // Takes the drawer away before the next one opens, so that each is measured alone over
            // its page.
            platform::OverlayHost::of(window.get())->closeAllLayers();
            settleAnimations();
        }
        // Deletes the page while the window still has this turn's size. The next turn then starts
        // with an empty place and a controller that no old page is listening to.
        delete current.data();
    }
    // The user name is a static value and would still be set for the tests that run afterwards.
    SessionCache::userName.clear();
}

// Each contact page keeps the field being typed in, its caret and the place
// scrolled to while what it shows is loaded again: the desktop profile's
// note across a reload of the contact, the small profile's note composer
// across a reload of the log, and the company drawer's industry field while
// the option lists arrive (it becomes a picker once the typing leaves it).
// The desktop notes tab keeps its timeline's place when a new entry comes.
TEST_F(ContactProfileDrawersTest, PagesKeepWhatTheUserIsDoingAcrossAReload)
{
    auto &controller = ContactDetailController::findOrPut();
    const auto logEntries = contactNoteLogs;
    // Waits until neither the contact nor its log is loading. Rows call it after starting a
    // reload, so that the comparison is made on the finished page and not halfway through.
    const auto settled = [&] {
        return waitUntil([&] { return !controller.isLoading() && !controller.isLogsLoading(); });
    };
    // Declared outside the rows because the row returns a pointer to the editor inside this tab. A
    // tab owned by the row's lambda would be gone before the comparison used it.
    std::unique_ptr<ActivityLogsTab> smallTab; // a small screen's window of its own
    // A row's make function runs when its turn comes. It prepares the page and returns what to
    // watch, the text to type and the reload to carry out, so the preparations of later rows do
    // not disturb earlier ones.
    const std::vector<KeepsPlaceRow> rows{
        // The Identity section's Edit, clicked as a user does, has the focus
        // when the saved record remakes the section.
        {"desktop profile Identity drawer saved", [&] {
             page->selectTab(contact_profile::ContactTab::overview);
             return KeepsPlace{.page = page, .reload = [&] {
                                   lead_profile::OverviewSection *identity = nullptr;
                                   // Sections are told apart by their titles, and a hidden one
                                   // with the same title is passed over, since a real click needs
                                   // the one on show.
                                   for (auto *section : page->findChildren<lead_profile::OverviewSection *>())
                                       if (section->title() == u"Identity"_s && section->isVisible())
                                           identity = section;
                                   ASSERT_TRUE(identity && identity->editLink());
                                   QTest::mouseClick(identity->editLink(), Qt::LeftButton);
                                   ASSERT_TRUE(settleAnimations());
                                   QWidget *form = window->findChildren<DesktopEditDrawerPanel *>().last()->form();
                                   form->findChild<DrawerTextField *>(u"title"_s)->setText(u"Countess"_s);
                                   // The changed record answers both the save and the loading that
                                   // follows it. If the contact were still served in its old form,
                                   // the wait for the new title would not end.
                                   QJsonObject changed = richContact();
                                   changed.insert(u"title"_s, u"Countess"_s);
                                   backend.answer("PUT", u"/contacts/7/"_s, Answer::json(changed));
                                   backend.answer("GET", u"/contacts/7/"_s, Answer::json(changed));
                                   saveForm(form);
                                   ASSERT_TRUE(waitUntil([&] { return controller.contactDetails()->title == std::optional<QString>(u"Countess"_s); }));
                                   settled();
                               }};
         }},
        // "Show more", pressed inside the experience, draws it again whole.
        {"desktop profile experience shown whole", [&] {
             page->selectTab(contact_profile::ContactTab::overview);
             // No field is typed in here: the click on the toggle is what sets the focus, and it
             // is also what has the section drawn again.
             return KeepsPlace{.page = page, .reload = [&] {
                                   QWidget *experience = page->findChild<QWidget *>(u"experienceSection"_s);
                                   ASSERT_TRUE(experience);
                                   auto *toggle = experience->findChild<QPushButton *>(u"careerToggle"_s);
                                   ASSERT_TRUE(toggle);
                                   QTest::mouseClick(toggle, Qt::LeftButton);
                               }};
         }},
        {"desktop profile note", [&] {
             page->selectTab(contact_profile::ContactTab::notes);
             QJsonObject changed = richContact();
             changed.insert(u"call_status"_s, u"BUSY"_s);
             // The record is captured by value, unlike the rest. It is a local of the surrounding
             // lambda, which has returned by the time the reload runs, so a reference to it would
             // dangle.
             return KeepsPlace{.field = page->noteEditor(), .typed = u"Call back"_s, .reload = [&, changed] {
                                   backend.answer("GET", u"/contacts/7/"_s, Answer::json(changed));
                                   page->_refresh();
                                   // The fixture has no call status, so "BUSY" can come only from
                                   // the new answer. Waiting for it proves that the reload has
                                   // landed before the place is compared.
                                   waitUntil([&] { return controller.contactDetails()->callStatus == u"BUSY"_s; });
                                   settled();
                               }};
         }},
        {"desktop notes timeline", [&] {
             backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::json(logEntries(30)));
             controller.fetchContactLogs(7);
             settled();
             page->selectTab(contact_profile::ContactTab::notes);
             auto *notes = page->findChild<QScrollArea *>(u"contactNotesBody"_s);
             // Thirty entries are there to make the timeline longer than its view. Until the
             // scroll bar has a range there is no place to keep, and the row would prove nothing.
             waitUntil([&] { return notes->verticalScrollBar()->maximum() > 0; });
             return KeepsPlace{.field = page->noteEditor(),
                               .typed = u" today"_s,
                               .reload = [&] {
                                   // One entry more than before, so the timeline is really laid
                                   // out anew and does not merely receive the same list again.
                                   backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::json(logEntries(31)));
                                   controller.fetchContactLogs(7);
                                   settled();
                               }};
         }},
        {"small profile note composer", [&] {
             backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::json(logEntries(12)));
             controller.fetchContactLogs(7);
             settled();
             // The log is loaded before the tab is built, so the composer starts below or beside a
             // settled list. The later answer of 13 entries is then the single change it sees.
             smallTab = std::make_unique<ActivityLogsTab>(7);
             ActivityLogsTab *tab = smallTab.get();
             tab->resize(390, 600);
             tab->show();
             QCoreApplication::processEvents();
             return KeepsPlace{.field = tab->findChild<AddNoteCard *>()->editor(),
                               .typed = u"Wants a demo"_s,
                               .reload = [&] {
                                   backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::json(logEntries(13)));
                                   controller.fetchContactLogs(7);
                                   settled();
                               }};
         }},
        {"company drawer industry", [&] {
             // Removing the controller drops the lists that an earlier drawer loaded. With the new
             // request failing, the industry is offered as a plain text field, the state from
             // which the picker has to take over.
             platform::Locator::instance().remove<ContactEditDropdownsController>();
             backend.answer("GET", u"/contacts/filter-dropdowns/"_s, Answer::detail(500, u"Down"_s));
             QWidget *form = openForm([&] { showAssociatedCompanyAddDrawer(7, page, [] {}); });
             waitUntil([] { return !ContactEditDropdownsController::find().loadingDropdowns(); });
             // The field is looked up as a text field, which it is while there are no options. The
             // landed condition says when the list has arrived, because the field being typed in
             // must not show it by changing.
             return KeepsPlace{.field = form->findChild<DrawerTextField *>(u"industry"_s), .typed = u"Ship"_s, .reload = [&] {
                                   backend.answer("GET", u"/contacts/filter-dropdowns/"_s,
                                                  Answer::json(QJsonObject{{u"industries"_s, QJsonArray{u"Retail"_s}}}));
                                   ContactEditDropdownsController::find().ensureDropdowns();
                                   waitUntil([] { return !ContactEditDropdownsController::find().dropdowns().isEmpty(); });
                               },
                               .landed = [] { return !ContactEditDropdownsController::find().dropdowns().isEmpty(); }};
         }},
    };
    // The order of the rows matters at the end: the company drawer comes last and stays open, and
    // the checks after the loop go on with it.
    for (const KeepsPlaceRow &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(keepsPlace(row.make()));
    }
    // Once the typing leaves the industry field, the loaded list offers its
    // choices, with what was typed as the value.
    QWidget *form = window->findChildren<DesktopEditDrawerPanel *>().last()->form();
    // Moving the focus to another field is what allows the exchange. While the user was typing,
    // replacing the field would have taken the caret away.
    form->findChild<DrawerTextField *>(u"business_name"_s)->editor()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return form->findChild<SearchableDropdownField<QString> *>(u"industry"_s) != nullptr; }));
    EXPECT_EQ(form->findChild<SearchableDropdownField<QString> *>(u"industry"_s)->value(), std::optional<QString>(u"Ship"_s));
    // The picker has taken the text field's place under the same object name, so finding both
    // would mean that the old one had been left behind.
    EXPECT_EQ(form->findChild<DrawerTextField *>(u"industry"_s), nullptr);
}

// The edit drawers and the allocation tab keep the field being typed in,
// its caret and the place scrolled to while they refill: the option lists
// arriving, a refused save showing its messages, a search answered, the
// contact loaded again with one more partner.
TEST_F(ContactProfileDrawersTest, DrawersAndTheAllocationTabKeepWhatTheUserIsDoing)
{
    // The row about the call options looks up the HomeController in the locator, so the home side
    // has to be running before the rows start.
    startHome();
    auto &controller = ContactDetailController::findOrPut();
    const ContactDetails details = *controller.contactDetails();
    // Returns the panel and not its form, unlike openForm, because these rows watch the whole
    // drawer together with the part of it that scrolls.
    const auto drawer = [&](const std::function<void()> &open) {
        open();
        EXPECT_TRUE(settleAnimations());
        return window->findChildren<DesktopEditDrawerPanel *>().last();
    };
    const auto field = [](QWidget *panel, const QString &name) { return panel->findChild<DrawerTextField *>(name); };
    // Gives the usual contact with its partners replaced by the wanted number, with ids from 20
    // up. Asked for 6 and then 7, the two answers differ by one partner at the end.
    const auto partners = [](int count) {
        QJsonArray rows;
        for (int i = 0; i < count; ++i)
            rows.append(QJsonObject{{u"partner_id"_s, 20 + i}, {u"partner_name"_s, u"Partner %1"_s.arg(i)},
                                    {u"email"_s, u"p%1@example.com"_s.arg(i)}});
        QJsonObject contact = richContact();
        contact.insert(u"partner_assignments"_s, rows);
        return contact;
    };
    // Counts the cards that would be seen on the page. Cards that are hidden but not yet deleted
    // are still found by name, and counting them would give too high a number after a refill.
    const auto shownCards = [&] {
        int shown = 0;
        for (QWidget *card : page->findChildren<QWidget *>(u"allocationCard"_s))
            shown += card->isVisibleTo(page) ? 1 : 0;
        return shown;
    };
    const std::vector<KeepsPlaceRow> rows{
        {"basic information drawer, the countries arriving", [&] {
             // Starts from a failed country list, so the drawer is open and in use before the
             // countries exist. The good answer in the reload then arrives in the middle of the
             // typing.
             platform::Locator::instance().remove<ContactEditDropdownsController>();
             backend.answer("GET", u"/country/"_s, Answer::detail(500, u"Down"_s));
             QWidget *panel = drawer([&] { showContactBasicInfoEditDrawer(details, page, [] {}); });
             waitUntil([] { return !ContactEditDropdownsController::find().loadingCountries(); });
             auto *country = panel->findChild<SearchableDropdownField<QString> *>(u"country"_s);
             // The reload captures by reference just what lives as long as the test. The picker, a
             // local of this lambda, is captured by value in the landed condition because the
             // lambda has returned by then.
             return KeepsPlace{.page = panel, .field = field(panel, u"city"_s), .typed = u"Pune"_s, .reload = [&] {
                                   backend.answer("GET", u"/country/"_s,
                                                  Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"India"_s}, {u"dialcode"_s, u"91"_s},
                                                                                      {u"isoalpha2"_s, u"IN"_s}, {u"isoalpha3"_s, u"IND"_s},
                                                                                      {u"enabled"_s, true}}}));
                                   ContactEditDropdownsController::find().ensureCountries();
                                   waitUntil([] { return !ContactEditDropdownsController::find().countries().isEmpty(); });
                               },
                               .at = 1,
                               .landed = [country] { return country->items() == QList<QString>{u"India"_s}; }};
         }},
        {"basic information drawer, a refused save", [&] {
             // The address is left half typed as "ada@", which gets the save refused. The messages
             // then appear around the very field that has the focus, and they change the height of
             // the form.
             QWidget *panel = drawer([&] { showContactBasicInfoEditDrawer(details, page, [] {}); });
             return KeepsPlace{.page = panel, .field = field(panel, u"secondary_email"_s), .typed = u"ada@"_s,
                               .reload = [panel] { saveForm(panel); }, .at = 1};
         }},
        {"other information drawer, the call options arriving", [&] {
             QWidget *panel = drawer([&] { showContactOtherInfoEditDrawer(details, page, [] {}); });
             // The pointer is taken before the options arrive and read again afterwards, so the
             // same picker has to receive its three choices in place.
             auto *status = panel->findChild<SearchableDropdownField<QString> *>(u"call_status"_s);
             return KeepsPlace{.page = panel, .field = field(panel, u"lead_feedback"_s), .typed = u"Keen"_s, .reload = [&] {
                                   backend.answer("GET", u"/contacts/call_status/"_s,
                                                  Answer::json(QJsonArray{callOption(u"CONNECTED"_s, u"Connected"_s, 1),
                                                                          callOption(u"BUSY"_s, u"Busy"_s, 2),
                                                                          callOption(u"LATER"_s, u"Call later"_s, 3)}));
                                   auto &home = platform::Locator::instance().find<HomeController>();
                                   // Runs the fetch to its end before returning, so the options
                                   // have been handed out when the comparison starts.
                                   runTask(home.fetchCallStatusFromApi());
                               },
                               .at = 1,
                               .landed = [status] { return status->items().size() == 3; }};
         }},
        {"social media drawer, a refused save", [&] {
             QWidget *panel = drawer([&] { showContactSocialMediaEditDrawer(details, page, [] {}); });
             return KeepsPlace{.page = panel, .field = field(panel, u"facebook_url"_s), .typed = u"northwind"_s,
                               .reload = [panel] { saveForm(panel); },
                               .scrolls = false};
         }},
        {"partner picker, a search answered", [&] {
             // The first page has 30 rows and later pages none, so scrolling adds nothing. The
             // hyphen tells the two lists apart: without a search the first row is "P0", and after
             // searching for "P" it is "P-0". Without it, rows of the old list would pass for the
             // answer.
             backend.handle("GET", u"/partners/"_s, [](const loopback::RecordedRequest &request) {
                 const QString search = request.queryValue(u"search"_s);
                 return Answer::json(QJsonObject{
                     {u"results"_s, request.queryValue(u"page"_s) == u"1"_s ? partnerPage(search.isEmpty() ? u"P"_s : search + u"-"_s, 30)
                                                                           : QJsonArray{}}});
             });
             QWidget *panel = drawer([&] { showAllocateContactToPartnersDrawer(7, page, [] {}); });
             waitUntil([&] { return panel->findChildren<QCheckBox *>(u"pickerRow"_s).size() == 30; });
             return KeepsPlace{.page = panel, .field = panel->findChild<QLineEdit *>(u"pickerSearch"_s), .typed = u"P"_s,
                               .reload = [panel] {
                                   // There is nothing to start here, since typing in the search
                                   // box already sent the request. The reload just waits until the
                                   // answered rows are on show.
                                   waitUntil([panel] {
                                       const auto shown = panel->findChildren<QCheckBox *>(u"pickerRow"_s);
                                       return shown.size() == 30 && shown.first()->text().startsWith(u"P-"_s);
                                   });
                               }};
         }},
        {"deal picker, a search answered", [&] {
             backend.handle("GET", u"/deals/"_s, [](const loopback::RecordedRequest &request) {
                 const QString search = request.queryValue(u"search"_s);
                 QJsonArray deals;
                 // The page number is part of the loop's condition, so pages after the first come
                 // back empty. The search text stands before the name: "Deal 0" turns into "QDeal
                 // 0" once "Q" has been answered.
                 for (int i = 0; request.queryValue(u"page"_s) == u"1"_s && i < 30; ++i)
                     deals.append(QJsonObject{{u"id"_s, 300 + i}, {u"deal_name"_s, search + u"Deal %1"_s.arg(i)}});
                 return Answer::json(QJsonObject{{u"count"_s, deals.size()}, {u"results"_s, deals}});
             });
             QWidget *panel = drawer([&] { showAssociateDealDrawer(7, page, [] {}); });
             waitUntil([&] { return panel->findChildren<QRadioButton *>(u"pickerRow"_s).size() == 30; });
             return KeepsPlace{.page = panel, .field = panel->findChild<QLineEdit *>(u"pickerSearch"_s), .typed = u"Q"_s,
                               .reload = [panel] {
                                   waitUntil([panel] {
                                       const auto names = panel->findChildren<ElidedLabel *>(u"pickerDealName"_s);
                                       return names.size() == 30 && names.first()->text().startsWith(u"QDeal"_s);
                                   });
                               }};
         }},
        {"the columns read from their foot, the contact loaded again", [&] {
             page->selectTab(contact_profile::ContactTab::overview);
             // The lower window makes the columns longer than the view, so there is a foot to
             // scroll to before the contact is loaded again.
             window->resize(1280, 560);
             QCoreApplication::processEvents();
             return KeepsPlace{.page = page,
                               .reload = [&] {
                                   QJsonObject changed = richContact();
                                   changed.insert(u"call_status"_s, u"BUSY"_s);
                                   // The city is missing from the fixture, so seeing it in the
                                   // controller's record marks the moment when the new answer has
                                   // been taken in.
                                   changed.insert(u"city"_s, u"Pune"_s);
                                   backend.answer("GET", u"/contacts/7/"_s, Answer::json(changed));
                                   page->_refresh();
                                   EXPECT_TRUE(waitUntil([&] { return controller.contactDetails()->city == u"Pune"_s; }));
                                   waitUntil([&] { return !controller.isLoading() && !controller.isLogsLoading(); });
                               },
                               .at = 1};
         }},
        {"allocation tab, one more partner", [&] {
             page->selectTab(contact_profile::ContactTab::allocation);
             backend.answer("GET", u"/contacts/7/"_s, Answer::json(partners(6)));
             // The page has to be showing the six partners before its place is noted. The reload
             // then differs by the seventh card alone.
             page->_refresh();
             EXPECT_TRUE(waitUntil([&] { return !controller.isLoading() && shownCards() == 6; }));
             return KeepsPlace{.page = page, .reload = [&] {
                                   backend.answer("GET", u"/contacts/7/"_s, Answer::json(partners(7)));
                                   page->_refresh();
                                   EXPECT_TRUE(waitUntil([&] { return !controller.isLoading() && shownCards() == 7; }));
                               }};
         }},
    };
    for (const KeepsPlaceRow &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(keepsPlace(row.make()));
        // Closes the row's drawer, so that the next row finds its own panel as the last one and
        // starts over a bare page.
        closeLayers();
    }
}

// A tick in the partner picker leaves its row as it was, with the focus on
// it; only its mark changes. A further page adds its rows below the others.
TEST_F(ContactProfileDrawersTest, ThePartnerPickerKeepsItsRowsAcrossATickAndAFurtherPage)
{
    // Twenty rows fill a page of the size the picker asks for, so it has reason to ask for
    // another. The second page is empty, which makes the list of rows directly comparable before
    // and after.
    backend.handle("GET", u"/partners/"_s, [](const loopback::RecordedRequest &request) {
        const int pageNo = request.queryValue(u"page"_s).toInt();
        return Answer::json(QJsonObject{{u"results"_s, pageNo == 1 ? partnerPage(u"P"_s, 20) : QJsonArray{}}});
    });
    QWidget *form = openForm([&] { showAllocateContactToPartnersDrawer(7, page, [] {}); });
    ASSERT_TRUE(waitUntil([&] { return form->findChildren<QCheckBox *>(u"pickerRow"_s).size() == 20; }));
    const QList<QCheckBox *> rows = form->findChildren<QCheckBox *>(u"pickerRow"_s);
    // Qt reports a focus widget only in the active window, so the window is made active before the
    // focus is set and checked.
    QApplication::setActiveWindow(window.get());
    rows[1]->setFocus();
    QTest::keyClick(rows[1], Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return form->findChild<QAbstractButton *>(u"assignButton"_s)->isEnabled(); }));
    // Compares the pointers and not the texts: a list rebuilt with equal names would look the same
    // but would have lost the focus and the widget the user was on.
    EXPECT_EQ(form->findChildren<QCheckBox *>(u"pickerRow"_s), rows);
    EXPECT_TRUE(rows[1]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), rows[1]);

    auto *scroll = form->findChild<QScrollArea *>();
    // Reaching the foot of the list is what asks for the next page, so the second request is
    // awaited next.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_TRUE(waitUntil([&] { return requestsTo(u"/partners/"_s).size() == 2; }));
    // The request has been recorded, but its answer has still to be drawn. An empty page leaves no
    // visible sign to wait for, so a short fixed time is given.
    QTest::qWait(50);
    EXPECT_EQ(form->findChildren<QCheckBox *>(u"pickerRow"_s), rows);
    EXPECT_EQ(QApplication::focusWidget(), rows[1]);
}

// The page's controller gone while the unassign question is open (a
// sign-out, say): the answer then reaches no freed controller and sends
// nothing.
TEST_F(ContactProfileDrawersTest, AnUnassignConfirmedAfterItsControllerWentSendsNothing)
{
    page->selectTab(contact_profile::ContactTab::allocation);
    QCoreApplication::processEvents();
    const auto unassign = page->findChildren<QPushButton *>(u"unassignPartner"_s);
    ASSERT_FALSE(unassign.isEmpty());
    // Clicks the first card, whose partner has an id and whose button is therefore enabled. This
    // opens the question and does not yet send anything.
    unassign[0]->click();
    ASSERT_TRUE(settleAnimations());
    QWidget *dialog = window->findChild<QWidget *>(u"unassignPartnerDialog"_s);
    ASSERT_NE(dialog, nullptr);
    // The controller goes while the dialog stays. Delivering the deferred deletions straight after
    // makes sure that objects dropped with it are really gone before the answer is given.
    platform::Locator::instance().remove<ContactDetailController>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog->findChild<QPushButton *>(u"delete"_s)->click();
    ASSERT_TRUE(settleAnimations());
    // An answer that still led to a request might send it some event loop turns later. A few turns
    // are run so that the check for no request does not come too early.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(requestsTo(u"/records/unassign_partners_from_contact/"_s).isEmpty());
}
