/*
 * Gives the desktop brain tests their data, their page and their screenshots. Set-up runs the base
 * fixture first, then answers the ICP route with two profiles built by one JSON helper. A test
 * starts a controller and hands it to the page opener, which waits on that controller's list and
 * not on the widget, so the controller must already be loading.
 */
#pragma once
// The desktop brain tests' fixture: two ICPs answered for every test, and
// the page opened once both have loaded.

#include "tests/app/brain/brain_fixture.h"

#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/brain_screen_desktop.h"
#include "app/brain/desktop/tabs/brain_conversation_tab.h"
#include "app/brain/desktop/tabs/brain_icp_dialogs.h"
#include "app/brain/desktop/icp_detail_screen_desktop.h"
#include "app/brain/icp_detail_desktop_controller.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_row_menu.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "app/ui_kit/skeletons/skeleton_view.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "tests/support/shown_text.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QApplication>

namespace brain_desktop_test {

using namespace Qt::StringLiterals;
using loopback::Answer;


// Both profiles get the same ranges (50 to 500 employees, revenue 5 to 50) and the same persona,
// so a test can tell them apart by id, name, description or default flag.
inline QJsonObject brainIcpJson(qint64 id, const QString &name, bool isDefault = false)
{
    return QJsonObject{{u"id"_s, id},
                       {u"name"_s, name},
                       {u"description"_s, u"Companies like %1"_s.arg(name)},
                       {u"is_default"_s, isDefault},
                       {u"data"_s, QJsonObject{{u"firmographic"_s, QJsonObject{{u"industries"_s, QJsonArray{u"SaaS"_s}},
                                                                             {u"employeesMin"_s, 50},
                                                                             {u"employeesMax"_s, 500},
                                                                             {u"revenueMin"_s, 5},
                                                                             {u"revenueMax"_s, 50}}},
                                               {u"personas"_s, QJsonArray{QJsonObject{{u"name"_s, u"CFO"_s}}}},
                                               {u"keep"_s, u"me"_s}}}};
}

inline void brainShot(QWidget *widget, const QString &name)
{
    // Animations finish first, so the picture does not catch a widget halfway through one.
    settleAnimations();
    saveShot(*widget, u"brain"_s, name);
}

class BrainDesktopTest : public BrainTest
{
protected:
    void SetUp() override
    {
        // The base answers the same route with an empty list, so it has to run before the
        // two-profile answer is set.
        BrainTest::SetUp();
        backend.answer("GET", u"/leads/user-icps/"_s,
                       Answer::json(QJsonArray{brainIcpJson(1, u"Mid-market SaaS"_s, true), brainIcpJson(2, u"Fintech"_s)}));
    }

    // The desktop page in the window once both ICPs have loaded; null if they never do.
    BrainScreenDesktop *openLoadedPage(BrainController &brain)
    {
        // Made without a parent; adding it to the window's layout makes the window its owner, so
        // callers must not delete it, and it stays in the window when null is returned.
        auto *page = new BrainScreenDesktop;
        window->layout()->addWidget(page);
        if (!waitUntil([&] { return brain.userIcps.size() == 2; }))
            return nullptr;
        TestClock::flush();
        return page;
    }
};

} // namespace brain_desktop_test

using brain_desktop_test::BrainDesktopTest;
using brain_desktop_test::brainIcpJson;
using brain_desktop_test::brainShot;
