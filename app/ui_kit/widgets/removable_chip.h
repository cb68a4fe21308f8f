#pragma once

// A chip that the user removes by its own close icon: a rounded ground, the
// text, and a small cross after it. Only the cross removes; a click on the
// text does nothing.

#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

class RemovableChip : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        QColor fill;          // the ground
        QColor border;        // a hairline around it when valid
        QColor ink;           // the text and the cross
        int radius = 10;
        int textPixels = 11;
        int weight = 600;
        QColor closeInk;      // the cross, when it differs from the text
    };
    RemovableChip(const QString &text, const Look &look, std::function<void()> onRemove, QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    // The cross (object name "chipClose", icon "close").
    QToolButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
    QLabel *m_label;
    QToolButton *m_close;
};
