#pragma once

#include <QLabel>
#include <QString>

// A label that cuts its text with "…" to the width it gets, measured with
// the font it draws in; text() keeps the whole text. One line unless given
// more (setMaxLines): then the text wraps at words and the last line is cut.
// While the text is cut, the tooltip shows it whole (a tooltip the caller set
// stays).
//
//   auto *name = new ElidedLabel(company.name, row);
//   auto *about = new ElidedLabel(company.description, card); about->setMaxLines(2);
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    // At most `lines` lines (1 unless set).
    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }
    // The distance between wrapped lines as a multiple of the font's pixel
    // size (1.4: a 12-pixel text's lines 17 apart); 0, the default, keeps
    // the font's own line spacing.
    void setLineHeight(qreal factor);
    // The distance between two lines as drawn.
    int lineStep() const;

    // The text as it is drawn now (its lines joined by line breaks).
    QString shownText() const;
    // Whether the drawn text is cut.
    bool isCut() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return m_maxLines > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateToolTip();
    // The lines drawn at `width`, and whether the text was cut to them.
    QStringList linesFor(int width, bool *cut = nullptr) const;

    int m_maxLines = 1;
    qreal m_lineHeight = 0;

    // The tooltip this label set itself; another one came from the caller.
    QString m_autoTip;
};
