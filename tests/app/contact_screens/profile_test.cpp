// The desktop contact profile against the loopback backend: which state it
// shows while the shared controller holds another contact, refresh without
// a skeleton, master contacts, enrichment without a LinkedIn connection, and
// notes stored as custom logs.

#include "tests/app/contact_screens/screens_fixture.h"
#include "tests/support/app_look.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include "app/contact_screens/profile/contact_profile_screen_desktop.h"
#include "app/contact_screens/profile/mobile/contact_profile_tabs.h"
#include "app/contacts/contact_detail_controller.h"

#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lead_screens/profile/profile_rules.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/pill_strip.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <optional>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

QJsonObject profileContact(qint64 id, const QString &name, const QString &linkedin = {})
{
    return QJsonObject{{u"id"_s, id},
                       {u"name"_s, name},
                       {u"email"_s, u"%1@example.com"_s.arg(name.toLower())},
                       {u"mobile_phone"_s, u"+91 98200 11223"_s},
                       {u"person_linkedin_url"_s, linkedin}};
}

class ContactProfileTest : public ContactScreensTest
{
protected:
    void SetUp() override
    {
        ContactScreensTest::SetUp();
        ShellPages::clear();
        registerContactScreensFeature();
        EnvSettings::setAiBaseUrl(backend.baseUrl().toString());
        backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
        backend.answer("GET", u"/whatsapp/status/"_s, Answer::json(QJsonObject{}));
        backend.answer("GET", u"/meta-ads/status/"_s, Answer::json(QJsonObject{}));
        backend.answer("GET", u"/contacts/get_contact_logs/"_s,
                       Answer::json(QJsonObject{{u"contact_id"_s, 7}, {u"total_logs"_s, 0}, {u"logs"_s, QJsonArray{}}}));
        // Dressed as the program dresses its window, so that what the tests
        // measure and picture is what a user sees (the theme's scroll bars).
        look.emplace(window.get());
    }

    void TearDown() override
    {
        look.reset();
        ContactScreensTest::TearDown();
    }

    ContactProfileScreenDesktop *open(qint64 id, bool master = false)
    {
        auto *page = qobject_cast<ContactProfileScreenDesktop *>(
            ShellPages::create(ContactPageIds::contactProfile, u"Contact"_s, {{u"id"_s, id}, {u"isFromMaster"_s, master}}));
        EXPECT_NE(page, nullptr);
        return show(page);
    }

    // The theme alone: the bundled fonts stay out, so later tests of this
    // program measure their texts as before.
    struct ThemeLook : AppLookRestore {
        explicit ThemeLook(QWidget *window) : AppLookRestore(window) { applyTheme(); }
    };
    std::optional<ThemeLook> look;
};

TEST_F(ContactProfileTest, StatesWhileTheSharedControllerHoldsAnother)
{
    auto &controller = ContactDetailController::findOrPut();
    controller.contactDetails.set(ContactDetails::fromJson(StoredRecord::fromAnswer(profileContact(3, u"Other"_s))));
    Answer slow = Answer::json(profileContact(7, u"Ada"_s));
    slow.delay = std::chrono::milliseconds(100);
    backend.answer("GET", u"/contacts/7/"_s, slow);
    auto *page = open(7);
    EXPECT_EQ(page->state(), ContactProfileScreenDesktop::State::skeleton); // not the other contact
    ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns; }));
    EXPECT_NE(page->findChild<QWidget *>(u"contactName"_s), nullptr);
    EXPECT_EQ(controller.selectedContactId(), 7);

    // A refresh keeps the columns on screen.
    page->_refresh();
    EXPECT_TRUE(controller.isLoading());
    EXPECT_EQ(page->state(), ContactProfileScreenDesktop::State::columns);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading(); }));

    // A failed load of a new page: "Contact not found".
    backend.answer("GET", u"/contacts/8/"_s, Answer::json(QJsonObject{{u"detail"_s, u"Not found."_s}}, 404));
    auto *missing = open(8);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading(); }));
    EXPECT_EQ(missing->state(), ContactProfileScreenDesktop::State::notFound);

    // A load that failed otherwise shows its reason with Retry, not "not found".
    backend.answer("GET", u"/contacts/9/"_s, Answer::detail(500, u"database away"_s));
    auto *failed = open(9);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading(); }));
    EXPECT_EQ(failed->state(), ContactProfileScreenDesktop::State::failed);
    auto *panel = failed->findChild<DtLoadErrorPanel *>(u"contactLoadFailure"_s);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->reason(), u"database away"_s);
    backend.answer("GET", u"/contacts/9/"_s, Answer::json(profileContact(9, u"Ida"_s)));
    panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return failed->state() == ContactProfileScreenDesktop::State::columns; }));
}

