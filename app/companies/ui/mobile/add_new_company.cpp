/*
 * Builds a form page as four cards whose inputs are bound to observable values of
 * AddCompanyController, so typed or picked data lands there and prefilled data shows in the
 * inputs. The constructor keeps a fixed order: controllers are looked up, prefill chooses the
 * starting data, the AppForm is made, then the build methods attach fields and validators to it.
 * For saving, the controller gets a callback that runs the form's validation. The names of
 * associated contacts live in AddContactController instead, and that one list drives both the
 * picker's text and the chips. Several validators apply only while a company is being added.
 */
#include "app/companies/ui/mobile/add_new_company.h"

#include "app/ui_kit/forms/page_frame.h"
#include "app/companies/add_company_controller.h"
#include "app/companies/companies_controller.h"
#include "app/core/user_messages.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/contacts/add_contact_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/add/lead_form_picks.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/locator/locator.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Keyboard = AppTextField::KeyboardType;
using small_form::addLabelled;
using small_form::boundText;

namespace company_form_small {

// Accepts a variant only when it already holds one of four integer types, so no text or
// floating-point value is converted on the way. A QVariant of 42 gives 42, while the string "42",
// a double 42.0 and a missing argument all give nullopt.
std::optional<qint64> integerArgument(const QVariant &value)
{
    const int type = value.typeId();
    if (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::UInt
        && type != QMetaType::ULongLong)
        return std::nullopt;
    return value.toLongLong();
}

// The whole text is one e-mail address: a dotted or quoted local part, "@",
// then a bracketed IPv4 address or dotted labels ending in two letters or more.
bool isEmailAddress(const QString &text)
{
    static const QRegularExpression pattern(
        uR"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"_s);
    return pattern.match(text).hasMatch();
}

bool isHttps(const QString &value) { return value.trimmed().toLower().startsWith(u"https://"); }

QVBoxLayout *sectionColumn(QWidget *section)
{
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(12, 0, 12, 12);
    column->setSpacing(6);
    return column;
}

} // namespace company_form_small

using namespace company_form_small;

AddNewCompany::AddNewCompany(const QVariantMap &args, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AddNewCompany"_s);
    platform::Locator &locator = platform::Locator::instance();
    // The controllers come from findOrPut and are not children of this page, so they can already
    // hold values when it opens. That is why some of their state is reset below before the inputs
    // are built.
    m_ctrl = &AddCompanyController::findOrPut();
    m_countryCtrl = &locator.findOrPut<CountryController>([] { return std::make_unique<CountryController>(); });
    m_countryCtrl->ensureCountries();
    m_contacts = &AddContactController::findOrPut();
    // Names picked for an earlier form are not this company's.
    m_contacts->setSelectedContactNames({});
    m_fromContactProfile = args.value(u"fromContactProfile"_s).toBool();
    // Has to run after m_fromContactProfile is set, which it reads, and before the title is
    // chosen, because isEditMode looks at the controller's editing id. The title is fixed from
    // here on, while the validators ask isEditMode again each time.
    prefill(args);
    m_title = isEditMode() ? u"Edit Company"_s : u"Add New Company"_s;

    // Made before the sections, since their build methods hand m_form to every validated field.
    m_form = new AppForm(this, AutovalidateMode::Disabled);
    QPointer<AppForm> form(m_form);
    // The controller keeps this callback, so it holds a QPointer and not the page. Once the form
    // is destroyed the callback answers false, which reads as a form that did not validate.
    m_ctrl->formValidator = [form] { return form && form->validate(); };
    m_ctrl->closeAfterSave = {};

    m_save = new small_form::SaveAction([this] { save(); });
    m_ctrl->isLoading.watch(m_save, [this] { m_save->setBusy(m_ctrl->isLoading()); });
    // Set once by hand as well, so that the button also shows a load that was already running when
    // the page opened.
    m_save->setBusy(m_ctrl->isLoading());
    CustomAppBar::Params bar;
    bar.title = m_title;
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.actions = {m_save};
    auto *appBar = new CustomAppBar(bar, this);

    auto *content = new PageGround;
    QVBoxLayout *column = small_form::cardColumn(content);
    column->addWidget(new SectionCard(u"Basic Information"_s, buildBasicSection(), u"Step 1"_s));
    column->addWidget(new SectionCard(u"Company Details"_s, buildDetailsSection(), u"Step 2"_s));
    column->addWidget(new SectionCard(u"Social Media Details"_s, buildSocialSection(), u"Step 3"_s));
    column->addWidget(new SectionCard(u"Associate contact with"_s, buildAssociateSection(), u"Step 4"_s));
    column->addStretch();
    QScrollArea *scroll = verticalScroll(content);

    topOverBody(this, appBar, scroll);
}

