/*
 * Keeps the wizard's step, its busy flags and the created invoice as plain fields, from which the
 * visible state is derived. showStep, _onSubmit and _setActionLoading change these fields and then
 * call refreshChrome, so a new method that changes them must do the same. The entered invoice data
 * is held by the controller, not by the screen.
 */
#pragma once

// The invoice wizard ("/add-invoice", argument "clientType"): the step
// indicator, the current step, "Back" and "Next" / "Finish"; after a
// successful create the same page shows the success page with the PDF
// actions of the new invoice.

#include "app/invoices/invoice_models.h"
#include "app/invoices/invoice_pdf_actions.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class AddInvoiceController;
class InvoiceActionTile;
class PrimaryButton;
class QAbstractButton;
class QLabel;
class QStackedWidget;

// One cell of the step indicator.
class InvoiceStepCell : public QWidget
{
    Q_OBJECT
public:
    enum class Look { Done, Current, Later };
    InvoiceStepCell(int index, const QString &title, QWidget *parent = nullptr);
    // Repaints in the new look and animates the circle's size; the look already set is ignored.
    void setLook(Look look);
    Look look() const { return m_look; }

signals:
    // Sent for a left click on the cell whatever its look; the receiver decides whether the step
    // may open.
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QSize sizeHint() const override;

private:
    // Counts from 0; the painted number is one higher.
    int m_index;
    QString m_title;
    Look m_look = Look::Later;
    // The diameter now drawn, between 34 and 40 while an animation runs.
    qreal m_diameter = 34;
};

class AddInvoiceScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddInvoiceScreen(QWidget *parent = nullptr);

    // One title per step; the constructor reads entries 0 to 2, so fewer than three would break
    // it.
    static inline const QStringList kStepTitles = {QStringLiteral("Invoice Details"), QStringLiteral("Line Items"),
                                                   QStringLiteral("Review & Send")};

    int currentStep() const { return m_currentStep; }
    bool isSubmitting() const { return m_isSubmitting; }
    bool isSuccess() const { return m_isSuccess; }
    bool isActionLoading() const { return m_isActionLoading; }
    const std::optional<InvoiceModel> &createdInvoice() const { return m_createdInvoice; }
    InvoicePdfActions &pdfActions() { return m_actions; }

    QAbstractButton *backButton() const { return m_back; }
    PrimaryButton *primaryButton() const { return m_primary; }
    // Null when the index is out of range.
    InvoiceStepCell *stepCell(int index) const { return m_cells.value(index); }
    QWidget *stepView(int index) const;
    QString successSentence() const;
    // The success page's action buttons: "Download PDF", "Send via Email", "Print".
    QList<InvoiceActionTile *> successButtons() const { return m_successButtons; }

    // Clamps to 0 to 2 and runs no validation.
    void showStep(int step);
    void _onNext();
    void _onBack();
    QCoro::Task<void> _onSubmit();
    void _setActionLoading(bool busy);

private:
    void refreshChrome();
    void buildSuccessPage();

    AddInvoiceController &m_ctrl;
    InvoicePdfActions m_actions{this};
    int m_currentStep = 0;
    bool m_isSubmitting = false;
    bool m_isSuccess = false;
    bool m_isActionLoading = false;
    // Empty until a create succeeds; the success actions work on this copy.
    std::optional<InvoiceModel> m_createdInvoice;

    QStackedWidget *m_pages = nullptr; // wizard, success
    QStackedWidget *m_steps = nullptr;
    QList<InvoiceStepCell *> m_cells;
    QList<QWidget *> m_connectors;
    QAbstractButton *m_back = nullptr;
    PrimaryButton *m_primary = nullptr;
    QWidget *m_success = nullptr;
    QLabel *m_sentence = nullptr;
    // The success sentence without markup, empty until the success page is first shown.
    QString m_sentencePlain;
    QWidget *m_successActions = nullptr;
    QWidget *m_successSpinner = nullptr;
    QList<InvoiceActionTile *> m_successButtons;
};
