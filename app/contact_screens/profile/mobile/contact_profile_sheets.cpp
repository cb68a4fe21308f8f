/*
 * Builds the mobile bottom sheets that edit a contact: two tall ones with a CLOSE/SAVE bar, three
 * short ones with Cancel/Save buttons, and a folding overview that opens the two tall ones. Each
 * static show() makes a sheet from a copy of the contact and hands it to open(), which waits until
 * the overlay lets it go. Fields note what the user touched in m_edited, and save() passes those
 * marks on with the values when the request is put together. m_saving blocks a second save, and
 * m_shown tells a late reply whether the sheet may still speak. The onSaved callback reloads the
 * contact, which refreshes the overview.
 */
#include "app/contact_screens/profile/mobile/contact_profile_sheets.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/ui_kit/forms/page_frame.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/contacts/contact_service.h"
#include "app/home/controller/home_controller.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/lists/customization/customization_category.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/priority_dropdown.h"
#include "app/lead_screens/profile/profile_pieces.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using lead_profile::textLabel;
namespace colors = lead_profile::colors;

namespace {

QLabel *contactSheetsCaption(const QString &text)
{
    return textLabel(text, 13, QFont::Medium, colors::kMuted);
}

// The phone input's filter: a number pasted with the "+code" the dial-code
// box already shows loses that code; then only digits pass. Digits that
// merely equal the code are kept (they may be the number itself).
class ContactSheetsPhoneValidator : public DigitsOnlyValidator
{
public:
    // The code comes through a function rather than a string, so a code picked later in the
    // dial-code box is the one stripped from the next paste.
    ContactSheetsPhoneValidator(std::function<QString()> dialCode, QObject *parent)
        : DigitsOnlyValidator(parent), m_dialCode(std::move(dialCode))
    {
    }

    // Rewrites the text in place before the base class judges it. QValidator lets validate()
    // change input, and the line edit takes the changed text over.
    State validate(QString &input, int &pos) const override
    {
        const QString stripped = contact_mobile::stripPastedDialCode(input.trimmed(), m_dialCode());
        // Both sides are trimmed, so blanks around the text alone do not count as a removed code
        // and leave the text and the cursor as they were.
        if (stripped != input.trimmed()) {
            input = stripped;
            // The old cursor position may lie past the end of the shortened text, so the cursor
            // goes to its end.
            pos = int(input.size());
        }
        return DigitsOnlyValidator::validate(input, pos);
    }

private:
    std::function<QString()> m_dialCode;
};

} // namespace

// ---------------------------------------------------------------- frame

ContactMobileSheet::ContactMobileSheet(std::function<void()> onSaved, QWidget *parent)
    : QWidget(parent), m_onSaved(std::move(onSaved))
{
    useSheetPalette(this);
}

void ContactMobileSheet::paintEvent(QPaintEvent *)
{
    paintSheetSurface(this, sheet_style::kTopRadius);
}

void ContactMobileSheet::setSaving(bool saving)
{
    // The flag is what each save() tests first. Subclasses extend this method to change their
    // buttons too, and must call it or the guard stops working.
    m_saving = saving;
}

void ContactMobileSheet::close(const QVariant &result)
{
    // Cleared before the layer closes, so a reply that arrives while the sheet is going away finds
    // it no longer shown and neither reports through it nor closes it again.
    m_shown = false;
    closeOwnLayer(this, result);
}

void ContactMobileSheet::tellUser(const QString &text, bool failed)
{
    // The message is attached to the window and not to the sheet, but it is reached through this
    // widget, so callers check that the sheet still exists first.
    customSnackBar(window(), text, failed ? ToastType::failed : ToastType::success);
}

// Shows a sheet and finishes when it has been closed, by a button or otherwise. It takes over the
// sheet: without an overlay to show it, the sheet is deleted here. A heightFactor above 0 fixes
// the height as a share of the window; 0 lets the content decide.
QCoro::Task<void> ContactMobileSheet::open(ContactMobileSheet *sheet, QWidget *context, double heightFactor)
{
    platform::OverlayHost *overlay = context ? platform::OverlayHost::of(context) : nullptr;
    // No overlay will ever own the sheet in this case, and it has no parent either, so it would
    // leak if it were not deleted.
    if (!overlay) {
        delete sheet;
        co_return;
    }
    const int windowHeight = overlay->window() ? overlay->window()->height() : 0;
    if (heightFactor > 0)
        sheet->setFixedHeight(bottomSheetHeight(windowHeight, heightFactor));
    platform::SheetOptions options;
    // A sheet of fixed height already has its share of the window, so the overlay's own limit is
    // lifted to 1.0. A sheet sized by its content, opened with 0, may grow to 0.85 of the height.
    options.maxHeightFactor = heightFactor > 0 ? 1.0 : 0.85;
    // The sheet can be destroyed while this coroutine waits, so only the guarded pointer is used
    // after the wait.
    const QPointer<ContactMobileSheet> ref(sheet);
    co_await overlay->showSheetForResult(sheet, options);
    // Covers the ways out that do not pass through close(), such as a dismissal by the overlay: a
    // save still under way then stays quiet.
    if (ref)
        ref->m_shown = false;
}

// ---------------------------------------------------------------- bar sheets

