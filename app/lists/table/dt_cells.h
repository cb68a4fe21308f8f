#pragma once
// The small drawn parts of a desktop table: the column header, the text
// cell and the yes/no mark. Each has a paint routine (used by the table's
// delegate, which draws thousands of cells without widgets) and a widget for
// pages that lay such parts out themselves.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

// What a column header shows.
struct DtColHeaderSpec {
    QString label;
    int width = 120;
    bool sortable = false;
    Qt::Alignment align = Qt::AlignLeft; // Qt::AlignHCenter centres label and icon
    bool active = false;                 // the current sort column
    bool ascending = true;               // the current sort direction
};

enum class DtSortMark { None, Up, Down, Unfold };

// None when not sortable; Up or Down on the active column; Unfold otherwise.
DtSortMark dtSortMark(const DtColHeaderSpec &spec);
// Label and icon colour: accent blue on the active sortable column, else the
// muted grey label and the line-grey icon.
QColor dtHeaderLabelColor(const DtColHeaderSpec &spec);
QColor dtHeaderIconColor(const DtColHeaderSpec &spec);

// Draws the header's label (11 px semibold, spacing 0.4, elided) and sort
// icon (12 px, 3 after the label) inside `rect` less `padding` at each side.
void paintDtColHeader(QPainter &painter, const QRect &rect, const DtColHeaderSpec &spec, int padding = 0);

class DtColHeader : public QWidget
{
    Q_OBJECT
public:
    // Reacts to clicks only when sortable and `onSort` is given.
    DtColHeader(const DtColHeaderSpec &spec, std::function<void()> onSort = {}, QWidget *parent = nullptr);

    const DtColHeaderSpec &spec() const { return m_spec; }
    bool isClickable() const { return m_spec.sortable && bool(m_onSort); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    DtColHeaderSpec m_spec;
    std::function<void()> m_onSort;
};

// The text cell: 12 px, cut with an ellipsis.
inline constexpr QRgb kDtCellColor = 0xFF585858;

void paintDtCellText(QPainter &painter, const QRect &rect, const QString &text, const QColor &color,
                     int weight = 400, Qt::Alignment align = Qt::AlignLeft, qreal pixelSize = 12);

class DtCell : public QWidget
{
    Q_OBJECT
public:
    explicit DtCell(const QString &value, std::optional<QColor> color = std::nullopt,
                    std::optional<int> weight = std::nullopt, QWidget *parent = nullptr);

    QString value() const { return m_value; }
    QColor color() const { return m_color; }
    // The text as drawn at the current width.
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_value;
    QColor m_color;
    int m_weight;
};

// The yes/no mark: green with a white check for true, red with a white
// cross for false or none; the mark is 0.64 of the circle.
void paintDtStatusCircle(QPainter &painter, const QRectF &square, std::optional<bool> value);

class DtStatusCircle : public QWidget
{
    Q_OBJECT
public:
    explicit DtStatusCircle(std::optional<bool> value, int size = 18, QWidget *parent = nullptr);
    bool isPositive() const { return m_value.value_or(false); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<bool> m_value;
};
