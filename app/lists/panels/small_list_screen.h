#pragma once

// A small-screen list page of cards over a paged list controller: the app
// bar with its selection twin (close, "N selected", "Select All"), the
// selection strip with Delete and Cancel, the search field with an optional
// filter button, the "Showing N …" count, the cards, the placeholder, the
// empty state and the failed-load panel in the list's place,
// pull-to-refresh and paging, and the round add button.
//
// A page supplies its texts and looks (`SmallListTexts`), what it reads from
// and asks of its controller (`SmallListSource`, filled mostly by
// `bindSmallListState`) and its cards (`buildCards`).

#include "app/lists/table/dt_windowed_table.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class AppSmartRefresh;
class DtLoadErrorPanel;
class EmptyStateWidget;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// Gives a small-screen page its light grey and returns its column (no
// margins, no spacing).
QVBoxLayout *smallPageColumn(QWidget *page);

// Shows `page` over the window holding `context` as a full-height layer
// with no slide and no dismissing barrier; deletes it when there is no
// overlay layer.
void smallPushFullPage(QWidget *context, QWidget *page);

// A plain-text label that wraps, in `style`.
QLabel *smallListText(const QString &text, const QString &style, QWidget *parent);

struct SmallListTexts {
    QString objectName;  // the page's own
    QString title;       // of the app bar
    QString contentName; // object names of the scrolling content, the search field, the filter and add buttons
    QString searchName, filterName, addName;
    QString selectionText;  // "%1 campaign(s) selected"
    QString countText;      // "Showing %1 Campaigns"
    QString emptyText, emptyImage;
    QString plural;         // "Could not load <plural>"
    QString deleteTitle, deleteQuestion, deleteConfirmName; // the question takes the count
    QString deletedText, deleteFailedText;
    int placeholderRows = 8;
    bool selectAllCheckable = false;
    // The count stays hidden while rows are being picked.
    bool countHiddenWhileSelecting = false;
    QString selectionTextStyle, deleteStyle, cancelStyle;
    QColor deleteIconTint = Qt::white; // the bin on "Delete"
};

// What the page reads from and asks of its controller.
struct SmallListSource {
    platform::RxBool *isLoading = nullptr;
    platform::RxBool *hasMore = nullptr;
    platform::RxBool *isSelectionMode = nullptr;
    platform::RxInt *totalCount = nullptr;
    platform::RxString *errorMessage = nullptr;
    platform::RxString *searchQuery = nullptr;
    platform::Rx<std::optional<QString>> *loadFailure = nullptr;
    platform::RxList<qint64> *selected = nullptr;
    std::function<qsizetype()> loadedCount;
    // What the count line reads when it is not the server's total (filters
    // narrowing the loaded rows); none: `totalCount`.
    std::function<qint64()> shownTotal;
    DtWatch watchRows;
    // Further fields whose change redraws the cards (filters).
    QList<DtWatch> cardsFollow;
    std::function<void(const QString &)> onSearch;
    std::function<void()> clearSearch;
    std::function<void()> toggleSelectionMode;
    std::function<void()> clearSelection;
    std::function<void()> selectAll;
    // The first page again (refresh) and the next one.
    std::function<QCoro::Task<void>()> refresh;
    std::function<QCoro::Task<void>()> loadMore;
    // Deletes the selected rows; false when none went.
    std::function<QCoro::Task<bool>()> deleteSelected;
    // After a delete that worked: every selected row went.
    std::function<bool()> deletedAll;
    std::function<void()> onFilter; // none: no filter button
    std::function<void()> onAdd;
};

