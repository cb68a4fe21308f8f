// The basic-information, other-information and social-media drawers of
// the desktop contact profile.

#include "app/contact_screens/profile/contact_edit_drawers.h"
#include "app/contact_screens/profile/contact_drawer_form.h"
#include "platform/json/json_read.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "app/companies/company_service.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/contacts/contact_service.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/paged_loads.h"
#include "app/deals/deals_controller.h"
#include "app/deals/page/deal_pages.h"
#include "app/home/controller/home_controller.h"
#include "app/partners/partner_model.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/small_views.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>


using namespace contact_drawers;

namespace {

// ---------------------------------------------------------------- basic information

class BasicInfoForm : public ContactDrawerForm
{
public:
    // The fields are built top to bottom in the order they are shown. `m_contact` is a copy, so
    // the form stays usable after the caller's contact is gone, and `save()` later compares the
    // fields with that copy.
    BasicInfoForm(const ContactDetails &contact, std::function<void()> onSaved)
        : ContactDrawerForm(u"Basic Information"_s, u"SAVE"_s, std::move(onSaved)), m_contact(contact)
    {
        // A name of only blanks counts as missing: "   " trims to nothing and gives the message,
        // while a null result lets the field pass. `save()` goes no further while this or an
        // e-mail check fails.
        auto required = [](const QString &text) -> std::optional<QString> {
            if (text.trimmed().isEmpty())
                return u"Please enter name"_s;
            return std::nullopt;
        };
        m_name = addText(u"name"_s, u"Name"_s, u"eg: Priya Sharma"_s, contact_profile::contactFullName(contact),
                         DrawerTextField::KeyboardType::Text, required, true);
        m_title = addText(u"title"_s, u"Job Title"_s, u"eg: CTO"_s, contact.title.value_or(QString()));
        m_seniority = addText(u"seniority"_s, u"Seniority"_s, u"eg: Manager"_s, contact.seniority.value_or(QString()));
        // An empty stored country becomes no value at all, so the picker opens on its hint.
        // `values()` turns the missing value back into an empty string.
        const QString country = contact.country.value_or(QString());
        if (!country.isEmpty())
            m_country = country;
        // A pick does two things: it stores the country as an edit, and it may move the mobile
        // field to that country's calling code. The country is kept even when the second step
        // finds no code.
        addLabelled(u"Country"_s, contactDrawerCountryPicker(this, m_country, u"Eg. India"_s, [this](const QString &name) {
                        m_country = name;
                        m_edited.mark(u"country"_s);
                        // The list is read at the moment of the pick, not when the drawer is
                        // built, because `ensureCountries()` is only called at the end of this
                        // constructor. If the name is not in the list, the mobile code stays as it
                        // is.
                        for (const CountryModel &c : ContactEditDropdownsController::find().countries()) {
                            if (c.name != name)
                                continue;
                            // The catalogue may hold the code with or without its plus sign: "91"
                            // and "+91" both go on as "+91". A blank code changes nothing.
                            const QString code = c.dialcode.value_or(QString()).trimmed();
                            if (!code.isEmpty())
                                showMobileCode(code.startsWith(u'+') ? code : u"+"_s + code);
                            break;
                        }
                    }));
        m_state = addText(u"state"_s, u"State"_s, u"eg: Karnataka"_s, contact.state);
        m_city = addText(u"city"_s, u"City"_s, u"eg: Bangalore"_s, contact.city);
        m_tags = addText(u"product_tags"_s, u"Product Tags"_s, u"Select existing tag or type to create new…"_s, contact.keywords);
        m_email = addText(u"email"_s, u"Email"_s, u"eg: priya@example.com"_s, contact.email.value_or(QString()),
                          DrawerTextField::KeyboardType::Email, contactDrawerEmailCheck);
        m_secondary = addText(u"secondary_email"_s, u"Secondary Email"_s, u"eg: priya.work@example.com"_s, contact.secondaryEmail,
                              DrawerTextField::KeyboardType::Email, contactDrawerEmailCheck);
        // Both stored phones are split into calling code and number before any phone field exists,
        // because the fields below are constructed from these members.
        std::tie(m_mobileCode, m_mobileStart) = contact_profile::splitStoredPhone(contact.mobilePhone.value_or(QString()));
        std::tie(m_workCode, m_workStart) = contact_profile::splitStoredPhone(contact.corporatePhone.value_or(QString()));
        // The mobile field sits in a holder of its own: a country picked
        // above builds it again at the country's code, so that the code on
        // its button is the code saved. Neither phone has a check.
        auto *mobileHolder = new QWidget;
        m_mobileRow = new QVBoxLayout(mobileHolder);
        m_mobileRow->setContentsMargins(0, 0, 0, 0);
        // This needs `m_mobileRow` and `m_mobileCode` to be set already, since the new field is
        // built at that code and put into that row.
        buildMobileField(m_mobileStart);
        addLabelled(u"Mobile Phone"_s, mobileHolder);
        m_work = new PhoneNumberField(m_workCode, u"eg. 9876543210"_s);
        m_work->setObjectName(u"corporate_phone"_s);
        // The stored number goes in before edit marking is attached, so that filling the field
        // does not count as the user's edit.
        m_work->setNumber(m_workStart);
        edit_body::markTextEdits(m_work, m_edited, u"corporate_phone"_s);
        // A new code alone makes the work phone an edit, even if its digits stay the same. Picking
        // a country above does not touch this code; it follows only its own button.
        m_work->setOnDialCodeChanged([this](const QString &code) {
            m_workCode = code;
            m_edited.mark(u"corporate_phone"_s);
        });
        addLabelled(u"Work Direct Phone"_s, m_work);
        m_column->addStretch(1);
        ContactEditDropdownsController::find().ensureCountries();
    }

