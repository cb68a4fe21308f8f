#pragma once
// A shown 1280 x 720 window with its overlay layer, and helpers that act on
// it the way a user does.

#include "app/ui_kit/country_controller.h"
#include "tests/support/countries.h"
#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/test_clock.h"
#include "tests/support/app_look.h"
#include "tests/support/screen_shots.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

class OverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, QColor(0xF1, 0xF5, 0xF9));
        window->setPalette(palette);
        host = platform::OverlayHost::install(window.get());
        theme = std::make_unique<AppThemeForTest>(window.get()); // the app's look, as the program's window has it
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        theme.reset();
        window.reset();
        platform::Locator::instance().reset();
    }

    // Moves time on so that slides and fades have finished.
    void settle(int ms = 400) { clock.step(ms); }

    // A click where the user sees `pos` (window coordinates): on whatever
    // is drawn there.
    void clickAt(QPoint pos)
    {
        QWidget *target = window->childAt(pos);
        if (!target)
            target = window.get();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window.get(), pos));
    }

    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    QRect geometryInWindow(const QWidget *widget) const
    {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    // Whether what is drawn at the centre of `widget` belongs to it.
    bool isOnTop(const QWidget *widget) const
    {
        const QWidget *top = window->childAt(geometryInWindow(widget).center());
        return top && (top == widget || widget->isAncestorOf(top));
    }

    template <typename T>
    QList<T *> visibleInWindow() const
    {
        QList<T *> found = window->findChildren<T *>();
        found.removeIf([](T *w) { return !w->isVisible(); });
        return found;
    }

    // A country controller that detects nothing (its values stay empty).
    static CountryController &quietCountryController() { return putQuietCountries(); }

    void screenshot(const QString &name) const { saveShot(*window, QStringLiteral("overlay"), name); }

    TestClock clock; // first in, last out: every timer and animation of the test follows it
    std::unique_ptr<QWidget> window;
    std::unique_ptr<AppThemeForTest> theme;
    platform::OverlayHost *host = nullptr;
};
