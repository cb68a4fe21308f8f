/*
 * The form's text fields are driven by one table, `kFields`, which pairs each form key with its
 * member and fixes the body order. `buildBody` makes a body from the filled fields alone, while
 * `editBody` works against the stored record and the keys marked as edited. Watchers set those
 * marks, but only while `m_marking` is on: `prefill` loads a lead with it off and turns it on at
 * the end. After a successful save, `saved` updates the stored record and starts the marks afresh.
 */
#include "app/leads/lead_form.h"

#include "app/core/api_service.h"
#include "app/ui_kit/country_catalogue.h"

#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Compares the camel-case form keys, so it must be asked before `snakeCase` is applied. The values
// of these keys go through `withScheme` in both bodies.
bool isLinkKey(QStringView key)
{
    return key == u"personLinkedinUrl" || key == u"facebookUrl" || key == u"twitterUrl" || key == u"website";
}

} // namespace

// The form keys and their fields, in body order.
const std::pair<QStringView, platform::RxString LeadForm::*> LeadForm::kFields[] = {
    {u"name", &LeadForm::nameField},
    {u"lastName", &LeadForm::lastNameField},
    {u"email", &LeadForm::emailField},
    {u"corporatePhone", &LeadForm::corporatePhoneField},
    {u"title", &LeadForm::titleField},
    {u"company", &LeadForm::companyField},
    {u"industry", &LeadForm::industryField},
    {u"country", &LeadForm::countryField},
    {u"personLinkedinUrl", &LeadForm::personLinkedinUrlField},
    {u"facebookUrl", &LeadForm::facebookUrlField},
    {u"twitterUrl", &LeadForm::twitterUrlField},
    {u"website", &LeadForm::websiteField},
};

// Marks are kept under the snake-case body keys, the same ones `editBody` uses. The country has
// two sources, its text and the picked value, and both mark "country".
LeadForm::LeadForm()
{
    for (const auto &[key, field] : kFields)
        (this->*field).watch(nullptr, [this, body = snakeCase(key.toString())] { mark(body); });
    // The dial code is part of the phone sent, but it is marked only from
    // the phone box's own pick (markPhoneCodePicked): the code the box
    // shows also follows a detection and the form's own writes.
    selectedCountry.watch(nullptr, [this] { mark(u"country"_s); });
    selectedCompanyId.watch(nullptr, [this] { mark(u"associated_company"_s); });
    selectedContactIds.watch(nullptr, [this] { mark(u"associated_contact_ids"_s); });
    productTagsField.watch(nullptr, [this] { mark(u"product_tags"_s); });
}

// The gate keeps the form's own writes, made while loading or clearing, from counting as user
// edits.
void LeadForm::mark(const QString &key)
{
    if (m_marking)
        m_edited.mark(key);
}

// The pointers lead into this form's own members, so they are valid only as long as the form
// lives.
QList<std::pair<QString, platform::RxString *>> LeadForm::leadControllers()
{
    QList<std::pair<QString, platform::RxString *>> out;
    for (const auto &[key, field] : kFields)
        out.append({key.toString(), &(this->*field)});
    return out;
}

void LeadForm::clear()
{
    // Marking stays off afterwards, so edits on a cleared form leave no marks until the next
    // `prefill`.
    m_marking = false;
    m_stored = StoredRecord();
    m_edited.clear();
    for (const auto &[key, field] : leadControllers())
        field->set(QString());
    productTagsField.set(QString());
    selectedCountry.set(std::nullopt);
    phoneDialCode.set(std::nullopt);
    selectedCompanyId.set(std::nullopt);
    selectedCompanyName.set(std::nullopt);
    selectedContactNames.clear();
    selectedContactIds.clear();
}

// Marking is turned on last. If it were on during `fillFrom`, the loaded values would be marked as
// if the user had typed them.
void LeadForm::prefill(const Lead &lead, const QList<LeadContactOption> &knownContacts)
{
    m_marking = false;
    fillFrom(lead, knownContacts);
    m_stored = lead.stored;
    m_edited.clear();
    m_marking = true;
}

