// The desktop lead profile against the loopback backend: its loading, error
// and data states, the side columns, the five tabs, the Edit links and the
// reload they trigger.

#include "tests/app/lead_screens/profile_fixture.h"

#include "app/core/link_launcher.h"
#include "app/lead_screens/profile/lead_profile_sidebars.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lead_screens/profile/profile_registration.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "tests/support/keeps_place.h"
#include "tests/support/test_clock.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace lead_profile;
using loopback::Answer;
using State = LeadProfileScreenDesktop::State;

namespace {

// The list keeps the order of the labels given, so comparing it with an expected list checks the
// order on the page as well as the wording.
QStringList texts(const QList<QLabel *> &labels)
{
    QStringList out;
    for (const QLabel *label : labels)
        out.append(label->text());
    return out;
}

} // namespace

// Covers the way from construction to the data state: the page picks its lead in the shared
// controller at once, shows the spinner while the answer is pending, and then opens on the
// overview tab.
TEST_F(LeadProfileTest, ShowsASpinnerWhileLoadingThenTheLead)
{
    startLeads();
    // The delay keeps the answer away while the loading state is looked at.
    answerLead(5, fullLead(5), std::chrono::milliseconds(150));
    page = std::make_unique<LeadProfileScreenDesktop>(5);
    EXPECT_EQ(page->state(), State::Loading);
    EXPECT_EQ(leads().selectedLeadId(), std::optional<qint64>(5));
    auto *loading = page->findChild<QWidget *>(u"pageLoading"_s);
    ASSERT_NE(loading, nullptr);
    // The page itself is never shown here, so isVisible() would be false for each of its children.
    // isVisibleTo() asks whether the widget would be seen if the page were shown.
    EXPECT_TRUE(loading->isVisibleTo(page.get()));
    EXPECT_NE(loading->findChild<LoadingSpinner *>(), nullptr);
    EXPECT_TRUE(all<ContactProfileDesktopSkeleton>().isEmpty());

    ASSERT_TRUE(waitUntil([&] { return page->state() == State::Data; }));
    EXPECT_EQ(page->selectedTab(), LeadTab::overview);
    EXPECT_NE(qobject_cast<OverviewBody *>(page->tabBody()), nullptr);
    EXPECT_EQ(one<ProfileCard>()->nameText(), u"Asha Verma"_s);
    // The log is asked for by a query value, not by a path of its own, so the lead id has to be
    // read from the recorded request.
    EXPECT_EQ(backend.requestsTo("GET", u"/records/get_lead_logs/"_s).value(0).queryValue(u"lead_id"_s), u"5"_s);
}

// A 404 means that the lead does not exist. This is a final state: no tab body is built for it,
// and the text is the fixed one rather than the answer's detail.
TEST_F(LeadProfileTest, AFailedLoadShowsLeadNotFound)
{
    startLeads();
    backend.answer("GET", u"/records/7/"_s, Answer::detail(404, u"Not found."_s));
    open(7);
    EXPECT_EQ(page->state(), State::NotFound);
    EXPECT_TRUE(page->findChild<QLabel *>(u"notFoundText"_s)->isVisibleTo(page.get()));
    EXPECT_EQ(page->findChild<QLabel *>(u"notFoundText"_s)->text(), u"Lead not found"_s);
    EXPECT_EQ(page->tabBody(), nullptr);
}

// Any failure other than a missing lead must not claim that the lead is gone. A 500 leads to the
// Failed state, which offers a retry.
TEST_F(LeadProfileTest, ALoadThatFailedIsToldWithRetryNotAsNotFound)
{
    startLeads();
    backend.answer("GET", u"/records/7/"_s, Answer::detail(500, u"down"_s));
    open(7);
    ASSERT_TRUE(waitUntil([&] { return page->state() == State::Failed; }));
    // The "not found" label exists in this state too and is merely hidden, so its visibility is
    // tested and not its presence.
    EXPECT_FALSE(page->findChild<QLabel *>(u"notFoundText"_s)->isVisibleTo(page.get()));
    auto *failed = page->findChild<DtLoadErrorPanel *>();
    ASSERT_NE(failed, nullptr);
    // The panel passes on the detail text of the backend's answer.
    EXPECT_EQ(failed->reason(), u"down"_s);
    page->resize(1280, 720);
    page->show();
    saveShot(*page, u"leads"_s, u"profile_load_failed.png"_s);
    // The good answer has to be in place before the click, since the retry sends a new request for
    // the same lead.
    answerLead(7, fullLead(7));
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->state() == State::Data; }));
}

// The controller is shared and outlives the page, so it can hold a record that belongs to another
// lead. The page must compare that record with its own lead id before it shows anything.
TEST_F(LeadProfileTest, ShowsOnlyTheLeadItWasOpenedFor)
{
    startLeads();
    answerLead(1, fullLead(1));
    open(1);
    ASSERT_EQ(page->state(), State::Data);
    page.reset();
    // Closing the page gives up the selection, but the loaded record stays in the controller. That
    // leftover is what the next part of the test relies on.
    EXPECT_EQ(leads().selectedLeadId(), std::nullopt);

    // Lead 1 is still held: lead 2's page shows the spinner, not lead 1.
    QJsonObject second = fullLead(2);
    // Only the first name is replaced. The last name stays that of the full lead, hence "Bela
    // Verma" below.
    second.insert(u"name"_s, u"Bela"_s);
    answerLead(2, second, std::chrono::milliseconds(100));
    page = std::make_unique<LeadProfileScreenDesktop>(2);
    EXPECT_EQ(page->state(), State::Loading);
    ASSERT_TRUE(waitUntil([&] { return page->state() == State::Data; }));
    EXPECT_EQ(one<ProfileCard>()->nameText(), u"Bela Verma"_s);

    // Another lead's record reaching the controller is not shown: the page
    // shows its spinner and asks for its own again, by whichever road the
    // other record came (a load, or put in place).
    for (const bool byLoad : {true, false}) {
        SCOPED_TRACE(byLoad ? "loaded" : "put in place");
        // Lead 2 has been loaded before, so each round counts from here and expects exactly one
        // request more. A higher number would mean that the page keeps asking.
        const qsizetype asked = backend.countOf("GET", u"/records/2/"_s);
        if (byLoad) {
            runTask(leads().fetchLeadById(1));
        } else {
            // Setting the record tells the page within the call, so the spinner can be checked
            // right after it. On the other road the page may have moved on by the time runTask()
            // returns, and only the outcome is checked.
            leads().leadDetails.set(LeadDetails::fromJson(StoredRecord::fromAnswer(fullLead(1))));
            EXPECT_EQ(page->state(), State::Loading);
            EXPECT_TRUE(all<ProfileCard>().isEmpty());
        }
        // A record of another lead is no proof that this one is missing, so the "not found" state
        // would be wrong here.
        EXPECT_NE(page->state(), State::NotFound);
        ASSERT_TRUE(waitUntil([&] { return page->state() == State::Data; }));
        EXPECT_EQ(backend.countOf("GET", u"/records/2/"_s), asked + 1);
        EXPECT_EQ(one<ProfileCard>()->nameText(), u"Bela Verma"_s);
    }
}

