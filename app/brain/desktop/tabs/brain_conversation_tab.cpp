/*
 * Builds the tab on which an agent's opening, pitch and follow-up texts are edited, plus the
 * dialogs that preview them. Each stage card binds its text fields straight to the controller's
 * observable strings, so an edit goes to the controller with no save step in this code. A card's
 * Preview button takes one of two paths: a stage preview is fetched through the controller and
 * redrawn as its loading, failure and result values change, while a fixed opening template is
 * filled with sample values on the spot. Both paths share the same dialog frame and differ only in
 * the content they add to it.
 */
#include "app/brain/desktop/tabs/brain_conversation_tab.h"
#include "platform/text/plain_labels.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/brain/brain_controller.h"
#include "app/brain/brain_template.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/tabs/brain_tab_parts.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;

QStringList brainTemplateVariables(const QString &text)
{
    return brain_template::variables(text);
}

QString brainTemplateSample(const QString &text)
{
    return brain_template::filled(text);
}

namespace {

// The tinted box of a preview text: blue on blue at 8 %, a blue border.
QLabel *brainPreviewBox(const QString &value, QWidget *parent)
{
    // The value is shown as given; the callers decide beforehand whether there is anything to show
    // and use brainPreviewNote when there is not.
    QLabel *box = text(value, 14, 400, brain_kit::blue, parent);
    box->setObjectName(u"brainPreviewText"_s);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A widget holds a single style sheet and setStyleSheet replaces it whole, so the new rules
    // are appended to the font and colour rules that text() has set. Assigning them alone would
    // lose the label's size and colour. The alpha of 20 out of 255 is the 8 % named above.
    box->setStyleSheet(box->styleSheet()
                       + u"background:rgba(33,150,243,20);border:1px solid #2196F3;border-radius:8px;padding:12px;"_s);
    return box;
}

QLabel *brainPreviewNote(const QString &value, QWidget *parent)
{
    QLabel *note = text(value, 13, 400, brain_kit::slate, parent);
    note->setObjectName(u"brainPreviewEmpty"_s);
    note->setStyleSheet(note->styleSheet() + u"font-style:italic;"_s);
    return note;
}

// The preview dialog: the title word and " preview", a close icon, and the
// content, scrolling when taller than the dialog.
QWidget *brainPreviewFrame(const QString &titleWord, QVBoxLayout **content)
{
    // The caller gets two things back: the frame to show and, through content, the layout to fill.
    // That layout belongs to the inner widget inside the scroll area, so whatever is added to it
    // scrolls while the title stays in place.
    QVBoxLayout *body = nullptr;
    QWidget *frame = brainDialogFrame(titleWord + u" preview"_s, QString(), &body, 560);
    frame->setObjectName(u"brainPreviewDialog"_s);
    // The id selector keeps the white background and the rounded corners on the frame itself.
    // Without it the rules would also apply to the child widgets.
    frame->setStyleSheet(u"#brainPreviewDialog{background:white;border-radius:14px;}"_s);
    frame->setMaximumHeight(560);
    auto *inner = new QWidget;
    *content = new QVBoxLayout(inner);
    (*content)->setContentsMargins(0, 0, 0, 0);
    (*content)->setSpacing(10);
    auto *scroll = new BrainDialogScroll(inner, 80, frame);
    scroll->setWidthHint(560 - 48);
    body->addWidget(scroll, 1);
    return frame;
}

// Shows the fetched preview of one stage. The dialog keeps no state of its own: each redraw reads
// loading, failure and text for this stage from the controller, so a retry or an answer that
// arrives late lands in the open dialog.
void showBrainStagePreviewDialog(QWidget *context, BrainController &brain, const QString &stage, const QString &titleWord)
{
    // Asked before the dialog is built, so it opens on the progress circle.
    [[maybe_unused]] auto fetching = brain.fetchStagePreview(stage);
    QVBoxLayout *content = nullptr;
    QWidget *frame = brainPreviewFrame(titleWord, &content);
    // The lambdas below can run long after this function has returned, so they hold a QPointer,
    // which turns null once the controller is destroyed, and not the reference.
    QPointer<BrainController> ctrl(&brain);
    // Redraws the content from scratch. The order of the tests matters: loading comes first, so a
    // retry shows the circle even while an old failure or text is still stored, and a failure
    // comes before the cached text, so an older preview does not hide it.
    auto update = [content, frame, ctrl, stage] {
        brain_kit::clearLayout(content);
        // With the controller gone the content stays empty, since it was cleared just before.
        if (!ctrl)
            return;
        if (ctrl->stagePreviewLoading().value(stage)) {
            QWidget *circle = brain_mobile::spinner(24, frame);
            circle->setObjectName(u"brainPreviewLoading"_s);
            content->addWidget(circle, 0, Qt::AlignHCenter);
        } else if (ctrl->stagePreviewFailures().contains(stage)) {
            // A failed request is told with Retry, never as "No preview available.".
            DtSectionFailure *failed = dtSectionFailureFor(u"preview"_s, ctrl->stagePreviewFailures().value(stage), [ctrl, stage] {
                // Tested again because Retry is clicked later than the redraw that made this
                // button. The new request needs no redraw here, as the watches below bring it in.
                if (ctrl)
                    [[maybe_unused]] auto again = ctrl->fetchStagePreview(stage);
            });
            failed->setObjectName(u"brainPreviewFailure"_s);
            content->addWidget(failed);
        } else if (const QString cached = ctrl->stagePreviews().value(stage); !cached.isEmpty()) {
            content->addWidget(brainPreviewBox(cached, frame));
        } else {
            content->addWidget(brainPreviewNote(u"No preview available."_s, frame));
        }
    };
    // All three values are watched because each can change without the others; the redraw does not
    // depend on which of them changed first.
    brain.stagePreviews.watch(frame, update);
    brain.stagePreviewLoading.watch(frame, update);
    brain.stagePreviewFailures.watch(frame, update);
    // Draws the state as it is now, before the dialog is shown; the watches serve the later
    // changes.
    update();
    brainShowDialog(context, frame);
}

void showBrainTemplatePreviewDialog(QWidget *context, const QString &templateText)
{
    // Needs neither the controller nor a request: the text is filled once, when the dialog opens,
    // and later edits of the template do not change it.
    QVBoxLayout *content = nullptr;
    QWidget *frame = brainPreviewFrame(u"Opening"_s, &content);
    // A template of spaces and line breaks counts as empty, yet a text with content is passed on
    // untrimmed, so the preview keeps its own spacing.
    if (templateText.trimmed().isEmpty())
        content->addWidget(brainPreviewNote(u"No content yet. The template field is empty."_s, frame));
    else
        content->addWidget(brainPreviewBox(brain_template::filled(templateText), frame));
    const QStringList names = brain_template::variables(templateText);
    if (!names.isEmpty() && !templateText.trimmed().isEmpty()) {
        content->addWidget(text(u"Variables used"_s, 13, 600, brain_kit::ink, frame));
        auto *chips = new QWidget(frame);
        auto *flow = new FlowLayout(chips, 6, 6);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString &name : names) {
            // A placeholder counts as known when there is a sample value for it. Known names get a
            // blue chip and the others a grey one, which tells the reader which placeholders have
            // no sample text.
            const bool known = brain_template::sampleValues().contains(name);
            // The braces are put back because the list holds bare names: the name "city" is shown
            // as {{city}}.
            QLabel *chip = text(u"{{"_s + name + u"}}"_s, 11, 500, known ? brain_kit::blue : brain_kit::slate, chips);
            chip->setWordWrap(false);
            chip->setObjectName(u"brainPreviewVariable"_s);
            chip->setProperty("hasSample", known);
            chip->setStyleSheet(chip->styleSheet()
                                + (known ? u"background:#E9F5FC;border-radius:6px;padding:3px 8px;"_s
                                         : u"background:#F5F5F5;border-radius:6px;padding:3px 8px;"_s));
            flow->addWidget(chip);
        }
        content->addWidget(chips);
    }
    brainShowDialog(context, frame);
}

