/*
 * Holds the input rows of a filter panel, along with a toggle row and a section caption. Inputs
 * are tied to observable Rx fields that live outside the rows: a user's change is written to the
 * field, and the row's watch on that field brings the new value back to the screen. Rows hold such
 * fields by reference, so handlers that run later test a guard before they touch one. Date and CSV
 * rows write from coroutines, which after the picker returns also check that the widget which
 * opened it still exists. FilterChoiceRow and FilterPickerBox carry the parts that several rows
 * share.
 */
#include "app/lists/filters/filter_rows.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "platform/clock/clock.h"

#include "app/lists/filters/filter_drawer.h"
#include "app/lists/table/dt_chevron_combo_box.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_text_binding.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/platform_pickers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace dt_style;

namespace {

constexpr int kRowGap = 14;
constexpr int kSliderGap = 8;

// Caption, input and the gap below it.
QVBoxLayout *rowColumn(QWidget *row, const QString &label, int gap = kRowGap)
{
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, gap);
    column->setSpacing(0);
    column->addWidget(filterFieldLabel(label, row));
    return column;
}

// A box showing a value in dark text or a placeholder in grey, with an icon
// at its end; a click runs `onClick`.
class ValueBox : public QWidget
{
public:
    ValueBox(const QString &placeholder, DtGlyph glyph, std::function<void()> onClick, QWidget *parent)
        : QWidget(parent), m_placeholder(placeholder), m_glyph(glyph), m_onClick(std::move(onClick))
    {
        setFixedHeight(38);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(placeholder);
    }
    void setValue(const QString &value)
    {
        m_value = value;
        update();
    }
    QString value() const { return m_value; }
    QString shownText() const { return m_value.isEmpty() ? m_placeholder : m_value; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(dtColor(kLine), 1));
        p.setBrush(Qt::white);
        // Moved in by half a pixel so that the 1 px pen covers whole pixels; on the bare rect,
        // half of the line would fall outside the widget and be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        // Keeps 10 px free on the left and 32 on the right, where the 18 px icon starts 28 px from
        // the edge. A box 150 wide leaves 108 for the text.
        const QRect text(10, 0, width() - 10 - 32, height());
        p.setFont(dtFont(13));
        p.setPen(m_value.isEmpty() ? dtColor(kMuted) : dtColor(kStrong));
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(dtFontOn(this, 13)).elidedText(shownText(), Qt::ElideRight, text.width()));
        paintDtGlyph(p, QRectF(width() - 28, height() / 2.0 - 9, 18, 18), m_glyph, dtColor(kMuted));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The click counts only if the button is let go inside the box, so dragging off it
        // cancels.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    QString m_placeholder;
    DtGlyph m_glyph;
    std::function<void()> m_onClick;
    QString m_value;
};

QLabel *toLabel(QWidget *parent)
{
    auto *to = new QLabel(QStringLiteral("to"), parent);
    to->setFont(dtFont(12));
    to->setStyleSheet(QStringLiteral("color:#677489;"));
    return to;
}

// Picks a date for a text box; the text stays when the picker is dismissed.
QCoro::Task<void> pickIntoText(QPointer<QWidget> anchor, platform::Rx<QString> *text, QDate first, QDate last)
{
    const QDate today = platform::Clock::currentDateTime().date();
    // A date outside the limits opens the picker on the nearest one: 1995-03-04 with a first day
    // of 2000-01-01 opens on 2000-01-01.
    const QDate initial = std::clamp(FilterDateRangeRow::initialDate(text->value(), today), first, last);
    // Taken before the wait, because `text` is a raw pointer and its owner may be destroyed while
    // the picker is open. The anchor is a QPointer held in the coroutine's frame for the same
    // reason.
    const platform::RxGuard kept = text->guard(); // the filter's field, a controller's
    const std::optional<QDate> picked = co_await PlatformPickers::pickDate(anchor, first, initial, last);
    // Writes only if the anchor still exists, the field still exists and a day was picked. The box
    // is not touched here; it follows through its watch on the field.
    if (anchor && kept && picked)
        text->set(picked->toString(QStringLiteral("yyyy-MM-dd")));
}

