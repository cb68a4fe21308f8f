/*
 * Builds the form for a new business account on top of the fields of a shared BusinessController,
 * validates it and saves it through that controller. Text inputs are bound to the controller's
 * fields, while the dropdowns write to them in callbacks and are redrawn from them by
 * fillPickers(). Saving validates first, marks the failing inputs, and closes the page once the
 * account is created. The controller's fields are not the page's own, so they are reset when the
 * page opens and the password is emptied when it closes.
 */
#include "app/business/desktop/add_business_screen_desktop.h"

#include "app/ui_kit/forms/page_frame.h"

#include "app/teams/member_form_errors.h"

#include "app/business/business_controller.h"
#include "app/business/business_phone_link.h"
#include "app/business/desktop/business_pages.h"
#include "app/business/desktop/desktop_form_parts.h"
#include "app/teams/desktop/add_team_member_screen_desktop.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/phone_number_field.h"

#include "app/lists/controls/form_input_look.h"
#include "app/ui_kit/forms/password_eye.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These captions are also the keys that link a field or picker to its error, so validate() and the
// form building must use the same constant. An error under any other text would not find its
// input.
const QString kAddBusinessName = u"Business Name"_s;
const QString kAddBusinessPerson = u"Contact Person"_s;
const QString kAddBusinessEmail = u"Email"_s;
const QString kAddBusinessPassword = u"Password"_s;
const QString kAddBusinessStatus = u"Status"_s;
const QString kAddBusinessCountry = u"Country"_s;

} // namespace

QString businessInputDecoration(const QString &selector)
{
    return errorMarkingInputLook(selector);
}

