/*
 * Lets the user compose an email template from a name, a subject, a body and optional AI blocks,
 * try it out and save it. An event filter on the inner editors remembers which of subject and body
 * was focused last, and the tag chips insert there; the AI key buttons insert into the body.
 * Preview and save both read the fields at the moment of the click, turn the block rows into a map
 * and wait for the controller, each behind its own busy flag. A preview answer opens in a bottom
 * sheet, while a successful save closes the page.
 */
#include "app/pelmora/ui/setup/pelmora_custom_builder_screen.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shared by the builder page and the preview sheet, so a change here shows in both.
const QString kBuilderLabel = u"font-size:13px;font-weight:600;color:#374151;"_s;

// The row has no spacing, so the gap between title and note comes from the space that callers
// leave at the end of the title, as in "Merge tags ".
QWidget *builderHeading(const QString &title, const QString &note, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(pelmora_setup::label(title, u"font-size:14px;font-weight:700;color:#1F2937;border:none;"_s, box));
    row->addWidget(pelmora_setup::label(note, u"font-size:12px;color:#9CA3AF;border:none;"_s, box));
    row->addStretch(1);
    return box;
}

// The selection of a field's editor as [start, end); (-1, -1) without a cursor.
std::pair<int, int> builderSelection(QWidget *editor)
{
    // QLineEdit reports a selection start of -1 when nothing is selected, hence the separate
    // cursor case. With "Bob" selected in "Hi Bob" the result is (3, 6); with only a cursor at the
    // end it is (6, 6).
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (line->hasSelectedText()) {
            const int start = line->selectionStart();
            return {start, start + int(line->selectedText().size())};
        }
        return {line->cursorPosition(), line->cursorPosition()};
    }
    if (auto *multi = qobject_cast<QPlainTextEdit *>(editor)) {
        // Without a selection both ends of a QTextCursor equal its position, so no special case is
        // needed.
        const QTextCursor cursor = multi->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    return {-1, -1};
}

// Expects a position inside the current text, so the text must be set before this is called.
void builderPlaceCursor(QWidget *editor, int position)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setCursorPosition(position);
    } else if (auto *multi = qobject_cast<QPlainTextEdit *>(editor)) {
        // textCursor() hands out a copy; moving it has no effect on the editor until it is set
        // back. setPosition() also drops the selection.
        QTextCursor cursor = multi->textCursor();
        cursor.setPosition(position);
        multi->setTextCursor(cursor);
    }
}

} // namespace

// The tags are inserted exactly as written here, braces included, and their order is the order of
// the chips. They are also part of the chips' object names.
const QStringList PelmoraV2CustomBuilderScreen::kRecipientTags{u"{{first_name}}"_s, u"{{company_name}}"_s, u"{{role}}"_s,
                                                               u"{{website}}"_s};
const QStringList PelmoraV2CustomBuilderScreen::kSenderTags{u"{{sender_name}}"_s, u"{{sender_title}}"_s,
                                                            u"{{sender_company}}"_s};

