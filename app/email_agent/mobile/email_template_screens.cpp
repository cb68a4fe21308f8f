/*
 * Builds a details page, a preview sheet and an editor, each around its own copy of an
 * EmailAiTemplateModel. The details page opens the sheet or the editor, and the sheet can open the
 * editor too; each closes by asking the OverlayHost to close its layer. The editor notes the
 * touched fields in m_edited, and save() combines them with the stored template and sends the
 * result through EmailMainController. File-local helpers build the bar, cards and chips the pages
 * have in common, and the email_templates functions supply placeholders, variables and sample
 * values.
 */
#include "app/email_agent/mobile/email_template_screens.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/email_agent/email_main_controller.h"
#include "app/email_agent/mobile/email_leads_tab.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/template_rich_text_editor.h"

#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;
using email_agent_ui::label;

namespace {

// Closes the overlay layer that shows `page`.
void emailTemplateClose(QWidget *page)
{
    // A page that stands under no overlay host, such as one shown on its own, is left open.
    if (auto *host = platform::OverlayHost::of(page))
        host->closeLayerOf(page);
}

// `style` is appended to the common declarations, so it must itself be plain declarations without
// a selector, such as "background:#1E88E5;color:#FFFFFF;".
QWidget *emailTemplateChip(const QString &text, const QString &style, QWidget *parent)
{
    auto *chip = label(text, u"border-radius:10px;padding:0 8px;font-size:11px;"_s + style, parent);
    chip->setObjectName(u"emailTemplateChip"_s);
    chip->setFixedHeight(20); // twice the radius: the corners are drawn round
    chip->setAlignment(Qt::AlignCenter);
    return chip;
}

// Kind, default and scope chips of one template.
QHBoxLayout *emailTemplateChips(const EmailAiTemplateModel &tpl, QWidget *parent)
{
    // The row is made without a parent; the caller has to add it to a layout, which then owns it.
    // The chips themselves belong to `parent`, so that must be the widget the layout lays out.
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(emailTemplateChip(u"Email"_s, u"border:1px solid #CBD5E1;color:#334155;"_s, parent));
    // A template that isn't the default gets no chip here, while the scope chip below is drawn
    // either way, so a row holds two or three chips.
    if (tpl.isDefault)
        row->addWidget(emailTemplateChip(u"Default"_s, u"background:#1E88E5;color:#FFFFFF;"_s, parent));
    row->addWidget(emailTemplateChip(tpl.isGlobal ? u"Global"_s : u"Private"_s,
                                     u"border:1px solid #CBD5E1;color:#334155;"_s, parent));
    row->addStretch(1);
    return row;
}

// An e-mail template's text shown with its placeholders as chips (sample
// values when given); typed line breaks and "<br>" both stay line breaks.
AppHtmlView *emailTemplateText(const QString &text, std::optional<QMap<QString, QString>> samples, QWidget *parent)
{
    // Without sample values the placeholders keep their names, as on the details page; the preview
    // sheet passes a map so that a reader sees a filled-in mail.
    AppHtmlView::Options options;
    options.html = platform::ViewText::html(text);
    options.highlight = true;
    options.sampleValues = std::move(samples);
    return new AppHtmlView(options, parent);
}

// The selector names the object because QLabel is a QFrame too: a bare "QFrame" rule would draw
// the border and rounded corners around the labels inside the card as well.
QFrame *emailTemplateCard(QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(u"emailTemplateSection"_s);
    card->setStyleSheet(u"QFrame#emailTemplateSection{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    return card;
}

// A top bar with a back mark, a title and the given actions.
QWidget *emailTemplateBar(const QString &title, QWidget *page, QList<QWidget *> actions)
{
    // The actions may come with another parent: adding them to the row moves them into the bar.
    // They stand to the right of the title in the order of the list.
    auto *bar = new QWidget(page);
    bar->setObjectName(u"emailTemplateBar"_s);
    bar->setAutoFillBackground(true);
    bar->setFixedHeight(56);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    auto *back = new QToolButton(bar);
    back->setObjectName(u"emailTemplateBack"_s);
    back->setToolTip(u"Back"_s);
    back->setStyleSheet(u"QToolButton{border:none;}"_s);
    app_icon::setIcon(back, u"arrow_left"_s, 22, QColor(0x1E, 0x9B, 0xE1));
    // The page is the context object of the connection, so the lambda can't run once the page is
    // gone.
    QObject::connect(back, &QToolButton::clicked, page, [page] { emailTemplateClose(page); });
    row->addWidget(back);
    auto *heading = label(title, u"font-size:17px;color:#1F2937;"_s, bar);
    heading->setAlignment(Qt::AlignCenter);
    // The stretch gives the title the width that the back mark and the actions leave, which pushes
    // the actions to the right edge.
    row->addWidget(heading, 1);
    for (QWidget *action : actions)
        row->addWidget(action);
    if (actions.isEmpty())
        row->addSpacing(back->sizeHint().width());
    return bar;
}

// A text action of a template page's bar, in the bar's blue.
QToolButton *emailTemplateAction(QWidget *page, const QString &name, const QString &text, const QString &weight)
{
    // The text passes through mnemonicSafe() because Qt buttons read "&" as the mark of a keyboard
    // shortcut instead of drawing it.
    auto *button = new QToolButton(page);
    button->setObjectName(name);
    button->setText(platform::mnemonicSafe(text));
    // `weight` replaces %1 inside the rule, so it must be empty or a whole declaration with its
    // semicolon: "font-weight:700;" gives "color:#1E88E5;font-weight:700;font-size:14px;".
    button->setStyleSheet(u"QToolButton{border:none;color:#1E88E5;%1font-size:14px;}"_s.arg(weight));
    return button;
}

// The parts of a template page: the page's own frame (bar, scroll and what
// stands under them) and the column inside the scroll.
struct EmailTemplatePage
{
    // Both pointers are borrowed: the layouts belong to the widgets they lay out. Widgets added to
    // the frame after the page is built stand below the scroll and don't move with it.
    QVBoxLayout *frame = nullptr;
    QVBoxLayout *column = nullptr;
};

// A template page: its bar with `action` over a scrolling column on
// `background`.
EmailTemplatePage emailTemplatePage(QWidget *page, const QString &title, QToolButton *action, const QString &innerName,
                                    const QString &background)
{
    // Installs the frame layout on `page`, so the page must not have a layout yet. The bar goes in
    // first, then the scroll with all the stretch, which leaves the bar at the top with its fixed
    // height.
    EmailTemplatePage parts;
    parts.frame = new QVBoxLayout(page);
    parts.frame->setContentsMargins(0, 0, 0, 0);
    parts.frame->setSpacing(0);
    parts.frame->addWidget(emailTemplateBar(title, page, {action}));
    // scroll() hands back the inner column through its last argument, so this call has to come
    // before the column is used for the margins.
    parts.frame->addWidget(email_agent_ui::scroll(page, innerName, background, &parts.column), 1);
    parts.column->setContentsMargins(16, 12, 16, 16);
    return parts;
}

// The card with the template's name and its chips.
void addEmailTemplateHead(QVBoxLayout *column, const EmailAiTemplateModel &tpl)
{
    // The card takes its parent from the column, so the column must already be installed on a
    // widget. The details page and the preview sheet both meet this with the column from scroll().
    auto *head = emailTemplateCard(column->parentWidget());
    auto *headColumn = new QVBoxLayout(head);
    headColumn->addWidget(label(tpl.name, u"font-size:15px;font-weight:600;color:#1F2937;border:none;"_s, head));
    headColumn->addLayout(emailTemplateChips(tpl, head));
    column->addWidget(head);
}

} // namespace

// ---- Helpers ------------------------------------------------------------------------

QStringList email_templates::extractVariables(const QString &text)
{
    // Matches two braces, word characters and two braces with nothing else between them:
    // "{{first_name}}" is found, "{{ first_name }}" and "{{first-name}}" are not. The pattern is
    // static so that it is built once and not at each call.
    static const QRegularExpression placeholder(u"\\{\\{(\\w+)\\}\\}"_s);
    QStringList found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text)) {
        // Match 0 is the whole placeholder with its braces. "{{company}} and {{first_name}} of
        // {{company}}" gives "{{company}}", "{{first_name}}": the second "{{company}}" is already
        // in the list and is skipped.
        if (!found.contains(match.captured(0)))
            found.append(match.captured(0));
    }
    return found;
}

