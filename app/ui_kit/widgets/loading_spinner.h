#pragma once
#include <QColor>
#include <QWidget>

class QAbstractButton;
class QVariantAnimation;

// A circular spinner: an arc turning over an optional track. It animates
// only while shown.
class LoadingSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingSpinner(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setTrackColor(const QColor &color); // invalid: no track
    void setStrokeWidth(qreal width);
    void setDiameter(int diameter);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_color;
    QColor m_track;
    qreal m_stroke = 2;
    qreal m_angle = 0;
    QVariantAnimation *m_turn = nullptr;
};

// The small spinner at the end of an app bar while a page loads.
class AppBarLoadingIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit AppBarLoadingIndicator(QWidget *parent = nullptr);
};

// A button that runs a request shows a small spinner in place of its label
// while `busy` and is disabled then; with `busy` false it shows `label` and
// is enabled again. The button keeps its width across the two.
void setButtonBusy(QAbstractButton *button, bool busy, const QString &label, const QColor &color = Qt::white);
// The spinner `setButtonBusy` put in `button`, if it shows one now.
LoadingSpinner *buttonSpinner(const QAbstractButton *button);
