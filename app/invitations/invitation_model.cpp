/*
 * Turns the server's invitation JSON into checked records and then into flat text rows.
 * InvitationResponse::fromJson reads a page through one StrictReader, with readInvitation handling
 * the elements of its list, and inviteRowOf flattens a record into the keys that the invite_rows
 * helpers look up. Wrong input is noted in the reader and raised once, at the end of fromJson.
 */
#include "app/invitations/invitation_model.h"

#include "app/ui_kit/iso_date.h"
#include "platform/json/strict_reader.h"

#include <QJsonObject>

#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::json::StrictReader;

InviteType inviteTypeOf(const QString &text)
{
    const QString lowered = text.toLower();
    if (lowered == u"email")
        return InviteType::email;
    if (lowered == u"whatsapp")
        return InviteType::whatsapp;
    return InviteType::url;
}

namespace {

Invitation readInvitation(StrictReader &r)
{
    Invitation invitation;
    // An invitation without an id fails the whole page, since deleting and resending address it by
    // that number.
    if (!r.optInteger64({u"id"}))
        r.fail(u"id: a whole number is required"_s);
    invitation.id = r.integer64({u"id"});
    invitation.email = r.text({u"email"});
    invitation.inviterEmail = r.text({u"inviter_email"});
    invitation.inviterName = r.text({u"inviter_name"});
    invitation.inviteCode = r.text({u"invite_code"});
    invitation.status = r.text({u"status"});
    invitation.invitedDate = r.text({u"invited_date"});
    invitation.signupDate = r.optText({u"signup_date"});
    invitation.phone = r.optText({u"phone"});
    invitation.countryCode = r.optText({u"country_code"});
    invitation.type = r.optText({u"type"});
    return invitation;
}

} // namespace

InvitationResponse InvitationResponse::fromJson(const QJsonObject &json)
{
    StrictReader r(json);
    InvitationResponse page;
    if (!r.optInteger64({u"count"}))
        r.fail(u"count: a whole number is required"_s);
    page.count = r.integer64({u"count"});
    page.next = r.optText({u"next"});
    page.previous = r.optText({u"previous"});
    if (!json.value(u"results"_s).isArray())
        r.fail(u"results: a list is required"_s);
    page.results = r.objectList({u"results"}, &readInvitation);
    // The failures noted so far surface only here, so this check has to stay ahead of the return.
    if (!r.ok())
        throw std::invalid_argument(r.error().toStdString());
    return page;
}

// Absent optional fields become empty text, which readFirst skips. The invited date is kept twice:
// "invited_date" as received, because applyInviteFilter parses it, and "date" in display form.
InviteRow inviteRowOf(const Invitation &invitation)
{
    InviteRow row;
    row.insert(u"id"_s, QString::number(invitation.id));
    row.insert(u"email"_s, invitation.email);
    row.insert(u"status"_s, invitation.status.toLower());
    row.insert(u"inviter_name"_s, invitation.inviterName);
    row.insert(u"invite_code"_s, invitation.inviteCode);
    row.insert(u"invited_date"_s, invitation.invitedDate);
    row.insert(u"signup_date"_s, invitation.signupDate ? invite_rows::shortDate(*invitation.signupDate) : QString());
    row.insert(u"date"_s, invite_rows::shortDate(invitation.invitedDate));
    row.insert(u"phone"_s, invitation.phone.value_or(QString()));
    row.insert(u"country_code"_s, invitation.countryCode.value_or(QString()));
    row.insert(u"type"_s, invitation.type.value_or(QString()));
    return row;
}

namespace invite_rows {

QString shortDate(const QString &text)
{
    const auto parsed = IsoDate::parse(text);
    if (!parsed)
        return text;
    // A text for 5 March 2024 gives 05/03/2024: day and month are padded to two digits.
    const QDate day = parsed->fieldsAsParsed().date();
    return u"%1/%2/%3"_s.arg(QString::number(day.day()).rightJustified(2, QLatin1Char('0')),
                             QString::number(day.month()).rightJustified(2, QLatin1Char('0')),
                             QString::number(day.year()));
}

QString readFirst(const InviteRow &row, std::initializer_list<const char16_t *> keys)
{
    for (const char16_t *key : keys) {
        // A missing key reads as empty text, so absent and empty values alike pass on to the next
        // key.
        const QString value = row.value(QString::fromUtf16(key));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

std::optional<qint64> idOf(const InviteRow &row)
{
    bool ok = false;
    // Missing, empty or non-numeric text leaves ok false, so no made-up id 0 comes back.
    const qint64 id = row.value(u"id"_s).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace invite_rows
