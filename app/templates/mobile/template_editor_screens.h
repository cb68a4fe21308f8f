#pragma once

// The e-mail and WhatsApp template editors, the pages of the routes
// "/add-email-template" and "/add-whatsapp-template". The form lives in
// TemplateController; the pages bind their fields to it and save through it.

#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class TemplateController;
class TemplateRichTextEditor;

class TemplateEditorScreenBase : public QWidget
{
    Q_OBJECT
public:
    QString title() const { return m_title; }
    QAbstractButton *saveButton() const { return m_save; }
    QList<QAbstractButton *> variableChips() const { return m_chips; }
    QCheckBox *defaultBox() const { return m_default; }

protected:
    TemplateEditorScreenBase(const QString &createTitle, const QString &editTitle, QWidget *parent);
    // The column the page's fields go into, under the variable chips.
    QWidget *form() const { return m_form; }
    void addDefaultBox();
    virtual void save() = 0;

    TemplateController &m_ctrl;

private:
    QString m_title;
    QWidget *m_form = nullptr;
    QAbstractButton *m_save = nullptr;
    QList<QAbstractButton *> m_chips;
    QCheckBox *m_default = nullptr;
};

class AddEmailTemplateScreen : public TemplateEditorScreenBase
{
    Q_OBJECT
public:
    explicit AddEmailTemplateScreen(QWidget *parent = nullptr);
    TemplateRichTextEditor *subjectEditor() const { return m_subject; }
    TemplateRichTextEditor *bodyEditor() const { return m_body; }

protected:
    void save() override;

private:
    TemplateRichTextEditor *m_subject = nullptr;
    TemplateRichTextEditor *m_body = nullptr;
};

class AddWhatsappTemplateScreen : public TemplateEditorScreenBase
{
    Q_OBJECT
public:
    explicit AddWhatsappTemplateScreen(QWidget *parent = nullptr);
    QLineEdit *headerField() const { return m_header; }
    QLineEdit *footerField() const { return m_footer; }
    TemplateRichTextEditor *bodyEditor() const { return m_body; }

protected:
    void save() override;

private:
    QLineEdit *m_header = nullptr;
    QLineEdit *m_footer = nullptr;
    TemplateRichTextEditor *m_body = nullptr;
};