QCoro::Task<void> pickIntoDay(QPointer<QWidget> anchor, platform::Rx<std::optional<QDate>> *day)
{
    // No clamp is needed at this point, since this initialDate already holds the day between
    // kFirst and kLast.
    const QDate initial = FilterDateTimeRangeRow::initialDate(day->value(), platform::Clock::currentDateTime().date());
    const platform::RxGuard kept = day->guard();
    const std::optional<QDate> picked = co_await PlatformPickers::pickDate(
        anchor, FilterDateTimeRangeRow::kFirst, initial, FilterDateTimeRangeRow::kLast);
    if (anchor && kept && picked)
        day->set(*picked);
}

// The switch of BehaviorToggleRow, drawn at 90 % of the usual size.
class ToggleSwitch : public QWidget
{
public:
    ToggleSwitch(platform::Rx<bool> &value, QWidget *parent) : QWidget(parent), m_value(value), m_kept(value.guard())
    {
        // 90 % of 52 by 32 is 46.8 by 28.8, rounded to 47 by 29.
        setFixedSize(qRound(52 * 0.9), qRound(32 * 0.9));
        setCursor(Qt::PointingHandCursor);
        // A click only writes the field; the repaint comes from this watch, so a change made
        // elsewhere moves the knob as well.
        m_value.watch(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Once the field is gone the switch paints as off instead of reading it.
        const bool on = m_kept && m_value.value();
        const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? dtColor(kAccent) : QColor(0xE0, 0xE0, 0xE0));
        p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
        const qreal d = track.height() - 6;
        // The inset track runs from 1 to 46 and is 27 high, so the knob is 21 wide. With 3 px kept
        // free at the end it starts at x = 4 when off and at 46 - 3 - 21 = 22 when on.
        const qreal x = on ? track.right() - 3 - d : track.left() + 3;
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(x, track.top() + 3, d, d));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_kept && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_value.set(!m_value.value());
    }

private:
    platform::Rx<bool> &m_value;
    platform::RxGuard m_kept; // the field may belong to a controller that goes first
};

} // namespace

// --- text ----------------------------------------------------------------------

FilterTextRow::FilterTextRow(const QString &label, platform::Rx<QString> &controller, QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this))
{
    QVBoxLayout *column = rowColumn(this, label);
    m_edit->setStyleSheet(filterInputDecoration());
    m_edit->setFont(dtFont(13));
    column->addWidget(m_edit);
    dtBindText(m_edit, controller);
}

// --- single choice ----------------------------------------------------------------

FilterChoiceRow::FilterChoiceRow(const QString &label, QList<Choice> choices, QWidget *parent)
    : QWidget(parent), m_choices(std::move(choices)), m_combo(new DtChevronComboBox(this))
{
    QVBoxLayout *column = rowColumn(this, label);
    m_combo->setFont(dtFont(13));
    m_combo->setPlaceholderText(QStringLiteral(" "));
    m_combo->setStyleSheet(filterInputDecoration(QStringLiteral("QComboBox"))
                           + DtChevronComboBox::arrowPlaceStyle());
    for (const Choice &choice : m_choices)
        m_combo->addItem(choice.first, choice.second);
    // Adding entries to an empty combo box can select the first one, so the index is put back to
    // -1, meaning nothing chosen. The handler is connected after this, so filling the list is not
    // reported as a choice.
    m_combo->setCurrentIndex(-1);
    column->addWidget(m_combo);
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index changes made by showKey and setChoices are not the user's, and must not be written
        // back to the field.
        if (m_updating)
            return;
        const QString key = index >= 0 ? m_combo->itemData(index).toString() : QString();
        if (m_onChosen)
            m_onChosen(key);
    });
}

