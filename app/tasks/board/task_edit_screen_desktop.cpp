/*
 * Builds the full-page form that creates a task or edits an existing one, and keeps it in step
 * with a shared TaskController. The controller holds the form's values: user input is written to
 * its fields, and watchers on most of them call refresh, rebuildTagChips, rebuildAssocChips or
 * fillTagPanel to redraw the boxes, chips and tag panel from those values. Work that waits on the
 * backend (tag creation, record search, assignee list, saving) runs in coroutines, which check
 * after each wait that the screen still exists before touching it. Saving reads nothing from the
 * widgets, so a new field must write its value to the controller to be stored.
 */
#include "app/tasks/board/task_edit_screen_desktop.h"
#include "app/lists/table/dt_chevron_combo_box.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/load_result.h"
#include "app/lists/table/dt_row_menu.h"
#include "app/tasks/board/task_board_groups.h"
#include "app/tasks/board/task_option_menu.h"
#include "app/tasks/board/task_row_dialogs.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/forms/plain_scroll.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/removable_chip.h"

#include "platform/clock/debounce.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"
#include "platform/url/query.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

// The first of each pair is the value stored in the task, the second the words shown. The order is
// the order of the drop-down, and "none" has to stay first: refresh falls back to index 0 when the
// stored value matches no key.
const QList<std::pair<QString, QString>> kReminders{
    {u"none"_s, u"None"_s},
    {u"on_time"_s, u"On Time"_s},
    {u"5_min_before"_s, u"5 Minutes Before"_s},
    {u"15_min_before"_s, u"15 Minutes Before"_s},
    {u"30_min_before"_s, u"30 Minutes Before"_s},
    {u"1_hour_before"_s, u"1 Hour Before"_s},
    {u"1_day_before"_s, u"1 Day Before"_s},
};

// The selectors test autoRaise because the style sheet is set on the whole screen and would
// otherwise reach the small tool buttons inside chips too. The 28 of right padding keeps room for
// the down arrow.
QString boxStyle()
{
    // The boxes of the form; a small flat button (a chip's cross) keeps its own look.
    return u"QToolButton[autoRaise=\"false\"], QComboBox, QLineEdit { background: white; border: 1px solid #E2E8F0;"
           " border-radius: 6px; min-height: 34px; padding: 0 10px; text-align: left; color: #1B1B1B; }"
           " QToolButton[autoRaise=\"false\"] { padding-right: 28px; } QToolButton::menu-indicator { image: none; }"_s
           + DtChevronComboBox::arrowPlaceStyle();
}

// A picker box: its value, then a down arrow at its right edge.
// A picker box of the form: its value reads from the left edge (cut with an
// ellipsis before the arrow), as in the drop-downs beside it.
class FormBox : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    // The style draws the box with an emptied text, then the value is drawn by hand, since the
    // style would place and cut it in its own way. The text area starts 11 from the left and ends
    // 30 before the right edge: a box 160 wide leaves 160 - 11 - 30 = 119 for the words, and a
    // longer value ends in an ellipsis.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QString shown = option.text;
        option.text.clear();
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
        const QRect area = rect().adjusted(11, 0, -30, 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(shown, Qt::ElideRight, area.width()));
    }
};

// Sets an expanding width as well as the arrow, so a caller that wants another size policy has to
// set it after this call, as the association kind button does.
void withDownArrow(QToolButton *box)
{
    box->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A box fills its column of the form.
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    app_icon::trailing(box, u"arrow_down"_s, 14, QColor(0x67, 0x74, 0x89));
}

QString editorHumanise(const QString &value)
{
    return value.isEmpty() ? u"Select"_s : task_board::humanise(value);
}

// Stacks a caption over a control and hands back the pair as one widget, which takes over the
// control once the grid gives it a parent. The caption text is also the key to its icon, so a
// changed or new caption needs a matching entry in the table. An empty label, as used for the
// repeat box, gets no icon.
QWidget *field(const QString &label, QWidget *control)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // A small grey icon, then the upper-case label.
    static const QHash<QString, QString> icons{
        {u"STATUS"_s, u"status"_s},  {u"PRIORITY"_s, u"flag"_s}, {u"ASSIGNEE"_s, u"person"_s},
        {u"TASK TYPE"_s, u"task_type"_s}, {u"DUE DATE"_s, u"calender"_s}, {u"TIME"_s, u"clock"_s},
        {u"REMINDER"_s, u"bell"_s}, {u"ASSOCIATED WITH"_s, u"link"_s}, {u"TAGS"_s, u"tag"_s},
        {u"NOTES"_s, u"document"_s}};
    auto *captionRow = new QHBoxLayout;
    captionRow->setSpacing(6);
    if (!label.isEmpty())
        captionRow->addWidget(app_icon::view(icons.value(label), 14, QColor(0x67, 0x74, 0x89), box));
    auto *caption = new QLabel(label);
    caption->setStyleSheet(u"color: #677489; font-size: 11px; font-weight: 600; letter-spacing: 0.5px;"_s);
    captionRow->addWidget(caption, 1);
    layout->addLayout(captionRow);
    layout->addWidget(control);
    return box;
}

// The tag palette, by position.
QString tagPaletteColor(qsizetype index)
{
    // The colour belongs to a position, not to a tag: index 6 gives 6 % 5 = 1, the second colour.
    // Removing a chip therefore shifts the colours of those after it. The index must not be
    // negative.
    static const char *palette[] = {"#E0EAFC", "#F5E1FE", "#FEEAEA", "#DCFCE7", "#FEF3C7"};
    return QString::fromLatin1(palette[index % 5]);
}

QWidget *removableChip(const QString &text, const QString &fill, const QString &ink, std::function<void()> onRemove)
{
    return new RemovableChip(text, {QColor(fill), {}, QColor(ink), 10, 11, 600}, std::move(onRemove));
}

