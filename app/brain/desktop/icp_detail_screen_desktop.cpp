/*
 * Builds the page that edits one ICP, together with its firmographic and persona dialogs. The page
 * widgets work on the reactive fields of IcpDetailDesktopController: input writes into the
 * controller, and watches on its fields bring changes back to the tag inputs, the sidebar cards
 * and the action bar. Rebuilds caused by a watch are queued to a later turn of the event loop,
 * because the change may come from a widget that the rebuild replaces. Both dialogs edit a draft
 * and hand it to the controller on confirm, so closing them otherwise leaves the page as it was.
 * The controller's onInit runs before the widgets read their start values, and its onClose runs in
 * the destructor.
 */
#include "app/brain/desktop/icp_detail_screen_desktop.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/ui_kit/forms/plain_scroll.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/icp_detail_desktop_controller.h"
#include "app/core/desktop_nav_controller.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QDateTime>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;
using brain_kit::text;

namespace {

// A check box whose ticked box is blue with a white check mark (a style
// sheet that fills the box would leave it without one).
class BrainTickBox final : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    // The base class draws the style-sheet box and the label first, and the mark is then painted
    // over them. In the other order the blue fill would cover the mark.
    void paintEvent(QPaintEvent *event) override
    {
        QCheckBox::paintEvent(event);
        if (!isChecked())
            return;
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style is asked for the indicator's place, so the mark follows the size given in the
        // style sheet. The inset of 3 on each side turns an 18 by 18 box into a 12 by 12 mark.
        const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        app_icon::paint(painter, QRectF(box).adjusted(3, 3, -3, -3), u"check_mark"_s, Qt::white);
    }
};

// The button is a child of `parent`, which is also the context of the connection, so the click
// handler goes when either of them does. QPushButton reads an ampersand in its text as a shortcut
// marker, which is why the label passes through mnemonicSafe.
QPushButton *icpDetailAddButton(const QString &label, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new QPushButton(platform::mnemonicSafe(label), parent);
    button->setObjectName(u"icpAddButton"_s);
    app_icon::setIcon(button, u"plus"_s, 16, QColor(0x21, 0x96, 0xF3));
    button->setMinimumHeight(40);
    button->setStyleSheet(u"QPushButton{background:#ECF5FA;border:1px solid #B9E0F6;border-radius:8px;color:#2196F3;"
                          u"font-size:13px;font-weight:600;}"_s);
    QObject::connect(button, &QPushButton::clicked, parent, [onTap] { onTap(); });
    return button;
}

// Zero stands for "not restricted" and shows as an empty field. The way back agrees with it: an
// emptied field fails to parse in the save handler and is stored as 0.
QString icpDetailAmountText(double value)
{
    return value == 0 ? QString() : icp_read::numberText(value);
}

// A one-line amount field: white, a light border that turns blue with the
// focus, and `prefix` (when given) drawn in grey before the text.
class BrainAmountField : public QLineEdit
{
public:
    // The prefix is a separate label laid over the field and not part of text(), so the save
    // handler can parse the text without stripping a "$". With an empty prefix the constructor
    // stops early and the field keeps its normal margins.
    BrainAmountField(const QString &value, const QString &prefix, QWidget *parent) : QLineEdit(value, parent)
    {
        setMinimumHeight(40);
        setStyleSheet(u"QLineEdit{background:white;border:1px solid #E2E8F0;border-radius:6px;padding:0 12px;font-size:13px;color:#1B1B1B;}"
                      u"QLineEdit:focus{border:1.4px solid #2196F3;}"_s);
        if (prefix.isEmpty())
            return;
        m_prefix = new QLabel(prefix + u" "_s, this);
        m_prefix->setObjectName(u"amountPrefix"_s);
        m_prefix->setTextFormat(Qt::PlainText);
        m_prefix->setStyleSheet(u"color:#677489;font-size:13px;background:transparent;"_s);
        // A click on the prefix falls through to the line edit, so it still puts the cursor in the
        // field.
        m_prefix->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The label takes its final size here, after its font size is set, because the next line
        // turns its width into the left text margin. Measured earlier, the typed text could
        // overlap the prefix.
        m_prefix->adjustSize();
        setTextMargins(m_prefix->width(), 0, 0, 0);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLineEdit::resizeEvent(event);
        // The 13 is the field's 1 px border plus its 12 px padding, so the prefix starts where the
        // text would start without it. Vertically it is centred: in a field 40 high, a label 16
        // high sits at y = 12.
        if (m_prefix)
            m_prefix->move(13, (height() - m_prefix->height()) / 2);
    }

private:
    // Stays null for a field without a prefix, such as the employee counts; resizeEvent relies on
    // that.
    QLabel *m_prefix = nullptr;
};

QLineEdit *brainAmountField(const QString &value, const QString &prefix, QWidget *parent)
{
    return new BrainAmountField(value, prefix, parent);
}

} // namespace

