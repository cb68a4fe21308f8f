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

namespace {

using Keyboard = DrawerTextField::KeyboardType;

QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setFont(widget_style::uiFont(16, 600));
    title->setStyleSheet(u"color:#1B1B1B;"_s);
    return title;
}

// A field under its caption.
QWidget *labelled(const QString &caption, bool required, QWidget *field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new DrawerFieldLabel(caption, required, box));
    column->addWidget(field);
    column->addStretch();
    return box;
}

QGridLayout *pairGrid()
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(16);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

// A text field of the form, bound to one of its texts.
DrawerTextField *boundField(const QString &name, const QString &hint, platform::RxString &value,
                            Keyboard keyboard, FieldValidator validator, AppForm *form, QWidget *parent)
{
    auto *field = new DrawerTextField(hint, keyboard, std::move(validator), 1, parent);
    field->setObjectName(name);
    field->setText(value());
    QObject::connect(field, &DrawerTextField::textChanged, field, [&value](const QString &text) { value.set(text); });
    form->addField(field);
    return field;
}

// The white card under the header.
} // namespace

AddLeadScreenDesktop::AddLeadScreenDesktop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"AddLeadScreenDesktop"_s);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(ground);

    platform::Locator &locator = platform::Locator::instance();
    m_ctrl = &locator.findOrPut<LeadsController>([] { return std::make_unique<LeadsController>(); });
    m_ctrl->clearLeadForm();

    m_countryCtrl = &locator.findOrPut<CountryController>([] { return std::make_unique<CountryController>(); });
    if (m_countryCtrl->countries.isEmpty() && !m_countryCtrl->isLoading())
        m_countryCtrl->loadCountries();

    m_home = &HomeController::ensureRegistered();
    if (m_home->allContacts.isEmpty() && !m_home->isAllContactsLoading())
        m_home->getContactData();

    m_form = new AppForm(this, AutovalidateMode::Disabled);

    // Header bar.
    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 16, 24, 16);
    auto *title = new QLabel(u"Create New Lead"_s, header);
    title->setFont(widget_style::uiFont(20, 700));
    title->setStyleSheet(u"color:#1B1B1B;"_s);
    headerRow->addWidget(title);
    headerRow->addStretch();
    auto *closeButton = new CustomTextButton(u"Close"_s, [this] { close(); }, header);
    closeButton->setObjectName(u"close"_s);
    headerRow->addWidget(closeButton);
    m_save = new DrawerActionButton(u"Save"_s, header);
    m_save->setObjectName(u"save"_s);
    connect(m_save, &QAbstractButton::clicked, this, [this] { save(); });
    headerRow->addWidget(m_save);

    // The card with the three sections.
    auto *card = new CardSurface;
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(28, 24, 28, 28);
    cardColumn->setSpacing(16);
    cardColumn->addWidget(buildBasicSection());
    cardColumn->addSpacing(8);
    cardColumn->addWidget(buildSocialSection());
    cardColumn->addSpacing(8);
    cardColumn->addWidget(buildAssociateSection());
    cardColumn->addStretch();

    auto *scrollContent = new PageGround;
    auto *scrollColumn = new QVBoxLayout(scrollContent);
    scrollColumn->setContentsMargins(24, 0, 24, 24);
    scrollColumn->addWidget(card);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"formScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(scrollContent);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header);
    page->addWidget(scroll, 1);

    m_ctrl->isCreating.watch(this, [this] { refreshBusy(); });
    m_ctrl->isUpdating.watch(this, [this] { refreshBusy(); });
    refreshBusy();

    m_countryCtrl->countries.watch(this, [this] { refreshCountries(); });
    m_home->allContacts.watch(this, [this] { refreshContacts(); });
    m_home->isLoading.watch(this, [this] { refreshContacts(); });
    m_home->isAllContactsLoading.watch(this, [this] { refreshContacts(); });
    m_ctrl->form.selectedContactIds.watch(this, [this] { refreshContacts(); });
    refreshContacts();
    loadCompanies();
}

AddLeadScreenDesktop::~AddLeadScreenDesktop() = default;

