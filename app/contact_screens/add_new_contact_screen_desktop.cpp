/*
 * Builds a two-block form for a new contact and keeps two dropdowns in step with lists that can
 * arrive after the page is shown. Text and phone fields are bound directly to the values of
 * AddContactController, so the page holds no copy of the input. The constructor resets that
 * controller, builds both blocks and then registers its watches, whose callbacks rely on the slots
 * made while building. A save is handed to the controller, and its isSaving value drives the busy
 * state of the page.
 */
#include "app/contact_screens/add_new_contact_screen_desktop.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "app/ui_kit/forms/small_form_parts.h"
#include "app/contacts/add_contact_controller.h"
#include "app/core/desktop_nav_controller.h"
#include "app/lead_screens/add/lead_form_picks.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/app_form.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Measures the trimmed text in characters, not digits: " 12345 " counts 5 and is refused, while
// "12 345" counts 6 because the inner space stays. Returning nullopt means the text is accepted.
std::optional<QString> addContactCorporatePhoneCheck(const QString &text)
{
    if (text.trimmed().size() < 6)
        return u"Enter a valid phone"_s;
    return std::nullopt;
}

} // namespace

AddNewContactScreenDesktop::AddNewContactScreenDesktop(QWidget *parent)
    : RecordFormPage(u"AddNewContactScreenDesktop"_s, u"Add New Contact"_s, parent)
{
    platform::Locator &locator = platform::Locator::instance();
    m_ctrl = &AddContactController::findOrPut();
    // findOrPut may return a controller that still holds the input of an earlier opening, so it is
    // emptied before any field is bound to it.
    m_ctrl->resetForm();
    m_countryCtrl = &locator.findOrPut<CountryController>([] { return std::make_unique<CountryController>(); });
    m_countryCtrl->ensureCountries();
    // The department list is kept in the controller, so a later opening that finds it filled asks
    // for nothing. After a failed load it is still empty, and the next opening tries again.
    if (m_ctrl->departmentOptions.isEmpty())
        m_ctrl->getDepartmentDrop();

    attachHooks(*m_ctrl, m_ctrl);
    setOnSave([this] { save(); });
    addBlock(buildContactSection());
    addBlock(buildSocialSection());

    m_ctrl->isSaving.watch(this, [this] { setBusy(m_ctrl->isSaving()); });
    m_countryCtrl->countries.watch(this, [this] { refreshCountries(); });
    m_ctrl->selectedCountry.watch(this, [this] {
        // Picking a country in the dropdown sets selectedCountry and so leads here too. The
        // comparison skips the refill when the dropdown already holds that value, leaving it for
        // changes that come from elsewhere.
        if (m_country && m_country->value() != m_ctrl->selectedCountry())
            refreshCountries();
    });
    // Only a change of the option list refills this dropdown; there is no watch on the chosen
    // department, unlike the country above.
    m_ctrl->departmentOptions.watch(this, [this] { refreshDepartments(); });
    // The departments list stays empty when its load fails: the page says why.
    m_ctrl->departmentsFailure.watch(this, [this](const std::optional<QString> &failure) {
        if (failure)
            customSnackBar(this, u"Failed to load departments: "_s + *failure, ToastType::failed);
    });
}

AddNewContactScreenDesktop::~AddNewContactScreenDesktop() = default;

