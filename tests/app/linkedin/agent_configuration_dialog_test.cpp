// The desktop agent configuration dialog: what it opens with, what its
// save sends, when it counts as changed, and how a save ends.

#include "tests/app/linkedin/linkedin_fixture.h"
#include "tests/support/stored_fixture.h"

#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/agent_configuration_dialog_desktop.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/linkedin/ui/linkedin_stat_screen_desktop.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"
#include "platform/clock/clock.h"
#include "app/ui_kit/widgets/growing_text_field.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

using namespace Qt::StringLiterals;
using loopback::Answer;
using Section = AgentConfigurationState::Section;

namespace {

// The argument is taken by value, so the two inserts leave the caller's object as it was. They
// come after the caller's keys and would replace an id or agent_name given there, so an agent made
// here is always 7, "Ann". Going through StoredRecord::fromAnswer gives the model its `stored`
// record, which the tests below compare the sent body with.
LinkedinAccountModel agentFrom(QJsonObject json)
{
    json.insert(u"id"_s, 7);
    json.insert(u"agent_name"_s, u"Ann"_s);
    return LinkedinAccountModel::fromJson(StoredRecord::fromAnswer(json));
}

// Writes the body out as JSON text and parses it again, so the checks see what would travel rather
// than the in-memory value. The agent is passed beside the state because the body depends on both:
// an untouched field goes out from the stored record, a touched one from the state.
QJsonObject bodyOf(const AgentConfigurationState &state, const LinkedinAccountModel &agent)
{
    return QJsonDocument::fromJson(state.body(agent).body().toJson()).object();
}

} // namespace

// Sets the two views of one state against each other. The fields and shownBody() hold what the
// user sees, with defaults and limits applied, while body() gives back the stored value for
// whatever was not edited.
TEST(AgentConfigurationStateTest, OpensAtItsDefaultsAndAnUntouchedSaveSendsWhatIsStored)
{
    // Most of these values open as something other than what is stored: 250 lies past the slider's
    // end, 0 days and hour 0 give way to defaults, the mode is empty and the tone is in capitals.
    // A body built from the fields alone would therefore differ from the record and show up below.
    const LinkedinAccountModel agent = agentFrom(QJsonObject{
        {u"daily_lead_cap"_s, 250},
        {u"comment_max_post_age_days"_s, 14},
        {u"invite_withdraw_after_days"_s, 0},
        {u"messaging_mode"_s, u""_s},
        {u"auto_reply_enabled"_s, true},
        {u"auto_generate_enabled"_s, true},
        {u"sleep_time_enabled"_s, true},
        {u"sleep_start_hour"_s, 0},
        {u"sleep_end_hour"_s, 6},
        {u"comment_tone"_s, u"FRIENDLY"_s},
        {u"daily_email_report_recipients"_s, QJsonArray{u"a@x.io"_s}},
    });
    const AgentConfigurationState state = AgentConfigurationState::fromAgent(agent);
    EXPECT_EQ(state.dailyLeads, 100.0);
    // The stored 14 is kept although it is not among the offered options. A stored 0 is treated
    // differently and opens at 7, as the next test shows.
    EXPECT_EQ(state.commentMaxPostAgeDays, 14);
    EXPECT_EQ(state.inviteWithdrawAfterDays, 14);
    // The stored mode is empty, so the choice falls to auto_reply_enabled: true opens at
    // fullChitchat. An agent holding neither key opens at openingOnly, as in
    // EditedValuesGoAsShown.
    EXPECT_EQ(state.messagingMode, LinkedinMessagingMode::fullChitchat);
    EXPECT_EQ(state.sleepFromHour, 22) << "a stored 0 opens at 22:00, sleep on or off";
    EXPECT_EQ(state.wakeAtHour, 6);
    EXPECT_EQ(state.commentTone, u"Friendly"_s);
    EXPECT_EQ(state.allowedLanguages, QStringList{u"English"_s});
    // Replacing stored values by defaults while loading is no edit. The comparison starts from the
    // values the state opened with, otherwise this agent would look changed as soon as its dialog
    // opened.
    EXPECT_FALSE(state.isDirty());

    // What the dialog shows: the cap at its slider's end, the defaults.
    const QJsonObject shown = QJsonDocument::fromJson(state.shownBody(agent).toJson()).object();
    // The same cap has two answers: 100 here, where the body is built from what is shown, and 250
    // in the body an untouched save sends.
    EXPECT_EQ(shown.value(u"daily_lead_cap").toInt(), 100);
    EXPECT_EQ(shown.value(u"messaging_mode").toString(), u"full"_s);
    EXPECT_EQ(shown.value(u"allowed_languages").toArray(), QJsonArray{u"English"_s});

    // What an untouched save sends: each key the answer held, exactly as it
    // held it (the empty messaging mode too); keys it lacked stay out.
    const QJsonObject json = bodyOf(state, agent);
    // The loop walks the keys that are sent, so it proves that none of them differs from the
    // record but says nothing of a key left out. The single checks after it cover presence and
    // absence.
    for (const QString &key : json.keys())
        EXPECT_EQ(json.value(key), agent.stored.value(key)) << qPrintable(key);
    EXPECT_EQ(json.value(u"messaging_mode"_s), u""_s);
    EXPECT_FALSE(json.contains(u"allowed_languages"_s)) << "none stored: none sent";
    EXPECT_EQ(json.value(u"daily_lead_cap").toInt(), 250);
    // The fallback of -1 matters when 0 is expected: a missing key would read as -1 and fail,
    // while a plain toInt() would return 0 for it and pass.
    EXPECT_EQ(json.value(u"invite_withdraw_after_days").toInt(-1), 0);
    EXPECT_EQ(json.value(u"comment_max_post_age_days").toInt(), 14) << "a value outside the options stays";
    EXPECT_EQ(json.value(u"sleep_start_hour").toInt(-1), 0);
    EXPECT_EQ(json.value(u"sleep_end_hour").toInt(), 6);
    EXPECT_TRUE(json.value(u"auto_reply_enabled").toBool());
    EXPECT_EQ(json.value(u"comment_tone").toString(), u"FRIENDLY"_s);
    EXPECT_EQ(json.value(u"daily_email_report_recipients").toArray(), QJsonArray{u"a@x.io"_s});
}

