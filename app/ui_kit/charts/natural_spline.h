#pragma once

// The smooth curve of the chart kit's areas, for the charts drawn with Qt
// Charts. Qt's area series joins its points with straight lines (a spline
// series as its upper line is drawn straight too), so a smooth area is
// filled through these points, and its top line drawn through the same.

#include <QList>
#include <QPointF>

namespace chart_kit {

// Points along the natural cubic spline through (i, values[i] * growth):
// a curve whose second derivative is 0 at both ends, sampled finely enough
// to read as smooth. Qt's area series joins its points with straight lines,
// so a smooth area is filled (and edged) through these.
inline QList<QPointF> naturalSplinePoints(const QList<double> &values, double growth)
{
    constexpr int kSteps = 16;
    const qsizetype n = values.size();
    QList<QPointF> points;
    if (n < 3) {
        for (qsizetype i = 0; i < n; ++i)
            points.append(QPointF(qreal(i), values.at(i) * growth));
        return points;
    }
    // The second derivatives at the knots (unit spacing) solve
    // M[i-1] + 4 M[i] + M[i+1] = 6 (y[i-1] - 2 y[i] + y[i+1]), M[0] = M[n-1] = 0.
    QList<double> m(n, 0.0), upper(n, 0.0), right(n, 0.0);
    for (qsizetype i = 1; i < n - 1; ++i) {
        const double rhs = 6 * (values.at(i - 1) - 2 * values.at(i) + values.at(i + 1));
        const double pivot = 4 - (i > 1 ? upper.at(i - 1) : 0);
        upper[i] = 1 / pivot;
        right[i] = (rhs - (i > 1 ? right.at(i - 1) : 0)) / pivot;
    }
    for (qsizetype i = n - 2; i >= 1; --i)
        m[i] = right.at(i) - upper.at(i) * m.at(i + 1);
    points.reserve(int((n - 1) * kSteps + 1));
    for (qsizetype i = 0; i + 1 < n; ++i) {
        for (int step = 0; step < kSteps; ++step) {
            const double t = double(step) / kSteps;
            const double u = 1 - t;
            const double y = u * values.at(i) + t * values.at(i + 1) + (u * u * u - u) * m.at(i) / 6
                             + (t * t * t - t) * m.at(i + 1) / 6;
            points.append(QPointF(qreal(i) + t, y * growth));
        }
    }
    points.append(QPointF(qreal(n - 1), values.last() * growth));
    return points;
}

} // namespace chart_kit
