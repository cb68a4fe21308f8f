#pragma once

// What the team and the partner tests share: the data layer against the
// loopback backend with a signed-in user, and a window holding the overlay
// layer and the toasts over a backend serving `rowCount` records of
// "/partners/" in pages.

#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/form_fields.h"
#include "tests/support/keeps_place.h"
#include "tests/support/page_window.h"
#include "tests/support/shown_refresh.h"

#include "app/core/app_base_theme.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/country_controller.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QAbstractButton>
#include <QLineEdit>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// `page` with every row's name and e-mail made long, for pages that must
// read whole: "<who> <id> Alexandria Konstantinopoulou-Vanderberg" and
// "<who>.<id>.outreach@<domain>".
inline QJsonObject withLongMemberTexts(QJsonObject page, const QString &who, const QString &domain)
{
    QJsonArray rows;
    for (const QJsonValue &row : page.value(QStringLiteral("results")).toArray()) {
        QJsonObject member = row.toObject();
        const QString id = QString::number(member.value(QStringLiteral("id")).toInteger());
        member.insert(QStringLiteral("user_name"), who + u' ' + id + QStringLiteral(" Alexandria Konstantinopoulou-Vanderberg"));
        member.insert(QStringLiteral("user_email"), who.toLower() + u'.' + id + QStringLiteral(".outreach@") + domain);
        rows.append(member);
    }
    page.insert(QStringLiteral("results"), rows);
    return page;
}

// The texts of the labels named `name` shown under `root`.
inline QStringList shownTextsNamed(QWidget *root, const QString &name)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>(name))
        if (label->isVisible())
            texts.append(label->text());
    return texts;
}

// One page of a readability walk: its name (for the picture and the
// failure), the window size it is looked at in, how it opens and when it is
// ready to be looked at.
struct MemberPageLook
{
    QString name;
    QSize size;
    std::function<QWidget *()> open;
    std::function<bool(QWidget *)> ready;
};

class MemberRecordsTest : public SignedInTest
{
protected:
    QList<loopback::RecordedRequest> listRequests() const
    {
        return backend.requestsTo("GET", QStringLiteral("/partners/"));
    }
};

class MemberWindowTest : public MemberRecordsTest, protected PageWindow
{
protected:
    // The page of `size` records from id `first` on, of `total` in all.
    virtual QJsonObject pageJson(qint64 first, int size, int total) const = 0;

    void SetUp() override
    {
        MemberRecordsTest::SetUp();
        servePages();
        openPageWindow(QSize(1280, 720), Margins::style);
        // The app-wide look of the controls, as the program sets it on its window.
        window->setStyleSheet(AppBaseTheme::appTheme().styleSheet);
    }

    // "/partners/" answers its pages of `rowCount` records (again).
    void servePages()
    {
        backend.handle("GET", QStringLiteral("/partners/"), [this](const loopback::RecordedRequest &request) {
            const int size = request.queryValue(QStringLiteral("page_size")).toInt();
            const int page = request.queryValue(QStringLiteral("page")).toInt();
            const int first = (page - 1) * size + 1;
            const int count = std::clamp(rowCount - first + 1, 0, size);
            return loopback::Answer::json(pageJson(first, count, rowCount));
        });
    }

    void TearDown() override
    {
        closePageWindow();
        MemberRecordsTest::TearDown();
    }

    // Saves an edit in the personal details drawer `form` that `open` opens:
    // `name` typed into its field `field`, the reload that follows answered by
    // `answerReload`. True once the page's profile card shows `name`.
    bool saveNameEdit(QWidget *page, const std::function<void()> &open, const QString &form, const QString &field,
                      const QString &name, const std::function<void()> &answerReload)
    {
        open();
        QWidget *drawer = nullptr;
        if (!waitUntil([&] { return (drawer = window->findChild<QWidget *>(form)) != nullptr; }))
            return false;
        drawer->findChild<DrawerTextField *>(field)->setText(name);
        answerReload();
        drawer->findChild<EditDrawerHeader *>()->actionButton()->click();
        return waitUntil([&] { return shownTextsNamed(page, QStringLiteral("profileName")) == QStringList{name}; });
    }

    // Shows the profile `page`, waits for it, runs `edit` and waits for the
    // personal details drawer named `form` to slide in; nullptr when either
    // does not come.
    template <typename Page>
    QWidget *openPersonalDetails(Page *page, const std::function<void()> &edit, const QString &form)
    {
        window->layout()->addWidget(page);
        window->show();
        if (!waitUntil([&] { return page->shownState() == QStringLiteral("profile"); }))
            return nullptr;
        edit();
        QWidget *drawer = nullptr;
        if (!waitUntil([&] { return (drawer = window->findChild<QWidget *>(form)) != nullptr; }))
            return nullptr;
        settleAnimations();
        return drawer;
    }

