// The desktop profile dialogs: the questionnaire, the persona and
// firmographic dialogs, the "Create ICP" menu with its templates, and the AI
// generate dialog.

#include "tests/support/keeps_place.h"
#include "tests/app/brain/brain_desktop_fixture.h"
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

// Looks through all descendants of the root with the given object name and returns their labels in
// child order, not in the order they were clicked. It reads label() because text() holds the drawn
// form, where an ampersand is doubled.
QStringList brainChipTexts(QWidget *root, const QString &name, bool selectedOnly)
{
    QStringList out;
    for (BrainChoiceChip *chip : root->findChildren<BrainChoiceChip *>(name))
        if (!selectedOnly || chip->isSelected())
            out.append(chip->label());
    return out;
}

// The object name belongs to the wrapping field, so the editor is reached in two steps. The result
// is null when no such field exists; callers either assert on it or use it at once, which then
// relies on the dialog having built that field.
QPlainTextEdit *brainEdit(QWidget *root, const QString &name)
{
    auto *field = root->findChild<BrainTextField *>(name);
    return field ? field->textEdit() : nullptr;
}

} // namespace

// Walks the questionnaire from the industry step to the questions and on to the final request.
// Each step depends on the one before: the questions come from the backend's answer to the first
// post, and the answers given to them form the body of the second.
TEST_F(BrainDesktopTest, QuestionnaireStepsCountsAndSendsEveryAnswer)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    // The two questions differ on purpose of coverage: the first is a MultiSelect with options and
    // is answered by chips, the second has neither type nor options and is answered in a text
    // field.
    backend.answer("POST", u"/leads/user-icps/questionnaire/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, u"seg"_s}, {u"question"_s, u"Which?"_s},
                                                       {u"type"_s, u"MultiSelect"_s},
                                                       {u"options"_s, QJsonArray{u"SMB"_s, u"Mid-market"_s}}},
                                           QJsonObject{{u"id"_s, u"buyer"_s}, {u"question"_s, u"Who?"_s}}}));
    backend.answer("POST", u"/leads/user-icps/generate-from-questionnaire/"_s,
                   Answer::json(QJsonObject{{u"icp"_s, QJsonObject{{u"name"_s, u"Q"_s}}}}));
    showBrainQuestionnaireDialog(window.get(), brain);
    auto *dialog = window->findChild<QWidget *>(u"brainQuestionnaireDialog"_s);
    ASSERT_NE(dialog, nullptr);
    // Returns one flag for each crumb that is visible relative to the dialog, so hidden crumbs are
    // left out and the result does not depend on the window itself being on screen. On the first
    // step this gives true, false, false.
    auto crumbs = [dialog] {
        QList<bool> active;
        for (QLabel *crumb : dialog->findChildren<QLabel *>(u"questionnaireCrumb"_s))
            if (crumb->isVisibleTo(dialog))
                active.append(crumb->property("active").toBool());
        return active;
    };
    TestClock::flush();
    EXPECT_EQ(crumbs(), (QList<bool>{true, false, false}));
    EXPECT_TRUE(dialog->findChild<QAbstractButton *>(u"questionnaireClose"_s));
    EXPECT_TRUE(dialog->findChild<QPushButton *>(u"questionnaireCancel"_s));
    EXPECT_EQ(brainChipTexts(dialog, u"questionnaireIndustryChip"_s, false).size(), 12);
    // Qt reads a single ampersand in a button's text as the mark of a shortcut key and does not
    // draw it, so the chip's text needs two where its label has one.
    for (BrainChoiceChip *chip : dialog->findChildren<BrainChoiceChip *>(u"questionnaireIndustryChip"_s))
        if (chip->label() == u"Logistics & Supply Chain")
            EXPECT_EQ(chip->text(), u"Logistics && Supply Chain"_s) << "drawn with its ampersand";

    // "Continue" follows the text: blank keeps it off; a chip's label, trimmed,
    // selects that chip; another case does not.
    auto *proceed = dialog->findChild<BrainPrimaryButton *>(u"questionnaireContinue"_s);
    QPlainTextEdit *industry = brainEdit(dialog, u"questionnaireIndustry"_s);
    ASSERT_TRUE(industry);
    EXPECT_FALSE(proceed->isEnabledLook());
    industry->setPlainText(u"   "_s);
    EXPECT_FALSE(proceed->isEnabledLook());
    // The button's disabled state is checked as a look, so the click is tried as well: with a
    // blank field it must not send a request.
    proceed->click();
    EXPECT_EQ(backend.countOf("POST", u"/leads/user-icps/questionnaire/"_s), 0);
    industry->setPlainText(u"fintech"_s);
    EXPECT_TRUE(brainChipTexts(dialog, u"questionnaireIndustryChip"_s, true).isEmpty());
    EXPECT_TRUE(proceed->isEnabledLook());
    industry->setPlainText(u" Fintech "_s);
    EXPECT_EQ(brainChipTexts(dialog, u"questionnaireIndustryChip"_s, true), QStringList{u"Fintech"_s});
    // Clicking a chip replaces the field's whole text with its label: " Fintech " becomes "B2B
    // SaaS". Field and chips therefore hold one value between them, and that value is what the
    // request carries as the industry.
    for (BrainChoiceChip *chip : dialog->findChildren<BrainChoiceChip *>(u"questionnaireIndustryChip"_s))
        if (chip->label() == u"B2B SaaS")
            chip->click();
    EXPECT_EQ(industry->toPlainText(), u"B2B SaaS"_s);
    settleAnimations();
    saveShot(*window, u"brain"_s, u"questionnaire_industry"_s);
    EXPECT_TRUE(dialog->geometry().bottom() <= window->height()) << "the dialog fits its window";
    EXPECT_TRUE(test_support::findIcon(proceed, u"arrow_right_small"_s)) << "Continue's chevron";
    EXPECT_TRUE(test_support::findIcon(dialog->findChild<QWidget *>(u"questionnaireBreadcrumb"_s), u"arrow_right_small"_s));
    EXPECT_EQ(proceed->label(), u"Continue"_s);

    proceed->click();
    // The generate button belongs to the question step, which appears after the backend has
    // replied, so its presence marks the step change. The request body is read after this wait,
    // when the post has surely arrived.
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<BrainPrimaryButton *>(u"questionnaireGenerate"_s) != nullptr; }));
    TestClock::flush();
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"industry").toString(), u"B2B SaaS"_s);
    // A finished step keeps its crumb active, so the second step shows two active crumbs and not
    // just its own.
    EXPECT_EQ(crumbs(), (QList<bool>{true, true, false}));
    auto *answered = dialog->findChild<QLabel *>(u"questionnaireAnswered"_s);
    auto *generate = dialog->findChild<BrainPrimaryButton *>(u"questionnaireGenerate"_s);
    EXPECT_EQ(answered->text(), u"0/2 answered"_s);
    EXPECT_FALSE(generate->isEnabledLook()) << "nothing answered yet";
    EXPECT_TRUE(test_support::findIcon(dialog->findChild<QPushButton *>(u"questionnaireBack"_s), u"arrow_left"_s));
    EXPECT_TRUE(test_support::findIcon(generate, u"sparkle"_s));

    // A chip counts while chosen; a blank answer never does.
    auto option = [dialog](const QString &label) {
        for (BrainChoiceChip *chip : dialog->findChildren<BrainChoiceChip *>(u"questionnaireOption"_s))
            if (chip->label() == label)
                return chip;
        // The cast gives both return statements the type BrainChoiceChip *. A plain nullptr would
        // have a type of its own, and the lambda's return type could not be deduced.
        return static_cast<BrainChoiceChip *>(nullptr);
    };
    // A second click on a chip takes the choice back, so the count goes 0, 1, 0. One answer out of
    // two is enough to enable the generate button, and losing it disables the button again.
    option(u"Mid-market"_s)->click();
    EXPECT_EQ(answered->text(), u"1/2 answered"_s);
    EXPECT_TRUE(generate->isEnabledLook());
    option(u"Mid-market"_s)->click();
    EXPECT_EQ(answered->text(), u"0/2 answered"_s);
    EXPECT_FALSE(generate->isEnabledLook());
    QPlainTextEdit *answer = brainEdit(dialog, u"questionnaireAnswer"_s);
    ASSERT_TRUE(answer);
    answer->setPlainText(u"  "_s);
    EXPECT_FALSE(generate->isEnabledLook());
    answer->setPlainText(u"  The CFO\nand the CRO  "_s);
    EXPECT_EQ(answered->text(), u"1/2 answered"_s);
    // Two chips chosen in the same question count as one answer: the text answer makes 1 and the
    // two chips together make 1 more, hence 2/2 and not 3.
    option(u"SMB"_s)->click();
    option(u"Mid-market"_s)->click();
    EXPECT_EQ(answered->text(), u"2/2 answered"_s);
    settleAnimations();
    saveShot(*window, u"brain"_s, u"questionnaire_questions"_s);

    generate->click();
    // Waiting for the count to reach 1 makes sure that lastRequest() below is this post and not
    // the earlier one that fetched the questions.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/leads/user-icps/generate-from-questionnaire/"_s) == 1; }));
    const QJsonArray sent = backend.lastRequest().jsonObject().value(u"answers").toArray();
    ASSERT_EQ(sent.size(), 2);
    // A question answered by chips is sent as an array, even though the other is sent as a plain
    // string. The string loses its outer spaces but keeps the line break inside it.
    EXPECT_EQ(sent[0].toObject().value(u"answer"), QJsonValue(QJsonArray{u"SMB"_s, u"Mid-market"_s}));
    EXPECT_EQ(sent[1].toObject().value(u"answer").toString(), u"The CFO\nand the CRO"_s);
}

