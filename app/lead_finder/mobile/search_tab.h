#pragma once

// The lead finder's Search tab: the "AI Search" / "ICP Search" switch, the
// chosen mode's body and its submit bar, which always shows under the body.
// In the ICP mode the user picks one of their ICPs and sees it read-only;
// while none is chosen the company filter form shows instead. Everything
// lives in FindLeadsController; both submit buttons share its one
// submitting flag.

#include "app/brain/user_icp_model.h"
#include "app/lists/panels/app_smart_refresh.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

class FindLeadsController;
class AiSearchTab;
class CompaniesTabBody;
class KeptSection;
class LeadFinderExpandable;
class PrimaryButton;
class TabSwitcher;
class QVBoxLayout;

// One part of a read-only ICP card: chips, or a line of grey text.
struct IcpReadOnlySection
{
    QString label;
    QStringList chips; // empty for a text part
    QString text;
    QColor color;
    bool operator==(const IcpReadOnlySection &) const = default;
};

struct IcpReadOnlyCard
{
    QString title;
    QString emptyText;
    QList<IcpReadOnlySection> sections;
};

class SearchTab : public QWidget
{
    Q_OBJECT
public:
    explicit SearchTab(FindLeadsController &controller, QWidget *parent = nullptr);

    // The "Companies" and "People" cards of an ICP.
    static QList<IcpReadOnlyCard> readOnlyCards(const UserIcpModel &icp);
    // A persona's titles: split at commas, trimmed, the empty ones dropped.
    static QStringList personaTitles(const QString &titles);
    // The ICPs whose name holds the text, ignoring case; all for an empty text.
    static QList<UserIcpModel> filterIcps(const QList<UserIcpModel> &icps, const QString &text);

    TabSwitcher *modeSwitcher() const { return m_switcher; }
    // Each mode's parts, built the first time the mode shows and kept while
    // the other shows (hidden), so a switch back finds the fields, carets
    // and scroll positions as the user left them; null until then.
    AiSearchTab *aiSearchTab() const { return m_aiSearch; }
    // The AI mode's page under pull-to-refresh, which reloads the ICPs and
    // selects the default one again.
    AppSmartRefresh *aiRefreshList() const { return m_aiRefreshList; }
    PrimaryButton *findLeadsButton() const { return m_findLeads; }
    PrimaryButton *submitButton() const { return m_submit; }
    QWidget *icpSelector() const { return m_selector; }
    QString selectorText() const;
    CompaniesTabBody *companiesBody() const { return m_companies; }
    QList<LeadFinderExpandable *> readOnlyCardViews() const;

    // The selector's tap: the ICP sheet, then selectIcp with the pick.
    void openIcpPicker();

private:
    void rebuildMode();
    void rebuildIcpPart();
    // The ICP list's failure under the selector while there is nothing to pick.
    void followIcpFailure();
    QWidget *buildIcpMode();
    // The read-only view's scroll area, made once while a profile shows.
    QWidget *buildReadOnlyView();
    // Shows `icp` in the read-only view: a card is remade only when what it
    // shows changed, so a reload keeps the reader's place and the cards opened.
    void showReadOnly(const UserIcpModel &icp);

    FindLeadsController &m_controller;
    TabSwitcher *m_switcher = nullptr;
    QVBoxLayout *m_bodyHolder = nullptr;
    QVBoxLayout *m_barHolder = nullptr;
    QWidget *m_aiBody = nullptr;
    QWidget *m_aiBar = nullptr;
    QWidget *m_icpBody = nullptr;
    QWidget *m_icpBar = nullptr;
    AiSearchTab *m_aiSearch = nullptr;
    AppSmartRefresh *m_aiRefreshList = nullptr;
    PrimaryButton *m_findLeads = nullptr;
    PrimaryButton *m_submit = nullptr;
    QWidget *m_selector = nullptr;
    QVBoxLayout *m_icpPartHolder = nullptr;
    QWidget *m_icpPart = nullptr;
    CompaniesTabBody *m_companies = nullptr;
    QList<KeptSection *> m_readOnlyCards;
    QString m_shownMode;
};