// Empties a widget so that a new layout can be put on it. The old layout has to go first, because
// a widget accepts no second layout while it still has one.
void clearBox(QWidget *holder)
{
    // Later, not now: the chip or row whose click changed the box may be
    // what is handling that click.
    delete holder->layout();
    for (QWidget *old : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        old->hide();
        // Taken out of the holder at once, although it is deleted later: fillTagPanel shows all
        // direct children of its holder after refilling it, and old rows still parented there
        // would come back into view.
        old->setParent(nullptr);
        old->deleteLater();
    }
}

} // namespace

// A given task means editing it, no task means a new one. The controller's form is filled or
// cleared before any widget is made, because the title and notes boxes copy their text from it
// once, while they are built, and have no watcher to correct them later.
TaskEditScreenDesktop::TaskEditScreenDesktop(std::optional<Task> task, QWidget *parent)
    : QWidget(parent), m_task(std::move(task))
{
    setObjectName(u"TaskEditScreenDesktop"_s);
    m_ctrl = &platform::Locator::instance().findOrPut<TaskController>([] { return std::make_unique<TaskController>(); });
    if (m_task)
        m_ctrl->prefillFromTask(*m_task);
    else
        m_ctrl->clearTaskForm();
    // Both loads are started without waiting, so the form appears at once. Tags that arrive later
    // reach an open panel through the filteredTaskTags watcher, and pickAssignee waits for the
    // users itself before it shows its dialog.
    [[maybe_unused]] auto users = m_ctrl->loadAssignableUsersOnce();
    [[maybe_unused]] auto tags = m_ctrl->fetchAllTaskTags();

    setAttribute(Qt::WA_StyledBackground);
    // The fields stand white on a light grey page, under the white header.
    setStyleSheet(u"#TaskEditScreenDesktop, #editorBody { background: #F5F7FA; }"_s + boxStyle());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *header = new QWidget(this);
    header->setObjectName(u"editorHeader"_s);
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(u"#editorHeader { background: white; border-bottom: 1px solid #E2E8F0; }"_s);
    auto *top = new QHBoxLayout(header);
    top->setContentsMargins(24, 14, 24, 14);
    m_title = new QLineEdit(header);
    m_title->setPlaceholderText(u"Untitled task"_s);
    m_title->setStyleSheet(u"QLineEdit { border: none; font-size: 18px; font-weight: 700; background: transparent; }"_s);
    m_title->setText(m_ctrl->titleController());
    // textEdited is emitted for the user's typing but not for setText, so filling the box from the
    // controller does not write back to it.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) { m_ctrl->titleController.set(text); });
    top->addWidget(m_title, 1);
    auto *closeButton = new QPushButton(u"Close"_s, header);
    closeButton->setFlat(true);
    closeButton->setStyleSheet(u"QPushButton { color: #677489; border: none; padding: 0 12px; }"_s);
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    top->addWidget(closeButton);
    m_save = new QPushButton(u"Save"_s, header);
    m_save->setObjectName(u"editorSave"_s);
    m_save->setStyleSheet(u"QPushButton { background: #2196F3; color: white; border: none; border-radius: 6px;"
                          " padding: 0 18px; min-height: 34px; font-weight: 600; }"
                          " QPushButton:disabled { background: #93C5FD; }"_s);
    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
    top->addWidget(m_save);
    outer->addWidget(header);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    body->setObjectName(u"editorBody"_s);
    body->setAttribute(Qt::WA_StyledBackground);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(18);

    m_status = optionBox(u"status"_s);
    m_priority = optionBox(u"priority"_s);
    m_type = optionBox(u"type"_s);
    m_assignee = new FormBox;
    m_assignee->setObjectName(u"assigneeBox"_s);
    withDownArrow(m_assignee);
    m_assignee->setMinimumWidth(160);
    connect(m_assignee, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto picking = pickAssignee(); });
    grid->addWidget(field(u"STATUS"_s, m_status), 0, 0);
    grid->addWidget(field(u"PRIORITY"_s, m_priority), 0, 1);
    grid->addWidget(field(u"ASSIGNEE"_s, m_assignee), 0, 2);
    grid->addWidget(field(u"TASK TYPE"_s, m_type), 0, 3);

    m_dueDate = new FormBox;
    m_dueDate->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_dueDate->setPopupMode(QToolButton::InstantPopup);
    auto *dateMenu = new QMenu(m_dueDate);
    // Made without a parent because the QWidgetAction takes ownership of it through
    // setDefaultWidget; the action in turn belongs to the menu, and the menu to the date box.
    auto *calendar = new QCalendarWidget;
    calendar->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    auto *calendarAction = new QWidgetAction(dateMenu);
    calendarAction->setDefaultWidget(calendar);
    dateMenu->addAction(calendarAction);
    // Each picker opens on the due date as it stands (or today, or now).
    connect(dateMenu, &QMenu::aboutToShow, this, [this, calendar] {
        const auto due = m_ctrl->selectedDueDate();
        calendar->setSelectedDate(due ? due->date() : QDate::currentDate());
    });
    // Listens to clicked and not to selectionChanged: the menu sets the selected date each time it
    // opens, and that must not count as the user picking a day.
    connect(calendar, &QCalendarWidget::clicked, this, [this, dateMenu](QDate day) {
        m_ctrl->selectedDueDate.set(QDateTime(day, QTime(0, 0)));
        dateMenu->close();
    });
    m_dueDate->setMenu(dateMenu);
    m_dueTime = new FormBox;
    m_dueTime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_dueTime->setPopupMode(QToolButton::InstantPopup);
    auto *timeMenu = new QMenu(m_dueTime);
    auto *timeEdit = new QTimeEdit;
    timeEdit->setDisplayFormat(u"hh:mm AP"_s);
    auto *timeAction = new QWidgetAction(timeMenu);
    timeAction->setDefaultWidget(timeEdit);
    timeMenu->addAction(timeAction);
    connect(timeMenu, &QMenu::aboutToShow, this, [this, timeEdit] {
        const auto due = m_ctrl->selectedDueDate();
        timeEdit->setTime(due ? due->time() : QTime::currentTime());
    });
    // Changes the time and keeps the day: with a due date already chosen, its day is combined with
    // the new time, and with none the day is today. The QTime is rebuilt from hour and minute
    // because the editor may open on the current time, whose seconds are not displayed; 10:42:37
    // is stored as 10:42:00.
    timeMenu->addAction(u"Set time"_s, this, [this, timeEdit] {
        const QDate day = m_ctrl->selectedDueDate() ? m_ctrl->selectedDueDate()->date() : QDate::currentDate();
        const QTime t = timeEdit->time();
        m_ctrl->selectedDueDate.set(QDateTime(day, QTime(t.hour(), t.minute())));
    });
    m_dueTime->setMenu(timeMenu);
    m_reminder = new DtChevronComboBox;
    for (const auto &[key, label] : kReminders)
        m_reminder->addItem(label, key);
    // activated is emitted for the user's choice and not for setCurrentIndex, so when refresh
    // shows "None" for a value missing from the list, the stored value is not overwritten.
    connect(m_reminder, &QComboBox::activated, this, [this](int index) {
        m_ctrl->selectedReminder.set(m_reminder->itemData(index).toString());
    });
    m_repeat = new QCheckBox(u"Set to repeat"_s);
    // Unlike the reminder's signal, toggled is also emitted when refresh sets the box, which then
    // writes back the value just read. Nothing here watches isRepeat, so a change made to it
    // elsewhere appears with the next refresh.
    connect(m_repeat, &QCheckBox::toggled, this, [this](bool on) { m_ctrl->isRepeat.set(on); });
    grid->addWidget(field(u"DUE DATE"_s, m_dueDate), 1, 0);
    grid->addWidget(field(u"TIME"_s, m_dueTime), 1, 1);
    grid->addWidget(field(u"REMINDER"_s, m_reminder), 1, 2);
    grid->addWidget(field(QString(), m_repeat), 1, 3);

    // Associated with: one kind at a time, searched on the backend.
    auto *assoc = new QWidget;
    m_assocField = assoc;
    auto *assocLayout = new QVBoxLayout(assoc);
    assocLayout->setContentsMargins(0, 0, 0, 0);
    auto *assocRow = new QHBoxLayout;
    // The kind button names the kind by its key ("contacts"); its menu by
    // the kinds' labels.
    m_assocKindButton = new QToolButton;
    m_assocKindButton->setObjectName(u"associationKind"_s);
    withDownArrow(m_assocKindButton);
    // Must follow withDownArrow, which would otherwise set the width back to expanding.
    m_assocKindButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // the search takes the rest
    m_assocKey = u"contacts"_s;
    // Opens on the kind that already has records, so an edited task shows its association straight
    // away. The first kind other than contacts with any ids wins, because after that the key no
    // longer equals "contacts" and the test fails for the rest. With no such kind it stays on
    // contacts.
    for (const auto &kind : m_ctrl->associationKinds())
        if (m_assocKey == u"contacts" && kind.key != u"contacts" && !kind.ids->isEmpty())
            m_assocKey = kind.key;
    m_assocKindButton->setText(platform::mnemonicSafe(m_assocKey));
    connect(m_assocKindButton, &QToolButton::clicked, this, [this] { openAssociationKindMenu(); });
    assocRow->addWidget(m_assocKindButton);
    m_assocSearch = new QLineEdit;
    m_assocSearch->setObjectName(u"associationSearch"_s);
    m_assocSearch->setPlaceholderText(u"Type to search..."_s);
    // Keeps typed text clear of what stands at the right end: the spinner is 14 wide and its
    // layout leaves a margin of 10 after it, 24 together.
    m_assocSearch->setTextMargins(0, 0, 24, 0);
    // At its right end a grey search icon, or a small spinner while a
    // search runs.
    m_assocSearchIcon = app_icon::trailing(m_assocSearch, u"search"_s, 14, QColor(0x94, 0xA3, 0xB8));
    m_assocSpinner = new LoadingSpinner(m_assocSearch);
    m_assocSpinner->setObjectName(u"associationSpinner"_s);
    m_assocSpinner->setDiameter(14);
    m_assocSpinner->setColor(QColor(0x21, 0x96, 0xF3));
    m_assocSpinner->hide();
    auto *spinnerPlace = new QHBoxLayout(m_assocSearch);
    spinnerPlace->setContentsMargins(0, 0, 10, 0);
    spinnerPlace->addStretch(1);
    spinnerPlace->addWidget(m_assocSpinner, 0, Qt::AlignVCenter);
    assocRow->addWidget(m_assocSearch, 1);
    assocLayout->addLayout(assocRow);
    m_assocChips = new QWidget;
    m_assocChips->setObjectName(u"associationChips"_s);
    assocLayout->addWidget(m_assocChips);
    m_searchDebounce = new platform::Timer(this);
    // Each keystroke restarts the 350 ms wait, so a search goes out once typing pauses. The text
    // is read when the timer fires, not when it starts, so it is the latest. Deleting all of it
    // also searches, without a search term, and so lists the first page of the kind.
    platform::makeDebounce(*m_searchDebounce, 350, [this] {
        [[maybe_unused]] auto searching = runAssociationSearch(m_assocSearch->text());
    });
    connect(m_assocSearch, &QLineEdit::textEdited, this, [this] { m_searchDebounce->start(); });
    grid->addWidget(field(u"ASSOCIATED WITH"_s, assoc), 2, 0);

    // TAGS: the chosen names as chips and then the input, in one wrapping
    // line inside a bordered box; a panel of the task tags opens under it.
    m_tagsBox = new QWidget;
    m_tagsBox->setObjectName(u"tagsBox"_s);
    m_tagsBox->setAttribute(Qt::WA_StyledBackground);
    m_tagsBox->setStyleSheet(u"#tagsBox { background: white; border: 1px solid #E2E8F0; border-radius: 6px; }"
                             " #tagsBox QLineEdit { border: none; min-height: 26px; padding: 0 4px; }"_s);
    m_tagFlow = new FlowLayout(m_tagsBox, 6, 6);
    m_tagFlow->setContentsMargins(8, 4, 8, 4);
    m_tagInput = new QLineEdit;
    m_tagInput->setObjectName(u"tagInput"_s);
    m_tagInput->setPlaceholderText(u"Select or type to create..."_s);
    m_tagInput->setFixedWidth(180);
    // Routes the input's events through eventFilter, which opens the tag panel on a mouse press.
    m_tagInput->installEventFilter(this);
    // The filter is brought up to the typed text first, and then the panel is opened or refilled,
    // so that it is filled from the new matches and the new offer to create a tag.
    connect(m_tagInput, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_ctrl->searchTaskTags(text);
        showTagPanel();
    });
    connect(m_tagInput, &QLineEdit::returnPressed, this, [this] {
        [[maybe_unused]] auto adding = addTag(m_tagInput->text());
    });
    m_tagFlow->addWidget(m_tagInput);
    grid->addWidget(field(u"TAGS"_s, m_tagsBox), 2, 1, 1, 3);
    // These watchers may run while no panel is open; fillTagPanel then returns without doing
    // anything.
    m_ctrl->filteredTaskTags.watch(this, [this] { fillTagPanel(); });
    m_ctrl->newTagText.watch(this, [this] { fillTagPanel(); });

    // NOTES: a bordered box, a strip of six formatting icons over the
    // plain-text input. The notes are saved as typed: the icons only mark
    // the box as the notes' editor.
    auto *notesBox = new QWidget;
    notesBox->setObjectName(u"notesBox"_s);
    notesBox->setAttribute(Qt::WA_StyledBackground);
    notesBox->setStyleSheet(u"#notesBox { background: white; border: 1px solid #E2E8F0; border-radius: 6px; }"_s);
    auto *notesColumn = new QVBoxLayout(notesBox);
    notesColumn->setContentsMargins(1, 1, 1, 1);
    notesColumn->setSpacing(0);
    auto *strip = new QWidget;
    strip->setObjectName(u"notesFormatStrip"_s);
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(u"#notesFormatStrip { border-bottom: 1px solid #E2E8F0; }"_s);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(10, 6, 10, 6);
    stripRow->setSpacing(12);
    for (const QString &icon : {u"format_bold"_s, u"format_italic"_s, u"underline"_s, u"bullet_list"_s,
                                u"list_numbers"_s, u"link"_s})
        stripRow->addWidget(app_icon::view(icon, 16, QColor(0x67, 0x74, 0x89), strip));
    stripRow->addStretch();
    notesColumn->addWidget(strip);
    m_notes = new QPlainTextEdit;
    m_notes->setPlaceholderText(u"Add notes…"_s);
    m_notes->setMinimumHeight(120);
    m_notes->setMaximumHeight(240);
    m_notes->setStyleSheet(u"QPlainTextEdit { background: white; border: none; }"_s);
    m_notes->setPlainText(m_ctrl->notesController());
    // Connected after the text has been filled in, because textChanged, unlike a line edit's
    // textEdited, is also emitted for setPlainText.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { m_ctrl->notesController.set(m_notes->toPlainText()); });
    notesColumn->addWidget(m_notes);
    grid->addWidget(field(u"NOTES"_s, notesBox), 3, 0, 1, 4);
    // Row 4 holds nothing and takes all spare height, which keeps the fields together at the top
    // of a tall window. The four columns share the width equally.
    grid->setRowStretch(4, 1);
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    for (auto *text : {&m_ctrl->selectedStatus, &m_ctrl->selectedPriority, &m_ctrl->selectedTaskType,
                       &m_ctrl->selectedReminder})
        text->watch(this, [this] { refresh(); });
    m_ctrl->assigneeDisplayName.watch(this, [this] { refresh(); });
    m_ctrl->selectedDueDate.watch(this, [this] { refresh(); });
    m_ctrl->isCreating.watch(this, [this] { refresh(); });
    m_ctrl->isUpdating.watch(this, [this] { refresh(); });
    m_ctrl->selectedTags.watch(this, [this] { rebuildTagChips(); });
    // The names list is watched, not the ids list. Code that changes both must therefore change
    // the ids first, so that both already agree when the chips are made again. The chip and pick
    // handlers below keep to this order.
    for (const auto &kind : m_ctrl->associationKinds())
        kind.names->watch(this, [this] { rebuildAssocChips(); });
    // The first drawing is done by hand, after all the boxes exist, since refresh writes to nearly
    // all of them without checking for null.
    refresh();
    rebuildTagChips();
    rebuildAssocChips();
}

