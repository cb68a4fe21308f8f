#pragma once
// Bottom sheets with which forms and filters ask for a value: pick one item
// of a list, tick several and confirm with "Done", or show the caller's own
// content under a title. Generic over the item type; the caller says how an
// item is labelled.
//
//   auto picking = CustomBottomSheet::showSingle<QString>(
//       this, [](const QString &s) { return s; }, stages, u"Select Stage"_s);
//   const auto stage = co_await picking; // a task of its own: see unified_picker_bottom_sheet.h
//   if (stage) ...                          // nothing: closed or dismissed
//
// An empty item list opens no sheet and gives nothing. Without an onSearch
// handler there is no search field: the sheet never filters by itself, the
// handler decides what matches (filtering its own list or asking the
// server), 500 ms after the last keystroke; an emptied field shows every item
// again without asking it.

#include "app/core/paged_loads.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <any>
#include <concepts>
#include <functional>
#include <optional>

namespace platform {
class Timer;
}
class LoadingSpinner;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The height of a sheet on a screen `screenHeight` high: that height times
// `heightFactor`, less the keyboard inset, but at least 200 (and never more
// than the factor allows).
int bottomSheetHeight(qreal screenHeight, qreal heightFactor, qreal keyboardInset = 0);

// One item of a list sheet, whatever its type.
struct SheetItem {
    QString label;
    std::optional<QColor> labelColor;
    std::any value;
    bool checked = false; // Single: a check mark at the row's end
};

using SheetSearch = std::function<QCoro::Task<QList<SheetItem>>(QString text)>;
using SheetItemEquals = std::function<bool(const SheetItem &, const SheetItem &)>;
using SheetLeading = std::function<QWidget *(const SheetItem &)>;

// The body of the single- and multi-choice sheets over SheetItems. It keeps
// the working state of one showing: the shown list, the search and, for
// several choices, the selection in the order it was made.
class PickListSheet : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 500;

    enum class Mode { Single, Multi };

    struct Setup {
        Mode mode = Mode::Single;
        QString title;
        QList<SheetItem> items;
        QList<SheetItem> initialSelection; // Multi
        SheetItemEquals equals;            // Multi: membership of the selection
        SheetSearch onSearch;              // none: no search field
        SheetLeading leading;              // Single: the element before a label
        bool dragHandle = false;           // a small grey handle above the title row
    };

    explicit PickListSheet(Setup setup, QWidget *parent = nullptr);
    ~PickListSheet() override;

    QStringList shownLabels() const;
    // The height that shows the title, the search and every row, unscrolled.
    int contentHeight() const;
    QList<SheetItem> selection() const { return m_selection; }
    std::optional<SheetItem> chosen() const { return m_chosen; }
    bool isLoading() const { return m_loading; }
    // Why the last search failed, while its failure is shown in the list's
    // place; none otherwise.
    std::optional<QString> searchFailure() const { return m_searchFailure; }

    QLineEdit *searchField() const { return m_search; }
    QAbstractButton *closeButton() const { return m_close; }
    QAbstractButton *doneButton() const { return m_done; }
    // The row of the shown item at `index` (a click picks or ticks it).
    QAbstractButton *row(int index) const;
    bool isTicked(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> runSearch(QString text);
    void rebuildRows();
    void pick(int index);
    void tick(int index, bool ticked);
    bool isSelected(const SheetItem &item) const;

    Setup m_setup;
    QList<SheetItem> m_shown;
    QList<SheetItem> m_selection;
    std::optional<SheetItem> m_chosen;
    bool m_loading = false;
    std::optional<QString> m_searchFailure;
    QString m_failedSearch; // what "Retry" searches for again
    NewestLoad m_searches; // the newest search wins; emptying the field voids them all

    platform::Timer *m_debounce = nullptr;
    QLineEdit *m_search = nullptr;
    QAbstractButton *m_close = nullptr;
    QAbstractButton *m_done = nullptr;
    LoadingSpinner *m_spinner = nullptr;
    QScrollArea *m_list = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
};

// How a custom sheet's title row looks beyond its title.
struct CustomSheetHeading
{
    enum class Close { None, Left, RightCircle };
    Close close = Close::None; // a close icon before the title, or a round one at its right
    QVariant closeResult;      // what the close icon closes the sheet with
    bool dragHandle = false;   // a small grey handle above the title
    bool centredTitle = false;
    bool divider = false; // a thin line under the title row
    bool titleRow = true; // false: no title row at all, the content right under the handle
};

// The body of showCustom: the title over the caller's content.
class CustomContentSheet : public QWidget
{
    Q_OBJECT
public:
    CustomContentSheet(QWidget *content, const QString &title, int contentHeight, QWidget *parent = nullptr,
                       const CustomSheetHeading &heading = {});
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content;
};

class CustomBottomSheet
{
public:
    CustomBottomSheet() = delete;

    // A height factor that sizes a sheet by its content: as tall as its
    // title and content need, at most kFitContentMax of the window (beyond
    // that its content scrolls).
    static constexpr double kFitContent = -1.0;
    static constexpr double kFitContentMax = 0.9;

    template <typename T>
    struct SingleOptions {
        double heightFactor = 0.4;
        std::function<QWidget *(const T &)> leadingBuilder; // may give nullptr
        std::function<QCoro::Task<QList<T>>(QString)> onSearch;
        std::function<QColor(const T &)> titleColor;
        std::function<bool(const T &)> checked; // a check mark at the end of the item's row
        bool dragHandle = false;                // a small grey handle above the title row
    };

