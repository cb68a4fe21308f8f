/*
 * Builds the dialogs that edit one field of a task and runs their saving. A shared frame holds the
 * title, a replaceable body and the action buttons; a dialog fills it with setBody and setActions,
 * and calls refreshPrimary when something its enabled check reads has changed. In a row dialog the
 * primary button starts runSave, which locks the button, awaits the subclass's save and closes on
 * success. Notes and tags open read-only when the task has some and switch to an editor through
 * enterEdit, while the assignee dialogs start with their picker. A row dialog works on its own
 * copy of the task, taken when it was opened.
 */
#include "app/tasks/board/task_row_dialogs.h"

#include "app/lists/table/dt_style.h"
#include "app/tasks/board/task_board_groups.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/forms/plain_scroll.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include "platform/json/json_read.h"
#include "platform/text/plain_labels.h"

#include <QHash>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

// The stored notes, selectable, at a line height of 1.5, in a box as tall
// as the text within 80 and 280 (scrolling inside beyond that).
class NotesView : public QTextEdit
{
public:
    explicit NotesView(const QString &notes)
    {
        setObjectName(u"notesView"_s);
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setPlainText(notes);
        // The line height is merged in after the text is set, because it applies to the blocks the
        // document holds at that moment.
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        QTextBlockFormat spaced;
        spaced.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        all.mergeBlockFormat(spaced);
        setStyleSheet(u"QTextEdit { border: 1px solid #E2E8F0; border-radius: 8px; padding: 6px; }"_s);
        // Only a starting height: the right one depends on the width, which resizeEvent learns
        // later.
        setFixedHeight(kLeast);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The base class goes first, so that the viewport already has its new width when the text
        // is wrapped to it.
        QTextEdit::resizeEvent(event);
        document()->setTextWidth(viewport()->width());
        // What the widget needs beyond its viewport, such as border and padding. With a frame of
        // 14, a text 200 high asks for 214, one 20 high is raised to 80 and one 400 high is held
        // at 280.
        const int frame = height() - viewport()->height();
        const int wanted = std::clamp(int(std::ceil(document()->size().height())) + frame, kLeast, kMost);
        // Setting the height raises another resize event; the comparison ends that round once the
        // height fits.
        if (wanted != height())
            setFixedHeight(wanted);
    }

private:
    static constexpr int kLeast = 80;
    static constexpr int kMost = 280;
};

QString primaryStyle()
{
    return u"QPushButton { background: #2196F3; color: white; border: none; border-radius: 6px; padding: 0 16px;"
           " font-weight: 600; min-height: 35px; }"
           " QPushButton:disabled { background: #E2E8F0; color: #64748B; }"_s;
}

QString textButtonStyle() { return u"QPushButton { color: #2196F3; border: none; padding: 0 12px; min-height: 35px; }"_s; }

