#pragma once

// A video's still, 96 by 56 with rounded corners, fetched from an http(s)
// address; a grey box with a play symbol while it loads or when it fails.

#include <QFont>
#include <QWidget>

#include <functional>

class QLabel;

class AcademyStill : public QWidget
{
    Q_OBJECT
public:
    AcademyStill(QString url, int radius, QWidget *parent = nullptr);
    QString url() const { return m_url; }
    bool showsPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_url;
    int m_radius;
};

// A label of the academy pages in `colour` (a #RRGGBB name).
QLabel *academyTextLabel(const QString &text, int pixelSize, const QString &colour, int weight = QFont::Normal);

// A row of a video list: knows whether it is the playing video and runs
// `onTap` when clicked. The pages draw and fill it.
class AcademyListRow : public QWidget
{
public:
    AcademyListRow(bool selected, std::function<void()> onTap) : m_selected(selected), m_onTap(std::move(onTap)) {}
    bool isSelected() const { return m_selected; }

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (m_onTap)
            m_onTap();
    }

    bool m_selected;

private:
    std::function<void()> m_onTap;
};
