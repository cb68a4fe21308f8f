/*
 * Implements a form text field: an outlined box holding the editor with its prefix and suffix
 * parts, and a line below for the error or helper text. The editor is either a QLineEdit or a
 * QPlainTextEdit; build() swaps one for the other and carries the text over. Most setters only
 * store a value and call refresh(), which pushes the stored state into the child widgets. User
 * edits arrive in onUserEdit(), which validates if the field's or the form's mode asks for it and
 * then emits textEdited. The box paints from the field's own decoration through a pointer, so a
 * changed decoration needs just a repaint.
 */
#include "app/ui_kit/widgets/app_text_field.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/field_focus.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace widget_style;

// The outlined box around the input; it draws the outline for the field's
// state (enabled, focused, in error, disabled).
class FieldBox : public QWidget
{
public:
    explicit FieldBox(QWidget *parent)
        : QWidget(parent)
    {
    }

    // Borrowed from the field, which sets it right after creating the box. It must be set before
    // the first paint, since the painting code reads through it unchecked.
    const FieldDecoration *decoration = nullptr;
    bool focused = false;
    bool error = false;

    // An error wins over the disabled state, and that wins over focus, so a disabled field in
    // error still shows the error colour.
    QColor outlineColor() const
    {
        if (error)
            return decoration->errorColor;
        if (!isEnabled())
            return decoration->disabledBorderColor;
        return focused ? decoration->focusedBorderColor : decoration->enabledBorderColor;
    }