bool AddNewCompany::isEditMode() const
{
    // Either condition is enough. An editing id of 0 or below counts as adding, as does having
    // none, unless the page was opened with fromContactProfile.
    return m_fromContactProfile || (m_ctrl->editingCompanyId && *m_ctrl->editingCompanyId > 0);
}

void AddNewCompany::prefill(const QVariantMap &args)
{
    const QVariant initial = args.value(u"initial"_s);
    // "initial" wins over "id": when it is present the method returns without looking at the id.
    // It may arrive as a QJsonObject or as a variant map, and both are brought to one JSON form
    // for the controller.
    if (initial.isValid()) {
        const QJsonObject object = initial.typeId() == QMetaType::QJsonObject ? initial.toJsonObject()
                                                                               : QJsonObject::fromVariantMap(initial.toMap());
        m_ctrl->prefillFromInitial(object);
        return;
    }
    const std::optional<qint64> id = integerArgument(args.value(u"id"_s));
    // Without an integer id there is nothing to load, and a controller that already reports itself
    // prefilled keeps its values instead of having them replaced.
    if (!id || m_ctrl->isPrefilled)
        return;
    // The loaded list answers at once and saves a fetch. An opener that sets fromContactProfile
    // skips it, so that the company is always read by id.
    if (!m_fromContactProfile) {
        if (const std::optional<CompanyData> row = CompaniesController::findOrPut().getCompanyById(*id)) {
            m_ctrl->prefillFromModel(*row);
            return;
        }
    }
    // Not in the loaded list (or asked for by id): read it. Its id is the
    // one edited whatever the answer.
    [[maybe_unused]] auto fetching = m_ctrl->fetchAndPrefillCompanyById(*id);
}