QWidget *AddLeadScreenDesktop::buildBasicSection()
{
    LeadForm &form = m_ctrl->form;
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(sectionTitle(u"Basic Information"_s, section));

    QGridLayout *grid = pairGrid();
    const auto add = [&](int row, int col, const QString &caption, bool required, QWidget *field) {
        grid->addWidget(labelled(caption, required, field, section), row, col);
    };
    add(0, 0, u"First Name"_s, true,
        boundField(u"firstName"_s, u"eg: John"_s, form.nameField, Keyboard::Name,
                   LeadFormPicks::requiredText(u"First name is required"_s), m_form, section));
    add(0, 1, u"Last Name"_s, true,
        boundField(u"lastName"_s, u"eg: Doe"_s, form.lastNameField, Keyboard::Name,
                   LeadFormPicks::requiredText(u"Last name is required"_s), m_form, section));
    add(1, 0, u"Job Title"_s, false,
        boundField(u"jobTitle"_s, u"eg: Product Manager"_s, form.titleField, Keyboard::Text, {}, m_form, section));
    add(1, 1, u"Company Name"_s, true,
        boundField(u"companyName"_s, u"eg: Acme Inc."_s, form.companyField, Keyboard::Text,
                   LeadFormPicks::requiredText(u"Company name is required"_s), m_form, section));

    m_country = new DrawerPickerField<QString>(std::nullopt, u"eg: India"_s, {}, [&form](const QString &name) {
        form.selectedCountry.set(name);
        form.countryField.set(name);
    }, true, section);
    m_country->setObjectName(u"country"_s);
    refreshCountries();
    add(2, 0, u"Country"_s, false, m_country);
    add(2, 1, u"Email"_s, true,
        boundField(u"email"_s, u"eg: john.doe@example.com"_s, form.emailField, Keyboard::Email,
                   &LeadFormPicks::validateDesktopEmail, m_form, section));

    auto *phone = new PhoneNumberField(form.phoneDialCode().value_or(QString()), u"Phone Number"_s, section);
    phone->setObjectName(u"phone"_s);
    // What the button shows is what is sent, also before the user picks.
    form.phoneDialCode.set(phone->country().dialCode);
    phone->setOnDialCodeChanged([&form](const QString &code) {
        form.phoneDialCode.set(QString(code).remove(u'+').trimmed());
    });
    connect(phone, &PhoneNumberField::numberChanged, this,
            [&form](const QString &number) { form.corporatePhoneField.set(number); });
    add(3, 0, u"Phone"_s, false, phone);

    auto *tags = boundField(u"productTags"_s, u"Select existing tag or type to create new…"_s, form.productTagsField,
                            Keyboard::Text, {}, m_form, section);
    grid->addWidget(labelled(u"Product Tags"_s, false, tags, section), 4, 0, 1, 2);
    column->addLayout(grid);
    return section;
}

QWidget *AddLeadScreenDesktop::buildSocialSection()
{
    LeadForm &form = m_ctrl->form;
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(sectionTitle(u"Social Media"_s, section));
    QGridLayout *grid = pairGrid();
    const auto link = [&](int row, int col, const QString &name, const QString &caption, const QString &hint,
                          platform::RxString &value) {
        grid->addWidget(labelled(caption, false, boundField(name, hint, value, Keyboard::Url, {}, m_form, section),
                                 section),
                        row, col);
    };
    link(0, 0, u"linkedin"_s, u"LinkedIn"_s, u"eg: linkedin.com/in/johndoe"_s, form.personLinkedinUrlField);
    link(0, 1, u"facebook"_s, u"Facebook"_s, u"eg: facebook.com/johndoe"_s, form.facebookUrlField);
    link(1, 0, u"twitter"_s, u"X (Twitter)"_s, u"eg: x.com/johndoe"_s, form.twitterUrlField);
    link(1, 1, u"website"_s, u"Website"_s, u"eg: https://www.example.com"_s, form.websiteField);
    column->addLayout(grid);
    return section;
}

QWidget *AddLeadScreenDesktop::buildAssociateSection()
{
    LeadForm &form = m_ctrl->form;
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(sectionTitle(u"Associate Lead With"_s, section));
    QGridLayout *grid = pairGrid();

    m_company = new DrawerPickerField<Choice>(std::nullopt, QString(), {}, [&form](const Choice &company) {
        form.selectedCompanyId.set(company.id);
        form.selectedCompanyName.set(company.name);
    }, true, section);
    m_company->setObjectName(u"company"_s);
    m_company->setLabelFunction([](const Choice &choice) { return choice.label; });
    grid->addWidget(labelled(u"Company"_s, false, m_company, section), 0, 0);

    auto *contactBox = new QWidget(section);
    auto *contactColumn = new QVBoxLayout(contactBox);
    contactColumn->setContentsMargins(0, 0, 0, 0);
    contactColumn->setSpacing(8);
    m_chips = new QWidget(contactBox);
    m_chipFlow = new FlowLayout(m_chips, 8, 8);
    m_chipFlow->setContentsMargins(0, 0, 0, 0);
    contactColumn->addWidget(m_chips);
    m_contact = new DrawerPickerField<Choice>(std::nullopt, QString(), {}, [this](const Choice &contact) {
        LeadFormPicks::addPickedContact(m_ctrl->form, {contact.id, contact.name}, loadedContacts());
    }, true, contactBox);
    m_contact->setObjectName(u"contact"_s);
    m_contact->setLabelFunction([](const Choice &choice) { return choice.label; });
    contactColumn->addWidget(m_contact);
    grid->addWidget(labelled(u"Contact"_s, false, contactBox, section), 1, 0);
    // An empty right column keeps both pickers as wide as the fields above.
    grid->addWidget(new QWidget(section), 0, 1);

    column->addLayout(grid);
    return section;
}

