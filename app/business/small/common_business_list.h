#pragma once

// The card of one entry of a small-screen account list (a business
// account, a partner): avatar or selection mark, title, subtitle, an info
// line with the follow-up status, a status chip, a chevron and the call and
// mail icons. It reads no controller; the list passes what to show.

#include <QWidget>

#include <functional>

class QToolButton;

class CommonBusinessList : public QWidget
{
    Q_OBJECT
public:
    struct Params {
        bool selectionMode = false;
        bool selected = false;
        QString title;
        QString subtitle;
        QString info;
        QString status;
        QString imageUrl;
        QString followUpStatus;
        bool hideStatusDot = false;
        std::function<void()> onCall; // no icon when empty
        std::function<void()> onMail;
        std::function<void()> onTap;
        std::function<void()> onLongPress;
    };

    explicit CommonBusinessList(Params params, QWidget *parent = nullptr);

    const Params &params() const { return m_params; }
    bool showsStatusChip() const { return !m_params.status.trimmed().isEmpty(); }
    bool showsStatusDot() const { return showsStatusChip() && !m_params.hideStatusDot; }
    QToolButton *callButton() const { return m_call; }
    QToolButton *mailButton() const { return m_mail; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Params m_params;
    QToolButton *m_call = nullptr;
    QToolButton *m_mail = nullptr;
    qint64 m_pressedAt = -1;
};
