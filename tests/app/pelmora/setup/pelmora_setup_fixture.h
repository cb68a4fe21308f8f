/*
 * Runs setup pages in a real window against a fake backend whose list answers come from the
 * fixture's own fields. A test first fills the record fields, then calls started() to load the
 * controller from them, and last places a page with show(). Changing a field after started() has
 * no effect on the backend until serveLists() runs again. The locator, the toasts and the test
 * hooks are shared beyond one fixture, so TearDown() clears them in a set order.
 */
#pragma once

// The setup pages' fixture: a signed-in user against the loopback backend,
// the workspace controller registered and loaded, a window with the overlay
// layer (pages, dialogs, toasts), and readers of what the user sees.

#include "tests/support/form_fields.h"
#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"

#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include "platform/overlay/overlay_host.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>

#include <memory>

inline QJsonObject pelmoraSenderJson(qint64 id, const QString &type, bool active = true)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("sender_type"), type},
                       {QStringLiteral("email"), QStringLiteral("s%1@acme.example").arg(id)},
                       {QStringLiteral("is_active"), active},
                       {QStringLiteral("daily_capacity"), 50},
                       {QStringLiteral("sent_today"), 10}};
}

inline QJsonObject pelmoraList(const QJsonArray &results)
{
    return QJsonObject{{QStringLiteral("count"), results.size()}, {QStringLiteral("results"), results}};
}

class PelmoraSetupTest : public DataLayerTest
{
protected:
    static inline const QString kSenders = QStringLiteral("/outreach/senders/");
    static inline const QString kConfig = QStringLiteral("/outreach/config/");
    static inline const QString kTemplates = QStringLiteral("/templates/");

    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        for (const char *path : {"/outreach/emails/", "/outreach/discovered-peoples/", "/outreach/discovered-companies/"})
            backend.answer("GET", QString::fromLatin1(path), loopback::Answer::json(pelmoraList({})));
        // The window needs a layout before show() is called, because show() adds pages through
        // window->layout().
        window = std::make_unique<QWidget>();
        window->resize(480, 900);
        new QVBoxLayout(window.get());
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
    }

    void TearDown() override
    {
        // Hooks set by one test would otherwise still answer in the next one.
        pelmora_setup::setAskForTests({});
        pelmora_setup::setTimePickerForTests({});
        // Toasts let go of the window before it is deleted, and the short wait runs the event loop
        // so that deferred deletions finish before the base class tears down.
        DesktopToasts::setMainWindow(nullptr);
        window.reset();
        platform::Locator::instance().reset();
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    // The registered controller once its start-up loads have ended.
    PelmoraV2Controller &started()
    {
        // The answers must be in place before the controller exists, since its start-up loads read
        // them.
        serveLists();
        platform::Locator::instance().put(std::make_unique<PelmoraV2Controller>());
        PelmoraV2Controller &c = platform::Locator::instance().find<PelmoraV2Controller>();
        // The loading flags alone could be false before a load has begun, so the request counts
        // prove that the senders and templates were really asked for.
        EXPECT_TRUE(waitUntil([&] {
            return !c.isLoading() && !c.isSendersLoading() && !c.isTemplatesLoading()
                && backend.countOf("GET", kSenders) > 0 && backend.countOf("GET", kTemplates) > 0;
        }));
        return c;
    }

    // Answers the list reads with the fixture's current records.
    void serveLists()
    {
        // An empty configJson is served as a list with no entries, which stands for a workspace
        // without a config.
        backend.answer("GET", kConfig, loopback::Answer::json(pelmoraList(configJson.isEmpty() ? QJsonArray{} : QJsonArray{configJson})));
        backend.answer("GET", kSenders, loopback::Answer::json(pelmoraList(senders)));
        backend.answer("GET", kTemplates, loopback::Answer::json(pelmoraList(templates)));
        backend.answer("GET", QStringLiteral("/outreach/senders/available-gmail/"),
                       loopback::Answer::json(pelmoraList(gmailAccounts)));
    }

    template <class Page>
    Page *show(Page *page)
    {
        // The layout makes the window the page's parent, so pass a heap page and do not delete it:
        // window.reset() does.
        window->layout()->addWidget(page);
        window->show();
        return page;
    }

    // The newest page pushed over the window, of type T.
    template <class T>
    T *pushed() const
    {
        // The search covers hidden widgets too, so a closed page that is not yet deleted can still
        // be returned.
        const QList<T *> found = window->findChildren<T *>();
        return found.isEmpty() ? nullptr : found.last();
    }

    QStringList toastTexts() const
    {
        QStringList texts;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            texts.append(card->message());
        return texts;
    }

    QStringList labelTexts(const QWidget *root) const
    {
        QStringList texts;
        for (const QLabel *l : root->findChildren<QLabel *>())
            if (l->isVisibleTo(window.get()))
                texts.append(l->text());
        return texts;
    }

    QString labelText(const QWidget *root, const QString &name) const
    {
        const QLabel *l = root->findChild<QLabel *>(name);
        // A wrong name yields a readable text instead of a null access, so the failed comparison
        // names the label.
        return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
    }

    static void type(QWidget *root, const QString &name, const QString &text)
    {
        auto *field = root->findChild<AppTextField *>(name);
        // A failed assertion leaves this helper only; the calling test carries on.
        ASSERT_TRUE(field) << name.toStdString();
        // Typed, so the field's user-edit listeners run.
        retype(field, text);
    }

    QJsonObject bodyOf(const loopback::RecordedRequest &request) const
    {
        // A body that is empty or not a JSON object comes back as an empty object.
        return QJsonDocument::fromJson(request.body).object();
    }

    void shoot(const QString &name)
    {
        settleAnimations();
        TestClock::flush();
        saveShot(*window, u"f28b"_s, name);
    }

    QJsonObject configJson{{QStringLiteral("id"), 3}, {QStringLiteral("active"), false}};
    QJsonArray senders;
    QJsonArray templates;
    QJsonArray gmailAccounts;
    TestClock clock{QDateTime(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC)};
    std::unique_ptr<QWidget> window;
};
