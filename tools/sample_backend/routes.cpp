#include "tools/sample_backend/routes.h"

void registerAllRoutes(SampleServer &server, SampleData &data)
{
    // Order matters where a feature's seed data refers to an earlier one's
    // (the signed-in user first).
    registerAuthRoutes(server, data);
    registerLoginRoutes(server, data);
    registerRegistrationRoutes(server, data);
    registerAccountRoutes(server, data);
    registerLeadsRoutes(server, data);
}
