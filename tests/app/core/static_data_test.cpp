/*
 * Checks two fixed string lists by position, and the drawing of SVG assets into images and labels.
 * The drawing tests share a fixture that writes one small picture into a temporary folder, points
 * the process-wide asset root there and puts the former root back afterwards, so expected sizes
 * and pixels follow from the picture written in its setup.
 */
#include "app/core/static_data.h"
#include "app/core/svg_gen_image.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

TEST(StaticDataTest, IndustriesInOrderWithTheirDuplicates)
{
    // Positions are compared because the lists repeat entries: "Online media" stands at 20 and at
    // 123, so sorting the list or dropping repeats would shift what follows.
    const QStringList &industries = StaticData::industries();
    ASSERT_EQ(industries.size(), 143);
    EXPECT_EQ(industries.first(), u"Accounting");
    EXPECT_EQ(industries.last(), u"Research");
    EXPECT_EQ(industries.at(20), u"Online media");
    EXPECT_EQ(industries.at(123), u"Online media");
    EXPECT_EQ(industries.at(80), u"Textiles");
    EXPECT_EQ(industries.at(106), u"Textiles");
    EXPECT_EQ(industries.at(101), u"Mattresses, hybrid mattresses, pillow, duvet (sleep technology)");
}

TEST(StaticDataTest, RolesInOrderWithTheirDuplicates)
{
    const QStringList &roles = StaticData::roles();
    ASSERT_EQ(roles.size(), 52);
    EXPECT_EQ(roles.first(), u"Owner");
    EXPECT_EQ(roles.last(), u"Staff");
    EXPECT_EQ(roles.at(20), u"Consultant");
    EXPECT_EQ(roles.at(50), u"Consultant");
}

class SvgGenImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath(u"assets/svg"_s);
        QFile file(m_root.filePath(u"assets/svg/drag.svg"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 20 x 10, left half black, right half transparent.
        file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
                   R"(<rect x="0" y="0" width="10" height="10" fill="#000000"/></svg>)");
        file.close();
        // Must be read before the root is replaced, since TearDown has no other copy to restore.
        m_savedRoot = SvgGenImage::assetRoot();
        SvgGenImage::setAssetRoot(m_root.path());
    }
    void TearDown() override { SvgGenImage::setAssetRoot(m_savedRoot); }

private:
    QTemporaryDir m_root;
    QString m_savedRoot;
};

TEST_F(SvgGenImageTest, DrawsAtItsOwnSizeAndColours)
{
    EXPECT_EQ(SvgAssets::drag.path(), u"assets/svg/drag.svg");
    const QImage image = SvgAssets::drag.image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(image.pixelColor(2, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(17, 5).alpha(), 0);

    QLabel *view = SvgAssets::drag.svg();
    EXPECT_EQ(view->size(), QSize(20, 10));
    delete view;
}

TEST_F(SvgGenImageTest, ScalesAndTints)
{
    // With the height alone given, the width follows the picture's 20:10 shape, so 20 high becomes
    // 40 wide.
    const QImage byHeight = SvgAssets::drag.image({.height = 20});
    EXPECT_EQ(byHeight.size(), QSize(40, 20));

    // The scale is the smaller of 16/20 and 16/10, so the picture becomes 16 x 8 and fills rows 4
    // to 11 of the box. Row 8 lies inside it and row 1 above it.
    const QImage box = SvgAssets::drag.image({.color = QColor(Qt::red), .height = 16, .width = 16});
    EXPECT_EQ(box.size(), QSize(16, 16));
    EXPECT_EQ(box.pixelColor(2, 8), QColor(Qt::red)); // drawn part tinted
    EXPECT_EQ(box.pixelColor(13, 8).alpha(), 0);       // transparent part stays so
    EXPECT_EQ(box.pixelColor(8, 1).alpha(), 0);        // fitted, centred: rows above the picture are empty
}

TEST_F(SvgGenImageTest, MissingAssetGivesAnEmptyPicture)
{
    // The fixture writes drag.svg alone, so this asset has no file under the root.
    EXPECT_TRUE(SvgAssets::flowChart.image().isNull());
}

} // namespace
