#pragma once

// The contact screens against the sample backend's seeded data: the screens
// fixture with the base address on a sample server, signed in as its first
// user.

#include "tests/app/contact_screens/screens_fixture.h"

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QTemporaryDir>

class ContactScreensSampleTest : public ContactScreensTest
{
protected:
    void SetUp() override
    {
        ContactScreensTest::SetUp();
        data.dataDir = dir.path();
        registerAllRoutes(sample, data);
        ASSERT_TRUE(sample.listen());
        EnvSettings::setBaseUrl(sample.baseUrl().toString());
        signIn(QString::fromLatin1(sample.tokens().issue(SampleTokens::Kind::Access, 1)));
    }

    template <class Page>
    Page *replacePage(Page *page)
    {
        for (QWidget *old : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (old->isWidgetType() && old != page)
                old->hide();
        return show(page);
    }

    QTemporaryDir dir;
    SampleData data;
    SampleServer sample;
};
