/*
 * Runs DesktopNavController with real QWidget pages and compares what a top bar reads from it
 * (whether it can pop, the title, whether a page is active) and the entry count after each
 * operation. Other tests count the change notifications and follow the pages' lifetime. A page
 * that leaves the stack is deleted through Qt's deferred deletion, so those tests hold pages in
 * QPointer and deliver the pending deletes themselves before looking.
 */
#include "app/core/desktop_nav_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void flushDeletes()
{
    // A null receiver takes in the deferred deletes of every object. No event loop runs in these
    // tests, so without this call a page that has left the stack would still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct StackView {
    bool canPop;
    QString title;
    bool hasActivePage;
    qsizetype size;
};

StackView viewOf(const DesktopNavController &nav)
{
    return {nav.canPop(), nav.pageTitleValue(), nav.hasActivePage(), nav.entries.size()};
}

void expectView(const DesktopNavController &nav, const StackView &expected, const char *step)
{
    // The fields are compared one by one so that a failure names the wrong value together with its
    // step.
    const StackView actual = viewOf(nav);
    EXPECT_EQ(actual.canPop, expected.canPop) << step;
    EXPECT_EQ(actual.title, expected.title) << step;
    EXPECT_EQ(actual.hasActivePage, expected.hasActivePage) << step;
    EXPECT_EQ(actual.size, expected.size) << step;
}

} // namespace

TEST(DesktopNavControllerTest, OperationsGiveTheTopBarState)
{
    DesktopNavController nav;
    auto *leads = new QWidget;
    auto *detail = new QWidget;
    auto *other = new QWidget;

    struct Step {
        const char *name;
        std::function<void()> run;
        StackView expected;
    };
    // The steps share one controller, so their order matters: each expected view builds on the
    // step before. An entry count of 1 does not settle canPop: it is false after a replace, but
    // true after a push onto an empty stack.
    const std::vector<Step> steps = {
        {"pop on empty", [&] { nav.pop(); }, {false, "", false, 0}},
        {"replace Leads", [&] { nav.replace(leads, "Leads"); }, {false, "Leads", true, 1}},
        {"push Lead", [&] { nav.push(detail, "Lead"); }, {true, "Lead", true, 2}},
        {"pop back to Leads", [&] { nav.pop(); }, {false, "Leads", true, 1}},
        {"push twice", [&] { nav.push(new QWidget, "A"); nav.push(new QWidget, "B"); }, {true, "B", true, 3}},
        {"replace after pushes", [&] { nav.replace(other, "Deals"); }, {false, "Deals", true, 1}},
        {"closePage", [&] { nav.closePage(); }, {false, "", false, 0}},
        {"closePage on empty", [&] { nav.closePage(); }, {false, "", false, 0}},
        {"push on empty", [&] { nav.push(new QWidget, "Solo"); }, {true, "Solo", true, 1}},
    };
    for (const Step &step : steps) {
        step.run();
        expectView(nav, step.expected, step.name);
    }
}

TEST(DesktopNavControllerTest, StackPagesAreANewListInOrder)
{
    DesktopNavController nav;
    auto *first = new QWidget;
    auto *second = new QWidget;
    nav.replace(first, "One");
    nav.push(second, "Two");
    QList<QWidget *> pages = nav.stackPages();
    EXPECT_EQ(pages, (QList<QWidget *>{first, second}));
    pages.clear();
    EXPECT_EQ(nav.stackPages().size(), 2);
}

TEST(DesktopNavControllerTest, WatchersHearEveryChangeOnce)
{
    DesktopNavController nav;
    int changes = 0;
    // The watcher is added before the first operation, so the first replace counts too.
    nav.entries.watch(nullptr, [&] { ++changes; });
    nav.replace(new QWidget, "Leads");
    nav.push(new QWidget, "Lead");
    nav.pop();
    nav.pop();
    nav.pop(); // empty: nothing changes
    nav.closePage();
    // One each for the replace, the push and the two pops that had an entry to remove; the third
    // pop and closePage find the stack empty.
    EXPECT_EQ(changes, 4);
}

TEST(DesktopNavControllerTest, PagesLeavingTheStackAreDeletedOthersStay)
{
    DesktopNavController nav;
    QPointer<QWidget> list = new QWidget;
    QPointer<QWidget> detail = new QWidget;
    nav.replace(list, "Leads");
    nav.push(detail, "Lead");

    nav.pop();
    flushDeletes();
    EXPECT_TRUE(detail.isNull());
    EXPECT_FALSE(list.isNull());

    // Replacing with the page already shown keeps it alive.
    nav.replace(list, "Leads again");
    // The page is in both the old stack and the new one, so a replace that deleted every old entry
    // would clear the pointer here.
    flushDeletes();
    ASSERT_FALSE(list.isNull());
    EXPECT_EQ(nav.stackPages(), QList<QWidget *>{list.data()});

    nav.closePage();
    flushDeletes();
    EXPECT_TRUE(list.isNull());
}

TEST(DesktopNavControllerTest, NullPagesAreIgnoredAndOutsideDeletionIsSafe)
{
    auto nav = std::make_unique<DesktopNavController>();
    nav->replace(nullptr, "Nothing");
    nav->push(nullptr, "Nothing");
    EXPECT_FALSE(nav->hasActivePage());

    QWidget shell;
    auto *page = new QWidget(&shell); // shown by the shell, which deletes it first
    nav->push(page, "Page");
    delete page;
    // The entry outlives its page and reads as null, so callers of stackPages() must expect null
    // items.
    EXPECT_EQ(nav->stackPages(), QList<QWidget *>{nullptr});
    // Popping that dead entry, destroying the controller and flushing must not touch the deleted
    // page again.
    nav->pop();
    nav.reset();
    flushDeletes();
}

TEST(DesktopNavControllerTest, ControllerGoingDeletesItsPages)
{
    QPointer<QWidget> page = new QWidget;
    {
        DesktopNavController nav;
        nav.push(page, "Page");
    }
    // The page has no parent, so the controller's destructor is what schedules its deletion.
    flushDeletes();
    EXPECT_TRUE(page.isNull());
}
