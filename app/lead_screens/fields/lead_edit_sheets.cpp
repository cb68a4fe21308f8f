/*
 * Builds the form that edits one field group of a lead on a small screen, checks it and sends the
 * update. The constructor turns the group's definition into inputs; typed text stays in those
 * inputs, picked names stay in m_values, and currentValues() joins the two whenever a check or a
 * request body needs them. save() validates, locks the form and hands a finished body to the
 * static send(), which can finish without the sheet. show() fixes the height before the layer
 * opens and clears m_shown once it closes, and send() reads that flag to decide where the outcome
 * is told.
 */
#include "app/lead_screens/fields/lead_edit_sheets.h"

#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/ui_kit/forms/page_frame.h"
#include "app/home/controller/home_controller.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/ui_kit/country_catalogue.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kMobileHint = u"eg: +919876543210"_s;
const QString kSelectCountryCode = u"Please select country code"_s;
// Told at two points: when the professional-details sheet is asked for, and when an industry is
// picked after the controller has gone.
const QString kHomeMissing = u"HomeController not registered. Ensure HomeScreen is loaded first."_s;

// The line count is looked at before the kind, so company_address, a Text field of 3 lines, gets
// the multiline keyboard, while employees, one line of kind Number, gets the number keyboard.
AppTextField::KeyboardType leadEditSheetsKeyboardFor(const LeadFieldDef &field)
{
    using K = AppTextField::KeyboardType;
    if (field.lines > 1)
        return K::Multiline;
    switch (field.kind) {
    case LeadFieldKind::Email: return K::Email;
    case LeadFieldKind::Number: return K::Number;
    default: return K::Text; // links too: the sheets type them as plain text
    }
}

} // namespace

// The order of the steps matters: m_values is filled first because buildField() and buildPhone()
// read their start values from it, and the link between the company phone and its country comes
// last because it looks up inputs that the rows have registered.
LeadEditSheet::LeadEditSheet(LeadFieldGroup group, const LeadDetails &lead, std::function<void()> onUpdated,
                             QWidget *parent)
    : QWidget(parent)
    , m_group(group)
    , m_lead(lead)
    , m_onUpdated(std::move(onUpdated))
{
    const LeadFieldGroupDef &def = leadFieldGroupDef(group);
    setObjectName(u"leadEditSheet"_s);
    useSheetPalette(this);

    // Only these two groups hold phone or country fields, so the other sheets never ask for the
    // country controller.
    const bool usesCountries = group == LeadFieldGroup::BasicInfo || group == LeadFieldGroup::ProfessionalDetails;
    LeadStartDefaults defaults;
    // A company phone stored without a calling code therefore starts with no code at all, whereas
    // the mobile phone may start with the detected one.
    defaults.companyPhoneTakesDetectedCode = false;
    if (usesCountries) {
        // The defaults come only from a controller that runs already; the
        // phone prefixes register one when there is none.
        if (const auto *countries = platform::Locator::instance().tryFind<CountryController>()) {
            defaults.detectedCountryName = countries->countryName();
            defaults.detectedDialCode = countries->dialCode();
        }
    }
    // Filling the start values marks nothing as edited. A detected country or code that is merely
    // shown is not yet a change made by the user.
    m_values = startLeadFieldValues(def, m_lead, defaults);

    // Header: title, CLOSE, SAVE, a thin rule.
    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 12, 12);
    headerRow->setSpacing(8);
    // The professional-details title keeps to one line and is cut short;
    // the others wrap rather than lose words on a narrow screen.
    if (group == LeadFieldGroup::ProfessionalDetails) {
        m_title = new ElidedLabel(def.title, header);
    } else {
        m_title = new QLabel(def.title, header);
        m_title->setWordWrap(true);
    }
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    // With the Ignored policy a long title cannot widen the sheet; the stretch of 1 in the row
    // then gives it whatever width the two buttons leave.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_close = new CustomTextButton(u"CLOSE"_s, [this] { closeOwnLayer(this); }, header);
    m_save = new DrawerActionButton(u"SAVE"_s, header);
    connect(m_save, &QAbstractButton::clicked, this, &LeadEditSheet::save);
    headerRow->addWidget(m_title, 1);
    headerRow->addWidget(m_close);
    headerRow->addWidget(m_save);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    for (const LeadFieldDef &field : def.fields) {
        // The star is only a sign for the user. What is enforced comes from validateLeadField(),
        // which reads the same `required` flag.
        auto *label = new QLabel(field.required ? field.label + u" *"_s : field.label, body);
        QPalette grey = label->palette();
        grey.setColor(QPalette::WindowText, widget_style::kHintGrey);
        label->setPalette(grey);
        column->addWidget(label);
        column->addSpacing(6);
        column->addWidget(buildField(field, body));
        column->addSpacing(12);
    }
    // Keeps the rows at the top when the group is shorter than the sheet, as with the single field
    // of the technologies.
    column->addStretch();

    QScrollArea *scroll = verticalScroll(body, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(sheetRule(widget_style::kBorder, this));
    layout->addWidget(scroll, 1);

    // The company phone's prefix and Company Country are one choice when the
    // user picks from the prefix.
    if (const std::shared_ptr<Phone> phone = m_phones.value(u"company_phone"_s); phone && phone->field) {
        // The lambda shares ownership of the Phone, which points back at its field only through a
        // QPointer, so no ownership cycle arises and the last share can go with the connection.
        connect(phone->field, &CountryCodeFieldBase::countryPicked, this, [this, phone] {
            // The name comes from the observable that the prefix writes. When it is unset, Company
            // Country keeps its value.
            const std::optional<QString> name = phone->country();
            if (!name)
                return;
            // The text, the mark and the picker have to change together: the body takes the value
            // from m_values and only for marked keys, while setValue() changes just what is
            // displayed. The link runs one way, since pick() on Company Country leaves the prefix
            // alone.
            m_values.texts.insert(u"company_country"_s, *name);
            m_values.edited.mark(u"company_country"_s);
            if (CustomPickerField *picker = m_pickerFields.value(u"company_country"_s))
                picker->setValue(*name);
        });
    }
}