// The small Allocation tab's writes reload their contact only while a
// profile shows it: the profile of the next contact keeps its own, and a
// profile that finds another contact held asks for its own again.
TEST_F(ContactProfileTest, AnAllocationWriteOfAnotherContactLeavesTheProfileItsOwn)
{
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(profileContact(7, u"Ada"_s)));
    backend.answer("GET", u"/contacts/8/"_s, Answer::json(profileContact(8, u"Bea"_s)));
    backend.answer("PUT", u"/contacts/bulk_assign_partners/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    backend.answer("PUT", u"/records/unassign_partners_from_contact/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    auto &controller = ContactDetailController::findOrPut();
    // The tab of contact 7, left from the page the user has gone back from.
    auto leftover = std::make_unique<AllocationTab>(ContactDetails::fromJson(StoredRecord::fromAnswer(profileContact(7, u"Ada"_s))), 7);
    auto *page = open(8);
    ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns; }));
    runTask(leftover->assignPartners({100}));
    runTask(leftover->removePartner(100));
    EXPECT_EQ(backend.countOf("GET", u"/contacts/7/"_s), 0);
    EXPECT_EQ(page->state(), ContactProfileScreenDesktop::State::columns);
    EXPECT_EQ(controller.contactDetails()->id, 8);

    // Another contact's load landing anyway: the page asks for its own again.
    runTask(controller.fetchContactDetails(7));
    EXPECT_NE(page->state(), ContactProfileScreenDesktop::State::notFound);
    ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns; }));
    EXPECT_EQ(controller.contactDetails()->id, 8);
    EXPECT_EQ(backend.countOf("GET", u"/contacts/8/"_s), 2);
}

TEST_F(ContactProfileTest, MasterContactsLoadFromTheMasterResourceReadOnly)
{
    backend.answer("GET", u"/mastercontacts/7/"_s, Answer::json(profileContact(7, u"Ada"_s)));
    auto *page = open(7, true);
    ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns; }));
    page->_refresh();
    ASSERT_TRUE(waitUntil([&] { return requestsTo(u"/mastercontacts/7/"_s).size() == 2; }));
    EXPECT_TRUE(requestsTo(u"/contacts/7/"_s).isEmpty());
    page->selectTab(contact_profile::ContactTab::notes);
    EXPECT_EQ(page->noteEditor(), nullptr); // nothing is written to a master contact
}

TEST_F(ContactProfileTest, EnrichmentNeedsALinkedinUrlAndAConnection)
{
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(profileContact(7, u"Ada"_s, u"  "_s)));
    auto *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns; }));
    EXPECT_FALSE(page->enrichButton()->isEnrichEnabled());
    EXPECT_EQ(page->enrichButton()->toolTip(), u"LinkedIn profile required to enrich"_s);
    EXPECT_FALSE(page->enrichButton()->isShining());

    backend.answer("GET", u"/contacts/7/"_s, Answer::json(profileContact(7, u"Ada"_s, u"https://www.linkedin.com/in/ada"_s)));
    page->_refresh();
    ASSERT_TRUE(waitUntil([&] { return page->enrichButton() && page->enrichButton()->isEnrichEnabled(); }));
    EXPECT_TRUE(page->enrichButton()->isShining());
    backend.answer("GET", u"/api/linkedin/status/"_s, Answer::json(QJsonObject{{u"agents"_s, QJsonArray{}}}));
    backend.clearRequests();
    runTask(page->enrich());
    EXPECT_EQ(backend.countOf("POST", u"/api/profile/enrich-contact-sync"_s), 0);
    EXPECT_TRUE(messages.texts().contains(u"Connect your LinkedIn account to proceed further."_s)) << messages.texts().join(u'|').toStdString();
}

