#pragma once

// The request bodies the deal forms and editors build from the shared form
// of DealsController: chosen labels become option values, the closing date
// goes out as local midnight in UTC, the amount as a whole number.
//
// An empty amount is sent as null. An amount that is not a whole number is
// refused (the form shows kAmountError) instead of being saved as 0.
//
// An edit's body starts from the deal as stored: a field the user left alone
// goes back as stored (a closing date is not rebuilt from the day shown, a
// stored null stays null), and keys a create sends only for a new deal
// ("company_id": "") are not sent at all.

#include "app/core/edit_body.h"
#include "platform/json/ordered_json.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class DealsController;
class QObject;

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
// From now on, marks in `edited` the body key of each field of the shared
// form the user changes, while `owner` (the editing form) lives. Called once
// the stored deal filled the form.
void markFormEdits(DealsController &deals, QObject *owner, const std::shared_ptr<edit_body::EditedKeys> &edited);
// The about editors' update body over `stored`; none when an edited amount
// is refused.
std::optional<edit_body::EditBody> aboutBody(const DealsController &deals, StoredRecord stored,
                                             edit_body::EditedKeys edited);
// The small-screen edit's body over `stored`: the create body's keys the user
// changed, every other as stored; none when an edited amount is refused.
// Throws std::invalid_argument when a tag id is not an integer.
std::optional<edit_body::EditBody> editBody(const DealsController &deals, const CreateExtras &extras,
                                            StoredRecord stored, edit_body::EditedKeys edited);
// "+" and the dial code before the number when a code is given; none without a number.
std::optional<QString> phoneWithDialCode(const QString &dialCode, const QString &number);

} // namespace deal_form
