/*
 * Turns a nine-field form into a backend request for e-mail templates and lists what comes back as
 * cards to add one by one. The form page checks two required fields, awaits the controller and
 * pushes the result page, handing over a pointer to itself. The result page keeps two sets of ids,
 * one for saves in flight and one for finished saves, and redraws its card controls from them
 * after a change. Both coroutines test a guarded pointer after their await, because the page may
 * be closed meanwhile. Leaving the result page also closes the form once a template was added.
 */
#include "app/pelmora/ui/setup/pelmora_generate_screens.h"

#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/pelmora/ui/setup/pelmora_setup_logic.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct GenerateScreensField
{
    QString label;
    QString hint;
    AppTextField::KeyboardType keyboard;
};

// The order is a contract: generate() reads the inputs by index, from 0 for the company to 8 for
// the extra instructions, so a moved or inserted row must be matched there and in the counts of 9.
// The table is built on the first call and shared afterwards.
const std::array<GenerateScreensField, 9> &generateScreensFields()
{
    using K = AppTextField::KeyboardType;
    static const std::array<GenerateScreensField, 9> fields{{
        {u"Your company"_s, u"Northwind Labs"_s, K::Text},
        {u"Service / product"_s, u"outbound infra automation"_s, K::Text},
        {u"Target industry"_s, u"B2B SaaS / DevTools"_s, K::Text},
        {u"Target persona"_s, u"CTO, VP Engineering"_s, K::Text},
        {u"Your name"_s, u"Alex Morgan"_s, K::Name},
        {u"Phone"_s, u"+1 555 0100"_s, K::Phone},
        {u"Website"_s, u"northwind.example"_s, K::Url},
        {u"Key pain point"_s, u"rising egress cost"_s, K::Text},
        {u"Extra instructions"_s, u"Tone, length, anything to emphasize…"_s, K::Multiline},
    }};
    return fields;
}

} // namespace

// ---- Form --------------------------------------------------------------------------

PelmoraV2AiGenerateScreen::PelmoraV2AiGenerateScreen(QWidget *parent) : QWidget(parent)
{
    QVBoxLayout *column = pelmora_setup::pageFrame(this, u"pelmoraAiGenerateScreen"_s, u"AI Generate"_s);
    // The column's parent is the inner widget of the scroll area, so a press on the empty space
    // between fields ends editing. The button bar added below lies outside that area.
    pelmora_setup::dropFocusOnTapOutside(column->parentWidget());
    for (int i = 0; i < 9; ++i) {
        const GenerateScreensField &spec = generateScreensFields()[i];
        column->addWidget(pelmora_setup::label(spec.label, u"font-size:13px;font-weight:600;color:#374151;"_s, this));
        auto *f = new AppTextField(spec.hint, this);
        f->setObjectName(u"generateField%1"_s.arg(i));
        f->setRadius(8);
        f->setKeyboardType(spec.keyboard);
        if (spec.keyboard == AppTextField::KeyboardType::Multiline)
            f->setLines(4, 5);
        column->addWidget(f);
        m_fields[i] = f;
    }
    // Submitting a field moves the focus to the next, 0 to 1 up to 7 to 8; the bound stops before
    // the last field, which has no successor.
    for (int i = 0; i + 1 < 9; ++i) {
        AppTextField *next = m_fields[i + 1];
        connect(m_fields[i], &AppTextField::submitted, next, [next] { next->editor()->setFocus(); });
    }
    column->addStretch(1);
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 14);
    m_button = new PrimaryButton(u"Generate templates"_s, bar);
    m_button->setObjectName(u"generateButton"_s);
    m_buttonIcon = pelmora_setup::busyIcon(u"thunder"_s, 18, Qt::white);
    m_button->setPrefix(m_buttonIcon);
    m_button->setTextColor(Qt::white);
    m_button->setMinimumHeight(46);
    // The task runs at once up to its first suspension and goes on after this local handle is
    // gone, so nothing has to hold it.
    m_button->setAction([this] { [[maybe_unused]] auto generating = generate(); });
    row->addWidget(m_button);
    // layout() is the outer frame made by pageFrame(), not the scrolling column, so the bar stays
    // in view below the fields.
    layout()->addWidget(bar);
}

