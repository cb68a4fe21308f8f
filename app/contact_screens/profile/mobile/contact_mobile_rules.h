#pragma once

// The value rules of the small-screen contact profile: the header's values
// and height, the dates strip, the day labels of the activity log, the deal
// lines of the allocation tab and the request bodies of the edit sheets.
// Kept apart from the widgets so that each reads (and is tested) alone.

#include "app/contacts/contact_details.h"
#include "app/core/dropdown_option_model.h"
#include "app/core/edit_body.h"
#include "platform/json/ordered_json.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace contact_mobile {

// What the header shows of a contact.
struct HeaderValues {
    QString fullName; // title-cased
    QString email;    // without any whitespace, lower case
    QString phone;    // mobile, else corporate; blanks folded
    QString subtitle; // the e-mail, else the first stored way to reach the contact
    bool hasCallInfo = false;
};
HeaderValues headerValues(const ContactDetails &contact);

// The open height of the header for what it holds.
int headerHeight(bool hasPhone, bool hasEmail, bool meetingOffered, bool hasCallInfo);

// "Updated <date> • Created <date>", each "dd MMM yyyy" or "Not Available".
QString datesLine(const ContactDetails &contact);

// The label of a log entry's day: "TODAY", "YESTERDAY", else "MMM dd, yyyy"
// in capitals; empty when the timestamp is no date-time. A timestamp with a
// zone counts by its UTC date, one without by its own.
QString logDayLabel(const QString &timestamp, QDate today);

// "$1,234,568": the amount rounded, in groups of three.
QString dealAmountText(double amount);
// The amount and the stage's label (else the stored stage), joined by " • ".
QString dealSubtitle(const AssociatedDeal &deal, const QList<DropdownOptionModel> &stages);

// The label of the option whose value is `value`; none when no option has it.
std::optional<DropdownOptionModel> optionFor(const QList<DropdownOptionModel> &options, const QString &value);

// A stored link as a platform opens it: "https://" in front unless it
// starts with "http" (any letter case).
QString linkToOpen(const QString &stored);

// The phone text with a pasted "+<dial code>" taken off its front (only when
// more follows); anything else comes back unchanged.
QString stripPastedDialCode(const QString &text, const QString &dialCode);

// The basic-information sheet's values as entered; `dialCode` is digits.
struct SmallBasicInfoValues {
    QString name;
    QString title;
    QString seniority;
    QString email;
    QString country;
    QString state;
    QString city;
    QString phone;
    std::optional<QString> dialCode;
    QString otherPhone;
};
// The field errors of a save, by body key (empty when every check passes).
QMap<QString, QString> smallBasicInfoErrors(const SmallBasicInfoValues &values);
// The update: what the user changed (a typed name split in two, texts
// trimmed), every other value as the contact stores it.
edit_body::EditBody smallBasicInfoBody(const SmallBasicInfoValues &values, const ContactDetails &stored,
                                       const edit_body::EditedKeys &edited);

edit_body::EditBody leadInsightsBody(const QString &feedback, const QString &career, const QString &timeToStart,
                                     const ContactDetails &stored, const edit_body::EditedKeys &edited);
edit_body::EditBody personalInfoBody(const QString &age, const QString &qualification, const ContactDetails &stored,
                                     const edit_body::EditedKeys &edited);

// What a call-activity save sends: a status or call remark picked other
// than the stored one, the remark when the user edited it.
struct CallActivityPlan {
    std::optional<QString> callStatus;
    std::optional<QString> callRemark;
    std::optional<QString> remark;
};
CallActivityPlan callActivityPlan(const ContactDetails &stored, const std::optional<QString> &status,
                                  const std::optional<QString> &remark, const QString &remarkText,
                                  const edit_body::EditedKeys &edited);

// The groups of the additional-information section that have a value.
QStringList additionalInfoGroups(const ContactDetails &contact);

} // namespace contact_mobile
