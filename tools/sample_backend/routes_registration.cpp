// Sign-up and password reset: the e-mailed codes, the code check, the
// multipart sign-up that creates a user who can then sign in, the reset
// request and setting a new password. The sample sends no mail: it prints
// each code on its console, the only place it appears.
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QHash>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <memory>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// One address waiting for sign-up, from /verify_email/ until signUp() erases it. The book keys it
// by token, so an address can have several entries, one for each request made. Members are filled
// by position in /verify_email/, so their order matters there.
struct PendingSignUp
{
    QString email;
    QString phone;
    QString code;
    // Set by /otp_verify/ when the code matches, and required by signUp() before it creates the
    // user.
    bool verified = false;
};

// A reset code keyed by address, so there is at most one per e-mail and a newer request overwrites
// the older. Both the match in /otp_verify/ and a repeat of the code in setPassword() are needed
// before it counts.
struct ResetCode
{
    QString code;
    bool verified = false;
};

// What the codes of this run are; shared by the handlers.
struct CodeBook
{
    QHash<QString, PendingSignUp> signUps; // by verification token
    QHash<QString, ResetCode> resets;      // by lower-case e-mail
};

QString newCode()
{
    // The upper bound is exclusive, so codes run from 100000 to 999999: six digits with no leading
    // zero to lose when the number becomes text.
    return QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
}

void printCode(const QString &what, const QString &email, const QString &code)
{
    // The three-argument arg() fills all places in one pass, so a "%1" inside the address is not
    // replaced in turn.
    std::fputs(qPrintable(QStringLiteral("%1 for %2: %3\n").arg(what, email, code)), stdout);
    // Output sent to a pipe or file is buffered, and without the flush the code could stay out of
    // sight while someone waits for it.
    std::fflush(stdout);
}

Answer routesRegistrationMessage(int status, const QString &text)
{
    return Answer::json(QJsonObject{{QStringLiteral("message"), text}}, status);
}

// Puts the text in a list under the field's name, for example {"email": ["This field may not be
// blank."]}, where the other errors here use a single message.
Answer fieldError(const QString &field, const QString &text)
{
    return Answer::json(QJsonObject{{field, QJsonArray{text}}}, 400);
}

// Returns a pointer into data.users itself, so callers can change the user through it. It holds
// only until the list is next changed, for instance by the append in signUp(). Null means that no
// user has the address.
SampleUser *userByEmail(SampleData &data, const QString &email)
{
    for (SampleUser &user : data.users) {
        if (user.email.compare(email, Qt::CaseInsensitive) == 0)
            return &user;
    }
    return nullptr;
}

// A part that was not sent gives an empty string, so callers test missing and blank fields with
// the same isEmpty().
QString field(const RecordedRequest &request, QStringView name)
{
    const loopback::MultipartPart *part = request.part(name);
    return part ? QString::fromUtf8(part->data) : QString();
}

