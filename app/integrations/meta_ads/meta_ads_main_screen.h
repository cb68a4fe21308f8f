#pragma once

// The page of "/meta-ads": an app bar, the tabs "Dashboard", "Campaigns" and
// "Platforms", and their views over the one MetaAdsController of the route.
// Every view redraws when the controller's loading flag or record changes;
// none of them sends anything. Amounts carry the ad account's currency as
// the integration status knows it ("$" while none is known).

#include "platform/rx/rx.h"

#include <QPointer>
#include <QWidget>

class MetaAdsController;
class SwipeTabView;
class QVBoxLayout;

// What the three tabs share: the controller, and a body that is built anew
// whenever the loading flag, the record or the account's currency changes.
class MetaAdsTabView : public QWidget
{
    Q_OBJECT
protected:
    MetaAdsTabView(const QString &name, QWidget *parent);
    // Builds the body for the current state; called by rebuild().
    virtual QWidget *buildBody() = 0;
    void rebuild();

    MetaAdsController &m_ctrl;

private:
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    // The currency symbol the body was drawn with: a status or account
    // answer redraws the body only when it changes the symbol.
    QString m_symbol;
};

class MetaAdsAnalyticsTab : public MetaAdsTabView
{
    Q_OBJECT
public:
    explicit MetaAdsAnalyticsTab(QWidget *parent = nullptr);

protected:
    QWidget *buildBody() override;

private:
    void rebuildLeadsOverTime();

    QPointer<QWidget> m_leadsCard;
    bool m_monthly = false;
};

class MetaAdsCampaignsTab : public MetaAdsTabView
{
    Q_OBJECT
public:
    explicit MetaAdsCampaignsTab(QWidget *parent = nullptr);

protected:
    QWidget *buildBody() override;
};

class MetaAdsPlatformsTab : public MetaAdsTabView
{
    Q_OBJECT
public:
    explicit MetaAdsPlatformsTab(QWidget *parent = nullptr);

protected:
    QWidget *buildBody() override;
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