    // The values are matched to the struct by position and are all text, so two swapped entries
    // would still compile and save under the wrong key. Each phone gives its number first and its
    // code second. The codes come from the members, which the dial code callbacks keep in step
    // with the buttons.
    contact_profile::BasicInfoValues values() const
    {
        return {m_name->text(), m_title->text(), m_seniority->text(), m_country.value_or(QString()), m_state->text(),
                m_city->text(), m_tags->text(), m_email->text(), m_secondary->text(), m_mobile->number(), m_mobileCode,
                m_work->number(), m_workCode};
    }

    // `m_saving` stops a second press from sending the same edit twice while the first is under
    // way. The body is built here, from the fields as they are now, so what is typed during the
    // request is not part of it.
    void save() override
    {
        if (m_saving || !m_form.validate())
            return;
        setSaving(true);
        send(QPointer<ContactDrawerForm>(this), m_contact.id, contact_profile::basicInfoBody(values(), m_contact, m_edited),
             m_onSaved);
    }

private:
    // The mobile field at m_mobileCode holding `number`.
    void buildMobileField(const QString &number)
    {
        // A newly built field has no callbacks, so the name, the number, the edit marking and the
        // dial code handler are set again each time. The caller must first take the old field out
        // of the row.
        m_mobile = new PhoneNumberField(m_mobileCode, u"eg. 9876543210"_s);
        m_mobile->setObjectName(u"mobile_phone"_s);
        m_mobile->setNumber(number);
        edit_body::markTextEdits(m_mobile, m_edited, u"mobile_phone"_s);
        // Here the user picked the code on the button, which is an edit of the phone.
        // `showMobileCode()` sets the same member without marking it.
        m_mobile->setOnDialCodeChanged([this](const QString &code) {
            m_mobileCode = code;
            m_edited.mark(u"mobile_phone"_s);
        });
        m_mobileRow->addWidget(m_mobile);
    }

