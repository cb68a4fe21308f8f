/*
 * Builds the form that creates a partner user and keeps its values in PartnersController rather
 * than in the widgets. The text inputs are bound to the controller's fields, the pickers write
 * their choice there and are then redrawn from it by fillPickers(), and save() checks the same
 * fields through validate() before it sends them. One caption text ties a field's input, its error
 * label and its message together. The form is cleared on opening, and close() drops the password
 * on the way out.
 */
#include "app/partners/desktop/add_partner_screen_desktop.h"

#include "app/ui_kit/widgets/app_icon.h"

#include "app/teams/member_form_errors.h"

#include "app/business/business_controller.h"
#include "app/business/business_phone_link.h"
#include "app/business/desktop/business_pages.h"
#include "app/business/desktop/add_business_screen_desktop.h"
#include "app/business/desktop/desktop_form_parts.h"
#include "app/partners/partners_controller.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/phone_number_field.h"

#include "app/lists/controls/form_input_look.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/ui_kit/forms/password_eye.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Keys as well as captions: m_fields, the error labels and the map from validate() are looked up
// by these texts, so a field placed under one text and checked under another would not show its
// message.
const QString kAddPartnerEmail = u"Email"_s;
const QString kAddPartnerPassword = u"Password"_s;
const QString kAddPartnerBusiness = u"Business Name"_s;
const QString kAddPartnerType = u"Business Type"_s;
const QString kAddPartnerPerson = u"Contact Person"_s;

} // namespace