// Opens and closes the dialog twice in the same window, once by each control, and expects no
// overlay layer to remain after either. The second round needs the first dialog to be really gone,
// since both have the same object name.
TEST_F(BrainDesktopTest, QuestionnaireCancelAndCloseLeaveNothingOpen)
{
    BrainController &brain = startBrain();
    for (const QString &control : {u"questionnaireCancel"_s, u"questionnaireClose"_s}) {
        showBrainQuestionnaireDialog(window.get(), brain);
        auto *dialog = window->findChild<QWidget *>(u"brainQuestionnaireDialog"_s);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QAbstractButton *>(control)->click();
        settleAnimations();
        TestClock::flush();
        EXPECT_EQ(platform::OverlayHost::of(window.get())->layerCount(), 0) << control.toStdString();
        // Objects given to deleteLater() are destroyed when control returns to the event loop or
        // when this event type is sent explicitly. Without this line the next findChild() could
        // return the closed dialog from the round before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The ICP page's "Default" button and the persona dialog: help lines, fields
// of several lines, coloured role chips in the order picked, the close icon
// and "Cancel" leaving the profile as it was.
TEST_F(BrainDesktopTest, PersonaDialogAndDefaultButtonRead)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    // The page is built from the second profile, so the list must hold both entries before at(1)
    // is read.
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    auto *page = new IcpDetailScreenDesktop(brain.userIcps.at(1));
    window->layout()->addWidget(page);
    TestClock::flush();
    auto *star = page->findChild<QPushButton *>(u"icpDefault"_s);
    ASSERT_TRUE(star);
    EXPECT_TRUE(textFitsButton(*star)) << star->text().toStdString();
    EXPECT_GE(drawnContrast(*star), 3.0);
    // The expected icon is chosen from the controller's own flag, so the check holds for a default
    // profile (filled star) as well as for any other (plain star).
    EXPECT_EQ(app_icon::iconNameOf(star), page->controller().isDefault() ? u"star_filled"_s : u"star"_s);
    EXPECT_TRUE(test_support::findIcon(page, u"dot"_s)) << "the save state's dot";
    saveShot(*window, u"brain"_s, u"icp_detail_1280x720"_s);

    IcpDetailDesktopController &ctrl = page->controller();
    // The count is taken from the loaded profile, whose JSON already carries a persona, so the
    // later checks compare against it and not against zero.
    const qsizetype before = ctrl.personas.size();
    for (const QString &control : {u"brainDialogCancel"_s, u"brainDialogClose"_s}) {
        // An index of -1 opens the dialog for a new persona, not an existing one: saving it
        // further down adds an entry to the list.
        page->showPersonaDialog(-1);
        auto *dialog = window->findChild<QWidget *>(u"brainPersonaDialog"_s);
        ASSERT_TRUE(dialog);
        // Something is typed before leaving, so that Cancel and the close icon have an edit to
        // discard. The profile must then keep its persona count and also not be marked as changed.
        brainEdit(dialog, u"personaDescription"_s)->setPlainText(u"typed"_s);
        dialog->findChild<QAbstractButton *>(control)->click();
        settleAnimations();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ctrl.personas.size(), before) << control.toStdString();
        EXPECT_FALSE(ctrl.isDirty());
    }

    page->showPersonaDialog(-1);
    auto *dialog = window->findChild<QWidget *>(u"brainPersonaDialog"_s);
    ASSERT_TRUE(dialog);
    QStringList help;
    for (QLabel *line : dialog->findChildren<QLabel *>(u"personaHelp"_s))
        help.append(line->text());
    EXPECT_EQ(help, (QStringList{u"How should Rivevad find this persona? Either provide job titles that match this persona, or describe it in plain English."_s,
                                 u"Select the roles this persona plays in the buying process"_s}));
    EXPECT_TRUE(dialog->findChildren<QCheckBox *>().isEmpty());
    EXPECT_EQ(brainChipTexts(dialog, u"personaRole"_s, false),
              (QStringList{u"Technical Buyer"_s, u"Blocker"_s, u"Decision Maker"_s, u"Budget Controller"_s,
                           u"Champion"_s, u"Influencer"_s}));
    QPlainTextEdit *description = brainEdit(dialog, u"personaDescription"_s);
    QPlainTextEdit *value = brainEdit(dialog, u"personaValue"_s);
    ASSERT_TRUE(description && value);
    // The height limits follow from the font's line spacing, so they hold for any font. With a
    // spacing of 16, for example, the editor must be at least 32 high when empty and at most 5 *
    // 16 + 26 = 106 with the seven lines typed below.
    const int oneLine = description->fontMetrics().lineSpacing();
    EXPECT_GE(description->height(), 2 * oneLine) << "at least two lines";
    description->setPlainText(u"a\nb\nc\nd\ne\nf\ng"_s);
    EXPECT_LE(description->height(), 5 * oneLine + 26) << "at most five lines";

    auto *save = dialog->findChild<BrainPrimaryButton *>(u"personaSave"_s);
    EXPECT_FALSE(save->isEnabledLook());
    // A name made of spaces counts as no name. A real name enables the button with its outer
    // spaces still in the field; they are dropped on saving, so " VP Sales " is stored as "VP
    // Sales".
    brainEdit(dialog, u"personaName"_s)->setPlainText(u"   "_s);
    EXPECT_FALSE(save->isEnabledLook());
    brainEdit(dialog, u"personaName"_s)->setPlainText(u" VP Sales "_s);
    EXPECT_TRUE(save->isEnabledLook());
    auto role = [dialog](const QString &name) {
        for (BrainChoiceChip *chip : dialog->findChildren<BrainChoiceChip *>(u"personaRole"_s))
            if (chip->label() == name)
                return chip;
        return static_cast<BrainChoiceChip *>(nullptr);
    };
    // The clicks switch Champion on, Blocker on, Champion off and Champion on again. Taking a role
    // back removes it from the list, and picking it again puts it at the end, which gives Blocker,
    // Champion. If it kept its old place, the saved roles would read Champion, Blocker.
    role(u"Champion"_s)->click();
    role(u"Blocker"_s)->click();
    role(u"Champion"_s)->click();
    role(u"Champion"_s)->click();
    EXPECT_EQ(brainChipTexts(dialog, u"personaRole"_s, true), (QStringList{u"Blocker"_s, u"Champion"_s}));
    settleAnimations();
    saveShot(*window, u"brain"_s, u"persona_dialog_1280x720"_s);
    // The dialog's corner is mapped into the window's coordinates first, because its own position
    // is relative to its parent. The whole rectangle must then lie inside the window.
    EXPECT_TRUE(window->rect().contains(QRect(dialog->mapTo(window.get(), QPoint(0, 0)), dialog->size())));
    save->click();
    ASSERT_EQ(ctrl.personas.size(), before + 1);
    // A new persona goes to the end of the list, so the last entry is the one just saved.
    const IcpPersona added = ctrl.personas.at(ctrl.personas.size() - 1);
    EXPECT_EQ(added.name, u"VP Sales"_s);
    EXPECT_EQ(added.roles, (QStringList{u"Blocker"_s, u"Champion"_s}));
    EXPECT_TRUE(added.id.startsWith(u"p-"_s));
}

