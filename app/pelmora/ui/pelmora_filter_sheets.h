#pragma once

// The leads and pipeline filter sheets: a working copy of the workspace date
// range (and, for the leads, the status) written to the controller only on
// "Apply" or "Reset all". Closing the sheet otherwise changes nothing.

#include "app/pelmora/ui/pelmora_widgets.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>

#include <optional>

class PelmoraV2Controller;
class QVBoxLayout;
enum class PelmoraDateFilter;

// The label of a leads status value; other values unchanged.
QString pelmoraLeadsStatusLabel(const QString &value);
// The leads status values in chip order.
const QStringList &pelmoraLeadsStatuses();

class PelmoraFilterSheet : public PelmoraDateRangeSheet
{
    Q_OBJECT
public:
    PelmoraFilterSheet(PelmoraV2Controller *controller, bool withStatus, QWidget *parent = nullptr);
    static QCoro::Task<void> show(PelmoraV2Controller *controller, bool withStatus, QWidget *context);

    PelmoraDateFilter dateFilter() const { return m_dateFilter; }
    QString status() const { return m_status; }

    void chooseDate(PelmoraDateFilter filter);
    void chooseStatus(const QString &status);
    void apply();
    void reset();

protected:
    void rebuild() override;

private:
    bool m_withStatus;
    PelmoraDateFilter m_dateFilter;
    QString m_status;
    QVBoxLayout *m_body = nullptr;
};
