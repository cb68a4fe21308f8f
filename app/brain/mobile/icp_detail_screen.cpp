/*
 * Shows one profile as a page that switches in place between a read view and an edit form.
 * IcpDetailController holds the profile, the edited values and the editing flag; the buttons here
 * call it, and the page redraws when the values it watches change. A change of the editing flag
 * refills the whole column through rebuild(), a change of the members goes to showMembers() alone,
 * and a change of the saving flag replaces just the bar. These redraws are queued, because the
 * widget whose click caused one may be among those it replaces.
 */
#include "app/brain/mobile/icp_detail_screen.h"

#include "app/ui_kit/forms/plain_scroll.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/icp_detail_controller.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/brain/mobile/icp_mobile.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "platform/locator/locator.h"

#include <QDoubleValidator>
#include <QHash>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;
using brain_mobile::plain;

namespace {

// `smallCaps` gives the header in small grey capitals (the profile card).
QFrame *icpDetailSection(const QString &title, bool smallCaps, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(u"icpDetailSection"_s);
    card->setStyleSheet(u"#icpDetailSection{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    // The card's layout is a vertical box with the header as its first item. rebuild() relies on
    // this when it casts the card's layout() back to QVBoxLayout and appends rows.
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(8);
    QLabel *header = smallCaps ? text(title, 11, 600, brain_kit::slate, card) : text(title, 15, 600, brain_kit::ink, card);
    header->setObjectName(u"icpDetailSectionHeader"_s);
    if (smallCaps) {
        QFont font = header->font();
        // The capitals come from the font, so the label's text stays as it was passed in.
        font.setCapitalization(QFont::AllUppercase);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        header->setFont(font);
    }
    column->addWidget(header);
    return card;
}

QLabel *icpDetailLabel(const QString &value, QWidget *parent)
{
    return text(value, 12, 600, brain_kit::slate, parent);
}

// Lays out a Min and a Max field with a dash between them. Both share one validator, and a line
// edit does not take ownership of its validator, so the caller must give it a parent that lives as
// long as the fields; rebuild() uses the profile card. The returned row has no parent until the
// caller adds it to a layout.
QHBoxLayout *icpDetailRange(platform::RxString &min, platform::RxString &max, QValidator *validator, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // The comparisons with &min below are by address, so two bounds holding equal text are still
    // told apart.
    for (platform::RxString *bound : {&min, &max}) {
        auto *field = new BrainTextField(*bound, bound == &min ? u"Min"_s : u"Max"_s, 1, 1, parent);
        if (field->lineEdit())
            field->lineEdit()->setValidator(validator);
        row->addWidget(field, 1);
        if (bound == &min)
            row->addWidget(text(u"–"_s, 14, 500, brain_kit::slate, parent));
    }
    return row;
}

} // namespace

IcpDetailScreen::IcpDetailScreen(UserIcpModel icp, QWidget *parent)
    : QWidget(parent), m_ctrl(new IcpDetailController(std::move(icp), this))
{
    setObjectName(u"icpDetailScreen"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#icpDetailScreen{background:#F7F7F7;}"_s);
    // Runs before anything is drawn, since the rebuild() at the end reads the controller's
    // profile, editing flag and members.
    m_ctrl->onInit();
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    // The bar has a layout of its own, so it can be replaced without touching the scroll area
    // below it.
    m_barSlot = new QVBoxLayout;
    m_outer->addLayout(m_barSlot);
    auto *content = new QWidget;
    content->setObjectName(u"icpDetailContent"_s);
    content->setStyleSheet(u"#icpDetailContent{background:#F7F7F7;}"_s);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 12, 16, 24);
    m_column->setSpacing(12);
    QScrollArea *scroll = plainScroll(content, this);
    scroll->setObjectName(u"icpDetailScroll"_s);
    m_outer->addWidget(scroll, 1);
    m_ctrl->isEditing.watch(this, [this] { scheduleRebuild(); });
    // A member added or removed changes only the member cards: the fields
    // and the other cards stay as the user has them.
    m_ctrl->members.watch(this, [this] {
        QMetaObject::invokeMethod(this, [this] { showMembers(); }, Qt::QueuedConnection);
    });
    // Only the bar follows the busy flag, so typing is never interrupted.
    if (auto *brain = platform::Locator::instance().tryFind<BrainController>())
        brain->isSaving.watch(this, [this] {
            // Queued because the flag may change during a click on the Save button, which
            // rebuildBar() takes out of the bar.
            QMetaObject::invokeMethod(this, [this] {
                if (m_barSlot)
                    rebuildBar();
            }, Qt::QueuedConnection);
        });
    // Called directly and not queued, so the page has its bar, title and content as soon as it is
    // constructed.
    rebuild();
}

IcpDetailScreen::~IcpDetailScreen() = default;

void IcpDetailScreen::scheduleRebuild()
{
    // A tap inside the page may start the change: rebuild after it.
    if (m_rebuildQueued)
        return;
    // Several changes before the event loop runs again lead to a single rebuild.
    m_rebuildQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the rebuild, so a change made while it runs can queue another one.
        m_rebuildQueued = false;
        rebuild();
    }, Qt::QueuedConnection);
}