// A stage changed on the lead table reloads that lead only for a profile
// that shows it: a profile of another lead opened meanwhile stays its own.
TEST_F(LeadProfileTest, AProfileStaysItsOwnAfterAStageChangeOnTheTable)
{
    startLeads();
    answerLead(1, fullLead(1));
    QJsonObject second = fullLead(2);
    second.insert(u"name"_s, u"Bela"_s);
    answerLead(2, second);
    backend.answer("POST", u"/records/1/update_business_stage/"_s, Answer::json(QJsonObject{}, 201));
    open(2);
    ASSERT_EQ(page->state(), State::Data);
    // The change is made to lead 1 while the open page shows lead 2. If the controller loaded lead
    // 1 again after it, that record would replace the one on show.
    runTask(leads().updateBusinessStageWithId(1, {.stage = u"LOST"_s}));
    // No request for lead 1 at all is the point here: the page would recover from a foreign record
    // by loading its own again, which the checks below could not tell apart.
    EXPECT_EQ(backend.countOf("GET", u"/records/1/"_s), 0);
    EXPECT_EQ(page->state(), State::Data);
    EXPECT_EQ(one<ProfileCard>()->nameText(), u"Bela Verma"_s);
    // The profile's own checklist flag still reloads its lead.
    backend.answer("POST", u"/records/2/update_business_stage/"_s, Answer::json(QJsonObject{}, 201));
    const qsizetype asked = backend.countOf("GET", u"/records/2/"_s);
    // The flag is saved through the same address as the stage. The difference is that lead 2 is
    // the one on show, so here one reload is expected.
    runTask(leads().setBusinessFlag(2, u"no_show"_s, true));
    EXPECT_EQ(backend.countOf("GET", u"/records/2/"_s), asked + 1);
    EXPECT_EQ(page->state(), State::Data);
}

// Opening and closing a page leaves its request on the way. The answer then arrives while another
// lead is open and must change neither the page nor the controller.
TEST_F(LeadProfileTest, ALateAnswerForALeadClosedMeanwhileIsDropped)
{
    startLeads();
    TestClock clock; // lead 1 answers when the test moves time on
    answerLead(1, fullLead(1), std::chrono::milliseconds(250));
    page = std::make_unique<LeadProfileScreenDesktop>(1);
    // The page goes away before its lead has been answered, which leaves the request without a
    // reader.
    page.reset();
    QJsonObject second = fullLead(2);
    second.insert(u"name"_s, u"Bela"_s);
    answerLead(2, second);
    open(2);
    ASSERT_EQ(page->state(), State::Data);
    clock.step(250); // lead 1's answer comes now, late
    // As many answers as requests means that the late one has really been sent. Without this wait
    // the checks below could pass simply because nothing had arrived yet.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    QTest::qWait(50); // and reaches the controller
    EXPECT_EQ(page->state(), State::Data);
    // The controller is checked apart from the page: a page that merely ignored the foreign record
    // would still leave the wrong lead in shared state.
    EXPECT_EQ(leads().leadDetails()->id, 2);
    EXPECT_EQ(one<ProfileCard>()->nameText(), u"Bela Verma"_s);
}

// Checks what the card and the status section make of a full record, then opens a second lead with
// two flags off to show that the mark and the badges depend on the record.
TEST_F(LeadProfileTest, ProfileCardAndLeadStatus)
{
    startLeads();
    answerLead(5, fullLead(5));
    open(5);
    ProfileCard *card = one<ProfileCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->avatarInitials(), u"AV"_s);
    EXPECT_TRUE(card->showsVerifiedMark());
    EXPECT_EQ(card->badges(), (QStringList{u"OPEN TO WORK"_s, u"PREMIUM"_s}));
    EXPECT_EQ(page->findChild<QLabel *>(u"profileSubtitle"_s)->text(), u"Senior · Sales Manager"_s);
    EXPECT_EQ(page->findChild<QLabel *>(u"profileCompany"_s)->text(), u"Acme Corp"_s);

    QStringList chips;
    // The search starts at the status section, so chips used elsewhere on the page cannot mix into
    // the list.
    for (StatusChip *chip : page->findChild<QWidget *>(u"leadStatusSection"_s)->findChildren<StatusChip *>())
        chips.append(chip->text());
    // The stage shows as its option label; the call remark as stored.
    EXPECT_EQ(chips, (QStringList{leads().getStageLabel(u"QUALIFIED"_s), u"Call back Monday"_s}));
    // The card's and the status section's pictures come from the icon set.
    saveShot(*page, u"leads"_s, u"profile_icons.png"_s);
    for (const QString &name : {u"building"_s, u"flag"_s, u"timeline"_s, u"voice"_s, u"fingerprint"_s, u"groups"_s})
        EXPECT_NE(test_support::findIcon(page.get(), name), nullptr) << qPrintable(name);

    // The verified mark follows the record's flag.
    QJsonObject unverified = fullLead(6);
    // The two flags act separately: "verified" controls the mark, "open_to_work" one badge. The
    // premium flag is left alone, so that badge has to remain.
    unverified.insert(u"verified"_s, false);
    unverified.insert(u"open_to_work"_s, false);
    answerLead(6, unverified);
    open(6);
    EXPECT_FALSE(one<ProfileCard>()->showsVerifiedMark());
    EXPECT_EQ(one<ProfileCard>()->badges(), QStringList{u"PREMIUM"_s});
}

