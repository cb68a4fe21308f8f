#pragma once

// One AI e-mail template: its details page (subject and body with their
// placeholders marked, the variables used), the preview sheet with sample
// values, and the editor that saves through EmailMainController.

#include "app/core/edit_body.h"
#include "app/email_agent/email_agent_models.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QToolButton;
class TemplateRichTextEditor;

namespace email_templates {
// The distinct placeholders of `text` ("{{first_name}}"), in order of first use.
QStringList extractVariables(const QString &text);
// The sample values the preview puts in, by placeholder name.
const QMap<QString, QString> &sampleValues();
// The variables the editor offers, in order.
const QStringList &offeredVariables();
// Opens `page` over the window of `context`, as high as the window.
void openOver(QWidget *context, QWidget *page);
} // namespace email_templates

class EmailAiTemplateEditScreen : public QWidget
{
    Q_OBJECT
public:
    explicit EmailAiTemplateEditScreen(EmailAiTemplateModel tpl, QWidget *parent = nullptr);

    TemplateRichTextEditor *subjectEditor() const { return m_subject; }
    TemplateRichTextEditor *bodyEditor() const { return m_body; }
    // Inserts `variable` into the editor that last had the focus.
    void insertVariable(const QString &variable);
    QCoro::Task<void> save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EmailAiTemplateModel m_template;
    edit_body::EditedKeys m_edited;
    QLineEdit *m_name = nullptr;
    QCheckBox *m_default = nullptr;
    TemplateRichTextEditor *m_subject = nullptr;
    TemplateRichTextEditor *m_body = nullptr;
    TemplateRichTextEditor *m_active = nullptr;
    QToolButton *m_save = nullptr;
    bool m_saving = false;
};

class EmailAiTemplatePreviewScreen : public QWidget
{
    Q_OBJECT
public:
    explicit EmailAiTemplatePreviewScreen(EmailAiTemplateModel tpl, QWidget *parent = nullptr);

private:
    void edit();

    EmailAiTemplateModel m_template;
};

class EmailAiTemplatePreviewBottomSheet : public QWidget
{
    Q_OBJECT
public:
    explicit EmailAiTemplatePreviewBottomSheet(EmailAiTemplateModel tpl, QWidget *parent = nullptr);
    static void show(QWidget *context, const EmailAiTemplateModel &tpl);

protected:
    // White, with the rounded top corners of the kit's sheets.
    void paintEvent(QPaintEvent *event) override;

private:
    EmailAiTemplateModel m_template;
};
