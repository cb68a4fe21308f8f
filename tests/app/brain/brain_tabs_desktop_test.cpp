// The desktop brain page's other tabs: onboarding and its chat dialog, the
// conversation stages, the lead plans, and the long texts of cards, tiles and
// chips.

#include "tests/app/brain/brain_desktop_fixture.h"

#include "app/brain/mobile/brain_mobile_tabs.h"
#include "app/brain/mobile/lead_plan_mobile.h"
#include "tests/support/keeps_place.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

// At 1280 × 720: the agent selector keeps its own readable look, the
// onboarding introduction shows whole, and the chat dialog fits the window
// with its question field and send button inside it.
TEST_F(BrainDesktopTest, OnboardingTabAndChatFitTheWindow)
{
    // The window's height decides the dialog's height checked further down: the dialog keeps 32
    // free above and below, so 720 gives 720 - 2 * 32 = 656.
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);

    // Without a name, findChild returns the first descendant of that type, or null. The assertion
    // has to come before the reads below, which go through the pointer.
    auto *selector = page->findChild<LinkedinAgentSelectorDesktop *>();
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->objectName(), u"linkedinAgentSelector"_s) << "its style sheet names it";
    EXPECT_GE(drawnContrast(*selector), 3.0);
    // The sample sits halfway across and on row 2, near the upper edge and away from any text in
    // the middle. It counts in pixels of the grabbed image, so the image's own width is used and
    // not the widget's. qGray runs from 0 for black to 255 for white, so a value above 200 means a
    // light field.
    QImage face = selector->grab().toImage();
    EXPECT_GT(qGray(face.pixel(face.width() / 2, 2)), 200) << "a white field, not a blue fill";

    page->selectTab(1);
    TestClock::flush();
    // The checks below measure heights and contrast, so the tab has to be at rest first; sizes
    // read while it moves would not be the final ones.
    settleAnimations();
    auto *intro = page->findChild<QLabel *>(u"onboardingIntro"_s);
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->text().endsWith(u"walk you through what I found."_s));
    // heightForWidth tells how high the wrapped text must be at the label's present width. A label
    // that the layout squeezed below that height would lose its last lines.
    EXPECT_GE(intro->height(), intro->heightForWidth(intro->width())) << "the wrapped introduction shows whole";
    auto *start = page->findChild<QPushButton *>(u"onboardingStart"_s);
    ASSERT_TRUE(start);
    EXPECT_TRUE(textFitsButton(*start)) << start->text().toStdString();
    EXPECT_GE(drawnContrast(*start), 3.0);
    EXPECT_EQ(app_icon::iconNameOf(start), u"sparkle"_s);
    brainShot(window.get(), u"onboarding_tab_1280x720"_s);

    start->click();
    // The dialog is looked for from the window, not from the page, because it is laid over the
    // whole window and need not be a child of the page.
    auto *dialog = window->findChild<QWidget *>(u"brainOnboardChatDialog"_s);
    ASSERT_TRUE(dialog);
    settleAnimations();
    // The dialog's corner is mapped into window coordinates, so that its rectangle can be compared
    // with window->rect(), which starts at 0, 0.
    const QRect inWindow(dialog->mapTo(window.get(), QPoint(0, 0)), dialog->size());
    EXPECT_TRUE(window->rect().contains(inWindow)) << "dialog " << inWindow.height() << " high";
    EXPECT_EQ(inWindow.top(), 32) << "32 clear of the top and the bottom";
    EXPECT_EQ(inWindow.height(), window->height() - 2 * 32) << "as tall as the window allows";
    // The buttons are compared with the dialog's rectangle and not the window's: a button pushed
    // out below the dialog could still lie inside the window.
    for (const QString &name : {u"chatSend"_s, u"chatFinalize"_s}) {
        auto *button = dialog->findChild<QPushButton *>(name);
        ASSERT_TRUE(button) << name.toStdString();
        const QRect box(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(inWindow.contains(box)) << name.toStdString();
    }
    brainShot(window.get(), u"onboarding_chat_1280x720"_s);
}

