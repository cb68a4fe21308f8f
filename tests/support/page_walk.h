#pragma once
// A readability guard over the pages of a feature: each page is shown in
// `window` at its size with the app's look, left as a picture "walk_<name>"
// in `group` (when RIVEVAD_SHOTS_DIR asks for pictures) and must read whole
// (readable_page.h), with what `alsoUnreadable` finds besides. `leave` runs
// before the page goes (to close a drawer it opened, say).
//
//   walkPages(*window, u"campaigns"_s,
//             {{"list", QSize(1060, 656), [&] { return show(new CampaignsScreenDesktop); }}});

#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>

struct WalkedPage
{
    const char *name;
    QSize size;
    std::function<QWidget *()> open; // shows the page in the window, ready
};

inline void walkPages(QWidget &window, const QString &group, const QList<WalkedPage> &pages,
                      const std::function<QStringList()> &alsoUnreadable = {}, const std::function<void()> &leave = {})
{
    for (const WalkedPage &shown : pages) {
        SCOPED_TRACE(shown.name);
        AppLookScope look(window, shown.size);
        window.resize(shown.size);
        QWidget *page = shown.open();
        ASSERT_NE(page, nullptr);
        settleAnimations();
        QCoreApplication::processEvents();
        saveShot(window, group, QStringLiteral("walk_") + QString::fromLatin1(shown.name));
        QStringList unreadable = unreadableParts(window);
        if (alsoUnreadable)
            unreadable += alsoUnreadable();
        EXPECT_EQ(unreadable.join(u"; ").toStdString(), std::string());
        if (leave)
            leave();
        delete page;
    }
}
