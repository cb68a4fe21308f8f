/*
 * Builds the filter form of the small-screen task list and moves values between its fields and the
 * shared controller. User edits are written straight into the controller's observable filter
 * values; watchers on those values call refresh(), which draws the fields again from the
 * controller, so the controller holds the form's state and the widgets only mirror it. The pickers
 * are coroutines that suspend while a sheet or date dialog is open, then write the choice back and
 * call onFilterChanged(). The free functions in task_filter turn JSON records into texts and ids
 * and work out date limits without touching a widget.
 */
#include "app/tasks/mobile/task_filter_sheet.h"
#include "app/tasks/mobile/task_choice_field.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/tasks/mobile/task_tag_field.h"
#include "app/tasks/task_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "platform/clock/clock.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"
#include "platform/url/query.h"

#include <QPlainTextEdit>
#include <QFrame>
#include <QScrollArea>
#include <QStyle>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The reminders the filter offers, in the order of its list.
const QList<std::pair<QString, QString>> kTaskFilterReminders{
    {u"none"_s, u"No Reminder"_s},         {u"Add Task Due Time"_s, u"Add Task Due Time"_s},
    {u"30m"_s, u"30 Minutes Before"_s},   {u"1h"_s, u"1 Hour Before"_s},
    {u"1d"_s, u"1 Day Before"_s},         {u"1w"_s, u"1 Week Before"_s}};

// The empty selector greys the hint text. refresh() sets that property on each button named
// filterField, so the object name and the property name must stay the same in both places.
const QString kTaskFilterFieldStyle =
    u"QPushButton#filterField { text-align: left; padding: 11px 15px; border: 1px solid #E2E8F0;"
    " background: white; color: #1B1B1B; } QPushButton#filterField[empty=\"true\"] { color: #9CA3AF; }"_s;

} // namespace

