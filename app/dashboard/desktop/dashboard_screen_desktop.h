#pragma once

// The desktop dashboard, the home shell's first tab: the greeting with the
// date filter, four stat cards, the deal pipeline funnel, contact sources,
// quick actions, team performance and the three newest tasks, all from
// DashboardController and redrawn section by section as it loads.

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class DashboardController;
class QVBoxLayout;
class QPushButton;
struct Task;

namespace dashboard_looks {
// By the local hour: morning until 11, afternoon until 16, evening after.
QString greeting(int hour);
// The signed-in account's full name, else the stored user name, else "Master".
QString greetingName(const QString &accountName, const QString &storedName);
QColor stageColor(const QString &stageGroup);
// The source's shown name and colour ("manually" reads "Manual").
std::pair<QString, QColor> sourceLook(const QString &source);
QColor avatarColor(qint64 id);
QColor winRateColor(double rate);
// "in_progress" reads "In Progress"; an empty value reads "Unknown".
QString humaniseTask(const QString &value);
QColor priorityColor(const QString &priority);
} // namespace dashboard_looks

class DashboardScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("DashboardScreenDesktop");

    explicit DashboardScreenDesktop(QWidget *parent = nullptr);

    DashboardController &controller() const { return m_ctrl; }
    QString greetingText() const;
    QPushButton *filterButton() const { return m_filterButton; }
    QPushButton *resetButton() const { return m_reset; }
    // Changes a recent task's status (or priority) from its chip's menu.
    QCoro::Task<void> changeTask(qint64 id, std::optional<QString> status, std::optional<QString> priority);

private:
    void rebuildHeader();
    void rebuildStats();
    void rebuildPipeline();
    void rebuildSources();
    void rebuildTeam();
    void rebuildTasks();
    QWidget *taskItem(const Task &task);
    void openFilter();

    DashboardController &m_ctrl;
    class QLabel *m_greeting = nullptr;
    QPushButton *m_filterButton = nullptr;
    QPushButton *m_reset = nullptr;
    QVBoxLayout *m_stats = nullptr;
    QVBoxLayout *m_pipeline = nullptr;
    QVBoxLayout *m_sources = nullptr;
    QVBoxLayout *m_team = nullptr;
    QVBoxLayout *m_tasks = nullptr;
    class RefreshController *m_refresh = nullptr;
};
