#include "app/templates/template_controller.h"
#include "platform/text/case_fold.h"

#include "app/core/user_messages.h"
#include "app/ui_kit/widgets/template_rich_text_editor.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QSet>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::OrderedJsonObject;

namespace {

const QString kServerError = u"Server error"_s;

const QString kName = u"template_name"_s;
const QString kDefault = u"is_default"_s;
const QString kSubject = u"template_subject"_s;
const QString kBody = u"template_body"_s;
const QString kHeader = u"template_header"_s;
const QString kFooter = u"template_footer"_s;
const QString kButtons = u"template_buttons"_s;
const QString kVariables = u"template_variables"_s;

void openRoute(const QString &name)
{
    if (auto *router = platform::Router::instance())
        router->toNamed(name);
}

bool isSaved(const ApiResponse &response)
{
    return response.statusCode == 200 || response.statusCode == 201;
}

// The placeholders of `texts` taken in order: each name once, at its first
// occurrence, with an empty value.
OrderedJsonObject variablesIn(std::initializer_list<QString> texts)
{
    OrderedJsonObject out;
    QStringList seen;
    for (const QString &text : texts) {
        for (const QString &name : templates::placeholderNames(text)) {
            if (seen.contains(name))
                continue;
            seen.append(name);
            out.insert(name, QString());
        }
    }
    return out;
}

SearchedPageList<Template, TemplatesModel, TemplateService>::Kind templateListKind()
{
    return {[](int page) -> RecordResourceService::Query {
                return {{u"page"_s, QString::number(page)},
                        {u"page_size"_s, QString::number(TemplateController::kPageSize)},
                        {u"ordering"_s, u"-created_on"_s}};
            },
            u"Templates page loaded: "_s, QString()};
}

} // namespace

TemplateController::TemplateController(QObject *parent)
    : Controller(parent), SearchedPageList(this, templateListKind())
{
    markOnSet(formName, kName);
    markOnSet(formIsDefault, kDefault);
    markOnSet(whatsAppHeaderController, kHeader);
    markOnSet(whatsAppFooterController, kFooter);
    markOnSet(buttonControllers, kButtons);
    m_applied.bind(u"template_name"_s, &AppliedTemplateFilter::name, filterName);
    m_applied.bind(u"type"_s, &AppliedTemplateFilter::type, filterType);
    m_applied.bind(u"status"_s, &AppliedTemplateFilter::status, filterStatus);
    m_applied.bind(u"default_only"_s, &AppliedTemplateFilter::defaultOnly, filterDefaultOnly,
                   [](const std::optional<bool> &only) { return only && *only ? u"Yes"_s : u"No"_s; });
    m_applied.onChange([this] { showAppliedChips(); });
}

template <class Field>
void TemplateController::markOnSet(Field &field, const QString &key)
{
    field.watch(this, [this, key] {
        if (m_marking)
            m_edited.mark(key);
    });
}

TemplateController::~TemplateController() = default;

TemplateController &TemplateController::findOrPut()
{
    return platform::Locator::instance().findOrPut<TemplateController>(
        [] { return std::make_unique<TemplateController>(); });
}

void TemplateController::onInit()
{
    startLoading();
}

void TemplateController::onClose()
{
    stopLoading();
}

// ---- list -----------------------------------------------------------------------

QString TemplateController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
    return text;
}

// ---- filters ------------------------------------------------------------------

void TemplateController::calculateAppliedFilters()
{
    // The rows narrow by what the chips say: taken here, before the chips'
    // watchers draw the rows again.
    m_applied.apply();
}

void TemplateController::showAppliedChips()
{
    QList<TemplateFilterChip> chips;
    for (const AppliedFilter &chip : m_applied.chips())
        chips.append({chip.key, chip.label});
    appliedFilters.assignAll(chips);
}

void TemplateController::applyTemplateFilter()
{
    calculateAppliedFilters();
    templates.refresh();
}

void TemplateController::clearTemplateFilter()
{
    // The inputs and what they narrowed first: whoever follows the chips
    // then sees them empty.
    m_applied.clearAll();
}

void TemplateController::removeAppliedFilter(const QString &key)
{
    m_applied.remove(key);
}