PelmoraV2CustomBuilderScreen::PelmoraV2CustomBuilderScreen(QWidget *parent) : QWidget(parent)
{
    QVBoxLayout *column = pelmora_setup::pageFrame(this, u"pelmoraCustomBuilderScreen"_s, u"Custom Builder"_s);
    pelmora_setup::dropFocusOnTapOutside(column->parentWidget());
    // Built before the text fields exist. That works because the chips look up m_body and m_target
    // only when they are clicked.
    column->addWidget(mergeTags());
    column->addWidget(pelmora_setup::label(u"Template name"_s, kBuilderLabel, this));
    m_name = new AppTextField(u"e.g. Infra cost — cold intro"_s, this);
    m_name->setObjectName(u"builderName"_s);
    m_name->setRadius(8);
    // The name and the subject start on one line and grow with their text;
    // Enter ends the input rather than breaking the line.
    m_name->setLines(1, 0);
    column->addWidget(m_name);
    column->addWidget(pelmora_setup::label(u"Subject line"_s, kBuilderLabel, this));
    m_subject = new AppTextField(u"Cutting {{company_name}}'s infra spend"_s, this);
    m_subject->setObjectName(u"builderSubject"_s);
    m_subject->setRadius(8);
    m_subject->setLines(1, 0);
    column->addWidget(m_subject);
    column->addWidget(pelmora_setup::label(u"Email body"_s, kBuilderLabel, this));
    m_body = new AppTextField(u"Hi {{first_name}}, …"_s, this);
    m_body->setObjectName(u"builderBody"_s);
    m_body->setKeyboardType(AppTextField::KeyboardType::Multiline);
    // Starts at four lines and, with 0 as the upper limit, keeps growing with the text. Enter
    // breaks the line here, as the event filter leaves the body's keys alone.
    m_body->setLines(4, 0);
    m_body->setRadius(8);
    column->addWidget(m_body);
    // The filter goes on the inner editors because they, and not the surrounding AppTextField,
    // receive keys and focus. It is installed only now, when all three fields exist, since
    // eventFilter() dereferences them.
    for (AppTextField *f : {m_name, m_subject, m_body})
        f->editor()->installEventFilter(this);
    column->addWidget(aiBlocksSection());
    column->addWidget(previewSection());
    column->addStretch(1);

    m_saveButton = new PrimaryButton(u"Save template"_s, this);
    m_saveButton->setObjectName(u"builderSave"_s);
    m_saveButton->setAction([this] { [[maybe_unused]] auto saving = save(); });
    pelmora_setup::footerBar(this, m_saveButton, u"builderCancel"_s);
}

// Does two jobs: it ends the input on Enter in the two short fields, and it records where the next
// merge tag should go.
bool PelmoraV2CustomBuilderScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_name->editor() || watched == m_subject->editor())) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the key on the main block and Enter the one on the number pad; both count.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QWidget *>(watched)->clearFocus();
            // Swallows the key, so the editor does not insert a line break after losing focus.
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // The name is left out on purpose of the lookup: focusing it keeps the earlier target, so
        // a tag clicked afterwards still goes into the subject or body. Leaving a field does not
        // reset m_target either.
        for (AppTextField *f : {m_subject, m_body}) {
            if (watched == f->editor()) {
                m_target = f;
                if (!m_hadCursor.contains(f))
                    m_hadCursor.append(f);
            }
        }
    }
    // Focus events are only observed and go on to the editor, which needs them to show its cursor.
    return QWidget::eventFilter(watched, event);
}

QWidget *PelmoraV2CustomBuilderScreen::mergeTags()
{
    QFrame *box = pelmora_setup::card(this, u"mergeTags"_s);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(14, 12, 14, 12);
    stack->addWidget(builderHeading(u"Merge tags "_s, u"· click to insert at cursor"_s, box));
    const std::pair<QString, QStringList> groups[] = {{u"RECIPIENT"_s, kRecipientTags}, {u"SENDER"_s, kSenderTags}};
    for (const auto &[group, tags] : groups) {
        auto *row = new QHBoxLayout;
        QLabel *name = pelmora_setup::label(group, u"font-size:11px;font-weight:600;color:#9CA3AF;border:none;"_s, box);
        name->setFixedWidth(80);
        row->addWidget(name, 0, Qt::AlignTop);
        auto *wrap = new QWidget(box);
        auto *flow = new FlowLayout(wrap, 6, 6);
        for (const QString &tag : tags) {
            auto *chip = new QPushButton(platform::mnemonicSafe(tag), wrap);
            chip->setObjectName(u"tag_"_s + tag);
            chip->setCursor(Qt::PointingHandCursor);
            // A click on a chip must not take the focus, or the editor would lose its cursor and
            // selection display just as the tag is to be inserted.
            chip->setFocusPolicy(Qt::NoFocus);
            chip->setStyleSheet(u"QPushButton{font-family:monospace;font-size:12px;color:#1F2937;background:#F3F4F6;border:1px solid #E5E7EB;border-radius:6px;padding:3px 8px;}"_s);
            // Captures the tag itself and not the chip's text, which mnemonicSafe() may have
            // altered for display.
            connect(chip, &QPushButton::clicked, this, [this, tag] { insertTag(tag); });
            flow->addWidget(chip);
        }
        row->addWidget(wrap, 1);
        stack->addLayout(row);
    }
    return box;
}

