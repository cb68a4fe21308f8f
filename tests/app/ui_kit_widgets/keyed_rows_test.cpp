// Rows kept by key across reloads, a column refilled under the reader's
// place, and a label cut over a number of lines.
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct Item {
    int id = 0;
    QString text;
    bool operator==(const Item &) const = default;
};

QStringList shownTexts(const QVBoxLayout *column)
{
    QStringList out;
    for (int i = 0; i < column->count(); ++i)
        if (auto *edit = qobject_cast<QLineEdit *>(column->itemAt(i)->widget()))
            out.append(edit->text());
    return out;
}

} // namespace

// Unchanged rows stay (with the caret and focus of the one typed in), a
// changed one is refreshed in place or made again, new ones come, gone ones
// go, all in the records' order; a repeated key gets rows of its own.
TEST(KeyedRowsTest, UnchangedRowsStayInTheNewOrder)
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    column->addStretch(1);
    int made = 0;
    KeyedRows<int, Item> rows(column, [](const Item &item) { return item.id; }, [&](const Item &item) {
        ++made;
        return new QLineEdit(item.text);
    });
    rows.update({{1, u"a"_s}, {2, u"b"_s}, {3, u"c"_s}});
    page.show();
    auto *second = qobject_cast<QLineEdit *>(rows.row(2));
    ASSERT_TRUE(second);
    second->setFocus();
    second->setCursorPosition(0);
    QApplication::processEvents();
    EXPECT_EQ(made, 3);

    const struct {
        const char *what;
        QList<Item> records;
        QStringList shown;
        int madeAfter;
    } cases[] = {
        {"the same list again", {{1, u"a"_s}, {2, u"b"_s}, {3, u"c"_s}}, {u"a"_s, u"b"_s, u"c"_s}, 3},
        {"a new order, one gone, one new", {{3, u"c"_s}, {2, u"b"_s}, {4, u"d"_s}}, {u"c"_s, u"b"_s, u"d"_s}, 4},
        {"a changed record is made again", {{3, u"C"_s}, {2, u"b"_s}, {4, u"d"_s}}, {u"C"_s, u"b"_s, u"d"_s}, 5},
        {"a key twice", {{2, u"b"_s}, {2, u"b"_s}}, {u"b"_s, u"b"_s}, 6},
    };
    for (const auto &c : cases) {
        rows.update(c.records);
        QApplication::processEvents();
        EXPECT_EQ(shownTexts(column), c.shown) << c.what;
        EXPECT_EQ(made, c.madeAfter) << c.what;
        EXPECT_EQ(rows.row(2), second) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), second) << c.what;
        EXPECT_EQ(second->cursorPosition(), 0) << c.what;
        EXPECT_TRUE(column->itemAt(column->count() - 1)->spacerItem()) << "what stands after the rows stays: " << c.what;
    }

    // A page that says how brings a changed row up to date in place.
    rows.setRefresh([](QWidget *row, const Item &, const Item &now) {
        static_cast<QLineEdit *>(row)->setText(now.text);
        return true;
    });
    rows.update({{2, u"B"_s}});
    EXPECT_EQ(rows.row(2), second);
    EXPECT_EQ(second->text(), u"B"_s);
    EXPECT_EQ(made, 6);
}

namespace {

// A scrolled column of 60-pixel rows, shown and laid out.
struct ScrolledColumn
{
    ScrolledColumn()
    {
        scroll.setWidgetResizable(true);
        scroll.resize(200, 200);
        auto *content = new QWidget;
        column = new QVBoxLayout(content);
        column->setSpacing(0);
        scroll.setWidget(content);
        scroll.show();
    }
    QWidget *row(const QString &text) const
    {
        auto *label = new QLabel(text);
        label->setFixedHeight(60);
        return label;
    }
    void fill(int count) const
    {
        for (int i = 0; i < count; ++i)
            column->addWidget(row(QString::number(i)));
    }
    QScrollBar *bar() const { return scroll.verticalScrollBar(); }
    static void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QScrollArea scroll;
    QVBoxLayout *column = nullptr;
};

} // namespace