// A stage's badge: its name in bold spaced capitals, in the stage's colour
// on that colour at 12 %, then the grey "default" dot.
QWidget *brainStageBadge(const QString &label, const QColor &color, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QLabel *badge = text(label, 11, 700, color, box);
    badge->setObjectName(u"stageBadge"_s);
    badge->setWordWrap(false);
    // Works on a copy, as the text needs the full colour and only the background is thinned. An
    // alpha of 0.12 comes out at about 30 on the 0 to 255 scale that is written into the style
    // sheet.
    QColor tint = color;
    tint.setAlphaF(0.12f);
    badge->setStyleSheet(badge->styleSheet()
                         + u"letter-spacing:0.6px;padding:3px 8px;border-radius:4px;background:rgba(%1,%2,%3,%4);"_s
                               .arg(QString::number(tint.red()), QString::number(tint.green()),
                                    QString::number(tint.blue()), QString::number(tint.alpha())));
    row->addWidget(badge, 0, Qt::AlignVCenter);
    row->addSpacing(4);
    auto *dot = new QFrame(box);
    dot->setFixedSize(6, 6);
    dot->setStyleSheet(u"background:#94A3B8;border-radius:3px;"_s);
    row->addWidget(dot);
    QLabel *word = text(u"default"_s, 12, 400, brain_kit::slate, box);
    word->setObjectName(u"stageDefault"_s);
    word->setWordWrap(false);
    row->addWidget(word);
    return box;
}