// The name and the subtitle of the profile card: centred, at most two lines.
TEST(LeadProfileCentredLines, WrapsToTwoLinesAndEndsWithAnEllipsis)
{
    // "lines" is the number of lines expected at the test's width, and "cut" tells whether the
    // last one has to end with an ellipsis.
    struct Case {
        QString text;
        int lines;
        bool cut;
    };
    // The cases go from text that fits one line, over text that just needs two, to text too long
    // for two. The last is a single word of 85 letters without a blank to break at, so it has to
    // be broken inside the word.
    const Case cases[] = {
        {u"Asha Verma"_s, 1, false},
        {u"Senior · Vice President of Global Strategic Partnerships"_s, 2, false},
        {u"Senior · Vice President of Global Strategic Partnerships and Channel Alliances, Asia Pacific"_s, 2, true},
        {u"Konstantinopoulou"_s.repeated(5), 2, true}, // one long word
    };
    for (const Case &c : cases) {
        // The label is made without a parent, so the test owns it and has to delete it. The last
        // argument is the limit of two lines.
        std::unique_ptr<StyledText> label(centredLines(c.text, 12, 400, Qt::black, 2));
        const int width = 250;
        const QStringList lines = label->displayedLines(width);
        EXPECT_EQ(lines.size(), c.lines) << qPrintable(c.text);
        // U+2026 is the ellipsis. Comparing with the flag works both ways: a cut text must end
        // with it, and a text that fits must not.
        EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.cut) << qPrintable(lines.join(u'|'));
        for (const QString &line : lines) {
            // A blank left at a line's end would shift the centred line off its box.
            EXPECT_EQ(line, line.trimmed());
            // Measured with the label's own font, and with the ellipsis included, so the line that
            // was cut has to fit as well.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), width) << qPrintable(line);
        }
        // Cutting changes only what is displayed. The label still gives the full text.
        EXPECT_EQ(label->text(), c.text);
    }
}

// The tiles take their targets from the record. One lead has all contact data, with its phone
// number only in the corporate field, and one has none, so that every tile is unavailable.
TEST_F(LeadProfileTest, QuickActionsFollowTheContactData)
{
    startLeads();
    QJsonObject lead = fullLead(5);
    // Blanks in the mobile number must not make it win over the corporate number, which is the one
    // expected in the links below.
    lead.insert(u"mobile_phone"_s, u"   "_s);
    lead.insert(u"corporate_phone"_s, u"+1 415 555 0100"_s);
    answerLead(5, lead);
    open(5);
    // The tiles stand in the order of the tooltips listed further down: Email, Call, WhatsApp,
    // LinkedIn. The clicks below rely on it, with 1 for Call and 2 for WhatsApp.
    QList<ActionTile *> tiles = one<ProfileCard>()->tiles();
    ASSERT_EQ(tiles.size(), 4);
    for (ActionTile *tile : tiles)
        EXPECT_TRUE(tile->isAvailable()) << qPrintable(tile->text());
    tiles.at(1)->click();
    tiles.at(2)->click();
    // Two clicks leave at least four attempts here, since a click may try more than one launch.
    // Stopping at the first attempts could miss the second tile's.
    ASSERT_TRUE(waitUntil([&] { return launcher->attempts.size() >= 4; }));
    const QStringList urls = launcher->urls();
    // The blanks of "+1 415 555 0100" are gone and the plus sign is kept.
    EXPECT_TRUE(urls.contains(u"tel:+14155550100"_s)) << qPrintable(urls.join(u' '));
    EXPECT_TRUE(urls.join(u' ').contains(u"14155550100"_s)) << qPrintable(urls.join(u' '));

    // This record has no contact field at all. An empty name shows as a dash on the card, while
    // the avatar falls back to a question mark.
    QJsonObject bare{{u"id"_s, 8}, {u"name"_s, u""_s}};
    answerLead(8, bare);
    open(8);
    EXPECT_EQ(one<ProfileCard>()->nameText(), u"—"_s);
    EXPECT_EQ(one<ProfileCard>()->avatarInitials(), u"?"_s);
    QStringList tooltips;
    for (ActionTile *tile : one<ProfileCard>()->tiles()) {
        // An unavailable tile says why in its tooltip, so the tooltips are collected along with
        // the state.
        EXPECT_FALSE(tile->isAvailable());
        tooltips.append(tile->toolTip());
    }
    EXPECT_EQ(tooltips, (QStringList{u"Email unavailable"_s, u"Call unavailable"_s, u"WhatsApp unavailable"_s,
                                     u"LinkedIn unavailable"_s}));
    // The attempts of the first lead are cleared, so anything found afterwards can only come from
    // this click. The short wait gives a launch that is queued the time to show up.
    launcher->attempts.clear();
    one<ProfileCard>()->tiles().at(0)->click();
    QTest::qWait(20);
    EXPECT_TRUE(launcher->attempts.isEmpty());
}

// An imported address may hold "?", "&" or "#": the Email tile and the
// overview's e-mail links hand the mail program that address and nothing
// else, no cc, subject, body or fragment of its own.
TEST_F(LeadProfileTest, MailLinksKeepTheWholeAddress)
{
    startLeads();
    // With the launch accepted, the first attempt is the one that counts and no other way of
    // opening the link is needed.
    launcher->accept = [](const QString &, platform::LaunchMode) { return true; };
    const QString primary = u"ann?cc=eve@evil.example&subject=Hi#x@acme.example"_s;
    const QString secondary = u"bob&body=pay now#top@acme.example"_s;
    QJsonObject lead = fullLead(5);
    lead.insert(u"email"_s, primary);
    lead.insert(u"secondary_email"_s, secondary);
    answerLead(5, lead);
    open(5);

    // An ASSERT returns from this lambda only, not from the test. It still keeps first() from
    // being called on an empty list when no launch comes.
    const auto expectOnly = [&](const QString &address) {
        ASSERT_TRUE(waitUntil([&] { return !launcher->attempts.isEmpty(); }));
        // Strict parsing reports a badly escaped address instead of quietly repairing it, as the
        // tolerant mode would.
        const QUrl url(launcher->attempts.first().url, QUrl::StrictMode);
        EXPECT_EQ(url.scheme(), u"mailto"_s) << qPrintable(launcher->attempts.first().url);
        EXPECT_FALSE(url.hasQuery()) << qPrintable(launcher->attempts.first().url);
        EXPECT_FALSE(url.hasFragment()) << qPrintable(launcher->attempts.first().url);
        // Decoding in full turns "%3F" back into "?" and "%23" into "#", so the path can be
        // compared with the address as it was stored.
        EXPECT_EQ(url.path(QUrl::FullyDecoded), address);
        // Cleared for the next call, which again looks at the first attempt.
        launcher->attempts.clear();
    };
    ActionTile *mail = one<ProfileCard>()->tiles().at(0);
    ASSERT_TRUE(mail->isAvailable());
    mail->click();
    expectOnly(primary);

    LinkText *link = nullptr;
    // The overview holds several links, so the one wanted is found by the text it displays.
    for (LinkText *candidate : all<LinkText>()) {
        if (candidate->displayedText() == secondary)
            link = candidate;
    }
    ASSERT_NE(link, nullptr);
    // The page has not been shown, so the link may have no useful size yet. mouseClick() presses
    // the middle of the widget, and that point has to lie on the text.
    link->resize(300, 20);
    QTest::mouseClick(link, Qt::LeftButton);
    expectOnly(secondary);
}

