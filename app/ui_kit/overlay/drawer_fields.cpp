/*
 * Provides the labels and input boxes of a drawer form. The text field wraps a one-line or a
 * multi-line editor in a frame with an error line beneath it; an edit by the user goes through
 * onEdited, which may validate before it reports the edit, while setText reports only the change
 * of text. The date field paints itself, opens a picker in a coroutine and passes the chosen day
 * to a callback. It does not change its own text, so its owner has to set that.
 */
#include "app/ui_kit/overlay/drawer_fields.h"

#include "app/ui_kit/overlay/drawer_input_frame.h"
#include "app/ui_kit/overlay/overlay_icons.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace widget_style;

namespace {

constexpr int kFieldHeight = 44;
constexpr int kPadding = 12;

Qt::InputMethodHints hintsFor(AppTextField::KeyboardType keyboard)
{
    using K = AppTextField::KeyboardType;
    switch (keyboard) {
    case K::Number: return Qt::ImhFormattedNumbersOnly;
    case K::Phone: return Qt::ImhDialableCharactersOnly;
    case K::Email: return Qt::ImhEmailCharactersOnly;
    case K::Url: return Qt::ImhUrlCharactersOnly;
    // Listed without hints of their own, so the input method treats them as ordinary text.
    case K::Text:
    case K::Multiline:
    case K::Name: break;
    }
    return Qt::ImhNone;
}

} // namespace

// ---- DrawerFieldLabel ------------------------------------------------------

DrawerFieldLabel::DrawerFieldLabel(const QString &text, bool required, QWidget *parent)
    : QLabel(parent)
    , m_caption(text)
    , m_required(required)
{
    // The caption is passed as HTML, so the format is fixed and not left to Qt's detection.
    setTextFormat(Qt::RichText);
    setFont(uiFont(13, 500));
    setText(requiredCaptionHtml(text, required));
    setContentsMargins(0, 0, 0, 8);
    // Plain text for screen readers, since the label's own text is markup.
    setAccessibleName(required ? text + QStringLiteral(" *") : text);
}

// ---- DrawerSectionTitle ----------------------------------------------------

DrawerSectionTitle::DrawerSectionTitle(const QString &title, QWidget *parent)
    : QLabel(title, parent)
{
    // Keeps a title that contains markup characters from being read as rich text.
    setTextFormat(Qt::PlainText);
    setFont(uiFont(14, 700));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, kInk);
    setPalette(palette);
    setContentsMargins(0, 4, 0, 12);
}

// ---- DrawerTextField -------------------------------------------------------

DrawerTextField::DrawerTextField(const QString &hint, KeyboardType keyboard, FieldValidator validator, int lines,
                                 QWidget *parent)
    : QWidget(parent)
    , m_validator(std::move(validator))
{
    // Zero and negative counts mean one line. The count decides which editor exists; the other
    // methods tell the two apart by whether m_line is set.
    const int lineCount = std::max(1, lines);
    QWidget *editor = nullptr;
    if (lineCount == 1) {
        m_line = new QLineEdit;
        m_line->setFrame(false);
        // Drawn inside its own frame: disabled, the frame's grey shows through
        // (the theme's rule for framed inputs).
        m_line->setProperty("framedInput", true);
        m_line->setPlaceholderText(hint);
        m_line->setInputMethodHints(hintsFor(keyboard));
        // QLineEdit sends textEdited for the user's edits only, so setText does not reach onEdited
        // here.
        connect(m_line, &QLineEdit::textEdited, this, [this] { onEdited(); });
        connect(m_line, &QLineEdit::textChanged, this, &DrawerTextField::textChanged);
        editor = m_line;
    } else {
        m_multi = new QPlainTextEdit;
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setPlaceholderText(hint);
        // Tab moves on to the next field instead of putting a tab into the text.
        m_multi->setTabChangesFocus(true);
        // QTextDocument brings a margin of its own, which would add to the frame's padding and
        // upset the height worked out below.
        m_multi->document()->setDocumentMargin(0);
        m_multi->setInputMethodHints(hintsFor(keyboard));
        // QPlainTextEdit has a single signal for edits by the user and by code. The flag that
        // setText raises tells them apart; textChanged goes out in both cases.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_settingText)
                onEdited();
            emit textChanged(text());
        });
        editor = m_multi;
    }
    applyDrawerEditorLook(editor);

    const QMargins padding = m_line ? QMargins(kPadding, 0, kPadding, 0) : QMargins(kPadding, kPadding, kPadding, kPadding);
    m_frame = new DrawerInputFrame(editor, padding, this);
    if (m_line) {
        m_frame->setMinimumHeight(kFieldHeight);
    } else {
        const int textHeight = QFontMetrics(editor->font()).lineSpacing() * lineCount;
        // Fixed, so longer text scrolls inside the box. Three lines with a spacing of 18 give 54 +
        // 24 + 2 = 80.
        m_frame->setFixedHeight(textHeight + 2 * kPadding + 2);
    }

    m_error = new QLabel(this);
    m_error->setFont(uiFont(11.5));
    m_error->setWordWrap(true);
    QPalette palette = m_error->palette();
    palette.setColor(QPalette::WindowText, kDropdownRed);
    m_error->setPalette(palette);
    m_error->setContentsMargins(2, 0, 0, 0);
    // A hidden widget takes no room in the layout, so the field grows only when an error is shown.
    m_error->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_frame);
    layout->addWidget(m_error);
    // Giving focus to the field puts the cursor in the editor.
    setFocusProxy(editor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString DrawerTextField::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void DrawerTextField::setText(const QString &text)
{
    // Stays true while the editor sends its change signal, which happens inside the call below,
    // and returns to its former value when the method ends.
    const QScopedValueRollback setting(m_settingText, true);
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
}

QString DrawerTextField::hint() const
{
    return m_line ? m_line->placeholderText() : m_multi->placeholderText();
}

QWidget *DrawerTextField::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : m_multi;
}

