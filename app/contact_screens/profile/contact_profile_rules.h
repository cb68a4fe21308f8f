#pragma once

// The value rules of the desktop contact profile: counts, tiers, career
// dates, day labels of the activity timeline, source and action looks, the
// server text of a refused save and the request bodies of the edit drawers.
// Kept apart from the widgets so that each rule reads (and is tested) alone.

#include "app/contacts/contact_details.h"
#include "app/core/edit_body.h"
#include "platform/json/ordered_json.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace contact_profile {

// 742, 1.5K, 25K, 2.3M; "0" for 0 or less.
QString fmtCount(qint64 value);

struct Look {
    QString label;
    QColor color;
    QString icon; // the level's icon, where it has one
};
// The audience tier of a follower count ("NO DATA" … "INFLUENCER").
Look followerTier(qint64 followers);
// The activity level of a recent post count ("Inactive" … "Highly active").
Look postLevel(qint64 posts);

// Dates of experience and education entries as stored (ISO, or m/d/yyyy).
namespace CareerDates {
std::optional<QDate> parse(const std::optional<QString> &text);
QString monYear(const std::optional<QString> &text);
QString range(const std::optional<QString> &start, const std::optional<QString> &end);
// "7mo", "2y 3mo", "1 yr", "3 yrs"; empty without a start or a positive span.
QString tenure(const std::optional<QString> &start, const std::optional<QString> &end, QDate today);
QString year(const std::optional<QString> &text);
QString yearRange(const std::optional<QString> &start, const std::optional<QString> &end);
} // namespace CareerDates

// Whether a record's source names an AI agent.
bool isAiSource(const QString &source);

// The day label of a timeline entry: "Today", "Yesterday", the weekday
// name for 2 to 6 days back or any later day, else "dd MMM yyyy".
QString dayLabel(QDate day, QDate today);
// A log timestamp in local time; invalid when it does not parse.
QDateTime logTime(const QString &timestamp);

// How the notes timeline shows a log action: known codes by exact match,
// any other as its words with their first letters raised.
struct ActionLook {
    QString label;
    QColor color;
    QString icon; // the chip's icon: plus in a circle, pencil, sticky note, bin, bolt
};
ActionLook actionLook(const QString &action);

// The text a form shows for a refused save: the body's `detail`, else the
// whole body as it came, else `fallback` when the body is not JSON.
QString serverText(const QByteArray &body, const QString &fallback);

// `name` and a blank and `last_name` when that is not empty, trimmed.
QString contactFullName(const ContactDetails &contact);
// A typed full name as `name` and `last_name`: the first word and the rest,
// words split at runs of blanks.
std::pair<QString, QString> splitFullName(const QString &text);
// A web address with "https://" put in front unless it has a web scheme
// (in any letter case); empty for blank text.
QString normalizeUrl(const QString &text);

// The basic-information update: every value the user left alone as stored
// (the name parts, the tags and keywords as they are, an empty country
// empty). A typed name is split into `name` and `last_name`, typed tags
// go to `product_tags` and `keywords`, and a changed phone without "+" gets
// its dial code in front.
struct BasicInfoValues {
    QString name;
    QString title;
    QString seniority;
    QString country;
    QString state;
    QString city;
    QString productTags;
    QString email;
    QString secondaryEmail;
    QString mobilePhone;
    QString mobileDialCode; // "+91"
    QString workPhone;
    QString workDialCode;
};
// The phone field's starting dial code and number for a stored phone.
std::pair<QString, QString> splitStoredPhone(const QString &stored);
// The phone to send: the number with its dial code unless it starts with
// "+"; a stored number without a code, left untouched, goes back as stored.
QString phoneToSend(const QString &stored, const QString &dialCode, const QString &number);
edit_body::EditBody basicInfoBody(const BasicInfoValues &values, const ContactDetails &stored,
                                  const edit_body::EditedKeys &edited);

// The social-media update: the stored name parts and e-mail, and the three
// links, each edited one normalized ("" clears one), the others as stored.
edit_body::EditBody socialMediaBody(const ContactDetails &contact, const QString &linkedin, const QString &facebook,
                                    const QString &twitter, const edit_body::EditedKeys &edited);
// The error of one social link field, or none.
std::optional<QString> socialLinkError(const QString &text, QStringList domains, const QString &message);
std::optional<QString> linkedinLinkError(const QString &text);
std::optional<QString> facebookLinkError(const QString &text);
std::optional<QString> twitterLinkError(const QString &text);

} // namespace contact_profile
