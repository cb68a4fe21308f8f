#pragma once

#include <QLabel>
#include <QString>

// A one-line label that cuts its text with an ellipsis to the width it gets;
// text() keeps the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    // The text as it is drawn now.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
