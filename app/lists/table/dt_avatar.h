#pragma once
// The row avatar of the desktop tables: the picture when an address is
// given and it loaded, else the initials on a colour chosen by the name.

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

// "?" for a blank name, else the upper-cased first letters of its first two
// words (words are runs of non-blank characters, so a hyphenated word counts
// once).
QString dtAvatarInitials(const QString &name);

// A text hash that is the same on every run (qHash is seeded per process).
quint32 dtStableTextHash(const QString &text);

// One of the eight avatar colours, chosen by the untrimmed name.
QColor dtAvatarColor(const QString &name);

// The initials fallback: the colour at 18 % filling the circle, the initials
// bold at 0.36 of the size in the full colour.
void paintDtInitials(QPainter &painter, const QRectF &square, const QString &initials, const QColor &color);

// The whole avatar in `square`: the loaded picture covering the circle, else
// the initials fallback (also while the picture loads or after it failed).
// An empty address never starts a fetch.
void paintDtAvatar(QPainter &painter, const QRectF &square, const QString &name, const QString &imageUrl);

class DtAvatar : public QWidget
{
    Q_OBJECT
public:
    DtAvatar(const QString &name, const QString &imageUrl, int size, QWidget *parent = nullptr);

    QString initials() const { return dtAvatarInitials(m_name); }
    QColor color() const { return dtAvatarColor(m_name); }
    // Whether the picture is drawn instead of the initials.
    bool showsPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_imageUrl;
};
