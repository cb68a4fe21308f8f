/*
 * Collects an account's details on one scrolling page and saves them through BusinessController.
 * The controller's form fields hold the values: typing and picking write to them, watches bring
 * their changes back to the widgets, and validate() reads them rather than the widgets. The
 * constructor empties that form, starts loading the account when an id was given, and then builds
 * the inputs. save() goes on only when validate() finds nothing, while the basic text inputs are
 * also checked during typing. Code that waits on a sheet or a request checks afterwards that the
 * screen and the controller still exist.
 */
#include "app/business/small/add_business_screen.h"
#include "app/ui_kit/value_extensions.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/form_label.h"
#include "platform/text/plain_labels.h"

#include "app/teams/member_form_errors.h"

#include "app/business/business_controller.h"
#include "app/business/business_phone_link.h"
#include "app/business/small/small_page_parts.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/router/router.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These captions double as the keys of m_fields, m_errorLabels and validate()'s result, so a
// message finds its label only if both sides use the same constant. They stand above
// kSmallSelfChecked because globals of one file are initialised in order and the list copies them.
const QString kSmallName = u"Business Name"_s;
const QString kSmallPerson = u"Contact Person"_s;
const QString kSmallEmail = u"Email"_s;
const QString kSmallPassword = u"Password"_s;
const QString kSmallState = u"State"_s;
const QString kSmallCity = u"City"_s;
const QString kSmallPhone = u"Phone"_s;
const QString kSmallWebsite = u"Website"_s;
const QString kSmallLinkedin = u"LinkedIn URL"_s;
const QString kSmallFacebook = u"Facebook URL"_s;
const QString kSmallTwitter = u"X (Twitter) URL"_s;
// The inputs that check themselves once the user has typed in them.
const QStringList kSmallSelfChecked{kSmallName, kSmallPerson, kSmallEmail, kSmallPassword, kSmallState, kSmallCity};

} // namespace

// Used for State and City. Length is tested first, on the trimmed text, so empty text and "4" both
// get the length message, "Goa1" gets the letters one and "New Delhi" passes.
std::optional<QString> AddBusinessScreen::placeRule(const QString &text)
{
    static const QRegularExpression letters(u"^[a-zA-Z\\s]+$"_s);
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 2)
        return u"Name must be at least 2 characters"_s;
    if (!letters.match(trimmed).hasMatch())
        return u"Only alphabets allowed"_s;
    return std::nullopt;
}

// Reports the first failure in the order number, country code, digit count, so a blank number is
// reported before a missing code. Only characters that isPhoneDigit accepts are counted, not the
// length of the text.
std::optional<QString> AddBusinessScreen::phoneRule(const QString &text, bool hasDialCode)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return u"Please enter phone number"_s;
    if (!hasDialCode)
        return u"Please select country code"_s;
    const qsizetype digits = std::count_if(trimmed.begin(), trimmed.end(), PhoneExtension::isPhoneDigit);
    if (digits != 10)
        return u"Please enter a valid 10-digit phone number"_s;
    return std::nullopt;
}

std::optional<QString> AddBusinessScreen::addressRule(const QString &text, const QString &kind)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString name = kind == u"website"   ? u"website"_s
                         : kind == u"linkedin" ? u"LinkedIn"_s
                         : kind == u"facebook" ? u"Facebook"_s
                                               : u"X (Twitter)"_s;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.path().startsWith(u'/'))
        return u"Enter a valid %1 URL"_s.arg(name);
    const QString host = url.host().toLower();
    const bool hostOk = kind == u"website" || (kind == u"linkedin" && host.contains(u"linkedin.com"))
                        || (kind == u"facebook" && host.contains(u"facebook.com"))
                        || (kind == u"twitter" && (host.contains(u"x.com") || host.contains(u"twitter.com")));
    if (!hostOk)
        return u"Enter a valid %1 profile URL"_s.arg(name);
    return std::nullopt;
}

