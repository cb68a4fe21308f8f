/*
 * Builds the form that adds or edits a task, along with the sheet that picks its assignee, on top
 * of a TaskController that holds the field values. Fields write user input into the controller and
 * redraw from its watched values, so a prefill or a reset reaches the widgets by the same path as
 * typing. Associations run from the kind chooser to a paged picker and back into two parallel
 * lists, ids and names, which must keep the same order. Sheets, requests and saving are
 * coroutines, and code that uses the page or controller after a wait checks a QPointer first,
 * since either may be gone by then.
 */
#include "app/tasks/mobile/add_task_screen.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/session_cache.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/formatting.h"
#include "app/tasks/board/task_edit_screen_desktop.h"
#include "app/tasks/mobile/task_screen.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/tasks/mobile/task_choice_field.h"
#include "app/tasks/mobile/task_tag_field.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/date_picker_fields.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/removable_chip.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/clock/clock.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "platform/url/query.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QToolButton>
#include <QIntValidator>
#include <QPlainTextEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The records the pickers loaded, per kind, and whether a kind's first page
// is cached; they last as long as the controller.
class TaskPickerCache : public QObject
{
public:
    using QObject::QObject;
    // Keyed by kind, such as "leads". Besides being what the picker lists, these records are where
    // confirmAssociations looks up the display name of a chosen id.
    QMap<QString, QList<QJsonObject>> items;
    // A kind enters this set when its first page without a search has arrived; search hits or
    // later pages alone do not mark it as loaded.
    QSet<QString> loaded;

    // Finds the controller's cache or creates it on first use. The cache is a child of the
    // controller, so Qt deletes it with the controller and no caller owns it.
    static TaskPickerCache &of(TaskController &ctrl)
    {
        // The class has no Q_OBJECT macro, so findChild cannot look for its type; it is found as a
        // plain QObject by this name and then checked with dynamic_cast.
        static const QString name = QStringLiteral("taskPickerCache");
        if (auto *cache = dynamic_cast<TaskPickerCache *>(ctrl.findChild<QObject *>(name, Qt::FindDirectChildrenOnly)))
            return *cache;
        auto *cache = new TaskPickerCache(&ctrl);
        cache->setObjectName(name);
        return *cache;
    }
};

// The first of each pair is the value kept in selectedReminder, the second the text shown for it.
// Changing a first value would leave tasks that hold the old one showing it raw.
const QList<std::pair<QString, QString>> kAddTaskReminders{{u"none"_s, u"No Reminder"_s},
                                                    {u"30m"_s, u"30 Minutes Before"_s},
                                                    {u"1h"_s, u"1 Hour Before"_s},
                                                    {u"1d"_s, u"1 Day Before"_s},
                                                    {u"1w"_s, u"1 Week Before"_s}};

} // namespace

namespace add_task {

// Gives one name per id, in the order of ids, so that the result can stand beside the id list
// index by index. A loaded record wins, then the name the id had before, then a number. With ids
// 5, 9, 12, a record for 5 and an earlier name "Roof" for 9, the result is the display name of 5,
// "Roof", "#12".
QList<QString> namesFor(const QList<qint64> &ids, const QList<QJsonObject> &records, const QString &kindKey,
                        const QList<qint64> &previousIds, const QList<QString> &previousNames)
{
    QList<QString> names;
    for (qint64 id : ids) {
        auto record = std::find_if(records.begin(), records.end(),
                                   [id](const QJsonObject &r) { return r.value(u"id"_s).toInteger() == id; });
        if (record != records.end()) {
            names.append(TaskEditScreenDesktop::displayName(kindKey, *record));
            continue;
        }
        // indexOf gives -1 for an id that was not chosen before, and the earlier names may be
        // fewer than the earlier ids, so both ends are checked before indexing.
        const qsizetype before = previousIds.indexOf(id);
        names.append(before >= 0 && before < previousNames.size() ? previousNames.at(before)
                                                                   : u"#"_s + QString::number(id));
    }
    return names;
}

// Raises the first letter of each word and lowers the rest: "follow UP" becomes "Follow Up".
QString capitaliseWords(const QString &text)
{
    // Splitting keeps the empty pieces between double spaces, so joining restores the same
    // spacing; the loop skips them.
    QStringList words = text.split(u' ');
    for (QString &word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

// Builds the request address for one page of 20 records. The order of the parts depends on how
// each base address ends: for page 2 and search "roof", teams and partners get
// "&search=roof&page=2&page_size=20", the other kinds "page=2&page_size=20&search=roof". A change
// to a base address in ApiPath must keep its ending in line with this.
QString pickerAddress(const QString &kindKey, int page, const QString &search)
{
    const QString paging = u"page=%1&page_size=20"_s.arg(page);
    const QString searching = search.isEmpty() ? QString() : u"search="_s + platform::url::componentEncode(search);
    if (kindKey == u"teams" || kindKey == u"partners") {
        const QString base = kindKey == u"teams" ? ApiPath::getTeams() : ApiPath::getPartners();
        return base + (searching.isEmpty() ? QString() : u"&"_s + searching) + u"&"_s + paging;
    }
    // Contacts are the default, so a key that matches none of the tests is also looked up as
    // contacts.
    QString base = ApiPath::getContactData();
    if (kindKey == u"leads")
        base = ApiPath::getRecords();
    else if (kindKey == u"deals")
        base = ApiPath::getDeals() + u"?"_s;
    return base + paging + (searching.isEmpty() ? QString() : u"&"_s + searching);
}

} // namespace add_task

// Creates the widgets, ties them to the controller and leaves filling the form to a queued call at
// the end. A Task under "task" in args makes this an edit; without one the page creates a new
// task.
AddTaskScreen::AddTaskScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"AddTaskScreen"_s);
    // The controller comes from the locator and is not owned by the page, so its values can
    // outlast this form.
    m_ctrl = &platform::Locator::instance().findOrPut<TaskController>([] { return std::make_unique<TaskController>(); });
    const QVariant task = args.value(u"task"_s);
    std::optional<Task> editing;
    // A missing argument is an invalid QVariant, which cannot convert, so m_editingId stays unset
    // and later tells save() to create.
    if (task.canConvert<Task>()) {
        editing = task.value<Task>();
        m_editingId = editing->id;
    }