ContactBarSheet::ContactBarSheet(const QString &title, std::function<void()> onSaved, QWidget *parent)
    : ContactMobileSheet(std::move(onSaved), parent)
{
    auto *header = new QWidget(this);
    auto *bar = new QHBoxLayout(header);
    bar->setContentsMargins(16, 12, 12, 12);
    bar->setSpacing(8);
    auto *heading = textLabel(title, 18, QFont::DemiBold, colors::kInk, header);
    heading->setObjectName(u"sheetTitle"_s);
    bar->addWidget(heading, 1);
    m_close = new CustomTextButton(u"CLOSE"_s, [this] { close(); }, header);
    m_save = new DrawerActionButton(u"SAVE"_s, header);
    // Called through a lambda at click time, when the object is complete, so the save() of the
    // actual sheet runs.
    connect(m_save, &QAbstractButton::clicked, this, [this] { save(); });
    bar->addWidget(m_close);
    bar->addWidget(m_save);

    // Made without a parent because the scroll area takes it in. Subclasses add their fields to
    // m_column, and the header stays outside the scroll area, so CLOSE and SAVE remain in reach on
    // a long form.
    auto *body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(16, 16, 16, 24);
    m_column->setSpacing(0);
    QScrollArea *scroll = verticalScroll(body, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(sheetRule(sheet_style::kBorder, this));
    layout->addWidget(scroll, 1);
}

// While a request runs, SAVE shows it is busy and both buttons are off, so the sheet cannot be
// sent twice or closed with CLOSE. Passing false turns both on again, which lets the user retry
// after a failure.
void ContactBarSheet::setSaving(bool saving)
{
    ContactMobileSheet::setSaving(saving);
    m_save->setBusy(saving);
    m_save->setEnabled(!saving);
    m_close->setEnabled(!saving);
}

void ContactBarSheet::addCaptioned(const QString &caption, QWidget *field)
{
    m_column->addWidget(contactSheetsCaption(caption));
    m_column->addSpacing(6);
    m_column->addWidget(field);
    m_column->addSpacing(12);
}

// The key serves three ends: object name, entry in m_fields that field() looks up in save(), and
// mark in m_edited. It must therefore be the same string in the constructor and in save().
AppTextField *ContactBarSheet::addField(const QString &key, const QString &caption, const QString &hint,
                                        const QString &value)
{
    auto *field = new AppTextField(hint);
    field->setObjectName(key);
    field->setText(value);
    // Connected only after setText(), so the value the field opens with is not marked as an edit
    // of the user.
    edit_body::markTextEdits(field, m_edited, key);
    m_fields.insert(key, field);
    addCaptioned(caption, field);
    return field;
}

// ---------------------------------------------------------------- social media

ContactSocialMediaBottomSheet::ContactSocialMediaBottomSheet(const ContactDetails &contact,
                                                             std::function<void()> onSaved, QWidget *parent)
    : ContactBarSheet(u"Social Media"_s, std::move(onSaved), parent), m_contact(contact)
{
    // The fields open with the contact's own links.
    const struct {
        // Each row ties a field to its own link check. The check is a plain function pointer, so
        // it can be handed to the field as its validator without capturing anything.
        QString key, caption, hint, value;
        std::optional<QString> (*check)(const QString &);
    } links[] = {
        {u"person_linkedin_url"_s, u"LinkedIn"_s, u"https://www.linkedin.com/in/username"_s, contact.personLinkedinUrl,
         &contact_profile::linkedinLinkError},
        {u"facebook_url"_s, u"Facebook"_s, u"https://www.facebook.com/username"_s, contact.facebookUrl,
         &contact_profile::facebookLinkError},
        {u"twitter_url"_s, u"Twitter"_s, u"https://x.com/username"_s, contact.twitterUrl, &contact_profile::twitterLinkError},
    };
    for (const auto &link : links) {
        AppTextField *field = addField(link.key, link.caption, link.hint, link.value);
        field->setKeyboardType(AppTextField::KeyboardType::Url);
        field->setValidator(link.check);
    }
    m_column->addStretch(1);
}

// The returned task finishes when the sheet is gone, not when the save has been answered; the
// result of the save reaches the caller through onSaved.
QCoro::Task<void> ContactSocialMediaBottomSheet::show(const ContactDetails &contact, QWidget *context,
                                                      std::function<void()> onSaved)
{
    // Made before the wait: the sheet holds its own copies.
    auto *sheet = new ContactSocialMediaBottomSheet(contact, std::move(onSaved));
    co_await open(sheet, context, 0.6);
}

void ContactSocialMediaBottomSheet::save()
{
    if (m_saving)
        return;
    bool valid = true;
    // validate() stands before the && on purpose: with the operands swapped, the first bad link
    // would stop the later fields from being checked and from showing their own errors.
    for (AppTextField *field : std::as_const(m_fields))
        valid = field->validate() && valid;
    if (!valid)
        return;
    setSaving(true);
    const QString linkedin = field(u"person_linkedin_url"_s)->text().trimmed();
    const QString facebook = field(u"facebook_url"_s)->text().trimmed();
    const QString twitter = field(u"twitter_url"_s)->text().trimmed();
    // Three blank fields are refused, so this sheet cannot clear the last remaining link. Clearing
    // one of two is allowed: with LinkedIn emptied and Twitter kept, the test fails and the
    // request goes out.
    if (linkedin.isEmpty() && facebook.isEmpty() && twitter.isEmpty()) {
        tellUser(u"Please provide at least one social media URL"_s, true);
        // The saving state was entered above, so it has to be left on this early return, or SAVE
        // would stay disabled.
        setSaving(false);
        return;
    }
    // The contact, the body and the callback go in as values and the sheet as a guarded pointer,
    // so the request can outlive the sheet.
    send(QPointer<ContactSocialMediaBottomSheet>(this), m_contact,
         contact_profile::socialMediaBody(m_contact, linkedin, facebook, twitter, m_edited), m_onSaved);
}

// Works on its parameters alone and reaches the sheet only through self, because the sheet may be
// closed or destroyed before the server answers.
QCoro::Task<void> ContactSocialMediaBottomSheet::send(QPointer<ContactSocialMediaBottomSheet> self,
                                                      ContactDetails contact, edit_body::EditBody body,
                                                      std::function<void()> onSaved)
{
    const ApiResponse response = co_await ContactService().updateContact(contact.id, std::move(body));
    // Read once, after the wait. A sheet that still exists but has been closed counts as not
    // shown, so it gives no message and is not closed a second time.
    const bool shown = self && self->isShown();
    if (response.statusCode == 200 || response.statusCode == 201) {
        if (shown)
            self->tellUser(u"Social media links updated successfully"_s, false);
        // Runs even when the sheet is gone: the server has taken the change, so whoever shows the
        // contact must still reload it.
        if (onSaved)
            onSaved();
        if (shown)
            self->close(true);
    } else if (shown) {
        // A request that got no answer gives the transport's reason. An answer with another status
        // gives the server's own text, with the fixed sentence as the fallback.
        self->tellUser(response.isTransportError()
                       ? u"Error updating social media links: "_s + response.transportError
                       : contact_profile::serverText(response.body, u"Failed to update social media links"_s),
                   true);
    }
    // Needed after a failure, where the sheet stays open and must accept another try. After a
    // success it is harmless if the sheet still exists.
    if (self)
        self->setSaving(false);
}

// ---------------------------------------------------------------- basic information

ContactBasicInfoBottomSheet::ContactBasicInfoBottomSheet(const ContactDetails &contact, std::function<void()> onSaved,
                                                         QWidget *parent)
    : ContactBarSheet(u"Basic Information"_s, std::move(onSaved), parent), m_contact(contact)
{
    auto &countries = platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
    QString number = contact.corporatePhone.value_or(QString());
    // A stored number that can be split gives its code to the dial-code box and only the rest to
    // the input. One that cannot be split stays whole in the input, and m_dialCode stays empty
    // until it is filled below.
    if (const auto split = CountryCodePickerField::parsePhoneNumber(number)) {
        m_dialCode.set(split->countryCode);
        number = split->number.trimmed();
    }
    m_country = contact.country.value_or(QString());
    // A contact without a country gets the detected one, and India when nothing was detected. This
    // only fills the form: country is marked as edited in chooseCountry() alone.
    if (m_country.isEmpty()) {
        const QString detected = countries.countryName();
        m_country = detected.isEmpty() ? u"India"_s : detected;
    }
    // The phone box shows the code the sheet holds: a stored phone's code
    // moves the box to a country of that code, else the box's country (the
    // contact's, or the detected one) gives the code.
    m_phoneCountry.set(m_country);
    // The contact's country and the phone's country are kept apart. For a contact in France whose
    // phone carries India's code, m_country stays France while the phone box moves to a country
    // with India's code.
    if (m_dialCode())
        m_phoneCountry.set(phoneCountryForDialCode(m_phoneCountry(), *m_dialCode(), {m_country}));
    else
        m_dialCode.set(dialCodeShownFor(m_phoneCountry()));

    addField(u"name"_s, u"Name *"_s, u"eg: Asha Raman"_s, contact_profile::contactFullName(contact))
        ->setKeyboardType(AppTextField::KeyboardType::Name);
    addField(u"title"_s, u"Job Title"_s, u"eg: CTO"_s, contact.title.value_or(QString()));
    addField(u"seniority"_s, u"Seniority"_s, u"eg: Manager"_s, contact.seniority.value_or(QString()));
    addField(u"email"_s, u"Email *"_s, u"eg: asha@example.com"_s, contact.email.value_or(QString()))
        ->setKeyboardType(AppTextField::KeyboardType::Email);
    m_countryField = new AppTextField(u"Eg. India"_s);
    m_countryField->setObjectName(u"country"_s);
    // The country is not typed: a tap opens the picker, and chooseCountry() writes both m_country
    // and this text, which must stay equal because values() reads m_country.
    m_countryField->setReadOnly(true);
    m_countryField->setText(m_country);
    connect(m_countryField, &AppTextField::tapped, this, [this] { pickCountry(); });
    addCaptioned(u"Country *"_s, m_countryField);
    addField(u"state"_s, u"State"_s, u"eg: Karnataka"_s, contact.state);
    addField(u"city"_s, u"City"_s, u"eg: Bangalore"_s, contact.city);
    // Made after both values above are settled, so the box opens with a code and a country that
    // belong together.
    m_phone = new CountryCodePickerField(m_dialCode, m_phoneCountry);
    m_phone->setObjectName(u"corporate_phone"_s);
    m_phone->setHint(u"9876543210"_s);
    m_phone->setText(number);
    // Room for a number pasted with its code and blanks; the save checks the digits.
    m_phone->phoneInput()->setMaxLength(20);
    // The validator asks for m_dialCode each time it runs. It is a child of m_phone, so it goes
    // away with the field.
    m_phone->phoneInput()->setInputValidator(
        new ContactSheetsPhoneValidator([this] { return m_dialCode().value_or(QString()); }, m_phone));
    addCaptioned(u"Corporate Phone *"_s, m_phone);
    // The number typed or a code picked in the box; the code a country
    // picked for the contact sets is no edit of the phone.
    edit_body::markTextEdits(m_phone, m_edited, u"corporate_phone"_s);
    addField(u"other_phone"_s, u"Other Phone Number"_s, u"eg: +1234567890"_s, contact.otherPhone)
        ->setKeyboardType(AppTextField::KeyboardType::Phone);
    m_column->addStretch(1);
}

QCoro::Task<void> ContactBasicInfoBottomSheet::show(const ContactDetails &contact, QWidget *context,
                                                    std::function<void()> onSaved)
{
    // Made before the wait: the sheet holds its own copies.
    auto *sheet = new ContactBasicInfoBottomSheet(contact, std::move(onSaved));
    co_await open(sheet, context, 0.85);
}

// Takes one snapshot of the form. save() both checks it and builds the body from it, so what is
// sent is what was checked. The phone is given as number and code separately.
contact_mobile::SmallBasicInfoValues ContactBasicInfoBottomSheet::values() const
{
    return {field(u"name"_s)->text(),  field(u"title"_s)->text(), field(u"seniority"_s)->text(),
            field(u"email"_s)->text(), m_country,                 field(u"state"_s)->text(),
            field(u"city"_s)->text(),  m_phone->text(),           m_dialCode(),
            field(u"other_phone"_s)->text()};
}

void ContactBasicInfoBottomSheet::chooseCountry(const QString &name)
{
    m_country = name;
    m_countryField->setText(name);
    // Marked by hand because the field is read-only and its text is set by code, so no typing is
    // there to mark it.
    m_edited.mark(u"country"_s);
    auto *countries = platform::Locator::instance().tryFind<CountryController>();
    // The phone box follows the contact's country only when a dial code is known for it. Without
    // the controller or a code, the country still changes and the phone keeps its old code and
    // country, so those two never part.
    if (const auto code = countries ? countries->getDialCodeByCountryName(name) : std::nullopt) {
        m_dialCode.set(*code);
        m_phoneCountry.set(name);
    }
}

// Nothing opens while the country list is loading or when it is empty; a message says why, and the
// user can tap again later.
QCoro::Task<void> ContactBasicInfoBottomSheet::pickCountry()
{
    // The sheet can go away while the picker is open, so it is checked again after the wait. A
    // picker dismissed without a choice gives nothing, and the country stays as it was.
    QPointer<ContactBasicInfoBottomSheet> self(this);
    auto &countries = platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
    if (countries.isLoading()) {
        tellUser(u"Loading countries..."_s, false);
        co_return;
    }
    const QList<QString> names = countries.countries();
    if (names.isEmpty()) {
        tellUser(u"No countries available"_s, true);
        co_return;
    }
    auto picking = CustomBottomSheet::showSingle<QString>(
        this, [](const QString &name) { return name; }, names, u"Select Country"_s);
    const std::optional<QString> picked = co_await picking;
    if (self && picked)
        self->chooseCountry(*picked);
}

void ContactBasicInfoBottomSheet::save()
{
    if (m_saving)
        return;
    const contact_mobile::SmallBasicInfoValues entered = values();
    const QMap<QString, QString> errors = contact_mobile::smallBasicInfoErrors(entered);
    // The error text is set for a bad field and removed for a good one, so a mistake corrected
    // since the last try loses its message.
    for (const QString &key : {u"name"_s, u"email"_s})
        field(key)->setErrorText(errors.contains(key) ? std::optional<QString>(errors.value(key)) : std::nullopt);
    m_phone->phoneInput()->setErrorText(errors.contains(u"corporate_phone"_s)
                                            ? std::optional<QString>(errors.value(u"corporate_phone"_s))
                                            : std::nullopt);
    // An error under any key stops the save here, before the saving state is entered, so there is
    // nothing to undo on return.
    if (!errors.isEmpty()) {
        tellUser(u"Please fill all required fields"_s, true);
        return;
    }
    setSaving(true);
    send(QPointer<ContactBasicInfoBottomSheet>(this), m_contact.id, contact_mobile::smallBasicInfoBody(entered, m_contact, m_edited),
         m_onSaved);
}

// Like the social media send, it touches the sheet only through self. It needs just the contact's
// id, since the body has already been built.
QCoro::Task<void> ContactBasicInfoBottomSheet::send(QPointer<ContactBasicInfoBottomSheet> self, qint64 id,
                                                    edit_body::EditBody body, std::function<void()> onSaved)
{
    const ApiResponse response = co_await ContactService().updateContact(id, std::move(body));
    const bool shown = self && self->isShown();
    if (response.statusCode == 200 || response.statusCode == 201) {
        if (shown) {
            // Told before close(), as the message goes through the sheet, which may not exist
            // afterwards.
            self->tellUser(u"Contact updated successfully"_s, false);
            self->close(true);
        }
        if (onSaved)
            onSaved();
    } else if (shown) {
        self->tellUser(response.isTransportError() ? u"Error updating contact: "_s + response.transportError
                                               : contact_profile::serverText(response.body, u"Failed to update contact"_s),
                   true);
    }
    if (self)
        self->setSaving(false);
}

// ---------------------------------------------------------------- group sheets

ContactGroupSheet::ContactGroupSheet(const QString &title, std::function<void()> onSaved, QWidget *parent)
    : ContactMobileSheet(std::move(onSaved), parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 20, 16, 16);
    layout->setSpacing(12);
    auto *heading = textLabel(title, 17, QFont::DemiBold, colors::kInk, this);
    heading->setObjectName(u"sheetTitle"_s);
    heading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(heading);
    // An inner column between the heading and the buttons: subclasses add to it in their
    // constructors and their fields still land above Cancel and Save.
    m_column = new QVBoxLayout;
    m_column->setSpacing(12);
    layout->addLayout(m_column);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setObjectName(u"cancel"_s);
    cancel->setMinimumHeight(40);
    cancel->setStyleSheet(u"QPushButton { background: white; color: #2196F3; border: 1px solid #2196F3; border-radius: 8px;"
                          " font-weight: 600; }"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    auto *save = new PrimaryButton(u"Save"_s, this);
    save->setObjectName(u"save"_s);
    save->setMinimumHeight(40);
    // save() is a coroutine here. QCoro starts it at once, and dropping the returned task does not
    // cancel it, so the click handler need not wait.
    save->setAction([this] { [[maybe_unused]] auto saving = this->save(); });
    m_cancel = cancel;
    m_save = save;
    buttons->addWidget(cancel, 1);
    buttons->addWidget(save, 1);
    layout->addLayout(buttons);
}

void ContactGroupSheet::setSaving(bool saving)
{
    ContactMobileSheet::setSaving(saving);
    // The cast relies on the constructor having put a PrimaryButton into m_save; a button of
    // another type there would make it invalid.
    static_cast<PrimaryButton *>(m_save)->setLoading(saving);
}

// Same contract as the bar sheets: the key names the field, finds it again in save() and marks its
// edits, and the marking starts only after the first value is set.
AppTextField *ContactGroupSheet::addField(const QString &key, const QString &label, const QString &value)
{
    auto *field = new AppTextField;
    field->setObjectName(key);
    field->setText(value);
    edit_body::markTextEdits(field, m_edited, key);
    m_fields.insert(key, field);
    auto *pair = new QVBoxLayout;
    pair->setSpacing(6);
    pair->addWidget(contactSheetsCaption(label));
    pair->addWidget(field);
    m_column->addLayout(pair);
    return field;
}

// To be called last in a subclass constructor, once the fields exist. These sheets open with a
// height factor of 0, so their height comes from the content and has to be worked out from the
// full layout.
void ContactGroupSheet::finishLayout()
{
    adjustSize();
}

// The shared save path of the sheets that send a single request. It is a member coroutine, so
// everything needed after the wait is either a parameter held by value or copied to a local first.
QCoro::Task<void> ContactGroupSheet::sendUpdate(qint64 id, edit_body::EditBody body, QString done)
{
    QPointer<ContactGroupSheet> self(this);
    // Copied before the wait because m_onSaved goes away with the sheet, while the callback still
    // has to run.
    std::function<void()> onSaved = m_onSaved;
    // Set before the first wait. As the coroutine runs up to there at once, a second tap on Save
    // already finds m_saving true.
    setSaving(true);
    const ApiResponse response = co_await ContactService().updateContact(id, std::move(body));
    const bool shown = self && self->isShown();
    if (response.statusCode == 200 || response.statusCode == 201) {
        if (shown)
            self->close(true);
        if (onSaved)
            onSaved();
        // Shown without going through the sheet, so the success is told even if the user has
        // closed it meanwhile. A failure, by contrast, is told only while the sheet is shown.
        customSnackBar(done, ToastType::success);
    } else if (shown) {
        // No answer at all is told too, with the transport's reason.
        self->tellUser(response.isTransportError() ? u"Failed to update: "_s + responseFailureReason(response)
                                               : u"Failed to update"_s,
                   true);
    }
    if (self)
        self->setSaving(false);
}

CallActivityEditSheet::CallActivityEditSheet(const ContactDetails &details, std::function<void()> onSaved, QWidget *parent)
    : ContactGroupSheet(u"Edit Call Activity"_s, std::move(onSaved), parent), m_details(details)
{
    // A blank stored status or remark leaves the member as it was declared, so the dropdown does
    // not receive an empty string as if it were a choice.
    if (!details.callStatus.isEmpty())
        m_callStatus = details.callStatus;
    if (!details.callRemark.isEmpty())
        m_callRemark = details.callRemark;
    HomeController &home = HomeController::ensureRegistered();
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // Makes either dropdown; isStatus selects the label, icon, category, options and the member it
    // writes. It is called only in this constructor, so holding home by reference is fine here,
    // while the callbacks that run later hold a guarded pointer.
    const auto dropdown = [this, &home](bool isStatus) {
        PriorityDropdown::Settings settings;
        settings.fallbackLabel = isStatus ? u"Call Status"_s : u"Call Remark"_s;
        settings.iconPath = isStatus ? u"assets/svg/call-status.svg"_s : u"assets/svg/call-remark-item.svg"_s;
        settings.menuHeight = 250;
        settings.category = u"contacts"_s;
        settings.subCategory = CustomizationSubCategoryExt::name(isStatus ? CustomizationSubCategory::callStatus
                                                                          : CustomizationSubCategory::callRemark);
        auto *box = new PriorityDropdown(settings, this);
        box->setObjectName(isStatus ? u"callStatus"_s : u"callRemark"_s);
        box->bindOptions(isStatus ? home.callStatusOptions : home.callRemarkOptions);
        box->setValue(isStatus ? m_callStatus : m_callRemark);
        // The choice goes into the sheet's member, which save() reads, and back into the box so
        // that it shows the new value.
        box->setOnChanged([this, isStatus, box](const QString &value) {
            (isStatus ? m_callStatus : m_callRemark) = value;
            box->setValue(value);
        });
        QPointer<HomeController> controller(&home);
        // After a new option is added, the matching list is fetched again. The controller is held
        // through a guarded pointer because this may run after it has gone.
        box->setAfterAdd([controller, isStatus] {
            if (controller)
                [[maybe_unused]] auto loading =
                    isStatus ? controller->fetchCallStatusFromApi() : controller->fetchCallRemarkFromApi();
        });
        return box;
    };
    m_status = dropdown(true);
    m_remark = dropdown(false);
    row->addWidget(m_status, 1);
    row->addWidget(m_remark, 1);
    m_column->addLayout(row);
    AppTextField *remark = addField(u"remark"_s, u"Remark"_s, details.remark);
    remark->setLines(1, 3);
    // The lines set make the field's editor anew: its edits are marked from it.
    edit_body::markTextEdits(remark, m_edited, u"remark"_s);
    finishLayout();
}

QCoro::Task<void> CallActivityEditSheet::show(const ContactDetails &details, QWidget *context, std::function<void()> onSaved)
{
    // Made before the wait: the sheet holds its own copies.
    auto *sheet = new CallActivityEditSheet(details, std::move(onSaved));
    co_await open(sheet, context, 0);
}

// Does not use sendUpdate(): status, call remark and remark each go out through their own
// HomeController call. The plan holds a value for each one to send; with only a remark in it, the
// first two calls are skipped and a single request is made.
QCoro::Task<void> CallActivityEditSheet::save()
{
    if (m_saving)
        co_return;
    QPointer<CallActivityEditSheet> self(this);
    setSaving(true);
    const contact_mobile::CallActivityPlan plan =
        contact_mobile::callActivityPlan(m_details, m_callStatus, m_callRemark, field(u"remark"_s)->text(), m_edited);
    // The id, the callback and the controller are taken before the first wait, since the sheet,
    // and m_details with it, may be gone after any of the three.
    const qint64 id = m_details.id;
    std::function<void()> onSaved = m_onSaved;
    QPointer<HomeController> home(&HomeController::ensureRegistered());
    // One after the other; each tells its own outcome.
    if (plan.callStatus && home)
        co_await home->updateContactStatus(id, *plan.callStatus, true);
    // home is tested before each call, as the controller could disappear during the call before
    // it. The last argument tells the two apart: true for the status, false for the call remark.
    if (plan.callRemark && home)
        co_await home->updateContactStatus(id, *plan.callRemark, false);
    if (plan.remark && home)
        co_await home->updateRemark(id, *plan.remark);
    if (self && self->isShown())
        self->close(true);
    // Runs once after the last call, not after each, so the caller reloads a single time. It also
    // runs when the plan was empty and nothing was sent.
    if (onSaved)
        onSaved();
    if (self)
        self->setSaving(false);
}

LeadInsightsEditSheet::LeadInsightsEditSheet(const ContactDetails &details, std::function<void()> onSaved, QWidget *parent)
    : ContactGroupSheet(u"Edit Lead Insights"_s, std::move(onSaved), parent), m_contact(details)
{
    addField(u"lead_feedback"_s, u"Lead Feedback"_s, details.leadFeedback);
    addField(u"interested_career"_s, u"Interested Career"_s, details.interestedCareer);
    addField(u"time_to_start"_s, u"Time to Start"_s, details.timeToStart);
    finishLayout();
}

QCoro::Task<void> LeadInsightsEditSheet::show(const ContactDetails &details, QWidget *context, std::function<void()> onSaved)
{
    // Made before the wait: the sheet holds its own copies.
    auto *sheet = new LeadInsightsEditSheet(details, std::move(onSaved));
    co_await open(sheet, context, 0);
}

// Only gathers the fields and leaves the saving state, the request and the messages to
// sendUpdate(). Nothing of the sheet is used after that wait, so it may be destroyed in the
// meantime.
QCoro::Task<void> LeadInsightsEditSheet::save()
{
    if (m_saving)
        co_return;
    edit_body::EditBody body =
        contact_mobile::leadInsightsBody(field(u"lead_feedback"_s)->text(), field(u"interested_career"_s)->text(),
                                         field(u"time_to_start"_s)->text(), m_contact, m_edited);
    co_await sendUpdate(m_contact.id, body,
                        u"Lead insights updated"_s);
}

PersonalInfoEditSheet::PersonalInfoEditSheet(const ContactDetails &details, std::function<void()> onSaved, QWidget *parent)
    : ContactGroupSheet(u"Edit Personal Info"_s, std::move(onSaved), parent), m_contact(details)
{
    addField(u"age"_s, u"Age"_s, details.age)->setKeyboardType(AppTextField::KeyboardType::Number);
    addField(u"highest_qualification"_s, u"Highest Qualification"_s, details.highestQualification);
    finishLayout();
}

QCoro::Task<void> PersonalInfoEditSheet::show(const ContactDetails &details, QWidget *context, std::function<void()> onSaved)
{
    // Made before the wait: the sheet holds its own copies.
    auto *sheet = new PersonalInfoEditSheet(details, std::move(onSaved));
    co_await open(sheet, context, 0);
}

QCoro::Task<void> PersonalInfoEditSheet::save()
{
    if (m_saving)
        co_return;
    // The stored contact and the marks go in next to the typed texts, so the body is built knowing
    // both the old values and which fields were touched.
    edit_body::EditBody body = contact_mobile::personalInfoBody(
        field(u"age"_s)->text(), field(u"highest_qualification"_s)->text(), m_contact, m_edited);
    co_await sendUpdate(m_contact.id, body,
                        u"Personal info updated"_s);
}

// ---------------------------------------------------------------- overview edit sheet

namespace {

// One folding block of the overview. The key links its header, its edit button, its card and the
// controller's expandedOverviewSection, so it must be unique; the captions in rows also become
// object names.
struct ContactSheetsSection {
    QString key;
    QString title;
    QList<std::pair<QString, QString>> rows;
};

// The order here is the order on screen. City, State and Country stand in both the basic and the
// business section, so a changed city has to be refilled in both, which showContact() does by
// going through every section.
QList<ContactSheetsSection> contactSheetsSections(const ContactDetails &c)
{
    const auto v = [](const std::optional<QString> &text) { return text.value_or(QString()); };
    return {
        {u"basic"_s,
         u"Basic Information"_s,
         {{u"Name"_s, contact_profile::contactFullName(c)},
          {u"Job Title"_s, v(c.title)},
          {u"Seniority"_s, v(c.seniority)},
          {u"Email"_s, v(c.email)},
          {u"Country"_s, v(c.country)},
          {u"State"_s, c.state},
          {u"City"_s, c.city},
          {u"Source"_s, c.source},
          {u"Mobile Phone"_s, v(c.corporatePhone)},
          {u"Other Phone"_s, c.otherPhone}}},
        {u"social"_s,
         u"Social Media"_s,
         {{u"LinkedIn"_s, c.personLinkedinUrl}, {u"Facebook"_s, c.facebookUrl}, {u"Twitter"_s, c.twitterUrl}}},
        {u"business"_s,
         u"Business Details"_s,
         {{u"Business Name"_s, c.businessName},
          {u"City"_s, c.city},
          {u"State"_s, c.state},
          {u"Country"_s, v(c.country)},
          {u"Departments"_s, v(c.departments)},
          {u"Keywords"_s, c.keywords}}},
    };
}

} // namespace

// Passes no onSaved to the base because this sheet saves nothing itself; the editors it opens get
// their own callback in openEditor().
EditContactOverviewSheet::EditContactOverviewSheet(qint64 contactId, HomeController &home, const ContactDetails &contact,
                                                   QWidget *parent)
    : ContactMobileSheet({}, parent), m_contactId(contactId), m_home(&home), m_contact(contact)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 16);
    layout->setSpacing(12);
    auto *handle = new QFrame(this);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(u"background: #CBD5E1; border-radius: 2px;"_s);
    layout->addWidget(handle, 0, Qt::AlignHCenter);
    auto *title = textLabel(u"Edit Contact"_s, 17, QFont::DemiBold, colors::kInk, this);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    auto *holder = new QWidget;
    m_sections = new QVBoxLayout(holder);
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(10);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(holder);
    layout->addWidget(scroll, 1);
    // The open section lives in the controller, not in the sheet. A header click only changes that
    // value, and this watch redraws the folding.
    home.expandedOverviewSection.watch(this, [this] { rebuild(); });
    // An edit saved from here reloads the contact: the sections show it,
    // and the next edit starts from it.
    ContactDetailController::findOrPut().contactDetails.watch(this, [this](const std::optional<ContactDetails> &loaded) {
        // The detail controller is shared and may load another contact while this sheet is open;
        // only the one with this sheet's id is taken over.
        if (loaded && loaded->id == m_contactId)
            showContact(*loaded);
    });
    rebuild();
}