QList<LeadContactOption> AddLeadScreenDesktop::loadedContacts() const
{
    const LeadFormSources *sources = LeadFormSources::current();
    return sources ? sources->contacts() : QList<LeadContactOption>();
}

QCoro::Task<void> AddLeadScreenDesktop::loadCompanies()
{
    LeadFormSources *sources = LeadFormSources::current();
    if (!sources) {
        refreshCompanies();
        co_return;
    }
    QPointer<AddLeadScreenDesktop> alive(this);
    m_companiesLoading = true;
    refreshCompanies();
    const QList<LeadCompanyOption> companies = co_await sources->companies();
    if (!alive)
        co_return;
    m_companies = companies;
    m_companiesLoading = false;
    refreshCompanies();
}

void AddLeadScreenDesktop::refreshCountries()
{
    const QList<QString> &names = m_countryCtrl ? m_countryCtrl->countries() : QList<QString>();
    m_country->setItems(names);
    const std::optional<QString> picked = m_ctrl->form.selectedCountry();
    m_country->setValue(picked && names.contains(*picked) ? picked : std::nullopt);
}

void AddLeadScreenDesktop::refreshCompanies()
{
    const QList<Choice> choices = LeadFormPicks::companyChoices(m_companies);
    m_company->setItems(choices);
    const std::optional<qint64> picked = m_ctrl->form.selectedCompanyId();
    const auto it = std::find_if(choices.cbegin(), choices.cend(),
                                 [&](const Choice &choice) { return picked && choice.id == *picked; });
    m_company->setValue(it != choices.cend() ? std::optional<Choice>(*it) : std::nullopt);
    if (m_companiesLoading && choices.isEmpty())
        m_company->setHint(u"Loading companies…"_s);
    else
        m_company->setHint(u"eg: Acme Inc."_s);
    m_company->setInteractive(!m_companiesLoading || !choices.isEmpty());
}

void AddLeadScreenDesktop::refreshContacts()
{
    const QList<LeadContactOption> loaded = loadedContacts();
    const QList<qint64> &picked = m_ctrl->form.selectedContactIds();
    const QList<Choice> choices = LeadFormPicks::contactChoices(loaded, picked);
    m_contact->setItems(choices);
    m_contact->setValue(std::nullopt);
    const bool loading = m_home && (m_home->isLoading() || m_home->isAllContactsLoading());
    m_contact->setHint(loading && loaded.isEmpty() ? u"Loading contacts…"_s : u"eg: Jane Cooper"_s);

    qDeleteAll(m_chips->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    const QList<LeadContactOption> chips = LeadFormPicks::pickedContacts(m_ctrl->form, loaded);
    for (const LeadContactOption &contact : chips) {
        // The removal rebuilds the chips, so it waits until the chip's own
        // click has ended.
        auto *chip = new AppFilterChip(contact.name, [this, id = contact.id] {
            QTimer::singleShot(0, this, [this, id] {
                LeadFormPicks::removePickedContact(m_ctrl->form, id, loadedContacts());
            });
        }, m_chips);
        chip->setObjectName(u"contactChip"_s);
        m_chipFlow->addWidget(chip);
    }
    m_chips->setVisible(!chips.isEmpty());
}

void AddLeadScreenDesktop::refreshBusy()
{
    const bool busy = m_ctrl->isCreating() || m_ctrl->isUpdating();
    m_save->setBusy(busy);
    m_save->setEnabled(!busy);
}

QCoro::Task<bool> AddLeadScreenDesktop::save()
{
    if (!m_form->validate())
        co_return false;
    QPointer<AddLeadScreenDesktop> alive(this);
    LeadsController *ctrl = m_ctrl;
    // The form's body with links kept as typed when they carry a scheme.
    QCoro::Task<bool> creating = ctrl->createLead(ctrl->form.buildBody());
    const bool saved = co_await creating;
    if (!alive)
        co_return saved;
    if (saved) {
        customSnackBar(this, u"Lead created successfully"_s, ToastType::success);
        close();
        co_return true;
    }
    const QString error = ctrl->errorMessage();
    customSnackBar(this, error.isEmpty() ? u"Operation failed"_s : error, ToastType::failed);
    co_return false;
}

void AddLeadScreenDesktop::close()
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>(); nav && nav->canPop()) {
        nav->pop();
        return;
    }
    if (auto *router = platform::Router::instance())
        router->back();
}
