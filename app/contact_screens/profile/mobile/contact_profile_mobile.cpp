/*
 * Builds the note composer of the activity log and registers the routes of the contact pages. The
 * formatted note lives in m_runs and the text field mirrors it: typing reaches m_runs through
 * textChanged, tool clicks through toggle() or pickLink(). After either, refresh() brings the
 * buttons, the drawn formatting and the add button in line with m_runs. m_syncing marks changes
 * the card itself makes to the field, so that they are not taken for typing. submit() sends the
 * HTML built from m_runs and empties the card once the note is stored.
 */
#include "app/contact_screens/profile/mobile/contact_profile_mobile.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/contact_screens/profile/mobile/contact_profile_screen.h"

#include "app/contact_screens/profile/contact_profile_columns.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/core/app_pages.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/ui_kit/widgets/template_rich_text_editor.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSyntaxHighlighter>
#include <QTextCursor>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;
using namespace lead_profile;

namespace {

// The note's tools: a letter, or the icon a tool shows in its place.
struct NoteTool
{
    // The key that ties a tool together: it ends the button's object name ("noteTool_bold"), and
    // toggle() and refresh() compare against the same strings. A tool renamed here alone would
    // stop reacting.
    QString name;
    QString letter;
    QString icon;
};
const QList<NoteTool> kMobileNoteTools{{u"bold"_s, u"B"_s, {}},
                                       {u"italic"_s, u"i"_s, {}},
                                       {u"underline"_s, {}, u"underline"_s},
                                       {u"numbered"_s, {}, u"list_numbers"_s},
                                       {u"link"_s, {}, u"link"_s}};

// Draws the note's runs as they are typed: each run in its own weight,
// slant and underline, the text after them in the current formatting.
// Links and list numbers are not drawn apart.
class NoteRunsHighlighter : public QSyntaxHighlighter
{
public:
    // Holds a reference, not a copy, so it sees the card's current runs. Nothing tells it when
    // they change, hence the explicit rehighlight() in refresh().
    NoteRunsHighlighter(QTextDocument *document, const NoteRuns &runs) : QSyntaxHighlighter(document), m_runs(runs) {}

protected:
    void highlightBlock(const QString &text) override
    {
        // Qt asks for one paragraph at a time, while the runs count positions over the whole note,
        // so a run is cut to the paragraph and shifted to its start. In "ab\ncd" the second
        // paragraph covers 3 to 5; a run at 1 of length 4 is cut to 3..5 and set as format 0,
        // length 2.
        const int blockStart = currentBlock().position();
        const int blockEnd = blockStart + int(text.size());
        const auto paint = [&](int start, int length, bool bold, bool italic, bool underline) {
            const int from = std::max(start, blockStart);
            const int to = std::min(start + length, blockEnd);
            if (from >= to)
                return;
            QTextCharFormat format;
            format.setForeground(QColor(0x1E, 0x29, 0x3B));
            format.setFontWeight(bold ? 700 : 400);
            format.setFontItalic(italic);
            format.setFontUnderline(underline);
            setFormat(from - blockStart, to - from, format);
        };
        int start = 0;
        for (const NoteSegment &run : m_runs.runs()) {
            paint(start, int(run.text.size()), run.bold, run.italic, run.underline);
            start += int(run.text.size());
        }
        // The length is deliberately too large: the whole document's count reaches past the end
        // from whatever start, and paint() cuts it back to the paragraph.
        paint(m_runs.committedLength(), int(document()->characterCount()), m_runs.bold(), m_runs.italic(),
              m_runs.underline());
    }

private:
    const NoteRuns &m_runs;
};

} // namespace

// ---------------------------------------------------------------- composer