// Members are destroyed before QWidget's destructor deletes the child widgets, so without this
// loop a phone field could outlive the Phone it was built on. A field that is already gone reads
// as null through its QPointer, and deleting null does nothing.
LeadEditSheet::~LeadEditSheet()
{
    // The phone fields watch observables this sheet owns: they go first.
    for (const std::shared_ptr<Phone> &phone : std::as_const(m_phones))
        delete phone->field.data();
}

// Creates the input that fits the field's kind and files it under its body key. currentValues(),
// pick() and the accessors find inputs only through those maps, so a new kind of input has to be
// registered as well.
QWidget *LeadEditSheet::buildField(const LeadFieldDef &field, QWidget *parent)
{
    switch (field.kind) {
    case LeadFieldKind::Phone:
        return buildPhone(field, parent);
    case LeadFieldKind::Country:
    case LeadFieldKind::Industry: {
        const QString key = field.key;
        const QString value = m_values.text(key);
        // A value of nothing but spaces is passed as "no value". The callback holds its own copy
        // of the key, because it runs long after this call has returned.
        auto *picker = new CustomPickerField(value.trimmed().isEmpty() ? std::nullopt : std::optional(value),
                                             field.hint, std::nullopt, [this, key] { pick(key); }, parent);
        m_pickerFields.insert(key, picker);
        return picker;
    }
    default: {
        auto *input = new AppTextField(field.hint, parent);
        input->setKeyboardType(leadEditSheetsKeyboardFor(field));
        if (field.lines > 1)
            input->setLines(field.lines, field.lines);
        // The start text goes in before the edit marking is attached, so filling the form cannot
        // count as an edit by the user.
        input->setText(m_values.text(field.key));
        edit_body::markTextEdits(input, m_values.edited, field.key);
        // The field definition is captured by copy, so the validator does not depend on the
        // lifetime of the reference passed in here.
        input->setValidator([field](const QString &text) { return validateLeadField(field, text); });
        m_form.addField(input);
        m_texts.insert(field.key, input);
        return input;
    }
    }
}