    auto *layout = new QVBoxLayout(this);
    auto *appBar = new QHBoxLayout;
    QPushButton *back = taskBackButton(this);
    appBar->addWidget(back);
    m_heading = new QLabel(m_editingId ? u"Edit Task"_s : u"Add Task"_s, this);
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setStyleSheet(u"font-size: 18px; font-weight: 600;"_s);
    appBar->addWidget(m_heading, 1);
    m_save = new QPushButton(u"Save"_s, this);
    m_save->setObjectName(u"saveTaskButton"_s);
    m_save->setFlat(true);
    m_save->setStyleSheet(u"color: #2196F3; font-size: 16px; font-weight: 500;"_s);
    // QCoro starts the coroutine at once and lets it run on after the task object is dropped, so
    // the click handler does not wait for the save.
    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
    appBar->addWidget(m_save);
    // While a save runs the app bar's small spinner stands in Save's place.
    m_saving = new AppBarLoadingIndicator(this);
    m_saving->setObjectName(u"savingTaskIndicator"_s);
    m_saving->hide();
    appBar->addWidget(m_saving);
    layout->addLayout(appBar);
    // The form starts under a thin divider, white and without a frame.
    layout->addWidget(CustomDivider::line(QColor(0xEE, 0xEE, 0xEE), 1, this));

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    body->setObjectName(u"addTaskForm"_s);
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(u"#addTaskForm { background: white; }"_s);
    auto *form = new QFormLayout(body);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    // An option picker: the label of the chosen option (empty when none
    // matches), a tap opens the single-choice sheet of its title.
    auto optionBox = [this, body](platform::RxList<DropdownOptionModel> &options, platform::RxString &value,
                                  const QString &hint, const QString &title) {
        // The callbacks hold references to the controller's own list and value, not copies, so
        // they read the current state at each call. Both objects must therefore outlive the field.
        auto *field = new TaskChoiceField(
            {.hint = hint,
             .title = title,
             .choices = [&options] { return taskOptionChoices(options()); },
             .shown = [&options, &value]() -> std::optional<QString> {
                 return taskChoiceLabel(taskOptionChoices(options()), value()).value_or(QString());
             },
             .onPick = [&value](const QString &picked) { value.set(picked); }},
            body);
        // The label depends on both the options and the chosen value, and either may arrive first,
        // so a change to either one redraws the field.
        options.watch(field, [field] { field->refresh(); });
        value.watch(field, [field] { field->refresh(); });
        return field;
    };
    m_status = optionBox(m_ctrl->taskStatusOptions, m_ctrl->selectedStatus, u"Select task status"_s,
                         u"Select Task Status"_s);
    m_status->setObjectName(u"taskStatus"_s);
    // Task Status stands on a pale amber panel.
    auto *statusPanel = new QWidget(body);
    statusPanel->setObjectName(u"taskStatusPanel"_s);
    statusPanel->setAttribute(Qt::WA_StyledBackground);
    statusPanel->setStyleSheet(u"#taskStatusPanel { background: rgba(255, 248, 225, 95); border-radius: 8px; }"_s);
    auto *statusColumn = new QVBoxLayout(statusPanel);
    statusColumn->setContentsMargins(8, 8, 8, 8);
    statusColumn->addWidget(m_status);
    form->addRow(label(u"Task Status  "_s), statusPanel);
    m_type = optionBox(m_ctrl->taskTypeOptions, m_ctrl->selectedTaskType, u"Select task type"_s, u"Select task type"_s);
    m_type->setObjectName(u"taskType"_s);
    form->addRow(label(u"Task Type  "_s), m_type);
    m_assignee = new CustomPickerField(std::nullopt, u"Type to search..."_s, std::nullopt,
                                       [this] { [[maybe_unused]] auto picking = pickAssignee(); }, body);
    m_assignee->setObjectName(u"taskAssignee"_s);
    // A name that is missing or made only of spaces counts as no value. It is called once by hand
    // below so that a name already in the controller shows at once.
    auto showAssignee = [this] {
        const auto name = m_ctrl->assigneeDisplayName();
        m_assignee->setValue(name && !name->trimmed().isEmpty() ? std::optional<QString>(StringCasing(*name))
                                                                : std::nullopt);
    };
    m_ctrl->assigneeDisplayName.watch(m_assignee, showAssignee);
    showAssignee();
    form->addRow(label(u"Assignee "_s), m_assignee);
    m_priority = optionBox(m_ctrl->taskPriorityOptions, m_ctrl->selectedPriority, u"Select Priority"_s,
                           u"Select Priority"_s);
    m_priority->setObjectName(u"taskPriority"_s);
    form->addRow(label(u"Priority "_s), m_priority);
    m_title = new QLineEdit(body);
    lookLikeTaskField(m_title);
    m_title->setObjectName(u"taskTitle"_s);
    m_title->setPlaceholderText(u"Enter task title"_s);
    // The comparison keeps typing undisturbed: a keystroke goes to the controller and comes back
    // here, and a setText with the same text would still move the cursor to the end.
    m_ctrl->titleController.watch(m_title, [this] {
        if (m_title->text() != m_ctrl->titleController())
            m_title->setText(m_ctrl->titleController());
    });
    // textEdited reports only what the user types, not setText, so filling the field from the
    // controller does not write back to it.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) { m_ctrl->titleController.set(text); });
    m_titleError = new QLabel(u"Please enter task title"_s, body);
    m_titleError->setStyleSheet(u"color: #DB0000; font-size: 12px;"_s);
    m_titleError->hide();
    auto *titleBox = new QWidget(body);
    auto *titleColumn = new QVBoxLayout(titleBox);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->addWidget(m_title);
    titleColumn->addWidget(m_titleError);
    form->addRow(label(u"Title *"_s), titleBox);