// Builds the page once, from top to bottom: controller, scrolling area with the main card and the
// sidebar, then the action bar, which stays outside the scroll area and so remains in view. Later
// changes arrive through the watches set up on the way.
IcpDetailScreenDesktop::IcpDetailScreenDesktop(UserIcpModel icp, QWidget *parent)
    : QWidget(parent), m_tag(IcpDetailDesktopController::tagFor(icp)), m_ctrl(new IcpDetailDesktopController(icp, this))
{
    setObjectName(u"icpDetailScreenDesktop"_s);
    // A QWidget subclass does not paint its style-sheet background without this attribute. The id
    // selector in the rule below keeps the colour on the page itself instead of passing it to the
    // child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#icpDetailScreenDesktop{background:#F7F7F7;}"_s);
    // Must come before the widgets are built, since they copy their start values from the
    // controller as they are constructed.
    m_ctrl->onInit();
    // The controller keeps the callback below and may call it from work that finishes late. The
    // QPointer turns null once the page is destroyed, so such a call does nothing.
    QPointer<IcpDetailScreenDesktop> self(this);
    m_ctrl->closePage = [self] {
        if (self)
            self->closePage();
    };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QScrollArea *scroll = plainScroll(nullptr, this);
    auto *content = new QWidget(scroll);
    content->setObjectName(u"icpDetailContent"_s);
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(u"#icpDetailContent{background:#F7F7F7;}"_s);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(24, 20, 24, 24);
    row->setSpacing(16);

    auto *main = new BrainCard(24, content);
    auto *name = new QLineEdit(m_ctrl->nameController(), main);
    name->setObjectName(u"icpName"_s);
    name->setPlaceholderText(u"Untitled ICP"_s);
    name->setStyleSheet(u"QLineEdit{border:none;font-size:26px;font-weight:700;color:#1B1B1B;background:transparent;}"_s);
    // This binding runs one way, from the field to the controller on each text change. A value set
    // on nameController from elsewhere would not show in the field.
    connect(name, &QLineEdit::textChanged, this, [this](const QString &t) { m_ctrl->nameController.set(t); });
    main->body()->addWidget(name);
    main->body()->addSpacing(14);
    main->body()->addWidget(new BrainTextField(m_ctrl->descriptionController, u"Describe this ideal customer profile…"_s, 3,
                                               std::nullopt, main));
    main->body()->addSpacing(24);
    // Makes one titled tag list bound to a list of the controller. `list` is captured by reference
    // in the callbacks, so it must outlive the input; the callers pass members of the controller.
    // A new tag travels from the input through addTag into the list, and comes back to the input
    // through the watch below.
    auto tagSection = [this, main](const QString &glyph, const QString &title, platform::RxList<QString> &list,
                                   const QString &hint, const QColor &chip, const QColor &chipText) {
        auto *box = new QWidget(main);
        auto *c = new QVBoxLayout(box);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(8);
        auto *titleRow = new QHBoxLayout;
        titleRow->setSpacing(8);
        titleRow->addWidget(app_icon::view(glyph, 16, brain_kit::ink, box));
        titleRow->addWidget(text(title, 13, 600, brain_kit::ink, box), 1);
        c->addLayout(titleRow);
        auto *input = new BrainTagInput(list(), [this, &list](const QString &t) { m_ctrl->addTag(list, t); },
                                        [this, &list](const QString &t) { m_ctrl->removeTag(list, t); }, chip, chipText,
                                        hint, box);
        input->setObjectName(u"tags_"_s + title);
        // The new values are copied and delivered on a later turn, because the change may have
        // started in the click of a chip that setValues replaces. With `input` as the context
        // object, Qt drops the call if the input is gone by then.
        list.watch(input, [input](const QList<QString> &values) {
            QMetaObject::invokeMethod(input, [input, values] { input->setValues(values); }, Qt::QueuedConnection);
        });
        c->addWidget(input);
        return box;
    };
    const QColor blueChip(0xEC, 0xF5, 0xFA);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(24);
    auto *left = new QVBoxLayout;
    left->setSpacing(20);
    left->addWidget(tagSection(u"layers"_s, u"Tech stack"_s, m_ctrl->techStack, u"e.g. Salesforce, AWS"_s, blueChip, brain_kit::blue));
    left->addWidget(tagSection(u"trending_up"_s, u"Growth signals"_s, m_ctrl->growthSignals, u"e.g. Hiring engineers"_s,
                               QColor(0xE8, 0xF5, 0xE9), QColor(0x00, 0x90, 0x56)));
    auto *right = new QVBoxLayout;
    right->setSpacing(20);
    right->addWidget(tagSection(u"dollar"_s, u"Funding stage"_s, m_ctrl->fundingStage, u"e.g. Series B, Public"_s, blueChip, brain_kit::blue));
    right->addWidget(tagSection(u"alert_circle"_s, u"Pain points / triggers"_s, m_ctrl->painPoints, u"e.g. Slow checkout"_s,
                                QColor(0xFE, 0xF9, 0xC3), QColor(0xB4, 0x53, 0x09)));
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    main->body()->addLayout(columns);
    main->body()->addSpacing(20);
    main->body()->addWidget(tagSection(u"shield"_s, u"Exclusion criteria"_s, m_ctrl->exclusions, u"e.g. Pre-seed companies, Agencies"_s,
                                       QColor(0xFE, 0xE2, 0xE2), QColor(0xEF, 0x44, 0x44)));
    main->body()->addStretch(1);
    // Aligned to the top, the card keeps its own height instead of stretching to match a taller
    // sidebar.
    row->addWidget(main, 1, Qt::AlignTop);

    auto *sidebar = new QVBoxLayout;
    sidebar->setSpacing(16);
    sidebar->addWidget(buildFirmographicCard());
    sidebar->addWidget(buildCommitteeCard());
    sidebar->addStretch(1);
    auto *sideBox = new QWidget(content);
    sideBox->setFixedWidth(360);
    // The two cards were created with the page as parent; setting the layout moves them under
    // sideBox, so the fixed width applies to them.
    sideBox->setLayout(sidebar);
    row->addWidget(sideBox, 0, Qt::AlignTop);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto *bar = new QFrame(this);
    bar->setObjectName(u"icpActionBar"_s);
    bar->setStyleSheet(u"#icpActionBar{background:white;border-top:1px solid #E2E8F0;}"_s);
    auto *actions = new QHBoxLayout(bar);
    actions->setContentsMargins(24, 12, 24, 12);
    actions->setSpacing(10);
    QLabel *state = text(QString(), 13, 600, brain_kit::ink, bar);
    state->setObjectName(u"icpSaveState"_s);
    QLabel *stateDot = app_icon::view(u"dot"_s, 16, brain_kit::ink, bar);
    auto *stateRow = new QHBoxLayout;
    stateRow->setSpacing(2);
    stateRow->addWidget(stateDot);
    stateRow->addWidget(state);
    // Orange with "Unsaved changes" while dirty, green with "Saved" otherwise. The dot is a
    // pixmap, which a style-sheet colour does not reach, so it is drawn again in the new colour.
    m_ctrl->isDirty.watch(state, [state, stateDot](bool dirty) {
        const QColor colour = dirty ? QColor(0xFF, 0x6F, 0x00) : QColor(0x00, 0x90, 0x56);
        state->setText(dirty ? u"Unsaved changes"_s : u"Saved"_s);
        state->setStyleSheet(u"color:%1;font-size:13px;font-weight:600;"_s.arg(colour.name()));
        stateDot->setPixmap(app_icon::pixmap(u"dot"_s, 16, colour));
    });
    // The label was created empty and gets its text in the watch above, so this call is what gives
    // it a first state before the user has changed anything.
    m_ctrl->isDirty.refresh();
    actions->addLayout(stateRow);
    actions->addStretch(1);
    auto *remove = new QToolButton(bar);
    remove->setObjectName(u"icpDelete"_s);
    remove->setFixedSize(40, 40);
    connect(remove, &QToolButton::clicked, this, [this] {
        // The page is a parameter and not a capture on purpose: a coroutine copies its parameters
        // into its own frame, while captures live in the lambda object, which is gone when the
        // click handler returns and the question is still open.
        auto ask = [](QPointer<IcpDetailScreenDesktop> page) -> QCoro::Task<void> {
            auto asking = dtConfirmDelete(page, {u"Delete ICP"_s, u"Delete \"%1\"? This cannot be undone."_s.arg(page->m_ctrl->name())},
                                          DtConfirmLook::TextButtons, u"icpDeleteConfirm"_s);
            const bool yes = co_await asking;
            // The page may have been destroyed while the question was open, so it is checked after
            // each wait before it is used again.
            if (!yes || !page)
                co_return;
            auto deleting = page->m_ctrl->deleteIcp();
            const bool done = co_await deleting;
            // The page closes only when deleteIcp reports success; on failure it stays open with
            // the user's edits.
            if (done && page)
                page->closePage();
        };
        // The coroutine has already run up to its first wait when the call returns. QCoro lets it
        // carry on after the task object is dropped, so nothing needs to be kept here.
        [[maybe_unused]] auto t = ask(this);
    });
    actions->addWidget(remove);
    auto *star = new QPushButton(bar);
    star->setObjectName(u"icpDefault"_s);
    star->setMinimumHeight(40);
    connect(star, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto t = m_ctrl->toggleDefault(); });
    actions->addWidget(star);
    // Sets the whole look of the delete and default buttons from isNew and isDefault. An ICP that
    // is not stored yet has nothing to delete or to make the default, so both buttons are disabled
    // until isNew turns false.
    auto refreshState = [this, remove, star] {
        const bool stored = !m_ctrl->isNew();
        remove->setEnabled(stored);
        // The bin in red, or in the border's light grey while there is nothing to delete
        // (the same picture for the disabled state, so Qt does not grey it over).
        const QPixmap bin = dtGlyphIcon(DtGlyph::Delete, stored ? QColor(0xDB, 0x00, 0x00) : brain_kit::line, 18).pixmap(18, 18);
        QIcon binIcon;
        binIcon.addPixmap(bin, QIcon::Normal);
        binIcon.addPixmap(bin, QIcon::Disabled);
        remove->setIcon(binIcon);
        remove->setIconSize(QSize(18, 18));
        remove->setStyleSheet(u"QToolButton{border:1px solid #E2E8F0;border-radius:8px;color:%1;font-size:16px;}"_s.arg(
            stored ? u"#DB0000"_s : u"#E2E8F0"_s));
        star->setEnabled(stored);
        star->setText(m_ctrl->isDefault() ? u"Default"_s : u"Set as default"_s);
        // A complete outlined look: the app-wide button look must not show through.
        const QString ink = stored ? u"#2196F3"_s : u"#677489"_s;
        app_icon::setIcon(star, m_ctrl->isDefault() ? u"star_filled"_s : u"star"_s, 16, QColor(ink));
        // %1 is the ink for text and border, %2 the background. A stored default ICP gets blue on
        // pale blue, a stored one that is not the default gets blue on white, and for an unstored
        // one the disabled rule replaces both.
        star->setStyleSheet(u"QPushButton{background:%2;border:1px solid %1;border-radius:8px;color:%1;padding:0 16px;"
                            u"font-size:13px;font-weight:600;}QPushButton:hover{background:#ECF5FA;}"
                            u"QPushButton:disabled{background:#F8FAFC;border-color:#E2E8F0;color:#677489;}"_s
                                .arg(ink, m_ctrl->isDefault() ? u"#ECF5FA"_s : u"#FFFFFF"_s));
    };
    // Either flag can change while the page is open, and both go through the same function. The
    // direct call after the watches sets the first look, so the buttons are right without waiting
    // for a change.
    m_ctrl->isNew.watch(this, refreshState);
    m_ctrl->isDefault.watch(this, refreshState);
    refreshState();
    auto *save = new BrainPrimaryButton(u"Save ICP"_s, [this] { [[maybe_unused]] auto t = m_ctrl->save(); }, bar);
    save->setObjectName(u"icpSave"_s);
    save->setIcon(u"save"_s);
    // The busy flag belongs to BrainController, not to this page's controller. If none is
    // registered, the button still saves but shows no busy state.
    if (auto *brain = platform::Locator::instance().tryFind<BrainController>())
        brain->isSaving.watch(save, [save](bool saving) { save->setBusy(saving); });
    actions->addWidget(save);
    outer->addWidget(bar);
}