// The company and the contact come from requests of their own, by the ids in the lead record. The
// test covers a lead with both and then one with neither, where each card shows its hint instead.
TEST_F(LeadProfileTest, RightColumnCards)
{
    startLeads();
    QJsonObject lead = fullLead(5);
    lead.insert(u"associated_contact"_s, 12);
    lead.insert(u"associated_company"_s, 30);
    // An empty e-mail and the stored word "null" both stand for a missing value. They account for
    // the two "Not Available" lines checked below.
    backend.answer("GET", u"/contacts/12/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 12}, {u"name"_s, u"Kiran"_s}, {u"email"_s, u""_s},
                                            {u"mobile_phone"_s, u"null"_s}}));
    // The blanks around the company name have to be gone from the label.
    backend.answer("GET", u"/companies/30/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 30}, {u"company_name"_s, u" Acme Corp "_s}, {u"industry"_s, u"Software"_s}}));
    answerLead(5, lead);
    open(5);
    auto *right = one<RightSidebar>();
    ASSERT_NE(right, nullptr);
    // The last two of the four values tell whether the lead was deleted and when. This lead was
    // not, so they read "No" and "Not Available".
    EXPECT_EQ(texts(right->findChildren<QLabel *>(u"timelineValue"_s)),
              (QStringList{u"Mar 05, 2024, 10:15"_s, u"Not Available"_s, u"No"_s, u"Not Available"_s}));
    EXPECT_EQ(right->findChildren<QWidget *>(u"allocatedEntry"_s).size(), 2);
    EXPECT_EQ(right->findChild<QLabel *>(u"associatedCompanyName"_s)->text(), u"Acme Corp"_s);
    EXPECT_EQ(right->findChild<QLabel *>(u"associatedContactName"_s)->text(), u"Kiran"_s);
    QStringList infoTexts;
    for (QWidget *line : right->findChildren<QWidget *>(u"infoLine"_s))
        infoTexts += texts(line->findChildren<QLabel *>());
    EXPECT_EQ(infoTexts, (QStringList{u"Not Available"_s, u"Not Available"_s}));

    QJsonObject bare{{u"id"_s, 9}, {u"name"_s, u"Solo"_s}, {u"deleted"_s, true}, {u"deleted_on"_s, u"2024-01-02T03:04:00Z"_s}};
    answerLead(9, bare);
    open(9);
    right = one<RightSidebar>();
    // mid(2) skips the first two values and leaves the pair about the deletion, which now carries
    // a date.
    EXPECT_EQ(texts(right->findChildren<QLabel *>(u"timelineValue"_s)).mid(2),
              (QStringList{u"Yes"_s, u"Jan 02, 2024, 03:04"_s}));
    EXPECT_EQ(texts(right->findChildren<QLabel *>(u"cardHint"_s)),
              (QStringList{u"See the allocations associated with this lead."_s, u"See the company associated with this lead."_s,
                           u"See the contacts associated with this lead."_s}));
}

// A record with nothing but an id must still give the complete overview: every section is there,
// and missing values show as a dash.
TEST_F(LeadProfileTest, OverviewFieldsWithAnEmptyLead)
{
    startLeads();
    answerLead(4, QJsonObject{{u"id"_s, 4}});
    open(4);
    const QList<OverviewFieldRow *> rows = page->tabBody()->findChildren<OverviewFieldRow *>();
    ASSERT_FALSE(rows.isEmpty());
    for (OverviewFieldRow *row : rows) {
        // Some rows give no value text, so they are passed over. A row that does have text can
        // only show the dash, because the record holds nothing else.
        if (!row->valueText().isEmpty()) {
            EXPECT_EQ(row->valueText(), u"—"_s) << qPrintable(row->label());
        }
    }
    // Without an e-mail there is nothing to verify, so the badge is missing altogether. A lead
    // with an e-mail but no status gets "Unverified", as the next test shows.
    EXPECT_EQ(page->findChild<QLabel *>(u"emailStatusBadge"_s), nullptr);
    QStringList sections;
    for (OverviewSection *section : page->tabBody()->findChildren<OverviewSection *>())
        sections.append(section->title());
    EXPECT_EQ(sections, (QStringList{u"Recent Activity"_s, u"Personal Information"_s, u"Professional Details"_s,
                                     u"Social Media Links"_s, u"Technologies"_s, u"Lead Engagement"_s,
                                     u"Financial Information"_s, u"Retail Information"_s}));
}

TEST_F(LeadProfileTest, OverviewEmailStatusAndLinks)
{
    startLeads();
    struct Case {
        // A JSON value rather than a string, so that a null status can be a case too.
        QJsonValue status;
        QString badge;
    };
    const Case cases[] = {{u"VERIFIED"_s, u"Verified"_s}, {u"verified"_s, u"Verified"_s},
                          {u"pending"_s, u"Unverified"_s}, {QJsonValue(), u"Unverified"_s}};
    qint64 id = 20;
    // Each case gets a lead of its own, 20 to 23, so no badge can be left over from the record
    // before. The id is raised only when the lead has been answered and is being opened.
    for (const Case &c : cases) {
        QJsonObject lead = fullLead(id);
        lead.insert(u"email_status"_s, c.status);
        answerLead(id, lead);
        open(id++);
        EXPECT_EQ(page->findChild<QLabel *>(u"emailStatusBadge"_s)->text(), c.badge);
    }
    QStringList labels;
    // These links belong to the last lead opened in the loop. The absent ones keep their place
    // with a dash, so the list has five entries.
    for (LinkValue *link : page->tabBody()->findChildren<LinkValue *>())
        labels.append(link->labelText());
    EXPECT_EQ(labels, (QStringList{u"asha-verma"_s, u"—"_s, u"—"_s, u"—"_s, u"acme.example.com"_s}));
    // A click opens the whole address, its upper-case scheme kept.
    page->tabBody()->findChildren<LinkValue *>().last()->button()->click();
    ASSERT_TRUE(waitUntil([&] { return !launcher->attempts.isEmpty(); }));
    // Lower case on both sides leaves the spelling of the scheme open, while the host and the path
    // must match.
    EXPECT_EQ(launcher->attempts.first().url.toLower(), u"https://acme.example.com/about"_s);
    // An address that already has a scheme must not get a second one, even when its own is written
    // in capitals.
    EXPECT_FALSE(launcher->urls().join(u' ').contains(u"https://HTTPS"_s, Qt::CaseInsensitive));
}