AddPartnerScreenDesktop::AddPartnerScreenDesktop(QWidget *parent)
    : QWidget(parent), m_ctrl(PartnersController::findOrPut())
{
    setObjectName(kPageId);
    CountryController &countries = businessCountryController();
    countries.ensureCountries();
    BusinessController &business = BusinessController::findOrPut();
    // Skips the request when accounts are held or already on their way; the watch on businessList
    // below fills the picker once they come.
    if (business.businessList.isEmpty() && !business.isLoading())
        [[maybe_unused]] auto loading = business.fetchBusiness();
    resetForm();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_save = desktopFormBar(this, column, u"addPartnerBar"_s, u"Add Partner"_s, u"partnerSave"_s, 0, m_ctrl.isCreating,
                            [this] { close(); });
    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });

    auto *card = new QWidget;
    card->setObjectName(u"addPartnerCard"_s);
    card->setStyleSheet(u"#addPartnerCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s
                        + businessInputDecoration() + formControlsLook());
    DesktopFormGrid form(card, m_errorLabels, u"font-size:12px;font-weight:500;color:#334155;"_s);
    QGridLayout *grid = form.grid();
    int &row = form.row();
    const auto heading = [&form](const QString &text) { form.heading(text); };
    const auto place = [&form](const QString &caption, bool required, QWidget *control, int col, bool wide = false) {
        form.place(caption, required, control, col, wide);
    };
    const auto text = [&](const QString &caption, bool required, platform::RxString &bound, const QString &hint,
                          int col, bool wide = false) {
        QLineEdit *edit = desktopFormLineEdit(bound, hint);
        edit->setObjectName(u"field"_s + QString(caption).remove(u' '));
        m_fields.insert(caption, edit);
        place(caption, required, edit, col, wide);
        return edit;
    };
    heading(u"Basic Information"_s);
    text(kAddPartnerEmail, true, m_ctrl.emailController, u"eg: ravi@example.com"_s, 0);
    QLineEdit *password = text(kAddPartnerPassword, true, m_ctrl.passwordController, QString(), 1);
    password->setEchoMode(QLineEdit::Password);
    addPasswordEye(password);
    // Searchable dropdowns: a click opens a panel with a search input over
    // the names.
    const auto dropdown = [](const QString &name, const QString &hint, const QString &searchHint) {
        auto *box = new SearchableDropdownField<QString>;
        box->setObjectName(name);
        box->setHint(hint);
        box->setSearchHint(searchHint);
        box->setBoxHeight(44);
        return box;
    };
    m_business = dropdown(u"partnerBusiness"_s, u"eg: Norvale Pvt Ltd"_s, u"Search business"_s);
    // By its place in the list: two accounts may share a name.
    connect(m_business, &SearchableDropdownBox::picked, this, [this](int index) {
        // The index counts along businesses(), in the order fillPickers() listed the names, so
        // both must walk the same list. The bounds check covers a list that has shrunk since the
        // panel was filled.
        const QList<Business> accounts = m_ctrl.businesses();
        if (index >= 0 && index < accounts.size())
            m_ctrl.selectBusiness(accounts.at(index));
        fillPickers();
    });
    place(kAddPartnerBusiness, true, m_business, 0);
    m_type = dropdown(u"partnerType"_s, u"Solution"_s, u"Search type"_s);
    m_type->setItems({u"Solution"_s, u"Technology"_s});
    m_type->setOnChanged([this](const QString &type) {
        m_ctrl.selectedType.set(type);
        fillPickers();
    });
    place(kAddPartnerType, true, m_type, 1);
    text(kAddPartnerPerson, true, m_ctrl.contactPersonController, u"eg: Ravi"_s, 0);
    m_phone = desktopFormPhone(m_ctrl.phoneController, m_ctrl.phoneDialCode, u"eg: 9876543210"_s);
    edit_body::markTextEdits(m_phone, m_ctrl.formEdits(), u"phone"_s);
    place(u"Phone"_s, false, m_phone, 1);
    m_country = dropdown(u"partnerCountry"_s, u"eg: India"_s, u"Search country"_s);
    m_country->setOnChanged([this](const QString &name) {
        m_ctrl.selectedCountry.set(name);
        fillPickers();
    });
    place(u"Country"_s, false, m_country, 0);
    text(u"State"_s, false, m_ctrl.stateController, u"eg: Maharashtra"_s, 1);
    text(u"City"_s, false, m_ctrl.cityController, u"eg: Mumbai"_s, 0, true);
    heading(u"Agreements"_s);
    // A small blue tick box before its label; a click on either flips the flag.
    const auto tick = [this, card](const QString &name, const QString &label, platform::RxBool &flag) {
        auto *button = new QPushButton(platform::mnemonicSafe(label), card);
        button->setObjectName(name);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(u"QPushButton{border:none;background:transparent;color:#334155;text-align:left;"
                              "padding:2px 0;}"_s);
        // Both captures are used after this call has returned: flag refers to a field of the
        // controller, not to a local, so that field has to live as long as the button does.
        const auto show = [button, &flag] {
            app_icon::setIcon(button, flag() ? u"checkbox_on"_s : u"checkbox_off"_s, 18,
                              flag() ? QColor(0x2196F3) : QColor(0x94A3B8));
        };
        show();
        flag.watch(button, show);
        connect(button, &QPushButton::clicked, this, [&flag] { flag.set(!flag()); });
        return button;
    };
    QPushButton *nda = tick(u"partnerNda"_s, u"NDA Signed"_s, m_ctrl.ndaSigned);
    QPushButton *agreement = tick(u"partnerAgreement"_s, u"Partnership Agreement"_s, m_ctrl.partnershipAgreement);
    // Both boxes share one row: the first reads the counter, the second reads it and moves on.
    // With row at 8 they land in row 8, and the stretch goes to row 9, which keeps the fields at
    // the top.
    grid->addWidget(nda, row, 0, Qt::AlignLeft);
    grid->addWidget(agreement, row++, 1, Qt::AlignLeft);
    grid->setRowStretch(row, 1);

    desktopFormScroll(column, card);

    // The pickers follow the lists as they load.
    countries.countries.watch(this, [this] { fillPickers(); });
    business.businessList.watch(this, [this] { fillPickers(); });
    // The lists may be loaded already, with no further change to trigger the watches. All three
    // pickers must exist by now, since each is refilled.
    fillPickers();
}

void AddPartnerScreenDesktop::resetForm()
{
    // Nothing of an earlier visit shows but the country and the dial code.
    m_ctrl.clearPartnerForm();
    m_ctrl.selectBusiness(std::nullopt);
}

