/*
 * Builds a scrolling form of four cards over values held by the controller, and fills it for
 * adding or editing. The constructor wires validation and saving, builds the sections and then
 * starts prefill, which takes the values from a passed row or waits for a contact to load. What
 * the user changes during that wait is noted by noteTyped and the early-pick flags, and
 * fillFromContact puts it back over the values that arrived. The department and company pickers
 * are coroutines, so they check that the page and controller still exist after each wait before
 * touching them.
 */
#include "app/contact_screens/add_contact_screen.h"

#include "app/ui_kit/forms/page_frame.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/contacts/add_contact_controller.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/home/controller/company_picker_source.h"
#include "app/lead_screens/add/lead_form_picks.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using Keyboard = AppTextField::KeyboardType;
using small_form::addLabelled;
using small_form::boundText;
using small_form::required;

namespace {

std::optional<QString> emailCheck(const QString &text)
{
    static const QRegularExpression pattern(u"^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"_s);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return u"Email is required"_s;
    if (!pattern.match(trimmed).hasMatch())
        return u"Enter a valid email address"_s;
    return std::nullopt;
}

// Counts digits only, so punctuation is free: "(123) 456-7890" leaves 10 digits and passes, while
// "+1 123 456 7890" leaves 11 and fails. The country code therefore belongs in the dial code
// picker, not in this text.
std::optional<QString> phoneCheck(const QString &text)
{
    static const QRegularExpression nonDigit(u"\\D"_s);
    if (text.trimmed().isEmpty())
        return u"Please enter phone number"_s;
    if (QString(text).remove(nonDigit).size() != 10)
        return u"Enter a valid phone number"_s;
    return std::nullopt;
}

// Converts by value and not by type, so the text "42" would give 42 here. prefill calls it only
// after titleFor has found an integer type.
std::optional<qint64> integerId(const QVariant &value)
{
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    if (!ok || !value.isValid())
        return std::nullopt;
    return id;
}

QVBoxLayout *sectionColumn(QWidget *section)
{
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(12, 0, 12, 12);
    column->setSpacing(6);
    return column;
}

} // namespace

// Tests the stored type, not whether the value converts: the integer 42 gives the edit title,
// while the text "42" or a missing id gives the add title. prefill compares against this exact
// wording to decide whether to load a contact, so the two must change together.
QString AddContactScreen::titleFor(const QVariantMap &args)
{
    const QVariant id = args.value(u"id"_s);
    const bool integer = id.typeId() == QMetaType::Int || id.typeId() == QMetaType::LongLong
        || id.typeId() == QMetaType::UInt || id.typeId() == QMetaType::ULongLong;
    return integer ? u"Edit Contact"_s : u"Add New Contact"_s;
}

AddContactScreen::AddContactScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_title(titleFor(args))
{
    setObjectName(u"AddContactScreen"_s);
    platform::Locator &locator = platform::Locator::instance();
    m_ctrl = &AddContactController::findOrPut();
    m_countryCtrl = &locator.findOrPut<CountryController>([] { return std::make_unique<CountryController>(); });
    m_countryCtrl->ensureCountries();
    m_form = new AppForm(this, AutovalidateMode::Disabled);
    QPointer<AppForm> form(m_form);
    AddContactController *ctrl = m_ctrl;
    // The validator is stored in the controller and can be called after the page has gone, hence
    // the guarded form pointer; without a form it answers false.
    m_ctrl->formValidator = [form, ctrl] {
        // The form is validated first and on its own, so its fields get checked even when the
        // department is empty. The department is a picker outside m_form and has to be tested
        // separately.
        const bool fieldsValid = form && form->validate();
        return fieldsValid && !ctrl->departmentsController().trimmed().isEmpty();
    };
    m_ctrl->closeAfterSave = {};

    m_save = new small_form::SaveAction([this] { save(); });
    m_ctrl->isSaving.watch(m_save, [this] { m_save->setBusy(m_ctrl->isSaving()); });
    CustomAppBar::Params bar;
    bar.title = m_title;
    bar.showBackButton = true;
    bar.actions = {m_save};
    auto *appBar = new CustomAppBar(bar, this);

    auto *content = new PageGround;
    QVBoxLayout *column = small_form::cardColumn(content);
    column->addWidget(new SectionCard(u"Basic Information"_s, buildBasicSection(), u"Step 1"_s));
    column->addWidget(new SectionCard(u"Company Details"_s, buildCompanySection(), u"Step 2"_s));
    column->addWidget(new SectionCard(u"Social Media Details"_s, buildSocialSection(), u"Step 3"_s));
    column->addWidget(new SectionCard(u"Associate company with"_s, buildAssociateSection(), u"Step 4"_s));
    column->addStretch();
    QScrollArea *scroll = verticalScroll(content);

    topOverBody(this, appBar, scroll);
    // Comes last because prefill runs at once up to its first wait, and a contact that is already
    // loaded fills the form before this call returns. The fields and their watchers must exist by
    // then.
    prefill(args);
}

