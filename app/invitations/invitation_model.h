#pragma once

// The invitations a business has sent: the paged answer of "/invitation/",
// the record, and the text row every invitation screen reads.

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class QJsonObject;

enum class InviteType { email, whatsapp, url };
enum class InviteInputType { email, whatsapp };

// "email" and "whatsapp" by their lower-cased text; anything else is a link.
InviteType inviteTypeOf(const QString &text);

struct Invitation {
    qint64 id = 0;
    QString email;
    QString inviterEmail;
    QString inviterName;
    QString inviteCode;
    QString status;
    QString invitedDate;
    std::optional<QString> signupDate;
    std::optional<QString> phone;
    std::optional<QString> countryCode;
    std::optional<QString> type;
};

struct InvitationResponse {
    qint64 count = 0;
    std::optional<QString> next;
    std::optional<QString> previous;
    QList<Invitation> results;

    // Throws std::invalid_argument naming the first key of a wrong kind.
    static InvitationResponse fromJson(const QJsonObject &json);
};

// One invitation as the screens read it: text keys to text values ("id",
// "email", "status" lower-cased, "inviter_name", "invite_code",
// "invited_date", "signup_date" and "date" as day/month/year, "phone",
// "country_code", "type").
using InviteRow = QMap<QString, QString>;
InviteRow inviteRowOf(const Invitation &invitation);

namespace invite_rows {
// Day/month/year of an ISO date-time as written (a zoned text gives its UTC
// day); a text that does not parse comes back unchanged.
QString shortDate(const QString &text);
// The first key whose value is not empty, or the empty text.
QString readFirst(const InviteRow &row, std::initializer_list<const char16_t *> keys);
// The row's id, when its "id" reads as a whole number.
std::optional<qint64> idOf(const InviteRow &row);
} // namespace invite_rows