// Empties the bar's slot and fills it from the current state: Cancel with Save or a spinner while
// editing, otherwise the edit icon. m_title is updated along with it, so title() gives the text
// the bar shows.
void IcpDetailScreen::rebuildBar()
{
    brain_kit::clearLayout(m_barSlot);
    const bool editing = m_ctrl->isEditing();
    m_title = editing ? u"Edit ICP"_s : m_ctrl->icp.name;
    QList<QWidget *> actions;
    if (editing) {
        // The action widgets are made without a parent and handed to the app bar through
        // bar.actions.
        auto *cancel = new QPushButton(u"Cancel"_s);
        cancel->setObjectName(u"icpDetailCancel"_s);
        cancel->setFlat(true);
        cancel->setStyleSheet(u"QPushButton{border:none;color:#677489;font-size:14px;padding:4px 8px;}"_s);
        connect(cancel, &QPushButton::clicked, this, [this] { m_ctrl->cancelEdit(); });
        actions.append(cancel);
        // The spinner takes the place of the Save button, so a second save cannot be started from
        // the bar while one runs. Cancel stays.
        if (m_ctrl->isSaving()) {
            QWidget *busy = brain_mobile::spinner(20, nullptr);
            busy->setObjectName(u"icpDetailSaving"_s);
            actions.append(busy);
        } else {
            auto *save = new QPushButton(u"Save"_s);
            save->setObjectName(u"icpDetailSave"_s);
            save->setCursor(Qt::PointingHandCursor);
            save->setStyleSheet(u"QPushButton{border:none;background:#2196F3;color:white;font-weight:600;font-size:14px;"
                                  "padding:6px 16px;border-radius:8px;}"_s);
            connect(save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto t = m_ctrl->save(); });
            actions.append(save);
        }
    } else {
        auto *edit = new QToolButton;
        edit->setObjectName(u"icpDetailEdit"_s);
        app_icon::setIcon(edit, u"edit"_s, 18, brain_kit::blue);
        edit->setAutoRaise(true);
        edit->setStyleSheet(u"QToolButton{border:none;color:#2196F3;font-size:18px;padding:4px 10px;}"_s);
        connect(edit, &QToolButton::clicked, this, [this] { m_ctrl->startEdit(); });
        actions.append(edit);
    }
    CustomAppBar::Params bar;
    bar.title = m_title;
    bar.showBackButton = true;
    bar.onBackPressed = [this] { brain_mobile::closePage(this); };
    bar.actions = actions;
    auto *appBar = new CustomAppBar(bar, this);
    appBar->setObjectName(u"icpDetailBar"_s);
    m_barSlot->addWidget(appBar);
}