void EditContactOverviewSheet::showContact(const ContactDetails &contact)
{
    // Replaced first, since the sections are built from it and the next editor opens with it.
    m_contact = contact;
    // The sections stay; each one's rows take the new values in its card.
    for (const ContactSheetsSection &section : contactSheetsSections(m_contact))
        for (const SectionPart &part : std::as_const(m_parts))
            if (part.key == section.key)
                fillRows(part.rowColumn, section.rows);
    // Refilling touches only the rows, so the section that was open stays open.
    rebuild();
}

QCoro::Task<void> EditContactOverviewSheet::show(qint64 contactId, QWidget *context, HomeController &home,
                                                 const ContactDetails &contact)
{
    // Set before the sheet is made, so it always opens with the basic section unfolded, whatever
    // was left open the last time.
    home.expandedOverviewSection.set(u"basic"_s);
    // Made before the wait: the sheet holds its own copies.
    auto *sheet = new EditContactOverviewSheet(contactId, home, contact);
    co_await open(sheet, context, 0.85);
}

void EditContactOverviewSheet::rebuild()
{
    // The sections are made once; opening another one shows its rows and
    // hides the others' in place.
    if (m_parts.isEmpty())
        buildSections();
    // An empty key matches no section, so all are folded; the same happens if the controller is
    // gone. With "social" open, that card and its up arrow show, while basic and business show
    // only their down arrows.
    const QString open = m_home ? m_home->expandedOverviewSection() : QString();
    for (const SectionPart &part : std::as_const(m_parts)) {
        const bool isOpen = part.key == open;
        part.rows->setVisible(isOpen);
        part.arrowUp->setVisible(isOpen);
        part.arrowDown->setVisible(!isOpen);
    }
}