namespace {

// Reads the entries of a tag input from the chips' tool tips, in child order. It also delivers
// pending events, so calling it changes the state of the widgets: chips due for deletion are gone
// afterwards, and pointers to them must not be used.
QStringList brainTagTexts(QWidget *input)
{
    QStringList out;
    // The chips of a rebuild; those it replaced go first.
    QCoreApplication::sendPostedEvents();
    // The plain call above does not carry out deferred deletions, so they are sent separately.
    // They come second because a rebuild delivered by the first call may itself schedule old chips
    // for deletion; in the other order these would be counted beside their replacements.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (BrainTagChip *chip : input->findChildren<BrainTagChip *>())
        out.append(chip->toolTip());
    return out;
}

} // namespace

// The firmographic dialog edits industries and headquarters as chips, so an
// entry holding a comma stays whole; what the user leaves alone goes back as
// it is stored.
// The profile page keeps what the user is typing and the reader's place at
// its foot while it is refilled: a save answered (the state mark changes),
// a persona added from its dialog and an industry taken from the
// requirements (the sidebar's cards are made again).
TEST_F(BrainDesktopTest, TheProfilePageKeepsItsPlaceWhileItIsRefilled)
{
    window->resize(1280, 560);
    BrainController &brain = startBrain();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    // A copy, not a reference into the controller's list, so the id used in the path and in the
    // answer stays the same whatever happens to that list.
    const UserIcpModel icp = brain.userIcps.at(1);
    auto *page = new IcpDetailScreenDesktop(icp);
    window->layout()->addWidget(page);
    TestClock::flush();
    IcpDetailDesktopController &ctrl = page->controller();
    // Three personas are added to the one in the profile's data to make the page longer than the
    // low window, so there is a position further down to keep.
    for (int i = 0; i < 3; ++i)
        ctrl.personas.add(IcpPersona{.id = QString::number(i), .name = u"Persona %1"_s.arg(i), .titles = u"CTO"_s});
    TestClock::flush();
    auto *name = page->findChild<QLineEdit *>(u"icpName"_s);
    const QString path = u"/leads/user-icps/%1/"_s.arg(icp.id);
    // Each case pairs a name for the failure trace with the change to make and, where needed, a
    // condition that tells when it has taken effect. The save is answered by the backend and needs
    // one; the other two change a list directly and leave it empty.
    const struct {
        const char *name;
        std::function<void()> reload;
        // The state mark reads "Saved" before the typing as after the save.
        std::function<bool()> landed;
    } cases[] = {
        {"a save answered",
         [&] {
             // The answer is registered before the save starts, so the request finds it. The case
             // counts as landed when exactly one PATCH has arrived and the page is no longer
             // marked as changed.
             backend.answer("PATCH", path, Answer::json(QJsonObject{{u"id"_s, icp.id}}));
             runTask(ctrl.save());
         },
         [&] { return backend.countOf("PATCH", path) == 1 && !ctrl.isDirty(); }},
        {"a persona added", [&] { ctrl.personas.add(IcpPersona{.id = u"new"_s, .name = u"Buyer"_s, .titles = u"CFO"_s}); }, {}},
        {"an industry taken", [&] { ctrl.industries.assignAll({u"Logistics"_s}); }, {}},
    };
    // The cases share one page and run in this order, so their effects add up: the industry case
    // runs on a page that already has the persona added by the case before it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(keepsPlace({.page = page, .field = name, .typed = u" EU"_s, .reload = c.reload, .at = 1, .landed = c.landed}));
    }
}