// Makes a rounded label for one tag. With an empty `onRemove` it has no close button, which is how
// the read-only view uses it. The chip comes back without a parent, for the caller to put into a
// layout.
QWidget *chip(const QString &name, const QColor &fg, const QColor &bg, std::function<void()> onRemove)
{
    auto *box = new QWidget;
    box->setObjectName(u"tagChip"_s);
    box->setAttribute(Qt::WA_StyledBackground);
    // The name selector keeps the background off the label and button inside. HexArgb carries the
    // alpha along; without it a ground thinned to 15 % would come out opaque.
    box->setStyleSheet(u"#tagChip { background: %1; border-radius: 6px; }"_s.arg(bg.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 3, 6, 3);
    QLabel *label = platform::plainLabel(name);
    label->setStyleSheet(u"color: %1; font-weight: 500; font-size: 11.5px;"_s.arg(fg.name()));
    row->addWidget(label);
    if (onRemove) {
        auto *close = new QPushButton;
        close->setObjectName(u"chipClose"_s);
        close->setFlat(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setStyleSheet(u"QPushButton { border: none; padding: 0; }"_s);
        app_icon::setIcon(close, u"close"_s, 10, fg);
        // The chip is the connection's context, so the handler goes away together with it.
        QObject::connect(close, &QPushButton::clicked, box, std::move(onRemove));
        row->addWidget(close);
    }
    return box;
}

// The dialogs' chips: the tag's colour on the same at 15 %, or blue on pale
// blue for a tag without a readable colour.
QColor dialogTagInk(const QJsonObject &tag) { return task_board::tagColor(tag).value_or(QColor::fromRgba(0xFF2196F3)); }

QColor dialogTagGround(const QJsonObject &tag)
{
    std::optional<QColor> color = task_board::tagColor(tag);
    if (!color)
        return QColor::fromRgba(0xFFEFF6FF);
    color->setAlphaF(0.15);
    return *color;
}

} // namespace

// ---- Frame ------------------------------------------------------------------------

TaskDialogFrame::TaskDialogFrame(QWidget *parent)
    : DialogContent(parent)
{
    // Less the margins of 20 on both sides this leaves 420 for the body.
    // EditTagsDialog::rebuildChips subtracts the same 40, so the two have to change together.
    setFixedWidth(460);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    auto *top = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setStyleSheet(u"font-weight: 700; font-size: 16px; color: #1B1B1B;"_s);
    top->addWidget(m_title, 1);
    auto *close = new QPushButton(this);
    close->setObjectName(u"dialogClose"_s);
    close->setFlat(true);
    close->setToolTip(u"Close"_s);
    close->setStyleSheet(u"QPushButton { border: none; }"_s);
    app_icon::setIcon(close, u"close"_s, 16, QColor(0x67, 0x74, 0x89));
    connect(close, &QPushButton::clicked, this, [this] { finish(); });
    top->addWidget(close);
    layout->addLayout(top);
    // The body has a layout of its own between title and actions, so setBody can empty it without
    // touching either.
    m_bodySlot = new QVBoxLayout;
    layout->addLayout(m_bodySlot);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    m_edit = new QPushButton(u"Edit"_s, this);
    m_edit->setStyleSheet(textButtonStyle());
    app_icon::setIcon(m_edit, u"edit"_s, 14, QColor(0x21, 0x96, 0xF3));
    connect(m_edit, &QPushButton::clicked, this, [this] { enterEdit(); });
    m_cancel = new QPushButton(u"Cancel"_s, this);
    m_cancel->setObjectName(u"dialogCancel"_s);
    m_cancel->setStyleSheet(textButtonStyle());
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(); });
    m_primary = new QPushButton(this);
    m_primary->setObjectName(u"dialogPrimary"_s);
    m_primary->setStyleSheet(primaryStyle());
    // The virtual call sits in a lambda and runs at the click, when the subclass is complete.
    // Calling onPrimary from this constructor would not reach the subclass.
    connect(m_primary, &QPushButton::clicked, this, [this] { onPrimary(); });
    actions->addWidget(m_edit);
    actions->addWidget(m_cancel);
    actions->addWidget(m_primary);
    layout->addLayout(actions);
}

// Replaces the whole body. Pointers a subclass keeps into the old body become invalid once control
// is back in the event loop, so they must be set anew or left unused.
void TaskDialogFrame::setBody(QWidget *body)
{
    while (QLayoutItem *item = m_bodySlot->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide(); // at once: it may be what was clicked, so it goes later
            old->deleteLater();
        }
        // takeAt hands the item over to the caller. Deleting it frees the layout's entry, not the
        // widget.
        delete item;
    }
    m_bodySlot->addWidget(body);
}

// Switches between two states: "Edit" alone, or "Cancel" with the primary button. It ends by
// asking primaryEnabled, so a dialog sets up what its check reads before calling this.
void TaskDialogFrame::setActions(const QString &primaryLabel, bool withEdit)
{
    m_edit->setVisible(withEdit);
    m_cancel->setVisible(!withEdit);
    m_primary->setVisible(!withEdit);
    m_primary->setText(platform::mnemonicSafe(primaryLabel));
    refreshPrimary();
}

void TaskDialogFrame::refreshPrimary() { m_primary->setEnabled(primaryEnabled()); }

TaskRowDialog::TaskRowDialog(TaskController &controller, Task task, QWidget *parent)
    : TaskDialogFrame(parent), m_controller(controller), m_task(std::move(task))
{
}

