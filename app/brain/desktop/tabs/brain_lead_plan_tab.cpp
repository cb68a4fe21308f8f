/*
 * Shows the lead plans as cards and keeps them in step with the controller's watched values. The
 * tab builder makes a refresh button, a box for the loading, failure and empty states, and a keyed
 * set of cards below it. One rebuild routine reads the leads, the loading flag and the failure,
 * then decides which state goes in the box and whether cards remain. Each card holds a copy of its
 * lead, and its regenerate control alone follows a live value, the shared busy flag. Clicks go
 * back to the controller through guarded pointers, so a control pressed after the controller has
 * gone does nothing.
 */
#include "app/brain/desktop/tabs/brain_lead_plan_tab.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/tabs/brain_tab_parts.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/brain/mobile/lead_plan_mobile.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/lists/table/dt_section_failure.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using brain_kit::text;

namespace {

// A lead's status as a pill: its words with blanks for "_", coloured by
// the exact status.
QLabel *brainLeadStatusChip(const QString &status, QWidget *parent)
{
    // Pairs are background first, text second. The lookup uses the raw status with its
    // underscores, and the blanks are put in only for display: "chitchat_active" finds the green
    // pair and reads "chitchat active". A status that is not listed gets the grey pair below.
    static const QMap<QString, QPair<QString, QString>> colours{
        {u"chitchat_active"_s, {u"#DCFCE7"_s, u"#16A34A"_s}},
        {u"connected"_s, {u"#EFF6FF"_s, u"#2196F3"_s}},
        {u"replied"_s, {u"#FFF7ED"_s, u"#F97316"_s}},
    };
    const QPair<QString, QString> colour = colours.value(status, {u"#F1F3F5"_s, u"#677489"_s});
    QLabel *chip = text(QString(status).replace(u'_', u' '), 11, 600, QColor(colour.second), parent);
    chip->setObjectName(u"leadPlanStatus"_s);
    chip->setWordWrap(false);
    // Appended to the sheet the label already has, because setting only the new rules would drop
    // its font and text colour.
    chip->setStyleSheet(chip->styleSheet() + u"background:%1;border-radius:9px;padding:2px 8px;"_s.arg(colour.first));
    keepPillRound(chip, 9);
    return chip;
}

// One step of a plan: its number in a circle, the stage name in capitals
// (" · CURRENT" on the current one) over the step's text.
QWidget *brainLeadPlanStep(int index, const QString &stageName, const QString &step, bool current, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"leadPlanStep"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // The index counts from 0 and the shown number from 1, so the first step reads "1". The radius
    // of 13 below is half the fixed 26, which makes the square a circle.
    QLabel *number = text(QString::number(index + 1), 12, 700, current ? Qt::white : QColor(0x94, 0xA3, 0xB8), row);
    number->setWordWrap(false);
    number->setFixedSize(26, 26);
    number->setAlignment(Qt::AlignCenter);
    number->setStyleSheet(number->styleSheet()
                          + (current ? u"background:#2196F3;border-radius:13px;"_s
                                     : u"background:white;border:1px solid #CBD5E1;border-radius:13px;"_s));
    layout->addWidget(number, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *label = text(stageName.toUpper() + (current ? u" · CURRENT"_s : QString()), 11, 700,
                         current ? brain_kit::blue : brain_kit::slate, row);
    label->setObjectName(u"leadPlanStepLabel"_s);
    texts->addWidget(label);
    texts->addWidget(text(step, 13, 400, brain_kit::ink, row));
    layout->addLayout(texts, 1);
    return row;
}

// Builds the card from one snapshot of the lead. The handlers below copy the lead, since the
// reference passed in need not outlive this call, so a changed lead needs a new card to show its
// new values.
QWidget *brainLeadPlanCard(BrainController &brain, const LinkedinLeadModel &lead, QWidget *parent)
{
    auto *card = new BrainCard(18, parent);
    card->setObjectName(u"leadPlan_"_s + QString::number(lead.id));
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    const QString name = lead.fullName.value_or(QString());
    // An absent picture address becomes an empty string here, and an empty result leads to the
    // circle with the initial instead: "anna" gives "A", and a lead with no name gives "?".
    const QString picture = brain_mobile::webImage(lead.rawUnipileData.profilePictureUrl.value_or(QString()));
    if (!picture.isEmpty()) {
        top->addWidget(new LinkedinMiniAvatar(name, picture, 40, false, card), 0, Qt::AlignTop);
    } else {
        QLabel *letter = text(name.isEmpty() ? u"?"_s : name.left(1).toUpper(), 15, 700, brain_kit::blue, card);
        letter->setObjectName(u"leadPlanInitial"_s);
        letter->setWordWrap(false);
        letter->setFixedSize(40, 40);
        letter->setAlignment(Qt::AlignCenter);
        letter->setStyleSheet(letter->styleSheet() + u"background:#E3F2FD;border-radius:20px;"_s);
        top->addWidget(letter, 0, Qt::AlignTop);
    }
    auto *about = new QVBoxLayout;
    about->setSpacing(3);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    // One line: a long name is cut with "…" rather than widen the card.
    QLabel *shownName = text(name.isEmpty() ? u"Unknown"_s : name, 14, 700, brain_kit::ink, 1, card);
    shownName->setObjectName(u"leadPlanName"_s);
    shownName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    nameRow->addWidget(shownName, 0, Qt::AlignVCenter);
    const QString status = lead.sdrStatus.value_or(QString());
    if (!status.isEmpty())
        nameRow->addWidget(brainLeadStatusChip(status, card), 0, Qt::AlignVCenter);
    nameRow->addStretch(1);
    about->addLayout(nameRow);
    if (const QString title = lead.title.value_or(QString()); !title.isEmpty()) {
        auto *clamped = brain_kit::text(title, 12, 400, brain_kit::slate, 2, card);
        clamped->setObjectName(u"leadPlanTitle"_s);
        // This sets the whole sheet instead of appending to it, so the colour and font size have
        // to be repeated here to survive.
        clamped->setStyleSheet(u"color:#677489;font-size:12px;background:transparent;"_s);
        about->addWidget(clamped);
    }
    if (const QString company = lead.company.value_or(QString()); !company.isEmpty())
        about->addWidget(text(company, 12, 400, brain_kit::slate, card));
    // The id is dereferenced below, so the link is made only when there is one. An id of 512 reads
    // "#512 · View contact".
    if (lead.crmRecordId) {
        auto *link = new QPushButton(card);
        link->setObjectName(u"leadPlanViewContact"_s);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(u"QPushButton{border:none;background:transparent;text-align:left;padding:0;}"_s);
        auto *linkRow = new QHBoxLayout(link);
        linkRow->setContentsMargins(0, 0, 0, 0);
        linkRow->setSpacing(0);
        QLabel *id = text(u"#"_s + QString::number(*lead.crmRecordId) + u" · "_s, 12, 400, brain_kit::slate, link);
        QLabel *view = text(u"View contact"_s, 12, 600, brain_kit::blue, link);
        for (QLabel *part : {id, view}) {
            part->setWordWrap(false);
            // The labels lie on top of the button and would take the press themselves. Letting the
            // mouse through them makes the whole row clickable.
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
            linkRow->addWidget(part);
        }
        linkRow->addStretch(1);
        // The button has no text of its own, so its own size hint knows nothing of the two labels.
        // Without this minimum they could be cut.
        link->setMinimumSize(linkRow->sizeHint());
        QObject::connect(link, &QPushButton::clicked, link, [lead] { openLinkedinContactProfile(lead); });
        about->addWidget(link, 0, Qt::AlignLeft);
    }
    top->addLayout(about, 1);
    // One busy flag for every card: while any plan is written again, every
    // control shows the ring and ignores taps. The control follows the flag
    // in place, so the card (and the control pressed) stays.
    QPointer<BrainController> ctrl(&brain);
    auto *regenerate = new QPushButton(card);
    regenerate->setObjectName(u"leadPlanRegenerate"_s);
    regenerate->setCursor(Qt::PointingHandCursor);
    regenerate->setStyleSheet(u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:16px;}"_s);
    auto *pill = new QHBoxLayout(regenerate);
    pill->setContentsMargins(12, 0, 12, 0);
    pill->setSpacing(6);
    QWidget *ring = brain_mobile::spinner(14, regenerate);
    ring->setObjectName(u"leadPlanRegenerating"_s);
    ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    pill->addWidget(ring);
    QLabel *sync = app_icon::view(u"refresh"_s, 14, brain_kit::blue, regenerate);
    sync->setWordWrap(false);
    sync->setAttribute(Qt::WA_TransparentForMouseEvents);
    pill->addWidget(sync);
    QLabel *word = text(u"Regenerate"_s, 12, 600, brain_kit::ink, regenerate);
    word->setWordWrap(false);
    word->setAttribute(Qt::WA_TransparentForMouseEvents);
    pill->addWidget(word);
    // Swaps the two marks and mirrors the flag in a property. The button stays enabled while busy,
    // so it is the click handler that has to refuse the press.
    auto showBusy = [regenerate, ring, sync](bool busy) {
        ring->setVisible(busy);
        sync->setVisible(!busy);
        regenerate->setProperty("busy", busy);
    };
    // Must run before the width is measured: a hidden widget takes no room in a layout. With both
    // marks still showing, the pill would be fixed one 14 pixel mark and one 6 pixel gap too wide.
    showBusy(brain.isRegeneratingPlan());
    // Measured with one of the two marks: ring and icon are equally wide.
    regenerate->setFixedSize(pill->sizeHint().width() + 4, 32);
    brain.isRegeneratingPlan.watch(regenerate, showBusy);
    // The null check comes first, then the busy check, because the flag can only be read while the
    // controller exists. The busy check covers a plan being rewritten from another card too.
    QObject::connect(regenerate, &QPushButton::clicked, card, [ctrl, lead] {
        if (!ctrl || ctrl->isRegeneratingPlan())
            return;
        // The call below takes no argument, so the lead has to be selected before it starts.
        ctrl->selectedLeadPlanLead.set(lead);
        [[maybe_unused]] auto t = ctrl->regenerateLeadPlan();
    });
    top->addWidget(regenerate, 0, Qt::AlignTop);
    card->body()->addLayout(top);
    // A lead without plan steps keeps its header and regenerate control but gets no divider, which
    // would otherwise have nothing under it.
    if (!lead.leadPlan.isEmpty()) {
        card->body()->addSpacing(12);
        card->body()->addWidget(brainSectionDivider(card));
        card->body()->addSpacing(12);
        // Keeps the phase within the five positions 0 to 4: a phase of 7 marks the fifth step and
        // -1 the first. If the plan has fewer steps than the phase asks for, such as 3 steps in
        // phase 4, no step is marked.
        const int current = int(std::clamp<qint64>(lead.messagePhase, 0, 4));
        for (int i = 0; i < lead.leadPlan.size(); ++i) {
            if (i > 0)
                card->body()->addSpacing(12);
            card->body()->addWidget(brainLeadPlanStep(i, lead_plan::detailStageName(i), lead.leadPlan.at(i), i == current, card));
        }
    }
    return card;
}

} // namespace

// Wires the controls before filling the list, and ends with one direct rebuild so the tab is right
// from the start, whatever state the controller is already in.
QWidget *buildBrainLeadPlanTab(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    tab->setObjectName(u"brainLeadPlanTab"_s);
    QVBoxLayout *column = brainTabColumn(tab);
    column->setSpacing(16);
    QPointer<BrainController> ctrl(&brain);
    auto *refresh = new QToolButton(tab);
    refresh->setObjectName(u"leadPlanRefresh"_s);
    refresh->setToolTip(u"Refresh"_s);
    refresh->setCursor(Qt::PointingHandCursor);
    refresh->setFixedSize(34, 34);
    app_icon::setIcon(refresh, u"refresh"_s, 16, brain_kit::blue);
    refresh->setStyleSheet(u"QToolButton{border:1px solid #E2E8F0;border-radius:8px;background:white;color:#677489;font-size:16px;}"_s);
    auto *refreshRing = brain_mobile::spinner(16, refresh);
    // The ring is placed by hand, not by a layout: a 16 pixel ring in a 34 pixel button leaves 18,
    // so 9 on each side centres it.
    refreshRing->move(9, 9);
    refreshRing->setAttribute(Qt::WA_TransparentForMouseEvents);
    QObject::connect(refresh, &QToolButton::clicked, tab, [ctrl] {
        if (ctrl && !ctrl->isLoadingLeadPlans())
            [[maybe_unused]] auto t = ctrl->fetchLeadPlanLeads();
    });
    // While loading, the icon is removed so that the ring does not turn on top of it, and it is
    // set again afterwards.
    auto showRefresh = [refresh, refreshRing](bool loading) {
        refresh->setEnabled(!loading);
        if (loading)
            refresh->setIcon(QIcon());
        else
            app_icon::setIcon(refresh, u"refresh"_s, 16, brain_kit::blue);
        refreshRing->setVisible(loading);
    };
    brain.isLoadingLeadPlans.watch(refresh, showRefresh);
    showRefresh(brain.isLoadingLeadPlans());
    auto *header = new BrainSectionHeader(u"route"_s, QColor(0xDC, 0xFC, 0xE7), u"Lead Plans"_s,
                                          u"AI-generated engagement roadmaps for connected and active leads. Each plan outlines steps from rapport to close."_s,
                                          refresh, tab, QColor(0x16, 0xA3, 0x4A));
    column->addWidget(header);
    // The cards are kept by lead: a reload that leaves a lead as it was
    // keeps its card (and the focus and scroll with it). The other states
    // stand in a box of their own.
    auto *list = new QVBoxLayout;
    list->setSpacing(16);
    column->addLayout(list);
    // Added to the list before there are cards, so the box takes the first place and a failure
    // message stands above the plans that remain.
    auto *state = new QVBoxLayout;
    state->setContentsMargins(0, 0, 0, 0);
    list->addLayout(state);
    // Shared ownership, because the rebuild routine is copied into several watchers and all the
    // copies must work on the same set of cards.
    auto cards = std::make_shared<KeyedRows<qint64, LinkedinLeadModel>>(
        list, [](const LinkedinLeadModel &lead) { return lead.id; },
        [tab, &brain](const LinkedinLeadModel &lead) { return brainLeadPlanCard(brain, lead, tab); }, KeyedRows<qint64, LinkedinLeadModel>::Refresh{}, 1);
    // Picks one outcome in a fixed order: first load, failure, empty, cards. It reads the current
    // values afresh and empties the state box first, so it can run any number of times and no old
    // spinner or message is left behind.
    auto rebuild = [state, tab, cards, &brain] {
        brain_kit::clearLayout(state);
        // Only a load with nothing to show yet gets the spinner. During a reload with leads
        // present this is skipped, so the cards stay on screen and just the refresh button shows
        // progress.
        if (brain.isLoadingLeadPlans() && brain.leadPlanLeads.isEmpty()) {
            cards->clear();
            auto *spinner = new LoadingSpinner(tab);
            spinner->setObjectName(u"leadPlanLoading"_s);
            spinner->setFixedSize(28, 28);
            state->addWidget(spinner, 0, Qt::AlignHCenter);
            return;
        }
        // A failed load is told with Retry, never as "No lead plans found";
        // the plans it could not reload stay under it.
        const QPointer<BrainController> ctrl(&brain);
        // Has to come before the empty check, since a failed first load also leaves the lead list
        // empty.
        if (dtPlaceSectionFailure(state, u"lead plans"_s, brain.leadPlansFailure(), [ctrl] {
                if (ctrl)
                    [[maybe_unused]] auto again = ctrl->fetchLeadPlanLeads();
            })) {
            cards->update(brain.leadPlanLeads());
            return;
        }
        if (brain.leadPlanLeads.isEmpty()) {
            cards->clear();
            auto *box = new QFrame(tab);
            box->setObjectName(u"leadPlanEmpty"_s);
            // The name selector limits the background and radius to this frame. A bare rule would
            // also reach the icon and the text inside it.
            box->setStyleSheet(u"#leadPlanEmpty{background:#E9F5FC;border-radius:10px;}"_s);
            auto *row = new QHBoxLayout(box);
            row->setContentsMargins(16, 14, 16, 14);
            row->setSpacing(10);
            QLabel *icon = app_icon::view(u"info"_s, 18, brain_kit::blue, box);
            icon->setWordWrap(false);
            row->addWidget(icon, 0, Qt::AlignTop);
            row->addWidget(text(u"No lead plans found. Lead plans are generated for connected, replied, or active leads."_s,
                                13, 400, QColor(0x58, 0x58, 0x58), box), 1);
            state->addWidget(box);
            return;
        }
        cards->update(brain.leadPlanLeads());
    };
    // All three values feed the same decision, so a change in one of them runs the whole routine.
    // One load may therefore run it several times, which the cards survive because they are kept
    // by lead id.
    brain.leadPlanLeads.watch(tab, rebuild);
    brain.isLoadingLeadPlans.watch(tab, rebuild);
    brain.leadPlansFailure.watch(tab, rebuild);
    rebuild();
    // Takes up the spare height, so a short list stays at the top instead of being spread over the
    // tab.
    column->addStretch(1);
    return tab;
}
