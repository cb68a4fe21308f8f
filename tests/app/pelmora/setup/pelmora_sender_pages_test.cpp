// The sender editor and the Senders tab as a user works them: what each save
// sends, the warnings, the plain-password question, the Gmail account match,
// the cards' figures, pausing and removing, and a closed page that drops a
// late answer.

#include "tests/support/keeps_place.h"
#include "tests/app/pelmora/setup/pelmora_setup_fixture.h"

#include "app/lists/table/dt_load_error.h"
#include "app/pelmora/ui/setup/pelmora_add_sender_screen.h"
#include "app/pelmora/ui/tabs/setup_senders_tab.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "tests/support/shown_icons.h"

#include <QLineEdit>
#include <QGraphicsOpacityEffect>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;
using pelmora_setup::SenderKind;

// Works the sender editor and the Senders tab through their widgets and checks requests, toasts
// and shown text. Tests that need stored senders or linked accounts fill the fixture's lists
// before started(), then open the editor with openEditor() or show the tab. Each test sets the
// backend's answers for the paths it saves to, and replaces the confirmation dialog with a
// function that answers at once. Saves run asynchronously, so results are read only after a wait;
// late answers are brought in by stepping the clock.
class PelmoraSenderPagesTest : public PelmoraSetupTest
{
protected:
    // Without a sender the editor opens in add mode and saves with POST; with one it edits that
    // record and saves with PATCH. It returns once the account load has ended, whether that load
    // succeeded or was refused.
    PelmoraV2AddSenderScreen *openEditor(std::optional<PelmoraV2Sender> sender = std::nullopt)
    {
        window->show();
        pelmora_setup::pushPage(window.get(), new PelmoraV2AddSenderScreen(std::move(sender)));
        PelmoraV2AddSenderScreen *editor = pushed<PelmoraV2AddSenderScreen>();
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that
        // returns void.
        EXPECT_TRUE(editor);
        EXPECT_TRUE(waitUntil([&] { return !editor->accountsLoading(); }));
        return editor;
    }

    // The sender as the list reader gives it: with the record it came from.
    static PelmoraV2Sender senderOf(const QJsonObject &json)
    {
        PelmoraV2Sender sender = PelmoraV2Sender::fromJson(json);
        sender.stored = StoredRecord::fromAnswer(json);
        return sender;
    }

    // A form that fails its checks shows its toast during this click; a form that passes only
    // starts a request, and the caller has to wait for the outcome.
    void submit(PelmoraV2AddSenderScreen *editor) { editor->findChild<PrimaryButton *>(u"addSenderSubmit"_s)->click(); }
};