AddNoteCard::AddNoteCard(qint64 contactId, QWidget *parent) : QWidget(parent), m_contactId(contactId)
{
    setObjectName(u"addNoteCard"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *box = new QFrame;
    box->setObjectName(u"addNoteBox"_s);
    box->setStyleSheet(u"QFrame#addNoteBox { background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    auto *tools = new QHBoxLayout;
    tools->setSpacing(4);
    for (const auto &[name, letter, icon] : kMobileNoteTools) {
        auto *button = new QPushButton(platform::mnemonicSafe(letter));
        button->setObjectName(u"noteTool_"_s + name);
        button->setProperty("toolIcon", icon);
        button->setFixedSize(36, 36);
        button->setCheckable(true);
        const QString tool = name;
        connect(button, &QPushButton::clicked, this, [this, tool] {
            if (tool == u"link"_s) {
                // The task is dropped rather than awaited: a QCoro task starts at once and runs on
                // without its handle, so this handler returns while the dialog is still open.
                [[maybe_unused]] auto picking = pickLink();
                refresh(); // the button shows the link's state, not its click
                return;
            }
            toggle(tool);
        });
        tools->addWidget(button);
    }
    tools->addStretch(1);
    column->addLayout(tools);
    m_editor = new QPlainTextEdit;
    m_editor->setObjectName(u"noteField"_s);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setMinimumHeight(4 * 20);
    m_editor->setMaximumHeight(8 * 20);
    m_highlighter = new NoteRunsHighlighter(m_editor->document(), m_runs);
    // m_runs may answer with a text other than the typed one. The field then takes that text over,
    // so that the positions of the runs and of the field keep matching.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (m_syncing)
            return;
        const QString typed = m_editor->toPlainText();
        const QString wanted = m_runs.setText(typed);
        if (wanted != typed)
            setFieldText(wanted);
        refresh();
    });
    column->addWidget(m_editor);
    outer->addWidget(box);
    m_add = new QPushButton(u"Add note"_s);
    m_add->setObjectName(u"addNote"_s);
    m_add->setFixedSize(80, 35);
    // Little side padding: the label stands whole inside the 80 units.
    m_add->setStyleSheet(u"QPushButton { background: #2196F3; color: white; border: none; border-radius: 6px;"
                         " padding: 0px 2px; font-weight: 600; }"
                         " QPushButton:disabled { background: #90CAF9; }"_s);
    connect(m_add, &QPushButton::clicked, this, [this] { submit(); });
    outer->addWidget(m_add, 0, Qt::AlignRight);
    // Has to come last: refresh() uses the tool buttons, the editor, the highlighter and the add
    // button.
    refresh();
}

QPushButton *AddNoteCard::toolButton(const QString &name) const
{
    return findChild<QPushButton *>(u"noteTool_"_s + name);
}

// Replaces the field's text without feeding it back into m_runs. setPlainText() leaves the cursor
// at the start, so it is moved to the end for typing to go on there.
void AddNoteCard::setFieldText(const QString &text)
{
    m_syncing = true;
    m_editor->setPlainText(text);
    m_editor->moveCursor(QTextCursor::End);
    m_syncing = false;
}

// Bold, italic and underline change the formatting state, while the numbered list rewrites the
// text itself, which the field must then show. "link" is not handled here but by pickLink();
// another name merely redraws.
void AddNoteCard::toggle(const QString &name)
{
    if (name == u"bold"_s)
        m_runs.toggleBold();
    else if (name == u"italic"_s)
        m_runs.toggleItalic();
    else if (name == u"underline"_s)
        m_runs.toggleUnderline();
    else if (name == u"numbered"_s)
        setFieldText(m_runs.toggleNumberedList());
    refresh();
}

void AddNoteCard::setLink(const QString &address)
{
    m_runs.setLink(address);
    refresh();
}

// The card may be destroyed while the dialog is open, so the guarded pointer is checked before a
// member is touched again.
QCoro::Task<void> AddNoteCard::pickLink()
{
    QPointer<AddNoteCard> self(this);
    auto *dialog = new TemplateLinkDialog(m_runs.link().value_or(QString()));
    auto presenting = presentDialog(this, dialog, DialogLook{});
    const QVariant result = co_await presenting;
    // Dismissed: the link stays as it was. "Remove" (or "OK" on an empty
    // field) clears it.
    if (!self || !result.isValid())
        co_return;
    setLink(result.toString());
}

