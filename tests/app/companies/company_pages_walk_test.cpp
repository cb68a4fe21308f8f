// The company pages a person walks through: the master companies page with
// its filter chips, the same page with its filter drawer and the "Created
// By" partner picker open (1280 x 720), and the small-screen companies tab
// under a filter (400 x 760). Each reads whole; with RIVEVAD_SHOTS_DIR set,
// each is saved as "companies/walk_<name>".

#include "tests/app/companies/companies_fixture.h"
#include "tests/support/page_walk.h"
#include "tests/support/page_window.h"

#include "app/companies/master_company_controller.h"
#include "app/companies/ui/desktop/company_filter_drawers.h"
#include "app/companies/ui/desktop/master_companies_screen_desktop.h"
#include "app/companies/ui/mobile/company_common_list.h"
#include "app/companies/ui/mobile/company_tab_contents.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/multi_select_picker_dialog.h"
#include "app/ui_kit/ui_kit_settings.h"

#include <QAbstractButton>
#include <QScrollArea>

#include <optional>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Walks the company pages over made-up companies and partners answered by the loopback backend.
// SetUp builds the company rows with walkedCompany, registers the answers and opens the window;
// the tests then give walkPages a name, a size and an opener per page, plus the check for lists
// cut sideways. Openers that show a filter set it on the controller before they build the page.
// The drawer's task stays in m_drawer from the opener until closeOverlays, which the first walk
// hands over as its closing step.
QJsonObject walkedCompany(int id)
{
    static const QStringList names{u"Northwind Logistics"_s, u"Bluefin Analytics"_s, u"Acme Robotics"_s,
                                   u"Harbour & Hill Foods"_s, u"Quantum Leap Software"_s};
    // The name is chosen by remainder and the id added to it, so repeated names still tell rows
    // apart: id 7 gives 7 % 5 = 2, "Acme Robotics 7".
    QJsonObject row = companyRow(id, names.at(id % names.size()) + u" "_s + QString::number(id));
    row.insert(u"website"_s, u"company%1.example"_s.arg(id));
    row.insert(u"company_country"_s, u"United Kingdom"_s);
    row.insert(u"annual_revenue"_s, u"2500000"_s);
    row.insert(u"source"_s, u"Apollo"_s);
    return row;
}

