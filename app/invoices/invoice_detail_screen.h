#pragma once

// One invoice ("/invoice-detail", the record in the argument "invoice") as
// the list delivered it: its badges, details, line items, the three PDF
// actions and the delete. Nothing is requested until the user acts.

#include "app/invoices/invoice_models.h"
#include "app/invoices/invoice_pdf_actions.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace invoice_detail {
// "3d overdue", "Due in 2d", "Due today".
QString overdueText(const QDate &due, const QDate &today);
} // namespace invoice_detail

// One action tile: an icon in a light blue square over its caption; while
// busy a spinner stands in for the icon and taps are ignored.
class InvoiceActionTile : public QWidget
{
    Q_OBJECT
public:
    InvoiceActionTile(const QString &iconName, const QString &caption, std::function<void()> action, QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_action;
    QLabel *m_icon = nullptr;
    QWidget *m_spinner = nullptr;
    bool m_busy = false;
};

class InvoiceDetailScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceDetailScreen(const QVariantMap &arguments, QWidget *parent = nullptr);
    explicit InvoiceDetailScreen(InvoiceModel invoice, QWidget *parent = nullptr);

    const InvoiceModel &invoice() const { return m_invoice; }
    InvoicePdfActions &pdfActions() { return m_actions; }
    InvoiceActionTile *emailTile() const { return m_email; }
    InvoiceActionTile *downloadTile() const { return m_download; }
    InvoiceActionTile *shareTile() const { return m_share; }
    QAbstractButton *deleteButton() const { return m_delete; }
    // Every text the page shows, in reading order.
    QStringList shownTexts() const;

    QCoro::Task<void> _confirmDelete();
    QCoro::Task<void> _deleteInvoice();

private:
    void build();

    InvoiceModel m_invoice;
    InvoicePdfActions m_actions{this};
    InvoiceActionTile *m_email = nullptr;
    InvoiceActionTile *m_download = nullptr;
    InvoiceActionTile *m_share = nullptr;
    QAbstractButton *m_delete = nullptr;
};
