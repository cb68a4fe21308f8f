#pragma once
// A square picture from the network with rounded corners and a fallback
// icon: the fallback while there is no address or when loading fails, a
// small progress ring while it loads.

#include <QIcon>
#include <QString>
#include <QWidget>

class CommonNetworkAvatarWidget : public QWidget
{
    Q_OBJECT
public:
    enum class Shows { Fallback, Loading, Picture };

    CommonNetworkAvatarWidget(const QString &imageUrl, const QIcon &fallbackIcon, qreal size, qreal radius,
                              Qt::AspectRatioMode fit = Qt::KeepAspectRatioByExpanding, QWidget *parent = nullptr);

    Shows shows() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_url;
    QIcon m_fallback;
    qreal m_radius;
    Qt::AspectRatioMode m_fit;
    qreal m_spin = 0;
};
