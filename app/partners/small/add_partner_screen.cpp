/*
 * Shows the small-screen form that adds a partner or, when the arguments carry an id, edits one.
 * The fields hold no state of their own: they write into the shared PartnersController and are
 * redrawn from it through watchers, so a prefill or a picker choice appears without further calls.
 * Opening clears the shared form, then fills it from the loaded profile or after a fetch. Saving
 * validates first, then lets the controller send the request and reports the result. Each
 * coroutine guards the objects it uses after a wait, since the screen can be closed meanwhile.
 */
#include "app/partners/small/add_partner_screen.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/form_label.h"
#include "platform/text/plain_labels.h"
#include "app/auth/layout/auth_validators.h"
#include "app/auth/layout/record_email_rules.h"
#include "app/teams/member_form_errors.h"

#include "app/business/business_phone_link.h"
#include "app/business/small/small_page_parts.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/partners/partners_controller.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/phone_format.h"

#include "platform/router/router.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These captions are also the keys that join a field to its error label and to the messages of
// validate, so both sides must use the same text.
const QString kAddSmallEmail = u"Email"_s;
const QString kAddSmallPassword = u"Password"_s;
const QString kAddSmallPerson = u"Contact Person"_s;
const QString kAddSmallPhone = u"Phone"_s;

// A tick: its box (ticked or empty) before the label.
void addSmallShowTick(QPushButton *tick, const QString &label, bool on)
{
    // A button reads an ampersand in its text as a shortcut mark, so the label is made safe before
    // it is set.
    tick->setText(platform::mnemonicSafe(label));
    app_icon::setIcon(tick, on ? u"checkbox_on"_s : u"checkbox_off"_s, 18,
                      on ? QColor(0x2196F3) : QColor(0x94A3B8));
}

} // namespace