    auto *assoc = new QWidget(body);
    auto *assocColumn = new QVBoxLayout(assoc);
    assocColumn->setContentsMargins(0, 0, 0, 0);
    m_chips = new QWidget(assoc);
    // A layout built with a parent widget installs itself on it; rebuildChips later reaches it
    // through m_chips->layout().
    new FlowLayout(m_chips, 4, 4);
    assocColumn->addWidget(m_chips);
    m_assocButton = new QPushButton(assoc);
    m_assocButton->setObjectName(u"associationButton"_s);
    m_assocButton->setMinimumHeight(46);
    m_assocButton->setStyleSheet(u"#associationButton { background: white; border: 1px solid #E2E8F0; }"
                                 " #associationButton:pressed { background: #F8FAFC; }"_s);
    {
        // The button has no text of its own; label, count and arrow are laid out inside it as
        // child widgets.
        auto *row = new QHBoxLayout(m_assocButton);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(8);
        m_assocLabel = platform::plainLabel(QString(), m_assocButton);
        m_assocLabel->setStyleSheet(u"color: #1B1B1B; font-size: 14px;"_s);
        row->addWidget(m_assocLabel, 1);
        m_assocCount = new QLabel(m_assocButton);
        m_assocCount->setObjectName(u"associationCount"_s);
        m_assocCount->setAlignment(Qt::AlignCenter);
        m_assocCount->setMinimumWidth(22);
        // A pill of its own height, not stretched to the button's.
        m_assocCount->setFixedHeight(20);
        m_assocCount->setStyleSheet(u"background: #2196F3; color: white; border-radius: 10px; padding: 0px 7px;"
                                    " font-size: 12px; font-weight: 600;"_s);
        row->addWidget(m_assocCount, 0, Qt::AlignVCenter);
        QLabel *arrow = app_icon::view(u"arrow_down"_s, 18, QColor(0x21, 0x96, 0xF3), m_assocButton);
        row->addWidget(arrow);
        // Children would otherwise take the mouse press themselves, and a click on the text or the
        // count would not reach the button.
        for (QLabel *part : {m_assocLabel, m_assocCount, arrow})
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(m_assocButton, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto choosing = chooseAssociation(); });
    assocColumn->addWidget(m_assocButton);
    form->addRow(label(u"Associated With"_s), assoc);
    // Only the name lists are watched, not the ids. Code that changes both must either change the
    // ids first or call rebuildChips afterwards, or the count on the button can lag behind.
    for (const auto &kind : m_ctrl->associationKinds())
        kind.names->watch(this, [this] { rebuildChips(); });

    m_tags = new TaskTagField(*m_ctrl, m_ctrl->tagSearchController, m_ctrl->selectedTags, 200, {}, body);
    m_tags->setCreatesTags(true);
    form->addRow(label(u"Tags"_s), m_tags);

