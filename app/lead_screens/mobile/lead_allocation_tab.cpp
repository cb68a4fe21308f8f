/*
 * Shows a lead's partner assignments as cards under a toolbar, and lets the user assign partners
 * or pick some and unassign them. The assignments in m_lead and the selection (a mode flag and a
 * list of partner ids) are the shared state: rebuild() makes new cards from both, while
 * showSelection() only restyles the cards that stand. A card reports a tap with its partner id,
 * and the tab changes the selection by that id. Assigning and unassigning are coroutines that
 * await the controller behind a blocking progress, tell the outcome in a notice and then ask the
 * controller to reload the lead.
 */
#include "app/lead_screens/mobile/lead_allocation_tab.h"

#include "app/core/svg_gen_image.h"
#include "app/lead_screens/mobile/lead_association_sources.h"
#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/leads/leads_controller.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/table/dt_icons.h"
#include "app/partners/partner_model.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/small_views.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_mobile;
namespace json = platform::json;

namespace {

// Tells a missing or null key (nullopt) from a key that is there with an empty text; the line for
// assigned_at depends on the difference.
std::optional<QString> leadAllocationTabPresentText(const QJsonObject &map, QStringView key)
{
    const QJsonValue value = map.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return json::toText(value);
}

// A boolean becomes Yes or No, so false shows as No while a missing or null key shows as N/A;
// another kind of value shows as its own text.
QString flagText(const QJsonObject &map, QStringView key)
{
    const QJsonValue value = map.value(key);
    if (value.isBool())
        return value.toBool() ? u"Yes"_s : u"No"_s;
    return leadAllocationTabPresentText(map, key).value_or(u"N/A"_s);
}

// The selection circle of a card: filled blue with a check, or an empty grey ring.
class SelectMark : public QWidget
{
public:
    SelectMark(bool on, QWidget *parent) : QWidget(parent), m_on(on) { setFixedSize(22, 22); }
    void setOn(bool on)
    {
        m_on = on;
        setObjectName(on ? QStringLiteral("checkOn") : QStringLiteral("checkOff"));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_on) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kBlue);
            painter.drawEllipse(box);
            paintDtGlyph(painter, box.adjusted(4, 4, -4, -4), DtGlyph::Check, Qt::white);
        } else {
            painter.setPen(QPen(QColor(0xCB, 0xD5, 0xE1), 1.5));
            painter.drawEllipse(box);
        }
    }

private:
    bool m_on;
};

} // namespace

qint64 PartnerAssignmentCard::partnerIdOf(const QJsonObject &assignment)
{
    return assignmentPartnerId(assignment);
}

// Takes the first key that is present and not null: with business_name null and partner_name
// missing, the text of name is the title.
QString PartnerAssignmentCard::titleOf(const QJsonObject &assignment)
{
    for (QStringView key : {u"business_name", u"partner_name", u"name"}) {
        if (const auto text = leadAllocationTabPresentText(assignment, key))
            return *text;
    }
    return u"Unknown Partner"_s;
}

