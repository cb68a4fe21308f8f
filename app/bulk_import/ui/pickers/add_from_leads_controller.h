#pragma once

// The "/add-from-leads" picker's state: every lead, loaded in one request
// and filtered locally, from which the user hands people to the opener's
// import callback, one at a time or a selection at once.

#include "app/contacts/add_contact_list_controller.h"
#include "app/core/paged_loads.h"
#include "app/leads/lead.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <optional>

class AddFromLeadsController : public platform::Controller
{
    Q_OBJECT

public:
    explicit AddFromLeadsController(ContactImportCallback onImport = {}, QObject *parent = nullptr);
    ~AddFromLeadsController() override;

    platform::Rx<bool> isLoading{true};
    platform::Rx<std::optional<QString>> errorText;
    platform::RxList<Lead> leads;
    platform::RxList<qint64> addedIds;
    platform::RxList<qint64> addingIds;
    platform::RxList<qint64> selectedIds;
    platform::Rx<bool> isAddingSelected{false};
    platform::Rx<QString> searchQuery;

    // "/records/?all=true": every lead at once. Also the "Retry" action.
    QCoro::Task<void> fetchLeads();
    // The leads whose name, e-mail or company holds the search text.
    QList<Lead> filtered() const;
    void toggleSelect(qint64 id);
    void clearSelected();
    QCoro::Task<void> addLead(Lead lead);
    QCoro::Task<void> addSelected();

    static QString fullName(const Lead &lead);
    static QJsonObject toPayload(const Lead &lead);
    static QString initials(const Lead &lead);

protected:
    void onInit() override;

private:
    ContactImportCallback m_onImport;
    // One load at a time: "Retry" while a load runs waits for that one.
    NewestLoad m_loads;
};