// Points `source` at a list controller's usual members: "isLoading",
// "hasMore", "isSelectionMode", "totalCount", "errorMessage", "searchQuery",
// "loadFailure", "onSearchChanged", "clearSearch", "toggleSelectionMode" and
// "clearSelection", with `rows` and `selected` as the rows and the selection.
template <typename Controller, typename Row>
void bindSmallListState(SmallListSource &source, Controller &controller, platform::RxList<Row> &rows,
                        platform::RxList<qint64> &selected)
{
    Controller *ctrl = &controller;
    source.isLoading = &ctrl->isLoading;
    source.hasMore = &ctrl->hasMore;
    source.isSelectionMode = &ctrl->isSelectionMode;
    source.totalCount = &ctrl->totalCount;
    source.errorMessage = &ctrl->errorMessage;
    source.searchQuery = &ctrl->searchQuery;
    source.loadFailure = &ctrl->loadFailure;
    source.selected = &selected;
    source.loadedCount = [&rows] { return rows.size(); };
    source.watchRows = dtWatch(rows);
    source.onSearch = [ctrl](const QString &text) { ctrl->onSearchChanged(text); };
    source.clearSearch = [ctrl] { ctrl->clearSearch(); };
    source.toggleSelectionMode = [ctrl] { ctrl->toggleSelectionMode(); };
    source.clearSelection = [ctrl] { ctrl->clearSelection(); };
}

class QScrollArea;

class SmallListScreen : public QWidget
{
public:
    SmallListScreen(SmallListTexts texts, SmallListSource source, QWidget *parent = nullptr);
    ~SmallListScreen() override;

    QString countText() const;
    bool showsEmptyState() const;
    // The failed-load panel, shown in the list's place while the last load failed.
    DtLoadErrorPanel *loadErrorPanel() const { return m_loadError; }
    bool showsChecklistIcon() const;
    QAbstractButton *deleteButton() const { return m_delete; }
    QLineEdit *searchField() const { return m_search; }
    // The search header floats over the top of the list: it goes with the
    // list as it scrolls down and comes back as soon as it scrolls up.
    QWidget *searchHeader() const { return m_searchHeader; }

    void selectAllOrNone();
    void back();
    QCoro::Task<void> deleteConfirmed();
    QCoro::Task<void> refresh();
    QCoro::Task<void> loadMore();

protected:
    // Builds the cards of the rows into `column`, on `host`; `selecting`
    // while rows are being picked.
    virtual void buildCards(QVBoxLayout *column, QWidget *host, bool selecting);
    // True when the page's buildCards updates the cards it has (by key)
    // instead of adding them all again: the column is then not emptied
    // before each call, so the cards keep their focus and the list its place.
    virtual bool keepsCards() const { return false; }
    // Called once by the page's constructor: the page follows its
    // controller from then on.
    void start();
    QWidget *cardsHost() const { return m_cardsHost; }
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildBars();
    void updateStates();
    void rebuildCards();
    void placeAddButton();
    void placeSearchHeader();
    void followScroll(int value);

    SmallListTexts m_texts;
    SmallListSource m_src;
    AppSmartRefresh *m_smart = nullptr;
    QStackedWidget *m_bars = nullptr;
    QLabel *m_selectedTitle = nullptr;
    QAbstractButton *m_checklist = nullptr;
    QAbstractButton *m_selectAll = nullptr;
    QWidget *m_selectionStrip = nullptr;
    QLabel *m_selectionText = nullptr;
    QAbstractButton *m_delete = nullptr;
    QLineEdit *m_search = nullptr;
    QWidget *m_searchHeader = nullptr; // floats over the viewport
    QWidget *m_searchRoom = nullptr;   // keeps its room at the list's top
    QScrollArea *m_scroll = nullptr;
    int m_headerShift = 0; // 0 shown, up to its height tucked away above
    int m_lastScroll = 0;
    QPushButton *m_filter = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_cardsHost = nullptr;
    QVBoxLayout *m_cardsColumn = nullptr;
    QWidget *m_placeholder = nullptr;
    EmptyStateWidget *m_empty = nullptr;
    DtLoadErrorPanel *m_loadError = nullptr;
    QPushButton *m_add = nullptr;
};
