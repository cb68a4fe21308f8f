#include "app/core/env_settings.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class EnvSettingsTest : public ::testing::Test
{
protected:
    void TearDown() override { EnvSettings::clear(); }
};

TEST_F(EnvSettingsTest, LoadsTheThreeKeys)
{
    EnvSettings::load({{u"BASE_URL"_s, u"https://api.example.test"_s},
                       {u"AI_BASE_URL"_s, u"https://ai.example.test"_s},
                       {u"APPCAST_URL"_s, u"https://example.test/appcast.xml"_s},
                       {u"OTHER"_s, u"ignored"_s}});
    EXPECT_EQ(EnvSettings::baseUrl(), u"https://api.example.test"_s);
    EXPECT_EQ(EnvSettings::aiBaseUrl(), u"https://ai.example.test"_s);
    EXPECT_EQ(EnvSettings::appcastUrl(), u"https://example.test/appcast.xml"_s);
}

// A key the asset lacks leaves its setting absent, also over an earlier load;
// a key with an empty value is present and empty.
TEST_F(EnvSettingsTest, MissingKeysAreAbsent)
{
    EnvSettings::load({{u"BASE_URL"_s, u"https://old.test"_s}, {u"APPCAST_URL"_s, u"https://old.test/feed"_s}});
    EnvSettings::load({{u"BASE_URL"_s, QString()}});
    EXPECT_EQ(EnvSettings::baseUrl(), QString());
    EXPECT_EQ(EnvSettings::aiBaseUrl(), std::nullopt);
    EXPECT_EQ(EnvSettings::appcastUrl(), std::nullopt);
}

} // namespace