    // A picked country's calling code becomes the mobile code, on the
    // button as in the body, for a number still to be typed or one the user
    // has typed here. A stored number the user left alone keeps its own
    // code: a move to another country does not change the contact's phone.
    // A code the country catalogue of the phone field does not know would
    // show another country's: the field is then left as it was.
    void showMobileCode(const QString &code)
    {
        // The plus sign is dropped so that codes compare by digits alone: "+91" and "91" are
        // equal. A code that is already shown returns early, which avoids rebuilding the field for
        // nothing.
        const auto digits = [](const QString &text) { return QString(text).remove(u'+').trimmed(); };
        if (digits(PhoneNumberField::resolve(code).dialCode) != digits(code) || code == m_mobileCode)
            return;
        if (!m_edited.has(u"mobile_phone"_s) && !m_mobile->number().trimmed().isEmpty())
            return;
        // The number is read before the old field is dropped and put into the new one. The edit
        // mark lives in `m_edited` rather than in the widget, so a typed number stays marked
        // through the exchange.
        const QString number = m_mobile->number();
        // The code shown is the one a number typed now is sent with; showing
        // it is no edit of a phone the user left empty.
        m_mobileCode = code;
        // `deleteLater()` removes the widget only once control is back in the event loop. Until
        // then the old field would stay visible beside its successor, so it is taken out of the
        // layout and hidden at once.
        m_mobileRow->removeWidget(m_mobile);
        m_mobile->hide();
        m_mobile->deleteLater();
        buildMobileField(number);
    }

    // The coroutine is static and takes its arguments by value because the drawer can be closed
    // during the request. The copies live in the coroutine's own frame, and the `QPointer` turns
    // null when the form is destroyed, where a plain `this` would dangle.
    static QCoro::Task<void> send(QPointer<ContactDrawerForm> self, qint64 id, edit_body::EditBody body,
                                  std::function<void()> onSaved)
    {
        // The temporary service lives until the end of this whole expression, so it outlasts the
        // wait for the answer.
        const ApiResponse response = co_await ContactService().updateContact(id, std::move(body));
        // Three outcomes are told apart: accepted, no answer because the transport failed, and
        // refused by the server. For a refusal the text is taken from the answer, with the fixed
        // sentence as the fallback.
        if (response.statusCode == 200 || response.statusCode == 201)
            succeed(self, onSaved, u"Contact updated successfully"_s);
        else if (response.isTransportError())
            tellFailed(self, u"Error updating contact: "_s + response.transportError);
        else
            tellFailed(self, contact_profile::serverText(response.body, u"Failed to update contact"_s));
        // None of the branches returns, so success and both kinds of failure come through here to
        // end the saving state begun in `save()`.
        finish(self);
    }