// The keys are bare names without braces, unlike the entries of offeredVariables(). The two lists
// cover the same names, so a variable added to one needs its entry in the other for the preview to
// have a value for it.
const QMap<QString, QString> &email_templates::sampleValues()
{
    static const QMap<QString, QString> values{
        {u"first_name"_s, u"Jordan"_s},          {u"company"_s, u"Northwind Labs"_s},
        {u"job_title"_s, u"Head of Growth"_s},   {u"your_name"_s, u"Maya"_s},
        {u"your_company"_s, u"Rivevad"_s},       {u"your_title"_s, u"Account Executive"_s},
        {u"your_phone"_s, u"+1 415 555 0134"_s}, {u"your_website"_s, u"rivevad.example"_s},
    };
    return values;
}

// The entries carry their braces because a tapped chip inserts its text into the template as it
// stands, in the form extractVariables() recognises.
const QStringList &email_templates::offeredVariables()
{
    static const QStringList variables{u"{{first_name}}"_s, u"{{company}}"_s,      u"{{job_title}}"_s,
                                       u"{{your_name}}"_s,  u"{{your_company}}"_s, u"{{your_title}}"_s,
                                       u"{{your_phone}}"_s, u"{{your_website}}"_s};
    return variables;
}

// The context is needed to find the window and its overlay; the page can be built without a
// parent, as the callers here do.
void email_templates::openOver(QWidget *context, QWidget *page)
{
    platform::OverlayHost::showFullPage(context, page);
}