QList<qsizetype> TemplateController::filteredPositions() const
{
    const AppliedTemplateFilter &applied = m_applied();
    const QString name = platform::text::lowered(applied.name);
    const QString &type = applied.type;
    const QString &status = applied.status;
    const std::optional<bool> defaultOnly = applied.defaultOnly;
    const QList<Template> &rows = templates();
    QList<qsizetype> out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Template &t = rows.at(i);
        // Compared without case and without a lower-cased copy per row.
        if (!platform::text::containsLowered(t.templateName, name))
            continue;
        if (!type.isEmpty() && t.templateType.compare(type, Qt::CaseInsensitive) != 0)
            continue;
        if (!status.isEmpty() && t.templateStatus.compare(status, Qt::CaseInsensitive) != 0)
            continue;
        if (defaultOnly && t.isDefault != *defaultOnly)
            continue;
        out.append(i);
    }
    return out;
}

QList<Template> TemplateController::filteredTemplates() const
{
    const QList<qsizetype> positions = filteredPositions();
    const QList<Template> &rows = templates();
    if (positions.size() == rows.size())
        return rows;
    QList<Template> out;
    out.reserve(positions.size());
    for (const qsizetype i : positions)
        out.append(rows.at(i));
    return out;
}

// ---- preview --------------------------------------------------------------------

void TemplateController::initTemplatePreview(const QVariantMap &arguments)
{
    std::optional<qint64> id;
    const QVariant value = arguments.value(u"id"_s);
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong
        || value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong) {
        id = value.toLongLong();
    } else if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
        if (ok)
            id = parsed;
    }
    if (!id)
        id = previewTemplateId();
    if (!id) {
        previewTemplate.set(std::nullopt);
        previewError.set(QString());
        return;
    }
    // Shown, or on its way.
    if (id == previewTemplateId() && (previewTemplate() || isPreviewLoading()))
        return;
    previewTemplateId.set(id);
    fetchTemplateById(*id);
}

QCoro::Task<void> TemplateController::fetchTemplateById(qint64 id)
{
    // A newer preview supersedes one on its way; another template's record
    // is not shown under this one meanwhile.
    const NewestLoad::Ticket ticket = m_previewLoads.begin(isPreviewLoading);
    if (previewTemplate() && previewTemplate()->id != id)
        previewTemplate.set(std::nullopt);
    previewError.set(QString());
    QPointer<TemplateController> alive(this);
    const ApiResponse response = co_await m_service.details(id);
    if (!alive)
        co_return;
    if (!m_previewLoads.isCurrent(ticket)) {
        m_previewLoads.finish(ticket, isPreviewLoading);
        co_return;
    }
    if (response.isTransportError()) {
        previewError.set(response.transportError);
    } else if (response.statusCode != 200) {
        previewError.set(kServerError);
    } else {
        const QJsonDocument document = QJsonDocument::fromJson(response.body);
        try {
            if (!document.isObject())
                throw std::invalid_argument("The template answer is not a JSON object");
            previewTemplate.set(Template::fromBody(document.object(), response.body));
        } catch (const std::exception &e) {
            previewError.set(QString::fromUtf8(e.what()));
        }
    }
    m_previewLoads.finish(ticket, isPreviewLoading);
}

// ---- editor ---------------------------------------------------------------------

void TemplateController::setSubjectEditor(TemplateRichTextEditor *editor)
{
    m_subjectEditor = editor;
    if (editor) {
        editor->textInput()->installEventFilter(this);
        edit_body::markOnChange(editor, &TemplateRichTextEditor::changed, m_edited, kSubject);
    }
}

void TemplateController::setBodyEditor(TemplateRichTextEditor *editor)
{
    m_bodyEditor = editor;
    if (editor) {
        editor->textInput()->installEventFilter(this);
        edit_body::markOnChange(editor, &TemplateRichTextEditor::changed, m_edited, kBody);
    }
}

void TemplateController::setWhatsAppBodyEditor(TemplateRichTextEditor *editor)
{
    m_whatsAppBodyEditor = editor;
    if (editor)
        edit_body::markOnChange(editor, &TemplateRichTextEditor::changed, m_edited, kBody);
}

bool TemplateController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (m_subjectEditor && watched == m_subjectEditor->textInput())
            activeField = u"subject"_s;
        else if (m_bodyEditor && watched == m_bodyEditor->textInput())
            activeField = u"body"_s;
    }
    return Controller::eventFilter(watched, event);
}

