#pragma once

// The analytics page under the dashboard: the activity totals of the
// business for a chosen period and the action leaderboard. It creates and
// registers its own DashboardAnalyticsController when it opens and removes
// it when it closes, so every opening starts from "All", page 1.

#include "app/dashboard/analytics/dashboard_analytics_controller.h"

#include <QColor>
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace platform {
class Timer;
}

class DashboardAnalyticsScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 400;

    explicit DashboardAnalyticsScreenDesktop(QWidget *parent = nullptr);
    ~DashboardAnalyticsScreenDesktop() override;

    DashboardAnalyticsController &controller() const { return *m_ctrl; }

    // 1.0K, 2.3M, 999.
    static QString formatCount(qint64 value);
    // Amber for the first, bronze for the third, slate for every other rank.
    static QColor rankColor(int rank);
    // Orange for "master", purple for "partner" (any case), blue otherwise.
    static QColor roleColor(const QString &role);

    QPushButton *presetChip(DaDatePreset preset) const { return m_chips.at(int(preset)); }
    QLineEdit *searchField() const { return m_search; }
    QComboBox *rankBox() const { return m_rank; }
    QPushButton *previousPageButton() const { return m_previous; }
    QPushButton *nextPageButton() const { return m_next; }
    QLabel *footerLabel() const { return m_footer; }
    QLabel *pageLabel() const { return m_pageText; }
    // "shimmer", "error" or "totals": what the totals area shows.
    QString totalsState() const;
    // What the leaderboard body shows: "loading", "empty" or "rows".
    QString leaderboardState() const;

private:
    void buildHeader(QVBoxLayout *column);
    void buildLeaderboard(QVBoxLayout *column);
    void chooseCustomRange();
    void showPreset(DaDatePreset preset);
    void rebuildTotals();
    void rebuildLeaderboard();
    void updateFooter();
    void sendSearch();

    DashboardAnalyticsController *m_ctrl = nullptr;
    platform::Timer *m_debounce = nullptr;
    std::array<QPushButton *, 6> m_chips{};
    QWidget *m_totalsHost = nullptr;
    QWidget *m_totals = nullptr;
    QWidget *m_boardHost = nullptr;
    QWidget *m_board = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_rank = nullptr;
    QLabel *m_footer = nullptr;
    QLabel *m_pageText = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
};