// Puts text at the field's cursor or over its selection, and leaves the cursor at the place
// insertAt() returns. Tag chips and AI key buttons both end up here.
void PelmoraV2CustomBuilderScreen::insertInto(AppTextField *field, const QString &text)
{
    QWidget *editor = field->editor();
    // An editor reports a cursor position even if nobody has ever clicked into it, so its answer
    // counts only for fields in m_hadCursor. Others pass (-1, -1), which tells insertAt() that
    // there is no cursor.
    auto [start, end] = m_hadCursor.contains(field) ? builderSelection(editor) : std::pair<int, int>{-1, -1};
    const auto [result, cursor] = pelmora_setup::insertAt(field->text(), start, end, text);
    field->setText(result);
    // Must follow setText(), because replacing the text does not keep the cursor at the wanted
    // place.
    builderPlaceCursor(editor, cursor);
    // Recorded here as well as in the event filter, since setFocus() brings no FocusIn while the
    // window is inactive. The next insertion then continues from the cursor just placed.
    if (!m_hadCursor.contains(field))
        m_hadCursor.append(field);
    // The resulting FocusIn also makes a subject or body field the target of the next tag.
    editor->setFocus();
}

void PelmoraV2CustomBuilderScreen::insertTag(const QString &tag)
{
    // Until the subject or the body has had the focus there is no target, and the tag goes into
    // the body.
    insertInto(m_target ? m_target : m_body, tag);
}

QWidget *PelmoraV2CustomBuilderScreen::aiBlocksSection()
{
    auto *box = new QWidget(this);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 8, 0, 0);
    stack->addWidget(builderHeading(u"AI personalization blocks "_s, u"· optional"_s, box));
    // The rows have a layout of their own, so new blocks are added below the earlier ones but stay
    // above the "Add AI block" button.
    m_blockRows = new QVBoxLayout;
    m_blockRows->setSpacing(8);
    stack->addLayout(m_blockRows);
    auto *add = new QPushButton(u"Add AI block"_s, box);
    add->setObjectName(u"addAiBlock"_s);
    add->setIcon(app_icon::icon(u"plus"_s, 16, QColor(0x21, 0x96, 0xF3)));
    app_icon::markIcon(add, u"plus"_s);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(u"QPushButton{border:1px dashed #93C5FD;border-radius:8px;padding:8px;color:#2196F3;background:#FFFFFF;font-weight:600;}"_s);
    connect(add, &QPushButton::clicked, this, [this] { addAiBlock(); });
    stack->addWidget(add);
    QLabel *help = pelmora_setup::label(
        u"Each AI block has its own prompt — put its {{key}} in the subject/body. Use Preview to test before saving."_s,
        u"font-size:12px;color:#9CA3AF;"_s, box);
    help->setWordWrap(true);
    stack->addWidget(help);
    return box;
}