namespace task_filter {

// Takes the first text that isn't empty: the nested user's name, its full_name, then the record's
// own name, business_name and email. A record whose user has empty names but which carries a
// business_name reads as that business name; one with none of the five reads "Unknown", so a row
// always has some text.
QString memberLabel(const QJsonObject &record)
{
    QString text;
    const QJsonValue user = record.value(u"user"_s);
    if (user.isObject()) {
        text = user.toObject().value(u"name"_s).toString();
        if (text.isEmpty())
            text = user.toObject().value(u"full_name"_s).toString();
    }
    // The check stands at the top of the loop, so a name found in the nested user ends it before
    // any key of the record is read.
    for (const auto key : {u"name", u"business_name", u"email"}) {
        if (!text.isEmpty())
            break;
        text = record.value(key).toString();
    }
    return text.isEmpty() ? u"Unknown"_s : text;
}

// The nested user's id wins over the record's own: {"id": 7, "user": {"id": 42}} gives 42, and
// without a user id it gives 7. A missing or non-numeric id comes out as 0. The picker and the
// lookup after a pick both use this function, so they agree on what an id means.
qint64 memberId(const QJsonObject &record)
{
    const QJsonValue user = record.value(u"user"_s);
    if (user.isObject() && user.toObject().contains(u"id"_s))
        return user.toObject().value(u"id"_s).toInteger();
    return record.value(u"id"_s).toInteger();
}

// Any int picks one of the five colours, negative ones included. In C++ the remainder keeps the
// sign of n, so -1 % 5 is -1; adding 5 and taking the remainder again gives 4, the last colour. 7
// gives 2. The literal 5 must match the length of the palette.
QColor tagColor(int n)
{
    static const QList<QColor> palette{QColor(0xFF673AB7), QColor(0xFF4CAF50), QColor(0xFF2196F3),
                                       QColor(0xFFFF9800), QColor(0xFF009688)};
    return palette.at(((n % 5) + 5) % 5);
}

// Joins the parts with single spaces. The name is put in even when empty, which would leave a
// leading space before the e-mail, and trimmed() takes that away. A record with none of the three
// gives an empty string, for which the field shows its hint.
QString creatorText(const QJsonObject &record)
{
    const QJsonObject user = record.value(u"user"_s).toObject();
    QStringList parts{user.value(u"name"_s).toString()};
    if (const QString email = user.value(u"email"_s).toString(); !email.isEmpty())
        parts << u"• "_s + email;
    if (const QString business = record.value(u"business_name"_s).toString(); !business.isEmpty())
        parts << u"("_s + business + u")"_s;
    return parts.join(u' ').trimmed();
}

// Reads the name alone, without e-mail or business. With no user or no name it is empty and the
// field falls back to its hint.
QString updaterText(const QJsonObject &record)
{
    return record.value(u"user"_s).toObject().value(u"name"_s).toString();
}

// Compares exactly and with case: "1h" gives "1 Hour Before", while "1H" or an empty value gives a
// null string, which the reminder field takes as nothing chosen.
QString reminderLabel(const QString &value)
{
    for (const auto &[key, label] : kTaskFilterReminders)
        if (key == value)
            return label;
    return {};
}

// Gives the first, initial and last day for a picker, or nothing when an end box has no start yet.
// For DueEnd with a start of 10 March 2024 and no end, the window runs from that day to 10 March
// 2025 and opens on 10 March 2024. `today` is passed in, so the result depends on the arguments
// alone.
std::optional<DateWindow> dateWindow(DateBox box, std::optional<QDate> start, std::optional<QDate> end, QDate today)
{
    const QDate earliest(2000, 1, 1);
    DateWindow window;
    switch (box) {
    case DateBox::DueStart:
        window = {earliest, start.value_or(today), today.addDays(365)};
        break;
    case DateBox::CreatedStart:
        window = {earliest, start.value_or(today), today};
        break;
    case DateBox::DueEnd:
    case DateBox::CreatedEnd:
        if (!start)
            return std::nullopt;
        window = {*start, end.value_or(*start), box == DateBox::DueEnd ? start->addDays(365) : today};
        break;
    }
    // A creation start later than today would put the last day before the first. The window then
    // shrinks to that single day. This has to come before the clamp, because std::clamp is
    // undefined when its upper bound is below its lower one.
    if (window.last < window.first)
        window.last = window.first;
    // A stored date can lie outside the window: a due start 400 days ahead opens at today plus
    // 365, and an end earlier than its start opens on the start.
    window.initial = std::clamp(window.initial, window.first, window.last);
    return window;
}

} // namespace task_filter