    ContactDetails m_contact;
    DrawerTextField *m_name, *m_title, *m_seniority, *m_state, *m_city, *m_tags, *m_email, *m_secondary;
    // `m_mobile` changes when a country pick rebuilds the field, so read it through this member
    // each time and do not keep a copy of the pointer.
    PhoneNumberField *m_mobile = nullptr, *m_work = nullptr;
    QVBoxLayout *m_mobileRow = nullptr;
    std::optional<QString> m_country;
    // The two codes follow the dial code buttons and are what gets saved. The two start values are
    // the stored numbers the fields open with, and they do not change afterwards.
    QString m_mobileCode, m_mobileStart, m_workCode, m_workStart;
};


// ---------------------------------------------------------------- other information

class OtherInfoForm : public ContactDrawerForm
{
public:
    // This drawer saves along two routes. Call status, call remark and remarks go through
    // `HomeController`, while the other fields go in the body of the contact update. `run()` takes
    // both routes in turn.
    OtherInfoForm(const ContactDetails &contact, std::function<void()> onSaved)
        : ContactDrawerForm(u"Other Information"_s, u"SAVE"_s, std::move(onSaved)), m_contact(contact)
    {
        // An empty stored code becomes no value, which `run()` takes as nothing to send unless the
        // user picks an option.
        if (!contact.callStatus.isEmpty())
            m_status = contact.callStatus;
        if (!contact.callRemark.isEmpty())
            m_remark = contact.callRemark;
        m_remarkPicker = addPicker(u"call_remark"_s, u"Call remark"_s, u"eg: Follow up next week"_s, false);
        m_statusPicker = addPicker(u"call_status"_s, u"Call status"_s, u"Not Started"_s, true);
        m_remarks = addText(u"remarks"_s, u"Remarks"_s, u"eg: Needs more time"_s, contact.remark);
        // A stored date written with slashes, such as 03/04/2024, is left unset even if it parses,
        // so the field shows its hint. Such a date is replaced only when the user picks a day.
        if (const auto date = contact_profile::CareerDates::parse(contact.lastContacted); date && !contact.lastContacted.contains(u'/'))
            m_lastContacted = *date;
        // With no stored date the text stays empty, but the current day is handed over as the date
        // to start from. That day is not an edit: only `pickDate()` marks the key.
        auto *dateField = new DrawerDateField(
            m_lastContacted ? m_lastContacted->toString(u"yyyy-MM-dd"_s) : QString(), u"Pick a date"_s,
            m_lastContacted.value_or(platform::Clock::currentDateTime().date()), QDate(2000, 1, 1), QDate(2100, 1, 1),
            [this](QDate date) { pickDate(date); });
        dateField->setObjectName(u"last_contacted"_s);
        m_dateField = dateField;
        addLabelled(u"Last contacted"_s, dateField);
        m_qualification = addText(u"highest_qualification"_s, u"Highest qualification"_s, u"eg: Master's Degree"_s, contact.highestQualification);
        m_age = addText(u"age"_s, u"Age"_s, u"eg: 30"_s, contact.age, DrawerTextField::KeyboardType::Number);
        m_career = addText(u"interested_career"_s, u"Interested career"_s, u"eg: Software Engineering"_s, contact.interestedCareer);
        m_start = addText(u"time_to_start"_s, u"Time to start"_s, u"eg: 1 Month"_s, contact.timeToStart);
        m_feedback = addText(u"lead_feedback"_s, u"Lead feedback"_s, u"eg: Positive"_s, contact.leadFeedback);
        m_column->addStretch(1);
        // The controller may be absent. The pickers then have no options, and `refillPickers()`
        // leaves them inactive while the rest of the form still works.
        if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
            // The watches are set before the fetches start, so the arrival of either list refills
            // the pickers. A list that is already loaded is not fetched again, and the direct call
            // at the end shows it.
            home->callStatusOptions.watch(this, [this] { refillPickers(); });
            home->callRemarkOptions.watch(this, [this] { refillPickers(); });
            if (home->callStatusOptions.values().isEmpty())
                home->fetchCallStatusFromApi();
            if (home->callRemarkOptions.values().isEmpty())
                home->fetchCallRemarkFromApi();
        }
        refillPickers();
    }

    void pickDate(QDate date)
    {
        // The date is set together with the mark. `body()` relies on this when it reads the date
        // of a marked key without testing it.
        m_lastContacted = date;
        m_edited.mark(u"last_contacted"_s);
        m_dateField->setDisplayText(date.toString(u"yyyy-MM-dd"_s));
    }

    // Call status, call remark and remarks are left out on purpose, as `run()` sends them
    // separately. The text is trimmed here, so blanks around a typed value are not saved.
    edit_body::EditBody body() const
    {
        edit_body::EditBody b(m_contact.stored, m_edited);
        b.put(u"highest_qualification"_s, m_qualification->text().trimmed());
        b.put(u"age"_s, m_age->text().trimmed());
        b.put(u"interested_career"_s, m_career->text().trimmed());
        b.put(u"time_to_start"_s, m_start->text().trimmed());
        b.put(u"lead_feedback"_s, m_feedback->text().trimmed());
        // Marked only by a picked day, so a changed key has its date.
        b.putWith(u"last_contacted"_s, [this] { return m_lastContacted->toString(u"yyyy-MM-dd"_s); });
        return b;
    }

    // None of the text fields here was given a check, so there is no validation step before
    // saving. The pointer has the concrete form type because `run()` reads this class's own
    // members.
    void save() override
    {
        if (m_saving)
            return;
        setSaving(true);
        run(QPointer<OtherInfoForm>(this));
    }