// Builds one card with key, insert and remove buttons and a prompt, and records its widgets in
// m_blocks. Rows are added to the layout and to the list in the same order.
void PelmoraV2CustomBuilderScreen::addAiBlock()
{
    Block block;
    block.row = pelmora_setup::card(this, u"aiBlockRow"_s);
    auto *stack = new QVBoxLayout(block.row);
    stack->setContentsMargins(10, 10, 10, 10);
    auto *line = new QHBoxLayout;
    block.key = new AppTextField(u"key (e.g. opener)"_s, block.row);
    block.key->setObjectName(u"aiBlockKey"_s);
    block.key->setRadius(6);
    line->addWidget(block.key, 1);
    auto *insert = new QToolButton(block.row);
    insert->setObjectName(u"aiBlockInsert"_s);
    app_icon::setIcon(insert, u"arrow_upward"_s, 16, Qt::white);
    // As with the tag chips, the button leaves the focus where it is, so the cursor in the body
    // stays valid for the insertion.
    insert->setFocusPolicy(Qt::NoFocus);
    insert->setStyleSheet(u"QToolButton{background:#2196F3;color:#FFFFFF;border:none;border-radius:6px;padding:6px 10px;}"_s);
    line->addWidget(insert);
    auto *remove = new QToolButton(block.row);
    remove->setObjectName(u"aiBlockRemove"_s);
    app_icon::setIcon(remove, u"delete"_s, 16, QColor(0xEF, 0x44, 0x44));
    remove->setFocusPolicy(Qt::NoFocus);
    remove->setStyleSheet(u"QToolButton{background:#FEE2E2;color:#EF4444;border:none;border-radius:6px;padding:6px 10px;}"_s);
    line->addWidget(remove);
    stack->addLayout(line);
    block.prompt = new AppTextField(u"Prompt for this block…"_s, block.row);
    block.prompt->setObjectName(u"aiBlockPrompt"_s);
    block.prompt->setKeyboardType(AppTextField::KeyboardType::Multiline);
    block.prompt->setLines(2, 3);
    block.prompt->setRadius(6);
    stack->addWidget(block.prompt);
    // The handlers remember the row and look up its index at each click, because a fixed index
    // goes stale. After the first of three blocks is removed, the last one moves from index 2 to
    // 1.
    QWidget *row = block.row;
    const auto indexOf = [this, row] {
        for (int i = 0; i < m_blocks.size(); ++i) {
            if (m_blocks[i].row == row)
                return i;
        }
        // Reached when the row has already left m_blocks; the handlers then do nothing.
        return -1;
    };
    connect(insert, &QToolButton::clicked, this, [this, indexOf] {
        if (const int i = indexOf(); i >= 0)
            insertAiKey(i);
    });
    connect(remove, &QToolButton::clicked, this, [this, indexOf] {
        if (const int i = indexOf(); i >= 0)
            removeAiBlock(i);
    });
    // Enter in the key field moves on to the prompt of the same block. The prompt is the
    // connection's context, so the connection ends with it.
    connect(block.key, &AppTextField::submitted, block.prompt, [prompt = block.prompt] { prompt->editor()->setFocus(); });
    m_blockRows->addWidget(block.row);
    m_blocks.append(block);
}

// Takes the block out of the list at once, so that a preview or save started right after no longer
// includes it, and lets the widgets go later. An index out of range is ignored.
void PelmoraV2CustomBuilderScreen::removeAiBlock(int index)
{
    if (index < 0 || index >= m_blocks.size())
        return;
    QWidget *row = m_blocks.takeAt(index).row;
    m_blockRows->removeWidget(row);
    // Hidden by hand because deleteLater() waits for the event loop, and the row would stay
    // visible until then.
    row->hide();
    // Deleting it directly would destroy the remove button while its own clicked signal is still
    // being handled.
    row->deleteLater();
}

// Needs a valid index, which the click handler makes sure of. The placeholder goes into the body
// even when the subject was focused last; a key typed as " opener " becomes {{opener}}.
void PelmoraV2CustomBuilderScreen::insertAiKey(int index)
{
    const QString key = m_blocks[index].key->text().trimmed();
    if (key.isEmpty()) {
        pelmora_setup::toast(window(), u"Enter a key first"_s, ToastType::warning);
        return;
    }
    insertInto(m_body, u"{{"_s + key + u"}}"_s);
}

// Returns the texts untouched and in the order of the rows; blocks left empty are included, and
// aiBlocksMap() gets to see them.
QList<pelmora_setup::AiBlockText> PelmoraV2CustomBuilderScreen::blockTexts() const
{
    QList<pelmora_setup::AiBlockText> texts;
    for (const Block &b : m_blocks)
        texts.append({b.key->text(), b.prompt->text()});
    return texts;
}

QWidget *PelmoraV2CustomBuilderScreen::previewSection()
{
    auto *box = new QWidget(this);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 8, 0, 0);
    stack->addWidget(builderHeading(u"Test / Preview "_s, u"· generate sample text"_s, box));
    auto *row = new QHBoxLayout;
    m_sample = new AppTextField(u"Sample website (e.g. acme.example) or a short description"_s, box);
    m_sample->setObjectName(u"builderSample"_s);
    m_sample->setRadius(8);
    row->addWidget(m_sample, 1);
    m_previewButton = new PrimaryButton(u"Preview"_s, box);
    m_previewButton->setObjectName(u"builderPreview"_s);
    m_previewButton->setTextColor(Qt::white);
    m_previewButton->setLoaderColor(Qt::white);
    m_previewButton->setMinimumHeight(40);
    // The action starts the coroutine and returns; the task object is dropped while the work goes
    // on.
    m_previewButton->setAction([this] { [[maybe_unused]] auto previewing = preview(); });
    row->addWidget(m_previewButton);
    stack->addLayout(row);
    return box;
}