// An open option menu is not dismissed here. Its callback holds a guarded pointer to the screen
// and does nothing once the screen is gone.
TaskEditScreenDesktop::~TaskEditScreenDesktop()
{
    // The floating panels live in the window's layer: they go with the field.
    for (AnchoredPopup *panel : {m_assocPanel.data(), m_tagPanel.data()})
        if (panel)
            panel->dismiss();
}

// Makes the box for one of three fields: "status", "priority", and anything else means the task
// type. The same name chooses the options listed and the field that receives the pick, so a fourth
// field would need a case in both places.
QToolButton *TaskEditScreenDesktop::optionBox(const QString &which)
{
    auto *box = new FormBox;
    box->setObjectName(which + u"Box"_s);
    withDownArrow(box);
    // A menu under the box: one 34-high row per option, an 8-wide dot in
    // the option's colour and its label.
    connect(box, &QToolButton::clicked, this, [this, box, which] {
        // Read at each click, so options that changed since the screen opened are offered. The
        // callback keeps this same list: the row index it receives then matches the rows shown,
        // even if the controller's options change while the menu is open.
        const QList<DropdownOptionModel> options = which == u"status"     ? m_ctrl->taskStatusOptions()
                                                   : which == u"priority" ? m_ctrl->taskPriorityOptions()
                                                                          : m_ctrl->taskTypeOptions();
        const QList<QAbstractButton *> rows = task_board::optionMenuRows(options, {.height = 34, .dot = 8});
        QPointer<TaskEditScreenDesktop> self(this);
        m_optionMenu = openDtRowMenu(box, rows, box->width(), std::max(box->width(), 320), [self, which, options](int index) {
            // An index outside the list is no choice and leaves the field as it is.
            if (!self || index < 0 || index >= options.size())
                return;
            (which == u"status"     ? self->m_ctrl->selectedStatus
             : which == u"priority" ? self->m_ctrl->selectedPriority
                                    : self->m_ctrl->selectedTaskType)
                .set(options.at(index).value);
        });
    });
    box->setMinimumWidth(160);
    return box;
}

