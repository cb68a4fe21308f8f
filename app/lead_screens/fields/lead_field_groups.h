#pragma once

// The seven field groups of a lead, without widgets: each group's fields with
// their labels, hints, body keys and checks, where each field starts from in
// a LeadDetails, how the update body is composed (identity keys, the company
// echo, phone joining, link normalisation, dropped empty values) and how a
// save is sent and its outcome worded. The desktop drawers and the
// small-screen sheets both build on this, so the rules live here only.

#include "app/lead_screens/lead_screen_links.h"
#include "app/core/edit_body.h"
#include "app/leads/lead_details.h"

#include "platform/json/ordered_json.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class AppForm;
class QWidget;

// What kind of input a field is edited with.
enum class LeadFieldKind {
    Text,
    Email,
    Number,   // number keyboard; the text is sent as typed
    Url,      // a link, normalised to https when it has no scheme
    Phone,    // dial code and number, joined at save
    Country,  // a name from the country list
    Industry, // a name from the industry list
};

struct LeadFieldDef {
    QString key;   // the body key, also the LeadDetails key it starts from
    QString label;
    bool required = false;
    LeadFieldKind kind = LeadFieldKind::Text;
    QString hint;  // the desktop hint
    int lines = 1;
};

struct LeadFieldGroupDef {
    LeadFieldGroup group;
    QString title;
    QString successText;
    QString failureFallback;
    QString exceptionPrefix;
    // All groups but basic information copy the identity keys from the lead.
    bool identityFromLead = true;
    // All groups but professional details echo the lead's company.
    bool echoCompany = true;
    QList<LeadFieldDef> fields; // in the order shown and sent

    const LeadFieldDef *field(const QString &key) const;
};

namespace LeadFieldTexts {
inline const QString fillRequired = QStringLiteral("Please fill all required fields");
inline const QString loadingCountries = QStringLiteral("Loading countries…");
inline const QString loadingIndustries = QStringLiteral("Loading industries…");
inline const QString countryHint = QStringLiteral("India");
inline const QString industryHint = QStringLiteral("eg: Technology");
} // namespace LeadFieldTexts

const LeadFieldGroupDef &leadFieldGroupDef(LeadFieldGroup group);

// The identity keys every body carries, in order.
const QStringList &leadIdentityKeys();

// The stored value a field starts from: the LeadDetails text under `key`
// (a null last name reads as the empty text).
QString leadStoredValue(const LeadDetails &lead, const QString &key);

// The shared check of one field: required texts, the e-mail pattern, a
// required phone number. None when the text passes.
std::optional<QString> validateLeadField(const LeadFieldDef &field, const QString &text);

// Link normalisation: trimmed; empty stays empty; a text that already starts
// with "http://" or "https://" in any letter case stays as it is; anything
// else gets "https://" in front.
QString ensureHttps(const QString &text);

// The local part of a stored phone: the split's number trimmed; the stored
// text unchanged when it cannot be split.
QString localNumber(const QString &storedPhone);

// How a phone field starts: the number shown and the dial code held.
struct LeadPhoneStart {
    QString number;
    std::optional<QString> dialCode; // digits without "+"
    friend bool operator==(const LeadPhoneStart &, const LeadPhoneStart &) = default;
};
// Splits the stored phone; without a usable split the stored text is shown
// whole and the dial code falls back to `fallbackDialCode` (none when empty).
// A split whose code no country has is not used: the phone is then kept as
// stored rather than rewritten under a code the picker cannot show.
LeadPhoneStart startLeadPhone(const QString &storedPhone, const QString &fallbackDialCode);

// The phone value sent: "+", the dial code and the trimmed number when a code
// is held and the number is not empty, else the trimmed number. A stored
// text that could not be split goes back as stored while the user leaves it
// alone (the number as it opened beside `startDialCode`), and a stored "+…"
// text whose digits are unchanged too, so that no code lands in front of it.
QString joinLeadPhone(const std::optional<QString> &dialCode, const QString &number, const QString &storedPhone,
                      const std::optional<QString> &startDialCode = std::nullopt);

// A dial code as the pickers report it ("+91") as held: the first "+"
// removed; none when nothing is left.
std::optional<QString> heldDialCode(const QString &picked);

// The working values of one group's form, by body key, plus the dial codes of
// its phone fields. Texts are kept as typed; the body trims them.
struct LeadFieldValues {
    QMap<QString, QString> texts;
    QMap<QString, std::optional<QString>> dialCodes;
    // The dial code each phone field opened with, as its control showed it.
    QMap<QString, std::optional<QString>> startDialCodes;
    // The fields the user changed since the editor opened, by body key.
    edit_body::EditedKeys edited;

    QString text(const QString &key) const { return texts.value(key); }
};

// Where the defaults come from that the lead does not give: the country the
// user was detected in.
struct LeadStartDefaults {
    QString detectedCountryName;
    QString detectedDialCode;
    // Whether a company phone without a code of its own takes the detected one.
    bool companyPhoneTakesDetectedCode = true;
};

// The starting values of every field of the group.
LeadFieldValues startLeadFieldValues(const LeadFieldGroupDef &group, const LeadDetails &lead,
                                     const LeadStartDefaults &defaults);

// The update body of the group, over the lead as the reader kept it
// (`LeadDetails::stored`): the identity keys first, the group's fields in
// order, the lead's company when the group echoes it. A field the user
// changed goes as typed (trimmed, phones joined, links normalised; cleared
// as ""); every other key as the lead stores it (a stored null stays null,
// a key the lead lacks stays out, but for the identity keys, which always
// go: "" when the lead has none).
edit_body::EditBody composeLeadBody(const LeadFieldGroupDef &group, const LeadDetails &lead,
                                    const LeadFieldValues &values);

// Whether a group editor may send its values now: not while its save runs,
// and only when every check of `form` passes (else it tells
// LeadFieldTexts::fillRequired over `context`).
bool leadGroupMaySave(QWidget *context, bool saving, AppForm &form);

// The server's failure text: the body's `detail` as text; the whole body when
// it is a JSON object without one; `fallback` when it is not a JSON object.
QString leadFailureText(const QByteArray &body, const QString &fallback);

struct LeadSaveOutcome {
    bool saved = false;
    QString message; // the success text, the failure text or the error text
};

// Sends the body as the lead's update (PUT "/records/<id>/") on a service of
// its own and words the outcome with the group's texts: 200 or 201 saved;
// another status the server's failure text; no answer at all the exception
// prefix and the error.
QCoro::Task<LeadSaveOutcome> saveLeadFieldGroup(LeadFieldGroup group, qint64 leadId, edit_body::EditBody body);