// Saves the dialog twice: first untouched, where the stored values must come back exactly, then
// after editing the industries and the upper head count, where the other values must still be
// unchanged.
TEST_F(BrainDesktopTest, FirmographicDialogKeepsEntriesWholeAndUntouchedValuesAsStored)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    ASSERT_TRUE(waitUntil([&] { return brain.userIcps.size() == 2; }));
    // Works on a copy, so the controller's list keeps the loaded profile. The values are ones that
    // a careless round trip through text would alter: entries with commas in them, and amounts
    // such as 1234567.891 that rounding or digit grouping would change.
    UserIcpModel icp = brain.userIcps.at(0);
    icp.firmographic.industries = {u"Health, Wellness & Fitness"_s, u"SaaS"_s};
    icp.firmographic.hq = {u"Bonaire, Sint Eustatius and Saba"_s};
    icp.firmographic.revenueMin = 2.5;
    icp.firmographic.revenueMax = 1234567.891;
    icp.firmographic.employeesMin = 50;
    icp.firmographic.employeesUnlimited = true;
    auto *page = new IcpDetailScreenDesktop(icp);
    window->layout()->addWidget(page);
    TestClock::flush();
    IcpDetailDesktopController &ctrl = page->controller();
    // Taken from the page's controller before the dialog opens, so the comparison after the first
    // save is with what the page itself held.
    const IcpFirmographic stored = ctrl.firmographic();

    auto openDialog = [&] {
        page->showFirmographicDialog();
        settleAnimations();
        return window->findChild<BrainDialogShell *>(u"brainFirmographicDialog"_s);
    };
    // Saved untouched: every value as it was.
    BrainDialogShell *dialog = openDialog();
    ASSERT_TRUE(dialog);
    auto *industries = dialog->findChild<BrainTagInput *>(u"firmographicIndustries"_s);
    auto *hq = dialog->findChild<BrainTagInput *>(u"firmographicHq"_s);
    ASSERT_TRUE(industries && hq);
    EXPECT_EQ(brainTagTexts(industries), (QStringList{u"Health, Wellness & Fitness"_s, u"SaaS"_s}));
    EXPECT_EQ(brainTagTexts(hq), QStringList{u"Bonaire, Sint Eustatius and Saba"_s});
    QStringList notes;
    for (QLabel *note : dialog->findChildren<QLabel *>(u"firmographicNote"_s))
        notes.append(note->text());
    EXPECT_EQ(notes, (QStringList{u"Leave empty if not restricted"_s, u"Leave empty if not restricted"_s}));
    auto *revMin = dialog->findChild<QLineEdit *>(u"firmographicRevenueMin"_s);
    auto *empMin = dialog->findChild<QLineEdit *>(u"firmographicEmployeesMin"_s);
    ASSERT_TRUE(revMin && empMin);
    // The currency sign is a separate label inside the field, so the field's text is the bare
    // number and can be read back without stripping anything.
    EXPECT_EQ(revMin->text(), u"2.5"_s);
    ASSERT_TRUE(revMin->findChild<QLabel *>(u"amountPrefix"_s));
    EXPECT_EQ(revMin->findChild<QLabel *>(u"amountPrefix"_s)->text(), u"$ "_s);
    EXPECT_FALSE(empMin->findChild<QLabel *>(u"amountPrefix"_s)) << "head counts carry no prefix";
    EXPECT_TRUE(dialog->closeIcon());
    saveShot(*window, u"brain"_s, u"firmographic_dialog_1280x720"_s);
    dialog->findChild<BrainPrimaryButton *>(u"firmographicSave"_s)->click();
    settleAnimations();
    // Destroys the first dialog before the second one opens; both have the same object name, and
    // openDialog() finds them by it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Comparing the JSON forms checks every value the firmographic writes in one go, including
    // those not looked at one by one above.
    EXPECT_EQ(ctrl.firmographic().toJson(), stored.toJson());

    // Edited: a chip added and one removed, the others whole.
    dialog = openDialog();
    ASSERT_TRUE(dialog);
    industries = dialog->findChild<BrainTagInput *>(u"firmographicIndustries"_s);
    // Setting the text does not add a chip; submit() does. The outer spaces are dropped and the
    // comma does not split the entry, so "  Food & Beverages, Retail " becomes one chip.
    industries->input()->setText(u"  Food & Beverages, Retail "_s);
    industries->submit();
    EXPECT_EQ(brainTagTexts(industries),
              (QStringList{u"Health, Wellness & Fitness"_s, u"SaaS"_s, u"Food & Beverages, Retail"_s}));
    // The loop runs over a list of pointers taken before the click. Chips replaced by the removal
    // are deleted by deferred deletion, which runs in brainTagTexts() afterwards, so the remaining
    // pointers can still be read here.
    for (BrainTagChip *chip : industries->findChildren<BrainTagChip *>())
        if (chip->toolTip() == u"SaaS"_s)
            chip->findChild<QAbstractButton *>(u"brainTagChipRemove"_s)->click();
    EXPECT_EQ(brainTagTexts(industries), (QStringList{u"Health, Wellness & Fitness"_s, u"Food & Beverages, Retail"_s}));
    // The comma makes this text unreadable as a head count, so it is saved as 0 and not as 1000,
    // and the unlimited flag stays as it was.
    dialog->findChild<QLineEdit *>(u"firmographicEmployeesMax"_s)->setText(u"1,000"_s);
    dialog->findChild<BrainPrimaryButton *>(u"firmographicSave"_s)->click();
    settleAnimations();
    EXPECT_EQ(ctrl.industries(), (QStringList{u"Health, Wellness & Fitness"_s, u"Food & Beverages, Retail"_s}));
    EXPECT_EQ(ctrl.hq(), QStringList{u"Bonaire, Sint Eustatius and Saba"_s});
    EXPECT_EQ(ctrl.revenueMax(), 1234567.891);
    EXPECT_EQ(ctrl.employeesMin(), 50);
    EXPECT_EQ(ctrl.employeesMax(), 0) << "an unreadable head count is 0";
    EXPECT_TRUE(ctrl.employeesUnlimited());
    // Looks at the data as it is written out, not just at the controller's fields: the entry with
    // a comma must still be one array element there.
    const QJsonObject written = ctrl.writtenData().value(u"firmographic"_s).toObject();
    EXPECT_EQ(written.value(u"industries"_s).toArray(),
              (QJsonArray{u"Health, Wellness & Fitness"_s, u"Food & Beverages, Retail"_s}));
}

