#pragma once

// The small-screen campaign set-up of "/add-edit-campaign": four step
// sections with what was entered, each opening its bottom sheet, and a
// "Save" action once every step is done. Creates a campaign, or edits the
// one the route names.

#include <QWidget>

#include <QList>
#include <QStringList>

class AddEditCampaignController;
class QScrollArea;
class QVBoxLayout;

class AddEditCampaignScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddEditCampaignScreen(AddEditCampaignController &ctrl, QWidget *parent = nullptr);

    // The step sections, 0 … 3, as the user taps them.
    void tapSection(int step);
    QString barTitle() const;
    // Whether the app bar offers "Save" (or its ring while saving).
    bool offersSave() const;
    // The summary rows of a step, "label: value"; empty while not done.
    QStringList summary(int step) const;
    bool showsPlaceholder(int step) const;
    // The scrolled column of the steps; kept across every redraw.
    QScrollArea *stepsArea() const { return m_scroll; }

private:
    void rebuild();
    void makeSteps();

    AddEditCampaignController &m_ctrl;
    QVBoxLayout *m_column;
    QWidget *m_bar = nullptr;
    QWidget *m_failure = nullptr;
    // The steps' column is made once; a step's card is remade only when
    // what it shows changed, so the column keeps where it is scrolled.
    QScrollArea *m_scroll = nullptr;
    QList<QVBoxLayout *> m_stepSlots;
    QList<QStringList> m_stepKeys;
    bool m_rebuildQueued = false;
};