// The destructor body runs before Qt deletes the page's children, so the page's widgets still
// exist while onClose works.
IcpDetailScreenDesktop::~IcpDetailScreenDesktop()
{
    m_ctrl->onClose();
}

// The pop is queued because it can destroy this page, and the call may come from the page's own
// click handler or from the delete coroutine, which must return first. Without a registered
// navigation controller nothing happens.
void IcpDetailScreenDesktop::closePage()
{
    auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
    if (nav)
        QMetaObject::invokeMethod(nav, [nav] { nav->pop(); }, Qt::QueuedConnection);
}

// The card itself is made once and keeps its place in the sidebar; what changes is the content of
// `slot`, which rebuild empties and fills again. The content has two forms, chosen by
// hasFirmographic: a summary with an edit button, or a hint with an "Add filters" button.
QWidget *IcpDetailScreenDesktop::buildFirmographicCard()
{
    auto *card = new BrainCard(18, this);
    card->setObjectName(u"icpFirmographicCard"_s);
    auto *slot = new QVBoxLayout;
    card->body()->addLayout(slot);
    auto rebuild = [this, card, slot] {
        brain_kit::clearLayout(slot);
        auto *head = new QHBoxLayout;
        head->addWidget(text(u"Firmographic requirements"_s, 15, 700, brain_kit::ink, card), 1);
        const bool configured = m_ctrl->hasFirmographic();
        if (configured) {
            auto *edit = new QToolButton(card);
            edit->setIcon(dtGlyphIcon(DtGlyph::Edit, brain_kit::slate, 17));
            edit->setAutoRaise(true);
            connect(edit, &QToolButton::clicked, this, [this] { showFirmographicDialog(); });
            head->addWidget(edit);
        }
        slot->addLayout(head);
        slot->addSpacing(12);
        if (configured) {
            // Requirements can be set without naming an industry, for example revenue alone; the
            // headline then reads "Any industry". With Retail and Banking it reads "Retail,
            // Banking".
            slot->addWidget(text(m_ctrl->industries.isEmpty() ? u"Any industry"_s : m_ctrl->industries().join(u", "_s), 14, 700,
                                 brain_kit::ink, card));
            QLabel *line = text(m_ctrl->firmographicRevenueEmployees(), 13, 400, QColor(0x58, 0x58, 0x58), card);
            line->setObjectName(u"icpFirmographicLine"_s);
            slot->addWidget(line);
            if (!m_ctrl->hq.isEmpty())
                slot->addWidget(text(u"HQ in "_s + m_ctrl->hq().join(u", "_s), 13, 400, QColor(0x58, 0x58, 0x58), card));
        } else {
            slot->addWidget(app_icon::view(u"globe"_s, 28, brain_kit::slate, card), 0, Qt::AlignHCenter);
            slot->addSpacing(8);
            QLabel *none = text(u"No filters configured"_s, 14, 700, brain_kit::ink, card);
            none->setAlignment(Qt::AlignHCenter);
            slot->addWidget(none);
            slot->addSpacing(12);
            slot->addWidget(icpDetailAddButton(u"Add filters"_s, [this] { showFirmographicDialog(); }, card));
        }
    };
    // Each change queues its own rebuild. If one call sets three of the fields, three rebuilds
    // follow after it has returned, and even the first sees the final values. A new field shown on
    // this card needs its own watch below, or the card goes stale.
    auto later = [card, rebuild] { QMetaObject::invokeMethod(card, rebuild, Qt::QueuedConnection); };
    m_ctrl->industries.watch(card, later);
    m_ctrl->hq.watch(card, later);
    m_ctrl->revenueMin.watch(card, later);
    m_ctrl->revenueMax.watch(card, later);
    m_ctrl->employeesMin.watch(card, later);
    m_ctrl->employeesMax.watch(card, later);
    m_ctrl->revenueUnlimited.watch(card, later);
    m_ctrl->employeesUnlimited.watch(card, later);
    rebuild();
    return card;
}

