#pragma once

// The stored phone format and link normalisation of the business, partner
// and team edit drawers. A phone is stored as "+", the calling code and the
// local number with no separators; the drawers edit the two parts apart.
// Link normalisation is the one the lead drawers use (ensureHttps in
// app/lead_screens/fields/lead_field_groups.h): trimmed, empty stays empty,
// an http(s) scheme in any letter case is kept, anything else gets
// "https://" in front.

#include "app/lead_screens/fields/lead_field_groups.h"

#include <QString>

#include <optional>

class CountryController;
template <typename T>
class DrawerPickerField;

// The registered country controller, created and registered when none is.
CountryController &businessCountryController();

// Keeps a drawer's country picker on the controller's names, with the hint
// "Loading countries…" while they load and `idleHint` otherwise.
void followCountryNames(DrawerPickerField<QString> *picker, CountryController &countries, const QString &idleHint);

// The local number shown in a phone field: the split's number when the
// stored text splits, else the stored text unchanged.
QString businessLocalNumber(const QString &storedPhone);

// The dial code digits (no "+") of a stored phone: its own code when it
// splits, else the detected country's code when one is known, else none.
std::optional<QString> resolveDialCode(const QString &storedPhone);

// The phone sent on save: "+", the code and the trimmed number when a code
// is known and the number is not empty, else the trimmed number (a number
// typed with its own "+" code is sent as typed). `storedPhone` and
// `startDialCode` are what the form opened with: a stored number the user
// left alone goes back as stored (joinLeadPhone's rule).
QString joinBusinessPhone(const std::optional<QString> &dialCode, const QString &number,
                          const QString &storedPhone = QString(),
                          const std::optional<QString> &startDialCode = std::nullopt);

// The "mailto:" address of an e-mail, each part percent-encoded so that no
// text of the address can add a header or a recipient; none when blank.
std::optional<QString> businessMailto(const QString &email);
