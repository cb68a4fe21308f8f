#pragma once
// A shown window with its overlay layer for the list kit's widget tests,
// dressed in the app's theme as the running program's window is, and the
// small helpers they share.

#include "platform/overlay/overlay_host.h"
#include "tests/support/app_look.h"
#include "tests/support/screen_shots.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

class ListsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        platform::OverlayHost::install(window.get());
        theme = std::make_unique<AppThemeForTest>(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        theme.reset();
        window.reset();
    }

    // Finds the first visible widget of type T (and name) in the window,
    // waiting for it to appear.
    template <typename T>
    T *waitFor(const QString &name = {})
    {
        T *shown = nullptr;
        QTest::qWaitFor([&] {
            for (T *widget : window->findChildren<T *>(name))
                if (widget->isVisible())
                    return (shown = widget) != nullptr;
            return false;
        }, 20000);
        return shown;
    }

    template <typename T>
    bool goneAfterWait(const QString &name = {})
    {
        return QTest::qWaitFor([&] {
            const auto found = window->findChildren<T *>(name);
            return std::none_of(found.begin(), found.end(), [](T *widget) { return widget->isVisible(); });
        }, 20000);
    }

    static void click(QWidget *widget, QPoint at = {})
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }

    static void shot(QWidget *widget, const QString &name) { saveShot(*widget, QStringLiteral("lists"), name); }

    std::unique_ptr<QWidget> window;
    std::unique_ptr<AppThemeForTest> theme;
};
