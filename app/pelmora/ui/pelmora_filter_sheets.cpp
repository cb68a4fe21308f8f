/*
 * Builds a sheet of chips for a date range and, when asked for, a leads status. Tapping a chip
 * changes the sheet's own field and redraws the body, while apply and reset pass values to the
 * controller and then close the sheet. The two days of a custom range and the rows that edit them
 * are inherited from the base class.
 */
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/pelmora/ui/pelmora_filter_sheets.h"

#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/pelmora_widgets.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One table serves the value list and the labels, so a status added here gets its chip and its
// text together. The first of a pair is what the controller receives, the second is only shown.
const QList<std::pair<QString, QString>> &pelmoraFilterStatusPairs()
{
    static const QList<std::pair<QString, QString>> pairs{
        {u"all"_s, u"All"_s},         {u"discovered"_s, u"Discovered"_s}, {u"enriched"_s, u"Enriched"_s},
        {u"pending"_s, u"Pending"_s}, {u"scheduled"_s, u"Scheduled"_s},   {u"sent"_s, u"Sent"_s},
        {u"failed"_s, u"Failed"_s},   {u"email_not_found"_s, u"Email-not-found"_s},
    };
    return pairs;
}

// A row of chips that wraps onto more lines as the sheet's width needs.
void pelmoraFilterWrap(QVBoxLayout *into, const QList<QWidget *> &chips, QWidget *owner)
{
    auto *box = new QWidget(owner);
    auto *flow = new FlowLayout(box, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QWidget *chip : chips)
        flow->addWidget(chip);
    into->addWidget(box);
}

} // namespace

QString pelmoraLeadsStatusLabel(const QString &value)
{
    for (const auto &[key, label] : pelmoraFilterStatusPairs())
        if (key == value)
            return label;
    return value;
}

const QStringList &pelmoraLeadsStatuses()
{
    // The lambda runs once, on the first call; later calls return the same list, so the reference
    // can be kept.
    static const QStringList values = [] {
        QStringList out;
        for (const auto &pair : pelmoraFilterStatusPairs())
            out.append(pair.first);
        return out;
    }();
    return values;
}

PelmoraFilterSheet::PelmoraFilterSheet(PelmoraV2Controller *controller, bool withStatus, QWidget *parent)
    : PelmoraDateRangeSheet(controller, parent)
    , m_withStatus(withStatus)
    , m_dateFilter(controller->dateFilter())
    , m_status(controller->leadsStatus())
{
    setObjectName(withStatus ? u"pelmoraLeadsFilterSheet"_s : u"pelmoraPipelineFilterSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->addWidget(pelmora_ui::label(u"Filters"_s, u"font-size:17px;font-weight:700;color:#1F2937;"_s, this));
    head->addStretch(1);
    auto *resetLink = new QPushButton(u"Reset all"_s, this);
    resetLink->setObjectName(u"pelmoraFilterReset"_s);
    resetLink->setCursor(Qt::PointingHandCursor);
    resetLink->setStyleSheet(u"QPushButton{border:none;color:#2196F3;font-weight:600;background:transparent;}"_s);
    connect(resetLink, &QPushButton::clicked, this, [this] { reset(); });
    head->addWidget(resetLink);
    column->addLayout(head);
    // The part that changes has a layout of its own, so rebuild can empty it without touching the
    // heading, "Reset all" or "Apply".
    m_body = new QVBoxLayout;
    m_body->setSpacing(8);
    column->addLayout(m_body);
    column->addStretch(1);
    auto *applyButton = new QPushButton(u"Apply"_s, this);
    applyButton->setObjectName(u"pelmoraFilterApply"_s);
    applyButton->setCursor(Qt::PointingHandCursor);
    applyButton->setStyleSheet(u"QPushButton{background:#2196F3;color:#FFFFFF;border:none;border-radius:10px;padding:12px;"
                               "font-weight:600;}"_s);
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });
    column->addWidget(applyButton);
    // Called from a constructor, this virtual method runs in this class's version, even if a
    // subclass overrides it.
    rebuild();
}

QCoro::Task<void> PelmoraFilterSheet::show(PelmoraV2Controller *controller, bool withStatus, QWidget *context)
{
    // Finishes only when showSheet's own task does, so a caller can await it.
    co_await pelmora_ui::showSheet(new PelmoraFilterSheet(controller, withStatus), context, 0.75);
}

void PelmoraFilterSheet::chooseDate(PelmoraDateFilter filter)
{
    m_dateFilter = filter;
    rebuild();
}

void PelmoraFilterSheet::chooseStatus(const QString &status)
{
    m_status = status;
    rebuild();
}

void PelmoraFilterSheet::apply()
{
    // A custom range needs both days, which are dereferenced here. Each is passed as the start of
    // its day: 3 and 5 March go out as 3 March 00:00 and 5 March 00:00.
    if (m_dateFilter == PelmoraDateFilter::custom && m_from && m_to)
        m_ctrl->applyCustom(m_from->startOfDay(), m_to->startOfDay());
    else
        m_ctrl->applyFilter(m_dateFilter);
    // Without the status part the sheet leaves the controller's leads status as it was.
    if (m_withStatus)
        m_ctrl->setLeadsStatus(m_status);
    pelmora_ui::closeSheet(this);
}

void PelmoraFilterSheet::reset()
{
    // Writes straight to the controller and leaves the sheet's own fields alone, since the sheet
    // closes without being drawn again.
    m_ctrl->applyFilter(PelmoraDateFilter::allTime);
    if (m_withStatus)
        m_ctrl->setLeadsStatus(u"all"_s);
    pelmora_ui::closeSheet(this);
}

void PelmoraFilterSheet::rebuild()
{
    // Has to be taken before the body is cleared, as it reads from the old chips that the new ones
    // replace.
    const PelmoraChipLooks before(this);
    clearLayoutLater(m_body);
    const QString caption = u"font-size:13px;font-weight:600;color:#475569;"_s;
    m_body->addWidget(pelmora_ui::label(u"Date range"_s, caption, this));
    QList<QWidget *> dateChips;
    QList<PelmoraDateFilter> options = pelmoraDatePresets();
    options.append(PelmoraDateFilter::custom);
    // Dates and statuses share the one set of earlier looks, so their keys carry "date:" and
    // "status:" to keep equal words in the two groups apart.
    for (const PelmoraDateFilter option : options)
        dateChips.append(new PelmoraFilterChip(pelmoraDateFilterLabel(option), m_dateFilter == option,
                                               [this, option] { chooseDate(option); }, this, &before,
                                               u"date:"_s + pelmoraDateFilterLabel(option)));
    pelmoraFilterWrap(m_body, dateChips, this);
    // Since each choice refills the body, the day rows come and go with the custom chip.
    if (m_dateFilter == PelmoraDateFilter::custom)
        addDateRows(m_body, u"#F5F7FA"_s);
    if (m_withStatus) {
        m_body->addSpacing(6);
        m_body->addWidget(pelmora_ui::label(u"Status"_s, caption, this));
        QList<QWidget *> statusChips;
        for (const QString &value : pelmoraLeadsStatuses())
            statusChips.append(new PelmoraFilterChip(pelmoraLeadsStatusLabel(value), m_status == value,
                                                     [this, value] { chooseStatus(value); }, this, &before,
                                                     u"status:"_s + value));
        pelmoraFilterWrap(m_body, statusChips, this);
    }
}
