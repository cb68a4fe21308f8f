// Every tip shows outside text as typed, wherever Qt takes it from; a tip its
// page built as markup and marked so keeps its markup.
#include "platform/text/plain_labels.h"
#include "platform/text/plain_tool_tip.h"
#include "tests/support/shown_text.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using test_support::shownMnemonicText;
using test_support::shownToolTip;

namespace {

// Bold, an entity, a shortcut mark and an image from the disk.
const QString kTyped = u"<b>Mk</b> & R&D <img src=x>"_s;

TEST(PlainTipsTest, AWidgetsTabsAndAPagesOwnTipShowTheTextAsTyped)
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *button = new QPushButton(u"Go"_s, &page);
    button->setToolTip(kTyped);
    auto *tabs = new QTabBar(&page);
    tabs->addTab(u"One"_s);
    tabs->setTabToolTip(0, kTyped);
    layout->addWidget(button);
    layout->addWidget(tabs);
    page.show();

    EXPECT_EQ(shownToolTip(button, {2, 2}), kTyped);
    EXPECT_EQ(shownToolTip(tabs, tabs->tabRect(0).center()), kTyped);
    // A line break and runs of spaces stay as typed too.
    button->setToolTip(u"<i>a</i>  b\nc"_s);
    EXPECT_EQ(shownToolTip(button, {2, 2}), u"<i>a</i>  b\nc"_s);

    platform::showPlainToolTip(button->mapToGlobal(QPoint(2, 2)), kTyped, button);
    ASSERT_TRUE(QToolTip::isVisible());
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    EXPECT_EQ(shown.toPlainText(), kTyped);
    // A text that Qt would not take for markup is handed over as it is.
    EXPECT_EQ(platform::plainToolTip(u"Acme & Sons"_s), u"Acme & Sons"_s);
}

TEST(PlainTipsTest, ItemViewCellsAndHeadersShowTheirToolTipRoleAsTyped)
{
    QStandardItemModel model(1, 1);
    auto *cell = new QStandardItem(u"Tundra"_s);
    cell->setToolTip(kTyped);
    model.setItem(0, 0, cell);
    model.setHeaderData(0, Qt::Horizontal, kTyped, Qt::ToolTipRole);
    QTableView view;
    view.setModel(&model);
    view.resize(300, 200);
    view.show();

    const QModelIndex index = model.index(0, 0);
    EXPECT_EQ(shownToolTip(view.viewport(), view.visualRect(index).center()), kTyped);
    QHeaderView *header = view.horizontalHeader();
    EXPECT_EQ(shownToolTip(header->viewport(), QPoint(header->sectionViewportPosition(0) + 5, 5)), kTyped);
}

TEST(PlainTipsTest, ARichTipSetThroughItsMarkedPathDrawsMarkup)
{
    QWidget page;
    auto *button = new QPushButton(u"Go"_s, &page);
    page.show();
    platform::setRichToolTip(button, u"<b>%1</b> leads"_s.arg(kTyped.toHtmlEscaped()));
    EXPECT_EQ(shownToolTip(button, {2, 2}), kTyped + u" leads"_s);
    // Qt drew the markup: the bold tag is gone, the escaped value is shown.
    EXPECT_TRUE(QToolTip::text().startsWith(u"<b>"_s));

    // A plain tip set afterwards is plain again.
    button->setToolTip(u"<b>x</b>"_s);
    EXPECT_EQ(shownToolTip(button, {2, 2}), u"<b>x</b>"_s);
}

// The kit's entry points for outside text on a menu entry or a button keep
// every "&": nothing turns into a shortcut letter.
TEST(PlainTipsTest, MenuEntriesAndButtonsShowTheTextAsTyped)
{
    QMenu menu;
    bool chosen = false;
    const QList<QAction *> entries{
        platform::addMenuEntry(&menu, kTyped),
        platform::addMenuEntry(&menu, kTyped, &menu, [&] { chosen = true; }),
        platform::addMenuEntry(&menu, QIcon(), kTyped, &menu, [] {}),
    };
    for (QAction *entry : entries) {
        EXPECT_EQ(shownMnemonicText(entry->text()), kTyped);
        EXPECT_TRUE(QKeySequence::mnemonic(entry->text()).isEmpty());
    }
    entries.at(1)->trigger();
    EXPECT_TRUE(chosen);

    std::unique_ptr<QPushButton> button(platform::plainButton(kTyped));
    EXPECT_EQ(shownMnemonicText(button->text()), kTyped);
    platform::setPlainButtonText(button.get(), u"Tom & Jerry"_s);
    EXPECT_EQ(shownMnemonicText(button->text()), u"Tom & Jerry"_s);
}

} // namespace