// The "Create ICP" menu: four rows, each with its icon tile, a bold title
// over a grey description, 320 to 360 wide; the last opens the templates.
TEST_F(BrainDesktopTest, CreateIcpMenuRowsAndTheTemplateDialog)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    BrainScreenDesktop *page = openLoadedPage(brain);
    ASSERT_TRUE(page);
    auto *create = page->findChild<QToolButton *>(u"brainCreateIcp"_s);
    ASSERT_TRUE(create);
    create->click();
    // Found by type alone, without an object name, so the menu just opened has to be the one in
    // the window.
    auto *menu = window->findChild<DtRowMenu *>();
    ASSERT_TRUE(menu);
    TestClock::flush();
    EXPECT_GE(menu->width(), 320);
    EXPECT_LE(menu->width(), 360);
    // The button sits at the right edge: the menu slides left to stay whole.
    const QRect shown(menu->mapTo(window.get(), QPoint(0, 0)), menu->size());
    // QRect::right() is left + width - 1, so in a window 1280 wide the last column inside it is
    // 1279.
    EXPECT_LE(shown.right(), window->width() - 1);
    EXPECT_GT(shown.top(), create->mapTo(window.get(), QPoint(0, create->height())).y());
    const QList<std::pair<QString, QString>> expected{
        {u"Create blank ICP"_s, u"Start from scratch and fill in details manually."_s},
        {u"Build from a questionnaire"_s, u"Answer a few industry-specific questions; AI finds your exact ICP."_s},
        {u"Generate with AI"_s, u"Rivevad drafts an ICP from your onboarding chat."_s},
        {u"Start from a template"_s, u"Pick a pre-built ICP for SaaS, eCom, Fintech & more."_s}};
    const QStringList rowIcons{u"plus"_s, u"document"_s, u"ai-generate"_s, u"grid_rounded"_s};
    // Rows, expected texts and icons are matched by position, so the sizes must agree before the
    // loop indexes into them.
    ASSERT_EQ(menu->rows().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QAbstractButton *row = menu->rows().at(i);
        EXPECT_EQ(row->findChild<QLabel *>(u"title"_s)->text(), expected[i].first);
        EXPECT_TRUE(row->findChild<QLabel *>(u"title"_s)->styleSheet().contains(u"font-weight:700"_s));
        EXPECT_EQ(row->findChild<QLabel *>(u"description"_s)->text(), expected[i].second);
        auto *tile = row->findChild<QWidget *>(u"brainIconTile"_s);
        ASSERT_TRUE(tile);
        EXPECT_TRUE(test_support::findIcon(tile, rowIcons[i])) << expected[i].first.toStdString();
    }
    brainShot(window.get(), u"brain_create_icp_menu"_s);

    menu->rows().last()->click();
    auto *dialog = window->findChild<QWidget *>(u"brainTemplateDialog"_s);
    ASSERT_TRUE(dialog);
    TestClock::flush();
    const QList<QPushButton *> cards = dialog->findChildren<QPushButton *>(u"brainTemplateCard"_s);
    ASSERT_EQ(cards.size(), 6);
    for (int i = 0; i < cards.size(); ++i) {
        // Cards stand in the order of the template list, so card i is compared with template i for
        // name, accent and icon. The accent is read from a dynamic property of the tile.
        const BrainIcpTemplate &shown = brainIcpTemplates().at(i);
        EXPECT_EQ(cards[i]->findChild<QLabel *>(u"brainTemplateName"_s)->text(), shown.name);
        auto *tile = cards[i]->findChild<QWidget *>(u"brainIconTile"_s);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->property("accent").value<QColor>(), shown.accent);
        EXPECT_TRUE(test_support::findIcon(tile, shown.icon)) << shown.name.toStdString();
    }
    EXPECT_EQ(cards[0]->width(), cards[1]->width()) << "two cards of equal width a row";
    settleAnimations();
    // The dialog stands on its own white surface.
    const QImage surface = dialog->grab().toImage();
    EXPECT_EQ(surface.pixelColor(dialog->width() / 2, 8), QColor(Qt::white));
    // Every description shows whole: each card is as tall as its wrapped text.
    for (QPushButton *card : cards) {
        auto *description = card->findChild<QLabel *>(u"brainTemplateDescription"_s);
        // heightForWidth() gives the height the text needs when wrapped at the label's actual
        // width; a smaller label would cut off its last lines.
        EXPECT_GE(description->height(), description->heightForWidth(description->width())) << description->text().toStdString();
    }
    // The window has room for all three rows: they show whole, with no scroll bar.
    auto *cardsArea = dialog->findChild<BrainDialogScroll *>();
    ASSERT_TRUE(cardsArea);
    EXPECT_FALSE(cardsArea->verticalScrollBar()->isVisible());
    EXPECT_LE(cardsArea->widget()->height(), cardsArea->viewport()->height());
    brainShot(window.get(), u"brain_template_dialog"_s);
    dialog->findChild<QPushButton *>(u"templateCancel"_s)->click();
    settleAnimations();
    TestClock::flush();
    EXPECT_EQ(platform::OverlayHost::of(window.get())->layerCount(), 0);
}

