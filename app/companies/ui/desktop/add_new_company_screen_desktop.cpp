/*
 * Builds the desktop page for adding a company as three form blocks whose text fields, country and
 * phone code are bound to the add-company controller, so the page itself holds widgets and no form
 * values. Picked contacts live apart, as a list of names in the add-contact controller. User
 * actions write to those controllers, and watchers redraw the country dropdown, the contact
 * dropdown and the chips from them. The controllers must therefore be fetched before the blocks
 * are built, and the blocks before the first contact refresh. Saving is handed to the add-company
 * controller.
 */
#include "app/companies/ui/desktop/add_new_company_screen_desktop.h"

#include "app/companies/add_company_controller.h"
#include "app/contacts/add_contact_controller.h"
#include "app/core/desktop_nav_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/app_form.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Makes a validator that returns the message for blank text and nullopt for accepted text.
// Whitespace counts as blank, so "  " is refused. The message is captured by value because the
// validator outlives this call.
FieldValidator addCompanyRequired(QString message)
{
    return [message](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return message;
        return std::nullopt;
    };
}

std::optional<QString> addCompanyOptionalEmail(const QString &text)
{
    // Static, so the pattern is built once and not on each validation.
    static const QRegularExpression pattern(u"^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"_s);
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && !pattern.match(trimmed).hasMatch())
        return u"Enter a valid email"_s;
    return std::nullopt;
}

} // namespace

// The order matters: the block builders dereference m_ctrl and read m_countryCtrl, and the form is
// reset before any field is bound to it.
AddNewCompanyScreenDesktop::AddNewCompanyScreenDesktop(QWidget *parent)
    : RecordFormPage(u"AddNewCompanyScreenDesktop"_s, u"Add New Company"_s, parent)
{
    platform::Locator &locator = platform::Locator::instance();
    m_ctrl = &AddCompanyController::findOrPut();
    AddContactController::findOrPut();
    m_countryCtrl = &locator.findOrPut<CountryController>([] { return std::make_unique<CountryController>(); });
    m_countryCtrl->ensureCountries();
    m_home = &HomeController::ensureRegistered();
    m_home->ensureContactData();
    m_ctrl->resetForm();

    attachHooks(*m_ctrl, m_ctrl);
    setOnSave([this] { save(); });
    addBlock(buildBasicSection());
    addBlock(buildSocialSection());
    addBlock(buildAssociateSection());

    m_ctrl->isLoading.watch(this, [this] { setBusy(m_ctrl->isLoading()); });
    m_countryCtrl->countries.watch(this, [this] { refreshCountries(); });
    // Refills only when the dropdown shows something other than the controller's country, so a
    // value already on display causes no rebuild.
    m_ctrl->selectedCountry.watch(this, [this] {
        if (m_country && m_country->value() != m_ctrl->selectedCountry())
            refreshCountries();
    });
    m_home->allContacts.watch(this, [this] { refreshContacts(); });
    m_home->isAllContactsLoading.watch(this, [this] { refreshContacts(); });
    AddContactController::findOrPut().selectedContactNames.watch(this, [this] { refreshContacts(); });
    // Shows contacts and picks that the controllers already hold, without waiting for a change.
    refreshContacts();
}

AddNewCompanyScreenDesktop::~AddNewCompanyScreenDesktop() = default;

QWidget *AddNewCompanyScreenDesktop::buildBasicSection()
{
    AddCompanyController &c = *m_ctrl;
    RecordFormBlock s(u"Basic Information"_s);
    s.place(0, 0, u"Company Name"_s, true,
            textField(u"companyName"_s, u"eg: Acme Corporation"_s, c.companyNameController, Keyboard::Text,
                      addCompanyRequired(u"Company name is required"_s)));
    s.place(0, 1, u"Contact Person"_s, true,
            textField(u"contactPerson"_s, u"eg: John Doe"_s, c.contactPersonController, Keyboard::Name,
                      addCompanyRequired(u"Contact person is required"_s)));
    s.place(1, 0, u"Employees"_s, false,
            textField(u"employees"_s, u"eg: 100"_s, c.employeesController, Keyboard::Number));
    s.place(1, 1, u"Website"_s, false, textField(u"website"_s, u"eg: www.acme.com"_s, c.websiteController, Keyboard::Url));
    s.place(2, 0, u"Annual Revenue"_s, false,
            textField(u"annualRevenue"_s, u"eg: 500000"_s, c.annualRevenueController, Keyboard::Number));
    s.place(2, 1, u"Industry"_s, false, textField(u"industry"_s, u"eg: Automobile"_s, c.industryController));
    s.place(3, 0, u"Technology"_s, false, textField(u"technology"_s, u"eg: React, Node.js"_s, c.technologyController));
    // An empty slot holds the country's place in the grid; refreshCountries fills it below and
    // again whenever the country list changes.
    m_countrySlot = s.addSlot();
    s.place(3, 1, u"Country"_s, false, m_countrySlot);
    s.place(4, 0, u"Email"_s, false,
            textField(u"email"_s, u"eg: contact@acme.com"_s, c.emailController, Keyboard::Email,
                      addCompanyOptionalEmail));
    s.place(4, 1, u"Phone"_s, false, phoneField(u"phone"_s, c.phoneController, c.countryCode));
    refreshCountries();
    return s.widget();
}

