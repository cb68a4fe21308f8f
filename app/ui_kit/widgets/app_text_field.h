#pragma once
#include "app/ui_kit/text_style.h"
#include "app/ui_kit/widgets/app_form.h"

#include <QIcon>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QValidator;
class StyledText;
class FieldBox;

// The look of a text field: hint, lines under it, spacing and outlines.
struct FieldDecoration
{
    QString hintText;
    std::optional<TextStyle> hintStyle;
    QString helperText;
    std::optional<QString> errorText; // shown in place of the check's outcome
    QString prefixText;
    std::optional<TextStyle> prefixStyle;
    QIcon prefixIcon;
    QIcon suffixIcon;                   // a trailing picture...
    std::function<void()> onSuffixPressed; // ...that is a button when this is set
    bool filled = true;
    QColor fillColor = Qt::white;
    QMargins contentPadding{12, 12, 12, 12}; // design units, scaled
    qreal radius = 0;                        // design units, scaled
    QColor enabledBorderColor{0xE2, 0xE8, 0xF0};
    QColor focusedBorderColor{0x21, 0x96, 0xF3};
    QColor disabledBorderColor{0xE2, 0xE8, 0xF0};
    QColor errorColor{0xE6, 0x51, 0x00}; // error outlines and text
    qreal focusedBorderWidth = 1.5;
    qreal errorFontSize = 12;
};

// The two ready-made decorations of plain form fields.
class InputDecorations
{
public:
    static FieldDecoration textFieldDecoration(const QString &hint,
                                               const std::optional<QString> &errorText = std::nullopt,
                                               const QIcon &suffixIcon = {});
    // textFieldDecoration with an eye button; the caller keeps the hidden
    // state and flips it in toggle.
    static FieldDecoration passwordFieldDecoration(const QString &hint, bool hidden, std::function<void()> toggle);
    // The eye pictures: open while the text is hidden, crossed out otherwise
    // (the assets where present, else drawn).
    static QIcon eyeIcon(bool crossedOut, const QColor &color);
};

// The standard text field: one line (or several), a hint, the check of its
// form and an error line under it, a password mode with an eye button.
class AppTextField : public QWidget, public FormFieldHandle
{
    Q_OBJECT
public:
    enum class KeyboardType { Text, Number, Phone, Email, Url, Multiline, Name };

    explicit AppTextField(QWidget *parent = nullptr);
    explicit AppTextField(const QString &hint, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    void setDecoration(const FieldDecoration &decoration);
    const FieldDecoration &decoration() const { return m_decoration; }
    void setHintText(const QString &hint);
    void setHelperText(const QString &text);
    void setErrorText(const std::optional<QString> &error);
    void setPrefixText(const QString &text);
    void setFillColor(const QColor &color);
    void setRadius(qreal radius);
    void setContentPadding(const QMargins &padding);
    void setBorderColors(const QColor &enabled, const QColor &focused);
    // The outlined box's height, for a one-line field that stands beside
    // another box of that height (0: the height its input and padding ask).
    void setBoxHeight(int height);
    // A trailing element; in password mode it replaces the eye button.
    void setSuffixWidget(QWidget *suffix);

    void setPassword(bool password);
    bool isTextHidden() const { return m_hidden; }
    QToolButton *eyeButton() const { return m_eye; }

    void setKeyboardType(KeyboardType type);
    void setReadOnly(bool readOnly);
    void setMaxLength(int length);
    // One line by default; maxLines 0 lets a multi-line field grow.
    void setLines(int minLines, int maxLines);
    void setInputValidator(QValidator *validator); // one-line fields
    // The keyboard's "done" action on a multi-line field: Enter ends the
    // editing (the focus leaves the field) and adds no line break.
    void setDoneOnEnter(bool done) { m_doneOnEnter = done; }
    void setTextStyle(const TextStyle &style);

    void setValidator(FieldValidator validator);
    void setAutovalidateMode(AutovalidateMode mode);
    // The error line shown now (empty when none).
    QString shownError() const;
    bool hasError() const { return !shownError().isEmpty(); }

    QWidget *editor() const;

    // FormFieldHandle
    bool validate() override;
    void resetValidation() override;
    void setFormAutovalidateMode(AutovalidateMode mode) override;

signals:
    void textEdited(const QString &text);   // every edit by the user
    void submitted(const QString &text);    // the keyboard's action key
    void tapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build(bool multiLine);
    void onUserEdit();
    void refresh();
    void refreshSuffix();
    void updateMultiLineHeight();

    FieldDecoration m_decoration;
    bool m_doneOnEnter = false;
    FieldBox *m_box = nullptr;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    QLabel *m_prefixIcon = nullptr;
    QLabel *m_prefix = nullptr;
    QWidget *m_suffix = nullptr;
    QToolButton *m_suffixButton = nullptr;
    QToolButton *m_eye = nullptr;
    StyledText *m_below = nullptr;
    FieldValidator m_validator;
    std::optional<QString> m_checkError;
    std::optional<TextStyle> m_textStyle;
    AutovalidateMode m_mode = AutovalidateMode::Disabled;
    AutovalidateMode m_formMode = AutovalidateMode::Disabled;
    bool m_interacted = false;
    bool m_password = false;
    bool m_hidden = true;
    int m_minLines = 1;
    int m_maxLines = 1;
    int m_maxLength = 0;
    KeyboardType m_keyboard = KeyboardType::Text;
};
