// The template pages: the list and its cards, the details with their status,
// variables and AI blocks, the AI generator with its result list, and the
// custom builder's insertion, blocks, preview and save.

#include "tests/app/pelmora/setup/pelmora_setup_fixture.h"

#include "app/lists/table/dt_load_error.h"
#include "app/pelmora/ui/setup/pelmora_add_sender_screen.h"
#include "app/pelmora/ui/setup/pelmora_custom_builder_screen.h"
#include "app/pelmora/ui/setup/pelmora_generate_screens.h"
#include "app/pelmora/ui/setup/pelmora_template_screens.h"
#include "app/pelmora/ui/tabs/setup_templates_tab.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <functional>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// What is wrong with a busy button that should keep its label and show a
// white spinner where its icon was; empty when nothing is.
std::string busyFault(PrimaryButton *button, const QString &label)
{
    // The checks stop at the first fault, so the text names a single cause. The null check comes
    // first because everything below dereferences the button.
    if (!button)
        return "no button";
    if (button->title() != label)
        return "the label reads " + button->title().toStdString();
    const auto *title = button->findChild<QLabel *>();
    // A button can hold several labels and findChild returns just one of them, so the loop prefers
    // the one that carries the wanted text. If none does, the text comparison below reports it.
    for (QLabel *text : button->findChildren<QLabel *>())
        if (text->text() == label)
            title = text;
    if (!title || title->text() != label || !title->isVisibleTo(button))
        return "the label is hidden";
    const LoadingSpinner *spinner = nullptr;
    // Only a spinner that would show along with the button counts. isVisibleTo() asks about the
    // widgets between the two, so the window itself need not be on screen.
    for (LoadingSpinner *s : button->findChildren<LoadingSpinner *>())
        if (s->isVisibleTo(button))
            spinner = s;
    if (!spinner)
        return "no spinner shows";
    // The parent cannot be null here, because the spinner was found below the button.
    if (spinner->parentWidget()->objectName() != u"busyIcon"_s)
        return "the spinner is not in the icon's place";
    if (spinner->color() != QColor(Qt::white))
        return "the spinner is not white";
    // Callers compare with an empty string instead of testing a bool, so a failing test prints the
    // reason.
    return {};
}

} // namespace

// Runs the template pages against canned backend answers. The templates array is what the list
// request returns: a test fills it before started(), or changes it later and then calls
// serveLists() and fetches again, since changing the array alone does not reach a controller that
// has already loaded.
class PelmoraTemplatePagesTest : public PelmoraSetupTest
{
protected:
    // Returns what pushed() finds in the window and not the pointer just created, so a page that
    // never got there comes back as null. The arguments are forwarded, which lets a page take the
    // controller by reference.
    template <class Page, class... Args>
    Page *open(Args &&...args)
    {
        window->show();
        pelmora_setup::pushPage(window.get(), new Page(std::forward<Args>(args)...));
        return pushed<Page>();
    }

    // A record with every part filled in. The body repeats first_name from the subject and names
    // opener, which is also the key of the AI block, so one record covers repeated variables and
    // blocks alike. An id of 5 gives the name "Intro 5".
    static QJsonObject templateJson(qint64 id, const QString &status)
    {
        return QJsonObject{{u"id"_s, id},
                           {u"template_name"_s, u"Intro %1"_s.arg(id)},
                           {u"template_status"_s, status},
                           {u"template_subject"_s, u"Hi {{first_name}}"_s},
                           {u"template_body"_s, u"At {{company_name}} {{first_name}} {{opener}}"_s},
                           {u"template_variables"_s, QJsonObject{{u"ai_blocks"_s, QJsonObject{{u"opener"_s, u"Say hi"_s}}}}},
                           {u"is_active"_s, true},
                           {u"created_on"_s, u"2026-03-01T10:00:00Z"_s}};
    }
};