// Whether to send the stored or the shown value is settled field by field. One touched field makes
// the state dirty, yet it must not carry the defaults of its neighbours into the body.
TEST(AgentConfigurationStateTest, ATouchedToneSendsTheToneAndLeavesTheStoredCapAndZerosAlone)
{
    const LinkedinAccountModel agent = agentFrom(QJsonObject{
        {u"daily_lead_cap"_s, 250},
        {u"comment_max_post_age_days"_s, 0},
        {u"invite_withdraw_after_days"_s, 0},
        {u"sleep_start_hour"_s, 0},
        {u"sleep_end_hour"_s, 0},
        {u"comment_tone"_s, u"friendly"_s},
    });
    AgentConfigurationState state = AgentConfigurationState::fromAgent(agent);
    EXPECT_EQ(state.commentMaxPostAgeDays, 7);
    EXPECT_EQ(state.inviteWithdrawAfterDays, 14);
    // Both hours are stored as 0 but have different defaults, 22 for falling asleep and 7 for
    // waking. A stored wake hour other than 0, like the 6 in the test above, is kept.
    EXPECT_EQ(state.sleepFromHour, 22);
    EXPECT_EQ(state.wakeAtHour, 7);
    state.set(&AgentConfigurationState::commentTone, u"Witty"_s);
    ASSERT_TRUE(state.isDirty());
    const QJsonObject json = bodyOf(state, agent);
    // Tones are shown with a capital and sent in lower case, so the choice "Witty" goes out as
    // "witty". This applies to a chosen tone; an untouched "FRIENDLY" keeps its capitals, as the
    // test above shows.
    EXPECT_EQ(json.value(u"comment_tone").toString(), u"witty"_s);
    EXPECT_EQ(json.value(u"daily_lead_cap").toInt(), 250);
    for (const char16_t *key : {u"comment_max_post_age_days", u"invite_withdraw_after_days", u"sleep_start_hour",
                                u"sleep_end_hour"})
        EXPECT_EQ(json.value(key).toInt(-1), 0) << QString::fromUtf16(key).toStdString();
    EXPECT_FALSE(json.contains(u"messaging_mode")) << "none stored, none chosen";
    EXPECT_FALSE(json.contains(u"allowed_languages")) << "the English it opens with is no choice";
}

TEST(AgentConfigurationStateTest, EditedValuesGoAsShown)
{
    // Stored zeros open at their defaults; what the user picks is sent.
    const LinkedinAccountModel agent = agentFrom(QJsonObject{{u"daily_lead_cap"_s, 0}});
    AgentConfigurationState state = AgentConfigurationState::fromAgent(agent);
    EXPECT_EQ(state.dailyLeads, 50.0);
    EXPECT_EQ(state.commentTone, u"Professional"_s);
    EXPECT_EQ(state.messagingMode, LinkedinMessagingMode::openingOnly);
    using S = AgentConfigurationState;
    // The cap is a double in the state and a whole number in the body. The fraction is cut off and
    // not rounded: 37.9 goes as 37, not 38.
    state.set(&S::dailyLeads, 37.9);
    state.set(&S::sleepEnabled, true);
    // Hour 0 has two meanings, told apart by whether the user touched the field. Stored, it opens
    // as 22; picked here, it is a real midnight and must not be turned back into the default.
    state.set(&S::sleepFromHour, 0);
    state.set(&S::wakeAtHour, 8);
    state.set(&S::messagingMode, LinkedinMessagingMode::noMessages);
    state.set(&S::commentMaxPostAgeDays, 3);
    state.set(&S::allowedLanguages, QStringList{u"English"_s, u"German"_s});
    const QJsonObject json = bodyOf(state, agent);
    EXPECT_EQ(json.value(u"daily_lead_cap").toInt(), 37);
    EXPECT_TRUE(json.value(u"sleep_time_enabled").toBool());
    EXPECT_EQ(json.value(u"sleep_start_hour").toInt(-1), 0) << "picked midnight saves 0";
    EXPECT_EQ(json.value(u"sleep_end_hour").toInt(), 8);
    // One choice of mode writes two keys. noMessages sends "none" together with auto_reply_enabled
    // false, and fullChitchat further down sends "full" with true, so the pair has to stay in
    // step.
    EXPECT_EQ(json.value(u"messaging_mode").toString(), u"none"_s);
    EXPECT_FALSE(json.value(u"auto_reply_enabled").toBool());
    EXPECT_EQ(json.value(u"comment_max_post_age_days").toInt(), 3);
    EXPECT_FALSE(json.contains(u"invite_withdraw_after_days")) << "untouched, and the agent holds none";
    EXPECT_EQ(json.value(u"allowed_languages").toArray(), (QJsonArray{u"English"_s, u"German"_s}));
    EXPECT_FALSE(json.contains(u"comment_tone")) << "an empty stored tone stays as it is";

    // The same state is edited again after a body was taken from it. Building a body uses nothing
    // up: the next one follows the latest mode.
    state.set(&S::messagingMode, LinkedinMessagingMode::fullChitchat);
    const QJsonObject full = bodyOf(state, agent);
    EXPECT_EQ(full.value(u"messaging_mode").toString(), u"full"_s);
    EXPECT_TRUE(full.value(u"auto_reply_enabled").toBool());
}