TEST_F(ContactProfileTest, ANoteIsStoredAsACustomLogAndClearedOnlyWhenStored)
{
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(profileContact(7, u"Ada"_s)));
    auto *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns; }));
    EXPECT_TRUE(test_support::findIcon(page, u"sparkle"_s)); // the overview's enrich pills
    page->selectTab(contact_profile::ContactTab::notes);
    ASSERT_NE(page->noteEditor(), nullptr);
    EXPECT_TRUE(test_support::findIcon(page, u"send_icon"_s));
    page->noteEditor()->setPlainText(u"Called, <b>wants</b> a demo"_s);

    backend.answer("POST", u"/contacts/custom_log/"_s, Answer::json(QJsonObject{{u"detail"_s, u"Server down"_s}}, 500));
    runTask(page->saveNote());
    EXPECT_EQ(page->noteEditor()->toPlainText(), u"Called, <b>wants</b> a demo"_s); // kept for another try

    backend.answer("POST", u"/contacts/custom_log/"_s, Answer::json(QJsonObject{{u"success"_s, true}}, 201));
    runTask(page->saveNote());
    const auto posts = requestsTo(u"/contacts/custom_log/"_s);
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(posts.last().jsonObject().value(u"contact_id"_s).toInteger(), 7);
    EXPECT_TRUE(page->noteEditor()->toPlainText().isEmpty());
}

