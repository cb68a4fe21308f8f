/*
 * Edits a message template as plain text in a QPlainTextEdit while the model keeps the runs, their
 * styles and the HTML. Typing reaches onTextChanged, which hands the new text and the caret to the
 * model; toolbar actions go to the model first. Where the model adds text of its own, it returns
 * an Insertion that apply copies into the input, so that both hold the same text again.
 * refreshLook then brings buttons, highlighting and height in line with the model. m_applying
 * marks changes the editor makes to the input itself, which onTextChanged must not take for
 * typing.
 */
#include "app/ui_kit/widgets/template_rich_text_editor.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/core/app_base_theme.h"
#include "app/ui_kit/widgets/small_views.h"

#include "app/ui_kit/widgets/widget_style.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

using namespace widget_style;

// Draws the runs' styles over the plain text of the input without touching
// the document itself, so that styling never counts as an edit.
class TemplateRunHighlighter : public QSyntaxHighlighter
{
public:
    // The document becomes the parent and so owns the highlighter; Qt then calls highlightBlock
    // for the blocks an edit touches.
    TemplateRunHighlighter(QTextDocument *document, const TemplateRichTextModel &model)
        : QSyntaxHighlighter(document)
        , m_model(model)
    {
    }

protected:
    // Styles one block by intersecting it with the model's pieces. Both count positions over the
    // whole text, and a line break takes one position in the document as in the model. In
    // "Hi\nBob" the second block runs from 3 to 6; a piece with start 1 and length 4 covers 1 to
    // 5, so from is 3, to is 5, and setFormat gets offset 0 and length 2.
    void highlightBlock(const QString &text) override
    {
        const int blockStart = currentBlock().position();
        const int blockEnd = blockStart + int(text.size());
        for (const auto &piece : m_model.pieces()) {
            const int from = std::max(piece.start, blockStart);
            const int to = std::min(piece.start + piece.length, blockEnd);
            if (from >= to)
                continue;
            QTextCharFormat format;
            format.setForeground(kSlate900);
            format.setFontWeight(piece.bold ? 700 : 400);
            format.setFontItalic(piece.italic);
            format.setFontUnderline(piece.underline);
            format.setUnderlineColor(kSlate900);
            setFormat(from - blockStart, to - from, format);
        }
    }

private:
    // Held by reference: a pass reads the pieces as the model has them at that moment, so a change
    // in the model shows only after a rehighlight.
    const TemplateRichTextModel &m_model;
};

namespace {

enum class Glyph { Bold, Italic, Underline, List, Link };

// The picture of a toolbar button drawn as an icon (bold and italic are letters).
QString iconOf(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Underline: return QStringLiteral("underline");
    case Glyph::List: return QStringLiteral("list_numbers");
    case Glyph::Link: return QStringLiteral("link");
    case Glyph::Bold:
    case Glyph::Italic: break;
    }
    return {};
}

// Paints itself entirely, without the base class, so the checked state is the only one that looks
// different: blue ink on a faint blue ground.
class ToolbarButton : public QToolButton
{
public:
    ToolbarButton(Glyph glyph, const QString &tip, QWidget *parent)
        : QToolButton(parent)
        , m_glyph(glyph)
    {
        setFixedSize(36, 36);
        // The input keeps focus and caret when a button is pressed, so typing goes on at once in
        // the new style.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setToolTip(tip);
        setAccessibleName(tip);
        setCheckable(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = isChecked() ? kBrandBlue : kSlate600;
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(kBrandBlue, 0.12));
            p.drawRoundedRect(rect(), 6, 6);
        }
        const QRectF icon(8, 8, 20, 20);
        switch (m_glyph) {
        case Glyph::Bold:
            p.setPen(ink);
            p.setFont(uiFont(16, 800));
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("B"));
            break;
        case Glyph::Italic:
            p.setPen(ink);
            p.setFont(uiFont(16, 600, true));
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("i"));
            break;
        case Glyph::Underline:
        case Glyph::List:
        case Glyph::Link:
            app_icon::paint(p, icon, iconOf(m_glyph), ink);
            break;
        }
    }

