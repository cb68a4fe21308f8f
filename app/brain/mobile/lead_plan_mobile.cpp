/*
 * Shows the engagement plans of leads on a small screen: a section with one card per lead, and a
 * page with the whole plan of one lead. The functions in lead_plan turn a lead's messagePhase and
 * leadPlan into stage names, counts and positions, which the widgets then lay out. The section and
 * the page watch values of BrainController and redraw when these change, while their buttons ask
 * the controller to load or regenerate. A card hands its lead to the page as the route argument
 * "lead"; the page stores it as selectedLeadPlanLead and draws from that value.
 */
#include "app/brain/mobile/lead_plan_mobile.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/linkedin/ui/linkedin_parts.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "app/lists/table/dt_section_failure.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;
using brain_mobile::plain;

namespace lead_plan {

// The name and colours of a card's stage pill. The phase counts from zero, so 0 gives "Rapport"
// and 2 gives "Pitch".
Stage cardStage(qint64 messagePhase)
{
    static const QList<Stage> stages{
        {u"Rapport"_s, QColor(0x3B, 0x82, 0xF6), QColor(0xEF, 0xF6, 0xFF)},
        {u"Discovery"_s, QColor(0xF9, 0x73, 0x16), QColor(0xFF, 0xF7, 0xED)},
        {u"Pitch"_s, QColor(0x8B, 0x5C, 0xF6), QColor(0xF5, 0xF3, 0xFF)},
        {u"Follow-up"_s, QColor(0xEF, 0x44, 0x44), QColor(0xFE, 0xF2, 0xF2)},
        {u"Close"_s, QColor(0x10, 0xB9, 0x81), QColor(0xDC, 0xFC, 0xE7)},
    };
    // The clamp keeps the index inside the list: -1 reads as the first stage and 9 as the last.
    // Its upper bound of 4 is tied to the five entries above, so the two must change together.
    return stages[std::clamp<qint64>(messagePhase, 0, 4)];
}

// The name of a step on the detail page, by its zero-based position. Positions outside the list
// are numbered instead, so a plan's sixth step (index 5) is called "Step 6".
QString detailStageName(int index)
{
    static const QStringList names{u"Rapport"_s, u"Discovery"_s, u"Pitch"_s, u"Close"_s, u"Follow-Up"_s};
    return index >= 0 && index < names.size() ? names[index] : u"Step "_s + QString::number(index + 1);
}

// How many steps of the plan count as done, the current one included. With five steps, phase 2
// gives 3 of 5 and phase 9 gives 5 of 5; a phase of -1 gives 0 of 5. An empty plan gives 0 of 0,
// so callers must check the total before dividing.
Progress cardProgress(const LinkedinLeadModel &lead)
{
    const int total = int(lead.leadPlan.size());
    return {int(std::clamp<qint64>(lead.messagePhase + 1, 0, total)), total};
}

// The numbers behind the detail page's progress card. For a plan of seven steps at phase 2,
// current is 2, total 7, step 3 and stations 5, so the header reads "3/7 step" above five circles.
Journey journey(const LinkedinLeadModel &lead)
{
    Journey j;
    j.current = int(std::clamp<qint64>(lead.messagePhase, 0, 4));
    // An empty plan is counted as five steps. This also keeps total at 1 or more, which the clamps
    // below rely on, because std::clamp needs a lower bound no greater than its upper one.
    j.total = lead.leadPlan.isEmpty() ? 5 : int(lead.leadPlan.size());
    j.step = std::clamp(j.current + 1, 1, j.total);
    // At most five circles are drawn however long the plan is; the roadmap further down the page
    // lists every step.
    j.stations = std::clamp(j.total, 1, 5);
    return j;
}

} // namespace lead_plan

