// The small-screen contact profile: its value rules, the bodies its sheets
// send, the more menu acting on the open contact alone and the read-only
// master profile, against the loopback backend.

#include "app/lists/panels/circular_avatars.h"
#include "tests/app/contact_screens/screens_fixture.h"
#include "tests/support/stored_fixture.h"
#include "tests/support/form_fields.h"
#include "tests/support/shown_icons.h"
#include "tests/support/screen_shots.h"
#include "app/lists/table/dt_load_error.h"

#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contact_screens/profile/mobile/contact_mobile_rules.h"
#include "app/contact_screens/profile/mobile/contact_profile_screen.h"
#include "app/contact_screens/profile/mobile/contact_profile_sheets.h"
#include "app/contact_screens/profile/mobile/contact_profile_tabs.h"
#include "app/contact_screens/contact_dialogs.h"
#include "app/contact_screens/contact_list_tile.h"
#include "app/ui_kit/widgets/priority_dropdown.h"
#include "app/contacts/contact_detail_controller.h"
#include "platform/overlay/overlay_host.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/deals/mobile/add_deal_screen.h"
#include "app/core/session_cache.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "tests/support/test_clock.h"
#include "tests/support/keeps_place.h"
#include "app/contact_screens/profile/mobile/contact_profile_mobile.h"
#include "tests/support/countries.h"

#include "app/lists/table/dt_section_failure.h"

