#pragma once

// The small-screen campaign set-up of "/add-edit-campaign": four step
// sections with what was entered, each opening its bottom sheet, and a
// "Save" action once every step is done. Creates a campaign, or edits the
// one the route names.

#include <QWidget>

class AddEditCampaignController;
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

private:
    void rebuild();

    AddEditCampaignController &m_ctrl;
    QVBoxLayout *m_column;
    QWidget *m_bar = nullptr;
    QWidget *m_body = nullptr;
    bool m_rebuildQueued = false;
};
