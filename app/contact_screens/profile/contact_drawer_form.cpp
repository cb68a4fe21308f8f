/*
 * Opens a form in the side drawer and lets it know when the drawer has gone, checks e-mail texts,
 * and builds a country picker fed by the shared ContactEditDropdownsController. The opener waits
 * for the drawer to end and then marks the form closed, which is what the form's later messages go
 * by. The picker does not load anything itself: its form calls ensureCountries(), and the picker
 * follows the controller's values as they change.
 */
#include "app/contact_screens/profile/contact_drawer_form.h"
#include "platform/json/json_read.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/companies/company_service.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/contacts/contact_service.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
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


namespace contact_drawers {

QCoro::Task<void> contactDrawerOpen(QWidget *context, QWidget *form, int width)
{
    form->setFixedWidth(width);
    // The form may be deleted by the time the drawer ends, so it is reached through a guarded
    // pointer; if it is gone, neither branch below runs.
    const QPointer<QWidget> ref(form);
    co_await showDesktopEditDrawer(context, form, width);
    if (auto *drawer = dynamic_cast<ContactDrawerForm *>(ref.data()))
        drawer->markClosed();
    else if (ref)
        ref->setProperty("closed", true);
}

const QRegularExpression &contactDrawerEmailPattern()
{
    static const QRegularExpression pattern(
        uR"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"_s);
    return pattern;
}

std::optional<QString> contactDrawerEmailCheck(const QString &text)
{
    const QString value = text.trimmed();
    // Blank text passes, so the field may be left empty; no value means no error.
    if (value.isEmpty() || contactDrawerEmailPattern().match(value).hasMatch())
        return std::nullopt;
    return u"Please enter a valid email"_s;
}

DrawerPickerField<QString> *contactDrawerCountryPicker(QWidget *owner, const std::optional<QString> &value,
                                                      const QString &hint, std::function<void(const QString &)> onChanged)
{
    auto &dd = ContactEditDropdownsController::find();
    auto *picker = new DrawerPickerField<QString>(value, hint, {}, std::move(onChanged));
    picker->setObjectName(u"country"_s);
    // Loading wins over a failure, and a failure shows just while there are no names. The picker
    // cannot be opened as long as its list is empty.
    auto refill = [picker, &dd, hint] {
        QStringList names;
        for (const CountryModel &c : dd.countries())
            names.append(c.name);
        picker->setItems(names);
        picker->setHint(dd.loadingCountries() ? u"Loading countries…"_s
                        : names.isEmpty() && dd.countriesFailure() ? u"Could not load countries"_s
                                                                   : hint);
        picker->setInteractive(!names.isEmpty());
    };
    // The names, the loading flag and the failure change at different moments, and each affects
    // the hint, so all three are watched. The direct call afterwards covers a list loaded earlier.
    dd.countries.watch(owner, refill);
    dd.loadingCountries.watch(owner, refill);
    dd.countriesFailure.watch(owner, refill);
    refill();
    return picker;
}

} // namespace contact_drawers
