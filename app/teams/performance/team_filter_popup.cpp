/*
 * Builds and runs the date filter card: preset chips, two date fields for a custom range, and the
 * Close and Apply buttons. The state is the chosen preset and two optional dates; choose(),
 * setFrom() and setTo() change it and then call rebuild(), which restyles the widgets to match.
 * Whether Apply is enabled and what it hands over both come from build(), so the button and the
 * result follow the same rule. Results leave through the two callbacks, and the card does not
 * close itself.
 */
#include "app/teams/performance/team_filter_popup.h"

#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/soft_shadow.h"

#include "platform/clock/clock.h"
#include "platform/text/plain_labels.h"

#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using team_performance::Preset;

namespace {

// The order here is the order of the chips, and m_chips is filled by walking this list, so index i
// means the same preset in both. chip() and rebuild() rely on that.
const QList<std::pair<Preset, QString>> &teamFilterPresets()
{
    static const QList<std::pair<Preset, QString>> presets{{Preset::thisWeek, u"This Week"_s},
                                                           {Preset::thisMonth, u"This Month"_s},
                                                           {Preset::thisYear, u"This Year"_s},
                                                           {Preset::custom, u"Custom"_s}};
    return presets;
}

QString teamFilterChipStyle(bool selected)
{
    return selected ? u"QPushButton{background:rgba(33,150,243,0.08);border:1px solid #2196F3;border-radius:16px;"
                      "color:#2196F3;font-weight:700;padding:6px 14px;}"_s
                    : u"QPushButton{background:white;border:1px solid rgba(33,150,243,0.4);border-radius:16px;"
                      "color:#2196F3;font-weight:500;padding:6px 14px;}"_s;
}

// The card's soft shadow.
const SoftShadow &teamFilterShadow()
{
    static const SoftShadow shadow{QColor(0, 0, 0), 0x28, {0, 6}, 24};
    return shadow;
}

} // namespace

// Takes the shadow's room off the widget's rectangle to find the card, which is the same room the
// constructor sets as contents margins. If the two differed, the contents would no longer line up
// with the painted card. The shadow goes first so that the white card covers its middle.
void TeamFilterPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).marginsRemoved(teamFilterShadow().room());
    teamFilterShadow().paint(painter, card, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 12, 12);
}