// One of the opening's two ways: a check circle and the label, pale blue
// with a blue border when chosen, white and grey when not.
QPushButton *brainModeOption(const QString &label, QWidget *parent)
{
    auto *option = new QPushButton(parent);
    option->setCursor(Qt::PointingHandCursor);
    option->setMinimumHeight(40);
    // Keeps the plain label on the button. brainShowModeOption reads it from there each time, so
    // the escaped button text is never escaped again. The button has no text, icon or style until
    // that function has run once.
    option->setProperty("label", label);
    return option;
}

void brainShowModeOption(QPushButton *option, bool selected)
{
    // In a button's text an "&" marks a keyboard shortcut and would not be displayed, hence the
    // conversion.
    option->setText(platform::mnemonicSafe(option->property("label").toString()));
    app_icon::setIcon(option, selected ? u"circle_check"_s : u"circle"_s, 16,
                      selected ? QColor(0x21, 0x96, 0xF3) : QColor(0x94, 0xA3, 0xB8));
    option->setProperty("selected", selected);
    // The whole sheet is replaced, not appended to, so switching back and forth leaves no rules of
    // the former state behind.
    option->setStyleSheet(selected ? u"QPushButton{background:#E9F5FC;border:1px solid #2196F3;border-radius:8px;color:#2196F3;"
                                     u"font-size:13px;font-weight:600;padding:0 14px;text-align:left;}"_s
                                   : u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:8px;color:#677489;"
                                     u"font-size:13px;padding:0 14px;text-align:left;}"_s);
}