// Selects the entry whose key equals `key`. A missing or empty key, or one that is not among the
// choices, gives index -1 and a blank box while the field keeps its value. If a key occurs twice
// the first entry wins, as the loop stops once an index is found.
void FilterChoiceRow::showKey(const std::optional<QString> &key)
{
    int index = -1;
    if (key && !key->isEmpty())
        for (int i = 0; i < m_choices.size() && index < 0; ++i)
            if (m_choices.at(i).second == *key)
                index = i;
    m_updating = true;
    m_combo->setCurrentIndex(index);
    m_updating = false;
}

// Replaces the entries and then selects `key` among the new ones. Clearing and refilling move the
// current index, so m_updating is held for that time; otherwise the field would be overwritten
// with an empty key or an entry nobody chose.
void FilterChoiceRow::setChoices(QList<Choice> choices, const std::optional<QString> &key)
{
    m_choices = std::move(choices);
    m_updating = true;
    m_combo->clear();
    for (const Choice &choice : m_choices)
        m_combo->addItem(choice.first, choice.second);
    m_updating = false;
    showKey(key);
}

QString FilterChoiceRow::shownChoice() const
{
    return m_combo->currentIndex() >= 0 ? m_combo->currentText() : QString();
}

namespace {
// The text of an option doubles as its key, so what the box shows is also what the field stores.
QList<FilterChoiceRow::Choice> textChoices(const QStringList &options)
{
    QList<FilterChoiceRow::Choice> choices;
    for (const QString &option : options)
        choices.append({option, option});
    return choices;
}
} // namespace

FilterSingleSelectRow::FilterSingleSelectRow(const QString &label, const QStringList &options,
                                             platform::Rx<QString> &value, QWidget *parent)
    : FilterChoiceRow(label, textChoices(options), parent)
{
    // The lambda holds the field by reference and may run after the field's owner is gone, so the
    // guard travels with it and is tested first.
    m_onChosen = [&value, kept = value.guard()](const QString &key) {
        if (kept)
            value.set(key);
    };
    // A choice goes from m_onChosen to value.set and through this watch back into showKey. That
    // call runs with m_updating set, so it cannot write to the field again and the circle ends.
    value.watch(this, [this](const QString &v) { showKey(v); });
    showKey(value.value());
}

FilterNullableSingleSelectRow::FilterNullableSingleSelectRow(const QString &label, const QStringList &options,
                                                             platform::Rx<std::optional<QString>> &value,
                                                             QWidget *parent)
    : FilterChoiceRow(label, textChoices(options), parent)
{
    m_onChosen = [&value, kept = value.guard()](const QString &key) {
        // The empty key becomes nullopt, so the field never receives an empty string from this
        // row.
        if (kept)
            value.set(key.isEmpty() ? std::nullopt : std::optional<QString>(key));
    };
    value.watch(this, [this](const std::optional<QString> &v) { showKey(v); });
    showKey(value.value());
}

// Ties the box to the field just as the constructor of FilterSingleSelectRow does, but as a method
// of its own, so it can run on a row that is already built. `value` is kept by reference in the
// handler, not copied.
void FilterDynamicSingleSelectRow::bind(platform::Rx<QString> &value)
{
    m_onChosen = [&value, kept = value.guard()](const QString &key) {
        if (kept)
            value.set(key);
    };
    value.watch(this, [this](const QString &v) { showKey(v); });
    showKey(value.value());
}

// --- picker box --------------------------------------------------------------------

