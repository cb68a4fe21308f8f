#pragma once
// The small-screen search field and the two bars that show the filters in
// force as removable chips. Each keystroke and each removal goes straight to
// the page's controller, which debounces, removes and reloads.

#include "app/lists/filters/applied_filter.h"
#include "platform/rx/rx.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPainter;
class QScrollArea;
class QToolButton;
class QVariantAnimation;

using AppliedFilterRemove = std::function<void(const QString &key, const QVariant &value)>;

// A 40-high rounded search box bound to the page's text, with a clear mark
// while it holds text, and optionally a square filter button beside it.
class InlineSearchBar : public QWidget
{
    Q_OBJECT
public:
    InlineSearchBar(platform::Rx<QString> &controller, std::function<void(const QString &)> onChanged,
                    const QString &hintText, std::function<void()> onFilterTap = {}, bool showFilter = false,
                    const QString &filterIcon = QStringLiteral("assets/svg/filter.svg"), qreal radius = 8,
                    QWidget *parent = nullptr);

    // Moves the binding to another text of the page.
    void setController(platform::Rx<QString> &controller);

    bool hasText() const { return m_hasText; }
    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *clearButton() const { return m_clear; }
    QToolButton *filterButton() const { return m_filter; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void bind(platform::Rx<QString> &controller);
    void updateHasText(const QString &text);

    platform::Rx<QString> *m_controller = nullptr;
    platform::Subscription m_subscription;
    std::function<void(const QString &)> m_onChanged;
    qreal m_radius;
    bool m_hasText = false;
    QWidget *m_box = nullptr;
    QLineEdit *m_edit = nullptr;
    QToolButton *m_clear = nullptr;
    QToolButton *m_filter = nullptr;
};

// What both chips are: a pill with the label and a 16 × 16 close mark at
// its right end; only the mark reacts to clicks.
class FilterChipBase : public QWidget
{
    Q_OBJECT
public:
    QString label() const { return m_label; }
    QToolButton *removeButton() const { return m_remove; }

protected:
    // The mark draws the close glyph `glyph` px wide over `markSheet`.
    FilterChipBase(const QString &label, std::function<void()> onRemove, int height, int glyph,
                   const QString &markSheet, QWidget *parent);
    // Places the mark and draws the label in `font` from 12 px on, cut with
    // "…" to leave `gap` px before the mark.
    void paintLabel(QPainter &painter, const QFont &font, int gap);

    QString m_label;
    QToolButton *m_remove;
};

// The small-screen chip: a blue pill with the text and a round close mark.
class AppFilterChip : public FilterChipBase
{
    Q_OBJECT
public:
    AppFilterChip(const QString &label, std::function<void()> onRemove, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The small-screen bar: the chips as a wrapping flow and a "Clear" pill;
// takes no room while no filter is applied, and grows or shrinks over 200 ms.
class AppliedFiltersList : public QWidget
{
    Q_OBJECT
public:
    AppliedFiltersList(platform::RxList<AppliedFilter> &filters, AppliedFilterRemove onRemove,
                       std::function<void()> onClearAll, QWidget *parent = nullptr);

    QList<AppFilterChip *> chips() const { return m_chips; }
    QWidget *clearButton() const { return m_clear; }
    // The height the bar is heading for (0 while empty).
    int targetHeight() const { return m_target; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void animateTo(int height);

    platform::RxList<AppliedFilter> &m_filters;
    AppliedFilterRemove m_onRemove;
    QWidget *m_flow = nullptr;
    QWidget *m_clear = nullptr;
    QList<AppFilterChip *> m_chips;
    QVariantAnimation *m_animation = nullptr;
    int m_target = 0;
};

// The desktop chip: a pale blue pill, upper-case text and a close mark.
class DtAppliedFilterChip : public FilterChipBase
{
    Q_OBJECT
public:
    DtAppliedFilterChip(const QString &label, std::function<void()> onRemove, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The desktop bar: the chips in a sideways-scrolling strip and "Clear All";
// takes no room while no filter is applied.
class DtAppliedFiltersBar : public QWidget
{
    Q_OBJECT
public:
    DtAppliedFiltersBar(platform::RxList<AppliedFilter> &filters, AppliedFilterRemove onRemove,
                        std::function<void()> onClearAll, QMargins insets = QMargins(16, 10, 16, 10),
                        QWidget *parent = nullptr);

    QList<DtAppliedFilterChip *> chips() const { return m_chips; }
    QWidget *clearAllButton() const { return m_clearAll; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    platform::RxList<AppliedFilter> &m_filters;
    AppliedFilterRemove m_onRemove;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_strip = nullptr;
    QWidget *m_clearAll = nullptr;
    QList<DtAppliedFilterChip *> m_chips;
};