// Follows an edit from the link to the reload: each link calls the drawer installed for its group,
// and the drawer is handed a callback that makes the page load the lead and its log again.
TEST_F(LeadProfileTest, EditLinksOpenTheInstalledDrawersAndTheSaveReloads)
{
    startLeads();
    // One record for each call of a drawer. The callback is kept, so the test can play the save
    // later, even after the page has been closed.
    struct Opened {
        LeadFieldGroup group;
        QWidget *context;
        qint64 leadId;
        std::function<void()> onSaved;
    };
    QList<Opened> opened;
    for (int i = 0; i < kLeadFieldGroupCount; ++i) {
        // The index is captured by value because the loop has moved on by the time a drawer is
        // called. By reference, each drawer would read a variable that no longer exists.
        LeadEditors::current().drawers[i] = [&opened, i](QWidget *context, const LeadDetails &lead, std::function<void()> onSaved) {
            opened.append({static_cast<LeadFieldGroup>(i), context, lead.id, std::move(onSaved)});
        };
    }
    answerLead(5, fullLead(5));
    open(5);
    const QList<OverviewSection *> sections = page->tabBody()->findChildren<OverviewSection *>();
    ASSERT_EQ(sections.size(), 8);
    EXPECT_EQ(sections.first()->editLink(), nullptr); // Recent Activity
    // The first of the eight sections has no link. The other seven are clicked in page order,
    // which has to match the order of the field groups, since the loop below compares them by
    // index.
    for (OverviewSection *section : sections.mid(1))
        section->editLink()->click();
    ASSERT_EQ(opened.size(), kLeadFieldGroupCount);
    for (int i = 0; i < kLeadFieldGroupCount; ++i) {
        EXPECT_EQ(opened.at(i).group, static_cast<LeadFieldGroup>(i));
        EXPECT_EQ(opened.at(i).leadId, 5);
        EXPECT_NE(opened.at(i).context, nullptr);
    }

    // A save reloads the lead and its log and shows the new values.
    QJsonObject renamed = fullLead(5);
    renamed.insert(u"name"_s, u"Anita"_s);
    answerLead(5, renamed);
    // Both counts are taken after the page has opened and before the save, so each may grow by
    // exactly one.
    const qsizetype leadLoads = backend.countOf("GET", u"/records/5/"_s);
    const qsizetype logLoads = backend.countOf("GET", u"/records/get_lead_logs/"_s);
    opened.at(1).onSaved();
    // The card is looked up anew on each poll and tested for null first, so the wait also holds
    // should there be no card for a moment.
    ASSERT_TRUE(waitUntil([&] { return one<ProfileCard>() && one<ProfileCard>()->nameText() == u"Anita Verma"_s; }));
    EXPECT_EQ(backend.countOf("GET", u"/records/5/"_s), leadLoads + 1);
    // The log has its own request and may come after the lead, so it gets a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/records/get_lead_logs/"_s) == logLoads + 1; }));
    EXPECT_EQ(page->state(), State::Data);

    // Once the page is gone the callback does nothing.
    page.reset();
    // With the record of requests emptied, a count of zero proves that the callback sent nothing.
    // A drawer may keep its callback longer than the page lives.
    backend.clearRequests();
    opened.at(0).onSaved();
    QTest::qWait(30);
    EXPECT_EQ(backend.countOf("GET", u"/records/5/"_s), 0);
}

// Two reloads of the same lead overlap, and the older one answers last. The newer one has to win,
// both when it arrives and after the older answer has come in.
TEST_F(LeadProfileTest, ADrawersSaveWhileTheLeadReloadsShowsTheSavedValues)
{
    startLeads();
    std::function<void()> saved;
    // Only the first group gets a drawer here. Its link is the one in section 1, behind Recent
    // Activity, and the drawer does nothing but keep the callback.
    LeadEditors::current().drawers[0] =
        [&saved](QWidget *, const LeadDetails &, std::function<void()> onSaved) { saved = std::move(onSaved); };
    answerLead(5, fullLead(5));
    open(5);
    const QList<OverviewSection *> sections = page->tabBody()->findChildren<OverviewSection *>();
    ASSERT_GT(sections.size(), 1);
    sections.at(1)->editLink()->click();
    // Calling an empty function would throw, so the test stops here when the drawer was not
    // reached.
    ASSERT_TRUE(saved);

    // A reload of the lead (from before the save) is still on its way when
    // the drawer saves; the save's reload must not be lost to it.
    TestClock clock;
    const qsizetype before = backend.countOf("GET", u"/records/5/"_s);
    answerLead(5, fullLead(5), std::chrono::milliseconds(5000));
    page->refresh();
    // The older request must have reached the backend before the answer is replaced below.
    // Otherwise it would be given the new values, and the two reloads could not be told apart.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/records/5/"_s) == before + 1; }));
    QJsonObject renamed = fullLead(5);
    renamed.insert(u"name"_s, u"Anita"_s);
    answerLead(5, renamed);
    saved();
    ASSERT_TRUE(waitUntil([&] { return one<ProfileCard>() && one<ProfileCard>()->nameText() == u"Anita Verma"_s; }));
    // Loading is over once the newer answer is in, although the older request is still open.
    EXPECT_FALSE(leads().isLoadingDetails());

    clock.step(5000); // the reload from before the save answers now, late
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    QTest::qWait(50); // it reaches the controller, which drops it
    EXPECT_EQ(one<ProfileCard>()->nameText(), u"Anita Verma"_s);
    EXPECT_EQ(leads().leadDetails()->name, u"Anita"_s);
    // The dropped answer must not touch the loading flag either, or the page could be left
    // waiting.
    EXPECT_FALSE(leads().isLoadingDetails());
    EXPECT_EQ(page->state(), State::Data);
}