// Asks for sample text and shows it in a sheet. It does not share its flag with save(), so a
// running preview does not block saving.
QCoro::Task<void> PelmoraV2CustomBuilderScreen::preview()
{
    if (m_previewing)
        co_return;
    // These copies serve three purposes: the check, the request and the fallback below. Edits made
    // during the wait therefore do not mix into what the sheet shows.
    const QString subject = m_subject->text();
    const QString body = m_body->text();
    // One of the two is enough for a preview, whereas save() insists on both and a name.
    if (subject.trimmed().isEmpty() && body.trimmed().isEmpty()) {
        pelmora_setup::toast(window(), u"Add a subject or body to preview"_s, ToastType::warning);
        co_return;
    }
    const QPointer<PelmoraV2CustomBuilderScreen> alive(this);
    m_previewing = true;
    m_previewButton->setLoading(true);
    const platform::OrderedJsonObject request{{u"website", m_sample->text().trimmed()},
                                              {u"blocks", pelmora_setup::aiBlocksMap(blockTexts())},
                                              {u"subject", subject},
                                              {u"body", body},
                                              {u"company_name", QString()}};
    const LoadResult<QJsonObject> answer = co_await pelmora_setup::controller().aiPreviewTemplate(request);
    // A preview nobody is waiting for needs no message, and from here on members may be used only
    // if the page still exists.
    if (!alive)
        co_return;
    m_previewing = false;
    // Reset before the answer is examined, so that each early return below leaves the button
    // usable.
    m_previewButton->setLoading(false);
    if (!answer.ok()) {
        pelmora_setup::toast(window(), u"Failed to generate preview"_s, ToastType::failed);
        co_return;
    }
    const QJsonValue previewSubject = answer.value().value(u"preview_subject"_s);
    const QJsonValue previewBody = answer.value().value(u"preview_body"_s);
    // A missing or non-text value falls back to the text as typed. An empty string in the answer
    // is still a string and is used, in which case the sheet leaves out its subject part.
    const QString shownSubject = previewSubject.isString() ? previewSubject.toString() : subject;
    const QString shownBody = previewBody.isString() ? previewBody.toString() : body;
    platform::OverlayHost *host = platform::OverlayHost::of(this);
    if (!host)
        co_return;
    auto *sheet = new PelmoraV2TemplatePreviewSheet(shownSubject, shownBody);
    platform::SheetOptions options;
    // The sheet asks for the full window height in heightForWidth(), so this factor is what limits
    // it: 0.88 of 800 pixels is 704.
    options.maxHeightFactor = 0.88;
    host->showSheet(sheet, options);
}

// Validates, sends and reports. Nothing is cleared on failure, so the user can press the button
// again with the same content.
QCoro::Task<void> PelmoraV2CustomBuilderScreen::save()
{
    if (m_saving)
        co_return;
    const QString name = m_name->text().trimmed();
    const QString subject = m_subject->text().trimmed();
    // The body is trimmed only for the emptiness check and sent as typed, so its leading and
    // trailing blank lines survive; name and subject go out trimmed.
    const QString body = m_body->text();
    if (name.isEmpty() || subject.isEmpty() || body.trimmed().isEmpty()) {
        pelmora_setup::toast(window(), u"Name, subject and body are required"_s, ToastType::warning);
        co_return;
    }
    const QPointer<PelmoraV2CustomBuilderScreen> alive(this);
    // Kept separately from the page, because the outcome is shown in the window even after the
    // page has closed.
    const QPointer<QWidget> win(window());
    m_saving = true;
    m_saveButton->setLoading(true);
    // The body comes first, ahead of name and subject. All three are strings, so the compiler
    // would not notice a swapped order.
    const ActionResult saved = co_await pelmora_setup::controller().createTemplate(
        body, name, subject, pelmora_setup::aiBlocksMap(blockTexts()));
    const bool ok = saved.ok();
    if (!alive) {
        // Left meanwhile: the outcome is told in the window.
        pelmora_setup::toast(win, ok ? u"Template saved"_s : u"Failed to save template"_s,
                             ok ? ToastType::success : ToastType::failed);
        co_return;
    }
    m_saving = false;
    m_saveButton->setLoading(false);
    if (ok) {
        // Closed before the message is shown, which is why the toast goes to the remembered
        // window.
        pelmora_setup::closePage(this);
        pelmora_setup::toast(win, u"Template saved"_s, ToastType::success);
    } else {
        pelmora_setup::toast(win, u"Failed to save template"_s, ToastType::failed);
    }
}

