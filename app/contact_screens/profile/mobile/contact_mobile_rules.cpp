/*
 * Turns a stored contact into the texts and sizes of its mobile profile, and turns form input into
 * validation errors and edit bodies. The functions work from their arguments and keep no state
 * between calls, so they can be used in any order. The form half compares input with the stored
 * contact and the set of edited keys, so that untouched fields are not treated as changes.
 */
#include "app/contact_screens/profile/mobile/contact_mobile_rules.h"

#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/ui_kit/formatting.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace contact_mobile {

namespace {

QString contactMobileRulesText(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

bool contactMobileRulesHas(const QString &text)
{
    return !text.trimmed().isEmpty();
}

} // namespace

// The email is lowercased and stripped of whitespace inside it too. The mobile number is preferred
// to the corporate one unless it is blank. The subtitle is the cleaned email if there is one; the
// phones are tried next, and the business name is the last resort, even when empty.
HeaderValues headerValues(const ContactDetails &contact)
{
    HeaderValues values;
    values.fullName = StringCasing(contact_profile::contactFullName(contact));
    values.email = contactMobileRulesText(contact.email).trimmed().toLower();
    values.email.remove(QRegularExpression(u"\\s"_s));
    const QString mobile = contactMobileRulesText(contact.mobilePhone);
    const QString corporate = contactMobileRulesText(contact.corporatePhone);
    values.phone = (contactMobileRulesHas(mobile) ? mobile : corporate).simplified();
    if (!values.email.isEmpty()) {
        values.subtitle = values.email;
    } else {
        const QString email = contactMobileRulesText(contact.email);
        if (!mobile.trimmed().isEmpty())
            values.subtitle = mobile.trimmed();
        else if (!corporate.isEmpty())
            values.subtitle = corporate;
        else if (!email.isEmpty())
            values.subtitle = email;
        else if (!contact.secondaryEmail.isEmpty())
            values.subtitle = contact.secondaryEmail;
        else
            values.subtitle = contact.businessName;
    }
    values.hasCallInfo = !contact.callStatus.isEmpty() || !contact.callRemark.isEmpty();
    return values;
}

// The order of the checks matters: with a phone, neither the email nor the meeting offer affects
// the height, and the meeting offer counts only together with an email.
int headerHeight(bool hasPhone, bool hasEmail, bool meetingOffered, bool hasCallInfo)
{
    if (hasPhone)
        return hasCallInfo ? 326 : 320;
    if (hasEmail && meetingOffered)
        return hasCallInfo ? 270 : 320;
    if (hasEmail)
        return hasCallInfo ? 288 : 268;
    return hasCallInfo ? 240 : 224;
}

QString datesLine(const ContactDetails &contact)
{
    // Each date is judged on its own, so one can read "Not Available" while the other shows a day.
    const auto date = [](const QString &text) {
        return text.trimmed().isEmpty() ? u"Not Available"_s : formatDateDdMmmYyyy(text);
    };
    return u"Updated "_s + date(contact.updatedAt) + u" • Created "_s + date(contact.createdOn);
}

QString logDayLabel(const QString &timestamp, QDate today)
{
    QDateTime moment = QDateTime::fromString(timestamp.trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid())
        return {};
    // A timestamp with a zone is dated by its UTC day: 23:30 on 5 March at -05:00 is 04:30 on 6
    // March. One without a zone keeps the day as written. Text that is no ISO date has already
    // returned an empty label.
    if (moment.timeSpec() != Qt::LocalTime)
        moment = moment.toUTC();
    const QDate day = moment.date();
    if (day == today)
        return u"TODAY"_s;
    if (day == today.addDays(-1))
        return u"YESTERDAY"_s;
    // The C locale keeps the month names English whatever the system language, as in "MAR 06,
    // 2024".
    return QLocale::c().toString(day, u"MMM dd, yyyy"_s).toUpper();
}

QString dealAmountText(double amount)
{
    // Rounds to whole dollars with halves away from zero: 1234567.5 becomes 1234568.
    QString digits = QString::number(qint64(std::llround(amount)));
    const bool negative = digits.startsWith(u'-');
    // The sign is taken off before grouping, or -100 would turn into "-,100".
    if (negative)
        digits.remove(0, 1);
    // Working from the right keeps the remaining positions valid: 1234568 becomes "1234,568" at 4,
    // then "1,234,568" at 1, and the loop ends at -2.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return u"$"_s + (negative ? u"-"_s : QString()) + digits;
}

// The comparison is exact and case-sensitive, and the first of several equal values wins.
std::optional<DropdownOptionModel> optionFor(const QList<DropdownOptionModel> &options, const QString &value)
{
    for (const DropdownOptionModel &option : options) {
        if (option.value == value)
            return option;
    }
    return std::nullopt;
}

QString dealSubtitle(const AssociatedDeal &deal, const QList<DropdownOptionModel> &stages)
{
    QStringList parts;
    // Only an absent amount is skipped; an amount of zero still shows as "$0".
    if (deal.dealAmount)
        parts.append(dealAmountText(*deal.dealAmount));
    if (!deal.dealStage.isEmpty()) {
        const auto option = optionFor(stages, deal.dealStage);
        // A stage that is not among the options is shown by its stored value, so the deal does not
        // lose it.
        parts.append(option ? option->label : deal.dealStage);
    }
    return parts.join(u" • "_s);
}

QString linkToOpen(const QString &stored)
{
    const QString link = stored.trimmed();
    // Empty input stays empty instead of becoming a bare scheme, and a link already starting with
    // "http" in any letter case is left alone.
    if (link.isEmpty() || link.startsWith(u"http"_s, Qt::CaseInsensitive))
        return link;
    return u"https://"_s + link;
}

QString stripPastedDialCode(const QString &text, const QString &dialCode)
{
    if (dialCode.isEmpty())
        return text;
    const QString prefix = u"+"_s + dialCode;
    // With dial code "91", "+91 555" becomes "555". The text "+91" alone is returned unchanged,
    // since nothing would be left of it.
    if (text.startsWith(prefix) && text.size() > prefix.size())
        return text.mid(prefix.size()).trimmed();
    return text;
}

// An empty map means the form is valid. Each field reports at most one error, the first that
// applies.
QMap<QString, QString> smallBasicInfoErrors(const SmallBasicInfoValues &values)
{
    static const QRegularExpression emailPattern(
        uR"(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"_s);
    QMap<QString, QString> errors;
    if (values.name.trimmed().isEmpty())
        errors.insert(u"name"_s, u"Please enter name"_s);
    // The pattern is anchored at both ends and its unquoted parts allow no spaces, so blanks
    // around the address must be trimmed first.
    const QString email = values.email.trimmed();
    if (email.isEmpty())
        errors.insert(u"email"_s, u"Please enter email"_s);
    else if (!emailPattern.match(email).hasMatch())
        errors.insert(u"email"_s, u"Please enter a valid email"_s);
    const QString phone = values.phone.trimmed();
    QString digits = phone;
    // Punctuation is ignored, so "(555) 010-1234" passes with 10 digits. A dial code left in the
    // text is counted too: "+91" before ten digits makes 12 and fails.
    digits.remove(QRegularExpression(u"\\D"_s));
    if (phone.isEmpty())
        errors.insert(u"corporate_phone"_s, u"Please enter phone number"_s);
    else if (!values.dialCode || values.dialCode->isEmpty())
        errors.insert(u"corporate_phone"_s, u"Please select country code"_s);
    else if (digits.size() != 10)
        errors.insert(u"corporate_phone"_s, u"Please enter a valid 10-digit phone number"_s);
    return errors;
}

edit_body::EditBody smallBasicInfoBody(const SmallBasicInfoValues &values, const ContactDetails &stored,
                                       const edit_body::EditedKeys &edited)
{
    edit_body::EditBody body(stored.stored, edited);
    // One name field feeds two stored keys, so both are set or both are kept. An unedited name
    // never goes through the split, which could divide it differently from what is stored.
    if (body.changed(u"name"_s)) {
        const auto [first, last] = contact_profile::splitFullName(values.name);
        body.set(u"name"_s, first).set(u"last_name"_s, last);
    } else {
        body.keep(u"name"_s).keep(u"last_name"_s);
    }
    body.put(u"title"_s, values.title.trimmed());
    body.put(u"seniority"_s, values.seniority.trimmed());
    body.put(u"email"_s, values.email.trimmed());
    // Without a dial code the typed number goes as it is, only trimmed; with one, phoneToSend()
    // builds the value from the stored number, the code with its plus sign and the typed number.
    body.putWith(u"corporate_phone"_s, [&] {
        const QString code = values.dialCode.value_or(QString());
        return code.isEmpty() ? values.phone.trimmed()
                              : contact_profile::phoneToSend(stored.corporatePhone.value_or(QString()), u"+"_s + code,
                                                             values.phone);
    });
    body.put(u"other_phone"_s, values.otherPhone.trimmed());
    body.put(u"country"_s, values.country.trimmed());
    body.put(u"state"_s, values.state.trimmed());
    body.put(u"city"_s, values.city.trimmed());
    return body;
}

edit_body::EditBody leadInsightsBody(const QString &feedback, const QString &career, const QString &timeToStart,
                                     const ContactDetails &stored, const edit_body::EditedKeys &edited)
{
    edit_body::EditBody body(stored.stored, edited);
    body.put(u"lead_feedback"_s, feedback.trimmed());
    body.put(u"interested_career"_s, career.trimmed());
    body.put(u"time_to_start"_s, timeToStart.trimmed());
    return body;
}

edit_body::EditBody personalInfoBody(const QString &age, const QString &qualification, const ContactDetails &stored,
                                     const edit_body::EditedKeys &edited)
{
    edit_body::EditBody body(stored.stored, edited);
    body.put(u"age"_s, age.trimmed());
    body.put(u"highest_qualification"_s, qualification.trimmed());
    return body;
}

// Status and call remark enter the plan only when chosen, not empty and different from the stored
// value, so an empty choice cannot clear either of them. The free-text remark can be cleared:
// edited down to blanks, it enters as an empty string.
CallActivityPlan callActivityPlan(const ContactDetails &stored, const std::optional<QString> &status,
                                  const std::optional<QString> &remark, const QString &remarkText,
                                  const edit_body::EditedKeys &edited)
{
    CallActivityPlan plan;
    if (status && !status->isEmpty() && *status != stored.callStatus)
        plan.callStatus = *status;
    if (remark && !remark->isEmpty() && *remark != stored.callRemark)
        plan.callRemark = *remark;
    // The remark goes only when the user edited it: one stored with blanks
    // around it is not sent back trimmed.
    if (edited.has(u"remark"_s))
        plan.remark = remarkText.trimmed();
    return plan;
}

QStringList additionalInfoGroups(const ContactDetails &contact)
{
    // Text made only of whitespace counts as missing, so one non-blank field is enough for its
    // group and a group of blanks is left out.
    const auto any = [](std::initializer_list<QString> texts) {
        return std::any_of(texts.begin(), texts.end(), contactMobileRulesHas);
    };
    QStringList groups;
    if (any({contact.callStatus, contact.callRemark, contact.lastContacted, contact.remark}))
        groups.append(u"Call Activity"_s);
    if (any({contact.leadFeedback, contact.interestedCareer, contact.timeToStart}))
        groups.append(u"Lead Insights"_s);
    if (any({contact.age, contact.highestQualification}))
        groups.append(u"Personal Info"_s);
    return groups;
}

} // namespace contact_mobile
