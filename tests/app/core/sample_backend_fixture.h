#pragma once

// A test fixture `Base` served by the whole sample backend (the program
// scripts/run starts) on loopback, signed in as its first user.

#include "app/core/env_settings.h"
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QTemporaryDir>

template <class Base>
class OnSampleBackend : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        data.dataDir = dir.path();
        registerAllRoutes(sample, data);
        ASSERT_TRUE(sample.listen());
        EnvSettings::setBaseUrl(sample.baseUrl().toString());
        this->signIn(QString::fromLatin1(sample.tokens().issue(SampleTokens::Kind::Access, 1)));
    }

    QTemporaryDir dir;
    SampleData data;
    SampleServer sample;
};
