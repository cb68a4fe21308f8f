#pragma once

// The workspace's shared pieces: text and pill helpers, the chips' blended
// looks and the selectable filter chip, the dashboard's date filter bar and
// custom date sheet, the date picker seam, and the painted pipeline funnel.

#include "app/lists/panels/app_smart_refresh.h"
#include "app/ui_kit/widgets/elided_label.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QDate>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include <functional>
#include <optional>

class DtLoadErrorPanel;
class PelmoraV2Controller;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class AppSmartRefresh;
class QHBoxLayout;
class QVBoxLayout;

// The workspace's plain-text label. On one line it cuts its text with "…" to
// the width it gets (the whole text in its tooltip); once word wrap or rich
// text is turned on it draws as a label of Qt does.
class PelmoraLabel : public ElidedLabel
{
    Q_OBJECT
public:
    explicit PelmoraLabel(const QString &text = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Drawn whole by QLabel: wrapped or rich text.
    bool drawsWhole() const { return (maxLines() == 1 && wordWrap()) || textFormat() != Qt::PlainText; }
    // Runs the cutting label's handling, noting the tip it set itself; drawn
    // whole, that tip goes (a tip the caller set stays).
    template <typename Handle>
    void cutOrWhole(Handle &&handle);

    QString m_cutTip;
};

namespace pelmora_ui {

// A PelmoraLabel in the given style.
QLabel *label(const QString &text, const QString &style, QWidget *parent = nullptr);
// A rounded pill: `text` in `color` on `background`.
QLabel *pill(const QString &text, const QColor &color, const QColor &background, QWidget *parent = nullptr);
// A small grey icon of assets/svg by name (such as "company") before `text`
// on one line; the text alone when no icon is named.
QWidget *iconText(const QString &icon, const QString &text, const QString &style, QWidget *parent = nullptr);
// The same colour at `alpha` (0..255) as a style sheet colour.
QString tint(const QColor &color, int alpha);
// A white card with a light border.
QFrame *card(const QString &name, QWidget *parent = nullptr);
// The first character in upper case, or "?".
QString initialOf(const QString &name);
// The first characters of the first two words, or "?".
QString initialsOf(const QString &name);

// Picks a day between `first` and `last`; none when dismissed. Tests
// replace it.
using DatePicker = std::function<QCoro::Task<std::optional<QDate>>(QWidget *anchor, QDate first, QDate initial,
                                                                    QDate last)>;
void setDatePickerForTests(DatePicker picker);
QCoro::Task<std::optional<QDate>> pickDate(QWidget *anchor, QDate first, QDate initial, QDate last);

// The workspace's failed load in a page's place: "Could not load outreach
// data", the reason, and a Retry that reloads through fetchAll.
QWidget *loadErrorPanel(PelmoraV2Controller *controller, const QString &name, QWidget *parent);
// Retry of a failed workspace load, for the panels above; `load` names the
// controller's load to run again (the senders' or templates' for their lists).
// Its failure is left to the controller's error field, which the page shows.
void retryLoad(PelmoraV2Controller *controller, QCoro::Task<void> (PelmoraV2Controller::*load)() = nullptr);
inline const QString kLoadErrorWhat = QStringLiteral("outreach data");
// What a refused e-mails read names: "Could not load emails".
inline const QString kEmailsWhat = QStringLiteral("emails");

// Shows `content` as a bottom sheet over `context` under a drag handle, as
// tall as the content asks and at most `maxFactor` of the window high; the
// sheet's result.
QCoro::Task<QVariant> showSheet(QWidget *content, QWidget *context, qreal maxFactor = 0.85);
// How tall a sheet the user drags by its handle stands: opening at `initial`
// of the window's height, held between `least` and `most`.
struct SheetDrag {
    qreal initial = 0.65;
    qreal least = 0.4;
    qreal most = 0.95;
};
QCoro::Task<QVariant> showDraggableSheet(QWidget *content, QWidget *context, SheetDrag drag);
// A scroll area as tall as what it holds asks (a sheet around it sizes to
// its content; past the sheet's limit it scrolls).
QScrollArea *fitScroll(QWidget *inner, QWidget *parent = nullptr);
void closeSheet(QWidget *inside, const QVariant &result = {});

// Adds a removable chip for the controller's date filter to `row` unless it is
// "all time"; whether it did.
bool addDateChip(PelmoraV2Controller *controller, QLayout *row, QWidget *parent);
// Lays out a person or company card: `badge` on the left, then a column whose
// first line is the bold `title` (named `titleName` when given) and `pill`.
// The caller adds the further lines to the returned column.
QVBoxLayout *cardColumn(QWidget *card, QWidget *badge, const QString &title, QWidget *pill,
                        const QString &titleName = {});
// A row of chips, `height` high on a transparent ground, that scrolls sideways
// without scroll bars; the row lies in a widget named `innerName`.
struct ChipStrip {
    QScrollArea *scroll = nullptr;
    QWidget *inner = nullptr;
    QHBoxLayout *row = nullptr;
};
ChipStrip chipStrip(const QString &innerName, int height, int spacing, QWidget *parent);

} // namespace pelmora_ui

// The white sheet around a sheet's content: a drag handle over it. With a
// drag, pulling the handle (or the strip around it) up or down changes the
// sheet's height within the drag's bounds, where it stays when let go.
class PelmoraSheet : public QWidget
{
    Q_OBJECT
public:
    PelmoraSheet(QWidget *content, std::optional<pelmora_ui::SheetDrag> drag, int windowHeight,
                 QWidget *parent = nullptr);
    QWidget *content() const { return m_content; }
    QWidget *handle() const { return m_handle; }
    // Sets the height, held between the drag's bounds (nothing without a drag).
    void dragTo(int height);
    int leastHeight() const;
    int mostHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_content;
    QWidget *m_grip = nullptr;
    QWidget *m_handle = nullptr;
    std::optional<pelmora_ui::SheetDrag> m_drag;
    int m_windowHeight;
    std::optional<int> m_pressY;
    int m_pressHeight = 0;
};

// Draws a chip button plain or selected and blends between the two: the
// background, border and text colours move together over the duration, and
// the text turns semi-bold half way. Animations follow platform::Clock.
class PelmoraChipLook : public QObject
{
    Q_OBJECT
public:
    struct Colors {
        QColor background;
        QColor border;
        QColor text;
        bool operator==(const Colors &) const = default;
    };
    struct Style {
        Colors plain;
        Colors selected;
        // Corner radius, padding and text size, as style sheet declarations.
        QString shape;
        int durationMs = 160;
    };
    // White, border #E2E8F0, grey text; or filled blue with white text.
    static Style filterChip(int durationMs = 160);

