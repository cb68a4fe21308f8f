#pragma once

// The small-screen statistics cards of the LinkedIn dashboard, which other
// dashboards reuse: a stat card with a rate bar, a growth figure, the hot
// leads, the pipeline bars, the doughnut with its legend and the lead area
// chart. Each draws only what it is given and keeps no state.

#include "app/linkedin/linkedin_lead_model.h"
#include "app/ui_kit/charts/chart_kit.h"

#include <QColor>
#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QLabel;

namespace linkedin_cards {
// A rate's decimal text in its shortest form, always with a fraction:
// 33.5 gives "33.5", 12 gives "12.0".
QString rateText(double rate);
// The filled share of a stat card's bar: the number in "45.5%", over 100,
// kept in 0.05 … 1 (0.05 when it does not parse).
double barFraction(const QString &percentage);
// The value-axis step of the lead chart for its largest count.
double niceInterval(double maximum);
} // namespace linkedin_cards

// A smooth area over `counts`, one category per entry labelled by `labels`,
// filled with a vertical gradient from `top` to `bottom` and outlined in
// `line`; a chart without background, margins or legend, and a category
// axis (small labels, no grid or axis line) to which the caller adds its
// value axis and view. The base of the LinkedIn lead charts.
chart_kit::Chart linkedinAreaChart(const QList<qreal> &counts, const QStringList &labels, const QColor &top,
                                   const QColor &bottom, const QColor &line);

class CommonStatCard : public QFrame
{
    Q_OBJECT
public:
    enum class Alignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
    struct Options
    {
        bool showProgress = false;
        qreal elevation = 0;
        bool showPercentage = false;
        qreal radius = 4;
        Alignment contentAlignment = Alignment::spaceAround;
    };
    CommonStatCard(const QString &title, const QString &value, const QString &percentage, const QColor &color,
                   Options options, QWidget *parent = nullptr);

    QColor valueColor() const { return m_valueColor; }
    // The bar's filled share; none without the bar.
    std::optional<double> fraction() const { return m_fraction; }
    bool showsPercentage() const { return m_percentage != nullptr; }

private:
    QColor m_valueColor;
    std::optional<double> m_fraction;
    QLabel *m_percentage = nullptr;
};

class GrowthCard : public QWidget
{
    Q_OBJECT
public:
    GrowthCard(const QString &value, const QString &caption, QWidget *parent = nullptr);
};

// A thin bar on a light grey track filled to `fraction` (0 … 1).
class LinkedinProgressBar : public QWidget
{
    Q_OBJECT
public:
    LinkedinProgressBar(double fraction, const QColor &color, QWidget *parent = nullptr);
    double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction;
    QColor m_color;
};

class HotLeadsSection : public QFrame
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> onViewAll;
        std::function<void(const LinkedinLeadModel &)> onChat, onPause, onMore;
    };
    HotLeadsSection(const QList<LinkedinLeadModel> &leads, Actions actions, QWidget *parent = nullptr);
    int shownLeads() const { return m_shown; }

private:
    int m_shown = 0;
};

class LinkedinPipelineCommonWidget : public QFrame
{
    Q_OBJECT
public:
    struct Item
    {
        QString title;
        qint64 value = 0;
    };
    LinkedinPipelineCommonWidget(const QString &title, const QList<Item> &items, QWidget *parent = nullptr);
    QList<double> fractions() const { return m_fractions; }

private:
    QList<double> m_fractions;
};

class LinkedinCircularGraphCommonWidget : public QFrame
{
    Q_OBJECT
public:
    struct Entry
    {
        QString source;
        qint64 count = 0;
    };
    struct Config
    {
        QColor color;
        QString label;
    };
    static const QMap<QString, Config> &defaultConfigs();

    LinkedinCircularGraphCommonWidget(const QString &title, const QList<Entry> &data, const QString &centerValue,
                                      std::function<QString(qint64)> formatValue,
                                      std::optional<QMap<QString, Config>> configs = std::nullopt,
                                      QWidget *parent = nullptr);

    struct LegendEntry
    {
        QColor color;
        QString label;
        QString value;
    };
    QList<LegendEntry> legend() const { return m_legend; }
    int segmentCount() const { return m_segments; }

private:
    QList<LegendEntry> m_legend;
    int m_segments = 0;
};

class LinkedinDashboardLeadGraphCommonWidget : public QFrame
{
    Q_OBJECT
public:
    // Rows of {"date": text, "count": number}, optionally with "failed" and
    // "skipped".
    LinkedinDashboardLeadGraphCommonWidget(const QString &title, const QList<QVariantMap> &data, bool isLeadsChart,
                                           QWidget *parent = nullptr);

    bool isEmpty() const { return m_rows.isEmpty(); }
    QStringList categoryLabels() const { return m_labels; }
    // The value axis: shown, its top and its step.
    bool showsValueAxis() const { return !m_isLeads; }
    double axisMaximum() const { return m_axisMax; }
    double axisStep() const { return m_step; }

    struct TooltipRow
    {
        QColor color;
        QString label;
        qint64 value = 0;
    };
    struct Tooltip
    {
        QString header;
        QList<TooltipRow> rows;
    };
    // The trackball's card at the category `index`.
    Tooltip tooltipAt(int index) const;
    // Shows the trackball at the category `index`: a vertical line over the
    // chart there and the card beside it.
    void showTooltipAt(int index);
    // Where the trackball's line stands in the chart (negative while none shows).
    qreal trackballX() const;
    QWidget *tooltipCard() const { return m_tooltip; }

private:
    QWidget *m_view = nullptr;
    class LeadGraphTrackball *m_trackball = nullptr;
    QList<QVariantMap> m_rows; // sorted, oldest first
    QStringList m_labels;
    bool m_isLeads;
    bool m_threeRows = false;
    double m_axisMax = 0;
    double m_step = 1;
    QFrame *m_tooltip = nullptr;
};