#include <QTextDocument>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Builds a contact whose stored values are deliberately untidy, so the rule tests can tell tidied
// values from values handed on as stored. Keys in extra are applied last and replace the defaults
// of the same name.
ContactDetails mobileContact(const QJsonObject &extra = {})
{
    // The e-mail has capitals and outer blanks, the names start in lower case, the phone has no
    // country code and updated_at is empty. Several expectations below rest on exactly these
    // flaws, so tidying a value here would make those checks pass without testing anything.
    QJsonObject json{{u"id"_s, 7},
                     {u"name"_s, u"ada"_s},
                     {u"last_name"_s, u"lovelace"_s},
                     {u"email"_s, u" Ada@Example.com "_s},
                     {u"corporate_phone"_s, u"9820011223"_s},
                     {u"person_linkedin_url"_s, u"https://www.linkedin.com/in/ada"_s},
                     {u"facebook_url"_s, u"https://facebook.com/ada"_s},
                     {u"call_status"_s, u"CONNECTED"_s},
                     {u"age"_s, u"31"_s},
                     {u"source"_s, u"Website"_s},
                     {u"created_on"_s, u"2024-02-01T09:30:00Z"_s},
                     {u"updated_at"_s, u""_s}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return ContactDetails::fromJson(StoredRecord::fromAnswer(json));
}

// Returns the body's keys, comma-joined, in the order they stand in the sent bytes. QJsonObject
// hands its keys back sorted by name, so the object alone cannot show the order and the raw text
// has to be searched as well.
QString mobileProfileKeys(const platform::OrderedJsonObject &body)
{
    const QJsonObject object = QJsonDocument::fromJson(JsonBody(body).bytes()).object();
    QStringList keys;
    const QByteArray text = JsonBody(body).bytes();
    for (const QString &key : object.keys())
        keys.append(key);
    // Keys are ordered by where their quoted form first occurs in the text. The quotes matter:
    // "name" is not found inside "last_name", because an underscore and not a quote stands before
    // it there. A string value spelled exactly like a later key would be found first and give a
    // wrong order, so test values must avoid that.
    std::sort(keys.begin(), keys.end(), [&](const QString &a, const QString &b) {
        return text.indexOf(('"' + a + '"').toUtf8()) < text.indexOf(('"' + b + '"').toUtf8());
    });
    return keys.join(u',');
}

TEST(ContactMobileRulesTest, DayLabelsFollowTheFixedToday)
{
    // The day is passed in rather than read from the clock, so the labels hold whenever the test
    // runs. The fourth stamp shows why the zone counts: 01:00 at +05:30 on 7 March is 19:30 UTC on
    // 6 March, which reads as yesterday.
    const QDate today(2025, 3, 7);
    const struct {
        QString stamp, label;
    } cases[] = {{u"2025-03-07T10:00:00"_s, u"TODAY"_s},
                 {u"2025-03-06T23:59:00"_s, u"YESTERDAY"_s},
                 {u"2025-03-04T08:00:00"_s, u"MAR 04, 2025"_s},
                 {u"2025-03-07T01:00:00+05:30"_s, u"YESTERDAY"_s}, // its UTC date
                 {u"not a date"_s, u""_s}};
    // The last case gives an empty label for text that is no date. The log tab relies on this,
    // because it still has to list an entry whose stamp cannot be parsed.
    for (const auto &c : cases)
        EXPECT_EQ(contact_mobile::logDayLabel(c.stamp, today), c.label) << c.stamp.toStdString();
}

// Pins the pure header and deal-line rules without building a widget. The header's height is a
// lookup over four flags, and the deal line joins a rounded amount and a stage label.
TEST(ContactMobileRulesTest, HeaderHeightsAndDealLines)
{
    // phone, e-mail, meeting, call info → height
    const struct {
        // The heights do not add up flag by flag, so each row has to be pinned by itself. With
        // e-mail and meeting set, adding call info lowers the height from 320 to 270, while with
        // no other flag it raises it from 224 to 240.
        bool phone, email, meeting, call;
        int height;
    } heights[] = {{true, false, false, true, 326}, {true, true, true, false, 320}, {false, true, true, true, 270},
                   {false, true, true, false, 320}, {false, true, false, true, 288}, {false, true, false, false, 268},
                   {false, false, false, true, 240}, {false, false, false, false, 224}};
    for (const auto &h : heights)
        EXPECT_EQ(contact_mobile::headerHeight(h.phone, h.email, h.meeting, h.call), h.height);

    DropdownOptionModel won;
    won.value = u"closed_won"_s;
    won.label = u"Closed Won"_s;
    AssociatedDeal deal;
    deal.dealAmount = 1234567.6;
    deal.dealStage = u"closed_won"_s;
    // The amount is rounded to whole dollars and grouped by thousands, so 1234567.6 becomes
    // $1,234,568. The stage closed_won is looked up among the options and shown by its label.
    EXPECT_EQ(contact_mobile::dealSubtitle(deal, {won}), u"$1,234,568 • Closed Won"_s);
    // A stage that matches none of the options falls back to its stored value, so the line still
    // says something when the options do not cover it.
    deal.dealStage = u"lost"_s;
    deal.dealAmount = 999;
    EXPECT_EQ(contact_mobile::dealSubtitle(deal, {won}), u"$999 • lost"_s);
    // A deal with nothing filled in gives an empty line, with no zero amount and no stray
    // separator.
    EXPECT_EQ(contact_mobile::dealSubtitle(AssociatedDeal{}, {won}), QString());

    const ContactDetails contact = mobileContact();
    // The empty updated_at reads "Not Available" instead of leaving a gap, while the created stamp
    // is cut down to its date.
    EXPECT_EQ(contact_mobile::datesLine(contact), u"Updated Not Available • Created 01 Feb 2024"_s);
    // The header shows tidied values: the e-mail trimmed and in lower case, the names with capital
    // first letters. This is for display alone, since the social media body further down sends the
    // same names as stored.
    const auto values = contact_mobile::headerValues(contact);
    EXPECT_EQ(values.email, u"ada@example.com"_s);
    EXPECT_EQ(values.fullName, u"Ada Lovelace"_s);
}

// Follows one set of typed values through the save body: names split, key order kept, and the
// phone handled differently depending on whether it is marked as edited. The validation messages
// and the removal of a pasted dial code are checked after that.
TEST(ContactMobileRulesTest, BasicInfoSaveRules)
{
    const ContactDetails stored = mobileContact();
    // These members are filled by position and nearly all are strings, so reordering the struct
    // would still compile and quietly shift the values into other fields.
    contact_mobile::SmallBasicInfoValues values{u"  Ada   King  Lovelace "_s, u" CTO "_s, u"Lead"_s,   u"ada@example.com"_s,
                                                u"India"_s, u"KA"_s, u"Bengaluru"_s, u"9820011223"_s, u"91"_s, u" +1 555 "_s};
    // corporate_phone is left out on purpose. The body still carries it, and the checks below show
    // that its value then comes from the stored record and not from the dial code and number in
    // the form.
    edit_body::EditedKeys edited{u"name"_s,    u"title"_s, u"seniority"_s, u"email"_s, u"other_phone"_s,
                                 u"country"_s, u"state"_s, u"city"_s};
    const platform::OrderedJsonObject body = contact_mobile::smallBasicInfoBody(values, stored, edited).body();
    // Marking name as edited brings last_name along, because the form has one field for both. The
    // order of the keys is part of the expectation, not just which keys are present.
    EXPECT_EQ(mobileProfileKeys(body), u"name,last_name,title,seniority,email,corporate_phone,other_phone,country,state,city"_s);
    const QJsonObject json = QJsonDocument::fromJson(JsonBody(body).bytes()).object();
    // Names split at runs of blanks: no empty word stands in last_name.
    EXPECT_EQ(json.value(u"name"_s).toString(), u"Ada"_s);
    // The first word becomes the name and the remaining words are joined with single blanks: "
    // Ada   King  Lovelace " gives "Ada" and "King Lovelace".
    EXPECT_EQ(json.value(u"last_name"_s).toString(), u"King Lovelace"_s);
    // A stored number without a code, left as it was, goes back as stored.
    EXPECT_EQ(json.value(u"corporate_phone"_s).toString(), u"9820011223"_s);
    // Once the key is marked, the number is composed from the form: code 91 and 9820099999 give
    // +919820099999. Changing the value without the mark would not be enough, since the mark
    // decides which source is used.
    values.phone = u"9820099999"_s;
    edited.mark(u"corporate_phone"_s);
    EXPECT_EQ(QJsonDocument::fromJson(JsonBody(contact_mobile::smallBasicInfoBody(values, stored, edited).body()).bytes())
                  .object().value(u"corporate_phone"_s).toString(),
              u"+919820099999"_s);

    // Each row breaks one rule and keeps the other two inputs valid, so the message can come from
    // that rule alone. An absent code is nullopt, which is a different case from an empty phone,
    // and "a@b" fails because its domain has no dot.
    const struct {
        QString phone;
        std::optional<QString> code;
        QString email, error, key;
    } checks[] = {{u""_s, u"91"_s, u"a@b.co"_s, u"Please enter phone number"_s, u"corporate_phone"_s},
                  {u"9820011223"_s, std::nullopt, u"a@b.co"_s, u"Please select country code"_s, u"corporate_phone"_s},
                  {u"98200"_s, u"91"_s, u"a@b.co"_s, u"Please enter a valid 10-digit phone number"_s, u"corporate_phone"_s},
                  {u"9820011223"_s, u"91"_s, u"a@b"_s, u"Please enter a valid email"_s, u"email"_s}};
    for (const auto &c : checks) {
        // A fresh copy for each row keeps one row's bad value from leaking into the next. The
        // errors are looked up by body key, so the message must also land on the right field.
        contact_mobile::SmallBasicInfoValues v = values;
        v.phone = c.phone;
        v.dialCode = c.code;
        v.email = c.email;
        EXPECT_EQ(contact_mobile::smallBasicInfoErrors(v).value(c.key), c.error) << c.error.toStdString();
    }

    // Only a pasted "+code" comes off; digits that merely equal it stay.
    EXPECT_EQ(contact_mobile::stripPastedDialCode(u"+919820011223"_s, u"91"_s), u"9820011223"_s);
    // This is a ten-digit number that happens to begin with 91. Without a plus it counts as the
    // number itself, and cutting it would leave eight digits.
    EXPECT_EQ(contact_mobile::stripPastedDialCode(u"9198200112"_s, u"91"_s), u"9198200112"_s);
    // A code with nothing behind it is left alone, since removing it would leave an empty field.
    EXPECT_EQ(contact_mobile::stripPastedDialCode(u"+91"_s, u"91"_s), u"+91"_s);
}

// The social media body carries the names and the e-mail beside the links, although only links
// were edited. The links themselves are completed, kept or emptied, and the neighbouring link
// helpers are checked with them.
TEST(ContactMobileRulesTest, SocialBodySendsTheStoredNamesAndClearsAnEmptiedLink)
{
    const ContactDetails contact = mobileContact();
    const platform::OrderedJsonObject body =
        contact_profile::socialMediaBody(contact, u"HTTPS://www.linkedin.com/in/ada"_s, u""_s, u"x.com/ada"_s,
                                         {u"person_linkedin_url"_s, u"facebook_url"_s, u"twitter_url"_s})
            .body();
    // The emptied facebook_url has to stay in the body. Leaving the key out would say nothing
    // about the link, while an empty string tells the server to clear it.
    EXPECT_EQ(mobileProfileKeys(body), u"name,last_name,email,person_linkedin_url,facebook_url,twitter_url"_s);
    const QJsonObject json = QJsonDocument::fromJson(JsonBody(body).bytes()).object();
    EXPECT_EQ(json.value(u"name"_s).toString(), u"ada"_s);
    EXPECT_EQ(json.value(u"last_name"_s).toString(), u"lovelace"_s);
    EXPECT_EQ(json.value(u"person_linkedin_url"_s).toString(), u"HTTPS://www.linkedin.com/in/ada"_s);
    EXPECT_EQ(json.value(u"facebook_url"_s).toString(), u""_s);
    EXPECT_EQ(json.value(u"twitter_url"_s).toString(), u"https://x.com/ada"_s);
    EXPECT_TRUE(contact_profile::linkedinLinkError(u"WWW.LINKEDIN.COM/in/ada"_s).has_value());
    // An explicit http link is opened as it stands and not raised to https. The prefix is added
    // just where no scheme was given.
    EXPECT_EQ(contact_mobile::linkToOpen(u"http://a.com"_s), u"http://a.com"_s);
    EXPECT_EQ(contact_mobile::linkToOpen(u"a.com"_s), u"https://a.com"_s);
}

// Common ground for the widget tests: a phone-sized window, default answers for contact 7, and
// helpers to open pages, find sheets and read back sent bodies. A test changes the server's
// behaviour by registering another answer for the same method and path, which then serves the
// requests that follow.
class ContactMobileProfileTest : public ContactScreensTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the window and the backend used on the next
        // lines belong to it.
        ContactScreensTest::SetUp();
        // Narrow enough for the small-screen layout. The delete confirmation is later measured
        // against this window, so widening it would weaken that check.
        window->resize(420, 860);
        putQuietCountries().countries.assignAll({u"India"_s, u"Germany"_s});
        backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
        // One log entry with HTML in its message, so that the notes tab has tags and a line break
        // to turn into plain words. The path names no contact, so this answer serves the log of
        // whichever contact is asked for.
        backend.answer("GET", u"/contacts/get_contact_logs/"_s,
                       Answer::json(QJsonObject{{u"logs"_s, QJsonArray{QJsonObject{{u"action"_s, u"custom_log"_s},
                                                                                   {u"timestamp"_s, u"2025-03-07T10:00:00"_s},
                                                                                   {u"extra_info"_s, QJsonObject{{u"custom_log_message"_s, u"<p>Follow up<br>next week</p>"_s}}},
                                                                                   {u"performed_by"_s, QJsonObject{{u"name"_s, u"Sam"_s}}}}}}}));
        backend.answer("GET", u"/contacts/7/"_s, Answer::json(mobileJson()));
        // A save is answered with nothing but the id. A test that expects saved values to show up
        // afterwards registers its own fuller answers for both the PUT and the GET.
        backend.answer("PUT", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}));
    }

    // The tidy counterpart of mobileContact, with a phone that carries its code. Absent keys
    // matter as much as present ones: the exact bodies expected below hold no title or city
    // because none is stored here. It is static, so lambdas that capture nothing can call it too.
    static QJsonObject mobileJson()
    {
        return QJsonObject{{u"id"_s, 7},
                           {u"name"_s, u"Ada"_s},
                           {u"last_name"_s, u"Lovelace"_s},
                           {u"email"_s, u"ada@example.com"_s},
                           {u"corporate_phone"_s, u"+919820011223"_s},
                           {u"person_linkedin_url"_s, u"https://www.linkedin.com/in/ada"_s},
                           {u"call_status"_s, u"CONNECTED"_s},
                           {u"age"_s, u"31"_s}};
    }

    // Gives the newest body sent to this method and path as an object. With no matching request
    // the result is an empty object, so a comparison with expected content fails instead of
    // crashing. An empty body looks the same as none, so tests that expect nothing to be sent
    // count requests instead.
    QJsonObject lastBody(const char *method, const QString &path) const
    {
        // Walks back from the end because several sheets write to the same path within one test.
        // The index is signed, so with no requests it starts at -1 and the loop is skipped.
        for (qsizetype i = backend.requests().size() - 1; i >= 0; --i) {
            const auto &request = backend.requests()[i];
            if (request.method == method && request.path == path)
                return QJsonDocument::fromJson(request.body).object();
        }
        return {};
    }

    // The same search, but with the bytes untouched. Tests that compare whole bodies need this,
    // since parsing into a QJsonObject would lose the order of the keys.
    QByteArray lastRawBody(const char *method, const QString &path) const
    {
        for (qsizetype i = backend.requests().size() - 1; i >= 0; --i) {
            const auto &request = backend.requests()[i];
            if (request.method == method && request.path == path)
                return request.body;
        }
        return {};
    }

    // Waits for the opening animation, then returns the newest sheet of the given type in the
    // window, or null when there is none, which callers assert on before use.
    template <class Sheet>
    Sheet *openedSheet()
    {
        EXPECT_TRUE(settleAnimations());
        // A sheet that was closed may still be a child of the window for a while, so the last
        // match is taken rather than the first.
        const auto sheets = window->findChildren<Sheet *>();
        return sheets.isEmpty() ? nullptr : sheets.last();
    }

    // Saves a picture of the window once it has come to rest. It also carries out pending
    // deletions, so a pointer to a widget already marked for deletion must not be used after this
    // call.
    void grabAs(const QString &name)
    {
        settleAnimations();
        // One round of events can post further layout work or deletions, hence several turns.
        // Deferred deletions are sent explicitly because processEvents alone does not carry out
        // those posted outside a running event loop.
        for (int turn = 0; turn < 4; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        saveShot(*window, u"f17e"_s, name);
    }

    // Shows a profile and waits until its contact is there. The log loads separately and may still
    // be on its way, so a test that reads entries has to wait for them itself. Pages that are
    // meant to fail are shown directly, since this wait would run out for them.
    ContactProfileScreen *openProfile(const QVariantMap &args)
    {
        auto *screen = show(new ContactProfileScreen(args));
        EXPECT_TRUE(waitUntil([&] { return screen->state() == ContactProfileScreen::State::Profile; }));
        return screen;
    }
};