// Works like the firmographic card: a lasting card whose `slot` is emptied and filled again
// whenever the list of personas changes. Adding and editing go through showPersonaDialog, while
// removal goes straight to the controller.
QWidget *IcpDetailScreenDesktop::buildCommitteeCard()
{
    auto *card = new BrainCard(18, this);
    card->setObjectName(u"icpCommitteeCard"_s);
    auto *slot = new QVBoxLayout;
    slot->setSpacing(14);
    card->body()->addLayout(slot);
    auto rebuild = [this, card, slot] {
        brain_kit::clearLayout(slot);
        auto *head = new QHBoxLayout;
        head->addWidget(text(u"Buying Committee"_s, 15, 700, brain_kit::ink, card), 1);
        auto *addTop = new QToolButton(card);
        addTop->setObjectName(u"icpCommitteeAdd"_s);
        app_icon::setIcon(addTop, u"plus"_s, 18, brain_kit::slate);
        addTop->setAutoRaise(true);
        addTop->setCursor(Qt::PointingHandCursor);
        addTop->setToolTip(u"Add persona"_s);
        connect(addTop, &QToolButton::clicked, this, [this] { showPersonaDialog(-1); });
        head->addWidget(addTop);
        slot->addLayout(head);
        // The rows are built from this copy, and their buttons capture the position in it.
        const QList<IcpPersona> personas = m_ctrl->personas();
        if (personas.isEmpty()) {
            auto *empty = new QVBoxLayout;
            empty->setSpacing(0);
            empty->addWidget(app_icon::tile(u"groups"_s, 20, brain_kit::blue, QColor(0xEC, 0xF5, 0xFA), 40, 10, card), 0,
                             Qt::AlignHCenter);
            empty->addSpacing(10);
            QLabel *none = text(u"No personas yet"_s, 14, 700, brain_kit::ink, card);
            none->setAlignment(Qt::AlignHCenter);
            empty->addWidget(none);
            empty->addSpacing(4);
            QLabel *hint = text(u"Add roles Rivevad should speak to in this ICP"_s, 12, 400, brain_kit::slate, card);
            hint->setAlignment(Qt::AlignHCenter);
            empty->addWidget(hint);
            slot->addLayout(empty);
        }
        // The captured `i` holds for this build of the rows only. After row 0 of three is removed,
        // the former row 1 becomes 0, and the rebuild gives its buttons the new number. Changes to
        // the list must therefore lead to a rebuild.
        for (int i = 0; i < personas.size(); ++i) {
            auto *row = new QHBoxLayout;
            row->addWidget(text(personas[i].name.isEmpty() ? u"Untitled persona"_s : personas[i].name, 14, 700, brain_kit::ink, card), 1);
            auto *edit = new QToolButton(card);
            edit->setIcon(dtGlyphIcon(DtGlyph::Edit, brain_kit::slate, 15));
            edit->setAutoRaise(true);
            connect(edit, &QToolButton::clicked, this, [this, i] { showPersonaDialog(i); });
            row->addWidget(edit);
            auto *bin = new QToolButton(card);
            bin->setIcon(dtGlyphIcon(DtGlyph::Delete, brain_kit::slate, 15));
            bin->setAutoRaise(true);
            connect(bin, &QToolButton::clicked, this, [this, i] { m_ctrl->removePersona(i); });
            row->addWidget(bin);
            slot->addLayout(row);
            if (!personas[i].roles.isEmpty()) {
                auto *rolesBox = new QWidget(card);
                rolesBox->setObjectName(u"icpRolePills"_s);
                auto *roles = new FlowLayout(rolesBox, 6, 6);
                for (const QString &role : personas[i].roles) {
                    const QColor color = brain_kit::roleColor(role);
                    QLabel *word = text(role, 12, 600, color, card);
                    word->setWordWrap(false);
                    QWidget *pill = icon_text::row(u"dot"_s, 14, color, word, 2, rolesBox);
                    pill->setObjectName(u"icpRolePill"_s);
                    pill->setContentsMargins(5, 4, 9, 4);
                    // The pill is filled with its own text colour at an alpha of 26 out of 255,
                    // about a tenth. A role colour of 33, 150, 243 gives rgba(33,150,243,26).
                    pill->setStyleSheet(u"#icpRolePill{background:rgba(%1,%2,%3,26);border-radius:10px;}"_s
                                            .arg(QString::number(color.red()), QString::number(color.green()),
                                                 QString::number(color.blue())));
                    roles->addWidget(pill);
                }
                slot->addWidget(rolesBox);
            }
        }
        slot->addWidget(icpDetailAddButton(u"Add persona"_s, [this] { showPersonaDialog(-1); }, card));
    };
    // Queued because removePersona is called from a bin button in one of these rows; rebuilding at
    // once would clear that row while its button is still handling the click.
    m_ctrl->personas.watch(card, [card, rebuild] { QMetaObject::invokeMethod(card, rebuild, Qt::QueuedConnection); });
    rebuild();
    return card;
}

