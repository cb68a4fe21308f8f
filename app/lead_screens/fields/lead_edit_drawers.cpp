/*
 * Builds, fills and saves the desktop drawer that edits one field group of a lead. The group's
 * definition decides which inputs are made; their start values come from startLeadFieldValues()
 * and are held in m_values, together with the marks of what the user edited. On SAVE,
 * currentValues() joins m_values with the text in the inputs, composeLeadBody() makes the request
 * body, and the static coroutine send() carries it out and reports the result.
 * openLeadEditDrawer() shows the form and notes when its drawer has closed, which send() checks
 * after the request.
 */
#include "app/lead_screens/fields/lead_edit_drawers.h"

#include "app/ui_kit/forms/page_frame.h"
#include "app/home/controller/home_controller.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"

#include "platform/locator/locator.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The registered country controller, or a new one registered now.
CountryController &countryCtrl()
{
    return platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
}

// Phone fields count as well, because their start dial code can come from the country controller.
bool needsCountries(const LeadFieldGroupDef &def)
{
    for (const LeadFieldDef &field : def.fields) {
        if (field.kind == LeadFieldKind::Phone || field.kind == LeadFieldKind::Country)
            return true;
    }
    return false;
}

DrawerTextField::KeyboardType keyboardFor(const LeadFieldDef &field)
{
    using K = DrawerTextField::KeyboardType;
    // Tested before the kind, so a field of several lines gets the multi-line keyboard whatever
    // its kind.
    if (field.lines > 1)
        return K::Multiline;
    switch (field.kind) {
    case LeadFieldKind::Email: return K::Email;
    case LeadFieldKind::Number: return K::Number;
    case LeadFieldKind::Url: return K::Url;
    default: return K::Text;
    }
}

FieldValidator validatorFor(const LeadFieldDef &field)
{
    // The field is captured by value, so the validator does not depend on the caller's reference
    // when it runs later.
    return [field](const QString &text) { return validateLeadField(field, text); };
}

// Blank text means that nothing is picked; other text is passed on untrimmed.
std::optional<QString> pickedValue(const QString &text)
{
    return text.trimmed().isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

LeadEditDrawerForm::LeadEditDrawerForm(LeadFieldGroup group, const LeadDetails &lead, std::function<void()> onSaved,
                                       QWidget *parent)
    : QWidget(parent)
    , m_group(group)
    , m_lead(lead)
    , m_onSaved(std::move(onSaved))
{
    const LeadFieldGroupDef &def = leadFieldGroupDef(group);
    setObjectName(u"leadEditDrawerForm"_s);

    // Stays empty for a group without phone or country fields, and such a group does not create a
    // country controller.
    LeadStartDefaults defaults;
    if (needsCountries(def)) {
        CountryController &countries = countryCtrl();
        defaults.detectedCountryName = countries.countryName();
        defaults.detectedDialCode = countries.dialCode();
        // Starts a load only when there is no list and none is on its way, so opening several
        // drawers does not load the countries again.
        if (countries.countries().isEmpty() && !countries.isLoading())
            countries.loadCountries();
    }
    // Has to come before the fields are built, as buildField() and buildPicker() read their start
    // text from m_values.
    m_values = startLeadFieldValues(def, m_lead, defaults);

    m_header = new EditDrawerHeader(
        def.title, u"SAVE"_s, [this] { closeDesktopEditDrawer(this); }, [this] { save(); }, this);

    auto *body = new QWidget;
    body->setObjectName(u"leadEditDrawerBody"_s);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    for (const LeadFieldDef &field : def.fields) {
        column->addWidget(new DrawerFieldLabel(field.label, field.required, body));
        column->addSpacing(6);
        column->addWidget(buildField(field, body));
        column->addSpacing(16);
    }
    column->addStretch();

    QScrollArea *scroll = verticalScroll(body, this);
    QPalette white = scroll->palette();
    white.setColor(QPalette::Window, Qt::white);
    scroll->setPalette(white);
    body->setPalette(white);
    body->setAutoFillBackground(true);

    topOverBody(this, m_header, scroll);

    // The pickers follow the lists as they load.
    if (!m_pickers.isEmpty()) {
        if (needsCountries(def)) {
            CountryController &countries = countryCtrl();
            countries.countries.watch(this, [this] { refreshPickers(); });
            countries.isLoading.watch(this, [this] { refreshPickers(); });
        }
        // The home controller is only looked up, not created; without it the industry picker stays
        // empty.
        if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
            if (def.field(u"industry"_s)) {
                home->industries.watch(this, [this] { refreshPickers(); });
                home->isIndustriesLoading.watch(this, [this] { refreshPickers(); });
                home->ensureIndustriesLoaded();
            }
        }
        // The watches above serve later changes; this call fills the pickers with lists that were
        // loaded before the drawer opened.
        refreshPickers();
    }
}

