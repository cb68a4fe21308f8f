#pragma once

// What HomeController asks of the features built on the home shell
// (contacts, companies, deals) whose controllers it cannot name. Each of
// those features fills in its hooks when it registers; a hook left empty
// means "that controller is not registered", which every caller already
// copes with.

#include "app/contacts/contact_data.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

struct HomeNeighbours
{
    // MyContactsController.fetchMyContacts(); false when not registered.
    std::function<bool()> fetchMyContacts;
    // ContactListController.fetchContactLists(); false when not registered.
    std::function<bool()> fetchContactLists;
    // Finds or creates CompaniesController, then fetchCompanies() and
    // setupScrollListener().
    std::function<void()> startCompanies;
    // DealsController: whether one is registered, and its fetchDeals.
    std::function<bool()> hasDeals;
    std::function<QCoro::Task<void>(bool force)> fetchDeals;

    // The first row with the id in MyContactsController's list, and the
    // contact open in ContactDetailController when it has that id, take the
    // changes.
    std::function<void(qint64 contactId, const ContactData::Changes &changes)> patchMyContact;
    std::function<void(qint64 contactId, const ContactData::Changes &changes)> patchOpenContact;

    // CompaniesController.ensureCompaniesLoaded(), then the companies it
    // has loaded (the lead form's company picker).
    std::function<QCoro::Task<QList<std::pair<qint64, QString>>>()> loadedCompanies;

    // Rows loaded by CompaniesController, MyCompaniesController and
    // CompanyListController (its saved company lists); none when that
    // controller is not registered.
    std::function<std::optional<int>()> companiesLoaded;
    std::function<std::optional<int>()> myCompaniesLoaded;
    std::function<std::optional<int>()> companyListsLoaded;

    // The hooks in force for the run.
    static HomeNeighbours &current();
};
