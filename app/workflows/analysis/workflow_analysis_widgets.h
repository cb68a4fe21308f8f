#pragma once

// Small building blocks of the workflow analysis pages: plain-text labels,
// pills, cards, bars, icon tiles, the hour heat row and the run trend chart
// with its tap read-out.

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class WorkflowAnalysisController;

namespace wf_ui {

// Makes `l` draw plain text in `px` with `weight` and `color` (font and palette).
void textLook(QLabel *l, int px, int weight, const QColor &color);
// Plain text (never rich text) in `px` with `weight`.
QLabel *label(const QString &text, int px, int weight, const QColor &color, QWidget *parent = nullptr);
// A filled circle `diameter` px across, as legends and read-outs mark a series.
QWidget *dot(const QColor &color, int diameter, QWidget *parent = nullptr);
// One line, cut with an ellipsis at the width it is given (the UI kit's
// `ElidedLabel`: a cut text shows whole in its tooltip).
QLabel *elided(const QString &text, int px, int weight, const QColor &color, QWidget *parent = nullptr);
// Wrapping over at most `maxLines` lines, the last cut with an ellipsis.
QLabel *lines(const QString &text, int maxLines, int px, int weight, const QColor &color, QWidget *parent = nullptr);
// A rounded label on a fill.
QLabel *pill(const QString &text, const QColor &fill, const QColor &textColor, int radius = 4, int px = 11,
             QWidget *parent = nullptr);
// The same on one line, cut with an ellipsis when it gets less than its width.
QLabel *elidedPill(const QString &text, const QColor &fill, const QColor &textColor, int radius = 4, int px = 11,
                   QWidget *parent = nullptr);
// A white (or `fill`) panel with a thin border and rounded corners.
QFrame *card(const QColor &border = QColor(0xFFE5E7EB), int radius = 6, const QColor &fill = Qt::white,
             QWidget *parent = nullptr);
// A square tile (a circle when `radius` is half of `size`) holding the
// named icon at `iconPx`, tinted `foreground`.
QWidget *tile(const QString &icon, const QColor &background, const QColor &foreground, int size, int iconPx,
              int radius = 6, QWidget *parent = nullptr);
// The named icon at `iconPx` in `color`, then `text` (plain) in `px` and
// `weight`, `gap` apart, on one row.
QWidget *iconText(const QString &icon, const QString &text, int px, int weight, const QColor &color, int iconPx = 0,
                  int gap = 6, QWidget *parent = nullptr);
// A centred grey text filling its area.
QWidget *centredText(const QString &text, QWidget *parent = nullptr);
// A centred progress ring filling its area.
QWidget *spinnerBox();
// The failed analytics load of `ctrl` with Retry, in a dashboard's place;
// null while none stands.
QWidget *analyticsFailure(WorkflowAnalysisController &ctrl);
// The same for the lead runs (Retry loads them again); null while none stands.
QWidget *leadRunsFailure(WorkflowAnalysisController &ctrl);
// A frameless, see-through scroll area around `content`, resizing it.
QScrollArea *scroll(QWidget *content, Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAlwaysOff);
// A 1 px line in `color`.
QWidget *hLine(const QColor &color);
QString hex(const QColor &color);
// Gives `label` its text colour as a style rule as well as in its palette:
// inside a button drawn by a style sheet the palette is not used.
void textColourRule(QLabel *label, const QColor &color);

// A region that rebuilds its one child with `build` when asked (`later`: on
// the next turn of the event loop).
class LiveRegion : public QWidget
{
    Q_OBJECT
public:
    explicit LiveRegion(std::function<QWidget *()> build, QWidget *parent = nullptr);
    void rebuild();
    void later();

private:
    std::function<QWidget *()> m_build;
    QVBoxLayout *m_layout;
    QWidget *m_child = nullptr;
};

// A region whose column scrolls: the scroll area is made once and each
// rebuild puts what `build` makes in its column. While `waiting` holds (a
// reload's spinner stands in for the figures) the reader's place waits for
// what comes after it.
class ScrolledRegion : public QWidget
{
    Q_OBJECT
public:
    ScrolledRegion(std::function<QWidget *()> build, std::function<bool()> waiting, QWidget *parent = nullptr);
    void rebuild();
    void later();

private:
    std::function<QWidget *()> m_build;
    std::function<bool()> m_waiting;
    QVBoxLayout *m_column;
};

// A rounded bar filled to `fraction` (0..1).
class Bar : public QWidget
{
    Q_OBJECT
public:
    Bar(double fraction, const QColor &track, const QColor &fill, int height = 6, QWidget *parent = nullptr);
    double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction;
    QColor m_track;
    QColor m_fill;
};

// One series of the trend chart: the key it plots, its label and colour.
struct TrendSeries {
    QString key;
    QString label;
    QColor color;
};
// One day of the trend: its date text and a value per series key.
struct TrendDay {
    QString date;
    QHash<QString, int> values;
};

// Days sorted by date (unreadable dates first), labelled "MMM dd" (today's
// label for an unreadable date).
QList<TrendDay> sortedTrend(QList<TrendDay> days);
QString trendLabel(const QString &date);

// The spline chart of a run trend: one category per day, every series a
// smooth line (an area with a transparent fill would show only its top line,
// and Qt draws an area's edge straight between the days), a 1500 ms entry, a
// dashed horizontal grid. A press on the plot shows a vertical line at the
// nearest day and a read-out card: the day ("dd MMM yyyy") and each series'
// value.
// How a trend chart is drawn: the desktop's look by default, small()
// for the small screen's.
struct TrendLook {
    QList<qreal> gridDash{3, 3};
    qreal lineWidth = 1.6;
    QColor trackball{0xFFCBD5E1};
    int cardRadius = 6;
    int axisPx = 10;
    // The value axis is labelled every `valueStep` from 0; 0 picks round steps.
    int valueStep = 0;
    int headingPx = 10;

    static TrendLook small() { return {{4, 4}, 2, QColor(0xFFCCCCCC), 10, 9, 50, 11}; }
};

class TrendChartView : public QWidget
{
    Q_OBJECT
public:
    TrendChartView(const QList<TrendDay> &days, const QList<TrendSeries> &series, const QColor &gridColor,
                   const TrendLook &look = {}, QWidget *parent = nullptr);
    // The read-out of day `index` as the card shows it, line by line.
    QStringList readOut(int index) const;
    void showTrackball(int index);
    QWidget *readOutCard() const { return m_card; }

private:
    QList<TrendDay> m_days;
    QList<TrendSeries> m_series;
    QWidget *m_view = nullptr; // the chart, or its placeholder
    QWidget *m_line = nullptr;
    QWidget *m_card = nullptr;
    QLabel *m_cardText = nullptr;  // the read-out's title
    QVBoxLayout *m_cardRows = nullptr;
    int m_index = -1;
};

} // namespace wf_ui
