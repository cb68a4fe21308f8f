// Outside connections of each sample user: Gmail starts connected (so the
// e-mail and meeting buttons work), WhatsApp Business connected, Meta Ads
// not connected. "/google/login/" hands out the address of a sample consent
// page on this server; opening it in a browser connects Gmail again.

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
    bool meta = false;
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
                                        {QStringLiteral("aliases"), QJsonArray{email}}});
    });
    server.handleSignedIn("GET", QStringLiteral("/google/login/"), [](const RecordedRequest &request, int userId) {
        const QString host = QString::fromUtf8(request.header("Host"));
        return Answer::json(QJsonObject{
            {QStringLiteral("success"), true},
            {QStringLiteral("auth_url"), QStringLiteral("http://%1/google/sample-consent/?user=%2").arg(host).arg(userId)}});
    });
    // The browser's page: no bearer token here, the user id travels in the query.
    server.handle("GET", QStringLiteral("/google/sample-consent/"), [](const RecordedRequest &request) {
        bool ok = false;
        const int userId = request.queryValue(QStringLiteral("user")).toInt(&ok);
        if (!ok)
            return Answer::detail(400, QStringLiteral("Unknown user"));
        integrationsSampleStates()[userId].gmail = true;
        return Answer::raw("<html><body><h3>Google account connected.</h3><p>You can return to the application.</p></body></html>",
                           "text/html; charset=utf-8");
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