    // Shows `shown` at once: 0 the plain look, 1 the selected one, or a
    // point of the blend between them.
    PelmoraChipLook(QPushButton *chip, Style style, qreal shown);

    // Blends from the look drawn now to the selected or the plain one.
    void setSelected(bool selected);
    // Follows the checked state of a checkable chip from now on.
    void followChecked();
    bool isSelected() const { return m_target >= 1.0; }
    // Where the drawn look stands, from 0 (plain) to 1 (selected).
    qreal shown() const { return m_shown; }
    Colors shownColors() const;
    bool isSemiBold() const { return m_shown >= 0.5; }

private:
    void apply();

    QPushButton *m_chip;
    Style m_style;
    qreal m_shown;
    qreal m_from;
    qreal m_target;
    class QVariantAnimation *m_animation = nullptr;
};

class PelmoraFilterChip;

// What the chips under a widget show, by key, taken before they are rebuilt
// so the chips built in their place blend on from there.
class PelmoraChipLooks
{
public:
    explicit PelmoraChipLooks(const QWidget *parent, int durationMs = 160);
    std::optional<qreal> shown(const QString &key) const;
    int durationMs() const { return m_durationMs; }

private:
    QHash<QString, qreal> m_shown;
    int m_durationMs;
};

// A selectable pill: filled blue with white semi-bold text when selected,
// white with a grey border and grey text otherwise. Built in place of a chip
// of `before` with the same key (the label unless given), it starts from that
// chip's look and blends to its own; otherwise it shows its look at once.
class PelmoraFilterChip : public QPushButton
{
    Q_OBJECT
public:
    PelmoraFilterChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr,
                      const PelmoraChipLooks *before = nullptr, const QString &key = {});
    bool isSelectedLook() const { return m_look->isSelected(); }
    const PelmoraChipLook *look() const { return m_look; }
    const QString &key() const { return m_key; }

private:
    QString m_key;
    PelmoraChipLook *m_look = nullptr;
};

// A card that runs its tap action when clicked (none: it does not react).
class PelmoraTapCard : public QFrame
{
    Q_OBJECT
public:
    explicit PelmoraTapCard(const QString &name, std::function<void()> onTap, QWidget *parent = nullptr);
    bool isTappable() const { return bool(m_onTap); }
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// The dashboard's row of range chips: the five presets, then the custom chip
// that opens the custom date sheet.
class PelmoraV2DateFilterBar : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2DateFilterBar(PelmoraV2Controller *controller, QWidget *parent = nullptr);
    QList<PelmoraFilterChip *> chips() const;

private:
    void rebuild();
    PelmoraV2Controller *m_ctrl;
    QHBoxLayout *m_row = nullptr;
};

// A sheet editing a From and a To day, starting from the controller's
// custom range. Days are picked from 1 January 2020 to today.
class PelmoraDateRangeSheet : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraDateRangeSheet(PelmoraV2Controller *controller, QWidget *parent = nullptr);

    std::optional<QDate> from() const { return m_from; }
    std::optional<QDate> to() const { return m_to; }
    // A picked From date clears a To date before it; a To date is taken as it is.
    void setFrom(QDate day);
    void setTo(QDate day);
    QCoro::Task<void> pick(bool from);