// Redraws the boxes from the controller, whichever watched field changed. It can run often and in
// any order, so each box gets its complete text and style anew, with nothing carried over from the
// previous call.
void TaskEditScreenDesktop::refresh()
{
    auto show = [](QToolButton *box, const QList<DropdownOptionModel> &options, const QString &value, const QString &ink) {
        const DropdownOptionModel *option = task_board::findOption(options, value);
        box->setText(platform::mnemonicSafe(option ? option->label : editorHumanise(value)));
        // The colour has three cases. An empty ink, as for the task type, gives the plain dark
        // text. With an ink and a known option, the option's own colour is used. With an ink but a
        // value no option has, the ink itself is the fallback: an unknown status shows its
        // humanised value in #B45309.
        box->setStyleSheet(u"QToolButton { color: %1; }"_s
            .arg(option && !ink.isEmpty() ? option->color().name() : ink.isEmpty() ? u"#1B1B1B"_s : ink));
    };
    show(m_status, m_ctrl->taskStatusOptions(), m_ctrl->selectedStatus(), u"#B45309"_s);
    // Added after show, which replaces the box's whole style sheet. For the same reason the text
    // does not grow with repeated refreshes.
    m_status->setStyleSheet(m_status->styleSheet() + u" QToolButton { background: #FFFDE4; }"_s);
    show(m_priority, m_ctrl->taskPriorityOptions(), m_ctrl->selectedPriority(), u"#E74C3C"_s);
    show(m_type, m_ctrl->taskTypeOptions(), m_ctrl->selectedTaskType(), QString());
    const auto name = m_ctrl->assigneeDisplayName();
    const bool named = name && !name->isEmpty();
    m_assignee->setText(named ? platform::mnemonicSafe(*name) : u"Select Assignee"_s);
    // An empty style sheet of its own lets the box fall back to the dark text colour set for the
    // whole screen. The due date and time boxes below work the same way.
    m_assignee->setStyleSheet(named ? QString() : u"QToolButton { color: #677489; }"_s);
    const auto due = m_ctrl->selectedDueDate();
    // Both boxes show parts of the one stored date and time, so they are filled or blank together.
    // A due time of 15:05 reads "03:05 PM".
    m_dueDate->setText(due ? due->toString(u"dd-MMM-yyyy"_s) : u"dd-mmm-yyyy"_s);
    m_dueTime->setText(due ? due->toString(u"hh:mm AP"_s) : u"--:-- --"_s);
    for (QToolButton *box : {m_dueDate, m_dueTime}) // grey while they hold the placeholder
        box->setStyleSheet(due ? QString() : u"QToolButton { color: #94A3B8; }"_s);
    const int reminder = m_reminder->findData(m_ctrl->selectedReminder());
    m_reminder->setCurrentIndex(reminder < 0 ? 0 : reminder); // the stored value stays until a pick
    m_repeat->setChecked(m_ctrl->isRepeat());
    const bool saving = m_ctrl->isSaving();
    setButtonBusy(m_save, saving, u"Save"_s);
}