QWidget *AddNewCompany::buildBasicSection()
{
    AddCompanyController &c = *m_ctrl;
    auto *section = new QWidget;
    QVBoxLayout *column = sectionColumn(section);
    QPointer<AddNewCompany> self(this);
    // Asked at each validation, not once, because the controller's editing id can change after the
    // fields are built. The guarded pointer makes it answer false when the page is gone, and the
    // add-only checks then pass.
    const auto inAddMode = [self] { return self && !self->isEditMode(); };

    addLabelled(column, u"Company Name"_s,
                boundText(u"companyName"_s, u"Please enter company name"_s, c.companyNameController, Keyboard::Text,
                          small_form::required(u"Please enter company name"_s), m_form, section),
                section);
    // The domain may be left blank in edit mode, so an existing company without one can still be
    // saved. The company name above is required in both modes.
    AppTextField *domain = boundText(u"domain"_s, u"Please enter company domain"_s, c.websiteController, Keyboard::Url,
                                     [inAddMode](const QString &text) -> std::optional<QString> {
                                         if (inAddMode() && text.trimmed().isEmpty())
                                             return u"Please enter company domain"_s;
                                         return std::nullopt;
                                     },
                                     m_form, section);
    domain->setPrefixText(u"https://"_s);
    addLabelled(column, u"Company Domain"_s, domain, section);
    addLabelled(column, u"Company Email"_s,
                boundText(u"email"_s, u"eg: info@company.com"_s, c.emailController, Keyboard::Email,
                          [inAddMode](const QString &text) -> std::optional<QString> {
                              if (!inAddMode())
                                  return std::nullopt;
                              if (text.trimmed().isEmpty())
                                  return u"Please enter your email"_s;
                              // The order decides which message is shown: a blank text is reported
                              // as missing before its shape is tested. The trim matches the blank
                              // test, so spaces around a good address are not an error.
                              if (!isEmailAddress(text.trimmed()))
                                  return u"Please enter a valid email"_s;
                              return std::nullopt;
                          },
                          m_form, section),
                section);

    m_phone = new CountryCodePickerField(c.countryCode, c.phoneCountry, section);
    m_phone->setObjectName(u"phone"_s);
    m_phone->setHint(u"eg: 1234567890"_s);
    AddCompanyController *ctrl = m_ctrl;
    // Checks run from the most basic to the most specific, and the first that fails gives the
    // message. The country code is read from the controller, not from the text, so a number typed
    // without a chosen code is stopped before its length is counted.
    m_phone->setValidator([inAddMode, ctrl](const QString &text) -> std::optional<QString> {
        if (!inAddMode())
            return std::nullopt;
        static const QRegularExpression nonDigit(u"\\D"_s);
        if (text.trimmed().isEmpty())
            return u"Please enter phone number"_s;
        if (ctrl->countryCode().value_or(QString()).trimmed().isEmpty())
            return u"Please select country code"_s;
        // Only digits count, and they are stripped from a copy so the typed text keeps its
        // punctuation. "(123) 456-7890" leaves 1234567890, ten digits, and passes; "1 123 456
        // 7890" leaves eleven and is refused.
        if (QString(text).remove(nonDigit).size() != 10)
            return u"Enter a valid phone number"_s;
        return std::nullopt;
    });
    // Shows a number that prefill has already put in the controller; later changes arrive through
    // the watcher below.
    m_phone->setText(c.phoneController());
    connect(m_phone, &CountryCodeFieldBase::countryPicked, this, [ctrl] { ctrl->markPhoneCodePicked(); });
    connect(m_phone->phoneInput(), &AppTextField::textEdited, this,
            [&c](const QString &text) { c.phoneController.set(text); });
    // The other half of a two-way binding: edits go from the input to the controller, and this
    // brings controller changes back. The comparison ends the loop, since after a keystroke both
    // texts are already equal and the input is not written again while the user types.
    c.phoneController.watch(m_phone, [this](const QString &text) {
        if (m_phone->text() != text)
            m_phone->setText(text);
    });
    // This field is built by hand and not through boundText, which is given the form, so it has to
    // be added for its validator to take part in the form's validation.
    m_form->addField(m_phone);
    addLabelled(column, u"Company Phone"_s, m_phone, section);

    m_country = new CustomPickerField(std::nullopt, u"Select Country"_s, std::nullopt, [this] { pickCountry(); }, section);
    m_country->setObjectName(u"country"_s);
    const auto showCountry = [this] {
        const std::optional<QString> country = m_ctrl->selectedCountry();
        // An empty country string is treated like no choice, so the picker falls back to having no
        // value instead of holding a blank one.
        m_country->setValue(country && !country->isEmpty() ? country : std::nullopt);
    };
    c.selectedCountry.watch(m_country, showCountry);
    showCountry();
    addLabelled(column, u"Country"_s, m_country, section);
    return section;
}