QWidget *AddNewCompanyScreenDesktop::buildSocialSection()
{
    AddCompanyController &c = *m_ctrl;
    RecordFormBlock s(u"Social Media"_s);
    s.place(0, 0, u"LinkedIn"_s, false,
            textField(u"linkedin"_s, u"eg: linkedin.com/company/acme"_s, c.linkedinController, Keyboard::Url));
    s.place(0, 1, u"Facebook"_s, false,
            textField(u"facebook"_s, u"eg: facebook.com/acme"_s, c.facebookController, Keyboard::Url));
    s.place(1, 0, u"Twitter"_s, false,
            textField(u"twitter"_s, u"eg: twitter.com/acme"_s, c.twitterController, Keyboard::Url), 2);
    return s.widget();
}

QWidget *AddNewCompanyScreenDesktop::buildAssociateSection()
{
    RecordFormBlock s(u"Associate company with"_s);
    const RecordFormChipBox picked = recordFormChipBox(s.widget());
    QWidget *box = picked.box;
    QVBoxLayout *column = picked.column;
    m_chips = picked.chips;
    m_chipFlow = picked.flow;
    m_contacts = new SearchableDropdownField<QString>(box);
    m_contacts->setObjectName(u"contacts"_s);
    m_contacts->setSearchHint(u"Search"_s);
    m_contacts->setBoxHeight(44);
    // A pick is added to the shared list rather than kept as the field's value. With "Bob" picked,
    // choosing "Ann" stores Bob, Ann; the watcher on that list then runs refreshContacts, which
    // clears the field and adds the chip.
    m_contacts->setOnChanged([](const QString &name) {
        AddContactController &contacts = AddContactController::findOrPut();
        QStringList names = contacts.selectedContactNames.values();
        if (!names.contains(name)) {
            names.append(name);
            contacts.setSelectedContactNames(names);
        }
    });
    column->addWidget(m_contacts);
    s.place(0, 0, u"Select contacts"_s, false, box, 2);
    return s.widget();
}

void AddNewCompanyScreenDesktop::refreshCountries()
{
    // The callback captures the controller pointer, so it doesn't depend on the page.
    AddCompanyController *ctrl = m_ctrl;
    refillDropdown(m_country, m_countrySlot, u"country"_s, u"eg: USA"_s,
                   m_countryCtrl ? m_countryCtrl->countries() : QList<QString>(), m_ctrl->selectedCountry(),
                   [ctrl](const QString &name) { ctrl->selectedCountry.set(name); });
}

// Builds the dropdown's names: trimmed, without blanks or duplicates, sorted regardless of case,
// less those already picked. Contacts sharing a name give one entry, but the duplicate test is
// case-sensitive, so "Ann" and "ann" both stay. From "bob", " Ann " and "Ann" with "bob" picked,
// only "Ann" is offered.
QStringList AddNewCompanyScreenDesktop::offeredContactNames() const
{
    QStringList names;
    if (m_home) {
        for (const ContactData &contact : m_home->allContacts) {
            const QString name = contact.name.trimmed();
            if (!name.isEmpty() && !names.contains(name))
                names.append(name);
        }
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    const QStringList picked = AddContactController::findOrPut().selectedContactNames.values();
    names.removeIf([&picked](const QString &name) { return picked.contains(name); });
    return names;
}

void AddNewCompanyScreenDesktop::refreshContacts()
{
    // Also covers m_chips and m_chipFlow, which buildAssociateSection sets before m_contacts.
    if (!m_contacts)
        return;
    const bool anyLoaded = m_home && !m_home->allContacts.isEmpty();
    const bool loading = m_home && m_home->isAllContactsLoading();
    // The loading hint appears only while there is nothing to offer; a reload over existing
    // contacts keeps the search hint.
    m_contacts->setHint(loading && !anyLoaded ? u"Loading contacts…"_s : u"Search contacts"_s);
    m_contacts->setItems(offeredContactNames());
    m_contacts->setValue(std::nullopt);

    // Direct children only: deleting a chip also deletes its own child widgets, so a recursive
    // list would leave pointers to widgets already gone.
    qDeleteAll(m_chips->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    const QStringList picked = AddContactController::findOrPut().selectedContactNames.values();
    for (const QString &name : picked) {
        // The removal rebuilds the chips, so it waits until the chip's own
        // click has ended.
        auto *chip = new AppFilterChip(name, [this, name] {
            // The timer's context is the page, so a removal still pending when the page is
            // destroyed never runs. The name is copied because the chip may be gone by then, and
            // the list is read afresh to keep changes made in between.
            QTimer::singleShot(0, this, [name] {
                AddContactController &contacts = AddContactController::findOrPut();
                QStringList names = contacts.selectedContactNames.values();
                names.removeAll(name);
                contacts.setSelectedContactNames(names);
            });
        }, m_chips);
        chip->setObjectName(u"contactChip"_s);
        m_chipFlow->addWidget(chip);
    }
    // Hides the chip area when nothing is picked.
    m_chips->setVisible(!picked.isEmpty());
}

void AddNewCompanyScreenDesktop::save()
{
    [[maybe_unused]] auto saving = m_ctrl->validateAndSaveAddCompany(this);
}