void LeadForm::fillFrom(const Lead &lead, const QList<LeadContactOption> &knownContacts)
{
    nameField.set(lead.name);
    lastNameField.set(lead.lastName);
    emailField.set(lead.email);

    // Without a leading plus there is no dial code to read, so the text goes in whole. It also
    // goes in whole when no digit follows the plus and the split fails.
    if (const QString phone = lead.corporatePhone.trimmed(); !phone.isEmpty()) {
        if (!phone.startsWith(u'+')) {
            corporatePhoneField.set(phone);
        } else if (const auto split = splitStoredPhone(phone)) {
            phoneDialCode.set(split->dialCode);
            corporatePhoneField.set(split->number);
        } else {
            corporatePhoneField.set(phone);
        }
    }

    titleField.set(lead.seniority.trimmed());
    companyField.set(lead.company.trimmed());
    industryField.set(lead.industry.trimmed());

    if (const QString country = lead.country.trimmed(); !country.isEmpty()) {
        selectedCountry.set(country);
        countryField.set(country);
        // The lead's country is only a fallback here and doesn't replace a phone country that is
        // already set.
        if (!phoneCountry())
            phoneCountry.set(country);
    }

    personLinkedinUrlField.set(lead.personLinkedinUrl.trimmed());
    facebookUrlField.set(lead.facebookUrl.trimmed());
    twitterUrlField.set(lead.twitterUrl.trimmed());
    websiteField.set(lead.website.trimmed());

    selectedCompanyId.set(std::nullopt);
    selectedCompanyName.set(std::nullopt);
    selectedContactNames.clear();
    selectedContactIds.clear();
    // The company's id is only known once the user picks one.
    if (!lead.associatedCompany.isEmpty())
        selectedCompanyName.set(lead.associatedCompany);

    // Without an id list the single contact counts only if it reads as a whole number: "42"
    // selects contact 42, a name selects nobody.
    if (lead.associatedContactIds.isEmpty()) {
        bool ok = false;
        const qint64 id = lead.associatedContact.trimmed().toLongLong(&ok, 10);
        if (ok)
            selectedContactIds.add(id);
        return;
    }
    selectedContactIds.assignAll(lead.associatedContactIds);
    if (!lead.associatedContactNames.isEmpty()) {
        selectedContactNames.assignAll(lead.associatedContactNames);
        return;
    }
    // Ids missing from `knownContacts` are still selected but get no name, so the names can be
    // fewer than the ids and must not be paired with them by position.
    QStringList names;
    for (qint64 id : lead.associatedContactIds) {
        const auto it = std::find_if(knownContacts.cbegin(), knownContacts.cend(),
                                     [id](const LeadContactOption &contact) { return contact.id == id; });
        if (it != knownContacts.cend())
            names.append(it->name);
    }
    if (!names.isEmpty())
        selectedContactNames.assignAll(names);
}

// A repeated id is skipped together with its name, so the first one wins and both lists stay
// aligned by position.
void LeadForm::setSelectedContacts(const QList<LeadContactOption> &contacts)
{
    QStringList names;
    QList<qint64> ids;
    for (const LeadContactOption &contact : contacts) {
        if (ids.contains(contact.id))
            continue;
        ids.append(contact.id);
        names.append(contact.name);
    }
    selectedContactIds.assignAll(ids);
    selectedContactNames.assignAll(names);
}

platform::OrderedJsonObject LeadForm::buildBody() const
{
    QList<std::pair<QString, QString>> texts;
    for (const auto &[key, field] : kFields) {
        const QString &text = (this->*field)();
        texts.append({snakeCase(key.toString()), isLinkKey(key) ? withScheme(text) : text.trimmed()});
    }
    // Overwrites the value in place, so the phone and country keep their position in the body.
    const auto replace = [&texts](QStringView key, const QString &value) {
        for (auto &[name, text] : texts) {
            if (name == key)
                text = value;
        }
    };
    // Dial code "44" and phone "12345" become "+4412345". The phone must be non-blank, or a bare
    // code would be sent as a number.
    if (const QString phone = corporatePhoneField().trimmed(); phoneDialCode() && !phone.isEmpty())
        replace(u"corporate_phone", u'+' + *phoneDialCode() + phone);
    // A picked country wins over the text in the country field.
    if (selectedCountry() && !selectedCountry()->isEmpty())
        replace(u"country", selectedCountry()->trimmed());

    platform::OrderedJsonObject body;
    // Blank texts are left out of this body altogether, as are an unpicked company and empty
    // contact or tag lists below.
    for (const auto &[key, value] : std::as_const(texts)) {
        if (!value.trimmed().isEmpty())
            body.insert(key, value);
    }
    if (selectedCompanyId())
        body.insert(u"associated_company", *selectedCompanyId());
    if (!selectedContactIds.isEmpty()) {
        QJsonArray ids;
        for (qint64 id : selectedContactIds)
            ids.append(id);
        body.insert(u"associated_contact_ids", ids);
    }
    if (const QStringList tags = productTags(); !tags.isEmpty())
        body.insert(u"product_tags", QJsonArray::fromStringList(tags));
    return body;
}