TEST_F(PelmoraSenderPagesTest, AddModeStartsWithDefaultsAndAddsAResendSender)
{
    PelmoraV2Controller &c = started();
    PelmoraV2AddSenderScreen *editor = openEditor();
    const pelmora_setup::SenderForm form = editor->form();
    EXPECT_EQ(form.kind, SenderKind::Resend);
    EXPECT_EQ(form.encryption, pelmora_setup::Encryption::Tls);
    EXPECT_EQ(form.smtpPort, u"587"_s);
    EXPECT_EQ(form.dailyCap, u"50"_s);
    EXPECT_TRUE(form.warmup);
    // One cap for each of five weeks, rising by 5 from 5 to 25.
    EXPECT_EQ(form.weekCaps, (std::array<QString, 5>{u"5"_s, u"10"_s, u"15"_s, u"20"_s, u"25"_s}));
    EXPECT_EQ(form.coolDownLimit + u"/"_s + form.coolDownDays, u"100/6"_s);
    EXPECT_FALSE(editor->findChild<AppTextField *>(u"dailyCap"_s)->isEnabled()) << "the ramp sets the cap while warming";
    // Looks the effect up on every call because it is asked before and after the switch is
    // clicked. A field with no opacity effect counts as not dimmed.
    const auto dimmed = [&] {
        auto *fade = qobject_cast<QGraphicsOpacityEffect *>(editor->findChild<AppTextField *>(u"dailyCap"_s)->graphicsEffect());
        return fade && fade->opacity() < 1.0;
    };
    EXPECT_TRUE(dimmed()) << "the disabled cap is drawn dimmed";
    for (int week = 1; week <= 5; ++week) {
        auto *cap = editor->findChild<AppTextField *>(u"weekCap%1"_s.arg(week));
        // The field wraps its real editor, so the alignment is read from the inner QLineEdit; a
        // missing field or another editor type fails the check below and does not crash.
        auto *line = cap ? qobject_cast<QLineEdit *>(cap->editor()) : nullptr;
        EXPECT_TRUE(line && (line->alignment() & Qt::AlignHCenter)) << "week " << week << " is centred";
    }
    // Only the chosen kind's chip carries the check mark.
    auto checked = [&](const QString &chip) {
        // The mark must both hold the icon and be visible, as a chip that is not chosen may still
        // own a hidden mark.
        auto *mark = editor->findChild<QWidget *>(chip)->findChild<QWidget *>(u"senderKindCheck"_s);
        return mark && test_support::findIcon(mark, u"circle_check_filled"_s) && mark->isVisibleTo(editor);
    };
    EXPECT_TRUE(checked(u"senderKindResend"_s));
    EXPECT_FALSE(checked(u"senderKindSmtp"_s));
    EXPECT_FALSE(checked(u"senderKindGmail"_s));
    shoot(u"sender_editor_add"_s);

    // The address is still empty, so the form stops here with a toast and no request.
    submit(editor);
    EXPECT_EQ(toastTexts(), QStringList{u"Please fill in all required fields"_s});

    backend.answer("POST", kSenders, Answer::json(QJsonObject{{u"id"_s, 9}}, 201));
    type(editor, u"resendEmail"_s, u" out@acme.example "_s);
    // Ends the warm-up: the cap becomes the user's to edit and the weekly grid goes away.
    editor->findChild<QCheckBox *>(u"warmupSwitch"_s)->click();
    EXPECT_TRUE(editor->findChild<AppTextField *>(u"dailyCap"_s)->isEnabled());
    EXPECT_FALSE(dimmed());
    EXPECT_FALSE(editor->findChild<QWidget *>(u"warmupGrid"_s)->isVisibleTo(window.get()));
    type(editor, u"resendKey"_s, u" re_live_4f9a "_s);
    // Taken before the save, so that a reload caused by it can be told from earlier loads.
    const qsizetype loads = backend.countOf("GET", kSenders);
    // Must exist before the submit to catch the logged request.
    LogCapture log;
    submit(editor);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Sender added successfully"_s); }));
    const QJsonObject body = bodyOf(backend.requestsTo("POST", kSenders).constFirst());
    EXPECT_EQ(body.value(u"email"_s), u"out@acme.example"_s);
    EXPECT_EQ(body.value(u"resend_api_key"_s), u"re_live_4f9a"_s);
    EXPECT_TRUE(log.contains(u"resend_api_key"_s)) << "the body is logged by its keys";
    EXPECT_FALSE(log.contains(u"re_live_4f9a"_s)) << "the key itself never reaches the log";
    // With warm-up off, the week caps still in the form are not sent; the rule goes out as an
    // empty object.
    EXPECT_EQ(body.value(u"warming_rule"_s), QJsonObject{});
    EXPECT_EQ(body.value(u"is_warming"_s), false);
    EXPECT_GT(backend.countOf("GET", kSenders), loads) << "the list is reloaded before the editor closes";
    EXPECT_FALSE(c.isSendersLoading());
    // Closing is animated, so the editor counts as gone only after the animations have settled.
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(pushed<PelmoraV2AddSenderScreen>(), nullptr);
}

