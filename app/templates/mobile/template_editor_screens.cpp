/*
 * Builds the two template editors on a common frame and ties their fields to the form values in
 * TemplateController. The base constructor lays out the bar, the variable chips and an empty form
 * column, and each derived constructor then fills that column. Stored values are loaded into the
 * fields first, the change signals are connected next, and the editors' starting content is copied
 * to the controller last. Chips and the save button act through the controller, which is also
 * handed the rich text editors.
 */
#include "app/templates/mobile/template_editor_screens.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/templates/template_controller.h"
#include "app/ui_kit/forms/page_frame.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/template_rich_text_editor.h"
#include "platform/text/plain_labels.h"
#include "platform/text/view_text.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *editorText(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Keeps QLabel from guessing at rich text, so a text with angle brackets is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// The kit's one-line text field, square like the body editor between them;
// the screen works on its line.
QLineEdit *editorLine(const QString &hint, const QString &name, QLayout *layout, QWidget *parent)
{
    auto *field = new AppTextField(hint, parent);
    field->setObjectName(name);
    layout->addWidget(field);
    // The object name sits on the outer field, while the caller gets the line edit inside it.
    // Callers use the result at once, so AppTextField must contain a QLineEdit.
    return field->findChild<QLineEdit *>();
}

} // namespace

TemplateEditorScreenBase::TemplateEditorScreenBase(const QString &createTitle, const QString &editTitle,
                                                   QWidget *parent)
    : QWidget(parent), m_ctrl(TemplateController::findOrPut())
{
    // Decided once, here: the id of the template being edited must be in the controller before the
    // page is built.
    m_title = m_ctrl.editingTemplateId() ? editTitle : createTitle;
    setAutoFillBackground(true);
    // The local variable hides the method of the same name, hence the explicit this. The white
    // Window colour is painted only because auto fill is switched on above.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    // "SAVE", or a small spinner while a save is under way.
    auto *action = new QStackedWidget;
    auto *save = new QPushButton(u"SAVE"_s, action);
    save->setObjectName(u"templateSave"_s);
    save->setFlat(true);
    save->setCursor(Qt::PointingHandCursor);
    save->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-size:15px;font-weight:600;padding:6px 12px;}"
                        "QPushButton:disabled{color:#94A3B8;}"_s);
    // Needs this-> because the local button is also called save. The call is virtual and happens
    // on a click, when the derived page is complete, so it reaches that page's own save().
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    m_save = save;
    action->addWidget(save);
    auto *spinner = new LoadingSpinner(action);
    spinner->setFixedSize(20, 20);
    action->addWidget(spinner);
    // A fixed width keeps the app bar from shifting when the word and the smaller spinner change
    // places.
    action->setFixedWidth(72);
    m_ctrl.isSaving.watch(this, [this, action, spinner] {
        // Disabling the button as well as hiding it keeps a second save from being started through
        // it while one is running.
        m_save->setEnabled(!m_ctrl.isSaving());
        // The cast gives both branches a common type; a spinner pointer and a button pointer do
        // not convert to each other.
        action->setCurrentWidget(m_ctrl.isSaving() ? static_cast<QWidget *>(spinner) : m_save);
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CustomAppBar::secondary(m_title, {.actions = {action}, .showBackButton = true}, this));

    auto *content = new QWidget;
    content->setStyleSheet(u"background:white;"_s);
    QScrollArea *scroll = verticalScroll(content, this);
    column->addWidget(scroll, 1);

    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(16, 16, 16, 24);
    rows->setSpacing(8);
    rows->addWidget(editorText(u"Available Variables"_s, u"font-size:16px;font-weight:600;color:#1B1B1B;"_s, content));
    rows->addWidget(editorText(u"Click to insert a variable at the cursor position."_s,
                               u"font-size:12px;color:#677489;"_s, content));
    auto *chips = new QWidget(content);
    auto *flow = new FlowLayout(chips, 8, 8);
    for (const QString &variable : templates::availableVariables()) {
        // A button would take "&" in its text as a shortcut mark, so the label is escaped, while
        // the click below inserts the variable unescaped.
        auto *chip = new QPushButton(platform::mnemonicSafe(variable), chips);
        chip->setObjectName(u"variableChip"_s);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFocusPolicy(Qt::NoFocus); // the editor keeps its cursor
        chip->setStyleSheet(u"QPushButton{color:#1565C0;background:#E3F2FD;border:1px solid #BBDEFB;border-radius:14px;padding:5px 12px;font-size:13px;}"_s);
        connect(chip, &QPushButton::clicked, this, [this, variable] { m_ctrl.insertVariable(variable); });
        m_chips.append(chip);
        flow->addWidget(chip);
    }
    rows->addWidget(chips);
    // Has its layout before the base constructor ends, because derived constructors start by
    // calling form()->layout().
    m_form = new QWidget(content);
    auto *formColumn = new QVBoxLayout(m_form);
    formColumn->setContentsMargins(0, 8, 0, 0);
    formColumn->setSpacing(8);
    rows->addWidget(m_form);
    // Takes up the spare height, so a short form stays at the top instead of spreading out.
    rows->addStretch();
}