AddBusinessScreenDesktop::AddBusinessScreenDesktop(QWidget *parent)
    : QWidget(parent), m_ctrl(BusinessController::findOrPut())
{
    setObjectName(kPageId);
    CountryController &countries = businessCountryController();
    // The names are requested only when none are held. They may arrive after the page is built,
    // which is why fillPickers() also watches the list.
    if (countries.countries.isEmpty())
        countries.loadCountries();
    // Has to come before the inputs are created, because they are bound to these fields and would
    // otherwise start with an earlier visit's values.
    resetForm();
    paintPageGround(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_save = desktopFormBar(this, column, u"addBusinessBar"_s, u"Add Business"_s, u"businessSave"_s, 8, m_ctrl.isCreating,
                            [this] { close(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });

    auto *card = new QWidget;
    card->setObjectName(u"addBusinessCard"_s);
    card->setStyleSheet(u"#addBusinessCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s
                        + businessInputDecoration() + formControlsLook());
    DesktopFormGrid form(card, m_errorLabels, u"font-size:12px;color:#334155;"_s);
    QGridLayout *grid = form.grid();
    // A reference to the form's own row counter, so changing it here moves the rows that follow.
    int &row = form.row();
    const auto heading = [&form](const QString &text) { form.heading(text); };
    const auto place = [&form](const QString &caption, bool required, QWidget *control, int col, bool wide = false) {
        form.place(caption, required, control, col, wide);
    };
    // Creates an input bound to a controller field, records it under its caption so that
    // showErrors() can mark it, and places it in column 0 or 1, or across the form when wide.
    const auto text = [&](const QString &caption, bool required, platform::RxString &bound, const QString &hint, int col,
                          bool wide = false) {
        QLineEdit *edit = desktopFormLineEdit(bound, hint);
        m_fields.insert(caption, edit);
        place(caption, required, edit, col, wide);
        return edit;
    };
    heading(u"Basic Information"_s);
    text(kAddBusinessName, true, m_ctrl.formBusinessName, u"eg: Norvale Pvt Ltd"_s, 0);
    text(kAddBusinessPerson, true, m_ctrl.formContactPerson, u"eg: Priya"_s, 1);
    text(kAddBusinessEmail, true, m_ctrl.formEmail, u"eg: priya@norvale.example"_s, 0);
    // The returned input is needed to hide the typed characters and add the eye.
    QLineEdit *password = text(kAddBusinessPassword, true, m_ctrl.formPassword, QString(), 1);
    password->setEchoMode(QLineEdit::Password);
    addPasswordEye(password);
    // Searchable dropdowns: a click opens a panel with a search input over the names.
    const auto dropdown = [this](const QString &caption, const QString &hint, const QString &searchHint) {
        auto *box = new SearchableDropdownField<QString>;
        box->setObjectName(u"businessPicker_"_s + caption);
        box->setHint(hint);
        box->setSearchHint(searchHint);
        box->setBoxHeight(44);
        // fillPickers() looks the pickers up by caption, so both must be registered before it
        // first runs.
        m_pickers.insert(caption, box);
        return box;
    };
    // "Active" is only the hint here. While formStatus is empty the picker has no selection, and
    // validate() reports the status as missing.
    SearchableDropdownField<QString> *status = dropdown(kAddBusinessStatus, u"Active"_s, u"Search status"_s);
    status->setItems({u"Active"_s, u"Inactive"_s});
    status->setOnChanged([this](const QString &chosen) {
        m_ctrl.formStatus.set(chosen);
        fillPickers();
    });
    place(kAddBusinessStatus, true, status, 0, true);
    SearchableDropdownField<QString> *country = dropdown(kAddBusinessCountry, u"eg: India"_s, u"Search country"_s);
    // chosenCountry decides what the picker shows and formCountry holds the form's value, so both
    // are set together.
    country->setOnChanged([this](const QString &name) {
        m_ctrl.chosenCountry.set(name);
        m_ctrl.formCountry.set(name);
        fillPickers();
    });
    place(kAddBusinessCountry, false, country, 0);
    text(u"State"_s, false, m_ctrl.formState, u"eg: Maharashtra"_s, 1);
    text(u"City"_s, false, m_ctrl.formCity, u"eg: Mumbai"_s, 0, true);
    m_phone = desktopFormPhone(m_ctrl.formPhoneNumber, m_ctrl.phoneDialCode, u"Phone Number"_s);
    place(u"Phone"_s, false, m_phone, 0, true);
    row += 1;
    heading(u"Social Media"_s);
    text(u"Website URL"_s, false, m_ctrl.formWebsite, u"www.norvale.example"_s, 0);
    text(u"LinkedIn URL"_s, false, m_ctrl.formLinkedin, u"linkedin.com/company/norvale"_s, 1);
    text(u"Facebook URL"_s, false, m_ctrl.formFacebook, u"facebook.com/norvale"_s, 0);
    text(u"X (Twitter) URL"_s, false, m_ctrl.formTwitter, u"x.com/norvale"_s, 1);
    // The empty row below the last field takes the spare height and keeps the fields together at
    // the top.
    grid->setRowStretch(row + 1, 1);

    desktopFormScroll(column, card);

    countries.countries.watch(this, [this] { fillPickers(); });
    m_ctrl.formStatus.watch(this, [this] { fillPickers(); });
    // The watchers above cover later changes; this call sets the pickers from the present values.
    fillPickers();
}

void AddBusinessScreenDesktop::resetForm()
{
    // Nothing of an earlier visit shows; the address and zip code are not on
    // this form and stay as they are.
    const QString address = m_ctrl.formAddress();
    const QString zip = m_ctrl.formZipCode();
    // Address and zip code are read before this call and written back after it, so the clear
    // cannot lose them.
    m_ctrl.clearBusinessForm();
    m_ctrl.formAddress.set(address);
    m_ctrl.formZipCode.set(zip);
}

void AddBusinessScreenDesktop::fillPickers()
{
    const QString status = m_ctrl.formStatus();
    // An empty status is passed as no selection, not as an empty choice.
    refillFormDropdown(m_pickers.value(kAddBusinessStatus), {u"Active"_s, u"Inactive"_s},
                       status.isEmpty() ? std::nullopt : std::optional(status));
    // A country shows only while the list holds it.
    const QStringList names = businessCountryController().countries.values();
    const std::optional<QString> country = m_ctrl.chosenCountry();
    // A chosen country missing from the names is hidden but not erased from chosenCountry, so it
    // appears once the list contains it.
    refillFormDropdown(m_pickers.value(kAddBusinessCountry), names,
                       country && names.contains(*country) ? country : std::nullopt);
}

// Returns one message per failing field, keyed by caption; an empty map means the form may be
// saved. Country, state, city, phone and the links are optional and are not checked here.
QMap<QString, QString> AddBusinessScreenDesktop::validate() const
{
    QMap<QString, QString> errors;
    if (m_ctrl.formBusinessName().trimmed().isEmpty())
        errors.insert(kAddBusinessName, u"Business name is required"_s);
    // Trimmed first, so " A " counts as one character and gets the length message, while blanks
    // alone get the required message.
    const QString person = m_ctrl.formContactPerson().trimmed();
    if (person.isEmpty())
        errors.insert(kAddBusinessPerson, u"Contact person is required"_s);
    else if (person.size() < 2)
        errors.insert(kAddBusinessPerson, u"At least 2 characters"_s);
    // The e-mail and password rules are those of the team member form, so a change there affects
    // this form too.
    if (const auto error = AddTeamMemberScreenDesktop::validateEmail(m_ctrl.formEmail()))
        errors.insert(kAddBusinessEmail, *error);
    if (const auto error = AddTeamMemberScreenDesktop::validatePassword(m_ctrl.formPassword()))
        errors.insert(kAddBusinessPassword, *error);
    if (m_ctrl.formStatus().isEmpty())
        errors.insert(kAddBusinessStatus, u"Status is required"_s);
    return errors;
}

void AddBusinessScreenDesktop::showErrors()
{
    // The labels show the messages and the inputs get their error marking from the same map, so
    // the two stay in step.
    showFormErrors(m_errorLabels, m_errors);
    markDesktopFieldErrors(m_fields, m_errors);
}

QCoro::Task<bool> AddBusinessScreenDesktop::save()
{
    m_errors = validate();
    // Called before the emptiness test, so an empty map is passed on as well and marks from an
    // earlier attempt do not outlast the correction.
    showErrors();
    if (!m_errors.isEmpty())
        co_return false;
    // The page and the controller are tracked separately because either may be gone when the
    // request ends.
    const QPointer<AddBusinessScreenDesktop> self(this);
    const QPointer<BusinessController> ctrl(&m_ctrl);
    const bool ok = co_await m_ctrl.saveBusiness();
    // With the page gone there is nothing to show a message on or to close, so only the result is
    // returned.
    if (!self)
        co_return ok;
    if (ok) {
        customSnackBar(this, u"Business created successfully"_s, ToastType::success);
        close();
    } else {
        // The controller's own message is preferred; a missing controller or an empty message
        // gives the general text.
        const QString error = ctrl ? ctrl->errorMessage() : QString();
        customSnackBar(this, error.isEmpty() ? u"Operation failed"_s : error, ToastType::failed);
    }
    co_return ok;
}

// Both the form bar's close callback and a successful save come through here, so the password is
// emptied on either path.
void AddBusinessScreenDesktop::close()
{
    // The password goes with the form it was typed in.
    m_ctrl.formPassword.set(QString());
    BusinessPages::close();
}
