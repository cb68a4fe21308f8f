// The Spam Protection tab's warm-up send and the lead e-mail page.

#include "tests/app/pelmora/setup/pelmora_setup_fixture.h"
#include "tests/app/pelmora/cut_texts.h"

#include "tests/support/shown_icons.h"
#include "app/pelmora/ui/pelmora_setup_tabs.h"
#include "app/pelmora/ui/setup/pelmora_lead_email_screen.h"
#include "app/pelmora/ui/setup/pelmora_setup_pages.h"
#include "app/pelmora/ui/setup/pelmora_template_screens.h"
#include "app/pelmora/ui/tabs/setup_senders_tab.h"
#include "app/pelmora/ui/tabs/setup_spam_protection_tab.h"
#include "app/ui_kit/widgets/app_html_view.h"

#include "app/ui_kit/widgets/app_text_field.h"

#include <QApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

// Adds the path the warm-up send posts to, so that queued answers and request counts use the same
// key. Everything else comes from the base fixture. A test fills `senders` before started(), which
// brings the controller up with them. A list changed after that reaches the tab only through
// serveLists() followed by a run of fetchSenders().
class PelmoraWarmupTest : public PelmoraSetupTest
{
protected:
    static inline const QString kWarmup = u"/outreach/warmup/"_s;
};

TEST_F(PelmoraWarmupTest, TheFirstActiveSenderIsPickedAndEachInboxGetsOneMessage)
{
    // Sender 1 is paused (the `false`) and stands first, sender 2 is active. A tab that simply
    // took the head of the list would pick 1, so the id 2 below proves that paused senders are
    // passed over while an active one exists.
    senders = {pelmoraSenderJson(1, u"smtp"_s, false), pelmoraSenderJson(2, u"resend"_s)};
    PelmoraV2Controller &c = started();
    auto *tab = show(new PelmoraV2SpamProtectionTab(c));
    ASSERT_TRUE(tab->selectedSender());
    EXPECT_EQ(tab->selectedSender()->id, 2);
    EXPECT_TRUE(labelText(tab, u"warmupSenderText"_s).startsWith(u"s2@acme.example · Resend"_s));

    // A sender is picked but no recipient is typed yet, so the send has to stop at the recipient
    // check. Comparing the whole toast list also shows that nothing else was reported so far.
    runTask(tab->send());
    EXPECT_EQ(toastTexts(), QStringList{u"Add at least one valid recipient"_s});

    type(tab, u"warmupRecipients"_s, u"Ann@X.io\nann@x.io, bob@x.io,, nope"_s);
    EXPECT_EQ(labelText(tab, u"warmupValidCount"_s), u"2 valid · 1 repeat dropped"_s);
    // The body is typed as plain text but posted as HTML: the angle brackets and the ampersand
    // have to arrive as entities and the line break as <br>, or the reader's mail program would
    // take `<one>` for a tag.
    type(tab, u"warmupBody"_s, u"line <one> & more\nline two"_s);
    backend.answer("POST", kWarmup,
                   Answer::json(QJsonObject{{u"sent"_s, 2},
                                            {u"failed"_s, 1},
                                            {u"via"_s, u"resend"_s},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"to"_s, u"Ann@X.io"_s}, {u"success"_s, true}},
                                                                     QJsonObject{{u"to"_s, u"bob@x.io"_s}}}}}));
    runTask(tab->send());
    ASSERT_EQ(backend.countOf("POST", kWarmup), 1);
    // The body is compared as text, so the order of the keys matters too. The recipients hold the
    // first spelling of the repeated address, leave out `nope`, and the untouched subject field
    // sends its default.
    EXPECT_EQ(backend.requestsTo("POST", kWarmup).constFirst().body,
              R"({"sender_id":2,"recipients":["Ann@X.io","bob@x.io"],"subject":"Quick favor — did this land in your inbox?",)"
              R"("body":"line &lt;one&gt; &amp; more<br>line two"})");
    EXPECT_TRUE(toastTexts().contains(u"Sent 2, failed 1"_s));
    EXPECT_EQ(labelText(tab, u"warmupViaPill"_s), u"via resend"_s);
    EXPECT_EQ(tab->findChildren<QWidget *>(u"warmupRowOk"_s).size(), 1);
    EXPECT_EQ(tab->findChildren<QWidget *>(u"warmupRowFailed"_s).size(), 1);
    EXPECT_TRUE(test_support::findIcon(tab->findChild<QWidget *>(u"warmupRowFailed"_s), u"close"_s)) << "the red cross";
    shoot(u"spam_protection_tab"_s);

    // This answer carries `sent` alone. One inbox takes the singular wording with no failed count,
    // and without `via` the pill of the previous result has to be gone from the tab, not just left
    // with its old text.
    backend.answer("POST", kWarmup, Answer::json(QJsonObject{{u"sent"_s, 1}}));
    runTask(tab->send());
    EXPECT_TRUE(toastTexts().contains(u"Warmup sent to 1 inbox"_s));
    EXPECT_FALSE(tab->findChild<QLabel *>(u"warmupViaPill"_s));
    // The failed send comes after a good one on purpose: the pill must still read "Sent 1" from
    // the answer before, next to the toast that reports the failure.
    backend.answer("POST", kWarmup, Answer::detail(500, u"down"_s));
    runTask(tab->send());
    EXPECT_TRUE(toastTexts().contains(u"Failed to send warmup"_s));
    EXPECT_EQ(labelText(tab, u"warmupSentPill"_s), u"Sent 1"_s) << "a failure keeps the last result";
}

