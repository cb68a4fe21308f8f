#pragma once

// The Firebase Authentication session of the signed-in user.

#include <QCoro/QCoroTask>

class GoogleSignInService
{
public:
    GoogleSignInService() = delete;

    // Signs the shared Firebase Authentication instance out. Never throws: a
    // failure (or a platform without the service) is written to the log.
    static QCoro::Task<void> signOut();
};
