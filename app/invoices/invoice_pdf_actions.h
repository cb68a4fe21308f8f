#pragma once

// What the invoice detail page and the wizard's success page do with an
// invoice's PDF: fetch it into a private temporary folder of this run, share
// it, download it into the Downloads folder, and send it by e-mail with a
// message template.
//
// A screen keeps one InvoicePdfActions for its life. Each handler calls
// `setBusy(true)` when it starts and `setBusy(false)` when it ends, and
// shows its failure message; once the screen is gone a running action still
// finishes but touches nothing of it.

#include "app/invoices/invoice_models.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class InvoicePdfActions
{
public:
    using SetBusy = std::function<void(bool)>;

    explicit InvoicePdfActions(QWidget *screen);

    // The path of this screen's PDF of the invoice: the one written before
    // while it exists, else a new download. Fails when the download or the
    // write fails.
    QCoro::Task<QString> ensurePdf(InvoiceModel invoice);
    QCoro::Task<void> handleShareInvoice(InvoiceModel invoice, SetBusy setBusy);
    QCoro::Task<void> handleDownloadInvoice(InvoiceModel invoice, SetBusy setBusy);
    QCoro::Task<void> handleEmailInvoice(InvoiceModel invoice, SetBusy setBusy);

    std::optional<QString> pdfPath() const { return *m_pdfPath; }

    // The plain text of a template's HTML: breaks, paragraphs and list items
    // become lines and bullets, tags go, six character references are read
    // once from left to right, at most one empty line stays between blocks.
    static QString htmlToPlainText(const QString &text);
    // The invoice number as one file name: every character a file name
    // cannot hold becomes "_"; "." and ".." are never the whole name.
    static QString pdfFileName(const QString &invoiceNumber);
    // The private folder of this run's invoice PDFs (made on first use).
    static QString pdfFolder();
    // Forgets the private folder (tests).
    static void resetPdfFolder();

private:
    QCoro::Task<QString> fetchPdf(InvoiceModel invoice);
    bool screenShown() const { return !m_screen.isNull(); }

    QPointer<QWidget> m_screen;
    // Shared with a fetch still out: the screen that holds these actions may
    // be gone (Back) before the download ends, and the fetch writes here.
    std::shared_ptr<std::optional<QString>> m_pdfPath = std::make_shared<std::optional<QString>>();
};