namespace {

// A small grey caption whose letters are spaced apart by the font, so that it
// reads as the one word it is.
QLabel *leadPlanSpacedCaption(const QString &caption, int weight, QWidget *parent)
{
    QLabel *label = brain_kit::text(caption, 10, weight, brain_kit::slate, parent);
    label->setObjectName(u"leadPlanCaption"_s);
    // font() hands back a copy, so the spacing takes effect only once the changed font is set on
    // the label again.
    QFont spaced = label->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    label->setFont(spaced);
    return label;
}

// Gets the controller from the locator, giving it a factory to make one with, so the detail page
// can be opened by its route without being passed a controller.
BrainController &leadPlanBrain()
{
    return platform::Locator::instance().findOrPut<BrainController>([] { return std::make_unique<BrainController>(); });
}

// A missing picture address is passed on as an empty string.
QString leadPlanPicture(const LinkedinLeadModel &lead)
{
    return brain_mobile::webImage(lead.rawUnipileData.profilePictureUrl.value_or(QString()));
}

// Joins title and company with a dot and leaves out a part that is missing or empty: both give
// "Title · Company", one alone gives just that part. With neither the result is empty, and callers
// then add no subtitle line.
QString leadPlanSubtitle(const LinkedinLeadModel &lead)
{
    QStringList parts;
    for (const std::optional<QString> &part : {lead.title, lead.company})
        if (part && !part->isEmpty())
            parts.append(*part);
    return parts.join(u" · "_s);
}

QWidget *leadPlanActivePill(QWidget *parent)
{
    const QColor green(0x16, 0xA3, 0x4A);
    QWidget *pill = icon_text::row(u"dot"_s, 12, green, text(u"Active"_s, 11, 600, green), 1, parent);
    pill->setObjectName(u"leadPlanActive"_s);
    pill->setContentsMargins(5, 2, 8, 2);
    // The rule is tied to the object name so that the green background stays on the pill itself
    // and does not reach the icon and label inside it.
    pill->setStyleSheet(u"#leadPlanActive{background:#DCFCE7;border-radius:10px;}"_s);
    keepPillRound(pill, 10);
    // A fixed policy holds the pill at its size hint, so a wide row does not stretch it.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

// A thin bar filled to a fraction.
class LeadPlanBar : public QWidget
{
public:
    // The fill is a share from 0 to 1 and is not clamped here, so the caller must keep it in that
    // range. It is set once, at construction.
    LeadPlanBar(qreal fill, QWidget *parent) : QWidget(parent), m_fill(fill) { setFixedHeight(6); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE5, 0xE7, 0xEB));
        // The grey track is painted over the full width first and the blue part on top of it. At
        // 200 pixels wide and a fill of 0.6, the blue covers the left 120.
        p.drawRoundedRect(rect(), 3, 3);
        if (m_fill > 0) {
            p.setBrush(brain_kit::blue);
            p.drawRoundedRect(QRectF(0, 0, width() * m_fill, height()), 3, 3);
        }
    }

private:
    qreal m_fill;
};

// A numbered circle, shared by the progress stations and the roadmap. The number is the one to
// show, so callers pass their index plus one.
QLabel *leadPlanCircle(int number, bool filled, int size, QWidget *parent)
{
    QLabel *circle = text(QString::number(number), 12, 600, filled ? Qt::white : QColor(0x9C, 0xA3, 0xAF), parent);
    circle->setFixedSize(size, size);
    circle->setAlignment(Qt::AlignCenter);
    // The new rules are added to the sheet the label already has, since setStyleSheet replaces the
    // whole sheet. A corner radius of half the side makes the square a circle: 13 for a size of
    // 26.
    circle->setStyleSheet(circle->styleSheet()
                          + (filled ? u"background:#2196F3;border-radius:%1px;"_s.arg(size / 2)
                                    : u"background:white;border:1px solid #D1D5DB;border-radius:%1px;"_s.arg(size / 2)));
    return circle;
}

// The name serves both as object name and as the selector in the style rule, so it must be a valid
// style sheet identifier. Through that selector the border stays off the widgets inside the card.
QFrame *leadPlanWhiteCard(const QString &name, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(name);
    card->setStyleSheet(u"#%1{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s.arg(name));
    return card;
}

} // namespace