QWidget *brainStageCard(BrainController &brain, const QString &badge, const QColor &color, const QString &stage,
                        platform::RxString &prompt, const QString &hint, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(u"stage_"_s + stage);
    // The object name holds the stage, so the selector matches this one card; "pitch" would give
    // #stage_pitch. The border therefore does not spread to the frames inside the card.
    card->setStyleSheet(u"#stage_%1{background:white;border:1px solid #E2E8F0;border-radius:8px;}"_s.arg(stage));
    auto *column = new QVBoxLayout(card);
    // One pixel on every side keeps the grey head strip from painting over the card's border.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto *strip = new QFrame(card);
    strip->setObjectName(u"stageHead"_s);
    strip->setStyleSheet(u"#stageHead{background:#F7F7F7;border-top-left-radius:8px;border-top-right-radius:8px;}"_s);
    auto *head = new QHBoxLayout(strip);
    head->setContentsMargins(14, 8, 10, 8);
    head->addWidget(brainStageBadge(badge, color, strip));
    head->addStretch(1);
    QPointer<BrainController> ctrl(&brain);
    // The opening's title word is "Opening" in both ways; the others their badge.
    const QString titleWord = stage == brain_stage::opening ? u"Opening"_s : badge;
    QPushButton *preview = brainOutlinedButton(u"Preview"_s, [ctrl, card, stage, titleWord] {
        if (!ctrl)
            return;
        // The mode is read at the click, not when the card is built, so the preview fits the way
        // chosen at that moment. Mode 0 asks for a generated preview; any other mode fills the
        // current template text.
        if (stage == brain_stage::opening && ctrl->openingMode() != 0)
            showBrainTemplatePreviewDialog(card, ctrl->openingTemplateController());
        else
            showBrainStagePreviewDialog(card, *ctrl, stage, titleWord);
    }, strip);
    preview->setObjectName(u"stagePreview"_s);
    app_icon::setIcon(preview, u"ai_icon"_s, 14, QColor(0x21, 0x96, 0xF3));
    preview->setStyleSheet(u"QPushButton{background:white;border:1px solid #2196F3;border-radius:6px;color:#2196F3;"
                           u"font-size:12px;font-weight:600;padding:4px 12px;}"_s);
    head->addWidget(preview, 0, Qt::AlignVCenter);
    column->addWidget(strip);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 14, 16, 16);
    body->setSpacing(10);
    column->addLayout(body);
    // The opening binds its own two controller strings directly, so the prompt and hint arguments
    // matter only for the other stages.
    if (stage == brain_stage::opening) {
        auto *modes = new QHBoxLayout;
        modes->setSpacing(10);
        QPushButton *ai = brainModeOption(u"AI-generated"_s, card);
        QPushButton *fixed = brainModeOption(u"Fixed template"_s, card);
        ai->setObjectName(u"openingAi"_s);
        fixed->setObjectName(u"openingTemplate"_s);
        modes->addWidget(ai, 1);
        modes->addWidget(fixed, 1);
        body->addLayout(modes);
        auto *aiField = new BrainTextField(brain.openingPromptController, u"How the agent should open a conversation…"_s, 3, std::nullopt, card);
        auto *templateField = new BrainTextField(brain.openingTemplateController, u"Enter your fixed opening template…"_s, 3, std::nullopt, card);
        body->addWidget(aiField);
        body->addWidget(templateField);
        // Both fields exist all the time and only their visibility changes. A text typed in one
        // way is therefore still there after switching to the other and back.
        auto showMode = [ai, fixed, aiField, templateField](int mode) {
            brainShowModeOption(ai, mode == 0);
            brainShowModeOption(fixed, mode != 0);
            aiField->setVisible(mode == 0);
            templateField->setVisible(mode != 0);
        };
        brain.openingMode.watch(card, showMode);
        showMode(brain.openingMode());
        // The click only sets the controller's mode; the watch above then redraws both options and
        // fields. A mode changed elsewhere takes the same route, so buttons and fields cannot
        // disagree.
        QObject::connect(ai, &QPushButton::clicked, card, [ctrl] { if (ctrl) ctrl->openingMode.set(0); });
        QObject::connect(fixed, &QPushButton::clicked, card, [ctrl] { if (ctrl) ctrl->openingMode.set(1); });
    } else {
        body->addWidget(new BrainTextField(prompt, hint, 3, std::nullopt, card));
    }
    return card;
}

} // namespace

QWidget *buildBrainConversationTab(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    tab->setObjectName(u"brainConversationTab"_s);
    QVBoxLayout *column = brainTabColumn(tab);
    column->setSpacing(16);
    column->addWidget(text(u"Conversation Stages"_s, 16, 600, brain_kit::ink, tab));
    column->addWidget(brainStageCard(brain, u"OPENING"_s, brain_kit::blue, brain_stage::opening,
                                     brain.openingPromptController, QString(), tab));
    column->addWidget(brainStageCard(brain, u"PITCH"_s, QColor(0x80, 0x00, 0x80), brain_stage::pitch,
                                     brain.pitchPromptController, u"The core value pitch the agent delivers…"_s, tab));
    column->addWidget(brainStageCard(brain, u"FOLLOW UP"_s, brain_kit::slate, brain_stage::followUp,
                                     brain.followUpPromptController, u"How the agent should follow up after no reply…"_s, tab));
    // Takes up the spare height, so the cards stay together at the top.
    column->addStretch(1);
    return tab;
}