QString DrawerTextField::shownError() const
{
    // Asks isHidden and not isVisible, because a label whose window is not on screen yet is not
    // visible either, though its error is already set.
    return m_error->isHidden() ? QString() : m_error->text();
}

void DrawerTextField::showError(const std::optional<QString> &error)
{
    // No error and an empty message look the same: no text, no room taken and a normal frame.
    const bool shown = error.has_value() && !error->isEmpty();
    m_error->setText(shown ? *error : QString());
    m_error->setVisible(shown);
    m_frame->setError(shown);
}

bool DrawerTextField::validate()
{
    // Without a validator there is no error, so the field passes. The result is also displayed, so
    // calling this changes what the user sees.
    const std::optional<QString> error = m_validator ? m_validator(text()) : std::nullopt;
    showError(error);
    return !error.has_value();
}

void DrawerTextField::resetValidation()
{
    showError(std::nullopt);
}

void DrawerTextField::onEdited()
{
    m_edited = true;
    // Done before textEdited is sent, so its receivers find the error state up to date. In the
    // other modes an edit leaves a shown error as it is until validate() or resetValidation() is
    // called.
    if (m_mode == AutovalidateMode::Always || m_mode == AutovalidateMode::OnUserInteraction)
        validate();
    emit textEdited(text());
}

// ---- DrawerDateField -------------------------------------------------------

DrawerDateField::DrawerDateField(const QString &displayText, const QString &placeholder, QDate initialDate,
                                 QDate firstDate, QDate lastDate, std::function<void(QDate)> onPicked,
                                 QWidget *parent)
    : QWidget(parent)
    , m_display(displayText)
    , m_placeholder(placeholder)
    , m_initial(initialDate)
    , m_first(firstDate)
    , m_last(lastDate)
    , m_onPicked(std::move(onPicked))
{
    setFixedHeight(kFieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(placeholder);
}

void DrawerDateField::setDisplayText(const QString &text)
{
    m_display = text;
    update();
}

void DrawerDateField::setInitialDate(QDate date)
{
    // Nothing drawn depends on the dates, so no repaint is needed; they are read when the picker
    // opens.
    m_initial = date;
}

void DrawerDateField::setFirstDate(QDate date)
{
    m_first = date;
}

void DrawerDateField::setError(bool error)
{
    if (m_error == error)
        return;
    m_error = error;
    update();
}

QString DrawerDateField::shownText() const
{
    return showsPlaceholder() ? m_placeholder : m_display;
}

QSize DrawerDateField::sizeHint() const
{
    return {200, kFieldHeight};
}

void DrawerDateField::pick()
{
    // One picker at a time, however often the box is clicked.
    if (m_picking)
        return;
    // Set before the coroutine starts, as it runs at once up to its first wait.
    m_picking = true;
    // The field is passed as a parameter, which lives in the coroutine's frame. A capture would
    // live in the temporary lambda, which is gone once this statement ends, while the picker is
    // still open. The returned task is dropped; the coroutine carries on without it.
    [](QPointer<DrawerDateField> self) -> QCoro::Task<void> {
        const std::optional<QDate> day
            = co_await PlatformPickers::pickDate(self, self->m_first, self->m_initial, self->m_last);
        // The field may have been deleted while the picker was open. The QPointer is null then,
        // and no member may be touched.
        if (!self)
            co_return;
        // Cleared before the callback, so that the callback can open the picker again, and also
        // when no day was chosen.
        self->m_picking = false;
        if (day && self->m_onPicked)
            self->m_onPicked(*day);
    }(this);
}

void DrawerDateField::mouseReleaseEvent(QMouseEvent *event)
{
    // As with a button, moving off the box before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        pick();
    QWidget::mouseReleaseEvent(event);
}

void DrawerDateField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pick();
        return;
    }
    // QWidget ignores the keys it does not use, so they travel on to the parent.
    QWidget::keyPressEvent(event);
}

void DrawerDateField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal outline = m_error ? 1.4 : 1.0;
    p.setPen(QPen(m_error ? kDropdownRed : kDrawerOutlineGrey, outline));
    p.setBrush(Qt::white);
    // Half the outline's width inwards, so that the thicker error outline stays inside the widget
    // too.
    p.drawRoundedRect(QRectF(rect()).adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2), DrawerBorder::kRadius,
                      DrawerBorder::kRadius);

    const QRect iconBox(width() - kPadding - 16, (height() - 16) / 2, 16, 16);
    overlay_icons::paint(p, iconBox, overlay_icons::Glyph::Calendar, kHintGrey);

    // In a box 200 wide the icon starts at 172 and the text runs from 12 to 164, which leaves a
    // gap of 8.
    const QRect textBox(kPadding, 0, iconBox.left() - 8 - kPadding, height());
    p.setFont(uiFont(13));
    p.setPen(showsPlaceholder() ? kHintGrey : kInk);
    // Measured with the painter's font, so the font has to be set first.
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(p.font()).elidedText(shownText(), Qt::ElideRight, textBox.width()));
}
