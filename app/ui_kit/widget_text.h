#pragma once
#include "app/ui_kit/styled_text.h"

#include <QColor>
#include <QString>

#include <optional>

// Named arguments of the text builders. Each builder reads only the ones its
// comment lists; the rest are ignored. Sizes are design sizes.
struct TextArgs {
    std::optional<int> maxLines;
    std::optional<TextOverflow> overflow;
    std::optional<double> size;
    std::optional<Qt::Alignment> textAlign; // horizontal alignment; start when unset
    std::optional<QColor> textColor;
};

// Builders that make a styled text element from a string in one call. Font
// sizes go through the text factor of the screen scaling; the "Secondary"
// builders use the Poppins family, the others the theme's family. Each call
// makes a new style. The returned label belongs to `parent` (or to the
// layout it is added to).
namespace WidgetTextX {
// Weight 400. Reads maxLines, overflow, size (12), textAlign.
StyledText *textRegular(const QString &text, QColor color, const TextArgs &args = {}, QWidget *parent = nullptr);
// Weight 500. Reads maxLines, overflow, size (12).
StyledText *textMedium(const QString &text, QColor color, const TextArgs &args = {}, QWidget *parent = nullptr);
// Weight 600. Reads maxLines, overflow, textColor (#2A2A2A).
StyledText *textSemibold(const QString &text, double size, const TextArgs &args = {}, QWidget *parent = nullptr);
// Weight 700. Reads maxLines, overflow, textAlign, textColor (#1B1B1B).
StyledText *textBoldLocal(const QString &text, double size, const TextArgs &args = {}, QWidget *parent = nullptr);
// Weight 400.
StyledText *textRegularLocal(const QString &text, QColor color, double size, QWidget *parent = nullptr);
// Weight 500.
StyledText *textMediumLocal(const QString &text, QColor color, double size, QWidget *parent = nullptr);
// Weight 600. Reads textAlign.
StyledText *textSemiboldLocal(const QString &text, QColor color, double size, const TextArgs &args = {}, QWidget *parent = nullptr);
// Poppins, weight 400. Reads size (12).
StyledText *textRegularLocalSecondary(const QString &text, QColor color, const TextArgs &args = {}, QWidget *parent = nullptr);
// Poppins, weight 500. Reads size (12), textAlign, textColor (#2A2A2A).
StyledText *textMediumLocalSecondary(const QString &text, const TextArgs &args = {}, QWidget *parent = nullptr);
// Poppins, weight 600.
StyledText *textSemiboldLocalSecondary(const QString &text, QColor color, double size, QWidget *parent = nullptr);
// Poppins, weight 700.
StyledText *textBoldLocalSecondary(const QString &text, QColor color, double size, QWidget *parent = nullptr);
} // namespace WidgetTextX
