#pragma once

// The side drawers that edit the desktop contact profile, one per section,
// and the option lists they share. Each opener shows its form over the
// window of `context`; `onSaved` (the page's refresh) runs after a
// successful save, also when the drawer was dismissed while the save ran.

#include "app/core/paged_loads.h"
#include "app/contacts/contact_details.h"
#include "app/ui_kit/country_model.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <functional>

// The country list and the contact option lists of the drawers, loaded once
// per run and kept for every drawer.
class ContactEditDropdownsController : public platform::Controller
{
    Q_OBJECT
public:
    // The one instance, registered as permanent when absent.
    static ContactEditDropdownsController &find();

    platform::Rx<QList<CountryModel>> countries;
    platform::Rx<bool> loadingCountries{false};
    platform::Rx<QMap<QString, QStringList>> dropdowns;
    platform::Rx<bool> loadingDropdowns{false};
    // Why the newest load of each list failed; none once one worked. A
    // failed list stays empty and the next drawer to ask loads it again.
    platform::Rx<std::optional<QString>> countriesFailure;
    platform::Rx<std::optional<QString>> dropdownsFailure;

    QCoro::Task<void> ensureCountries();
    QCoro::Task<void> ensureDropdowns();
    // The first non-empty list of `keys`, in order; empty when none.
    QStringList optionsFor(const QStringList &keys) const;

private:
    NewestLoad m_countriesLoad;
    NewestLoad m_dropdownsLoad;
};

void showContactBasicInfoEditDrawer(const ContactDetails &contact, QWidget *context, std::function<void()> onSaved);
void showContactSocialMediaEditDrawer(const ContactDetails &contact, QWidget *context, std::function<void()> onSaved);
void showContactOtherInfoEditDrawer(const ContactDetails &contact, QWidget *context, std::function<void()> onSaved);
void showAssociatedCompanyEditDrawer(const AssociatedCompanyInfo &company, QWidget *context,
                                     std::function<void()> onSaved);
void showAssociatedCompanyAddDrawer(qint64 contactId, QWidget *context, std::function<void()> onSaved);
void showAllocateContactToPartnersDrawer(qint64 contactId, QWidget *context, std::function<void()> onSaved);
void showAssociateDealDrawer(qint64 contactId, QWidget *context, std::function<void()> onSaved);