// Walks through the three tabs of an ordinary contact in one go: the header's actions and height,
// the folding additional information, the header shrinking on scroll, the empty allocation and the
// log's HTML.
TEST_F(ContactMobileProfileTest, TabsShowTheContactAndTheLog)
{
    startHome();
    auto *screen = openProfile({{u"id"_s, 7}});
    EXPECT_EQ(screen->tabTitles(), (QStringList{u"Overview"_s, u"Allocation"_s, u"Notes"_s}));
    // The meeting action can appear after the profile itself, so the full list is compared only
    // once it is there. Comparing at once could catch the row with three buttons.
    ASSERT_TRUE(waitUntil([&] { return screen->actionNames().contains(u"meeting"_s); }));
    EXPECT_EQ(screen->actionNames(), (QStringList{u"call"_s, u"email"_s, u"whatsapp"_s, u"meeting"_s}));
    EXPECT_EQ(screen->headerHeight(), 326);
    ASSERT_NE(screen->moreMenu(), nullptr);
    grabAs(u"overview"_s);
    // The arrow is checked on both sides of the change, so a fixed icon could not pass. Leaving
    // the section open also makes the tab longer, which the scrolling below needs.
    EXPECT_TRUE(test_support::findIcon(screen->overviewTab()->additionalInfo(), u"arrow_down"_s));
    screen->overviewTab()->additionalInfo()->setExpanded(true);
    EXPECT_TRUE(test_support::findIcon(screen->overviewTab()->additionalInfo(), u"arrow_up"_s));
    EXPECT_EQ(screen->overviewTab()->additionalInfo()->groupTitles(), (QStringList{u"Call Activity"_s, u"Personal Info"_s}));
    // The stored value shows as its option's label in the option's colour.
    QCoreApplication::processEvents();
    const auto statuses = screen->overviewTab()->additionalInfo()->findChildren<QLabel *>(u"callStatusValue"_s);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last()->text(), u"Connected"_s);
    EXPECT_TRUE(statuses.last()->styleSheet().contains(u"#2e7d32"_s));
    grabAs(u"overview_additional"_s);
    // Scrolling the tab folds the header down to its bar.
    screen->overviewTab()->scrollArea()->verticalScrollBar()->setValue(400);
    QCoreApplication::processEvents();
    EXPECT_LT(screen->findChild<CollapsingHeader *>()->height(), screen->headerHeight());
    grabAs(u"overview_scrolled"_s);
    screen->overviewTab()->scrollArea()->verticalScrollBar()->setValue(0);
    screen->selectTab(1);
    QCoreApplication::processEvents();
    // The record has no associated_deals, so the section is there but has no rows.
    EXPECT_EQ(screen->allocationTab()->rows(u"Deals"_s).size(), 0);
    grabAs(u"allocation"_s);
    screen->selectTab(2);
    ASSERT_TRUE(waitUntil([&] { return !screen->logsTab()->dayLabels().isEmpty(); }));
    const auto items = screen->logsTab()->findChildren<ContactLogItem *>();
    ASSERT_FALSE(items.isEmpty());
    // A note the app wrote as HTML reads as its words, not its tags.
    EXPECT_TRUE(items.first()->sentenceHtml().contains(u"<p>Follow up<br>next week</p>"_s));
    // The entry keeps its HTML, so the visible words have to be read from the view's document. The
    // br turns into a line break there, and simplified() folds it into a single blank.
    auto *sentence = items.first()->findChild<AppHtmlView *>(u"logSentence"_s);
    ASSERT_NE(sentence, nullptr);
    EXPECT_EQ(sentence->document()->toPlainText().simplified(), u"Follow up next week"_s);
    // The lists' pale letter avatar, 18 in radius.
    auto *avatar = items.first()->findChild<CircularCommonWidget *>(u"logAvatar"_s);
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->shows(), CircularCommonWidget::Shows::Letter);
    for (const QString &icon : {u"underline"_s, u"list_numbers"_s, u"link"_s})
        EXPECT_TRUE(test_support::findIcon(screen->logsTab(), icon)) << icon.toStdString();
    grabAs(u"notes"_s);
}

// A reload after a sheet saved keeps what the user is looking at: the
// header with its buttons, the cards whose values did not change, the open
// additional information, the overview's scroll position, the log's entries
// and the allocation rows; the changed card shows its new value.
TEST_F(ContactMobileProfileTest, AReloadKeepsTheTabsTheirScrollAndTheUnchangedCards)
{
    startHome();
    auto &controller = ContactDetailController::findOrPut();
    auto *screen = openProfile({{u"id"_s, 7}});
    // Both loads must be finished before widgets are remembered. A log answer arriving later could
    // replace entries whose pointers are compared at the end.
    ASSERT_TRUE(waitUntil([&] { return !controller.isLogsLoading() && !controller.isLoading(); }));
    ContactOverviewTab *overview = screen->overviewTab();
    overview->additionalInfo()->setExpanded(true);
    settleAnimations();
    QCoreApplication::processEvents();
    QScrollBar *bar = overview->scrollArea()->verticalScrollBar();
    // The content must be able to scroll beyond 60 first. Otherwise the bar would cut the value
    // down, and the later check for 60 would fail for a reason that has nothing to do with the
    // reload.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 60; })) << bar->maximum();
    bar->setValue(60);
    // From here on widgets are remembered by address. Finding the same pointers after the reload
    // shows they were kept, where comparing texts would also accept widgets that were torn down
    // and built again.
    QWidget *header = screen->findChild<QWidget *>(u"contactHeader"_s);
    const auto card = [&](const QString &name) { return overview->findChild<QWidget *>(name); };
    QWidget *social = card(u"card_SocialMedia"_s);
    ASSERT_NE(social, nullptr);
    const QList<ContactLogItem *> logItems = screen->logsTab()->findChildren<ContactLogItem *>();
    ASSERT_FALSE(logItems.isEmpty());
    QWidget *allocation = screen->allocationTab()->scrollArea()->widget();

    QJsonObject changed = mobileJson();
    changed.insert(u"city"_s, u"London"_s);
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(changed));
    overview->refreshAfterEdit();
    // The wait for the new city comes first because the loading flags may still be false right
    // after the refresh is asked for. Waiting on the flags alone could end before the reload has
    // started.
    ASSERT_TRUE(waitUntil([&] { return controller.contactDetails() && controller.contactDetails()->city == u"London"_s; }));
    ASSERT_TRUE(waitUntil([&] { return !controller.isLogsLoading() && !controller.isLoading(); }));
    QCoreApplication::processEvents();

    EXPECT_EQ(screen->findChild<QWidget *>(u"contactHeader"_s), header);
    EXPECT_EQ(card(u"card_SocialMedia"_s), social);
    EXPECT_TRUE(overview->additionalInfo()->isExpanded());
    EXPECT_EQ(bar->value(), 60);
    EXPECT_EQ(screen->logsTab()->findChildren<ContactLogItem *>(), logItems);
    EXPECT_EQ(screen->allocationTab()->scrollArea()->widget(), allocation);
    QStringList values;
    // The changed card is searched by its label texts and not by pointer, since this card is
    // allowed to be rebuilt.
    for (const QLabel *label : card(u"card_BasicInformation"_s)->findChildren<QLabel *>())
        values << label->text();
    EXPECT_TRUE(values.contains(u"London"_s)) << values.join(u'|').toStdString();
}