// Lays out the contact block as a grid addressed by row and column. The fields marked required are
// given a check of their own, apart from the country, whose check is installed by
// refreshCountries.
QWidget *AddNewContactScreenDesktop::buildContactSection()
{
    AddContactController &c = *m_ctrl;
    RecordFormBlock s(u"Contact Information"_s);
    using small_form::required;
    s.place(0, 0, u"First Name"_s, true,
            textField(u"firstName"_s, u"eg: John"_s, c.nameController, Keyboard::Name,
                      required(u"First name is required"_s)));
    s.place(0, 1, u"Last Name"_s, true,
            textField(u"lastName"_s, u"eg: Doe"_s, c.lastNameController, Keyboard::Name,
                      required(u"Last name is required"_s)));
    s.place(1, 0, u"Title"_s, false, textField(u"title"_s, u"eg: CTO"_s, c.titleController));
    s.place(1, 1, u"Seniority"_s, false, textField(u"seniority"_s, u"eg: C suite"_s, c.seniorityController));
    // The slot takes the grid position now, and the dropdown itself is put there by
    // refreshDepartments. This lets the options change later without laying out the block again.
    m_departmentSlot = s.addSlot();
    s.place(2, 0, u"Departments"_s, false, m_departmentSlot);
    m_countrySlot = s.addSlot();
    s.place(2, 1, u"Country"_s, true, m_countrySlot);
    s.place(3, 0, u"Email"_s, true,
            textField(u"email"_s, u"eg: john.doe@example.com"_s, c.emailController, Keyboard::Email,
                      &LeadFormPicks::validateDesktopEmail));
    // Of the four phone fields this is the one given a check, since the other three are optional.
    // Each field has its own dial code value next to its number.
    s.place(3, 1, u"Corporate Phone"_s, true,
            phoneField(u"corporatePhone"_s, c.phoneController, c.phoneDialCode, addContactCorporatePhoneCheck));
    s.place(4, 0, u"Mobile Phone"_s, false, phoneField(u"mobilePhone"_s, c.mobilePhoneController, c.mobileDialCode));
    s.place(4, 1, u"Other Phone"_s, false, phoneField(u"otherPhone"_s, c.otherPhoneController, c.otherPhoneDialCode));
    s.place(5, 0, u"Work Direct Phone"_s, false,
            phoneField(u"workDirectPhone"_s, c.workDirectPhoneController, c.workDirectDialCode), 2);
    s.place(6, 0, u"Product Tags"_s, false,
            textField(u"productTags"_s, u"Select existing tag or type to create new..."_s, c.keywordsController), 2);
    // Both refreshes need their slots, so they come after the addSlot calls. They also create the
    // dropdowns when the lists are still empty, so the form is complete before any load ends.
    refreshDepartments();
    refreshCountries();
    return s.widget();
}

QWidget *AddNewContactScreenDesktop::buildSocialSection()
{
    AddContactController &c = *m_ctrl;
    RecordFormBlock s(u"Social Media"_s);
    int row = 0;
    // Each call takes the next row through the captured counter, so the order of the calls is the
    // order on the page: LinkedIn in row 0, Facebook in row 1, Twitter in row 2.
    const auto link = [&](const QString &name, const QString &caption, const QString &hint, platform::Rx<QString> &value) {
        s.place(row++, 0, caption, false, textField(name, hint, value, Keyboard::Url), 2);
    };
    link(u"linkedin"_s, u"LinkedIn"_s, u"eg: https://www.linkedin.com/in/johndoe"_s, c.linkedinController);
    link(u"facebook"_s, u"Facebook"_s, u"eg: https://www.facebook.com/johndoe"_s, c.facebookController);
    link(u"twitter"_s, u"Twitter"_s, u"eg: https://x.com/johndoe"_s, c.twitterController);
    return s.widget();
}

// Refills the dropdown from the current list and passes the selected country along, so a choice
// made before the list arrived is not dropped. If the country controller is gone, the list is
// empty.
void AddNewContactScreenDesktop::refreshCountries()
{
    AddContactController *ctrl = m_ctrl;
    refillDropdown(
        m_country, m_countrySlot, u"country"_s, u"Eg. India"_s,
        m_countryCtrl ? m_countryCtrl->countries() : QList<QString>(), m_ctrl->selectedCountry(),
        [ctrl](const QString &name) { ctrl->selectedCountry.set(name); },
        [](const std::optional<QString> &value) -> std::optional<QString> {
            // Both a missing value and an empty string count as no choice.
            if (!value || value->isEmpty())
                return u"Country is required"_s;
            return std::nullopt;
        });
}

void AddNewContactScreenDesktop::refreshDepartments()
{
    // The controller keeps the department as plain text; it is trimmed so that stray spaces do not
    // stop it from matching an option.
    const QString chosen = m_ctrl->departmentsController().trimmed();
    AddContactController *ctrl = m_ctrl;
    refillDropdown(m_department, m_departmentSlot, u"departments"_s, u"eg: Engineering & Technical"_s,
                   m_ctrl->departmentOptions.values(), chosen,
                   [ctrl](const QString &name) { ctrl->departmentsController.set(name); });
}

void AddNewContactScreenDesktop::save()
{
    // The result is not read here. The page follows the save through isSaving instead.
    [[maybe_unused]] auto saving = m_ctrl->validateAndSaveAddContact(this);
}