TEST_F(PelmoraTemplatePagesTest, CardsAndDetailsShowStatusVariablesAndBlocks)
{
    // The second record has a name, an empty status and nothing else, and is there to show which
    // parts a page leaves out.
    templates = {templateJson(1, u"REJECTED"_s),
                 QJsonObject{{u"id"_s, 2}, {u"template_name"_s, u"Bare"_s}, {u"template_status"_s, QString()}}};
    PelmoraV2Controller &c = started();
    auto *list = open<PelmoraV2MyTemplatesScreen>(c);
    const QList<QFrame *> cards = list->findChildren<QFrame *>(u"templateCard"_s);
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(labelText(cards[0], u"templateStatus"_s), u"REJECTED"_s);
    // The stamp is 10:00 UTC, which falls on the same calendar day in zones from UTC-10 to UTC+13,
    // so the expected text holds there even if the time is shown as local.
    EXPECT_EQ(labelText(cards[0], u"templateCreated"_s), u"Created 01-03-2026"_s);
    EXPECT_TRUE(labelTexts(cards[0]).contains(u"AI Blocks"_s));
    EXPECT_EQ(labelText(cards[1], u"templateStatus"_s), QString());
    EXPECT_FALSE(cards[1]->findChild<QLabel *>(u"templateSubject"_s)) << "no subject line for an empty subject";
    // A null result means the label was not built at all, which is stricter than finding it empty
    // or hidden.
    EXPECT_FALSE(cards[1]->findChild<QLabel *>(u"templateCreated"_s));
    EXPECT_TRUE(test_support::findIcon(cards[0]->findChild<QToolButton *>(u"templateMore"_s), u"more_vertical"_s));
    shoot(u"my_templates"_s);

    auto *details = open<PelmoraV2TemplatePreviewScreen>(PelmoraV2Template::fromJson(templateJson(1, u"REJECTED"_s)));
    EXPECT_EQ(labelText(details, u"detailsStatus"_s), u"REJECTED"_s) << "an unknown status is not passed off as in review";
    QStringList variables;
    for (const QLabel *chip : details->findChildren<QLabel *>(u"variableChip"_s))
        variables.append(chip->text());
    // The order is that of first use, subject before body, and each name appears once. The subject
    // gives first_name; the body then adds company_name, skips the second first_name and adds
    // opener.
    EXPECT_EQ(variables, (QStringList{u"{{first_name}}"_s, u"{{company_name}}"_s, u"{{opener}}"_s}));
    EXPECT_EQ(labelText(details, u"aiBlockKey"_s), u"{{opener}}"_s);
    EXPECT_EQ(labelText(details, u"detailsActive"_s), u"Active"_s);
    shoot(u"template_details"_s);

    auto *bare = open<PelmoraV2TemplatePreviewScreen>(PelmoraV2Template::fromJson(templates[1].toObject()));
    // An empty status reads "In Review" here, while the card of the same record leaves its status
    // blank. The missing active flag counts as inactive.
    EXPECT_EQ(labelText(bare, u"detailsStatus"_s), u"In Review"_s);
    EXPECT_FALSE(bare->findChild<QWidget *>(u"detailsSubject"_s));
    EXPECT_FALSE(bare->findChild<QWidget *>(u"detailsAiBlocks"_s));
    EXPECT_FALSE(bare->findChild<QLabel *>(u"detailsCreated"_s));
    EXPECT_EQ(labelText(bare, u"detailsActive"_s), u"Inactive"_s);
}

TEST_F(PelmoraTemplatePagesTest, AnEmptyListSaysSoAndARefreshReloads)
{
    // No templates were set before the start, so the first load brings an empty list.
    PelmoraV2Controller &c = started();
    auto *list = open<PelmoraV2MyTemplatesScreen>(c);
    EXPECT_TRUE(labelTexts(list).contains(u"No templates found"_s));
    templates = {templateJson(5, u"APPROVED"_s)};
    // The new array has to be put on the backend before the fetch, or the fetch would bring the
    // old empty answer again.
    serveLists();
    runTask(c.fetchTemplates()); // what a pull runs
    // The page is not reopened: the card has to appear on the one already showing, which proves
    // that it follows the controller.
    ASSERT_TRUE(waitUntil([&] { return list->findChildren<QFrame *>(u"templateCard"_s).size() == 1; }));
    EXPECT_EQ(labelText(list, u"templateStatus"_s), u"Approved"_s);
}