void EditContactOverviewSheet::buildSections()
{
    for (const ContactSheetsSection &section : contactSheetsSections(m_contact)) {
        auto *box = new QFrame;
        box->setObjectName(u"section_"_s + section.key);
        // The rule names this one frame. QLabel is a QFrame too, so a bare QFrame rule would draw
        // the border round every label inside as well.
        box->setStyleSheet(u"QFrame#section_%1 { border: 1px solid #E2E8F0; border-radius: 8px; background: white; }"_s.arg(section.key));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(12, 4, 12, 8);
        auto *headerRow = new QHBoxLayout;
        // QPushButton reads an ampersand in its text as a shortcut mark, so the title is made safe
        // before it is used.
        auto *header = new QPushButton(platform::mnemonicSafe(section.title), box);
        header->setObjectName(u"header_"_s + section.key);
        header->setFlat(true);
        header->setStyleSheet(u"QPushButton { text-align: left; font-weight: 600; font-size: 15px; color: #1E293B; border: none; padding: 8px 0; }"_s);
        // Copied because the section belongs to the list this loop walks, which is gone by the
        // time a button is clicked.
        const QString key = section.key;
        connect(header, &QPushButton::clicked, this, [this, key] {
            // A click on the open header stores an empty key and folds it; a click on another
            // stores that one's key, which also folds the section open before. Only one can be
            // open at a time.
            if (m_home)
                m_home->expandedOverviewSection.set(m_home->expandedOverviewSection() == key ? QString() : key);
        });
        headerRow->addWidget(header, 1);
        // The business section has no editor: its button carries no text, and openEditor() returns
        // at once for its key.
        auto *edit = new QPushButton(key == u"business"_s ? QString() : u"Edit"_s, box);
        edit->setObjectName(u"edit_"_s + key);
        edit->setFlat(true);
        edit->setStyleSheet(u"QPushButton { color: #2196F3; font-weight: 600; border: none; }"_s);
        connect(edit, &QPushButton::clicked, this, [this, key] { openEditor(key); });
        headerRow->addWidget(edit);
        SectionPart part;
        part.key = key;
        part.arrowUp = app_icon::view(u"arrow_up"_s, 16, colors::kMuted, box);
        part.arrowDown = app_icon::view(u"arrow_down"_s, 16, colors::kMuted, box);
        headerRow->addWidget(part.arrowUp);
        headerRow->addWidget(part.arrowDown);
        column->addLayout(headerRow);
        auto *card = new QFrame(box);
        card->setObjectName(u"rows"_s);
        card->setStyleSheet(u"QFrame#rows { border: 1px solid #E2E8F0; border-radius: 6px; }"_s);
        auto *rows = new QVBoxLayout(card);
        fillRows(rows, section.rows);
        column->addWidget(card);
        part.rows = card;
        // Kept so that showContact() can refill this section later without building it again.
        part.rowColumn = rows;
        m_parts.append(part);
        m_sections->addWidget(box);
    }
    m_sections->addStretch(1);
}

