/*
 * Offers three ways to start an ideal customer profile: a two-step questionnaire, a free
 * description for the AI, and a list of ready templates. All three end alike: they produce a
 * UserIcpModel draft, close their dialog and hand the draft to openBrainIcpDetail for editing, and
 * nothing here saves it. The first two wait for the controller in coroutines, so they hold guarded
 * pointers to whatever may be gone when the answer arrives, and they share its isGeneratingIcp
 * flag for their busy state. The template way needs no controller and builds its draft at once.
 */
#include "app/brain/desktop/tabs/brain_icp_dialogs.h"
#include "app/ui_kit/widgets/layout_sized_button.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/brain_screen_desktop.h"
#include "app/brain/desktop/tabs/brain_tab_parts.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "platform/overlay/overlay_host.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using brain_kit::text;

namespace {


// The row "1. Industry", "2. Questions", "3. Generate" with small grey
// chevrons between: crumb k is blue from step k - 1 on, grey before.
QWidget *brainStepBreadcrumb(int step, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"questionnaireBreadcrumb"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QStringList crumbs{u"1. Industry"_s, u"2. Questions"_s, u"3. Generate"_s};
    // The crumbs count from 1 and the steps from 0. At step 0 only the first crumb is blue; at
    // step 1 the first and second are blue and "3. Generate" is still grey.
    for (int k = 1; k <= crumbs.size(); ++k) {
        if (k > 1)
            layout->addWidget(app_icon::view(u"arrow_right_small"_s, 14, brain_kit::hint, row));
        QLabel *crumb = text(crumbs[k - 1], 13, 700, step >= k - 1 ? brain_kit::blue : brain_kit::hint, row);
        crumb->setWordWrap(false);
        crumb->setObjectName(u"questionnaireCrumb"_s);
        crumb->setProperty("active", step >= k - 1);
        layout->addWidget(crumb);
    }
    layout->addStretch(1);
    return row;
}

// The questionnaire: the industry, then the backend's questions, then the
// proposal opened in the profile editor.
class BrainQuestionnaireDialog : public QFrame
{
public:
    // Suggestions only: a chip writes its label into the industry field, and any other text is
    // accepted as well. The label is also what the typed text is compared with, so changing one
    // changes both.
    static inline const QStringList kCommonIndustries{
        u"Education / Universities"_s, u"Healthcare"_s,         u"B2B SaaS"_s,
        u"E-commerce / D2C"_s,         u"Fintech"_s,            u"Manufacturing"_s,
        u"Real Estate"_s,              u"Marketing Agencies"_s, u"Logistics & Supply Chain"_s,
        u"Hospitality & Travel"_s,     u"Legal Services"_s,     u"Non-profit"_s};

    // Builds the parts that last for the dialog's whole life: the head, and three empty slots for
    // breadcrumb, body and actions. Each step refills these slots, so a step must never keep
    // widgets of the one before.
    explicit BrainQuestionnaireDialog(BrainController &brain) : m_brain(&brain)
    {
        setObjectName(u"brainQuestionnaireDialog"_s);
        setStyleSheet(u"#brainQuestionnaireDialog{background:white;border-radius:14px;}"_s);
        setFixedWidth(640);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(6);
        auto *head = new QHBoxLayout;
        head->addWidget(text(u"Build ICP from a questionnaire"_s, 16, 600, brain_kit::ink, this), 1);
        QToolButton *closeIcon = brainIconButton(u"close"_s, brain_kit::slate, [this] { close(); }, this);
        closeIcon->setObjectName(u"questionnaireClose"_s);
        head->addWidget(closeIcon, 0, Qt::AlignTop);
        column->addLayout(head);
        column->addWidget(text(u"Tell us your industry — we'll ask a few tailored questions and infer exactly who you should target."_s,
                               13, 400, brain_kit::slate, this));
        column->addSpacing(8);
        m_crumbSlot = new QVBoxLayout;
        column->addLayout(m_crumbSlot);
        column->addSpacing(8);
        auto *bodyBox = new QWidget;
        m_body = new QVBoxLayout(bodyBox);
        m_body->setContentsMargins(0, 0, 8, 0);
        m_body->setSpacing(10);
        m_scroll = new BrainDialogScroll(bodyBox, 140, this);
        // The dialog's width less the column's left and right margins of 24 each, which makes 592.
        m_scroll->setWidthHint(640 - 48);
        column->addWidget(m_scroll, 1);
        column->addSpacing(12);
        m_actions = new QHBoxLayout;
        m_actions->setSpacing(8);
        column->addLayout(m_actions);
        // Registered once here and not in showIndustryStep, which runs again on every Back and
        // would add another watcher each time.
        m_industry.watch(this, [this] { refreshIndustryStep(); });
        showIndustryStep();
    }
    ~BrainQuestionnaireDialog() override = default;

