#pragma once

// A test fixture `Base` served by the whole sample backend (the program
// scripts/run starts) on loopback, signed in as its first user. With
// SampleAi::onSample the AI routes are asked there too. A fixture may set,
// before SetUp, the first user's password and whether the sign-in carries a
// refresh token the sample backend accepts (else the made-up one of
// DataLayerTest::signIn).

#include "app/core/env_settings.h"
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QTemporaryDir>

enum class SampleAi { ownAddress, onSample };

template <class Base, SampleAi ai = SampleAi::ownAddress>
class OnSampleBackend : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        data.dataDir = dir.path();
        if (!sampleUserPassword.isEmpty())
            data.settings.userPassword = sampleUserPassword;
        registerAllRoutes(sample, data);
        ASSERT_TRUE(sample.listen());
        EnvSettings::setBaseUrl(sample.baseUrl().toString());
        if constexpr (ai == SampleAi::onSample)
            EnvSettings::setAiBaseUrl(sample.baseUrl().toString());
        const QString access = QString::fromLatin1(sample.tokens().issue(SampleTokens::Kind::Access, 1));
        if (sampleRefreshToken)
            this->signIn(access, QString::fromLatin1(sample.tokens().issue(SampleTokens::Kind::Refresh, 1)));
        else
            this->signIn(access);
    }

    QString sampleUserPassword;
    bool sampleRefreshToken = false;
    QTemporaryDir dir;
    SampleData data;
    SampleServer sample;
};
