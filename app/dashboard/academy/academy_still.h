#pragma once

// A video's still, 96 by 56 with rounded corners, fetched from an http(s)
// address; a grey box with a play symbol while it loads or when it fails.

#include <QFont>
#include <QWidget>

#include <functional>

class QLabel;
class StyledText;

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
// A video title: at most two lines, the second cut with "…".
StyledText *academyTitleText(const QString &text, int pixelSize, const QColor &colour, int weight);

// A box that keeps its width-to-height ratio at 16:9 around `content`,
// its corners rounded by `radius` (0: square).
class AcademyAspectBox : public QWidget
{
public:
    explicit AcademyAspectBox(QWidget *content, int radius = 0, QWidget *parent = nullptr);
    // Puts `content` in place of what the box shows (deleting that unless
    // it is `keep`).
    void setContent(QWidget *content, QWidget *keep = nullptr);
    QWidget *content() const { return m_content; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return {640, 360}; }

protected:
    // Box layouts in a scroll area ask no height for a width: keep it here.
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content = nullptr;
    int m_radius = 0;
};

// A row of a video list: knows whether it is the playing video and runs
// `onTap` when clicked. The pages draw and fill it.
class AcademyListRow : public QWidget
{
public:
    AcademyListRow(bool selected, std::function<void()> onTap) : m_selected(selected), m_onTap(std::move(onTap)) {}
    bool isSelected() const { return m_selected; }
    // Marks the row as the playing one or not, in place.
    void setSelected(bool selected)
    {
        if (selected == m_selected)
            return;
        m_selected = selected;
        selectionChanged();
        update();
    }

protected:
    // The row's own look of the selection beyond its background.
    virtual void selectionChanged() {}

    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (m_onTap)
            m_onTap();
    }

    bool m_selected;

private:
    std::function<void()> m_onTap;
};