TEST(AgentConfigurationStateTest, ListsLoadAndSaveUnderTheirKeysAndEmptiedGoAsEmpty)
{
    // Conversion events are stored as objects, and the text to show may sit under "keyword" or
    // under "label". Both shapes are here, one with an extra weight, so that loading and saving
    // have to cope with each.
    const LinkedinAccountModel agent = agentFrom(QJsonObject{
        {u"icp_titles"_s, QJsonArray{u"CTO"_s, u"VP Sales"_s}},
        {u"monitored_pages"_s, QJsonArray{u"https://linkedin.com/company/a"_s}},
        {u"stop_after_keywords"_s, QJsonArray{u"stop"_s}},
        {u"inclusion_keywords"_s, QJsonArray{u"hiring"_s}},
        {u"exclusion_keywords"_s, QJsonArray{u"intern"_s}},
        {u"conversion_events"_s, QJsonArray{QJsonObject{{u"keyword"_s, u"book"_s}, {u"weight"_s, 2}},
                                            QJsonObject{{u"label"_s, u"demo"_s}}}},
        {u"meeting_link"_s, u"https://m.example/x"_s},
    });
    AgentConfigurationState state = AgentConfigurationState::fromAgent(agent);
    EXPECT_EQ(state.monitoredPages, QStringList{u"https://linkedin.com/company/a"_s});
    // The state holds the events as plain strings, which cannot carry the weight or tell a label
    // from a keyword. On saving, the objects of the kept entries must therefore come from the
    // stored record.
    EXPECT_EQ(state.conversionEvents, (QStringList{u"book"_s, u"demo"_s}));
    EXPECT_EQ(state.stopKeywords, QStringList{u"stop"_s});

    using S = AgentConfigurationState;
    state.removeFrom(&S::icpTitles, u"CTO"_s);
    state.removeFrom(&S::icpTitles, u"VP Sales"_s);
    state.removeFrom(&S::stopKeywords, u"stop"_s);
    state.addTo(&S::conversionEvents, u"call"_s);
    // "book" is in the list already, so this second add changes nothing. The expected array below
    // has a single "book", still with its weight of 2, followed by "demo" and the new "call".
    state.addTo(&S::conversionEvents, u"book"_s);
    // Two spaces are trimmed to an empty text on saving. The key is still sent, because leaving it
    // out would not tell the server that the link was cleared; the "absent" fallback below
    // separates these two outcomes.
    state.set(&S::meetingLink, u"  "_s);
    const QJsonObject json = bodyOf(state, agent);
    // Compared as a QJsonValue and not through toArray(), since toArray() on a missing key gives
    // an empty array as well and could not tell "sent as []" from "not sent".
    EXPECT_EQ(json.value(u"icp_titles"), QJsonValue(QJsonArray{})) << "an emptied list goes as []";
    EXPECT_EQ(json.value(u"stop_after_keywords"), QJsonValue(QJsonArray{}));
    EXPECT_FALSE(json.contains(u"icp_industries")) << "empty before and after";
    EXPECT_EQ(json.value(u"meeting_link").toString(u"absent"_s), u""_s) << "a cleared link is cleared";
    EXPECT_EQ(json.value(u"inclusion_keywords").toArray(), QJsonArray{u"hiring"_s});
    EXPECT_EQ(json.value(u"monitored_pages").toArray(), QJsonArray{u"https://linkedin.com/company/a"_s});
    EXPECT_EQ(json.value(u"conversion_events").toArray(),
              (QJsonArray{QJsonObject{{u"keyword"_s, u"book"_s}, {u"weight"_s, 2}}, QJsonObject{{u"label"_s, u"demo"_s}},
                          QJsonObject{{u"keyword"_s, u"call"_s}}}))
        << "kept entries keep their objects; new ones are {keyword}";
}

