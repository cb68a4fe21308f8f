/*
 * Checks the text styles, the screen scale they are sized with, and the labels built from them.
 * The scale is shared by the process, so tests that change it do so through a guard that puts it
 * back. Catalogue styles take the scale at their first use and keep it, while builder labels here
 * are sized with the scale in force when they are made. The last test covers how a label breaks,
 * cuts and measures its lines.
 */
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widget_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Holds a replacement screen scale for one scope, so a changed factor doesn't leak into later
// tests, even when an ASSERT leaves early.
class ScaleGuard
{
public:
    // The member is initialised before the body runs, so it saves the old scale, not the new one.
    explicit ScaleGuard(const ScreenScale &scale) : m_previous(ScreenScale::current()) { ScreenScale::setCurrent(scale); }
    ~ScaleGuard() { ScreenScale::setCurrent(m_previous); }

private:
    ScreenScale m_previous;
};

TEST(TextStyles, CatalogueStylesAreBuiltOnceAndShared)
{
    const TextStyle &first = AppTextStyle::text16StyleW600();
    EXPECT_EQ(first.weight(), QFont::DemiBold);
    EXPECT_EQ(first.color.rgba(), 0xFF2A2A2Au);
    EXPECT_FALSE(first.hasFamily());
    // Compares addresses, not contents: both calls must return the same object.
    EXPECT_EQ(&first, &AppTextStyle::text16StyleW600());

    // A style already used keeps the size of its first use.
    const double before = first.size;
    // With a text factor of 2, the 24 style comes out at 48. This relies on nothing in the same
    // process having used that style earlier, since its size would already be fixed.
    ScaleGuard doubled(ScreenScale{2, 2, 2, 2});
    EXPECT_EQ(AppTextStyle::text16StyleW600().size, before);
    // One first used now takes the text factor in force.
    EXPECT_DOUBLE_EQ(AppTextStyle::text24StyleW500().size, 48.0);
    EXPECT_EQ(AppTextStyle::text24StyleW500().font.pixelSize(), 48);
}

TEST(TextStyles, SecondaryStylesNamePoppins)
{
    const TextStyle &style = AppTextStyle::text14SecondaryStyleW500();
    EXPECT_TRUE(style.hasFamily());
    EXPECT_EQ(style.font.families(), QStringList{QStringLiteral("Poppins")});
    EXPECT_EQ(style.weight(), QFont::Medium);
    EXPECT_EQ(style.color.rgba(), 0xFF2A2A2Au);
}

TEST(TextStyles, ScreenScaleForAWindow)
{
    // The width ratio is 720 / 360 = 2 and the height ratio 724 / 724 = 1; radius takes the
    // smaller, as text does.
    const ScreenScale wide = ScreenScale::forWindow(QSizeF(720, 724));
    EXPECT_DOUBLE_EQ(wide.width, 2.0);
    EXPECT_DOUBLE_EQ(wide.height, 1.0);
    EXPECT_DOUBLE_EQ(wide.radius, 1.0);
    // Text takes the smaller ratio: a desktop window of 1280 x 720 draws text
    // at about its design size, not 3.5 times it.
    EXPECT_DOUBLE_EQ(wide.text, 1.0);
    const ScreenScale desktop = ScreenScale::forWindow(QSizeF(1280, 720));
    EXPECT_NEAR(desktop.text, 720.0 / 724.0, 1e-9);
    EXPECT_NEAR(desktop.width, 1280.0 / 360.0, 1e-9);
    // A phone-sized window keeps its width ratio for text.
    EXPECT_NEAR(ScreenScale::forWindow(QSizeF(390, 844)).text, 390.0 / 360.0, 1e-9);
    // Heights count at least 700 pixels.
    EXPECT_DOUBLE_EQ(ScreenScale::forWindow(QSizeF(360, 362)).height, 700.0 / 724.0);
    // A default QSizeF is invalid, with both sides at -1, and gives a factor of 1 instead of a
    // negative one.
    EXPECT_DOUBLE_EQ(ScreenScale::forWindow(QSizeF()).width, 1.0);
}