// A contact with every part filled in shows each section's pictures: the
// tabs, the profile card's building, tick and quick actions, the career
// calendar and pin, the activity level, the record cards, the log chips and
// the note tools, the allocation card's unassign.
TEST_F(ContactProfileTest, AFullContactShowsEachSectionsPictures)
{
    QJsonObject contact = profileContact(7, u"Ada"_s, u"https://www.linkedin.com/in/ada"_s);
    contact.insert(u"verified"_s, true);
    contact.insert(u"is_premium"_s, true);
    contact.insert(u"open_to_work"_s, true);
    contact.insert(u"source"_s, u"Drummel Agent"_s);
    contact.insert(u"is_conversation_started"_s, QJsonObject{{u"whatsapp"_s, true}});
    contact.insert(u"business_name"_s, u"Analytical Engines"_s);
    contact.insert(u"location"_s, u"London, United Kingdom"_s);
    contact.insert(u"headline"_s, u"Analyst of engines"_s);
    contact.insert(u"recent_post_count"_s, 12);
    contact.insert(u"experience"_s, QJsonArray{QJsonObject{{u"company_name"_s, u"Analytical Engines"_s}, {u"position"_s, u"Analyst"_s},
                                                           {u"start_date"_s, u"2019-06-01"_s}, {u"location"_s, u"London"_s}}});
    contact.insert(u"associated_company_info"_s, QJsonObject{{u"id"_s, 5}, {u"company_name"_s, u"Analytical Engines"_s}});
    contact.insert(u"associated_deals"_s, QJsonArray{QJsonObject{{u"id"_s, 3}, {u"deal_name"_s, u"Pilot"_s}}});
    contact.insert(u"partner_assignments"_s,
                   QJsonArray{QJsonObject{{u"partner_id"_s, 11}, {u"partner_name"_s, u"Grace Hopper"_s}, {u"status"_s, u"active"_s},
                                          {u"partner_email"_s, u"grace@example.com"_s}, {u"assigned_at"_s, u"2025-03-07T10:00:00Z"_s}}});
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(contact));
    backend.answer("GET", u"/contacts/get_contact_logs/"_s,
                   Answer::json(QJsonObject{{u"logs"_s, QJsonArray{QJsonObject{{u"action"_s, u"note_added"_s},
                                                                               {u"timestamp"_s, u"2025-03-07T10:00:00Z"_s},
                                                                               {u"performed_by"_s, QJsonObject{{u"name"_s, u"Sam"_s}}}},
                                                                   QJsonObject{{u"action"_s, u"lead_moved_to_stage"_s},
                                                                               {u"timestamp"_s, u"2025-03-06T10:00:00Z"_s}}}}}));
    window->resize(1280, 720);
    auto *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns && !ContactDetailController::findOrPut().isLogsLoading(); }));
    // Recent Activity names each performer; one without a name has an empty name line.
    QStringList actors;
    for (QLabel *actor : page->findChildren<QLabel *>(u"activityActor"_s))
        actors << actor->text();
    EXPECT_EQ(actors, (QStringList{u"Sam"_s, QString()}));

    const auto expectIcons = [](QWidget *root, const QStringList &names) {
        for (const QString &name : names)
            EXPECT_TRUE(test_support::findIcon(root, name)) << name.toStdString();
    };
    QCoreApplication::processEvents();
    saveShot(*window, u"contact_profile"_s, u"full_contact_overview"_s); // paints the drawn tiles
    // The cover's tags, the lead profile's too: PREMIUM in extra-bold
    // size-8 capitals spaced 0.4, with its tooltip.
    QStringList tags;
    for (QLabel *tag : page->findChildren<QLabel *>(u"coverBadge"_s))
        tags << tag->text();
    EXPECT_EQ(tags, (QStringList{u"OPEN TO WORK"_s, u"PREMIUM"_s}));
    QLabel *premium = page->findChildren<QLabel *>(u"coverBadge"_s).last();
    EXPECT_EQ(premium->toolTip(), u"LinkedIn Premium"_s);
    EXPECT_EQ(premium->font().weight(), QFont::ExtraBold);
    EXPECT_NEAR(premium->font().letterSpacing(), 0.4, 0.02); // kept in 1/64 px
    auto *left = page->findChild<QWidget *>(u"contactLeftSidebar"_s);
    expectIcons(left, {u"building"_s, u"verified"_s, u"mail"_s, u"call"_s, u"chat"_s, u"briefcase"_s, u"location"_s, u"calender"_s, u"flame"_s});
    // The headline stands as a quote with its accent bar drawn down the left.
    auto *bar = left->findChild<QWidget *>(u"quoteBar"_s);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width(), 3);
    EXPECT_EQ(bar->grab().toImage().pixelColor(1, bar->height() / 2).rgb(), QColor(0x0A66C2).rgb());
    // The Deals card's count stands white on its blue square.
    auto *dealsCount = page->findChild<QLabel *>(u"dealsCount"_s);
    ASSERT_NE(dealsCount, nullptr);
    EXPECT_EQ(dealsCount->palette().color(QPalette::WindowText).rgb(), QColor(Qt::white).rgb());
    expectIcons(page->findChild<QWidget *>(u"contactRightSidebar"_s), {u"fingerprint"_s, u"groups"_s, u"building"_s, u"handshake"_s, u"calender"_s});
    expectIcons(page, {u"dashboard"_s, u"groups"_s, u"sticky_note"_s, u"event"_s, u"sparkle"_s, u"clipboard"_s, u"open_in_new"_s});

    page->selectTab(contact_profile::ContactTab::allocation);
    QCoreApplication::processEvents();
    expectIcons(page->findChild<QWidget *>(u"contactAllocationBody"_s), {u"person_remove"_s, u"mail"_s, u"event"_s});
    saveShot(*window, u"contact_profile"_s, u"full_contact_allocation"_s);

    page->selectTab(contact_profile::ContactTab::notes);
    QCoreApplication::processEvents();
    auto *notes = page->findChild<QWidget *>(u"contactNotesBody"_s);
    expectIcons(notes->findChild<QWidget *>(u"activityLogCard"_s), {u"sticky_note"_s});
    QStringList tools;
    for (const QToolButton *tool : notes->findChild<QWidget *>(u"noteToolbar"_s)->findChildren<QToolButton *>())
        tools << tool->property("iconName").toString();
    EXPECT_EQ(tools, (QStringList{u"format_bold"_s, u"format_italic"_s, u"underline"_s, u"bullet_list"_s, u"list_numbers"_s,
                                  u"link"_s, u"attach_file"_s}));
    saveShot(*window, u"contact_profile"_s, u"full_contact_notes"_s);
}

