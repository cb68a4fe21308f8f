#include "app/contact_screens/add_new_contact_screen_desktop.h"

#include "app/contact_screens/small_form_parts.h"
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

using Keyboard = DrawerTextField::KeyboardType;
const QString kIndiaCode = u"91"_s;

QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setFont(widget_style::uiFont(16, 600));
    title->setStyleSheet(u"color:#1B1B1B;"_s);
    return title;
}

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

DrawerTextField *boundField(const QString &name, const QString &hint, platform::Rx<QString> &value,
                            Keyboard keyboard, FieldValidator validator, AppForm *form, QWidget *parent)
{
    auto *field = new DrawerTextField(hint, keyboard, std::move(validator), 1, parent);
    field->setObjectName(name);
    field->setText(value());
    QObject::connect(field, &DrawerTextField::textChanged, field, [&value](const QString &text) { value.set(text); });
    form->addField(field);
    return field;
}

// A phone field bound to its number and dial code. The code shown is the
// code sent: a field without a stored code shows and keeps India's.
PhoneNumberField *phoneField(const QString &name, platform::Rx<QString> &number,
                             platform::Rx<std::optional<QString>> &dialCode, FieldValidator validator, AppForm *form,
                             QWidget *parent)
{
    if (dialCode().value_or(QString()).trimmed().isEmpty())
        dialCode.set(kIndiaCode);
    auto *field = new PhoneNumberField(u"+"_s + *dialCode(), u"Phone Number"_s, parent);
    field->setObjectName(name);
    field->setNumber(number());
    if (validator)
        field->setValidator(std::move(validator));
    field->setOnDialCodeChanged([&dialCode](const QString &code) { dialCode.set(QString(code).remove(u'+').trimmed()); });
    QObject::connect(field, &PhoneNumberField::numberChanged, field, [&number](const QString &text) { number.set(text); });
    form->addField(field);
    return field;
}

std::optional<QString> corporatePhoneCheck(const QString &text)
{
    if (text.trimmed().size() < 6)
        return u"Enter a valid phone"_s;
    return std::nullopt;
}

} // namespace

AddNewContactScreenDesktop::AddNewContactScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AddNewContactScreenDesktop"_s);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(ground);

    platform::Locator &locator = platform::Locator::instance();
    m_ctrl = &AddContactController::findOrPut();
    m_ctrl->resetForm();
    m_countryCtrl = &locator.findOrPut<CountryController>([] { return std::make_unique<CountryController>(); });
    if (m_countryCtrl->countries.isEmpty() && !m_countryCtrl->isLoading())
        m_countryCtrl->loadCountries();
    if (m_ctrl->departmentOptions.isEmpty())
        m_ctrl->getDepartmentDrop();

    m_form = new AppForm(this, AutovalidateMode::Disabled);
    QPointer<AppForm> form(m_form);
    m_ctrl->formValidator = [form] { return form && form->validate(); };
    QPointer<AddNewContactScreenDesktop> self(this);
    m_ctrl->closeAfterSave = [self] {
        if (self)
            self->close();
    };

    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 16, 24, 16);
    auto *title = new QLabel(u"Add New Contact"_s, header);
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
    cardColumn->setSpacing(16);
    cardColumn->addWidget(buildContactSection());
    cardColumn->addSpacing(8);
    cardColumn->addWidget(buildSocialSection());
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

    m_ctrl->isSaving.watch(this, [this] {
        m_save->setBusy(m_ctrl->isSaving());
        m_save->setEnabled(!m_ctrl->isSaving());
    });
    m_countryCtrl->countries.watch(this, [this] { refreshCountries(); });
    m_ctrl->selectedCountry.watch(this, [this] {
        if (m_country && m_country->value() != m_ctrl->selectedCountry())
            refreshCountries();
    });
    m_ctrl->departmentOptions.watch(this, [this] { refreshDepartments(); });
}

AddNewContactScreenDesktop::~AddNewContactScreenDesktop()
{
    if (m_ctrl && platform::Locator::instance().tryFind<AddContactController>() == m_ctrl) {
        m_ctrl->closeAfterSave = {};
        m_ctrl->formValidator = {};
    }
}

