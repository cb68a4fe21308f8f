#pragma once
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

// The body of an in-window dialog: a white card that ends itself with
// finish(result). A dialog dismissed in another way (a tap outside it)
// ends with an invalid QVariant.
class DialogContent : public QWidget
{
    Q_OBJECT
public:
    explicit DialogContent(QWidget *parent = nullptr);

    void finish(const QVariant &result = {}) { emit finished(result); }
    void setCornerRadius(qreal radius);

signals:
    void finished(const QVariant &result);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius = 12;
};

struct DialogLook
{
    int margin = 20; // least distance from the window's edges
    bool dismissOnTapOutside = true;
};

// Shows content as a modal dialog in the overlay layer of the window that
// holds anchor, and completes with its result when it closes (invalid when
// dismissed, or when that window has no overlay layer). The layer owns the
// content and deletes it after closing.
QCoro::Task<QVariant> presentDialog(QWidget *anchor, DialogContent *content, DialogLook look = {});