    // 0 is the industry step, 1 the questions.
    int step() const { return m_step; }

private:
    // Hides QWidget::close() within this class. The dialog is a layer of an overlay host and not a
    // window, so the host has to take it down; without a host nothing happens.
    void close()
    {
        if (auto *host = platform::OverlayHost::of(this))
            host->closeLayerOf(this);
    }

    // Must come first in each step. The pointers to the old step's widgets are dropped before the
    // layouts are cleared, so a refresh that runs in between finds null or an empty list and not a
    // widget on its way out. The industry, the questions and the answers are left alone, which is
    // why they survive Back.
    void resetStep(int step)
    {
        m_step = step;
        m_chips.clear();
        m_optionChips.clear();
        m_continue = nullptr;
        m_generate = nullptr;
        m_answered = nullptr;
        brain_kit::clearLayout(m_body);
        brain_kit::clearLayout(m_actions);
        brain_kit::clearLayout(m_crumbSlot);
        m_crumbSlot->addWidget(brainStepBreadcrumb(step, this));
    }

    // Also the way back from the questions. The field is bound to m_industry, so it shows the text
    // entered earlier.
    void showIndustryStep()
    {
        resetStep(0);
        QWidget *box = m_scroll->widget();
        m_body->addWidget(brainInfoBox(u"info"_s, u"What industry or market do you sell into?"_s,
                                       u"The questions adapt to your industry — e.g. universities get asked about institution type & departments, SaaS about tech stack & funding."_s,
                                       box));
        m_body->addWidget(brainFieldLabel(u"Industry"_s, box));
        auto *field = new BrainTextField(m_industry, u"e.g. Education / Universities, Healthcare, Logistics…"_s, 1,
                                         std::nullopt, box);
        field->setObjectName(u"questionnaireIndustry"_s);
        m_body->addWidget(field);
        m_body->addWidget(text(u"Or pick a common one:"_s, 12, 500, brain_kit::slate, box));
        auto *chipsBox = new QWidget(box);
        auto *flow = new FlowLayout(chipsBox, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString &industry : kCommonIndustries) {
            // The click changes only the text; the watch on m_industry then marks the matching
            // chip and updates "Continue", just as if the industry had been typed.
            auto *chip = new BrainChoiceChip(industry, false, [this, industry] { m_industry.set(industry); }, std::nullopt,
                                             chipsBox);
            chip->setObjectName(u"questionnaireIndustryChip"_s);
            flow->addWidget(chip);
            m_chips.append(chip);
        }
        m_body->addWidget(chipsBox);
        m_body->addStretch(1);

        m_actions->addStretch(1);
        QPushButton *cancel = brainTextButton(u"Cancel"_s, [this] { close(); }, this);
        cancel->setObjectName(u"questionnaireCancel"_s);
        m_actions->addWidget(cancel);
        // A QCoro task starts at the call and keeps running after its Task object is gone, so t is
        // there only to take the return value.
        m_continue = new BrainPrimaryButton(u"Continue"_s, [this] { [[maybe_unused]] auto t = fetchQuestions(); }, this);
        m_continue->setIcon(u"arrow_right_small"_s, true);
        m_continue->setObjectName(u"questionnaireContinue"_s);
        m_actions->addWidget(m_continue);
        // The chips and the button were made after the last change of the text, so their look has
        // to be set once by hand.
        refreshIndustryStep();
    }

