// The square-corner check finds the boxes Qt draws square although their
// style sheet rounds them, and only those.
#include "tests/support/square_pills.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct SheetCase
{
    const char *what;
    QString parentSheet;
    QString ownSheet;
    QSize size;
    bool checked = false;
    int foundRadius = 0; // 0: nothing listed
};

class SquarePillsTest : public ::testing::TestWithParam<SheetCase>
{};

TEST_P(SquarePillsTest, ListsTheBoxesQtSquares)
{
    const SheetCase &c = GetParam();
    QWidget card;
    card.setObjectName(u"card"_s);
    card.setStyleSheet(c.parentSheet);
    // Even its short side of 200 is far above twice the largest radius below, so the card itself
    // stays off the list, even when a row's parent sheet rounds it.
    card.resize(300, 200);
    auto *chip = new QPushButton(u"New"_s, &card);
    chip->setObjectName(u"chip"_s);
    // setChecked() does nothing on a button that isn't checkable, so this has to come first or the
    // row that expects :checked to match would fail.
    chip->setCheckable(true);
    chip->setChecked(c.checked);
    chip->setStyleSheet(c.ownSheet);
    chip->setGeometry(QRect(QPoint(10, 10), c.size));

    const QList<SquarePill> found = squarePills(card);
    if (c.foundRadius == 0) {
        EXPECT_TRUE(found.isEmpty()) << c.what << ": " << found.value(0).describe().toStdString();
        return;
    }
    // Stops here when the count is wrong, because the lines below index the first entry.
    ASSERT_EQ(found.size(), 1) << c.what;
    EXPECT_EQ(found[0].className, u"QPushButton"_s);
    EXPECT_EQ(found[0].objectName, u"chip"_s);
    EXPECT_EQ(found[0].namedAncestor, u"card"_s);
    // The full widget size is expected, even where a margin shrinks the box that is drawn.
    EXPECT_EQ(found[0].size, c.size);
    EXPECT_EQ(found[0].radius, c.foundRadius) << c.what;
}

const QString pill = u"background:#E3F2FD; border-radius:14px;"_s;

// Two neighbouring corners need their radii to fit along the side they share. With 14px all round
// that is 28: 80x24 is listed for its height, 20x40 for its width, and 80x28 just fits. A 4px
// margin leaves 28 - 8 = 20 of the height, less than the 24 that 12px corners need. With only the
// top corners rounded the height needs 8 + 0, so 10 passes and 7 is listed. Where two rules
// compete, the winning radius decides: 6px needs 12 and fits in 24, 14px needs 28 and doesn't.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SquarePillsTest,
    ::testing::Values(
        SheetCase{"own sheet, lower than twice the radius", {}, pill, {80, 24}, false, 14},
        SheetCase{"own sheet, tall enough", {}, pill, {80, 28}, false, 0},
        SheetCase{"narrower than twice the radius", {}, pill, {20, 40}, false, 14},
        SheetCase{"a parent's rule naming it", u"QPushButton#chip{background:white;border:1px solid #CCC;border-radius:16px;}"_s,
                  {}, {80, 24}, false, 16},
        SheetCase{"a parent's rule naming another", u"#other{background:white;border-radius:16px;}"_s, {}, {80, 24}, false, 0},
        SheetCase{"a parent's bare sheet, painted over by the child", pill, {}, {80, 24}, false, 0},
        SheetCase{"a radius with nothing painted", {}, u"border:none;border-radius:14px;"_s, {80, 24}, false, 0},
        SheetCase{"a part of the box only", {}, u"QPushButton::menu-indicator{background:red;border-radius:14px;}"_s,
                  {80, 24}, false, 0},
        SheetCase{"a state the box is not in", {}, u"QPushButton:checked{background:red;border-radius:14px;}"_s,
                  {80, 24}, false, 0},
        SheetCase{"a state the box is in", {}, u"QPushButton:checked{background:red;border-radius:14px;}"_s,
                  {80, 24}, true, 14},
        SheetCase{"margins take from the box", {}, u"margin:4px; background:red; border-radius:12px;"_s, {80, 28}, false, 12},
        SheetCase{"its own sheet wins over the parent's", u"#chip{background:red;border-radius:14px;}"_s,
                  u"border-radius:6px;"_s, {80, 24}, false, 0},
        SheetCase{"the nearer of the two rules wins", u"#chip{background:red;border-radius:6px;}"_s,
                  u"QPushButton{border-radius:14px;}"_s, {80, 24}, false, 14},
        SheetCase{"top corners only, low enough", {}, u"background:red;border-top-left-radius:8px;border-top-right-radius:8px;"_s,
                  {80, 10}, false, 0},
        SheetCase{"top corners only, too low", {}, u"background:red;border-top-left-radius:8px;border-top-right-radius:8px;"_s,
                  {80, 7}, false, 8}));

TEST(SquarePills, SkipsWhatIsHidden)
{
    QWidget card;
    card.resize(200, 100);
    auto *chip = new QLabel(u"New"_s, &card);
    chip->setStyleSheet(pill);
    chip->setGeometry(0, 0, 80, 20);
    chip->hide();
    EXPECT_TRUE(squarePills(card).isEmpty());
    // The card is never shown, so the chip's isVisible() is still false after this. The check has
    // to go by the chip's own hidden state, or it would find nothing here.
    chip->show();
    EXPECT_EQ(squarePills(card).size(), 1);
}

TEST(SquarePills, ReportAppendsEachPictureWithItsTest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"pills.txt"_s);
    qputenv("RIVEVAD_PILL_REPORT", path.toUtf8());
    QWidget card;
    card.resize(200, 100);
    auto *chip = new QLabel(u"New"_s, &card);
    chip->setObjectName(u"badge"_s);
    chip->setStyleSheet(pill);
    chip->setGeometry(0, 0, 80, 20);
    reportSquarePills(card, u"one.png"_s);
    reportSquarePills(card, u"two.png"_s);
    // Unset before the assertions, so a failing one can't leave the variable set for later tests.
    // The third call then has to write nothing, which the count of two lines below confirms.
    qunsetenv("RIVEVAD_PILL_REPORT");
    reportSquarePills(card, u"three.png"_s);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"tests/support/square_pills_test.cpp\tQLabel#badge\t"_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(u"80x20\tradius 14px\tone.png\tSquarePills.ReportAppendsEachPictureWithItsTest"_s))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(u"two.png"_s));
}

} // namespace
