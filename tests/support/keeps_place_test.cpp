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
// below are the faults a page can have.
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
        list = new QScrollArea(window.get());
        list->setObjectName(QStringLiteral("rows"));
        auto *rows = new QLabel(QStringLiteral("rows"));
        rows->setFixedHeight(2000);
        list->setWidget(rows);
        column->addWidget(list, 1);
        window->show();
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QVBoxLayout *column = nullptr;
    QPointer<QLineEdit> search;
    QPushButton *other = nullptr;
    QScrollArea *list = nullptr;
};

} // namespace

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
        {"takes the focus", [](SmallPage &page) { page.other->setFocus(); }, "moved the focus"},
        {"sets the text again", [](SmallPage &page) { page.search->setText(page.search->text().left(2)); },
         "became"},
        {"moves the caret", [](SmallPage &page) { page.search->setCursorPosition(0); }, "caret moved"},
        {"scrolls back to the top", [](SmallPage &page) { page.list->verticalScrollBar()->setValue(0); },
         "went from"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SmallPage page;
        const ::testing::AssertionResult kept = keepsPlace(
            {.field = page.search, .typed = QStringLiteral("acme"), .reload = [&] { c.reload(page); },
             .scrolled = {{page.list}}});
        if (!*c.told) {
            EXPECT_TRUE(kept);
        } else {
            EXPECT_FALSE(kept);
            EXPECT_NE(std::string(kept.message()).find(c.told), std::string::npos) << kept.message();
        }
    }
}

// An area with nothing to scroll cannot pass by having no rows.
TEST(KeepsPlaceTest, AScrollAreaWithNothingToScrollFails)
{
    SmallPage page;
    page.list->widget()->setFixedHeight(10);
    const ::testing::AssertionResult kept =
        keepsPlace({.field = page.search, .typed = QStringLiteral("a"), .reload = [] {}, .scrolled = {{page.list}}});
    EXPECT_FALSE(kept);
    EXPECT_NE(std::string(kept.message()).find("nothing to scroll"), std::string::npos) << kept.message();
}

// A page with nothing to type into is checked by its scroll areas alone.
TEST(KeepsPlaceTest, WithoutAFieldOnlyTheScrollIsChecked)
{
    SmallPage page;
    EXPECT_TRUE(keepsPlace({.reload = [] {}, .scrolled = {{page.list}}}));
    const ::testing::AssertionResult kept =
        keepsPlace({.reload = [&] { page.list->verticalScrollBar()->setValue(0); }, .scrolled = {{page.list}}});
    EXPECT_FALSE(kept);
    EXPECT_NE(std::string(kept.message()).find("went from"), std::string::npos) << kept.message();
}
