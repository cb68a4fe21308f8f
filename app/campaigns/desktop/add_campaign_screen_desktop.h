#pragma once

// The desktop page "Add Campaign": the choice between a WhatsApp and an
// e-mail campaign, each card's "Setup" opening the set-up page for it.

#include <QWidget>

class AddCampaignScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit AddCampaignScreenDesktop(QWidget *parent = nullptr);

    void openSetup(const QString &campaignType);
    void back();
};