// Builds the fields in the order they appear, fills the text inputs from the controller, then
// attaches the watchers and calls refresh() once. The order of the addField and addPair calls is
// the order of the form on screen.
TaskFilterSheet::TaskFilterSheet(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"TaskFilterSheet"_s);
    m_ctrl = &platform::Locator::instance().findOrPut<TaskController>([] { return std::make_unique<TaskController>(); });
    setStyleSheet(kTaskFilterFieldStyle);
    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(u"Filter"_s, this);
    title->setStyleSheet(u"font-size: 16px; font-weight: 600;"_s);
    header->addWidget(title, 1);
    m_clear = new QPushButton(u"Clear All"_s, this);
    m_apply = new QPushButton(u"Apply"_s, this);
    for (auto *button : {m_clear, m_apply}) {
        button->setFlat(true);
        button->setStyleSheet(u"QPushButton { color: #2196F3; } QPushButton:disabled { color: #9CA3AF; }"_s);
        header->addWidget(button);
    }
    // A QCoro task starts running when called and goes on after its Task object is gone, so
    // dropping the local does not cancel the work. The click handler returns at the first
    // suspension.
    connect(m_clear, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto clearing = clearAll(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto applying = apply(); });
    layout->addLayout(header);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: #E5E7EB;"_s);
    layout->addWidget(divider);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 8);
    column->setSpacing(6);
    auto addField = [column](const QString &caption, QWidget *control) {
        column->addWidget(label(caption));
        column->addWidget(control);
    };
    auto addPair = [column, body](const QString &caption, QWidget *left, QWidget *right) {
        column->addWidget(label(caption));
        auto *row = new QHBoxLayout;
        row->addWidget(left, 1);
        row->addWidget(right, 1);
        column->addLayout(row);
    };
    // All these buttons share one object name so that the style rule set on the sheet reaches
    // them; the accessible name tells them apart, because the visible text changes with the value.
    auto fieldButton = [body](const QString &name) {
        auto *button = new QPushButton(body);
        button->setObjectName(u"filterField"_s);
        button->setFont(AppTextStyle::text16StyleW400().font);
        button->setAccessibleName(name);
        return button;
    };

    m_title = new QLineEdit(body);
    lookLikeTaskField(m_title);
    m_title->setPlaceholderText(u"Enter task title"_s);
    m_title->setText(m_ctrl->filterTitleController());
    // textEdited fires for typing only, not for setText(), so the text that refresh() puts in is
    // not written back to the controller.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &t) { m_ctrl->filterTitleController.set(t); });
    addField(u"Task Title"_s, m_title);
    // An option picker: the label of the chosen option (empty when none
    // matches); a tap opens the single-choice sheet of its title.
    auto optionBox = [this, body](platform::RxList<DropdownOptionModel> &options, platform::RxString &value,
                                  const QString &hint, const QString &title) {
        // The callbacks hold references to the controller's list and value, so the controller has
        // to outlive the field. `shown` keeps two cases apart: no value gives nullopt, while a
        // value without a matching option, as before the options have arrived, gives an empty
        // string.
        auto *field = new TaskChoiceField(
            {.hint = hint,
             .title = title,
             .choices = [&options] { return taskOptionChoices(options()); },
             .shown = [&options, &value]() -> std::optional<QString> {
                 if (value().isEmpty())
                     return std::nullopt;
                 return taskChoiceLabel(taskOptionChoices(options()), value()).value_or(QString());
             },
             .onPick = [this, &value](const QString &picked) {
                 value.set(picked);
                 m_ctrl->onFilterChanged();
             }},
            body);
        // The label depends on both the list and the value, so both are watched. These fields
        // refresh themselves; the sheet's refresh() leaves them alone.
        options.watch(field, [field] { field->refresh(); });
        value.watch(field, [field] { field->refresh(); });
        return field;
    };
    addField(u"Task Status  "_s, optionBox(m_ctrl->taskStatusOptions, m_ctrl->filterStatus, u"Select task status"_s,
                                           u"Select Task Status"_s));

    auto *assignee = new QWidget(body);
    auto *assigneeColumn = new QVBoxLayout(assignee);
    assigneeColumn->setContentsMargins(0, 0, 0, 0);
    m_assigneeChip = new QPushButton(assignee);
    m_assigneeChip->setObjectName(u"assigneeChip"_s);
    m_assigneeChip->setStyleSheet(u"QPushButton { background: #F1F5F9; border: 1px solid #E2E8F0; border-radius: 12px;"
                                  " padding: 3px 10px; }"_s);
    // Maximum stops the chip from growing past the width of its text, so it stays a pill and does
    // not fill the row.
    m_assigneeChip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    keepPillRound(m_assigneeChip, 12);
    m_assigneeChip->setLayoutDirection(Qt::RightToLeft); // the close icon after the name
    app_icon::setIcon(m_assigneeChip, u"close"_s, 12, QColor(0x67, 0x74, 0x89));
    // Clears the id and the name together. The watcher on the name then runs refresh(), which
    // hides the chip and brings back the hint in the button below it.
    connect(m_assigneeChip, &QPushButton::clicked, this, [this] {
        m_ctrl->selectFilterAssignee(std::nullopt, std::nullopt);
        m_ctrl->onFilterChanged();
    });
    assigneeColumn->addWidget(m_assigneeChip, 0, Qt::AlignLeft | Qt::AlignAbsolute); // left, whatever its own direction
    m_assignee = fieldButton(u"Assigned To"_s);
    connect(m_assignee, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto picking = showAssignToDialog(); });
    assigneeColumn->addWidget(m_assignee);
    addField(u"Assigned To"_s, assignee);

    m_tags = new TaskTagField(*m_ctrl, m_ctrl->filterTagSearchController, m_ctrl->filterSelectedTags, 220,
                              [this] { m_ctrl->onFilterChanged(); }, body);
    addField(u"Tags"_s, m_tags);

    using task_filter::DateBox;
    // The loop must follow the order of the DateBox enum: pickDate() and dateButton() index
    // m_dates with int(box), and refresh() uses the fixed positions 0 to 3. CreatedStart, for
    // example, is 2. The buttons are made together here, but the two creation dates are laid out
    // further down.
    for (DateBox box : {DateBox::DueStart, DateBox::DueEnd, DateBox::CreatedStart, DateBox::CreatedEnd}) {
        auto *button = fieldButton(box == DateBox::DueStart || box == DateBox::CreatedStart ? u"Start date"_s
                                                                                            : u"End date"_s);
        connect(button, &QPushButton::clicked, this, [this, box] { [[maybe_unused]] auto picking = pickDate(box); });
        m_dates.append(button);
    }
    addPair(u"Due Date "_s, m_dates.at(0), m_dates.at(1));

    m_reminder = new TaskChoiceField(
        {.hint = QString(),
         .title = u"Select reminder"_s,
         .choices = [] {
             QList<TaskChoice> choices;
             for (const auto &[value, text] : kTaskFilterReminders)
                 choices.append({value, text});
             return choices;
         },
         .shown = [this]() -> std::optional<QString> {
             // A stored value outside the reminder table has no label and therefore counts as not
             // chosen.
             const QString label = task_filter::reminderLabel(m_ctrl->filterReminder());
             return label.isEmpty() ? std::nullopt : std::optional<QString>(label);
         },
         .onPick = [this](const QString &value) {
             m_ctrl->filterReminder.set(value);
             m_ctrl->onFilterChanged();
         }},
        body);
    m_reminder->setObjectName(u"filterReminder"_s);
    addField(u"Reminder"_s, m_reminder);
    m_repeat = new TaskChoiceField(
        {.hint = u"Select"_s,
         .title = u"Is Repeat"_s,
         .choices = [] { return QList<TaskChoice>{{u"yes"_s, u"Yes"_s}, {u"no"_s, u"No"_s}}; },
         .shown = [this]() -> std::optional<QString> {
             // The value has three states: unset, yes and no. Testing the optional first keeps an
             // explicit "No" from looking like no choice; a pick can only set true or false.
             const std::optional<bool> repeat = m_ctrl->filterIsRepeat();
             if (!repeat)
                 return std::nullopt;
             return *repeat ? u"Yes"_s : u"No"_s;
         },
         .onPick = [this](const QString &value) {
             m_ctrl->filterIsRepeat.set(value == u"yes");
             m_ctrl->onFilterChanged();
         }},
        body);
    m_repeat->setObjectName(u"filterIsRepeat"_s);
    addField(u"Is Repeat"_s, m_repeat);
    addField(u"Priority "_s, optionBox(m_ctrl->taskPriorityOptions, m_ctrl->filterPriority, u"Select Priority"_s,
                                       u"Select Priority"_s));
    addField(u"Task Type"_s, optionBox(m_ctrl->taskTypeOptions, m_ctrl->filterTaskType, u"Select task type"_s,
                                       u"Select task type"_s));
    m_createdBy = fieldButton(u"Created By"_s);
    connect(m_createdBy, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto picking = pickUser(true); });
    addField(u"Created By"_s, m_createdBy);
    m_updatedBy = fieldButton(u"Updated By"_s);
    connect(m_updatedBy, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto picking = pickUser(false); });
    addField(u"Updated By"_s, m_updatedBy);
    addPair(u"Created On"_s, m_dates.at(2), m_dates.at(3));
    // Notes: a text field of up to 4 lines.
    m_notes = new QPlainTextEdit(body);
    lookLikeTaskField(m_notes);
    m_notes->setObjectName(u"filterNotes"_s);
    m_notes->setPlaceholderText(u"Add detailed task notes; links, or instructions..."_s);
    // Room for four lines in the current font plus a fixed 32 pixels: with a line spacing of 20
    // that makes 112.
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 4 + 32);
    m_notes->setPlainText(m_ctrl->filterNotesController());
    // Unlike textEdited, textChanged also fires when refresh() calls setPlainText(). The
    // comparison stops that echo from setting the controller's value again and starting another
    // round of refreshes.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_notes->toPlainText() != m_ctrl->filterNotesController())
            m_ctrl->filterNotesController.set(m_notes->toPlainText());
    });
    addField(u"Notes"_s, m_notes);
    column->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);

    // Each value that refresh() reads is watched from here on. A field added to refresh() needs
    // its own watcher, or it will go stale when the controller changes from elsewhere.
    for (auto *flag : {&m_ctrl->hasFilterValue, &m_ctrl->filterChanged, &m_ctrl->isApplyingFilters})
        flag->watch(this, [this] { refresh(); });
    m_ctrl->filterAssigneeName.watch(this, [this] { refresh(); });
    for (auto *date : {&m_ctrl->filterDueAfter, &m_ctrl->filterDueBefore, &m_ctrl->filterCreatedFrom,
                       &m_ctrl->filterCreatedTo})
        date->watch(this, [this] { refresh(); });
    m_ctrl->filterReminder.watch(this, [this] { refresh(); });
    m_ctrl->filterIsRepeat.watch(this, [this] { refresh(); });
    m_ctrl->filterCreatedBy.watch(this, [this] { refresh(); });
    m_ctrl->filterUpdatedBy.watch(this, [this] { refresh(); });
    m_ctrl->filterTitleController.watch(this, [this] { refresh(); });
    m_ctrl->filterNotesController.watch(this, [this] { refresh(); });
    // The pickers' buttons have no text until this first call, since the watchers cover later
    // changes.
    refresh();
}

