#pragma once

// The pieces the small-screen deal page's tabs share: the controller, the
// scroll and panel frames, the row, the centred empty line and the log's
// entries kept by what each shows.

#include "app/deals/deal_model.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

class DealsController;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace deal_detail {

DealsController &dealMobileController();
QScrollArea *dealMobileScroll(QWidget *content, QWidget *parent);
// A white panel of rows under a thin rule.
QVBoxLayout *dealMobilePanel(QVBoxLayout *column);
void dealMobileRow(QVBoxLayout *rows, const QString &label, const QString &value, std::optional<QColor> color = {});
QString dealMobileShown(const std::optional<QString> &text);
QWidget *dealMobileCentred(const QString &text, QWidget *parent = nullptr);
// An empty panel's large grey picture above its centred text.
QWidget *dealMobileCentred(const QString &icon, const QString &text, QWidget *parent);
QWidget *dealMobileLogEntry(const DealLog &entry, int width);

// A page that scrolls the log's entries, kept by what each shows.
struct DealLogList
{
    QScrollArea *area = nullptr;
    QVBoxLayout *entries = nullptr;
    std::unique_ptr<KeyedRows<QString, DealLog>> rows;
    int width = 0; // what a new entry is made at

    DealLogList(QWidget *parent, int margin);
    void show(const QList<DealLog> &logs, int width);
};

} // namespace deal_detail