// Called by the derived pages rather than by the base constructor, so that the box lands below
// their fields. Until then defaultBox() returns null.
void TemplateEditorScreenBase::addDefaultBox()
{
    m_default = new QCheckBox(u"Set as Default Template"_s, m_form);
    m_default->setObjectName(u"templateDefault"_s);
    // Set before the signal is connected, so filling in the stored value is not written back as if
    // the user had changed it.
    m_default->setChecked(m_ctrl.formIsDefault());
    connect(m_default, &QCheckBox::toggled, this, [this](bool on) { m_ctrl.formIsDefault.set(on); });
    m_ctrl.formIsDefault.watch(this, [this] {
        // Ends the round trip. A user's tick emits toggled(true), the value is set, this watcher
        // runs and finds the box already ticked. Only a change made elsewhere gets as far as
        // setChecked().
        if (m_default->isChecked() != m_ctrl.formIsDefault())
            m_default->setChecked(m_ctrl.formIsDefault());
    });
    m_form->layout()->addWidget(m_default);
}

// ---- e-mail -------------------------------------------------------------------

AddEmailTemplateScreen::AddEmailTemplateScreen(QWidget *parent)
    : TemplateEditorScreenBase(u"Create Email Template"_s, u"Edit Email Template"_s, parent)
{
    setObjectName(u"AddEmailTemplateScreen"_s);
    auto *layout = form()->layout();
    // Labels, editors and the default box appear in the order they are added here.
    layout->addWidget(label(u"Subject"_s, form()));
    // The subject is stored as plain text: the editor opens on it escaped, so
    // "Offer <50% off> now" opens (and saves) whole.
    m_subject = new TemplateRichTextEditor(
        {.initialHtml = platform::ViewText::plain(m_ctrl.subjectController()).markup(), .hintText = u"Enter email subject"_s, .minLines = 1, .maxLines = 3},
        form());
    m_subject->setObjectName(u"subjectEditor"_s);
    layout->addWidget(m_subject);
    layout->addWidget(label(u"Email Body"_s, form()));
    // The body is the editor's HTML; an older plain one opens with its lines.
    m_body = new TemplateRichTextEditor(
        {.initialHtml = platform::ViewText::stored(m_ctrl.bodyController()).markup(), .hintText = u"Enter email body"_s,
         .minLines = 6, .maxLines = 12},
        form());
    m_body->setObjectName(u"bodyEditor"_s);
    layout->addWidget(m_body);
    addDefaultBox();

    // HTML and plain text are two views of one edit and are stored together, so neither lags
    // behind the other.
    connect(m_subject, &TemplateRichTextEditor::changed, this, [this](const QString &html, const QString &text) {
        m_ctrl.subjectHtml.set(html);
        m_ctrl.subjectText.set(text);
    });
    connect(m_body, &TemplateRichTextEditor::changed, this, [this](const QString &html, const QString &text) {
        m_ctrl.bodyHtml.set(html);
        m_ctrl.bodyText.set(text);
    });
    // The editors were filled before the signals were connected, so their starting content has not
    // reached the controller. Without these four lines the values would stay as they were until
    // the first edit, and saving an untouched form could use text from elsewhere.
    m_ctrl.subjectHtml.set(m_subject->htmlContent());
    m_ctrl.subjectText.set(m_subject->plainText());
    m_ctrl.bodyHtml.set(m_body->htmlContent());
    m_ctrl.bodyText.set(m_body->plainText());
    // A variable chip passes only its text to insertVariable(); the controller knows the editors
    // of this page from these calls.
    m_ctrl.setSubjectEditor(m_subject);
    m_ctrl.setBodyEditor(m_body);
}