    // The error state does not affect the width: a focused field in error gets the thick line in
    // the error colour.
    qreal outlineWidth() const
    {
        return focused && isEnabled() ? decoration->focusedBorderWidth : 1.0;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = outlineWidth();
        const QRectF box = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        const qreal radius = scaledR(decoration->radius);
        p.setPen(QPen(outlineColor(), w));
        p.setBrush(decoration->filled ? QBrush(decoration->fillColor) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(box, radius, radius);
    }
};

FieldDecoration InputDecorations::textFieldDecoration(const QString &hint, const std::optional<QString> &errorText,
                                                      const QIcon &suffixIcon)
{
    FieldDecoration decoration;
    decoration.hintText = hint;
    decoration.hintStyle = AppTextStyle::text16StyleW400().withColor(kHintGrey);
    decoration.errorText = errorText;
    decoration.suffixIcon = suffixIcon;
    decoration.contentPadding = QMargins(16, 12, 16, 12);
    decoration.radius = 0;
    decoration.errorColor = kErrorRed;
    return decoration;
}

// Here hidden only picks the icon. Pressing it runs toggle, and the caller has to keep the state.
// Because this fills the suffix icon, refreshSuffix() leaves the field's built-in eye out.
FieldDecoration InputDecorations::passwordFieldDecoration(const QString &hint, bool hidden,
                                                          std::function<void()> toggle)
{
    FieldDecoration decoration = textFieldDecoration(hint);
    decoration.suffixIcon = eyeIcon(!hidden, kHintGrey);
    decoration.onSuffixPressed = std::move(toggle);
    return decoration;
}

QIcon InputDecorations::eyeIcon(bool crossedOut, const QColor &color)
{
    return app_icon::icon(crossedOut ? QStringLiteral("eye_off_line") : QStringLiteral("eye_line"), 20, color);
}

AppTextField::AppTextField(QWidget *parent)
    : AppTextField(QString(), parent)
{
}

AppTextField::AppTextField(const QString &hint, QWidget *parent)
    : QWidget(parent)
{
    // The hint has to be stored, and the box and the line below created, before build() runs,
    // because build() ends in refresh(), which uses them all.
    m_decoration.hintText = hint;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_box = new FieldBox(this);
    m_box->decoration = &m_decoration;
    column->addWidget(m_box);
    m_below = new StyledText(QString(), AppTextStyle::text12StyleW400(), this);
    m_below->setMaxLines(2);
    m_below->setOverflow(TextOverflow::Ellipsis);
    m_below->hide();
    column->addWidget(m_below);
    build(false);
}

// Replaces the editor with one of the requested kind. The old editor is deleted at once, so a
// pointer taken from editor() does not survive a switch. The prefix, suffix and eye widgets are
// made on the first call and reused afterwards.
void AppTextField::build(bool multiLine)
{
    // The text is read before the old editor goes. On the first call there is no editor yet.
    const QString current = m_line || m_multi ? text() : QString();
    // A widget can have only one layout, so the old one goes before the new row is made. Deleting
    // a layout leaves its widgets alive as children of the box.
    delete m_box->layout();
    delete m_line;
    delete m_multi;
    // Cleared because text() and editor() choose the current editor by testing these pointers.
    m_line = nullptr;
    m_multi = nullptr;
    if (!m_prefixIcon) {
        m_prefixIcon = new QLabel(m_box);
        m_prefixIcon->hide();
        m_prefix = new QLabel(m_box);
        m_prefix->hide();
        m_suffixButton = new QToolButton(m_box);
        m_suffixButton->setAutoRaise(true);
        m_suffixButton->setIconSize(QSize(20, 20));
        m_suffixButton->hide();
        connect(m_suffixButton, &QToolButton::clicked, this, [this] {
            // A copy: the action may replace the decoration it came from.
            const auto action = m_decoration.onSuffixPressed;
            if (action)
                action();
        });
        m_eye = new QToolButton(m_box);
        m_eye->setObjectName(QStringLiteral("eyeButton"));
        m_eye->setAutoRaise(true);
        m_eye->setCursor(Qt::PointingHandCursor);
        m_eye->setIconSize(QSize(qRound(scaledR(20)), qRound(scaledR(20))));
        // Without focus of its own, the eye can be clicked while the cursor stays in the input.
        m_eye->setFocusPolicy(Qt::NoFocus);
        m_eye->hide();
        connect(m_eye, &QToolButton::clicked, this, [this] {
            // The refresh applies the new state to both the echo mode and the eye's icon.
            m_hidden = !m_hidden;
            refresh();
        });
    }

    auto *row = new QHBoxLayout(m_box);
    row->setSpacing(8);
    row->addWidget(m_prefixIcon);
    row->addWidget(m_prefix);
    QWidget *input = nullptr;
    if (multiLine) {
        m_multi = new QPlainTextEdit(m_box);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->document()->setDocumentMargin(0);
        m_multi->setBackgroundVisible(false);
        m_multi->viewport()->setAutoFillBackground(false);
        // Filled before the signal is connected, so carrying the text over does not count as a
        // user edit.
        m_multi->setPlainText(current);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            // The limit is kept by cutting the end: with a limit of 10, a text of 14 characters
            // loses positions 10 to 14. Typing in the middle of a full text therefore drops its
            // last character.
            if (m_maxLength > 0 && m_multi->toPlainText().size() > m_maxLength) {
                QTextCursor cursor = m_multi->textCursor();
                cursor.movePosition(QTextCursor::End);
                cursor.setPosition(m_maxLength, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                return; // the trimmed text raises its own change
            }
            updateMultiLineHeight();
            onUserEdit();
        });
        input = m_multi;
    } else {
        m_line = new QLineEdit(current, m_box);
        m_line->setFrame(false);
        m_line->setAttribute(Qt::WA_MacShowFocusRect, false);
        if (m_maxLength > 0)
            m_line->setMaxLength(m_maxLength);
        // textEdited, unlike textChanged, stays silent on setText(), so only the user's typing
        // reaches onUserEdit().
        connect(m_line, &QLineEdit::textEdited, this, [this] { onUserEdit(); });
        connect(m_line, &QLineEdit::returnPressed, this, [this] { emit submitted(text()); });
        input = m_line;
    }
    input->setObjectName(QStringLiteral("input"));
    input->installEventFilter(this);
    QPalette palette = input->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Highlight, withOpacity(kBrandBlue, 0.3));
    input->setPalette(palette);
    row->addWidget(input, 1);
    row->addWidget(m_suffixButton);
    if (m_suffix)
        row->addWidget(m_suffix);
    // The eye must stay the last item, because setSuffixWidget() places its widget by counting
    // back from the end.
    row->addWidget(m_eye);
    focusInputOnClick(m_box, input);
    // Focus given to the field as a whole goes to the editor.
    setFocusProxy(input);
    refresh();
}

QWidget *AppTextField::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : m_multi;
}

QString AppTextField::text() const
{
    if (m_line)
        return m_line->text();
    return m_multi ? m_multi->toPlainText() : QString();
}