QWidget *LeadEditDrawerForm::buildField(const LeadFieldDef &field, QWidget *parent)
{
    switch (field.kind) {
    case LeadFieldKind::Phone: {
        // The button shows the held code, or India's when none is held; the
        // code that is sent is read from the button, so it is always the
        // one the user sees.
        auto *phone = new PhoneNumberField(m_values.dialCodes.value(field.key).value_or(QString()), field.hint, parent);
        phone->setFieldHeight(44);
        // The start text is set before edit marking is attached, so that filling the input does
        // not count as an edit by the user. The plain text fields below keep the same order.
        phone->setNumber(m_values.text(field.key));
        // Without a held code the button shows India's, and that is the code
        // the field opened with.
        m_values.startDialCodes.insert(field.key, heldDialCode(phone->dialCodeText()));
        edit_body::markTextEdits(phone, m_values.edited, field.key);
        // A new dial code marks the same key as a change of the number, so changing the code alone
        // still makes the field count as edited.
        phone->setOnDialCodeChanged([this, key = field.key](const QString &) { m_values.edited.mark(key); });
        phone->setValidator(validatorFor(field));
        m_form.addField(phone);
        m_phones.insert(field.key, phone);
        return phone;
    }
    case LeadFieldKind::Country:
    case LeadFieldKind::Industry:
        return buildPicker(field, parent);
    default: {
        auto *input = new DrawerTextField(field.hint, keyboardFor(field), validatorFor(field), field.lines, parent);
        input->setText(m_values.text(field.key));
        edit_body::markTextEdits(input, m_values.edited, field.key);
        m_form.addField(input);
        m_texts.insert(field.key, input);
        return input;
    }
    }
}

QWidget *LeadEditDrawerForm::buildPicker(const LeadFieldDef &field, QWidget *parent)
{
    const QString key = field.key;
    // Starts without items, which refreshPickers() supplies. A choice is written straight into
    // m_values, so currentValues() need not read the pickers, unlike the text and phone inputs.
    auto *picker = new DrawerPickerField<QString>(
        pickedValue(m_values.text(key)), field.hint, {}, [this, key](const QString &name) {
            m_values.texts.insert(key, name);
            m_values.edited.mark(key);
        },
        true, parent);
    m_pickers.insert(key, picker);
    return picker;
}

// Sets the hint and the items of every picker anew from the controllers as they are now, so it can
// run on any change and in any order. The controllers are looked up each time; a missing one gives
// an empty list and the normal hint.
void LeadEditDrawerForm::refreshPickers()
{
    auto &locator = platform::Locator::instance();
    for (auto it = m_pickers.cbegin(); it != m_pickers.cend(); ++it) {
        const LeadFieldDef *field = leadFieldGroupDef(m_group).field(it.key());
        if (!field)
            continue;
        if (field->kind == LeadFieldKind::Country) {
            const CountryController *countries = locator.tryFind<CountryController>();
            const bool loading = countries && countries->isLoading();
            it.value()->setHint(loading ? LeadFieldTexts::loadingCountries : LeadFieldTexts::countryHint);
            it.value()->setItems(countries ? countries->countries() : QList<QString>());
        } else {
            const HomeController *home = locator.tryFind<HomeController>();
            const bool loading = home && home->isIndustriesLoading();
            it.value()->setHint(loading ? LeadFieldTexts::loadingIndustries : LeadFieldTexts::industryHint);
            it.value()->setItems(home ? home->industryNameList() : QStringList());
        }
    }
}