// Leaving the tab for another one of the workspace and coming back starts
// the form over; a send answered meanwhile is not shown.
TEST_F(PelmoraWarmupTest, ComingBackToTheTabStartsOver)
{
    senders = {pelmoraSenderJson(1, u"smtp"_s, false), pelmoraSenderJson(2, u"resend"_s)};
    PelmoraV2Controller &c = started();
    auto *tab = show(new PelmoraV2SpamProtectionTab(c));
    // Picks the paused sender by hand. It differs from the tab's own first choice, sender 2, so
    // the last expectation can tell a fresh choice from a selection that was merely kept.
    tab->selectSender(PelmoraV2Sender::fromJson(pelmoraSenderJson(1, u"smtp"_s, false)));
    type(tab, u"warmupRecipients"_s, u"a@b.co"_s);
    type(tab, u"warmupSubject"_s, u"Hello"_s);
    // The delay runs on the fixture's clock. The answer stays out until clock.step() passes 500
    // ms, which leaves room to hide and show the tab while the request is under way.
    backend.answer("POST", kWarmup, Answer::json(QJsonObject{{u"sent"_s, 1}}).withDelay(std::chrono::milliseconds(500)));
    // The send is started and held, not run to its end. The wait below makes sure that the request
    // has really gone out before the tab is left; otherwise no late answer would be tested.
    auto sending = tab->send();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", kWarmup) == 1; }));
    tab->hide();
    tab->show();
    // 600 ms is past the 500 ms delay, so the answer arrives now, after the tab was shown again.
    // Running the held send to its end gives it every chance to write its result into the new
    // visit before the form is checked.
    clock.step(600);
    runTask(std::move(sending));
    EXPECT_FALSE(tab->findChild<QWidget *>(u"warmupResults"_s)->isVisible()) << "the answer of the earlier visit";
    EXPECT_EQ(tab->findChild<AppTextField *>(u"warmupRecipients"_s)->text(), QString());
    EXPECT_EQ(tab->findChild<AppTextField *>(u"warmupSubject"_s)->text(), PelmoraV2SpamProtectionTab::kDefaultSubject);
    EXPECT_EQ(labelText(tab, u"warmupValidCount"_s), u"0 valid"_s);
    ASSERT_TRUE(tab->selectedSender());
    EXPECT_EQ(tab->selectedSender()->id, 2) << "a fresh first choice";
}