// A refresh that brings one template more keeps the list where it was read;
// a refused save of the builder leaves the body as typed and the page where
// it was scrolled.
TEST_F(PelmoraTemplatePagesTest, TheListAndTheBuilderKeepTheirPlace)
{
    for (int id = 1; id <= 8; ++id)
        templates.append(templateJson(id, u"APPROVED"_s));
    PelmoraV2Controller &c = started();
    // The window is small for eight cards, because a page that fits whole has no scroll position
    // to lose.
    window->resize(420, 560);
    auto *list = open<PelmoraV2MyTemplatesScreen>(c);
    ASSERT_EQ(list->findChildren<QFrame *>(u"templateCard"_s).size(), 8);
    // The ninth template makes the reload change the list. An identical answer could leave the
    // cards untouched and prove nothing.
    templates.append(templateJson(9, u"REJECTED"_s));
    serveLists();
    EXPECT_TRUE(keepsPlace({.page = list, .reload = [&] { runTask(c.fetchTemplates()); }}));

    auto *builder = open<PelmoraV2CustomBuilderScreen>();
    // Name and subject are filled here and the body by the helper's typed text, so that the
    // refusal comes from the backend's answer and not from a blank field.
    builder->nameField()->setText(u"Intro"_s);
    builder->subjectField()->setText(u"About cost"_s);
    // Toasts are counted before the save and the wait asks for more than that. Looking only for
    // the text would end the wait at once if an earlier toast said the same.
    const qsizetype told = toastTexts().count(u"Failed to save template"_s);
    backend.answer("POST", kTemplates, Answer::detail(400, u"refused"_s));
    EXPECT_TRUE(keepsPlace({.page = builder,
                            .field = builder->bodyField(),
                            .typed = u"Hello {{first_name}}"_s,
                            .reload = [&] { runTask(builder->save()); },
                            .at = 1,
                            .landed = [&] { return toastTexts().count(u"Failed to save template"_s) > told; }}));
}

