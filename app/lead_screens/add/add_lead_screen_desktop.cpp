/*
 * Builds the desktop page that creates a lead, on the same shared LeadForm as the small-screen
 * page. The pickers draw on three sources: countries from CountryController, contacts from
 * HomeController's loads through LeadFormSources, and companies from loadCompanies(). Each arrives
 * in its own time, and a matching refresh method rebuilds that picker from the list and the form.
 * User input goes the other way, from field to form, and save() sends the form's body through
 * LeadsController. The form is cleared before the sections are built, because building them
 * already writes to it.
 */
#include "app/lead_screens/add/add_lead_screen_desktop.h"

#include "app/ui_kit/widgets/small_views.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/leads/leads_controller.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using LeadFormPicks::Choice;

AddLeadScreenDesktop::AddLeadScreenDesktop(QWidget *parent)
    : RecordFormPage(u"AddLeadScreenDesktop"_s, u"Create New Lead"_s, parent)
{
    platform::Locator &locator = platform::Locator::instance();
    // Created here if no page has registered one, so the rest of the class uses m_ctrl without a
    // null check.
    m_ctrl = &locator.findOrPut<LeadsController>([] { return std::make_unique<LeadsController>(); });
    // Must stay ahead of the builders: buildBasicSection() stores the phone button's starting dial
    // code in the form, and clearing later would wipe it.
    m_ctrl->clearLeadForm();

    m_countryCtrl = &locator.findOrPut<CountryController>([] { return std::make_unique<CountryController>(); });
    m_countryCtrl->ensureCountries();

    m_home = &HomeController::ensureRegistered();
    m_home->ensureContactData();

    // The returned task is dropped on purpose of the callback's shape; the QCoro coroutine still
    // runs to its end.
    setOnSave([this] { save(); });
    addBlock(buildBasicSection());
    addBlock(buildSocialSection());
    addBlock(buildAssociateSection());

    m_ctrl->isCreating.watch(this, [this] { refreshBusy(); });
    m_ctrl->isUpdating.watch(this, [this] { refreshBusy(); });
    refreshBusy();

    // Set only after the sections exist, since the refresh methods use m_country, m_contact and
    // m_chips without a check.
    m_countryCtrl->countries.watch(this, [this] { refreshCountries(); });
    m_home->allContacts.watch(this, [this] { refreshContacts(); });
    // The loading flags are watched besides the list because the contact picker's hint depends on
    // them, even when a load ends with no contacts.
    m_home->isLoading.watch(this, [this] { refreshContacts(); });
    m_home->isAllContactsLoading.watch(this, [this] { refreshContacts(); });
    m_ctrl->form.selectedContactIds.watch(this, [this] { refreshContacts(); });
    // The contacts may have been loaded before this page opened, in which case no change would
    // follow to trigger the first fill.
    refreshContacts();
    loadCompanies();
}

AddLeadScreenDesktop::~AddLeadScreenDesktop() = default;

QWidget *AddLeadScreenDesktop::buildBasicSection()
{
    LeadForm &form = m_ctrl->form;
    RecordFormBlock s(u"Basic Information"_s);
    // The flag after the caption is true for exactly those fields that are given a validator here;
    // change the two together.
    s.place(0, 0, u"First Name"_s, true,
            textField(u"firstName"_s, u"eg: John"_s, form.nameField, Keyboard::Name,
                      LeadFormPicks::requiredText(u"First name is required"_s)));
    s.place(0, 1, u"Last Name"_s, true,
            textField(u"lastName"_s, u"eg: Doe"_s, form.lastNameField, Keyboard::Name,
                      LeadFormPicks::requiredText(u"Last name is required"_s)));
    s.place(1, 0, u"Job Title"_s, false, textField(u"jobTitle"_s, u"eg: Product Manager"_s, form.titleField));
    s.place(1, 1, u"Company Name"_s, true,
            textField(u"companyName"_s, u"eg: Acme Inc."_s, form.companyField, Keyboard::Text,
                      LeadFormPicks::requiredText(u"Company name is required"_s)));

    // A pick sets both country values so that they cannot disagree. The form is captured by
    // reference and lives in the controller.
    m_country = new DrawerPickerField<QString>(std::nullopt, u"eg: India"_s, {}, [&form](const QString &name) {
        form.selectedCountry.set(name);
        form.countryField.set(name);
    }, true, s.widget());
    m_country->setObjectName(u"country"_s);
    // Names that are already loaded go in at once; later ones come through the watch. The call
    // needs m_country, so it follows its creation.
    refreshCountries();
    s.place(2, 0, u"Country"_s, false, m_country);
    s.place(2, 1, u"Email"_s, true,
            textField(u"email"_s, u"eg: john.doe@example.com"_s, form.emailField, Keyboard::Email,
                      &LeadFormPicks::validateDesktopEmail));

    auto *phone = new PhoneNumberField(form.phoneDialCode().value_or(QString()), u"Phone Number"_s, s.widget());
    phone->setObjectName(u"phone"_s);
    // What the button shows is what is sent, also before the user picks.
    form.phoneDialCode.set(phone->country().dialCode);
    // The form keeps the code without the plus sign and outer spaces: "+91" is stored as "91".
    phone->setOnDialCodeChanged([&form](const QString &code) {
        form.phoneDialCode.set(QString(code).remove(u'+').trimmed());
    });
    connect(phone, &PhoneNumberField::numberChanged, this,
            [&form](const QString &number) { form.corporatePhoneField.set(number); });
    s.place(3, 0, u"Phone"_s, false, phone);
    s.place(4, 0, u"Product Tags"_s, false,
            textField(u"productTags"_s, u"Select existing tag or type to create new…"_s, form.productTagsField), 2);
    return s.widget();
}