QWidget *AddNewContactScreenDesktop::buildContactSection()
{
    AddContactController &c = *m_ctrl;
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(sectionTitle(u"Contact Information"_s, section));
    QGridLayout *grid = pairGrid();
    const auto add = [&](int row, int col, const QString &caption, bool required, QWidget *field, int span = 1) {
        grid->addWidget(labelled(caption, required, field, section), row, col, 1, span);
    };
    using small_form::required;
    add(0, 0, u"First Name"_s, true,
        boundField(u"firstName"_s, u"eg: John"_s, c.nameController, Keyboard::Name,
                   required(u"First name is required"_s), m_form, section));
    add(0, 1, u"Last Name"_s, true,
        boundField(u"lastName"_s, u"eg: Doe"_s, c.lastNameController, Keyboard::Name,
                   required(u"Last name is required"_s), m_form, section));
    add(1, 0, u"Title"_s, false, boundField(u"title"_s, u"eg: CTO"_s, c.titleController, Keyboard::Text, {}, m_form, section));
    add(1, 1, u"Seniority"_s, false,
        boundField(u"seniority"_s, u"eg: C suite"_s, c.seniorityController, Keyboard::Text, {}, m_form, section));
    m_departmentSlot = new QWidget(section);
    m_departmentSlot->setLayout(new QVBoxLayout);
    m_departmentSlot->layout()->setContentsMargins(0, 0, 0, 0);
    add(2, 0, u"Departments"_s, false, m_departmentSlot);
    m_countrySlot = new QWidget(section);
    m_countrySlot->setLayout(new QVBoxLayout);
    m_countrySlot->layout()->setContentsMargins(0, 0, 0, 0);
    add(2, 1, u"Country"_s, true, m_countrySlot);
    add(3, 0, u"Email"_s, true,
        boundField(u"email"_s, u"eg: john.doe@example.com"_s, c.emailController, Keyboard::Email,
                   &LeadFormPicks::validateDesktopEmail, m_form, section));
    add(3, 1, u"Corporate Phone"_s, true,
        phoneField(u"corporatePhone"_s, c.phoneController, c.phoneDialCode, corporatePhoneCheck, m_form, section));
    add(4, 0, u"Mobile Phone"_s, false,
        phoneField(u"mobilePhone"_s, c.mobilePhoneController, c.mobileDialCode, {}, m_form, section));
    add(4, 1, u"Other Phone"_s, false,
        phoneField(u"otherPhone"_s, c.otherPhoneController, c.otherPhoneDialCode, {}, m_form, section));
    add(5, 0, u"Work Direct Phone"_s, false,
        phoneField(u"workDirectPhone"_s, c.workDirectPhoneController, c.workDirectDialCode, {}, m_form, section), 2);
    add(6, 0, u"Product Tags"_s, false,
        boundField(u"productTags"_s, u"Select existing tag or type to create new..."_s, c.keywordsController,
                   Keyboard::Text, {}, m_form, section),
        2);
    column->addLayout(grid);
    refreshDepartments();
    refreshCountries();
    return section;
}

QWidget *AddNewContactScreenDesktop::buildSocialSection()
{
    AddContactController &c = *m_ctrl;
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(sectionTitle(u"Social Media"_s, section));
    const auto link = [&](const QString &name, const QString &caption, const QString &hint, platform::Rx<QString> &value) {
        column->addWidget(labelled(caption, false, boundField(name, hint, value, Keyboard::Url, {}, m_form, section), section));
    };
    link(u"linkedin"_s, u"LinkedIn"_s, u"eg: https://www.linkedin.com/in/johndoe"_s, c.linkedinController);
    link(u"facebook"_s, u"Facebook"_s, u"eg: https://www.facebook.com/johndoe"_s, c.facebookController);
    link(u"twitter"_s, u"Twitter"_s, u"eg: https://x.com/johndoe"_s, c.twitterController);
    return section;
}

void AddNewContactScreenDesktop::refreshCountries()
{
    const QList<QString> names = m_countryCtrl ? m_countryCtrl->countries() : QList<QString>();
    const std::optional<QString> picked = m_ctrl->selectedCountry();
    delete m_country;
    AddContactController *ctrl = m_ctrl;
    m_country = new SearchableDropdownFormField<QString>(
        u"Eg. India"_s, {}, [ctrl](const QString &name) { ctrl->selectedCountry.set(name); }, names,
        picked && names.contains(*picked) ? picked : std::nullopt,
        [](const std::optional<QString> &value) -> std::optional<QString> {
            if (!value || value->isEmpty())
                return u"Country is required"_s;
            return std::nullopt;
        },
        m_countrySlot);
    m_country->setObjectName(u"country"_s);
    m_countrySlot->layout()->addWidget(m_country);
    m_form->addField(m_country);
}

void AddNewContactScreenDesktop::refreshDepartments()
{
    const QList<QString> options = m_ctrl->departmentOptions.values();
    const QString chosen = m_ctrl->departmentsController().trimmed();
    delete m_department;
    AddContactController *ctrl = m_ctrl;
    m_department = new SearchableDropdownFormField<QString>(
        u"eg: Engineering & Technical"_s, {}, [ctrl](const QString &name) { ctrl->departmentsController.set(name); },
        options, options.contains(chosen) ? std::optional<QString>(chosen) : std::nullopt, {}, m_departmentSlot);
    m_department->setObjectName(u"departments"_s);
    m_departmentSlot->layout()->addWidget(m_department);
}

void AddNewContactScreenDesktop::save()
{
    [[maybe_unused]] auto saving = m_ctrl->validateAndSaveAddContact(this);
}

void AddNewContactScreenDesktop::close()
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>(); nav && nav->canPop()) {
        nav->pop();
        return;
    }
    if (auto *router = platform::Router::instance())
        router->back();
}
