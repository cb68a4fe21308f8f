#pragma once

// The rules behind the Pelmora setup screens, apart from their widgets: the
// sender payload, the warm-up recipients, the schedule's vocabularies and
// times, the targeting roles, template placeholders and AI blocks, and the
// texts the sender cards and the lead e-mail screen derive from a record.

#include "app/core/edit_body.h"
#include "platform/json/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace pelmora_setup {

// ---- Sender editor -----------------------------------------------------------------

enum class SenderKind { Resend, Smtp, Gmail };
enum class Encryption { Tls, Ssl, None };

// The kind of a stored "sender_type", any case; unknown ones edit as Resend.
SenderKind senderKindOf(const QString &senderType);
// The encryption of a stored "smtp_security", any case; TLS when unknown.
Encryption encryptionOf(const QString &security);
QString encryptionApiValue(Encryption encryption);

// What the editor's fields hold when it submits, as typed.
struct SenderForm
{
    SenderKind kind = SenderKind::Resend;
    Encryption encryption = Encryption::Tls;
    QString resendEmail;
    QString resendApiKey;
    QString smtpHost;
    QString smtpPort = QStringLiteral("587");
    QString smtpUser;
    QString smtpPassword;
    std::optional<std::pair<qint64, QString>> gmailAccount; // id, e-mail
    QString dailyCap = QStringLiteral("50");
    bool warmup = true;
    std::array<QString, 5> weekCaps{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                                    QStringLiteral("20"), QStringLiteral("25")};
    QString coolDownLimit = QStringLiteral("100");
    QString coolDownDays = QStringLiteral("6");
};

// The default week caps of the warm-up ramp, week 1 to week 5.
constexpr std::array<int, 5> kWeekCapDefaults{5, 10, 15, 20, 25};

// A number field read as a whole number, `fallback` when empty or not one.
int wholeNumberOr(const QString &text, int fallback);

// Whether the form can be sent; in edit mode an empty SMTP password is fine.
bool senderFormValid(const SenderForm &form, bool editing);
// The warning of an invalid form.
QString senderFormWarning(const SenderForm &form);
// An SMTP form that would send a password over a connection without
// encryption: the editor asks before it sends one.
bool needsPlainPasswordConfirmation(const SenderForm &form);

// The body of the add and edit requests. `isActive` is what the sender is
// now (true for a new one). An empty SMTP password of an edit is left out,
// so the stored one stays; an empty Resend key always is.
platform::OrderedJsonObject senderPayload(const SenderForm &form, bool editing, bool isActive);

// The body of a sender's edit: the sender as stored, with what the user
// changed (`edited` holds the body keys of the fields they touched) taken
// from the form. A kind picked anew sends all of that kind's keys; an
// emptied number goes as null; "is_active" stays as stored; a password or
// an API key goes only when one is typed.
edit_body::EditBody senderEditBody(const SenderForm &form, StoredRecord stored, edit_body::EditedKeys edited);

// ---- Senders tab -------------------------------------------------------------------

// The fill of the capacity bar, 0 … 1; 0 without a cap.
double capacityFraction(int sentToday, int dailyCapacity);
// The fill in whole percent, halves away from zero.
int capacityPercent(int sentToday, int dailyCapacity);
// The warm-up week (1 from day 0 on), none unless warming with a start.
std::optional<int> warmingWeek(bool isWarming, const std::optional<QDateTime> &startedAt, const QDateTime &now);
// "5 Mar, 09:07" in local time.
QString lastSendText(const QDateTime &lastSend);

// ---- Spam protection ---------------------------------------------------------------

// The valid addresses of the recipients text, in order, each once: a second
// entry of the same address in another letter case is dropped.
QStringList parseValidRecipients(const QString &text);
// The same, with how many valid entries were dropped as repeats.
struct Recipients {
    QStringList valid;
    int repeats = 0;
};
Recipients parseRecipients(const QString &text);
// "3 valid", and " · 1 repeat dropped" / " · 2 repeats dropped" when some were.
QString recipientsCountText(const Recipients &recipients);
// "a@b.co · SMTP (paused)".
QString senderDisplay(const QString &email, const QString &senderType, bool isActive);

// ---- Schedule ----------------------------------------------------------------------

QString toDiscoveryLabel(const QString &apiValue);
QString toSendLabel(const QString &apiValue);
// The chips a stored "run_days" selects, in order, duplicates dropped.
QStringList toUiRunDays(const QStringList &apiDays);
QStringList runDaysToApi(const QStringList &labels);
// Applies a tap on the chip `label` to the selected labels.
QStringList toggleDay(QStringList selected, const QString &label);
// "09:30" → "09:30:00"; other texts unchanged.
QString toApiTime(const QString &text);
// The hour and minute a time field opens the picker at; missing parts are 0.
std::pair<int, int> timeFieldParts(const QString &text);
QString timeFieldText(int hour, int minute);
// A limit's field text: the number when 1 or more, else empty.
QString limitFieldText(int value);

struct ScheduleForm
{
    QString timezone;
    QString enrichTime;
    QString windowStart;
    QString windowEnd;
    QString maxCompanies;
    QString maxEmails;
    QString maxPeople;
    QString discoveryLabel;
    QString sendLabel;
    QStringList runDayLabels;
};
// The schedule's save body over the configuration as stored: the ten keys,
// each one the user changed (`edited`) from the form, the others as stored,
// so an untouched mode the screen cannot show ("semi-auto") or an untouched
// limit stays what it is. An emptied limit goes as null.
edit_body::EditBody scheduleBody(const ScheduleForm &form, StoredRecord stored, edit_body::EditedKeys edited);

// ---- Targeting ---------------------------------------------------------------------

QStringList parseRoles(const QString &text);

// ---- Templates ---------------------------------------------------------------------

// The distinct "{{name}}" placeholders of `text` (ASCII word names), in order.
QStringList extractVariables(const QString &text);
struct StatusLook
{
    QString label;
    QString color;
    QString background;
};
// The status chip of a template card and of the details screen; an unknown
// status shows as it is, in grey.
StatusLook templateStatusLook(const QString &status);

// One AI block of the custom builder as typed.
struct AiBlockText
{
    QString key;
    QString prompt;
};
// The blocks as sent: trimmed keys, empty keys left out, a repeated key keeps
// its first place and its last prompt.
platform::OrderedJsonObject aiBlocksMap(const QList<AiBlockText> &blocks);
// Replaces the selection [start, end) of `text` by `insert`; a negative bound
// stands for the end. Gives the new text and the cursor after the insert.
std::pair<QString, int> insertAt(const QString &text, int start, int end, const QString &insert);

// ---- AI generation -----------------------------------------------------------------

// The generator's nine fields, in the order of the form.
struct GenerateForm
{
    QString company;
    QString service;
    QString industry;
    QString persona;
    QString name;
    QString phone;
    QString website;
    QString painPoint;
    QString instructions;
};
platform::OrderedJsonObject generatePayload(const GenerateForm &form);

// ---- Lead e-mail -------------------------------------------------------------------

// "14:07" and "03 Mar" of a local time.
QString leadTimeText(const QDateTime &at);
QString leadDateText(const QDateTime &at);
// "Scheduled" from "scheduled"; "—" when empty.
QString statusPillText(const QString &status);
StatusLook leadStatusLook(const QString &status);
// The first character of the name in upper case, "?" when empty.
QString initialOf(const QString &name);
// Role and company joined by " · ", leaving out an empty one.
QString roleLine(const QString &role, const QString &company);

} // namespace pelmora_setup
