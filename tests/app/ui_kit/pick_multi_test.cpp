/*
 * Drives the multi-select picker with a fake sheet in place of a real dialog. Each picker test
 * installs a sheet, runs the coroutine to its end through runTask, then looks at the bound value.
 * That value is a comma-separated string, which is split for the preselection and rewritten only
 * when a choice is made and the context widget still exists.
 */
#include "app/ui_kit/pick_multi.h"
#include "tests/support/task_runner.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PickMultiTest : public ::testing::Test
{
protected:
    // Removes the installed sheet while the fixture is alive, since the one from installSheet
    // captures this.
    void TearDown() override { setMultiSelectSheet({}); }

    // A sheet that records what it was asked and answers `answer`.
    void installSheet(std::optional<QStringList> answer)
    {
        // The captures live in the closure, not in the coroutine frame, so the callable must
        // outlive the task it returns.
        setMultiSelectSheet([this, answer](QWidget *, MultiSelectRequest request) -> QCoro::Task<std::optional<QStringList>> {
            asked = request;
            co_return answer;
        });
    }

    // Stays empty until the sheet is called, which tells "never asked" apart from an empty
    // request.
    std::optional<MultiSelectRequest> asked;
};

TEST_F(PickMultiTest, PreselectsTheNonBlankPiecesAndWritesTheChoice)
{
    installSheet(QStringList{QStringLiteral("b"), QStringLiteral("c")});
    platform::Rx<QString> value(QStringLiteral("a,, b,  ,b"));
    QWidget context;
    runTask(pickMulti(&context, QStringLiteral("Tags"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, value));

    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->title, QStringLiteral("Tags"));
    // The string splits at commas into "a", "", " b", "  " and "b". Blank pieces are dropped but
    // the rest are not trimmed, so " b" and "b" are separate entries.
    EXPECT_EQ(asked->preselected, (QSet<QString>{QStringLiteral("a"), QStringLiteral(" b"), QStringLiteral("b")}));
    EXPECT_EQ(value.value(), QStringLiteral("b,c"));
}

TEST_F(PickMultiTest, DismissedSheetLeavesTheValue)
{
    // No value means dismissed, which is different from an empty list of choices.
    installSheet(std::nullopt);
    platform::Rx<QString> value(QStringLiteral("a"));
    QWidget context;
    runTask(pickMulti(&context, QStringLiteral("Tags"), {QStringLiteral("a")}, value));
    EXPECT_EQ(value.value(), QStringLiteral("a"));
}

TEST_F(PickMultiTest, ClosedContextDropsTheChoice)
{
    auto context = std::make_unique<QWidget>();
    setMultiSelectSheet([&context](QWidget *, MultiSelectRequest) -> QCoro::Task<std::optional<QStringList>> {
        // Destroys the widget while pickMulti is waiting for the answer, as if the window had
        // closed under the sheet. The choice "x" that follows must not be written.
        context.reset();
        co_return QStringList{QStringLiteral("x")};
    });
    platform::Rx<QString> value(QStringLiteral("a"));
    runTask(pickMulti(context.get(), QStringLiteral("Tags"), {QStringLiteral("x")}, value));
    EXPECT_EQ(value.value(), QStringLiteral("a"));
}

TEST_F(PickMultiTest, SearchIgnoresCaseAndKeepsOrder)
{
    const QStringList options{QStringLiteral("New York"), QStringLiteral("newark"), QStringLiteral("Boston")};
    EXPECT_EQ(pickMultiSearch(options, QStringLiteral("NEW")), (QStringList{QStringLiteral("New York"), QStringLiteral("newark")}));
    // An empty query filters nothing out.
    EXPECT_EQ(pickMultiSearch(options, QString()), options);
    EXPECT_TRUE(pickMultiSearch(options, QStringLiteral("zz")).isEmpty());
}

} // namespace