    // The chips and "Continue" follow the industry text as it is typed.
    void refreshIndustryStep()
    {
        // The watch on m_industry lasts as long as the dialog, while the chips and "Continue"
        // exist only at this step.
        if (m_step != 0)
            return;
        const QString typed = m_industry().trimmed();
        // The comparison is exact apart from spaces at the ends: " Healthcare " marks the chip,
        // "healthcare" does not. At most one chip is marked, since the labels differ.
        for (BrainChoiceChip *chip : std::as_const(m_chips))
            chip->setSelected(chip->label() == typed);
        if (m_continue) {
            m_continue->setEnabledLook(!m_loading && !typed.isEmpty());
            m_continue->setBusy(m_loading);
        }
    }

    // Loads the questions for the industry and moves on to the second step only when there are
    // some. Every other outcome leaves the dialog on the industry step with the text kept.
    QCoro::Task<void> fetchQuestions()
    {
        const QString industry = m_industry().trimmed();
        // Checked here as well as in the button's look, so a second click during a load starts no
        // second request.
        if (industry.isEmpty() || m_loading || !m_brain)
            co_return;
        // The dialog can be closed while the request is under way. After the co_await no member
        // may be touched until self has been tested.
        QPointer<BrainQuestionnaireDialog> self(this);
        m_loading = true;
        refreshIndustryStep();
        auto fetching = m_brain->fetchIcpQuestionnaire(industry);
        LoadResult<QList<IcpQuestionnaireQuestion>> questions = co_await fetching;
        if (!self)
            co_return;
        // Reset before the result is looked at, so "Continue" is usable again whichever way the
        // rest goes.
        m_loading = false;
        refreshIndustryStep();
        // A failed load stays on the industry step and says why.
        if (!questions.ok()) {
            customSnackBar(questions.failure().isEmpty() ? u"Failed to load the questions."_s
                                                         : u"Failed to load the questions: "_s + questions.failure(),
                           ToastType::failed);
            co_return;
        }
        // A successful but empty answer gives nothing to ask, so the dialog stays on the industry
        // step.
        if (questions.value().isEmpty())
            co_return;
        // Stored before showQuestions, which builds its rows from m_questions.
        m_questions = questions.take();
        showQuestions();
    }

    // Decides whether a question is answered: a multiselect needs at least one chosen option, a
    // free text at least one character that is not a space. An option list emptied by deselecting
    // counts as unanswered, just like a missing one.
    bool counts(const IcpQuestionnaireQuestion &question) const
    {
        return question.isMultiselect() ? !m_chosen.value(question.id).isEmpty()
                                        : !answerText(question.id).trimmed().isEmpty();
    }

    int answeredCount() const
    {
        int n = 0;
        for (const IcpQuestionnaireQuestion &question : m_questions)
            n += counts(question) ? 1 : 0;
        return n;
    }

    // Only looks the answer up. Unlike textAnswer it creates no entry, so counting and sending
    // also work for questions that have no text field.
    QString answerText(const QString &id) const
    {
        const auto it = m_texts.find(id);
        return it == m_texts.end() ? QString() : it->second->operator()();
    }

    // The answer of a free-text question, kept by id across fetches.
    platform::RxString &textAnswer(const QString &id)
    {
        // The text field keeps using the string it is given, so the string must stay at the same
        // address; the unique_ptr sees to that while the map grows. The watch is added only when
        // the entry is created, so rebuilding the step does not add a second one for the same id.
        auto it = m_texts.find(id);
        if (it == m_texts.end()) {
            it = m_texts.emplace(id, std::make_unique<platform::RxString>()).first;
            it->second->watch(this, [this] { refreshQuestionsStep(); });
        }
        return *it->second;
    }