FilterPickerBox::FilterPickerBox(const QString &label, QWidget *parent)
    : QWidget(parent), m_label(label), m_box(new QWidget(this)), m_text(new QLabel(m_box))
{
    QVBoxLayout *column = rowColumn(this, label);
    m_box->setObjectName(QStringLiteral("pickerBox"));
    m_box->setFixedHeight(38);
    m_box->setCursor(Qt::PointingHandCursor);
    m_box->setStyleSheet(QStringLiteral("#pickerBox{background:white;border:1px solid #E2E8F0;border-radius:6px;}"));
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(10, 0, 8, 0);
    m_text->setFont(dtFont(13));
    m_text->setStyleSheet(QStringLiteral("color:#1B1B1B;"));
    m_text->setMinimumWidth(1);
    // With the Ignored policy and a minimum of 1 the label takes the width it is given. Otherwise
    // a long selection would ask for its full length and widen the row.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_text, 1);
    row->addWidget(dtGlyphView(DtGlyph::ChevronDown, dtColor(kMuted), 18, m_box));
    // m_box is a plain QWidget without handlers of its own, so its clicks and resizes are picked
    // up in eventFilter.
    m_box->installEventFilter(this);
    column->addWidget(m_box);
}

QString FilterPickerBox::shownText() const
{
    // Read from the hover text, because the label may hold only a shortened copy.
    return m_text->toolTip();
}

void FilterPickerBox::setShownText(const QString &text)
{
    // The full text is kept as the hover text; the label shows it cut.
    m_text->setToolTip(text);
    // The 40 px cover the margins of 10 and 8, the 18 px chevron and a little space between: a box
    // 300 wide cuts the text at 260. Boxes under 80, such as one not laid out yet, still use 40
    // until a resize cuts the text again.
    m_text->setText(QFontMetrics(m_text->font()).elidedText(text, Qt::ElideRight, qMax(40, m_box->width() - 40)));
}

bool FilterPickerBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            onBoxClicked();
            return true;
        }
        // The cut depends on the width, so it is made anew on every resize. It starts from the
        // full text in the tooltip; starting from the label would keep an earlier ellipsis even
        // when there is room again.
        if (event->type() == QEvent::Resize)
            setShownText(m_text->toolTip());
    }
    return QWidget::eventFilter(watched, event);
}

// --- CSV multiple choice -----------------------------------------------------------------

FilterCsvMultiSelectRow::FilterCsvMultiSelectRow(const QString &label, QStringList options,
                                                 platform::Rx<QString> &value, Display display, QWidget *parent)
    : FilterPickerBox(label, parent), m_options(std::move(options)), m_value(value), m_display(std::move(display))
{
    m_value.watch(this, [this] { refresh(); });
    refresh();
}

// Splits at commas, trims each part and drops empty ones: `a, ,b` gives `a` and `b`, and an empty
// text gives an empty list. Duplicates stay. An option must not contain a comma itself, as it
// would come back as two.
QStringList FilterCsvMultiSelectRow::splitCsv(const QString &value)
{
    QStringList parts;
    for (const QString &part : value.split(QLatin1Char(',')))
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty())
            parts.append(trimmed);
    return parts;
}

// Falls back to the option itself when there is no display function or when that function gives no
// text for it.
QString FilterCsvMultiSelectRow::shown(const QString &option) const
{
    if (m_display)
        if (const std::optional<QString> text = m_display(option))
            return *text;
    return option;
}

// Page 1 holds every match and any other page is empty. The search ignores case and looks at the
// shown text, not the stored option; an empty search matches all. pick() applies the same rule to
// its snapshot, so the two have to be changed together.
QStringList FilterCsvMultiSelectRow::localPage(int page, const QString &search) const
{
    if (page != 1)
        return {};
    const QString needle = search.toLower();
    QStringList matches;
    for (const QString &option : m_options)
        if (needle.isEmpty() || shown(option).toLower().contains(needle))
            matches.append(option);
    return matches;
}

void FilterCsvMultiSelectRow::refresh()
{
    QStringList texts;
    // Goes by the field and not by m_options, so a stored value that is not among the options is
    // still shown.
    for (const QString &option : splitCsv(m_value.value()))
        texts.append(shown(option));
    setShownText(texts.join(QStringLiteral(", ")));
}

