#pragma once

// The workspace's Settings tab: the switch that turns the whole automation
// on or off, and the entries that open the schedule, targeting and test mode
// editors.

#include <QCoro/QCoroTask>
#include <QWidget>

class LoadingSpinner;
class PelmoraV2Controller;
class QCheckBox;

class PelmoraV2SettingsTab : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2SettingsTab(PelmoraV2Controller &controller, QWidget *parent = nullptr);

    // The switch's change: saves the new position; nothing without a loaded
    // configuration or while a save runs.
    QCoro::Task<void> toggleActive(bool on);
    bool isSaving() const { return m_saving; }

private:
    void showStored();

    PelmoraV2Controller &m_ctrl;
    QCheckBox *m_switch = nullptr;
    LoadingSpinner *m_spinner = nullptr;
    bool m_saving = false;
};