// Needs no window, backend or controller, so it is a plain test without the fixture. The
// template's description mentions 50–2k employees, but this stays text: the draft's employeesMax
// is 0 and its revenueMin is 0 too.
TEST(BrainIcpTemplates, ADraftCarriesTheNameDescriptionAndIndustriesOnly)
{
    const QList<BrainIcpTemplate> &all = brainIcpTemplates();
    ASSERT_EQ(all.size(), 6);
    // Looked up by name, so the order of the templates does not matter here. The accent cannot
    // serve for this, as the first and the sixth template share one.
    const auto health = std::find_if(all.begin(), all.end(), [](const BrainIcpTemplate &t) { return t.name == u"Digital Health"; });
    ASSERT_NE(health, all.end());
    const UserIcpModel draft = brainIcpTemplateToDraft(*health);
    EXPECT_EQ(draft.id, 0);
    EXPECT_EQ(draft.description, u"HIPAA-regulated healthcare platforms, 50–2k employees."_s);
    EXPECT_EQ(draft.firmographic.industries, QStringList{u"Health & Wellness"_s});
    EXPECT_TRUE(draft.firmographic.hq.isEmpty());
    EXPECT_EQ(draft.firmographic.revenueMin, 0);
    EXPECT_EQ(draft.firmographic.employeesMax, 0);
    EXPECT_FALSE(draft.isDefault);
    EXPECT_EQ(all.at(0).accent, all.at(5).accent);
}