void FilterCsvMultiSelectRow::onBoxClicked()
{
    // The task is not awaited. A QCoro task keeps running after its handle is dropped, and its
    // result reaches the row through the watch on the field.
    pick();
}

namespace {
// The local loader of the CSV row as a coroutine of its own: the options it
// filters are copied into its frame.
QCoro::Task<LoadResult<QList<QString>>> csvPage(QStringList matches)
{
    co_return LoadResult<QList<QString>>::loaded(matches);
}
} // namespace

QCoro::Task<void> FilterCsvMultiSelectRow::pick()
{
    QPointer<FilterCsvMultiSelectRow> self(this);
    // A local reference to the field itself, so writing it after the wait does not go through a
    // member of the row.
    platform::Rx<QString> &value = m_value;
    const platform::RxGuard kept = value.guard();
    // The loader answers from a snapshot of the options, so it never reaches
    // into this row after the row is gone.
    QList<std::pair<QString, QString>> snapshot; // option, shown text
    for (const QString &option : m_options)
        snapshot.append({option, shown(option)});
    // A plain lambda that calls a coroutine, rather than a coroutine itself: a coroutine lambda
    // reaches its captures through the lambda object, which may be gone when it resumes. csvPage
    // has its own copy of the matches.
    auto fetch = [snapshot](int page, QString search) {
        QStringList matches;
        if (page == 1) {
            const QString needle = search.toLower();
            for (const auto &[option, text] : snapshot)
                if (needle.isEmpty() || text.toLower().contains(needle))
                    matches.append(option);
        }
        return csvPage(matches);
    };
    QHash<QString, QString> texts;
    for (const auto &[option, text] : snapshot)
        texts.insert(option, text);
    // A stored value that is no longer among the options has no entry here and is labelled with
    // its own text.
    auto labelOf = [texts](const QString &option) { return texts.value(option, option); };
    auto picking = MultiSelectPickerDialog::show<QString>(
        this, QStringLiteral("Select ") + m_label, splitCsv(m_value.value()), labelOf, fetch,
        [](const QString &option) { return option; });
    const auto picked = co_await picking;
    // Confirming with nothing ticked writes an empty string, while a result without a value leaves
    // the field as it was.
    if (self && kept && picked)
        value.set(picked->join(QLatin1Char(',')));
}

// --- dates ---------------------------------------------------------------------------------

QDate FilterDateRangeRow::initialDate(const QString &text, QDate today)
{
    // Only the first 10 characters are read, so `2024-05-06T10:00` gives 6 May 2024. Empty text or
    // text that is no ISO date gives today. The limits are not applied here; pickIntoText does
    // that.
    const QDate read = QDate::fromString(text.left(10), Qt::ISODate);
    return read.isValid() && !text.isEmpty() ? read : today;
}

FilterDateRangeRow::FilterDateRangeRow(const QString &label, platform::Rx<QString> &startController,
                                       platform::Rx<QString> &endController, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = rowColumn(this, label);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto makeBox = [this](const QString &placeholder, platform::Rx<QString> &text) {
        ValueBox *box = nullptr;
        box = new ValueBox(placeholder, DtGlyph::Calendar,
                           [&text, kept = text.guard(), this, placeholder] {
                               if (!kept)
                                   return;
                               // The box is looked up by its object name, which is set to the
                               // placeholder below. The two boxes of a row therefore need
                               // different placeholders, or a picker would be anchored to the
                               // wrong one.
                               QWidget *anchor = findChild<QWidget *>(placeholder);
                               // The last selectable day is read at each click, so a panel left
                               // open past midnight offers the new day too.
                               pickIntoText(anchor, &text, QDate(2000, 1, 1), platform::Clock::currentDateTime().date());
                           },
                           this);
        box->setObjectName(placeholder);
        box->setValue(text.value());
        // Picking a date only writes the field; this watch is what brings the new text into the
        // box.
        text.watch(box, [box](const QString &value) { box->setValue(value); });
        return box;
    };
    auto *start = makeBox(QStringLiteral("Start date"), startController);
    auto *end = makeBox(QStringLiteral("End date"), endController);
    m_start = start;
    m_end = end;
    row->addWidget(start, 1);
    row->addWidget(toLabel(this));
    row->addWidget(end, 1);
    column->addLayout(row);
}

