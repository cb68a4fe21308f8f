#pragma once

// The small-screen campaign pages: the channel sheet, the list of
// "/campaigns" (search, pull-to-refresh, paging, selection and delete) and
// the detail of "/campaign-detail".

#include "app/campaigns/campaign.h"
#include "app/lists/panels/small_list_screen.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class CampaignController;
class CampaignDetailController;
class KeptSection;
class QCheckBox;
class QPushButton;
class QScrollArea;
template <typename Key, typename Record> class KeyedRows;
class QStackedWidget;
class QVBoxLayout;

// "whatsapp" or "email"; none when dismissed.
class CampaignTypeBottomSheet : public QWidget
{
    Q_OBJECT
public:
    explicit CampaignTypeBottomSheet(QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> show(QWidget *context);
    void choose(const QString &type);
};

namespace campaign_screens {
// "In Progress", "Completed", "Pending", "Paused By User"; "N/A" when empty.
QString statusLabel(const QString &status);
// The colour of a recipient's message status: DELIVERED green, FAILED red,
// PENDING orange, SENT blue, anything else grey.
QString recipientStatusColour(const QString &status);
// "1-2 seconds", "1-2 mins" without a unit; "N/A" without both ranges.
QString listTimeSpan(const Campaign &campaign);
} // namespace campaign_screens

// What a campaign card shows: the campaign and how it is being picked.
struct CampaignCardShown
{
    Campaign campaign;
    bool selecting = false;
    bool selected = false;
    friend bool operator==(const CampaignCardShown &, const CampaignCardShown &) = default;
};

class CampaignScreen : public SmallListScreen
{
    Q_OBJECT
public:
    explicit CampaignScreen(QWidget *parent = nullptr);
    ~CampaignScreen() override;

    QStringList cardTitles() const;
    // The check box of a campaign's card; none without a card.
    QCheckBox *cardCheckBox(qint64 id) const;

    void openDetail(qint64 id);
    QCoro::Task<void> add();

protected:
    void buildCards(QVBoxLayout *column, QWidget *host, bool selecting) override;
    bool keepsCards() const override { return true; }

private:
    QWidget *makeCard(const CampaignCardShown &shown, QWidget *host);

    CampaignController &m_ctrl;
    std::unique_ptr<KeyedRows<qint64, CampaignCardShown>> m_rows;
};

class CampaignDetailScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CampaignDetailScreen(QWidget *parent = nullptr);

    // "loading", "failed", "missing" or "shown".
    QString state() const;
    QStringList shownTexts() const;
    void edit();

private:
    void rebuild();

    // What the page shows: its state and, once shown, the values drawn.
    struct ShownKey
    {
        QString state;
        std::optional<Campaign> campaign;
        std::optional<CampaignSummary> summary;
        QList<CampaignRecipient> recipients;
        // Why the record, the summary or the recipients did not load.
        QStringList failures;
        friend bool operator==(const ShownKey &, const ShownKey &) = default;
    };

    void makeShownPage();
    void showCampaign(const Campaign &campaign);
    void dropState();

    CampaignDetailController &m_ctrl;
    QStackedWidget *m_stack = nullptr;
    // The loading, failed or missing state shown in the campaign's place.
    QWidget *m_state = nullptr;
    // The campaign as shown, made once: its sections are drawn again only
    // when their values change.
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    KeptSection *m_details = nullptr;
    KeptSection *m_recipientsFailure = nullptr;
    QScrollArea *m_sideways = nullptr;
    QWidget *m_strip = nullptr;
    QVBoxLayout *m_stripRows = nullptr;
    std::optional<std::pair<QList<CampaignRecipient>, QString>> m_stripShown;
    KeptSection *m_preview = nullptr;
    QPushButton *m_edit = nullptr;
    ShownKey m_shownKey;
};