// The profile card and the career timeline as drawn: the initials ground
// is the name's colour of the six, the WhatsApp tile carries its dot only
// for a started conversation it can open, and each shown entry stands on a
// rail whose line reaches the next entry (none after the last).
TEST_F(ContactProfileTest, TheProfileCardAndTheCareerTimeline)
{
    struct Case {
        const char *name;
        bool started;
        bool phone;
        bool dot;
    };
    const Case cases[] = {
        {"a started conversation", true, true, true},
        {"no conversation yet", false, true, false},
        {"started but no phone to open", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject contact = profileContact(7, u"Ada"_s);
        contact.insert(u"last_name"_s, u"Lovelace"_s);
        if (!c.phone)
            contact.remove(u"mobile_phone"_s);
        contact.insert(u"is_conversation_started"_s, QJsonObject{{u"whatsapp"_s, c.started}});
        contact.insert(u"experience"_s,
                       QJsonArray{QJsonObject{{u"company_name"_s, u"Analytical Engines"_s}, {u"start_date"_s, u"2019-06-01"_s}},
                                  QJsonObject{{u"company_name"_s, u"Babbage & Co"_s}, {u"start_date"_s, u"2015-01-01"_s},
                                              {u"end_date"_s, u"2019-05-01"_s}},
                                  QJsonObject{{u"company_name"_s, u"Royal Society"_s}, {u"start_date"_s, u"2010-01-01"_s},
                                              {u"end_date"_s, u"2014-12-01"_s}}});
        backend.answer("GET", u"/contacts/7/"_s, Answer::json(contact));
        window->resize(1280, 720);
        auto &controller = ContactDetailController::findOrPut();
        auto *page = open(7);
        ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns && !controller.isLoading(); }));
        QCoreApplication::processEvents();

        auto *avatar = page->findChild<QWidget *>(u"contactAvatar"_s);
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->size(), QSize(80, 80));
        const QImage face = avatar->grab().toImage();
        EXPECT_EQ(face.pixelColor(14, 40).rgb(), lead_profile::avatarColor(u"Ada Lovelace"_s).rgb());
        EXPECT_EQ(face.pixelColor(1, 40).rgb(), QColor(Qt::white).rgb()); // the ring

        auto *whatsapp = page->findChild<lead_profile::ActionTile *>(u"whatsappTile"_s);
        ASSERT_NE(whatsapp, nullptr);
        EXPECT_EQ(whatsapp->showsMark(), c.dot);

        QWidget *experience = page->findChild<QWidget *>(u"experienceSection"_s);
        const QList<QWidget *> rows = experience->findChildren<QWidget *>(u"careerTimelineRow"_s);
        ASSERT_EQ(rows.size(), 2); // two shown until expanded
        EXPECT_NE(rows[0]->findChild<QWidget *>(u"timelineDotCurrent"_s), nullptr);
        QWidget *lastRail = rows[1]->findChild<QWidget *>(u"timelineDot"_s);
        ASSERT_NE(lastRail, nullptr);
        QWidget *firstRail = rows[0]->findChild<QWidget *>(u"timelineDotCurrent"_s);
        EXPECT_GE(firstRail->geometry().bottom() + rows[0]->y(), rows[1]->y() - 1); // the line reaches the next entry
        const QImage line = firstRail->grab().toImage();
        EXPECT_EQ(line.pixelColor(firstRail->width() / 2, firstRail->height() - 2).rgb(), QColor(0xE2E8F0).rgb());
        const QImage end = lastRail->grab().toImage();
        EXPECT_NE(end.pixelColor(lastRail->width() / 2, lastRail->height() - 2).rgb(), QColor(0xE2E8F0).rgb());
        for (QWidget *logo : experience->findChildren<QWidget *>(u"careerLogo"_s))
            EXPECT_EQ(logo->size(), QSize(28, 28));
        if (c.dot)
            saveShot(*window, u"contact_profile"_s, u"profile_card_and_timeline"_s);
        delete page;
        QCoreApplication::processEvents();
    }
}

