/*
 * Loads the country list and the contact option lists from the server and keeps them in observable
 * values that the open drawers watch. Each ensure method returns at once if its list is filled or
 * a load is running; otherwise it clears the old failure, sends a request and stores either the
 * lists or the reason it failed. A ticket from NewestLoad ties an answer to its load, so an
 * outdated answer is dropped. Forms then read their choices through optionsFor().
 */
#include "app/contact_screens/profile/contact_edit_drawers.h"
#include "platform/json/json_read.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/companies/company_service.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/contacts/contact_service.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/paged_loads.h"
#include "app/deals/deals_controller.h"
#include "app/deals/page/deal_pages.h"
#include "app/home/controller/home_controller.h"
#include "app/partners/partner_model.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/small_views.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>


// ---------------------------------------------------------------- option lists

ContactEditDropdownsController &ContactEditDropdownsController::find()
{
    return platform::Locator::instance().findOrPut<ContactEditDropdownsController>(
        [] { return std::make_unique<ContactEditDropdownsController>(); }, platform::Lifetime::Permanent);
}

QCoro::Task<void> ContactEditDropdownsController::ensureCountries()
{
    // The test is for an empty list, so a good answer without one enabled country also counts as
    // not loaded and is asked for again next time.
    if (!countries().isEmpty() || loadingCountries())
        co_return;
    QPointer<ContactEditDropdownsController> self(this);
    const NewestLoad::Ticket load = m_countriesLoad.begin(loadingCountries);
    countriesFailure.set(std::nullopt);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::fetchCountryUrl(), false);
    // `self` is tested first, because m_countriesLoad belongs to the object that may have gone
    // during the wait.
    if (!self || !m_countriesLoad.isCurrent(load))
        co_return;
    const QJsonDocument answer = QJsonDocument::fromJson(response.body);
    // Two cases fail: a status other than 200, and a 200 whose body is not an array. The second
    // argument below tells them apart.
    if (response.statusCode != 200 || !answer.isArray()) {
        countriesFailure.set(responseFailureReason(response, response.statusCode == 200));
        // Told once for the load, however many country pickers are open: a
        // picker that does not open is not left unexplained.
        customSnackBar(QStringLiteral("Failed to load countries: ") + *countriesFailure(), ToastType::failed);
    }
    if (response.statusCode == 200) {
        const QJsonArray list = answer.array();
        QList<CountryModel> enabled;
        for (const QJsonValue &value : list) {
            // Entries that cannot be read and countries not enabled are left out, so the pickers
            // do not offer them.
            const auto country = CountryModel::fromJson(value.toObject());
            if (country && country->enabled)
                enabled.append(*country);
        }
        countries.set(enabled);
    }
    // Finished after the names are set, so a picker that refills when the flag changes already
    // finds them.
    m_countriesLoad.finish(load, loadingCountries);
}

QCoro::Task<void> ContactEditDropdownsController::ensureDropdowns()
{
    if (!dropdowns().isEmpty() || loadingDropdowns())
        co_return;
    QPointer<ContactEditDropdownsController> self(this);
    const NewestLoad::Ticket load = m_dropdownsLoad.begin(loadingDropdowns);
    dropdownsFailure.set(std::nullopt);
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::getDepartment(), true);
    if (!self || !m_dropdownsLoad.isCurrent(load))
        co_return;
    const QJsonDocument doc = QJsonDocument::fromJson(response.body);
    // No message is shown from here, unlike for the countries; a form that wants to tell the user
    // watches dropdownsFailure, as the company form does.
    if (response.statusCode != 200 || !doc.isObject())
        dropdownsFailure.set(responseFailureReason(response, response.statusCode == 200));
    if (response.statusCode == 200) {
        if (doc.isObject()) {
            QMap<QString, QStringList> lists;
            const QJsonObject object = doc.object();
            for (auto it = object.begin(); it != object.end(); ++it) {
                // Members that are not arrays are skipped. For example, {"industries": ["Retail ",
                // " ", 7], "count": 3} gives one list, industries, with "Retail" and "7".
                if (!it->isArray())
                    continue;
                QStringList texts;
                for (const QJsonValue &v : it->toArray()) {
                    const QString text = (v.isString() ? v.toString() : v.isDouble() ? v.toVariant().toString() : QString()).trimmed();
                    if (!text.isEmpty())
                        texts.append(text);
                }
                lists.insert(it.key(), texts);
            }
            // Set for an object alone, so an unusable answer leaves the map as it was.
            dropdowns.set(lists);
        }
    }
    m_dropdownsLoad.finish(load, loadingDropdowns);
}

QStringList ContactEditDropdownsController::optionsFor(const QStringList &keys) const
{
    for (const QString &key : keys) {
        // A key that is absent gives an empty list, so absent and empty keys are passed over alike
        // and the next key is tried.
        const QStringList list = dropdowns().value(key);
        if (!list.isEmpty())
            return list;
    }
    return {};
}

