// Sign-in by one-time code: "/login_otp" makes a six-digit code for a known
// user's e-mail address or phone and prints it on this program's console (the
// sample sends no mail or text messages); "/verify_login_otp" trades it for
// tokens. Codes live in memory, for ten minutes and one use.
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QHash>
#include <QRandomGenerator>

#include <cstdio>
#include <memory>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Added to the value of `server.tokens().now()`, so it has to stay in that clock's unit: 10 * 60 =
// 600 seconds.
constexpr qint64 kCodeLifetime = 10 * 60;
// Counts wrong codes for one pending entry: four of them leave it usable, the fifth removes it.
constexpr int kMaxAttempts = 5;

// One entry per contact, stored under the key that `contactKey` makes. `userId` is kept rather
// than a pointer to the user, so the account is looked up again when the code is used.
struct PendingCode
{
    QString code;
    int userId = 0;
    qint64 expiresAt = 0;
    int attempts = 0;
};

// E-mail addresses without regard to case; phone numbers by their digits.
QString contactKey(const QString &contact)
{
    if (contact.contains(u'@'))
        return contact.trimmed().toLower();
    QString digits;
    for (QChar c : contact) {
        if (c.isDigit())
            digits += c;
    }
    return u'+' + digits;
}

const SampleUser *userByContact(const SampleData &data, const QString &key)
{
    // Expects a key already made by `contactKey`. The loop puts each stored contact through the
    // same function, so the spacing or dashes in the sample data don't matter. The result points
    // into `data`, and is null when nobody matches.
    if (key.contains(u'@'))
        return data.userByEmail(key);
    for (const SampleUser &user : data.users) {
        if (contactKey(user.contact) == key)
            return &user;
    }
    return nullptr;
}

Answer message(int status, const QString &text)
{
    return Answer::json(QJsonObject{{QStringLiteral("message"), text}}, status);
}

} // namespace

void registerLoginRoutes(SampleServer &server, SampleData &data)
{
    // Both handlers hold a copy of this pointer, which keeps the table alive after this function
    // returns. `server` and `data` are captured by reference and must outlive the handlers.
    auto codes = std::make_shared<QHash<QString, PendingCode>>();

    server.handle("POST", QStringLiteral("/login_otp"), [&server, &data, codes](const RecordedRequest &request) {
        const QJsonObject body = request.jsonObject();
        const bool byPhone = body.value(QStringLiteral("login_type")).toString() == u"phone";
        // The phone form sends the number in two parts. "+1" and "5550102000" join to the key
        // "+15550102000", the same one the verify route gets from the whole number in
        // "emailOrPhone".
        const QString contact = byPhone ? body.value(QStringLiteral("country_code")).toString()
                                              + body.value(QStringLiteral("phone")).toString()
                                        : body.value(QStringLiteral("email")).toString();
        if (contact.isEmpty())
            return message(400, byPhone ? QStringLiteral("A phone number is required.")
                                        : QStringLiteral("An e-mail address is required."));
        const QString key = contactKey(contact);
        const SampleUser *user = userByContact(data, key);
        if (!user)
            return message(404, byPhone ? QStringLiteral("No account found with this phone number")
                                        : QStringLiteral("No account found with this email"));

        PendingCode pending;
        // `bounded(1000000)` yields 0 to 999999, and the padding makes 42 into "000042". The code
        // stays text because the verify route compares strings, where leading zeros count.
        pending.code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
        pending.userId = user->id;
        pending.expiresAt = server.tokens().now() + kCodeLifetime;
        // Replaces an entry already under this key, so a contact's latest code is the one that
        // works.
        codes->insert(key, pending);
        // The sample's stand-in for the mail or text message.
        std::fprintf(stdout, "sample_backend: sign-in code for %s: %s\n", qPrintable(key), qPrintable(pending.code));
        // Output to a pipe or file is usually buffered, and without the flush the code might not
        // show up while someone waits for it.
        std::fflush(stdout);
        return message(200, byPhone ? QStringLiteral("OTP sent to your phone") : QStringLiteral("OTP sent to your email"));
    });

    server.handle("POST", QStringLiteral("/verify_login_otp"), [&server, &data, codes](const RecordedRequest &request) {
        const QJsonObject body = request.jsonObject();
        const QString key = contactKey(body.value(QStringLiteral("emailOrPhone")).toString());
        const QString otp = body.value(QStringLiteral("otp")).toString();
        auto found = codes->find(key);
        // The end test has to come first, since the right side reads through `found`. A code is
        // still good in the very second of `expiresAt`. An unknown contact and an expired code get
        // the same answer.
        if (found == codes->end() || found->expiresAt < server.tokens().now()) {
            if (found != codes->end())
                codes->erase(found);
            return message(400, QStringLiteral("OTP has expired. Please request a new one."));
        }
        if (found->code != otp) {
            if (++found->attempts >= kMaxAttempts) {
                codes->erase(found);
                return message(400, QStringLiteral("Too many attempts. Please request a new OTP."));
            }
            return message(400, QStringLiteral("Invalid OTP"));
        }
        // Copied out first because `erase` invalidates `found`. Erasing before the user lookup
        // means the code is spent even if the account no longer exists.
        const int userId = found->userId;
        codes->erase(found);
        const SampleUser *user = data.userById(userId);
        if (!user)
            return message(404, QStringLiteral("User not found"));
        return server.signInAnswer(*user);
    });
}
