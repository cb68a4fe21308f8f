/*
 * Turns a string and a few look options into a StyledText label. The public builders differ only
 * in the values they put into a Build, filling gaps in TextArgs with their own defaults; make then
 * picks the font source, builds the style and sets alignment, line limit and overflow. No state is
 * kept between calls.
 */
#include "app/ui_kit/widget_text.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"

namespace {
enum class Family { Theme, Secondary };

// The builders fill this by position, so the order of the fields matters: a field added anywhere
// but at the end shifts the values in every brace list below.
struct Build {
    Family family = Family::Theme;
    QFont::Weight weight = QFont::Normal;
    double size = 12;
    QColor color;
    std::optional<int> maxLines;
    std::optional<TextOverflow> overflow;
    std::optional<Qt::Alignment> align;
};

StyledText *make(const QString &text, const Build &b, QWidget *parent)
{
    // The theme branch scales the size here through sp; the secondary branch hands secondaryFont
    // the design size as it is.
    TextStyle style = b.family == Family::Secondary
        ? BaseFonts::instance().secondaryFont(b.weight, b.size).withColor(b.color)
        : TextStyle::make(b.weight, ScreenScale::current().sp(b.size), b.color);
    auto *label = new StyledText(text, style, parent);
    // AlignLeading follows the layout direction when no alignment is given; the vertical centring
    // is added in either case.
    label->setAlignment(b.align.value_or(Qt::AlignLeading) | Qt::AlignVCenter);
    label->setMaxLines(b.maxLines);
    label->setOverflow(b.overflow);
    return label;
}

const QColor kDefaultText = QColor(0x2A, 0x2A, 0x2A);
const QColor kBoldText = QColor(0x1B, 0x1B, 0x1B);
} // namespace

namespace WidgetTextX {
StyledText *textRegular(const QString &text, QColor color, const TextArgs &args, QWidget *parent)
{
    return make(text, {Family::Theme, QFont::Normal, args.size.value_or(12), color, args.maxLines, args.overflow, args.textAlign}, parent);
}

StyledText *textMedium(const QString &text, QColor color, const TextArgs &args, QWidget *parent)
{
    return make(text, {Family::Theme, QFont::Medium, args.size.value_or(12), color, args.maxLines, args.overflow, {}}, parent);
}

StyledText *textSemibold(const QString &text, double size, const TextArgs &args, QWidget *parent)
{
    // The size parameter decides, args.size is not looked at; the closing {} leaves the alignment
    // unset, which make turns into leading.
    return make(text, {Family::Theme, QFont::DemiBold, size, args.textColor.value_or(kDefaultText), args.maxLines, args.overflow, {}}, parent);
}

StyledText *textBoldLocal(const QString &text, double size, const TextArgs &args, QWidget *parent)
{
    return make(text, {Family::Theme, QFont::Bold, size, args.textColor.value_or(kBoldText), args.maxLines, args.overflow, args.textAlign}, parent);
}

StyledText *textRegularLocal(const QString &text, QColor color, double size, QWidget *parent)
{
    return make(text, {Family::Theme, QFont::Normal, size, color, {}, {}, {}}, parent);
}

StyledText *textMediumLocal(const QString &text, QColor color, double size, QWidget *parent)
{
    return make(text, {Family::Theme, QFont::Medium, size, color, {}, {}, {}}, parent);
}

StyledText *textSemiboldLocal(const QString &text, QColor color, double size, const TextArgs &args, QWidget *parent)
{
    return make(text, {Family::Theme, QFont::DemiBold, size, color, {}, {}, args.textAlign}, parent);
}

StyledText *textRegularLocalSecondary(const QString &text, QColor color, const TextArgs &args, QWidget *parent)
{
    return make(text, {Family::Secondary, QFont::Normal, args.size.value_or(12), color, {}, {}, {}}, parent);
}

StyledText *textMediumLocalSecondary(const QString &text, const TextArgs &args, QWidget *parent)
{
    // The two {} stand for line limit and overflow, so values given for them in args have no
    // effect here.
    return make(text, {Family::Secondary, QFont::Medium, args.size.value_or(12), args.textColor.value_or(kDefaultText), {}, {}, args.textAlign}, parent);
}

StyledText *textSemiboldLocalSecondary(const QString &text, QColor color, double size, QWidget *parent)
{
    return make(text, {Family::Secondary, QFont::DemiBold, size, color, {}, {}, {}}, parent);
}

StyledText *textBoldLocalSecondary(const QString &text, QColor color, double size, QWidget *parent)
{
    return make(text, {Family::Secondary, QFont::Bold, size, color, {}, {}, {}}, parent);
}
} // namespace WidgetTextX