void AppTextField::setText(const QString &text)
{
    if (m_line) {
        m_line->setText(text);
    } else if (m_multi) {
        // The editor's signals are blocked so that text set by the program is not taken for an
        // edit. That also silences the handler that adjusts the height, so the height is updated
        // by hand.
        const QSignalBlocker blocker(m_multi);
        m_multi->setPlainText(text);
        updateMultiLineHeight();
    }
    if (m_mode == AutovalidateMode::Always)
        validate();
}

// Replaces the whole decoration, including hint, helper, error, prefix text, colours and padding
// set earlier through the single setters. The box's pointer stays valid because the member is
// assigned in place.
void AppTextField::setDecoration(const FieldDecoration &decoration)
{
    m_decoration = decoration;
    refresh();
}

void AppTextField::setHintText(const QString &hint)
{
    m_decoration.hintText = hint;
    refresh();
}

void AppTextField::setHelperText(const QString &text)
{
    m_decoration.helperText = text;
    refresh();
}

// This error is kept apart from the validator's and shown before it. Passing nothing or an empty
// text lets the validator's error show again.
void AppTextField::setErrorText(const std::optional<QString> &error)
{
    m_decoration.errorText = error;
    refresh();
}

void AppTextField::setPrefixText(const QString &text)
{
    m_decoration.prefixText = text;
    refresh();
}

void AppTextField::setFillColor(const QColor &color)
{
    m_decoration.fillColor = color;
    refresh();
}

void AppTextField::setRadius(qreal radius)
{
    m_decoration.radius = radius;
    refresh();
}