AddPartnerScreen::AddPartnerScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_ctrl(PartnersController::findOrPut()), m_editingId(partnersArgumentId(args))
{
    setObjectName(u"AddPartnerScreen"_s);
    CountryController &countries = businessCountryController();
    countries.ensureCountries();
    // Every opening starts from an empty form; the country and dial code stay.
    m_ctrl.selectBusiness(std::nullopt);
    // Clearing has to come before the fields are built, as they take their first text from the
    // controller, and before the prefill, which it would otherwise wipe.
    m_ctrl.clearPartnerForm();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const SmallPageForm shell =
        smallPageForm(this, column, title(), u"partnerSmallSave"_s, m_ctrl.isCreating, m_ctrl.isUpdating);
    m_save = shell.save;
    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
    QScrollArea *scroll = shell.scroll;
    QWidget *content = shell.content;
    QVBoxLayout *form = shell.form;
    // Adds caption, input and error line in that order and files the error label under the
    // caption, where save and shownError find it.
    const auto labelled = [&](const QString &caption, bool required, QWidget *input) {
        form->addWidget(requiredCaptionLabel(caption, required, content));
        form->addWidget(input);
        m_errorLabels.insert(caption, smallPageFieldError(form, content, caption));
    };
    // The kit's text fields, as the picker fields beside them.
    const auto text = [&](const QString &caption, bool required, platform::RxString &bound, const QString &hint) {
        // Binds a field both ways: typing writes to the controller, and a change there is written
        // back. The comparison skips the write when the text is already equal, so typing does not
        // reset the field under the cursor. The captured reference names the controller's member,
        // not the lambda's parameter, and so stays valid after this call.
        auto *field = new AppTextField(hint, content);
        field->setObjectName(u"field"_s + QString(caption).remove(u' '));
        field->setText(bound());
        connect(field, &AppTextField::textEdited, this, [&bound](const QString &value) { bound.set(value); });
        bound.watch(field, [field, &bound] {
            if (field->text() != bound())
                field->setText(bound());
        });
        // The cast gives null if the field's editor is not a QLineEdit, so a reader of m_fields
        // has to allow for that.
        m_fields.insert(caption, qobject_cast<QLineEdit *>(field->editor()));
        labelled(caption, required, field);
        return field;
    };
    // A picker field: the choice or its grey hint and a down arrow; a tap opens the picker.
    const auto picker = [&](const QString &caption, bool required, const QString &hint, std::function<void()> open) {
        auto *field = new CustomPickerField(std::nullopt, hint, std::nullopt, std::move(open), content);
        field->setObjectName(u"picker"_s + QString(caption).remove(u' '));
        labelled(caption, required, field);
        return field;
    };
    text(kAddSmallEmail, true, m_ctrl.emailController, u"Enter email"_s)->setKeyboardType(AppTextField::KeyboardType::Email);
    // Hidden, with the eye that shows or hides the characters.
    text(kAddSmallPassword, true, m_ctrl.passwordController, u"Please enter your password"_s)->setPassword(true);
    m_business = picker(u"Business Name"_s, true, u"Select Business"_s, [this] { [[maybe_unused]] auto picking = pickBusiness(); });
    m_type = picker(u"Business Type"_s, false, u"Select Business Type"_s, [this] { [[maybe_unused]] auto picking = pickType(); });
    text(kAddSmallPerson, true, m_ctrl.contactPersonController, u"Enter contact person"_s);
    // The dial code box writes the code and its country; the number box
    // feeds the controller, whose listener strips a pasted code.
    auto *phone = new CountryCodePickerField(m_ctrl.phoneDialCode, m_ctrl.phoneCountry, content);
    phone->setObjectName(u"fieldPhone"_s);
    phone->setHint(u"Enter phone"_s);
    phone->setText(m_ctrl.phoneController());
    connect(phone->phoneInput(), &AppTextField::textEdited, this,
            [this](const QString &text) { m_ctrl.phoneController.set(text); });
    // Typing in the number box is marked as an edit of the phone key in the same set that
    // buildPartnerUpdateBody reads.
    edit_body::markTextEdits(phone, m_ctrl.formEdits(), u"phone"_s);
    m_ctrl.phoneController.watch(phone, [phone, this] {
        if (phone->text() != m_ctrl.phoneController())
            phone->setText(m_ctrl.phoneController());
    });
    labelled(kAddSmallPhone, false, phone);
    m_country = picker(u"Country"_s, false, u"Select Country"_s, [this] { [[maybe_unused]] auto picking = pickCountry(); });
    text(u"State"_s, false, m_ctrl.stateController, u"Enter state"_s);
    text(u"City"_s, false, m_ctrl.cityController, u"Enter city"_s);
    form->addWidget(new QLabel(u"Agreements"_s, content));
    m_nda = new QPushButton(content);
    m_nda->setObjectName(u"partnerSmallNda"_s);
    m_nda->setFlat(true);
    // The click flips just the controller's value; the box is redrawn by the flag's watcher
    // through refreshFields, so a prefill shows in the same way.
    connect(m_nda, &QPushButton::clicked, this, [this] { m_ctrl.ndaSigned.set(!m_ctrl.ndaSigned()); });
    m_agreement = new QPushButton(content);
    m_agreement->setObjectName(u"partnerSmallAgreement"_s);
    m_agreement->setFlat(true);
    connect(m_agreement, &QPushButton::clicked, this,
            [this] { m_ctrl.partnershipAgreement.set(!m_ctrl.partnershipAgreement()); });
    form->addWidget(m_nda, 0, Qt::AlignLeft);
    form->addWidget(m_agreement, 0, Qt::AlignLeft);
    form->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    for (platform::RxBool *flag : {&m_ctrl.ndaSigned, &m_ctrl.partnershipAgreement})
        flag->watch(this, [this] { refreshFields(); });
    m_ctrl.selectedBusiness.watch(this, [this] { refreshFields(); });
    m_ctrl.selectedType.watch(this, [this] { refreshFields(); });
    m_ctrl.selectedCountry.watch(this, [this] { refreshFields(); });
    // The watchers answer to changes, so the first state has to be drawn by hand.
    refreshFields();

    // A profile already loaded for this partner fills the form at once; otherwise it is fetched
    // and the form stays empty until the answer comes.
    if (m_editingId) {
        if (m_ctrl.partnerDetail() && m_ctrl.partnerDetail()->id == *m_editingId)
            m_ctrl.prefillFromPartnerDetail(*m_ctrl.partnerDetail());
        else
            [[maybe_unused]] auto loading = prefill(*m_editingId);
    }
}

