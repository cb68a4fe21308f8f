#pragma once
// The lower part of a desktop list card whose rows are loaded into the
// controller and paged on the device: one stack showing the table, a
// placeholder while the first rows load, a line of text when there are no
// rows to show, or (when the page has one) the load-error panel; and the
// footer under it. The page keeps its rows, order and texts; this keeps the
// page number and size and which of the four shows.

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

struct AppliedFilter;
class DtFrozenTableShell;
class DtLoadErrorPanel;
class DtSelectionBar;
class DtTableModel;
class DtTableFooter;
class QLabel;
class QObject;
class QStackedLayout;
class QVBoxLayout;
class QWidget;

class DtSlicedTable
{
public:
    struct Hooks {
        std::function<void()> redraw;                // the page draws its state again
        std::function<void(int page)> ensureLoaded;  // asks for the rows that `page` needs
        // The page shown after a change of size (total, old size, page, new size).
        std::function<int(int, int, int, int)> pageAfterSize;
    };

    // Adds the stack (taking the room) and the footer to `cardColumn`. The
    // footer counts `total`; `loadError` may be null.
    DtSlicedTable(QVBoxLayout *cardColumn, DtFrozenTableShell *table, DtLoadErrorPanel *loadError,
                  platform::Rx<int> &total, Hooks hooks);

    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    // The first row of the page shown, counted from 0.
    int firstRow() const { return (m_page - 1) * m_pageSize; }
    DtTableFooter *footer() const { return m_footer; }
    QLabel *emptyText() const { return m_empty; }
    QWidget *shimmer() const { return m_shimmer; }
    QWidget *current() const;

    void showTable();
    void showShimmer();
    void showEmpty(const QString &text);
    // This empty text alone under its own picture (an empty list, where an
    // empty page of a longer list shows its text bare).
    void showEmpty(const QString &text, const QString &icon);
    // The picture shown above the empty text (none until set).
    void setEmptyIcon(const QString &name);
    void showLoadError(const QString &reason);

    // While `owner` lives: `bar` counts `selected` (hidden while it is
    // empty) and the table's boxes follow it; a change of `filters` goes
    // back to page 1 and redraws.
    void follow(QObject *owner, platform::RxList<qint64> &selected, DtSelectionBar *bar, DtTableModel *model,
                platform::RxList<AppliedFilter> &filters);

    // Back to page 1 without drawing.
    void resetPage();
    void choosePage(int page);
    void choosePageSize(int size);

private:
    void drawEmptyIcon(const QString &name);
    Hooks m_hooks;
    platform::Rx<int> &m_total;
    int m_page = 1;
    int m_pageSize = 20;
    DtFrozenTableShell *m_table;
    DtLoadErrorPanel *m_loadError;
    QStackedLayout *m_area = nullptr;
    QWidget *m_shimmer = nullptr;
    QWidget *m_emptyPanel = nullptr;
    QString m_emptyIconName;
    QLabel *m_emptyIcon = nullptr;
    QLabel *m_empty = nullptr;
    DtTableFooter *m_footer = nullptr;
};

// The white card named `name` a sliced list page draws in: its column
// (`cardColumn`, 8 px at the top) with, at its top, the holder of the tab
// strip (`tabs`, 16 px at the sides).
QWidget *dtSlicedCard(const QString &name, QVBoxLayout *&cardColumn, QVBoxLayout *&tabs);