// isDirty() compares the present values with the opening ones, so an edit taken back makes the
// state clean again. The fields are assigned directly here, and the comparison still notices.
TEST(AgentConfigurationStateTest, DirtyTrackingFollowsEveryKindOfField)
{
    const LinkedinAccountModel agent = agentFrom(QJsonObject{{u"icp_titles"_s, QJsonArray{u"A"_s, u"B"_s}}});
    AgentConfigurationState state = AgentConfigurationState::fromAgent(agent);
    EXPECT_FALSE(state.isDirty());
    // A lone space counts as a change although saving would trim it to an empty text. The save
    // button thus reacts to each keystroke and not to the outcome after trimming.
    state.meetingLink = u" "_s;
    EXPECT_TRUE(state.isDirty()) << "text counts as typed, untrimmed";
    state.meetingLink.clear();
    EXPECT_FALSE(state.isDirty());
    state.icpTitles = {u"B"_s, u"A"_s};
    EXPECT_TRUE(state.isDirty()) << "order matters";
    state.icpTitles = {u"A"_s, u"B"_s};
    state.autoInviteLeads = true;
    EXPECT_TRUE(state.isDirty());
    state.autoInviteLeads = false;
    state.section = Section::language;
    EXPECT_FALSE(state.isDirty()) << "changing section is no edit";
    // The list is A, B at this point. Adding "A" leaves it alone; adding "a" makes it A, B, a,
    // because entries are compared letter for letter with their case.
    AgentConfigurationState::add(state.icpTitles, u"A"_s);
    EXPECT_FALSE(state.isDirty()) << "an exact duplicate adds nothing";
    AgentConfigurationState::add(state.icpTitles, u"a"_s);
    EXPECT_TRUE(state.isDirty()) << "matching is case-sensitive";
}

class AgentConfigurationDialogTest : public LinkedinTest
{
protected:
    // The cap of 20 lies within the slider's range, so it opens unaltered and can be set back to
    // exactly its opening value. The record has no sleep, tone or list keys, so those fields open
    // at their defaults.
    LinkedinAgent agent = LinkedinAccountModel::shared(StoredRecord::fromAnswer(
        QJsonObject{{u"id"_s, 7}, {u"agent_name"_s, u"Ann"_s}, {u"is_active"_s, true}, {u"daily_lead_cap"_s, 20}}));
};

TEST_F(AgentConfigurationDialogTest, SaveButtonFollowsEditsAndTypingAcrossSections)
{
    // Built directly rather than through show(), with an empty reload callback. Nothing waits for
    // a result here, so the dialog can simply go out of scope at the end of the test.
    AgentConfigurationDialogDesktop dialog(agent, {});
    QPushButton *save = dialog.saveButton();
    EXPECT_FALSE(save->isEnabled());
    auto *slider = dialog.findChild<QSlider *>(u"dailyLeadsSlider"_s);
    ASSERT_TRUE(slider);
    slider->setValue(21);
    EXPECT_TRUE(save->isEnabled());
    // Back at the opening 20 the state equals its start again, and the button must switch off. A
    // flag that was merely raised on the first edit would leave it enabled.
    slider->setValue(20);
    EXPECT_FALSE(save->isEnabled());

    dialog.selectSection(Section::aiLearning);
    EXPECT_EQ(dialog.state().section, Section::dailyLimits) << "coming-soon sections are not selectable";
    dialog.selectSection(Section::messaging);
    auto *link = dialog.findChild<QLineEdit *>(u"meetingLink"_s);
    ASSERT_TRUE(link);
    // Real key events are used, so the path from the line edit through the state to the button is
    // covered. One space is enough to enable saving, and the backspace undoes it.
    QTest::keyClicks(link, u" "_s);
    EXPECT_TRUE(save->isEnabled());
    QTest::keyClick(link, Qt::Key_Backspace);
    EXPECT_FALSE(save->isEnabled());

    // The custom directions grow from one line to five, then scroll.
    auto *directions = dialog.findChild<GrowingTextField *>(u"customDirections"_s);
    ASSERT_TRUE(directions);
    EXPECT_EQ(directions->shownLines(), 1);
    directions->setPlainText(u"one\ntwo\nthree"_s);
    EXPECT_EQ(directions->shownLines(), 3);
    directions->setPlainText(u"1\n2\n3\n4\n5\n6\n7"_s);
    EXPECT_EQ(directions->shownLines(), 5);
    // The limit of five lines concerns the height of the field alone; the state receives the full
    // seven lines.
    EXPECT_EQ(dialog.state().customDirections, u"1\n2\n3\n4\n5\n6\n7"_s);
    directions->clear();
    EXPECT_FALSE(save->isEnabled());

    auto *input = dialog.findChild<QLineEdit *>(u"stopKeywordsInput"_s);
    ASSERT_TRUE(input);
    // One entry of text can bring several chips. Commas and line breaks separate them, blanks
    // around each are dropped and the comma at the end adds no empty chip, while the space inside
    // "no thanks" stays.
    input->setText(u"no thanks, unsubscribe\nstop,"_s);
    // Fires the signal itself, so what is connected to it runs without the field having to be
    // shown or focused.
    QMetaObject::invokeMethod(input, "returnPressed");
    EXPECT_EQ(dialog.state().stopKeywords, (QStringList{u"no thanks"_s, u"unsubscribe"_s, u"stop"_s}));
    EXPECT_TRUE(save->isEnabled());

    dialog.selectSection(Section::emailReports);
    auto *recipients = dialog.findChild<QLineEdit *>(u"recipientInput"_s);
    ASSERT_TRUE(recipients);
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(u"p%1@x.io"_s.arg(i));
    recipients->setText(twelve.join(u", "_s));
    QMetaObject::invokeMethod(recipients, "returnPressed");
    // The list stops at ten recipients and the earliest win: of p0 to p11, p0 to p9 are kept and
    // the last two are dropped.
    EXPECT_EQ(dialog.state().reportRecipients, twelve.mid(0, 10));
}