// Sets both observables of the Phone before the field is constructed on them, then adds the mobile
// phone's extra rules. Only the key mobile_phone gets the check for a calling code and the
// trimming of a repeated one.
QWidget *LeadEditSheet::buildPhone(const LeadFieldDef &field, QWidget *parent)
{
    const QString key = field.key;
    const bool mobile = key == u"mobile_phone";
    auto phone = std::make_shared<Phone>();

    // The prefix starts on a country with the held code, so that the code
    // sent is always the one the prefix shows (read from it at save). A
    // mobile phone without a code of its own follows the detected country.
    const QString stored = leadStoredValue(m_lead, key);
    // Asked with an empty fallback, so a code comes back only when the stored number itself
    // carries one that the catalogue knows. The detected code must not pass for the number's own
    // here.
    const std::optional<QString> split = startLeadPhone(stored, QString()).dialCode;
    // Several countries share a calling code, as the United States and Canada share 1, so the
    // lead's country goes along as the preferred one. The mobile phone uses the stored country;
    // the company phone uses the form's start value, which can be the detected country when none
    // is stored.
    const QString preferred = mobile ? m_lead.country.trimmed() : m_values.text(u"company_country"_s).trimmed();
    if (split)
        phone->country.set(phoneCountryForDialCode(
            preferred.isEmpty() ? std::nullopt : std::optional<QString>(preferred), *split));
    else if (!mobile && !preferred.isEmpty())
        phone->country.set(preferred);
    // For a company phone without its own code this stays unset, even though the country above may
    // have been set from Company Country.
    phone->dialCode.set(m_values.dialCodes.value(key));

    auto *input = new CountryCodePickerField(phone->dialCode, phone->country, parent);
    input->setHint(mobile ? kMobileHint : field.hint);
    input->setText(m_values.text(key));
    // The number typed and a country picked from the prefix are the user's
    // edits of the phone.
    edit_body::markTextEdits(input, m_values.edited, key);
    if (mobile) {
        // The text is checked before the code, so an empty field reports the missing number and
        // not the missing country code.
        input->setValidator([this, field](const QString &text) -> std::optional<QString> {
            if (const auto error = validateLeadField(field, text))
                return error;
            // Reads the code from the prefix as it stands at validation time, so a code that is
            // shown but was never picked by the user satisfies the check too.
            if (!currentValues().dialCodes.value(field.key))
                return kSelectCountryCode;
            return std::nullopt;
        });
        connect(input->phoneInput(), &AppTextField::textEdited, this, [this, key] { trimRepeatedDialCode(key); });
    }
    // Without a validator of ours the field applies its own ten-digit check.
    m_form.addField(input);
    // Stored only now, so the Phone's `field` is null until the input is complete; phoneField()
    // and currentValues() both allow for a null one.
    phone->field = input;
    m_phones.insert(key, phone);
    return input;
}

// Removes the calling code when the user types or pastes it again after the prefix. With 91 in the
// prefix, "919876543210" becomes "9876543210". "91" alone is kept, because the number has to be
// longer than the code. Text that starts with "+" does not match, as the held code has no plus,
// and joinLeadPhone() later deals with it.
void LeadEditSheet::trimRepeatedDialCode(const QString &key)
{
    CountryCodePickerField *field = phoneField(key);
    if (!field)
        return;
    const std::optional<QString> code = currentValues().dialCodes.value(key);
    const QString number = field->text();
    if (code && number.startsWith(*code) && number.size() > code->size())
        field->setText(number.mid(code->size())); // the cursor stays at the end
}

// Gives null both for a key that is no phone of this group and for a field that has been deleted.
CountryCodePickerField *LeadEditSheet::phoneField(const QString &key) const
{
    const std::shared_ptr<Phone> phone = m_phones.value(key);
    return phone ? phone->field.data() : nullptr;
}

QString LeadEditSheet::title() const
{
    return m_title->text();
}

// Works on a copy and leaves m_values as it was, so validators can call it at any time. The copy
// brings along the picked names, the edit marks and the start codes; only typed texts and shown
// codes are laid over it. A phone whose field is gone keeps its start values.
LeadFieldValues LeadEditSheet::currentValues() const
{
    LeadFieldValues values = m_values;
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        values.texts.insert(it.key(), it.value()->text());
    for (auto it = m_phones.cbegin(); it != m_phones.cend(); ++it) {
        if (CountryCodePickerField *field = it.value()->field) {
            values.texts.insert(it.key(), field->text());
            // The code the prefix shows goes with a number the user typed or a
            // country the user picked (both mark the field); an untouched
            // phone goes back as stored, whatever code the prefix shows.
            values.dialCodes.insert(it.key(), heldDialCode(field->dialCodeBox()->codeText()));
        }
    }
    return values;
}