// Each tab of the small profile, and each edit sheet over it, keeps the
// field being typed in, its caret and the place scrolled to while it
// refills: the contact loaded again with a changed value, the log with one
// more entry, the call options arriving, a refused save showing its
// messages.
TEST_F(ContactMobileProfileTest, TheTabsAndTheEditSheetsKeepWhatTheUserIsDoing)
{
    HomeController &home = startHome();
    auto &controller = ContactDetailController::findOrPut();
    // Makes a contact with numbered deals, long enough to scroll. The first deals are the same for
    // every count, so going from 10 to 11 adds one row at the end and leaves the others as they
    // were.
    const auto withDeals = [](int count) {
        QJsonObject contact = mobileJson();
        QJsonArray deals;
        for (int i = 0; i < count; ++i)
            deals.append(QJsonObject{{u"id"_s, 60 + i}, {u"deal_name"_s, u"Deal %1"_s.arg(i)}, {u"deal_amount"_s, 100 * i}});
        contact.insert(u"associated_deals"_s, deals);
        return contact;
    };
    const auto logs = contactNoteLogs;
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(withDeals(10)));
    backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::json(logs(12)));
    auto *screen = openProfile({{u"id"_s, 7}});
    const auto settled = [&] { waitUntil([&] { return !controller.isLoading() && !controller.isLogsLoading(); }); };
    settled();
    const ContactDetails contact = ContactDetails::fromJson(StoredRecord::fromAnswer(mobileJson()));
    // Each row builds its page when the loop below calls make, not while this list is filled. The
    // rows therefore run in order on shared state: the first three use one profile screen, and a
    // backend answer registered by one row still holds for the rows after it.
    const std::vector<KeepsPlaceRow> rows{
        {"overview tab, the contact loaded again", [&] {
             screen->selectTab(0);
             screen->overviewTab()->additionalInfo()->setExpanded(true);
             settleAnimations();
             return KeepsPlace{.page = screen, .reload = [&] {
                                   QJsonObject changed = withDeals(10);
                                   changed.insert(u"city"_s, u"London"_s);
                                   backend.answer("GET", u"/contacts/7/"_s, Answer::json(changed));
                                   screen->overviewTab()->refreshAfterEdit();
                                   waitUntil([&] { return controller.contactDetails()->city == u"London"_s; });
                                   settled();
                               }};
         }},
        {"allocation tab, one more deal", [&] {
             screen->selectTab(1);
             settleAnimations();
             return KeepsPlace{.page = screen, .reload = [&] {
                                   backend.answer("GET", u"/contacts/7/"_s, Answer::json(withDeals(11)));
                                   runTask(controller.reloadShown(7));
                                   settled();
                               }};
         }},
        {"notes tab, one more entry", [&] {
             screen->selectTab(2);
             settleAnimations();
             return KeepsPlace{.page = screen,
                               .field = screen->logsTab()->findChild<AddNoteCard *>()->editor(),
                               .typed = u"Wants a demo"_s,
                               .reload = [&] {
                                   backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::json(logs(13)));
                                   controller.fetchContactLogs(7);
                                   settled();
                               }};
         }},
        {"social media sheet, a refused save", [&] {
             // Saves are still answered with success at this point, so the refusal has to come
             // from the sheet's own check of "ada", which is no link.
             [[maybe_unused]] auto opening = ContactSocialMediaBottomSheet::show(contact, window.get(), [] {});
             auto *sheet = openedSheet<ContactSocialMediaBottomSheet>();
             return KeepsPlace{.page = sheet, .field = sheet->field(u"facebook_url"_s), .typed = u"ada"_s,
                               .reload = [sheet] { sheet->save(); }, .scrolls = false};
         }},
        {"basic information sheet, a refused save", [&] {
             [[maybe_unused]] auto opening = ContactBasicInfoBottomSheet::show(contact, window.get(), [] {});
             auto *sheet = openedSheet<ContactBasicInfoBottomSheet>();
             // The emptied name is what makes the save fail. The caret is then put into the city
             // field, so the message appears away from the field being typed in.
             retype(sheet->field(u"name"_s), QString());
             return KeepsPlace{.page = sheet, .field = sheet->field(u"city"_s), .typed = u"Pune"_s,
                               .reload = [sheet] { sheet->save(); }, .at = 1};
         }},
        {"call activity sheet, the call options arriving", [&] {
             [[maybe_unused]] auto opening = CallActivityEditSheet::show(contact, window.get(), [] {});
             auto *sheet = openedSheet<CallActivityEditSheet>();
             // The option for CONNECTED arrives under the new label "Reached". The landed check
             // looks for that label, so the field and caret are judged after the dropdown has
             // really been refilled.
             return KeepsPlace{.page = sheet, .field = sheet->field(u"remark"_s), .typed = u"Call back"_s,
                               .reload = [&] {
                                   backend.answer("GET", u"/contacts/call_status/"_s,
                                                  Answer::json(QJsonArray{callOption(u"CONNECTED"_s, u"Reached"_s, 1)}));
                                   runTask(home.fetchCallStatusFromApi());
                               },
                               .scrolls = false,
                               .landed = [sheet] { return sheet->statusDropdown()->shownLabel() == u"Reached"_s; }};
         }},
        {"lead insights sheet, a refused save", [&] {
             // From here on saving contact 7 is refused by the server. The personal information
             // row after this one relies on the same answer, so moving it further up would let its
             // save succeed.
             backend.answer("PUT", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"detail"_s, u"no"_s}}, 400));
             [[maybe_unused]] auto opening = LeadInsightsEditSheet::show(contact, window.get(), [] {});
             auto *sheet = openedSheet<LeadInsightsEditSheet>();
             return KeepsPlace{.field = sheet->field(u"lead_feedback"_s), .typed = u"Keen"_s,
                               .reload = [sheet] { runTask(sheet->save()); }, .scrolls = false};
         }},
        {"personal information sheet, a refused save", [&] {
             [[maybe_unused]] auto opening = PersonalInfoEditSheet::show(contact, window.get(), [] {});
             auto *sheet = openedSheet<PersonalInfoEditSheet>();
             return KeepsPlace{.field = sheet->field(u"highest_qualification"_s), .typed = u"MSc"_s,
                               .reload = [sheet] { runTask(sheet->save()); }, .scrolls = false};
         }},
    };
    for (const KeepsPlaceRow &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(keepsPlace(row.make()));
        // Takes the row's sheet away so that the next row starts with nothing lying over the
        // window.
        closeLayers();
    }
}

// Drives the log tab without a profile around it, from a log fetched beforehand. It covers the
// grouping by day, the name shown for the signed-in user, and a stamp that is no date.
TEST_F(ContactMobileProfileTest, TheLogTabGroupsEntriesByTheDayOfTheClock)
{
    // Fixes the present at noon on 7 March 2025. The tab takes today from the clock, so without
    // this the entries would stop being today's and yesterday's.
    TestClock clock(QDateTime(QDate(2025, 3, 7), QTime(12, 0)));
    SessionCache::userName = u" SAM "_s;
    QJsonArray logs;
    // Five entries give four groups, as the first two share a day. "soon" cannot be parsed and
    // ends up under an empty label, but the entry is still listed.
    for (const QString &stamp : {u"2025-03-07T10:00:00"_s, u"2025-03-07T09:00:00"_s, u"2025-03-06T23:59:00"_s,
                                 u"2025-03-04T08:00:00"_s, u"soon"_s}) {
        logs.append(QJsonObject{{u"action"_s, u"contact_updated"_s},
                                {u"timestamp"_s, stamp},
                                {u"performed_by"_s, QJsonObject{{u"name"_s, stamp == u"soon"_s ? u"Kim"_s : u"sam"_s}}}});
    }
    backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, logs}}));
    auto &controller = ContactDetailController::findOrPut();
    runTask(controller.fetchContactLogs(7));
    auto *tab = show(new ActivityLogsTab(7));
    EXPECT_EQ(tab->dayLabels(), (QStringList{u"TODAY"_s, u"YESTERDAY"_s, u"MAR 04, 2025"_s, u""_s}));
    const auto items = tab->findChildren<ContactLogItem *>();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items.first()->actorText(), u"You"_s); // the signed-in user, whatever the case
    EXPECT_EQ(items.last()->actorText(), u"Kim"_s);
    // With no time to format, the entry shows the raw stamp rather than nothing.
    EXPECT_EQ(items.last()->findChild<QLabel *>(u"logTime"_s)->text(), u"soon"_s);

    // Setting the value is enough to refill the tab, with no request involved. A log that loaded
    // but is empty shows the "no activity" notice, which is a different state from a log that
    // failed to load.
    controller.contactLogs.set(ContactLogsResponse{});
    EXPECT_TRUE(tab->dayLabels().isEmpty());
    EXPECT_NE(tab->findChild<QWidget *>(u"noActivity"_s), nullptr);
    // The user name is static and outlives the test. Left set, entries by Sam in later tests would
    // read "You".
    SessionCache::userName.clear();
}

