/*
 * Provides the small-screen widgets for customer profiles: the list with its cards, the targeting
 * rules, the stat chips, and committee members in read and edit form. BrainIcpListCard watches the
 * controller's loading flag, profiles and failure, and its rebuild() turns them into one of four
 * states. Tapping a card opens an IcpDetailScreen, which in turn uses the free functions at the
 * end for its chips and member cards. User actions go to the controller or to callbacks handed in
 * by the caller, and the widgets redraw when the values they watch change.
 */
#include "app/brain/mobile/icp_mobile.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/brain/mobile/icp_detail_screen.h"
#include "app/ui_kit/widgets/chip_input_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/lists/table/dt_section_failure.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;
using brain_mobile::plain;

namespace icp_tag {

// Returns the background and foreground for a tag by looking for keywords inside its lower-cased
// text. The first match in table order wins: "Budget Blocker" contains two keywords and gets the
// red pair, because "blocker" stands before "budget". A tag without a keyword, an empty one
// included, gets the light blue pair at the end.
QPair<QColor, QColor> colorsFor(const QString &tag)
{
    static const QList<QPair<QString, QPair<QColor, QColor>>> table{
        {u"blocker"_s, {QColor(0xFE, 0xE2, 0xE2), QColor(0xEF, 0x44, 0x44)}},
        {u"risk"_s, {QColor(0xFE, 0xE2, 0xE2), QColor(0xEF, 0x44, 0x44)}},
        {u"budget"_s, {QColor(0xFE, 0xF9, 0xC3), QColor(0xB4, 0x53, 0x09)}},
        {u"controller"_s, {QColor(0xFE, 0xF9, 0xC3), QColor(0xB4, 0x53, 0x09)}},
        {u"economic"_s, {QColor(0xF3, 0xE8, 0xFF), QColor(0x80, 0x00, 0x80)}},
        {u"influencer"_s, {QColor(0xF3, 0xE8, 0xFF), QColor(0x80, 0x00, 0x80)}},
        {u"champion"_s, {QColor(0xE8, 0xF5, 0xE9), QColor(0x00, 0x90, 0x56)}},
        {u"decision"_s, {QColor(0xE8, 0xF5, 0xE9), QColor(0x00, 0x90, 0x56)}},
    };
    const QString lower = tag.toLower();
    for (const auto &[keyword, colors] : table)
        if (lower.contains(keyword))
            return colors;
    return {QColor(0xEC, 0xF5, 0xFA), brain_kit::blue};
}

} // namespace icp_tag