// Redraws the three pickers from the controller, which holds the real choice. The picker
// callbacks, the list watches and the constructor all come here, so a new choice and a late list
// are shown by the same path.
void AddPartnerScreenDesktop::fillPickers()
{
    QStringList accounts;
    for (const Business &account : m_ctrl.businesses())
        accounts.append(account.businessName);
    const auto &picked = m_ctrl.selectedBusiness();
    refillFormDropdown(m_business, accounts, picked ? std::optional(picked->businessName) : std::nullopt);
    refillFormDropdown(m_type, m_type->items(), m_ctrl.selectedType());
    // A country shows only while the list holds it.
    const QStringList names = businessCountryController().countries.values();
    // Until the countries load, names is empty and the picker shows no choice; selectedCountry is
    // left alone, so the name appears once the watch calls back with a list that holds it.
    const std::optional<QString> country = m_ctrl.selectedCountry();
    refillFormDropdown(m_country, names, country && names.contains(*country) ? country : std::nullopt);
}

// Reads the controller alone, so it can run without a form. Each caption gets at most one message,
// the emptiness check coming first, and an empty map means the form may be sent.
QMap<QString, QString> AddPartnerScreenDesktop::validate(const PartnersController &c)
{
    QMap<QString, QString> errors;
    static const QRegularExpression email(u"^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"_s);
    const QString mail = c.emailController().trimmed();
    if (mail.isEmpty())
        errors.insert(kAddPartnerEmail, u"Email is required"_s);
    else if (!email.match(mail).hasMatch())
        errors.insert(kAddPartnerEmail, u"Enter a valid email"_s);
    // Spaces at either end do not count towards the length: " abc12 " is five characters here and
    // is refused.
    const QString password = c.passwordController().trimmed();
    if (password.isEmpty())
        errors.insert(kAddPartnerPassword, u"Password is required"_s);
    else if (password.size() < 6)
        errors.insert(kAddPartnerPassword, u"Password must be at least 6 characters"_s);
    if (!c.selectedBusiness())
        errors.insert(kAddPartnerBusiness, u"Business name is required"_s);
    if (!c.selectedType() || c.selectedType()->isEmpty())
        errors.insert(kAddPartnerType, u"Business type is required"_s);
    if (c.contactPersonController().trimmed().isEmpty())
        errors.insert(kAddPartnerPerson, u"Contact person is required"_s);
    return errors;
}

SearchableDropdownField<QString> *AddPartnerScreenDesktop::picker(const QString &caption) const
{
    if (caption == kAddPartnerBusiness)
        return m_business;
    if (caption == kAddPartnerType)
        return m_type;
    return caption == u"Country" ? m_country : nullptr;
}

QString AddPartnerScreenDesktop::shownError(const QString &caption) const
{
    // An unknown caption gives a null label and so an empty text. isHidden() asks whether the
    // label itself was hidden, so a message still counts while the form around it is not on
    // screen.
    const QLabel *label = m_errorLabels.value(caption);
    return label && !label->isHidden() ? label->text() : QString();
}

QCoro::Task<bool> AddPartnerScreenDesktop::save()
{
    m_errors = validate(m_ctrl);
    showFormErrors(m_errorLabels, m_errors);
    markDesktopFieldErrors(m_fields, m_errors);
    if (!m_errors.isEmpty())
        co_return false;
    // The request can outlast the page and the controller. After the wait nothing of this object
    // may be read until self is checked; a caller still gets the outcome when the page has gone.
    const QPointer<AddPartnerScreenDesktop> self(this);
    const QPointer<PartnersController> ctrl(&m_ctrl);
    const bool ok = co_await m_ctrl.savePartner();
    if (!self)
        co_return ok;
    if (ok) {
        customSnackBar(this, u"Partner created successfully"_s, ToastType::success);
        close();
    } else {
        // A failure leaves the form open for another try; an empty message falls back to a general
        // one.
        const QString error = ctrl ? ctrl->errorMessage() : QString();
        customSnackBar(this, error.isEmpty() ? u"Operation failed"_s : error, ToastType::failed);
    }
    co_return ok;
}

// Shared by the bar's close action and a successful save. A failed save does not come here, so
// this does not wipe the password between tries.
void AddPartnerScreenDesktop::close()
{
    // The password goes with the form it was typed in.
    m_ctrl.passwordController.set(QString());
    BusinessPages::close();
}