    // Due dates from now to a year ahead; a stored date in the past is shown
    // as it is.
    const QDateTime now = platform::Clock::currentDateTime();
    AppDatePickerField::Settings due;
    due.hint = u"Select due date"_s;
    due.firstDate = now;
    due.lastDate = now.addDays(365);
    due.withTime = true;
    m_dueDate = new AppDatePickerField(due, body);
    m_dueDate->setObjectName(u"taskDueDate"_s);
    // Picking only sets the controller's value; the text in the field is written by showScheduling
    // through the watch on selectedDueDate.
    m_dueDate->setOnPicked([this](const QDateTime &picked) { m_ctrl->selectedDueDate.set(picked); });
    form->addRow(label(u"Due Date "_s), m_dueDate);

    // The reminder: its label, or a value outside the five as it is.
    auto reminders = [] {
        QList<TaskChoice> choices;
        for (const auto &[value, text] : kAddTaskReminders)
            choices.append({value, text});
        return choices;
    };
    m_reminder = new TaskChoiceField(
        {.hint = u"Select reminder"_s,
         .title = u"Select reminder"_s,
         .choices = reminders,
         .shown = [this, reminders]() -> std::optional<QString> {
             // For example "1h" shows as "1 Hour Before", while a stored "2h", which has no entry
             // in the table, shows as "2h".
             const QString value = m_ctrl->selectedReminder();
             return taskChoiceLabel(reminders(), value).value_or(value);
         },
         .onPick = [this](const QString &value) { m_ctrl->selectedReminder.set(value); }},
        body);
    m_reminder->setObjectName(u"taskReminder"_s);
    m_ctrl->selectedReminder.watch(m_reminder, [this] { m_reminder->refresh(); });
    form->addRow(label(u"Reminder"_s), m_reminder);

    m_repeat = new QCheckBox(u"Repeat Task"_s, body);
    m_repeat->setObjectName(u"repeatTask"_s);
    connect(m_repeat, &QCheckBox::toggled, this, [this](bool on) { m_ctrl->isRepeat.set(on); });
    form->addRow(m_repeat);
    // Turning repeat off hides the block and keeps what it holds.
    m_repeatBlock = new QWidget(body);
    auto *repeatForm = new QFormLayout(m_repeatBlock);
    repeatForm->setContentsMargins(0, 0, 0, 0);
    repeatForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
    m_frequency = new TaskChoiceField(
        {.hint = u"Select frequency"_s,
         .title = u"Repeat Frequency"_s,
         .choices = [] {
             QList<TaskChoice> choices;
             for (const QString &value : {u"daily"_s, u"weekly"_s, u"monthly"_s})
                 choices.append({value, add_task::capitaliseWords(value)});
             return choices;
         },
         .shown = [this]() -> std::optional<QString> {
             // An empty frequency means none was chosen and is reported as no value, not as an
             // empty label.
             const QString frequency = m_ctrl->repeatFrequency();
             if (frequency.isEmpty())
                 return std::nullopt;
             return add_task::capitaliseWords(frequency);
         },
         .onPick = [this](const QString &value) { m_ctrl->repeatFrequency.set(value); }},
        m_repeatBlock);
    m_frequency->setObjectName(u"repeatFrequency"_s);
    repeatForm->addRow(label(u"Repeat Frequency *"_s), m_frequency);
    m_times = new QLineEdit(m_repeatBlock);
    lookLikeTaskField(m_times);
    m_times->setObjectName(u"repeatTimes"_s);
    // While typing, the validator refuses letters and numbers above 9999, but an emptied field is
    // allowed, so the controller can hold an empty string here and not just digits.
    m_times->setValidator(new QIntValidator(0, 9999, m_times));
    m_times->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_times, &QLineEdit::textEdited, this, [this](const QString &text) { m_ctrl->repeatTimesController.set(text); });
    repeatForm->addRow(label(u"No. of Times *"_s), m_times);
    AppDatePickerField::Settings ends;
    ends.hint = u"Select end date"_s;
    ends.firstDate = now;
    ends.lastDate = now.addDays(365);
    m_endsOn = new AppDatePickerField(ends, m_repeatBlock);
    m_endsOn->setObjectName(u"repeatEndsOn"_s);
    // Just the day is kept, which is why this field shows no time while the due date does.
    m_endsOn->setOnPicked([this](const QDateTime &picked) { m_ctrl->repeatEndsOn.set(picked.date()); });
    repeatForm->addRow(label(u"Ends On *"_s), m_endsOn);
    form->addRow(m_repeatBlock);

    m_notes = new QPlainTextEdit(body);
    lookLikeTaskField(m_notes);
    m_notes->setObjectName(u"taskNotes"_s);
    m_notes->setPlaceholderText(u"Add detailed task notes; links, or instructions..."_s);
    // Room for four lines plus 32 pixels: with a line spacing of 17 the box is 17 * 4 + 32 = 100
    // pixels high.
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 4 + 32);
    m_ctrl->notesController.watch(m_notes, [this] {
        if (m_notes->toPlainText() != m_ctrl->notesController())
            m_notes->setPlainText(m_ctrl->notesController());
    });
    // Unlike textEdited, textChanged also fires when setPlainText fills the box. The comparisons
    // on both sides stop the box and the controller from setting each other in turn, and keep the
    // cursor where it is.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_notes->toPlainText() != m_ctrl->notesController())
            m_ctrl->notesController.set(m_notes->toPlainText());
    });
    form->addRow(label(u"Notes"_s), m_notes);
    // All five scheduling values lead to the same full redraw, so none of these watches needs to
    // know which widgets its value affects.
    m_ctrl->isRepeat.watch(this, [this] { showScheduling(); });
    m_ctrl->selectedDueDate.watch(this, [this] { showScheduling(); });
    m_ctrl->repeatEndsOn.watch(this, [this] { showScheduling(); });
    m_ctrl->repeatFrequency.watch(this, [this] { showScheduling(); });
    m_ctrl->repeatTimesController.watch(this, [this] { showScheduling(); });
    // Settles the visibility of the repeat block before the page first shows, without waiting for
    // a change.
    showScheduling();
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);

    // Creating and updating have separate flags; refresh reads the combined isSaving(), so both
    // must trigger it.
    m_ctrl->isCreating.watch(this, [this] { refresh(); });
    m_ctrl->isUpdating.watch(this, [this] { refresh(); });

    // The form takes the task (or the defaults) once the page is up.
    QPointer<AddTaskScreen> self(this);
    // The task is captured by value because the constructor's locals are gone when the queued call
    // runs.
    QMetaObject::invokeMethod(this, [self, editing] {
        if (!self)
            return;
        // The shared controller may still hold what an earlier form left in it, so a new task
        // clears the form instead of assuming it is empty.
        if (editing)
            self->m_ctrl->prefillFromTask(*editing);
        else
            self->m_ctrl->clearTaskForm();
        // Writes the texts directly as well, so the fields match the controller whatever the
        // watches have done. Neither call changes the controller: setText does not emit
        // textEdited, and the notes handler finds equal text.
        self->m_title->setText(self->m_ctrl->titleController());
        self->m_notes->setPlainText(self->m_ctrl->notesController());
        self->showScheduling();
        self->rebuildChips();
    }, Qt::QueuedConnection);
    // Until the queued call runs, the chips, the button text and the Save state are drawn from
    // what the controller holds now.
    rebuildChips();
    refresh();
}