namespace {

// `name` is both the object name and the style selector, so it must be a plain identifier.
// Selecting by name also keeps the border off the widgets inside the box.
QFrame *icpMobileBox(const QString &name, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    box->setStyleSheet(u"#%1{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s.arg(name));
    return box;
}

QLabel *icpTagPill(const QString &tag, QWidget *parent)
{
    const auto [background, foreground] = icp_tag::colorsFor(tag);
    QLabel *pill = plain(tag, 11, 600, foreground, parent);
    pill->setObjectName(u"icpTagPill"_s);
    // Appended to the sheet the label already has, because replacing it would lose the styling
    // that plain() set there.
    pill->setStyleSheet(pill->styleSheet() + u"background:%1;border-radius:10px;padding:3px 10px;"_s.arg(background.name()));
    keepPillRound(pill, 10);
    return pill;
}

// Returns the box to place in a layout and hands its flow layout back through `flow`. Callers
// create the chips as children of the box and add them to the flow.
QWidget *icpFlow(QWidget *parent, FlowLayout **flow)
{
    auto *box = new QWidget(parent);
    *flow = new FlowLayout(box, 6, 6);
    return box;
}

} // namespace

// The label text is kept in m_label next to the widget that draws it, so that
// IcpCard::chipLabels() can read it back.
IcpStatChip::IcpStatChip(const QString &glyph, const QString &label, const QColor &foreground, const QColor &background,
                         QWidget *parent)
    : QFrame(parent), m_label(label)
{
    setObjectName(u"icpStatChip"_s);
    setStyleSheet(u"#icpStatChip{background:%1;border-radius:10px;}"_s.arg(background.name()));
    keepPillRound(this, 10);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(app_icon::view(glyph, 12, foreground, this));
    row->addWidget(plain(label, 11, 600, foreground, this));
    // Fixed both ways, so a layout keeps the chip at its size hint and does not stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The card draws its own copy of the profile once and watches nothing, so the name, star,
// description and chips stay as they were at construction. The copy is also what open() passes on
// to the detail page.
IcpCard::IcpCard(BrainController &brain, UserIcpModel model, QWidget *parent)
    : QFrame(parent), icp(std::move(model)), m_brain(brain)
{
    setObjectName(u"icpCard"_s);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"#icpCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    // From here on the member `icp` is read; the parameter `model` has been moved from.
    QLabel *name = plain(icp.name, 14, 600, brain_kit::blue, this);
    name->setObjectName(u"icpCardName"_s);
    top->addWidget(name, 1);
    auto *star = new QToolButton(this);
    star->setObjectName(u"icpCardStar"_s);
    star->setAutoRaise(true);
    app_icon::setIcon(star, icp.isDefault ? u"star_filled"_s : u"star"_s, 18,
                      icp.isDefault ? QColor(0xF5, 0x9E, 0x0B) : brain_kit::slate);
    star->setStyleSheet(u"QToolButton{border:none;font-size:18px;color:%1;}"_s.arg(icp.isDefault ? u"#F59E0B"_s : u"#677489"_s));
    connect(star, &QToolButton::clicked, this, [this] { tapStar(); });
    top->addWidget(star, 0, Qt::AlignTop);
    column->addLayout(top);
    if (!icp.description.isEmpty()) {
        auto *description = brain_kit::text(icp.description, 12, 400, brain_kit::slate, 3, this);
        description->setObjectName(u"icpCardDescription"_s);
        description->setStyleSheet(u"font-size:12px;color:#677489;"_s);
        column->addWidget(description);
    }
    // Null means there is neither a range nor a default marker to show, and the card then has no
    // chip row.
    if (QWidget *chips = buildIcpRangeChips(icp, true, this)) {
        chips->setObjectName(u"icpCardChips"_s);
        column->addWidget(chips);
    }
}

// Searches at any depth, because the chips sit inside their flow box and not directly under the
// card. A card without chips gives an empty list.
QStringList IcpCard::chipLabels() const
{
    QStringList labels;
    for (IcpStatChip *chip : findChildren<IcpStatChip *>())
        labels.append(chip->label());
    return labels;
}

void IcpCard::tapStar()
{
    // The default cannot be cleared here.
    if (icp.isDefault)
        return;
    // Just sends the request; the star and icp.isDefault of this card are left as they are.
    [[maybe_unused]] auto t = m_brain.setDefaultUserIcp(icp.id, true);
}

// The page receives its own copy of the profile, so edits made there do not reach this card's
// `icp`.
void IcpCard::open()
{
    brain_mobile::pushPage(this, new IcpDetailScreen(icp));
}

// Opens the page on release, and only inside the card, so a press can be called off by sliding
// away. A click on the star is consumed by its button and does not arrive here.
void IcpCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

// Sets up the fixed heading and one slot that holds both the state box and the profile cards.
// rebuild() then works inside that slot, and the heading is not built again.
BrainIcpListCard::BrainIcpListCard(BrainController &brain, QWidget *parent) : QFrame(parent), m_brain(brain)
{
    setObjectName(u"brainIcpListCard"_s);
    setStyleSheet(u"#brainIcpListCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(app_icon::view(brain_mobile::companyIcon, 18, brain_kit::blue, this));
    head->addWidget(text(u"Ideal Customer Profiles"_s, 15, 600, brain_kit::ink, this), 1);
    column->addLayout(head);
    column->addWidget(text(u"Ideal customer profiles help understand what types of companies you are targeting. Click any card to view and edit."_s,
                           12, 400, brain_kit::slate, this));
    m_slot = new QVBoxLayout;
    m_slot->setSpacing(10);
    // Holds whatever stands in for the cards: the spinner, the failure or the empty notice.
    // Keeping it apart lets rebuild() clear it without touching the cards in the same slot.
    m_stateBox = new QVBoxLayout;
    m_stateBox->setContentsMargins(0, 0, 0, 0);
    m_slot->addLayout(m_stateBox);
    // Cards are keyed by the profile's id, which ties a card to its profile and not to its place
    // in the list. The ids therefore have to be unique.
    m_cards = std::make_unique<KeyedRows<qint64, UserIcpModel>>(
        m_slot, [](const UserIcpModel &icp) { return icp.id; },
        [this](const UserIcpModel &icp) -> QWidget * { return new IcpCard(m_brain, icp, this); },
        KeyedRows<qint64, UserIcpModel>::Refresh{}, 1);
    column->addLayout(m_slot);
    // rebuild() reads all three values again on each change, so the order in which they arrive
    // does not matter for the final state.
    brain.isLoadingIcps.watch(this, [this] { rebuild(); });
    brain.userIcps.watch(this, [this] { rebuild(); });
    brain.icpsFailure.watch(this, [this] { rebuild(); });
    rebuild();
}

// Picks the first state that applies: loading, cards, failure, then empty. If a reload fails while
// the list still has profiles, the cards are shown and not the failure.
void BrainIcpListCard::rebuild()
{
    // Cleared on every pass, so a spinner or notice from the previous state does not pile up with
    // the next one.
    brain_kit::clearLayout(m_stateBox);
    if (m_brain.isLoadingIcps()) {
        // The cards step aside for the progress circle but are kept, and the
        // card holds its height, so a reload leaves the tab's place as it was.
        if (!m_holdsHeight && !m_cards->isEmpty()) {
            // The flag makes sure the height is measured once per load. Another pass during the
            // same load would find the cards hidden and could record a smaller height. With no
            // cards there is no height worth holding.
            m_holdsHeight = true;
            setMinimumHeight(height());
        }
        for (QWidget *row : m_cards->rows())
            row->hide();
        m_state = u"loading"_s;
        m_stateBox->addWidget(brain_mobile::spinner(24, this), 0, Qt::AlignHCenter);
        // Returns with the cards hidden but still in m_cards, ready for the update that follows
        // the load.
        return;
    }
    // Released once loading is over, so the card can shrink again if the new list is shorter.
    if (m_holdsHeight) {
        m_holdsHeight = false;
        setMinimumHeight(0);
    }
    if (!m_brain.userIcps.isEmpty()) {
        m_state = u"cards"_s;
        m_cards->update(m_brain.userIcps());
        // Cards that were hidden during loading are still hidden after the update, so all rows are
        // shown again.
        for (QWidget *row : m_cards->rows())
            row->show();
        return;
    }
    // No profiles are left, so the old cards go before a notice is placed. This also leaves
    // m_cards empty, and the next load then does not hold the height.
    m_cards->clear();
    const QPointer<BrainController> retry(&m_brain);
    // A true result means a failure was placed in the state box and ends the pass; otherwise the
    // list is simply empty and the notice below is built. The retry goes through a guarded
    // pointer, so it does nothing once the controller is gone.
    if (dtPlaceSectionFailure(m_stateBox, u"ICPs"_s, m_brain.icpsFailure(), [retry] {
            if (retry)
                [[maybe_unused]] auto again = retry->fetchUserIcps();
        })) {
        m_state = u"failed"_s;
        return;
    }
    m_state = u"empty"_s;
    auto *notice = new QFrame(this);
    notice->setObjectName(u"icpEmptyNotice"_s);
    notice->setStyleSheet(u"#icpEmptyNotice{background:#EAF6FF;border:1px solid #B9E0F6;border-radius:8px;}"_s);
    auto *c = new QVBoxLayout(notice);
    c->setContentsMargins(12, 12, 12, 10);
    auto *row = new QHBoxLayout;
    row->addWidget(app_icon::view(u"info"_s, 16, brain_kit::blue, notice), 0, Qt::AlignTop);
    auto *message = new QLabel(u"No ICPs yet. Run the Onboarding chat and click <b>Generate General Knowledge</b> — ICPs are produced alongside the knowledge base."_s,
                               notice);
    message->setObjectName(u"icpEmptyText"_s);
    // The message marks the button's name in bold, which needs rich text.
    message->setTextFormat(Qt::RichText);
    message->setWordWrap(true);
    message->setStyleSheet(u"font-size:12px;color:#1B1B1B;"_s);
    row->addWidget(message, 1);
    c->addLayout(row);
    auto *link = new QPushButton(u"Go to Onboarding"_s, notice);
    link->setObjectName(u"icpGoToOnboarding"_s);
    app_icon::setIcon(link, u"forward_arrow"_s, 14, QColor(0x21, 0x96, 0xF3));
    // Right-to-left direction puts the icon after the text, so the arrow follows the label.
    link->setLayoutDirection(Qt::RightToLeft);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-weight:600;font-size:12px;}"_s);
    QPointer<BrainController> ctrl(&m_brain);
    connect(link, &QPushButton::clicked, this, [ctrl] {
        if (ctrl)
            ctrl->goToOnboardingTab();
    });
    c->addWidget(link, 0, Qt::AlignRight);
    m_stateBox->addWidget(notice);
}

// The card has two live parts. The slot in the heading switches between the suggest button and a
// spinner, and the keyword field shows the controller's stopKeywords and reports additions and
// removals back to it.
TargetingRulesCard::TargetingRulesCard(BrainController &brain, QWidget *parent) : QFrame(parent)
{
    setObjectName(u"targetingRulesCard"_s);
    setStyleSheet(u"#targetingRulesCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->addWidget(text(u"Targeting Rules"_s, 15, 600, brain_kit::ink, this), 1);
    auto *suggestSlot = new QHBoxLayout;
    head->addLayout(suggestSlot);
    column->addLayout(head);
    QPointer<BrainController> ctrl(&brain);
    // Used both as the watcher and for the first display. It empties the slot before adding, so
    // the slot holds either the spinner or the button. While the flag is set there is no button,
    // and a second request cannot be started from here.
    auto showSuggest = [this, suggestSlot, &brain, ctrl](bool busy) {
        brain_kit::clearLayout(suggestSlot);
        if (busy) {
            suggestSlot->addWidget(brain_mobile::spinner(18, this));
            return;
        }
        BrainPreviewButton::Options options;
        options.label = u"AI Suggest"_s;
        options.onTap = [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto t = ctrl->fetchAiStopKeywords();
        };
        auto *suggest = new BrainPreviewButton(brain, options, this);
        suggest->setObjectName(u"targetingSuggest"_s);
        suggestSlot->addWidget(suggest);
    };
    brain.isSuggestingStopKeywords.watch(this, showSuggest);
    // Run once by hand, so that a card created during a running request begins with the spinner.
    showSuggest(brain.isSuggestingStopKeywords());
    column->addWidget(text(u"Stop After Keywords"_s, 13, 600, brain_kit::slate, this));
    ChipInputField::Settings settings;
    settings.addLabel = u"Add keyword"_s;
    settings.inputHint = u"Type and press Enter…"_s;
    m_keywords = new ChipInputField(settings, this);
    m_keywords->setObjectName(u"targetingKeywords"_s);
    m_keywords->setValues(brain.stopKeywords());
    // The handlers pass the keyword to the controller and leave the field alone; the watch below
    // sets the chips when the list has changed.
    m_keywords->setOnAdd([ctrl](const QString &keyword) {
        if (ctrl)
            ctrl->addStopKeyword(keyword);
    });
    m_keywords->setOnRemove([ctrl](const QString &keyword) {
        if (ctrl)
            ctrl->removeStopKeyword(keyword);
    });
    // Sets the whole list again, so keywords changed elsewhere, for example by another widget on
    // the same controller, appear here too.
    brain.stopKeywords.watch(this, [this, &brain] { m_keywords->setValues(brain.stopKeywords()); });
    column->addWidget(m_keywords);
}

// Returns the chips in a box, or null when there is nothing to show, so callers must check before
// adding it. `withDefault` adds the star chip for a default profile: the list card asks for it,
// the detail page does not.
QWidget *buildIcpRangeChips(const UserIcpModel &icp, bool withDefault, QWidget *parent)
{
    FlowLayout *flow = nullptr;
    QWidget *chips = icpFlow(parent, &flow);
    // A range needs exactly two values to be shown; an empty or partial one gets no chip. The same
    // holds for the headcount below.
    if (icp.revenueRangeUsdM().size() == 2)
        flow->addWidget(new IcpStatChip(u"dollar"_s, icp_card::fmtRevenue(icp.revenueRangeUsdM()), brain_kit::blue,
                                        QColor(0xEC, 0xF5, 0xFA), chips));
    if (icp.headcountRange().size() == 2)
        flow->addWidget(new IcpStatChip(brain_mobile::peopleIcon, icp_card::fmtHeadcount(icp.headcountRange()),
                                        brain_mobile::green, QColor(0xE8, 0xF5, 0xE9), chips));
    if (withDefault && icp.isDefault)
        flow->addWidget(new IcpStatChip(u"star_filled"_s, u"Default"_s, QColor(0xF5, 0x9E, 0x0B), QColor(0xFE, 0xF3, 0xC7), chips));
    if (flow->count() > 0)
        return chips;
    // The box is already a child of `parent` and would stay there empty if it were not deleted.
    // Its flow layout goes with it.
    delete chips;
    return nullptr;
}

// Builds the read-only card of a member. The name is always placed, while roles, description and
// value proposition appear only when they have content, so no heading stands over an empty space.
// Roles are drawn as pills coloured by icp_tag::colorsFor().
QWidget *buildIcpBuyingMemberCard(const BuyingCommitteeMember &member, QWidget *parent)
{
    QFrame *card = icpMobileBox(u"icpMemberCard"_s, parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    column->addWidget(plain(member.name, 13, 600, brain_kit::ink, card));
    if (!member.roles.isEmpty()) {
        FlowLayout *flow = nullptr;
        QWidget *tags = icpFlow(card, &flow);
        for (const QString &role : member.roles)
            flow->addWidget(icpTagPill(role, tags));
        column->addWidget(tags);
    }
    if (!member.description.isEmpty())
        column->addWidget(plain(member.description, 12, 400, brain_kit::slate, card));
    if (!member.valueProp.isEmpty()) {
        column->addWidget(text(u"Value Proposition"_s, 11, 600, brain_kit::slate, card));
        column->addWidget(plain(member.valueProp, 12, 400, brain_kit::ink, card));
    }
    return card;
}

// Builds the edit form of one member on top of `state`. The text fields are bound directly to its
// values, so typing needs no callback; removing the member and adding or removing a tag go to the
// caller. The three callbacks are called without a check, so none of them may be empty.
QWidget *buildIcpEditableMemberCard(const MemberEdit &state, std::function<void()> onRemove,
                                    std::function<void()> onAddTag, std::function<void(const QString &)> onRemoveTag,
                                    QWidget *parent)
{
    QFrame *card = icpMobileBox(u"icpEditableMember"_s, parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    top->addWidget(new BrainTextField(state->roleCtrl, u"Role / Title"_s, 1, 1, card), 1);
    auto *remove = new QToolButton(card);
    remove->setObjectName(u"icpMemberRemove"_s);
    app_icon::setIcon(remove, brain_mobile::deleteIcon, 18, brain_mobile::red);
    remove->setIconSize(QSize(18, 18));
    remove->setToolTip(u"Remove member"_s);
    remove->setAutoRaise(true);
    remove->setStyleSheet(u"QToolButton{border:none;}"_s);
    // The card is the connection's context, so the handler goes away together with the card.
    QObject::connect(remove, &QToolButton::clicked, card, [onRemove = std::move(onRemove)] { onRemove(); });
    top->addWidget(remove);
    column->addLayout(top);
    column->addWidget(text(u"Tags"_s, 11, 600, brain_kit::slate, card));
    FlowLayout *flow = nullptr;
    QWidget *chips = icpFlow(card, &flow);
    chips->setObjectName(u"icpMemberTags"_s);
    column->addWidget(chips);
    // Replaces all tag chips with new ones made from the current tags. It captures `state` by
    // value, which keeps the member's values alive for as long as this function is held.
    auto fill = [chips, flow, state, onRemoveTag] {
        // takeAt() hands the layout item to the caller, so it is deleted here. The chip itself is
        // deleted later, as this may run during the tap on that very chip.
        while (QLayoutItem *item = flow->takeAt(0)) {
            if (QWidget *w = item->widget())
                w->deleteLater();
            delete item;
        }
        for (const QString &tag : state->tags()) {
            // Each chip keeps its own copy of the tag and removes by text, so it does not depend
            // on a position that changes when other tags go.
            auto *chip = new BrainTagChip(tag, QColor(0xEE, 0xEE, 0xEE), brain_kit::ink, [onRemoveTag, tag] {
                onRemoveTag(tag);
            }, chips);
            chip->setObjectName(u"icpEditableTag"_s);
            flow->addWidget(chip);
        }
        // A hidden box takes up neither height nor spacing, so without tags the input field
        // follows the heading directly.
        chips->setVisible(!state->tags.isEmpty());
    };
    // The watch is tied to the chip box that the function fills. The call after it shows the tags
    // the member already has.
    state->tags.watch(chips, fill);
    fill();
    auto *tagRow = new QHBoxLayout;
    auto *tagField = new BrainTextField(state->tagCtrl, u"Add tag…"_s, 1, 1, card);
    // The submitted text is ignored, because the field is bound to state->tagCtrl and the caller
    // can read it there. Enter and the Add button therefore make the same call.
    tagField->onSubmitted = [onAddTag](const QString &) { onAddTag(); };
    tagRow->addWidget(tagField, 1);
    auto *add = new QPushButton(u"Add"_s, card);
    add->setObjectName(u"icpMemberAddTag"_s);
    add->setStyleSheet(u"QPushButton{background:#F5F5F5;border:1px solid #E2E8F0;border-radius:6px;padding:6px 12px;color:#1B1B1B;}"_s);
    QObject::connect(add, &QPushButton::clicked, card, [onAddTag] { onAddTag(); });
    tagRow->addWidget(add);
    column->addLayout(tagRow);
    column->addWidget(text(u"Description"_s, 11, 600, brain_kit::slate, card));
    column->addWidget(new BrainTextField(state->descriptionCtrl, u"Describe this role..."_s, 2, 6, card));
    column->addWidget(text(u"Value Proposition"_s, 11, 600, brain_kit::slate, card));
    column->addWidget(new BrainTextField(state->valuePropCtrl, u"Value proposition for this role..."_s, 2, 6, card));
    return card;
}
