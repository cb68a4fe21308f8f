#pragma once

// The lead finder's schedules as cards over FindLeadsController's list: a
// switch on each card turns the schedule on or off in place, a tap elsewhere
// on a card opens it in the schedule editor, the round add button opens the
// editor for a new one, and a pull reloads the list.

#include "app/lead_finder/find_leads_models.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/ui_kit/widgets/keyed_rows.h"


#include <QWidget>

#include <optional>

class FindLeadsController;
class QAbstractButton;
class QPushButton;
class DtLoadErrorPanel;
class QStackedWidget;

class SchedulerTab : public QWidget
{
    Q_OBJECT
public:
    enum class State { Loading, Empty, Failed, List };

    explicit SchedulerTab(FindLeadsController &controller, QWidget *parent = nullptr);

    // A run time as "09:05 AM"; the text itself when it is not "h:m".
    static QString formatRunTime(const QString &runTime);

    State state() const { return m_state; }
    QStringList shownTexts() const;
    QPushButton *addButton() const { return m_add; }
    // The card of that schedule and its switch; null when not shown.
    QAbstractButton *card(qint64 scheduleId) const;
    QAbstractButton *activeSwitch(qint64 scheduleId) const;
    AppSmartRefresh *refreshList() const { return m_refreshList; }

signals:
    // None: a new schedule.
    void editorRequested(const std::optional<FindLeadsScheduleModel> &schedule);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void queueRebuild();
    void rebuild();
    void placeAddButton();
    QWidget *makeCard(const FindLeadsScheduleModel &schedule);

    FindLeadsController &m_controller;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loading = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QWidget *m_empty = nullptr;
    std::optional<KeyedRows<qint64, FindLeadsScheduleModel>> m_cards;
    QPushButton *m_add = nullptr;
    AppSmartRefresh *m_refreshList = nullptr;
    State m_state = State::Loading;
    bool m_rebuildQueued = false;
};