TEST_F(PelmoraTemplatePagesTest, GeneratingValidatesSendsOnceAndAddsTemplates)
{
    started();
    auto *form = open<PelmoraV2AiGenerateScreen>();
    // Blanks alone count as missing, so the form has to stop here. Comparing the whole toast list
    // also shows that no second message came with it.
    form->fieldAt(0)->setText(u"   "_s);
    form->fieldAt(1)->setText(u"infra"_s);
    runTask(form->generate());
    EXPECT_EQ(toastTexts(), QStringList{u"Company and service / product are required"_s});

    const QString generate = u"/email-ai-templates/generate/"_s;
    Answer answer = Answer::json(QJsonObject{
        {u"templates"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Direct"_s}, {u"subject"_s, u"S1"_s}, {u"body"_s, u"B1"_s}, {u"is_default"_s, true}},
                                    QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Warm"_s}, {u"subject"_s, u"S2"_s}, {u"body"_s, u"B2"_s}}}}});
    // The delayed answer keeps the request open while the busy button is looked at. Stepping the
    // clock by 400 ms later passes the 300 ms and lets the answer through.
    answer.delay = std::chrono::milliseconds(300);
    backend.answer("POST", generate, answer);
    form->fieldAt(0)->setText(u" Acme "_s);
    EXPECT_TRUE(test_support::findIcon(form->findChild<PrimaryButton *>(u"generateButton"_s), u"thunder"_s));
    form->findChild<PrimaryButton *>(u"generateButton"_s)->click();
    // The second click follows with no wait between, while the first request is still unanswered,
    // and must not start another.
    form->findChild<PrimaryButton *>(u"generateButton"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", generate) == 1; }));
    // While it runs the label stays and a white spinner takes the icon's place.
    EXPECT_EQ(busyFault(form->findChild<PrimaryButton *>(u"generateButton"_s), u"Generate templates"_s), std::string());
    saveShot(*form->findChild<PrimaryButton *>(u"generateButton"_s), u"f28b"_s, u"generate_button_busy"_s);
    clock.step(400);
    ASSERT_TRUE(waitUntil([&] { return pushed<PelmoraV2GeneratedTemplatesScreen>() != nullptr; }));
    // Counted again once the result page is up: the wait above ended with the first request and
    // could not notice a second one sent after it.
    EXPECT_EQ(backend.countOf("POST", generate), 1);
    const QJsonObject sent = bodyOf(backend.requestsTo("POST", generate).constFirst());
    // All nine fields are sent, blank ones too: the persona left empty goes as an empty string,
    // which differs from a missing key. The company name goes without the blanks typed around it.
    EXPECT_EQ(sent.size(), 9);
    EXPECT_EQ(sent.value(u"your_company_name"_s), u"Acme"_s);
    EXPECT_EQ(sent.value(u"target_persona"_s), QString());

    auto *result = pushed<PelmoraV2GeneratedTemplatesScreen>();
    auto *firstAdd = result->findChild<PrimaryButton *>(u"generatedAdd"_s);
    ASSERT_TRUE(firstAdd);
    EXPECT_TRUE(test_support::findIcon(firstAdd, u"plus"_s));
    EXPECT_EQ(firstAdd->title(), u"Add"_s);
    shoot(u"generated_templates"_s);
    // The caption over each subject: small grey capitals, letter-spaced.
    QLabel *caption = nullptr;
    // The caption is looked up by its text. Each card has one and the last match is kept, which
    // will do because they are meant to look alike.
    for (QLabel *label : result->findChildren<QLabel *>())
        if (label->text() == u"SUBJECT")
            caption = label;
    ASSERT_TRUE(caption);
    // A style sheet reaches a widget's font when the widget is polished, so the spacing is read
    // only after that has been forced.
    caption->ensurePolished();
    EXPECT_GT(caption->font().letterSpacing(), 0.0) << "the caption's letters stand apart";
    backend.answer("POST", kTemplates, Answer::json(QJsonObject{{u"id"_s, 40}}, 201));
    // Built from the same values as the first entry of the answer. The page knows a template by
    // its id, so this copy stands for the first card.
    const PelmoraV2GeneratedTemplate direct = PelmoraV2GeneratedTemplate::fromJson(
        QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Direct"_s}, {u"subject"_s, u"S1"_s}, {u"body"_s, u"B1"_s}, {u"is_default"_s, true}});
    // The task is held and not yet run to its end, so the state in between can be checked: id 1 is
    // marked as being added as soon as the call returns.
    auto adding = result->add(direct);
    EXPECT_TRUE(result->isAdding(1));
    EXPECT_EQ(busyFault(firstAdd, u"Add"_s), std::string());
    shoot(u"generated_templates_adding"_s);
    runTask(result->add(direct)); // a second tap while the first runs
    // The first task is handed over and finished here. One POST in total shows that the second
    // call returned without sending its own.
    runTask(std::move(adding));
    EXPECT_EQ(backend.countOf("POST", kTemplates), 1);
    EXPECT_TRUE(result->isAdded(1));
    EXPECT_TRUE(toastTexts().contains(u"Template added"_s));
    const QJsonObject stored = bodyOf(backend.requestsTo("POST", kTemplates).constFirst());
    EXPECT_EQ(stored.value(u"is_default"_s), true);
    // The generated entry carries no type, so this value is added on the way to the store, while
    // the default flag is passed on from the entry.
    EXPECT_EQ(stored.value(u"template_type"_s), u"OUTREACH"_s);
    // The button found before the add is still used here, so the card has to swap its controls by
    // hiding one and showing the other. Rebuilding the card would leave this pointer dangling.
    EXPECT_FALSE(firstAdd->isVisibleTo(result)) << "the added card shows Added";
    EXPECT_TRUE(result->findChild<QLabel *>(u"generatedAdded"_s)->isVisibleTo(result));
    shoot(u"generated_templates_added"_s);
    // The check mark sits beside the label and not inside it, so the search starts from their
    // common parent.
    EXPECT_TRUE(waitUntil([&] { return test_support::findIcon(result->findChild<QLabel *>(u"generatedAdded"_s)->parent(), u"check_mark"_s); }));

    // Back after an add leaves the form too.
    result->onBack();
    TestClock::flush();
    // Pages leave with an animation, so the window is asked what is still open only after it has
    // ended.
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(pushed<PelmoraV2GeneratedTemplatesScreen>(), nullptr);
    EXPECT_EQ(pushed<PelmoraV2AiGenerateScreen>(), nullptr);
}

TEST_F(PelmoraTemplatePagesTest, BackWithoutAddingKeepsTheFilledForm)
{
    started();
    auto *form = open<PelmoraV2AiGenerateScreen>();
    form->fieldAt(0)->setText(u"Acme"_s);
    form->fieldAt(1)->setText(u"infra"_s);
    // An answer without a templates list counts as nothing generated: the form says so and stays
    // usable for the second try below.
    backend.answer("POST", u"/email-ai-templates/generate/"_s, Answer::json(QJsonObject{}));
    runTask(form->generate());
    EXPECT_TRUE(toastTexts().contains(u"No templates were generated"_s));
    // Replaces the answer for the same path. The entry has neither subject nor body, and the
    // result page has to open all the same.
    backend.answer("POST", u"/email-ai-templates/generate/"_s,
                   Answer::json(QJsonObject{{u"templates"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"A"_s}}}}}));
    runTask(form->generate());
    auto *result = pushed<PelmoraV2GeneratedTemplatesScreen>();
    ASSERT_TRUE(result);
    result->onBack();
    TestClock::flush();
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(pushed<PelmoraV2GeneratedTemplatesScreen>(), nullptr);
    // Compares pointers: it must be the very page that was filled in, not a new form opened in its
    // place.
    ASSERT_EQ(pushed<PelmoraV2AiGenerateScreen>(), form);
    EXPECT_EQ(form->fieldAt(0)->text(), u"Acme"_s);
}

// Adding one of many generated templates changes that card's control only:
// the list stays where the user scrolled it.
TEST_F(PelmoraTemplatePagesTest, AddingAGeneratedTemplateKeepsTheListWhereItWas)
{
    started();
    QList<PelmoraV2GeneratedTemplate> generated;
    for (int i = 1; i <= 8; ++i)
        generated.append(PelmoraV2GeneratedTemplate::fromJson(QJsonObject{
            {u"id"_s, i}, {u"name"_s, u"Style %1"_s.arg(i)}, {u"subject"_s, u"Subject %1"_s.arg(i)},
            {u"body"_s, u"A body long enough to take a few lines of the card, line after line after line."_s}}));
    auto *result = show(new PelmoraV2GeneratedTemplatesScreen(generated, nullptr));
    window->resize(480, 900);
    // Lets the resize and the layout it causes take effect before the scroll position is measured.
    QApplication::processEvents();
    backend.answer("POST", kTemplates, Answer::json(QJsonObject{{u"id"_s, 40}}, 201));
    // The last entry is the one added, so the card that changes is at the far end of the list.
    // Rebuilding the list for it would risk throwing the scroll position back.
    EXPECT_TRUE(keepsPlace({.page = result, .reload = [&] { runTask(result->add(generated.last())); }}));
    // An add that did nothing would keep the list's place too, so this makes sure that it went
    // through.
    EXPECT_TRUE(result->isAdded(8));
}

TEST_F(PelmoraTemplatePagesTest, TheBuilderInsertsAtTheCursorAndSavesTheBlocks)
{
    started();
    auto *builder = open<PelmoraV2CustomBuilderScreen>();
    builder->bodyField()->setText(u"Hi"_s);
    // Setting the text gives no field the focus, so there is no remembered target yet and the tag
    // goes to the body.
    builder->insertTag(u"{{first_name}}"_s);
    EXPECT_EQ(builder->bodyField()->text(), u"Hi{{first_name}}"_s) << "never focused: to the end of the body";

    builder->subjectField()->setText(u"About cost"_s);
    auto *subjectEditor = qobject_cast<QPlainTextEdit *>(builder->subjectField()->editor());
    ASSERT_TRUE(subjectEditor);
    // The focus event is sent by hand, so the editor is told of the focus without the window
    // having to be active.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(subjectEditor, &focusIn);
    QTextCursor selection = subjectEditor->textCursor();
    // "About " is six characters long, so "cost" runs from 6 to 10. The first call moves the
    // anchor along with the cursor; the second leaves the anchor behind and so makes the
    // selection.
    selection.setPosition(6);
    selection.setPosition(10, QTextCursor::KeepAnchor); // "cost"
    subjectEditor->setTextCursor(selection);
    // The name takes no tags, so focus going there must not change where the next tag lands. The
    // tag then replaces the selected word.
    QApplication::sendEvent(builder->nameField()->editor(), &focusIn);
    builder->insertTag(u"{{company_name}}"_s);
    EXPECT_EQ(builder->subjectField()->text(), u"About {{company_name}}"_s) << "the subject stays the target";
    // The tag is 16 characters long and starts at 6, so the cursor ends up right behind it at 22,
    // ready for more typing.
    EXPECT_EQ(subjectEditor->textCursor().position(), 22);

    // The name starts on one line and grows with its text; Enter breaks no line.
    QWidget *nameEditor = builder->nameField()->editor();
    const int oneLine = nameEditor->height();
    builder->nameField()->setText(u"Infra cost cold intro for platform teams that run their own clusters in three regions"_s);
    // The editor's new height comes with the layout, so pending events are run before it is
    // measured.
    QCoreApplication::processEvents();
    EXPECT_GT(nameEditor->height(), oneLine);
    nameEditor->setFocus();
    QTest::keyClick(nameEditor, Qt::Key_Return);
    EXPECT_FALSE(builder->nameField()->text().contains(u'\n'));

    builder->addAiBlock();
    builder->addAiBlock();
    builder->addAiBlock();
    builder->blockKey(0)->setText(u" opener "_s);
    builder->blockPrompt(0)->setText(u" first "_s);
    builder->blockKey(1)->setText(u"middle"_s);
    builder->blockKey(2)->setText(u"opener"_s);
    builder->blockPrompt(2)->setText(u"last"_s);
    // Removing the middle block moves the last one from index 2 to 1, with its key and prompt.
    // From here on index 1 means that block.
    builder->removeAiBlock(1);
    ASSERT_EQ(builder->blockCount(), 2);
    EXPECT_EQ(builder->blockKey(1)->text(), u"opener"_s);
    // The key " opener " is trimmed and put in braces. It goes into the body, although the subject
    // took the last tag.
    builder->insertAiKey(0);
    EXPECT_TRUE(builder->bodyField()->text().endsWith(u"{{opener}}"_s));
    // A key of blanks is no key: the user gets a message instead of an empty pair of braces in the
    // text.
    builder->blockKey(1)->setText(u"  "_s);
    builder->insertAiKey(1);
    EXPECT_TRUE(toastTexts().contains(u"Enter a key first"_s));
    EXPECT_TRUE(test_support::findIcon(builder, u"arrow_upward"_s) && test_support::findIcon(builder, u"delete"_s));
    shoot(u"custom_builder"_s);

    builder->nameField()->setText(u"  Intro "_s);
    builder->bodyField()->setText(u"  Hello {{opener}}"_s);
    // Both blocks now have the key "opener" once trimmed. The later one wins, so "last" is stored
    // and the prompt "first" is dropped.
    builder->blockKey(1)->setText(u"opener"_s);
    backend.answer("POST", kTemplates, Answer::json(QJsonObject{{u"id"_s, 41}}, 201));
    runTask(builder->save());
    ASSERT_EQ(backend.countOf("POST", kTemplates), 1);
    const QJsonObject stored = bodyOf(backend.requestsTo("POST", kTemplates).constFirst());
    // The name is trimmed, unlike the body, whose two leading blanks are kept.
    EXPECT_EQ(stored.value(u"template_name"_s), u"Intro"_s);
    EXPECT_EQ(stored.value(u"template_body"_s), u"  Hello {{opener}}"_s) << "the body goes as typed";
    EXPECT_EQ(stored.value(u"template_variables"_s).toObject().value(u"ai_blocks"_s),
              (QJsonObject{{u"opener"_s, u"last"_s}}));
    EXPECT_TRUE(toastTexts().contains(u"Template saved"_s));
}

// The AI blocks keep the order the user made them in: in the saved template
// and, read back from the server's answer, in its details.
TEST_F(PelmoraTemplatePagesTest, AiBlocksKeepTheirOrderThroughASaveAndTheDetails)
{
    PelmoraV2Controller &c = started();
    auto *builder = open<PelmoraV2CustomBuilderScreen>();
    builder->nameField()->setText(u"Order"_s);
    builder->subjectField()->setText(u"Hi"_s);
    builder->bodyField()->setText(u"{{zeta}} {{alpha}} {{mid}}"_s);
    // The keys are deliberately out of alphabetical order. QJsonObject sorts its keys, so a detour
    // through it would give alpha, mid, zeta and show up below.
    const QStringList keys{u"zeta"_s, u"alpha"_s, u"mid"_s};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        builder->addAiBlock();
        builder->blockKey(int(i))->setText(keys[i]);
        builder->blockPrompt(int(i))->setText(keys[i].toUpper());
    }
    backend.answer("POST", kTemplates, Answer::json(QJsonObject{{u"id"_s, 41}}, 201));
    // Written as raw text, because an answer built from a QJsonObject would lose the order before
    // it was even sent.
    const QByteArray stored = R"({"results":[{"id":41,"template_name":"Order","template_variables":)"
                              R"({"ai_blocks":{"zeta":"ZETA","alpha":"ALPHA","mid":"MID"}}}]})";
    // In place before the save, so that the list read afterwards holds the stored template.
    backend.answer("GET", kTemplates, Answer::raw(stored, "application/json", 200));
    runTask(builder->save());
    ASSERT_EQ(backend.countOf("POST", kTemplates), 1);
    // The bytes of the body are compared and not a parsed object, since parsing into a QJsonObject
    // would hide a wrong order.
    const QByteArray sent = backend.requestsTo("POST", kTemplates).constFirst().body;
    EXPECT_TRUE(sent.contains(R"("ai_blocks":{"zeta":"ZETA","alpha":"ALPHA","mid":"MID"})")) << sent.toStdString();

    ASSERT_TRUE(waitUntil([&] { return c.templates.size() == 1 && c.templates.at(0).id == 41; }));
    auto *details = open<PelmoraV2TemplatePreviewScreen>(c.templates.at(0));
    QStringList shown;
    for (const QLabel *key : details->findChildren<QLabel *>(u"aiBlockKey"_s))
        shown.append(key->text());
    // The blocks are compared as a list, so the same keys in another order fail.
    EXPECT_EQ(shown, (QStringList{u"{{zeta}}"_s, u"{{alpha}}"_s, u"{{mid}}"_s}));
}

// On the template forms and the sender editor a press beside the fields (on
// a label, between the fields) ends the typing: the field being typed in
// gives up the focus.
TEST_F(PelmoraTemplatePagesTest, APressBesideTheFieldsTakesTheFocusAway)
{
    started();
    // Each entry holds a function and not a page, so a form is opened only when its turn comes and
    // the forms never lie on top of one another. The text beside it must match a label on that
    // form exactly.
    const std::pair<std::function<QWidget *()>, QString> forms[] = {
        {[&]() -> QWidget * { return open<PelmoraV2AiGenerateScreen>(); }, u"Your company"_s},
        {[&]() -> QWidget * { return open<PelmoraV2CustomBuilderScreen>(); }, u"Template name"_s},
        {[&]() -> QWidget * { return open<PelmoraV2AddSenderScreen>(std::nullopt); }, u"From email"_s},
    };
    for (const auto &[openForm, heading] : forms) {
        QWidget *form = openForm();
        ASSERT_TRUE(form);
        window->activateWindow();
        // hasFocus() is true only in the active window, so without this wait the focus checks
        // would fail whatever the form does.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QLabel *label = nullptr;
        for (QLabel *candidate : form->findChildren<QLabel *>())
            if (candidate->text() == heading)
                label = candidate;
        ASSERT_TRUE(label) << heading.toStdString();
        QWidget *editor = form->findChildren<AppTextField *>().constFirst()->editor();
        editor->setFocus();
        // Makes sure there is focus to lose. Otherwise the check after the press would pass
        // without the press having done anything.
        ASSERT_TRUE(editor->hasFocus());
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        EXPECT_FALSE(editor->hasFocus()) << heading.toStdString() << ": a press on a label";
        editor->setFocus();
        // A click in a text box lands on its viewport.
        auto *box = qobject_cast<QAbstractScrollArea *>(editor);
        QWidget *inside = box ? box->viewport() : editor;
        QTest::mouseClick(inside, Qt::LeftButton, {}, inside->rect().center());
        EXPECT_TRUE(editor->hasFocus()) << heading.toStdString() << ": a press in the field keeps it";
        // The box round the input passes a press on its edge to the input.
        QWidget *fieldBox = editor->parentWidget();
        // The focus is dropped first, so that only the press on the edge can bring it back.
        editor->clearFocus();
        // Three pixels in from the left at half height is meant to hit the box's own margin,
        // beside the input it surrounds.
        QTest::mouseClick(fieldBox, Qt::LeftButton, {}, QPoint(3, fieldBox->height() / 2));
        EXPECT_TRUE(editor->hasFocus()) << heading.toStdString() << ": a press on the field's edge";
        // The form is closed and its animation run out before the next one opens, so each round
        // begins with the same window.
        pelmora_setup::closePage(form);
        ASSERT_TRUE(settleAnimations());
    }
}

TEST_F(PelmoraTemplatePagesTest, PreviewNeedsTextAndFallsBackToWhatWasTyped)
{
    started();
    auto *builder = open<PelmoraV2CustomBuilderScreen>();
    // With subject and body both empty nothing is sent. The count of one further down covers this
    // call as well.
    runTask(builder->preview());
    EXPECT_TRUE(toastTexts().contains(u"Add a subject or body to preview"_s));
    builder->subjectField()->setText(u"Hi {{first_name}}"_s);
    // The sample is trimmed before it is sent and goes out as the website.
    builder->sampleField()->setText(u" acme.example "_s);
    const QString preview = u"/outreach/templates/ai-preview/"_s;
    backend.answer("POST", preview, Answer::json(QJsonObject{{u"preview_body"_s, u"Hello Ada"_s}}));
    runTask(builder->preview());
    ASSERT_EQ(backend.countOf("POST", preview), 1);
    // The exact bytes are compared, so the order of the keys counts too. Fields left blank are
    // sent as empty values and not left out.
    EXPECT_EQ(backend.requestsTo("POST", preview).constFirst().body,
              R"({"website":"acme.example","blocks":{},"subject":"Hi {{first_name}}","body":"","company_name":""})");
    auto *sheet = pushed<PelmoraV2TemplatePreviewSheet>();
    ASSERT_TRUE(sheet);
    // The answer holds a body but no subject, so the sheet shows the subject as typed, with its
    // variable still unfilled.
    EXPECT_EQ(labelText(sheet, u"previewSubject"_s), u"Hi {{first_name}}"_s);
    EXPECT_EQ(labelText(sheet, u"previewBody"_s), u"Hello Ada"_s);
    EXPECT_TRUE(test_support::findIcon(sheet, u"close"_s));
    shoot(u"builder_preview"_s);
    // White throughout: below the last box the scrolling part shows the
    // sheet's white, not the window's grey.
    QWidget *body = sheet->findChild<QWidget *>(u"pelmoraPreviewSheetBody"_s);
    ASSERT_TRUE(body);
    const QImage drawn = body->grab().toImage();
    // Taken from the middle of the width, four pixels above the lower edge, to land in the empty
    // area under the boxes.
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() - 4), QColor(Qt::white));
    // The sheet takes 88 % of the window's height, and follows its resize.
    for (const int height : {window->height(), 600, 900}) {
        window->resize(window->width(), height);
        ASSERT_TRUE(settleAnimations());
        EXPECT_EQ(sheet->height(), int(height * 0.88)) << height;
    }

    // The same request now fails. Falling back to typed text covers a part missing from an answer,
    // not a refused request, which has to be reported.
    backend.answer("POST", preview, Answer::detail(500, u"no"_s));
    runTask(builder->preview());
    EXPECT_TRUE(toastTexts().contains(u"Failed to generate preview"_s));
}