TEST_F(PelmoraSenderPagesTest, EditingAPausedSmtpSenderKeepsItsPasswordAndItsPause)
{
    started();
    // The last argument makes the sender inactive, which is the pause the save has to preserve.
    QJsonObject stored = pelmoraSenderJson(4, u"SMTP"_s, false);
    stored.insert(u"smtp_host"_s, u"smtp.acme.example"_s);
    stored.insert(u"smtp_port"_s, 465);
    stored.insert(u"smtp_security"_s, u"SSL"_s);
    // Only week 2 is stored, so week 1 falls back to its default: the form shows 5 and then 12.
    stored.insert(u"warming_rule"_s, QJsonObject{{u"2"_s, 12}});
    PelmoraV2AddSenderScreen *editor = openEditor(senderOf(stored));
    const pelmora_setup::SenderForm form = editor->form();
    EXPECT_EQ(form.kind, SenderKind::Smtp);
    EXPECT_EQ(form.encryption, pelmora_setup::Encryption::Ssl);
    EXPECT_EQ(form.smtpPort, u"465"_s);
    EXPECT_EQ(form.weekCaps[0] + u","_s + form.weekCaps[1], u"5,12"_s);
    EXPECT_TRUE(form.smtpPassword.isEmpty()) << "a stored secret is never shown back";

    // The refusal keeps the editor open, and the second half of the test goes on with the same
    // form.
    backend.answer("PATCH", u"/outreach/senders/4/"_s, Answer::detail(400, u"bad"_s));
    submit(editor);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to update sender"_s); }));
    const QJsonObject body = bodyOf(backend.requestsTo("PATCH", u"/outreach/senders/4/"_s).constFirst());
    EXPECT_FALSE(body.contains(u"smtp_password"_s)) << "an empty password would wipe the stored one";
    EXPECT_EQ(body.value(u"is_active"_s), false) << "saving does not resume a paused sender";
    EXPECT_EQ(body.value(u"smtp_security"_s), u"SSL"_s) << "an untouched value goes back as stored";
    EXPECT_TRUE(pushed<PelmoraV2AddSenderScreen>()) << "a failed save keeps the form";

    // Switching the kind sends only the new kind's keys.
    editor->selectKind(SenderKind::Resend);
    // The address is enough to save this kind; the key field is left empty and does not hold the
    // save back.
    type(editor, u"resendEmail"_s, u"r@acme.example"_s);
    backend.answer("PATCH", u"/outreach/senders/4/"_s, Answer::json(QJsonObject{{u"id"_s, 4}}));
    submit(editor);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Sender updated"_s); }));
    // The refused PATCH went to the same path first, so the last request is the one to read.
    const QJsonObject switched = bodyOf(backend.requestsTo("PATCH", u"/outreach/senders/4/"_s).constLast());
    EXPECT_EQ(switched.value(u"use_resend"_s), true);
    EXPECT_EQ(switched.value(u"use_smtp"_s), false);
    EXPECT_FALSE(switched.contains(u"smtp_host"_s));
}