// Matches the cards to the controller's members while keeping those that stay, along with their
// text and focus. Each member's card is taken out of m_memberCards, or built if there is none, and
// put at the member's position; the cards left over belong to removed members. With A, B and C
// shown and B removed, A and C are taken and placed at 0 and 1, and B's card is left to be
// deleted.
void IcpDetailScreen::showMembers()
{
    // A queued call can arrive after editing has ended, when rebuild() has already reset the
    // column to null.
    if (!m_ctrl->isEditing() || !m_memberColumn)
        return;
    QWidget *parent = m_memberColumn->parentWidget();
    QHash<const MemberEditState *, QPointer<QWidget>> kept;
    for (qsizetype i = 0; i < m_ctrl->members.size(); ++i) {
        const MemberEdit member = m_ctrl->members.at(i);
        // take() also removes the entry, which is what leaves just the removed members in the hash
        // after the loop. A card destroyed elsewhere reads as null and is built again.
        QPointer<QWidget> card = m_memberCards.take(member.get());
        if (!card) {
            // The callbacks hold the member weakly, so they do not keep it alive; once it is gone
            // they do nothing.
            const std::weak_ptr<MemberEditState> held = member;
            card = buildIcpEditableMemberCard(
                member,
                [this, held] {
                    // The position is looked up at the click and not stored, because it shifts:
                    // after member 0 is removed, the one at 2 is at 1. Returning at the match also
                    // ends the walk before the shortened list is read again.
                    const MemberEdit shown = held.lock();
                    for (qsizetype at = 0; shown && at < m_ctrl->members.size(); ++at)
                        if (m_ctrl->members.at(at) == shown)
                            return m_ctrl->removeMember(int(at));
                },
                [this, held] {
                    if (const MemberEdit shown = held.lock())
                        m_ctrl->addTag(shown);
                },
                [held](const QString &tag) {
                    const MemberEdit shown = held.lock();
                    // Gives -1 when the member is gone or the tag is no longer there, and then
                    // nothing is removed. Of several equal tags the first one goes.
                    const qsizetype at = shown ? shown->tags().indexOf(tag) : -1;
                    if (at >= 0)
                        shown->tags.removeAt(at);
                },
                parent);
        }
        // Inserting a card that is already in this column moves it, so kept cards end up in the
        // members' order.
        m_memberColumn->insertWidget(int(i), card);
        kept.insert(member.get(), card);
    }
    for (const QPointer<QWidget> &gone : std::as_const(m_memberCards)) {
        if (gone) {
            // Hidden first, since deleteLater() takes effect only when control is back in the
            // event loop and the card would stay on view until then.
            gone->hide();
            gone->deleteLater();
        }
    }
    m_memberCards = kept;
}