// The constructor lays out the whole card from the lead it keeps. The parameter has been moved
// from by the time the body runs, so the code below must read the member lead and not model.
LeadPlanCard::LeadPlanCard(LinkedinLeadModel model, QWidget *parent) : QFrame(parent), lead(std::move(model))
{
    setObjectName(u"leadPlanCard"_s);
    setStyleSheet(u"#leadPlanCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new LinkedinMiniAvatar(lead.fullName.value_or(QString()), leadPlanPicture(lead), 40, false, this));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    // The name on one line, cut with "…".
    QLabel *name = text(lead.fullName && !lead.fullName->isEmpty() ? *lead.fullName : u"Unknown"_s, 14, 700, brain_kit::ink, 1, this);
    name->setObjectName(u"leadPlanName"_s);
    names->addWidget(name);
    const QString subtitle = leadPlanSubtitle(lead);
    if (!subtitle.isEmpty()) {
        auto *line = brain_kit::text(subtitle, 12, 400, brain_kit::slate, 1, this);
        // This replaces the label's whole sheet, so the size and the colour are both stated again.
        line->setStyleSheet(u"font-size:12px;color:#677489;"_s);
        names->addWidget(line);
    }
    top->addLayout(names, 1);
    top->addWidget(leadPlanActivePill(this), 0, Qt::AlignTop);
    column->addLayout(top);

    const lead_plan::Stage stage = lead_plan::cardStage(lead.messagePhase);
    auto *stageRow = new QHBoxLayout;
    stageRow->setSpacing(8);
    m_stage = plain(stage.name, 11, 600, stage.text, this);
    m_stage->setObjectName(u"leadPlanStage"_s);
    // The background is appended so that the font and colour rules already on the label are kept.
    m_stage->setStyleSheet(m_stage->styleSheet() + u"background:%1;border-radius:10px;padding:2px 10px;"_s.arg(stage.background.name()));
    keepPillRound(m_stage, 10);
    m_stage->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    stageRow->addWidget(m_stage);
    stageRow->addWidget(text(u"Current"_s, 11, 400, brain_kit::slate, this));
    stageRow->addStretch(1);
    column->addLayout(stageRow);

    const lead_plan::Progress progress = lead_plan::cardProgress(lead);
    // The cast makes this a fractional division; with whole numbers 3 of 5 would give 0 instead of
    // 0.6. A plan without steps gets an empty bar, and the check avoids dividing by zero.
    m_fill = progress.total > 0 ? qreal(progress.done) / progress.total : 0;
    auto *progressRow = new QHBoxLayout;
    progressRow->setSpacing(10);
    progressRow->addWidget(new LeadPlanBar(m_fill, this), 1);
    // A plan without steps has nothing to count.
    m_progress = text(progress.total > 0 ? u"%1/%2"_s.arg(QString::number(progress.done),
                                                          QString::number(progress.total)) : u"—"_s, 11, 600,
                      brain_kit::slate, this);
    m_progress->setObjectName(u"leadPlanProgress"_s);
    progressRow->addWidget(m_progress);
    auto *view = new QPushButton(u"View Plan >"_s, this);
    view->setObjectName(u"leadPlanView"_s);
    view->setFlat(true);
    view->setCursor(Qt::PointingHandCursor);
    view->setStyleSheet(u"QPushButton{border:none;color:#2196F3;font-weight:600;font-size:12px;}"_s);
    connect(view, &QPushButton::clicked, this, [this] { viewPlan(); });
    progressRow->addWidget(view);
    column->addLayout(progressRow);
}

QString LeadPlanCard::stageText() const
{
    return m_stage->text();
}

QString LeadPlanCard::progressText() const
{
    return m_progress->text();
}

// Opens the detail page with a copy of the lead wrapped in a QVariant. The key "lead" must match
// the one LeadPlanDetailScreen reads from its arguments. Without a router the press does nothing.
void LeadPlanCard::viewPlan()
{
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/lead-plan-detail"_s, {{u"lead"_s, QVariant::fromValue(lead)}});
}

// Sets up the fixed frame of the section: a header, then a body that holds the state box followed
// by the cards. What goes into them is decided in rebuild().
BrainActivePlansCard::BrainActivePlansCard(BrainController &brain, QWidget *parent) : QFrame(parent), m_brain(brain)
{
    setObjectName(u"brainActivePlansCard"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_head = new QVBoxLayout;
    m_body = new QVBoxLayout;
    m_body->setSpacing(10);
    m_stateBox = new QVBoxLayout;
    m_stateBox->setContentsMargins(0, 0, 0, 0);
    // The state box joins the body before any card does, so that failure messages, the spinner and
    // the empty notice stand above the cards.
    m_body->addLayout(m_stateBox);
    // Cards are matched to leads by lead id, so each lead in the list needs an id of its own.
    m_cards = std::make_unique<KeyedRows<qint64, LinkedinLeadModel>>(
        m_body, [](const LinkedinLeadModel &lead) { return lead.id; },
        [this](const LinkedinLeadModel &lead) -> QWidget * {
            auto *card = new LeadPlanCard(lead, this);
            card->setProperty("leadId", lead.id);
            return card;
        },
        KeyedRows<qint64, LinkedinLeadModel>::Refresh{}, 1);
    column->addLayout(m_head);
    column->addLayout(m_body);
    // The leads, the loading flag and the failure can each change alone, and each affects both
    // what is shown and m_state, so all three lead to the same rebuild. The direct call after them
    // draws the first state.
    brain.leadPlanLeads.watch(this, [this] { rebuild(); });
    brain.isLoadingLeadPlans.watch(this, [this] { rebuild(); });
    brain.leadPlansFailure.watch(this, [this] { rebuild(); });
    rebuild();
}

// Redraws the header and the state box from scratch, then picks one state. Leads on hand come
// first, then a failure, then loading, then the empty notice. The cards are not thrown away with
// the rest: they are updated when there are leads and cleared when there are none.
void BrainActivePlansCard::rebuild()
{
    brain_kit::clearLayout(m_head);
    brain_kit::clearLayout(m_stateBox);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(text(u"ACTIVE PLANS"_s, 12, 700, brain_kit::slate, this));
    if (!m_brain.leadPlanLeads.isEmpty()) {
        QLabel *count = text(QString::number(m_brain.leadPlanLeads.size()) + u" Leads"_s, 12, 600, brain_kit::blue, this);
        count->setObjectName(u"activePlansCount"_s);
        head->addWidget(count);
    }
    head->addStretch(1);
    // The spinner takes the place of the refresh button, so a second load cannot be started from
    // here while one is running. It shows in the header even when cards are already on screen.
    if (m_brain.isLoadingLeadPlans()) {
        head->addWidget(brain_mobile::spinner(16, this));
    } else {
        auto *refresh = new QPushButton(this);
        app_icon::setIcon(refresh, u"refresh"_s, 16, brain_kit::blue);
        refresh->setObjectName(u"activePlansRefresh"_s);
        refresh->setFlat(true);
        refresh->setStyleSheet(u"QPushButton{border:none;color:#2196F3;font-size:16px;}"_s);
        // The guarded pointer turns null if the controller is destroyed, so a late press does
        // nothing rather than reach a dead object.
        QPointer<BrainController> ctrl(&m_brain);
        connect(refresh, &QPushButton::clicked, this, [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto t = ctrl->fetchLeadPlanLeads();
        });
        head->addWidget(refresh);
    }
    m_head->addLayout(head);
    // A failed reload is told above the plans it could not reload, which stay.
    const QPointer<BrainController> retry(&m_brain);
    // The loading check comes first, and the && then skips the call that places the message. A
    // failure left from the last attempt is thus not shown while a new one is running.
    const bool failed = !m_brain.isLoadingLeadPlans()
        && dtPlaceSectionFailure(m_stateBox, u"lead plans"_s, m_brain.leadPlansFailure(), [retry] {
               if (retry)
                   [[maybe_unused]] auto again = retry->fetchLeadPlanLeads();
           });
    // With leads on hand the cards stay through a reload, and m_state remains "cards" during it.
    // If the reload fails, m_state becomes "failed" although the cards are still there.
    if (!m_brain.leadPlanLeads.isEmpty()) {
        m_state = failed ? u"failed"_s : u"cards"_s;
        m_cards->update(m_brain.leadPlanLeads());
        return;
    }
    // From here on there are no leads, so cards of an earlier list must go before a failure, the
    // spinner or the empty notice is shown.
    m_cards->clear();
    if (failed) {
        m_state = u"failed"_s;
        return;
    }
    // Only a load with no leads to show gets here; it has this larger spinner in the body as well
    // as the small one in the header.
    if (m_brain.isLoadingLeadPlans()) {
        m_state = u"loading"_s;
        m_stateBox->addWidget(brain_mobile::spinner(26, this), 0, Qt::AlignHCenter);
        return;
    }
    m_state = u"empty"_s;
    QLabel *message = text(u"No lead plans found. Lead plans are generated for connected, replied, or active leads."_s, 12,
                           400, brain_kit::ink);
    message->setWordWrap(true);
    QWidget *info = icon_text::row(u"info"_s, 16, brain_kit::blue, message, 8, this);
    info->setObjectName(u"activePlansEmpty"_s);
    info->setContentsMargins(12, 12, 12, 12);
    info->setStyleSheet(u"#activePlansEmpty{background:#EAF6FF;border:1px solid #B9E0F6;border-radius:8px;}"_s);
    m_stateBox->addWidget(info);
}

// Builds the bar and the scroll area once, settles which lead is selected, and leaves the content
// of m_column to rebuild().
LeadPlanDetailScreen::LeadPlanDetailScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_brain(&leadPlanBrain())
{
    setObjectName(u"leadPlanDetailScreen"_s);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#leadPlanDetailScreen{background:#F7F7F7;}"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new QFrame(this);
    bar->setObjectName(u"leadPlanBar"_s);
    bar->setStyleSheet(u"#leadPlanBar{background:white;border-bottom:1px solid #E2E8F0;}"_s);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 16, 8);
    auto *back = new QPushButton(bar);
    back->setObjectName(u"leadPlanBack"_s);
    back->setFlat(true);
    back->setFixedSize(36, 36);
    back->setToolTip(u"Back"_s);
    back->setStyleSheet(u"QPushButton{border:none;}"_s);
    app_icon::setIcon(back, u"arrow_left"_s, 22, QColor(0x21, 0x96, 0xF3));
    connect(back, &QPushButton::clicked, this, [this] { closeCurrentPage(this); });
    barRow->addWidget(back);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(text(u"Lead Plan"_s, 17, 700, brain_kit::ink, bar));
    titles->addWidget(text(u"AI-generated engagement roadmap for this lead."_s, 12, 400, brain_kit::slate, bar));
    barRow->addLayout(titles, 1);
    outer->addWidget(bar);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(u"leadPlanContent"_s);
    content->setStyleSheet(u"#leadPlanContent{background:#F7F7F7;}"_s);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 14, 16, 24);
    m_column->setSpacing(14);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    // The argument is optional: when it is missing or of another type, the page shows whatever
    // lead the controller already has selected, or nothing.
    const QVariant given = args.value(u"lead"_s);
    if (given.canConvert<LinkedinLeadModel>()) {
        const LinkedinLeadModel lead = given.value<LinkedinLeadModel>();
        const auto selected = m_brain->selectedLeadPlanLead();
        // A lead with the same id is not set again, so the controller's own copy is kept over the
        // one that came with the route. The two can differ, since the card's copy was taken when
        // the card was made.
        if (!selected || selected->id != lead.id)
            m_brain->selectedLeadPlanLead.set(lead);
    }
    // The watch starts after the selection above is settled, so that change does not cause an
    // extra rebuild before the one at the end.
    m_brain->selectedLeadPlanLead.watch(this, [this] { rebuild(); });
    // A regeneration only swaps the button: the page stays where it is read.
    m_brain->isRegeneratingPlan.watch(this, [this] { showRegenerate(); });
    rebuild();
}

