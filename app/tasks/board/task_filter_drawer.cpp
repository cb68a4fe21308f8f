/*
 * Stacks the task filter inputs in a scrolling column beneath a header that stays in view and
 * carries the clear and apply actions. The body holds no filter values itself: its rows are handed
 * fields of the TaskController obtained from the locator, and both actions go back to that
 * controller. The constructor makes the scroll area's content widget first and then has build()
 * fill it. Applying closes the drawer before the controller starts its work, while clearing leaves
 * the drawer open.
 */
#include "app/tasks/board/task_filter_drawer.h"

#include "app/ui_kit/forms/plain_scroll.h"

#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/tasks/task_controller.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace json = platform::json;

TaskFilterBody::TaskFilterBody(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"taskFilterBody"_s);
    // The factory covers the case where no controller is registered yet; otherwise the drawer
    // works on the existing one and its filter fields.
    m_ctrl = &platform::Locator::instance().findOrPut<TaskController>([] { return std::make_unique<TaskController>(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FilterDrawerHeader(u"Filter"_s, [this] { clear(); }, [this] { apply(); }, this));
    QScrollArea *scroll = plainScroll(nullptr, this);
    // Created without a parent because QScrollArea::setWidget takes ownership. It has to exist
    // before build(), which installs the layout on it.
    m_rows = new QWidget;
    scroll->setWidget(m_rows);
    layout->addWidget(scroll, 1);
    build();
}

// Meant to run once per body: a second call would try to put another layout on m_rows, which Qt
// refuses.
void TaskFilterBody::build()
{
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(16, 8, 16, 16);
    const std::function<QString(const DropdownOptionModel &)> optionLabel = [](const DropdownOptionModel &o) {
        return o.label;
    };
    const std::function<QString(const DropdownOptionModel &)> optionValue = [](const DropdownOptionModel &o) {
        return o.value;
    };
    // The label comes from the nested "user" object but the key from the record itself, so {"id":
    // "7", "user": {"name": "Ann"}} shows as Ann and is identified by 7.
    auto userLabel = [](const QJsonObject &record) {
        return json::string(record.value(u"user"_s).toObject(), {u"name"});
    };
    auto userKey = [](const QJsonObject &record) { return json::string(record, {u"id"}); };
    auto partners = [this](int page, QString search) { return m_ctrl->fetchPartners(page, std::move(search)); };
    rows->addWidget(new FilterTextRow(u"Title"_s, m_ctrl->filterTitleController));
    // The option rows follow their lists, which may still be loading.
    auto optionRow = [&](const QString &label, platform::RxList<DropdownOptionModel> &options,
                         platform::RxString &value) {
        auto *row = new FilterDynamicSingleSelectRow(label, options, value, optionLabel, optionValue);
        row->setObjectName(label);
        rows->addWidget(row);
    };
    optionRow(u"Status"_s, m_ctrl->taskStatusOptions, m_ctrl->filterStatus);
    rows->addWidget(new FilterMultiSelectRow<QString>(
        u"Tags"_s, m_ctrl->filterSelectedTags, [](const QString &name) { return name; },
        [this](int page, QString search) -> QCoro::Task<LoadResult<QList<QString>>> {
            QList<QString> names;
            // The whole tag list is returned as page 1, so later pages are empty and paging ends
            // there.
            if (page > 1)
                co_return LoadResult<QList<QString>>::loaded(names);
            // Both sides are lowercased, so "UR" finds "Urgent"; an empty search keeps each tag
            // that has a name.
            const QString query = search.toLower();
            for (const QJsonObject &tag : m_ctrl->filteredTaskTags()) {
                const QString name = json::string(tag, {u"tag_name"});
                if (!name.isEmpty() && (query.isEmpty() || name.toLower().contains(query)))
                    names.append(name);
            }
            co_return LoadResult<QList<QString>>::loaded(names);
        },
        [](const QString &name) { return name; }));
    rows->addWidget(new FilterDateTimeRangeRow(u"Due Date"_s, m_ctrl->filterDueAfter, m_ctrl->filterDueBefore));
    rows->addWidget(new FilterSingleSelectRow(
        u"Reminder"_s, {u"none"_s, u"30m"_s, u"1h"_s, u"1d"_s, u"1w"_s, u"Add Task Due Time"_s}, m_ctrl->filterReminder));
    optionRow(u"Priority"_s, m_ctrl->taskPriorityOptions, m_ctrl->filterPriority);
    optionRow(u"Task Type"_s, m_ctrl->taskTypeOptions, m_ctrl->filterTaskType);
    rows->addWidget(new FilterMultiSelectRow<QJsonObject>(u"Created By"_s, m_ctrl->filterCreatedBy, userLabel, partners, userKey));
    rows->addWidget(new FilterMultiSelectRow<QJsonObject>(u"Updated By"_s, m_ctrl->filterUpdatedBy, userLabel, partners, userKey));
    rows->addWidget(new FilterDateTimeRangeRow(u"Created On"_s, m_ctrl->filterCreatedFrom, m_ctrl->filterCreatedTo));
    rows->addWidget(new FilterTextRow(u"Notes"_s, m_ctrl->filterNotesController));
    rows->addStretch();
}

void TaskFilterBody::apply()
{
    closeFilterDrawer(this);
    // The returned task is not awaited, so the drawer does not stay open for the outcome.
    [[maybe_unused]] auto applying = m_ctrl->applyTaskFilters();
}

void TaskFilterBody::clear() { m_ctrl->clearFilterForm(); }

QCoro::Task<void> showTaskFilterDrawerDesktop(QWidget *context)
{
    auto showing = showFilterDrawer(new TaskFilterBody, context, 420);
    co_await showing;
}