// The button's state is computed from the flag and not bound to it, so each change has to be
// followed by a refresh.
void TaskRowDialog::setSaving(bool saving)
{
    m_saving = saving;
    refreshPrimary();
}

// Starts the coroutine and lets go of it: a QCoro task begins at once and runs on after its Task
// object is gone.
void TaskRowDialog::onPrimary() { [[maybe_unused]] auto run = runSave(); }

// Saves once and closes on success. The wait gives control back to the event loop, so the dialog
// can be closed or destroyed in the middle.
QCoro::Task<void> TaskRowDialog::runSave()
{
    // Stops a second save while one is under way, and a save without valid input, even if this is
    // reached by some way other than the button.
    if (m_saving || !canSave())
        co_return;
    QPointer<TaskRowDialog> self(this);
    setSaving(true);
    auto saving = save();
    const bool saved = co_await saving;
    // The dialog went away during the wait; from here on any access to a member would touch freed
    // memory.
    if (!self)
        co_return;
    // Unlocked after a failure as well, so the user can try again with the input still in place.
    setSaving(false);
    if (saved)
        finish(true);
}

// The dialog's result is not passed on: a row dialog saves by itself before it closes with
// success, which leaves the caller nothing to do.
QCoro::Task<void> showTaskRowDialog(QWidget *anchor, TaskRowDialog *dialog)
{
    auto presenting = presentDialog(anchor, dialog);
    co_await presenting;
}

// ---- Notes ----------------------------------------------------------------------

EditNotesDialog::EditNotesDialog(TaskController &controller, Task task, QWidget *parent)
    : TaskRowDialog(controller, std::move(task), parent)
{
    setObjectName(u"editNotesDialog"_s);
    titleLabel()->setText(m_task.notes.isEmpty() ? u"Add Notes"_s : u"Notes"_s);
    // Without notes there is nothing to view, so the dialog starts in the editor. The virtual call
    // is fine here, because within this constructor it resolves to this class's own enterEdit.
    if (m_task.notes.isEmpty()) {
        enterEdit();
        return;
    }
    // Shown as stored, markup included, never rendered.
    setBody(new NotesView(m_task.notes));
    setActions({}, true);
}

// Reached from the constructor or from "Edit". In the second case setBody disposes of the
// read-only view, and the editor starts from the stored text.
void EditNotesDialog::enterEdit()
{
    m_editor = new QPlainTextEdit(m_task.notes);
    m_editor->setPlaceholderText(u"Type your notes…"_s);
    // Between six and twelve lines counted at 20 each, that is 120 to 240 high.
    m_editor->setMinimumHeight(6 * 20);
    m_editor->setMaximumHeight(12 * 20);
    m_editor->setStyleSheet(u"QPlainTextEdit { border: 1px solid #E2E8F0; border-radius: 8px; padding: 6px; }"_s);
    setBody(m_editor);
    setActions(m_task.notes.isEmpty() ? u"Add"_s : u"Save"_s, false);
}

// Relies on m_editor, which enterEdit creates. Until then the primary button is hidden, so the
// user can't get here from the read-only view. The text is trimmed, so notes of nothing but blanks
// are saved as an empty string.
QCoro::Task<bool> EditNotesDialog::save()
{
    auto updating = m_controller.updateTaskNotes(m_task.id, m_editor->toPlainText().trimmed());
    co_return co_await updating;
}

// ---- Tags -------------------------------------------------------------------------