void IcpDetailScreen::rebuild()
{
    // Reset before the column is refilled, as the old member layout belongs to the content being
    // replaced. showMembers() treats null as nothing to update.
    m_memberColumn = nullptr;
    const bool editing = m_ctrl->isEditing();
    const UserIcpModel &icp = m_ctrl->icp;
    rebuildBar();
    // The scroll area stays: the reader keeps the place across an edit or a save.
    const ColumnRefill refill(m_column);
    QVBoxLayout *column = m_column;
    QWidget *content = column->parentWidget();

    QFrame *profile = icpDetailSection(u"Profile Details"_s, true, content);
    // Both sections carry the same object name; this property and "committee" tell them apart.
    profile->setProperty("profile", true);
    auto *body = static_cast<QVBoxLayout *>(profile->layout());
    if (editing) {
        // The fields below are bound to the controller's own values, so save() takes no arguments
        // and nothing has to be collected from the widgets.
        body->addWidget(icpDetailLabel(u"Name"_s, profile));
        body->addWidget(new BrainTextField(m_ctrl->nameCtrl, u"ICP name"_s, 1, 1, profile));
        body->addWidget(icpDetailLabel(u"Revenue Range (USD M)"_s, profile));
        // Accepts 0 to 1e12 with two decimals. Standard notation is set because the validator's
        // default would also take an exponent, such as 1e6.
        auto *money = new QDoubleValidator(0, 1e12, 2, profile);
        money->setNotation(QDoubleValidator::StandardNotation);
        body->addLayout(icpDetailRange(m_ctrl->revenueMinCtrl, m_ctrl->revenueMaxCtrl, money, profile));
        body->addWidget(icpDetailLabel(u"Headcount Range"_s, profile));
        // The top of 2,000,000,000 stays below 2,147,483,647, the largest value of the 32-bit int
        // that QIntValidator works with.
        body->addLayout(icpDetailRange(m_ctrl->headcountMinCtrl, m_ctrl->headcountMaxCtrl,
                                       new QIntValidator(0, 2000000000, profile), profile));
        body->addWidget(icpDetailLabel(u"Description"_s, profile));
        body->addWidget(new BrainTextField(m_ctrl->descCtrl, u"Describe this ICP..."_s, 3, 8, profile));
        body->addWidget(icpDetailLabel(u"Additional Requirements"_s, profile));
        body->addWidget(new BrainTextField(m_ctrl->additionalReqCtrl, u"Any additional requirements..."_s, 2, 6, profile));
    } else {
        QLabel *name = plain(icp.name, 15, 700, brain_kit::ink, profile);
        name->setObjectName(u"icpDetailName"_s);
        body->addWidget(name);
        // The builder returns null when the profile has no range to show, and then no empty row is
        // added. `false` leaves out the default marker.
        if (QWidget *chips = buildIcpRangeChips(icp, false, profile))
            body->addWidget(chips);
        if (!icp.description.isEmpty())
            body->addWidget(plain(icp.description, 13, 400, brain_kit::ink, profile));
        if (!icp.additionalRequirements.isEmpty()) {
            auto *row = new QHBoxLayout;
            row->setSpacing(6);
            row->addWidget(app_icon::view(u"info"_s, 14, brain_kit::slate, profile));
            row->addWidget(text(u"Additional Requirements"_s, 13, 600, brain_kit::ink, profile), 1);
            body->addLayout(row);
            body->addWidget(plain(icp.additionalRequirements, 13, 400, brain_kit::ink, profile));
        }
    }
    column->addWidget(profile);

    // Without personas the read view has no committee card, but the edit form keeps it so that a
    // first member can be added.
    if (editing || !icp.personas.isEmpty()) {
        QFrame *committee = icpDetailSection(u"Buying Committee"_s, false, content);
        committee->setProperty("committee", true);
        auto *c = static_cast<QVBoxLayout *>(committee->layout());
        c->addWidget(text(u"Define who makes up the buying committee for this ICP profile"_s, 12, 400, brain_kit::slate, committee));
        if (editing) {
            // The remembered cards belong to the previous committee card. Forgetting them makes
            // showMembers() build new ones inside this one.
            m_memberCards.clear();
            m_memberColumn = new QVBoxLayout;
            m_memberColumn->setContentsMargins(0, 0, 0, 0);
            m_memberColumn->setSpacing(8);
            // Must come before showMembers(), which takes the cards' parent from the layout; a
            // layout not yet added anywhere has no parent widget.
            c->addLayout(m_memberColumn);
            showMembers();
            auto *add = new QPushButton(u"Add Member"_s, committee);
            add->setObjectName(u"icpDetailAddMember"_s);
            app_icon::setIcon(add, u"plus"_s, 16, QColor(0x21, 0x96, 0xF3));
            add->setStyleSheet(u"QPushButton{background:#ECF5FA;color:#2196F3;border:none;border-radius:8px;padding:10px;font-weight:600;}"_s);
            connect(add, &QPushButton::clicked, this, [this] { m_ctrl->addMember(); });
            c->addWidget(add);
        } else {
            for (const BuyingCommitteeMember &member : icp.buyingCommittee())
                c->addWidget(buildIcpBuyingMemberCard(member, committee));
        }
        column->addWidget(committee);
    }
    // Takes up the spare height, so that short content stays at the top.
    column->addStretch(1);
}