    DrawerDateField *m_dateField = nullptr;

private:
    // The picker starts without items; `refillPickers()` supplies them. `status` chooses between
    // the two option lists and between the two members the pick is written to.
    DrawerPickerField<QString> *addPicker(const QString &key, const QString &label, const QString &hint, bool status)
    {
        // The picker deals in labels while the server deals in codes, so a picked label is looked
        // up in the current list and its code is stored. A pick sets no edit mark: `run()` finds
        // the change by comparing with the stored code.
        auto *picker = new DrawerPickerField<QString>(std::nullopt, hint, {}, [this, status](const QString &shown) {
            for (const DropdownOptionModel &o : options(status))
                if (o.label == shown)
                    (status ? m_status : m_remark) = o.value;
        });
        picker->setObjectName(key);
        addLabelled(label, picker);
        return picker;
    }
    // The controller is looked up on each call instead of being kept, so a picker used after it
    // has gone sees an empty list, not a dangling pointer.
    QList<DropdownOptionModel> options(bool status) const
    {
        auto *home = platform::Locator::instance().tryFind<HomeController>();
        if (!home)
            return {};
        return status ? home->callStatusOptions.values() : home->callRemarkOptions.values();
    }
    // Both pickers are refilled whichever list changed. The codes in `m_status` and `m_remark` are
    // only read here, so a refill does not lose what the user picked.
    void refillPickers()
    {
        for (bool status : {true, false}) {
            auto *picker = status ? m_statusPicker : m_remarkPicker;
            const std::optional<QString> &code = status ? m_status : m_remark;
            QStringList labels;
            // This stays empty when the code is not in the list, for instance before the list has
            // loaded. The picker then shows its hint while the code is kept, and as an unchanged
            // code equals the stored one, it is not sent.
            std::optional<QString> shown;
            for (const DropdownOptionModel &o : options(status)) {
                labels.append(o.label);
                if (code && o.value == *code)
                    shown = o.label;
            }
            // The items go in before the value, so that the label to be shown is already among
            // them.
            picker->setItems(labels);
            picker->setValue(shown);
            picker->setInteractive(!labels.isEmpty());
        }
    }

    // Everything needed from the form is copied before the first `co_await`. A QCoro task runs at
    // once up to its first suspension, so `self` is still the live form that `save()` passed in.
    // After any wait it may be null.
    static QCoro::Task<void> run(QPointer<OtherInfoForm> self)
    {
        const ContactDetails stored = self->m_contact;
        const std::function<void()> onSaved = self->m_onSaved;
        const std::optional<QString> status = self->m_status;
        const std::optional<QString> remark = self->m_remark;
        // The remark goes only when the user edited it: one stored with
        // blanks around it is not sent back trimmed.
        const std::optional<QString> remarks =
            self->m_edited.has(u"remarks"_s) ? std::optional(self->m_remarks->text().trimmed()) : std::nullopt;
        // The body is built now because it reads the text fields, which may be gone after the
        // calls below.
        edit_body::EditBody body = self->body();
        if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
            // The controller can also disappear during a wait, so `homeRef` is tested again before
            // each later call. The first call needs no test, since nothing has been awaited since
            // the lookup.
            QPointer<HomeController> homeRef(home);
            // Only a code that differs from the stored one is sent: a stored "A" with "A" still
            // picked makes no call, and "B" makes one. The last argument tells a status (true)
            // from a call remark (false).
            if (status && *status != stored.callStatus)
                co_await home->updateContactStatus(stored.id, *status, true);
            if (homeRef && remark && *remark != stored.callRemark)
                co_await homeRef->updateContactStatus(stored.id, *remark, false);
            if (homeRef && remarks)
                co_await homeRef->updateRemark(stored.id, *remarks);
        }
        // The update comes after the calls above and is also sent when there is no controller, so
        // the remaining fields do not depend on it.
        const ApiResponse response = co_await ContactService().updateContact(stored.id, std::move(body));
        if (response.statusCode == 200 || response.statusCode == 201)
            succeed(self, onSaved, u"Contact updated successfully"_s);
        else if (response.isTransportError()) // a save that never arrived is told, not dropped
            tellFailed(self, u"Failed to update contact: "_s + response.transportError);
        else
            tellFailed(self, contact_profile::serverText(response.body, u"Failed to update contact"_s));
        finish(self);
    }

    ContactDetails m_contact;
    // These hold option codes, not the labels on the pickers. No value means that none was stored
    // and none has been picked.
    std::optional<QString> m_status, m_remark;
    std::optional<QDate> m_lastContacted;
    DrawerPickerField<QString> *m_statusPicker = nullptr, *m_remarkPicker = nullptr;
    DrawerTextField *m_remarks, *m_qualification, *m_age, *m_career, *m_start, *m_feedback;
};