// Both bodies take their tags from here: "a, ,b" gives the two tags "a" and "b".
QStringList LeadForm::productTags() const
{
    QStringList pieces;
    for (const QString &piece : productTagsField().split(u',')) {
        if (const QString trimmed = piece.trimmed(); !trimmed.isEmpty())
            pieces.append(trimmed);
    }
    return pieces;
}

// Unlike `buildBody`, this offers blank values to the EditBody too, so an emptied field can be
// told apart from one that was not touched.
edit_body::EditBody LeadForm::editBody() const
{
    edit_body::EditBody body(m_stored, m_edited);
    for (const auto &[key, field] : kFields) {
        const QString bodyKey = snakeCase(key.toString());
        // The function refers to `bodyKey`, a local of this loop pass, so it must not be kept for
        // later use.
        body.putWith(bodyKey, [&, link = isLinkKey(key)] {
            const QString text = (this->*field)();
            if (bodyKey == u"corporate_phone") {
                const QString phone = text.trimmed();
                // A number that already starts with a plus carries its own code, so none is added.
                // A blank phone stays blank instead of turning into a bare dial code.
                return phoneDialCode() && !phoneDialCode()->isEmpty() && !phone.isEmpty() && !phone.startsWith(u'+')
                    ? QString(u'+' + *phoneDialCode() + phone)
                    : phone;
            }
            if (bodyKey == u"country" && selectedCountry() && !selectedCountry()->trimmed().isEmpty())
                return selectedCountry()->trimmed();
            return link ? withScheme(text) : text.trimmed();
        });
    }
    // `prefill` never sets the id, even when it knows the company's name, so an empty id alone
    // doesn't mean the lead has no company.
    body.putWith(u"associated_company"_s, [this] {
        return selectedCompanyId() ? platform::OrderedJsonValue(*selectedCompanyId()) : platform::OrderedJsonValue();
    });
    // With no contact selected this gives an empty array, where `buildBody` drops the key.
    body.putWith(u"associated_contact_ids"_s, [this] {
        QJsonArray ids;
        for (qint64 id : selectedContactIds)
            ids.append(id);
        return ids;
    });
    body.putWith(u"product_tags"_s, [this] { return QJsonArray::fromStringList(productTags()); });
    return body;
}

// Needs the very body that was sent, because its keys decide what is updated in the stored record.
void LeadForm::saved(const edit_body::EditBody &sent, const ApiResponse &answer)
{
    m_stored = m_stored.updatedBy(sent.sentKeys(), answer);
    m_edited.clear();
}

// Blank text stays blank, so an empty link field doesn't turn into a lone scheme.
QString LeadForm::withScheme(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The scheme is case-blind: "HTTPS://x" already has one.
    if (trimmed.isEmpty() || trimmed.startsWith(u"http://", Qt::CaseInsensitive)
        || trimmed.startsWith(u"https://", Qt::CaseInsensitive))
        return trimmed;
    return u"https://"_s + trimmed;
}

// Turns "personLinkedinUrl" into "person_linkedin_url". Only the capitals A to Z are changed, and
// the extra 4 in `reserve` is just room for underscores, not a limit.
QString LeadForm::snakeCase(const QString &key)
{
    QString out;
    out.reserve(key.size() + 4);
    for (const QChar c : key) {
        if (c >= u'A' && c <= u'Z') {
            out += u'_';
            out += c.toLower();
        } else {
            out += c;
        }
    }
    return out;
}

// For "+4412345" the scan takes "4412", then tries 4412, 441, 44 and 4. If 44 is the first one in
// the catalogue, the result is "44" and "12345"; if none is known, all four scanned digits become
// the code, leaving "345".
std::optional<LeadForm::PhoneSplit> LeadForm::splitStoredPhone(const QString &phone)
{
    if (!phone.startsWith(u'+'))
        return std::nullopt;
    qsizetype digits = 0;
    // `isDigit` also accepts digits of other scripts, so the check against 128 limits the code to
    // ASCII.
    while (digits < 4 && 1 + digits < phone.size() && phone.at(1 + digits).isDigit()
           && phone.at(1 + digits).unicode() < 128)
        ++digits;
    if (digits == 0)
        return std::nullopt;
    qsizetype codeLength = digits;
    // The longest candidate goes first, or a short code would win over a longer one that begins
    // with it.
    for (qsizetype length = digits; length >= 1; --length) {
        if (CountryCatalogue::firstByDialCode(QStringView(phone).sliced(1, length))) {
            codeLength = length;
            break;
        }
    }
    return PhoneSplit{phone.sliced(1, codeLength), phone.sliced(1 + codeLength)};
}
