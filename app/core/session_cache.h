#pragma once

// What the screens need of the signed-in user during a run. The splash loads
// it from the preferences store, sign-in and the user self-detail rewrite it,
// sign-out blanks part of it. The tokens are not here: every reader takes
// them from SharedPref.

#include <QString>

class SessionCache
{
public:
    SessionCache() = delete;

    static inline QString userName;
    static inline QString userEmail;
    static inline QString firstName;
    static inline QString lastName;
    static inline QString contactNumber;
    static inline QString formId;
    static inline QString businessName;
    static inline QString businessId;
    // 0 = not yet known / none.
    static inline qint64 userId = 0;
    static inline qint64 partnerId = 0;
    // "phone" or "email": the channel chosen for a one-time code.
    static inline QString loginChannel;
};
