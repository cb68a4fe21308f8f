#pragma once

// The page of "/meta-ads": an app bar, the tabs "Dashboard", "Campaigns" and
// "Platforms", and their views over the one MetaAdsController of the route.
// Every view follows the controller's loading flag and record; none of them
// sends anything. Amounts carry the ad account's currency as the integration
// status knows it ("$" while none is known).
//
// Each view keeps its widgets across new records: a card, a table row or a
// chart whose figures did not change stays as it is, a row whose figures
// changed is brought up to date in place, and only what is new is made. So a
// hovered row, a focused chip and the reader's place survive a new answer.

#include "platform/rx/rx.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class MetaAdsController;
struct MetaAdsAnalyticsModel;
class SwipeTabView;
class QScrollArea;
class QVBoxLayout;

// What the three tabs share: the controller, the states (a ring while
// loading, the failure with Retry, the tab's empty text) and a scroll area,
// made once, whose column the tab fills with widgets it keeps.
class MetaAdsTabView : public QWidget
{
    Q_OBJECT
public:
    ~MetaAdsTabView() override;

protected:
    MetaAdsTabView(const QString &name, QWidget *parent);
    // Brings the tab's widgets up to `record`, its amounts drawn with
    // `symbol`; false when the tab has nothing of it to show.
    virtual bool showRecord(const MetaAdsAnalyticsModel &record, const QString &symbol) = 0;
    // What the tab says when it has nothing to show.
    virtual QString emptyText() const = 0;
    // Shows the state the controller is in; the derived constructor calls it
    // once its widgets are made.
    void rebuild();
    // Where the tab's widgets go (a stretch follows them).
    QVBoxLayout *contentColumn() const { return m_contentColumn; }

    MetaAdsController &m_ctrl;

private:
    enum class State { None, Content, Loading, Empty, Failed };
    void showState(State state);

    QVBoxLayout *m_column;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_contentColumn;
    // The ring, the empty text or the failure, while one stands.
    QPointer<QWidget> m_stateView;
    State m_state = State::None;
    // The control in the tab that had the focus when the ring came, and
    // where the focus went then.
    QPointer<QWidget> m_focused;
    QPointer<QWidget> m_focusWentTo;
    // The currency symbol the tab was drawn with: a status or account
    // answer redraws the tab only when it changes the symbol.
    QString m_symbol;
};

class MetaAdsAnalyticsTab : public MetaAdsTabView
{
    Q_OBJECT
public:
    explicit MetaAdsAnalyticsTab(QWidget *parent = nullptr);
    ~MetaAdsAnalyticsTab() override;

protected:
    bool showRecord(const MetaAdsAnalyticsModel &record, const QString &symbol) override;
    QString emptyText() const override;

private:
    void showLeadsOverTime();

    struct Parts;
    std::unique_ptr<Parts> m_parts;
    bool m_monthly = false;
};

class MetaAdsCampaignsTab : public MetaAdsTabView
{
    Q_OBJECT
public:
    explicit MetaAdsCampaignsTab(QWidget *parent = nullptr);
    ~MetaAdsCampaignsTab() override;

protected:
    bool showRecord(const MetaAdsAnalyticsModel &record, const QString &symbol) override;
    QString emptyText() const override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

class MetaAdsPlatformsTab : public MetaAdsTabView
{
    Q_OBJECT
public:
    explicit MetaAdsPlatformsTab(QWidget *parent = nullptr);
    ~MetaAdsPlatformsTab() override;

protected:
    bool showRecord(const MetaAdsAnalyticsModel &record, const QString &symbol) override;
    QString emptyText() const override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

class MetaAdsMainScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MetaAdsMainScreen(QWidget *parent = nullptr);

    int currentTab() const { return m_tab(); }

private:
    platform::Rx<int> m_tab{0};
    SwipeTabView *m_views;
};