// The shared controller keeps the last log it read; a failed load of the
// next contact must not show that log under the new name, nor "No activity
// recorded yet.": the failure with Retry stands in the activity's place, and
// Retry loads the log again.
TEST_F(ContactProfileTest, AFailedLogLoadShowsTheFailureNotThePreviousContactsEntries)
{
    const auto cardsOf = [](QWidget *page) { return page->findChildren<QWidget *>(u"activityLogCard"_s).size(); };
    const auto showsNoActivity = [](QWidget *page) {
        for (const QLabel *label : page->findChildren<QLabel *>(u"emptyHintText"_s))
            if (label->text() == u"No activity recorded yet."_s && label->isVisibleTo(page))
                return true;
        return false;
    };
    auto &controller = ContactDetailController::findOrPut();
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(profileContact(7, u"Ada"_s)));
    backend.answer("GET", u"/contacts/get_contact_logs/"_s,
                   Answer::json(QJsonObject{{u"logs"_s, QJsonArray{QJsonObject{{u"action"_s, u"contact_updated"_s},
                                                                               {u"timestamp"_s, u"2025-03-07T10:00:00Z"_s},
                                                                               {u"performed_by"_s, QJsonObject{{u"name"_s, u"Sam"_s}}}}}}}));
    auto *first = open(7);
    ASSERT_TRUE(waitUntil([&] { return first->state() == ContactProfileScreenDesktop::State::columns && !controller.isLogsLoading(); }));
    first->selectTab(contact_profile::ContactTab::notes);
    EXPECT_EQ(cardsOf(first), 1);
    first->hide();

    backend.answer("GET", u"/contacts/8/"_s, Answer::json(profileContact(8, u"Bea"_s)));
    backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::detail(500, u"boom"_s));
    auto *second = open(8);
    ASSERT_TRUE(waitUntil([&] { return second->state() == ContactProfileScreenDesktop::State::columns && !controller.isLogsLoading(); }));
    EXPECT_EQ(controller.logsErrorMessage(), u"boom"_s);
    ASSERT_TRUE(controller.contactLogs()); // still contact 7's, which is not 8's to show
    const auto failures = [&] {
        QList<DtSectionFailure *> shown;
        for (DtSectionFailure *panel : second->findChildren<DtSectionFailure *>(u"contactLogsFailure"_s))
            if (panel->isVisibleTo(second))
                shown.append(panel);
        return shown;
    };
    QCoreApplication::processEvents(); // shows the panel laid out
    EXPECT_FALSE(showsNoActivity(second)); // the overview's recent activity
    ASSERT_EQ(failures().size(), 1);
    EXPECT_EQ(failures().first()->title(), u"Could not load activity"_s);
    EXPECT_EQ(failures().first()->reason(), u"boom"_s);
    second->selectTab(contact_profile::ContactTab::notes);
    QCoreApplication::processEvents();
    EXPECT_EQ(cardsOf(second), 0);
    EXPECT_FALSE(showsNoActivity(second));
    ASSERT_EQ(failures().size(), 1);
    saveShot(*window, u"contact_profile"_s, u"notes_after_a_failed_log_load"_s);

    backend.answer("GET", u"/contacts/get_contact_logs/"_s,
                   Answer::json(QJsonObject{{u"logs"_s, QJsonArray{QJsonObject{{u"action"_s, u"contact_created"_s},
                                                                               {u"timestamp"_s, u"2025-03-08T10:00:00Z"_s},
                                                                               {u"performed_by"_s, QJsonObject{{u"name"_s, u"Cy"_s}}}}}}}));
    failures().first()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLogsLoading() && cardsOf(second) == 1; }));
    EXPECT_TRUE(second->findChildren<DtSectionFailure *>(u"contactLogsFailure"_s).isEmpty());
}