class CompanyPagesWalkTest : public CompaniesTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        CompaniesTest::SetUp();
        UiKitSettings::current().assetsDir = QStringLiteral(RIVEVAD_SOURCE_DIR "/assets");
        QList<QJsonObject> rows;
        for (int id = 1; id <= 20; ++id)
            rows.append(walkedCompany(id));
        backend.answer("GET", u"/mastercompanies/"_s, Answer::json(companiesPage(rows, 64, true)));
        backend.answer("GET", u"/companies/"_s, Answer::json(companiesPage(rows.mid(0, 6), 6)));
        // The user's id is the partner's plus 500 (partner 3 belongs to user 503), so a mix-up of
        // the two ids would show.
        backend.handle("GET", u"/partners/"_s, [](const RecordedRequest &) {
            QJsonArray results;
            for (int i = 1; i <= 20; ++i)
                results.append(QJsonObject{
                    {u"id"_s, i},
                    {u"user"_s, QJsonObject{{u"id"_s, 500 + i}, {u"name"_s, u"Partner Number %1"_s.arg(i)}}}});
            return Answer::json(QJsonObject{{u"count"_s, 20}, {u"results"_s, results}});
        });
        openPageWindow(QSize(1280, 720));
    }

    void TearDown() override
    {
        closePageWindow();
        CompaniesTest::TearDown();
    }

    MasterCompaniesScreenDesktop *openMaster()
    {
        MasterCompanyController &master = MasterCompanyController::findOrPut();
        master.selectedIndustries.assignAll({u"Software"_s});
        master.selectedCountry.set(u"United Kingdom"_s);
        // Waits for the filtered load, so the page is built over its result.
        runTask(master.applyMasterCompanyFilter());
        return show(new MasterCompaniesScreenDesktop);
    }

    // The master page with its drawer open, and in it the "Created By" picker.
    QWidget *openMasterFilter()
    {
        MasterCompaniesScreenDesktop *page = openMaster();
        // The task is kept, not waited for: closeOverlays closes the drawer first and then runs
        // the task to its end.
        m_drawer.emplace(showMasterCompanyFilterDrawerDesktop(page));
        auto *body = waitForVisible<CompanyFilterBody>();
        EXPECT_NE(body, nullptr);
        // gtest's ASSERT macros need a void function, so a missing drawer is recorded by EXPECT
        // and the page still goes back to the walk.
        if (!body)
            return page;
        settleAnimations();
        auto *row = qobject_cast<FilterPickerBox *>(body->row(u"Created By"_s));
        EXPECT_NE(row, nullptr);
        if (!row)
            return page;
        QTest::mouseClick(row->box(), Qt::LeftButton);
        auto *panel = waitForVisible<MultiSelectPickerPanel>();
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(panel && waitUntil([panel] { return !panel->isLoading(); }));
        return page;
    }

    // The small companies tab, under a filter (its chips above the rows) or not.
    QWidget *openSmallCompanies(bool filtered)
    {
        CompaniesController &companies = CompaniesController::findOrPut();
        // The load already running ends before the filter is applied; otherwise its unfiltered
        // answer could arrive last.
        EXPECT_TRUE(waitUntil([&] { return !companies.isLoading(); }));
        if (filtered) {
            companies.selectedIndustries.assignAll({u"Software"_s});
            companies.updateRange({50.0, 5000.0});
            runTask(companies.fetchFilteredCompanies());
        }
        return show(new CompaniesTabContent);
    }

    // The small company lists wider than their view (a long name that
    // widens its row, say): they do not scroll sideways, so their right
    // edge is cut.
    QStringList listsCutSideways() const
    {
        QStringList out;
        for (QScrollArea *list : window->findChildren<QScrollArea *>()) {
            if (!list->isVisible() || !list->widget() || !list->widget()->findChild<CompanyCommonList *>())
                continue;
            // Equal widths pass. A list 430 wide in a view of 400 adds "cut sideways: 430 wide in
            // 400", and an empty result means that nothing is cut.
            if (list->widget()->width() > list->viewport()->width())
                out.append(u"cut sideways: %1 wide in %2"_s.arg(list->widget()->width()).arg(list->viewport()->width()));
        }
        return out;
    }

    // Closes from the top down, the picker before the drawer beneath it. Each step is skipped when
    // its overlay is not there, so a page without overlays passes through unharmed.
    void closeOverlays()
    {
        if (auto *panel = window->findChild<MultiSelectPickerPanel *>()) {
            QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
            settleAnimations();
        }
        if (auto *body = window->findChild<CompanyFilterBody *>())
            closeFilterDrawer(body);
        if (m_drawer)
            runTask(std::move(*m_drawer));
        // Moving the task out leaves the optional engaged, so without the reset the next call
        // would run an emptied task.
        m_drawer.reset();
        settleAnimations();
    }

    std::optional<QCoro::Task<void>> m_drawer;
};

TEST_F(CompanyPagesWalkTest, MasterPagesAndTheSmallCompaniesTabReadWhole)
{
    walkPages(*window, u"companies"_s,
              {
                  {"master", QSize(1280, 720), [this] { return openMaster(); }},
                  {"master_filter", QSize(1280, 720), [this] { return openMasterFilter(); }},
                  {"companies_small", QSize(400, 760), [this] { return openSmallCompanies(false); }},
              },
              [this] { return listsCutSideways(); }, [this] { closeOverlays(); });
}

TEST_F(CompanyPagesWalkTest, TheSmallCompaniesTabUnderAFilterReadsWhole)
{
    // No closing step is passed, as this opener shows no overlay.
    walkPages(*window, u"companies"_s,
              {{"companies_small_filtered", QSize(400, 760), [this] { return openSmallCompanies(true); }}},
              [this] { return listsCutSideways(); });
}

} // namespace