void TemplateController::startNewTemplate(const QString &name, const QString &type)
{
    edit_body::unmarked(m_marking, [&] {
        formName.set(name);
        formType.set(type.isEmpty() ? u"EMAIL"_s : type);
        editingTemplateId.set(std::nullopt);
        _clearTemplateForm();
    });
    m_editStored = StoredRecord();
    m_edited.clear();
    openRoute(formType() == u"EMAIL" ? u"/add-email-template"_s : u"/add-whatsapp-template"_s);
}

void TemplateController::editTemplate(const Template &t)
{
    // The form takes the template as it was loaded; the user's edits from
    // here on are what a save changes.
    edit_body::unmarked(m_marking, [&] {
        formName.set(t.templateName);
        formType.set(t.templateType);
        editingTemplateId.set(t.id);
        formIsDefault.set(t.isDefault);
        if (t.templateType == u"EMAIL") {
            subjectController.set(t.templateSubject.value_or(QString()));
            bodyController.set(t.templateBody.value_or(QString()));
        } else if (t.templateType == u"WHATSAPP") {
            whatsAppHeaderController.set(t.templateHeader.value_or(QString()));
            whatsAppBodyController.set(t.templateBody.value_or(QString()));
            whatsAppFooterController.set(t.templateFooter.value_or(QString()));
            buttonControllers.assignAll(t.buttonLabels());
        }
    });
    m_editStored = t.stored;
    m_edited.clear();
    if (t.templateType == u"EMAIL")
        openRoute(u"/add-email-template"_s);
    else if (t.templateType == u"WHATSAPP")
        openRoute(u"/add-whatsapp-template"_s);
}

void TemplateController::insertVariable(const QString &label)
{
    const QString placeholder = templates::placeholderFor(label);
    TemplateRichTextEditor *target = nullptr;
    if (formType() == u"EMAIL")
        target = activeField == u"subject" ? m_subjectEditor.data() : m_bodyEditor.data();
    else if (formType() == u"WHATSAPP")
        target = m_whatsAppBodyEditor.data();
    if (target)
        target->insertText(placeholder);
}

OrderedJsonObject TemplateController::_extractVariables(const QString &text)
{
    return variablesIn({text});
}

QString TemplateController::emailSubject() const
{
    return (m_subjectEditor ? m_subjectEditor->plainText() : subjectText()).trimmed();
}

QString TemplateController::emailBodyHtml() const
{
    return m_bodyEditor ? m_bodyEditor->htmlContent() : bodyHtml();
}

QString TemplateController::whatsAppBody() const
{
    // A WhatsApp message is plain text: its line breaks are kept, no markup.
    return m_whatsAppBodyEditor ? m_whatsAppBodyEditor->plainText() : whatsAppBodyText();
}

edit_body::EditBody TemplateController::saveBodyStart() const
{
    if (editingTemplateId())
        return edit_body::EditBody(m_editStored, m_edited);
    return edit_body::EditBody::forNew({kName, kDefault, kSubject, kBody, kHeader, kFooter, kButtons, kVariables});
}

namespace {

// The text `key` goes with: the shown one when the user changed it, else
// the stored one (for the variables found in what is sent).
QString sentText(const edit_body::EditBody &body, const QString &key, const QString &shown)
{
    return body.changed(key) ? shown : body.stored(key).toString();
}

} // namespace

edit_body::EditBody TemplateController::emailSaveBody() const
{
    edit_body::EditBody body = saveBodyStart();
    const QString subject = sentText(body, kSubject, emailSubject());
    const QString html = sentText(body, kBody, emailBodyHtml());
    body.put(kName, formName().trimmed());
    body.set(u"template_type"_s, u"EMAIL"_s);
    body.put(kDefault, formIsDefault());
    body.put(kSubject, subject);
    body.put(kBody, html);
    if (body.changed(kSubject) || body.changed(kBody))
        body.set(kVariables, variablesIn({subject, html}));
    else
        body.keep(kVariables);
    return body.keepRest();
}