// The shared controller keeps the last log it read; a failed load of the
// next contact must not show that log under the new name.
TEST_F(ContactMobileProfileTest, AFailedLogLoadShowsNoneOfThePreviousContactsEntries)
{
    startHome();
    auto &controller = ContactDetailController::findOrPut();
    auto *first = openProfile({{u"id"_s, 7}});
    first->selectTab(2);
    ASSERT_TRUE(waitUntil([&] { return !first->logsTab()->findChildren<ContactLogItem *>().isEmpty(); }));
    EXPECT_FALSE(first->overviewTab()->findChildren<ContactLogItem *>().isEmpty());
    delete first; // the page is left; the controller keeps its log

    QJsonObject other = mobileJson();
    // The record has to carry its own id, because the controller's log is shown only on the
    // profile of the contact it belongs to.
    other.insert(u"id"_s, 8);
    backend.answer("GET", u"/contacts/8/"_s, Answer::json(other));
    // The log path is the same for every contact, so this replaces the good answer that the first
    // page received.
    backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::detail(500, u"boom"_s));
    auto *second = openProfile({{u"id"_s, 8}});
    // The error text is part of the condition because "not loading" is also true before the
    // request has started.
    ASSERT_TRUE(waitUntil([&] { return !controller.isLogsLoading() && !controller.logsErrorMessage().isEmpty(); }));
    ASSERT_TRUE(controller.contactLogs()); // still contact 7's, which is not 8's to show
    EXPECT_TRUE(second->overviewTab()->findChildren<ContactLogItem *>().isEmpty());
    // The failure with Retry in the activity's place, never "no activity".
    EXPECT_NE(second->overviewTab()->findChild<DtSectionFailure *>(u"contactLogsFailure"_s), nullptr);
    second->selectTab(2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(second->logsTab()->findChildren<ContactLogItem *>().isEmpty());
    EXPECT_EQ(second->logsTab()->findChild<QWidget *>(u"noActivity"_s), nullptr);
    auto *failure = second->logsTab()->findChild<DtSectionFailure *>(u"contactLogsFailure"_s);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->reason(), u"boom"_s);
    grabAs(u"notes_after_a_failed_log_load"_s);

    // Retry loads contact 8's own log, which then shows.
    backend.answer("GET", u"/contacts/get_contact_logs/"_s,
                   Answer::json(QJsonObject{{u"logs"_s, QJsonArray{QJsonObject{{u"action"_s, u"contact_created"_s},
                                                                               {u"timestamp"_s, u"2025-03-08T10:00:00"_s},
                                                                               {u"performed_by"_s, QJsonObject{{u"name"_s, u"Cy"_s}}}}}}}));
    failure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return second->logsTab()->findChildren<ContactLogItem *>().size() == 1; }));
    EXPECT_EQ(second->logsTab()->findChild<DtSectionFailure *>(u"contactLogsFailure"_s), nullptr);
}

// A profile opened over another (a contact's company, then one of its
// contacts) has the shared controller to itself: the covered page asks for
// its contact again only once it is in front again.
TEST_F(ContactMobileProfileTest, ACoveredProfileLeavesTheControllerToThePageInFront)
{
    startHome();
    auto *first = openProfile({{u"id"_s, 7}});
    QJsonObject other = mobileJson();
    other.insert(u"id"_s, 8);
    backend.answer("GET", u"/contacts/8/"_s, Answer::json(other));
    // The count is taken after the first page has loaded, so the checks below measure just the
    // requests made from here on.
    const qsizetype firstLoads = backend.countOf("GET", u"/contacts/7/"_s);

    first->hide(); // as the router hides a page under the one it opens
    auto *second = openProfile({{u"id"_s, 8}});
    // No condition can be awaited for something that must not happen. These turns give the hidden
    // page the chance to send a request, so that the unchanged count means something.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(backend.countOf("GET", u"/contacts/7/"_s), firstLoads);
    EXPECT_EQ(backend.countOf("GET", u"/contacts/8/"_s), 1);
    EXPECT_EQ(second->state(), ContactProfileScreen::State::Profile);
    EXPECT_EQ(ContactDetailController::findOrPut().contactDetails()->id, 8);

    // Back in front, it loads its own contact once and shows it.
    delete second;
    first->show();
    ASSERT_TRUE(waitUntil([&] { return ContactDetailController::findOrPut().contactDetails()->id == 7
                                       && first->state() == ContactProfileScreen::State::Profile; }));
    // Exactly one more load: coming back to the front must refresh the page, but not ask twice.
    EXPECT_EQ(backend.countOf("GET", u"/contacts/7/"_s), firstLoads + 1);
}

// An edit saved on a covered profile reloads nothing over the contact of the
// page in front: that page keeps its record and its log.
TEST_F(ContactMobileProfileTest, AnEditOnACoveredProfileReloadsNothingOverThePageInFront)
{
    startHome();
    auto &controller = ContactDetailController::findOrPut();
    const auto settled = [&] { return !controller.isLoading() && !controller.isLogsLoading(); };
    auto *first = openProfile({{u"id"_s, 7}});
    ASSERT_TRUE(waitUntil(settled));
    QJsonObject other = mobileJson();
    other.insert(u"id"_s, 8);
    backend.answer("GET", u"/contacts/8/"_s, Answer::json(other));
    // Three entries, where the default log has one, so the size alone tells whether the front
    // page's log was replaced.
    backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::json(contactNoteLogs(3)));
    first->hide(); // as the router hides a page under the one it opens
    auto *second = openProfile({{u"id"_s, 8}});
    ASSERT_TRUE(waitUntil([&] { return second->state() == ContactProfileScreen::State::Profile && settled(); }));
    ASSERT_EQ(controller.logsOf(8).size(), 3);
    const qsizetype loads = backend.countOf("GET", u"/contacts/7/"_s);

    first->overviewTab()->refreshAfterEdit(); // a sheet of the covered page saved
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // When the answers sent equal the requests received, nothing is on its way any more. Only then
    // does the unchanged count below prove that no reload was made for the covered contact.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size() && settled(); }));
    EXPECT_EQ(backend.countOf("GET", u"/contacts/7/"_s), loads);
    EXPECT_EQ(second->state(), ContactProfileScreen::State::Profile);
    EXPECT_EQ(controller.contactDetails()->id, 8);
    EXPECT_EQ(controller.logsOf(8).size(), 3) << "the page in front keeps its log";
}