// An edit changes the controls that show it in place: a chip input keeps
// its focus after Enter, a switch clicked stays, the pane keeps its scroll.
TEST_F(AgentConfigurationDialogTest, EditsKeepTheControlsOfThePane)
{
    // The dialog is already under the window when show() returns, so it can be looked up at once.
    // The returned task carries the outcome and is kept until runTask() takes it over at the end.
    auto showing = AgentConfigurationDialogDesktop::show(window.get(), agent, {});
    auto *dialog = window->findChild<AgentConfigurationDialogDesktop *>();
    ASSERT_TRUE(dialog);
    settleAnimations();
    dialog->selectSection(Section::messaging);
    TestClock::flush();
    auto *area = dialog->findChild<QScrollArea *>(u"configPaneArea"_s);
    auto *input = dialog->findChild<QLineEdit *>(u"stopKeywordsInput"_s);
    ASSERT_TRUE(area && input);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // The value is read back after scrolling, since the maximum depends on the layout. What counts
    // later is that the pane stands where it stood, whatever the number.
    const int scrolled = area->verticalScrollBar()->value();
    input->setFocus();
    QTest::keyClicks(input, u"pricing"_s);
    QTest::keyClick(input, Qt::Key_Return);
    TestClock::flush();
    // Comparing pointers shows more than finding a field of that name: a pane built anew would
    // hold an input with the same name, but as another object without the focus.
    EXPECT_EQ(dialog->findChild<QLineEdit *>(u"stopKeywordsInput"_s), input) << "the input is the same widget";
    EXPECT_EQ(QApplication::focusWidget(), input);
    EXPECT_TRUE(input->text().isEmpty());
    EXPECT_EQ(dialog->state().stopKeywords, QStringList{u"pricing"_s});
    EXPECT_EQ(area->verticalScrollBar()->value(), scrolled);
    QTest::keyClicks(input, u"demo"_s);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(dialog->state().stopKeywords, (QStringList{u"pricing"_s, u"demo"_s})) << "a second chip without a click";

    dialog->selectSection(Section::behaviour);
    TestClock::flush();
    auto *toggle = dialog->findChild<LinkedinSwitch *>(u"autoInviteLeads"_s);
    ASSERT_TRUE(toggle);
    toggle->click();
    TestClock::flush();
    EXPECT_EQ(dialog->findChild<LinkedinSwitch *>(u"autoInviteLeads"_s), toggle);
    EXPECT_TRUE(dialog->state().autoInviteLeads);
    dialog->findChild<QPushButton *>(u"mode_0"_s)->click();
    EXPECT_EQ(dialog->findChild<QLabel *>(u"modeHint"_s)->text(), u"Connect only — the agent never sends a message."_s);
    EXPECT_TRUE(dialog->findChild<QPushButton *>(u"mode_0"_s)->property("selected").toBool());

    // The hour list: the current hour checked; a pick sets it, a dismissal not.
    dialog->selectSection(Section::sleepTime);
    TestClock::flush();
    auto *from = dialog->findChild<QPushButton *>(u"sleepFromBox"_s);
    EXPECT_FALSE(from->isEnabled()) << "read-only while sleep time is off";
    dialog->findChild<LinkedinSwitch *>(u"sleepEnabled"_s)->click();
    EXPECT_TRUE(from->isEnabled());
    from->click();
    // The list of hours is looked up under the window, not under the dialog, and it does not have
    // to be there right after the click, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QPushButton *>(u"hour_3"_s) != nullptr; }));
    // The record holds no sleep hour, so the field opened at 22 and that row has to be the marked
    // one.
    EXPECT_TRUE(window->findChild<QPushButton *>(u"hour_22"_s)->property("selected").toBool());
    EXPECT_TRUE(test_support::findIcon(window->findChild<QPushButton *>(u"hour_22"_s), u"check"_s));
    window->findChild<QPushButton *>(u"hour_3"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return dialog->state().sleepFromHour == 3; }));
    EXPECT_EQ(dialog->findChild<QLabel *>(u"sleepFrom"_s)->text(), u"03:00"_s);

    dialog->findChild<QPushButton *>(u"footerClose"_s)->click();
    // Closing from the footer ends the task with false even though edits were made; true stands
    // for a save that went through.
    EXPECT_EQ(runTask(std::move(showing)), std::optional<bool>(false));
}

