#pragma once

// The table of the All Business tab: one page of the loaded accounts,
// sorted on the client, with a frozen select box and name, sixteen columns
// scrolling sideways (status chips, link cells, dates) and the row actions
// Email, WhatsApp and Delete.

#include "app/business/business_model.h"
#include "app/core/load_result.h"
#include "app/lists/table/dt_record_table.h"
#include "app/lists/table/dt_table_model.h"

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QCoro/QCoroTask>
#include <QWidget>

class BusinessController;
class DtFrozenTableShell;
class QLabel;
class QPainter;
class QStackedLayout;

// The colours of a status chip.
enum class BusinessChipKind { Green, Blue, Amber, Red, Grey };
struct BusinessChipColors {
    QColor fill;
    QColor border;
    QColor text;
};
BusinessChipColors businessChipColors(BusinessChipKind kind);
// Where a status chip stands in its cell: its label in 11 px semibold with
// 12 px either side and 4 px above and below, from the cell's left inset,
// cut to the cell's width.
QRectF businessChipRect(const QRect &cell, const QString &label);
// Draws the chip there, the label cut with an ellipsis when it does not fit.
void paintBusinessChip(QPainter &painter, const QRect &cell, const QString &label, const BusinessChipColors &colours);
BusinessChipKind businessFollowUpKind(const QString &value);
BusinessChipKind businessEmailOpensKind(const QString &value);
// "in_progress" and "not-opened" as "In Progress" and "Not Opened".
QString businessChipLabel(const QString &value);
// "dd/MM/yyyy" in local time; "—" when empty; an unreadable text as it is.
QString businessTableDate(const QString &text);
// The whole loaded list in `sort` order (stable; as loaded without a key).
QList<Business> sortedBusinesses(QList<Business> rows, const DtSort &sort);
// The address a link cell opens: http(s) as stored, anything else with
// "https://" in front; none when blank.
std::optional<QString> businessLinkTarget(const std::optional<QString> &stored);

// The pale grey of a row action that has nothing to act on.
inline constexpr QRgb kBusinessActionOff = 0xFFCBD5E1;

// Tells how a desktop delete of the selected accounts went: "Business
// deleted successfully", the controller's "<n> deleted, <m> failed" when some
// were refused, or "Failed to delete business".
void tellBusinessDeleteOutcome(QWidget *context, const ActionResult &deleted);

class BusinessTable : public DtRecordTable<Business>
{
    Q_OBJECT
public:
    BusinessTable(BusinessController &controller, int page, int pageSize, QWidget *parent = nullptr);

    void setPage(int page, int pageSize);
    void setSort(const DtSort &sort);

    QCoro::Task<void> confirmDelete(Business business);

private:
    QList<DtColumn<Business>> columns();
    void rebuildRows();

    BusinessController &m_ctrl;
    DtSort m_sort;
    int m_page = 1;
    int m_pageSize = 20;
};