// A reload (after a save) keeps the columns and the tab bodies: the
// overview's scroll position, a focused button and the sections whose values
// did not change stay as they were; a changed section shows its new value.
TEST_F(LeadProfileTest, AReloadKeepsTheColumnsTheirScrollAndTheFocus)
{
    // The checks compare pointers: the same widgets have to be there after the reload, not equal
    // ones built again. Scroll position and focus belong to the widgets and would be lost with
    // them.
    startLeads();
    QJsonObject lead = fullLead(5);
    // Long text makes the overview taller than its view, so that a scroll position of 120 is
    // possible.
    lead.insert(u"seo_description"_s, QString(u"Acme builds tools for sales teams. "_s).repeated(30));
    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, logEntries(4)}}));
    answerLead(5, lead);
    open(5);
    page->show();
    // Lets the layout run, since the scroll bar has no proper range before that.
    QCoreApplication::processEvents();
    auto *overview = qobject_cast<QScrollArea *>(page->tabBody());
    ASSERT_NE(overview, nullptr);
    ASSERT_GT(overview->verticalScrollBar()->maximum(), 120);
    overview->verticalScrollBar()->setValue(120);
    QWidget *left = page->findChild<QWidget *>(u"leftSidebar"_s);
    ProfileCard *card = one<ProfileCard>();
    const QList<OverviewSection *> sections = overview->findChildren<OverviewSection *>();
    ASSERT_GT(sections.size(), 2);
    QAbstractButton *edit = sections.at(2)->editLink(); // Professional details
    const QList<ActivityRow *> recent = overview->findChildren<ActivityRow *>();
    // The log has four entries, but the overview lists only three.
    ASSERT_EQ(recent.size(), 3);
    edit->setFocus();
    // If the focus could not be set in the first place, the check after the reload would tell
    // nothing, so the test stops here.
    ASSERT_EQ(QApplication::focusWidget(), edit);

    // The city is the only change, so one section has a reason to show something new and the
    // focused one has none.
    lead.insert(u"city"_s, u"Pune"_s);
    answerLead(5, lead);
    page->refresh();
    // The loading flags alone could be read before the new record is in. Asking for the new city
    // as well ties the wait to this reload.
    ASSERT_TRUE(waitUntil([&] {
        return !leads().isLoadingDetails() && !leads().isLoadingLogs() && leads().leadDetails()->city == u"Pune"_s;
    }));
    QCoreApplication::processEvents();

    EXPECT_EQ(page->tabBody(), overview);
    EXPECT_EQ(overview->verticalScrollBar()->value(), 120);
    EXPECT_EQ(page->findChild<QWidget *>(u"leftSidebar"_s), left);
    EXPECT_EQ(one<ProfileCard>(), card);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(overview->findChildren<ActivityRow *>(), recent); // the same log came back
    QStringList values;
    for (const OverviewFieldRow *row : overview->findChildren<OverviewFieldRow *>())
        values << row->valueText();
    EXPECT_TRUE(values.contains(u"Pune"_s)) << values.join(u'|').toStdString();

    // A tab's body is kept across a switch away and back.
    page->selectTab(LeadTab::allocation);
    // The allocation tab's body is remembered, so that both directions of the switch can be
    // checked by pointer.
    QWidget *allocation = page->tabBody();
    page->selectTab(LeadTab::overview);
    EXPECT_EQ(page->tabBody(), overview);
    page->selectTab(LeadTab::allocation);
    EXPECT_EQ(page->tabBody(), allocation);
}

TEST_F(LeadProfileTest, EditLinkWithoutAnInstalledDrawerDoesNothing)
{
    startLeads();
    answerLead(5, fullLead(5));
    open(5);
    // Opening the page has sent requests of its own. They are cleared so that the list shows only
    // what the clicks cause.
    backend.clearRequests();
    for (OverviewSection *section : page->tabBody()->findChildren<OverviewSection *>().mid(1))
        section->editLink()->click();
    QTest::qWait(20);
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(page->state(), State::Data);
}

TEST_F(LeadProfileTest, ActivityLogOnTheOverviewAndItsTab)
{
    startLeads();
    // The log answers later than the lead, which separates the two loads. The page must reach its
    // data state without waiting for the log.
    backend.answer("GET", u"/records/get_lead_logs/"_s,
                   Answer::json(QJsonObject{{u"lead_id"_s, 5}, {u"logs"_s, logEntries(5)}}).withDelay(std::chrono::milliseconds(120)));
    answerLead(5, fullLead(5));
    // The page is built directly, so the test can look at it while the log is still pending.
    page = std::make_unique<LeadProfileScreenDesktop>(5);
    ASSERT_TRUE(waitUntil([&] { return page->state() == State::Data; }));
    // The log is still on its way.
    EXPECT_FALSE(all<QWidget>(u"smallSpinner"_s).isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !leads().isLoadingLogs(); }));

    // The overview shows three of the five entries. The log tab below shows them all.
    ASSERT_EQ(all<ActivityRow>().size(), 3);
    EXPECT_EQ(all<ActivityRow>().first()->actionText(), u"Custom Log"_s);
    EXPECT_EQ(all<ActivityRow>().first()->timeText(), u"Mar 01, 2024, 08:30"_s);

    page->selectTab(LeadTab::logs);
    EXPECT_NE(qobject_cast<LogsTabBody *>(page->tabBody()), nullptr);
    EXPECT_EQ(page->tabBody()->findChildren<ActivityRow *>().size(), 5);
    // The tab was changed from code and not by a click, so this checks that the tab bar follows
    // the page.
    EXPECT_TRUE(page->tabBar()->pill(LeadTab::logs)->isSelected());
    EXPECT_FALSE(page->tabBar()->pill(LeadTab::overview)->isSelected());
}

// A log reload that brings a new entry (a drawer's save) adds its row to the
// activity log tab: the rows shown stay, and so does where the tab was scrolled.
TEST_F(LeadProfileTest, TheActivityLogTabKeepsItsRowsAndScrollAcrossALogReload)
{
    startLeads();
    QJsonArray log;
    // Runs from the newest day to the oldest. The padding to two digits matters, since day 5 has
    // to become "2024-03-05" to be a valid date.
    for (int day = 20; day >= 1; --day)
        log.append(logEntry(u"lead_updated"_s, u"Actor %1"_s.arg(day), u"2024-03-%1T08:30:00Z"_s.arg(day, 2, 10, QChar(u'0'))));
    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::json(QJsonObject{{u"lead_id"_s, 5}, {u"logs"_s, log}}));
    answerLead(5, fullLead(5));
    open(5);
    page->resize(1280, 720);
    page->show();
    page->selectTab(LeadTab::logs);
    auto *area = page->tabBody()->findChild<QScrollArea *>();
    ASSERT_NE(area, nullptr);
    QScrollBar *bar = area->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; })) << "the tab has nothing to scroll";
    // Halfway leaves room on both sides. At either end a jump could go unseen, because the bar
    // cannot move past its limits.
    const int place = bar->maximum() / 2;
    bar->setValue(place);
    const QList<ActivityRow *> before = page->tabBody()->findChildren<ActivityRow *>();
    ASSERT_EQ(before.size(), 20);

    // The new entry goes on top of the others, so a tab that refilled its rows by position would
    // change all of them.
    log.prepend(logEntry(u"lead_updated"_s, u"Actor 21"_s, u"2024-03-21T08:30:00Z"_s));
    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::json(QJsonObject{{u"lead_id"_s, 5}, {u"logs"_s, log}}));
    // Loads the log alone. The lead record is not asked for again.
    runTask(leads().fetchLeadLogs(5));
    // Widgets released with deleteLater() stay children until this event is handled, and
    // processEvents() does not promise to do so. Without this line a replaced row could still be
    // found and counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->tabBody()->findChild<QScrollArea *>(), area);
    const QList<ActivityRow *> after = page->tabBody()->findChildren<ActivityRow *>();
    EXPECT_EQ(after.size(), 21);
    // The 20 rows from before must be the same objects, with just one added to them.
    for (ActivityRow *row : before)
        EXPECT_TRUE(after.contains(row));
    EXPECT_EQ(bar->value(), place);
}

