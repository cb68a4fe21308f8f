#pragma once
// The bound input rows of the filter drawers. Every row is its caption, its
// input and a gap below; each writes every change straight into the field
// of the page controller it was given, and shows that field's changes (a
// reset by "Clear All") at once. Nothing is applied until the page applies.

#include "app/lists/filters/multi_select_picker_dialog.h"
#include "platform/rx/rx.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;

// A one-line text field on the page's text.
class FilterTextRow : public QWidget
{
    Q_OBJECT
public:
    FilterTextRow(const QString &label, platform::Rx<QString> &controller, QWidget *parent = nullptr);
    QLineEdit *lineEdit() const { return m_edit; }

private:
    QLineEdit *m_edit;
};

// A drop-down over (label, key) choices bound to a text holding the key; a
// stored key that is not among the choices shows as no choice and stays
// stored until the user chooses.
class FilterChoiceRow : public QWidget
{
    Q_OBJECT
public:
    using Choice = std::pair<QString, QString>; // shown text, stored key

    FilterChoiceRow(const QString &label, QList<Choice> choices, QWidget *parent = nullptr);
    QComboBox *comboBox() const { return m_combo; }
    // The shown text of the current choice, empty for none.
    QString shownChoice() const;

protected:
    void showKey(const std::optional<QString> &key);
    // Puts new choices in place of the old ones and shows `key` among them.
    void setChoices(QList<Choice> choices, const std::optional<QString> &key);
    std::function<void(const QString &key)> m_onChosen;

private:
    QList<Choice> m_choices;
    QComboBox *m_combo;
    bool m_updating = false;
};

// Single choice among texts; "" means none.
class FilterSingleSelectRow : public FilterChoiceRow
{
    Q_OBJECT
public:
    FilterSingleSelectRow(const QString &label, const QStringList &options, platform::Rx<QString> &value,
                          QWidget *parent = nullptr);
};

// Single choice among texts over a nullable text (the country rows).
class FilterNullableSingleSelectRow : public FilterChoiceRow
{
    Q_OBJECT
public:
    FilterNullableSingleSelectRow(const QString &label, const QStringList &options,
                                  platform::Rx<std::optional<QString>> &value, QWidget *parent = nullptr);
};

// Single choice among records: shown by `labelOf`, stored by `valueOf`.
class FilterDynamicSingleSelectRow : public FilterChoiceRow
{
    Q_OBJECT
public:
    template <typename T>
    FilterDynamicSingleSelectRow(const QString &label, const QList<T> &items, platform::Rx<QString> &value,
                                 std::function<QString(const T &)> labelOf, std::function<QString(const T &)> valueOf,
                                 QWidget *parent = nullptr)
        : FilterChoiceRow(label, toChoices(items, labelOf, valueOf), parent)
    {
        bind(value);
    }

    // Over an option list that may change (one still loading when the drawer
    // opens): the choices follow the list, and the stored key shows once it
    // is among them.
    template <typename T>
    FilterDynamicSingleSelectRow(const QString &label, platform::RxList<T> &items, platform::Rx<QString> &value,
                                 std::function<QString(const T &)> labelOf, std::function<QString(const T &)> valueOf,
                                 QWidget *parent = nullptr)
        : FilterDynamicSingleSelectRow(label, items.values(), value, labelOf, valueOf, parent)
    {
        items.watch(this, [this, &items, &value, kept = value.guard(), labelOf, valueOf] {
            setChoices(toChoices(items.values(), labelOf, valueOf),
                       kept ? std::optional<QString>(value.value()) : std::nullopt);
        });
    }

private:
    template <typename T>
    static QList<Choice> toChoices(const QList<T> &items, const std::function<QString(const T &)> &labelOf,
                                   const std::function<QString(const T &)> &valueOf)
    {
        QList<Choice> choices;
        for (const T &item : items)
            choices.append({labelOf(item), valueOf(item)});
        return choices;
    }
    void bind(platform::Rx<QString> &value);
};

// A clickable box with a drop-down arrow showing a text; the multiple-choice
// rows open the picker dialog from it.
class FilterPickerBox : public QWidget
{
    Q_OBJECT
public:
    explicit FilterPickerBox(const QString &label, QWidget *parent = nullptr);
    QString shownText() const;
    QWidget *box() const { return m_box; }

protected:
    void setShownText(const QString &text);
    virtual void onBoxClicked() = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QString m_label;

private:
    QWidget *m_box;
    QLabel *m_text;
};

// Several records out of a paged, searchable list; `selected` is replaced
// as a whole when the dialog returns, and kept when it is cancelled.
template <typename T>
class FilterMultiSelectRow : public FilterPickerBox
{
public:
    FilterMultiSelectRow(const QString &label, platform::RxList<T> &selected, std::function<QString(const T &)> labelOf,
                         PageFetch<T> fetch, std::function<QString(const T &)> keyOf, QWidget *parent = nullptr)
        : FilterPickerBox(label, parent), m_selected(selected), m_alive(selected.guard()),
          m_labelOf(std::move(labelOf)), m_fetch(std::move(fetch)), m_keyOf(std::move(keyOf))
    {
        m_selected.watch(this, [this] { refresh(); });
        refresh();
    }

protected:
    void onBoxClicked() override { pick(); }

private:
    void refresh()
    {
        QStringList labels;
        for (const T &item : m_selected)
            if (const QString text = m_labelOf(item); !text.isEmpty())
                labels.append(text);
        setShownText(labels.join(QStringLiteral(", ")));
    }