// A height of zero or less gives the box back to its layout. setFixedHeight() sets both the
// minimum and the maximum, so both are undone.
void AppTextField::setBoxHeight(int height)
{
    if (height > 0)
        m_box->setFixedHeight(height);
    else {
        m_box->setMinimumHeight(0);
        m_box->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void AppTextField::setContentPadding(const QMargins &padding)
{
    m_decoration.contentPadding = padding;
    refresh();
}

void AppTextField::setBorderColors(const QColor &enabled, const QColor &focused)
{
    m_decoration.enabledBorderColor = enabled;
    m_decoration.focusedBorderColor = focused;
    refresh();
}

// The field takes the widget over: it becomes a child of the box and is deleted on the next call,
// so pass a new widget each time, or null to remove the current one.
void AppTextField::setSuffixWidget(QWidget *suffix)
{
    delete m_suffix;
    m_suffix = suffix;
    if (suffix) {
        suffix->setParent(m_box);
        // The place just before the eye. With the prefix icon, prefix, input, suffix button and
        // eye in the row the count is 5, so the widget goes in at index 4.
        static_cast<QHBoxLayout *>(m_box->layout())->insertWidget(m_box->layout()->count() - 1, suffix);
    }
    refresh();
}

void AppTextField::setPassword(bool password)
{
    // Stored before setLines() is called, because setLines() reads it to hold the maximum at one
    // line. Each call also hides the text again, even if the user had revealed it.
    m_password = password;
    m_hidden = true;
    if (password && m_multi)
        setLines(1, 1); // password fields have exactly one line
    refresh();
}

void AppTextField::setKeyboardType(KeyboardType type)
{
    m_keyboard = type;
    // A maximum of 0 means no upper limit, so the field changes to the multi-line editor and grows
    // with its text.
    if (type == KeyboardType::Multiline && m_line)
        setLines(m_minLines, 0);
    refresh();
}

void AppTextField::setReadOnly(bool readOnly)
{
    if (m_line)
        m_line->setReadOnly(readOnly);
    if (m_multi)
        m_multi->setReadOnly(readOnly);
}

void AppTextField::setMaxLength(int length)
{
    // Zero or less means no limit. For a single line that restores QLineEdit's own default of
    // 32767; the multi-line editor reads the stored value at its next change.
    m_maxLength = std::max(0, length);
    if (m_line)
        m_line->setMaxLength(m_maxLength > 0 ? m_maxLength : 32767);
}

// Chooses the editor from the line counts: (1, 1) gives a single line, while (1, 0) and (2, 4)
// give the multi-line editor.
void AppTextField::setLines(int minLines, int maxLines)
{
    m_minLines = std::max(1, minLines);
    m_maxLines = m_password ? 1 : std::max(0, maxLines);
    const bool multi = m_maxLines != 1 || m_minLines > 1;
    // Rebuilding only when the kind changes keeps the editor, its cursor and its focus when just
    // the counts differ.
    if (multi != bool(m_multi))
        build(multi);
    updateMultiLineHeight();
}

void AppTextField::setInputValidator(QValidator *validator)
{
    // QLineEdit does not take ownership, so the validator has to be kept alive elsewhere.
    if (m_line)
        m_line->setValidator(validator);
}

void AppTextField::setTextStyle(const TextStyle &style)
{
    m_textStyle = style;
    refresh();
}

// Setting a validator does not run it; an error already found stays until the next validate() or
// resetValidation().
void AppTextField::setValidator(FieldValidator validator)
{
    m_validator = std::move(validator);
}

void AppTextField::setAutovalidateMode(AutovalidateMode mode)
{
    m_mode = mode;
    if (mode == AutovalidateMode::Always)
        validate();
}

// Only stored, so even the Always mode takes effect here at the next edit, unlike the field's own
// mode.
void AppTextField::setFormAutovalidateMode(AutovalidateMode mode)
{
    m_formMode = mode;
}

QString AppTextField::shownError() const
{
    if (m_decoration.errorText && !m_decoration.errorText->isEmpty())
        return *m_decoration.errorText;
    return m_checkError.value_or(QString());
}

// Runs the validator on the current text and shows the outcome. No validator, no result or an
// empty message all count as passing. The return value covers this check alone: an error given
// through setErrorText() stays visible without making it false.
bool AppTextField::validate()
{
    m_checkError = m_validator ? m_validator(text()) : std::nullopt;
    if (m_checkError && m_checkError->isEmpty())
        m_checkError.reset();
    refresh();
    return !m_checkError.has_value();
}

// Clears only what the validator found; an error text in the decoration remains.
void AppTextField::resetValidation()
{
    m_checkError.reset();
    m_interacted = false;
    refresh();
}

void AppTextField::onUserEdit()
{
    m_interacted = true;
    // The stricter setting wins: it is enough that either the field or its form asks for checking.
    const bool check = m_mode == AutovalidateMode::Always || m_formMode == AutovalidateMode::Always
                       || m_mode == AutovalidateMode::OnUserInteraction
                       || m_formMode == AutovalidateMode::OnUserInteraction;
    // Checked before the signal goes out, so a listener that asks for shownError() gets the answer
    // for the new text.
    if (check)
        validate();
    emit textEdited(text());
}

bool AppTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor()) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            m_box->focused = event->type() == QEvent::FocusIn;
            m_box->update();
            break;
        case QEvent::MouseButtonPress:
            emit tapped();
            break;
        case QEvent::KeyPress:
            // The single-line editor reports Enter through returnPressed, so only the multi-line
            // one is handled here. Modifiers are not looked at, so Shift+Enter submits too.
            if (m_multi && (m_maxLines == 1 || m_doneOnEnter)) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    // Focus is dropped first, so the field has already lost it when submitted is
                    // emitted.
                    if (m_doneOnEnter)
                        editor()->clearFocus();
                    emit submitted(text());
                    // Swallows the key; otherwise the editor would insert a line break.
                    return true;
                }
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AppTextField::changeEvent(QEvent *event)
{
    // The outline's colour and width depend on the enabled state, so the box has to be repainted.
    if (event->type() == QEvent::EnabledChange)
        m_box->update();
    QWidget::changeEvent(event);
}

