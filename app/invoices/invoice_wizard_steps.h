#pragma once

// The three step views of the invoice wizard. They keep no data of their
// own: every value lives in AddInvoiceController, and each view rebuilds
// the part that shows a field when that field changes.

#include "app/invoices/add_invoice_controller.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
template <typename Key, typename Record>
class KeyedRows;
class ElidedLabel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

AddInvoiceController &addInvoiceController();

namespace invoice_wizard {
// "AR" for "Asha Rao", "A" for "Asha", "AM" for "Ana de Mello"; "" for blanks.
QString initials(const QString &name);
// "12/16/2026".
QString boxDate(const QDate &date);
// "16 Dec 2026".
QString reviewDate(const QDate &date);
// The money figure with the chosen currency's symbol, "$" while none.
QString money(const AddInvoiceController &controller, double amount);
// Keeps what matches ^\d*\.?\d* from the start of the text.
QString decimalPrefix(const QString &text);
} // namespace invoice_wizard

class DtSectionFailure;

class InvoiceDetailsStep : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceDetailsStep(QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;

    QString billToText() const;
    QAbstractButton *clearClientButton() const { return m_clearClient; }
    QLineEdit *invoiceNumberField() const { return m_number; }
    // The failed read of the proposed number, shown in the field's place.
    DtSectionFailure *invoiceNumberFailure() const { return m_numberFailure; }
    QString currencyText() const;
    QString invoiceDateText() const;
    QString dueDateText() const;

    QCoro::Task<void> openClientPicker();
    QCoro::Task<void> openCurrencyPicker();
    QCoro::Task<void> pickInvoiceDate();
    QCoro::Task<void> pickDueDate();

private:
    void refreshClient();

    AddInvoiceController &m_ctrl;
    ElidedLabel *m_billTo = nullptr;
    QLabel *m_billArrow = nullptr;
    QAbstractButton *m_clearClient = nullptr;
    QLineEdit *m_number = nullptr;
    DtSectionFailure *m_numberFailure = nullptr;
    QLabel *m_currency = nullptr;
    QLabel *m_invoiceDate = nullptr;
    QLabel *m_dueDate = nullptr;
};

class AddedProductCard : public QWidget
{
    Q_OBJECT
public:
    AddedProductCard(InvoiceLine line, AddInvoiceController &controller, QWidget *parent = nullptr);
    QString lineTotalText() const;
    QLineEdit *field(const QString &name) const;
    QAbstractButton *deleteButton() const { return m_delete; }
    const InvoiceLine &line() const { return m_line; }

private:
    InvoiceLine m_line;
    AddInvoiceController &m_ctrl;
    QLabel *m_total = nullptr;
    QAbstractButton *m_delete = nullptr;
};

class LineItemsStep : public QWidget
{
    Q_OBJECT
public:
    explicit LineItemsStep(QWidget *parent = nullptr);
    ~LineItemsStep() override;
    QSize minimumSizeHint() const override;

    bool showsEmptyCard() const;
    QList<AddedProductCard *> cards() const;
    QString totalItemsText() const;
    QString subtotalText() const;

    QCoro::Task<void> openProductPicker();

private:
    void rebuild();
    // The page for the lines shown: the empty card, or the heading, the
    // cards' column and the summary.
    void buildFrame();
    void refreshFigures();

    AddInvoiceController &m_ctrl;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    QList<InvoiceLine> m_shownLines;
    QLabel *m_heading = nullptr;
    std::unique_ptr<KeyedRows<const InvoiceLineItemInput *, InvoiceLine>> m_cards;
    QLabel *m_totalItems = nullptr;
    QLabel *m_subtotal = nullptr;
};

class ReviewStep : public QWidget
{
    Q_OBJECT
public:
    explicit ReviewStep(std::function<void(int)> onEditStep, QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;

    // The "Edit" links of the three sections, in order.
    QList<QAbstractButton *> editLinks() const { return m_edits; }
    QStringList shownTexts() const;

private:
    void rebuild();

    AddInvoiceController &m_ctrl;
    std::function<void(int)> m_onEditStep;
    QWidget *m_content = nullptr;
    QList<QAbstractButton *> m_edits;
};
