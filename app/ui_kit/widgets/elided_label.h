#pragma once

#include <QLabel>
#include <QString>

// A one-line label that cuts its text with "…" to the width it gets,
// measured with the font it draws in; text() keeps the whole text. While the
// text is cut, the tooltip shows it whole (a tooltip the caller set stays).
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    // The text as it is drawn now.
    QString shownText() const;
    // Whether the drawn text is cut.
    bool isCut() const { return shownText() != text(); }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateToolTip();

    // The tooltip this label set itself; another one came from the caller.
    QString m_autoTip;
};