TEST_F(PelmoraSenderPagesTest, APasswordOverAnUnencryptedConnectionIsConfirmedFirst)
{
    started();
    PelmoraV2AddSenderScreen *editor = openEditor();
    editor->selectKind(SenderKind::Smtp);
    type(editor, u"smtpHost"_s, u"mail.acme.example"_s);
    type(editor, u"smtpUser"_s, u"me@acme.example"_s);
    // Host and user are filled in and only the password is missing, so the toast can be about
    // nothing else.
    submit(editor);
    EXPECT_EQ(toastTexts(), QStringList{u"Please fill in all required fields"_s}) << "adding needs the password";
    type(editor, u"smtpPassword"_s, u"hunter2"_s);
    EXPECT_TRUE(test_support::findIcon(editor->findChild<AppTextField *>(u"smtpPassword"_s), u"eye_off_line"_s))
        << "the masked password has its show button";
    shoot(u"sender_editor_smtp"_s);
    editor->findChild<QComboBox *>(u"smtpEncryption"_s)->setCurrentIndex(2); // None
    QStringList asked;
    // Stores into a local by reference, so this function must be replaced before the local goes
    // away; the second setAskForTests below does that.
    pelmora_setup::setAskForTests([&](const QString &title) {
        asked.append(title);
        return std::optional<bool>(false);
    });
    submit(editor);
    // The question is asked during the click itself, exactly once, with no wait needed.
    ASSERT_EQ(asked.size(), 1);
    TestClock::flush();
    EXPECT_EQ(backend.countOf("POST", kSenders), 0) << "declined: nothing is sent";

    // From here the same question is answered yes, so the unchanged form goes through.
    pelmora_setup::setAskForTests([](const QString &) { return std::optional<bool>(true); });
    backend.answer("POST", kSenders, Answer::json(QJsonObject{{u"id"_s, 9}}, 201));
    LogCapture log;
    submit(editor);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", kSenders) == 1; }));
    EXPECT_EQ(bodyOf(backend.requestsTo("POST", kSenders).constFirst()).value(u"smtp_password"_s), u"hunter2"_s);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Sender added successfully"_s); }));
    // Shows that the request body did reach the captured log; without this, the missing password
    // below could just mean an empty log.
    EXPECT_TRUE(log.contains(u"REQUEST BODY"_s));
    EXPECT_FALSE(log.contains(u"hunter2"_s)) << "the password never reaches the log";
}

TEST_F(PelmoraSenderPagesTest, AGmailSenderFindsItsAccountByAddressInAnyCase)
{
    gmailAccounts = {QJsonObject{{u"id"_s, 5}, {u"email"_s, u"first@acme.example"_s}},
                     QJsonObject{{u"id"_s, 6}, {u"email"_s, u"owner@acme.example"_s}},
                     QJsonObject{{u"id"_s, 7}, {u"email"_s, u"outreach-team-of-the-northern-region-and-its-partners@consolidated-widgets.example"_s}}};
    started();
    QJsonObject stored = pelmoraSenderJson(8, u"gmail"_s);
    stored.insert(u"email"_s, u"Owner@ACME.example"_s);
    // 99 matches none of the ids 5, 6 and 7, so the account can be found only by its address,
    // which differs from the stored one in case. That leads to id 6.
    stored.insert(u"gmail_integration_id"_s, 99);
    PelmoraV2AddSenderScreen *editor = openEditor(senderOf(stored));
    ASSERT_TRUE(editor->selectedAccount());
    EXPECT_EQ(editor->selectedAccount()->id, 6);
    EXPECT_EQ(editor->findChild<QComboBox *>(u"gmailAccounts"_s)->currentText(), u"owner@acme.example"_s);
    shoot(u"sender_editor_gmail"_s);
    EXPECT_LE(editor->findChild<QComboBox *>(u"gmailAccounts"_s)->height(), 60) << "the account box is one field high";
    // A long address among the accounts does not widen the form past the window.
    auto *form = editor->findChild<QScrollArea *>(u"pelmoraAddSenderScreenScroll"_s);
    ASSERT_TRUE(form);
    // The third account's long address is in the list for this check: the form's content must be
    // no wider than the scroll area's viewport.
    EXPECT_LE(form->widget()->width(), form->viewport()->width());
    backend.answer("PATCH", u"/outreach/senders/8/"_s, Answer::json(QJsonObject{{u"id"_s, 8}}));
    submit(editor);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", u"/outreach/senders/8/"_s) == 1; }));
    const QJsonObject body = bodyOf(backend.requestsTo("PATCH", u"/outreach/senders/8/"_s).constFirst());
    // Sending 6 here would rewrite the stored link without the user having chosen anything.
    EXPECT_EQ(body.value(u"gmail_integration_id"_s), 99) << "the account found for the page is not the user's pick";
    EXPECT_EQ(body.value(u"email"_s), u"Owner@ACME.example"_s);

    // No account matches: nothing is selected and saving asks for one.
    stored.insert(u"email"_s, u"gone@acme.example"_s);
    // The id is still 99 and now the address is unknown as well, so neither way leads to an
    // account.
    PelmoraV2AddSenderScreen *other = openEditor(senderOf(stored));
    EXPECT_FALSE(other->selectedAccount());
    submit(other);
    EXPECT_TRUE(toastTexts().contains(u"Please select a Gmail account"_s));
}

