#pragma once

// The desktop page of one campaign: its profile, basic details and time span
// (each with an edit drawer) on the left, the recipient counters, overview
// and recipients in the middle, the record times and the template preview
// on the right. The recipients page on as the list is scrolled to its end.

#include <QPointer>
#include <QWidget>

#include "app/campaigns/campaign_detail_controller.h"

class DtLoadErrorPanel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

class CampaignProfileScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit CampaignProfileScreenDesktop(qint64 campaignId, QWidget *parent = nullptr);
    ~CampaignProfileScreenDesktop() override;

    CampaignDetailController &controller() const { return *m_ctrl; }
    // "loading", "missing", "failed" (the kit's failure with Retry) or "shown".
    QString state() const;
    // The texts on show, for a quick look at what a user reads.
    QStringList shownTexts() const;
    int recipientRows() const;
    void editBasicDetails();
    void editTimeSpan();

private:
    void rebuild();
    void rebuildRecipients();
    void fitRecipientsHeight();
    QWidget *leftColumn();
    QWidget *middleColumn();
    QWidget *rightColumn();

    // The controller this page registered; a profile opened later replaces
    // it in the locator, and this page then reads nothing more from it.
    QPointer<CampaignDetailController> m_ctrl;
    // The reload after a saved edit, of this page's campaign.
    void reloadAfterEdit();
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_missing = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QWidget *m_columns = nullptr;
    QVBoxLayout *m_recipients = nullptr;
    QScrollArea *m_middleScroll = nullptr;
    // The recipients table, which scrolls sideways when the column is narrower.
    QScrollArea *m_recipientsScroll = nullptr;
};

namespace campaign_profile {
// The least width of the recipients table: below it the table scrolls sideways.
inline constexpr int kRecipientsMinWidth = 780;
} // namespace campaign_profile