// A missing or invalid day counts as today, and the result is then held between kFirst and kLast,
// so it can go to the picker as it is.
QDate FilterDateTimeRangeRow::initialDate(const std::optional<QDate> &day, QDate today)
{
    // After the last selectable day the picker opens on that last day.
    return std::clamp(day && day->isValid() ? *day : today, kFirst, kLast);
}

FilterDateTimeRangeRow::FilterDateTimeRangeRow(const QString &label, platform::Rx<std::optional<QDate>> &start,
                                               platform::Rx<std::optional<QDate>> &end, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *column = rowColumn(this, label);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto makeBox = [this](const QString &placeholder, platform::Rx<std::optional<QDate>> &day) {
        auto *box = new ValueBox(placeholder, DtGlyph::Calendar,
                                 [&day, kept = day.guard(), this, placeholder] {
                                     if (kept)
                                         pickIntoDay(findChild<QWidget *>(placeholder), &day);
                                 },
                                 this);
        box->setObjectName(placeholder);
        auto show = [box](const std::optional<QDate> &value) {
            // No day becomes an empty string, for which ValueBox shows its grey placeholder.
            box->setValue(value ? value->toString(QStringLiteral("yyyy-MM-dd")) : QString());
        };
        show(day.value());
        day.watch(box, show);
        return box;
    };
    m_start = makeBox(QStringLiteral("Start date"), start);
    m_end = makeBox(QStringLiteral("End date"), end);
    row->addWidget(m_start, 1);
    row->addWidget(toLabel(this));
    row->addWidget(m_end, 1);
    column->addLayout(row);
}

// --- range slider ----------------------------------------------------------------------------