// Redraws the whole form from the controller, whichever value changed. It can run at any time and
// any number of times, as it writes only to widgets.
void TaskFilterSheet::refresh()
{
    // Both buttons need a filter value or an unapplied change. Apply is also disabled while
    // filters are being applied, which blocks a second start; Clear All stays available then.
    const bool enabled = m_ctrl->hasFilterValue() || m_ctrl->filterChanged();
    setButtonBusy(m_apply, m_ctrl->isApplyingFilters(), u"Apply"_s);
    m_apply->setEnabled(enabled && !m_ctrl->isApplyingFilters());
    m_clear->setEnabled(enabled);
    // Shows the value, or the hint when it is empty. mnemonicSafe keeps an ampersand in a name
    // from being taken as a shortcut mark. Qt does not evaluate property selectors again when a
    // property changes, so without unpolish and polish the button would keep its old colour.
    auto showField = [](QPushButton *button, const QString &text, const QString &hint) {
        button->setText(platform::mnemonicSafe(text.isEmpty() ? hint : text));
        button->setProperty("empty", text.isEmpty());
        button->style()->unpolish(button);
        button->style()->polish(button);
    };
    const auto name = m_ctrl->filterAssigneeName();
    // A missing name and an empty one are treated alike: the chip is hidden and the button shows
    // its hint.
    const bool named = name && !name->isEmpty();
    m_assigneeChip->setVisible(named);
    m_assigneeChip->setText(named ? platform::mnemonicSafe(*name) : QString());
    showField(m_assignee, named ? *name : QString(), u"Select Team Member"_s);
    auto dayText = [](const std::optional<QDate> &day) { return day ? day->toString(u"dd MMM yyyy"_s) : QString(); };
    showField(m_dates.at(0), dayText(m_ctrl->filterDueAfter()), u"Start date"_s);
    showField(m_dates.at(1), dayText(m_ctrl->filterDueBefore()), u"End date"_s);
    showField(m_dates.at(2), dayText(m_ctrl->filterCreatedFrom()), u"Start date"_s);
    showField(m_dates.at(3), dayText(m_ctrl->filterCreatedTo()), u"End date"_s);
    m_reminder->refresh();
    m_repeat->refresh();
    // The chosen users are kept as a list, but the field shows the first alone. The isEmpty() test
    // has to come first because at(0) asserts on an empty list.
    showField(m_createdBy,
              m_ctrl->filterCreatedBy.isEmpty() ? QString() : task_filter::creatorText(m_ctrl->filterCreatedBy.at(0)),
              u"Select Created By"_s);
    showField(m_updatedBy,
              m_ctrl->filterUpdatedBy.isEmpty() ? QString() : task_filter::updaterText(m_ctrl->filterUpdatedBy.at(0)),
              u"Select Updated By"_s);
    // Typing in either text input leads back here through the watcher. Setting the text moves the
    // cursor and clears the undo history, so it is done only when the controller really holds
    // something else, as after the form was cleared.
    if (m_title->text() != m_ctrl->filterTitleController())
        m_title->setText(m_ctrl->filterTitleController());
    if (m_notes->toPlainText() != m_ctrl->filterNotesController())
        m_notes->setPlainText(m_ctrl->filterNotesController());
}