// Opens the dialog with the controller's current values. The two tag lists are edited in a draft,
// while amounts and tick boxes stay in their widgets until the save button reads them. The
// controller hears nothing before that.
void IcpDetailScreenDesktop::showFirmographicDialog()
{
    auto *frame = new BrainDialogShell(u"brainFirmographicDialog"_s, u"Firmographic requirements"_s,
                                       u"Narrow Rivevad's search to companies that match this ICP."_s, QSize(560, 640));
    // The dialog's own copies; the page changes only on "Save requirements".
    struct Draft {
        QStringList industries, hq;
    };
    // Draft is filled by position, industries before hq. The tag callbacks and the save handler
    // share its ownership, so it lives as long as the last of them.
    auto draft = std::make_shared<Draft>(Draft{m_ctrl->industries(), m_ctrl->hq()});
    QWidget *box = frame->formParent();
    QVBoxLayout *form = frame->form();
    auto note = [form, box] {
        form->addSpacing(4);
        QLabel *line = text(u"Leave empty if not restricted"_s, 12, 400, brain_kit::slate, box);
        line->setObjectName(u"firmographicNote"_s);
        form->addWidget(line);
    };
    // One chip per entry, so a name holding a comma stays one entry.
    auto tags = [form, box, draft](const QString &label, QStringList Draft::*list, const QString &name) {
        form->addWidget(brainFieldLabel(label, box));
        // The callbacks are created before the input they refresh, so they share this holder,
        // which is filled once the input exists. The member pointer `list` picks the draft list,
        // which lets one lambda serve both industries and headquarters.
        auto shown = std::make_shared<QPointer<BrainTagInput>>();
        // Rebuilt on the next turn: the chip that asked is still in its click.
        auto rebuild = [draft, list, shown] {
            // Checked here and again when the queued call runs, as the dialog may close in
            // between. The list is read at that later moment, so two quick edits both show the
            // latest state.
            if (*shown)
                QMetaObject::invokeMethod(
                    *shown, [draft, list, shown] { if (*shown) (*shown)->setValues((*draft).*list); }, Qt::QueuedConnection);
        };
        auto *input = new BrainTagInput(
            (*draft).*list,
            [draft, list, rebuild](const QString &value) {
                ((*draft).*list).append(value);
                rebuild();
            },
            [draft, list, rebuild](const QString &value) {
                ((*draft).*list).removeOne(value);
                // Of several equal entries, removeOne takes out just the first, so one click on a
                // chip removes one entry.
                rebuild();
            },
            QColor(0xEC, 0xF5, 0xFA), brain_kit::blue, u"Type and press Enter…"_s, box);
        input->setObjectName(name);
        *shown = input;
        form->addWidget(input);
    };
    // A range: its title and hint, the two amounts with "to" between them,
    // and the "Unlimited" box.
    auto range = [form, box](const QString &title, const QString &hint, const QString &prefix, const QString &name,
                             const QString &min, const QString &max, bool unlimited) {
        auto *head = new QHBoxLayout;
        head->setSpacing(6);
        head->addWidget(text(title, 13, 600, brain_kit::ink, box));
        head->addWidget(text(hint, 12, 400, brain_kit::slate, box), 1);
        form->addLayout(head);
        form->addSpacing(6);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        QLineEdit *from = brainAmountField(min, prefix, box);
        from->setObjectName(name + u"Min"_s);
        QLineEdit *to = brainAmountField(max, prefix, box);
        to->setObjectName(name + u"Max"_s);
        row->addWidget(from, 1);
        row->addSpacing(10);
        row->addWidget(text(u"to"_s, 13, 400, brain_kit::slate, box));
        row->addSpacing(10);
        row->addWidget(to, 1);
        form->addLayout(row);
        form->addSpacing(8);
        auto *check = new BrainTickBox(u"Unlimited"_s, box);
        check->setObjectName(name + u"Unlimited"_s);
        check->setChecked(unlimited);
        check->setCursor(Qt::PointingHandCursor);
        check->setStyleSheet(u"QCheckBox{font-size:13px;color:#1B1B1B;spacing:8px;}"
                             u"QCheckBox::indicator{width:18px;height:18px;border-radius:4px;border:1px solid #CBD5E1;background:white;}"
                             u"QCheckBox::indicator:checked{background:#2196F3;border-color:#2196F3;}"_s);
        form->addWidget(check, 0, Qt::AlignLeft);
        return std::tuple{from, to, check};
    };

    tags(u"Industry"_s, &Draft::industries, u"firmographicIndustries"_s);
    note();
    form->addSpacing(16);
    // These start texts are kept as well as shown: on save, a field that still holds its start
    // text counts as untouched.
    const QString revMinText = icpDetailAmountText(m_ctrl->revenueMin());
    const QString revMaxText = icpDetailAmountText(m_ctrl->revenueMax());
    const QString empMinText = m_ctrl->employeesMin() ? QString::number(m_ctrl->employeesMin()) : QString();
    const QString empMaxText = m_ctrl->employeesMax() ? QString::number(m_ctrl->employeesMax()) : QString();
    auto [revMin, revMax, revUnlimited] = range(u"Revenue"_s, u"($0 – ∞)"_s, u"$"_s, u"firmographicRevenue"_s,
                                                revMinText, revMaxText, m_ctrl->revenueUnlimited());
    form->addSpacing(16);
    auto [empMin, empMax, empUnlimited] = range(u"Employees"_s, u"(0 – ∞)"_s, QString(), u"firmographicEmployees"_s,
                                                empMinText, empMaxText, m_ctrl->employeesUnlimited());
    form->addSpacing(16);
    tags(u"Headquarters"_s, &Draft::hq, u"firmographicHq"_s);
    note();

    // An amount left as it was shown goes back as it is stored.
    struct Stored {
        double revMin, revMax;
        qint64 empMin, empMax;
    };
    // Keeps the exact values behind the start texts, since a formatted amount need not parse back
    // to the same number.
    const Stored stored{m_ctrl->revenueMin(), m_ctrl->revenueMax(), m_ctrl->employeesMin(), m_ctrl->employeesMax()};
    QPointer<IcpDetailScreenDesktop> self(this);
    // The fields belong to the dialog and the controller to the page, and either may go first. The
    // handler below does nothing if one of them is missing.
    QPointer<QLineEdit> rMin(revMin), rMax(revMax), eMin(empMin), eMax(empMax);
    QPointer<QCheckBox> rUnl(revUnlimited), eUnl(empUnlimited);
    auto *save = new BrainPrimaryButton(u"Save requirements"_s, [=] {
        if (!self || !rMin || !rMax || !eMin || !eMax || !rUnl || !eUnl)
            return;
        auto integer = [](const QLineEdit *field, const QString &shown, qint64 was) -> qint64 {
            // Untouched text returns the stored count. Otherwise the trimmed text is parsed as a
            // whole number: " 75 " gives 75, while an empty field, "abc" or "1.5" fails and gives
            // 0, meaning no limit.
            if (field->text() == shown)
                return was;
            bool ok = false;
            const qint64 v = field->text().trimmed().toLongLong(&ok);
            return ok ? v : 0;
        };
        auto number = [](const QLineEdit *field, const QString &shown, double was) {
            // The same rule for revenue, but with decimals: "1.5" gives 1.5, and text that does
            // not parse gives 0.
            if (field->text() == shown)
                return was;
            bool ok = false;
            const double v = field->text().trimmed().toDouble(&ok);
            return ok ? v : 0.0;
        };
        // Filled by position, with hq before industries, the reverse of Draft. Both are string
        // lists, so the compiler would accept them swapped. The amounts follow as revenue minimum
        // and maximum, employee minimum and maximum, then the two unlimited flags.
        self->m_ctrl->applyFirmographic({draft->hq, draft->industries, number(rMin, revMinText, stored.revMin),
                                         number(rMax, revMaxText, stored.revMax), integer(eMin, empMinText, stored.empMin),
                                         integer(eMax, empMaxText, stored.empMax), rUnl->isChecked(), eUnl->isChecked()});
        frame->closeDialog();
    }, frame);
    save->setObjectName(u"firmographicSave"_s);
    frame->addConfirm(save);
    // The frame is created without a parent, so until the host takes it nobody else would free it.
    // Without a host it is deleted here, along with the fields and the save button inside it.
    if (auto *host = platform::OverlayHost::of(this))
        host->showDialog(frame);
    else
        delete frame;
}