// Until the contact's own log has loaded, both views of it show a spinner,
// never "No activity recorded yet."; an empty log that loaded shows the hint.
TEST_F(ContactProfileTest, NoActivityIsSaidOnlyOnceTheLogHasLoaded)
{
    auto &controller = ContactDetailController::findOrPut();
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(profileContact(7, u"Ada"_s)));
    backend.answer("GET", u"/contacts/get_contact_logs/"_s,
                   Answer::json(QJsonObject{{u"logs"_s, QJsonArray{}}}).withDelay(std::chrono::milliseconds(300)));
    auto *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns; }));
    const auto hints = [&] {
        int shown = 0;
        for (const QLabel *label : page->findChildren<QLabel *>(u"emptyHintText"_s))
            shown += label->text() == u"No activity recorded yet."_s;
        return shown;
    };
    const auto spinners = [&] { return int(page->findChildren<QWidget *>(u"logsLoading"_s).size()); };
    page->selectTab(contact_profile::ContactTab::notes); // the timeline too
    ASSERT_TRUE(controller.isLogsLoading());
    EXPECT_EQ(hints(), 0);
    EXPECT_EQ(spinners(), 2);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLogsLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(hints(), 2);
    EXPECT_EQ(spinners(), 0);
    // The centred hint reads on one line where the column has the room.
    for (const QLabel *label : page->findChildren<QLabel *>(u"emptyHintText"_s))
        if (label->isVisibleTo(page) && label->text() == u"No activity recorded yet."_s)
            EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing());
}

// A reload after a save keeps what the user is doing: the same columns, the
// left column's scroll position, the note being written with its caret, and
// every section whose values did not change; only the changed one shows the
// new values.
TEST_F(ContactProfileTest, AReloadKeepsTheColumnsTheirScrollAndTheNoteBeingWritten)
{
    QJsonObject contact = profileContact(7, u"Ada"_s);
    contact.insert(u"summary"_s, QString(u"A long biography. "_s).repeated(40));
    QJsonArray jobs;
    for (int i = 0; i < 6; ++i)
        jobs.append(QJsonObject{{u"company_name"_s, u"Firm %1"_s.arg(i)}, {u"position"_s, u"Analyst"_s}, {u"start_date"_s, u"2019-06-01"_s}});
    contact.insert(u"experience"_s, jobs);
    contact.insert(u"call_status"_s, u"INTERESTED"_s);
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(contact));
    backend.answer("GET", u"/contacts/get_contact_logs/"_s,
                   Answer::json(QJsonObject{{u"logs"_s, QJsonArray{QJsonObject{{u"action"_s, u"note_added"_s},
                                                                               {u"timestamp"_s, u"2025-03-07T10:00:00Z"_s},
                                                                               {u"performed_by"_s, QJsonObject{{u"name"_s, u"Sam"_s}}}}}}}));
    window->resize(1280, 720);
    auto &controller = ContactDetailController::findOrPut();
    auto *page = open(7);
    ASSERT_TRUE(waitUntil([&] {
        return page->state() == ContactProfileScreenDesktop::State::columns && !controller.isLoading() && !controller.isLogsLoading();
    }));
    QCoreApplication::processEvents();
    auto *left = page->findChild<QScrollArea *>(u"contactLeftSidebar"_s);
    ASSERT_NE(left, nullptr);
    ASSERT_GT(left->verticalScrollBar()->maximum(), 100);
    left->verticalScrollBar()->setValue(100);
    QWidget *card = page->findChild<QWidget *>(u"profileCard"_s);
    auto *overview = page->findChild<QScrollArea *>(u"contactOverviewBody"_s);
    page->selectTab(contact_profile::ContactTab::notes);
    QPlainTextEdit *editor = page->noteEditor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, u"Call back"_s);
    QTextCursor caret = editor->textCursor();
    caret.setPosition(4);
    editor->setTextCursor(caret);
    QWidget *logCard = page->findChild<QWidget *>(u"activityLogCard"_s);
    ASSERT_NE(logCard, nullptr);

    contact.insert(u"call_status"_s, u"BUSY"_s);
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(contact));
    page->_refresh();
    ASSERT_TRUE(waitUntil([&] {
        return !controller.isLoading() && !controller.isLogsLoading() && controller.contactDetails()->callStatus == u"BUSY"_s;
    }));
    QCoreApplication::processEvents();

    EXPECT_EQ(page->findChild<QScrollArea *>(u"contactLeftSidebar"_s), left);
    EXPECT_EQ(left->verticalScrollBar()->value(), 100);
    EXPECT_EQ(page->findChild<QWidget *>(u"profileCard"_s), card); // its values did not change
    EXPECT_EQ(page->noteEditor(), editor);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->toPlainText(), u"Call back"_s);
    EXPECT_EQ(editor->textCursor().position(), 4);
    EXPECT_EQ(page->findChild<QWidget *>(u"activityLogCard"_s), logCard); // the same log came back
    page->selectTab(contact_profile::ContactTab::overview);
    EXPECT_EQ(page->findChild<QScrollArea *>(u"contactOverviewBody"_s), overview);
    QStringList engagement;
    for (const QLabel *label : page->findChild<QWidget *>(u"engagementCard"_s)->findChildren<QLabel *>(u"metaValue"_s))
        engagement << label->toolTip() + label->text();
    EXPECT_TRUE(engagement.join(u'|').contains(u"Busy"_s)) << engagement.join(u'|').toStdString();
}