// The key is taken by value because the coroutine uses it again after its waits, when a caller's
// string may no longer exist.
QCoro::Task<void> LeadEditSheet::pick(QString key)
{
    const LeadFieldDef *field = leadFieldGroupDef(m_group).field(key);
    // While a save runs its body is already composed, so a name picked now would not be part of
    // it.
    if (!field || m_saving)
        co_return;
    const QPointer<LeadEditSheet> self(this);
    QStringList names;
    QString title;
    if (field->kind == LeadFieldKind::Country) {
        // Registers the controller if none runs yet. A catalogue that is still loading ends the
        // pick with a message and nothing waits for it; the user taps again.
        auto &countries = platform::Locator::instance().findOrPut<CountryController>(
            [] { return std::make_unique<CountryController>(); });
        if (countries.isLoading()) {
            PlainSnackBar::show(this, u"Loading countries..."_s);
            co_return;
        }
        if (countries.countries().isEmpty()) {
            PlainSnackBar::show(this, u"No countries available"_s);
            co_return;
        }
        names = countries.countries();
        title = u"Select Country"_s;
    } else {
        auto *home = platform::Locator::instance().tryFind<HomeController>();
        if (!home) {
            tell(kHomeMissing, true);
            co_return;
        }
        // Both the sheet and the controller can go away during the wait, so each is watched and
        // checked before it is touched again.
        const QPointer<HomeController> homeRef(home);
        co_await home->ensureIndustriesLoaded();
        if (!self || !homeRef)
            co_return;
        // Loading, failure and an empty list are told apart in this order, and a list is offered
        // only when none of them applies.
        if (home->isIndustriesLoading()) {
            PlainSnackBar::show(this, u"Loading industries..."_s);
            co_return;
        }
        if (!home->industriesError().isEmpty()) {
            PlainSnackBar::show(this, u"Failed to load industries"_s);
            co_return;
        }
        names = home->industryNameList();
        if (names.isEmpty()) {
            PlainSnackBar::show(this, u"No industries found"_s);
            co_return;
        }
        title = u"Select Industry"_s;
    }
    auto picking = CustomBottomSheet::showSingle<QString>(
        this, [](const QString &name) { return name; }, names, title);
    const std::optional<QString> picked = co_await picking;
    // Dismissing the list gives no value, which leaves the field and its edit mark unchanged.
    if (!self || !picked)
        co_return;
    m_values.texts.insert(key, *picked);
    m_values.edited.mark(key);
    if (CustomPickerField *picker = m_pickerFields.value(key))
        picker->setValue(*picked);
}

void LeadEditSheet::tell(const QString &text, bool failed)
{
    customSnackBar(this, text, failed ? ToastType::failed : ToastType::warning);
}

// The flag does more than the buttons show: it also makes pick() return early and stops a second
// save() through leadGroupMaySave().
void LeadEditSheet::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setBusy(saving);
    m_save->setEnabled(!saving);
    m_close->setEnabled(!saving);
}

void LeadEditSheet::save()
{
    if (!leadGroupMaySave(this, m_saving, m_form))
        return;
    setSaving(true);
    // The body is composed before the request starts, from the values at this moment. m_onUpdated
    // is copied rather than moved, so a retry after a failure still has it. The returned task is
    // dropped on purpose: a QCoro task starts at once and runs on without its handle.
    send(QPointer(this), m_group, m_lead.id, composeLeadBody(leadFieldGroupDef(m_group), m_lead, currentValues()),
         m_onUpdated);
}

QCoro::Task<void> LeadEditSheet::send(QPointer<LeadEditSheet> self, LeadFieldGroup group, qint64 leadId,
                                      edit_body::EditBody body, std::function<void()> onUpdated)
{
    // The sheet may be dragged away (and deleted) while the request runs;
    // what comes after it lives in this frame.
    const LeadSaveOutcome outcome = co_await saveLeadFieldGroup(group, leadId, std::move(body));
    // A sheet that was closed but is still sliding out is treated like a deleted one. Otherwise
    // its layer would be closed a second time and the message would be tied to a widget on its way
    // out.
    if (self && !self->isShown())
        self.clear();
    if (outcome.saved) {
        if (self) {
            // The message is shown while the sheet still serves as its context; the layer closes
            // after that.
            customSnackBar(self, outcome.message, ToastType::success);
            closeOwnLayer(self);
        } else {
            customSnackBar(outcome.message, ToastType::success);
        }
        // The record changed on the server: the lead reloads either way.
        if (onUpdated)
            onUpdated();
        co_return;
    }
    // Closed while the save was out: its failure is told in the window, as a
    // success is.
    if (!self) {
        customSnackBar(outcome.message, ToastType::failed);
        co_return;
    }
    customSnackBar(self, outcome.message, ToastType::failed);
    // Only a failure unlocks the form, so the user can correct it and save again. After a success
    // the sheet closes while still locked.
    self->setSaving(false);
}

// setFixedHeight() makes the minimum and maximum equal, and that height is the answer for any
// width. Without a fixed height the two differ and the usual layout answer applies.
int LeadEditSheet::heightForWidth(int width) const
{
    if (minimumHeight() == maximumHeight())
        return maximumHeight();
    return QWidget::heightForWidth(width);
}

void LeadEditSheet::paintEvent(QPaintEvent *)
{
    paintSheetSurface(this, sheet_style::kTopRadius);
}

