#include "app/tasks/mobile/task_filter_sheet.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/tasks/task_controller.h"

#include "platform/locator/locator.h"
#include "platform/url/query.h"

#include <QComboBox>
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

namespace task_filter {

QString memberLabel(const QJsonObject &record)
{
    QString text;
    const QJsonValue user = record.value(u"user"_s);
    if (user.isObject()) {
        text = user.toObject().value(u"name"_s).toString();
        if (text.isEmpty())
            text = user.toObject().value(u"full_name"_s).toString();
    }
    for (const auto key : {u"name", u"business_name", u"email"}) {
        if (!text.isEmpty())
            break;
        text = record.value(key).toString();
    }
    return text.isEmpty() ? u"Unknown"_s : text;
}

qint64 memberId(const QJsonObject &record)
{
    const QJsonValue user = record.value(u"user"_s);
    if (user.isObject() && user.toObject().contains(u"id"_s))
        return user.toObject().value(u"id"_s).toInteger();
    return record.value(u"id"_s).toInteger();
}

QColor tagColor(int n)
{
    static const QList<QColor> palette{QColor(0xFF673AB7), QColor(0xFF4CAF50), QColor(0xFF2196F3),
                                       QColor(0xFFFF9800), QColor(0xFF009688)};
    return palette.at(((n % 5) + 5) % 5);
}

} // namespace task_filter

TaskFilterSheet::TaskFilterSheet(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"TaskFilterSheet"_s);
    m_ctrl = &platform::Locator::instance().findOrPut<TaskController>([] { return std::make_unique<TaskController>(); });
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
    connect(m_clear, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto clearing = clearAll(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto applying = apply(); });
    layout->addLayout(header);

    auto *form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    m_title = new QLineEdit(this);
    m_title->setPlaceholderText(u"Enter task title"_s);
    m_title->setText(m_ctrl->filterTitleController());
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &t) { m_ctrl->filterTitleController.set(t); });
    form->addRow(u"Task Title"_s, m_title);
    auto optionBox = [this](platform::RxList<DropdownOptionModel> &options, platform::RxString &value) {
        auto *box = new QComboBox(this);
        auto fill = [box, &options, &value] {
            const QSignalBlocker block(box);
            box->clear();
            box->addItem(QString(), QString());
            for (const auto &option : options())
                box->addItem(option.label, option.value);
            box->setCurrentIndex(std::max(0, box->findData(value())));
        };
        options.watch(box, fill);
        value.watch(box, fill);
        fill();
        connect(box, &QComboBox::activated, this, [this, box, &value](int i) {
            value.set(box->itemData(i).toString());
            m_ctrl->onFilterChanged();
        });
        return box;
    };
    form->addRow(u"Task Status  "_s, optionBox(m_ctrl->taskStatusOptions, m_ctrl->filterStatus));
    m_assignee = new QPushButton(this);
    m_assignee->setObjectName(u"filterAssignee"_s);
    connect(m_assignee, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto picking = showAssignToDialog(); });
    form->addRow(u"Assigned To"_s, m_assignee);
    form->addRow(u"Priority "_s, optionBox(m_ctrl->taskPriorityOptions, m_ctrl->filterPriority));
    form->addRow(u"Task Type"_s, optionBox(m_ctrl->taskTypeOptions, m_ctrl->filterTaskType));
    m_notes = new QLineEdit(this);
    m_notes->setPlaceholderText(u"Add detailed task notes; links, or instructions..."_s);
    m_notes->setText(m_ctrl->filterNotesController());
    connect(m_notes, &QLineEdit::textEdited, this, [this](const QString &t) { m_ctrl->filterNotesController.set(t); });
    form->addRow(u"Notes"_s, m_notes);
    layout->addLayout(form);
    layout->addStretch(1);

    for (auto *flag : {&m_ctrl->hasFilterValue, &m_ctrl->filterChanged, &m_ctrl->isApplyingFilters})
        flag->watch(this, [this] { refresh(); });
    m_ctrl->filterAssigneeName.watch(this, [this] { refresh(); });
    refresh();
}

void TaskFilterSheet::refresh()
{
    const bool enabled = m_ctrl->hasFilterValue() || m_ctrl->filterChanged();
    m_apply->setEnabled(enabled && !m_ctrl->isApplyingFilters());
    m_clear->setEnabled(enabled);
    m_apply->setText(m_ctrl->isApplyingFilters() ? u"…"_s : u"Apply"_s);
    const auto name = m_ctrl->filterAssigneeName();
    m_assignee->setText(name && !name->isEmpty() ? *name : u"Select Team Member"_s);
    if (m_title->text() != m_ctrl->filterTitleController())
        m_title->setText(m_ctrl->filterTitleController());
    if (m_notes->text() != m_ctrl->filterNotesController())
        m_notes->setText(m_ctrl->filterNotesController());
}

QCoro::Task<void> TaskFilterSheet::apply()
{
    QPointer<TaskFilterSheet> self(this);
    auto applying = m_ctrl->applyTaskFilters();
    co_await applying;
    if (self)
        CustomBottomSheet::close(self);
}

QCoro::Task<void> TaskFilterSheet::clearAll()
{
    m_ctrl->clearFilterForm();
    auto loading = m_ctrl->fetchTasks();
    co_await loading;
}

QCoro::Task<QList<QJsonObject>> TaskFilterSheet::loadMembers(int page, QString search, QList<QJsonObject> *seen)
{
    if (page == 1 && search.isEmpty() && m_ctrl->assignableUsersLoaded() && !m_ctrl->assignableUsers.isEmpty()) {
        const QList<QJsonObject> users = m_ctrl->assignableUsers();
        seen->append(users);
        co_return users;
    }
    QString address = ApiPath::getTeams();
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    address += u"&page=%1&page_size=20"_s.arg(page);
    auto request = ApiService().getRequest(address);
    const ApiResponse response = co_await request;
    if (response.statusCode != 200)
        co_return {};
    const QJsonDocument doc = QJsonDocument::fromJson(response.body);
    const QJsonArray rows = doc.isArray() ? doc.array() : doc.object().value(u"results"_s).toArray();
    QList<QJsonObject> records;
    for (const QJsonValue &row : rows)
        if (row.isObject())
            records.append(row.toObject());
    seen->append(records);
    co_return records;
}

QCoro::Task<void> TaskFilterSheet::showAssignToDialog()
{
    auto seen = std::make_shared<QList<QJsonObject>>();
    QPointer<TaskFilterSheet> self(this);
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.searchHint = u"Search team members..."_s;
    auto showing = UnifiedPickerBottomSheet::show<QJsonObject>(
        this, &task_filter::memberLabel,
        [self, seen](int page, QString search) -> QCoro::Task<QList<QJsonObject>> {
            if (!self)
                co_return {};
            auto loading = self->loadMembers(page, search, seen.get());
            co_return co_await loading;
        },
        [](const QJsonObject &r) { return int(task_filter::memberId(r)); }, false,
        [self, seen](QList<int> ids) -> QCoro::Task<void> {
            if (!self || ids.isEmpty())
                co_return;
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