AddBusinessScreen::AddBusinessScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_ctrl(BusinessController::findOrPut())
{
    setObjectName(u"AddBusinessScreen"_s);
    // A missing id, or one that is not a number such as "abc", leaves m_editingId empty and the
    // screen adds an account; 12 and the text "12" both edit account 12.
    const QVariant id = args.value(u"id"_s);
    bool ok = false;
    if (const qint64 value = id.toLongLong(&ok); id.isValid() && ok)
        m_editingId = value;
    CountryController &countries = businessCountryController();
    if (countries.countries.isEmpty())
        countries.loadCountries();
    // Nothing of another account stays in the form.
    m_ctrl.clearBusinessForm();
    // Must follow the clearing above, which would otherwise wipe loaded values. The task is not
    // awaited: the constructor goes on building the inputs, and values that arrive later reach
    // them through the watches below.
    if (m_editingId)
        loadForEdit(*m_editingId);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const SmallPageForm shell =
        smallPageForm(this, column, title(), u"businessSmallSave"_s, m_ctrl.isCreating, m_ctrl.isUpdating);
    m_save = shell.save;
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    QScrollArea *scroll = shell.scroll;
    QWidget *content = shell.content;
    QVBoxLayout *form = shell.form;
    const auto heading = [&](const QString &text) {
        auto *label = new QLabel(text, content);
        label->setStyleSheet(u"font-size:15px;font-weight:700;color:#0F172A;margin-top:8px;"_s);
        form->addWidget(label);
    };
    const auto labelled = [&](const QString &caption, bool required, QWidget *input) {
        form->addWidget(requiredCaptionLabel(caption, required, content));
        form->addWidget(input);
        m_errorLabels.insert(caption, smallPageFieldError(form, content, caption));
    };
    // The kit's text fields with the standard decoration and their hint.
    const auto text = [&](const QString &caption, bool required, platform::RxString &bound, const QString &hint) {
        auto *field = new AppTextField(hint, content);
        field->setText(bound());
        // Must be connected before the self-check below: Qt runs slots in the order they were
        // connected, so validate() already finds this keystroke in the controller.
        connect(field, &AppTextField::textEdited, this, [&bound](const QString &value) { bound.set(value); });
        // Takes over values set elsewhere, such as the password emptied after saving. The
        // comparison keeps an edit's own echo from rewriting the input while the user types in it.
        bound.watch(field, [field, &bound] {
            if (field->text() != bound())
                field->setText(bound());
        });
        auto *edit = qobject_cast<QLineEdit *>(field->editor());
        m_fields.insert(caption, edit);
        labelled(caption, required, field);
        // From the first edit on, the inputs of the basic block check
        // themselves as the user types; the rest wait for "Save".
        if (kSmallSelfChecked.contains(caption))
            connect(field, &AppTextField::textEdited, this, [this, caption] {
                m_touched.insert(caption);
                showTouchedErrors();
            });
        return field;
    };
    // A picker field: the choice or its grey hint and a down arrow; a tap opens the picker.
    const auto picker = [&](const QString &caption, bool required, const QString &hint, std::function<void()> open) {
        auto *field = new CustomPickerField(std::nullopt, hint, std::nullopt, std::move(open), content);
        labelled(caption, required, field);
        return field;
    };
    heading(u"Basic Information"_s);
    text(kSmallName, true, m_ctrl.formBusinessName, u"Enter business name"_s);
    text(kSmallPerson, true, m_ctrl.formContactPerson, u"Eg. Priya"_s);
    text(kSmallEmail, true, m_ctrl.formEmail, u"priya@norvale.example"_s);
    text(kSmallPassword, !m_editingId, m_ctrl.formPassword, u"Eg. !908qweZ&*"_s)->setPassword(true);
    m_status = picker(u"Status"_s, true, u"Status"_s, [this] { pickStatus(); });
    m_status->setObjectName(u"businessStatusPicker"_s);
    m_country = picker(u"Country"_s, false, u"Eg. India"_s, [this] { pickCountry(); });
    m_country->setObjectName(u"businessCountryPicker"_s);
    text(kSmallState, false, m_ctrl.formState, u"Eg. Maharashtra"_s);
    text(kSmallCity, false, m_ctrl.formCity, u"Eg. Mumbai"_s);
    // The dial-code box and a digits-only number of at most 14 digits; a
    // country picked in the box sets the dial code the number is checked
    // against.
    m_phone = new CountryCodePickerField(m_ctrl.phoneDialCode, m_ctrl.phoneCountry, content);
    m_phone->setObjectName(u"businessPhone"_s);
    m_phone->setHint(u"9876543210"_s);
    m_phone->setFormAutovalidateMode(AutovalidateMode::Disabled);
    m_phone->phoneInput()->setMaxLength(14);
    // The phone box is not made by the `text` helper, so its first value, write-back and watch are
    // wired by hand. It has no self-check either: its message waits for "Save".
    m_phone->setText(m_ctrl.formPhoneNumber());
    connect(m_phone->phoneInput(), &AppTextField::textEdited, this,
            [this](const QString &value) { m_ctrl.formPhoneNumber.set(value); });
    // A code picked in the box is an edit of the phone; one the Country
    // picker sets is not.
    edit_body::markTextEdits(m_phone, m_ctrl.formEdits(), u"phone_number"_s);
    m_ctrl.formPhoneNumber.watch(m_phone, [this] {
        if (m_phone->text() != m_ctrl.formPhoneNumber())
            m_phone->setText(m_ctrl.formPhoneNumber());
    });
    labelled(kSmallPhone, false, m_phone);
    heading(u"Social Media"_s);
    text(kSmallWebsite, false, m_ctrl.formWebsite, u"https://www.norvale.example/"_s);
    text(kSmallLinkedin, false, m_ctrl.formLinkedin, u"https://www.linkedin.com/in/priya/"_s);
    text(kSmallFacebook, false, m_ctrl.formFacebook, u"https://www.facebook.com/norvale/"_s);
    text(kSmallTwitter, false, m_ctrl.formTwitter, u"https://x.com/norvale"_s);
    form->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    // These come after both pickers are created, because refreshPickers() uses them without a null
    // test. The direct call at the end gives them their first values.
    m_ctrl.formStatus.watch(this, [this] { refreshPickers(); });
    m_ctrl.chosenCountry.watch(this, [this] { refreshPickers(); });
    m_ctrl.phoneDialCode.watch(this, [this] { refreshPickers(); });
    refreshPickers();
}

