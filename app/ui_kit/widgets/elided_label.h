#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

// A label that cuts its text with "…" to the width it gets, measured with
// the font it draws in; text() keeps the whole text. One line by default;
// setMaxLines(n) lets it wrap at word boundaries over at most n lines, the
// last one ending in "…" when more would follow. While the text is cut, the
// tooltip shows it whole (a tooltip the caller set stays).
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    // At most `lines` lines (1 or more).
    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }

    // The text as it is drawn now (its lines joined by "\n").
    QString shownText() const;
    // Whether the drawn text is cut.
    bool isCut() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_maxLines > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The lines drawn at `width` and whether anything was left out.
    QStringList linesFor(int width, bool *cut = nullptr) const;
    void updateToolTip();

    int m_maxLines = 1;
    // The tooltip this label set itself; another one came from the caller.
    QString m_autoTip;
};
