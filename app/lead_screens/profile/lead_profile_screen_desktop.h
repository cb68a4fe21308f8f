#pragma once

// The desktop page of one lead: the profile card and lead status on the
// left, five tabs in the middle, the record info, allocation and linked
// company and contact on the right. It loads the lead and its log through
// the shared LeadsController and shows only the lead it was opened for.

#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/lead_screens/profile/lead_profile_tabs.h"
#include "app/lead_screens/profile/profile_glyphs.h"
#include "app/leads/lead_details.h"

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class DtLoadErrorPanel;
class LeadsController;
class QScrollArea;
class QStackedLayout;
class QVariantAnimation;
class QVBoxLayout;

namespace lead_profile {

class LeftSidebar;
class RightSidebar;

// One pill of the tab strip; the Allocation pill carries a count badge.
class TabPill : public PaintedTextButton
{
    Q_OBJECT
public:
    TabPill(LeadTab tab, Glyph glyph, const QString &label, QWidget *parent = nullptr);

    LeadTab tab() const { return m_tab; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // 0 shows no badge.
    void setBadgeCount(int count);
    int badgeCount() const { return m_badge; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LeadTab m_tab;
    Glyph m_glyph;
    bool m_selected = false;
    int m_badge = 0;
    qreal m_fill = 0; // 0 plain .. 1 selected, animated
    QVariantAnimation *m_animation = nullptr;
};

// The five pills in tab order, scrolling sideways when narrow.
class LeadTabBar : public QWidget
{
    Q_OBJECT
public:
    explicit LeadTabBar(QWidget *parent = nullptr);

    void setSelected(LeadTab tab);
    void setAllocationCount(int count);
    TabPill *pill(LeadTab tab) const;

Q_SIGNALS:
    void tabClicked(lead_profile::LeadTab tab);

private:
    QList<TabPill *> m_pills;
    QScrollArea *m_scroll = nullptr;
};

} // namespace lead_profile

class OwnRecordAsk;

class LeadProfileScreenDesktop : public QWidget
{
    Q_OBJECT

public:
    enum class State {
        Loading,  // the lead loads and no copy of it is held yet, or the
                  // controller holds another and the page asks for its own again
        NotFound, // the server answered 404 for this lead
        Failed,   // the load failed while the lead may exist: told with Retry
        Data,
    };

    explicit LeadProfileScreenDesktop(qint64 leadId, QWidget *parent = nullptr);
    ~LeadProfileScreenDesktop() override;

    qint64 leadId() const { return m_leadId; }
    State state() const { return m_state; }
    lead_profile::LeadTab selectedTab() const { return m_selectedTab; }
    // Selecting the tab already shown does nothing.
    void selectTab(lead_profile::LeadTab tab);
    // The body of the selected tab; null unless the lead is shown.
    QWidget *tabBody() const { return m_body; }
    lead_profile::LeadTabBar *tabBar() const { return m_tabBar; }

    // Reloads the lead and its log, neither awaited.
    void refresh();
    // What the edit drawers run after a save: a refresh of this page when it
    // still exists, nothing once it is gone.
    std::function<void()> refreshCallback();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateState();
    void showLead(const LeadDetails &lead);
    // Brings the selected tab's body forward, making it when first chosen.
    void showBody();
    void dropShownLead();

    qint64 m_leadId;
    QPointer<LeadsController> m_controller;
    OwnRecordAsk *m_ownRecord = nullptr;
    lead_profile::LeadLogFeed *m_logs = nullptr;
    lead_profile::LeadTab m_selectedTab = lead_profile::LeadTab::overview;
    State m_state = State::Loading;
    std::optional<LeadDetails> m_shown;

    QStackedLayout *m_states = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_notFound = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_leftHolder = nullptr;
    QVBoxLayout *m_rightHolder = nullptr;
    lead_profile::LeftSidebar *m_left = nullptr;
    lead_profile::RightSidebar *m_right = nullptr;
    lead_profile::LeadTabBar *m_tabBar = nullptr;
    QStackedLayout *m_bodies = nullptr;
    // The tab bodies made so far, kept across tab switches and reloads.
    QHash<int, QWidget *> m_tabBodies;
    QWidget *m_body = nullptr;
};
