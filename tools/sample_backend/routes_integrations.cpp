// Outside connections of each sample user: Gmail starts connected (so the
// e-mail and meeting buttons work), WhatsApp Business and Meta Ads (an INR
// ad account) connected. "/google/login/" hands out an example https sign-in address
// and connects Gmail again.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

struct IntegrationsSampleState
{
    bool gmail = true;
    bool whatsapp = true;
    bool meta = true;
};

QHash<int, IntegrationsSampleState> &integrationsSampleStates()
{
    static QHash<int, IntegrationsSampleState> states;
    return states;
}

const QString kIntegrationsConnectedAt = QStringLiteral("2025-06-02T09:30:00Z");

} // namespace

void registerIntegrationsRoutes(SampleServer &server, SampleData &data)
{
    server.handleSignedIn("GET", QStringLiteral("/gmail/status/"), [&data](const RecordedRequest &, int userId) {
        const IntegrationsSampleState state = integrationsSampleStates().value(userId);
        if (!state.gmail)
            return Answer::json(QJsonObject{{QStringLiteral("connected"), false}, {QStringLiteral("token_expired"), false}});
        const SampleUser *user = data.userById(userId);
        const QString email = user ? user->email : QStringLiteral("sales@example.com");
        return Answer::json(QJsonObject{{QStringLiteral("connected"), true},
                                        {QStringLiteral("email"), email},
                                        {QStringLiteral("connected_at"), kIntegrationsConnectedAt},
                                        {QStringLiteral("token_expired"), false},
                                        {QStringLiteral("aliases"), QJsonArray{email, QStringLiteral("team@example.com")}}});
    });
    // The client opens only https sign-in addresses, so this one is an
    // example address that leads nowhere; handing it out stands for the
    // finished sign-in, and the next status reads connected.
    server.handleSignedIn("GET", QStringLiteral("/google/login/"), [](const RecordedRequest &, int userId) {
        integrationsSampleStates()[userId].gmail = true;
        return Answer::json(QJsonObject{
            {QStringLiteral("success"), true},
            {QStringLiteral("auth_url"), QStringLiteral("https://accounts.example.com/o/oauth2/auth?client=sample&user=%1").arg(userId)}});
    });
    server.handleSignedIn("POST", QStringLiteral("/gmail/disconnect/"), [](const RecordedRequest &, int userId) {
        integrationsSampleStates()[userId].gmail = false;
        return Answer::json(QJsonObject{{QStringLiteral("success"), true}});
    });
    server.handleSignedIn("GET", QStringLiteral("/whatsapp/status/"), [](const RecordedRequest &, int userId) {
        if (!integrationsSampleStates().value(userId).whatsapp)
            return Answer::json(QJsonObject{{QStringLiteral("connected"), false}});
        return Answer::json(QJsonObject{{QStringLiteral("connected"), true},
                                        {QStringLiteral("business_name"), QStringLiteral("Sample Traders")},
                                        {QStringLiteral("phone_number"), QStringLiteral("+91 98200 11223")},
                                        {QStringLiteral("connected_at"), kIntegrationsConnectedAt}});
    });
    server.handleSignedIn("POST", QStringLiteral("/whatsapp/disconnect/"), [](const RecordedRequest &, int userId) {
        integrationsSampleStates()[userId].whatsapp = false;
        return Answer::noContent();
    });
    server.handleSignedIn("GET", QStringLiteral("/meta-ads/status/"), [](const RecordedRequest &, int userId) {
        const bool connected = integrationsSampleStates().value(userId).meta;
        QJsonObject status{{QStringLiteral("is_connected"), connected}};
        if (connected) {
            status.insert(QStringLiteral("currency"), QStringLiteral("INR"));
            status.insert(QStringLiteral("connected_at"), kIntegrationsConnectedAt);
            status.insert(QStringLiteral("ad_account_id"), QStringLiteral("act_1001"));
        }
        return Answer::json(QJsonObject{{QStringLiteral("data"), status}});
    });
    server.handleSignedIn("GET", QStringLiteral("/meta-ads/account/"), [](const RecordedRequest &, int userId) {
        if (!integrationsSampleStates().value(userId).meta)
            return Answer::detail(404, QStringLiteral("Meta Ads is not connected"));
        return Answer::json(QJsonObject{{QStringLiteral("data"),
                                         QJsonObject{{QStringLiteral("id"), QStringLiteral("act_1001")},
                                                     {QStringLiteral("name"), QStringLiteral("Sample Ads")},
                                                     {QStringLiteral("currency"), QStringLiteral("INR")},
                                                     {QStringLiteral("account_status"), 1}}}});
    });
    server.handleSignedIn("POST", QStringLiteral("/meta-ads/disconnect/"), [](const RecordedRequest &, int userId) {
        integrationsSampleStates()[userId].meta = false;
        return Answer::json(QJsonObject{{QStringLiteral("success"), true}});
    });
}