// Waits for the controller to apply the filters, then closes the sheet. The user may have
// dismissed the sheet during the wait, so the guarded pointer is tested before it is used again.
QCoro::Task<void> TaskFilterSheet::apply()
{
    QPointer<TaskFilterSheet> self(this);
    auto applying = m_ctrl->applyTaskFilters();
    co_await applying;
    if (self)
        CustomBottomSheet::close(self);
}

// Empties the form before the fetch starts, so the load does not begin with the old inputs. The
// sheet stays open, and no member is touched after the wait.
QCoro::Task<void> TaskFilterSheet::clearAll()
{
    m_ctrl->clearFilterForm();
    auto loading = m_ctrl->fetchTasks();
    co_await loading;
}

// Both paths add what they return to `seen`, because the picker hands back ids and the caller
// needs the records behind them. `seen` must stay alive until the request has been answered.
QCoro::Task<ObjectsPage> TaskFilterSheet::loadMembers(int page, QString search, QList<QJsonObject> *seen)
{
    // The shortcut needs all four conditions: a later page, a search, or a list that is unloaded
    // or empty goes to the server.
    if (page == 1 && search.isEmpty() && m_ctrl->assignableUsersLoaded() && !m_ctrl->assignableUsers.isEmpty()) {
        const QList<QJsonObject> users = m_ctrl->assignableUsers();
        seen->append(users);
        co_return ObjectsPage::loaded(users);
    }
    // Both parts are appended with an ampersand, so the path must already carry a query. The
    // search "ann" on page 2 adds "&search=ann&page=2&page_size=20". Encoding keeps an ampersand
    // typed by the user from starting a new parameter.
    QString address = ApiPath::getTeams();
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    address += u"&page=%1&page_size=20"_s.arg(page);
    auto request = ApiService().getRequest(address, true);
    const ApiResponse response = co_await request;
    ObjectsPage records = resultObjectsPage(response);
    // A failed page adds nothing to `seen`, but is still returned so that the picker gets the
    // failure.
    if (records.ok())
        seen->append(records.value());
    co_return records;
}