private:
    Glyph m_glyph;
};

// The white box with its light border that holds toolbar and input.
void paintEditorFrame(QPainter &p, QWidget &frame)
{
    // A pen one pixel wide is centred on its path; the half-pixel inset lets the border fill whole
    // pixels instead of straddling two.
    const QRectF box = QRectF(frame.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 4, 4);
    // Toolbar band, its top corners following the box.
    if (const QWidget *toolbar = frame.findChild<QWidget *>(QStringLiteral("toolbar"))) {
        QPainterPath band;
        // The two shapes added below overlap; the default odd-even rule would leave a hole where
        // they do.
        band.setFillRule(Qt::WindingFill);
        // QRect::bottom() is the last row inside the toolbar, hence the + 1. A toolbar at y 1 with
        // height 48 has bottom 48, so the band ends at 49.
        const QRectF bandRect(box.left(), box.top(), box.width(), toolbar->geometry().bottom() + 1 - box.top());
        band.addRoundedRect(bandRect, 4, 4);
        // Starts below the rounded top corners and squares off the bottom ones, where the band
        // meets the input.
        band.addRect(bandRect.adjusted(0, 4, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(kToolbar);
        p.drawPath(band);
    }
}

} // namespace

TemplateRichTextEditor::TemplateRichTextEditor(const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_hintText(options.hintText)
    , m_minLines(std::max(1, options.minLines))
    , m_maxLines(options.maxLines)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new PaintedWidget(paintEditorFrame, this);
    outer->addWidget(frame);

    auto *column = new QVBoxLayout(frame);
    // One pixel on each side keeps the children off the border that the frame paints.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto *toolbar = new QWidget(frame);
    // paintEditorFrame looks the toolbar up by this name; without it the band is not painted.
    toolbar->setObjectName(QStringLiteral("toolbar"));
    auto *tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(12, 6, 12, 6);
    tools->setSpacing(4);
    m_bold = new ToolbarButton(Glyph::Bold, tr("Bold"), toolbar);
    m_italic = new ToolbarButton(Glyph::Italic, tr("Italic"), toolbar);
    m_underline = new ToolbarButton(Glyph::Underline, tr("Underline"), toolbar);
    m_list = new ToolbarButton(Glyph::List, tr("Numbered list"), toolbar);
    m_link = new ToolbarButton(Glyph::Link, tr("Link"), toolbar);
    for (auto *button : {m_bold, m_italic, m_underline, m_list, m_link})
        tools->addWidget(button);
    tools->addStretch();
    column->addWidget(toolbar);

    m_input = new QPlainTextEdit(frame);
    m_input->setFrameShape(QFrame::NoFrame);
    // The padding comes from the layout margins around the input instead, which updateHeight does
    // not have to count.
    m_input->document()->setDocumentMargin(0);
    m_input->setFont(uiFont(14));
    m_input->setBackgroundVisible(false);
    QPalette palette = m_input->palette();
    palette.setColor(QPalette::Text, kSlate900);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::PlaceholderText, kSlate400);
    m_input->setPalette(palette);
    m_input->installEventFilter(this);
    auto *inputBox = new QVBoxLayout;
    inputBox->setContentsMargins(16, 12, 16, 16);
    inputBox->addWidget(m_input);
    column->addLayout(inputBox);
    // Room beyond what the lines ask stays white under the input; the
    // toolbar keeps to the top of the box.
    column->addStretch();

    m_highlighter = new TemplateRunHighlighter(m_input->document(), m_model);
    // The editor is as tall as its lines ask, between the limits.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    toolbar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // The model reads the HTML first and returns the text to show, so input and model start out
    // equal. The signals are connected further down, after this text is in, and loading therefore
    // emits no changed().
    const QString text = m_model.load(options.initialHtml);
    m_applying = true;
    m_input->setPlainText(text);
    m_input->moveCursor(QTextCursor::End);
    m_applying = false;

    connect(m_input, &QPlainTextEdit::textChanged, this, &TemplateRichTextEditor::onTextChanged);
    connect(m_bold, &QToolButton::clicked, this, &TemplateRichTextEditor::toggleBold);
    connect(m_italic, &QToolButton::clicked, this, &TemplateRichTextEditor::toggleItalic);
    connect(m_underline, &QToolButton::clicked, this, &TemplateRichTextEditor::toggleUnderline);
    connect(m_list, &QToolButton::clicked, this, &TemplateRichTextEditor::toggleNumberedList);
    // pickLink returns a task, which the lambda drops; a QCoro task starts at once and runs on
    // without its handle.
    connect(m_link, &QToolButton::clicked, this, [this] { pickLink(); });

    refreshLook();
}

