#pragma once

// The state of the add and edit lead pages (one per LeadsController, shared
// by every page that edits a lead): twelve text fields, the product tags,
// the lead's country, the phone's dial code, a picked company and picked
// contacts; how a lead fills it and how it becomes the request body.

#include "app/leads/lead.h"
#include "app/leads/lead_form_sources.h"
#include "platform/json/ordered_json.h"
#include "platform/rx/rx.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class LeadForm
{
public:
    LeadForm() = default;
    Q_DISABLE_COPY_MOVE(LeadForm)

    platform::RxString nameField;
    platform::RxString lastNameField;
    platform::RxString emailField;
    platform::RxString corporatePhoneField; // the number without its dial code
    platform::RxString titleField;
    platform::RxString companyField;
    platform::RxString industryField;
    platform::RxString countryField;        // as typed
    platform::RxString personLinkedinUrlField;
    platform::RxString facebookUrlField;
    platform::RxString twitterUrlField;
    platform::RxString websiteField;
    platform::RxString productTagsField;    // tags separated by commas

    platform::Rx<std::optional<QString>> selectedCountry; // wins over countryField in the body
    platform::Rx<std::optional<QString>> phoneDialCode;   // digits without "+"
    platform::Rx<std::optional<QString>> phoneCountry;    // what the dial-code picker shows
    platform::Rx<std::optional<qint64>> selectedCompanyId;
    platform::Rx<std::optional<QString>> selectedCompanyName;
    // Insertion-ordered sets: the picked contacts' names (the chips) and ids
    // (what is sent).
    platform::RxList<QString> selectedContactNames;
    platform::RxList<qint64> selectedContactIds;

    // The form keys with their fields, in body order: "name", "lastName",
    // "email", "corporatePhone", "title", "company", "industry", "country",
    // "personLinkedinUrl", "facebookUrl", "twitterUrl", "website".
    QList<std::pair<QString, platform::RxString *>> leadControllers();

    // Empties the fields, the tags, the country, the dial code, the company
    // and both contact sets; `phoneCountry` stays.
    void clear();

    // Fills the form from a lead of the list. Contact names missing on the
    // lead are looked up by id in `knownContacts`.
    void prefill(const Lead &lead, const QList<LeadContactOption> &knownContacts);

    // The picked contacts, by id: names and ids follow the given contacts.
    void setSelectedContacts(const QList<LeadContactOption> &contacts);

    // The create and update body: name, last_name, email, corporate_phone,
    // title, company, industry, country, person_linkedin_url, facebook_url,
    // twitter_url, website (texts, blank ones left out), then
    // associated_company, associated_contact_ids and product_tags when set.
    platform::OrderedJsonObject buildBody() const;

    // "https://" in front of a trimmed, non-empty text that does not start
    // with "http://" or "https://".
    static QString withScheme(const QString &text);
    // "lastName" → "last_name": every capital A–Z becomes "_" and its lower case.
    static QString snakeCase(const QString &key);

    struct PhoneSplit {
        QString dialCode; // digits without "+"
        QString number;   // the rest, as stored
        friend bool operator==(const PhoneSplit &, const PhoneSplit &) = default;
    };
    // A stored phone "+<code><number>" split by the longest known calling
    // code among its first digits ("+919876543210" gives 91 and 9876543210);
    // with no known code, by the first four digits at most, which gives the
    // same text back when joined again. None when the text does not start
    // with "+" and a digit.
    static std::optional<PhoneSplit> splitStoredPhone(const QString &phone);

private:
    static const std::pair<QStringView, platform::RxString LeadForm::*> kFields[12];
};