// Adds a typed, picked or newly offered tag; the Enter key and both kinds of panel row end here.
// The text is taken by value because the coroutine goes on after its caller has returned, when a
// referenced string could be gone.
QCoro::Task<void> TaskEditScreenDesktop::addTag(QString text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        co_return;
    // A name no task tag has: the tag is made first, so that the save sends
    // its id rather than dropping the name.
    QPointer<TaskEditScreenDesktop> self(this);
    const QPointer<TaskController> ctrl(m_ctrl);
    auto ensuring = ctrl->ensureTaskTag(name);
    const LoadResult<QString> ensured = co_await ensuring;
    // Checked before any member is used: the user may have left the screen during the wait. The
    // message then goes out without the screen as its parent.
    if (!self || !ctrl) {
        // Left meanwhile: a failed tag is still told, in the window.
        if (!ensured.ok())
            customSnackBar(u"Could not create the tag: "_s + ensured.failure(), ToastType::failed);
        co_return;
    }
    // Returns before the input is cleared, so after a failure the typed name is still there to try
    // again.
    if (!ensured.ok()) {
        customSnackBar(this, u"Could not create the tag: "_s + ensured.failure(), ToastType::failed);
        co_return;
    }
    // The name that comes back is used, not the one typed. If it is already chosen it is not added
    // twice, but the input is still cleared and the panel closed as after a normal pick.
    const QString chosen = ensured.value();
    if (!m_ctrl->selectedTags().contains(chosen))
        m_ctrl->selectedTags.add(chosen);
    m_tagInput->clear();
    m_ctrl->searchTaskTags(QString());
    if (m_tagPanel)
        m_tagPanel->dismiss();
}

