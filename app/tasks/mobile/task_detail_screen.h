#pragma once

// The small-screen page of one task ("/task-detail"): its fields, links,
// tags and notes, with "Edit" and "Delete Task". It loads nothing itself;
// it shows the task as the shared TaskController's list holds it and
// follows that list.

#include "app/core/dropdown_option_model.h"
#include "app/tasks/task.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QJsonObject>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class TaskController;

namespace task_detail {
// The "Associated With" value: none for no entries; "Associated With"
// when no entry carries a name; the one name; else the first, " +" and
// the count of the others.
std::optional<QString> associationText(const AssociateWith &links);
// The non-empty "tag_name" texts of `tags`.
QStringList tagNames(const QList<QJsonObject> &tags);
// The pill of `value` among `options`: its label and colour; else the
// option labelled or valued "To Do"; else `fallback` in grey.
struct Pill {
    QString text;
    QColor color;
};
Pill pill(const QList<DropdownOptionModel> &options, const QString &value, const QString &fallback);
}

class TaskDetailScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCollapsedNotesHeight = 66;

    explicit TaskDetailScreen(const QVariantMap &args, QWidget *parent = nullptr);

    std::optional<qint64> taskId() const { return m_taskId; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_delete; }
    // Asks, leaves the page, then deletes; a failure shows its message.
    QCoro::Task<void> deleteShownTask();
    void openEditor();

private:
    void rebuild();
    QWidget *section(const QList<QWidget *> &rows, const QString &title = {});
    QWidget *detailRow(const QString &icon, const QString &label, QWidget *value, bool divider = true);
    QWidget *detailRow(const QString &icon, const QString &label, const QString &value, bool divider = true,
                       const QString &color = {});

    // The locator may end it while the page is still on show.
    QPointer<TaskController> m_ctrl;
    std::optional<qint64> m_taskId;
    // The task as the page last drew it.
    std::optional<QJsonObject> m_shownTask;
    bool m_notesExpanded = false;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
};