TemplateRichTextEditor::~TemplateRichTextEditor() = default;

QString TemplateRichTextEditor::plainText() const
{
    return m_input->toPlainText();
}

// With a selection this is its start, so a style or link applies from there on and an insertion
// goes in front of the selected text.
int TemplateRichTextEditor::caret() const
{
    return m_input->textCursor().selectionStart();
}

bool TemplateRichTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input && m_maxLines == 1 && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true; // a one-line input takes no line breaks
    }
    return QWidget::eventFilter(watched, event);
}

// Runs on each textChanged of the input. The signal also comes for mere formatting, so the text is
// compared before the model is asked.
void TemplateRichTextEditor::onTextChanged()
{
    if (m_applying)
        return;
    const QString text = m_input->toPlainText();
    if (text == m_model.text())
        return; // a change of looks only
    // The model may answer with the next list number. It is put into the input before changed()
    // goes out, so listeners get one signal with the number already in HTML and text.
    apply(m_model.textChanged(text, m_input->textCursor().position()));
    emit changed(m_model.htmlContent(), plainText());
}

// Copies what the model added into the input; the model's own text already contains it. Without an
// insertion only the look is refreshed.
void TemplateRichTextEditor::apply(const std::optional<TemplateRichTextModel::Insertion> &insertion)
{
    if (insertion) {
        m_applying = true;
        QTextCursor cursor(m_input->document());
        cursor.setPosition(insertion->position);
        cursor.insertText(insertion->text);
        // Setting a cursor without an anchor also drops any selection the input had.
        cursor.setPosition(insertion->caret);
        m_input->setTextCursor(cursor);
        m_applying = false;
    }
    refreshLook();
}

void TemplateRichTextEditor::toggle(TemplateRichTextModel::Style style)
{
    m_model.toggle(style, caret());
    refreshLook();
}

void TemplateRichTextEditor::toggleBold()
{
    toggle(TemplateRichTextModel::Style::Bold);
}

void TemplateRichTextEditor::toggleItalic()
{
    toggle(TemplateRichTextModel::Style::Italic);
}

void TemplateRichTextEditor::toggleUnderline()
{
    toggle(TemplateRichTextModel::Style::Underline);
}

// Switching the list on appends a number to the text and is reported as a change; switching it off
// returns no insertion, and apply then only refreshes the look.
void TemplateRichTextEditor::toggleNumberedList()
{
    const auto insertion = m_model.toggleNumberedList(caret());
    apply(insertion);
    if (insertion)
        emit changed(m_model.htmlContent(), plainText());
}

void TemplateRichTextEditor::setLink(const std::optional<QString> &link)
{
    m_model.setLink(link, caret());
    refreshLook();
}

void TemplateRichTextEditor::insertText(const QString &text)
{
    // The model is asked before the focus moves, with the caret as it stands. The focus is taken
    // back even when the text is empty and nothing gets inserted.
    const auto insertion = m_model.insertText(text, caret());
    // The press on whatever asked for the insertion (a variable chip) may
    // have moved the focus to a scrolling ancestor: the input takes it back,
    // so that the next keys go on after the inserted text.
    m_input->setFocus(Qt::OtherFocusReason);
    if (!insertion)
        return;
    apply(insertion);
    emit changed(m_model.htmlContent(), plainText());
}