Answer signUp(const RecordedRequest &request, SampleData &data, CodeBook &book)
{
    if (request.parts.isEmpty())
        return Answer::detail(400, QStringLiteral("A multipart form is required."));
    const QString email = field(request, u"email").trimmed();
    const QString password = field(request, u"password");
    if (email.isEmpty())
        return fieldError(QStringLiteral("email"), QStringLiteral("This field may not be blank."));
    if (password.isEmpty())
        return fieldError(QStringLiteral("password"), QStringLiteral("This field may not be blank."));
    if (userByEmail(data, email))
        return fieldError(QStringLiteral("email"), QStringLiteral("user with this email already exists."));
    // The form is matched to its checked code by address, ignoring case, and not by token. An
    // entry whose code was requested but not yet confirmed does not count.
    const auto verified = std::find_if(book.signUps.cbegin(), book.signUps.cend(), [&email](const PendingSignUp &s) {
        return s.verified && s.email.compare(email, Qt::CaseInsensitive) == 0;
    });
    if (verified == book.signUps.cend())
        return fieldError(QStringLiteral("email"), QStringLiteral("Verify this email address first."));

    // New ids are one above the highest in use, with users and businesses counted apart: highest
    // ids of 7 and 3 give user 8 in business 4.
    SampleUser user;
    for (const SampleUser &other : data.users) {
        user.id = std::max(user.id, other.id);
        user.businessId = std::max(user.businessId, other.businessId);
    }
    user.id += 1;
    user.businessId += 1;
    const QString contactPerson = field(request, u"contactPerson").trimmed();
    // The name splits at its first blank: "Ana Maria Lopez" becomes "Ana" and "Maria Lopez", while
    // a single word leaves the last name empty. Trimming beforehand means the blank cannot be at
    // position 0, which would give an empty first name.
    const qsizetype blank = contactPerson.indexOf(QLatin1Char(' '));
    user.firstName = blank < 0 ? contactPerson : contactPerson.left(blank);
    user.lastName = blank < 0 ? QString() : contactPerson.mid(blank + 1).trimmed();
    user.email = email;
    user.password = password;
    // The phone comes from the /verify_email/ request, not from this form. It has to be read
    // before the loop below erases the entry that the iterator points to.
    user.contact = verified->phone;
    user.businessName = field(request, u"businessName");
    // Whoever signs a business up runs it.
    user.groupName = QStringLiteral("Master Admin");
    user.inviteCode = QStringLiteral("SAMPLE-%1").arg(user.id);
    data.users.append(user);
    // Drops all entries for the address, confirmed or not, so leftover tokens get the "expired"
    // answer. The loop header has no increment because erase() already returns the next entry.
    for (auto it = book.signUps.begin(); it != book.signUps.end();)
        it = it->email.compare(email, Qt::CaseInsensitive) == 0 ? book.signUps.erase(it) : std::next(it);
    return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Business registered successfully")},
                                    {QStringLiteral("user_id"), user.id},
                                    {QStringLiteral("business_id"), user.businessId}},
                        201);
}

// Changes a password in one of two ways, chosen by whether the request is signed in. A signed-in
// request is settled by the old password alone and does not reach the reset code.
Answer setPassword(const RecordedRequest &request, SampleServer &server, SampleData &data, CodeBook &book)
{
    const QJsonObject body = request.jsonObject();
    const QString newPassword = body.value(QStringLiteral("new_password")).toString();
    if (newPassword.isEmpty())
        return Answer::detail(400, QStringLiteral("A new password is required."));

    // Signed in: the old password authorises the change.
    if (const std::optional<int> userId = server.signedInUser(request)) {
        auto user = std::find_if(data.users.begin(), data.users.end(),
                                 [&](const SampleUser &u) { return u.id == *userId; });
        if (user == data.users.end())
            return Answer::detail(401, QStringLiteral("User not found"));
        if (user->password != body.value(QStringLiteral("old_password")).toString())
            return Answer::detail(400, QStringLiteral("Old password is incorrect"));
        user->password = newPassword;
        return routesRegistrationMessage(200, QStringLiteral("Password updated successfully"));
    }

    // Signed out: a checked reset code authorises it.
    const QString email = body.value(QStringLiteral("email")).toString().toLower();
    // The key must be lower case, as /forgot_password/ stores it; the address as typed could miss
    // the entry.
    const auto reset = book.resets.constFind(email);
    SampleUser *user = userByEmail(data, email);
    // The end test must come first, since the later ones read through the iterator. An unknown
    // address, an unconfirmed code and a wrong code share one answer.
    if (reset == book.resets.cend() || !reset->verified
        || reset->code != body.value(QStringLiteral("otp")).toString() || !user)
        return Answer::detail(400, QStringLiteral("The reset code is invalid or has expired."));
    user->password = newPassword;
    // A reset code works once; a second change needs a new /forgot_password/ request.
    book.resets.remove(email);
    return routesRegistrationMessage(200, QStringLiteral("Password updated successfully"));
}

} // namespace