    template <typename T>
    struct MultiOptions {
        double heightFactor = 0.4;
        std::function<QCoro::Task<QList<T>>(QString)> onSearch;
    };

    // The tapped item; nothing when the sheet is closed or dismissed.
    template <typename T>
    static QCoro::Task<std::optional<T>> showSingle(QWidget *context, std::function<QString(const T &)> labelOf,
                                                    QList<T> items, QString title, SingleOptions<T> options = {})
    {
        if (items.isEmpty())
            co_return std::nullopt;
        PickListSheet::Setup setup;
        setup.mode = PickListSheet::Mode::Single;
        setup.title = std::move(title);
        setup.items = erase<T>(items, labelOf, options.titleColor);
        setup.dragHandle = options.dragHandle;
        if (options.checked)
            for (SheetItem &entry : setup.items)
                entry.checked = options.checked(std::any_cast<const T &>(entry.value));
        if (options.onSearch)
            setup.onSearch = eraseSearch<T>(options.onSearch, labelOf, options.titleColor);
        if (options.leadingBuilder) {
            setup.leading = [builder = options.leadingBuilder](const SheetItem &item) {
                return builder(std::any_cast<const T &>(item.value));
            };
        }
        const std::optional<SheetItem> picked = co_await openSingle(context, std::move(setup), options.heightFactor);
        if (!picked)
            co_return std::nullopt;
        co_return std::any_cast<T>(picked->value);
    }

    // The ticked items when "Done" is pressed (the initial selection in its
    // order, then the items in the order they were ticked; an empty list when
    // none is ticked); nothing when the sheet is closed or dismissed. An item
    // is ticked when it equals one of the selection.
    template <typename T>
        requires std::equality_comparable<T>
    static QCoro::Task<std::optional<QList<T>>> showMulti(QWidget *context, std::function<QString(const T &)> labelOf,
                                                          QList<T> items, QList<T> initialSelection, QString title,
                                                          MultiOptions<T> options = {})
    {
        if (items.isEmpty())
            co_return std::nullopt;
        PickListSheet::Setup setup;
        setup.mode = PickListSheet::Mode::Multi;
        setup.title = std::move(title);
        setup.items = erase<T>(items, labelOf, {});
        setup.initialSelection = erase<T>(initialSelection, labelOf, {});
        setup.equals = [](const SheetItem &a, const SheetItem &b) {
            return std::any_cast<const T &>(a.value) == std::any_cast<const T &>(b.value);
        };
        if (options.onSearch)
            setup.onSearch = eraseSearch<T>(options.onSearch, labelOf, {});
        const std::optional<QList<SheetItem>> picked =
            co_await openMulti(context, std::move(setup), options.heightFactor);
        if (!picked)
            co_return std::nullopt;
        QList<T> result;
        for (const SheetItem &item : *picked)
            result.append(std::any_cast<T>(item.value));
        co_return result;
    }

    // Shows `content` under `title` in a box `heightFactor` of the window
    // high; completes with the value the content closes the sheet with
    // (CustomBottomSheet::close), invalid when dismissed.
    static QCoro::Task<QVariant> showCustom(QWidget *content, QWidget *context, QString title,
                                            double heightFactor = 0.6);
    // The same with a title row of its own look (close icon, handle).
    static QCoro::Task<QVariant> showCustom(QWidget *content, QWidget *context, QString title, double heightFactor,
                                            CustomSheetHeading heading);
    // Closes the sheet that holds `widgetInside` with `result`.
    static bool close(QWidget *widgetInside, const QVariant &result = {});

    // The type-erased forms behind showSingle and showMulti.
    static QCoro::Task<std::optional<SheetItem>> openSingle(QWidget *context, PickListSheet::Setup setup,
                                                            double heightFactor);
    static QCoro::Task<std::optional<QList<SheetItem>>> openMulti(QWidget *context, PickListSheet::Setup setup,
                                                                  double heightFactor);

    // Makes the shared multi-select sheet of the UI kit (pickMulti) this one.
    static void installAsMultiSelectSheet();

private:
    template <typename T>
    static QList<SheetItem> erase(const QList<T> &items, const std::function<QString(const T &)> &labelOf,
                                  const std::function<QColor(const T &)> &colorOf)
    {
        QList<SheetItem> out;
        out.reserve(items.size());
        for (const T &item : items) {
            SheetItem entry{labelOf(item), std::nullopt, item};
            if (colorOf)
                entry.labelColor = colorOf(item);
            out.append(std::move(entry));
        }
        return out;
    }

    template <typename T>
    static SheetSearch eraseSearch(std::function<QCoro::Task<QList<T>>(QString)> onSearch,
                                   std::function<QString(const T &)> labelOf, std::function<QColor(const T &)> colorOf)
    {
        return [onSearch, labelOf, colorOf](QString text) {
            return searchPage<T>(onSearch, labelOf, colorOf, std::move(text));
        };
    }

    // A coroutine of its own (not a capturing lambda), so that what it needs
    // lives in its frame while the search runs.
    template <typename T>
    static QCoro::Task<QList<SheetItem>> searchPage(std::function<QCoro::Task<QList<T>>(QString)> onSearch,
                                                    std::function<QString(const T &)> labelOf,
                                                    std::function<QColor(const T &)> colorOf, QString text)
    {
        const QList<T> found = co_await onSearch(std::move(text));
        co_return erase<T>(found, labelOf, colorOf);
    }
};

Q_DECLARE_METATYPE(SheetItem)
Q_DECLARE_METATYPE(QList<SheetItem>)
