// Rows kept by key across reloads, and a label cut over a number of lines.
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/keyed_row_sync.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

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

// The form of a page that says at each sync what keeps a row: a row whose
// record the page calls the same stays and follows it; any other is made
// again, and the rows come after what stands before them.
TEST(KeyedRowsTest, ASyncKeepsTheRowsThePageCallsTheSame)
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    column->addWidget(new QLabel(u"heading"_s));
    KeyedRowSync<Item, QLineEdit> rows(column, 1);
    int made = 0;
    QStringList followed;
    const auto sync = [&](const QList<Item> &records) {
        rows.sync(
            records, [](const Item &item) { return item.id; },
            // Same when the first letter matches: the rest is the row's own state.
            [](const Item &was, const Item &now) { return was.text.left(1) == now.text.left(1); },
            [&](const Item &item) {
                ++made;
                return new QLineEdit(item.text);
            },
            [&](QLineEdit *row, const Item &item) { followed.append(row->text() + u">"_s + item.text); });
    };
    sync({{1, u"a"_s}, {2, u"b"_s}});
    page.show();
    QLineEdit *second = rows.rows().at(1);
    sync({{2, u"b2"_s}, {1, u"x"_s}, {3, u"c"_s}});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.rows().at(0), second);
    EXPECT_EQ(followed, QStringList{u"b>b2"_s});
    EXPECT_EQ(shownTexts(column), (QStringList{u"b"_s, u"x"_s, u"c"_s}));
    EXPECT_EQ(made, 4);
    EXPECT_TRUE(qobject_cast<QLabel *>(column->itemAt(0)->widget())) << "what stands before the rows stays first";
    EXPECT_TRUE(rows.rows().at(2)->isVisible());
    rows.clear();
    EXPECT_EQ(rows.size(), 0);
    EXPECT_EQ(column->count(), 1);
}

// A reload that gives the same records keeps the list where it was read.
TEST(KeyedRowsTest, AReloadKeepsTheScrollPosition)
{
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    scroll.resize(200, 200);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    KeyedRows<int, Item> rows(column, [](const Item &item) { return item.id; }, [](const Item &item) {
        auto *label = new QLabel(item.text);
        label->setFixedHeight(60);
        return label;
    });
    QList<Item> records;
    for (int i = 0; i < 30; ++i)
        records.append({i, QString::number(i)});
    rows.update(records);
    scroll.setWidget(content);
    scroll.show();
    QApplication::processEvents();
    scroll.verticalScrollBar()->setValue(700);
    rows.update(records);
    QApplication::processEvents();
    EXPECT_EQ(scroll.verticalScrollBar()->value(), 700);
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