// The AI dialog: its field grows to ten lines; it ends with "Cancel" and
// "Generate ICP", which is busy and off while any draft is being made.
TEST_F(BrainDesktopTest, AiGenerateDialogEndsWithCancelAndGenerate)
{
    window->resize(1280, 720);
    BrainController &brain = startBrain();
    // Set before the dialog opens, so the button has to take its starting state from the flag.
    // Clearing it below, with no flush in between, checks that the open dialog also follows a
    // change at once.
    brain.isGeneratingIcp.set(true);
    showBrainAiGenerateDialog(window.get(), brain);
    auto *dialog = window->findChild<QWidget *>(u"brainAiGenerateDialog"_s);
    ASSERT_TRUE(dialog);
    TestClock::flush();
    auto *generate = dialog->findChild<BrainPrimaryButton *>(u"aiGenerateSubmit"_s);
    ASSERT_TRUE(generate);
    EXPECT_TRUE(generate->isBusy());
    EXPECT_FALSE(generate->isEnabledLook());
    brain.isGeneratingIcp.set(false);
    EXPECT_FALSE(generate->isBusy());
    EXPECT_TRUE(generate->isEnabledLook());
    EXPECT_EQ(generate->label(), u"Generate ICP"_s);
    EXPECT_TRUE(test_support::findIcon(generate, u"sparkle"_s));
    auto *cancel = dialog->findChild<QPushButton *>(u"aiGenerateCancel"_s);
    ASSERT_TRUE(cancel);
    // Both positions are mapped into the dialog's coordinates, since the buttons' own x values are
    // relative to their parents and could not be compared if those differ.
    EXPECT_LT(cancel->mapTo(dialog, QPoint()).x(), generate->mapTo(dialog, QPoint()).x());

    auto *field = dialog->findChild<BrainTextField *>(u"aiGenerateDescription"_s);
    ASSERT_TRUE(field);
    const auto heightWith = [&](int lines) {
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text.append(u"line %1"_s.arg(i));
        field->textEdit()->setPlainText(text.join(u'\n'));
        QApplication::processEvents();
        // The height the field sets its editor to (the dialog lays it out
        // on a later turn).
        return field->textEdit()->maximumHeight();
    };
    // One after the other: the order a comparison reads its sides in is the
    // compiler's.
    const int eight = heightWith(8);
    const int ten = heightWith(10);
    // Fourteen lines are well past the limit and must give the same height as ten, while eight are
    // below it and must give less.
    const int fourteen = heightWith(14);
    EXPECT_GT(ten, eight) << "grows past eight lines";
    EXPECT_EQ(fourteen, ten) << "stops at ten";
    brainShot(window.get(), u"brain_ai_generate_dialog"_s);
    cancel->click();
    // The layer count is read after the closing animation and the pending work are done; straight
    // after the click the dialog's layer may still be there.
    settleAnimations();
    TestClock::flush();
    EXPECT_EQ(platform::OverlayHost::of(window.get())->layerCount(), 0);
}
