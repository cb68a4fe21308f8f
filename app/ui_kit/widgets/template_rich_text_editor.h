#pragma once
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/ui_kit/widgets/template_rich_text_model.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TemplateRunHighlighter;

// The editor of a message template: a toolbar (bold, italic, underline,
// numbered list, link) over a text input that draws the styles as the user
// types. It reads the stored template HTML and gives it back through
// htmlContent() and changed().
class TemplateRichTextEditor : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString initialHtml;
        QString hintText;
        int minLines = 1;
        int maxLines = 0; // 0: no limit
    };

    explicit TemplateRichTextEditor(const Options &options, QWidget *parent = nullptr);
    ~TemplateRichTextEditor() override;

    // The committed runs and the pending text, as template HTML.
    QString htmlContent() const { return m_model.htmlContent(); }
    QString plainText() const;
    // Inserts text (a placeholder such as "{{first_name}}") at the caret
    // as an unstyled run; a selected range is not replaced. The input has
    // the focus afterwards, the caret after the text.
    void insertText(const QString &text);

    // The text input, for focus handling by the screen.
    QPlainTextEdit *textInput() const { return m_input; }
    const TemplateRichTextModel &model() const { return m_model; }

    // Toolbar actions.
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void toggleNumberedList();
    void setLink(const std::optional<QString> &link);
    // Opens the "Insert Link" dialog.
    QCoro::Task<> pickLink();

signals:
    // After every change: the HTML and the plain text.
    void changed(const QString &html, const QString &plainText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTextChanged();
    void apply(const std::optional<TemplateRichTextModel::Insertion> &insertion);
    void toggle(TemplateRichTextModel::Style style);
    void refreshLook();
    void updateHeight();
    int caret() const;

    TemplateRichTextModel m_model;
    QPlainTextEdit *m_input = nullptr;
    TemplateRunHighlighter *m_highlighter = nullptr;
    QToolButton *m_bold = nullptr;
    QToolButton *m_italic = nullptr;
    QToolButton *m_underline = nullptr;
    QToolButton *m_list = nullptr;
    QToolButton *m_link = nullptr;
    QString m_hintText;
    int m_minLines = 1;
    int m_maxLines = 0;
    bool m_applying = false;
};

// The "Insert Link" dialog: finishes with the trimmed address ("OK"), or
// with an empty text ("Remove", or "OK" on an empty input).
class TemplateLinkDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit TemplateLinkDialog(const QString &current, QWidget *parent = nullptr);

    QLineEdit *input() const { return m_input; }

private:
    QLineEdit *m_input = nullptr;
};
