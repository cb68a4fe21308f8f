#pragma once

// Keeping the reader's place while a page changes the rows of a column in a
// scroll area.
//
// Qt shows a widget added to a shown layout only when its queued show comes
// round; a column laid out before then has no rows, its scroll range drops
// and the bar's value is clamped to the top. Taking away a row that has the
// focus moves the focus on, and a scroll area scrolls to the widget that
// takes it. A ScrollHold notes the value of every scroll bar around a widget
// when it is made; when it goes it shows the rows added meanwhile and puts
// each value back, and goes on putting it back while the new layout grows
// into its range (a few turns of the event loop), unless something other
// than a layout moves the bar first. A column really shorter than the place
// read keeps the bar at its end.
//
// A load that empties a list and shows a placeholder until its answer (a
// first page, a refresh, a new search) keeps the place across the wait: a
// refill that puts the placeholder in says so, and the place is held until a
// refill brings rows (or another state) again.
//
// ColumnRefill is the one way a page empties a column and fills it again:
//
//   void Page::rebuild()
//   {
//       const bool waiting = loading && rows.isEmpty();
//       // Empties the column (the rows go later); the place waits for the rows.
//       const ColumnRefill refill(m_list, waiting ? ColumnRefill::Placeholder : ColumnRefill::Rows);
//       if (waiting) { m_list->addWidget(new Shimmer); return; }
//       for (const Row &row : rows) m_list->addWidget(new RowTile(row));
//   }   // the new rows are shown and the scroll is held
//
// KeyedRows (keyed_rows.h) holds the scroll across its own updates; a page
// that shows its states by hiding and showing widgets holds the place of a
// load itself: `const ScrollHold hold(list, ScrollHold::AcrossLoad);` where
// its placeholder shows.

#include <QList>
#include <QPointer>

class QAbstractItemModel;
class QAbstractItemView;
class QLayout;
class QScrollBar;
class QWidget;

class ScrollHold
{
public:
    // How long the place is held: while this change is laid out, or across
    // a load whose placeholder stands in for the rows, until a later hold
    // that is not across a load (the rows, or another state, are back).
    enum Span { WhileLaidOut, AcrossLoad };

    // Notes the bars of every scroll area that `inside` stands in, up to its
    // window.
    explicit ScrollHold(QWidget *inside, Span span = WhileLaidOut);
    ~ScrollHold();

    ScrollHold(const ScrollHold &) = delete;
    ScrollHold &operator=(const ScrollHold &) = delete;

    // What the change turned out to be, before the hold goes.
    void setSpan(Span span) { m_span = span; }

private:
    struct Held
    {
        QPointer<QScrollBar> bar;
        int value = 0;
    };
    QList<Held> m_held;
    Span m_span = WhileLaidOut;
};

// An item view over `model` keeps the reader's place across the model's
// resets: rows laid out again come back where the reader was, and a reset
// that empties the rows (a refresh that drops them before its answer) holds
// the place until rows come back. Each table frame calls it for its views.
void keepPlaceAcrossResets(QAbstractItemView *view, QAbstractItemModel *model);

// Shows every widget in `layout` (and in the layouts it holds) that was
// added and not hidden on purpose, at once rather than on a later turn.
void showAddedWidgets(QLayout *layout);

// A change of a column's rows that the page makes by hand (keeping some
// rows, taking others away, adding new ones): when it goes, what was added
// shows and the scroll is held.
class ColumnChange
{
public:
    // What the column holds afterwards: the rows (or a state that stands for
    // good, such as an empty list), or a placeholder while the rows load.
    enum Fill { Rows, Placeholder };

    explicit ColumnChange(QLayout *column, Fill fill = Rows);
    ~ColumnChange();

    ColumnChange(const ColumnChange &) = delete;
    ColumnChange &operator=(const ColumnChange &) = delete;

protected:
    QLayout *m_column;

private:
    ScrollHold m_hold;
};

// A change that starts by emptying `column` at once (its widgets are hidden
// and deleted later, so the refill may start from a signal of one of its own
// rows).
class ColumnRefill : public ColumnChange
{
public:
    explicit ColumnRefill(QLayout *column, Fill fill = Rows);
};