// Tests isHidden() rather than isVisible(): a label told to show on a screen that is not itself
// shown yet is still invisible, but no longer hidden. An unknown caption gives an empty text.
QString AddBusinessScreen::shownError(const QString &label) const
{
    const QLabel *error = m_errorLabels.value(label);
    return error && !error->isHidden() ? error->text() : QString();
}

QString AddBusinessScreen::title() const
{
    return m_editingId ? u"Update Business"_s : u"Add Business"_s;
}

void AddBusinessScreen::refreshPickers()
{
    const QString status = m_ctrl.formStatus();
    m_status->setValue(status.isEmpty() ? std::nullopt : std::optional(BusinessController::getStatusLabel(status)));
    m_country->setValue(m_ctrl.chosenCountry());
}

QCoro::Task<void> AddBusinessScreen::loadForEdit(qint64 id)
{
    // The screen can be closed or the controller removed during the fetch, so `this` and m_ctrl
    // may be used again only after both tests.
    QPointer<AddBusinessScreen> self(this);
    const QPointer<BusinessController> ctrl(&m_ctrl);
    co_await m_ctrl.fetchBusinessById(id);
    if (!self || !ctrl)
        co_return;
    // profileBusiness is shared state and may hold another account: when 7 was asked for and 5 is
    // found, the form stays as it is.
    if (const auto &business = m_ctrl.profileBusiness(); business && business->id == id)
        m_ctrl.fillBusinessForm(*business);
}

QCoro::Task<void> AddBusinessScreen::pickStatus()
{
    QPointer<AddBusinessScreen> self(this);
    const QPointer<BusinessController> ctrl(&m_ctrl);
    auto picking = CustomBottomSheet::showSingle<QString>(
        this, [](const QString &s) { return s; }, {u"Active"_s, u"Inactive"_s}, u"Status"_s);
    const auto chosen = co_await picking;
    // No choice leaves the status unchanged; a choice reaches the picker through the watch on
    // formStatus.
    if (self && ctrl && chosen)
        m_ctrl.formStatus.set(*chosen);
}

QCoro::Task<void> AddBusinessScreen::pickCountry()
{
    if (!smallPageCountriesReady(this))
        co_return;
    CountryController &countries = businessCountryController();
    QPointer<AddBusinessScreen> self(this);
    const QPointer<BusinessController> ctrl(&m_ctrl);
    auto picking = CustomBottomSheet::showSingle<QString>(
        this, [](const QString &s) { return s; }, countries.countries.values(), u"Select Country"_s);
    const auto chosen = co_await picking;
    if (!self || !ctrl || !chosen)
        co_return;
    m_ctrl.chosenCountry.set(*chosen);
    m_ctrl.formCountry.set(*chosen);
    // The box beside the phone shows the code that is checked and kept.
    if (const auto code = businessCountryController().getDialCodeByCountryName(*chosen)) {
        // "+91" is kept as "91". A country with no known dial code skips this block, so the phone
        // keeps the code it had.
        m_ctrl.phoneDialCode.set(QString(*code).remove(u'+'));
        m_ctrl.phoneCountry.set(*chosen);
    }
}