// Copies the scheduling values from the controller to the widgets and writes nothing back, so it
// can be called at any time and any number of times.
void AddTaskScreen::showScheduling()
{
    const auto due = m_ctrl->selectedDueDate();
    m_dueDate->setDisplayText(due ? due->toString(u"dd MMM yyyy, HH:mm"_s) : QString());
    {
        // setChecked emits toggled, whose handler sets isRepeat. Blocking the signal keeps a
        // redraw from writing to the value it is drawing; the braces end the block right after.
        const QSignalBlocker block(m_repeat);
        m_repeat->setChecked(m_ctrl->isRepeat());
    }
    m_repeatBlock->setVisible(m_ctrl->isRepeat());
    m_frequency->refresh();
    // Setting the same text again would move the cursor to the end while the user is typing the
    // number.
    if (m_times->text() != m_ctrl->repeatTimesController())
        m_times->setText(m_ctrl->repeatTimesController());
    const auto ends = m_ctrl->repeatEndsOn();
    m_endsOn->setDisplayText(ends ? ends->toString(u"dd MMM yyyy"_s) : QString());
}

// Swaps Save and the spinner on one flag, so exactly one of them is set visible; Save is also
// disabled, which bars a second save during the first.
void AddTaskScreen::refresh()
{
    m_save->setEnabled(!m_ctrl->isSaving());
    m_save->setVisible(!m_ctrl->isSaving());
    m_saving->setVisible(m_ctrl->isSaving());
}

