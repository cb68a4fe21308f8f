// Sign-in: the sample user, token obtain and refresh, and the user's own record.
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Sign-in starts from one seeded user whose password comes from the settings. Obtaining a token
// matches the body's e-mail and password against data.users, refreshing trades a verified refresh
// token for a new access token, and the detail route returns the record of the user the request is
// signed in as. Each of them looks the user up at request time, so users added or removed during
// the run count at once.
SampleUser sampleUser(const QString &password)
{
    SampleUser user;
    user.id = 1;
    user.firstName = QStringLiteral("Sam");
    user.lastName = QStringLiteral("Sample");
    user.email = QStringLiteral("sam@rivevad.local");
    user.password = password;
    user.contact = QStringLiteral("+15555550100");
    user.businessName = QStringLiteral("Sample Business");
    user.businessId = 1;
    // The first group names the role; the sample user may see everything.
    user.groupName = QStringLiteral("Master Admin");
    user.inviteCode = QStringLiteral("SAMPLE-SAM");
    return user;
}

// Used both for a token that fails verification and for one whose user is gone.
Answer rejectedToken()
{
    return Answer::json(QJsonObject{{QStringLiteral("detail"), QStringLiteral("Token is invalid or expired")},
                                    {QStringLiteral("code"), QStringLiteral("token_not_valid")}},
                        401);
}

} // namespace

void registerAuthRoutes(SampleServer &server, SampleData &data)
{
    // Has to happen before the account routes are registered, since they make a business record
    // for each user they find.
    data.users.append(sampleUser(data.settings.userPassword));

    server.handle("POST", QStringLiteral("/token/obtain/"), [&server, &data](const RecordedRequest &request) {
        const QJsonValue email = request.jsonObject().value(QStringLiteral("email"));
        const QJsonValue password = request.jsonObject().value(QStringLiteral("password"));
        // A missing key or a value that is not a string also reads as empty text, so it ends here
        // too.
        if (email.toString().isEmpty() || password.toString().isEmpty())
            return Answer::detail(400, QStringLiteral("E-mail and password are required."));
        const SampleUser *user = data.userByEmail(email.toString());
        // One answer for an unknown e-mail and a wrong password, so the reply does not tell which
        // was wrong.
        if (!user || user->password != password.toString())
            return Answer::detail(401, QStringLiteral("No active account found with the given credentials"));
        return server.signInAnswer(*user);
    });

    server.handle("POST", QStringLiteral("/token/refresh/"), [&server, &data](const RecordedRequest &request) {
        const QString refresh = request.jsonObject().value(QStringLiteral("refresh")).toString();
        if (refresh.isEmpty())
            return Answer::detail(400, QStringLiteral("A refresh token is required."));
        const auto claims = server.tokens().verify(refresh.toLatin1(), SampleTokens::Kind::Refresh);
        // A token can outlive its user, as after an account deletion, so the user is looked up as
        // well.
        if (!claims || !data.userById(claims->userId))
            return rejectedToken();
        // No new refresh token is sent; the client goes on with the one it has.
        return Answer::json(QJsonObject{
            {QStringLiteral("access"),
             QString::fromLatin1(server.tokens().issue(SampleTokens::Kind::Access, claims->userId))},
        });
    });

    server.handleSignedIn("GET", QStringLiteral("/user/self_detail/"), [&data](const RecordedRequest &, int userId) {
        const SampleUser *user = data.userById(userId);
        if (!user)
            return Answer::detail(401, QStringLiteral("User not found"));
        return Answer::json(user->selfDetailJson());
    });
}
