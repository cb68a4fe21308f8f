#pragma once

// The desktop drawer that edits a partner's personal details: the contact
// person, e-mail, phone and country and the two agreement ticks, saved with
// one PUT of the partner.

#include "app/core/api_service.h"
#include "app/core/edit_body.h"
#include "app/partners/partner_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace partner_drawer {

struct Values {
    QString contactPerson;
    QString email;
    QString number; // the Contact field
    std::optional<QString> dialCode;
    // The phone as stored and the dial code the field opened with: an
    // untouched number goes back as stored.
    QString storedPhone;
    std::optional<QString> startDialCode;
    std::optional<QString> country;
    bool ndaSigned = false;
    bool partnershipAgreement = false;
    // The partner as stored, and the keys the user changed: a value left
    // alone goes back as stored.
    StoredRecord stored;
    edit_body::EditedKeys edited;
};

// The form's first values for a profile; `detectedDial` and
// `detectedCountry` are the country detected at start-up (empty when none).
Values initialValues(const PartnerDetails &details, const QString &detectedDial, const QString &detectedCountry);
// The body: each personal detail as typed when the user changed it, else as
// stored (the detected country the field opens at is no change; a cleared
// one is sent cleared).
edit_body::EditBody body(const Values &values);
// The failed answer's text: the JSON object's "detail", the raw body for
// other JSON, "Failed to update partner" for a body that is no JSON.
QString saveErrorText(const ApiResponse &response);
// The e-mail address rule of the drawer.
bool isEmailAddress(const QString &text);

} // namespace partner_drawer

// Opens the drawer over `context`; `onSaved` runs after a saved update.
void showPartnerPersonalDetailsEditDrawer(QWidget *context, std::function<void()> onSaved,
                                          const PartnerDetails &details);
