#pragma once

// The two confirmations over a selection of contacts: deleting them, and
// moving HomeController's selection to the leads.

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

class ContactDialogs
{
public:
    ContactDialogs() = delete;

    // "Are you sure you want to delete <n> contact(s)?" counting `selection`
    // (HomeController's selected ids when none is given); true only when
    // "Delete" was pressed.
    static QCoro::Task<bool> showDeleteConfirmation(QWidget *context, platform::RxList<qint64> *selection = nullptr);
    static QString deleteText(int count);

    // Asks, and when confirmed moves HomeController's selection to the leads
    // and tells the outcome; false when not confirmed.
    static QCoro::Task<bool> showMoveToLeads(QWidget *context);
    static QString moveText(int count);
};