TEST_F(PelmoraWarmupTest, WithoutSendersNothingIsSelected)
{
    PelmoraV2Controller &c = started();
    auto *tab = show(new PelmoraV2SpamProtectionTab(c));
    EXPECT_FALSE(tab->selectedSender());
    // A valid recipient is typed so that the missing sender is the one thing left to refuse the
    // send. The count of zero requests shows that the check comes before anything is posted.
    type(tab, u"warmupRecipients"_s, u"a@b.co"_s);
    runTask(tab->send());
    EXPECT_EQ(toastTexts(), QStringList{u"Select a sender"_s});
    EXPECT_EQ(backend.countOf("POST", kWarmup), 0);

    // Senders loaded later select nothing on their own: the user picks. The
    // first choice is made again only when the tab is shown anew.
    senders = {pelmoraSenderJson(3, u"gmail"_s, false)};
    // The backend must be given the changed list before the fetch, or fetchSenders() would load
    // the old empty one.
    serveLists();
    runTask(c.fetchSenders());
    EXPECT_FALSE(tab->selectedSender());
    EXPECT_EQ(labelText(tab, u"warmupSenderText"_s), u"Select a sender"_s);
    // Hiding and showing is what makes the tab choose again. Sender 3 is the sole sender and
    // paused, so the choice falls back to a paused one when no active sender exists, and the text
    // says so.
    tab->hide();
    tab->show();
    ASSERT_TRUE(tab->selectedSender());
    EXPECT_TRUE(labelText(tab, u"warmupSenderText"_s).startsWith(u"s3@acme.example · Gmail (paused)"_s));

    // A reload of the list keeps the sender picked, as it was picked.
    senders = {pelmoraSenderJson(4, u"smtp"_s), pelmoraSenderJson(3, u"gmail"_s)};
    // Sender 4 is active and now stands first, so a new first choice would land on 4. Getting 3
    // proves that the reload carried the earlier selection over, although that sender is paused
    // and has moved down the list.
    serveLists();
    runTask(c.fetchSenders());
    ASSERT_TRUE(tab->selectedSender());
    EXPECT_EQ(tab->selectedSender()->id, 3);
}

class PelmoraLeadEmailTest : public PelmoraSetupTest
{
protected:
    // Builds a person through the same JSON reader the app uses. Name, role and company vary by
    // test, and an empty string stands for a value the person lacks; the id, address, status and
    // creation date stay fixed, so "Enriched" on a page can only come from here.
    static PelmoraV2People person(const QString &name, const QString &role, const QString &company)
    {
        return PelmoraV2People::fromJson(QJsonObject{{u"id"_s, 1},
                                                     {u"name"_s, name},
                                                     {u"role"_s, role},
                                                     {u"company_name"_s, company},
                                                     {u"email"_s, u"ada@acme.example"_s},
                                                     {u"status"_s, u"enriched"_s},
                                                     {u"created_on"_s, u"2026-03-01T10:00:00Z"_s}});
    }
};

TEST_F(PelmoraLeadEmailTest, APersonWithoutAnEmail)
{
    // With no e-mail given, the pill falls back to the person's own status, the time and sender
    // show a dash and the opens read 0. The empty role must also take its separator with it: the
    // role line is "Acme", not " · Acme".
    auto *page = show(new PelmoraV2LeadEmailScreen(person(QString(), QString(), u"Acme"_s), std::nullopt));
    EXPECT_EQ(labelText(page, u"leadAvatar"_s), u"?"_s);
    EXPECT_EQ(labelText(page, u"leadStatusPill"_s), u"Enriched"_s);
    EXPECT_EQ(labelText(page, u"leadRoleLine"_s), u"Acme"_s);
    EXPECT_EQ(labelText(page, u"leadStatTime"_s), u"—"_s);
    EXPECT_EQ(labelText(page, u"leadStatOpens"_s), u"0"_s);
    EXPECT_EQ(labelText(page, u"leadStatSender"_s), u"—"_s);
    EXPECT_EQ(labelText(page, u"leadSubject"_s), u"No subject"_s);
    EXPECT_TRUE(page->findChild<QLabel *>(u"leadNoBody"_s));
}

