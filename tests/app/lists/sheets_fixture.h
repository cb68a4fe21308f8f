#pragma once
// The fixture of the customization, sheet and control tests: the data
// layer's (stores, plug-ins, AuthController, the loopback backend) with a
// signed-in user of a chosen role, and a shown window with its overlay layer,
// whose toasts are read the way the user sees them.

#include "tests/app/core/data_layer_fixture.h"

#include "app/auth/access/access_controller.h"
#include "app/core/svg_gen_image.h"
#include "app/lists/customization/option_list_refetch.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWidget>

#include <memory>
#include "tests/support/qt_printers.h"
#include "tests/support/screen_shots.h"

inline QJsonObject optionJson(int id, const QString &label, int order, const QString &color = QStringLiteral("#123456"))
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("value"), label.toLower()},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("color"), color},
                       {QStringLiteral("order"), order}};
}

inline QJsonArray optionList(const QStringList &labels)
{
    QJsonArray list;
    for (int i = 0; i < labels.size(); ++i)
        list.append(optionJson(i + 1, labels.at(i), i));
    return list;
}

class SheetsTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        SvgGenImage::setAssetRoot(QStringLiteral(RIVEVAD_SOURCE_DIR));
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        setRole(UserRole::admin);
    }

    void TearDown() override
    {
        OptionListRefetch::clear();
        // Nothing paints once the controllers the pages read are gone.
        window->hide();
        platform::Locator::instance().reset();
        // Answers still in flight arrive at controllers that are gone.
        QTest::qWait(5);
        DesktopToasts::setMainWindow(nullptr);
        window.reset();
        DataLayerTest::TearDown();
    }

    void setRole(UserRole role) { AccessController::ensureRegistered().role.set(role); }

    // The messages shown so far as "Title: message", oldest first.
    QStringList toasts() const
    {
        QStringList shown;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            shown.append(card->title() + QStringLiteral(": ") + card->message());
        return shown;
    }

    // The first visible widget of type T (and name) in the window, waiting up
    // to a second for it.
    template <typename T>
    T *waitFor(const QString &name = {})
    {
        T *found = nullptr;
        waitUntil(
            [&] {
                for (T *widget : window->findChildren<T *>(name)) {
                    if (widget->isVisible()) {
                        found = widget;
                        return true;
                    }
                }
                return false;
            },
            std::chrono::seconds(1));
        return found;
    }

    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    static void shot(QWidget *widget, const QString &name) { saveShot(*widget, QStringLiteral("lists"), name); }

    std::unique_ptr<QWidget> window;
};