// The conversation stages as badges, the stage preview's progress circle
// before its text, and the template preview's variable chips: blue for a
// name with a sample value, grey for one without.
TEST_F(BrainDesktopTest, ConversationStagesAndTheirPreviews)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    TestClock clock;
    // The answer is set before the tab is picked, since the wait below is for the prompts that
    // picking the tab brings in. It holds PITCH alone, yet three badges are expected, so the list
    // of stages does not depend on which prompts the backend returns.
    backend.answer("GET", u"/api/sdr/stage-prompts"_s, Answer::json(QJsonObject{{u"PITCH"_s, u"Pitch it"_s}}));
    page->selectTab(4);
    ASSERT_TRUE(waitUntil([&] { return brain.stagePrompts().has_value(); }));
    TestClock::flush();
    QStringList badges;
    for (QLabel *badge : page->findChildren<QLabel *>(u"stageBadge"_s))
        badges.append(badge->text());
    // The comparison covers the order as well as the texts. The stage key's underscore shows as a
    // space: the widget is named stage_FOLLOW_UP and its badge reads FOLLOW UP.
    EXPECT_EQ(badges, (QStringList{u"OPENING"_s, u"PITCH"_s, u"FOLLOW UP"_s}));
    EXPECT_EQ(page->findChildren<QLabel *>(u"stageDefault"_s).size(), 3);
    // The previews' AI icon; the opening's modes: a check circle on the chosen one.
    for (const QString &icon : {u"ai_icon"_s, u"circle_check"_s, u"circle"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    brainShot(window.get(), u"conversation_tab_1280x720"_s);

    // The 300 ms delay holds the answer back long enough for the loading state to be seen. With an
    // immediate answer the progress circle could be gone before it is looked for.
    backend.answer("POST", u"/api/sdr/stage-prompts/preview"_s,
                   Answer::json(QJsonObject{{u"message"_s, u"Hi Alex, quick one."_s}}).withDelay(300ms));
    page->findChild<QWidget *>(u"stage_PITCH"_s)->findChild<QPushButton *>(u"stagePreview"_s)->click();
    auto *dialog = window->findChild<QWidget *>(u"brainPreviewDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(test_support::labelsShowing(dialog, u"PITCH preview"_s).isEmpty());
    EXPECT_TRUE(dialog->findChild<QWidget *>(u"brainPreviewLoading"_s));
    EXPECT_FALSE(dialog->findChild<QLabel *>(u"brainPreviewEmpty"_s)) << "never the empty line first";
    // The text label does not exist until the answer is in, so the wait is for its creation; the
    // next line can then read it without a null check.
    ASSERT_TRUE(stepUntil(clock, [&] { return dialog->findChild<QLabel *>(u"brainPreviewText"_s) != nullptr; }, 50));
    EXPECT_EQ(dialog->findChild<QLabel *>(u"brainPreviewText"_s)->text(), u"Hi Alex, quick one."_s);
    platform::OverlayHost::of(window.get())->closeLayerOf(dialog);
    settleAnimations();
    // Closing the layer may leave the dialog queued for deletion, and Qt runs such deletions when
    // control returns to the event loop. Sending them by hand removes the old dialog now;
    // otherwise the next search for brainPreviewDialog could return the closed one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A refused preview says so, with Retry, and never reads "No preview available.".
    backend.answer("POST", u"/api/sdr/stage-prompts/preview"_s, Answer::detail(500, u"preview down"_s));
    page->findChild<QWidget *>(u"stage_FOLLOW_UP"_s)->findChild<QPushButton *>(u"stagePreview"_s)->click();
    dialog = window->findChild<QWidget *>(u"brainPreviewDialog"_s);
    ASSERT_TRUE(dialog);
    // The failure has to be on screen before the empty line is looked for. While the request is
    // still running that line is absent anyway, and the check would show nothing.
    ASSERT_TRUE(stepUntil(clock, [&] { return dialog->findChild<QWidget *>(u"brainPreviewFailure"_s) != nullptr; }, 50));
    EXPECT_TRUE(test_support::labelsShowing(dialog, u"No preview available."_s).isEmpty());
    platform::OverlayHost::of(window.get())->closeLayerOf(dialog);
    settleAnimations();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // In mode 1 the opening is a fixed template. Its preview is the template with sample values
    // filled in, so the test waits for the animations here and not for an answer from the backend.
    brain.openingMode.set(1);
    brain.openingTemplateController.set(u"Hi {{first_name}} at {{company}}, {{First_name}} {{first_name}}"_s);
    page->findChild<QWidget *>(u"stage_OPENING"_s)->findChild<QPushButton *>(u"stagePreview"_s)->click();
    dialog = window->findChild<QWidget *>(u"brainPreviewDialog"_s);
    ASSERT_TRUE(dialog);
    settleAnimations();
    EXPECT_FALSE(test_support::labelsShowing(dialog, u"Opening preview"_s).isEmpty());
    // Names match by exact case. {{first_name}} becomes Alex in both places and {{company}}
    // becomes Northwind, while {{First_name}} has no sample value and stays as written.
    EXPECT_EQ(dialog->findChild<QLabel *>(u"brainPreviewText"_s)->text(), u"Hi Alex at Northwind, {{First_name}} Alex"_s);
    QStringList chips;
    QList<bool> known;
    // Both lists are filled in the same pass, so entry n of known belongs to entry n of chips.
    for (QLabel *chip : dialog->findChildren<QLabel *>(u"brainPreviewVariable"_s)) {
        chips.append(chip->text());
        known.append(chip->property("hasSample").toBool());
    }
    // Four placeholders give three chips: the repeated {{first_name}} adds none, the spelling with
    // a capital counts as a name of its own, and the order is that of first appearance.
    EXPECT_EQ(chips, (QStringList{u"{{first_name}}"_s, u"{{company}}"_s, u"{{First_name}}"_s}));
    EXPECT_EQ(known, (QList<bool>{true, true, false}));
    brainShot(window.get(), u"template_preview_1280x720"_s);
}

// Every plan card: avatar, status, "#id · View contact", its own
// "Regenerate" and its steps by stage name; names show as typed.
TEST_F(BrainDesktopTest, LeadPlanCardsShowEveryLeadWithItsSteps)
{
    window->resize(1280, 720);
    // This lead has every value that a card can show, while the second one below has hardly any,
    // so the two cards cover the full and the bare form.
    QJsonObject first = leadJson(1, 1, u"chitchat_active"_s);
    first.insert(u"full_name"_s, test_support::kMarkupValue);
    first.insert(u"title"_s, u"VP Sales"_s);
    first.insert(u"company"_s, u"Acme"_s);
    first.insert(u"crm_record_id"_s, 55);
    // Phase 7 lies past the five named stages, and the expected list below marks the fifth,
    // FOLLOW-UP, as current. The plan has six entries, one more than there are stage names, so the
    // last is called by its number, STEP 6.
    first.insert(u"message_phase"_s, 7);
    first.insert(u"lead_plan"_s, QJsonArray{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s});
    // With nothing but an id and an agent, this lead makes the card fall back: "?" for the
    // initial, "Unknown" for the name, and no status, contact button or steps.
    QJsonObject second{{u"id"_s, 2}, {u"agent"_s, 1}};
    // The leads are set before the brain starts, so that any load, early or late, gets these two.
    // A null "next" says that there is no further page to fetch.
    backend.answer("GET", u"/ai-sdr/leads/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{first, second}}, {u"next"_s, QJsonValue()}}));
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    page->selectTab(5);
    // Both conditions are needed: the two leads may already be in the list while the load is still
    // marked as running, and the page is to be read after it has ended.
    ASSERT_TRUE(waitUntil([&] { return brain.leadPlanLeads.size() == 2 && !brain.isLoadingLeadPlans(); }));
    TestClock::flush();
    auto *one = page->findChild<QWidget *>(u"leadPlan_1"_s);
    auto *two = page->findChild<QWidget *>(u"leadPlan_2"_s);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(test_support::shownText(one->findChild<QLabel *>(u"leadPlanName"_s)), test_support::kMarkupValue);
    // The initials stand in exactly one label, so they are not repeated elsewhere on the card.
    EXPECT_TRUE(test_support::labelsShowing(one, u"Mk"_s).size() == 1);
    EXPECT_EQ(one->findChild<QLabel *>(u"leadPlanStatus"_s)->text(), u"chitchat active"_s);
    EXPECT_TRUE(one->findChild<QPushButton *>(u"leadPlanViewContact"_s));
    // The number is the lead's crm_record_id, 55, and not its own id, 1. The second lead has no
    // such record, and its card has no contact button.
    EXPECT_FALSE(test_support::labelsShowing(one, u"#55 · "_s).isEmpty());
    QStringList steps;
    for (QLabel *label : one->findChildren<QLabel *>(u"leadPlanStepLabel"_s))
        steps.append(label->text());
    EXPECT_EQ(steps, (QStringList{u"RAPPORT"_s, u"DISCOVERY"_s, u"PITCH"_s, u"CLOSE"_s, u"FOLLOW-UP · CURRENT"_s,
                                  u"STEP 6"_s}));
    EXPECT_EQ(two->findChild<QLabel *>(u"leadPlanInitial"_s)->text(), u"?"_s);
    EXPECT_EQ(two->findChild<QLabel *>(u"leadPlanName"_s)->text(), u"Unknown"_s);
    EXPECT_FALSE(two->findChild<QLabel *>(u"leadPlanStatus"_s));
    EXPECT_FALSE(two->findChild<QPushButton *>(u"leadPlanViewContact"_s));
    EXPECT_TRUE(two->findChildren<QWidget *>(u"leadPlanStep"_s).isEmpty());
    brainShot(window.get(), u"lead_plans_1280x720"_s);
    // The other tabs have section tiles too, and findChildren returns hidden widgets as well. The
    // isVisible test leaves out those of the tabs not shown, so a route icon elsewhere does not
    // count.
    bool routeTile = false;
    for (QWidget *tile : page->findChildren<QWidget *>(u"brainSectionTile"_s))
        routeTile = routeTile || (tile->isVisible() && test_support::findIcon(tile, u"route"_s));
    EXPECT_TRUE(routeTile) << "the lead plans header leads with the route";

    // Regenerating one plan turns every card's control into the ring.
    backend.answer("POST", u"/api/sdr/leads/2/regenerate-plan"_s, Answer::json(QJsonObject{}).withDelay(5s));
    // A QPointer turns null when its widget is destroyed. That lets the checks below tell a card
    // that stayed from a new one made under the same object name.
    const QPointer<QWidget> keptOne(one), keptTwo(two);
    two->findChild<QPushButton *>(u"leadPlanRegenerate"_s)->click();
    TestClock::flush();
    // Pressing the control also selects its lead. The 5 s delay on the answer keeps the request
    // running through the checks that follow.
    EXPECT_EQ(brain.selectedLeadPlanLead()->id, 2);
    EXPECT_TRUE(brain.isRegeneratingPlan());
    QList<QPushButton *> controls = page->findChildren<QPushButton *>(u"leadPlanRegenerate"_s);
    // The count is checked before the loop, since a loop over an empty list would pass without
    // testing anything. The running state is one flag on the controller, so card 1 turns busy
    // although card 2 was pressed.
    ASSERT_EQ(controls.size(), 2);
    for (QPushButton *control : controls)
        EXPECT_TRUE(control->property("busy").toBool());
    // A card that had been replaced would still exist until its deferred deletion ran. Running the
    // deletions here makes the pointer check below mean something.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(keptTwo) << "the card whose control was pressed stays";
    // isVisibleTo asks whether the ring would show if the card did. The answer does not depend on
    // whether the card itself is on screen.
    EXPECT_TRUE(keptTwo->findChild<QWidget *>(u"leadPlanRegenerating"_s)->isVisibleTo(keptTwo));

    // A reload that leaves the leads as they were keeps their cards.
    const qsizetype loads = backend.countOf("GET", u"/ai-sdr/leads/"_s);
    page->findChild<QToolButton *>(u"leadPlanRefresh"_s)->click();
    // The request count has to grow past the one taken before the click. Waiting for the loading
    // flag alone could end at once, as the flag may still be down from the load before.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/ai-sdr/leads/"_s) > loads && !brain.isLoadingLeadPlans(); }));
    TestClock::flush();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(keptOne && keptTwo);
    // The pointer being alive is not enough: the card found under that name must also be the same
    // widget, not a second one beside it.
    EXPECT_EQ(page->findChild<QWidget *>(u"leadPlan_2"_s), keptTwo.data());

    // A refused reload changes nothing: the plans stay, here and on the small
    // card, with the failure and its Retry above them.
    auto small = std::make_unique<BrainActivePlansCard>(brain);
    backend.answer("GET", u"/ai-sdr/leads/"_s, Answer::detail(500, u"plans down"_s));
    page->findChild<QToolButton *>(u"leadPlanRefresh"_s)->click();
    // The wait is for the failure itself, since the leads stay in the list and their number cannot
    // show that the reload has ended.
    ASSERT_TRUE(waitUntil([&] { return brain.leadPlansFailure().has_value() && !brain.isLoadingLeadPlans(); }));
    TestClock::flush();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(brain.leadPlanLeads.size(), 2);
    EXPECT_EQ(page->findChild<QWidget *>(u"leadPlan_2"_s), keptTwo.data());
    // The page and the small card read the same controller, so one refused load must show in both.
    // The casts give the two pointers one type, which a braced list in a range loop needs.
    for (QWidget *place : {static_cast<QWidget *>(page), static_cast<QWidget *>(small.get())}) {
        auto *failure = place->findChild<DtSectionFailure *>();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->reason(), u"plans down"_s);
    }
    EXPECT_EQ(small->findChildren<LeadPlanCard *>().size(), 2);
    brainShot(window.get(), u"lead_plans_refresh_refused"_s);
}

// The onboarding chat's header avatar, the picked-question strip that its
// close mark clears, and the typing mark while the first words are awaited.
TEST_F(BrainDesktopTest, OnboardingChatPicksAQuestionAndWaitsForTheAnswer)
{
    window->resize(1280, 720);
    // The website gives the chat a domain to research. Without a domain no kickoff request is
    // sent, and there would be no greeting or questions to check.
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    agent.insert(u"company_website"_s, u"https://www.acme.io"_s);
    BrainController &brain = startBrain({agent});
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    TestClock clock;
    backend.answer("POST", u"/onboarding/kickoff"_s,
                   Answer::json(QJsonObject{{u"greeting"_s, u"I looked at acme.io."_s},
                                            {u"follow_up_questions"_s, QJsonArray{u"Who buys?"_s, u"What do we sell?"_s}}}));
    // The 400 ms given to the stream leave a time in which the question is sent and no words have
    // come. That is when the typing mark can be seen.
    backend.answer("POST", u"/onboarding/chat"_s, Answer::stream({sseDelta(u"CFOs."_s), kSseDone}, 400ms));
    page->selectTab(1);
    TestClock::flush();
    page->findChild<QPushButton *>(u"onboardingStart"_s)->click();
    auto *dialog = window->findChild<QWidget *>(u"brainOnboardChatDialog"_s);
    ASSERT_TRUE(dialog);
    auto *avatar = dialog->findChild<QWidget *>(u"chatHeaderAvatar"_s);
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->size(), QSize(36, 36));
    EXPECT_EQ(dialog->findChild<QToolButton *>(u"chatClose"_s)->toolTip(), u"Close"_s);
    // While Lunqis researches: a small progress circle above the line.
    auto *researching = dialog->findChild<LoadingSpinner *>(u"kickoffSpinner"_s);
    ASSERT_TRUE(researching);
    EXPECT_EQ(researching->size(), QSize(20, 20));
    // The line is found by how its text begins, as the rest of the sentence is not what this test
    // is about. If no label matches, note stays null and the assertion stops the test.
    QLabel *note = nullptr;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->text().startsWith(u"Lunqis is researching "_s))
            note = label;
    ASSERT_TRUE(note);
    // New widgets normally get their places when a layout event is handled. Activating the layout
    // by hand sets them now, so the positions compared next are real ones.
    dialog->layout()->activate();
    // The first value is the spinner's lower edge and the second the top of the text, both in
    // dialog coordinates. The + 1 lets them touch: with the text at 60, an edge at 60 passes and
    // one at 61 fails.
    EXPECT_LT(researching->mapTo(dialog, QPoint(0, researching->height())).y(), note->mapTo(dialog, QPoint()).y() + 1);
    // The question buttons come with the kickoff's answer, so once they are there the greeting can
    // be read too.
    ASSERT_TRUE(stepUntil(clock, [&] { return !dialog->findChildren<QPushButton *>(u"chatQuestion"_s).isEmpty(); }, 20));
    // The greeting stands alone in its bubble, without the persona beside it.
    auto *greeting = dialog->findChild<QLabel *>(u"chatGreeting"_s);
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->text(), u"I looked at acme.io."_s);
    // The greeting's parent is its bubble, so this looks for an avatar inside the bubble; the one
    // in the dialog's header is not counted.
    EXPECT_TRUE(greeting->parentWidget()->findChildren<BrainPersonaAvatar *>().isEmpty());
    auto *strip = dialog->findChild<QWidget *>(u"chatPickedStrip"_s);
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->isVisibleTo(dialog));
    // The buttons are searched for again at each use instead of being kept, since picking a
    // question changes their icons and may draw them anew.
    dialog->findChildren<QPushButton *>(u"chatQuestion"_s).at(0)->click();
    TestClock::flush();
    EXPECT_TRUE(strip->isVisibleTo(dialog));
    EXPECT_EQ(dialog->findChild<ElidedLabel *>(u"chatPickedText"_s)->text(), u"Who buys?"_s);
    // The picked question ends in a check mark, the others in an arrow.
    EXPECT_TRUE(test_support::findIcon(dialog->findChildren<QPushButton *>(u"chatQuestion"_s).at(0), u"check_mark"_s));
    EXPECT_TRUE(test_support::findIcon(dialog->findChildren<QPushButton *>(u"chatQuestion"_s).at(1), u"forward_arrow"_s));
    settleAnimations();
    brainShot(window.get(), u"onboarding_chat_picked_1280x720"_s);
    strip->findChild<QAbstractButton *>(u"chatUnpick"_s)->click();
    TestClock::flush();
    EXPECT_FALSE(strip->isVisibleTo(dialog));

    // Nothing is typed in this test, so the second question, picked here, is what the send button
    // sends.
    dialog->findChildren<QPushButton *>(u"chatQuestion"_s).at(1)->click();
    TestClock::flush();
    QPlainTextEdit *field = dialog->findChild<BrainTextField *>()->textEdit();
    // The field is given the focus, and that is asserted, before sending. Without it the later
    // check that the field has lost the focus would pass for a field that never had it.
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    dialog->findChild<QPushButton *>(u"chatSend"_s)->click();
    TestClock::flush();
    EXPECT_FALSE(strip->isVisibleTo(dialog));
    EXPECT_FALSE(field->hasFocus()) << "a sent question leaves the field";
    EXPECT_TRUE(dialog->findChild<QWidget *>(u"chatTyping"_s)) << "the persona and a progress circle";
    ASSERT_TRUE(stepUntil(clock, [&] { return !dialog->findChild<QWidget *>(u"chatTyping"_s); }, 50));
    auto *finalize = dialog->findChild<QPushButton *>(u"chatFinalize"_s);
    // The first words take the typing mark away while the stream may still be running. The
    // finalize button is therefore waited for separately before it is pressed.
    ASSERT_TRUE(stepUntil(clock, [&] { return finalize->isEnabled(); }, 50));
    EXPECT_FALSE(dialog->findChild<QWidget *>(u"chatFinalizing"_s)->isVisibleTo(dialog));
    // The delay leaves time to see the finalizing state, in which the button is disabled and the
    // circle shows. The request has not failed yet when these checks run.
    backend.answer("POST", u"/onboarding/finalize"_s, Answer::detail(500, u"down"_s).withDelay(300ms));
    finalize->click();
    TestClock::flush();
    EXPECT_FALSE(finalize->isEnabled());
    EXPECT_TRUE(dialog->findChild<QWidget *>(u"chatFinalizing"_s)->isVisibleTo(dialog)) << "the circle stands for the icon";
}

