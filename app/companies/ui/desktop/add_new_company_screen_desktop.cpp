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

namespace company_form_desktop {

using Keyboard = DrawerTextField::KeyboardType;

// A titled block of the card: the bold title over a two-column grid.
struct Section {
    QWidget *widget;
    QGridLayout *grid;
};

Section section(const QString &title)
{
    auto *widget = new QWidget;
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *heading = new QLabel(title, widget);
    heading->setFont(widget_style::uiFont(16, 600));
    heading->setStyleSheet(u"color:#1B1B1B;"_s);
    column->addWidget(heading);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(16);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    return {widget, grid};
}

// The caption (with a red " *" when required) over the input.
void place(Section &s, int row, int col, const QString &caption, bool required, QWidget *input, int span = 1)
{
    auto *cell = new QWidget(s.widget);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new DrawerFieldLabel(caption, required, cell));
    column->addWidget(input);
    column->addStretch();
    s.grid->addWidget(cell, row, col, 1, span);
}

DrawerTextField *input(const QString &name, const QString &hint, platform::RxString &value, Keyboard keyboard,
                       FieldValidator validator, AppForm *form)
{
    auto *field = new DrawerTextField(hint, keyboard, std::move(validator), 1);
    field->setObjectName(name);
    field->setText(value());
    QObject::connect(field, &DrawerTextField::textChanged, field, [&value](const QString &text) { value.set(text); });
    value.watch(field, [field](const QString &text) {
        if (field->text() != text)
            field->setText(text);
    });
    form->addField(field);
    return field;
}

FieldValidator requiredText(QString message)
{
    return [message](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return message;
        return std::nullopt;
    };
}

std::optional<QString> optionalEmail(const QString &text)
{
    static const QRegularExpression pattern(u"^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"_s);
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && !pattern.match(trimmed).hasMatch())
        return u"Enter a valid email"_s;
    return std::nullopt;
}

} // namespace company_form_desktop

using namespace company_form_desktop;

AddNewCompanyScreenDesktop::AddNewCompanyScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AddNewCompanyScreenDesktop"_s);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(ground);

    platform::Locator &locator = platform::Locator::instance();
    m_ctrl = &AddCompanyController::findOrPut();
    AddContactController::findOrPut();
    m_countryCtrl = &locator.findOrPut<CountryController>([] { return std::make_unique<CountryController>(); });
    if (m_countryCtrl->countries.isEmpty() && !m_countryCtrl->isLoading())
        m_countryCtrl->loadCountries();
    m_home = &HomeController::ensureRegistered();
    if (m_home->allContacts.isEmpty() && !m_home->isAllContactsLoading())
        m_home->getContactData();
    m_ctrl->resetForm();
    // The dial code shown is the one sent: without one the field shows and
    // keeps India's.
    if (m_ctrl->countryCode().value_or(QString()).isEmpty())
        m_ctrl->countryCode.set(u"91"_s);

    m_form = new AppForm(this, AutovalidateMode::Disabled);
    QPointer<AppForm> form(m_form);
    m_ctrl->formValidator = [form] { return form && form->validate(); };
    QPointer<AddNewCompanyScreenDesktop> self(this);
    m_ctrl->closeAfterSave = [self] {
        if (self)
            self->close();
    };

    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 16, 24, 16);
    auto *title = new QLabel(u"Add New Company"_s, header);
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

    auto *card = new CardSurface;
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(28, 24, 28, 28);
    cardColumn->setSpacing(24);
    cardColumn->addWidget(buildBasicSection());
    cardColumn->addWidget(buildSocialSection());
    cardColumn->addWidget(buildAssociateSection());
    cardColumn->addStretch();

    auto *scrollContent = new PageGround;
    auto *scrollColumn = new QVBoxLayout(scrollContent);
    scrollColumn->setContentsMargins(24, 0, 24, 24);
    scrollColumn->addWidget(card);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(scrollContent);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header);
    page->addWidget(scroll, 1);

    m_ctrl->isLoading.watch(this, [this] {
        m_save->setBusy(m_ctrl->isLoading());
        m_save->setEnabled(!m_ctrl->isLoading());
    });
    m_countryCtrl->countries.watch(this, [this] { refreshCountries(); });
    m_ctrl->selectedCountry.watch(this, [this] {
        if (m_country && m_country->value() != m_ctrl->selectedCountry())
            refreshCountries();
    });
    m_home->allContacts.watch(this, [this] { refreshContacts(); });
    m_home->isAllContactsLoading.watch(this, [this] { refreshContacts(); });
    AddContactController::findOrPut().selectedContactNames.watch(this, [this] { refreshContacts(); });
    refreshContacts();
}

AddNewCompanyScreenDesktop::~AddNewCompanyScreenDesktop()
{
    if (m_ctrl && platform::Locator::instance().tryFind<AddCompanyController>() == m_ctrl) {
        m_ctrl->closeAfterSave = {};
        m_ctrl->formValidator = {};
    }
}