QWidget *AddNewCompany::buildDetailsSection()
{
    AddCompanyController &c = *m_ctrl;
    auto *section = new QWidget;
    QVBoxLayout *column = sectionColumn(section);
    addLabelled(column, u"Contact Person"_s,
                boundText(u"contactPerson"_s, u"eg: John Doe"_s, c.contactPersonController, Keyboard::Name, {}, m_form,
                          section),
                section);
    addLabelled(column, u"Annual Revenue"_s,
                boundText(u"annualRevenue"_s, u"$56,659,864"_s, c.annualRevenueController, Keyboard::Phone, {}, m_form,
                          section),
                section);
    // Optional, but checked in both modes once something is entered. "IT" passes, "A" is too
    // short, and "R&D" is long enough but refused because "&" is not in the allowed set. The trim
    // comes first, so "A " still counts as one character.
    addLabelled(column, u"Industry"_s,
                boundText(u"industry"_s, u"Industry"_s, c.industryController, Keyboard::Text,
                          [](const QString &text) -> std::optional<QString> {
                              static const QRegularExpression allowed(u"^[a-zA-Z\\s.,/-]+$"_s);
                              const QString value = text.trimmed();
                              if (value.isEmpty())
                                  return std::nullopt;
                              if (value.size() < 2)
                                  return u"Industry must be at least 2 characters"_s;
                              if (!allowed.match(value).hasMatch())
                                  return u"Industry may contain letters, spaces, and . , / -"_s;
                              return std::nullopt;
                          },
                          m_form, section),
                section);
    addLabelled(column, u"Technology"_s,
                boundText(u"technology"_s, u"eg: IOT"_s, c.technologyController, Keyboard::Text, {}, m_form, section),
                section);
    return section;
}

QWidget *AddNewCompany::buildSocialSection()
{
    AddCompanyController &c = *m_ctrl;
    auto *section = new QWidget;
    QVBoxLayout *column = sectionColumn(section);
    QPointer<AddNewCompany> self(this);
    // One validator shared by the three link fields. A blank link is accepted, and in edit mode no
    // link is checked, so a stored address in another form does not block saving.
    const FieldValidator httpsCheck = [self](const QString &text) -> std::optional<QString> {
        if (self && !self->isEditMode() && !text.trimmed().isEmpty() && !isHttps(text))
            return u"URL must start with https://"_s;
        return std::nullopt;
    };
    // Captures by reference because it is only called within this method. The validator given to
    // the fields outlives the call and therefore captures the guarded pointer by value.
    const auto link = [&](const QString &name, const QString &label, const QString &hint, platform::RxString &value) {
        AppTextField *field = boundText(name, hint, value, Keyboard::Url, httpsCheck, m_form, section);
        field->setPrefixText(u"https://"_s);
        addLabelled(column, label, field, section);
    };
    link(u"linkedin"_s, u"LinkedIn"_s, u"LinkedIn"_s, c.linkedinController);
    link(u"facebook"_s, u"Facebook"_s, u"facebook.com/yourcompany"_s, c.facebookController);
    link(u"twitter"_s, u"Twitter/X"_s, u"x.com/yourcompany"_s, c.twitterController);
    return section;
}

QWidget *AddNewCompany::buildAssociateSection()
{
    auto *section = new QWidget;
    QVBoxLayout *column = sectionColumn(section);
    column->setSpacing(8);
    m_chips = new QWidget(section);
    m_chipFlow = new FlowLayout(m_chips, 8, 8);
    m_chipFlow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chips);
    m_contactPicker = new CustomPickerField(std::nullopt, u"Select contacts to associate"_s, std::nullopt,
                                            [this] { pickContacts(); }, section);
    m_contactPicker->setObjectName(u"contacts"_s);
    column->addWidget(m_contactPicker);
    // Registered after the chip area, its layout and the picker exist, because refreshContactChips
    // uses all three. The direct call that follows draws the current state.
    m_contacts->selectedContactNames.watch(m_chips, [this] { refreshContactChips(); });
    refreshContactChips();
    return section;
}