QCoro::Task<void> PelmoraV2AiGenerateScreen::generate()
{
    if (m_generating)
        co_return;
    pelmora_setup::GenerateForm form;
    form.company = m_fields[0]->text();
    form.service = m_fields[1]->text();
    form.industry = m_fields[2]->text();
    form.persona = m_fields[3]->text();
    form.name = m_fields[4]->text();
    form.phone = m_fields[5]->text();
    form.website = m_fields[6]->text();
    form.painPoint = m_fields[7]->text();
    form.instructions = m_fields[8]->text();
    // A value of blanks counts as empty. The trim serves this check alone; the form struct carries
    // the text as typed.
    if (form.company.trimmed().isEmpty() || form.service.trimmed().isEmpty()) {
        pelmora_setup::toast(window(), u"Company and service / product are required"_s, ToastType::warning);
        co_return;
    }
    // Must be taken before the await: once the page is gone, neither the flag nor the icon may be
    // touched.
    const QPointer<PelmoraV2AiGenerateScreen> alive(this);
    // The label stays; a spinner takes the icon's place, and the flag keeps
    // further presses from sending again.
    m_generating = true;
    pelmora_setup::setIconBusy(m_buttonIcon, true);
    const LoadResult<QList<PelmoraV2GeneratedTemplate>> result =
        co_await pelmora_setup::controller().generateTemplates(pelmora_setup::generatePayload(form));
    if (!alive)
        co_return;
    m_generating = false;
    pelmora_setup::setIconBusy(m_buttonIcon, false);
    // value() is read after ok() has held, so the failed case has to come first. In the last case
    // this page is passed as the form to return to, not as the Qt parent.
    if (!result.ok())
        pelmora_setup::toast(window(), u"Failed to generate templates"_s, ToastType::failed);
    else if (result.value().isEmpty())
        pelmora_setup::toast(window(), u"No templates were generated"_s, ToastType::warning);
    else
        pelmora_setup::pushPage(this, new PelmoraV2GeneratedTemplatesScreen(result.value(), this));
}

// ---- Result ------------------------------------------------------------------------

PelmoraV2GeneratedTemplatesScreen::PelmoraV2GeneratedTemplatesScreen(QList<PelmoraV2GeneratedTemplate> templates,
                                                                     QWidget *form, QWidget *parent)
    : QWidget(parent), m_templates(std::move(templates)), m_form(form)
{
    // This handler replaces the default one of pageFrame(), which would close this page and leave
    // the form open.
    m_cards = pelmora_setup::pageFrame(this, u"pelmoraGeneratedTemplatesScreen"_s, u"Generated Templates"_s, false,
                                       [this] { onBack(); });
    // buildCards() fills m_controls, which showMarks() walks, so the order matters. The second
    // call hides the "Added" marks, which are built along with the buttons.
    buildCards();
    showMarks();
}