TeamFilterPopup::TeamFilterPopup(const DashboardDateFilter &filter, std::function<void()> onClose,
                                 std::function<void(const DashboardDateFilter &)> onApply, QWidget *parent)
    : DialogContent(parent)
    , m_preset(team_performance::presetOf(filter))
    , m_onClose(std::move(onClose))
    , m_onApply(std::move(onApply))
{
    setObjectName(u"teamFilterPopup"_s);
    // The card is 420 wide; the shadow's room stands round it.
    const QMargins room = teamFilterShadow().room();
    setContentsMargins(room);
    setFixedWidth(420 + room.left() + room.right());
    // Only a custom filter fills the date fields. Opened on a week, month or year filter, both
    // stay unset, so switching to Custom shows "Select date" twice and Apply is disabled until
    // both are picked.
    if (m_preset == Preset::custom) {
        m_from = filter.startDate;
        m_to = filter.endDate;
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    auto *head = new QHBoxLayout;
    auto *title = new QLabel(u"Filter"_s);
    title->setStyleSheet(u"font-size:16px;font-weight:600;color:#111827;"_s);
    head->addWidget(title);
    head->addStretch();
    auto *closeIcon = new QPushButton;
    closeIcon->setIcon(dtGlyphIcon(DtGlyph::Close, QColor(0x64748B), 18));
    closeIcon->setObjectName(u"closeIcon"_s);
    closeIcon->setFlat(true);
    closeIcon->setCursor(Qt::PointingHandCursor);
    connect(closeIcon, &QPushButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    head->addWidget(closeIcon);
    column->addLayout(head);

    auto *caption = new QLabel(u"Date Range"_s);
    caption->setStyleSheet(u"color:#374151;font-size:13px;font-weight:500;"_s);
    column->addWidget(caption);
    // The presets wrap onto a second row where the card is too narrow.
    auto *chipRow = new QWidget;
    auto *chips = new FlowLayout(chipRow, 8, 8);
    chips->setContentsMargins(0, 0, 0, 0);
    for (const auto &[preset, label] : teamFilterPresets()) {
        auto *chip = new QPushButton(platform::mnemonicSafe(label));
        chip->setObjectName(u"preset_"_s + label);
        chip->setCursor(Qt::PointingHandCursor);
        // The preset is copied into the handler, so a later click does not depend on the loop's
        // variable.
        connect(chip, &QPushButton::clicked, this, [this, preset = preset] { choose(preset); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    column->addWidget(chipRow);

    m_custom = new QWidget;
    auto *fields = new QHBoxLayout(m_custom);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    // Makes one captioned field and returns its button; the stretch of 1 gives both fields an
    // equal share of the row.
    const auto dateField = [this, fields](const QString &label, bool isFrom) {
        auto *box = new QWidget;
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(4);
        auto *name = new QLabel(label);
        name->setStyleSheet(u"color:#6B7280;font-size:12px;"_s);
        boxColumn->addWidget(name);
        auto *field = new QPushButton;
        field->setObjectName(isFrom ? u"fromField"_s : u"toField"_s);
        field->setCursor(Qt::PointingHandCursor);
        field->setIcon(dtGlyphIcon(DtGlyph::Calendar, QColor(0x64748B), 16));
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
        // its handle, and pick() stores the result itself.
        connect(field, &QPushButton::clicked, this, [this, isFrom] { [[maybe_unused]] auto picking = pick(isFrom); });
        boxColumn->addWidget(field);
        fields->addWidget(box, 1);
        return field;
    };
    m_fromField = dateField(u"From"_s, true);
    m_toField = dateField(u"To"_s, false);
    column->addWidget(m_custom);

    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(new CustomTextButton(u"Close"_s, [this] {
        if (m_onClose)
            m_onClose();
    }));
    m_apply = new QPushButton(u"Apply"_s);
    m_apply->setObjectName(u"applyButton"_s);
    m_apply->setCursor(Qt::PointingHandCursor);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        // The filter is built again at the click, so "today" is the day of the click even if the
        // card has been open since before midnight.
        if (const auto filter = build(); filter && m_onApply)
            m_onApply(*filter);
    });
    foot->addWidget(m_apply);
    column->addLayout(foot);
    // Comes last because rebuild() touches the chips, both date fields, the custom row and the
    // Apply button, which must all exist by now.
    rebuild();
}

// Leaves m_from and m_to alone, so going from Custom to This Week and back brings the picked dates
// up again.
void TeamFilterPopup::choose(Preset preset)
{
    m_preset = preset;
    rebuild();
}

void TeamFilterPopup::setFrom(std::optional<QDate> date)
{
    m_from = date;
    rebuild();
}

void TeamFilterPopup::setTo(std::optional<QDate> date)
{
    m_to = date;
    rebuild();
}

std::optional<DashboardDateFilter> TeamFilterPopup::build() const
{
    return team_performance::buildFilter(m_preset, m_from, m_to, platform::Clock::currentDateTime().date());
}

// Finds the button by the preset's place in the list; a preset that is not listed gives null.
QPushButton *TeamFilterPopup::chip(Preset preset) const
{
    for (int i = 0; i < teamFilterPresets().size(); ++i) {
        if (teamFilterPresets().at(i).first == preset)
            return m_chips.at(i);
    }
    return nullptr;
}

QPushButton *TeamFilterPopup::dateField(bool from) const
{
    if (m_preset != Preset::custom)
        return nullptr;
    return from ? m_fromField : m_toField;
}

// Brings every widget in line with the preset and the dates. It only reads that state, so calling
// it again without a change does no harm; any new code that changes the state has to call it
// afterwards.
void TeamFilterPopup::rebuild()
{
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setStyleSheet(teamFilterChipStyle(teamFilterPresets().at(i).first == m_preset));
    m_custom->setVisible(m_preset == Preset::custom);
    const auto showDate = [](QPushButton *field, const std::optional<QDate> &date) {
        field->setText(date ? team_performance::fmtDmy(*date) : u"Select date"_s);
        field->setStyleSheet(u"QPushButton{text-align:left;background:white;border:1px solid #E2E8F0;border-radius:8px;"
                             "padding:8px 10px;color:%1;}"_s.arg(date ? u"#111827"_s : u"#94A3B8"_s));
    };
    showDate(m_fromField, m_from);
    showDate(m_toField, m_to);
    // Only Custom with a date missing gives no filter, so the other three presets always leave
    // Apply enabled.
    const bool ready = build().has_value();
    m_apply->setEnabled(ready);
    m_apply->setStyleSheet(ready ? u"QPushButton{background:#2196F3;color:white;border:none;border-radius:8px;"
                                   "padding:8px 18px;font-weight:600;}"_s
                                 : u"QPushButton{background:#E2E8F0;color:#94A3B8;border:none;border-radius:8px;"
                                   "padding:8px 18px;font-weight:600;}"_s);
    // Showing or hiding the custom row changes the height needed, so the size is worked out again
    // after the visibility and texts are set.
    adjustSize();
}

// Asks for one date and stores it through setFrom() or setTo(), which also refresh the card.
// m_picking is shared by both fields, so while one picker is open a click on either field does
// nothing. Cancelling keeps the old date.
QCoro::Task<void> TeamFilterPopup::pick(bool from)
{
    if (m_picking)
        co_return;
    m_picking = true;
    // The popup can be destroyed while the picker is open. The guarded pointer then turns null,
    // and the check after the wait must come before any member is touched.
    const QPointer<TeamFilterPopup> self(this);
    // The picker starts from the field's own date, or from today when it has none.
    const QDate initial = (from ? m_from : m_to).value_or(platform::Clock::currentDateTime().date());
    const auto picked = co_await PlatformPickers::pickDate(this, QDate(2000, 1, 1), initial, QDate(2100, 1, 1));
    if (!self)
        co_return;
    m_picking = false;
    if (!picked)
        co_return;
    if (from)
        setFrom(*picked);
    else
        setTo(*picked);
}