EditTagsDialog::EditTagsDialog(TaskController &controller, Task task, QWidget *parent)
    : TaskRowDialog(controller, std::move(task), parent)
{
    setObjectName(u"editTagsDialog"_s);
    // Fills m_chosen before a body is built, because enterEdit draws its chips from it. A tag that
    // has only an id borrows its name from the loaded tags; one with only a name stays without an
    // id until save looks it up.
    for (const QJsonObject &tag : m_task.tags) {
        const auto id = json::integerValue(tag.value(u"id"_s));
        QString name = task_board::tagName(tag);
        if (name.isEmpty() && id)
            for (const QJsonObject &known : m_controller.allTaskTags())
                if (json::integerValue(known.value(u"id"_s)) == id)
                    name = task_board::tagName(known);
        // One half is enough: an id without a name is kept and sent back on save though no chip
        // shows it. A tag with neither is left out, as nothing could identify it.
        if (id || !name.isEmpty())
            m_chosen.append({name, id});
    }
    // A task without tags goes straight to the editor, which sets its own title, body and buttons.
    if (m_task.tags.isEmpty()) {
        enterEdit();
        return;
    }
    titleLabel()->setText(u"Tags"_s);
    auto *box = new QWidget;
    box->setObjectName(u"tagView"_s);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(u"#tagView { border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
    box->setMinimumHeight(56);
    // The chips wrap over as many lines as they need.
    auto *row = new FlowLayout(box, 6, 6);
    for (const QJsonObject &tag : m_task.tags)
        row->addWidget(chip(task_board::tagName(tag), dialogTagInk(tag), dialogTagGround(tag), {}));
    setBody(box);
    setActions({}, true);
}

QList<QJsonObject> EditTagsDialog::knownTags() const
{
    // The loaded tags and the task's own, each once: a tag of the task that
    // the lists did not load is still known and kept on save.
    QList<QJsonObject> known;
    // Holds the ids already taken, in step with `known`.
    QList<qint64> ids;
    auto add = [&](const QJsonObject &tag) {
        const auto id = json::integerValue(tag.value(u"id"_s));
        // A tag without an integer id is skipped, since nothing could be saved for it.
        if (!id || ids.contains(*id))
            return;
        ids.append(*id);
        known.append(tag);
    };
    // The loaded tags go first, so for a shared id their entry wins over the task's copy. Loaded 3
    // and 5 with a task holding 5 and 9 give 3, 5, 9, where 5 is the loaded one.
    for (const QJsonObject &tag : m_controller.allTaskTags())
        add(tag);
    for (const QJsonObject &tag : m_task.tags)
        add(tag);
    return known;
}

QList<QJsonObject> EditTagsDialog::suggestions() const
{
    // Without an input field, in the read-only view, the query is empty, and an empty query lets
    // all names through. Typing " Ur" looks for "ur" and so finds "Urgent".
    const QString query = m_input ? m_input->text().trimmed().toLower() : QString();
    QList<QJsonObject> out;
    for (const QJsonObject &tag : knownTags()) {
        const QString name = task_board::tagName(tag);
        // A tag already chosen is not offered again, and one without a name would make a blank
        // pill.
        if (name.isEmpty() || isChosen(name))
            continue;
        if (!query.isEmpty() && !name.toLower().contains(query))
            continue;
        out.append(tag);
    }
    return out;
}

void EditTagsDialog::enterEdit()
{
    m_editing = true;
    titleLabel()->setText(m_task.tags.isEmpty() ? u"Add Tags"_s : u"Add Tags"_s);
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    m_input = new QLineEdit;
    m_input->setObjectName(u"tagInput"_s);
    m_input->setPlaceholderText(u"Type to add tags…"_s);
    m_input->setStyleSheet(u"QLineEdit { border: 1px solid #E2E8F0; border-radius: 6px; padding: 6px; }"_s);
    // Each change of the text narrows the suggestions. The chips go through the same call but are
    // reused, so they do not flicker or lose their state.
    connect(m_input, &QLineEdit::textChanged, this, [this] { rebuildChips(); });
    connect(m_input, &QLineEdit::returnPressed, this, [this] { addByName(m_input->text()); });
    layout->addWidget(m_input);
    auto *hint = new QLabel(u"Type and hit Enter or select from list."_s);
    hint->setStyleSheet(u"color: #677489; font-size: 11px;"_s);
    layout->addWidget(hint);
    m_chips = new QWidget;
    // A layout built on a widget installs itself there. rebuildChips casts this widget's layout
    // back to FlowLayout without a check, so it must stay one; the same goes for the suggestions
    // below.
    new FlowLayout(m_chips, 6, 6);
    m_chips->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chips);
    // The suggestions wrap and scroll inside at most 160 high.
    m_suggestionScroll = plainScroll();
    m_suggestionScroll->setObjectName(u"tagSuggestionScroll"_s);
    m_suggestionScroll->viewport()->setAutoFillBackground(false);
    m_suggestions = new QWidget;
    m_suggestions->setObjectName(u"tagSuggestions"_s);
    m_suggestions->setStyleSheet(u"#tagSuggestions { background: transparent; }"_s);
    new FlowLayout(m_suggestions, 6, 6);
    m_suggestions->layout()->setContentsMargins(0, 0, 0, 0);
    m_suggestionScroll->setWidget(m_suggestions);
    layout->addWidget(m_suggestionScroll);
    setBody(body);
    setActions(m_task.tags.isEmpty() ? u"Add"_s : u"Save"_s, false);
    // Comes last, as it needs the chips, the suggestions and their scroll area to exist.
    rebuildChips();
}