// A refused account list is not "no accounts": the field says it failed,
// and Retry loads the accounts again.
TEST_F(PelmoraSenderPagesTest, LinkedAccountsThatFailedToLoadSaySoWithRetry)
{
    started();
    // Set after started() but before the editor opens, since opening it is what loads the
    // accounts.
    backend.answer("GET", u"/outreach/senders/available-gmail/"_s, Answer::detail(503, u"Google is away"_s));
    PelmoraV2AddSenderScreen *editor = openEditor(senderOf(pelmoraSenderJson(8, u"gmail"_s)));
    auto *control = editor->findChild<QStackedWidget *>(u"gmailControl"_s);
    ASSERT_TRUE(control);
    auto *failed = editor->findChild<DtLoadErrorPanel *>(u"gmailAccountsFailed"_s);
    ASSERT_TRUE(failed);
    // The stacked control shows one page at a time, so the failure panel being current means the
    // account box is not.
    EXPECT_EQ(control->currentWidget(), failed);
    EXPECT_EQ(failed->reason(), u"Google is away"_s);
    EXPECT_EQ(editor->accountsFailure(), u"Google is away"_s);
    EXPECT_FALSE(editor->findChild<QWidget *>(u"gmailNone"_s)->isVisibleTo(editor));

    // The new answer has to be in place before Retry is clicked, as the click sends the request.
    backend.answer("GET", u"/outreach/senders/available-gmail/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"email"_s, u"a@acme.example"_s}}}}}));
    failed->retryButton()->click();
    // Not loading was already true before the click, so the account count is needed to tell that
    // the new list has arrived.
    ASSERT_TRUE(waitUntil([&] { return !editor->accountsLoading() && editor->accounts().size() == 1; }));
    EXPECT_EQ(control->currentWidget(), editor->findChild<QComboBox *>(u"gmailAccounts"_s));
    EXPECT_TRUE(editor->accountsFailure().isEmpty());
}

TEST_F(PelmoraSenderPagesTest, AnAnswerAfterTheEditorClosedIsDropped)
{
    started();
    Answer late = Answer::json(QJsonObject{{u"id"_s, 9}}, 201);
    late.delay = std::chrono::milliseconds(3000);
    backend.answer("POST", kSenders, late);
    PelmoraV2AddSenderScreen *editor = openEditor();
    type(editor, u"resendEmail"_s, u"out@acme.example"_s);
    submit(editor);
    // The request must be out before the editor is cancelled; otherwise there would be no late
    // answer to drop.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", kSenders) == 1; }));
    editor->findChild<PrimaryButton *>(u"addSenderCancel"_s)->click();
    TestClock::flush();
    // Steps past the answer's 3000 ms delay, with the editor already closed.
    clock.step(3500);
    // Confirms that the answer was sent, so an empty toast list means it was dropped and not that
    // it is still to come.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() >= backend.requests().size(); }));
    TestClock::flush();
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(PelmoraSenderPagesTest, SenderCardsShowUseWarmupAndLastSend)
{
    QJsonObject over = pelmoraSenderJson(1, u"smtp"_s);
    // More than the capacity of 50: the count shows the true 60/50, while the percentage stops at
    // 100.
    over.insert(u"sent_today"_s, 60);
    over.insert(u"is_warming"_s, true);
    // Seven full days complete week 1, so this exact moment already belongs to week 2.
    over.insert(u"warming_started_at"_s, u"2026-03-13T12:00:00Z"_s); // exactly 7 days before the clock
    // Built in local time and written without an offset, so the card shows 09:07 whatever zone the
    // machine is in.
    over.insert(u"last_send"_s, QDateTime(QDate(2026, 3, 5), QTime(9, 7)).toString(Qt::ISODate));
    QJsonObject idle = pelmoraSenderJson(2, u"custom"_s, false);
    // A capacity of 0 leaves nothing to divide by; the card must show 0% next to 3/0.
    idle.insert(u"daily_capacity"_s, 0);
    idle.insert(u"sent_today"_s, 3);
    // Flagged as warming but without a start date, so the card says Off and not a made-up week.
    idle.insert(u"is_warming"_s, true); // no start: no week known
    senders = {over, idle};
    PelmoraV2Controller &c = started();
    auto *tab = show(new PelmoraV2SendersTab(c));
    const QList<QFrame *> cards = tab->findChildren<QFrame *>(u"senderCard"_s);
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(labelText(cards[0], u"senderCount"_s), u"60/50"_s);
    EXPECT_EQ(labelText(cards[0], u"senderPercent"_s), u"100%"_s);
    EXPECT_EQ(labelText(cards[0], u"senderTypeBadge"_s), u"SMTP"_s);
    EXPECT_EQ(labelText(cards[0], u"senderWarmupLine"_s), u"Warmup · week 2"_s);
    EXPECT_EQ(labelText(cards[0], u"senderLastSend"_s), u"5 Mar, 09:07"_s);
    EXPECT_EQ(labelText(cards[1], u"senderCount"_s), u"3/0"_s);
    EXPECT_EQ(labelText(cards[1], u"senderPercent"_s), u"0%"_s);
    EXPECT_EQ(labelText(cards[1], u"senderTypeBadge"_s), u"CUSTOM"_s);
    EXPECT_EQ(labelText(cards[1], u"senderWarmup"_s), u"Off"_s);
    EXPECT_EQ(labelText(cards[1], u"senderLastSend"_s), u"–"_s);
    // The switch stands for paused, the reverse of is_active, so an inactive sender has it
    // checked.
    EXPECT_TRUE(cards[1]->findChild<QCheckBox *>(u"senderPauseSwitch"_s)->isChecked()) << "on while paused";
    for (const QString &icon : {u"edit"_s, u"delete"_s, u"dot"_s, u"thunder"_s})
        EXPECT_TRUE(test_support::findIcon(cards[0], icon)) << icon.toStdString();
    shoot(u"senders_tab"_s);
}

// A pull that reloads the senders, one more of them and one's use changed,
// leaves the cards where the reader had scrolled them.
TEST_F(PelmoraSenderPagesTest, AReloadKeepsTheCardsPlace)
{
    for (int id = 1; id <= 8; ++id)
        senders.append(pelmoraSenderJson(id, u"smtp"_s));
    PelmoraV2Controller &c = started();
    // A small window, set before the tab is shown, so that eight cards need scrolling and there is
    // a place to keep.
    window->resize(420, 760);
    auto *tab = show(new PelmoraV2SendersTab(c));
    ASSERT_EQ(tab->findChildren<QFrame *>(u"senderCard"_s).size(), 8);
    // The array hands out a copy, so the changed object has to be written back at the same index.
    QJsonObject busier = senders.at(2).toObject();
    busier.insert(u"sent_today"_s, 31);
    senders[2] = busier;
    senders.append(pelmoraSenderJson(9, u"resend"_s));
    // Gives the backend the changed lists; the tab keeps its old eight cards until the reload
    // below.
    serveLists();
    EXPECT_TRUE(keepsPlace({.page = tab, .reload = [&] { runTask(c.fetchSenders()); }}));
    // The ninth card proves that the reload took effect; a kept place would mean little if nothing
    // had changed.
    EXPECT_EQ(tab->findChildren<QFrame *>(u"senderCard"_s).size(), 9);
}

TEST_F(PelmoraSenderPagesTest, PausingRemovingAndTheEmptyList)
{
    senders = {pelmoraSenderJson(1, u"resend"_s)};
    PelmoraV2Controller &c = started();
    auto *tab = show(new PelmoraV2SendersTab(c));
    backend.answer("PATCH", u"/outreach/senders/1/"_s, Answer::json(QJsonObject{{u"id"_s, 1}}));
    tab->findChild<QCheckBox *>(u"senderPauseSwitch"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Sender paused"_s); }));
    // Pausing sends this one key alone, so it cannot rewrite anything else in the sender.
    EXPECT_EQ(backend.requestsTo("PATCH", u"/outreach/senders/1/"_s).constFirst().body, R"({"is_active":false})");

    // A failed resume leaves the switch where the stored state says.
    backend.answer("PATCH", u"/outreach/senders/1/"_s, Answer::detail(500, u"no"_s));
    QCheckBox *pause = tab->findChild<QCheckBox *>(u"senderPauseSwitch"_s);
    // Moves the switch without a click, so the click after it goes from checked to unchecked,
    // which asks for a resume.
    pause->setChecked(true);
    pause->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to update sender"_s); }));
    // Looked up again and not read through the earlier pointer, since the tab may have built its
    // cards anew.
    EXPECT_TRUE(tab->findChild<QCheckBox *>(u"senderPauseSwitch"_s)->isChecked());

    QStringList asked;
    // Declines the first question and keeps its title, to show that the removal was asked about
    // before anything was sent.
    pelmora_setup::setAskForTests([&](const QString &title) {
        asked.append(title);
        return std::optional<bool>(false);
    });
    tab->findChild<QToolButton *>(u"senderDelete"_s)->click();
    TestClock::flush();
    EXPECT_EQ(asked, QStringList{u"Remove sender"_s});
    EXPECT_EQ(backend.countOf("DELETE", u"/outreach/senders/1/"_s), 0) << "cancelled: nothing sent";

    pelmora_setup::setAskForTests([](const QString &) { return std::optional<bool>(true); });
    backend.answer("DELETE", u"/outreach/senders/1/"_s, Answer::noContent());
    // Emptied and served before the click, so the list read after the removal no longer holds the
    // sender.
    senders = {};
    serveLists();
    tab->findChild<QToolButton *>(u"senderDelete"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Sender removed"_s); }));
    EXPECT_TRUE(labelTexts(tab).contains(u"No senders configured"_s));
}

// A refused senders load never reads "No senders configured": the tab shows
// the kit's failure with the reason and Retry, which loads the list again.
TEST_F(PelmoraSenderPagesTest, ARefusedLoadShowsTheFailureWithRetry)
{
    PelmoraV2Controller &c = started();
    // Set after started(), so the first load went through and only the explicit fetch below is
    // refused.
    backend.answer("GET", kSenders, Answer::detail(503, u"senders down"_s));
    // The failure reaches the caller as an exception and also stays in the controller, from which
    // the tab shown next takes its reason.
    EXPECT_THROW(runTask(c.fetchSenders()), std::exception);
    auto *tab = show(new PelmoraV2SendersTab(c));
    auto *panel = tab->findChild<DtLoadErrorPanel *>(u"sendersFailure"_s);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisibleTo(tab));
    EXPECT_EQ(panel->title(), u"Could not load senders"_s);
    EXPECT_EQ(panel->reason(), u"senders down"_s);
    EXPECT_FALSE(tab->findChild<QLabel *>(u"sendersEmpty"_s)->isVisibleTo(tab));
    shoot(u"pelmora_senders_failure"_s);

    // Puts a working list back before Retry is clicked, now with one sender so that success can be
    // seen as a card.
    senders = {pelmoraSenderJson(4, u"resend"_s)};
    serveLists();
    panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return tab->findChildren<QFrame *>(u"senderCard"_s).size() == 1; }));
    EXPECT_FALSE(panel->isVisibleTo(tab));
    // The controller's error must be cleared by the good load, or a tab shown later would still
    // report the failure.
    EXPECT_TRUE(c.sendersError().isEmpty());
}
