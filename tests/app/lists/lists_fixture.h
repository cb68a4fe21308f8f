#pragma once
// A shown window with its overlay layer for the list kit's widget tests,
// and the small helpers they share.

#include "platform/overlay/overlay_host.h"

#include <QDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

class ListsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        platform::OverlayHost::install(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override { window.reset(); }

    // Finds the first visible widget of type T (and name) in the window,
    // waiting up to a second for it to appear.
    template <typename T>
    T *waitFor(const QString &name = {})
    {
        for (int i = 0; i < 100; ++i) {
            const auto found = window->findChildren<T *>(name);
            for (T *widget : found)
                if (widget->isVisible())
                    return widget;
            QTest::qWait(10);
        }
        return nullptr;
    }

    template <typename T>
    bool goneAfterWait(const QString &name = {})
    {
        for (int i = 0; i < 100; ++i) {
            bool any = false;
            for (T *widget : window->findChildren<T *>(name))
                any = any || widget->isVisible();
            if (!any)
                return true;
            QTest::qWait(10);
        }
        return false;
    }

    static void click(QWidget *widget, QPoint at = {})
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }

    // With RIVEVAD_SCREENSHOT_DIR set, saves what `widget` shows as <name>.png there
    // (for looking at screens by eye; nothing is written otherwise).
    static void shot(QWidget *widget, const QString &name)
    {
        const QString dir = qEnvironmentVariable("RIVEVAD_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    std::unique_ptr<QWidget> window;
};