edit_body::EditBody TemplateController::whatsAppSaveBody() const
{
    edit_body::EditBody body = saveBodyStart();
    const bool updating = editingTemplateId().has_value();
    const QString header = sentText(body, kHeader, whatsAppHeaderController().trimmed());
    const QString text = sentText(body, kBody, whatsAppBody());
    const QString footer = sentText(body, kFooter, whatsAppFooterController().trimmed());
    body.put(kName, formName().trimmed());
    body.set(u"template_type"_s, u"WHATSAPP"_s);
    body.put(kDefault, formIsDefault());
    body.put(kBody, text);
    if (body.changed(kHeader) || body.changed(kBody) || body.changed(kFooter))
        body.set(kVariables, variablesIn({header, text, footer}));
    else
        body.keep(kVariables);
    // An emptied header, footer or button list is sent as null on an
    // update, which clears the stored one; a new template leaves it out.
    const auto optional = [&body, updating](const QString &key, const platform::OrderedJsonValue &value, bool empty) {
        if (!body.changed(key))
            body.keep(key);
        else if (!empty)
            body.set(key, value);
        else if (updating)
            body.set(key, nullptr);
    };
    optional(kHeader, header, header.isEmpty());
    optional(kFooter, footer, footer.isEmpty());
    QJsonArray buttons;
    for (const QString &label : buttonControllers()) {
        if (!label.trimmed().isEmpty())
            buttons.append(QJsonObject{{u"type"_s, u"QUICK_REPLY"_s}, {u"text"_s, label.trimmed()}});
    }
    optional(kButtons, QJsonObject{{u"type"_s, u"BUTTONS"_s}, {u"buttons"_s, buttons}}, buttons.isEmpty());
    return body.keepRest();
}

QCoro::Task<void> TemplateController::saveEmailTemplate()
{
    if (formName().trimmed().isEmpty()) {
        UserMessages::show(u"Template name is required"_s, MessageKind::Failed);
        co_return;
    }
    const QString check = m_bodyEditor ? m_bodyEditor->plainText() : bodyText();
    if (check.trimmed().isEmpty()) {
        UserMessages::show(u"Email body is required"_s, MessageKind::Failed);
        co_return;
    }
    co_await save(emailSaveBody());
}

QCoro::Task<void> TemplateController::saveWhatsAppTemplate()
{
    if (formName().trimmed().isEmpty()) {
        UserMessages::show(u"Template name is required"_s, MessageKind::Failed);
        co_return;
    }
    if (whatsAppBody().trimmed().isEmpty()) {
        UserMessages::show(u"Body is required"_s, MessageKind::Failed);
        co_return;
    }
    co_await save(whatsAppSaveBody());
}

QCoro::Task<void> TemplateController::save(edit_body::EditBody body)
{
    isSaving.set(true);
    QPointer<TemplateController> alive(this);
    const std::optional<qint64> editing = editingTemplateId();
    ApiResponse response;
    if (editing)
        response = co_await m_service.update(*editing, body);
    else
        response = co_await m_service.create(body.body());
    if (!alive)
        co_return;
    if (response.isTransportError()) {
        UserMessages::show(response.transportError, MessageKind::Failed);
    } else if (!isSaved(response)) {
        UserMessages::show(u"Failed to save template"_s, MessageKind::Failed);
    } else {
        UserMessages::show(editing ? u"Template updated successfully"_s : u"Template created successfully"_s,
                           MessageKind::Success);
        if (editing) {
            m_editStored = m_editStored.updatedBy(body.sentKeys(), response);
            m_edited.clear();
        }
        _clearTemplateForm();
        previewTemplate.set(std::nullopt);
        co_await refreshTemplates();
        if (!alive)
            co_return;
        if (auto *router = platform::Router::instance()) {
            const QString route = router->currentRoute();
            if (route == u"/add-email-template" || route == u"/add-whatsapp-template")
                router->back();
        }
    }
    isSaving.set(false);
}

void TemplateController::_clearTemplateForm()
{
    edit_body::unmarked(m_marking, [this] {
        for (platform::RxString *field : {&subjectController, &subjectHtml, &subjectText, &bodyController, &bodyHtml,
                                          &bodyText, &whatsAppHeaderController, &whatsAppBodyController,
                                          &whatsAppBodyHtml, &whatsAppBodyText, &whatsAppFooterController})
            field->set(QString());
        formIsDefault.set(false);
        buttonControllers.clear();
    });
}

void TemplateController::updateWhatsAppPreview()
{
    // A redraw, not an edit.
    edit_body::unmarked(m_marking, [this] {
        whatsAppHeaderController.refresh();
        whatsAppBodyController.refresh();
        whatsAppFooterController.refresh();
    });
}