QString filterRangeFormat(double value)
{
    // The largest unit is tried first: 2,500,000 gives `2.5M`, 45,300 gives `45K` and 950 gives
    // `950`. Values below 1,000, negative ones included, are written without a unit.
    if (value >= 1'000'000)
        return QString::number(value / 1'000'000, 'f', 1) + QLatin1Char('M');
    if (value >= 1'000)
        return QString::number(value / 1'000, 'f', 0) + QLatin1Char('K');
    return QString::number(value, 'f', 0);
}

namespace {
constexpr int kThumb = 18;
} // namespace

RangeSlider::RangeSlider(double min, double max, int divisions, QWidget *parent)
    : QWidget(parent), m_min(min), m_max(qMax(min, max)), m_divisions(qMax(1, divisions)), m_range{min, max}
{
    setFixedHeight(32);
    setCursor(Qt::PointingHandCursor);
}

QSize RangeSlider::sizeHint() const
{
    return {300, 32};
}

void RangeSlider::setRange(const FilterRange &range)
{
    // Brings each end within the limits but does not put the two in order. `moved` is not emitted,
    // so a range that comes from the field is not sent back to it.
    m_range = {std::clamp(range.start, m_min, m_max), std::clamp(range.end, m_min, m_max)};
    update();
}

void RangeSlider::setTrackLook(qreal thickness, const QColor &active, const QColor &inactive)
{
    m_trackThickness = qMax<qreal>(1, thickness);
    m_activeTrack = active;
    m_inactiveTrack = inactive;
    update();
}

// Maps a value to the centre of its thumb. The track is inset by half a thumb at both sides so
// that a thumb at either limit stays inside the widget: at a width of 318 and limits of 0 to 100,
// 25 lies at 9 + 300 * 0.25 = 84. Equal limits give the left end, which avoids a division by zero.
qreal RangeSlider::xOf(double value) const
{
    const qreal left = kThumb / 2.0;
    const qreal span = width() - kThumb;
    return m_max > m_min ? left + span * (value - m_min) / (m_max - m_min) : left;
}

// The reverse of xOf, snapped to the nearest division. At a width of 318, limits of 0 to 100 and
// 10 divisions, x = 100 gives 91 / 300 = 0.303, which rounds to step 3 and so to 30. Positions
// past the ends give the limits, and the minimum span of 1 keeps the division valid in a very
// narrow widget.
double RangeSlider::valueAt(qreal x) const
{
    const qreal span = qMax<qreal>(1, width() - kThumb);
    const double fraction = std::clamp((x - kThumb / 2.0) / span, 0.0, 1.0);
    const double step = std::round(fraction * m_divisions);
    return m_min + (m_max - m_min) * step / m_divisions;
}

void RangeSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal cy = height() / 2.0;
    p.setPen(Qt::NoPen);
    const qreal half = m_trackThickness / 2.0;
    p.setBrush(m_inactiveTrack.value_or(dtAlpha(kAccent, 0.24)));
    p.drawRoundedRect(QRectF(kThumb / 2.0, cy - half, width() - kThumb, m_trackThickness), half, half);
    const qreal a = xOf(m_range.start), b = xOf(m_range.end);
    p.setBrush(m_activeTrack.value_or(dtColor(kAccent)));
    // setRange can leave the start above the end, hence qMin and qAbs: the bar is drawn between
    // the two in either order.
    p.drawRoundedRect(QRectF(qMin(a, b), cy - half, qAbs(b - a), m_trackThickness), half, half);
    for (qreal x : {a, b})
        p.drawEllipse(QPointF(x, cy), kThumb / 2.0 - 1, kThumb / 2.0 - 1);
}

void RangeSlider::mousePressEvent(QMouseEvent *event)
{
    const qreal x = event->position().x();
    // Takes the thumb nearest to the press, 0 for the start and 1 for the end; at equal distance
    // it is the start.
    m_dragging = qAbs(x - xOf(m_range.start)) <= qAbs(x - xOf(m_range.end)) ? 0 : 1;
    // With both thumbs in one place the distances are always equal and the start would be taken,
    // which cannot move right past the end. The side of the press decides instead: with 50 to 50,
    // a press to the right takes the end.
    if (m_range.start == m_range.end)
        m_dragging = x < xOf(m_range.start) ? 0 : 1;
    // Runs the move step at once, so a press on the track brings the thumb there without any
    // dragging.
    mouseMoveEvent(event);
}

void RangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging < 0)
        return;
    const double value = valueAt(event->position().x());
    FilterRange next = m_range;
    // The held thumb stops at the other one, so dragging does not make them cross: with 20 to 60,
    // pulling the start to 80 gives 60 to 60.
    if (m_dragging == 0)
        next.start = qMin(value, m_range.end);
    else
        next.end = qMax(value, m_range.start);
    // Values snap to divisions, so many mouse moves end in the same range; those send no signal
    // and leave the field alone.
    if (next == m_range)
        return;
    m_range = next;
    update();
    emit moved(m_range);
}

void RangeSlider::mouseReleaseEvent(QMouseEvent *)
{
    // -1 means that no thumb is held, and mouseMoveEvent then returns at once.
    m_dragging = -1;
}

