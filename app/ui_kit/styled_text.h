#pragma once
#include "app/ui_kit/text_style.h"

#include <QLabel>
#include <QStringList>

#include <optional>

// How text that does not fit its line limit ends.
enum class TextOverflow { Clip, Ellipsis };

// A plain-text label drawn in a `TextStyle`, wrapping at word boundaries,
// with an optional line limit. Beyond the limit the text is cut, or its last
// shown line ends with an ellipsis.
class StyledText : public QLabel
{
    Q_OBJECT
public:
    explicit StyledText(const QString &text, const TextStyle &style, QWidget *parent = nullptr);

    const TextStyle &textStyle() const { return m_style; }
    void setTextStyle(const TextStyle &style);

    std::optional<int> maxLines() const { return m_maxLines; }
    void setMaxLines(std::optional<int> lines);

    std::optional<TextOverflow> overflow() const { return m_overflow; }
    void setOverflow(std::optional<TextOverflow> overflow);

    // The lines drawn at `width` pixels, after the line limit and the overflow.
    QStringList displayedLines(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line {
        QString text;
        qsizetype start = 0; // offset in the whole text
    };
    QList<Line> wrappedLines(int width) const;

    TextStyle m_style;
    std::optional<int> m_maxLines;
    std::optional<TextOverflow> m_overflow;
};
