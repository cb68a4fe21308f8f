#pragma once
// A shown window with its overlay layer for the list kit's widget tests,
// and the small helpers they share.

#include "platform/overlay/overlay_host.h"

#include <QDir>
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
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override { window.reset(); }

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
