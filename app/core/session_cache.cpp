/*
 * Defines the one copy of the session values; texts start empty and ids at 0 until something
 * writes them.
 */
#include "app/core/session_cache.h"

QString SessionCache::userName;
QString SessionCache::userEmail;
QString SessionCache::firstName;
QString SessionCache::lastName;
QString SessionCache::contactNumber;
QString SessionCache::formId;
QString SessionCache::businessName;
QString SessionCache::businessId;
qint64 SessionCache::userId = 0;
qint64 SessionCache::partnerId = 0;
QString SessionCache::loginChannel;