namespace {

// Puts `wanted` into `flow` in this order, keeping the widgets that are
// already there; the others leave later (a click of their own may be what
// asked for the change).
void placeInOrder(FlowLayout *flow, const QList<QWidget *> &wanted)
{
    // Remembers who was in the layout while it is emptied. The layout is then refilled from the
    // start, which gives the wanted order without moving single items.
    QList<QWidget *> before;
    while (QLayoutItem *item = flow->takeAt(0)) {
        if (QWidget *widget = item->widget())
            before.append(widget);
        delete item;
    }
    for (QWidget *widget : wanted)
        flow->addWidget(widget);
    // With A, B, C before and C, A, D wanted, only B is hidden and deleted; A and C are the same
    // widgets as before.
    for (QWidget *widget : std::as_const(before))
        if (!wanted.contains(widget)) {
            widget->hide();
            widget->deleteLater();
        }
}

} // namespace

// Brings chips and suggestions in line with m_chosen and the typed text. The two name maps carry
// the widgets from one call to the next, so both are rebuilt along with the layouts.
void EditTagsDialog::rebuildChips()
{
    // The methods that change the choice are public and may be called before enterEdit has made
    // the widgets. The choice is then recorded, and enterEdit draws it later.
    if (!m_chips)
        return;
    // Chips and pills are kept by tag name: typing or a pick changes only
    // the ones that come or go.
    auto *chips = static_cast<FlowLayout *>(m_chips->layout());
    QList<QWidget *> chipOrder;
    QHash<QString, QWidget *> chipsNow;
    for (const ChosenTag &chosen : std::as_const(m_chosen)) {
        if (chosen.name.isEmpty())
            continue; // kept, but there is no name to show
        const QString key = chosen.name.toLower();
        // A missing key gives a null pointer, which means a chip has to be made.
        QWidget *made = m_chipByName.value(key);
        if (!made) {
            // The tag is looked up for its colours, by id where the choice has one and by name
            // otherwise. If none matches, the object stays empty.
            QJsonObject tag;
            for (const QJsonObject &known : knownTags())
                if (chosen.id ? json::integerValue(known.value(u"id"_s)) == chosen.id
                              : task_board::tagName(known).toLower() == key)
                    tag = known;
            const QString name = chosen.name;
            // The handler captures a copy of the name, since `chosen` is a reference into a list
            // that removeName changes.
            made = chip(name, dialogTagInk(tag), dialogTagGround(tag), [this, name] { removeName(name); });
        }
        chipsNow.insert(key, made);
        chipOrder.append(made);
    }
    placeInOrder(chips, chipOrder);
    // Replaced and not merged: the widgets that placeInOrder is about to delete must not be found
    // here next time.
    m_chipByName = chipsNow;
    m_chips->setVisible(!chipOrder.isEmpty());
    // The wrapped chips take their height, so the dialog grows with them.
    const int bodyWidth = m_chips->width() > 0 ? m_chips->width() : width() - 40;
    // A fixed height needs a width to wrap at. If the chips have none yet, the dialog's 460 less
    // 40 gives 420, and anything under 200 counts as 200.
    m_chips->setFixedHeight(chips->heightForWidth(std::max(200, bodyWidth)));

    auto *pills = static_cast<FlowLayout *>(m_suggestions->layout());
    QList<QWidget *> pillOrder;
    QHash<QString, QWidget *> pillsNow;
    const QList<QJsonObject> offered = suggestions();
    for (const QJsonObject &tag : offered) {
        const QString name = task_board::tagName(tag);
        QWidget *made = m_pillByName.value(name);
        if (!made) {
            auto *pill = new QPushButton(platform::mnemonicSafe(name));
            pill->setObjectName(u"tagSuggestion"_s);
            pill->setStyleSheet(u"QPushButton { background: #F1F5F9; border: none; border-radius: 10px; padding: 4px 10px; }"_s);
            // The pill keeps its own copy of the tag, so a click works even if the loaded list has
            // changed since.
            connect(pill, &QPushButton::clicked, this, [this, tag] { addKnown(tag); });
            made = pill;
        }
        pillsNow.insert(name, made);
        pillOrder.append(made);
    }
    placeInOrder(pills, pillOrder);
    m_pillByName = pillsNow;
    m_suggestionScroll->setVisible(!offered.isEmpty());
    const int width = std::max(200, m_suggestionScroll->viewport()->width());
    // As high as the wrapped pills plus 2, up to the limit: 90 becomes 92, while 300 is held at
    // 160 and scrolls.
    m_suggestionScroll->setFixedHeight(std::min(160, pills->heightForWidth(width) + 2));
}

