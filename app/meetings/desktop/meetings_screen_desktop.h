#pragma once

// The desktop meetings page: tabs (all, made by hand, booked by link),
// server search, the filter drawer and its chips, selection and delete, and
// a sortable table paged on the device over the loaded meetings.

#include "app/core/load_result.h"
#include "app/lists/table/dt_sliced_table.h"
#include "app/lists/table/dt_table_model.h"
#include "app/meetings/meeting_models.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class MeetingController;
class DtFrozenTableShell;
class DtSelectionBar;
class QLabel;

// The filter drawer's body: title, organizer, status and dates.
class MeetingFilterBody : public QWidget
{
    Q_OBJECT
public:
    explicit MeetingFilterBody(MeetingController &controller, QWidget *parent = nullptr);

private:
    MeetingController &m_ctrl;
};
QCoro::Task<void> showMeetingFilterDrawerDesktop(QWidget *context);

class MeetingsScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("MeetingsScreenDesktop");

    explicit MeetingsScreenDesktop(QWidget *parent = nullptr);

    int tabIndex() const { return m_tab; }
    int page() const { return m_sliced->page(); }
    int pageSize() const { return m_sliced->pageSize(); }
    DtRowTableModel<MeetingModel> *model() const { return m_model; }
    DtFrozenTableShell *table() const { return m_table; }
    QLabel *emptyText() const { return m_sliced->emptyText(); }

    void selectTab(int index);
    void choosePage(int page);
    void choosePageSize(int size);
    // The page that holds the first row shown, for a new page size.
    static int pageForNewSize(int total, int oldSize, int page, int newSize);
    // The rows of `tab` in their order (0 all, 1 by hand, 2 by link).
    static QList<MeetingModel> filterByTab(const QList<MeetingModel> &rows, int tab);
    // Ask first, then delete the selected meetings, or the one with `id`.
    QCoro::Task<void> deleteSelected();
    QCoro::Task<void> deleteOne(qint64 id);

private:
    void rebuild();
    void makeTabs();
    QCoro::Task<void> ensureLoadedForPage(int page);
    // Deletes what is selected, says when that failed and completes with how it ended.
    QCoro::Task<ActionResult> deleteChosen(QPointer<MeetingController> controller);
    void openEditor(const MeetingModel &meeting);

    MeetingController &m_ctrl;
    int m_tab = 0;
    DtRowTableModel<MeetingModel> *m_model = nullptr;
    DtFrozenTableShell *m_table = nullptr;
    DtSelectionBar *m_selection = nullptr;
    std::unique_ptr<DtSlicedTable> m_sliced;
    class QVBoxLayout *m_tabsLayout = nullptr;
    class DtTabStrip *m_tabStrip = nullptr;
};