// Runs on each change of the chosen tags. The input is taken out first, since the loop deletes
// every widget it finds in the flow, and is put back last so that it stands after the chips.
void TaskEditScreenDesktop::rebuildTagChips()
{
    // The input stays (with its focus and text); only the chips before it
    // are made again.
    m_tagFlow->removeWidget(m_tagInput);
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // The item can go at once; the chip waits, as its own click may be what led here.
    while (QLayoutItem *item = m_tagFlow->takeAt(0)) {
        if (QWidget *chip = item->widget()) {
            chip->hide(); // at once: it leaves the box now, not when it is deleted
            chip->deleteLater();
        }
        delete item;
    }
    // Each chip remembers its position, not its name. That holds because any change to the list
    // makes all chips anew: after removing index 1 of three, the former third chip is rebuilt with
    // index 1.
    const QList<QString> names = m_ctrl->selectedTags();
    for (qsizetype i = 0; i < names.size(); ++i)
        m_tagFlow->addWidget(removableChip(names.at(i), tagPaletteColor(i), u"#1B1B1B"_s,
                                           [this, i] { m_ctrl->selectedTags.removeAt(i); }));
    m_tagFlow->addWidget(m_tagInput);
}

bool TaskEditScreenDesktop::eventFilter(QObject *watched, QEvent *event)
{
    // A click in the tag input opens the tag panel at once.
    if (watched == m_tagInput && event->type() == QEvent::MouseButtonPress)
        showTagPanel();
    // The press is passed on, so it still places the cursor in the input.
    return QWidget::eventFilter(watched, event);
}