QStringList EditTagsDialog::selectedNames() const
{
    QStringList names;
    for (const ChosenTag &chosen : m_chosen)
        if (!chosen.name.isEmpty())
            names.append(chosen.name);
    return names;
}

// Ignores case, as the chips' keys do; two choices differing only in case would share one chip.
bool EditTagsDialog::isChosen(const QString &name) const
{
    return std::any_of(m_chosen.begin(), m_chosen.end(),
                       [&name](const ChosenTag &chosen) { return chosen.name.toLower() == name.toLower(); });
}

void EditTagsDialog::addKnown(const QJsonObject &tag)
{
    const QString name = task_board::tagName(tag);
    if (name.isEmpty())
        return;
    if (!isChosen(name)) {
        m_chosen.append({name, json::integerValue(tag.value(u"id"_s))});
        if (m_input)
            m_input->clear();
    }
    // Needed besides the clear above, because the field reports a change only if it held text.
    rebuildChips();
}

// Takes the first known tag of that name, ignoring case, and adds that tag itself. Typing "urgent"
// thus chooses "Urgent" with its stored spelling and id.
void EditTagsDialog::addByName(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return;
    for (const QJsonObject &tag : knownTags()) {
        if (task_board::tagName(tag).toLower() != name.toLower())
            continue;
        addKnown(tag);
        // Also empties the field when the tag was chosen already, a case in which addKnown leaves
        // the text alone.
        if (m_input)
            m_input->clear();
        return;
    }
    // No such tag: this dialog creates none; the text stays.
}

void EditTagsDialog::removeName(const QString &name)
{
    m_chosen.removeIf([&name](const ChosenTag &chosen) { return chosen.name == name; });
    // The click may come from the chip that is being removed. It is hidden now and deleted later,
    // so its handler can still return.
    rebuildChips();
}

QCoro::Task<bool> EditTagsDialog::save()
{
    // Each chosen tag goes back by its own id: a tag of the task that the
    // catalogue does not hold (or holds under another name) stays on it.
    QList<qint64> chosen;
    for (const ChosenTag &tag : std::as_const(m_chosen)) {
        // The stored id comes first. Only a choice without one is looked up by name, and an id
        // goes into the list once even if two choices lead to it.
        std::optional<qint64> id = tag.id;
        if (!id)
            for (const QJsonObject &known : knownTags())
                if (task_board::tagName(known).toLower() == tag.name.toLower())
                    id = json::integerValue(known.value(u"id"_s));
        if (id && !chosen.contains(*id))
            chosen.append(*id);
    }
    // Passes the complete set of ids, not what was added or removed.
    auto updating = m_controller.updateTaskTags(m_task.id, chosen);
    co_return co_await updating;
}

// ---- Assignee ---------------------------------------------------------------------