// A load that empties a list shows its placeholder until the answer comes:
// the column is laid out short, and the bar falls back to the top. The
// kit's refill of a placeholder holds the place until the rows are back.
// Rows come back shown as they are added, the bar at its place whether the
// rows are as many, more, or fewer (then it stops at the column's new end).
TEST(ColumnRefillTest, ARefillKeepsTheReadersPlace)
{
    const auto placeholder = [](ScrolledColumn &page) {
        auto *spinner = new QLabel(u"loading"_s);
        spinner->setFixedHeight(60);
        page.column->addWidget(spinner);
    };
    {
        ScrolledColumn page;
        page.fill(30);
        page.settle();
        page.bar()->setValue(700);
        clearLayoutLater(page.column);
        placeholder(page);
        page.settle();
        clearLayoutLater(page.column);
        page.fill(30);
        page.settle();
        EXPECT_EQ(page.bar()->value(), 0) << "the fault the refill mends";
    }
    const struct {
        const char *what;
        int rows;
        int kept; // -1: the column's new end
    } cases[] = {{"the same rows", 30, 700}, {"a row more", 31, 700}, {"fewer rows than the place", 8, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScrolledColumn page;
        page.fill(30);
        page.settle();
        page.bar()->setValue(700);
        {
            const ColumnRefill refill(page.column, ColumnRefill::Placeholder);
            placeholder(page);
        }
        page.settle();
        {
            const ColumnRefill refill(page.column);
            page.fill(c.rows);
        }
        for (int i = 0; i < page.column->count(); ++i)
            EXPECT_TRUE(page.column->itemAt(i)->widget()->isVisible()) << "row " << i << " shows as it is added";
        page.settle();
        EXPECT_EQ(page.bar()->value(), c.kept < 0 ? page.bar()->maximum() : c.kept);
        EXPECT_EQ(page.column->count(), c.rows);
    }
}

// A refill that takes away the row with the focus moves the focus on, and a
// scroll area scrolls to the widget that takes it: the hold puts the place
// back. Once the user moves the bar, the bar is theirs.
TEST(ColumnRefillTest, TheFocusMovingOnDoesNotScrollTheColumnAndTheUserHasTheLastWord)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "not held");
        ScrolledColumn page;
        auto *edit = new QPushButton(u"Edit"_s);
        page.column->addWidget(edit);
        page.fill(20);
        page.column->addWidget(new QLineEdit); // the next to take the focus, far below
        page.settle();
        page.scroll.activateWindow();
        edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
        {
            std::optional<ScrollHold> hold;
            if (held)
                hold.emplace(page.column->parentWidget());
            edit->hide(); // the section with the focus goes
        }
        page.settle();
        if (!held) {
            EXPECT_GT(page.bar()->value(), 0) << "the fault the hold mends";
            continue;
        }
        EXPECT_EQ(page.bar()->value(), 0);

        page.bar()->setValue(300);
        {
            const ColumnRefill refill(page.column);
            page.fill(40);
        }
        page.bar()->triggerAction(QAbstractSlider::SliderToMinimum);
        page.settle();
        EXPECT_EQ(page.bar()->value(), 0) << "the user's move is kept";
    }
}

// Rows kept by key: a reload keeps the list where it was read, and a changed
// record's new row shows at once, so the column keeps its range.
TEST(KeyedRowsTest, AReloadKeepsTheScrollPosition)
{
    ScrolledColumn page;
    KeyedRows<int, Item> rows(page.column, [](const Item &item) { return item.id; },
                              [&](const Item &item) { return page.row(item.text); });
    QList<Item> records;
    for (int i = 0; i < 30; ++i)
        records.append({i, QString::number(i)});
    rows.update(records);
    page.settle();
    page.bar()->setValue(700);
    rows.update(records);
    page.settle();
    EXPECT_EQ(page.bar()->value(), 700);
    for (Item &record : records)
        record.text += u"!"_s;
    rows.update(records);
    EXPECT_TRUE(rows.row(29)->isVisible());
    page.settle();
    EXPECT_EQ(page.bar()->value(), 700);
    EXPECT_EQ(qobject_cast<QLabel *>(rows.row(12))->text(), u"12!"_s);
}

// Over more lines than it may use the text ends in "…" on its last line, and
// shows whole in its tip; a text that fits its lines is drawn as it is.
TEST(ElidedLabelTest, SomeLinesThenAnEllipsis)
{
    QWidget page;
    auto *label = new ElidedLabel(u"one two three four five six seven eight nine ten eleven twelve"_s, &page);
    label->setMaxLines(2);
    const int width = label->fontMetrics().horizontalAdvance(u"one two three four"_s) + 4;
    label->setFixedWidth(width);
    label->setFixedHeight(label->heightForWidth(width));
    page.show();
    QApplication::processEvents();
    const QStringList lines = label->shownText().split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(1).endsWith(QChar(0x2026)));
    EXPECT_TRUE(label->isCut());
    EXPECT_EQ(label->toolTip(), label->text());
    EXPECT_EQ(label->heightForWidth(width), 2 * label->fontMetrics().lineSpacing());

    label->setText(u"one two"_s);
    QApplication::processEvents();
    EXPECT_EQ(label->shownText(), u"one two"_s);
    EXPECT_FALSE(label->isCut());
    EXPECT_EQ(label->heightForWidth(width), label->fontMetrics().lineSpacing());
}