// ---- Editor -------------------------------------------------------------------------

EmailAiTemplateEditScreen::EmailAiTemplateEditScreen(EmailAiTemplateModel tpl, QWidget *parent)
    : QWidget(parent), m_template(std::move(tpl))
{
    // The fields are filled from the template first and the change tracking is connected last, so
    // that filling them doesn't count as an edit.
    setObjectName(u"emailAiTemplateEditScreen"_s);
    m_save = emailTemplateAction(this, u"emailTemplateSave"_s, u"SAVE"_s, u"font-weight:700;"_s);
    // The returned task is dropped at once. A QCoro coroutine starts when it is called and runs on
    // without its task object, so the save still completes; the variable only quiets the warning
    // about an unused result.
    connect(m_save, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
    QVBoxLayout *column =
        emailTemplatePage(this, u"Edit Email Template"_s, m_save, u"emailTemplateEditInner"_s, u"#FFFFFF"_s).column;
    column->setSpacing(8);
    QWidget *inner = column->parentWidget();
    column->addWidget(label(u"Available Variables"_s, u"font-size:14px;font-weight:700;color:#1F2937;"_s, inner));
    column->addWidget(label(u"Click to insert a variable at the cursor position."_s, u"font-size:12px;color:#6B7280;"_s, inner));
    // The chips wrap over as many lines as the width needs.
    auto *chips = new QWidget(inner);
    chips->setObjectName(u"emailVariableChips"_s);
    auto *chipRow = new FlowLayout(chips, 6, 6);
    const QStringList &variables = email_templates::offeredVariables();
    for (int i = 0; i < variables.size(); ++i) {
        // Copied so that the lambda below holds its own text for as long as the chip lives.
        const QString variable = variables.at(i);
        auto *chip = new QPushButton(platform::mnemonicSafe(variable), chips);
        chip->setObjectName(u"emailVariableChip"_s);
        // A chip that took the focus on a click would pull it out of the editor the user is typing
        // in. Without focus the cursor stays where the variable is to go.
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(u"QPushButton{background:#EAF4FE;color:#1E88E5;border:none;border-radius:10px;padding:4px 8px;font-size:11px;}"_s);
        connect(chip, &QPushButton::clicked, this, [this, variable] { insertVariable(variable); });
        chipRow->addWidget(chip);
    }
    column->addWidget(chips);

    column->addWidget(label(u"Template Name"_s, u"font-size:13px;font-weight:600;color:#1F2937;"_s, inner));
    m_name = new QLineEdit(m_template.name, inner);
    m_name->setObjectName(u"emailTemplateName"_s);
    m_name->setPlaceholderText(u"Enter template name"_s);
    m_name->setStyleSheet(u"QLineEdit{padding:9px 12px;border:1px solid #E2E8F0;border-radius:8px;}"_s);
    column->addWidget(m_name);
    column->addWidget(label(u"Subject"_s, u"font-size:13px;font-weight:600;color:#1F2937;"_s, inner));
    m_subject = new TemplateRichTextEditor({m_template.subject, u"Enter email subject"_s, 1, 3}, inner);
    m_subject->setObjectName(u"emailTemplateSubject"_s);
    // The filter sits on the inner text input, since that is the widget eventFilter() compares
    // with. The name field has no filter, so after a visit there a chip still inserts into the
    // subject or body used before.
    m_subject->textInput()->installEventFilter(this);
    column->addWidget(m_subject);
    column->addWidget(label(u"Email Body"_s, u"font-size:13px;font-weight:600;color:#1F2937;"_s, inner));
    m_body = new TemplateRichTextEditor({m_template.body, u"Enter email body"_s, 6, 16}, inner);
    m_body->setObjectName(u"emailTemplateBody"_s);
    m_body->textInput()->installEventFilter(this);
    column->addWidget(m_body);
    m_default = new QCheckBox(u"Set as Default Template"_s, inner);
    m_default->setObjectName(u"emailTemplateDefault"_s);
    m_default->setChecked(m_template.isDefault);
    column->addWidget(m_default);
    column->addStretch(1);
    // From here on a change is the user's: an untouched subject or body goes
    // back byte for byte, not as the editor writes it out.
    edit_body::markOnChange(m_name, &QLineEdit::textEdited, m_edited, u"name"_s);
    edit_body::markOnChange(m_subject, &TemplateRichTextEditor::changed, m_edited, u"subject"_s);
    edit_body::markOnChange(m_body, &TemplateRichTextEditor::changed, m_edited, u"body"_s);
    edit_body::markOnChange(m_default, &QCheckBox::clicked, m_edited, u"is_default"_s);
}

// Notes which editor gained the focus and passes the event on, so the input still handles it as
// usual. Losing the focus changes nothing in m_active.
bool EmailAiTemplateEditScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The editor last focused stays the target while a chip is tapped.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_subject->textInput())
            m_active = m_subject;
        else if (watched == m_body->textInput())
            m_active = m_body;
    }
    return QWidget::eventFilter(watched, event);
}