QString AddPartnerScreen::title() const
{
    return m_editingId ? u"Update Partner"_s : u"Add New Partner"_s;
}

QCoro::Task<void> AddPartnerScreen::prefill(qint64 id)
{
    const QPointer<AddPartnerScreen> self(this);
    const QPointer<PartnersController> ctrl(&m_ctrl);
    // Only this partner's values fill the form, never another's.
    m_ctrl.currentPartnerId.set(id);
    // fetchPartnerById returns no result, so success is read from partnerDetail. The id is
    // compared because a failed or overtaken load can leave another partner's profile there. self
    // is tested first, as m_ctrl is reached through this screen.
    co_await m_ctrl.fetchPartnerById(id);
    if (self && ctrl && m_ctrl.partnerDetail() && m_ctrl.partnerDetail()->id == id)
        m_ctrl.prefillFromPartnerDetail(*m_ctrl.partnerDetail());
}

// Redraws the picker fields and both ticks from the controller in one go, whichever value changed.
// An empty value becomes no value, which brings the picker's hint back.
void AddPartnerScreen::refreshFields()
{
    const auto &business = m_ctrl.selectedBusiness();
    const auto show = [](CustomPickerField *field, const QString &value) {
        field->setValue(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
    };
    show(m_business, business ? business->businessName : QString());
    show(m_type, m_ctrl.selectedType().value_or(QString()));
    show(m_country, m_ctrl.selectedCountry().value_or(m_ctrl.countryTextController()));
    addSmallShowTick(m_nda, u"NDA Signed"_s, m_ctrl.ndaSigned());
    addSmallShowTick(m_agreement, u"Partnership Agreement"_s, m_ctrl.partnershipAgreement());
}

// Returns the messages by caption, and an empty map means the form may be sent. The password is
// checked on a create alone, since an update leaves a blank one out of its body.
QMap<QString, QString> AddPartnerScreen::validate(const PartnersController &c, bool creating)
{
    QMap<QString, QString> errors;
    if (const auto error = trimmedEmailRule(c.emailController(), u"Please enter your email"_s,
                                            u"Please enter a valid email"_s, hasEmailShape))
        errors.insert(kAddSmallEmail, *error);
    if (creating) {
        // The length is taken without the blanks around it: "  abc  " counts as 3 characters and
        // is refused, although an accepted password is sent with its blanks.
        const QString password = c.passwordController().trimmed();
        if (password.isEmpty())
            errors.insert(kAddSmallPassword, u"Please enter password"_s);
        else if (password.size() < 6)
            errors.insert(kAddSmallPassword, u"Password must be at least 6 characters"_s);
    }
    if (c.contactPersonController().trimmed().isEmpty())
        errors.insert(kAddSmallPerson, u"Enter contact person"_s);
    // The number is checked by itself, without the dial code that the body puts in front of it.
    if (const auto error = PhoneFormat::validatePhone(c.phoneController()))
        errors.insert(kAddSmallPhone, *error);
    return errors;
}

QString AddPartnerScreen::shownError(const QString &caption) const
{
    // isHidden tells whether the label itself was hidden, not whether it is on screen, so this
    // also works before the window is shown. An unknown caption gives no label and an empty text.
    const QLabel *label = m_errorLabels.value(caption);
    return label && !label->isHidden() ? label->text() : QString();
}

QCoro::Task<bool> AddPartnerScreen::save()
{
    const QMap<QString, QString> errors = validate(m_ctrl, !m_editingId);
    showFormErrors(m_errorLabels, errors);
    if (!errors.isEmpty())
        co_return false;
    const QPointer<AddPartnerScreen> self(this);
    const QPointer<PartnersController> ctrl(&m_ctrl);
    // The optional id picks the request: a value updates that partner, none creates one.
    const bool ok = co_await m_ctrl.savePartner(m_editingId);
    if (!self)
        co_return ok;
    if (ok)
        customSnackBar(this, m_editingId ? u"Partner updated successfully"_s : u"Partner created successfully"_s,
                       ToastType::success);
    // The controller can be gone while the screen is still there, so the error text is read
    // through its guard.
    smallPageFinishSave(this, ok, ctrl ? ctrl->errorMessage() : QString());
    co_return ok;
}

// Lets the user pick one business from pages that the controller loads. The handlers capture the
// guarded controller rather than the screen, so each can end quietly when the controller is gone.
QCoro::Task<void> AddPartnerScreen::pickBusiness()
{
    const QPointer<PartnersController> ctrl(&m_ctrl);
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.searchHint = u"Search business..."_s;
    if (const auto &chosen = m_ctrl.selectedBusiness())
        options.initialSelectedIds = {chosen->id};
    // The handlers are named first: lambdas made inside a co_await would be
    // destroyed twice.
    const auto loadPage = [ctrl](int page, QString search) -> QCoro::Task<ObjectsPage> {
        if (!ctrl)
            co_return ObjectsPage::loaded({});
        co_return co_await ctrl->businessPickerPage(page, search);
    };
    // The sheet hands back ids, so the business is looked up among those held by the controller,
    // where businessPickerPage has put the fetched rows. No id, or one that is not found, leaves
    // the choice as it was.
    const auto confirm = [ctrl](QList<qint64> ids) -> QCoro::Task<void> {
        if (ids.isEmpty() || !ctrl)
            co_return;
        for (const Business &account : ctrl->businesses()) {
            if (account.id == ids.first()) {
                ctrl->selectBusiness(account);
                break;
            }
        }
    };
    auto picking = UnifiedPickerBottomSheet::show<QJsonObject>(
        this, &smallPageBusinessLabel, loadPage, pickerRecordId, false,
        confirm, u"Add Business Name"_s, options);
    co_await picking;
}

QCoro::Task<void> AddPartnerScreen::pickType()
{
    const QPointer<PartnersController> ctrl(&m_ctrl);
    const QList<QString> types{u"Solution"_s, u"Technology"_s};
    const QString title = u"Business Type"_s;
    const std::function<QString(const QString &)> labelOf = [](const QString &text) { return text; };
    // Closing the sheet without a choice gives no value, and the type then stays as it was.
    const auto chosen = co_await CustomBottomSheet::showSingle<QString>(this, labelOf, types, title);
    if (chosen && ctrl)
        ctrl->selectedType.set(*chosen);
}

QCoro::Task<void> AddPartnerScreen::pickCountry()
{
    // Without a ready country list there is nothing to choose from, so no sheet is opened.
    if (!smallPageCountriesReady(this))
        co_return;
    CountryController &countries = businessCountryController();
    const QPointer<PartnersController> ctrl(&m_ctrl);
    const QList<QString> names = countries.countries.values();
    const QString title = u"Country"_s;
    const std::function<QString(const QString &)> labelOf = [](const QString &text) { return text; };
    const auto chosen = co_await CustomBottomSheet::showSingle<QString>(this, labelOf, names, title);
    if (chosen && ctrl) {
        // Both values are set because the body prefers the chosen country and falls back on the
        // text; setting one alone would let them differ.
        ctrl->selectedCountry.set(*chosen);
        ctrl->countryTextController.set(*chosen);
    }
}
