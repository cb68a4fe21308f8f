/*
 * Gives each test a 1280 by 800 window and points process-wide settings at it: the asset root, the
 * toast window, the page registry and the notification clock. A test usually calls showShell,
 * which sets the role and lays the shell out in the window, and then finds dialogs and cards by
 * type through shown. TearDown undoes the settings before the window goes, and the data layer is
 * taken down last because it was set up first.
 */
#pragma once

// The shell screens' fixture: the data layer's (stores, plug-ins, a router
// with "/login" and "/home", AuthController, the loopback backend) plus a
// window with the overlay layer, the repository's assets and a fixed clock
// for the notification cards.

#include "tests/app/core/data_layer_fixture.h"

#include "app/auth/access/access_controller.h"
#include "app/core/svg_gen_image.h"
#include "app/home/notifications_drawer/notification_time.h"
#include "app/home/shell/desktop_home_screen.h"
#include "app/home/shell/shell_pages.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"
#include "tests/support/test_clock.h"

#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include "tests/support/qt_printers.h"
#include "tests/support/screen_shots.h"

class ShellTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        m_savedRoot = SvgGenImage::assetRoot();
        SvgGenImage::setAssetRoot(QStringLiteral(RIVEVAD_SOURCE_DIR));
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
        ShellPages::clear();
        // The clock reads the member on each call, so a test may move now at any time.
        NotificationClock::set([this] { return now; });
    }

    void TearDown() override
    {
        NotificationClock::set({});
        ShellPages::clear();
        DesktopToasts::setMainWindow(nullptr);
        platform::Locator::instance().reset();
        window.reset();
        SvgGenImage::setAssetRoot(m_savedRoot);
        DataLayerTest::TearDown();
    }

    AccessController &access() { return AccessController::ensureRegistered(); }

    DesktopHomeScreen *showShell(UserRole role)
    {
        // The role is set before it is declared known, so whoever watches roleKnown finds the
        // right role.
        access().role.set(role);
        access().roleKnown.set(true);
        auto *shell = new DesktopHomeScreen;
        window->layout()->addWidget(shell);
        window->show();
        QCoreApplication::processEvents();
        return shell;
    }

    template <class T>
    T *shown() const
    {
        // Hidden widgets of the type are passed over, so a dialog that is closed but not yet
        // destroyed does not count.
        for (T *widget : window->findChildren<T *>()) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    void saveShot(const QString &name)
    {
        settleAnimations(); // let the fades end
        ::saveShot(*window, QStringLiteral("shell"), name);
    }

    std::unique_ptr<QWidget> window;
    QDateTime now = QDateTime(QDate(2024, 3, 20), QTime(12, 0));

private:
    QString m_savedRoot;
};

