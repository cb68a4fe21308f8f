#pragma once

// A size of the small screens given as a share of the screen's height ("a
// box 0.3 of the screen high"): `apply` receives that many pixels of the
// window that `widget` is shown in, when it is first shown there and on
// every resize of that window.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class WindowShare : public QObject
{
    Q_OBJECT
public:
    // Lives as long as `widget`; `least` is the fewest pixels given.
    WindowShare(QWidget *widget, qreal share, std::function<void(int)> apply, int least = 0);

    // The pixels of the window's height it gives now.
    int pixels() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget *m_widget;
    qreal m_share;
    std::function<void(int)> m_apply;
    int m_least;
    QPointer<QWidget> m_window;
};