QCoro::Task<void> TaskFilterSheet::showAssignToDialog()
{
    // One list shared by both callbacks: the loader adds each page to it and the confirm callback
    // looks the chosen id up in it.
    auto seen = std::make_shared<QList<QJsonObject>>();
    QPointer<TaskFilterSheet> self(this);
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.searchHint = u"Search team members..."_s;
    auto showing = UnifiedPickerBottomSheet::show<QJsonObject>(
        this, &task_filter::memberLabel,
        [self, seen](int page, QString search) -> QCoro::Task<ObjectsPage> {
            if (!self)
                co_return ObjectsPage::loaded({});
            auto loading = self->loadMembers(page, search, seen.get());
            co_return co_await loading;
        },
        &task_filter::memberId, false,
        [self, seen](QList<qint64> ids) -> QCoro::Task<void> {
            // Confirming without a choice leaves the assignee as it was; removing one is the job
            // of the chip.
            if (!self || ids.isEmpty())
                co_return;
            // Pages and repeated searches can bring the same member more than once, so the search
            // stops at the first match. The label is stored with the id because the form shows the
            // name without loading the record again.
            for (const QJsonObject &record : *seen)
                if (task_filter::memberId(record) == ids.first()) {
                    self->m_ctrl->selectFilterAssignee(ids.first(), task_filter::memberLabel(record));
                    self->m_ctrl->onFilterChanged();
                    break;
                }
        },
        u"Assign to Team Member"_s, options);
    co_await showing;
}

