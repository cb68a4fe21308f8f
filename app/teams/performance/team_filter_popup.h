#pragma once

// The team performance page's date filter dialog: This Week, This Month,
// This Year or a custom range of two dates, handed back as a finished
// DashboardDateFilter. It loads and stores nothing.

#include "app/teams/performance/team_performance_rules.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include <QDate>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

class TeamFilterPopup : public DialogContent
{
    Q_OBJECT
public:
    TeamFilterPopup(const DashboardDateFilter &filter, std::function<void()> onClose,
                    std::function<void(const DashboardDateFilter &)> onApply, QWidget *parent = nullptr);

    team_performance::Preset preset() const { return m_preset; }
    std::optional<QDate> from() const { return m_from; }
    std::optional<QDate> to() const { return m_to; }
    void choose(team_performance::Preset preset);
    void setFrom(std::optional<QDate> date);
    void setTo(std::optional<QDate> date);
    // The filter the choice describes today, or none.
    std::optional<DashboardDateFilter> build() const;

    QPushButton *applyButton() const { return m_apply; }
    QPushButton *chip(team_performance::Preset preset) const;
    // "From" and "To" while Custom is chosen, else none.
    QPushButton *dateField(bool from) const;

protected:
    // The white card with its soft shadow in the room round it.
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    QCoro::Task<void> pick(bool from);

    team_performance::Preset m_preset;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    std::function<void()> m_onClose;
    std::function<void(const DashboardDateFilter &)> m_onApply;
    QVBoxLayout *m_body = nullptr;
    QList<QPushButton *> m_chips;
    QPushButton *m_fromField = nullptr;
    QPushButton *m_toField = nullptr;
    QWidget *m_custom = nullptr;
    QPushButton *m_apply = nullptr;
    bool m_picking = false;
};