void AddEmailTemplateScreen::save()
{
    // The page does not wait for the result; the running save shows through isSaving, which swaps
    // the button for the spinner.
    [[maybe_unused]] auto saving = m_ctrl.saveEmailTemplate();
}

// ---- WhatsApp -----------------------------------------------------------------

AddWhatsappTemplateScreen::AddWhatsappTemplateScreen(QWidget *parent)
    : TemplateEditorScreenBase(u"Create WhatsApp Template"_s, u"Edit WhatsApp Template"_s, parent)
{
    setObjectName(u"AddWhatsappTemplateScreen"_s);
    auto *layout = form()->layout();
    layout->addWidget(label(u"Header (Optional)"_s, form()));
    m_header = editorLine(u"Enter header text"_s, u"headerField"_s, layout, form());
    // Filling the line from code does not emit textEdited, so loading the stored header does not
    // count as an edit.
    m_header->setText(m_ctrl.whatsAppHeaderController());
    layout->addWidget(label(u"Body (Required)"_s, form()));
    // A WhatsApp body is stored as plain text with its line breaks (older ones
    // as HTML): the editor opens either with its lines as they were, and a
    // typed "Reply <YES> to stop" keeps its "<YES>".
    m_body = new TemplateRichTextEditor({.initialHtml = platform::ViewText::stored(m_ctrl.whatsAppBodyController()).markup(),
                                         .hintText = u"Enter message body"_s,
                                         .minLines = 5,
                                         .maxLines = 10},
                                        form());
    m_body->setObjectName(u"whatsAppBodyEditor"_s);
    layout->addWidget(m_body);
    layout->addWidget(label(u"Footer (Optional)"_s, form()));
    m_footer = editorLine(u"Enter footer text"_s, u"footerField"_s, layout, form());
    m_footer->setText(m_ctrl.whatsAppFooterController());
    addDefaultBox();

    connect(m_header, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The new text is stored first, so the preview update that follows runs with it in place.
        m_ctrl.whatsAppHeaderController.set(text);
        m_ctrl.updateWhatsAppPreview();
    });
    connect(m_footer, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_ctrl.whatsAppFooterController.set(text);
        m_ctrl.updateWhatsAppPreview();
    });
    connect(m_body, &TemplateRichTextEditor::changed, this, [this](const QString &html, const QString &text) {
        m_ctrl.whatsAppBodyHtml.set(html);
        m_ctrl.whatsAppBodyText.set(text);
    });
    // As in the e-mail editor, the opening content is copied over by hand because it was there
    // before the connection.
    m_ctrl.whatsAppBodyHtml.set(m_body->htmlContent());
    m_ctrl.whatsAppBodyText.set(m_body->plainText());
    // Of the three fields only the body is handed to the controller; header and footer reach it as
    // text alone.
    m_ctrl.setWhatsAppBodyEditor(m_body);
}

void AddWhatsappTemplateScreen::save()
{
    [[maybe_unused]] auto saving = m_ctrl.saveWhatsAppTemplate();
}
