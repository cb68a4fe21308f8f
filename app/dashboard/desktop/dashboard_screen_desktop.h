#pragma once

// The desktop dashboard, the home shell's first tab: the greeting with the
// date filter, four stat cards, the deal pipeline funnel, contact sources,
// quick actions, team performance and the three newest tasks, all from
// DashboardController and redrawn section by section as it loads.

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

class DashboardController;
class QVBoxLayout;
class QVariantAnimation;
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

// The header's date filter button: a calendar icon, the filter's label and a
// down arrow that turns upside down (a half turn over 180 ms) while the popup
// is open. Blue text and border with an active filter, grey without.
class DashDateFilterButton : public QPushButton
{
    Q_OBJECT
public:
    explicit DashDateFilterButton(QWidget *parent = nullptr);

    void setActiveLook(bool active);
    bool activeLook() const { return m_active; }
    void setOpen(bool open);
    // The arrow's turn in degrees: 0 closed, 180 open.
    qreal arrowTurn() const { return m_turn; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_active = false;
    QColor m_ink;
    qreal m_turn = 0;
    QPointer<QVariantAnimation> m_spin;
};

class DashboardScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("DashboardScreenDesktop");

    explicit DashboardScreenDesktop(QWidget *parent = nullptr);

    DashboardController &controller() const { return m_ctrl; }
    QString greetingText() const;
    DashDateFilterButton *filterButton() const { return m_filterButton; }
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
    DashDateFilterButton *m_filterButton = nullptr;
    QPushButton *m_reset = nullptr;
    QVBoxLayout *m_stats = nullptr;
    QVBoxLayout *m_pipeline = nullptr;
    QVBoxLayout *m_sources = nullptr;
    QVBoxLayout *m_team = nullptr;
    QVBoxLayout *m_tasks = nullptr;
};