// The cards are made once; an add changes only the marks of their controls,
// so the list keeps its place.
void PelmoraV2GeneratedTemplatesScreen::buildCards()
{
    QWidget *inner = m_cards->parentWidget();
    for (const PelmoraV2GeneratedTemplate &tpl : m_templates) {
        QFrame *card = pelmora_setup::card(inner, u"generatedCard"_s);
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(6);
        auto *head = new QHBoxLayout;
        head->addWidget(pelmora_setup::pill(tpl.name, u"#FFFFFF"_s, u"#2196F3"_s, card));
        head->addStretch(1);
        QLabel *addedText = pelmora_setup::label(u"Added"_s, u"font-size:13px;font-weight:600;color:#16A34A;border:none;"_s);
        addedText->setObjectName(u"generatedAdded"_s);
        QWidget *added = icon_text::row(u"check_mark"_s, 14, QColor(0x16, 0xA3, 0x4A), addedText, 4, card);
        head->addWidget(added);
        auto *add = new PrimaryButton(u"Add"_s, card);
        add->setObjectName(u"generatedAdd"_s);
        add->setTextColor(Qt::white);
        QWidget *icon = pelmora_setup::busyIcon(u"plus"_s, 14, Qt::white);
        add->setPrefix(icon);
        add->setFixedButtonHeight(32);
        add->setFixedButtonWidth(84);
        add->setPadding(QMargins(0, 0, 0, 0));
        // The local button named add hides the method, hence this->add. The closure holds its own
        // copy of the template and does not depend on the loop variable.
        add->setAction([this, tpl] { [[maybe_unused]] auto adding = this->add(tpl); });
        head->addWidget(add);
        // Controls are matched by id, not by position, so two cards with the same id would change
        // their marks together.
        m_controls.append({tpl.id, add, icon, added});
        column->addLayout(head);
        column->addWidget(pelmora_setup::label(u"SUBJECT"_s, u"font-size:11px;color:#9CA3AF;letter-spacing:1px;border:none;"_s, card));
        QLabel *subject = pelmora_setup::label(tpl.subject, u"font-size:14px;font-weight:600;color:#1F2937;border:none;"_s, card);
        subject->setWordWrap(true);
        column->addWidget(subject);
        column->addWidget(pelmora_setup::divider(card));
        QLabel *body = pelmora_setup::label(tpl.body, u"font-size:12px;color:#6B7280;border:none;"_s, card);
        body->setWordWrap(true);
        column->addWidget(body);
        m_cards->addWidget(card);
    }
    m_cards->addStretch(1);
}

// Derives the look of the cards from the two id sets alone, so it can run after any change to
// them. An id in neither set shows the button with its icon, one in m_adding shows the spinner
// inside it, and one in m_added shows the mark instead of the button.
void PelmoraV2GeneratedTemplatesScreen::showMarks()
{
    for (const CardControl &control : std::as_const(m_controls)) {
        const bool added = m_added.contains(control.id);
        control.add->setVisible(!added);
        control.added->setVisible(added);
        pelmora_setup::setIconBusy(control.icon, m_adding.contains(control.id));
    }
}

// The template is taken by value because the coroutine can outlive its caller, and a reference
// might dangle after the await.
QCoro::Task<void> PelmoraV2GeneratedTemplatesScreen::add(PelmoraV2GeneratedTemplate tpl)
{
    // A second press during or after a save does nothing. After a failed save the id is in neither
    // set, so the user can try again.
    if (m_adding.contains(tpl.id) || m_added.contains(tpl.id))
        co_return;
    const QPointer<PelmoraV2GeneratedTemplatesScreen> alive(this);
    m_adding.insert(tpl.id);
    showMarks();
    const ActionResult added = co_await pelmora_setup::controller().saveGeneratedTemplate(tpl);
    const bool ok = added.ok();
    if (!alive) {
        // Left meanwhile: the outcome is told in the window.
        pelmora_setup::toast(nullptr, ok ? u"Template added"_s : u"Failed to add template"_s,
                             ok ? ToastType::success : ToastType::failed);
        co_return;
    }
    m_adding.remove(tpl.id);
    if (ok)
        m_added.insert(tpl.id);
    showMarks();
    pelmora_setup::toast(window(), ok ? u"Template added"_s : u"Failed to add template"_s,
                         ok ? ToastType::success : ToastType::failed);
}

void PelmoraV2GeneratedTemplatesScreen::onBack()
{
    // Both values go into locals first, since closing this page may destroy it together with its
    // members. A form that is already gone leaves the guarded pointer null and is skipped.
    const QPointer<QWidget> form = m_form;
    // One added template is enough to leave both pages; with none added the user comes back to the
    // form with the input still in it.
    const bool leaveForm = !m_added.isEmpty();
    pelmora_setup::closePage(this);
    if (leaveForm && form)
        pelmora_setup::closePage(form);
}