// Waits for the dialog without blocking. An invalid result means dismissed, while a valid but
// empty one means that the link is to be removed, so the two must be told apart before the
// conversion to text.
QCoro::Task<> TemplateRichTextEditor::pickLink()
{
    // The editor may be destroyed while the dialog is open; the guarded pointer turns null then,
    // and no member may be touched after the wait.
    QPointer<TemplateRichTextEditor> self(this);
    auto *dialog = new TemplateLinkDialog(m_model.link().value_or(QString()));
    auto presenting = presentDialog(this, dialog, DialogLook{});
    const QVariant result = co_await presenting;
    if (!self || !result.isValid())
        co_return; // dismissed: the link stays as it was
    const QString address = result.toString().trimmed();
    setLink(address.isEmpty() ? std::nullopt : std::optional<QString>(address));
}

// setChecked does not emit clicked, so setting the buttons here does not run their toggle slots
// again.
void TemplateRichTextEditor::refreshLook()
{
    m_bold->setChecked(m_model.isBold());
    m_italic->setChecked(m_model.isItalic());
    m_underline->setChecked(m_model.isUnderline());
    m_list->setChecked(m_model.isNumbered());
    m_link->setChecked(m_model.link().has_value());
    m_input->setPlaceholderText(m_model.isNumbered() ? tr("1. First item\n2. Second item...") : m_hintText);
    // Rehighlighting makes the input emit textChanged although no character changed. The whole
    // document is redone because an edit shifts the pieces behind it, and Qt's own pass may have
    // run before the model knew of the edit.
    m_applying = true;
    m_highlighter->rehighlight();
    m_applying = false;
    updateHeight();
}

// Fixes the input's height from its line count. With minLines 2 and no upper limit, one line of
// text shows as 2 and five lines as 5; with maxLines 4 the five are cut to 4. The upper limit is
// applied last and wins if the two contradict each other.
void TemplateRichTextEditor::updateHeight()
{
    // The plain-text layout measures its height in lines.
    const int lines = int(std::ceil(m_input->document()->documentLayout()->documentSize().height()));
    int shown = std::max(lines, m_minLines);
    if (m_maxLines > 0)
        shown = std::min(shown, m_maxLines);
    m_input->setFixedHeight(shown * m_input->fontMetrics().lineSpacing() + 8);
}

TemplateLinkDialog::TemplateLinkDialog(const QString &current, QWidget *parent)
    : DialogContent(parent)
{
    setObjectName(QStringLiteral("insertLinkDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);

    auto *title = new QLabel(tr("Insert Link"), this);
    title->setFont(uiFont(18, 600));
    column->addWidget(title);

    m_input = new QLineEdit(current, this);
    m_input->setPlaceholderText(QStringLiteral("https://example.com"));
    m_input->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    m_input->setMinimumWidth(320);
    m_input->setFont(uiFont(14));
    app_icon::setIcon(m_input->addAction(QIcon(), QLineEdit::LeadingPosition), QStringLiteral("link"), 20, kHintGrey);
    column->addWidget(m_input);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *remove = new QPushButton(tr("Remove"), this);
    auto *ok = new QPushButton(tr("OK"), this);
    AppBaseTheme::markPrimary(ok);
    ok->setDefault(true);
    buttons->addWidget(remove);
    buttons->addWidget(ok);
    column->addLayout(buttons);

    // An empty text, not a dismissal: pickLink turns it into "no link".
    connect(remove, &QPushButton::clicked, this, [this] { finish(QString()); });
    connect(ok, &QPushButton::clicked, this, [this] { finish(m_input->text().trimmed()); });
    // Return in the input goes through the OK button, so both ways finish with the same trimmed
    // address.
    connect(m_input, &QLineEdit::returnPressed, ok, &QPushButton::click);
    // Focus given to the dialog lands in the address input.
    setFocusProxy(m_input);
}