// Derives the look of the card from m_runs and m_submitting, so it can be called at will after a
// change. It also undoes the checked state a click gave a button when the tool's real state
// differs.
void AddNoteCard::refresh()
{
    const std::pair<QString, bool> states[] = {{u"bold"_s, m_runs.bold()},
                                               {u"italic"_s, m_runs.italic()},
                                               {u"underline"_s, m_runs.underline()},
                                               {u"numbered"_s, m_runs.numberedList()},
                                               {u"link"_s, m_runs.link().has_value()}};
    for (const auto &[name, on] : states) {
        if (QPushButton *button = toolButton(name)) {
            button->setChecked(on);
            if (const QString icon = button->property("toolIcon").toString(); !icon.isEmpty())
                app_icon::setIcon(button, icon, 18, on ? QColor(0x2196F3) : QColor(0x64748B));
            button->setStyleSheet(on ? u"QPushButton { color: #2196F3; background: #E3F2FD; border: none; border-radius: 6px; font-weight: 700; }"_s
                                     : u"QPushButton { color: #64748B; background: transparent; border: none; font-weight: 700; }"_s);
        }
    }
    m_editor->setPlaceholderText(m_runs.numberedList() ? u"1. First item\n2. Second item..."_s : u"Add a note..."_s);
    // The field draws the runs and the current formatting as they stand.
    const bool syncing = std::exchange(m_syncing, true);
    // Setting formats can make the document report a change, which would come back as typing;
    // m_syncing holds that off. The earlier value is put back instead of a plain false, in case a
    // caller had it raised.
    m_highlighter->rehighlight();
    m_syncing = syncing;
    m_add->setEnabled(!m_submitting && !m_editor->toPlainText().trimmed().isEmpty());
    // While a note is sent the button shows a spinner in place of its label.
    m_add->setText(m_submitting ? QString() : u"Add note"_s);
    if (m_submitting && !m_addSpinner) {
        auto *spinner = new LoadingSpinner(m_add);
        spinner->setObjectName(u"addNoteSpinner"_s);
        spinner->setColor(Qt::white);
        spinner->setDiameter(18);
        spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Centred once, as the button has a fixed size: 80 by 35 with a diameter of 18 gives x =
        // 31 and y = 8.
        spinner->move((m_add->width() - 18) / 2, (m_add->height() - 18) / 2);
        m_addSpinner = spinner;
    }
    if (m_addSpinner)
        m_addSpinner->setVisible(m_submitting);
}

// m_submitting is raised before the wait, so a second click during the sending returns at once.
// Blank notes are turned away here as well, since the method is public and not bound to the
// disabled button.
QCoro::Task<void> AddNoteCard::submit()
{
    QPointer<AddNoteCard> self(this);
    if (m_submitting || m_editor->toPlainText().trimmed().isEmpty())
        co_return;
    m_submitting = true;
    refresh();
    const QString html = m_runs.buildHtml();
    const bool added = co_await ContactDetailController::findOrPut().addCustomLog(m_contactId, html);
    if (!self)
        co_return;
    m_submitting = false;
    // On failure the text and its formatting stay in the card, ready for another try.
    if (added) {
        m_runs.clear();
        setFieldText(QString());
        m_editor->clearFocus();
    }
    refresh();
}

// The add-note route also passes a binding step; the profile page needs none here, as it looks up
// its controllers in its own constructor.
void registerContactProfileMobilePages()
{
    AppPages::registerPage(u"/contact-profile"_s, [](const QVariantMap &args) { return new ContactProfileScreen(args); });
    AppPages::registerPage(
        u"/add-note-page"_s, [](const QVariantMap &args) { return new AddNotePage(args); },
        [](const QVariantMap &) { AddNoteBinding::dependencies(); });
}
