#pragma once

// The desktop page of one campaign: its profile, basic details and time span
// (each with an edit drawer) on the left, the recipient counters, overview
// and recipients in the middle, the record times and the template preview
// on the right. The recipients page on as the list is scrolled to its end.
//
// The three columns are made once, when the first record arrives. A reload
// (after a drawer's save, a Retry) builds again only the cards whose values
// changed and the recipient rows whose recipient changed, so the columns
// keep their scroll positions and an unchanged answer redraws nothing.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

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

    // How many times a card of the columns has been built, for a test that
    // a reload redraws only what changed.
    int cardBuilds() const { return m_cardBuilds; }

private:
    // One card of a column: built from the record, and again only when the
    // values it shows (its key) changed.
    struct Section
    {
        QVBoxLayout *slot = nullptr;
        std::function<QStringList(const Campaign &)> keyOf;
        std::function<QWidget *(const Campaign &, QWidget *)> build;
        QStringList key;
        bool built = false;
    };

    void rebuild();
    void buildColumns();
    void updateSections(const Campaign &campaign);
    QVBoxLayout *addSection(QVBoxLayout *column, QWidget *parent, std::function<QStringList(const Campaign &)> keyOf,
                            std::function<QWidget *(const Campaign &, QWidget *)> build);
    void rebuildRecipients();
    void showTableFrame(bool framed);
    void showRecipientState(QWidget *state);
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
    QList<Section> m_sections;
    int m_cardBuilds = 0;
    QVBoxLayout *m_recipients = nullptr;
    // The recipients on show, one row widget each under the header row; an
    // unchanged recipient keeps its row.
    QList<CampaignRecipient> m_shownRecipients;
    QList<QWidget *> m_recipientRows;
    QWidget *m_recipientHeader = nullptr;
    // The loading, empty or failed state in the table's place, and what it says.
    QWidget *m_recipientState = nullptr;
    QString m_recipientStateKey;
    QScrollArea *m_middleScroll = nullptr;
    // The recipients table, which scrolls sideways when the column is narrower.
    QScrollArea *m_recipientsScroll = nullptr;
};

namespace campaign_profile {
// The least width of the recipients table: below it the table scrolls sideways.
inline constexpr int kRecipientsMinWidth = 780;
} // namespace campaign_profile