// Uses the allocation tab on its own, built straight from a record. Assigning, linking and
// removing are called as tasks, and each is judged by the body it sent and the message it showed.
TEST_F(ContactMobileProfileTest, AllocationChangesGoThroughTheController)
{
    startHome();
    backend.answer("PUT", u"/contacts/bulk_assign_partners/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    backend.answer("PUT", u"/records/unassign_partners_from_contact/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    QJsonObject json = mobileJson();
    // This assignment has no business name, so its row reads "N/A" instead of disappearing from
    // the list.
    json.insert(u"partner_assignments"_s, QJsonArray{QJsonObject{{u"id"_s, 11}}});
    json.insert(u"associated_deals"_s,
                QJsonArray{QJsonObject{{u"id"_s, 3}, {u"deal_name"_s, u"Pilot"_s}, {u"deal_amount"_s, 1234567.6}}});
    auto *tab = show(new AllocationTab(ContactDetails::fromJson(StoredRecord::fromAnswer(json)), 7));
    EXPECT_EQ(tab->rows(u"Partners"_s), (QList<std::pair<QString, QString>>{{u"N/A"_s, u""_s}}));
    EXPECT_EQ(tab->rows(u"Deals"_s), (QList<std::pair<QString, QString>>{{u"Pilot"_s, u"$1,234,568"_s}}));
    EXPECT_TRUE(tab->rows(u"Company"_s).isEmpty());
    EXPECT_TRUE(test_support::findIcon(tab->findChild<QWidget *>(u"allocationRow"_s), u"arrow_right_small"_s));
    EXPECT_TRUE(test_support::findIcon(tab, u"plus"_s)); // each section's add action
    grabAs(u"allocation_tab"_s);

    runTask(tab->assignPartners({100, 101, 102}));
    // One contact is sent as a list of one, since the endpoint assigns in bulk. The number in the
    // message counts the partners, not the contacts.
    EXPECT_EQ(lastBody("PUT", u"/contacts/bulk_assign_partners/"_s),
              (QJsonObject{{u"contact_ids"_s, QJsonArray{7}}, {u"partners_id"_s, QJsonArray{100, 101, 102}}}));
    EXPECT_TRUE(toastTexts().contains(u"3 partner(s) assigned successfully"_s));
    runTask(tab->associateCompany({})); // nothing picked: nothing sent
    EXPECT_TRUE(requestsTo(u"/contacts/assign_company/"_s).isEmpty());
    // A refused link is told, not dropped in silence.
    backend.answer("PUT", u"/contacts/assign_company/"_s, Answer::json(QJsonObject{{u"message"_s, u"Company locked"_s}}, 400));
    runTask(tab->associateCompany({5}));
    EXPECT_TRUE(toastTexts().contains(u"Company locked"_s));
    // The removal wraps its ids in a "data" object, unlike the assignment above, so the
    // expectation looks one level deeper.
    runTask(tab->removePartner(11));
    EXPECT_EQ(lastBody("PUT", u"/records/unassign_partners_from_contact/"_s).value(u"data"_s).toObject(),
              (QJsonObject{{u"id__in"_s, QJsonArray{7}}, {u"partner_id"_s, 11}}));
}

// An assignment row names its partner under "partner_id" beside its own
// "id", as the sample backend sends it: Add Deals and Remove association
// hand on the partner, never the row's id, and a company picked by a text
// id links that company.
TEST_F(ContactMobileProfileTest, AllocationHandsOnThePartnerAndThePickedIds)
{
    startHome();
    backend.answer("PUT", u"/records/unassign_partners_from_contact/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    backend.answer("PUT", u"/contacts/assign_company/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    // The id comes as text and is too large for 32 bits. The picker has to find its row by the
    // numeric value, and the link request at the end must send it as a whole number.
    backend.answer("GET", u"/companies/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, u"4200000000042"_s},
                                                                                  {u"company_name"_s, u"Acme"_s}}}}}));
    QJsonObject json = mobileJson();
    // The row's own id 900 and the partner's id 11 differ on purpose, so handing on the wrong one
    // cannot go unnoticed.
    json.insert(u"partner_assignments"_s,
                QJsonArray{QJsonObject{{u"id"_s, 900}, {u"partner_id"_s, 11}, {u"business_name"_s, u"Acme Partners"_s}}});
    auto *tab = show(new AllocationTab(ContactDetails::fromJson(StoredRecord::fromAnswer(json)), 7));
    // Finds a button by name among those visible now. Hidden widgets may carry the same name, and
    // clicking one of them would test nothing. The result is null when none is visible.
    const auto button = [&](const QString &name) {
        QPushButton *found = nullptr;
        for (QPushButton *b : window->findChildren<QPushButton *>(name))
            if (b->isVisible())
                found = b;
        return found;
    };

    ASSERT_NE(button(u"add_AddDeals"_s), nullptr);
    button(u"add_AddDeals"_s)->click();
    ASSERT_TRUE(settleAnimations());
    auto *addDeal = openedSheet<AddDealScreen>();
    ASSERT_NE(addDeal, nullptr);
    EXPECT_EQ(addDeal->partnerId(), std::optional<qint64>(11));
    if (auto *host = platform::OverlayHost::of(window.get()))
        host->closeTopLayer();
    ASSERT_TRUE(settleAnimations());

    QPushButton *row = nullptr;
    // The rows share one object name, so the right one is picked by the title property it carries.
    for (QPushButton *b : tab->findChildren<QPushButton *>(u"allocationRow"_s))
        if (b->property("title").toString() == u"Acme Partners"_s)
            row = b;
    ASSERT_NE(row, nullptr);
    row->click();
    ASSERT_TRUE(settleAnimations());
    ASSERT_NE(button(u"removeAssociation"_s), nullptr);
    button(u"removeAssociation"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !requestsTo(u"/records/unassign_partners_from_contact/"_s).isEmpty(); }));
    EXPECT_EQ(lastBody("PUT", u"/records/unassign_partners_from_contact/"_s).value(u"data"_s).toObject(),
              (QJsonObject{{u"id__in"_s, QJsonArray{7}}, {u"partner_id"_s, 11}}));
    ASSERT_TRUE(settleAnimations());

    ASSERT_NE(button(u"add_AssociateCompany"_s), nullptr);
    button(u"add_AssociateCompany"_s)->click();
    UnifiedPickerBottomSheet *picker = nullptr;
    // The sheet is looked up again on every try, because it may not be open yet at the first one.
    // The condition then also waits for the companies to load, since there is no row to click
    // before that.
    ASSERT_TRUE(waitUntil([&] {
        picker = openedSheet<UnifiedPickerBottomSheet>();
        return picker && !picker->isLoading() && !picker->loadedLabels().isEmpty();
    }));
    ASSERT_NE(picker->rowFor(4200000000042), nullptr);
    picker->rowFor(4200000000042)->click();
    picker->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !requestsTo(u"/contacts/assign_company/"_s).isEmpty(); }));
    EXPECT_EQ(lastBody("PUT", u"/contacts/assign_company/"_s).value(u"companies_id"_s).toArray(),
              (QJsonArray{qint64(4200000000042)}));
}

// Opens the sheets one after another on the same contact and compares the exact bytes they send.
// The counter runs on through the whole test: each successful save adds one, and the refused save
// at the end must leave it at 3.
TEST_F(ContactMobileProfileTest, SheetsSendTheirBodies)
{
    startHome();
    const ContactDetails contact = ContactDetails::fromJson(StoredRecord::fromAnswer(mobileJson()));
    int saved = 0;
    const auto onSaved = [&saved] { ++saved; };

    // Social links open with the contact's own; an emptied one is sent as "".
    [[maybe_unused]] auto social = ContactSocialMediaBottomSheet::show(contact, window.get(), onSaved);
    auto *sheet = openedSheet<ContactSocialMediaBottomSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->field(u"person_linkedin_url"_s)->text(), u"https://www.linkedin.com/in/ada"_s);
    grabAs(u"sheet_social"_s);
    retype(sheet->field(u"person_linkedin_url"_s), u""_s);
    retype(sheet->field(u"facebook_url"_s), u"HTTPS://facebook.com/ada"_s);
    sheet->save();
    ASSERT_TRUE(waitUntil([&] { return saved == 1; }));
    // twitter_url is missing because it is neither stored nor edited, while the emptied LinkedIn
    // link stays in as an empty string. The names and the e-mail go along untouched.
    EXPECT_EQ(QString::fromUtf8(lastRawBody("PUT", u"/contacts/7/"_s)),
              uR"({"name":"Ada","last_name":"Lovelace","email":"ada@example.com","person_linkedin_url":"","facebook_url":"HTTPS://facebook.com/ada"})"_s);

    // Basic information: the stored "+91…" splits into its code and number.
    [[maybe_unused]] auto basic = ContactBasicInfoBottomSheet::show(contact, window.get(), onSaved);
    auto *info = openedSheet<ContactBasicInfoBottomSheet>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->dialCode(), u"91"_s);
    EXPECT_EQ(info->phoneField()->text(), u"9820011223"_s);
    // A pasted "+91…" loses its code; typed digits equal to it stay.
    auto *line = info->phoneField()->phoneInput()->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    line->clear();
    // insert puts the whole text in with one change, as pasting does, while keyClicks further down
    // sends one character at a time. The field has to tell the two apart: the pasted code goes,
    // along with the blanks, and the typed 91 stays.
    line->insert(u"+91 98200 11223"_s);
    EXPECT_EQ(info->phoneField()->text(), u"9820011223"_s);
    line->clear();
    QTest::keyClicks(line, u"9198200112"_s);
    EXPECT_EQ(info->phoneField()->text(), u"9198200112"_s);
    // Puts the stored number back after the paste checks, so the body below is expected to hold
    // the original phone.
    retype(info->phoneField(), u"9820011223"_s);
    info->chooseCountry(u"Germany"_s); // a known country brings its dial code
    EXPECT_EQ(info->dialCode(), u"49"_s);
    // Going back to India restores code 91 and leaves a country chosen, which is why the body
    // below contains one although the record had none.
    info->chooseCountry(u"India"_s);
    grabAs(u"sheet_basic"_s);
    // The field holds the full name, so retyping it replaces the last name too: Lovelace gives way
    // to King, and the double blank leaves no empty word.
    retype(info->field(u"name"_s), u"Ada  King"_s);
    info->save();
    ASSERT_TRUE(waitUntil([&] { return saved == 2; }));
    EXPECT_EQ(QString::fromUtf8(lastRawBody("PUT", u"/contacts/7/"_s)),
              uR"({"name":"Ada","last_name":"King","email":"ada@example.com","corporate_phone":"+919820011223","country":"India"})"_s);

    // The two record sheets send what was edited, trimmed, and what the
    // record holds as stored; a refusal keeps the sheet.
    [[maybe_unused]] auto personal = PersonalInfoEditSheet::show(contact, window.get(), onSaved);
    auto *person = openedSheet<PersonalInfoEditSheet>();
    ASSERT_NE(person, nullptr);
    grabAs(u"sheet_personal"_s);
    retype(person->field(u"age"_s), u"32 "_s);
    // This sheet's save is a task that can be run to its end, so the counter is checked directly.
    // The two sheets above start their save and return, which is why they need a wait.
    runTask(person->save());
    EXPECT_EQ(saved, 3);
    EXPECT_EQ(QString::fromUtf8(lastRawBody("PUT", u"/contacts/7/"_s)), uR"({"age":"32"})"_s);
    backend.answer("PUT", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"detail"_s, u"no"_s}}, 400));
    [[maybe_unused]] auto insights = LeadInsightsEditSheet::show(contact, window.get(), onSaved);
    auto *lead = openedSheet<LeadInsightsEditSheet>();
    ASSERT_NE(lead, nullptr);
    grabAs(u"sheet_insights"_s);
    runTask(lead->save());
    // Nothing was touched, so the body is an empty object, but the request is still sent. That
    // lets the server's refusal reach this sheet.
    EXPECT_EQ(QString::fromUtf8(lastRawBody("PUT", u"/contacts/7/"_s)), uR"({})"_s);
    EXPECT_EQ(saved, 3);
    EXPECT_TRUE(lead->isShown());
    EXPECT_TRUE(toastTexts().contains(u"Failed to update"_s));
}