// The tab pills keep their own widths on a narrow page: none covers the
// next, and the row scrolls sideways to the chosen one.
TEST_F(ContactProfileTest, TabPillsNeverOverlapOnANarrowPage)
{
    QJsonObject contact = profileContact(7, u"Ada"_s);
    contact.insert(u"partner_assignments"_s, QJsonArray{QJsonObject{{u"partner_id"_s, 11}, {u"partner_name"_s, u"Grace"_s}}});
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(contact));
    window->resize(1000, 720);
    auto *page = open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns; }));
    QCoreApplication::processEvents();
    QList<AnimatedPill *> pills;
    for (const QString &label : {u"Overview"_s, u"Allocation"_s, u"Notes"_s, u"Meeting"_s})
        pills << page->findChild<AnimatedPill *>(u"contactTab_"_s + label);
    for (int i = 0; i + 1 < pills.size(); ++i) {
        ASSERT_TRUE(pills[i] && pills[i + 1]);
        EXPECT_LE(pills[i]->geometry().right(), pills[i + 1]->geometry().left()) << i;
        EXPECT_GE(pills[i]->width(), pills[i]->sizeHint().width() - 1) << i;
    }
    EXPECT_EQ(pills[1]->badgeText(), u"1"_s);
    page->selectTab(contact_profile::ContactTab::meeting);
    settleAnimations(); // the choice moves eased, and the row with it
    EXPECT_TRUE(pills[3]->isSelected());
    EXPECT_EQ(pills[3]->selection(), 1.0);
    EXPECT_EQ(pills[0]->selection(), 0.0);
    auto *strip = page->findChild<QScrollArea *>(u"contactTabScroll"_s);
    ASSERT_NE(strip, nullptr);
    const QRect shown = QRect(pills[3]->mapTo(strip->viewport(), QPoint(0, 0)), pills[3]->size());
    EXPECT_TRUE(strip->viewport()->rect().contains(shown)) << shown.x() << " " << strip->viewport()->width();
    saveShot(*window, u"contact_profile"_s, u"narrow_tab_strip"_s);
}

} // namespace
