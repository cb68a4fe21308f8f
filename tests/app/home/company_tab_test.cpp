// The small-screen company tab: the tabs of each role, the stored tab and
// what a tab change asks of the lists.
#include "tests/app/home/shell_fixture.h"

#include "app/home/controller/home_controller.h"
#include "app/home/shell/company_tab.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"

#include <QPointer>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {

// A list as the companies feature would describe it, recording the calls.
struct FakeList
{
    QString name;
    QStringList *calls = nullptr;
    bool selectionMode = false;
    bool loading = false;
    bool empty = true;

    CompanyTab::List describe()
    {
        CompanyTab::List list;
        list.createBody = [this] {
            auto *body = new QWidget;
            body->setObjectName(name);
            return body;
        };
        list.isSelectionMode = [this] { return selectionMode; };
        list.leaveSelectionMode = [this] {
            selectionMode = false;
            calls->append(name + u".leaveSelection"_s);
        };
        list.clearSearch = [this] { calls->append(name + u".clearSearch"_s); };
        list.isLoading = [this] { return loading; };
        list.isEmpty = [this] { return empty; };
        list.fetchFirstPage = [this] { calls->append(name + u".fetch"_s); };
        return list;
    }
};

class CompanyTabTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        CompanyTab::setList(CompanyTab::Kind::Companies, companies.describe());
        CompanyTab::setList(CompanyTab::Kind::MyCompanies, myCompanies.describe());
        CompanyTab::setList(CompanyTab::Kind::CompanyLists, companyLists.describe());
    }
    void TearDown() override
    {
        CompanyTab::clearLists();
        ShellTest::TearDown();
    }

    HomeController &home()
    {
        return platform::Locator::instance().findOrPut<HomeController>([] { return std::make_unique<HomeController>(); });
    }

    CompanyTab *show(UserRole role)
    {
        access().role.set(role);
        auto *tab = new CompanyTab;
        window->layout()->addWidget(tab);
        window->show();
        QCoreApplication::processEvents();
        calls.clear();
        return tab;
    }

    static QStringList labels(const CompanyTab *tab)
    {
        QStringList out;
        for (int i = 0; i < tab->tabBar()->count(); ++i)
            out.append(tab->tabBar()->pill(i)->text());
        return out;
    }

    QStringList calls;
    FakeList companies{u"companies"_s, &calls};
    FakeList myCompanies{u"myCompanies"_s, &calls};
    FakeList companyLists{u"companyLists"_s, &calls};
};

TEST_F(CompanyTabTest, AMasterAdminHasThreeTabsAndMyCompaniesLoadsWhenEmpty)
{
    CompanyTab *tab = show(UserRole::masterAdmin);
    EXPECT_EQ(labels(tab), (QStringList{u"Companies"_s, u"My Companies"_s, u"Company Lists "_s}));
    EXPECT_EQ(tab->currentBody()->objectName(), u"companies"_s);

    companies.selectionMode = true;
    QTest::mouseClick(tab->tabBar()->pill(1), Qt::LeftButton);
    EXPECT_EQ(home().companyTabIndex(), 1);
    EXPECT_EQ(home().activeCompanyTab(), u"My Companies"_s);
    EXPECT_EQ(tab->currentBody()->objectName(), u"myCompanies"_s);
    EXPECT_EQ(calls, (QStringList{u"companies.leaveSelection"_s, u"companies.clearSearch"_s,
                                  u"companyLists.clearSearch"_s, u"myCompanies.fetch"_s}));
}