// A failed log load has three wrong outcomes to avoid: showing entries of the lead opened earlier,
// claiming that there was no activity, and leaving the user without a way to try again.
TEST_F(LeadProfileTest, AFailedLogLoadShowsItsFailureNeverAnotherLeadsLogNorNoActivity)
{
    startLeads();
    // The controller still holds the log of the lead opened before.
    leads().leadLogs.set(LeadLogsResponse::fromList(logEntries(2)));
    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::detail(500, u"boom"_s));
    answerLead(5, fullLead(5));
    open(5);
    ASSERT_TRUE(waitUntil([&] { return !leads().isLoadingLogs(); }));
    EXPECT_TRUE(all<ActivityRow>().isEmpty());
    // The hint for an empty log would say that nothing had happened, which is not known when the
    // load failed.
    EXPECT_TRUE(all<QFrame>(u"emptyHint"_s).isEmpty());
    // The lead itself loaded well, so only the log's place on the overview shows a failure panel.
    ASSERT_EQ(all<DtLoadErrorPanel>().size(), 1);
    EXPECT_EQ(all<DtLoadErrorPanel>().first()->reason(), u"boom"_s);
    page->resize(1280, 720);
    page->show();
    settleAnimations();
    saveShot(*page, u"leads"_s, u"profile_logs_failed.png"_s);
    page->selectTab(LeadTab::logs);
    EXPECT_TRUE(page->tabBody()->findChildren<PlaceholderTab *>().isEmpty());
    // The log tab has a panel of its own, and it is this one's button that is used for the retry.
    auto *tabFailure = page->tabBody()->findChild<DtLoadErrorPanel *>();
    ASSERT_NE(tabFailure, nullptr);

    // Retry asks again for this lead's log, and its entries replace the failure.
    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, logEntries(4)}}));
    tabFailure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->tabBody()->findChildren<ActivityRow *>().size() == 4; }));
    EXPECT_EQ(backend.requestsTo("GET", u"/records/get_lead_logs/"_s).last().queryValue(u"lead_id"_s), u"5"_s);
    // Both tabs follow the same log in the controller, so a retry from one clears the failure from
    // the other as well.
    EXPECT_TRUE(all<DtLoadErrorPanel>().isEmpty());
}

TEST_F(LeadProfileTest, AllocationTabAndBadge)
{
    startLeads();
    QJsonObject lead = fullLead(5);
    QJsonArray assignments = lead.value(u"partner_assignments"_s).toArray();
    // A value that is no object, put between the two partners. It must not break the list or push
    // the second partner out.
    assignments.insert(1, u"not a record"_s);
    lead.insert(u"partner_assignments"_s, assignments);
    answerLead(5, lead);
    open(5);
    // The badge counts all three entries of the stored list, while the tab below builds cards for
    // the two real records only.
    EXPECT_EQ(page->tabBar()->pill(LeadTab::allocation)->badgeCount(), 3);
    page->tabBar()->pill(LeadTab::allocation)->click();
    EXPECT_EQ(page->selectedTab(), LeadTab::allocation);
    ASSERT_NE(qobject_cast<AllocationTabBody *>(page->tabBody()), nullptr);
    EXPECT_EQ(all<QFrame>(u"partnerEntry"_s).size(), 2);
    EXPECT_EQ(texts(all<QLabel>(u"partnerName"_s)), (QStringList{u"Ravi Kumar"_s, u"Nova Partners"_s}));
    EXPECT_EQ(texts(all<QLabel>(u"partnerBusiness"_s)), QStringList{u"Kumar Traders"_s});
    EXPECT_EQ(texts(all<QLabel>(u"partnerStatus"_s)), (QStringList{u"ACTIVE"_s, u"PENDING"_s}));
    // Below the cards the tab shows the middle column's white, not the window's grey.
    page->show();
    settleAnimations();
    QWidget *body = page->tabBody();
    // A point in the middle, eight pixels above the lower edge of the tab. It is mapped to the
    // page because the picture is taken of the whole page.
    const QPoint below = body->mapTo(page.get(), QPoint(body->width() / 2, body->height() - 8));
    EXPECT_EQ(QColor(page->grab().toImage().pixel(below)), QColor(Qt::white));

    answerLead(6, QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Solo"_s}});
    open(6);
    EXPECT_EQ(page->selectedTab(), LeadTab::overview); // every opening starts on Overview
    // Without the field in the record the count is zero, and the tab shows its placeholder.
    EXPECT_EQ(page->tabBar()->pill(LeadTab::allocation)->badgeCount(), 0);
    page->selectTab(LeadTab::allocation);
    EXPECT_EQ(one<PlaceholderTab>()->text(), u"No allocations yet"_s);
}

TEST_F(LeadProfileTest, EngagementAndMeetingTabs)
{
    startLeads();
    answerLead(5, fullLead(5));
    open(5);
    page->selectTab(LeadTab::engagement);
    EXPECT_EQ(one<PlaceholderTab>()->text(), u"No engagement audit yet"_s);

    // No scheduler registered: the shell's "not available" page stands in.
    page->selectTab(LeadTab::meeting);
    auto *unavailable = qobject_cast<FeatureUnavailablePage *>(page->tabBody());
    ASSERT_NE(unavailable, nullptr);
    EXPECT_EQ(unavailable->pageId(), kMeetingSchedulerPageId);

    // Once the meetings feature registers it, the panel gets the lead.
    QVariantMap given;
    // The builder keeps the arguments it is given, and a plain label serves as the page, so the
    // test needs nothing of the real scheduler.
    ShellPages::registerPage(kMeetingSchedulerPageId, [&given](const QVariantMap &args) {
        given = args;
        return new QLabel(u"scheduler"_s);
    });
    page.reset();
    open(5);
    page->selectTab(LeadTab::meeting);
    EXPECT_EQ(given.value(kMeetingSourceTypeArg).toString(), u"lead"_s);
    // The id is handed over as text, not as a number.
    EXPECT_EQ(given.value(kMeetingSourceIdArg).toString(), u"5"_s);
    EXPECT_EQ(given.value(kMeetingEmailArg).toString(), u"asha@example.com"_s);
}

TEST_F(LeadProfileTest, RegisteredWithTheShell)
{
    startLeads();
    registerProfileLeadScreens();
    answerLead(5, fullLead(5));
    // The shell builds the page from its id and a map of arguments. The lead id is passed as a
    // qint64, and the widget that comes back is owned by the test.
    std::unique_ptr<QWidget> built(ShellPages::create(LeadPageIds::leadProfile, u"Asha Verma"_s, {{u"leadId"_s, qint64(5)}}));
    auto *profile = qobject_cast<LeadProfileScreenDesktop *>(built.get());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->leadId(), 5);
    ASSERT_TRUE(waitUntil([&] { return profile->state() == State::Data; }));
}