void EmailAiTemplateEditScreen::insertVariable(const QString &variable)
{
    // Until the subject or the body has had the focus for the first time there is no target, and a
    // tapped chip does nothing.
    if (m_active)
        m_active->insertText(variable);
}

// Collects the fields into an edit body, waits for the controller to store it and reports the
// outcome in a toast. The page can be closed during the wait, so the code after it has to check
// that the page still exists before it uses a member.
QCoro::Task<void> EmailAiTemplateEditScreen::save()
{
    // A second click while a save is under way ends here, so one press after another doesn't send
    // the template twice.
    if (m_saving)
        co_return;
    // Lives in the coroutine's frame and turns null when the page is destroyed, so it can be asked
    // after the wait when `this` no longer can.
    const QPointer<EmailAiTemplateEditScreen> self(this);
    m_saving = true;
    setButtonBusy(m_save, true, u"SAVE"_s, QColor(0x21, 0x96, 0xF3));
    // Starts from the template as stored and the set of touched keys; together they decide whether
    // a field goes out as it was or as the editor holds it now.
    edit_body::EditBody body(m_template.stored, m_edited);
    // Blanks around the name are cut: " Intro " becomes "Intro". The subject and body are taken as
    // HTML and aren't trimmed.
    body.putWith(u"name"_s, [this] { return m_name->text().trimmed(); });
    body.putWith(u"subject"_s, [this] { return m_subject->htmlContent(); });
    body.putWith(u"body"_s, [this] { return m_body->htmlContent(); });
    body.put(u"is_default"_s, m_default->isChecked());
    const qint64 id = m_template.id;
    EmailMainController &ctrl = EmailMainController::findOrPut();
    // The body is moved into the call and must not be used after it. The outcome is reduced to a
    // bool here, which needs nothing from the page.
    const bool ok = (co_await ctrl.updateTemplate(id, std::move(body))).ok();
    // The page is gone: the toast is shown without a widget to belong to, and the coroutine
    // returns before it reaches m_saving or the button.
    if (!self) {
        customSnackBar(ok ? u"Template updated successfully"_s : u"Failed to update template"_s,
                       ok ? ToastType::success : ToastType::failed);
        co_return;
    }
    // Reset after success and failure alike, so that a failed save leaves the page open with its
    // text and the button ready for another try.
    m_saving = false;
    setButtonBusy(m_save, false, u"SAVE"_s);
    customSnackBar(this, ok ? u"Template updated successfully"_s : u"Failed to update template"_s,
                   ok ? ToastType::success : ToastType::failed);
    // Closing comes last because the toast above still takes the page as its context.
    if (ok) {
        emailTemplateClose(this);
    }
}

