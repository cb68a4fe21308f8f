#pragma once
// The one picker of records that live on the server: partners, companies,
// contacts, business accounts, saved lists, team members, templates… It
// loads its items page by page through a loader the caller gives, searches on
// the server as the user types, lets the user pick one item or several, and
// hands the picked ids (and, on request, the picked items) to the caller's
// confirm handlers before it closes.
//
//   auto picking = UnifiedPickerBottomSheet::show<Partner>(this,
//       [](const Partner &p) { return p.name; }, loadPartnersPage,
//       [](const Partner &p) { return p.id; }, true,
//       [this](QList<qint64> ids) { return allocate(ids); }, u"Select Partners"_s);
//   co_await picking;
//
// Build the task in its own statement, as above: GCC 12 destroys the
// std::function temporaries made from lambdas inside a co_await expression
// twice.
//
// The loader (page from 1, trimmed search text, "" for none) gives one page
// in display order, or why it could not be read (a `PageFetch`, so a failure
// never reads as an empty page); a page of fewer than 10 items is the last.
// A failed page is told in a plain bar ("Failed to load items: " or "Failed
// to load more: " and the reason) and shown with the same words, the reason
// and "Retry", which asks for that page again: in the list's place for the
// first page, at the end of the rows loaded so far for a further one, where
// the user's next scroll to the end asks again too. The selection is held by id, so the id function must give the
// same id for a record on every page and in every search. A search typed
// while a page loads is loaded once that load ends; pages of an earlier
// search never reach the list of a later one.

#include "app/core/paged_loads.h"

#include <QList>
#include <QMetaType>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include "app/core/load_result.h"

#include <any>
#include <functional>
#include <optional>

namespace platform {
class Timer;
}
class LoadingSpinner;
class PickerLoadFailure;
class PrimaryButton;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class SheetRow;

// One record of the picker, whatever its type.
struct PickerEntry {
    qint64 id = 0;
    QString label;
    QString subtitle; // second line; empty for none
    std::any item;
};

using PickerLoader = PageFetch<PickerEntry>;

// The id of a record row a picker hands on: its "id", a number or a
// whole-number text, 64-bit; 0 when it has none that reads.
qint64 pickerRecordId(const QJsonObject &record);