// ---------------------------------------------------------------- social media

class SocialMediaForm : public ContactDrawerForm
{
public:
    // Each link has its own check for its own site, run by `m_form.validate()` when saving. The
    // keys given here name the fields whose edits are recorded in `m_edited`.
    SocialMediaForm(const ContactDetails &contact, std::function<void()> onSaved)
        : ContactDrawerForm(u"Social Media"_s, u"SAVE"_s, std::move(onSaved)), m_contact(contact)
    {
        m_linkedin = addText(u"person_linkedin_url"_s, u"LinkedIn"_s, u"https://www.linkedin.com/in/..."_s, contact.personLinkedinUrl,
                             DrawerTextField::KeyboardType::Url, &contact_profile::linkedinLinkError);
        m_facebook = addText(u"facebook_url"_s, u"Facebook"_s, u"eg: https://facebook.com/northwind"_s, contact.facebookUrl,
                             DrawerTextField::KeyboardType::Url, &contact_profile::facebookLinkError);
        m_twitter = addText(u"twitter_url"_s, u"Twitter (x.com)"_s, u"eg: https://x.com/northwind"_s, contact.twitterUrl,
                            DrawerTextField::KeyboardType::Url, &contact_profile::twitterLinkError);
        m_column->addStretch(1);
    }

    // A single link that fails its check holds back all three, because nothing is sent until the
    // whole form passes. The stored contact and the edit marks go into the body builder along with
    // the texts.
    void save() override
    {
        if (m_saving || !m_form.validate())
            return;
        setSaving(true);
        send(QPointer<ContactDrawerForm>(this), m_contact.id,
             contact_profile::socialMediaBody(m_contact, m_linkedin->text(), m_facebook->text(), m_twitter->text(),
                                             m_edited),
             m_onSaved);
    }

private:
    // As in the basic information form, this runs apart from the form's lifetime: the id, body and
    // callback are its own copies, and only `self` has to be tested for a closed drawer.
    static QCoro::Task<void> send(QPointer<ContactDrawerForm> self, qint64 id, edit_body::EditBody body,
                                  std::function<void()> onSaved)
    {
        const ApiResponse response = co_await ContactService().updateContact(id, std::move(body));
        if (response.statusCode == 200 || response.statusCode == 201)
            succeed(self, onSaved, u"Social media links updated successfully"_s);
        else if (response.isTransportError())
            tellFailed(self, u"Failed to update: "_s + response.transportError);
        else
            tellFailed(self, contact_profile::serverText(response.body, u"Failed to update"_s));
        finish(self);
    }

    ContactDetails m_contact;
    DrawerTextField *m_linkedin, *m_facebook, *m_twitter;
};


} // namespace

// The form copies the contact and takes over the callback, so the caller need not keep either
// alive while the drawer is open.
void showContactBasicInfoEditDrawer(const ContactDetails &contact, QWidget *context, std::function<void()> onSaved)
{
    contactDrawerOpen(context, new BasicInfoForm(contact, std::move(onSaved)), 460);
}

void showContactSocialMediaEditDrawer(const ContactDetails &contact, QWidget *context, std::function<void()> onSaved)
{
    contactDrawerOpen(context, new SocialMediaForm(contact, std::move(onSaved)), 460);
}

// The drawer can open before the option lists have arrived. The form's constructor has started any
// fetch that is needed, and the two pickers become usable when their options come in.
void showContactOtherInfoEditDrawer(const ContactDetails &contact, QWidget *context, std::function<void()> onSaved)
{
    auto *form = new OtherInfoForm(contact, std::move(onSaved));
    contactDrawerOpen(context, form, 460);
}