AssigneeDropdown *assigneeDropdown(TaskController &controller, QWidget *parent)
{
    auto *picker = new AssigneeDropdown(parent);
    picker->setObjectName(u"assigneeDropdown"_s);
    picker->setHint(u"Select assignee"_s);
    picker->setSearchHint(u"Search assignee"_s);
    picker->setBoxHeight(44);
    picker->setLabelFunction([](const QJsonObject &user) { return task_board::assigneeLabel(user); });
    picker->setItems(controller.assignableUsers());
    // The picker is the context of the watch, so the watch ends with it. The controller is
    // captured by reference and has to outlive the picker. The call above supplies the users known
    // now, this one those that arrive later.
    controller.assignableUsers.watch(picker, [picker, &controller] { picker->setItems(controller.assignableUsers()); });
    return picker;
}

namespace {

// The first assignable user with `id`, as a copy.
std::optional<QJsonObject> assignableUser(const TaskController &controller, std::optional<qint64> id)
{
    if (!id)
        return std::nullopt;
    for (const QJsonObject &user : controller.assignableUsers())
        if (json::integerValue(user.value(u"id"_s)) == *id)
            return user;
    return std::nullopt;
}

} // namespace

EditAssigneeDialog::EditAssigneeDialog(TaskController &controller, Task task, QWidget *parent)
    : TaskRowDialog(controller, std::move(task), parent)
{
    setObjectName(u"editAssigneeDialog"_s);
    titleLabel()->setText(u"Edit Assignee"_s);
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picker = assigneeDropdown(m_controller, body);
    std::optional<QJsonObject> current = assignableUser(m_controller, m_task.assignedTo);
    if (!current && m_task.assignedTo && m_task.assignedToDetail)
        // An assignee the list does not hold is still shown as chosen.
        current = QJsonObject{{u"id"_s, m_task.assignedToDetail->id}, {u"name"_s, m_task.assignedToDetail->name}};
    // Empty when nobody is assigned, or when the assignee is neither in the list nor described by
    // the task. "Save" then stays disabled until a user is picked.
    m_picker->setValue(current);
    // The pick is written back into the field before the refresh, since canSave reads the field's
    // value.
    m_picker->setOnChanged([this](const QJsonObject &user) {
        m_picker->setValue(user);
        refreshPrimary();
    });
    layout->addWidget(m_picker);
    auto *hint = new QLabel(u"Type to search assignee and select from list."_s);
    hint->setStyleSheet(u"color: #677489; font-size: 11px;"_s);
    layout->addWidget(hint);
    setBody(body);
    setActions(u"Save"_s, false);
}

// Asks for a value whose id is an integer. save dereferences both without testing again, so this
// check must not become weaker than what save needs.
bool EditAssigneeDialog::canSave() const
{
    return m_picker && m_picker->value() && json::integerValue(m_picker->value()->value(u"id"_s));
}

QCoro::Task<bool> EditAssigneeDialog::save()
{
    // A copy, so the entry stays whole while the picker may change during the wait.
    const QJsonObject entry = *m_picker->value();
    const QJsonValue email = entry.value(u"email"_s);
    auto updating = m_controller.updateTaskAssignee(m_task.id, *json::integerValue(entry.value(u"id"_s)),
                                                    task_board::assigneeName(entry),
                                                    email.isString() ? std::optional<QString>(email.toString())
                                                                     : std::nullopt);
    co_return co_await updating;
}

AssigneeSelectDialog::AssigneeSelectDialog(TaskController &controller, std::optional<qint64> currentId, QWidget *parent)
    : TaskDialogFrame(parent)
{
    setObjectName(u"assigneeSelectDialog"_s);
    titleLabel()->setText(u"Select Assignee"_s);
    m_picker = assigneeDropdown(controller);
    // Looks only in the assignable users, unlike EditAssigneeDialog: an id that the list does not
    // hold starts with nothing selected.
    m_picker->setValue(assignableUser(controller, currentId));
    // A pick only selects; the form changes on "Save".
    m_picker->setOnChanged([this](const QJsonObject &user) {
        m_picker->setValue(user);
        refreshPrimary();
    });
    setBody(m_picker);
    setActions(u"Save"_s, false);
}

bool AssigneeSelectDialog::primaryEnabled() const { return m_picker && m_picker->value().has_value(); }

void AssigneeSelectDialog::onPrimary()
{
    // Ends with the whole user object, so whoever opened the dialog needs no second lookup by id.
    if (m_picker->value())
        finish(QVariant::fromValue(*m_picker->value()));
}
