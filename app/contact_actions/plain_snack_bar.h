#pragma once

// A plain snackbar: one line of white text on a dark bar at the bottom of
// the window for four seconds, without a kind, title or icon. The
// small-screen forms tell their notices this way, and the Call button a
// dialer that did not open.

#include <QString>
#include <QWidget>

#include <chrono>

class QLabel;

class PlainSnackBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDuration{4000};

    explicit PlainSnackBar(const QString &message, QWidget *parent = nullptr);
    QString message() const;

    // Shows `message` in the overlay of the window holding `context` (the
    // main window's when that has none); nothing without an overlay.
    static void show(QWidget *context, const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text;
};