    // Builds the second step from m_questions. The earlier answers are read back from m_chosen and
    // m_texts by question id, so a question with a known id comes up already answered.
    void showQuestions()
    {
        resetStep(1);
        QWidget *box = m_scroll->widget();
        auto *strip = new QFrame(box);
        strip->setObjectName(u"questionnaireHeader"_s);
        strip->setStyleSheet(u"#questionnaireHeader{background:#E9F5FC;border-radius:8px;}"_s);
        auto *stripRow = new QHBoxLayout(strip);
        stripRow->setContentsMargins(12, 10, 12, 10);
        stripRow->setSpacing(8);
        QLabel *building = app_icon::view(u"company"_s, 14, brain_kit::blue, strip);
        building->setWordWrap(false);
        stripRow->addWidget(building);
        QLabel *industry = text(m_industry().trimmed(), 13, 700, brain_kit::ink, strip);
        stripRow->addWidget(industry, 1);
        // Empty at first; refreshQuestionsStep fills in the count at the end of this method.
        m_answered = text(QString(), 12, 600, brain_kit::slate, strip);
        m_answered->setObjectName(u"questionnaireAnswered"_s);
        m_answered->setWordWrap(false);
        stripRow->addWidget(m_answered);
        m_body->addWidget(strip);
        for (int i = 0; i < m_questions.size(); ++i) {
            const IcpQuestionnaireQuestion question = m_questions[i];
            m_body->addSpacing(4);
            // Both values go into one arg() call, which replaces them in a single pass. With
            // chained calls, a "%2" inside the question's own text could be taken for a
            // placeholder.
            m_body->addWidget(text(u"%1. %2"_s.arg(QString::number(i + 1),
                                                   question.question), 13, 700, brain_kit::ink, box));
            if (!question.hint.isEmpty())
                m_body->addWidget(text(question.hint, 12, 400, brain_kit::slate, box));
            if (question.isMultiselect()) {
                auto *chipsBox = new QWidget(box);
                auto *flow = new FlowLayout(chipsBox, 8, 8);
                flow->setContentsMargins(0, 0, 0, 0);
                for (const QString &option : question.options) {
                    // The lambda copies the id and the option because the chip can be clicked long
                    // after this loop and its variables have ended.
                    auto *chip = new BrainChoiceChip(option, m_chosen.value(question.id).contains(option),
                                                     [this, id = question.id, option] { toggleOption(id, option); },
                                                     std::nullopt, chipsBox);
                    chip->setObjectName(u"questionnaireOption"_s);
                    // Lets toggleOption tell the chips of different questions apart, as two
                    // questions may offer the same option text.
                    chip->setProperty("questionId", question.id);
                    flow->addWidget(chip);
                    m_optionChips.append(chip);
                }
                m_body->addWidget(chipsBox);
            } else {
                auto *answer = new BrainTextField(textAnswer(question.id), u"Your answer…"_s, 2, 4, box);
                answer->setObjectName(u"questionnaireAnswer"_s);
                m_body->addWidget(answer);
            }
        }
        m_body->addStretch(1);

        // showIndustryStep clears the action row, and this button is in it. Queuing the call lets
        // the click handler finish first, so the button is not taken down in the middle of its own
        // signal.
        QPushButton *back = brainOutlinedButton(u"Back"_s, [this] {
            QMetaObject::invokeMethod(this, [this] { showIndustryStep(); }, Qt::QueuedConnection);
        }, this);
        app_icon::setIcon(back, u"arrow_left"_s, 16, brain_kit::slate);
        back->setObjectName(u"questionnaireBack"_s);
        m_actions->addWidget(back);
        m_actions->addStretch(1);
        m_generate = new BrainPrimaryButton(u"Generate ICP"_s, [this] { [[maybe_unused]] auto t = generateIcp(); }, this);
        m_generate->setIcon(u"sparkle"_s, true);
        m_generate->setObjectName(u"questionnaireGenerate"_s);
        // The flag belongs to the controller, so a draft started elsewhere also makes this button
        // busy. It is watched on behalf of the button, which is made anew each time the step is
        // built.
        m_brain->isGeneratingIcp.watch(m_generate, [this] { refreshQuestionsStep(); });
        m_actions->addWidget(m_generate);
        refreshQuestionsStep();
        // The scroll area is shared by both steps, so the position of the industry step would
        // otherwise carry over.
        m_scroll->verticalScrollBar()->setValue(0);
    }

    // Edits a copy of the chosen list and stores it back, since value() returns a copy. The list
    // keeps the order of the clicks: choosing B and then A gives B, A. Choosing B again leaves A.
    void toggleOption(const QString &id, const QString &option)
    {
        QStringList list = m_chosen.value(id);
        if (list.contains(option))
            list.removeAll(option);
        else
            list.append(option);
        m_chosen.insert(id, list);
        // Only the chips of this question are touched; the same label under another question keeps
        // its own state.
        for (BrainChoiceChip *chip : std::as_const(m_optionChips))
            if (chip->property("questionId").toString() == id)
                chip->setSelected(list.contains(chip->label()));
        refreshQuestionsStep();
    }