// Shares run from 0.45 for the single line of the retail group to 0.85 for the two longest forms.
// The switch has no default, so a compiler can warn when a new group is left out; the last return
// serves only values outside the cases.
double LeadEditSheet::heightFactor(LeadFieldGroup group)
{
    switch (group) {
    case LeadFieldGroup::BasicInfo:
    case LeadFieldGroup::ProfessionalDetails: return 0.85;
    case LeadFieldGroup::SocialMedia: return 0.75;
    case LeadFieldGroup::Technologies: return 0.60;
    case LeadFieldGroup::Engagement: return 0.70;
    case LeadFieldGroup::FinancialInfo: return 0.65;
    case LeadFieldGroup::RetailInfo: return 0.45;
    }
    return 0.6;
}

// `lead` is a reference, but it is used only before the first wait, where the sheet takes its own
// copy. The caller's object need not live until the sheet closes. Without an overlay nothing opens
// and nothing is told.
QCoro::Task<void> LeadEditSheet::show(LeadFieldGroup group, QWidget *context, const LeadDetails &lead,
                                      std::function<void()> onUpdated)
{
    platform::OverlayHost *overlay = platform::OverlayHost::of(context);
    if (!overlay)
        co_return;
    // Checked before the sheet is built, because its industry picker takes its names from that
    // controller.
    if (group == LeadFieldGroup::ProfessionalDetails && !platform::Locator::instance().isRegistered<HomeController>()) {
        customSnackBar(context, kHomeMissing, ToastType::failed);
        co_return;
    }
    auto *sheet = new LeadEditSheet(group, lead, std::move(onUpdated));
    const int windowHeight = overlay->window() ? overlay->window()->height() : 0;
    // Has to be set before the overlay lays the sheet out, since heightForWidth() answers with
    // this fixed height.
    sheet->setFixedHeight(bottomSheetHeight(windowHeight, heightFactor(group)));
    platform::SheetOptions options;
    options.maxHeightFactor = 1.0; // the sheet sets its own height
    // The sheet may already be deleted when the wait below ends, so the flag is written only
    // through a guarded pointer.
    const QPointer<LeadEditSheet> ref(sheet);
    co_await overlay->showSheetForResult(sheet, options);
    if (ref)
        ref->m_shown = false;
}

// This and the six functions below are no coroutines themselves: they hand on the task of
// LeadEditSheet::show(), so waiting for it means waiting until the sheet closes.
QCoro::Task<void> LeadBasicInfoBottomSheet::show(QWidget *context, const LeadDetails &lead,
                                                 std::function<void()> onUpdated)
{
    return LeadEditSheet::show(LeadFieldGroup::BasicInfo, context, lead, std::move(onUpdated));
}

// The only one of the seven that may refuse to open with a message, when no HomeController is
// registered.
QCoro::Task<void> LeadProfessionalDetailsBottomSheet::show(QWidget *context, const LeadDetails &lead,
                                                           std::function<void()> onUpdated)
{
    return LeadEditSheet::show(LeadFieldGroup::ProfessionalDetails, context, lead, std::move(onUpdated));
}

QCoro::Task<void> LeadSocialMediaBottomSheet::show(QWidget *context, const LeadDetails &lead,
                                                   std::function<void()> onUpdated)
{
    return LeadEditSheet::show(LeadFieldGroup::SocialMedia, context, lead, std::move(onUpdated));
}

QCoro::Task<void> LeadTechnologiesBottomSheet::show(QWidget *context, const LeadDetails &lead,
                                                    std::function<void()> onUpdated)
{
    return LeadEditSheet::show(LeadFieldGroup::Technologies, context, lead, std::move(onUpdated));
}

QCoro::Task<void> LeadEngagementBottomSheet::show(QWidget *context, const LeadDetails &lead,
                                                  std::function<void()> onUpdated)
{
    return LeadEditSheet::show(LeadFieldGroup::Engagement, context, lead, std::move(onUpdated));
}

QCoro::Task<void> LeadFinancialInfoBottomSheet::show(QWidget *context, const LeadDetails &lead,
                                                     std::function<void()> onUpdated)
{
    return LeadEditSheet::show(LeadFieldGroup::FinancialInfo, context, lead, std::move(onUpdated));
}

QCoro::Task<void> LeadRetailInfoBottomSheet::show(QWidget *context, const LeadDetails &lead,
                                                  std::function<void()> onUpdated)
{
    return LeadEditSheet::show(LeadFieldGroup::RetailInfo, context, lead, std::move(onUpdated));
}
