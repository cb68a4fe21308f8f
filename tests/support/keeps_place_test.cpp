// The reload check catches each way a page loses what the user is doing.
#include "tests/support/keeps_place.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

// A search field over a scrolled list, as a page lays them out; the reloads
// below are the faults a page can have. `answer` is what a reload with a
// differing answer changes.
struct SmallPage
{
    SmallPage()
    {
        window->resize(300, 400);
        column = new QVBoxLayout(window.get());
        search = new QLineEdit(window.get());
        search->setObjectName(QStringLiteral("search"));
        column->addWidget(search);
        other = new QPushButton(QStringLiteral("Add"), window.get());
        column->addWidget(other);
        answer = new QLabel(QStringLiteral("3 rows"), window.get());
        column->addWidget(answer);
        list = newList();
        column->addWidget(list, 1);
        window->show();
    }
    QScrollArea *newList()
    {
        auto *area = new QScrollArea(window.get());
        area->setObjectName(QStringLiteral("rows"));
        auto *rows = new QLabel(QStringLiteral("rows"));
        rows->setFixedHeight(2000);
        area->setWidget(rows);
        return area;
    }
    void answerDiffers() { answer->setText(answer->text() + QStringLiteral("+")); }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QVBoxLayout *column = nullptr;
    QPointer<QLineEdit> search;
    QPushButton *other = nullptr;
    QLabel *answer = nullptr;
    QPointer<QScrollArea> list;
};

} // namespace

// The check finds the page's scroll areas itself, and names what was lost.
TEST(KeepsPlaceTest, PassesAPageThatKeepsItsWidgetsAndNamesEachFault)
{
    const struct {
        const char *name;
        std::function<void(SmallPage &)> reload;
        const char *told; // empty: the page keeps its place
    } cases[] = {
        {"keeps everything", [](SmallPage &) {}, ""},
        {"rebuilds the field",
         [](SmallPage &page) {
             delete page.search.data();
             page.column->insertWidget(0, new QLineEdit(page.window.get()));
         },
         "destroyed the field"},
        {"deletes the field later", [](SmallPage &page) { page.search->deleteLater(); }, "destroyed the field"},
        {"takes the focus", [](SmallPage &page) { page.other->setFocus(); }, "moved the focus"},
        {"sets the text again", [](SmallPage &page) { page.search->setText(page.search->text().left(2)); },
         "became"},
        {"moves the caret", [](SmallPage &page) { page.search->setCursorPosition(0); }, "caret moved"},
        {"drops the selection",
         [](SmallPage &page) { page.search->setCursorPosition(page.search->selectionEnd()); },
         "selection went"},
        {"scrolls back to the top", [](SmallPage &page) { page.list->verticalScrollBar()->setValue(0); },
         "went from"},
        {"scrolls back on a later turn",
         [](SmallPage &page) {
             QMetaObject::invokeMethod(page.list, [&page] { page.list->verticalScrollBar()->setValue(0); },
                                       Qt::QueuedConnection);
         },
         "went from"},
        {"shows a new scroll area in place of the old",
         [](SmallPage &page) {
             page.list->hide();
             page.column->addWidget(page.newList(), 1);
         },
         "no longer the one shown"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SmallPage page;
        const ::testing::AssertionResult kept = keepsPlace({.field = page.search,
                                                            .typed = QStringLiteral("acme"),
                                                            .reload = [&] {
                                                                page.answerDiffers();
                                                                c.reload(page);
                                                            }});
        if (!*c.told) {
            EXPECT_TRUE(kept);
        } else {
            EXPECT_FALSE(kept);
            EXPECT_NE(std::string(kept.message()).find(c.told), std::string::npos) << kept.message();
        }
    }
}

// A row of the table cannot pass by proving nothing: a page with nothing to
// scroll fails unless it says it has no list, and a reload whose answer
// changes nothing on the page fails.
TEST(KeepsPlaceTest, ARowThatProvesNothingFails)
{
    const struct {
        const char *name;
        bool rowsFit;
        bool scrolls;
        bool differs;
        const char *told;
    } cases[] = {
        {"nothing to scroll", true, true, true, "has anything to scroll"},
        {"a form that fits", true, false, true, ""},
        {"the same answer again", false, true, false, "shows the same"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SmallPage page;
        if (c.rowsFit)
            page.list->widget()->setFixedHeight(10);
        const ::testing::AssertionResult kept = keepsPlace({.field = page.search,
                                                            .typed = QStringLiteral("a"),
                                                            .reload = [&] {
                                                                if (c.differs)
                                                                    page.answerDiffers();
                                                            },
                                                            .scrolls = c.scrolls});
        if (!*c.told) {
            EXPECT_TRUE(kept) << kept.message();
        } else {
            EXPECT_FALSE(kept);
            EXPECT_NE(std::string(kept.message()).find(c.told), std::string::npos) << kept.message();
        }
    }
}

// A page with nothing to type into is checked by its scroll areas alone.
TEST(KeepsPlaceTest, WithoutAFieldOnlyTheScrollIsChecked)
{
    SmallPage page;
    EXPECT_TRUE(keepsPlace({.page = page.window.get(), .reload = [&] { page.answerDiffers(); }}));
    const ::testing::AssertionResult kept = keepsPlace({.page = page.window.get(), .reload = [&] {
                                                            page.answerDiffers();
                                                            page.list->verticalScrollBar()->setValue(0);
                                                        }});
    EXPECT_FALSE(kept);
    EXPECT_NE(std::string(kept.message()).find("went from"), std::string::npos) << kept.message();
}