void AddNewCompany::refreshContactChips()
{
    const QStringList names = m_contacts->selectedContactNames.values();
    m_contactPicker->setValue(names.isEmpty() ? std::nullopt : std::optional<QString>(names.join(u", "_s)));
    // Only direct children are deleted, since each chip takes its own child widgets with it; a
    // recursive search would delete those twice. The chips are rebuilt from the whole list at
    // every change.
    qDeleteAll(m_chips->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    for (const QString &name : names) {
        auto *chip = new AppFilterChip(name, [this, name] {
            // Removal waits for the next turn of the event loop. Changing the names runs
            // refreshContactChips, which deletes this very chip, and doing that inside its own
            // callback would destroy the chip while it is still running. With the page as context,
            // the call is dropped if the page goes first.
            QTimer::singleShot(0, this, [this, name] {
                QStringList kept = m_contacts->selectedContactNames.values();
                // Drops every entry equal to the name, so a name listed twice disappears with one
                // tap: "Ann, Bob, Ann" becomes "Bob".
                kept.removeAll(name);
                m_contacts->setSelectedContactNames(kept);
            });
        }, m_chips);
        chip->setObjectName(u"contactChip"_s);
        m_chipFlow->addWidget(chip);
    }
    m_chips->setVisible(!names.isEmpty());
}

void AddNewCompany::save()
{
    // The task is not awaited. A QCoro task starts at once and keeps running after its handle is
    // destroyed, so the result is left to the controller.
    [[maybe_unused]] auto saving = m_ctrl->validateAndSaveAddCompany(this);
}

void AddNewCompany::pickCountry()
{
    AddCompanyController *ctrl = m_ctrl;
    // The callback captures the controller and not the page. Setting the value there also updates
    // the picker, through the watcher set up in buildBasicSection.
    LeadFormPicks::pickCountry(this, m_countryCtrl, u"Country"_s, [ctrl](const QString &name) {
        ctrl->selectedCountry.set(name);
    });
}

QCoro::Task<void> AddNewCompany::pickContacts()
{
    // The page can be closed while the sheet is open, so both the page and the contacts controller
    // are held by guarded pointers and tested again after the wait.
    QPointer<AddNewCompany> self(this);
    const QPointer<AddContactController> contacts(m_contacts);
    contacts->syncAvailableContactNamesFromHome();
    const QList<QString> available = contacts->availableContactNames.values();
    if (available.isEmpty()) {
        // Nothing to offer is a fact only once the home contacts loaded.
        if (const auto *home = platform::Locator::instance().tryFind<HomeController>()) {
            // The load error is tested before the loading state, so a known failure is reported
            // even if another load is running. Without a registered HomeController neither can be
            // told, and the plain "No contacts found" is shown.
            if (const std::optional<QString> failure = home->allContactsLoadError()) {
                UserMessages::show(failure->isEmpty() ? u"Failed to load contacts"_s : u"Failed to load contacts: "_s + *failure,
                                   MessageKind::Failed);
                co_return;
            }
            if (home->isAllContactsLoading()) {
                PlainSnackBar::show(this, u"Loading contacts..."_s);
                co_return;
            }
        }
        PlainSnackBar::show(this, u"No contacts found"_s);
        co_return;
    }
    CustomBottomSheet::MultiOptions<QString> sheet;
    QPointer<AddContactController> searcher(contacts);
    // A blank search gives back the full list captured when the sheet opened, without asking the
    // controller. After the wait only local values are used, none of the captures.
    sheet.onSearch = [searcher, available](QString text) -> QCoro::Task<QList<QString>> {
        if (text.trimmed().isEmpty() || !searcher)
            co_return available;
        auto searching = searcher->searchContacts(text);
        const LoadResult<QList<ContactData>> found = co_await searching;
        QList<QString> names;
        if (!found.ok()) {
            // Told, never shown as no contact of that name.
            customSnackBar(u"Failed to load items: "_s + found.failure(), ToastType::failed);
            co_return names;
        }
        for (const ContactData &contact : found.value()) {
            const QString name = contact.name.trimmed();
            // The sheet works with names alone, so contacts sharing a trimmed name become one
            // entry: "Ann" and " Ann " are offered once.
            if (!name.isEmpty() && !names.contains(name))
                names.append(name);
        }
        co_return names;
    };
    const auto label = [](const QString &name) { return name; };
    const std::optional<QList<QString>> picked = co_await CustomBottomSheet::showMulti<QString>(
        this, label, available, contacts->selectedContactNames.values(),
        u"Select Contacts"_s, sheet);
    // No value leaves the earlier selection as it was, whereas an empty list is a real answer and
    // clears it.
    if (self && contacts && picked)
        contacts->setSelectedContactNames(*picked);
}
