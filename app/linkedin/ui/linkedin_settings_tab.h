#pragma once

// The Settings tab of the desktop LinkedIn page: every agent as a card in a
// responsive grid under a filter bar (search, status, accounts, pipeline
// stage, time range, refresh). A card pauses or resumes its agent, opens its
// configuration dialog, re-syncs its profile or removes it.

#include "app/linkedin/linkedin_account_model.h"

#include <QDateTime>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class LinkedinCardButton;
class LinkedinMainController;
class QGridLayout;
class QLabel;
class QVBoxLayout;

// One option of the LinkedIn filter dropdowns.
template <typename T>
struct LinkedinDropdownItem
{
    QString label;
    T value;
};

namespace linkedin_settings {
inline const QString kAllAccounts = QStringLiteral("All accounts");
inline const QString kConnectedOnly = QStringLiteral("Connected only");
inline const QString kDisconnectedOnly = QStringLiteral("Disconnected only");
inline const QString kAllStages = QStringLiteral("All pipeline stages");
inline const QString kAllTime = QStringLiteral("All time");

QStringList accountOptions();
QStringList stageOptions();
QStringList timeRangeOptions();

// Grid columns for a content width: one per 274 px, between 1 and 5.
int gridColumns(int width);
// The lead-count entries that are numbers above 0, in stored order, cut to
// whole numbers.
// The counts above 0, in `order` (the order the answer wrote them), then
// any key `order` does not name.
QList<QPair<QString, qint64>> stageCounts(const QJsonObject &leadCounts, const QStringList &order = {});
// The "Daily Leads" figure: the lead cap when set, else the invite limit.
qint64 dailyLeads(const LinkedinAccountModel &agent);
// The tab's own filters over the controller's filtered agents; the time
// range keeps agents created within it (agents without a date drop out).
QList<LinkedinAgent> applyLocalFilters(const QList<LinkedinAgent> &agents, const QString &accounts,
                                       const QString &stage, const QString &timeRange, const QDateTime &now);
// "Total" shows as "All", and "All" is stored as "Total".
QString statusLabel(const QString &statusFilter);
QString statusValue(const QString &label);
// The owner line of a card: {"PARTNER", name}, {"BUSINESS", name} or none.
std::optional<QPair<QString, QString>> ownerTag(const LinkedinAccountModel &agent);
} // namespace linkedin_settings

// A bordered box with the current option and a down arrow; a click opens the
// options in a menu below it.
class LinkedinDesktopDropdown : public QPushButton
{
    Q_OBJECT
public:
    LinkedinDesktopDropdown(QList<LinkedinDropdownItem<QString>> items, QString current,
                            std::function<void(QString)> onChanged, int width, QWidget *parent = nullptr);
    QString currentLabel() const;
    QString current() const { return m_current; }
    const QList<LinkedinDropdownItem<QString>> &items() const { return m_items; }
    void setCurrent(const QString &value);
    // Filter style: an "All" entry first (handed on as the empty value), the
    // dropdown's own label when no option matches, and the accent colour
    // while one does.
    void setFilterStyle(const QString &ownLabel);
    bool isMatched() const;
    // What a menu choice does.
    void choose(const QString &value);
    // The open menu's panel (a DtRowMenu), or null while it is shut.
    class DtRowMenu *menu() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openMenu();
    QList<LinkedinDropdownItem<QString>> m_items;
    QString m_current;
    std::function<void(QString)> m_onChanged;
    std::optional<QString> m_ownLabel;
    QPointer<class AnchoredPopup> m_popup;
};

// One agent's card.
class LinkedinAgentSettingsCard : public QFrame
{
    Q_OBJECT
public:
    LinkedinAgentSettingsCard(LinkedinAgent agent, LinkedinMainController &ctrl, QWidget *parent = nullptr);
    const LinkedinAgent &agent() const { return m_agent; }
    bool isSyncing() const { return m_syncing; }
    void syncProfile();
    // The list's newer record of the same agent, which shows as this card
    // does but for its active flag: the dot and the switch follow in place.
    void followAgent(LinkedinAgent agent);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void restyle();
    void showActive();
    LinkedinAgent m_agent;
    QLabel *m_dotIcon = nullptr;
    QLabel *m_dot = nullptr;
    class QCheckBox *m_switch = nullptr;
    QPointer<LinkedinMainController> m_ctrl;
    LinkedinCardButton *m_update = nullptr;
    bool m_hovered = false;
    bool m_syncing = false;
};

class LinkedinSettingsTab : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinSettingsTab(QWidget *parent = nullptr);

    QString accountsFilter() const { return m_accounts; }
    QString stageFilter() const { return m_stage; }
    QString timeRange() const { return m_timeRange; }
    void setAccountsFilter(const QString &value);
    void setStageFilter(const QString &value);
    void setTimeRange(const QString &value);
    QList<LinkedinAgent> visibleAgents() const;
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildHeader();
    void rebuildContent();

    LinkedinMainController *m_ctrl = nullptr;
    QString m_accounts = linkedin_settings::kAllAccounts;
    QString m_stage = linkedin_settings::kAllStages;
    QString m_timeRange = linkedin_settings::kAllTime;
    LinkedinDesktopDropdown *m_status = nullptr;
    QLabel *m_counts = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_body = nullptr;
    class QGridLayout *m_grid = nullptr;
    QHash<qint64, QPointer<LinkedinAgentSettingsCard>> m_cards;
    int m_columns = 0;
};