protected:
    virtual void rebuild() = 0;
    // The "From" and "To" rows, each opening the picker.
    void addDateRows(QVBoxLayout *into, const QString &background);

    PelmoraV2Controller *m_ctrl;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
};

// Two dates being edited and "Apply", which sets the controller's custom
// range; closing otherwise changes nothing.
class PelmoraCustomDateSheet : public PelmoraDateRangeSheet
{
    Q_OBJECT
public:
    explicit PelmoraCustomDateSheet(PelmoraV2Controller *controller, QWidget *parent = nullptr);
    static QCoro::Task<void> show(PelmoraV2Controller *controller, QWidget *context);

    bool canApply() const { return m_from && m_to; }
    void apply();

protected:
    void rebuild() override;

private:
    QVBoxLayout *m_rows = nullptr;
    QPushButton *m_apply = nullptr;
};

// The list part of a tab: a spinner, an empty text (under an optional
// header line) or the rows in a pull-to-refresh list.
class PelmoraListArea : public QStackedWidget
{
    Q_OBJECT
public:
    // The pulls run `loads`; pulling up, where it loads more, is open while
    // the last showRows allowed it.
    PelmoraListArea(const QString &name, SmartRefreshLoads loads, bool emptyHeader, QWidget *parent = nullptr);
    // Pull-down reloads through `reload` (failed when the controller's
    // loadError says so), pull-up asks `loadMore` for the next page.
    PelmoraListArea(const QString &name, PelmoraV2Controller *controller,
                    QCoro::Task<void> (PelmoraV2Controller::*reload)(), void (PelmoraV2Controller::*loadMore)(),
                    bool emptyHeader, QWidget *parent = nullptr);

    // The column of rows, kept by the page across reloads (rows go before
    // the stretch that ends it); the page shown stays until a show call.
    QVBoxLayout *rows() const { return m_rows; }
    QWidget *rowsParent() const;
    void showSpinner() { setCurrentIndex(0); }
    void showEmpty(const QString &text, const QString &header = {});
    void showRows(bool canLoadMore);
    // "Could not load <what>", the reason and a Retry that calls `onRetry`.
    void showError(const QString &what, const QString &reason, std::function<void()> onRetry);
    QLabel *emptyLabel() const { return m_empty; }

private:
    DtLoadErrorPanel *m_error = nullptr;
    QLabel *m_emptyHeader = nullptr;
    QLabel *m_empty = nullptr;
    QVBoxLayout *m_rows = nullptr;
    AppSmartRefresh *m_refresh = nullptr;
    bool m_canLoadMore = false;
};

// Calls `rebuild` once on the next turn however many of the watched fields
// change before it (a load replaces several lists at once); skipped when
// `source` (the controller read) is gone by then.
class PelmoraRebuildQueue : public QObject
{
    Q_OBJECT
public:
    PelmoraRebuildQueue(QObject *owner, QObject *source, std::function<void()> rebuild);
    void operator()();

    // Queues a rebuild whenever any of `fields` changes.
    template <typename... Fields>
    void watch(Fields &...fields)
    {
        (fields.watch(this, [this] { (*this)(); }), ...);
    }

private:
    QPointer<QObject> m_source;
    std::function<void()> m_rebuild;
    bool m_queued = false;
};

// The six stages of the pipeline as painted bars over their counts.
class PelmoraV2Funnel : public QWidget
{
    Q_OBJECT
public:
    struct Step {
        QString label;
        QString pct;
        int count = 0;
        QString delta;
        QColor gradient;
    };

    PelmoraV2Funnel(int discovered, int enriched, int drafted, int scheduled, int sent, int opened,
                    QWidget *parent = nullptr);

    // New counts; the bars move to their new heights over 600 ms.
    void setCounts(int discovered, int enriched, int drafted, int scheduled, int sent, int opened);
    const QList<Step> &steps() const { return m_steps; }
    // Bar heights in design units, 20 to 120 (where the bars come to rest).
    QList<qreal> barHeights() const;
    // The heights drawn now.
    const QList<qreal> &shownHeights() const { return m_shown; }
    // The percentage text is red when the stage fell against its reference.
    static bool isFalling(const Step &step) { return step.delta.startsWith(u'-'); }
    static QString pct(int a, int b);
    static QString delta(int a, int b);

    // Each stage's column is this wide; the row scrolls sideways where the
    // card is narrower than the six of them.
    static constexpr int kColumnWidth = 72;
    // The scrolled row of the six columns.
    class QScrollArea *row() const { return m_row; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QList<Step> stepsOf(int discovered, int enriched, int drafted, int scheduled, int sent, int opened);

    QList<Step> m_steps;
    QList<qreal> m_shown;
    QList<qreal> m_from;
    class QVariantAnimation *m_animation = nullptr;
    class QScrollArea *m_row = nullptr;
    QWidget *m_columns = nullptr;
};
