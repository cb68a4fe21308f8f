#pragma once
// The card row of the small-screen saved-list tabs (company, partner and
// business-account lists) and of the roles tab: an avatar, the title, the
// count with its kind, an optional description and a chevron.

#include <QString>
#include <QWidget>

#include <functional>

namespace platform {
class Timer;
}
class CircularCommonWidget;
class QLabel;

class CommonListItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    struct Params {
        QString title;
        QString count;
        QString description;
        QString kindLabel;          // "Business", "Partners", "Companies", "Permission"
        bool colourAvatar = false;  // a coloured initial (roles tab) in place of the icon
        bool selectionMode = false;
        bool selected = false;
        std::function<void()> onSelectionTap;
        std::function<void()> onTap;
        std::function<void()> onLongPress;
        QString iconPath;
    };

    explicit CommonListItem(Params params, QWidget *parent = nullptr);

    QString countLine() const;
    bool showsDescription() const;
    CircularCommonWidget *avatar() const { return m_avatar; }

    // The colour-avatar cycle green, orange, blue, shared by every item of
    // the run: each item built in colour-avatar mode takes the next.
    static QColor nextAvatarColour();
    static void resetAvatarCycle();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Params m_params;
    CircularCommonWidget *m_avatar = nullptr;
    platform::Timer *m_pressTimer = nullptr;
    bool m_longPressed = false;
};