// Used both for a new card and for one that already has rows, when the contact was reloaded. The
// rows become children of the card, so they are shown and hidden with it.
void EditContactOverviewSheet::fillRows(QVBoxLayout *rows, const QList<std::pair<QString, QString>> &values)
{
    const ColumnRefill refill(rows);
    QWidget *card = rows->parentWidget();
    for (const auto &[caption, value] : values) {
        // Name and Source keep their row even when blank; any other blank value gets none. A
        // contact with only a name shows those two rows under Basic Information and none under
        // Social Media.
        const bool always = caption == u"Name"_s || caption == u"Source"_s;
        if (!always && value.trimmed().isEmpty())
            continue;
        auto *row = new QWidget(card);
        row->setObjectName(u"row_"_s + caption);
        auto *pair = new QVBoxLayout(row);
        pair->setContentsMargins(0, 2, 0, 2);
        pair->setSpacing(2);
        pair->addWidget(textLabel(caption, 12, QFont::Normal, colors::kMuted, row));
        auto *text = textLabel(value, 14, QFont::Medium, colors::kInk, row);
        text->setWordWrap(true);
        pair->addWidget(text);
        rows->addWidget(row);
    }
}

QStringList EditContactOverviewSheet::shownCaptions() const
{
    QStringList captions;
    // Matches the rows by the prefix fillRows() gives them. The card itself is named "rows",
    // without the underscore, so it is not caught.
    for (QWidget *row : findChildren<QWidget *>(QRegularExpression(u"^row_"_s))) {
        // Asks about visibility relative to the sheet, so rows in folded sections are left out,
        // and the answer holds even before the sheet itself is on screen.
        if (row->isVisibleTo(this))
            captions.append(row->objectName().mid(4));
    }
    return captions;
}