FilterRangeSliderRow::FilterRangeSliderRow(const QString &label, platform::Rx<FilterRange> &value, double min,
                                           double max, int divisions, std::function<QString(double)> format,
                                           QWidget *parent)
    : QWidget(parent), m_min(min), m_max(max), m_format(std::move(format)), m_startLabel(new QLabel(this)),
      m_endLabel(new QLabel(this)), m_slider(new RangeSlider(min, max, divisions, this))
{
    QVBoxLayout *column = rowColumn(this, label, kSliderGap);
    auto *ends = new QHBoxLayout;
    for (QLabel *end : {m_startLabel, m_endLabel}) {
        end->setFont(dtFont(12, 600));
        end->setStyleSheet(QStringLiteral("color:#1B1B1B;"));
    }
    ends->addWidget(m_startLabel);
    ends->addStretch(1);
    ends->addWidget(m_endLabel);
    column->addLayout(ends);
    column->addWidget(m_slider);
    // A drag goes from `moved` into the field and through the watch below to refresh, which
    // updates the labels. The slider gets its own range back there, and since setRange emits
    // nothing the circle ends.
    connect(m_slider, &RangeSlider::moved, this, [&value, kept = value.guard()](const FilterRange &range) {
        if (kept)
            value.set(range);
    });
    value.watch(this, [this](const FilterRange &range) { refresh(range); });
    refresh(value.value());
}

// Clamps for display only. With limits of 0 to 100 and a field of 0 to 500 the row shows 100,
// while the field keeps 500 until the user drags; the slider then sends its whole range, so both
// ends are stored as clamped.
void FilterRangeSliderRow::refresh(const FilterRange &range)
{
    const FilterRange shown{std::clamp(range.start, m_min, m_max), std::clamp(range.end, m_min, m_max)};
    auto text = [this](double v) { return m_format ? m_format(v) : filterRangeFormat(v); };
    m_startLabel->setText(text(shown.start));
    m_endLabel->setText(text(shown.end));
    m_slider->setRange(shown);
}

QString FilterRangeSliderRow::startText() const
{
    return m_startLabel->text();
}

QString FilterRangeSliderRow::endText() const
{
    return m_endLabel->text();
}

// --- switches and captions ----------------------------------------------------------------------

BehaviorToggleRow::BehaviorToggleRow(const QString &title, const QString &description, platform::Rx<bool> &value,
                                     bool showDivider, qreal horizontalPadding, QWidget *parent)
    : QWidget(parent), m_showDivider(showDivider), m_switch(new ToggleSwitch(value, this))
{
    auto *row = new QHBoxLayout(this);
    const int side = qRound(horizontalPadding);
    const int vertical = qRound(ScreenScale::current().h(10));
    // The extra pixel at the bottom is for the divider that paintEvent draws on the last line, so
    // the contents keep the same space above and below.
    row->setContentsMargins(side, vertical, side, vertical + (showDivider ? 1 : 0));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    AppTextStyle::text14StyleW500().withColor(QColor(0x47, 0x55, 0x69)).applyTo(titleLabel);
    auto *descriptionLabel = new QLabel(description, this);
    descriptionLabel->setObjectName(QStringLiteral("description"));
    descriptionLabel->setWordWrap(true);
    AppTextStyle::text14StyleW400().withColor(QColor(0x94, 0xA3, 0xB8)).applyTo(descriptionLabel);
    texts->addWidget(titleLabel);
    texts->addWidget(descriptionLabel);
    row->addLayout(texts, 1);
    // Stretch 0 keeps the switch at its fixed size while the texts take the rest, and it stays
    // centred when the description wraps onto more lines.
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
}

void BehaviorToggleRow::paintEvent(QPaintEvent *)
{
    if (m_showDivider)
        QPainter(this).fillRect(QRect(0, height() - 1, width(), 1), QColor(0xEE, 0xEE, 0xEE));
}

// One line, cut with an ellipsis where its room ends (whole in the tooltip).
SectionLabel::SectionLabel(const QString &text, QWidget *parent) : QWidget(parent), m_label(new ElidedLabel(text, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, qRound(ScreenScale::current().h(8)));
    m_label->setObjectName(QStringLiteral("sectionLabel"));
    AppTextStyle::text14StyleW500().withColor(QColor(0x66, 0x66, 0x66)).applyTo(m_label);
    column->addWidget(m_label);
}

QString SectionLabel::text() const
{
    return m_label->text();
}