QWidget *AddLeadScreenDesktop::buildSocialSection()
{
    LeadForm &form = m_ctrl->form;
    RecordFormBlock s(u"Social Media"_s);
    const auto link = [&](int row, int col, const QString &name, const QString &caption, const QString &hint,
                          platform::RxString &value) {
        s.place(row, col, caption, false, textField(name, hint, value, Keyboard::Url));
    };
    link(0, 0, u"linkedin"_s, u"LinkedIn"_s, u"eg: linkedin.com/in/johndoe"_s, form.personLinkedinUrlField);
    link(0, 1, u"facebook"_s, u"Facebook"_s, u"eg: facebook.com/johndoe"_s, form.facebookUrlField);
    link(1, 0, u"twitter"_s, u"X (Twitter)"_s, u"eg: x.com/johndoe"_s, form.twitterUrlField);
    link(1, 1, u"website"_s, u"Website"_s, u"eg: https://www.example.com"_s, form.websiteField);
    return s.widget();
}

QWidget *AddLeadScreenDesktop::buildAssociateSection()
{
    LeadForm &form = m_ctrl->form;
    RecordFormBlock s(u"Associate Lead With"_s);
    QWidget *section = s.widget();
    // Id and name are stored together, since the id finds the company again in refreshCompanies().
    // The form gets the plain name, while the list shows the choice's label.
    m_company = new DrawerPickerField<Choice>(std::nullopt, QString(), {}, [&form](const Choice &company) {
        form.selectedCompanyId.set(company.id);
        form.selectedCompanyName.set(company.name);
    }, true, section);
    m_company->setObjectName(u"company"_s);
    m_company->setLabelFunction([](const Choice &choice) { return choice.label; });
    s.place(0, 0, u"Company"_s, false, m_company);

    const RecordFormChipBox picked = recordFormChipBox(section);
    QWidget *contactBox = picked.box;
    QVBoxLayout *contactColumn = picked.column;
    m_chips = picked.chips;
    m_chipFlow = picked.flow;
    // Adds to the picks instead of replacing them, so one picker can collect several contacts. The
    // change to the form then runs refreshContacts() through the watch.
    m_contact = new DrawerPickerField<Choice>(std::nullopt, QString(), {}, [this](const Choice &contact) {
        LeadFormPicks::addPickedContact(m_ctrl->form, {contact.id, contact.name}, loadedContacts());
    }, true, contactBox);
    m_contact->setObjectName(u"contact"_s);
    m_contact->setLabelFunction([](const Choice &choice) { return choice.label; });
    contactColumn->addWidget(m_contact);
    s.place(1, 0, u"Contact"_s, false, contactBox);
    // An empty right column keeps both pickers as wide as the fields above.
    s.place(0, 1, QString(), false, new QWidget(section));
    return section;
}

// The one place that copes with absent sources: callers get an empty list instead of a null
// pointer.
QList<LeadContactOption> AddLeadScreenDesktop::loadedContacts() const
{
    const LeadFormSources *sources = LeadFormSources::current();
    return sources ? sources->contacts() : QList<LeadContactOption>();
}

QCoro::Task<void> AddLeadScreenDesktop::loadCompanies()
{
    LeadFormSources *sources = LeadFormSources::current();
    if (!sources) {
        // With no sources the picker is left empty but usable, with its normal hint, since no load
        // is running.
        refreshCompanies();
        co_return;
    }
    QPointer<AddLeadScreenDesktop> alive(this);
    // Set before the refresh so that the picker shows the loading hint and is locked during the
    // wait.
    m_companiesLoading = true;
    refreshCompanies();
    const QList<LeadCompanyOption> companies = co_await sources->companies();
    // The page may be closed while the companies load; its members are off limits until this check
    // has passed.
    if (!alive)
        co_return;
    m_companies = companies;
    m_companiesLoading = false;
    refreshCompanies();
}

