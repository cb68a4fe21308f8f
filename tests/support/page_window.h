#pragma once
// The window a page test shows its pages in, held as the shell holds a page:
// one column, the overlay layer over it and the toasts shown on it. A fixture
// takes it as a second base, opens it in SetUp and closes it in TearDown; its
// tests use `window`, toastTexts(), show(page) and waitForVisible<T>() as
// their own.
//
//   class InvoicesTest : public HomeTest, protected PageWindow
//   { SetUp: openPageWindow(QSize(420, 860));  TearDown: closePageWindow(); };
//   auto *page = show(new InvoicesScreen);
//   EXPECT_EQ(toastTexts(), QStringList{u"Saved"_s});
//
// The window wears the app's theme (its palette, font and style sheets: the
// thin scroll bars, the plain buttons), as the running program's window
// does; a fixture that judges the toolkit's own look sets `appTheme` false
// before opening it.

#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/app_look.h"
#include "tests/support/task_runner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLayout>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <memory>

class PageWindow
{
protected:
    // The column's margins: none, or the style's own.
    enum class Margins { none, style };

    // With `content`, the column holds it from the start, under the overlay.
    void openPageWindow(QSize size, Margins margins = Margins::none, QWidget *content = nullptr)
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto *layout = new QVBoxLayout(window.get());
        if (margins == Margins::none)
            layout->setContentsMargins(0, 0, 0, 0);
        if (content)
            layout->addWidget(content);
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
        if (appTheme)
            m_theme = std::make_unique<AppThemeForTest>(window.get());
    }

    void closePageWindow()
    {
        DesktopToasts::setMainWindow(nullptr);
        m_theme.reset();
        window.reset();
    }

    // The messages of the toasts the window shows.
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            texts.append(card->message());
        return texts;
    }

    // Adds `page` to the window and shows the window, exposed.
    template <class Page>
    Page *show(Page *page)
    {
        window->layout()->addWidget(page);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        return page;
    }

    // The newest visible T (named `name`, when given) in the window, once one
    // shows; null after `timeout` without.
    template <typename T>
    T *waitForVisible(const QString &name = {}, std::chrono::milliseconds timeout = std::chrono::seconds(2))
    {
        // A dialog asked again may find the one before it still fading out.
        T *found = nullptr;
        waitUntil([&] {
            const QList<T *> widgets = window->findChildren<T *>(name);
            for (auto it = widgets.crbegin(); it != widgets.crend(); ++it)
                if ((*it)->isVisible())
                    return (found = *it) != nullptr;
            return false;
        }, timeout);
        return found;
    }

    std::unique_ptr<QWidget> window;
    bool appTheme = true;

private:
    std::unique_ptr<AppThemeForTest> m_theme;
};