// A refused save tells its reason and leaves the pane as the user had it:
// the chip input typed into, the pane scrolled to its foot.
TEST_F(AgentConfigurationDialogTest, ARefusedSaveKeepsThePlaceInThePane)
{
    auto showing = AgentConfigurationDialogDesktop::show(window.get(), agent, {});
    auto *dialog = window->findChild<AgentConfigurationDialogDesktop *>();
    ASSERT_TRUE(dialog);
    settleAnimations();
    // The edit is made in the state and reported by changed(), without touching a control. It is a
    // field of none of the three panes' inputs, and it keeps the dialog dirty through the refused
    // saves.
    dialog->editState().set(&AgentConfigurationState::likePostBeforeInvite, true);
    dialog->changed();
    // Each case has a refusal text of its own. The toasts are not cleared between rounds, so with
    // a shared text the wait in a later round could be met by the toast of an earlier one.
    const struct {
        Section section;
        const char *input;
        QString refusal;
    } cases[] = {
        {Section::messaging, "stopKeywordsInput", u"Too many keywords"_s},
        {Section::targeting, "monitoredPagesInput", u"Unknown page"_s},
        {Section::emailReports, "recipientInput", u"Bad recipient"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        dialog->selectSection(c.section);
        TestClock::flush();
        auto *area = dialog->findChild<QScrollArea *>(u"configPaneArea"_s);
        backend.answer("PATCH", u"/ai-sdr/agents/7/"_s, Answer::detail(400, c.refusal));
        EXPECT_TRUE(keepsPlace({.page = dialog,
                                .field = dialog->findChild<QLineEdit *>(QString::fromLatin1(c.input)),
                                .typed = u"pricing"_s,
                                .reload = [&] {
                                    // The save is what might disturb the pane, so it stands where
                                    // the helper expects a reload. The wait then asks for both the
                                    // end of the save and its toast, so that the place is compared
                                    // after the refusal has been handled.
                                    dialog->save();
                                    waitUntil([&] { return !dialog->isSaving() && toasts->texts.contains(c.refusal); });
                                },
                                .scrolls = area->verticalScrollBar()->maximum() > 0,
                                .at = 1,
                                .landed = [&] { return toasts->texts.contains(c.refusal); }}));
    }
    dialog->findChild<QPushButton *>(u"footerClose"_s)->click();
    EXPECT_EQ(runTask(std::move(showing)), std::optional<bool>(false));
}

TEST_F(AgentConfigurationDialogTest, AnySuccessSavesClosesAndReloads)
{
    // The 204 comes without a body, so success has to be read from the status and cannot rely on
    // an agent in the answer.
    for (const int status : {200, 201, 204}) {
        int reloads = 0;
        backend.answer("PATCH", u"/ai-sdr/agents/7/"_s,
                       status == 204 ? Answer::noContent(204) : Answer::json(QJsonObject{{u"id"_s, 7}}, status));
        auto showing = AgentConfigurationDialogDesktop::show(window.get(), agent, [&] { ++reloads; });
        auto *dialog = window->findChild<AgentConfigurationDialogDesktop *>();
        ASSERT_TRUE(dialog);
        dialog->editState().set(&AgentConfigurationState::autoCommentOnPosts, true);
        dialog->changed();
        dialog->save();
        // Checked before any waiting, which means save() itself must disable the button. Were that
        // left for later, a quick second click could send the request twice.
        EXPECT_FALSE(dialog->saveButton()->isEnabled()) << "no second save while one runs";
        // Runs the task until the dialog closes by itself; nothing here presses a close button, so
        // the true comes from the finished save.
        const std::optional<bool> result = runTask(std::move(showing));
        EXPECT_EQ(result, std::optional<bool>(true)) << status;
        EXPECT_EQ(reloads, 1) << status;
        const QJsonObject sent = QJsonDocument::fromJson(backend.lastRequest().body).object();
        EXPECT_TRUE(sent.value(u"auto_comment_enabled").toBool());
        EXPECT_EQ(sent.value(u"daily_lead_cap").toInt(), 20);
        EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Agent configuration saved successfully"_s); }));
        // The success text is the same in each round. Without clearing, the next round would find
        // this toast and pass its check without having shown one.
        toasts->texts.clear();
        // The old dialog must be gone before the next round, because findChild() looks by type and
        // could return the old one in place of the new.
        EXPECT_TRUE(waitUntil([&] { return !window->findChild<AgentConfigurationDialogDesktop *>(); }));
    }
}

TEST_F(AgentConfigurationDialogTest, ASaveSendsTheStoredValuesTheUserLeftAlone)
{
    // A cap above the slider's end and a sleep window stored as 0 and 0:
    // shown at the slider's end and the suggested hours, saved as stored.
    const LinkedinAgent stored = LinkedinAccountModel::shared(StoredRecord::fromAnswer(QJsonObject{
        {u"id"_s, 7}, {u"agent_name"_s, u"Ann"_s}, {u"daily_lead_cap"_s, 250}, {u"sleep_time_enabled"_s, true},
        {u"sleep_start_hour"_s, 0}, {u"sleep_end_hour"_s, 0}, {u"comment_max_post_age_days"_s, 0}}));
    AgentConfigurationDialogDesktop dialog(stored, {});
    EXPECT_EQ(dialog.findChild<QSlider *>(u"dailyLeadsSlider"_s)->value(), 100);
    dialog.selectSection(Section::sleepTime);
    EXPECT_EQ(dialog.findChild<QLabel *>(u"sleepFrom"_s)->text(), u"22:00"_s);
    EXPECT_EQ(dialog.findChild<QLabel *>(u"wakeAt"_s)->text(), u"07:00"_s);

    // A refusal keeps the dialog open, which lets the second part of the test save again from the
    // same dialog and the same state.
    backend.answer("PATCH", u"/ai-sdr/agents/7/"_s, Answer::detail(400, u"no"_s));
    dialog.editState().set(&AgentConfigurationState::likePostBeforeInvite, true);
    dialog.save();
    // save() merely starts the request, so its arrival is awaited before lastRequest() is read.
    // The second save below waits for a count of 2 for the same reason, or it could read the first
    // body again.
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 1; }));
    const QJsonObject sent = QJsonDocument::fromJson(backend.lastRequest().body).object();
    EXPECT_TRUE(sent.value(u"like_before_invite").toBool());
    EXPECT_EQ(sent.value(u"daily_lead_cap").toInt(), 250);
    EXPECT_EQ(sent.value(u"sleep_start_hour").toInt(-1), 0);
    EXPECT_EQ(sent.value(u"sleep_end_hour").toInt(-1), 0);
    EXPECT_EQ(sent.value(u"comment_max_post_age_days").toInt(-1), 0);
    // The first save has to be over before the second is tried, as a running save holds back
    // another.
    EXPECT_TRUE(waitUntil([&] { return !dialog.isSaving(); }));

    // The slider moved away and back to the 100 it opened at: the user chose
    // 100, so 100 is sent rather than the stored 250.
    dialog.selectSection(Section::dailyLimits);
    auto *slider = dialog.findChild<QSlider *>(u"dailyLeadsSlider"_s);
    // The step to 99 is needed: a QSlider reports a value only when it differs from the present
    // one, so setting 100 on a slider already at 100 would go unnoticed and leave the field
    // untouched.
    slider->setValue(99);
    slider->setValue(100);
    dialog.save();
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 2; }));
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastRequest().body).object().value(u"daily_lead_cap").toInt(), 100);
    EXPECT_TRUE(waitUntil([&] { return !dialog.isSaving(); }));
}