void AddLeadScreenDesktop::refreshCountries()
{
    // The conditional yields a temporary list; binding it to a const reference keeps it alive to
    // the end of the method.
    const QList<QString> &names = m_countryCtrl ? m_countryCtrl->countries() : QList<QString>();
    m_country->setItems(names);
    const std::optional<QString> picked = m_ctrl->form.selectedCountry();
    // A picked country that is not in the list shows as no choice, but the form keeps it. When the
    // names arrive later, the watch runs this again and the pick appears.
    m_country->setValue(picked && names.contains(*picked) ? picked : std::nullopt);
}

void AddLeadScreenDesktop::refreshCompanies()
{
    const QList<Choice> choices = LeadFormPicks::companyChoices(m_companies);
    m_company->setItems(choices);
    const std::optional<qint64> picked = m_ctrl->form.selectedCompanyId();
    // The selection is looked up anew by id because the choices are rebuilt on each refresh. With
    // no pick, or an id not in the list, nothing matches and the picker shows its hint.
    const auto it = std::find_if(choices.cbegin(), choices.cend(),
                                 [&](const Choice &choice) { return picked && choice.id == *picked; });
    m_company->setValue(it != choices.cend() ? std::optional<Choice>(*it) : std::nullopt);
    if (m_companiesLoading && choices.isEmpty())
        m_company->setHint(u"Loading companies…"_s);
    else
        m_company->setHint(u"eg: Acme Inc."_s);
    // Locked only while a load runs with nothing to offer. Once the load ends the picker opens up
    // again, even if the list came back empty.
    m_company->setInteractive(!m_companiesLoading || !choices.isEmpty());
}

void AddLeadScreenDesktop::refreshContacts()
{
    const QList<LeadContactOption> loaded = loadedContacts();
    const QList<qint64> &picked = m_ctrl->form.selectedContactIds();
    // The picked ids go in along with the contacts, so the choices depend on the selection and
    // have to be rebuilt after each pick or removal.
    const QList<Choice> choices = LeadFormPicks::contactChoices(loaded, picked);
    m_contact->setItems(choices);
    // The picker only adds contacts and keeps no value of its own; what was chosen shows as a
    // chip, and the field is ready for the next pick.
    m_contact->setValue(std::nullopt);
    const bool loading = m_home && (m_home->isLoading() || m_home->isAllContactsLoading());
    // Contacts that are already there take priority: during a reload with 20 contacts loaded the
    // normal hint stays.
    m_contact->setHint(loading && loaded.isEmpty() ? u"Loading contacts…"_s : u"eg: Jane Cooper"_s);

    // Only chips may live directly in this container, as each refresh deletes its direct children.
    // Searching deeper would also return the chips' own children, which are deleted with them.
    qDeleteAll(m_chips->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    const QList<LeadContactOption> chips = LeadFormPicks::pickedContacts(m_ctrl->form, loaded);
    for (const LeadContactOption &contact : chips) {
        // The removal rebuilds the chips, so it waits until the chip's own
        // click has ended.
        auto *chip = new AppFilterChip(contact.name, [this, id = contact.id] {
            // The page is the timer's context, so a removal still waiting when the page is
            // destroyed does not run.
            QTimer::singleShot(0, this, [this, id] {
                LeadFormPicks::removePickedContact(m_ctrl->form, id, loadedContacts());
            });
        }, m_chips);
        chip->setObjectName(u"contactChip"_s);
        m_chipFlow->addWidget(chip);
    }
    m_chips->setVisible(!chips.isEmpty());
}

// Follows the shared controller, so an update started elsewhere also marks this page busy,
// although save() here only creates.
void AddLeadScreenDesktop::refreshBusy()
{
    setBusy(m_ctrl->isCreating() || m_ctrl->isUpdating());
}

QCoro::Task<bool> AddLeadScreenDesktop::save()
{
    if (!form()->validate())
        co_return false;
    // Both guards are taken before the request is awaited, because the page or the controller can
    // be gone when it returns.
    QPointer<AddLeadScreenDesktop> alive(this);
    const QPointer<LeadsController> ctrl(m_ctrl);
    // The form's body with links kept as typed when they carry a scheme.
    QCoro::Task<bool> creating = ctrl->createLead(ctrl->form.buildBody());
    const bool saved = co_await creating;
    // A page closed in the meantime shows no toast, yet the caller still learns whether the lead
    // was created.
    if (!alive || !ctrl)
        co_return saved;
    if (saved) {
        // The toast takes this page as its argument, so it is raised before the page closes.
        customSnackBar(this, u"Lead created successfully"_s, ToastType::success);
        close();
        co_return true;
    }
    // An empty error text falls back to a general message. The page stays open and the form keeps
    // its values for another try.
    const QString error = ctrl->errorMessage();
    customSnackBar(this, error.isEmpty() ? u"Operation failed"_s : error, ToastType::failed);
    co_return false;
}
