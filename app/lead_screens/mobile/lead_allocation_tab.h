#pragma once

// The second tab of the small-screen lead detail: one card per partner the
// lead is allocated to, with the partner's progress on it; a paged partner
// picker that allocates the lead to more partners; and a selection mode in
// which assigned partners are picked and unassigned. Every change goes to
// the backend through LeadsController and ends with a reload of the lead,
// which the detail screen hands back through setLead().

#include "app/leads/lead_details.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

class LeadsController;
class QAbstractButton;
class QLabel;
class QVBoxLayout;

// One assignment card. A tap selects it, in selection mode only.
class PartnerAssignmentCard : public QWidget
{
    Q_OBJECT
public:
    PartnerAssignmentCard(const QJsonObject &assignment, bool selectionMode, bool selected, QWidget *parent = nullptr);

    qint64 partnerId() const { return m_partnerId; }
    QString title() const { return m_title; }
    bool isSelected() const { return m_selected; }
    // The value shown beside a row's caption ("Status", "Viewed" …); empty
    // when the row is not shown.
    QString rowValue(const QString &caption) const;
    QColor badgeColor(const QString &caption) const;
    // "Assigned: …", or empty when the card has no such line.
    QString assignedText() const;

    // Selection mode shows the check circle; a selected card is marked.
    void setSelection(bool selectionMode, bool selected);

    static qint64 partnerIdOf(const QJsonObject &assignment);
    static QString titleOf(const QJsonObject &assignment);

signals:
    void tapped(qint64 partnerId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void addRow(QVBoxLayout *column, const QString &caption, const QString &value, std::optional<QColor> badge);

    qint64 m_partnerId;
    QString m_title;
    bool m_selected;
    QWidget *m_mark = nullptr;
    QString m_assigned;
    QMap<QString, QString> m_values;
    QMap<QString, QColor> m_badges;
};

class LeadAllocationTab : public QWidget
{
    Q_OBJECT
public:
    LeadAllocationTab(const LeadDetails &lead, qint64 leadId, QWidget *parent = nullptr);

    // The reloaded lead; selection mode and the selection stay.
    void setLead(const LeadDetails &lead);

    qint64 leadId() const { return m_leadId; }
    bool isSelectionMode() const { return m_isSelectionMode; }
    QList<qint64> selectedPartnerIds() const { return m_selectedPartnerIds; }
    QList<PartnerAssignmentCard *> cards() const;
    bool showsEmptyState() const;
    QWidget *scrollArea() const { return m_scroll; }
    QAbstractButton *addButton() const { return m_add; }
    QAbstractButton *selectButton() const { return m_select; }
    QAbstractButton *unassignButton() const { return m_unassign; }
    QString selectedCountText() const;

    void toggleSelectionMode();
    void togglePartnerSelection(qint64 partnerId);
    // Opens the partner picker (it reports through assignChosenPartners).
    void assignPartners();
    // Allocates the lead to `partnerIds` (the picker's confirm step).
    QCoro::Task<void> assignChosenPartners(QList<qint64> partnerIds);
    QCoro::Task<void> unassignSelectedPartners();

private:
    void rebuild();
    void showSelection();
    void updateToolbar();
    LeadsController *controller() const;

    LeadDetails m_lead;
    qint64 m_leadId;
    bool m_isSelectionMode = false;
    QList<qint64> m_selectedPartnerIds; // in the order selected, no repeats
    QWidget *m_scroll = nullptr;
    QWidget *m_listContent = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QLabel *m_count = nullptr;
    QAbstractButton *m_unassign = nullptr;
    QAbstractButton *m_add = nullptr;
    QAbstractButton *m_select = nullptr;
};