TEST_F(PelmoraLeadEmailTest, AnEmailShowsItsSendTimeAndItsBodyWithoutRunningIt)
{
    // A QDateTime built without a zone is local time. It is sent as UTC further down and expected
    // back as 14:07, so the expectation holds in whatever time zone the test runs.
    const QDateTime sent(QDate(2026, 3, 3), QTime(14, 7)); // local
    // The three dates lie in different months, so "03 Mar" can only come from `send_date`; the
    // scheduled and creation dates must not win over it. The body mixes wanted markup with a
    // script and a remote image to show what the view makes of them.
    const PelmoraV2Email email = PelmoraV2Email::fromJson(QJsonObject{
        {u"id"_s, 7},
        {u"subject"_s, u"Hello"_s},
        {u"body"_s, u"<p>Hi <b>Ada</b></p><script>alert(1)</script><img src=\"https://tracker.example/p.gif\">"_s},
        {u"status"_s, u"Sent"_s},
        {u"sender_email"_s, u"a-very-long-sender-address-for-outreach@mail.acme.example"_s},
        {u"open_count"_s, 3},
        {u"send_date"_s, sent.toUTC().toString(Qt::ISODate)},
        {u"scheduled_eta"_s, u"2026-04-01T08:00:00Z"_s},
        {u"created_on"_s, u"2026-02-01T08:00:00Z"_s}});
    auto *page = show(new PelmoraV2LeadEmailScreen(person(u"ada"_s, u"CTO"_s, u"Acme"_s), email));
    // The lower-case name gives a capital initial. The pill now reads the e-mail's status, which
    // takes precedence over the person's "enriched".
    EXPECT_EQ(labelText(page, u"leadAvatar"_s), u"A"_s);
    EXPECT_EQ(labelText(page, u"leadStatusPill"_s), u"Sent"_s);
    EXPECT_EQ(page->findChild<QLabel *>(u"leadStatusPill"_s)->property("statusColor").toString(), u"#677489"_s)
        << "a capitalised status is not coloured as sent";
    EXPECT_EQ(labelText(page, u"leadStatTime"_s), u"14:07 · 03 Mar"_s);
    EXPECT_EQ(labelText(page, u"leadStatOpens"_s), u"3"_s);
    EXPECT_EQ(labelText(page, u"leadRoleLine"_s), u"CTO · Acme"_s);
    auto *body = page->findChild<AppHtmlView *>(u"leadBody"_s);
    ASSERT_TRUE(body);
    // The bold tag must not split the words, so "Hi Ada" reads as one run, while the script's
    // source must not turn up as text.
    EXPECT_TRUE(body->shownText().contains(u"Hi Ada"_s));
    EXPECT_FALSE(body->shownText().contains(u"alert"_s));
    for (const QString &icon : {u"dot"_s, u"clock"_s, u"eye_line"_s, u"send_icon"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    shoot(u"lead_email"_s);
}

TEST_F(PelmoraLeadEmailTest, TheSetupPagesFillTheWorkspaceRegistry)
{
    // The registry is static and outlives a test. It is emptied first so that the four keys can
    // only come from the registration below, and again at the end so that the pages do not leak
    // into later tests.
    PelmoraSetupTabs::clear();
    registerPelmoraSetupPages();
    for (const char *key : {"senders", "templates", "settings", "spam"})
        EXPECT_TRUE(PelmoraSetupTabs::has(QString::fromLatin1(key))) << key;
    window->show();
    EXPECT_TRUE(PelmoraLeadEmail::open(window.get(), person(u"Ada"_s, {}, {}), std::nullopt));
    EXPECT_TRUE(pushed<PelmoraV2LeadEmailScreen>());
    PelmoraSetupTabs::clear();
}

// The setup texts cut "with an ellipsis": a sender's address, a template's
// name and subject, a warm-up result's recipient and the lead's name end in
// "…" on their one line, read whole in their tips, and leave the controls
// beside them on the card.
TEST_F(PelmoraWarmupTest, LongSetupTextsAreCutOnTheirLine)
{
    const QString longAddress = u"outreach-team-for-the-northern-region-and-its-partners@consolidated-widgets.example"_s;
    const QString longName = u"Cold intro for platform teams that run their own clusters in three regions and more"_s;
    const QString longSubject = u"Cutting the infrastructure spend of every platform team you know, region by region"_s;
    QJsonObject sender = pelmoraSenderJson(1, u"smtp"_s);
    sender.insert(u"email"_s, longAddress);
    senders = {sender};
    templates = {QJsonObject{{u"id"_s, 5},
                             {u"template_name"_s, longName},
                             {u"template_status"_s, u"APPROVED"_s},
                             {u"template_subject"_s, longSubject},
                             {u"created_on"_s, u"2026-03-01T10:00:00Z"_s}}};
    PelmoraV2Controller &c = started();
    // At 360 pixels none of the long texts fits on one line, which forces the cut that the checks
    // look for.
    window->resize(360, 900);
    auto *sendersTab = show(new PelmoraV2SendersTab(c));
    // Qt lays widgets out through posted events. They have to run before the card's texts are
    // measured.
    QApplication::processEvents();
    QWidget *senderCard = sendersTab->findChild<QWidget *>(u"senderCard"_s);
    ASSERT_TRUE(senderCard);
    // cutTextFault() answers with an empty string when nothing is wrong. Comparing with an empty
    // string instead of testing for true prints the fault itself when the check fails.
    EXPECT_EQ(cutTextFault(senderCard, longAddress), std::string()) << "the sender's address";
    // Each page is deleted before the next one is made, so no earlier card is still alive while a
    // later page is checked.
    delete sendersTab;

    auto *list = show(new PelmoraV2MyTemplatesScreen(c));
    QApplication::processEvents();
    QWidget *templateCard = list->findChild<QWidget *>(u"templateCard"_s);
    ASSERT_TRUE(templateCard);
    EXPECT_EQ(cutTextFault(templateCard, longName), std::string()) << "the template's name";
    EXPECT_EQ(cutTextFault(templateCard, longSubject), std::string()) << "the template's subject";
    delete list;

    auto *spam = show(new PelmoraV2SpamProtectionTab(c));
    type(spam, u"warmupRecipients"_s, longAddress);
    // The long address comes back as the recipient of the result, so the same text is checked
    // twice on this tab: in the form as the sender and in the results as the recipient.
    backend.answer("POST", kWarmup,
                   Answer::json(QJsonObject{{u"sent"_s, 1},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"to"_s, longAddress}, {u"success"_s, true},
                                                                                  {u"via"_s, u"smtp"_s}}}}}));
    runTask(spam->send());
    QApplication::processEvents();
    // The form shows the address and the provider as one text, so the joined string is what has to
    // be cut and read whole in the tip, not the address by itself.
    EXPECT_EQ(cutTextFault(spam->findChild<QWidget *>(u"warmupForm"_s), longAddress + u" · SMTP"_s), std::string())
        << "the chosen sender";
    QWidget *results = spam->findChild<QWidget *>(u"warmupResults"_s);
    ASSERT_TRUE(results);
    EXPECT_EQ(cutTextFault(results, longAddress), std::string()) << "the result's recipient";
    delete spam;

    auto *lead = show(new PelmoraV2LeadEmailScreen(
        PelmoraV2People::fromJson(QJsonObject{{u"id"_s, 1}, {u"name"_s, longName}, {u"status"_s, u"sent"_s},
                                              {u"created_on"_s, u"2026-03-01T10:00:00Z"_s}}),
        std::nullopt));
    QApplication::processEvents();
    QWidget *contact = lead->findChild<QWidget *>(u"leadContactCard"_s);
    ASSERT_TRUE(contact);
    EXPECT_EQ(cutTextFault(contact, longName), std::string()) << "the lead's name";
}
