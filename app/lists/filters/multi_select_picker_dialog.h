#pragma once
// The modal dialog in which a filter row ticks any number of entries out of
// a long, searchable list loaded page by page. Generic over the item type:
// the caller says how to load a page, how to label an item and how to tell
// two items apart (by key; items themselves are never compared).
//
//   auto picking = MultiSelectPickerDialog::show<Company>(this, "Select Company", chosen,
//       [](const Company &c) { return c.name; }, loadCompaniesPage,
//       [](const Company &c) { return QString::number(c.id); });
//   const auto picked = co_await picking; // a task of its own: see the note in unified_picker_bottom_sheet.h
//   if (picked) chosen = *picked; // "Done"; nothing on Cancel, close or a tap outside
//
// A page of 10 or more items means another may follow; it loads when the
// list is scrolled to within 60 pixels of its end. One load runs at a time.
// The loader is a `PageFetch`: a page that could not be read shows "Failed to
// load items" with the reason and "Retry" (in the list's place, or after the
// rows already shown), never an empty list.
// A search typed while a page loads is loaded as soon as that load ends, and
// a page that arrives for an earlier search is dropped, so pages of two
// searches never mix.

#include "app/core/load_result.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class LoadingSpinner;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
template <typename Key, typename Record>
class KeyedRows;

// One entry of the dialog, whatever its item type.
struct PickerItem {
    QString key;
    QString label;
    std::any value;
    // The same option shown the same way: the value goes with its key.
    friend bool operator==(const PickerItem &a, const PickerItem &b) { return a.key == b.key && a.label == b.label; }
};

using PickerFetch = PageFetch<PickerItem>;

// The dialog's body over PickerItems.
class MultiSelectPickerPanel : public DialogContent
{
    Q_OBJECT
public:
    MultiSelectPickerPanel(const QString &title, QList<PickerItem> initial, PickerFetch fetch,
                           QWidget *parent = nullptr);
    ~MultiSelectPickerPanel() override;

    QStringList shownLabels() const;
    QStringList selectedKeys() const;
    QList<PickerItem> selection() const { return m_selection; }
    bool isLoading() const { return m_loading; }
    bool hasMore() const { return m_hasMore; }
    int nextPage() const { return m_nextPage; }
    QString search() const { return m_search; }
    // What the list area shows now.
    bool showsSpinner() const;
    bool showsNoOptions() const;
    // The failure of the last page asked for ("Failed to load items"), and its "Retry".
    bool showsLoadFailure() const { return m_failure.has_value() && !m_loading; }
    QString loadFailure() const { return m_failure.value_or(QString()); }
    QAbstractButton *retryButton() const;
    QString footerText() const;

    QLineEdit *searchField() const { return m_searchField; }
    QAbstractButton *doneButton() const { return m_done; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    QAbstractButton *closeButton() const { return m_close; }
    QScrollArea *list() const { return m_list; }
    // The line of a shown item (a click toggles it).
    QAbstractButton *rowFor(const QString &key) const;

    void toggle(const PickerItem &item);
    bool isSelected(const QString &key) const;

private:
    QCoro::Task<void> fetchPage(bool reset);
    void onScroll();
    void rebuildList();
    QWidget *makeRow(const PickerItem &item);
    void updateFooter();

    PickerFetch m_fetch;
    QList<PickerItem> m_shown;
    QList<PickerItem> m_selection;
    int m_nextPage = 1;
    bool m_loading = false;
    bool m_hasMore = true;
    bool m_closed = false;
    QString m_search;
    std::optional<QString> m_failure; // why the last page asked for failed
    bool m_failedReset = false;       // that page started the list

    QLineEdit *m_searchField = nullptr;
    QScrollArea *m_list = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    // The option rows, kept by key: a page more or a new choice leaves the
    // rows there are (their focus, the list's place) as they are.
    std::unique_ptr<KeyedRows<QString, PickerItem>> m_keyedRows;
    QLabel *m_footer = nullptr;
    QAbstractButton *m_done = nullptr;
    QAbstractButton *m_cancel = nullptr;
    QAbstractButton *m_close = nullptr;
};

class MultiSelectPickerDialog
{
public:
    MultiSelectPickerDialog() = delete;

    // Opens the dialog over the window holding `context`; completes with the
    // ticked items in ticking order ("Done"), or nothing.
    template <typename T>
    static QCoro::Task<std::optional<QList<T>>> show(QWidget *context, QString title, QList<T> initial,
                                                     std::function<QString(const T &)> labelOf,
                                                     PageFetch<T> fetch, std::function<QString(const T &)> keyOf)
    {
        QList<PickerItem> items;
        for (const T &item : initial)
            items.append({keyOf(item), labelOf(item), item});
        PickerFetch erased = [fetch, labelOf, keyOf](int page, QString search) {
            return wrapPage<T>(fetch, labelOf, keyOf, page, std::move(search));
        };
        const std::optional<QList<PickerItem>> picked = co_await open(context, title, std::move(items), std::move(erased));
        if (!picked)
            co_return std::nullopt;
        QList<T> result;
        for (const PickerItem &item : *picked)
            result.append(std::any_cast<T>(item.value));
        co_return result;
    }

    // The type-erased form behind show().
    static QCoro::Task<std::optional<QList<PickerItem>>> open(QWidget *context, QString title,
                                                              QList<PickerItem> initial, PickerFetch fetch);

private:
    // A coroutine of its own (not a capturing lambda): its arguments live in
    // its frame for as long as the page load runs.
    template <typename T>
    static QCoro::Task<LoadResult<QList<PickerItem>>> wrapPage(PageFetch<T> fetch,
                                                               std::function<QString(const T &)> labelOf,
                                                               std::function<QString(const T &)> keyOf, int page,
                                                               QString search)
    {
        const LoadResult<QList<T>> loaded = co_await fetch(page, std::move(search));
        co_return loaded.map([&](const QList<T> &page_) {
            QList<PickerItem> items;
            for (const T &item : page_)
                items.append({keyOf(item), labelOf(item), item});
            return items;
        });
    }
};

Q_DECLARE_METATYPE(QList<PickerItem>)