// Each sheet that edits the contact saves one touched field and sends every
// other key it sends as the contact stores it.
TEST_F(ContactMobileProfileTest, EachSheetSendsWhatItDidNotTouchAsStored)
{
    startHome();
    using namespace stored_fixture;
    QJsonObject own = mobileJson();
    // The record mixes awkward stored forms: a null, an empty string and values from the shared
    // fixture. An untouched field has to go back in the same form, so turning null into an empty
    // string would already fail.
    own.insert(u"city"_s, padded());
    own.insert(u"title"_s, QJsonValue::Null);
    own.insert(u"facebook_url"_s, u""_s);
    own.insert(u"other_phone"_s, phoneWithoutPlus());
    own.insert(u"country"_s, u"India"_s); // the sheet asks for one
    const QJsonObject contact = record(own);
    const ContactDetails details = ContactDetails::fromJson(StoredRecord::fromAnswer(contact));
    int saved = 0;
    const auto onSaved = [&saved] { ++saved; };
    // Reads the newest save each time it is called. It expects at least one request, so it is used
    // only after a save has gone through.
    const auto lastPut = [&] { return backend.requestsTo("PUT", u"/contacts/7/"_s).last(); };

    [[maybe_unused]] auto basic = ContactBasicInfoBottomSheet::show(details, window.get(), onSaved);
    auto *info = openedSheet<ContactBasicInfoBottomSheet>();
    ASSERT_NE(info, nullptr);
    retype(info->field(u"state"_s), u"Goa"_s);
    info->save();
    ASSERT_TRUE(waitUntil([&] { return saved == 1; }));
    // The last argument names the one field that may differ from the record. Whatever else the
    // sheet sent is compared with the stored contact.
    EXPECT_TRUE(sentPartKeepsStored(lastPut(), contact, {{u"state"_s, u"Goa"_s}})) << "basic information";

    [[maybe_unused]] auto social = ContactSocialMediaBottomSheet::show(details, window.get(), onSaved);
    auto *links = openedSheet<ContactSocialMediaBottomSheet>();
    ASSERT_NE(links, nullptr);
    retype(links->field(u"facebook_url"_s), u"https://facebook.com/ada"_s);
    links->save();
    ASSERT_TRUE(waitUntil([&] { return saved == 2; }));
    EXPECT_TRUE(sentPartKeepsStored(lastPut(), contact, {{u"facebook_url"_s, u"https://facebook.com/ada"_s}}))
        << "social media";

    [[maybe_unused]] auto personal = PersonalInfoEditSheet::show(details, window.get(), onSaved);
    auto *person = openedSheet<PersonalInfoEditSheet>();
    ASSERT_NE(person, nullptr);
    retype(person->field(u"age"_s), u"32"_s);
    runTask(person->save());
    EXPECT_TRUE(sentPartKeepsStored(lastPut(), contact, {{u"age"_s, u"32"_s}})) << "personal information";
}

// A country picked for the contact shows its code beside the phone, but the
// stored phone the user did not touch goes back with its own code.
TEST_F(ContactMobileProfileTest, ACountryPickLeavesTheUntouchedPhoneAsStored)
{
    startHome();
    QJsonObject record = mobileJson();
    // A number with code 1, so that the pick of India below disagrees with it. Building the phone
    // from the code shown beside it would turn it into a +91 number.
    record.insert(u"corporate_phone"_s, u"+15550001111"_s);
    const ContactDetails contact = ContactDetails::fromJson(StoredRecord::fromAnswer(record));
    int saved = 0;
    [[maybe_unused]] auto basic = ContactBasicInfoBottomSheet::show(contact, window.get(), [&saved] { ++saved; });
    auto *info = openedSheet<ContactBasicInfoBottomSheet>();
    ASSERT_NE(info, nullptr);
    info->chooseCountry(u"India"_s);
    EXPECT_EQ(info->dialCode(), u"91"_s);
    info->save();
    ASSERT_TRUE(waitUntil([&] { return saved == 1; }));
    const QJsonObject body = lastBody("PUT", u"/contacts/7/"_s);
    EXPECT_EQ(body.value(u"country"_s), u"India"_s);
    EXPECT_EQ(body.value(u"corporate_phone"_s), u"+15550001111"_s);
}