// Brings the child widgets in line with the stored state. It reads everything afresh, so it can be
// called after any change, but it needs an editor, a box layout and the line below in place.
void AppTextField::refresh()
{
    const QMargins padding(qRound(scaledW(m_decoration.contentPadding.left())),
                           qRound(scaledH(m_decoration.contentPadding.top())),
                           qRound(scaledW(m_decoration.contentPadding.right())),
                           qRound(scaledH(m_decoration.contentPadding.bottom())));
    m_box->layout()->setContentsMargins(padding);

    const TextStyle typed = m_textStyle.value_or(AppTextStyle::text16StyleW400().withColor(kInk));
    const TextStyle hint = m_decoration.hintStyle.value_or(AppTextStyle::text16StyleW400().withColor(kHintGrey));
    if (QWidget *input = editor()) {
        typed.applyTo(input);
        // Read after applyTo(), so whatever the style put into the palette is kept and only these
        // two colours are replaced.
        QPalette palette = input->palette();
        palette.setColor(QPalette::PlaceholderText, hint.color);
        palette.setColor(QPalette::Base, Qt::transparent);
        input->setPalette(palette);
    }
    if (m_line) {
        m_line->setPlaceholderText(m_decoration.hintText);
        m_line->setEchoMode(m_password && m_hidden ? QLineEdit::Password : QLineEdit::Normal);
        Qt::InputMethodHints hints = Qt::ImhNone;
        if (m_password)
            hints |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
        switch (m_keyboard) {
        case KeyboardType::Number: hints |= Qt::ImhFormattedNumbersOnly; break;
        case KeyboardType::Phone: hints |= Qt::ImhDialableCharactersOnly; break;
        case KeyboardType::Email: hints |= Qt::ImhEmailCharactersOnly; break;
        case KeyboardType::Url: hints |= Qt::ImhUrlCharactersOnly; break;
        // Names get no hint, which leaves automatic capitals on; the default case turns them off.
        case KeyboardType::Name: break;
        default: hints |= Qt::ImhNoAutoUppercase; break;
        }
        m_line->setInputMethodHints(hints);
    }
    if (m_multi)
        m_multi->setPlaceholderText(m_decoration.hintText);

    m_prefix->setText(m_decoration.prefixText);
    m_decoration.prefixStyle.value_or(AppTextStyle::text14StyleW500()).applyTo(m_prefix);
    m_prefix->setVisible(!m_decoration.prefixText.isEmpty());
    m_prefixIcon->setPixmap(m_decoration.prefixIcon.pixmap(20, 20));
    m_prefixIcon->setVisible(!m_decoration.prefixIcon.isNull());
    app_icon::nameShown(m_prefixIcon, m_decoration.prefixIcon);
    refreshSuffix();

    // The error and the helper text share one line, and the error takes the helper's place while
    // there is one.
    const QString error = shownError();
    m_box->error = !error.isEmpty();
    if (!error.isEmpty()) {
        m_below->setText(error);
        m_below->setTextStyle(AppTextStyle::text12StyleW400()
                                  .withColor(m_decoration.errorColor)
                                  .withSize(scaledSp(m_decoration.errorFontSize)));
    } else {
        m_below->setText(m_decoration.helperText);
        m_below->setTextStyle(AppTextStyle::text12StyleW400().withColor(kHintGrey));
    }
    // Hidden when empty, so the column gives it no height and no spacing.
    m_below->setVisible(!m_below->text().isEmpty());
    m_box->update();
}

void AppTextField::refreshSuffix()
{
    // In password mode a suffix of the field's own replaces the eye, so such
    // a field cannot be revealed.
    const bool ownSuffix = m_suffix || !m_decoration.suffixIcon.isNull();
    m_eye->setVisible(m_password && !ownSuffix);
    const QIcon eye = InputDecorations::eyeIcon(m_hidden, kHintGrey);
    m_eye->setIcon(eye);
    app_icon::nameShown(m_eye, eye);
    m_eye->setToolTip(m_hidden ? tr("Show") : tr("Hide"));
    m_suffixButton->setIcon(m_decoration.suffixIcon);
    app_icon::nameShown(m_suffixButton, m_decoration.suffixIcon);
    m_suffixButton->setVisible(!m_decoration.suffixIcon.isNull());
    // Without an action the button is just a picture. Being disabled, it shows the icon's disabled
    // look, which is the faded one for icons made by app_icon::icon.
    m_suffixButton->setEnabled(bool(m_decoration.onSuffixPressed));
}

void AppTextField::updateMultiLineHeight()
{
    if (!m_multi)
        return;
    // For a QPlainTextEdit the document layout gives its height in lines, not pixels, and wrapped
    // lines count.
    const int lines = int(std::ceil(m_multi->document()->documentLayout()->documentSize().height()));
    // The minimum is applied first, so the maximum wins if they conflict. With limits 3 and 5, two
    // lines show as 3 and seven as 5; at a line spacing of 20 the latter makes 5 * 20 + 8 = 108
    // pixels.
    int shown = std::max(lines, m_minLines);
    if (m_maxLines > 0)
        shown = std::min(shown, m_maxLines);
    m_multi->setFixedHeight(shown * m_multi->fontMetrics().lineSpacing() + 8);
}