bool LeadPlanDetailScreen::showsViewContact() const
{
    return m_viewContact;
}

// The text last drawn, such as "3/5 step"; empty when no lead is selected. Like the accessors
// around it, it returns what the latest rebuild() recorded.
QString LeadPlanDetailScreen::journeyHeader() const
{
    return m_journeyHeader;
}

// One entry for each circle drawn, true up to and including the current one: at phase 2 of a
// five-step plan, true, true, true, false, false.
QList<bool> LeadPlanDetailScreen::stationsFilled() const
{
    return m_stations;
}

// Each step's title and whether it is the current one, in plan order. Empty when there is no lead
// or the plan has no steps.
QList<QPair<QString, bool>> LeadPlanDetailScreen::roadmap() const
{
    return m_roadmap;
}

QString LeadPlanDetailScreen::currentStageText() const
{
    return m_currentStage;
}

// Refills the whole column for the selected lead and records what it draws in the members the
// accessors return. Those are cleared first, so a page without a lead reports nothing from the
// lead before it.
void LeadPlanDetailScreen::rebuild()
{
    const ColumnRefill refill(m_column);
    // The slot belonged to the content being replaced. It must be null before the early return
    // below, because showRegenerate() can still be called when no lead is selected and tells that
    // case by the null.
    m_regenerateSlot = nullptr;
    m_stations.clear();
    m_roadmap.clear();
    m_journeyHeader.clear();
    m_currentStage.clear();
    const std::optional<LinkedinLeadModel> selected = m_brain->selectedLeadPlanLead();
    // The contact button needs a record id to open. This check also covers the later dereference
    // of crmRecordId, which happens only when m_viewContact is true.
    m_viewContact = selected && selected->crmRecordId.has_value();
    if (!selected) {
        m_column->addStretch(1);
        return;
    }
    const LinkedinLeadModel lead = *selected;
    const lead_plan::Journey j = lead_plan::journey(lead);
    m_currentStage = lead_plan::detailStageName(j.current);

    // Profile card.
    QFrame *profile = leadPlanWhiteCard(u"leadPlanProfile"_s, this);
    auto *pc = new QVBoxLayout(profile);
    pc->setContentsMargins(16, 16, 16, 14);
    pc->setSpacing(12);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new LinkedinMiniAvatar(lead.fullName.value_or(QString()), leadPlanPicture(lead), 52, false, profile), 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(4);
    names->addWidget(plain(lead.fullName && !lead.fullName->isEmpty() ? *lead.fullName : u"Unknown"_s, 16, 700, brain_kit::ink, profile));
    const QString subtitle = leadPlanSubtitle(lead);
    if (!subtitle.isEmpty()) {
        auto *sub = brain_kit::text(subtitle, 12, 400, brain_kit::slate, 2, profile);
        sub->setStyleSheet(u"font-size:12px;color:#677489;"_s);
        names->addWidget(sub);
    }
    auto *pills = new QHBoxLayout;
    pills->addWidget(leadPlanActivePill(profile));
    pills->addStretch(1);
    if (m_viewContact) {
        auto *contact = new QPushButton(u"View Contact"_s, profile);
        contact->setObjectName(u"leadPlanViewContact"_s);
        // The chevron after the label.
        contact->setLayoutDirection(Qt::RightToLeft);
        app_icon::setIcon(contact, u"arrow_right_small"_s, 14, QColor(0x21, 0x96, 0xF3));
        contact->setFlat(true);
        contact->setStyleSheet(u"QPushButton{border:none;color:#2196F3;font-weight:600;font-size:12px;}"_s);
        // The id is copied into the handler, since the local lead is gone by the time the button
        // is pressed.
        const qint64 id = *lead.crmRecordId;
        connect(contact, &QPushButton::clicked, this, [id] {
            if (auto *router = platform::Router::instance())
                router->toNamed(u"/contact-profile"_s, {{u"id"_s, id}});
        });
        pills->addWidget(contact);
    }
    names->addLayout(pills);
    top->addLayout(names, 1);
    pc->addLayout(top);
    auto *rule = new QFrame(profile);
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background:#EEEEEE;"_s);
    pc->addWidget(rule);
    auto *lower = new QHBoxLayout;
    auto *stageColumn = new QVBoxLayout;
    stageColumn->setSpacing(2);
    stageColumn->addWidget(leadPlanSpacedCaption(u"CURRENT STAGE"_s, 600, profile));
    QLabel *stage = text(m_currentStage, 15, 700, brain_kit::ink, profile);
    stage->setObjectName(u"leadPlanCurrentStage"_s);
    stageColumn->addWidget(stage);
    lower->addLayout(stageColumn, 1);
    // The slot has a layout of its own so that showRegenerate() can swap what is in it without
    // touching the rest of the card. It must be assigned before the call, which otherwise returns
    // at once.
    m_regenerateSlot = new QHBoxLayout;
    lower->addLayout(m_regenerateSlot);
    showRegenerate();
    pc->addLayout(lower);
    m_column->addWidget(profile);

    // Journey progress.
    QFrame *journeyCard = leadPlanWhiteCard(u"leadPlanJourney"_s, this);
    auto *jc = new QVBoxLayout(journeyCard);
    jc->setContentsMargins(16, 14, 16, 14);
    jc->setSpacing(12);
    auto *jh = new QHBoxLayout;
    jh->addWidget(text(u"Journey Progress"_s, 14, 600, brain_kit::ink, journeyCard), 1);
    m_journeyHeader = u"%1/%2 step"_s.arg(QString::number(j.step), QString::number(j.total));
    QLabel *count = text(m_journeyHeader, 12, 600, brain_kit::blue, journeyCard);
    count->setObjectName(u"leadPlanJourneyCount"_s);
    jh->addWidget(count);
    jc->addLayout(jh);
    auto *stations = new QHBoxLayout;
    stations->setSpacing(0);
    for (int i = 0; i < j.stations; ++i) {
        // Stations up to the current one are filled, so the first is always filled, as current is
        // never below 0.
        const bool filled = i <= j.current;
        m_stations.append(filled);
        auto *station = new QWidget(journeyCard);
        auto *sc = new QVBoxLayout(station);
        sc->setContentsMargins(0, 0, 0, 0);
        sc->setSpacing(6);
        auto *line = new QHBoxLayout;
        line->setSpacing(0);
        // Half of the line between two circles. The outer halves at both ends are transparent
        // instead of left out, so each circle stays in the middle of its station, above its name.
        auto connector = [station](bool visible, bool blue) {
            auto *half = new QFrame(station);
            half->setFixedHeight(2);
            half->setStyleSheet(visible ? (blue ? u"background:#2196F3;"_s : u"background:#E5E7EB;"_s) : u"background:transparent;"_s);
            return half;
        };
        // The line between two stations is made of the right half of one and the left half of the
        // next, and their conditions agree. With current at 2, the halves between the second and
        // third circles are blue and those between the third and fourth are grey.
        line->addWidget(connector(i > 0, i <= j.current), 1, Qt::AlignVCenter);
        line->addWidget(leadPlanCircle(i + 1, filled, 26, station));
        line->addWidget(connector(i < j.stations - 1, i < j.current), 1, Qt::AlignVCenter);
        sc->addLayout(line);
        QLabel *name = text(lead_plan::detailStageName(i), 10, i == j.current ? 700 : 400,
                            i == j.current ? brain_kit::blue : brain_kit::slate, station);
        name->setAlignment(Qt::AlignHCenter);
        sc->addWidget(name);
        stations->addWidget(station, 1);
    }
    jc->addLayout(stations);
    m_column->addWidget(journeyCard);

    // Roadmap.
    if (!lead.leadPlan.isEmpty()) {
        m_column->addWidget(leadPlanSpacedCaption(u"ENGAGEMENT ROADMAP"_s, 700, this));
        auto *steps = new QVBoxLayout;
        steps->setSpacing(0);
        // Every step is listed here, also those past the fifth, which get numbered titles. Only
        // the current step has a filled circle, unlike the stations above, where the earlier ones
        // are filled too.
        for (int i = 0; i < lead.leadPlan.size(); ++i) {
            const bool current = i == j.current;
            const QString title = lead_plan::detailStageName(i);
            m_roadmap.append({title, current});
            auto *entry = new QHBoxLayout;
            entry->setSpacing(12);
            auto *rail = new QVBoxLayout;
            rail->setSpacing(0);
            rail->addWidget(leadPlanCircle(i + 1, current, 26, this), 0, Qt::AlignHCenter);
            auto *track = new QFrame(this);
            track->setFixedWidth(2);
            // The last step has nothing below to connect to, but its track is kept, transparent,
            // because its stretch takes up the spare height and holds the circle at the top.
            track->setStyleSheet(i + 1 < lead.leadPlan.size() ? u"background:#E5E7EB;"_s : u"background:transparent;"_s);
            rail->addWidget(track, 1, Qt::AlignHCenter);
            entry->addLayout(rail);
            auto *box = new QFrame(this);
            box->setObjectName(u"roadmapStep"_s);
            box->setStyleSheet(current ? u"#roadmapStep{background:white;border:1.5px solid #2196F3;border-radius:10px;}"_s
                                       : u"#roadmapStep{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
            auto *bc = new QVBoxLayout(box);
            bc->setContentsMargins(12, 10, 12, 10);
            bc->setSpacing(6);
            auto *titleRow = new QHBoxLayout;
            titleRow->addWidget(text(title, 13, 700, brain_kit::ink, box), 1);
            if (current) {
                QLabel *pill = text(u"• Current"_s, 10, 600, Qt::white, box);
                pill->setObjectName(u"roadmapCurrent"_s);
                pill->setStyleSheet(pill->styleSheet() + u"background:#2196F3;border-radius:9px;padding:2px 8px;"_s);
                keepPillRound(pill, 9);
                titleRow->addWidget(pill);
            }
            bc->addLayout(titleRow);
            bc->addWidget(plain(lead.leadPlan[i], 12, 400, brain_kit::slate, box));
            entry->addWidget(box, 1);
            steps->addLayout(entry);
            if (i + 1 < lead.leadPlan.size())
                steps->addSpacing(10);
        }
        m_column->addLayout(steps);
    }
    // Takes up the height left over, so a short plan stays at the top instead of being spread over
    // the page.
    m_column->addStretch(1);
}

// Puts either a spinner or the button into the slot. It runs at the end of a regeneration as well
// as at its start, and from rebuild(), so it empties the slot first to avoid showing both.
void LeadPlanDetailScreen::showRegenerate()
{
    if (!m_regenerateSlot)
        return;
    brain_kit::clearLayout(m_regenerateSlot);
    // During rebuild() the slot is not yet part of a layout that has a widget, so the new child is
    // given the scroll content as its parent. Qt moves it to the profile card once the layouts are
    // joined.
    QWidget *owner = m_column->parentWidget();
    // With the spinner in place of the button, a second regeneration cannot be started from this
    // page while one is running.
    if (m_brain->isRegeneratingPlan()) {
        QWidget *ring = brain_mobile::spinner(18, owner);
        ring->setObjectName(u"leadPlanRegenerating"_s);
        m_regenerateSlot->addWidget(ring);
    } else {
        auto *regenerate = new QPushButton(u"Regenerate"_s, owner);
        regenerate->setObjectName(u"leadPlanRegenerate"_s);
        app_icon::setIcon(regenerate, u"refresh"_s, 16, QColor(0x21, 0x96, 0xF3));
        regenerate->setStyleSheet(u"QPushButton{background:#ECF5FA;color:#2196F3;border:none;border-radius:8px;padding:8px 12px;font-weight:600;}"_s);
        QPointer<BrainController> ctrl(m_brain);
        connect(regenerate, &QPushButton::clicked, this, [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto t = ctrl->regenerateLeadPlan();
        });
        m_regenerateSlot->addWidget(regenerate);
    }
}