    // The header's count and "Generate ICP" follow every answer.
    void refreshQuestionsStep()
    {
        // The watchers of the text answers live as long as their strings, thus longer than this
        // step's widgets. After Back the step is 0 and both pointers are null, so a late call ends
        // here.
        if (m_step != 1 || !m_answered || !m_generate || !m_brain)
            return;
        const int answered = answeredCount();
        // With five questions and two answers this reads "2/5 answered".
        m_answered->setText(u"%1/%2 answered"_s.arg(QString::number(answered), QString::number(m_questions.size())));
        const bool busy = m_brain->isGeneratingIcp();
        m_generate->setBusy(busy);
        // One answer is enough to generate; the remaining questions may stay open.
        m_generate->setEnabledLook(answered >= 1 && !busy);
    }

    // Sends the answers, waits for the draft and opens it in the editor. Without a draft the
    // dialog stays open with all answers in place, so the user can try again.
    QCoro::Task<void> generateIcp()
    {
        if (!m_brain || answeredCount() == 0)
            co_return;
        QJsonArray answers;
        // Every question is passed on, answered or not, each with its text and its chosen options.
        // For a multiselect that has no text entry the text is empty, and questionnaireAnswer gets
        // the question itself to tell the kinds apart.
        for (const IcpQuestionnaireQuestion &question : m_questions)
            answers.append(BrainController::questionnaireAnswer(question, answerText(question.id), m_chosen.value(question.id)));
        QPointer<BrainQuestionnaireDialog> self(this);
        auto generating = m_brain->generateIcpFromQuestionnaire(m_industry().trimmed(), answers);
        const std::optional<UserIcpModel> draft = co_await generating;
        if (!draft)
            co_return;
        // If the dialog was closed during the wait, the draft is still opened. From here on only
        // the local draft is used, so it does not matter that close() may take this object down.
        if (self)
            self->close();
        openBrainIcpDetail(*draft, draft->name);
    }

    QPointer<BrainController> m_brain;
    int m_step = 0;
    // True from the request for the questions until its answer; it blocks a second request and
    // drives the busy look of "Continue". Generating has its own flag in the controller.
    bool m_loading = false;
    platform::RxString m_industry;
    QList<IcpQuestionnaireQuestion> m_questions;
    // Chosen options by question id, in the order in which they were clicked.
    QMap<QString, QStringList> m_chosen;
    // A std::map because its values can only be moved, whereas a QMap shares its data and has to
    // be able to copy it.
    std::map<QString, std::unique_ptr<platform::RxString>> m_texts;
    QVBoxLayout *m_crumbSlot = nullptr;
    QVBoxLayout *m_body = nullptr;
    QHBoxLayout *m_actions = nullptr;
    BrainDialogScroll *m_scroll = nullptr;
    // The chips and the three pointers after them belong to the current step only: resetStep
    // empties them and the step being built sets those it uses. Test the pointers before use.
    QList<BrainChoiceChip *> m_chips;
    QList<BrainChoiceChip *> m_optionChips;
    BrainPrimaryButton *m_continue = nullptr;
    BrainPrimaryButton *m_generate = nullptr;
    QLabel *m_answered = nullptr;
};

} // namespace

// The list is built on the first call and then stays for the rest of the program, so callers may
// keep references into it. Its order is the order of the cards in the dialog.
const QList<BrainIcpTemplate> &brainIcpTemplates()
{
    static const QList<BrainIcpTemplate> templates{
        {u"B2B SaaS Mid-Market"_s, u"Series B\u2013D SaaS companies, 100\u20131k employees, US/EU HQ."_s,
         u"layers"_s, QColor(0x21, 0x96, 0xF3), {u"SaaS"_s, u"B2B"_s}},
        {u"D2C E-commerce"_s, u"Direct-to-consumer brands on Shopify Plus, $10M\u2013$200M GMV."_s,
         u"shopping_bag"_s, QColor(0xF5, 0x9E, 0x0B), {u"E-commerce"_s, u"Consumer Goods"_s}},
        {u"Enterprise Fintech"_s, u"Regulated financial-services firms, 500+ employees."_s,
         u"shield"_s, QColor(0x00, 0x90, 0x56), {u"Fintech"_s, u"Banking"_s}},
        {u"Digital Health"_s, u"HIPAA-regulated healthcare platforms, 50\u20132k employees."_s,
         u"health"_s, QColor(0xEF, 0x44, 0x44), {u"Health & Wellness"_s}},
        {u"Manufacturing & Supply Chain"_s, u"Mid-market & enterprise manufacturers with ERP modernization needs."_s,
         u"manufacturing"_s, QColor(0x80, 0x00, 0x80), {u"Manufacturing"_s}},
        {u"Staff Augmentation"_s, u"Tech companies hiring engineering teams on flexible terms."_s,
         u"people_group"_s, QColor(0x21, 0x96, 0xF3), {u"SaaS"_s, u"AI / ML"_s}},
    };
    return templates;
}