// Writes a picture of every tab under RIVEVAD_SHOTS_DIR when that is set.
TEST_F(LeadProfileTest, Screenshots)
{
    if (shotsFolder(u"leads"_s).isEmpty())
        GTEST_SKIP() << "RIVEVAD_SHOTS_DIR is not set";
    startLeads();
    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, logEntries(5)}}));
    QJsonObject lead = fullLead(5);
    lead.insert(u"associated_contact"_s, 12);
    backend.answer("GET", u"/contacts/12/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 12}, {u"name"_s, u"Kiran"_s}, {u"last_name"_s, u"Rao"_s},
                                            {u"email"_s, u"kiran@example.com"_s}, {u"mobile_phone"_s, u"+919800000000"_s}}));
    lead.insert(u"technologies"_s, u"Salesforce, HubSpot, Slack"_s);
    lead.insert(u"seo_description"_s, QString(u"Acme builds tools for sales teams. "_s).repeated(12));
    answerLead(5, lead);
    open(5);
    page->show();
    const std::pair<LeadTab, QString> tabs[] = {{LeadTab::overview, u"overview"_s}, {LeadTab::engagement, u"engagement"_s},
                                                {LeadTab::allocation, u"allocation"_s}, {LeadTab::logs, u"logs"_s},
                                                {LeadTab::meeting, u"meeting"_s}};
    for (const auto &[tab, name] : tabs) {
        page->selectTab(tab);
        settleAnimations();
        saveShot(*page, u"leads"_s, u"profile_%1.png"_s.arg(name));
    }
    page->selectTab(LeadTab::overview);
    // The scroll range follows the layout, so the layout has to settle before the maximum is read
    // for the picture of the overview's end.
    settleAnimations();
    auto *overview = qobject_cast<QScrollArea *>(page->tabBody());
    overview->verticalScrollBar()->setValue(overview->verticalScrollBar()->maximum());
    settleAnimations();
    saveShot(*page, u"leads"_s, u"profile_overview_end.png"_s);
    // Long values stay inside their columns, cut with an ellipsis.
    QJsonObject wordy = fullLead(6);
    wordy.insert(u"name"_s, u"Maximiliana Alexandrina Konstantinopoulou-Papadimitriou"_s);
    wordy.insert(u"title"_s, u"Vice President of Global Strategic Partnerships and Channel Alliances, Asia Pacific"_s);
    wordy.insert(u"company"_s, u"International Consolidated Widget Manufacturing Holdings Limited"_s);
    wordy.insert(u"email"_s, u"maximiliana.konstantinopoulou-papadimitriou@international-widgets.example.com"_s);
    answerLead(6, wordy);
    open(6);
    page->show();
    settleAnimations();
    saveShot(*page, u"leads"_s, u"profile_long_values.png"_s);
    // The answer is held back for two seconds, so the spinner is still there when the picture is
    // taken.
    answerLead(7, QJsonObject{{u"id"_s, 7}}, std::chrono::milliseconds(2000));
    page = std::make_unique<LeadProfileScreenDesktop>(7);
    page->resize(1280, 820);
    page->show();
    settleAnimations();
    saveShot(*page, u"leads"_s, u"profile_loading.png"_s);
}

// Each scrolled tab keeps the place read, and the side columns theirs,
// across the reload that refills it while it is shown: the lead loaded again
// with a field changed or one partner more, the log with one entry more.
TEST_F(LeadProfileTest, EachTabKeepsItsPlaceAcrossItsReload)
{
    startLeads();
    QJsonObject lead = fullLead(5);
    lead.insert(u"seo_description"_s, QString(u"Acme builds tools for sales teams. "_s).repeated(30));
    QJsonArray partners;
    // Numbers each partner by the size of the list, so the one added later is the ninth, "Partner
    // 9".
    const auto addPartner = [&] {
        const int n = int(partners.size()) + 1;
        partners.append(QJsonObject{{u"partner_name"_s, u"Partner %1"_s.arg(n)},
                                    {u"partner_email"_s, u"p%1@example.com"_s.arg(n)},
                                    {u"status"_s, u"active"_s}});
        // The record holds its own copy of the list, so appending to the list alone would not
        // change the lead. It has to be inserted again each time.
        lead.insert(u"partner_assignments"_s, partners);
    };
    // Eight partners make the allocation tab long enough to scroll, as the long description does
    // for the overview and 20 entries do for the log.
    for (int i = 0; i < 8; ++i)
        addPartner();
    QJsonArray log;
    for (int day = 20; day >= 1; --day)
        log.append(logEntry(u"lead_updated"_s, u"Actor %1"_s.arg(day), u"2024-03-%1T08:30:00Z"_s.arg(day, 2, 10, QChar(u'0'))));
    backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::json(QJsonObject{{u"lead_id"_s, 5}, {u"logs"_s, log}}));
    answerLead(5, lead);
    open(5);
    page->resize(1280, 720);
    page->show();
    QCoreApplication::processEvents();

    // Answers with the lead as it stands at the time of the call, so a case changes the record
    // first and then calls this. It returns when both the lead and its log are loaded.
    const auto reloadLead = [&] {
        answerLead(5, lead);
        page->refresh();
        ASSERT_TRUE(waitUntil([&] { return !leads().isLoadingDetails() && !leads().isLoadingLogs(); }));
    };
    // The cases share one lead, one log and one page, and their changes add up: the allocation
    // case runs with the city already changed.
    const struct {
        const char *name;
        LeadTab tab;
        std::function<void()> reload;
    } cases[] = {
        {"overview, a field changed", LeadTab::overview, [&] {
             lead.insert(u"city"_s, u"Pune"_s);
             reloadLead();
         }},
        {"allocation, one partner more", LeadTab::allocation, [&] {
             addPartner();
             reloadLead();
         }},
        {"activity log, one entry more", LeadTab::logs, [&] {
             log.prepend(logEntry(u"lead_updated"_s, u"Actor 21"_s, u"2024-03-21T08:30:00Z"_s));
             backend.answer("GET", u"/records/get_lead_logs/"_s, Answer::json(QJsonObject{{u"lead_id"_s, 5}, {u"logs"_s, log}}));
             // The log has its own load, so this case leaves the lead record alone.
             runTask(leads().fetchLeadLogs(5));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The tab has to be on show before the reload, since the test is about refilling a tab
        // that is being read. It also has to settle, so that its scroll range is final.
        page->selectTab(c.tab);
        settleAnimations();
        // The reload is handed over and not run here, because the places have to be noted before
        // it and compared after it.
        EXPECT_TRUE(keepsPlace({.page = page.get(), .reload = c.reload}));
    }
}