TEST_F(AgentConfigurationDialogTest, FailuresKeepTheDialogOpenWithTheRightMessage)
{
    AgentConfigurationDialogDesktop dialog(agent, {});
    dialog.editState().set(&AgentConfigurationState::likePostBeforeInvite, true);
    dialog.changed();
    // The two kinds of failure differ in what can be told. A detail from the server is shown word
    // for word; an HTML page has no such text, so the general message appears instead.
    const std::pair<Answer, QString> cases[] = {
        {Answer::detail(400, u"Cap too high"_s), u"Cap too high"_s},
        {Answer::raw("<html>oops</html>", "text/html", 500), u"Failed to save configuration"_s},
    };
    for (const auto &[answer, message] : cases) {
        backend.answer("PATCH", u"/ai-sdr/agents/7/"_s, answer);
        dialog.save();
        ASSERT_TRUE(dialog.isSaving());
        EXPECT_NE(buttonSpinner(dialog.saveButton()), nullptr) << "a spinner in place of the label while saving";
        EXPECT_FALSE(dialog.saveButton()->isEnabled());
        EXPECT_TRUE(waitUntil([&] { return !dialog.isSaving(); }));
        EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(message); })) << message.toStdString();
        EXPECT_EQ(buttonSpinner(dialog.saveButton()), nullptr);
        EXPECT_EQ(dialog.saveButton()->text(), u"Save Changes"_s);
        EXPECT_TRUE(dialog.saveButton()->isEnabled()) << "still dirty after a failure";
        EXPECT_TRUE(dialog.state().likePostBeforeInvite);
    }
}