UserIcpModel brainIcpTemplateToDraft(const BrainIcpTemplate &from)
{
    // Only the name, the description and the industries: the ranges a
    // description names are text for the reader.
    UserIcpModel draft;
    // For "Digital Health" this gives the name, the description and the one industry "Health &
    // Wellness"; the "50–2k employees" stays a part of the description and sets no size range.
    draft.name = from.name;
    draft.description = from.description;
    draft.firmographic.industries = from.industries;
    return draft;
}

QWidget *brainIconTile(const QString &icon, const QColor &accent, QWidget *parent)
{
    // The tile's background is the accent colour itself at 12 %, so a new template needs only one
    // colour.
    QColor tint = accent;
    tint.setAlphaF(0.12);
    QWidget *tile = app_icon::tile(icon, 18, accent, tint, 36, 8, parent);
    tile->setObjectName(u"brainIconTile"_s);
    tile->setProperty("accent", accent);
    return tile;
}

void showBrainQuestionnaireDialog(QWidget *context, BrainController &brain)
{
    brainShowDialog(context, new BrainQuestionnaireDialog(brain));
}

// One text field and one request. The frame holds everything the dialog needs after this function
// has returned, including the text being typed.
void showBrainAiGenerateDialog(QWidget *context, BrainController &brain)
{
    QVBoxLayout *body = nullptr;
    QWidget *frame = brainDialogFrame(u"Generate ICP with AI"_s,
                                      u"Rivevad drafts an ICP from your product description and onboarding answers. Review before saving."_s,
                                      &body, 560);
    frame->setObjectName(u"brainAiGenerateDialog"_s);
    body->addWidget(brainInfoBox(u"ai_icon"_s, u"What does your company sell, and to whom?"_s,
                                 u"Rivevad will infer firmographics, buying committee, and triggers from this. You can edit anything after."_s,
                                 frame));
    // Starts from the selected agent's product description, or empty when no agent is selected.
    // The string is on the heap because the field and the button use it after this function has
    // returned; the frame's destruction frees it. Edits change this copy and not the agent.
    auto *description = new platform::RxString(brain.selectedAgent() ? brain.selectedAgent()->productDescription : QString());
    QObject::connect(frame, &QObject::destroyed, [description] { delete description; });
    auto *field = new BrainTextField(*description,
                                     u"We sell an AI sales agent that helps B2B SaaS teams find and convert qualified leads automatically…"_s,
                                     4, 10, frame);
    field->setObjectName(u"aiGenerateDescription"_s);
    body->addWidget(field);
    QPointer<BrainController> ctrl(&brain);
    QPointer<QWidget> framePtr(frame);
    auto *generate = new BrainPrimaryButton(u"Generate ICP"_s, [ctrl, framePtr, description] {
        const QString typed = description->operator()().trimmed();
        // The button's look follows only the busy flag, so blank text has to be turned away at the
        // click.
        if (typed.isEmpty() || !ctrl)
            return;
        // The coroutine outlives the click handler and this lambda object. It therefore captures
        // nothing and takes its values as parameters by value, which are kept with the coroutine;
        // captures would vanish with the lambda. The controller was tested just before, and the
        // body runs at once up to the co_await.
        auto run = [](QPointer<BrainController> c, QPointer<QWidget> f, QString text) -> QCoro::Task<void> {
            auto generating = c->generateIcpFromAi(text);
            const std::optional<UserIcpModel> draft = co_await generating;
            // Without a draft the dialog stays open and the typed description is kept for another
            // try.
            if (!draft)
                co_return;
            brainCloseDialog(f);
            openBrainIcpDetail(*draft, draft->name);
        };
        [[maybe_unused]] auto t = run(ctrl, framePtr, typed);
    }, frame);
    generate->setObjectName(u"aiGenerateSubmit"_s);
    generate->setIcon(u"sparkle"_s);
    // The sparkles give way to the spinner while any draft is being made.
    const auto follow = [generate](bool busy) {
        generate->setBusy(busy);
        generate->setEnabledLook(!busy);
    };
    brain.isGeneratingIcp.watch(generate, follow);
    // Sets the look for a draft that is already being made when the dialog opens; the watch covers
    // only what changes later.
    follow(brain.isGeneratingIcp());
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    QPushButton *cancel = brainTextButton(u"Cancel"_s, [framePtr] { brainCloseDialog(framePtr); }, frame);
    cancel->setObjectName(u"aiGenerateCancel"_s);
    actions->addWidget(cancel);
    actions->addWidget(generate);
    body->addSpacing(4);
    body->addLayout(actions);
    brainShowDialog(context, frame);
}