namespace {

// Finds a button by object name, passing over any that is hidden within the sheet, and gives null
// when none is left, so the caller has to check.
QAbstractButton *contactSheetsVisibleButton(const QWidget *sheet, const QString &name)
{
    for (QAbstractButton *button : sheet->findChildren<QAbstractButton *>(name)) {
        if (button->isVisibleTo(sheet))
            return button;
    }
    return nullptr;
}

} // namespace

QAbstractButton *EditContactOverviewSheet::sectionHeader(const QString &key) const
{
    return contactSheetsVisibleButton(this, u"header_"_s + key);
}

QAbstractButton *EditContactOverviewSheet::editButton(const QString &key) const
{
    return contactSheetsVisibleButton(this, u"edit_"_s + key);
}

void EditContactOverviewSheet::openEditor(const QString &key)
{
    if (key == u"business"_s)
        return;
    // The callback gets the id and a guarded controller instead of this sheet, because an editor's
    // request may be answered after the overview has been closed.
    const qint64 id = m_contactId;
    QPointer<HomeController> home = m_home;
    // Reload the contact and its log while its profile shows it, and the
    // open contact list.
    const auto update = [id, home] {
        // This reload closes the circle: when the controller has the new details, the watch set in
        // the constructor hands them to showContact().
        ContactDetailController::findOrPut().reloadShownWithLog(id);
        if (home)
            home->refreshContacts();
    };
    // Each editor opens over this sheet and starts from the current m_contact. The task is dropped
    // on purpose, as the outcome comes back through update.
    if (key == u"basic"_s)
        [[maybe_unused]] auto opening = ContactBasicInfoBottomSheet::show(m_contact, window(), update);
    else
        [[maybe_unused]] auto opening = ContactSocialMediaBottomSheet::show(m_contact, window(), update);
}
