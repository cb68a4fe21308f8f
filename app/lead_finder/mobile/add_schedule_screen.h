#pragma once

// The schedule editor ("/find-leads/schedule"): name, ICP, frequency and
// day, run time, the cap of new leads per run, what happens to the found
// leads, the summary e-mail and the active switch, over AddScheduleController.
// It closes after a save (once the schedule list was reloaded) or a delete.

#include <QWidget>

class AddScheduleController;
class AppTextField;
class PrimaryButton;
class QAbstractButton;
class QVBoxLayout;

class AddScheduleScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddScheduleScreen(AddScheduleController &controller, QWidget *parent = nullptr);

    QString title() const;
    AppTextField *nameField() const { return m_name; }
    PrimaryButton *saveButton() const { return m_save; }
    QAbstractButton *deleteButton() const { return m_delete; }
    // The shown value of a tile: "icp", "frequency", "day", "time".
    QString tileText(const QString &tile) const;
    QAbstractButton *tile(const QString &tile) const;
    QAbstractButton *destinationTile(const QString &value) const;
    QStringList shownTexts() const;

    void pickIcp();
    void pickFrequency();
    void pickDay();
    void pickTime();
    void save();
    void confirmDelete();

signals:
    void closed();

private:
    void rebuild();
    void close();

    AddScheduleController &m_controller;
    QWidget *m_formHolder = nullptr;
    QVBoxLayout *m_formLayout = nullptr;
    QWidget *m_form = nullptr;
    AppTextField *m_name = nullptr;
    PrimaryButton *m_save = nullptr;
    QAbstractButton *m_delete = nullptr;
    bool m_showErrors = false;
    bool m_rebuildQueued = false;
};