// Works on a copy: m_values keeps the start texts of the inputs, and what is typed is laid over
// them only in the result. Picked values and edit marks come along with the copy.
LeadFieldValues LeadEditDrawerForm::currentValues() const
{
    LeadFieldValues values = m_values;
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        values.texts.insert(it.key(), it.value()->text());
    for (auto it = m_phones.cbegin(); it != m_phones.cend(); ++it) {
        values.texts.insert(it.key(), it.value()->number());
        values.dialCodes.insert(it.key(), heldDialCode(it.value()->dialCodeText()));
    }
    return values;
}

void LeadEditDrawerForm::setSaving(bool saving)
{
    m_saving = saving;
    m_header->setBusy(saving);
}

void LeadEditDrawerForm::save()
{
    if (!leadGroupMaySave(this, m_saving, m_form))
        return;
    // Set before send(), which starts running at once when called, so the flag and the busy header
    // already hold when the request goes out.
    setSaving(true);
    // The body is composed here, before any waiting, so text typed while the request runs is not
    // part of it.
    send(QPointer(this), m_group, m_lead.id, composeLeadBody(leadFieldGroupDef(m_group), m_lead, currentValues()),
         m_onSaved);
}

QCoro::Task<void> LeadEditDrawerForm::send(QPointer<LeadEditDrawerForm> self, LeadFieldGroup group, qint64 leadId,
                                           edit_body::EditBody body, std::function<void()> onSaved)
{
    // Everything the save needs after the request lives in this frame: the
    // drawer may be dismissed (and its form deleted) while the request runs.
    const LeadSaveOutcome outcome = co_await saveLeadFieldGroup(group, leadId, std::move(body));
    // A drawer can be closed while its form object still exists. Such a form is treated like a
    // deleted one, so that it is neither closed a second time nor used as the place for a message.
    if (self && !self->isShown())
        self.clear();
    if (outcome.saved) {
        if (self)
            closeDesktopEditDrawer(self);
        // The record changed on the server: the page reloads whether or not
        // the drawer is still open.
        if (onSaved)
            onSaved();
        customSnackBar(outcome.message, ToastType::success);
        co_return;
    }
    // Closed while the save was out: its failure is told in the window, as a
    // success is.
    if (!self) {
        customSnackBar(outcome.message, ToastType::failed);
        co_return;
    }
    customSnackBar(self, outcome.message, ToastType::failed);
    // Ends the busy state only after a failure with the drawer still open; the inputs keep their
    // text, so the user can try again.
    self->setSaving(false);
}

// Waits until the drawer closes and then marks the form as no longer shown. The guarded pointer is
// needed because the form may be deleted by the time the wait ends.
QCoro::Task<void> openLeadEditDrawer(QWidget *context, LeadEditDrawerForm *form)
{
    const QPointer<LeadEditDrawerForm> ref(form);
    co_await showDesktopEditDrawer(context, form);
    if (ref)
        ref->m_shown = false;
}

void showLeadEditDrawer(LeadFieldGroup group, QWidget *context, const LeadDetails &lead,
                        std::function<void()> onSaved)
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle, so this function returns while the drawer is open.
    openLeadEditDrawer(context, new LeadEditDrawerForm(group, lead, std::move(onSaved)));
}

// This function and the six after it only fix the field group; everything else happens in
// showLeadEditDrawer(), so a change there reaches all of them.
void showLeadBasicInfoEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved)
{
    showLeadEditDrawer(LeadFieldGroup::BasicInfo, context, lead, std::move(onSaved));
}

void showLeadProfessionalDetailsEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved)
{
    showLeadEditDrawer(LeadFieldGroup::ProfessionalDetails, context, lead, std::move(onSaved));
}

void showLeadSocialMediaEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved)
{
    showLeadEditDrawer(LeadFieldGroup::SocialMedia, context, lead, std::move(onSaved));
}

void showLeadTechnologiesEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved)
{
    showLeadEditDrawer(LeadFieldGroup::Technologies, context, lead, std::move(onSaved));
}

void showLeadEngagementEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved)
{
    showLeadEditDrawer(LeadFieldGroup::Engagement, context, lead, std::move(onSaved));
}

void showLeadFinancialInfoEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved)
{
    showLeadEditDrawer(LeadFieldGroup::FinancialInfo, context, lead, std::move(onSaved));
}

void showLeadRetailInfoEditDrawer(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved)
{
    showLeadEditDrawer(LeadFieldGroup::RetailInfo, context, lead, std::move(onSaved));
}