// Long outside texts on the ICP cards, tiles and chips are cut with "…"; the
// card's menu reads Edit and a red Delete; the tips come after their rest.
TEST_F(BrainDesktopTest, CardsTilesAndChipsCutLongTextsAndTipSoon)
{
    window->resize(1280, 720);
    QJsonObject wordy = brainIcpJson(1, u"Mid-market SaaS companies selling to regulated enterprise buyers in Europe"_s, true);
    wordy.insert(u"description"_s, u"Companies that sell software to finance, insurance and health buyers, "
                                   "with a security review in every deal, a long procurement cycle and a champion "
                                   "in the platform team who needs proof before the budget moves."_s);
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonArray{wordy, brainIcpJson(2, u"Fintech"_s)}));
    TestClock clock;
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    settleAnimations();
    // The same profile can have a card on a tab that is not shown. The card is picked by its icpId
    // property and by being visible, because the name it shows is cut.
    QWidget *card = nullptr;
    for (QWidget *shown : page->findChildren<QWidget *>(u"icpCard"_s))
        if (shown->isVisible() && shown->property("icpId").toLongLong() == 1)
            card = shown;
    ASSERT_TRUE(card);
    auto *name = card->findChild<ElidedLabel *>(u"icpCardName"_s);
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->isCut());
    EXPECT_TRUE(name->shownText().endsWith(u"…"_s));
    auto *description = card->findChild<ElidedLabel *>(u"icpCardDescription"_s);
    ASSERT_TRUE(description);
    // The label puts its own line breaks into the shown text, so one newline means two lines; the
    // "…" at the end stands for the text that did not fit.
    EXPECT_EQ(description->shownText().count(u'\n'), 1) << "two lines";
    EXPECT_TRUE(description->shownText().endsWith(u"…"_s));

    // A reload that brings the profiles back unchanged keeps their cards.
    const QPointer<QWidget> kept(card);
    runTask(brain.fetchUserIcps());
    // A card that the reload replaced would be destroyed here and leave kept null. Without this
    // line a replaced card could still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isVisible());

    // The persona count's tip comes after 300 ms of rest.
    auto *persons = card->findChild<QLabel *>(u"icpCardPersons"_s);
    // A tip left from earlier would upset the timing checks, so it is told to hide first. It may
    // take a moment to go, which is why the early check below asks for the text as well as for
    // visibility.
    QToolTip::hideText();
    QEvent enter(QEvent::Enter);
    // The event goes straight to the label, so the test needs no real mouse. The two steps lie on
    // either side of the limit: 250 ms is too early, and 250 + 60 = 310 ms is past 300.
    QApplication::sendEvent(persons, &enter);
    clock.step(250);
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == u"CFO"_s);
    clock.step(60);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), u"CFO"_s);
    QEvent leave(QEvent::Leave);
    // Leaving ends the rest on this label, so that its tip does not come into the checks on the
    // chip further down.
    QApplication::sendEvent(persons, &leave);

    card->findChild<QToolButton *>(u"icpCardMenu"_s)->click();
    auto *menu = window->findChild<DtRowMenu *>();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->rows().size(), 2);
    EXPECT_EQ(menu->rows().at(0)->text(), u"Edit"_s);
    EXPECT_EQ(menu->rows().at(1)->text(), u"Delete"_s);
    EXPECT_EQ(menu->rows().at(1)->height(), 40);
    EXPECT_TRUE(menu->rows().at(1)->findChild<QLabel *>(u"title"_s)->styleSheet().contains(u"#db0000"_s));
    menu->rows().at(1)->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(u"brainDeleteIcp"_s) != nullptr; }))
        << "Delete asks first";
    QWidget *asking = window->findChild<QWidget *>(u"brainDeleteIcp"_s);
    // The buttons are told apart by their text, and Cancel is pressed so that the profile stays.
    // The count of DELETE requests is read after the flush, when a request sent by mistake would
    // have been recorded.
    for (QAbstractButton *button : asking->findChildren<QAbstractButton *>())
        if (button->text() == u"Cancel")
            button->click();
    settleAnimations();
    TestClock::flush();
    EXPECT_EQ(backend.countOf("DELETE", u"/leads/user-icps/1/"_s), 0);

    // A stop keyword's chip: cut to 280, a 13-point close icon in its
    // colour, its tip after 400 ms.
    const QString phrase = u"please take me off every list you keep about our company and its people"_s;
    brain.stopKeywords.assignAll({u"pricing"_s, phrase});
    // The chips follow the keyword list, which was replaced as a whole; they are searched for
    // after the flush, when the new ones are in place.
    TestClock::flush();
    BrainTagChip *chip = nullptr;
    BrainTagChip *shortChip = nullptr;
    for (BrainTagChip *shown : page->findChildren<BrainTagChip *>()) {
        // The tip holds the full keyword even where the chip shows a cut one, so it is the text by
        // which a chip can be recognized.
        if (shown->toolTip() == phrase)
            chip = shown;
        if (shown->toolTip() == u"pricing")
            shortChip = shown;
    }
    ASSERT_TRUE(chip && shortChip);
    settleAnimations();
    EXPECT_EQ(shortChip->findChild<ElidedLabel *>(u"brainTagChipText"_s)->shownText(), u"pricing"_s)
        << "a short tag shows whole";
    EXPECT_LE(chip->width(), 280);
    EXPECT_TRUE(chip->findChild<ElidedLabel *>(u"brainTagChipText"_s)->isCut());
    EXPECT_EQ(chip->findChild<QToolButton *>(u"brainTagChipRemove"_s)->iconSize(), QSize(13, 13));
    QToolTip::hideText();
    QApplication::sendEvent(chip, &enter);
    // The same pattern as for the persona count, around a longer limit: 350 ms is too early, and
    // 350 + 60 = 410 ms is past 400.
    clock.step(350);
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == phrase);
    clock.step(60);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), phrase);
    QApplication::sendEvent(chip, &leave);

    // Knowledge tiles keep one line each; an empty list's hint is centred.
    page->selectTab(3);
    TestClock::flush();
    // The address and the label are both too long for a tile, so the title and the subtitle are
    // both expected to be cut.
    brain.webLinks.assignAll({BrainTextMap{{u"url"_s, u"https://www.acme.io/pricing/enterprise/compare-every-plan-and-add-on-in-one-table"_s},
                                           {u"label"_s, u"Pricing of every plan and add-on, with the enterprise terms and the volume discounts"_s}}});
    settleAnimations();
    auto *title = page->findChild<ElidedLabel *>(u"brainTileTitle"_s);
    auto *subtitle = page->findChild<ElidedLabel *>(u"brainTileSubtitle"_s);
    ASSERT_TRUE(title && subtitle);
    EXPECT_TRUE(title->isCut());
    EXPECT_TRUE(subtitle->isCut());
    EXPECT_FALSE(title->shownText().contains(u'\n'));
    // The link list has just been given an entry, so the hint found here belongs to a list that is
    // still empty, the documents.
    QWidget *hint = page->findChild<QWidget *>(u"brainEmptyHint"_s);
    ASSERT_TRUE(hint) << "no documents yet";
    // The alignment is a set of flags; the & looks at horizontal centring and leaves the vertical
    // part open.
    EXPECT_TRUE(hint->findChild<QLabel *>()->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(hint->layout()->contentsMargins(), QMargins(0, 4, 0, 4));
    brainShot(window.get(), u"brain_knowledge_cut"_s);
}