QWidget *AddContactScreen::buildBasicSection()
{
    AddContactController &c = *m_ctrl;
    auto *section = new QWidget;
    QVBoxLayout *column = sectionColumn(section);
    addLabelled(column, u"Contact name *"_s,
                tracked(boundText(u"name"_s, u"eg: John Doe"_s, c.nameController, Keyboard::Name,
                          required(u"Please enter name"_s), m_form, section),
                        c.nameController),
                section);
    addLabelled(column, u"Email *"_s,
                tracked(boundText(u"email"_s, u"eg: john.doe@example.com"_s, c.emailController, Keyboard::Email, emailCheck,
                          m_form, section),
                        c.emailController),
                section);
    m_phone = new CountryCodePickerField(c.phoneDialCode, c.phoneCountry, section);
    m_phone->setObjectName(u"phone"_s);
    m_phone->setHint(u"eg: 1234567890"_s);
    m_phone->setValidator(phoneCheck);
    m_phone->setText(c.phoneController());
    // The phone field is wired by hand in both directions: typing goes to the controller here, and
    // the watcher below brings the controller's changes back. The captured c refers to the
    // controller itself, not to a local, so it holds after this function returns.
    connect(m_phone->phoneInput(), &AppTextField::textEdited, this, [this, &c](const QString &text) {
        c.phoneController.set(text);
        noteTyped(c.phoneController);
    });
    connect(m_phone, &CountryCodeFieldBase::countryPicked, this, [this, &c] {
        c.markPhoneCodePicked();
        // True only for a pick made while the contact is still loading; a later pick has nothing
        // left to overwrite it.
        m_codePickedEarly = m_awaitingContact;
    });
    c.phoneController.watch(m_phone, [this](const QString &text) {
        // After the user's own typing the field already shows this text, so it is not written
        // again. Only changes from elsewhere, such as a prefill, reach setText.
        if (m_phone->text() != text)
            m_phone->setText(text);
    });
    m_form->addField(m_phone);
    addLabelled(column, u"Phone *"_s, m_phone, section);
    addLabelled(column, u"Designation *"_s,
                tracked(boundText(u"designation"_s, u"eg: Sales Executive"_s, c.titleController, Keyboard::Text,
                          required(u"Please enter Designation"_s), m_form, section),
                        c.titleController),
                section);
    m_department = new CustomPickerField(std::nullopt, u"eg: Sales"_s, std::nullopt, [this] { pickDepartment(); }, section);
    m_department->setObjectName(u"department"_s);
    // Shows the value, with the hint in place of an empty one. The error is touched only once a
    // save has been tried, so a fresh form does not open with a complaint, and picking a
    // department afterwards clears it.
    const auto showDepartment = [this] {
        const QString value = m_ctrl->departmentsController();
        m_department->setValue(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
        if (m_ctrl->submitted())
            m_department->setErrorText(value.trimmed().isEmpty() ? std::optional<QString>(u"Please enter Department"_s)
                                                                 : std::nullopt);
    };
    c.departmentsController.watch(m_department, showDepartment);
    c.submitted.watch(m_department, showDepartment);
    // Run once by hand to show a value the controller already holds.
    showDepartment();
    addLabelled(column, u"Department *"_s, m_department, section);
    m_country = new CustomPickerField(std::nullopt, u"Select Country"_s, std::nullopt, [this] { pickCountry(); }, section);
    m_country->setObjectName(u"country"_s);
    const auto showCountry = [this] { m_country->setValue(m_ctrl->selectedCountry()); };
    c.selectedCountry.watch(m_country, showCountry);
    showCountry();
    addLabelled(column, u"Country"_s, m_country, section);
    return section;
}

QWidget *AddContactScreen::buildCompanySection()
{
    AddContactController &c = *m_ctrl;
    auto *section = new QWidget;
    QVBoxLayout *column = sectionColumn(section);
    addLabelled(column, u"Company Name *"_s,
                tracked(boundText(u"companyName"_s, u"eg: Google"_s, c.companyNameController, Keyboard::Text,
                          required(u"Please enter company name"_s), m_form, section),
                        c.companyNameController),
                section);
    addLabelled(column, u"Company Email *"_s,
                tracked(boundText(u"companyEmail"_s, u"eg: contact@example.com"_s, c.companyEmailController, Keyboard::Email,
                          required(u"Please enter Enter Company Email"_s), m_form, section),
                        c.companyEmailController),
                section);
    return section;
}

QWidget *AddContactScreen::buildSocialSection()
{
    AddContactController &c = *m_ctrl;
    auto *section = new QWidget;
    QVBoxLayout *column = sectionColumn(section);
    const auto link = [&](const QString &name, const QString &label, const QString &hint, platform::Rx<QString> &value) {
        AppTextField *field = tracked(boundText(name, hint, value, Keyboard::Url, {}, m_form, section), value);
        field->setPrefixText(u"https://"_s);
        addLabelled(column, label, field, section);
    };
    link(u"linkedin"_s, u"LinkedIn"_s, u"eg: linkedin.com/in/johndoe"_s, c.linkedinController);
    link(u"facebook"_s, u"Facebook"_s, u"eg: facebook.com/johndoe"_s, c.facebookController);
    link(u"twitter"_s, u"Twitter/X"_s, u"eg: x.com/johndoe"_s, c.twitterController);
    return section;
}

QWidget *AddContactScreen::buildAssociateSection()
{
    auto *section = new QWidget;
    QVBoxLayout *column = sectionColumn(section);
    m_company = new CustomPickerField(std::nullopt, u"Select Company"_s, std::nullopt, [this] { pickCompany(); }, section);
    m_company->setObjectName(u"company"_s);
    m_ctrl->selectedCompany.watch(m_company, [this] { m_company->setValue(m_ctrl->selectedCompany()); });
    m_company->setValue(m_ctrl->selectedCompany());
    column->addWidget(m_company);
    return section;
}

// Takes the arguments by value, since the coroutine may still be running after the caller's map is
// gone. A valid "initial" wins over an id: the form is filled from it and nothing is loaded, even
// when both are given.
QCoro::Task<void> AddContactScreen::prefill(QVariantMap args)
{
    AddContactController *ctrl = m_ctrl;
    const QVariant initial = args.value(u"initial"_s);
    if (initial.isValid()) {
        // A JSON object is used as it is; anything else is read as a variant map, and a value that
        // is no map gives an empty object.
        const QJsonObject object = initial.canConvert<QJsonObject>() && initial.typeId() == QMetaType::QJsonObject
            ? initial.toJsonObject()
            : QJsonObject::fromVariantMap(initial.toMap());
        ctrl->prefillFromInitial(object);
        co_return;
    }
    const std::optional<qint64> id = titleFor(args) == u"Edit Contact" ? integerId(args.value(u"id"_s)) : std::nullopt;
    if (!id)
        co_return;
    auto &detail = platform::Locator::instance().findOrPut<ContactDetailController>(
        [] { return std::make_unique<ContactDetailController>(); });
    // The detail controller may still hold another contact. With contact 7 in it while this page
    // edits 9, the ids differ, nothing is filled and the page goes on waiting.
    const auto fillFrom = [this, contactId = *id](const std::optional<ContactDetails> &contact) {
        if (!contact || contact->id != contactId)
            return false;
        fillFromContact(*contact);
        return true;
    };
    if (fillFrom(detail.contactDetails()))
        co_return;
    // Set before the load starts, so that whatever the user types or picks from here on is
    // remembered. It stays set until the contact arrives.
    m_awaitingContact = true;
    // The contact fills the form when it arrives, by whichever load brings
    // it: this page's own, or a later load of it that supersedes this one.
    m_contactArrival = detail.contactDetails.watch(this, [this, fillFrom](const std::optional<ContactDetails> &contact) {
        if (fillFrom(contact))
            m_contactArrival.cancel();
    });
    co_await detail.fetchContactDetails(*id);
}

// The connection keeps a reference to the value, so the value must outlive the field; callers pass
// members of the controller.
AppTextField *AddContactScreen::tracked(AppTextField *field, platform::Rx<QString> &value)
{
    connect(field, &AppTextField::textEdited, this, [this, &value] { noteTyped(value); });
    return field;
}

// Remembers which value changed, not its text, so further typing needs no new entry;
// fillFromContact reads the latest text. Outside the wait it does nothing.
void AddContactScreen::noteTyped(platform::Rx<QString> &value)
{
    if (m_awaitingContact && !m_typedEarly.contains(&value))
        m_typedEarly.append(&value);
}

// Works in three steps whose order matters: copy the user's early changes, let the contact
// overwrite the form, then put the copies back. If the user typed "Ann" as the name while "Anna
// Lee" was loading, the name stays "Ann" and untouched fields take the contact's values.
void AddContactScreen::fillFromContact(const ContactDetails &contact)
{
    AddContactController *ctrl = m_ctrl;
    QList<std::pair<platform::Rx<QString> *, QString>> typed;
    for (platform::Rx<QString> *value : std::as_const(m_typedEarly))
        typed.append({value, (*value)()});
    // Copied whether or not they were picked early, because prefillFromDetails may replace them;
    // the flags below decide which are restored.
    const std::optional<QString> country = ctrl->selectedCountry();
    const std::optional<QString> dialCode = ctrl->phoneDialCode();
    const std::optional<QString> phoneCountry = ctrl->phoneCountry();
    ctrl->prefillFromDetails(contact);
    // Put back over the contact's values, each counts as the user's change.
    for (const auto &[value, text] : typed)
        value->set(text);
    if (m_countryPickedEarly)
        ctrl->selectedCountry.set(country);
    // The dial code and its country are restored as a pair, and the pick is marked again as it was
    // when the user made it.
    if (m_codePickedEarly) {
        ctrl->phoneDialCode.set(dialCode);
        ctrl->phoneCountry.set(phoneCountry);
        ctrl->markPhoneCodePicked();
    }
    m_awaitingContact = false;
    m_typedEarly.clear();
    m_countryPickedEarly = false;
    m_codePickedEarly = false;
}

void AddContactScreen::save()
{
    // The task is held only for this call. The save goes on by itself after the variable is gone,
    // so this function returns without waiting for it.
    [[maybe_unused]] auto saving = m_ctrl->validateAndSaveAddContact(this);
    // The department picker is not a field of m_form, so form validation cannot mark it; its error
    // is set or cleared here on each save.
    if (m_department)
        m_department->setErrorText(m_ctrl->departmentsController().trimmed().isEmpty()
                                       ? std::optional<QString>(u"Please enter Department"_s)
                                       : std::nullopt);
}

QCoro::Task<void> AddContactScreen::pickDepartment()
{
    QPointer<AddContactScreen> self(this);
    const QPointer<AddContactController> ctrl(m_ctrl);
    // Loads only when no options are held, so opening the picker again uses the list already
    // there.
    if (ctrl->departmentOptions.isEmpty())
        co_await ctrl->getDepartmentDrop();
    if (!self || !ctrl)
        co_return;
    const QList<QString> options = ctrl->departmentOptions.values();
    if (options.isEmpty()) {
        // A load that failed says so; "No departments available" only when
        // the list loaded empty.
        const std::optional<QString> failure = ctrl->departmentsFailure();
        PlainSnackBar::show(this, failure ? u"Failed to load departments: "_s + *failure : u"No departments available"_s);
        co_return;
    }
    CustomBottomSheet::SingleOptions<QString> sheet;
    sheet.heightFactor = 0.5;
    // Filters the list in hand without another load. Typing "sal" keeps "Sales", and an empty
    // search keeps every option.
    sheet.onSearch = [options](QString text) -> QCoro::Task<QList<QString>> {
        QList<QString> kept;
        for (const QString &option : options)
            if (option.contains(text, Qt::CaseInsensitive))
                kept.append(option);
        co_return kept;
    };
    const auto label = [](const QString &name) { return name; };
    const std::optional<QString> picked =
        co_await CustomBottomSheet::showSingle<QString>(this, label, options, u"Department"_s, sheet);
    if (self && ctrl && picked) {
        ctrl->departmentsController.set(*picked);
        // A pick from the sheet is not typing in a tracked field, so it is noted by hand;
        // otherwise a contact arriving later would replace the chosen department.
        noteTyped(ctrl->departmentsController);
    }
}

void AddContactScreen::pickCountry()
{
    AddContactController *ctrl = m_ctrl;
    const QPointer<AddContactScreen> self(this);
    LeadFormPicks::pickCountry(this, m_countryCtrl, u"Country"_s, [self, ctrl](const QString &name) {
        ctrl->selectedCountry.set(name);
        // Takes the waiting flag as it is at the moment of the pick, not when the sheet was
        // opened, since the contact may arrive in between.
        if (self)
            self->m_countryPickedEarly = self->m_awaitingContact;
    });
}

QCoro::Task<void> AddContactScreen::pickCompany()
{
    const CompanyPickerSource &source = CompanyPickerSource::current();
    if (!source.available()) {
        PlainSnackBar::show(this, u"No companies found"_s);
        co_return;
    }
    QPointer<AddContactScreen> self(this);
    const QPointer<AddContactController> ctrl(m_ctrl);
    co_await source.ensureLoaded();
    // Either may have been destroyed during the wait. The source's state is read only after this,
    // so it reflects the finished load.
    if (!self || !ctrl)
        co_return;
    const CompanyPickerSource::State state = source.state();
    // A load still running: the tap does nothing.
    if (state.loading)
        co_return;
    if (!state.error.isEmpty()) {
        PlainSnackBar::show(this, u"Failed to load companies"_s);
        co_return;
    }
    QList<LeadFormPicks::Choice> choices;
    {
        QList<LeadCompanyOption> options;
        for (const auto &[id, name] : state.companies)
            options.append({id, name});
        choices = LeadFormPicks::companyChoices(options);
    }
    // Listed by name, ignoring case, as the companies feature sorts its names.
    std::stable_sort(choices.begin(), choices.end(), [](const LeadFormPicks::Choice &a, const LeadFormPicks::Choice &b) {
        // Lower case on both sides puts "acme" before "Beta", which plain comparison would
        // reverse. The stable sort keeps companies with equal names in the order they were given.
        return a.label.toLower() < b.label.toLower();
    });
    if (choices.isEmpty()) {
        PlainSnackBar::show(this, u"No companies found"_s);
        co_return;
    }
    const auto label = [](const LeadFormPicks::Choice &choice) { return choice.label; };
    const std::optional<LeadFormPicks::Choice> picked =
        co_await CustomBottomSheet::showSingle<LeadFormPicks::Choice>(this, label, choices, u"Select Company"_s);
    if (!self || !ctrl || !picked)
        co_return;
    // The id is set before the name, so the name's watchers run with the matching id in place. A
    // dismissed sheet returned above and leaves the earlier choice alone.
    ctrl->selectedCompanyId.set(picked->id);
    ctrl->selectedCompany.set(picked->name);
}