// Runs every rule instead of stopping at the first failure, so one "Save" can show a message under
// each failing input. It changes no state, which lets showTouchedErrors() call it on each edit.
QMap<QString, QString> AddBusinessScreen::validate() const
{
    static const QRegularExpression email(u"^[\\w\\-\\.]+@([\\w-]+\\.)+[\\w-]{2,4}$"_s);
    QMap<QString, QString> errors;
    if (m_ctrl.formBusinessName().trimmed().isEmpty())
        errors.insert(kSmallName, u"Enter business name"_s);
    const QString person = m_ctrl.formContactPerson().trimmed();
    if (person.isEmpty())
        errors.insert(kSmallPerson, u"Name is required."_s);
    else if (person.size() < 2)
        errors.insert(kSmallPerson, u"Name must be at least 2 characters"_s);
    const QString mail = m_ctrl.formEmail().trimmed();
    if (mail.isEmpty())
        errors.insert(kSmallEmail, u"Emails required"_s);
    else if (!email.match(mail).hasMatch())
        errors.insert(kSmallEmail, u"Invalid email address"_s);
    // Editing keeps the stored password unless a new one is typed.
    const QString password = m_ctrl.formPassword().trimmed();
    // A blank password fails only when adding. A typed one needs six characters after trimming in
    // both modes: "abc12 " counts as five.
    if (password.isEmpty() && !m_editingId)
        errors.insert(kSmallPassword, u"Password is required"_s);
    else if (!password.isEmpty() && password.size() < 6)
        errors.insert(kSmallPassword, u"Password must be at least 6 characters"_s);
    if (const auto error = placeRule(m_ctrl.formState()))
        errors.insert(kSmallState, *error);
    if (const auto error = placeRule(m_ctrl.formCity()))
        errors.insert(kSmallCity, *error);
    if (const auto error = phoneRule(m_ctrl.formPhoneNumber(), m_ctrl.phoneDialCode().has_value()))
        errors.insert(kSmallPhone, *error);
    const std::pair<QString, std::pair<const platform::RxString *, QString>> addresses[] = {
        {kSmallWebsite, {&m_ctrl.formWebsite, u"website"_s}},
        {kSmallLinkedin, {&m_ctrl.formLinkedin, u"linkedin"_s}},
        {kSmallFacebook, {&m_ctrl.formFacebook, u"facebook"_s}},
        {kSmallTwitter, {&m_ctrl.formTwitter, u"twitter"_s}},
    };
    for (const auto &[label, field] : addresses)
        if (const auto error = addressRule((*field.first)(), field.second))
            errors.insert(label, *error);
    return errors;
}

void AddBusinessScreen::showErrors(const QMap<QString, QString> &errors)
{
    showFormErrors(m_errorLabels, errors);
}

// Validates the whole form but updates only the labels in m_touched, so inputs the user has not
// typed in stay quiet. Captions are not removed from that set; an input that becomes valid has its
// message emptied and hidden.
void AddBusinessScreen::showTouchedErrors()
{
    const QMap<QString, QString> errors = validate();
    for (const QString &caption : std::as_const(m_touched)) {
        QLabel *label = m_errorLabels.value(caption);
        if (!label)
            continue;
        label->setText(errors.value(caption));
        label->setVisible(errors.contains(caption));
    }
}

QCoro::Task<bool> AddBusinessScreen::save()
{
    const QMap<QString, QString> errors = validate();
    showErrors(errors);
    if (!errors.isEmpty())
        co_return false;
    // Saving can outlast the screen. The result is still returned then, but no member may be used.
    QPointer<AddBusinessScreen> self(this);
    QPointer<BusinessController> ctrl(&m_ctrl);
    const bool ok = co_await m_ctrl.saveBusiness(m_editingId);
    if (!self)
        co_return ok;
    // A saved password does not stay in the controller's form. While editing, the emptied field
    // means "keep the stored one", so a second save does not send it again.
    if (ok && ctrl)
        ctrl->formPassword.set(QString());
    smallPageFinishSave(this, ok, ctrl ? ctrl->errorMessage() : QString());
    co_return ok;
}