// Throws away all chips and makes new ones from the name lists, then updates the button's text and
// count. Starting over gives each chip an index that matches the lists as they are now.
void AddTaskScreen::rebuildChips()
{
    auto *flow = m_chips->layout();
    // takeAt hands the layout item to the caller, so it is deleted here. The widget inside goes
    // through deleteLater because this can run from a chip's own close handler, and deleting that
    // chip at once would destroy it in the middle of its call.
    while (QLayoutItem *item = flow->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    static const QMap<QString, QString> words{{u"contacts"_s, u"Contact"_s}, {u"leads"_s, u"Leads"_s},
                                              {u"deals"_s, u"Deals"_s},      {u"teams"_s, u"Teams"_s},
                                              {u"partners"_s, u"Partners"_s}};
    for (const auto &kind : m_ctrl->associationKinds()) {
        const QList<QString> names = kind.names->values();
        for (qsizetype i = 0; i < names.size(); ++i) {
            QString name = names.at(i);
            // Names of up to ten characters stay whole; "Site survey team" becomes "Site
            // surve...". The shortening affects the chip, not the stored name.
            if (name.size() > 10)
                name = name.left(10) + u"..."_s;
            // Only the chip's close icon removes it.
            const RemovableChip::Look look{QColor::fromRgba(0x1A2196F3), QColor::fromRgba(0x4D2196F3),
                                           QColor(0x1B, 0x1B, 0x1B), 12, 12, 500, QColor(0x67, 0x74, 0x89)};
            // The id goes first, so that a rebuild set off by the names list already counts the
            // shorter id list. Each list is checked on its own because their lengths may differ.
            // The captured kind is a copy, but its pointers still lead to the controller's lists.
            auto *chip = new RemovableChip(words.value(kind.key) + u" : "_s + name, look, [kind, i] {
                if (i < kind.ids->size())
                    kind.ids->removeAt(i);
                if (i < kind.names->size())
                    kind.names->removeAt(i);
            }, m_chips);
            chip->setObjectName(u"associationChip"_s);
            flow->addWidget(chip);
        }
    }
    // The count adds up the ids of all kinds, while the chips come from the names; the two agree
    // as long as the lists are kept parallel. At zero the pill is hidden.
    qsizetype total = 0;
    for (const auto &kind : m_ctrl->associationKinds())
        total += kind.ids->size();
    m_assocLabel->setText(m_ctrl->associatedButtonLabel());
    m_assocCount->setText(QString::number(total));
    m_assocCount->setVisible(total > 0);
}

// Answers the picker's request for one page, from the cache or the server, and stores what
// arrives. The strings are taken by value because the coroutine reads them after the caller's own
// may be gone.
QCoro::Task<ObjectsPage> AddTaskScreen::loadPickerPage(QString kindKey, int page, QString search)
{
    TaskPickerCache &cache = TaskPickerCache::of(*m_ctrl);
    // The cache can answer just the plain first page; a search or a later page goes to the server.
    if (cache.loaded.contains(kindKey) && search.isEmpty() && page == 1)
        co_return ObjectsPage::loaded(cache.items.value(kindKey));
    QPointer<TaskController> ctrl(m_ctrl);
    auto request = ApiService().getRequest(add_task::pickerAddress(kindKey, page, search), true);
    const ApiResponse response = co_await request;
    ObjectsPage loaded = resultObjectsPage(response);
    // A failed load is passed on as it is and nothing is stored, so the next request for the page
    // asks the server again. The page object itself is not used after the wait, just the guarded
    // controller.
    if (!loaded.ok() || !ctrl)
        co_return loaded;
    const QList<QJsonObject> records = loaded.value();
    TaskPickerCache &live = TaskPickerCache::of(*ctrl);
    if (page == 1 && search.isEmpty()) {
        live.items[kindKey] = records;
        live.loaded.insert(kindKey);
    } else {
        // Later pages and search hits are added so that a record picked from them can be found by
        // id when its name is needed.
        live.items[kindKey].append(records);
    }
    co_return loaded;
}

// Replaces the chosen ids and names of one kind and clears the others through the controller. A
// key that matches no kind changes no list and just redraws the chips.
void AddTaskScreen::confirmAssociations(const QString &kindKey, const QList<qint64> &ids)
{
    for (const auto &kind : m_ctrl->associationKinds()) {
        if (kind.key != kindKey)
            continue;
        // Copied before anything is changed: namesFor falls back on the old names for ids whose
        // records were not loaded, such as those of a task opened for editing.
        const QList<qint64> previousIds = kind.ids->values();
        const QList<QString> previousNames = kind.names->values();
        m_ctrl->clearOtherAssociations(kind.type);
        // The names are set before the ids, so a rebuild triggered by the names can still count
        // the old ids. The rebuildChips call at the end puts the count right.
        kind.names->assignAll(add_task::namesFor(ids, TaskPickerCache::of(*m_ctrl).items.value(kindKey), kindKey,
                                                 previousIds, previousNames));
        kind.ids->assignAll(ids);
    }
    rebuildChips();
}

// First step of associating: a sheet asks for the kind, then pickAssociations opens the records of
// that kind.
QCoro::Task<void> AddTaskScreen::chooseAssociation()
{
    QPointer<AddTaskScreen> self(this);
    QList<QString> keys;
    QMap<QString, QString> labels;
    for (const auto &kind : m_ctrl->associationKinds()) {
        keys << kind.key;
        labels.insert(kind.key, kind.label);
    }
    auto labelOf = [labels](const QString &key) { return labels.value(key); };
    auto choosing = CustomBottomSheet::showSingle<QString>(this, labelOf, keys, QString());
    const std::optional<QString> chosen = co_await choosing;
    // Nothing is chosen when the sheet is dismissed, and the page may have closed while it was
    // open; in both cases the flow ends here.
    if (self && chosen)
        co_await self->pickAssociations(*chosen);
}

// Opens the multi-choice sheet for one kind with its current ids already selected, and gives the
// result to confirmAssociations.
QCoro::Task<void> AddTaskScreen::pickAssociations(QString kindKey)
{
    // The ids go in and come back as the records hold them, 64-bit.
    QString label;
    QList<qint64> selected;
    for (const auto &kind : m_ctrl->associationKinds())
        if (kind.key == kindKey) {
            label = kind.label;
            selected = kind.ids->values();
        }
    QPointer<AddTaskScreen> self(this);
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.initialSelectedIds = selected;
    // This callback gets whole records and the one passed to show gets ids; both end in
    // confirmAssociations. Running it twice with the same ids gives the same lists, so the order
    // of the two does not matter.
    options.onConfirmItems = [self, kindKey](QList<QJsonObject> chosen) -> QCoro::Task<void> {
        QList<qint64> ids;
        for (const QJsonObject &record : chosen)
            ids.append(record.value(u"id"_s).toInteger());
        if (self)
            self->confirmAssociations(kindKey, ids);
        co_return;
    };
    options.searchHint = u"Search "_s + kindKey + u"..."_s;
    auto showing = UnifiedPickerBottomSheet::show<QJsonObject>(
        this, [kindKey](const QJsonObject &r) { return TaskEditScreenDesktop::displayName(kindKey, r); },
        [self, kindKey](int page, QString search) -> QCoro::Task<ObjectsPage> {
            if (!self)
                co_return ObjectsPage::loaded({});
            // A lambda's captures live in the lambda object, not in the coroutine. They are all
            // read before the wait, and loadPickerPage has its own copies, so the coroutine does
            // not depend on the lambda staying alive.
            auto loading = self->loadPickerPage(kindKey, page, search);
            co_return co_await loading;
        },
        pickerRecordId, true,
        [self, kindKey](QList<qint64> ids) -> QCoro::Task<void> {
            if (self)
                self->confirmAssociations(kindKey, ids);
            co_return;
        },
        u"Associate "_s + label, options);
    co_await showing;
}

// Lists the controller's assignable users under a search box. The sheet changes nothing itself: it
// closes with a result that pickTaskAssignee applies. It keeps a reference to the controller,
// which must outlive it.
TaskAssigneeSheet::TaskAssigneeSheet(TaskController &ctrl, QWidget *parent)
    : QWidget(parent), m_ctrl(ctrl)
{
    setObjectName(u"TaskAssigneeSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 4, 12, 12);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(u"Search assignee..."_s);
    lookLikeTaskField(m_search);
    // The app's own search picture: a platform theme may have none.
    m_search->addAction(app_icon::icon(u"search"_s, 16, QColor(0x9C, 0xA3, 0xAF)), QLineEdit::LeadingPosition);
    app_icon::markIcon(m_search, u"search"_s);
    column->addWidget(m_search);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = new QWidget(scroll);
    new QVBoxLayout(m_list);
    m_list->layout()->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);
    // The filter works on the users already in the controller, so rebuilding at each keystroke
    // sends no request.
    connect(m_search, &QLineEdit::textChanged, this, [this] { rebuild(); });
    rebuild();
}

// Gives the text for a row: the name, else the email, else "Unknown". A value that is missing or
// not a string reads as empty and is passed over.
QString TaskAssigneeSheet::entryName(const QJsonObject &user)
{
    for (const auto key : {u"name", u"email"})
        if (const QString text = user.value(key).toString(); !text.isEmpty())
            return text;
    return u"Unknown"_s;
}

// Refills the list with the users that match the search text, ignoring case.
void TaskAssigneeSheet::rebuild()
{
    task_pages::clearRows(m_list);
    QLayout *rows = m_list->layout();
    // These hold pointers to buttons of the rows just cleared, so they are reset before new rows
    // are made.
    m_rows.clear();
    m_clear = nullptr;
    const QString query = m_search->text().toLower();
    const QList<QJsonObject> users = m_ctrl.assignableUsers();
    for (qsizetype i = 0; i < users.size(); ++i) {
        const QJsonObject &user = users.at(i);
        const QString name = user.value(u"name"_s).toString();
        // The email is searched only when there is no name, so a user with both is found by name
        // alone. An empty query is contained in any text and lists all users.
        const QString matched = name.isEmpty() ? user.value(u"email"_s).toString() : name;
        if (!matched.toLower().contains(query))
            continue;
        const qint64 id = user.value(u"id"_s).toInteger();
        auto *row = new QWidget(m_list);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        // A button takes "&" as the mark of a shortcut key, so a name with that character needs
        // escaping to show in full.
        auto *pick = new QPushButton(platform::mnemonicSafe(entryName(user)), row);
        pick->setObjectName(u"assigneeRow"_s);
        pick->setFlat(true);
        pick->setStyleSheet(u"QPushButton { text-align: left; padding: 10px 4px; color: #1B1B1B; border: none;"
                            " background: transparent; }"_s);
        // The result is the position in the full user list, not in the filtered rows. With three
        // users and a search that leaves just the third, its row closes the sheet with 2, not 0.
        connect(pick, &QPushButton::clicked, this, [this, i] { CustomBottomSheet::close(this, int(i)); });
        line->addWidget(pick, 1);
        // A session user id of 0 counts as unknown, so a record without an id, which also reads as
        // 0, is not marked as the user's own.
        if (SessionCache::userId != 0 && id == SessionCache::userId) {
            auto *own = new QLabel(u"Myself"_s, row);
            own->setObjectName(u"myselfLabel"_s);
            own->setStyleSheet(u"color: #2196F3;"_s);
            line->addWidget(own);
        }
        if (m_ctrl.assigneeId() && *m_ctrl.assigneeId() == id) {
            m_clear = new QToolButton(row);
            app_icon::setIcon(m_clear, u"close"_s, 16, QColor(0x9C, 0xA3, 0xAF));
            m_clear->setToolTip(u"Clear"_s);
            m_clear->setAutoRaise(true);
            // Closes with a string where a row closes with an int; pickTaskAssignee tells the two
            // apart by type.
            connect(m_clear, &QToolButton::clicked, this, [this] { CustomBottomSheet::close(this, u"clear"_s); });
            line->addWidget(m_clear);
        }
        rows->addWidget(row);
        m_rows.append(pick);
    }
    // The stretch takes up the spare height, so a few rows stay at the top. The cast relies on the
    // constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout *>(rows)->addStretch(1);
}

// Shows the assignee sheet over anchor and applies its result to the controller: an int selects
// that user, the string "clear" removes the assignee, and anything else leaves it as it was. With
// fallBackToSelf an empty choice is then filled in.
QCoro::Task<void> pickTaskAssignee(QWidget *anchor, TaskController *controller, bool fallBackToSelf)
{
    const QPointer<QWidget> self(anchor);
    const QPointer<TaskController> ctrl(controller);
    if (!self || !ctrl)
        co_return;
    auto showing = CustomBottomSheet::showCustom(new TaskAssigneeSheet(*ctrl), anchor, QString(), 0.6);
    const QVariant result = co_await showing;
    if (!self || !ctrl)
        co_return;
    // The type is tested before the value because an invalid QVariant turns into the int 0, and a
    // dismissed sheet would then select the first user.
    if (result.typeId() == QMetaType::QString && result.toString() == u"clear") {
        // Id, name and display name describe one person and are reset together; the form shows the
        // display name, while the sheet compares the id.
        ctrl->assigneeId.set(std::nullopt);
        ctrl->assigneeName.set(std::nullopt);
        ctrl->assigneeDisplayName.set(std::nullopt);
    } else if (result.typeId() == QMetaType::Int && result.toInt() < ctrl->assignableUsers.size()) {
        // The index was taken when the rows were built and the list may have become shorter since,
        // hence the size check before this.
        ctrl->selectAssignee(ctrl->assignableUsers.at(result.toInt()));
    }
    // The test for an empty list also protects the call to first() below, which needs at least one
    // user.
    if (!fallBackToSelf || ctrl->assigneeId() || ctrl->assignableUsers.isEmpty())
        co_return;
    // However the sheet closed, the form keeps an assignee: the signed-in
    // user, or the first user when that one is not listed.
    const QList<QJsonObject> users = ctrl->assignableUsers();
    // The search runs on a local copy of the list, so the iterator stays valid until it is used in
    // the last line.
    const auto own = std::find_if(users.begin(), users.end(), [](const QJsonObject &user) {
        return SessionCache::userId != 0 && user.value(u"id"_s).toInteger() == SessionCache::userId;
    });
    ctrl->selectAssignee(own != users.end() ? *own : users.first());
}

// Passes false for the fallback, so this form may stay without an assignee after a clear or a
// dismissed sheet.
QCoro::Task<void> AddTaskScreen::pickAssignee()
{
    auto picking = pickTaskAssignee(this, m_ctrl, false);
    co_await picking;
}

// Checks the title, lets the controller create or update the task, and leaves the page on success.
// On failure the page stays open with its values and shows a message.
QCoro::Task<void> AddTaskScreen::save()
{
    // A title made only of spaces counts as empty. It is the one field checked here; the error
    // label stays until a later attempt passes this test.
    if (m_ctrl->titleController().trimmed().isEmpty()) {
        m_titleError->show();
        co_return;
    }
    m_titleError->hide();
    QPointer<AddTaskScreen> self(this);
    const QPointer<TaskController> ctrl(m_ctrl);
    // m_editingId decides the kind of save: unset for a new task, the task's id for an edit.
    auto saving = ctrl->saveTask(m_editingId);
    const bool saved = co_await saving;
    if (!self || !ctrl)
        co_return;
    if (saved) {
        if (auto *router = platform::Router::instance())
            router->back();
    } else {
        // The controller's own message is preferred; the general text stands in when it left none.
        customSnackBar(this, ctrl->errorMessage().isEmpty() ? u"Operation failed"_s : ctrl->errorMessage(),
                       ToastType::failed);
    }
}