TEST_F(AgentConfigurationDialogTest, SaveAnsweredAfterCloseStillReloadsTheList)
{
    // Time moves only when the test advances this clock. That holds back the delayed answer for as
    // long as needed to close the dialog first, without a race against real time.
    platform::ManualClock clock;
    int reloads = 0;
    backend.answer("PATCH", u"/ai-sdr/agents/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7}}).withDelay(std::chrono::milliseconds(1000)));
    auto showing = AgentConfigurationDialogDesktop::show(window.get(), agent, [&] { ++reloads; });
    auto *dialog = window->findChild<AgentConfigurationDialogDesktop *>();
    ASSERT_TRUE(dialog);
    dialog->editState().set(&AgentConfigurationState::sendDailyReport, true);
    dialog->save();
    dialog->findChild<QPushButton *>(u"headerClose"_s)->click();
    EXPECT_EQ(runTask(std::move(showing)), std::optional<bool>(false)) << "the × works while saving";
    EXPECT_TRUE(waitUntil([&] { return backend.requests().size() == 1; }));
    // The request has arrived but its answer is still held back, so the reload cannot have run
    // yet. This makes sure that the later count of 1 comes from the answer and not from the
    // closing.
    EXPECT_EQ(reloads, 0);
    clock.advance(1000);
    // The save goes on after its dialog has closed, so the reload callback is called when the
    // dialog's own result is long given. Whatever the callback captures must live that long; here
    // it is a local of the test.
    EXPECT_TRUE(waitUntil([&] { return reloads == 1; }));
}

TEST_F(AgentConfigurationDialogTest, ConfigureOnAnAgentCardOpensItsDialog)
{
    answerAgents({agentJson(1, u"Ann"_s), agentJson(2, u"Bob"_s)});
    auto *tab = new LinkedinSettingsTab(window.get());
    showInShellFrame(tab);
    runTask(findOrRegisterLinkedinHub().fetchAgents());
    EXPECT_TRUE(waitUntil([&] { return tab->findChildren<QPushButton *>(u"configure"_s).size() == 2; }));
    // The second card is pressed, not the first, so that the name "Bob" below proves the dialog
    // belongs to the card that was clicked.
    tab->findChildren<QPushButton *>(u"configure"_s).at(1)->click();
    EXPECT_TRUE(waitUntil([&] { return window->findChild<AgentConfigurationDialogDesktop *>() != nullptr; }));
    auto *dialog = window->findChild<AgentConfigurationDialogDesktop *>();
    EXPECT_EQ(dialog->findChild<QLabel *>(u"agentName"_s)->text(), u"Bob"_s);
    // Every pane reads whole at 1280 × 720, and the header's × shows.
    settleAnimations();
    QPushButton *x = dialog->findChild<QPushButton *>(u"headerClose"_s);
    EXPECT_TRUE(test_support::findIcon(x, u"close"_s));
    // No picture: a plain grey circle, not an initial; the Active pill holds its dot and word only.
    EXPECT_TRUE(dialog->findChild<LinkedinMiniAvatar *>(u"headerAvatar"_s)->plainFallback());
    QWidget *active = dialog->findChild<QWidget *>(u"activeBadge"_s);
    ASSERT_NE(active, nullptr);
    // A badge no wider than its size hint has not been stretched by the layout around it.
    EXPECT_LE(active->width(), active->sizeHint().width());
    // The rail's icons, one a section.
    for (const QString &icon : {u"clock"_s, u"setting_icon"_s, u"user-search-line"_s, u"chat"_s, u"moon"_s,
                                u"translate"_s, u"mail"_s, u"globe"_s, u"history"_s})
        EXPECT_TRUE(test_support::findIcon(dialog, icon)) << icon.toStdString();
    // The contrast is measured in a 12 by 12 square around the middle of the button. geometry() is
    // given in the parent's coordinates, so the parent is what must be drawn: a centre at (20, 20)
    // gives a square starting at (14, 14).
    EXPECT_GE(drawnContrast(*x->parentWidget(), QRect(x->geometry().center() - QPoint(6, 6), QSize(12, 12))), 3.0);
    using S = AgentConfigurationState::Section;
    int i = 0;
    for (S s : {S::dailyLimits, S::behaviour, S::targeting, S::messaging, S::sleepTime, S::language, S::emailReports}) {
        dialog->selectSection(s);
        TestClock::flush();
        const QStringList faults = linkedinUnreadable(*dialog);
        EXPECT_TRUE(faults.isEmpty()) << "pane " << i << ": " << faults.join(u"; "_s).toStdString();
        // The counter moves on here, after the check above has used it, so the pane number in a
        // failure message matches the one in the picture's name, from pane0 for dailyLimits to
        // pane6 for emailReports.
        saveShot(*window, u"linkedin"_s, u"agent_config_pane%1"_s.arg(i++));
    }
    dialog->findChild<QPushButton *>(u"footerClose"_s)->click();
    EXPECT_TRUE(waitUntil([&] { return !window->findChild<AgentConfigurationDialogDesktop *>(); }));
}

// An agent stored with nulls, blanks around texts, repeated list items, a
// mode no option names and a search block with a key the app does not read:
// one field changed, every other key goes exactly as stored.
TEST(AgentConfigurationStateTest, OneChangeSendsEveryOtherKeyAsStored)
{
    const LinkedinAccountModel agent = agentFrom(stored_fixture::record(QJsonObject{
        {u"daily_lead_cap"_s, QJsonValue()},
        {u"comment_max_post_age_days"_s, u"9"_s},
        {u"messaging_mode"_s, u"shadow_mode"_s},
        {u"comment_tone"_s, u"  friendly "_s},
        {u"sleep_start_hour"_s, QJsonValue()},
        {u"daily_email_report_recipients"_s, QJsonArray{u"a@x.io"_s, u" a@x.io "_s}},
        {u"autopilot_search_config"_s, QJsonObject{{u"future_key"_s, 1}}},
    }));
    // Loading has to put up with each of these values without writing a tidied form back: the "9"
    // must stay a text, the repeated address must stay twice and the unknown mode must keep its
    // name.
    AgentConfigurationState state = AgentConfigurationState::fromAgent(agent);
    state.set(&AgentConfigurationState::commentTone, u"Witty"_s);
    const QJsonObject json = bodyOf(state, agent);
    EXPECT_EQ(json.value(u"comment_tone"_s), u"witty"_s);
    // comment_tone is left out as the one edited key. The other keys are compared as whole values,
    // so a change of type, such as "9" turning into the number 9, would fail as well.
    for (const QString &key : json.keys())
        if (key != u"comment_tone")
            EXPECT_EQ(json.value(key), agent.stored.value(key)) << qPrintable(key);
    // isNull() is true for a null that is present and false for a missing key, so this also proves
    // that the cap was sent. toInt() would not do, as it reads a null as 0.
    EXPECT_TRUE(json.value(u"daily_lead_cap"_s).isNull()) << "a stored null is not saved as 0";
}
