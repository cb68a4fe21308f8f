#pragma once

// "Edit Personal Details": the member profile's drawer for the name, e-mail,
// contact number, country and the two agreement flags of one member. It
// keeps its own copy of the values and sends them as an update of the
// member; the profile's callback reloads the details after a save.

#include "app/core/edit_body.h"
#include "app/teams/team_model.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace team_personal_details {

// What the drawer starts with.
struct Start {
    QString name;
    QString email;
    QString phone;                   // the number without its dial code
    std::optional<QString> dialCode; // digits, no "+"
    std::optional<QString> country;
    bool ndaSigned = false;
    bool partnershipAgreement = false;
    // The member as stored.
    StoredRecord stored;
};

// From the member's details; the detected dial code and country fill what
// the details leave open.
Start start(const TeamDetails &details, const QString &detectedDialCode, const QString &detectedCountry);

// The update body: "contactPerson", "email", "phone" ("+", the dial code and
// the number when both are there), "country", "nda_signed" and
// "partnership_agreement". A value the user did not change (`edited`) goes
// back as `stored` holds it (the detected country the picker opens at is no
// change); an emptied one is sent emptied. `storedPhone` and
// `startDialCode` are what the drawer opened with.
edit_body::EditBody body(const QString &name, const QString &email, const QString &phone,
                         const std::optional<QString> &dialCode, const std::optional<QString> &country, bool ndaSigned,
                         bool partnershipAgreement, const QString &storedPhone,
                         const std::optional<QString> &startDialCode, const StoredRecord &stored,
                         const edit_body::EditedKeys &edited);

} // namespace team_personal_details

// The end of a personal details save whose drawer was closed while it ran:
// the profile still reloads (`onSaved`) after a save that went through, and
// a refusal (`failure`) is told in the window.
void settleClosedDetailsSave(bool saved, const QString &failure, const std::function<void()> &onSaved);

// Opens the drawer over the window of `context`; `onSaved` runs once after a
// successful save.
void showTeamPersonalDetailsEditDrawer(QWidget *context, std::function<void()> onSaved, const TeamDetails &details);