// ---- Preview sheet -----------------------------------------------------------------

int PelmoraV2TemplatePreviewSheet::heightForWidth(int) const
{
    // Inside a window the sheet asks for all of its height, whatever the width, and the long text
    // scrolls inside. As a window of its own, window() would be the sheet itself and the answer
    // merely its present height, so the size hint is used instead.
    return isWindow() ? sizeHint().height() : window()->height();
}

PelmoraV2TemplatePreviewSheet::PelmoraV2TemplatePreviewSheet(const QString &subject, const QString &body, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"pelmoraPreviewSheet"_s);
    // A QWidget subclass does not paint a style sheet background without this attribute. The
    // selector by object name keeps the rounded white look from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"QWidget#pelmoraPreviewSheet{background:#FFFFFF;border-top-left-radius:16px;border-top-right-radius:16px;}"_s);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 8, 0, 12);
    auto *handle = new QFrame(this);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(u"background:#D1D5DB;border-radius:2px;"_s);
    frame->addWidget(handle, 0, Qt::AlignHCenter);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(16, 8, 16, 8);
    head->addWidget(pelmora_setup::label(u"Preview"_s, u"font-size:16px;font-weight:700;color:#1F2937;"_s, this), 1);
    auto *close = new QToolButton(this);
    close->setObjectName(u"previewSheetClose"_s);
    app_icon::setIcon(close, u"close"_s, 14, QColor(0x4B, 0x55, 0x63));
    close->setStyleSheet(u"QToolButton{background:#F3F4F6;border:none;border-radius:14px;min-width:28px;min-height:28px;}"_s);
    connect(close, &QToolButton::clicked, this, [this] { pelmora_setup::closePage(this); });
    head->addWidget(close);
    frame->addLayout(head);
    frame->addWidget(pelmora_setup::divider(this));
    auto *scroll = new QScrollArea(this);
    // Makes the content follow the width of the view, so the texts wrap instead of scrolling
    // sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scrolling part is the sheet's own white, not the window's grey.
    auto *inner = new QWidget(scroll);
    inner->setObjectName(u"pelmoraPreviewSheetBody"_s);
    inner->setAttribute(Qt::WA_StyledBackground);
    inner->setStyleSheet(u"QWidget#pelmoraPreviewSheetBody{background:#FFFFFF;}"_s);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    const auto box = [inner](const QString &text, const QString &name) {
        QLabel *content = pelmora_setup::label(text, u"QLabel{border:1px solid #E5E7EB;border-radius:8px;padding:10px;font-size:14px;color:#1F2937;}"_s, inner);
        content->setObjectName(name);
        content->setWordWrap(true);
        // Lets the user mark and copy the generated text, which a label does not allow by default.
        content->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return content;
    };
    // An empty subject drops heading and box together; the body is shown in any case, even if
    // empty.
    if (!subject.isEmpty()) {
        column->addWidget(pelmora_setup::label(u"Subject"_s, kBuilderLabel, inner));
        column->addWidget(box(subject, u"previewSubject"_s));
    }
    column->addWidget(pelmora_setup::label(u"Email Body"_s, kBuilderLabel, inner));
    column->addWidget(box(body, u"previewBody"_s));
    column->addStretch(1);
    scroll->setWidget(inner);
    // The scroll area takes all spare height, so the header and the Close button stay in view
    // however long the text is.
    frame->addWidget(scroll, 1);
    auto *done = new PrimaryButton(u"Close"_s, this);
    done->setObjectName(u"previewSheetDone"_s);
    done->setColor(QColor(0xF3, 0xF4, 0xF6));
    done->setTextColor(QColor(0x1F, 0x29, 0x37));
    done->setMinimumHeight(44);
    done->setAction([this] { pelmora_setup::closePage(this); });
    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(16, 4, 16, 0);
    foot->addWidget(done);
    frame->addLayout(foot);
}