void IcpDetailScreenDesktop::showPersonaDialog(int index)
{
    // An index outside the list counts as adding, not only -1: with three personas, 0 to 2 edit
    // and 3 opens an empty dialog.
    const bool editing = index >= 0 && index < m_ctrl->personas.size();
    const IcpPersona existing = editing ? m_ctrl->personas.at(index) : IcpPersona();
    auto *frame = new BrainDialogShell(u"brainPersonaDialog"_s, editing ? u"Edit Persona"_s : u"Add New Persona"_s,
                                       u"Define a specific role or title to target within your ICP."_s, QSize(560, 680));
    // The dialog's own copies; the page changes only on the confirm button.
    struct Draft {
        platform::RxString name, description, titles, valueProp;
        QStringList roles;
    };
    // The text fields and the handlers refer to this one object, so it needs a fixed address that
    // outlasts this function. It lives on the heap and is freed when the frame is destroyed,
    // whether the dialog was confirmed, dismissed or never shown.
    auto *draft = new Draft;
    draft->name.set(existing.name);
    draft->description.set(existing.description);
    draft->titles.set(existing.titles);
    draft->valueProp.set(existing.valueProp);
    draft->roles = existing.roles;
    QWidget *box = frame->formParent();
    connect(frame, &QObject::destroyed, [draft] { delete draft; });
    QVBoxLayout *form = frame->form();
    // Adds a label and a text field bound to one string of the draft. `value` is taken by
    // reference and edited in place, so the save handler reads the draft and needs no pointers to
    // the fields.
    auto field = [form, box](const QString &label, platform::RxString &value, const QString &hint, int minLines,
                             std::optional<int> maxLines, const QString &name) {
        form->addWidget(brainFieldLabel(label, box));
        auto *edit = new BrainTextField(value, hint, minLines, maxLines, box);
        edit->setObjectName(name);
        form->addWidget(edit);
        return edit;
    };
    auto help = [form, box](const QString &line) {
        form->addSpacing(6);
        QLabel *note = text(line, 12, 400, brain_kit::slate, box);
        note->setObjectName(u"personaHelp"_s);
        form->addWidget(note);
    };
    field(u"Name"_s, draft->name, u"e.g. VP of Sales"_s, 1, std::nullopt, u"personaName"_s);
    form->addSpacing(14);
    field(u"Description"_s, draft->description, u"The most senior Sales executives at the company"_s, 2, 5,
          u"personaDescription"_s);
    help(u"How should Rivevad find this persona? Either provide job titles that match this persona, or describe it in plain English."_s);
    form->addSpacing(14);
    field(u"Job titles"_s, draft->titles, u"VP Sales, Head of Sales, Chief Revenue Officer"_s, 1, std::nullopt,
          u"personaTitles"_s);
    form->addSpacing(14);
    form->addWidget(brainFieldLabel(u"Roles"_s, box));
    auto *rolesBox = new QWidget(box);
    auto *roles = new FlowLayout(rolesBox, 8, 8);
    roles->setContentsMargins(0, 0, 0, 0);
    // These are the roles that can be toggled. A stored role outside this set gets no chip, but it
    // stays in draft->roles and is saved again unchanged.
    for (const QString &role : {u"Technical Buyer"_s, u"Blocker"_s, u"Decision Maker"_s, u"Budget Controller"_s,
                                u"Champion"_s, u"Influencer"_s}) {
        // The comparison with the stored roles is case-sensitive, so "champion" would not select
        // the "Champion" chip. The colour is looked up by the lower-case name.
        auto *chip = new BrainChoiceChip(role, draft->roles.contains(role), {}, brain_kit::roleColor(role.toLower()),
                                         rolesBox);
        chip->setObjectName(u"personaRole"_s);
        // The chip takes its selected state from the draft after the change, so the two cannot
        // drift apart. Roles are appended in click order, and the pills on the card follow that
        // order: Influencer and then Blocker stays that way round.
        connect(chip, &QPushButton::clicked, chip, [draft, chip, role] {
            if (draft->roles.contains(role))
                draft->roles.removeAll(role);
            else
                draft->roles.append(role);
            chip->setSelected(draft->roles.contains(role));
        });
        roles->addWidget(chip);
    }
    form->addWidget(rolesBox);
    help(u"Select the roles this persona plays in the buying process"_s);
    form->addSpacing(14);
    field(u"Value Proposition"_s, draft->valueProp, u"We help sales leaders increase their team's productivity…"_s, 2, 5,
          u"personaValue"_s);

    QPointer<IcpDetailScreenDesktop> self(this);
    auto *save = new BrainPrimaryButton(editing ? u"Save persona"_s : u"Create persona"_s, [=] {
        const QString trimmed = draft->name().trimmed();
        // This check is what stops a persona without a name: a name of spaces trims to nothing and
        // the dialog stays open. The button's enabled look is just a hint for the user.
        if (trimmed.isEmpty() || !self)
            return;
        IcpPersona persona;
        // An edited persona keeps its id, so it remains the same entry. A new one, or an old one
        // stored without an id, gets "p-" followed by the current time in milliseconds, such as
        // p-1700000000000.
        persona.id = editing && !existing.id.isEmpty() ? existing.id
                                                       : u"p-"_s + QString::number(QDateTime::currentMSecsSinceEpoch());
        persona.name = trimmed;
        persona.titles = draft->titles().trimmed();
        persona.valueProp = draft->valueProp().trimmed();
        persona.description = draft->description().trimmed();
        persona.roles = draft->roles;
        if (editing)
            self->m_ctrl->updatePersona(index, persona);
        else
            self->m_ctrl->addPersona(persona);
        frame->closeDialog();
    }, frame);
    save->setObjectName(u"personaSave"_s);
    // Sets the first look from the stored name: greyed for a new persona, active for an edited one
    // that has a name. The watch below then follows the typing by the same trimmed test the
    // handler uses.
    save->setEnabledLook(!existing.name.trimmed().isEmpty());
    draft->name.watch(save, [save](const QString &t) { save->setEnabledLook(!t.trimmed().isEmpty()); });
    frame->addConfirm(save);
    platform::DialogOptions options;
    options.margin = 36;
    // As with the firmographic dialog, a frame that no host takes is deleted here. That also frees
    // the draft through the destroyed connection above.
    if (auto *host = platform::OverlayHost::of(this))
        host->showDialog(frame, options);
    else
        delete frame;
}