QWidget *AddNewCompanyScreenDesktop::buildBasicSection()
{
    AddCompanyController &c = *m_ctrl;
    Section s = section(u"Basic Information"_s);
    place(s, 0, 0, u"Company Name"_s, true,
          input(u"companyName"_s, u"eg: Acme Corporation"_s, c.companyNameController, Keyboard::Text,
                requiredText(u"Company name is required"_s), m_form));
    place(s, 0, 1, u"Contact Person"_s, true,
          input(u"contactPerson"_s, u"eg: John Doe"_s, c.contactPersonController, Keyboard::Name,
                requiredText(u"Contact person is required"_s), m_form));
    place(s, 1, 0, u"Employees"_s, false,
          input(u"employees"_s, u"eg: 100"_s, c.employeesController, Keyboard::Number, {}, m_form));
    place(s, 1, 1, u"Website"_s, false,
          input(u"website"_s, u"eg: www.acme.com"_s, c.websiteController, Keyboard::Url, {}, m_form));
    place(s, 2, 0, u"Annual Revenue"_s, false,
          input(u"annualRevenue"_s, u"eg: 500000"_s, c.annualRevenueController, Keyboard::Number, {}, m_form));
    place(s, 2, 1, u"Industry"_s, false,
          input(u"industry"_s, u"eg: Automobile"_s, c.industryController, Keyboard::Text, {}, m_form));
    place(s, 3, 0, u"Technology"_s, false,
          input(u"technology"_s, u"eg: React, Node.js"_s, c.technologyController, Keyboard::Text, {}, m_form));
    m_countrySlot = new QWidget(s.widget);
    m_countrySlot->setLayout(new QVBoxLayout);
    m_countrySlot->layout()->setContentsMargins(0, 0, 0, 0);
    place(s, 3, 1, u"Country"_s, false, m_countrySlot);
    place(s, 4, 0, u"Email"_s, false,
          input(u"email"_s, u"eg: contact@acme.com"_s, c.emailController, Keyboard::Email, optionalEmail, m_form));

    auto *phone = new PhoneNumberField(u"+"_s + c.countryCode().value_or(QString()), u"Phone Number"_s, s.widget);
    phone->setObjectName(u"phone"_s);
    phone->setNumber(c.phoneController());
    phone->setOnDialCodeChanged([&c](const QString &code) { c.countryCode.set(QString(code).remove(u'+').trimmed()); });
    connect(phone, &PhoneNumberField::numberChanged, this, [&c](const QString &text) { c.phoneController.set(text); });
    c.phoneController.watch(phone, [phone](const QString &text) {
        if (phone->number() != text)
            phone->setNumber(text);
    });
    m_form->addField(phone);
    place(s, 4, 1, u"Phone"_s, false, phone);
    refreshCountries();
    return s.widget;
}

QWidget *AddNewCompanyScreenDesktop::buildSocialSection()
{
    AddCompanyController &c = *m_ctrl;
    Section s = section(u"Social Media"_s);
    place(s, 0, 0, u"LinkedIn"_s, false,
          input(u"linkedin"_s, u"eg: linkedin.com/company/acme"_s, c.linkedinController, Keyboard::Url, {}, m_form));
    place(s, 0, 1, u"Facebook"_s, false,
          input(u"facebook"_s, u"eg: facebook.com/acme"_s, c.facebookController, Keyboard::Url, {}, m_form));
    place(s, 1, 0, u"Twitter"_s, false,
          input(u"twitter"_s, u"eg: twitter.com/acme"_s, c.twitterController, Keyboard::Url, {}, m_form), 2);
    return s.widget;
}

QWidget *AddNewCompanyScreenDesktop::buildAssociateSection()
{
    Section s = section(u"Associate company with"_s);
    auto *box = new QWidget(s.widget);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_chips = new QWidget(box);
    m_chipFlow = new FlowLayout(m_chips, 8, 8);
    m_chipFlow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chips);
    m_contacts = new SearchableDropdownField<QString>(box);
    m_contacts->setObjectName(u"contacts"_s);
    m_contacts->setSearchHint(u"Search"_s);
    m_contacts->setBoxHeight(44);
    m_contacts->setOnChanged([](const QString &name) {
        AddContactController &contacts = AddContactController::findOrPut();
        QStringList names = contacts.selectedContactNames.values();
        if (!names.contains(name)) {
            names.append(name);
            contacts.setSelectedContactNames(names);
        }
    });
    column->addWidget(m_contacts);
    place(s, 0, 0, u"Select contacts"_s, false, box, 2);
    return s.widget;
}

void AddNewCompanyScreenDesktop::refreshCountries()
{
    const QList<QString> names = m_countryCtrl ? m_countryCtrl->countries() : QList<QString>();
    const std::optional<QString> picked = m_ctrl->selectedCountry();
    delete m_country;
    AddCompanyController *ctrl = m_ctrl;
    m_country = new SearchableDropdownFormField<QString>(
        u"eg: USA"_s, {}, [ctrl](const QString &name) { ctrl->selectedCountry.set(name); }, names,
        picked && names.contains(*picked) ? picked : std::nullopt, {}, m_countrySlot);
    m_country->setObjectName(u"country"_s);
    m_countrySlot->layout()->addWidget(m_country);
}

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
    if (!m_contacts)
        return;
    const bool anyLoaded = m_home && !m_home->allContacts.isEmpty();
    const bool loading = m_home && m_home->isAllContactsLoading();
    m_contacts->setHint(loading && !anyLoaded ? u"Loading contacts…"_s : u"Search contacts"_s);
    m_contacts->setItems(offeredContactNames());
    m_contacts->setValue(std::nullopt);

    qDeleteAll(m_chips->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    const QStringList picked = AddContactController::findOrPut().selectedContactNames.values();
    for (const QString &name : picked) {
        // The removal rebuilds the chips, so it waits until the chip's own
        // click has ended.
        auto *chip = new AppFilterChip(name, [this, name] {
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
    m_chips->setVisible(!picked.isEmpty());
}

void AddNewCompanyScreenDesktop::save()
{
    [[maybe_unused]] auto saving = m_ctrl->validateAndSaveAddCompany(this);
}

void AddNewCompanyScreenDesktop::close()
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>(); nav && nav->canPop()) {
        nav->pop();
        return;
    }
    if (auto *router = platform::Router::instance())
        router->back();
}