// ---- Details --------------------------------------------------------------------------

EmailAiTemplatePreviewScreen::EmailAiTemplatePreviewScreen(EmailAiTemplateModel tpl, QWidget *parent)
    : QWidget(parent), m_template(std::move(tpl))
{
    setObjectName(u"emailAiTemplatePreviewScreen"_s);
    // The bar's three-dots menu, with its one entry "Edit".
    const QPointer<EmailAiTemplatePreviewScreen> self(this);
    // The menu entry checks a guarded pointer instead of relying on `this`, so choosing it after
    // the page is gone does nothing.
    auto *menuEdit = new MoreMenuButton({{u"Edit"_s,
                                          [self] {
                                              if (self)
                                                  self->edit();
                                          }}},
                                        std::nullopt, this);
    menuEdit->setObjectName(u"emailTemplateMenu"_s);
    const EmailTemplatePage parts =
        emailTemplatePage(this, u"Template Details"_s, menuEdit, u"emailTemplatePreviewInner"_s, u"#F8FAFC"_s);
    QVBoxLayout *column = parts.column;
    column->setSpacing(12);
    QWidget *inner = column->parentWidget();

    addEmailTemplateHead(column, m_template);
    // Adds one captioned card to the column. It captures the locals by reference, which holds
    // because it is called only inside this constructor.
    const auto section = [&](const QString &caption, const QString &text) {
        auto *card = emailTemplateCard(inner);
        auto *lines = new QVBoxLayout(card);
        lines->addWidget(label(caption, u"font-size:12px;color:#6B7280;border:none;"_s, card));
        lines->addWidget(emailTemplateText(text, std::nullopt, card));
        column->addWidget(card);
    };
    // An empty subject or body gets no card at all, rather than a caption over nothing.
    if (!m_template.subject.isEmpty())
        section(u"Subject"_s, m_template.subject);
    if (!m_template.body.isEmpty())
        section(u"Email Body"_s, m_template.body);
    // The space keeps the two texts apart: a subject ending in "{" and a body starting with
    // "{company}}" would otherwise join into a "{{company}}" that neither contains. Searching them
    // together also lists a variable used in both once.
    const QStringList variables = email_templates::extractVariables(m_template.subject + u' ' + m_template.body);
    if (!variables.isEmpty()) {
        auto *card = emailTemplateCard(inner);
        auto *lines = new QVBoxLayout(card);
        lines->addWidget(label(u"Variables Used"_s, u"font-size:13px;font-weight:600;color:#1F2937;border:none;"_s, card));
        // A wrapping row of chips.
        auto *row = new QWidget(card);
        row->setObjectName(u"emailVariablesUsed"_s);
        auto *flow = new FlowLayout(row, 6, 6);
        for (const QString &variable : variables) {
            auto *chip = emailTemplateChip(variable, u"background:#EAF4FE;color:#1E88E5;"_s, row);
            // Replaces the name the chip helper gave it, so these chips can be told apart from the
            // kind and scope chips in the head card.
            chip->setObjectName(u"emailVariableUsed"_s);
            flow->addWidget(chip);
        }
        lines->addWidget(row);
        column->addWidget(card);
    }
    auto *info = emailTemplateCard(inner);
    auto *infoLines = new QVBoxLayout(info);
    infoLines->addWidget(label(u"Template Info"_s, u"font-size:13px;font-weight:600;color:#1F2937;border:none;"_s, info));
    // The caption takes the stretch, which moves the value to the right edge of the card.
    const auto infoRow = [&](const QString &caption, const QString &value) {
        auto *row = new QHBoxLayout;
        row->addWidget(label(caption, u"font-size:12px;color:#6B7280;border:none;"_s, info), 1);
        row->addWidget(label(value, u"font-size:12px;color:#1F2937;border:none;"_s, info));
        infoLines->addLayout(row);
    };
    if (!m_template.createdOn.isEmpty())
        infoRow(u"Created On"_s, formatDate(m_template.createdOn));
    if (!m_template.updatedAt.isEmpty())
        infoRow(u"Updated On"_s, formatDate(m_template.updatedAt));
    column->addWidget(info);
    column->addStretch(1);

    // Goes into the page's frame and not into the column, so both buttons stay in view however
    // long the template is.
    auto *bottom = new QWidget(this);
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(16, 10, 16, 14);
    auto *preview = new QPushButton(u"Preview"_s, bottom);
    preview->setObjectName(u"emailTemplatePreview"_s);
    preview->setStyleSheet(u"QPushButton{background:#FFFFFF;border:1px solid #1E88E5;color:#1E88E5;border-radius:8px;padding:10px;}"_s);
    connect(preview, &QPushButton::clicked, this, [this] { EmailAiTemplatePreviewBottomSheet::show(this, m_template); });
    auto *editButton = new QPushButton(u"Edit Template"_s, bottom);
    app_icon::setIcon(editButton, u"edit"_s, 16, Qt::white);
    editButton->setObjectName(u"emailTemplateEdit"_s);
    editButton->setStyleSheet(u"QPushButton{background:#1F2937;border:none;color:#FFFFFF;border-radius:8px;padding:10px;}"_s);
    connect(editButton, &QPushButton::clicked, this, [this] { edit(); });
    buttons->addWidget(preview, 1);
    buttons->addWidget(editButton, 1);
    parts.frame->addWidget(bottom); // under the scroll
}