TEST_F(PelmoraTemplatePagesTest, TheTabOpensItsThreePages)
{
    PelmoraV2Controller &c = started();
    auto *tab = show(new PelmoraV2TemplatesTab(c));
    for (const QString &icon : {u"mail"_s, u"sparkle"_s, u"dashboard_customize"_s})
        EXPECT_TRUE(test_support::findIcon(tab, icon)) << icon.toStdString();
    shoot(u"templates_tab"_s);
    const auto click = [](QWidget *w) {
        // The event goes straight to the given widget, so the tab's rows can still be pressed
        // while an opened page lies over them.
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    };
    click(tab->findChild<QFrame *>(u"navMyTemplates"_s));
    EXPECT_TRUE(pushed<PelmoraV2MyTemplatesScreen>());
    // The page opened before is not closed in between. pushed() looks for a page by its type, so
    // each check still concerns the one just opened.
    click(tab->findChild<QFrame *>(u"navAiGenerate"_s));
    EXPECT_TRUE(pushed<PelmoraV2AiGenerateScreen>());
    click(tab->findChild<QFrame *>(u"navCustomBuilder"_s));
    EXPECT_TRUE(pushed<PelmoraV2CustomBuilderScreen>());
}

// A refused templates load never reads "No templates found": the page shows
// the kit's failure with Retry, which loads the list again.
TEST_F(PelmoraTemplatePagesTest, ARefusedLoadShowsTheFailureWithRetry)
{
    PelmoraV2Controller &c = started();
    backend.answer("GET", kTemplates, Answer::detail(500, u"templates down"_s));
    // The failed load reaches the caller as an exception, so whoever awaits the fetch has to deal
    // with it. The controller keeps the failure as well: the page is opened only afterwards and
    // still shows it.
    EXPECT_THROW(runTask(c.fetchTemplates()), std::exception);
    auto *list = open<PelmoraV2MyTemplatesScreen>(c);
    auto *panel = list->findChild<DtLoadErrorPanel *>(u"templatesFailure"_s);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisibleTo(list));
    EXPECT_EQ(panel->title(), u"Could not load templates"_s);
    // The reason is the backend's own message passed on, while the title is the page's wording.
    EXPECT_EQ(panel->reason(), u"templates down"_s);
    // The label for the empty list does exist but stays hidden, so its visibility is checked and
    // not its absence.
    EXPECT_FALSE(list->findChild<QLabel *>(u"templatesEmpty"_s)->isVisibleTo(list));

    templates = {templateJson(5, u"APPROVED"_s)};
    // The backend has to answer again before Retry is pressed, or the new load would meet the same
    // refusal.
    serveLists();
    panel->retryButton()->click();
    // The click starts the load without handing back a task to wait on, so the test watches for
    // the card to appear.
    ASSERT_TRUE(waitUntil([&] { return list->findChildren<QFrame *>(u"templateCard"_s).size() == 1; }));
    EXPECT_FALSE(panel->isVisibleTo(list));
}