TEST(TextBuilders, DefaultColoursWeightsAndFamilies)
{
    // Only the text factor differs from 1, so a size of 14 becomes 21 and the default 12 becomes
    // 18.
    ScaleGuard scale(ScreenScale{1, 1, 1, 1.5});
    // The builders get no parent widget here, so the unique_ptr owns the label and deletes it.
    std::unique_ptr<StyledText> semibold(WidgetTextX::textSemibold(QStringLiteral("Name"), 14));
    EXPECT_EQ(semibold->textStyle().color.rgba(), 0xFF2A2A2Au);
    EXPECT_EQ(semibold->textStyle().weight(), QFont::DemiBold);
    EXPECT_DOUBLE_EQ(semibold->textStyle().size, 21.0);

    std::unique_ptr<StyledText> bold(WidgetTextX::textBoldLocal(QStringLiteral("Name"), 14));
    // The bold builder's default colour is darker than the semibold one's.
    EXPECT_EQ(bold->textStyle().color.rgba(), 0xFF1B1B1Bu);
    EXPECT_EQ(bold->textStyle().weight(), QFont::Bold);

    std::unique_ptr<StyledText> regular(WidgetTextX::textRegular(QStringLiteral("x"), QColor(0x67, 0x74, 0x89)));
    EXPECT_DOUBLE_EQ(regular->textStyle().size, 18.0); // 12 by default
    EXPECT_TRUE(regular->alignment() & Qt::AlignLeading);

    std::unique_ptr<StyledText> secondary(WidgetTextX::textSemiboldLocalSecondary(QStringLiteral("x"), QColor(Qt::red), 16));
    EXPECT_EQ(secondary->textStyle().font.families(), QStringList{QStringLiteral("Poppins")});
    EXPECT_EQ(secondary->textStyle().weight(), QFont::DemiBold);
    EXPECT_EQ(secondary->textStyle().color, QColor(Qt::red));
    // The colour has to reach the palette as well as the style.
    EXPECT_EQ(secondary->palette().color(QPalette::WindowText), QColor(Qt::red));

    std::unique_ptr<StyledText> medium(WidgetTextX::textMediumLocalSecondary(QStringLiteral("x"), {.textAlign = Qt::AlignRight}));
    EXPECT_EQ(medium->textStyle().color.rgba(), 0xFF2A2A2Au);
    EXPECT_TRUE(medium->alignment() & Qt::AlignRight);
}

TEST(TextBuilders, LineLimitAndEllipsis)
{
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    std::unique_ptr<StyledText> label(
        WidgetTextX::textRegular(text, QColor(Qt::black), {.maxLines = 1, .overflow = TextOverflow::Ellipsis}));
    // Measured with the label's own font, so the width holds about three of the twelve words
    // whichever font is installed.
    const int width = QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("one two three"));
    const QStringList shown = label->displayedLines(width);
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().endsWith(QChar(0x2026))) << shown.first().toStdString();
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("one")));

    // Clip still cuts the text at the line limit but adds no ellipsis character.
    label->setOverflow(TextOverflow::Clip);
    EXPECT_FALSE(label->displayedLines(width).first().endsWith(QChar(0x2026)));

    // No value lifts the line limit, so the whole text wraps.
    label->setMaxLines(std::nullopt);
    EXPECT_GT(label->displayedLines(width).size(), 3);
    // Blanks are removed from both sides because those at line breaks are dropped; what remains
    // proves that no word is lost or repeated.
    EXPECT_EQ(label->displayedLines(width).join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    for (const QString &line : label->displayedLines(width)) // no blank kept where a line breaks
        EXPECT_FALSE(line.endsWith(QLatin1Char(' '))) << line.toStdString();
    // The height must agree with the line count: more than three lines need more than three line
    // spacings.
    EXPECT_GT(label->heightForWidth(width), QFontMetrics(label->font()).lineSpacing() * 3);
}

} // namespace