TEST_F(CompanyTabTest, AnAdminsSecondTabIsCompanyListsWhichLoadsOnlyWhenIdleAndEmpty)
{
    CompanyTab *tab = show(UserRole::admin);
    EXPECT_EQ(labels(tab), (QStringList{u"Companies"_s, u"Company Lists "_s}));
    QTest::mouseClick(tab->tabBar()->pill(1), Qt::LeftButton);
    EXPECT_EQ(home().companyTabIndex(), 1);
    EXPECT_EQ(home().activeCompanyTab(), u"Company Lists"_s);
    EXPECT_TRUE(calls.contains(u"companyLists.fetch"_s));

    QTest::mouseClick(tab->tabBar()->pill(0), Qt::LeftButton);
    EXPECT_EQ(home().activeCompanyTab(), u"Companies"_s);
    calls.clear();
    companyLists.loading = true;
    QTest::mouseClick(tab->tabBar()->pill(1), Qt::LeftButton);
    EXPECT_FALSE(calls.contains(u"companyLists.fetch"_s));
    companyLists.loading = false;
    companyLists.empty = false;
    QTest::mouseClick(tab->tabBar()->pill(0), Qt::LeftButton);
    QTest::mouseClick(tab->tabBar()->pill(1), Qt::LeftButton);
    EXPECT_FALSE(calls.contains(u"companyLists.fetch"_s));
}

TEST_F(CompanyTabTest, AStoredTabIsClampedToTheRolesTabs)
{
    home().companyTabIndex.set(2);
    CompanyTab *master = show(UserRole::masterAdmin);
    EXPECT_EQ(master->currentIndex(), 2);
    EXPECT_EQ(master->currentBody()->objectName(), u"companyLists"_s);
    EXPECT_TRUE(calls.isEmpty()); // opening the page is no tab change
    delete master;

    home().companyTabIndex.set(2);
    CompanyTab *other = show(UserRole::subAdmin);
    EXPECT_EQ(other->currentIndex(), 1);
    EXPECT_EQ(other->currentBody()->objectName(), u"companyLists"_s);
}

// The bodies can also be swiped: a sideways drag to the left shows the next
// tab's list, moves the tab bar and counts as a tab change; a new role
// builds its own tab set in the same place.
TEST_F(CompanyTabTest, ASwipeMovesToTheNeighbouringTab)
{
    CompanyTab *tab = show(UserRole::admin);
    tab->resize(400, 600);
    QCoreApplication::processEvents();
    QWidget *body = tab->currentBody();
    const auto send = [body](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(body->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(body, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(320, 100), Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 5; ++step)
        send(QEvent::MouseMove, QPoint(320 - 40 * step, 102), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(120, 102), Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(tab->currentBody()->objectName(), u"companyLists"_s);
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_EQ(home().companyTabIndex(), 1);
    EXPECT_EQ(home().activeCompanyTab(), u"Company Lists"_s);
    EXPECT_TRUE(calls.contains(u"companyLists.fetch"_s));

    access().role.set(UserRole::masterAdmin);
    EXPECT_EQ(tab->bodies()->count(), 3);
    EXPECT_EQ(labels(tab), (QStringList{u"Companies"_s, u"My Companies"_s, u"Company Lists "_s}));
    EXPECT_EQ(tab->currentBody()->objectName(), u"myCompanies"_s) << "the stored position, in the new set";
}

// The loaded role replacing the start value with the same tabs keeps the
// bodies, and so the search being typed in them.
TEST_F(CompanyTabTest, ARoleWithTheSameTabsKeepsTheBodies)
{
    CompanyTab *tab = show(UserRole::partner);
    const QPointer<QWidget> body = tab->currentBody();
    access().role.set(UserRole::admin);
    QCoreApplication::processEvents();
    EXPECT_FALSE(body.isNull());
    EXPECT_EQ(tab->currentBody(), body.data());
}

TEST_F(CompanyTabTest, AListNotDescribedYetShowsTheUnavailablePage)
{
    CompanyTab::clearLists();
    CompanyTab *tab = show(UserRole::partner);
    EXPECT_NE(qobject_cast<FeatureUnavailablePage *>(tab->currentBody()), nullptr);
    QTest::mouseClick(tab->tabBar()->pill(1), Qt::LeftButton);
    EXPECT_EQ(home().activeCompanyTab(), u"Company Lists"_s);
}

} // namespace
