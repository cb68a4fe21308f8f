/*
 * Builds the request headers from fixed JSON types; the stored access token is the one part that
 * can differ between calls.
 */
#include "app/core/header_data.h"

#include "app/core/shared_pref.h"

namespace {
constexpr auto kJson = "application/json";
constexpr auto kAccept = "application/json, text/plain, */*";
} // namespace

HeaderData &HeaderData::instance()
{
    // Built on the first call; C++ guards that initialisation against concurrent callers.
    static HeaderData shared;
    return shared;
}

HeaderList HeaderData::headersFormData() const
{
    return {{"Content-type", kJson}, {"Accept", kAccept}};
}

HeaderList HeaderData::headerStrapi() const
{
    const QString token = SharedPref::readString(PrefKeys::userAccessTokenKey);
    return {{"Content-Type", kJson}, {"Accept", kAccept}, {"Authorization", "Bearer " + token.toUtf8()}};
}
