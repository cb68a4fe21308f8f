#pragma once

// The state of the add and edit lead pages (one per LeadsController, shared
// by every page that edits a lead): twelve text fields, the product tags,
// the lead's country, the phone's dial code, a picked company and picked
// contacts; how a lead fills it and how it becomes the request body.
//
// An edit sends the lead as stored with what the user changed: the form
// keeps the row's stored record from the prefill and marks a key when its
// field changes afterwards. Writes the form makes on its own (a detected
// country, the dial code the box shows) go through `quietly` and mark nothing.

#include "app/core/edit_body.h"
#include "app/leads/lead.h"
#include "app/leads/lead_form_sources.h"
#include "platform/json/ordered_json.h"
#include "platform/rx/rx.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <optional>
#include <utility>

struct ApiResponse;

class LeadForm
{
public:
    LeadForm();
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

    // Fills the form from a lead of the list and keeps its stored record;
    // from here on a change of a field is the user's. Contact names missing
    // on the lead are looked up by id in `knownContacts`.
    void prefill(const Lead &lead, const QList<LeadContactOption> &knownContacts);

    // Runs `write` without marking what it changes as the user's edit.
    template <class F>
    void quietly(F &&write)
    {
        edit_body::unmarked(m_marking, std::forward<F>(write));
    }

    // The user picked a country in the phone's own box: an edit of the phone.
    void markPhoneCodePicked() { mark(QStringLiteral("corporate_phone")); }

    // The picked contacts, by id: names and ids follow the given contacts.
    void setSelectedContacts(const QList<LeadContactOption> &contacts);

    // The create and update body: name, last_name, email, corporate_phone,
    // title, company, industry, country, person_linkedin_url, facebook_url,
    // twitter_url, website (texts, blank ones left out), then
    // associated_company, associated_contact_ids and product_tags when set.
    platform::OrderedJsonObject buildBody() const;

    // The update body of the lead the form was filled from: the keys of the
    // create body, each as stored unless the user changed it. A changed
    // text goes trimmed (a link with its scheme, the phone with its dial
    // code), a cleared one as "", the company and contacts as picked (no
    // contact left: an empty list). Keys the form does not show go as stored.
    edit_body::EditBody editBody() const;
    // The stored record after the server took `sent`.
    void saved(const edit_body::EditBody &sent, const ApiResponse &answer);
    const StoredRecord &stored() const { return m_stored; }
    const edit_body::EditedKeys &edited() const { return m_edited; }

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

    void fillFrom(const Lead &lead, const QList<LeadContactOption> &knownContacts);
    void mark(const QString &key);
    QStringList productTags() const;

    StoredRecord m_stored;
    edit_body::EditedKeys m_edited;
    bool m_marking = false;
};
