#pragma once

// The one controller behind every template screen: the list side (pages of
// 20 newest first with a debounced search, client-side filters and their
// chips, selection and bulk delete, the template shown by the details
// screen) and the editor side (the form of the e-mail and WhatsApp editors,
// inserting variables, the saves).

#include "app/core/edit_body.h"
#include "app/core/paged_loads.h"
#include "app/core/searched_page_list.h"
#include "app/lists/filters/applied_values.h"
#include "app/templates/template.h"
#include "app/templates/template_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>

#include <optional>

class TemplateRichTextEditor;

struct TemplateFilterChip
{
    QString key;
    QString label;
    friend bool operator==(const TemplateFilterChip &, const TemplateFilterChip &) = default;
};

class TemplateController : public platform::Controller,
                           public SearchedPageList<Template, TemplatesModel, TemplateService>
{
    Q_OBJECT

public:
    explicit TemplateController(QObject *parent = nullptr);
    ~TemplateController() override;

    // The registered controller, or a new one registered now.
    static TemplateController &findOrPut();

    // ---- list side ----
    platform::RxList<Template> &templates = m_rows;
    platform::Rx<std::optional<Template>> previewTemplate;
    platform::RxBool isPreviewLoading{false};
    platform::RxString previewError;
    platform::Rx<std::optional<qint64>> previewTemplateId;
    // Filter inputs; once applied (their chips made) they narrow the loaded
    // rows. What is chosen in an open filter drawer narrows nothing before
    // then, so no row is hidden without a chip that says why.
    platform::RxString filterName;
    platform::RxString filterType;
    platform::RxString filterStatus;
    platform::Rx<std::optional<bool>> filterDefaultOnly;
    platform::RxList<TemplateFilterChip> appliedFilters;
    platform::RxList<qint64> &selectedTemplateIds = m_selectedIds;

    int page() const { return m_loads.page(); }

    QCoro::Task<void> fetchTemplates(bool loadMore = false) { return fetchPage(loadMore); }
    QCoro::Task<void> refreshTemplates() { return refreshPages(); }
    QString onSearchChanged(const QString &text);
    void calculateAppliedFilters();
    void applyTemplateFilter();
    void clearTemplateFilter();
    // Drops the chip's filter (and empties its input); the other filters
    // stay as applied.
    void removeAppliedFilter(const QString &key);
    QList<Template> filteredTemplates() const;
    // The same rows as positions into templates(), copying no record.
    QList<qsizetype> filteredPositions() const;
    void toggleTemplateSelection(qint64 id) { toggleRowSelection(id); }
    void selectAllTemplates() { selectAllRows(); }
    QCoro::Task<ActionResult> deleteSelectedTemplates() { return deleteSelection(); }
    void initTemplatePreview(const QVariantMap &arguments);
    QCoro::Task<void> fetchTemplateById(qint64 id);

    // ---- editor side ----
    platform::RxBool isSaving{false};
    platform::Rx<std::optional<qint64>> editingTemplateId;
    platform::RxString formName;
    platform::RxString formType;
    platform::RxBool formIsDefault{false};
    // The texts the editors open with.
    platform::RxString subjectController;
    platform::RxString bodyController;
    platform::RxString subjectHtml;
    platform::RxString subjectText;
    platform::RxString bodyHtml;
    platform::RxString bodyText;
    QString activeField = QStringLiteral("body"); // "subject" or "body"
    platform::RxString whatsAppHeaderController;
    platform::RxString whatsAppBodyController;
    platform::RxString whatsAppFooterController;
    platform::RxString whatsAppBodyHtml;
    platform::RxString whatsAppBodyText;
    // One label per quick-reply button, in order.
    platform::RxList<QString> buttonControllers;

    // The editors on screen; they report focus and are the targets of
    // inserted variables. A destroyed editor counts as not on screen.
    void setSubjectEditor(TemplateRichTextEditor *editor);
    void setBodyEditor(TemplateRichTextEditor *editor);
    void setWhatsAppBodyEditor(TemplateRichTextEditor *editor);

    // What the type sheet's result does: a new template of `type` named
    // `name`, the form cleared, its editor opened.
    void startNewTemplate(const QString &name, const QString &type);
    void editTemplate(const Template &template_);
    void insertVariable(const QString &label);
    static platform::OrderedJsonObject _extractVariables(const QString &text);
    QCoro::Task<void> saveEmailTemplate();
    QCoro::Task<void> saveWhatsAppTemplate();
    void _clearTemplateForm();
    void updateWhatsAppPreview();

    // The save bodies, in the order the backend is sent them. A new
    // template sends the form; an edit sends the template as stored with
    // what the user changed (a subject or body not edited goes back byte
    // for byte, not through the editor's HTML).
    edit_body::EditBody emailSaveBody() const;
    edit_body::EditBody whatsAppSaveBody() const;

protected:
    void onInit() override;
    void onClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString emailSubject() const;
    QString emailBodyHtml() const;
    QString whatsAppBody() const;
    QCoro::Task<void> save(edit_body::EditBody body);
    // The body's start: the stored template and the user's marks for an
    // edit, no record and every field for a new template.
    edit_body::EditBody saveBodyStart() const;
    // Marks `key` on each change of `field` made while marking is on.
    template <class Field>
    void markOnSet(Field &field, const QString &key);

    // Its chips from the filters as applied.
    void showAppliedChips();

    // The filters as their chips say, taken from the inputs at Apply.
    struct AppliedTemplateFilter {
        QString name;
        QString type;
        QString status;
        std::optional<bool> defaultOnly;
    };
    AppliedValues<AppliedTemplateFilter> m_applied;
    // The preview loads: the newest template asked for is the one shown.
    NewestLoad m_previewLoads;
    QPointer<TemplateRichTextEditor> m_subjectEditor;
    QPointer<TemplateRichTextEditor> m_bodyEditor;
    QPointer<TemplateRichTextEditor> m_whatsAppBodyEditor;
    // The template being edited, as loaded, and the fields the user changed.
    StoredRecord m_editStored;
    edit_body::EditedKeys m_edited;
    // Off while the controller fills the form itself.
    bool m_marking = true;
};
