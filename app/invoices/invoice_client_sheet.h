#pragma once

// The first question of a new invoice: does it bill a contact, a lead or a
// deal? Choosing closes the sheet and opens "/add-invoice" with the answer.

#include <QWidget>

class QAbstractButton;

class InvoiceClientSelectionSheet : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceClientSelectionSheet(QWidget *parent = nullptr);

    // Opens the sheet over the window of `context`; returns at once.
    static void show(QWidget *context);

    // The option buttons, in order (Contact, Lead, Deal), and "Close".
    QList<QAbstractButton *> options() const { return m_options; }
    QAbstractButton *closeButton() const { return m_close; }

private:
    void choose(const QString &clientType);

    QList<QAbstractButton *> m_options;
    QAbstractButton *m_close = nullptr;
};