// The sheet serves two endpoints, one for the status and one for the remark, and each is called
// only when its own part changed. A save with no change counts as a success and still reports
// back.
TEST_F(ContactMobileProfileTest, CallActivitySendsOnlyWhatChanged)
{
    startHome();
    backend.answer("PUT", u"/contacts/update_call_status/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    backend.answer("PUT", u"/contacts/update_remarks/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    const ContactDetails contact = ContactDetails::fromJson(StoredRecord::fromAnswer(mobileJson()));
    int saved = 0;
    [[maybe_unused]] auto opening = CallActivityEditSheet::show(contact, window.get(), [&saved] { ++saved; });
    auto *sheet = openedSheet<CallActivityEditSheet>();
    ASSERT_NE(sheet, nullptr);
    grabAs(u"sheet_call_activity"_s);
    runTask(sheet->save()); // the same status, no remark: nothing to send
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(requestsTo(u"/contacts/update_call_status/"_s).isEmpty());
    EXPECT_TRUE(requestsTo(u"/contacts/update_remarks/"_s).isEmpty());

    // A new sheet is opened for the second half, because the first one has finished with its save.
    [[maybe_unused]] auto again = CallActivityEditSheet::show(contact, window.get(), [&saved] { ++saved; });
    sheet = openedSheet<CallActivityEditSheet>();
    ASSERT_NE(sheet, nullptr);
    runTask(sheet->statusDropdown()->choose(u"BUSY"_s));
    QTest::keyClicks(sheet->field(u"remark"_s)->editor(), u" call back "_s); // typed: an edit
    runTask(sheet->save());
    // The status goes out with the contact's id as a number, and the remark is trimmed from " call
    // back " to "call back".
    EXPECT_EQ(lastBody("PUT", u"/contacts/update_call_status/"_s),
              (QJsonObject{{u"contact_id"_s, 7}, {u"call_status"_s, u"BUSY"_s}}));
    EXPECT_EQ(lastBody("PUT", u"/contacts/update_remarks/"_s).value(u"remark"_s).toString(), u"call back"_s);
}

// The delete and move requests take lists of ids, just as the contact lists' bulk actions do. The
// test makes sure the profile's menu sends its own contact alone and leaves the selection in the
// lists as it was.
TEST_F(ContactMobileProfileTest, TheMenuActsOnThisContactAlone)
{
    HomeController &home = startHome();
    // Two other contacts are selected beforehand. If the menu read the shared selection, the
    // requests would carry 1 and 2 instead of 7.
    home.selectedContactIds.assignAll({1, 2});
    backend.answer("DELETE", u"/contacts/bulk_delete/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    auto *screen = openProfile({{u"id"_s, 7}});
    // The task is only started here, since it waits for the answer to its dialog. Running it to
    // the end at this point would never return, so that happens after the button has been clicked.
    auto deleting = screen->deleteContact();
    ASSERT_TRUE(settleAnimations());
    QWidget *dialog = window->findChildren<QWidget *>(u"contactDeleteConfirm"_s).value(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel *>(u"text"_s)->text(), ContactDialogs::deleteText(1));
    grabAs(u"menu_delete"_s);
    // The confirmation fits the small window: both of its buttons stand
    // whole inside the panel that shows it, and the panel inside the window.
    QWidget *panel = dialog->parentWidget();
    ASSERT_NE(panel, nullptr);
    // Positions are relative to each widget's parent, so the panel's corner is mapped into the
    // window before the rectangles are compared. The buttons are mapped into the panel in the same
    // way.
    EXPECT_TRUE(window->rect().contains(QRect(panel->mapTo(window.get(), QPoint()), panel->size())));
    for (const char *name : {"cancel", "delete"}) {
        auto *button = dialog->findChild<QPushButton *>(QString::fromLatin1(name));
        EXPECT_TRUE(panel->rect().contains(QRect(button->mapTo(panel, QPoint()), button->size()))) << name;
    }
    dialog->findChild<QPushButton *>(u"delete"_s)->click();
    runTask(std::move(deleting));
    EXPECT_EQ(lastBody("DELETE", u"/contacts/bulk_delete/"_s).value(u"id__in"_s).toArray(), QJsonArray{7});
    EXPECT_EQ(home.selectedContactIds(), (QList<qint64>{1, 2}));

    // Moving to the leads takes this contact alone, and the lists keep theirs.
    backend.answer("POST", u"/contacts/move_to_leads/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    auto *again = openProfile({{u"id"_s, 7}});
    auto moving = again->moveToLeads();
    ASSERT_TRUE(settleAnimations());
    QWidget *ask = window->findChildren<QWidget *>(u"contactMoveConfirm"_s).value(0);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->findChild<QLabel *>(u"text"_s)->text(), ContactDialogs::moveText(1));
    // The confirming button of the move dialog is named "delete" as well, so this click agrees to
    // the move.
    ask->findChild<QPushButton *>(u"delete"_s)->click();
    runTask(std::move(moving));
    EXPECT_EQ(lastBody("POST", u"/contacts/move_to_leads/"_s).value(u"contact_ids"_s).toArray(), QJsonArray{7});
    EXPECT_EQ(home.selectedContactIds(), (QList<qint64>{1, 2}));

    // Edit contact: the overview sheet opens on its basic section.
    [[maybe_unused]] auto editing = EditContactOverviewSheet::show(7, window.get(), home, ContactDetails::fromJson(StoredRecord::fromAnswer(mobileJson())));
    auto *overview = openedSheet<EditContactOverviewSheet>();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(home.expandedOverviewSection(), u"basic"_s);
    EXPECT_TRUE(overview->shownCaptions().contains(u"Source"_s)); // shown even when empty
    EXPECT_FALSE(overview->shownCaptions().contains(u"Seniority"_s));
    grabAs(u"sheet_edit_overview"_s);
    QAbstractButton *socialHeader = overview->sectionHeader(u"social"_s);
    socialHeader->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(home.expandedOverviewSection(), u"social"_s);
    // Only LinkedIn is listed because the record stores no other link. The basic section has
    // closed, so its captions are gone too.
    EXPECT_EQ(overview->shownCaptions(), (QStringList{u"LinkedIn"_s}));
    EXPECT_EQ(overview->sectionHeader(u"social"_s), socialHeader); // opened in place, not made again
    overview->sectionHeader(u"social"_s)->click(); // the open one closes
    QCoreApplication::processEvents();
    EXPECT_TRUE(overview->shownCaptions().isEmpty());
    // The business section has no editor behind its button, so the click must not open the basic
    // information sheet instead.
    overview->editButton(u"business"_s)->click(); // no editor there
    EXPECT_EQ(window->findChildren<ContactBasicInfoBottomSheet *>().size(), 0);
}

// The overview sheet shows what an edit saved from it, and its next edit
// starts from the saved values, not from the copy it was opened with.
TEST_F(ContactMobileProfileTest, TheOverviewSheetShowsWhatItsEditSaved)
{
    HomeController &home = startHome();
    QJsonObject saved = mobileJson();
    saved.insert(u"title"_s, u"Chief Analyst"_s);
    // Both the answer to the save and the reload hold the new title, so the sheet may take it from
    // either one.
    backend.answer("PUT", u"/contacts/7/"_s, Answer::json(saved));
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(saved));
    // Opened from contact 7's profile, which the detail controller shows.
    ContactDetailController::findOrPut().selectedContactId.set(7);
    [[maybe_unused]] auto editing =
        EditContactOverviewSheet::show(7, window.get(), home, ContactDetails::fromJson(StoredRecord::fromAnswer(mobileJson())));
    auto *overview = openedSheet<EditContactOverviewSheet>();
    ASSERT_NE(overview, nullptr);
    EXPECT_FALSE(overview->shownCaptions().contains(u"Job Title"_s));
    overview->editButton(u"basic"_s)->click();
    auto *info = openedSheet<ContactBasicInfoBottomSheet>();
    ASSERT_NE(info, nullptr);
    retype(info->field(u"title"_s), u"Chief Analyst"_s);
    info->save();
    ASSERT_TRUE(waitUntil([&] { return overview->shownCaptions().contains(u"Job Title"_s); }));
    QStringList shown;
    // Labels in closed sections exist but are hidden. isVisibleTo leaves them out, so the title
    // has to be really on show.
    for (const QLabel *label : overview->findChildren<QLabel *>())
        if (label->isVisibleTo(overview))
            shown.append(label->text());
    EXPECT_TRUE(shown.contains(u"Chief Analyst"_s)) << shown.join(u", "_s).toStdString();
    grabAs(u"sheet_edit_overview_after_edit"_s);

    // The first edit sheet must be gone before the next one is looked up. Its title field already
    // holds the typed text, so finding that sheet again would pass the check without showing that
    // the new sheet starts from the saved values.
    ASSERT_TRUE(waitUntil([&] { return window->findChildren<ContactBasicInfoBottomSheet *>().isEmpty(); }));
    overview->editButton(u"basic"_s)->click();
    auto *again = openedSheet<ContactBasicInfoBottomSheet>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->field(u"title"_s)->text(), u"Chief Analyst"_s);
}

// A contact the server does not have reads "Contact not found"; a load that
// failed shows its reason with Retry (never a "no contact" fact), is sent
// once, and Retry brings the contact.
TEST_F(ContactMobileProfileTest, AFailedLoadShowsItsStateOnce)
{
    backend.answer("GET", u"/contacts/8/"_s, Answer::json(QJsonObject{{u"detail"_s, u"Not found."_s}}, 404));
    // Shown directly and not through openProfile, because this page never reaches the profile
    // state.
    auto *missing = show(new ContactProfileScreen({{u"id"_s, 8}}));
    ASSERT_TRUE(waitUntil([&] { return missing->state() == ContactProfileScreen::State::NotFound; }));
    delete missing;
    QCoreApplication::processEvents();

    backend.answer("GET", u"/contacts/9/"_s, Answer::detail(500, u"database away"_s));
    auto *screen = show(new ContactProfileScreen({{u"id"_s, 9}}));
    ASSERT_TRUE(waitUntil([&] { return screen->state() == ContactProfileScreen::State::Error; }));
    QCoreApplication::processEvents();
    // Counted after another round of events, so that a page asking again on entering its error
    // state would be noticed.
    EXPECT_EQ(requestsTo(u"/contacts/9/"_s).size(), 1);
    auto *failure = screen->findChild<DtLoadErrorPanel *>(u"contactState"_s);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->reason(), u"database away"_s);
    EXPECT_EQ(screen->findChild<EmptyStateWidget *>(), nullptr);
    // The good answer has to be registered before the click, as Retry sends its request with
    // whatever answer is in place.
    backend.answer("GET", u"/contacts/9/"_s, Answer::json(QJsonObject{{u"id"_s, 9}, {u"name"_s, u"Ida"_s}}));
    failure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->state() == ContactProfileScreen::State::Profile; }));

    // Without arguments the page shows the controller's current contact;
    // with none there either, it says so.
    auto *current = show(new ContactProfileScreen({}));
    EXPECT_EQ(current->requestedId(), std::optional<qint64>(9));
    delete current;
    delete screen; // leaving clears the current contact
    QCoreApplication::processEvents();
    // Both earlier pages are gone and with them the current contact, so a page without arguments
    // has no id to fall back on and ends up invalid.
    auto *none = show(new ContactProfileScreen({}));
    EXPECT_EQ(none->state(), ContactProfileScreen::State::Invalid);
}

// Opens the same id as a master contact. The record must come from the master path alone, and what
// is left of the profile is one tab without menu, allocation or edit buttons.
TEST_F(ContactMobileProfileTest, MasterContactsAreReadOnly)
{
    startHome();
    backend.answer("GET", u"/mastercontacts/7/"_s, Answer::json(mobileJson()));
    auto *screen = openProfile({{u"id"_s, 7}, {u"isFromMaster"_s, true}});
    EXPECT_FALSE(requestsTo(u"/mastercontacts/7/"_s).isEmpty());
    // Contacts and master contacts can share an id, as 7 does here, so a request to the ordinary
    // path would load a different record.
    EXPECT_TRUE(requestsTo(u"/contacts/7/"_s).isEmpty());
    EXPECT_EQ(screen->tabTitles(), QStringList{u"Overview"_s});
    EXPECT_EQ(screen->moreMenu(), nullptr);
    EXPECT_EQ(screen->allocationTab(), nullptr);
    // Nothing in it edits the record: no sheet would write a master id.
    screen->overviewTab()->additionalInfo()->setExpanded(true);
    const auto buttons = screen->overviewTab()->findChildren<QAbstractButton *>();
    EXPECT_FALSE(std::any_of(buttons.begin(), buttons.end(), [](QAbstractButton *b) { return b->text() == u"Edit"_s; }));
    EXPECT_EQ(screen->overviewTab()->additionalInfo()->groupTitles(), (QStringList{u"Call Activity"_s, u"Personal Info"_s}));
    grabAs(u"master"_s);
}

} // namespace