// Lists the templates as cards in two columns. Choosing one needs no request, so the dialog closes
// and the editor opens within the same click.
void showBrainTemplateDialog(QWidget *context)
{
    QVBoxLayout *body = nullptr;
    QWidget *frame = brainDialogFrame(u"Start from a template"_s, u"Pick a pre-built ICP and edit to fit your business."_s,
                                      &body, 640);
    frame->setObjectName(u"brainTemplateDialog"_s);
    auto *cards = new QWidget;
    auto *grid = new QGridLayout(cards);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    // Equal stretch keeps both columns the same width whatever the length of the texts.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    int index = 0;
    QPointer<QWidget> framePtr(frame);
    for (const BrainIcpTemplate &shown : brainIcpTemplates()) {
        auto *card = new LayoutSizedButton(cards);
        card->setObjectName(u"brainTemplateCard"_s);
        // The card is a button without a text of its own, its words being in child labels, so a
        // screen reader needs the name given here.
        card->setAccessibleName(shown.name);
        card->setCursor(Qt::PointingHandCursor);
        card->setStyleSheet(u"QPushButton#brainTemplateCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"
                            u"QPushButton#brainTemplateCard:hover{border-color:#2196F3;}"_s);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        row->addWidget(brainIconTile(shown.icon, shown.accent, card), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(3);
        QLabel *name = text(shown.name, 13, 700, brain_kit::ink, card);
        name->setObjectName(u"brainTemplateName"_s);
        QLabel *description = text(shown.description, 12, 400, brain_kit::slate, card);
        description->setObjectName(u"brainTemplateDescription"_s);
        for (QLabel *label : {name, description}) {
            // The labels lie on top of the button; letting the mouse through makes a click or a
            // hover over the text count for the card.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(label);
        }
        // In a row of unequal cards the shorter one is stretched to the height of its neighbour;
        // the spare space goes below the text.
        texts->addStretch(1);
        row->addLayout(texts, 1);
        // Each card's handler keeps its own copy of the draft, so the click depends on neither the
        // loop variable nor the list.
        const UserIcpModel draft = brainIcpTemplateToDraft(shown);
        QObject::connect(card, &QPushButton::clicked, frame, [framePtr, draft] {
            brainCloseDialog(framePtr);
            openBrainIcpDetail(draft, draft.name);
        });
        // Fills the grid row by row: index 3 goes to row 1, column 1, and the six templates take
        // three rows.
        grid->addWidget(card, index / 2, index % 2);
        ++index;
    }
    // The cards were made without a parent and are handed to the scroll area here, so a long list
    // scrolls while the title and "Cancel" stay visible.
    auto *scroll = new BrainDialogScroll(cards, 120, frame);
    scroll->setWidthHint(640 - 48);
    body->addWidget(scroll, 1);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    QPushButton *cancel = brainTextButton(u"Cancel"_s, [framePtr] { brainCloseDialog(framePtr); }, frame);
    cancel->setObjectName(u"templateCancel"_s);
    actions->addWidget(cancel);
    body->addSpacing(4);
    body->addLayout(actions);
    brainShowDialog(context, frame);
}