    QCoro::Task<void> pick()
    {
        // The list is its owner's: a row left open after it went picks nothing.
        if (!m_alive)
            co_return;
        QPointer<QWidget> self(this);
        platform::RxList<T> &selected = m_selected;
        const platform::RxGuard kept = selected.guard();
        auto picking = MultiSelectPickerDialog::show<T>(this, QStringLiteral("Select ") + m_label,
                                                        m_selected.values(), m_labelOf, m_fetch, m_keyOf);
        const auto picked = co_await picking;
        if (self && kept && picked)
            selected.assignAll(*picked);
    }

    platform::RxList<T> &m_selected;
    platform::RxGuard m_alive;
    std::function<QString(const T &)> m_labelOf;
    PageFetch<T> m_fetch;
    std::function<QString(const T &)> m_keyOf;
};

// Several texts out of a fixed list, kept as one comma-joined text.
class FilterCsvMultiSelectRow : public FilterPickerBox
{
    Q_OBJECT
public:
    using Display = std::function<std::optional<QString>(const QString &option)>;

    FilterCsvMultiSelectRow(const QString &label, QStringList options, platform::Rx<QString> &value,
                            Display display = {}, QWidget *parent = nullptr);

    // The current list: the value split at ",", trimmed, empty parts dropped.
    static QStringList splitCsv(const QString &value);
    // The options matching a search, as the dialog's local loader gives them.
    QStringList localPage(int page, const QString &search) const;

protected:
    void onBoxClicked() override;

private:
    QString shown(const QString &option) const;
    void refresh();
    QCoro::Task<void> pick();

    QStringList m_options;
    platform::Rx<QString> &m_value;
    Display m_display;
};

// Two date boxes ("yyyy-MM-dd" texts) with "to" between them, each opening
// the date picker from 1 January 2000 to today.
class FilterDateRangeRow : public QWidget
{
    Q_OBJECT
public:
    FilterDateRangeRow(const QString &label, platform::Rx<QString> &startController,
                       platform::Rx<QString> &endController, QWidget *parent = nullptr);

    QWidget *startBox() const { return m_start; }
    QWidget *endBox() const { return m_end; }
    // The date a box's picker opens on: its text read as a date, else today.
    static QDate initialDate(const QString &text, QDate today);

private:
    QWidget *m_start;
    QWidget *m_end;
};

// Two date boxes over observable days, each opening the picker from
// 1 January 2000 to 1 January 2030.
class FilterDateTimeRangeRow : public QWidget
{
    Q_OBJECT
public:
    FilterDateTimeRangeRow(const QString &label, platform::Rx<std::optional<QDate>> &start,
                           platform::Rx<std::optional<QDate>> &end, QWidget *parent = nullptr);

    QWidget *startBox() const { return m_start; }
    QWidget *endBox() const { return m_end; }
    static inline const QDate kFirst{2000, 1, 1};
    static inline const QDate kLast{2030, 1, 1};
    // The box's day or today, held inside the picker's range.
    static QDate initialDate(const std::optional<QDate> &day, QDate today);

private:
    QWidget *m_start;
    QWidget *m_end;
};

// A range of real numbers (start and end).
struct FilterRange {
    double start = 0;
    double end = 0;
    friend bool operator==(const FilterRange &, const FilterRange &) = default;
};

// 1,500,000 gives 1.5M, 12,000 gives 12K, 950 gives 950.
QString filterRangeFormat(double value);

// A slider with two thumbs over min … max in `divisions` steps.
class RangeSlider : public QWidget
{
    Q_OBJECT
public:
    RangeSlider(double min, double max, int divisions, QWidget *parent = nullptr);
    void setRange(const FilterRange &range); // clamped for showing
    FilterRange range() const { return m_range; }
    // The track's thickness and its colours between the thumbs and outside
    // them; by default a 4 high track in the accent blue on a light tint.
    void setTrackLook(qreal thickness, const QColor &active, const QColor &inactive);
    // The x of a value on the track, and the value under an x (snapped).
    qreal xOf(double value) const;
    double valueAt(qreal x) const;
    QSize sizeHint() const override;

signals:
    void moved(const FilterRange &range);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double m_min, m_max;
    int m_divisions;
    FilterRange m_range;
    qreal m_trackThickness = 4;
    std::optional<QColor> m_activeTrack;
    std::optional<QColor> m_inactiveTrack;
    int m_dragging = -1; // 0 start thumb, 1 end thumb
};

class FilterRangeSliderRow : public QWidget
{
    Q_OBJECT
public:
    FilterRangeSliderRow(const QString &label, platform::Rx<FilterRange> &value, double min, double max,
                         int divisions = 100, std::function<QString(double)> format = {}, QWidget *parent = nullptr);
    QString startText() const;
    QString endText() const;
    RangeSlider *slider() const { return m_slider; }

private:
    void refresh(const FilterRange &range);

    double m_min, m_max;
    std::function<QString(double)> m_format;
    QLabel *m_startLabel;
    QLabel *m_endLabel;
    RangeSlider *m_slider;
};

// A titled switch: title over description on the left, the switch bound to
// the page's flag on the right, a divider under it when asked.
class BehaviorToggleRow : public QWidget
{
    Q_OBJECT
public:
    BehaviorToggleRow(const QString &title, const QString &description, platform::Rx<bool> &value, bool showDivider,
                      qreal horizontalPadding = 0, QWidget *parent = nullptr);
    QWidget *toggle() const { return m_switch; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_showDivider;
    QWidget *m_switch;
};

// A small grey caption over a group of fields.
class SectionLabel : public QWidget
{
    Q_OBJECT
public:
    explicit SectionLabel(const QString &text, QWidget *parent = nullptr);
    QString text() const;

private:
    QLabel *m_label;
};
