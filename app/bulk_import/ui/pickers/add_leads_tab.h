#pragma once

// The four ways of feeding people into an outreach flow, as cards: the
// master-contact picker, a saved list, a CSV file and the existing leads.
// Each card hands its picker the callback that receives the people; a
// picker without one imports into the outreach workspace itself. The
// leads card shows only with its callback, and the saved-list card only
// without it.

#include "app/contacts/add_contact_list_controller.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class AddLeadsTab : public QWidget
{
    Q_OBJECT
public:
    struct Callbacks {
        ContactImportCallback onAddContacts;
        ContactImportCallback onAddViaList;
        std::function<QCoro::Task<void>()> onImportCsv;
        ContactImportCallback onAddFromLeads;
    };

    explicit AddLeadsTab(Callbacks callbacks = {}, QWidget *parent = nullptr);

    // The titles of the cards shown, in order.
    QStringList cardTitles() const;
    // Runs the tap of the card with that title; false when none is shown.
    bool tapCard(const QString &title);

private:
    Callbacks m_callbacks;
    QList<std::pair<QString, std::function<void()>>> m_taps;
};