class UnifiedPickerBottomSheet : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 400;
    static constexpr int kLoadMoreDistance = 200;
    static constexpr int kFullPage = 10; // a page this long may have a next one
    static constexpr double kHeightFactor = 0.7;

    struct Setup {
        QString title;
        QString iconPath;
        PickerLoader loader;
        bool multiSelect = false;
        std::function<QCoro::Task<void>(QList<qint64> ids)> onConfirm;
        std::function<QCoro::Task<void>(QList<PickerEntry> items)> onConfirmItems;
        QString searchHint = QStringLiteral("Search...");
        QString customActionText;
        std::function<void()> onCustomAction;
        QString confirmButtonText;
        QList<qint64> initialSelectedIds;
        QList<PickerEntry> initialSelectedItems;
        std::function<QWidget *(const PickerEntry &)> avatarBuilder; // single-select rows
    };

    template <typename T>
    struct Options {
        std::function<QWidget *(const T &)> avatarBuilder;
        QString confirmButtonText;
        QString customActionText;
        std::function<QString(const T &)> displaySubtitle;
        QString iconPath;
        QList<qint64> initialSelectedIds;
        QList<T> initialSelectedItems;
        std::function<QCoro::Task<void>(QList<T>)> onConfirmItems;
        std::function<void()> onCustomAction;
        QString searchHint = QStringLiteral("Search...");
    };

    // Opens the picker over the window holding `context`; completes when it
    // has closed. The caller learns the choice only through its handlers.
    template <typename T>
    static QCoro::Task<void> show(QWidget *context, std::function<QString(const T &)> labelOf,
                                  PageFetch<T> loader, std::function<qint64(const T &)> idOf, bool multiSelect,
                                  std::function<QCoro::Task<void>(QList<qint64>)> onConfirm, QString title,
                                  Options<T> options = {})
    {
        const auto subtitleOf = options.displaySubtitle;
        Setup setup;
        setup.title = std::move(title);
        setup.iconPath = options.iconPath;
        setup.loader = [loader, labelOf, idOf, subtitleOf](int page, QString search) {
            return loadPage<T>(loader, labelOf, idOf, subtitleOf, page, std::move(search));
        };
        setup.multiSelect = multiSelect;
        setup.onConfirm = std::move(onConfirm);
        if (options.onConfirmItems) {
            setup.onConfirmItems = [handler = options.onConfirmItems](QList<PickerEntry> entries) {
                return confirmItems<T>(handler, std::move(entries));
            };
        }
        setup.searchHint = options.searchHint;
        setup.customActionText = options.customActionText;
        setup.onCustomAction = options.onCustomAction;
        setup.confirmButtonText = options.confirmButtonText;
        setup.initialSelectedIds = options.initialSelectedIds;
        for (const T &item : options.initialSelectedItems)
            setup.initialSelectedItems.append(entryOf<T>(item, labelOf, idOf, subtitleOf));
        if (options.avatarBuilder) {
            setup.avatarBuilder = [builder = options.avatarBuilder](const PickerEntry &entry) {
                return builder(std::any_cast<const T &>(entry.item));
            };
        }
        co_await open(context, std::move(setup));
    }

    // The type-erased form behind show().
    static QCoro::Task<void> open(QWidget *context, Setup setup);

    // What the add button beside the search field of the "Associate Company"
    // and "Associate Contact" pickers opens: the company or contact form,
    // completing with true when a record was saved. The companies and
    // contacts features register theirs; without one the button opens the
    // form's route ("/add-new-company", "/add-new-contact") and waits for it
    // to be popped with true.
    using AddRecordOpener = std::function<QCoro::Task<bool>(QWidget *context)>;
    static void setAddRecordOpener(const QString &title, AddRecordOpener opener);
    // Only these two exact titles get the add button.
    static bool hasAddRecordShortcut(const QString &title);

    explicit UnifiedPickerBottomSheet(Setup setup, QWidget *parent = nullptr);
    ~UnifiedPickerBottomSheet() override;

    // What the sheet holds and shows, for its owner and for tests.
    QStringList loadedLabels() const;
    QList<qint64> selectedIds() const { return m_selectedIds; }
    int page() const { return m_page; }
    bool hasMore() const { return m_hasMore; }
    bool isLoading() const { return m_loading; }
    bool isLoadingMore() const { return m_loadingMore; }
    bool isConfirming() const { return m_confirming; }
    QString search() const { return m_search; }
    bool showsSpinner() const;
    bool showsNoItems() const;
    // "Failed to load items" in the list's place (the first page failed) or
    // "Failed to load more" at its end (a further page failed); the reason
    // shown with it.
    bool showsLoadFailure() const;
    bool showsMoreFailure() const;
    QString loadFailure() const { return m_failure.value_or(QString()); }
    // The failure's "Retry" (nullptr while no failure shows).
    QAbstractButton *retryButton() const;
    QString confirmText() const;

    QLineEdit *searchField() const { return m_searchField; }
    PrimaryButton *confirmButton() const { return m_confirm; }
    QAbstractButton *closeButton() const { return m_close; }
    QAbstractButton *addButton() const { return m_add; }
    QAbstractButton *customActionButton() const { return m_customAction; }
    QScrollArea *list() const { return m_list; }
    // The row of a loaded record (a click toggles it); nullptr when absent.
    SheetRow *rowFor(qint64 id) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // What a load of the page `m_page` came back with: the sheet may be gone,
    // or the list restarted (a new search, an added record) meanwhile.
    struct Fetched {
        bool gone = false;
        bool stale = false;
        std::optional<QList<PickerEntry>> page; // none: it failed, for `failure`
        QString failure;
    };
    void retry();
    QCoro::Task<Fetched> fetchPage();
    QCoro::Task<void> loadItems();
    QCoro::Task<void> loadMore();
    QCoro::Task<void> confirm();
    QCoro::Task<void> addRecord();
    void onScroll();
    void onUserScroll();
    void onSearchSettled();
    void restart();
    void merge(const QList<PickerEntry> &page);
    void toggleSelection(const PickerEntry &entry);
    void syncRows();
    void updateFooter();
    void tellFailure(const QString &text);

    template <typename T>
    static PickerEntry entryOf(const T &item, const std::function<QString(const T &)> &labelOf,
                               const std::function<qint64(const T &)> &idOf,
                               const std::function<QString(const T &)> &subtitleOf)
    {
        return PickerEntry{idOf(item), labelOf(item), subtitleOf ? subtitleOf(item) : QString(), item};
    }

    // Coroutines of their own (not capturing lambdas): what they need lives
    // in their frames while they wait.
    template <typename T>
    static QCoro::Task<LoadResult<QList<PickerEntry>>> loadPage(PageFetch<T> loader,
                                                                std::function<QString(const T &)> labelOf,
                                                                std::function<qint64(const T &)> idOf,
                                                                std::function<QString(const T &)> subtitleOf,
                                                                int page, QString search)
    {
        const LoadResult<QList<T>> items = co_await loader(page, std::move(search));
        co_return items.map([&](const QList<T> &loaded) {
            QList<PickerEntry> entries;
            entries.reserve(loaded.size());
            for (const T &item : loaded)
                entries.append(entryOf<T>(item, labelOf, idOf, subtitleOf));
            return entries;
        });
    }

    template <typename T>
    static QCoro::Task<void> confirmItems(std::function<QCoro::Task<void>(QList<T>)> handler,
                                          QList<PickerEntry> entries)
    {
        QList<T> items;
        for (const PickerEntry &entry : entries)
            items.append(std::any_cast<T>(entry.item));
        co_await handler(std::move(items));
    }

    Setup m_setup;
    QList<PickerEntry> m_loaded;
    // One serial per loaded copy, so a row knows the copy it shows.
    QList<quint64> m_loadedSerials;
    quint64 m_lastSerial = 0;
    QList<qint64> m_selectedIds;                  // in the order chosen
    QList<std::pair<qint64, PickerEntry>> m_selectedItems; // in the order chosen
    int m_page = 1;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    bool m_confirming = false;
    QString m_search;
    // Cancelled whenever the list restarts; an answer for an older list is dropped.
    NewestLoad m_loads;
    // Why the last load of the current list failed; none while none did.
    std::optional<QString> m_failure;
    bool m_failedMore = false; // the failed page was a further one

    platform::Timer *m_debounce = nullptr;
    QLineEdit *m_searchField = nullptr;
    QAbstractButton *m_close = nullptr;
    QAbstractButton *m_add = nullptr;
    QAbstractButton *m_customAction = nullptr;
    PrimaryButton *m_confirm = nullptr;
    LoadingSpinner *m_spinner = nullptr;
    QLabel *m_noItems = nullptr;
    PickerLoadFailure *m_loadFailure = nullptr; // in the list's place
    PickerLoadFailure *m_moreFailure = nullptr; // at the end of the rows
    QScrollArea *m_list = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<SheetRow *> m_rowWidgets;
    QWidget *m_moreRow = nullptr;
};