// Opens the panel if there is none, then fills it in either case. With a panel already open,
// typing only refills its rows, and the panel is not closed and reopened at each key.
void TaskEditScreenDesktop::showTagPanel()
{
    if (!m_tagPanel) {
        auto *panel = new QFrame;
        panel->setObjectName(u"tagPanel"_s);
        panel->setStyleSheet(u"#tagPanel { background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(1, 4, 1, 4);
        m_tagPanelRows = new QWidget;
        m_tagPanelRows->setObjectName(u"tagPanelRows"_s);
        m_tagPanelRows->setAttribute(Qt::WA_StyledBackground);
        m_tagPanelRows->setStyleSheet(u"#tagPanelRows { background: white; }"_s);
        m_tagPanelScroll = plainScroll(m_tagPanelRows);
        column->addWidget(m_tagPanelScroll);
        m_tagPanel = AnchoredPopup::open(m_tagsBox, panel, AnchoredPopup::Direction::Down, 4);
        m_tagInput->setFocus(); // typing goes on in the input under the panel
    }
    // Has to come after the panel is opened, because fillTagPanel does nothing while m_tagPanel is
    // null.
    fillTagPanel();
}

QWidget *TaskEditScreenDesktop::tagPanel() const { return m_tagPanel ? m_tagPanel->panel() : nullptr; }

// Rebuilds the rows from the controller: one per matching tag, then a "Create" row when there is a
// name to offer. "No tags" appears when there is neither.
void TaskEditScreenDesktop::fillTagPanel()
{
    if (!m_tagPanel)
        return;
    clearBox(m_tagPanelRows);
    auto *rows = new QVBoxLayout(m_tagPanelRows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const QList<QJsonObject> tags = m_ctrl->filteredTaskTags();
    const QString offer = m_ctrl->newTagText();
    if (tags.isEmpty() && offer.isEmpty()) {
        QLabel *none = platform::plainLabel(u"No tags"_s);
        none->setObjectName(u"noTags"_s);
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(u"color: #677489; padding: 12px;"_s);
        rows->addWidget(none);
    }
    for (int i = 0; i < tags.size(); ++i) {
        const QString name = json::string(tags.at(i), {u"tag_name"});
        auto *row = new DtMenuRow(36);
        row->setObjectName(u"tagChoice"_s);
        row->content()->addWidget(app_icon::tile(u"tag"_s, 12, QColor(0x47, 0x55, 0x69), QColor(tagPaletteColor(i)), 22, 6));
        row->content()->addWidget(platform::plainLabel(name, row), 1);
        // Captures the name by value, since the row outlives this loop. An existing tag takes the
        // same path as a new one through addTag, which also closes the panel.
        connect(row, &QAbstractButton::clicked, this, [this, name] { [[maybe_unused]] auto adding = addTag(name); });
        rows->addWidget(row);
    }
    if (!offer.isEmpty()) {
        auto *row = new DtMenuRow(36);
        row->setObjectName(u"tagCreate"_s);
        row->content()->addWidget(app_icon::view(u"plus"_s, 14, QColor(0x21, 0x96, 0xF3), row));
        QLabel *text = platform::plainLabel(u"Create \""_s + offer + u'"', row);
        text->setStyleSheet(u"color: #2196F3;"_s);
        row->content()->addWidget(text, 1);
        connect(row, &QAbstractButton::clicked, this, [this, offer] { [[maybe_unused]] auto adding = addTag(offer); });
        rows->addWidget(row);
    }
    // Rows added to a shown panel would show only later, and a layout leaves
    // hidden rows out of its height: show them before the panel is sized.
    for (QWidget *row : m_tagPanelRows->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        row->show();
    // The panel grows with its rows up to 252, which is seven times the 36 given to each row, and
    // scrolls beyond that: rows of 108 in total give 108, rows of 360 give 252. It must be
    // measured after the rows are shown.
    m_tagPanelScroll->setFixedHeight(std::min(252, m_tagPanelRows->sizeHint().height()));
}

// Shows the records of the kind on display and skips the others, so it has to run when either the
// kind or a names list changes.
void TaskEditScreenDesktop::rebuildAssocChips()
{
    // The chosen records of the kind shown, wrapping onto further lines.
    clearBox(m_assocChips);
    auto *row = new FlowLayout(m_assocChips, 6, 6);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto &kind : m_ctrl->associationKinds()) {
        if (kind.key != m_assocKey)
            continue;
        // Ids and names are two parallel lists: position i in both is the same record. A chip's
        // cross removes i from each, ids first, with a bounds check for each list. Removing the
        // name may bring about a rebuild that discards this very chip, which is why clearBox
        // delays the deletion.
        const QList<QString> names = kind.names->values();
        for (qsizetype i = 0; i < names.size(); ++i)
            row->addWidget(removableChip(names.at(i), u"#EFF6FF"_s, u"#2196F3"_s, [ids = kind.ids, nm = kind.names, i] {
                if (i < ids->size())
                    ids->removeAt(i);
                if (i < nm->size())
                    nm->removeAt(i);
            }));
    }
    // Hidden when empty, so that it takes no room under the search box.
    m_assocChips->setVisible(row->count() > 0);
}

// Rows and keys are filled in the same loop, so the index the menu reports for a row is also the
// index of its key.
void TaskEditScreenDesktop::openAssociationKindMenu()
{
    QList<QAbstractButton *> rows;
    QStringList keys;
    for (const auto &kind : m_ctrl->associationKinds()) {
        auto *row = new DtMenuRow(34);
        row->setObjectName(u"associationKind_"_s + kind.key);
        row->content()->addWidget(platform::plainLabel(kind.label, row), 1);
        rows << row;
        keys << kind.key;
    }
    QPointer<TaskEditScreenDesktop> self(this);
    m_optionMenu = openDtRowMenu(m_assocKindButton, rows, 160, 240, [self, keys](int index) {
        if (self && index >= 0 && index < keys.size())
            self->setAssociationKind(keys.at(index));
    });
}

void TaskEditScreenDesktop::setAssociationKind(const QString &key)
{
    // Another kind: its results and search start over; the records of the
    // kind shown before stay in the form until one of another kind is picked.
    m_assocKey = key;
    m_assocKindButton->setText(platform::mnemonicSafe(key));
    // An answer still under way will fail its ticket check in runAssociationSearch and be dropped,
    // so records of the old kind cannot appear under the new one.
    m_searches.cancel(); // a search of the kind before is no longer wanted
    m_searchDebounce->stop();
    // Needed here because a cancelled search returns before it reaches its own call to hide the
    // spinner, which would otherwise keep turning.
    showAssociationSearching(false);
    // clear does not emit textEdited, so emptying the box does not start a new search.
    m_assocSearch->clear();
    if (m_assocPanel)
        m_assocPanel->dismiss();
    rebuildAssocChips();
}

void TaskEditScreenDesktop::showAssociationSearching(bool searching)
{
    m_assocSpinner->setVisible(searching);
    m_assocSearchIcon->setVisible(!searching);
}

// Builds the address of the first page of 20 records; later records are reached by a narrower
// search. Deals is the one path that gets its "?" here. The others are continued directly with
// parameters, so their base path must already have opened the query. A deals search for "ann" ends
// in "?page=1&page_size=20&search=ann". An unknown kind is searched as contacts.
QString TaskEditScreenDesktop::associationAddress(const QString &kindKey, const QString &query) const
{
    const QString search = query.isEmpty() ? QString() : u"&search="_s + platform::url::componentEncode(query);
    if (kindKey == u"leads")
        return ApiPath::getRecords() + u"page=1&page_size=20"_s + search;
    if (kindKey == u"deals")
        return ApiPath::getDeals() + u"?page=1&page_size=20"_s + search;
    if (kindKey == u"teams")
        return ApiPath::getTeams() + search + u"&page=1&page_size=20"_s;
    if (kindKey == u"partners")
        return ApiPath::getPartners() + search + u"&page=1&page_size=20"_s;
    return ApiPath::getContactData() + u"page=1&page_size=20"_s + search;
}

// Finds a readable name, as each kind keeps it under other fields. A team entry is looked up in
// its nested user first, then in the entry itself; a missing user counts as an empty object and
// leads to the second lookup. An entry with no usable value becomes "Unknown". The same text is
// shown in the results and stored as the chip's name.
QString TaskEditScreenDesktop::displayName(const QString &kindKey, const QJsonObject &entry)
{
    QJsonValue found;
    if (kindKey == u"teams") {
        const QJsonObject user = entry.value(u"user"_s).toObject();
        found = json::find(user, {u"name", u"full_name"});
        if (found.isUndefined())
            found = json::find(entry, {u"name"});
    } else if (kindKey == u"leads") {
        found = json::find(entry, {u"name", u"company_name", u"email"});
    } else if (kindKey == u"deals") {
        found = json::find(entry, {u"name", u"deal_name", u"company_name"});
    } else if (kindKey == u"partners") {
        found = json::find(entry, {u"name", u"business_name", u"email"});
    } else {
        found = json::find(entry, {u"name", u"email"});
    }
    return json::toText(found).value_or(u"Unknown"_s);
}

// Searches the shown kind and puts up the results panel. Several searches can be under way at
// once, from typing or from Retry, and their answers may come back in any order; the ticket taken
// here decides which one counts.
QCoro::Task<void> TaskEditScreenDesktop::runAssociationSearch(QString text)
{
    const QString key = m_assocKey;
    const NewestLoad::Ticket search = m_searches.begin();
    showAssociationSearching(true);
    QPointer<TaskEditScreenDesktop> self(this);
    auto request = ApiService().getRequest(associationAddress(key, text.trimmed()), true);
    const ApiResponse response = co_await request;
    // Only the newest search of the kind shown is applied.
    if (!self || !m_searches.finish(search))
        co_return;
    showAssociationSearching(false);
    const ObjectsPage found = resultObjectsPage(response);
    const QList<QJsonObject> results = found.ok() ? found.value() : QList<QJsonObject>();
    // The text is passed along as typed so that Retry can repeat the same search; it is trimmed
    // again on the way out.
    showAssociationResults(found.ok() ? std::optional<QString>() : std::optional<QString>(found.failure()), results,
                           text);
}

// Shows one of three contents: a failure with a Retry row, "No results", or one row per record. It
// names the records by m_assocKey, which is still the kind that was searched, since changing the
// kind cancels the search.
void TaskEditScreenDesktop::showAssociationResults(const std::optional<QString> &failure,
                                                   const QList<QJsonObject> &results, const QString &text)
{
    // A floating white panel 4 under the search box, as wide as the whole
    // field and at most 280 high; it takes no keyboard focus, so typing goes
    // on in the search box while it is open.
    if (m_assocPanel)
        m_assocPanel->dismiss();
    auto *panel = new QFrame;
    panel->setObjectName(u"associationResults"_s);
    panel->setStyleSheet(u"#associationResults { background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(1, 4, 1, 4);
    auto *rowsHost = new QWidget;
    rowsHost->setObjectName(u"associationResultRows"_s);
    rowsHost->setAttribute(Qt::WA_StyledBackground);
    rowsHost->setStyleSheet(u"#associationResultRows { background: white; }"_s);
    auto *rows = new QVBoxLayout(rowsHost);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const auto note = [rows](const QString &words, const QString &name) {
        QLabel *label = platform::plainLabel(words);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setStyleSheet(u"color: #677489; padding: 12px;"_s);
        rows->addWidget(label);
    };
    if (failure) {
        // A failed search is told, never shown as "No results".
        note(u"Failed to load items: "_s + *failure, u"associationFailure"_s);
        auto *retry = new DtMenuRow(36);
        retry->setObjectName(u"associationRetry"_s);
        QLabel *retryText = platform::plainLabel(u"Retry"_s, retry);
        retryText->setStyleSheet(u"color: #2196F3;"_s);
        retry->content()->addWidget(retryText, 1);
        connect(retry, &QAbstractButton::clicked, this, [this, text] {
            [[maybe_unused]] auto searching = runAssociationSearch(text);
        });
        rows->addWidget(retry);
    } else if (results.isEmpty()) {
        note(u"No results"_s, u"associationNoResults"_s);
    }
    for (const QJsonObject &entry : results) {
        auto *row = new DtMenuRow(36);
        row->setObjectName(u"associationResult"_s);
        row->content()->addWidget(platform::plainLabel(displayName(m_assocKey, entry), row), 1);
        // The entry is copied into the handler, because the results list belongs to the search
        // coroutine and is gone by the time a row is clicked.
        connect(row, &QAbstractButton::clicked, this, [this, entry] { pickAssociation(entry); });
        rows->addWidget(row);
    }
    QScrollArea *scroll = plainScroll(rowsHost);
    column->addWidget(scroll);
    // The 8 taken off is the column's margin of 4 above and 4 below. Rows of 400 in total are cut
    // to 272 and scroll, which makes the panel 280 high; rows of 108 make it 116.
    scroll->setFixedHeight(std::min(280 - 8, rowsHost->sizeHint().height()));
    panel->setFixedWidth(m_assocField->width());
    m_assocPanel = AnchoredPopup::open(m_assocSearch, panel, AnchoredPopup::Direction::Down, 4, false);
    m_assocSearch->setFocus();
}

// Gives null while no results panel is open.
QWidget *TaskEditScreenDesktop::associationResults() const
{
    return m_assocPanel ? m_assocPanel->panel() : nullptr;
}

void TaskEditScreenDesktop::pickAssociation(const QJsonObject &entry)
{
    // A record without an integer id cannot be linked to the task, so the click is ignored and the
    // panel stays open.
    const auto id = json::integerValue(entry.value(u"id"_s));
    if (!id)
        return;
    const QString key = m_assocKey;
    for (const auto &kind : m_ctrl->associationKinds()) {
        if (kind.key != key)
            continue;
        // A task is associated with one kind at a time, so the records of the other kinds are
        // dropped now, at the pick, and not when the kind was switched. Picking a record that is
        // already chosen adds nothing, as its id is found in the list.
        m_ctrl->clearOtherAssociations(kind.type);
        if (!kind.ids->values().contains(*id)) {
            kind.ids->add(*id);
            kind.names->add(displayName(key, entry));
        }
    }
    m_assocSearch->clear();
    // Dismissed last, since the entry passed in is held by the clicked row of this very panel.
    if (m_assocPanel)
        m_assocPanel->dismiss();
}

// Waits for the user list and then for the dialog, and after each wait checks both the screen and
// the controller, as either may have gone meanwhile.
QCoro::Task<void> TaskEditScreenDesktop::pickAssignee()
{
    QPointer<TaskEditScreenDesktop> self(this);
    const QPointer<TaskController> ctrl(m_ctrl);
    auto loading = ctrl->loadAssignableUsersOnce();
    co_await loading;
    if (!self || !ctrl)
        co_return;
    auto asking = presentDialog(this, new AssigneeSelectDialog(*ctrl, ctrl->assigneeId()));
    const QVariant chosen = co_await asking;
    // A dialog closed without a choice gives a value that is not a JSON object, and the assignee
    // stays as it was.
    if (!self || !ctrl || chosen.metaType() != QMetaType::fromType<QJsonObject>())
        co_return;
    const QJsonObject user = chosen.value<QJsonObject>();
    const QString name = task_board::assigneeName(user);
    ctrl->assigneeId.set(json::integerValue(user.value(u"id"_s)));
    ctrl->assigneeName.set(name);
    ctrl->assigneeDisplayName.set(name);
}

// Passes the task's id to update it, or no id to create a new one. The screen closes on success;
// after a failed save it stays open with the entered values. The busy state of the button comes
// from refresh, through the watchers on isCreating and isUpdating.
QCoro::Task<void> TaskEditScreenDesktop::save()
{
    QPointer<TaskEditScreenDesktop> self(this);
    auto saving = m_ctrl->saveTask(m_task ? std::optional<qint64>(m_task->id) : std::nullopt);
    const bool saved = co_await saving;
    if (self && saved)
        close();
}

// Leaves by popping the desktop navigation. Where no navigation controller is registered, nothing
// happens.
void TaskEditScreenDesktop::close()
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->pop();
}