// The window and the editor, with its own copy of the template, are both taken before this page
// closes, because neither window() nor m_template can be relied on afterwards. The new page is
// opened over the window, which outlasts the closed layer.
void EmailAiTemplatePreviewScreen::edit()
{
    // The editor takes this page's place.
    QWidget *context = window();
    auto *editor = new EmailAiTemplateEditScreen(m_template);
    emailTemplateClose(this);
    email_templates::openOver(context, editor);
}

// ---- Preview sheet --------------------------------------------------------------------

EmailAiTemplatePreviewBottomSheet::EmailAiTemplatePreviewBottomSheet(EmailAiTemplateModel tpl, QWidget *parent)
    : QWidget(parent), m_template(std::move(tpl))
{
    // Lays out the handle, title and divider above the scroll and the buttons below it, so only
    // the head card and the filled-in texts scroll.
    setObjectName(u"emailAiTemplatePreviewSheet"_s);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 8, 0, 0);
    // A drag handle, the title with its round close button, a thin divider.
    auto *handle = new QFrame(this);
    handle->setObjectName(u"sheetDragHandle"_s);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(u"#sheetDragHandle{background:#CBD5E1;border-radius:2px;}"_s);
    frame->addWidget(handle, 0, Qt::AlignHCenter);
    auto *title = new QHBoxLayout;
    title->setContentsMargins(16, 0, 16, 0);
    title->addWidget(label(u"Template Preview"_s, u"font-size:16px;font-weight:700;color:#1F2937;"_s, this), 1);
    auto *close = new QToolButton(this);
    app_icon::setIcon(close, u"close"_s, 16, QColor(0x47, 0x55, 0x69));
    close->setFixedSize(32, 32);
    close->setStyleSheet(u"QToolButton{background:#F1F5F9;border:none;border-radius:16px;}"_s);
    close->setObjectName(u"emailPreviewClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { emailTemplateClose(this); });
    title->addWidget(close);
    frame->addLayout(title);
    auto *divider = new QFrame(this);
    divider->setObjectName(u"emailPreviewDivider"_s);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E2E8F0;"_s);
    frame->addWidget(divider);
    // Filled in by scroll() on the next line; the margins and the cards below depend on it.
    QVBoxLayout *column = nullptr;
    frame->addWidget(email_agent_ui::scroll(this, u"emailPreviewSheetInner"_s, u"#FFFFFF"_s, &column), 1);
    column->setContentsMargins(16, 8, 16, 8);
    QWidget *inner = column->parentWidget();
    addEmailTemplateHead(column, m_template);
    // Looked up by bare name: "{{first_name}}" finds the key "first_name" and is shown as
    // "Jordan". The template itself isn't changed, as the values go to the views alone.
    const QMap<QString, QString> samples = email_templates::sampleValues();
    const auto box = [&](const QString &caption, const QString &text) {
        column->addWidget(label(caption, u"font-size:12px;color:#6B7280;"_s, inner));
        auto *card = emailTemplateCard(inner);
        auto *lines = new QVBoxLayout(card);
        auto *view = emailTemplateText(text, samples, card);
        view->setObjectName(u"emailPreviewText"_s);
        lines->addWidget(view);
        column->addWidget(card);
    };
    if (!m_template.subject.isEmpty())
        box(u"Subject"_s, m_template.subject);
    if (!m_template.body.isEmpty())
        box(u"Email Body"_s, m_template.body);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 8, 16, 14);
    auto *closeButton = new QPushButton(u"Close"_s, this);
    closeButton->setStyleSheet(u"QPushButton{background:#F1F5F9;border:none;border-radius:8px;padding:10px;}"_s);
    connect(closeButton, &QPushButton::clicked, this, [this] { emailTemplateClose(this); });
    auto *editButton = new QPushButton(u"Edit Template"_s, this);
    app_icon::setIcon(editButton, u"edit"_s, 16, Qt::white);
    editButton->setObjectName(u"emailPreviewEdit"_s);
    editButton->setStyleSheet(u"QPushButton{background:#1F2937;border:none;color:#FFFFFF;border-radius:8px;padding:10px;}"_s);
    // The window and the template are copied into locals first, since the sheet may not outlive
    // its closing. The editor is made after that from the local copy, so nothing here touches a
    // member once the layer is closed.
    connect(editButton, &QPushButton::clicked, this, [this] {
        QWidget *context = window();
        const EmailAiTemplateModel tpl = m_template;
        emailTemplateClose(this);
        email_templates::openOver(context, new EmailAiTemplateEditScreen(tpl));
    });
    buttons->addWidget(closeButton, 1);
    buttons->addWidget(editButton, 1);
    frame->addLayout(buttons);
}

void EmailAiTemplatePreviewBottomSheet::paintEvent(QPaintEvent *)
{
    paintSheetSurface(this);
}

// Returns before the sheet is made when the context has no overlay host, so no widget is left
// without an owner. Otherwise the sheet is made without a parent and handed to the host.
void EmailAiTemplatePreviewBottomSheet::show(QWidget *context, const EmailAiTemplateModel &tpl)
{
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    if (!host)
        return;
    auto *sheet = new EmailAiTemplatePreviewBottomSheet(tpl);
    // The same factor sets the least and the greatest height, so a short template doesn't shrink
    // the sheet. In a window 845 high, 845 * 0.88 = 743.6 is cut to 743. The minimum is worked out
    // once, on opening, and doesn't follow a later resize; change both factors together.
    sheet->setMinimumHeight(int(host->window()->height() * 0.88));
    platform::SheetOptions options;
    options.maxHeightFactor = 0.88;
    host->showSheet(sheet, options);
}
