#pragma once

// The request bodies the deal forms and editors build from the shared form
// of DealsController: chosen labels become option values, the closing date
// goes out as local midnight in UTC, the amount as a whole number.
//
// An empty amount is sent as null. An amount that is not a whole number is
// refused (the form shows kAmountError) instead of being saved as 0.

#include "platform/json/ordered_json.h"

#include <QString>
#include <QStringList>

#include <optional>

class DealsController;

namespace deal_form {

inline const QString kAmountError = QStringLiteral("Enter the amount as a whole number");

// The amount text with every "," and blank removed: none for an empty text
// (ok), the number for a whole number (ok), not ok for anything else.
struct Amount
{
    bool ok = true;
    std::optional<qint64> value;
};
Amount parseAmount(const QString &text);

// What a create body carries besides the shared form.
struct CreateExtras
{
    // "partners" and "deal_owner": the owner label, or the partner id.
    platform::OrderedJsonValue owner;
    std::optional<qint64> partnerId;    // "partner_id", null when none
    std::optional<qint64> contactId;    // "contact_id", null when none
    QStringList contacts;               // "contacts"
    std::optional<QString> phone;       // "phone", only with a number
    std::optional<QString> status;      // "status", only when chosen
    bool withTagIds = true;             // "tag_ids"; an edit without chosen tags leaves it out
};

// The create body in its key order; none when the amount is refused.
// Throws std::invalid_argument when a tag id is not an integer.
std::optional<platform::OrderedJsonObject> createBody(const DealsController &deals, const CreateExtras &extras);
// The about editors' update body; none when the amount is refused.
std::optional<platform::OrderedJsonObject> aboutBody(const DealsController &deals);
// "+" and the dial code before the number when a code is given; none without a number.
std::optional<QString> phoneWithDialCode(const QString &dialCode, const QString &number);

} // namespace deal_form