    // Shows the profile `page` of the record at `path` (answered by
    // `member`), runs `edit`, retypes the field `field` of the personal
    // details drawer named `form` it opens, saves, and closes the drawer
    // while the save runs: once for a save that goes through (the profile
    // loads again and nothing is told) and once for one the server refuses
    // with "boom" (told in the window, no reload).
    template <typename Page>
    void checkClosedWhileSaving(Page *page, const std::function<void()> &edit, const QString &form, const QString &field,
                                const QString &path, const QJsonObject &member)
    {
        backend.answer("GET", path, loopback::Answer::json(member));
        window->layout()->addWidget(page);
        window->show();
        ASSERT_TRUE(waitUntil([&] { return page->shownState() == QStringLiteral("profile"); }));
        struct Case {
            const char *what;
            loopback::Answer answer;
            QString told;
        };
        const auto slow = std::chrono::milliseconds(120);
        const QList<Case> cases{
            {"saved", loopback::Answer::json(member).withDelay(slow), QString()},
            {"refused", loopback::Answer::detail(500, QStringLiteral("boom")).withDelay(slow), QStringLiteral("boom")},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            backend.answer("PUT", path, c.answer);
            const qsizetype toasts = toastTexts().size();
            const int puts = backend.countOf("PUT", path);
            edit();
            QWidget *drawer = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<QWidget *>(form)) != nullptr; }));
            retype(drawer->findChild<DrawerTextField *>(field), QStringLiteral("Noor A."));
            drawer->findChild<EditDrawerHeader *>()->actionButton()->click();
            ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", path) == puts + 1; }));
            closeDesktopEditDrawer(drawer);
            ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
            // The profile loaded once before the first save.
            EXPECT_TRUE(waitUntil([&] { return backend.countOf("GET", path) == 2; }));
            if (!c.told.isEmpty())
                EXPECT_TRUE(waitUntil([&] { return toastTexts().size() > toasts; }));
            QCoreApplication::processEvents();
            const QStringList told = toastTexts().mid(toasts);
            if (c.told.isEmpty())
                EXPECT_TRUE(told.isEmpty()) << told.join(u"; ").toStdString();
            else
                EXPECT_EQ(told, QStringList{c.told});
            settleAnimations();
        }
    }

    // What refills the open personal details drawer `form` while its phone
    // number (the PhoneNumberField named `phone`) is typed, read at its
    // foot: the countries arriving, a save the server refuses at `put`, and
    // a save refused by its checks (the e-mail made invalid), in that order.
    std::vector<std::pair<const char *, KeepsPlace>> personalDetailsRefills(QWidget *form, const QString &phone,
                                                                            const QString &put)
    {
        auto &countries = platform::Locator::instance().find<CountryController>();
        auto *country = form->findChild<DrawerPickerField<QString> *>(QStringLiteral("country"));
        QLineEdit *number = form->findChild<PhoneNumberField *>(phone)->numberInput();
        QAbstractButton *update = form->findChild<EditDrawerHeader *>()->actionButton();
        auto *email = form->findChild<DrawerTextField *>(QStringLiteral("email"));
        const QString refusal = QStringLiteral("The number is taken.");
        const auto told = [this, refusal] { return toastTexts().contains(refusal); };
        return {
            {"the countries arriving",
             {.page = form,
              .field = number,
              .typed = QStringLiteral("98"),
              .reload = [&countries] { countries.countries.assignAll({QStringLiteral("Atlantis"), QStringLiteral("India")}); },
              .at = 1,
              .landed = [country] { return country->items().contains(QStringLiteral("Atlantis")); }}},
            {"a save the server refuses",
             {.page = form,
              .field = number,
              .typed = QStringLiteral("6"),
              .reload = [this, update, put, refusal, told] {
                  backend.answer("PUT", put, loopback::Answer::detail(400, refusal));
                  update->click();
                  ASSERT_TRUE(waitUntil(told));
              },
              .at = 1,
              .landed = told}},
            {"a save refused by its checks",
             {.page = form, .field = number, .typed = QStringLiteral("7"), .reload = [email, update] {
                  email->setText(QStringLiteral("someone@localhost"));
                  update->click();
              }, .at = 1}},
        };
    }

    int rowCount = 45;
};