// All rows are read from the assignment once, here. Later only the selection changes, through
// setSelection(); changed data needs a new card, which LeadAllocationTab::rebuild() makes.
PartnerAssignmentCard::PartnerAssignmentCard(const QJsonObject &assignment, bool selectionMode, bool selected,
                                             QWidget *parent)
    : QWidget(parent), m_partnerId(partnerIdOf(assignment)), m_title(titleOf(assignment)), m_selected(selected)
{
    setObjectName(u"partnerCard"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    // Made even when no selection runs; setSelection() hides it, so the mode can change without a
    // new card.
    m_mark = new SelectMark(selected, this);
    header->addWidget(m_mark, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(textLabel(m_title, AppTextStyle::text16StyleW600().withColor(kDark), this));
    // Three cases: without the key there is no line at all, an empty text reads "Assigned: N/A",
    // and anything else goes through formatDateTimeReadable().
    if (const auto assigned = leadAllocationTabPresentText(assignment, u"assigned_at")) {
        m_assigned = u"Assigned: "_s + (assigned->isEmpty() ? u"N/A"_s : formatDateTimeReadable(*assigned));
        titles->addWidget(textLabel(m_assigned, AppTextStyle::text12StyleW400().withColor(kGrey), this));
    }
    header->addLayout(titles, 1);
    column->addLayout(header);

    column->addWidget(CustomDivider::rule(1, this));

    const QString status = leadAllocationTabPresentText(assignment, u"status").value_or(QString());
    addRow(column, u"Status"_s, formatStatus(status), getStatusColor(status));
    const QString stage = leadAllocationTabPresentText(assignment, u"lead_stage").value_or(u"N/A"_s);
    // Stage labels and colours come from the controller; without one the raw stage shows in grey.
    auto *leads = platform::Locator::instance().tryFind<LeadsController>();
    addRow(column, u"Lead Stage"_s, leads ? leads->getStageLabel(stage) : stage,
           leads ? leads->getStageColor(stage) : kGrey);
    addRow(column, u"Viewed"_s, flagText(assignment, u"viewed"), std::nullopt);
    addRow(column, u"Interested"_s, flagText(assignment, u"interested"), std::nullopt);
    addRow(column, u"Not Interested"_s, flagText(assignment, u"not_interested"), std::nullopt);
    for (const auto &[caption, key] : {std::pair{u"Reason"_s, u"reason"_s}, std::pair{u"Remark"_s, u"remark"_s}}) {
        if (const auto text = leadAllocationTabPresentText(assignment, key); text && !text->isEmpty())
            addRow(column, caption, *text, std::nullopt);
    }
    setSelection(selectionMode, selected);
}

void PartnerAssignmentCard::setSelection(bool selectionMode, bool selected)
{
    m_selected = selected;
    auto *mark = static_cast<SelectMark *>(m_mark);
    mark->setOn(selected);
    mark->setVisible(selectionMode);
    setCursor(selectionMode ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

// Adds one row and records it by caption for rowValue() and badgeColor(). The caption is the key,
// so two rows with one caption would leave only the later value to be read. With a badge the
// closing stretch takes the spare width and the badge keeps its size; without one the text takes
// that width.
void PartnerAssignmentCard::addRow(QVBoxLayout *column, const QString &caption, const QString &value,
                                   std::optional<QColor> badge)
{
    auto *row = new QHBoxLayout;
    auto *label = textLabel(caption, AppTextStyle::text14StyleW400().withColor(kGrey), this);
    label->setFixedWidth(120);
    row->addWidget(label);
    if (badge) {
        row->addWidget(new Badge(value, *badge, this));
        m_badges.insert(caption, *badge);
    } else {
        row->addWidget(textLabel(value, AppTextStyle::text14StyleW500().withColor(kDark), this, true), 1);
    }
    row->addStretch(badge ? 1 : 0);
    column->addLayout(row);
    m_values.insert(caption, value);
}

QString PartnerAssignmentCard::rowValue(const QString &caption) const { return m_values.value(caption); }
QColor PartnerAssignmentCard::badgeColor(const QString &caption) const { return m_badges.value(caption); }
QString PartnerAssignmentCard::assignedText() const { return m_assigned; }

void PartnerAssignmentCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    // The pen is centred on its path: 2 px wide, it reaches 1 px outward, just what the inset
    // leaves, so the blue frame is not cut.
    painter.setPen(m_selected ? QPen(kBlue, 2) : QPen(kBorder, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
}

// A press released outside the card does not count as a tap. The base class is called after the
// signal, so a slot must not delete the card on the spot; rebuild() uses deleteLater() for that.
void PartnerAssignmentCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(m_partnerId);
    QWidget::mouseReleaseEvent(event);
}

LeadAllocationTab::LeadAllocationTab(const LeadDetails &lead, qint64 leadId, QWidget *parent)
    : QWidget(parent), m_lead(lead), m_leadId(leadId)
{
    const ScreenScale &s = ScreenScale::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(u"allocationToolbar"_s);
    toolbar->setAutoFillBackground(true);
    QPalette palette = toolbar->palette();
    palette.setColor(QPalette::Window, Qt::white);
    toolbar->setPalette(palette);
    auto *bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(qRound(s.w(16)), 6, qRound(s.w(12)), 6);
    bar->setSpacing(8);
    bar->addStretch(1);
    m_count = textLabel(QString(), AppTextStyle::text14StyleW500().withColor(kDark), toolbar);
    m_count->setObjectName(u"selectedCount"_s);
    bar->addWidget(m_count);
    auto *unassign = new QToolButton(toolbar);
    unassign->setObjectName(u"unassignButton"_s);
    unassign->setText(u"Unassign"_s);
    setDtGlyphIcon(unassign, DtGlyph::RemoveCircle, Qt::white, 14);
    unassign->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    unassign->setStyleSheet(u"QToolButton { background: #DB0000; color: white; border-radius: 8px; padding: 6px 10px; "
                            "font-weight: 600; }"_s);
    // The returned task is dropped; the coroutine runs on by itself and checks on its own whether
    // the tab still lives.
    connect(unassign, &QToolButton::clicked, this, [this] { unassignSelectedPartners(); });
    m_unassign = unassign;
    bar->addWidget(unassign);
    const auto iconButton = [toolbar](const QString &name, DtGlyph glyph) {
        auto *button = new QToolButton(toolbar);
        button->setObjectName(name);
        setDtGlyphIcon(button, glyph, kBlue, 20);
        button->setFixedSize(36, 36);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    auto *add = iconButton(u"addPartners"_s, DtGlyph::Plus);
    add->setToolTip(u"Allocate Lead To Partners"_s);
    add->setStyleSheet(u"QToolButton { border: none; border-radius: 8px; }"_s);
    connect(add, &QToolButton::clicked, this, [this] { assignPartners(); });
    m_add = add;
    bar->addWidget(add);
    auto *select = iconButton(u"selectPartners"_s, DtGlyph::Checklist);
    connect(select, &QToolButton::clicked, this, [this] { toggleSelectionMode(); });
    m_select = select;
    bar->addWidget(select);
    column->addWidget(toolbar);
    column->addWidget(CustomDivider::rule(1, this));

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"allocationList"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listContent = new QWidget;
    m_listLayout = new QVBoxLayout(m_listContent);
    m_listLayout->setContentsMargins(qRound(s.w(16)), 12, qRound(s.w(16)), 12);
    m_listLayout->setSpacing(12);
    scroll->setWidget(m_listContent);
    m_scroll = scroll;
    column->addWidget(scroll, 1);
    rebuild();
}

// Looked up anew for each action and null when none is registered; the actions then return without
// doing anything.
LeadsController *LeadAllocationTab::controller() const
{
    return platform::Locator::instance().tryFind<LeadsController>();
}

void LeadAllocationTab::setLead(const LeadDetails &lead)
{
    // The cards show the assignments alone: a save elsewhere in the record
    // leaves them (and the list's scroll position) alone.
    const bool same = lead.partnerAssignments == m_lead.partnerAssignments;
    // Stored even when the assignments are equal, since the rest of the record may have changed.
    // The comparison has to come before this line, or it would compare the new lead with itself.
    m_lead = lead;
    if (!same)
        rebuild();
}

QList<PartnerAssignmentCard *> LeadAllocationTab::cards() const
{
    // Only direct children count: cards that rebuild() has thrown out lose their parent at once,
    // so they are not found while they wait for deletion.
    return m_listContent->findChildren<PartnerAssignmentCard *>(Qt::FindDirectChildrenOnly);
}

bool LeadAllocationTab::showsEmptyState() const
{
    return m_listContent->findChild<QWidget *>(u"noAssignments"_s, Qt::FindDirectChildrenOnly) != nullptr;
}

// isHidden() asks whether the label itself was hidden; isVisible() would also be false while the
// whole tab is off screen.
QString LeadAllocationTab::selectedCountText() const { return m_count->isHidden() ? QString() : m_count->text(); }

void LeadAllocationTab::rebuild()
{
    const ColumnChange change(m_listLayout); // the new cards show at once, the place held
    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // A tap on a card redraws the list from inside that card's own
            // mouse handler: the card leaves the list now and goes later.
            widget->hide();
            // Without a parent the old card is out of reach of cards() and of the empty-state
            // lookup before the new ones are made.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    if (m_lead.partnerAssignments.isEmpty()) {
        auto *empty = new QWidget(m_listContent);
        empty->setObjectName(u"noAssignments"_s);
        auto *emptyLayout = new QVBoxLayout(empty);
        emptyLayout->setContentsMargins(0, 80, 0, 0);
        emptyLayout->addWidget(dtGlyphView(DtGlyph::People, QColor(0xB0, 0xB8, 0xC4), 48, empty), 0, Qt::AlignHCenter);
        emptyLayout->addWidget(textLabel(u"No Partner Assignments"_s, AppTextStyle::text14StyleW500().withColor(kGrey),
                                         empty),
                               0, Qt::AlignHCenter);
        m_listLayout->addWidget(empty);
    } else {
        for (const QJsonValue &value : std::as_const(m_lead.partnerAssignments)) {
            const QJsonObject assignment = value.toObject();
            const qint64 id = PartnerAssignmentCard::partnerIdOf(assignment);
            // A new card starts in the current mode and selection, so a reload in the middle of a
            // selection keeps the marks.
            auto *card = new PartnerAssignmentCard(assignment, m_isSelectionMode, m_selectedPartnerIds.contains(id),
                                                   m_listContent);
            connect(card, &PartnerAssignmentCard::tapped, this, [this](qint64 partnerId) {
                // A card that names no partner cannot be picked to unassign.
                if (m_isSelectionMode && partnerId != 0)
                    togglePartnerSelection(partnerId);
            });
            m_listLayout->addWidget(card);
            // Shown at once, so the list keeps its height (and its place) meanwhile.
            if (m_listContent->isVisible())
                card->show();
        }
    }
    m_listLayout->addStretch(1);
    updateToolbar();
}

void LeadAllocationTab::updateToolbar()
{
    const bool showUnassign = m_isSelectionMode && !m_selectedPartnerIds.isEmpty();
    m_count->setText(QString::number(m_selectedPartnerIds.size()) + u" selected"_s);
    m_count->setVisible(showUnassign);
    m_unassign->setVisible(showUnassign);
    setDtGlyphIcon(m_select, DtGlyph::Checklist, m_isSelectionMode ? kBlue : kGrey, 20);
    m_select->setStyleSheet(m_isSelectionMode ? u"QToolButton { background: #E3F2FD; border: none; border-radius: 8px; }"_s
                                              : u"QToolButton { border: none; border-radius: 8px; }"_s);
}

// The cards follow the selection where they stand, so the list keeps its
// place under the reader's taps.
void LeadAllocationTab::showSelection()
{
    for (PartnerAssignmentCard *card : cards())
        card->setSelection(m_isSelectionMode, m_selectedPartnerIds.contains(card->partnerId()));
    updateToolbar();
}

void LeadAllocationTab::toggleSelectionMode()
{
    // Leaving the mode clears the selection, so the next one starts empty.
    m_isSelectionMode = !m_isSelectionMode;
    if (!m_isSelectionMode)
        m_selectedPartnerIds.clear();
    showSelection();
}

void LeadAllocationTab::togglePartnerSelection(qint64 partnerId)
{
    // removeOne() returns false when the id is not there, so an id is held at most once: with 4
    // and 7 chosen, a tap on 7 leaves 4, and another tap gives 4 and 7 again.
    if (!m_selectedPartnerIds.removeOne(partnerId))
        m_selectedPartnerIds.append(partnerId);
    showSelection();
}

void LeadAllocationTab::assignPartners()
{
    LeadsController *leads = controller();
    if (!leads)
        return;
    // The callbacks below can be run after this tab or the controller is gone, so they hold
    // guarded pointers and not the tab itself.
    QPointer<LeadAllocationTab> alive(this);
    QPointer<LeadsController> source(leads);
    lead_sources::pickPartners(
        this,
        [source](int page, QString search) -> QCoro::Task<ObjectsPage> {
            if (!source)
                co_return ObjectsPage::loaded({});
            co_return co_await source->fetchPartners(page, std::move(search));
        },
        [alive](QList<qint64> ids) -> QCoro::Task<void> {
            if (alive)
                co_await alive->assignChosenPartners(std::move(ids));
        },
        u"Allocate Lead To Partners"_s);
}

// The list is taken by value: the coroutine owns it and can still count it after the await, when
// the caller's list may be gone.
QCoro::Task<void> LeadAllocationTab::assignChosenPartners(QList<qint64> partnerIds)
{
    LeadsController *leads = controller();
    if (!leads || partnerIds.isEmpty())
        co_return;
    QPointer<LeadAllocationTab> alive(this);
    QPointer<LeadsController> source(leads);
    const QList<qint64> &ids = partnerIds;
    bool assigned = false;
    {
        // The inner block ends the progress before the notices below, whatever the outcome.
        BlockingProgress progress(this);
        assigned = (co_await leads->assignPartnersToLead(m_leadId, QList<qint64>(ids))).ok();
    }
    // The tab may have been closed during the await; the lines below use its members and the
    // controller, so they run only when both still live.
    if (!alive || !source)
        co_return;
    if (!assigned) {
        customSnackBar(this, u"Failed to assign partners"_s, ToastType::failed);
        co_return;
    }
    customSnackBar(this, QString::number(ids.size()) + u" partner(s) assigned successfully"_s, ToastType::success);
    // No card is added here: new ones come when setLead() hands in changed assignments.
    co_await source->reloadShownLead(m_leadId);
}

QCoro::Task<void> LeadAllocationTab::unassignSelectedPartners()
{
    LeadsController *leads = controller();
    if (!leads || m_selectedPartnerIds.isEmpty())
        co_return;
    QPointer<LeadAllocationTab> alive(this);
    QPointer<LeadsController> source(leads);
    // Copied before the first await: the selection can change meanwhile, and a tab that is gone
    // has no members to read.
    const QList<qint64> chosen = m_selectedPartnerIds;
    const qint64 leadId = m_leadId;
    // Names for the failure text, taken now since the assignments may be replaced while the calls
    // run. A partner with no entry here is told by its id.
    QMap<qint64, QString> names;
    for (const QJsonValue &value : std::as_const(m_lead.partnerAssignments)) {
        const QJsonObject assignment = value.toObject();
        names.insert(PartnerAssignmentCard::partnerIdOf(assignment), PartnerAssignmentCard::titleOf(assignment));
    }
    QList<qint64> failed;
    // Reads only locals of the coroutine, so it still works once the tab is gone.
    const auto failedText = [&names, &failed] {
        QStringList failedNames;
        for (qint64 id : std::as_const(failed))
            failedNames.append(names.value(id, QString::number(id)));
        return u"Failed to unassign "_s + failedNames.join(u", "_s);
    };
    {
        BlockingProgress progress(this);
        // One call after the other, going on after a refusal: with 4, 7 and 9 chosen and 7
        // refused, failed holds 7, done is 2 and both notices show.
        for (qint64 partnerId : chosen) {
            const bool removed = (co_await leads->unassignPartnerFromLead(leadId, partnerId)).ok();
            if (!removed)
                failed.append(partnerId);
            // Checked after each call, once its refusal is noted, so the latest one is told too;
            // it also keeps the next round from using the controller when that is gone.
            if (!alive || !source) {
                // Left meanwhile: the refusals so far are told in the window.
                if (!failed.isEmpty())
                    customSnackBar(failedText(), ToastType::failed);
                co_return;
            }
        }
    }
    // Each partner's outcome as the server gave it.
    const qsizetype done = chosen.size() - failed.size();
    if (done > 0)
        customSnackBar(this, QString::number(done) + u" partner(s) unassigned successfully"_s, ToastType::success);
    if (!failed.isEmpty())
        customSnackBar(this, failedText(), ToastType::failed);
    // The tab can go away during the reload, hence the check after it. A reload that hands in
    // changed assignments draws cards with the old selection, which the rebuild at the end puts
    // right.
    co_await source->reloadShownLead(leadId);
    if (!alive)
        co_return;
    // The ones the server refused stay selected for another try.
    m_selectedPartnerIds = failed;
    // Selection mode ends only when every partner went through; with 7 refused, as above, it stays
    // on with 7 marked.
    m_isSelectionMode = !failed.isEmpty();
    rebuild();
}
