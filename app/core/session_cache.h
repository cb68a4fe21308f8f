#pragma once

// What the screens need of the signed-in user during a run. The splash loads
// it from the preferences store, sign-in and the user self-detail rewrite it,
// sign-out blanks part of it. The tokens are not here: every reader takes
// them from SharedPref. Defined in session_cache.cpp: the features library
// shares this one copy.

#include <QString>

class SessionCache
{
public:
    SessionCache() = delete;

    static QString userName;
    static QString userEmail;
    static QString firstName;
    static QString lastName;
    static QString contactNumber;
    static QString formId;
    static QString businessName;
    static QString businessId;
    // 0 = not yet known / none.
    static qint64 userId;
    static qint64 partnerId;
    // "phone" or "email": the channel chosen for a one-time code.
    static QString loginChannel;
};