// A section opened for editing belongs to the agent it was opened on: picking
// another agent whose knowledge has the same section shows that agent's own
// text, not the edit, on the desktop tab and on the small card alike.
TEST_F(BrainDesktopTest, AnOpenKnowledgeEditEndsWhenTheAgentChanges)
{
    // The agent is taken by value, so the helper changes its own copy. Both agents get a section
    // with the same key and title and a different body, which makes an edit carried over to the
    // wrong agent visible in the text alone.
    auto withAbout = [](QJsonObject agent, const QString &about) {
        agent.insert(u"knowledge_base"_s,
                     QJsonObject{{u"sections"_s, QJsonObject{{u"about"_s, QJsonObject{{u"title"_s, u"About"_s}, {u"body_md"_s, about}}}}}});
        return agent;
    };
    BrainController &brain = startBrain({withAbout(brainAgentJson(1, u"Ann"_s), u"Ann sells shoes"_s),
                                         withAbout(brainAgentJson(2, u"Bob"_s), u"Bob sells boats"_s)});
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    page->selectTab(3);
    auto *card = new GeneralKnowledgeCard(brain);
    // Adding the card to the window's layout makes it a child in the window, which then deletes
    // it; the test must not delete it itself.
    window->layout()->addWidget(card);
    TestClock::flush();

    auto *desktopSection = page->findChild<QWidget *>(u"knowledgeSection_about"_s);
    ASSERT_TRUE(desktopSection);
    desktopSection->findChild<QToolButton *>(u"knowledgeEdit"_s)->click();
    // The small card's edit is opened by a call with the key, title and body, while the page's is
    // opened through its button. Both are then open on Ann's section at once.
    card->startEdit(u"about"_s, u"About"_s, u"Ann sells shoes"_s);
    TestClock::flush();
    // Opening the edit may draw the section again, so the pointer from before the click is not
    // used further.
    desktopSection = page->findChild<QWidget *>(u"knowledgeSection_about"_s);
    ASSERT_TRUE(desktopSection && desktopSection->findChild<QToolButton *>(u"knowledgeSave"_s)) << "the edit is open";
    QList<BrainTextField *> fields = desktopSection->findChildren<BrainTextField *>();
    ASSERT_EQ(fields.size(), 2);
    // The second of the two fields holds the body. The text is changed without saving, so the
    // stored knowledge still reads "Ann sells shoes".
    fields.at(1)->textEdit()->setPlainText(u"Ann sells shoes and socks"_s);
    card->editBody.set(u"Ann sells shoes and socks"_s);

    brain.onAgentChanged(brain.agents.at(1));
    TestClock::flush();
    // Bob's section has the same object name as Ann's, so finding it says nothing about whose it
    // is. A missing save button shows that the edit is closed, and the label texts show which
    // agent is drawn.
    for (QWidget *section : {page->findChild<QWidget *>(u"knowledgeSection_about"_s), card->findChild<QWidget *>(u"knowledgeSection_about"_s)}) {
        ASSERT_TRUE(section);
        EXPECT_FALSE(section->findChild<QToolButton *>(u"knowledgeSave"_s)) << "the edit ended with its agent";
        QStringList shown;
        for (QLabel *label : section->findChildren<QLabel *>())
            shown.append(label->text());
        EXPECT_TRUE(shown.contains(u"Bob sells boats"_s)) << shown.join(u" | "_s).toStdString();
        // The texts are joined so that one search covers every label of the section, including a
        // label that has the name in the middle of a longer text.
        EXPECT_FALSE(shown.join(u' ').contains(u"Ann"_s));
    }
    EXPECT_TRUE(card->editedKey().isEmpty());
    // With no edited key left, the save has no section to write to. Had the key stayed, "about"
    // exists on Bob too and would take Ann's text.
    card->saveEdit();
    EXPECT_EQ(brain.knowledgeBase().value(u"sections"_s).toObject().value(u"about"_s).toObject().value(u"body_md"_s).toString(),
              u"Bob sells boats"_s) << "a late save of the ended edit writes nothing on the other agent";

    // Back on the first agent, the section shows as stored: the edit is gone.
    brain.onAgentChanged(brain.agents.at(0));
    TestClock::flush();
    EXPECT_FALSE(page->findChild<QWidget *>(u"knowledgeSection_about"_s)->findChild<QToolButton *>(u"knowledgeSave"_s));
}

// The knowledge tab read part way down keeps its place as a section is saved
// or a link is added: its sections and lists are drawn again in place.
TEST_F(BrainDesktopTest, TheKnowledgeTabKeepsThePlaceAcrossASaveAndANewLink)
{
    window->resize(1280, 720);
    BrainController &brain = startBrainWithLongKnowledge();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    page->selectTab(3);
    TestClock::flush();

    // Each reload is tried from both places, because the end is the harder one: if the content
    // were shorter for a moment while it is redrawn, the scroll bar would be pulled back from its
    // maximum. The flush inside the reload lets the redraw finish before the place is compared.
    for (const double at : {0.5, 1.0})
        for (const auto &[what, reload] : knowledgeReloads(brain))
            EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] { reload(); TestClock::flush(); }, .at = at})) << what << " at " << at;
}