void registerRegistrationRoutes(SampleServer &server, SampleData &data)
{
    // The handlers hold copies of this pointer, so the book outlives this function. The users are
    // captured by reference instead, so data must live as long as the handlers can run.
    auto book = std::make_shared<CodeBook>();

    server.handle("POST", QStringLiteral("/verify_email/"), [&data, book](const RecordedRequest &request) {
        const QJsonObject body = request.jsonObject();
        const QString email = body.value(QStringLiteral("email")).toString().trimmed();
        if (!email.contains(QLatin1Char('@')))
            return routesRegistrationMessage(400, QStringLiteral("Enter a valid email address."));
        if (userByEmail(data, email))
            return routesRegistrationMessage(400, QStringLiteral("An account with this email already exists."));
        PendingSignUp pending{email, {}, newCode(), false};
        // The "code" in this body is a prefix for the phone number, not the e-mailed code: "+44"
        // and "7700" are kept as "+447700".
        if (body.contains(QStringLiteral("phone")))
            pending.phone = body.value(QStringLiteral("code")).toString() + body.value(QStringLiteral("phone")).toString();
        // Id128 writes the token as 32 hex digits without braces or dashes. The client sends it
        // back to /otp_verify/ to name this entry.
        const QString token = QUuid::createUuid().toString(QUuid::Id128);
        book->signUps.insert(token, pending);
        printCode(QStringLiteral("Sign-up code"), email, pending.code);
        return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Verification code sent to %1").arg(email)},
                                        {QStringLiteral("token"), token}});
    });

    server.handle("POST", QStringLiteral("/otp_verify/"), [book](const RecordedRequest &request) {
        const QJsonObject body = request.jsonObject();
        const QString otp = body.value(QStringLiteral("otp")).toString();
        const QString token = body.value(QStringLiteral("token")).toString();
        // One route serves both flows: a token means a sign-up code, and without one the e-mail
        // selects a reset code.
        if (!token.isEmpty()) {
            const auto pending = book->signUps.find(token);
            if (pending == book->signUps.end())
                return routesRegistrationMessage(400, QStringLiteral("This code has expired. Please request a new one."));
            if (pending->code != otp)
                return routesRegistrationMessage(400, QStringLiteral("Invalid OTP"));
            pending->verified = true;
            return routesRegistrationMessage(200, QStringLiteral("Email verified successfully"));
        }
        const auto reset = book->resets.find(body.value(QStringLiteral("email")).toString().toLower());
        if (reset == book->resets.end() || reset->code != otp)
            return routesRegistrationMessage(400, QStringLiteral("Invalid OTP"));
        reset->verified = true;
        return routesRegistrationMessage(200, QStringLiteral("OTP verified successfully"));
    });

    server.handle("POST", QStringLiteral("/business/sign_up/"),
                  [&data, book](const RecordedRequest &request) { return signUp(request, data, *book); });

    server.handle("POST", QStringLiteral("/forgot_password/"), [&data, book](const RecordedRequest &request) {
        const QString email = request.jsonObject().value(QStringLiteral("email")).toString();
        if (!userByEmail(data, email))
            return Answer::detail(404, QStringLiteral("No account found with this email address."));
        // Inserting under the same key replaces an earlier code, and the new one starts
        // unconfirmed. A reset already confirmed must therefore go through /otp_verify/ again.
        const ResetCode reset{newCode(), false};
        book->resets.insert(email.toLower(), reset);
        printCode(QStringLiteral("Password reset code"), email, reset.code);
        return routesRegistrationMessage(200, QStringLiteral("Password reset link has been sent to your email"));
    });

    // Registered without a sign-in requirement because people who forgot their password use it
    // too; setPassword() asks the server itself whether the request is signed in.
    server.handle("POST", QStringLiteral("/reset_old_password/"),
                  [&server, &data, book](const RecordedRequest &request) {
                      return setPassword(request, server, data, *book);
                  });
}