// Works out the window, waits for the user to pick, then stores the day. Cancelling changes
// nothing.
QCoro::Task<void> TaskFilterSheet::pickDate(task_filter::DateBox box)
{
    using task_filter::DateBox;
    const bool due = box == DateBox::DueStart || box == DateBox::DueEnd;
    const bool isStart = box == DateBox::DueStart || box == DateBox::CreatedStart;
    // These are references to the controller's own values, not copies, which is why the controller
    // is checked along with the sheet after the wait, before either is used.
    auto &start = due ? m_ctrl->filterDueAfter : m_ctrl->filterCreatedFrom;
    auto &end = due ? m_ctrl->filterDueBefore : m_ctrl->filterCreatedTo;
    const auto window = task_filter::dateWindow(box, start(), end(), platform::Clock::currentDateTime().date());
    if (!window) {
        customSnackBar(this, u"Please select start date first"_s, ToastType::failed);
        co_return;
    }
    QPointer<TaskFilterSheet> self(this);
    const QPointer<TaskController> ctrl(m_ctrl);
    auto picking = PlatformPickers::pickDate(m_dates.value(int(box), nullptr) ? m_dates.at(int(box)) : nullptr,
                                             window->first, window->initial, window->last);
    const std::optional<QDate> day = co_await picking;
    if (!self || !ctrl || !day)
        co_return;
    if (isStart) {
        // The comparison is strict, so a range of one day is allowed. With an end of 12 March, a
        // new start of 12 March keeps it and 15 March drops it. The end branch needs no such test,
        // since its window begins at the start.
        start.set(*day);
        // A start after the end drops the end.
        if (end() && *end() < *day)
            end.set(std::nullopt);
    } else {
        end.set(*day);
    }
    m_ctrl->onFilterChanged();
}

// Runs one picker for two fields; `created` selects the row text, the title and the list that is
// read and written.
QCoro::Task<void> TaskFilterSheet::pickUser(bool created)
{
    // Starts with the users already chosen, so confirming them again finds their records even if
    // their page was never loaded in this picker.
    auto seen = std::make_shared<QList<QJsonObject>>(created ? m_ctrl->filterCreatedBy() : m_ctrl->filterUpdatedBy());
    // The same id function serves the preselection, the picker and the lookup. With different
    // ones, a chosen id might not be found among the records seen.
    auto recordId = &pickerRecordId;
    QPointer<TaskFilterSheet> self(this);
    QPointer<TaskController> ctrl(m_ctrl);
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    for (const QJsonObject &record : *seen)
        options.initialSelectedIds.append(recordId(record));
    options.initialSelectedItems = *seen;
    auto showing = UnifiedPickerBottomSheet::show<QJsonObject>(
        this, created ? &task_filter::creatorText : &task_filter::updaterText,
        [ctrl, seen](int page, QString search) -> QCoro::Task<ObjectsPage> {
            if (!ctrl)
                co_return ObjectsPage::loaded({});
            auto loading = ctrl->fetchPartners(page, search);
            ObjectsPage records = co_await loading;
            if (records.ok())
                seen->append(records.value());
            co_return records;
        },
        recordId, false,
        [ctrl, seen, created, recordId](QList<qint64> ids) -> QCoro::Task<void> {
            if (!ctrl)
                co_return;
            // Turns the ids back into records, dropping any id that was not seen. No ids give an
            // empty list, which clears the filter, unlike the assignee picker, where an empty
            // choice changes nothing.
            QList<QJsonObject> chosen;
            for (qint64 id : ids) {
                auto found = std::find_if(seen->cbegin(), seen->cend(),
                                          [&](const QJsonObject &r) { return recordId(r) == id; });
                if (found != seen->cend())
                    chosen.append(*found);
            }
            (created ? ctrl->filterCreatedBy : ctrl->filterUpdatedBy).assignAll(chosen);
            ctrl->onFilterChanged();
        },
        created ? u"Select Created By"_s : u"Select Updated By"_s, options);
    co_await showing;
}
