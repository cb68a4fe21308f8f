/*
 * Builds the pages of the desktop brain screen and the dialogs they open. The fields of a tab are
 * bound straight to the observable values of the shared BrainController, and its lists redraw from
 * watches on that controller, so a tab holds little state of its own. A builder usually registers
 * a watch and then runs the same update once by hand to draw the first state. Many click handlers
 * keep the controller in a QPointer and start its coroutines without waiting; code that goes on
 * after a co_await checks again what may have died meanwhile. Dialogs are built without a parent
 * and handed to brainShowDialog, and ICP drafts from AI, questionnaire or template end in
 * openBrainIcpDetail.
 */
#include "app/brain/desktop/brain_tabs_desktop.h"

#include "app/brain/brain_controller.h"
#include "app/brain/brain_template.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/brain/mobile/lead_plan_mobile.h"
#include "app/brain/mobile/onboard_chat_screen.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/brain_screen_desktop.h"
#include "app/brain/onboard_chat_controller.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"

#include <QGridLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using brain_kit::text;

namespace {

// Gives the tabs one common frame. The spacing is 0 because most gaps are set by hand with
// addSpacing; the conversation and lead plan tabs raise it to 16 afterwards, since their cards are
// evenly spaced.
QVBoxLayout *brainTabColumn(QWidget *tab)
{
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(24, 22, 24, 24);
    column->setSpacing(0);
    return column;
}

// The parent is also the context of the connection, so the callback goes when the parent goes.
// QColor::name() yields the #rrggbb form, which drops an alpha value: a translucent colour passed
// here is drawn opaque.
QToolButton *brainIconButton(const QString &glyph, const QColor &color, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(glyph);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QToolButton{border:none;background:transparent;color:%1;font-size:16px;}"_s.arg(color.name()));
    QObject::connect(button, &QToolButton::clicked, parent, [onTap] { onTap(); });
    return button;
}

// The look is set on the button itself, so a caller can replace it with a style sheet of its own,
// as the stage card does for its preview button. The callback is copied into the connection.
QPushButton *brainOutlinedButton(const QString &label, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QPushButton{background:#F5F5F5;border:1px solid #E2E8F0;border-radius:6px;padding:0 14px;"
                          u"color:#677489;font-size:13px;font-weight:500;}"_s);
    QObject::connect(button, &QPushButton::clicked, parent, [onTap] { onTap(); });
    return button;
}

// A button that shows a spinner while `busy` is set.
QWidget *brainBusyButton(const QString &label, platform::Rx<bool> &busy, std::function<void()> onTap, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton *button = brainOutlinedButton(label, std::move(onTap), box);
    auto *spinner = new LoadingSpinner(box);
    spinner->setColor(brain_kit::blue);
    spinner->setFixedSize(20, 20);
    row->addWidget(button);
    row->addWidget(spinner);
    // Button and spinner share one row and swap visibility, so the button can't be pressed while
    // the flag is set. The box is the owner given to the watch, because both captured widgets are
    // its children and live as long as it does.
    busy.watch(box, [button, spinner](bool running) {
        button->setVisible(!running);
        spinner->setVisible(running);
    });
    // The starting state is set by hand, since the flag may already be true when the tab is built
    // during a run.
    button->setVisible(!busy());
    spinner->setVisible(busy());
    return box;
}

// ---- ICP tab ----

// Runs an action when its widget is clicked.
class BrainClickFilter : public QObject
{
public:
    BrainClickFilter(std::function<void()> onClick, QObject *parent) : QObject(parent), m_onClick(std::move(onClick)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Reacts to the release, not the press, so the action runs when the click is finished.
        if (event->type() == QEvent::MouseButtonRelease)
            m_onClick();
        // Returning false passes the event on, so the watched widget still handles the mouse as
        // usual.
        return false;
    }

private:
    std::function<void()> m_onClick;
};

// Collects the names a card can show. A persona with an empty label is left out, so the result can
// be shorter than icp.personas, and the card counts this list.
QStringList brainPersonaLabels(const UserIcpModel &icp)
{
    QStringList labels;
    for (const IcpPersona &persona : icp.personas)
        if (!persona.displayLabel().isEmpty())
            labels.append(persona.displayLabel());
    return labels;
}

// The pill's rules are appended to the style sheet that text() has set; assigning a new sheet
// instead would lose the font size, weight and colour given there. Wrapping is off so the label
// keeps to one line.
QWidget *brainIcpPill(const QString &label, const QString &background, const QString &color, QWidget *parent)
{
    QLabel *pill = text(label, 11, 600, QColor(color), parent);
    pill->setWordWrap(false);
    pill->setStyleSheet(pill->styleSheet() + u"background:%1;border-radius:9px;padding:2px 8px;"_s.arg(background));
    return pill;
}

// Builds one profile card for either view. The list form puts the employee range in the header and
// cuts the description at 20 pixels; the grid form shows the wider stat label on a line of its
// own, allows 40 pixels and has a fixed height. The card is a snapshot of `icp`: nothing in it
// watches the model, so a change shows when BrainIcpGrid rebuilds.
QWidget *brainIcpCard(BrainController &brain, const UserIcpModel &icp, bool isList, QWidget *parent)
{
    auto *card = new QFrame(parent);
    // The style rule selects by this name, which keeps the border and radius on the card itself;
    // without the selector, the child labels would take the border too.
    card->setObjectName(u"icpCard"_s);
    card->setProperty("icpId", icp.id);
    card->setStyleSheet(icp.isDefault ? u"#icpCard{background:white;border:1.5px solid #F59E0B;border-radius:12px;}"_s
                                      : u"#icpCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    auto *tile = new QLabel(u"▦"_s, card);
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(u"background:#ECF5FA;border-radius:10px;color:#2196F3;font-size:16px;"_s);
    header->addWidget(tile);
    QLabel *name = text(icp.name.isEmpty() ? u"Untitled ICP"_s : icp.name, 15, 700, brain_kit::ink, card);
    name->setWordWrap(false);
    name->setObjectName(u"icpCardName"_s);
    header->addWidget(name, 1);
    if (isList)
        header->addWidget(brainIcpPill(icp.firmographic.employeesLabel(), u"#F5F5F5"_s, u"#585858"_s, card));
    // `icp` is a reference that may be gone by the time of a click, so the handlers take copies of
    // what they need.
    const qint64 id = icp.id;
    const bool isDefault = icp.isDefault;
    // The controller may be destroyed before the card, so the handlers hold it through a QPointer
    // and test it before use.
    QPointer<BrainController> ctrl(&brain);
    QToolButton *star = brainIconButton(isDefault ? u"★"_s : u"☆"_s, isDefault ? QColor(0xF5, 0x9E, 0x0B) : brain_kit::slate,
                                        [ctrl, id, isDefault] {
                                            // Sends the opposite of the state the card was built
                                            // with: a filled star asks to clear the default, an
                                            // empty one to set it. The task handle is dropped on
                                            // purpose, since a QCoro task starts at once and runs
                                            // on without it.
                                            if (ctrl)
                                                [[maybe_unused]] auto t = ctrl->setDefaultUserIcp(id, !isDefault);
                                        },
                                        card);
    star->setObjectName(u"icpCardStar"_s);
    header->addWidget(star);
    auto *more = new QToolButton(card);
    more->setText(u"⋮"_s);
    more->setObjectName(u"icpCardMenu"_s);
    more->setStyleSheet(u"QToolButton{border:none;color:#677489;font-size:16px;}QToolButton::menu-indicator{image:none;}"_s);
    auto *menu = new QMenu(more);
    menu->addAction(u"Edit"_s, card, [icp] { openBrainIcpDetail(icp, icp.name); });
    // Asks first and deletes after a yes. The answer comes later, when the card may have been
    // rebuilt, so the action works on copies and on guarded pointers.
    menu->addAction(u"Delete"_s, card, [ctrl, icp, card] {
        // The window is the context of the question, not the card, because the window outlasts a
        // rebuild of the grid.
        QPointer<QWidget> context(card->window());
        // The lambda captures nothing and takes its values as parameters for a reason: parameters
        // are copied into the coroutine frame, while captures live in the lambda object, which is
        // gone once this handler returns. Captured values read after the co_await would be
        // dangling.
        auto ask = [](QPointer<BrainController> c, QPointer<QWidget> w, UserIcpModel target) -> QCoro::Task<void> {
            auto asking = dtConfirmDelete(w, {u"Delete ICP"_s, u"Delete \"%1\"? This cannot be undone."_s.arg(target.name)},
                                          DtConfirmLook::TextButtons, u"brainDeleteIcp"_s);
            const bool yes = co_await asking;
            // The controller is tested after the wait, as it can have been destroyed while the
            // question was open.
            if (yes && c)
                [[maybe_unused]] auto done = c->deleteUserIcp(target.id);
        };
        [[maybe_unused]] auto t = ask(ctrl, context, icp);
    });
    more->setMenu(menu);
    more->setPopupMode(QToolButton::InstantPopup);
    header->addWidget(more);
    column->addLayout(header);
    if (!icp.firmographic.industries.isEmpty()) {
        auto *tags = new QWidget(card);
        auto *flow = new FlowLayout(tags, 6, 6);
        // At most the first four industries become tags: a profile with seven shows four and gives
        // no sign of the other three, which keeps the card's height in bounds.
        for (const QString &industry : icp.firmographic.industries.mid(0, 4))
            flow->addWidget(brainIcpPill(industry, u"#F3E8FF"_s, u"#800080"_s, tags));
        column->addWidget(tags);
    }
    if (!isList)
        column->addWidget(brainIcpPill(icp.firmographic.statLabel(), u"#F5F5F5"_s, u"#585858"_s, card), 0, Qt::AlignLeft);
    QLabel *description = text(icp.description.isEmpty() ? u"No description yet"_s : icp.description, 13, 400,
                               icp.description.isEmpty() ? brain_kit::hint : QColor(0x58, 0x58, 0x58), card);
    // A longer text is cut at this height and does not push the footer down.
    description->setMaximumHeight(isList ? 20 : 40);
    column->addWidget(description);
    column->addStretch(1);
    auto *rule = new QFrame(card);
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background:#E2E8F0;"_s);
    column->addWidget(rule);
    auto *footer = new QHBoxLayout;
    // The count is of labelled personas, not of icp.personas: three personas of which one has no
    // label give "2 Persons". The singular is used for exactly 1, so an empty list reads "0
    // Persons" in the hint colour, without a tooltip.
    const QStringList labels = brainPersonaLabels(icp);
    QLabel *count = text(labels.size() == 1 ? u"1 Person"_s : u"%1 Persons"_s.arg(labels.size()), 12, 500,
                         labels.isEmpty() ? brain_kit::hint : brain_kit::slate, card);
    count->setObjectName(u"icpCardPersons"_s);
    if (!labels.isEmpty())
        count->setToolTip(labels.join(u", "_s));
    footer->addWidget(count);
    footer->addStretch(1);
    if (icp.isDefault)
        footer->addWidget(brainIcpPill(u"★ Default"_s, u"#FEF9C3"_s, u"#B45309"_s, card));
    column->addLayout(footer);
    // One height for the cards of the grid keeps the rows level, whether a card has tags and a
    // long description or neither. List rows keep their natural height.
    if (!isList)
        card->setFixedHeight(248);
    card->setCursor(Qt::PointingHandCursor);
    // A click on the body of the card opens its page. A left click on the star or the menu button
    // is accepted by that button and doesn't travel up to the card, so those controls don't open
    // the page as well. The card owns the filter, so both go together.
    card->installEventFilter(new BrainClickFilter([icp] { openBrainIcpDetail(icp, icp.name); }, card));
    return card;
}

// Name, description and industries of the ready-made profiles, in the order the template dialog
// shows them. The list is built on the first call and shared afterwards, so the returned reference
// stays valid.
const QList<std::tuple<QString, QString, QStringList>> &brainIcpTemplates()
{
    static const QList<std::tuple<QString, QString, QStringList>> templates{
        {u"B2B SaaS Mid-Market"_s, u"Series B–D SaaS companies, 100–1k employees, US/EU HQ."_s, {u"SaaS"_s, u"B2B"_s}},
        {u"D2C E-commerce"_s, u"Direct-to-consumer brands on Shopify Plus, $10M–$200M GMV."_s,
         {u"E-commerce"_s, u"Consumer Goods"_s}},
        {u"Enterprise Fintech"_s, u"Regulated financial-services firms, 500+ employees."_s, {u"Fintech"_s, u"Banking"_s}},
        {u"Digital Health"_s, u"HIPAA-regulated healthcare platforms, 50–2k employees."_s, {u"Health & Wellness"_s}},
        {u"Manufacturing & Supply Chain"_s, u"Mid-market & enterprise manufacturers with ERP modernization needs."_s,
         {u"Manufacturing"_s}},
        {u"Staff Augmentation"_s, u"Tech companies hiring engineering teams on flexible terms."_s, {u"SaaS"_s, u"AI / ML"_s}},
    };
    return templates;
}

// A dialog frame with a title, a subtitle and the caller's content.
QWidget *brainDialogFrame(const QString &title, const QString &subtitle, QVBoxLayout **body, int width)
{
    // The frame starts without a parent. The caller fills `*body` and then has to pass the frame
    // to brainShowDialog, which settles who owns it.
    auto *frame = new QFrame;
    frame->setObjectName(u"brainDialog"_s);
    frame->setStyleSheet(u"#brainDialog{background:white;border-radius:14px;}"_s);
    frame->setFixedWidth(width);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(4);
    auto *head = new QHBoxLayout;
    head->addWidget(text(title, 16, 600, brain_kit::ink, frame), 1);
    // The close icon finds the overlay host from the frame at click time, because the frame has no
    // host yet while it is being built.
    head->addWidget(brainIconButton(u"✕"_s, brain_kit::slate, [frame] {
        if (auto *host = platform::OverlayHost::of(frame))
            host->closeLayerOf(frame);
    }, frame));
    column->addLayout(head);
    if (!subtitle.isEmpty())
        column->addWidget(text(subtitle, 13, 400, brain_kit::slate, frame));
    column->addSpacing(14);
    *body = new QVBoxLayout;
    (*body)->setSpacing(10);
    column->addLayout(*body);
    return frame;
}

// Takes over `content` in both cases: with a host it becomes a dialog layer, and without one it is
// deleted here, as it has no parent to free it. A caller must not touch the widget after this
// call.
void brainShowDialog(QWidget *context, QWidget *content)
{
    if (auto *host = platform::OverlayHost::of(context))
        host->showDialog(content);
    else
        delete content;
}

// Lets the user describe the product, asks the controller for a draft and opens that draft in the
// profile page. The text starts with the selected agent's product description, or empty when no
// agent is selected.
void showBrainAiGenerateDialog(QWidget *context, BrainController &brain)
{
    QVBoxLayout *body = nullptr;
    QWidget *frame = brainDialogFrame(u"Generate ICP with AI"_s,
                                      u"Rivevad drafts an ICP from your product description and onboarding answers. Review before saving."_s,
                                      &body, 560);
    frame->setObjectName(u"brainAiGenerateDialog"_s);
    body->addWidget(brainInfoBox(u"✦"_s, u"What does your company sell, and to whom?"_s,
                                 u"Rivevad will infer firmographics, buying committee, and triggers from this. You can edit anything after."_s,
                                 frame));
    // The text is a copy in its own observable, so editing it here doesn't alter the agent's
    // stored description.
    auto *description = new platform::RxString(brain.selectedAgent() ? brain.selectedAgent()->productDescription : QString());
    // The observable has no parent, so it is freed with the frame. The order is sound because a
    // QWidget deletes its child widgets before QObject's destructor sends destroyed: the text
    // field bound to the string is gone before the string is.
    QObject::connect(frame, &QObject::destroyed, [description] { delete description; });
    body->addWidget(new BrainTextField(*description,
                                       u"We sell an AI sales agent that helps B2B SaaS teams find and convert qualified leads automatically…"_s,
                                       4, 8, frame));
    QPointer<BrainController> ctrl(&brain);
    QPointer<QWidget> framePtr(frame);
    // Reading `description` without a check is fine here, as the button is a child of the frame
    // and the string lives as long as the frame. Blank text is ignored, so a request isn't sent
    // for spaces alone.
    auto *generate = new BrainPrimaryButton(u"✦ Generate ICP"_s, [ctrl, framePtr, description] {
        const QString typed = description->operator()().trimmed();
        if (typed.isEmpty() || !ctrl)
            return;
        // The coroutine gets its values as parameters, not captures, so that they sit in its frame
        // and outlive this click handler.
        auto run = [](QPointer<BrainController> c, QPointer<QWidget> f, QString text) -> QCoro::Task<void> {
            auto generating = c->generateIcpFromAi(text);
            const std::optional<UserIcpModel> draft = co_await generating;
            // Without a draft the dialog stays open and keeps the typed text, ready for another
            // try.
            if (!draft)
                co_return;
            if (f)
                if (auto *host = platform::OverlayHost::of(f))
                    host->closeLayerOf(f);
            // This stands outside the test of the frame: if the user closed the dialog during the
            // run, the finished draft still opens.
            openBrainIcpDetail(*draft, draft->name);
        };
        [[maybe_unused]] auto t = run(ctrl, framePtr, typed);
    }, frame);
    brain.isGeneratingIcp.watch(generate, [generate](bool busy) {
        generate->setBusy(busy);
        generate->setEnabledLook(!busy);
    });
    body->addWidget(generate, 0, Qt::AlignRight);
    brainShowDialog(context, frame);
}

// Offers the ready-made profiles as cards; picking one closes the dialog and opens the profile
// page on a draft made from it. No controller is needed, since nothing is fetched or stored at
// this point.
void showBrainTemplateDialog(QWidget *context)
{
    QVBoxLayout *body = nullptr;
    QWidget *frame = brainDialogFrame(u"Start from a template"_s, u"Pick a pre-built ICP and edit to fit your business."_s,
                                      &body, 640);
    frame->setObjectName(u"brainTemplateDialog"_s);
    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    int index = 0;
    QPointer<QWidget> framePtr(frame);
    for (const auto &[name, description, industries] : brainIcpTemplates()) {
        auto *card = new QPushButton(frame);
        card->setText(name + u"\n"_s + description);
        card->setMinimumHeight(72);
        card->setStyleSheet(u"QPushButton{text-align:left;background:white;border:1px solid #E2E8F0;border-radius:10px;"
                            u"padding:10px;font-size:13px;color:#1B1B1B;}"_s);
        // Three values come from the template and the rest keep the model's defaults. The handler
        // below captures this draft by value, so it doesn't depend on the loop variables.
        UserIcpModel draft;
        draft.name = name;
        draft.description = description;
        draft.firmographic.industries = industries;
        QObject::connect(card, &QPushButton::clicked, frame, [framePtr, draft] {
            if (framePtr)
                if (auto *host = platform::OverlayHost::of(framePtr))
                    host->closeLayerOf(framePtr);
            openBrainIcpDetail(draft, draft.name);
        });
        // Two cards a row: index 3 lands in row 1, column 1.
        grid->addWidget(card, index / 2, index % 2);
        ++index;
    }
    body->addLayout(grid);
    brainShowDialog(context, frame);
}

// The row "1. Industry › 2. Questions › 3. Generate": crumb k is blue from
// step k - 1 on, grey before.
QWidget *brainStepBreadcrumb(int step, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"questionnaireBreadcrumb"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QStringList crumbs{u"1. Industry"_s, u"2. Questions"_s, u"3. Generate"_s};
    // `step` counts from 0 and k from 1. At step 1 the first two crumbs are blue (1 >= 0 and 1 >=
    // 1) and the third is grey (1 < 2).
    for (int k = 1; k <= crumbs.size(); ++k) {
        if (k > 1)
            layout->addWidget(text(u"›"_s, 13, 400, brain_kit::hint, row));
        QLabel *crumb = text(crumbs[k - 1], 13, 700, step >= k - 1 ? brain_kit::blue : brain_kit::hint, row);
        crumb->setWordWrap(false);
        crumb->setObjectName(u"questionnaireCrumb"_s);
        crumb->setProperty("active", step >= k - 1);
        layout->addWidget(crumb);
    }
    layout->addStretch(1);
    return row;
}

// The questionnaire: the industry, then the backend's questions, then the
// proposal opened in the profile editor.
class BrainQuestionnaireDialog : public QFrame
{
public:
    static inline const QStringList kCommonIndustries{
        u"Education / Universities"_s, u"Healthcare"_s,         u"B2B SaaS"_s,
        u"E-commerce / D2C"_s,         u"Fintech"_s,            u"Manufacturing"_s,
        u"Real Estate"_s,              u"Marketing Agencies"_s, u"Logistics & Supply Chain"_s,
        u"Hospitality & Travel"_s,     u"Legal Services"_s,     u"Non-profit"_s};

    // Builds the fixed frame: title, crumb row, scrolling body and action row. The steps refill
    // the last three through resetStep, so switching steps keeps the same dialog and the answers
    // stored in its members.
    explicit BrainQuestionnaireDialog(BrainController &brain) : m_brain(&brain)
    {
        setObjectName(u"brainQuestionnaireDialog"_s);
        setStyleSheet(u"#brainQuestionnaireDialog{background:white;border-radius:14px;}"_s);
        setFixedWidth(640);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(6);
        auto *head = new QHBoxLayout;
        head->addWidget(text(u"Build ICP from a questionnaire"_s, 16, 600, brain_kit::ink, this), 1);
        QToolButton *closeIcon = brainIconButton(u"✕"_s, brain_kit::slate, [this] { close(); }, this);
        closeIcon->setObjectName(u"questionnaireClose"_s);
        head->addWidget(closeIcon, 0, Qt::AlignTop);
        column->addLayout(head);
        column->addWidget(text(u"Tell us your industry — we'll ask a few tailored questions and infer exactly who you should target."_s,
                               13, 400, brain_kit::slate, this));
        column->addSpacing(8);
        m_crumbSlot = new QVBoxLayout;
        column->addLayout(m_crumbSlot);
        column->addSpacing(8);
        auto *bodyBox = new QWidget;
        m_body = new QVBoxLayout(bodyBox);
        m_body->setContentsMargins(0, 0, 8, 0);
        m_body->setSpacing(10);
        m_scroll = new BrainDialogScroll(bodyBox, 140, this);
        // The dialog is 640 wide with a margin of 24 on both sides, which leaves 592 for the body.
        m_scroll->setWidthHint(640 - 48);
        column->addWidget(m_scroll, 1);
        column->addSpacing(12);
        m_actions = new QHBoxLayout;
        m_actions->setSpacing(8);
        column->addLayout(m_actions);
        // Registered once here and not in showIndustryStep, which runs again on "Back" and would
        // add another watch on each visit. While the questions are shown, the call returns at its
        // step test.
        m_industry.watch(this, [this] { refreshIndustryStep(); });
        showIndustryStep();
    }
    ~BrainQuestionnaireDialog() override = default;

    int step() const { return m_step; }

private:
    void close()
    {
        if (auto *host = platform::OverlayHost::of(this))
            host->closeLayerOf(this);
    }

    // Clears the ground for a step; both steps start with it. The widget pointers are dropped
    // before the layouts are emptied, so a refresh that arrives in between finds null or empty
    // lists and not widgets on their way out.
    void resetStep(int step)
    {
        m_step = step;
        // Typed texts, chosen options and the fetched questions are not touched here, which is why
        // they survive going back and forth.
        m_chips.clear();
        m_optionChips.clear();
        m_continue = nullptr;
        m_generate = nullptr;
        m_answered = nullptr;
        brain_kit::clearLayout(m_body);
        brain_kit::clearLayout(m_actions);
        brain_kit::clearLayout(m_crumbSlot);
        m_crumbSlot->addWidget(brainStepBreadcrumb(step, this));
    }

    // Step 0. The field and the chips both write m_industry, and its watch brings the chips and
    // the button in line, so typing a listed name and clicking its chip end in the same state.
    void showIndustryStep()
    {
        resetStep(0);
        QWidget *box = m_scroll->widget();
        m_body->addWidget(brainInfoBox(u"?"_s, u"What industry or market do you sell into?"_s,
                                       u"The questions adapt to your industry — e.g. universities get asked about institution type & departments, SaaS about tech stack & funding."_s,
                                       box));
        m_body->addWidget(brainFieldLabel(u"Industry"_s, box));
        auto *field = new BrainTextField(m_industry, u"e.g. Education / Universities, Healthcare, Logistics…"_s, 1,
                                         std::nullopt, box);
        field->setObjectName(u"questionnaireIndustry"_s);
        m_body->addWidget(field);
        m_body->addWidget(text(u"Or pick a common one:"_s, 12, 500, brain_kit::slate, box));
        auto *chipsBox = new QWidget(box);
        auto *flow = new FlowLayout(chipsBox, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString &industry : kCommonIndustries) {
            // The chip sets the text and doesn't mark itself; the selection follows from
            // refreshIndustryStep comparing labels with the text.
            auto *chip = new BrainChoiceChip(industry, false, [this, industry] { m_industry.set(industry); }, std::nullopt,
                                             chipsBox);
            chip->setObjectName(u"questionnaireIndustryChip"_s);
            flow->addWidget(chip);
            m_chips.append(chip);
        }
        m_body->addWidget(chipsBox);
        m_body->addStretch(1);

        m_actions->addStretch(1);
        QPushButton *cancel = brainTextButton(u"Cancel"_s, [this] { close(); }, this);
        cancel->setObjectName(u"questionnaireCancel"_s);
        m_actions->addWidget(cancel);
        m_continue = new BrainPrimaryButton(u"Continue  ›"_s, [this] { [[maybe_unused]] auto t = fetchQuestions(); }, this);
        m_continue->setObjectName(u"questionnaireContinue"_s);
        m_actions->addWidget(m_continue);
        // The chips were created unselected and the button in its default look, so an industry
        // kept from an earlier visit has to be applied now.
        refreshIndustryStep();
    }

    // The chips and "Continue" follow the industry text as it is typed.
    void refreshIndustryStep()
    {
        // The text watch lives as long as the dialog, so this can run in the questions step too,
        // where the chips and the button don't exist.
        if (m_step != 0)
            return;
        const QString typed = m_industry().trimmed();
        // Exact match after trimming: " Fintech " selects the Fintech chip, "fintech" selects
        // none.
        for (BrainChoiceChip *chip : std::as_const(m_chips))
            chip->setSelected(chip->label() == typed);
        if (m_continue) {
            m_continue->setEnabledLook(!m_loading && !typed.isEmpty());
            m_continue->setBusy(m_loading);
            m_continue->setLabel(m_loading ? u"Continue"_s : u"Continue  ›"_s);
        }
    }

    // Goes from step 0 to step 1. The conditions are tested here as well as in the button's look,
    // because setEnabledLook is about appearance and a click may still arrive.
    QCoro::Task<void> fetchQuestions()
    {
        const QString industry = m_industry().trimmed();
        if (industry.isEmpty() || m_loading || !m_brain)
            co_return;
        // The dialog can be closed while the request runs; after the wait `this` may be dangling,
        // so no member is read before this pointer has been tested.
        QPointer<BrainQuestionnaireDialog> self(this);
        // Set before the request starts, so a second click during the wait returns at the test
        // above.
        m_loading = true;
        refreshIndustryStep();
        auto fetching = m_brain->fetchIcpQuestionnaire(industry);
        const QList<IcpQuestionnaireQuestion> questions = co_await fetching;
        if (!self)
            co_return;
        m_loading = false;
        refreshIndustryStep();
        // With no questions the dialog stays on the industry step, with the button usable again
        // because m_loading was cleared first.
        if (questions.isEmpty())
            co_return;
        m_questions = questions;
        showQuestions();
    }

    // Decides whether a question counts as answered: a multiselect needs at least one chosen
    // option, a text question something other than blanks. An answer of "   " therefore doesn't
    // count.
    bool counts(const IcpQuestionnaireQuestion &question) const
    {
        return question.isMultiselect() ? !m_chosen.value(question.id).isEmpty()
                                        : !answerText(question.id).trimmed().isEmpty();
    }

    int answeredCount() const
    {
        int n = 0;
        for (const IcpQuestionnaireQuestion &question : m_questions)
            n += counts(question) ? 1 : 0;
        return n;
    }

    // Reads without creating: a question whose field was not built yet gives an empty string and
    // leaves m_texts as it is. That is what allows this method to be const, unlike textAnswer.
    QString answerText(const QString &id) const
    {
        const auto it = m_texts.find(id);
        return it == m_texts.end() ? QString() : it->second->operator()();
    }

    // The answer of a free-text question, kept by id across fetches.
    platform::RxString &textAnswer(const QString &id)
    {
        auto it = m_texts.find(id);
        if (it == m_texts.end()) {
            it = m_texts.emplace(id, std::make_unique<platform::RxString>()).first;
            // Registered when the entry is created, so rebuilding the step or getting the same
            // question id again reuses the string and doesn't stack up watches.
            it->second->watch(this, [this] { refreshQuestionsStep(); });
        }
        return *it->second;
    }

    // Step 1: the industry strip with the count, one block per question, then the back and
    // generate buttons. Answers given earlier under the same question id reappear, since chips
    // read m_chosen and text fields are bound to m_texts.
    void showQuestions()
    {
        resetStep(1);
        QWidget *box = m_scroll->widget();
        auto *strip = new QFrame(box);
        strip->setObjectName(u"questionnaireHeader"_s);
        strip->setStyleSheet(u"#questionnaireHeader{background:#E9F5FC;border-radius:8px;}"_s);
        auto *stripRow = new QHBoxLayout(strip);
        stripRow->setContentsMargins(12, 10, 12, 10);
        stripRow->setSpacing(8);
        QLabel *building = text(u"▦"_s, 14, 400, brain_kit::blue, strip);
        building->setWordWrap(false);
        stripRow->addWidget(building);
        QLabel *industry = text(m_industry().trimmed(), 13, 700, brain_kit::ink, strip);
        stripRow->addWidget(industry, 1);
        m_answered = text(QString(), 12, 600, brain_kit::slate, strip);
        m_answered->setObjectName(u"questionnaireAnswered"_s);
        m_answered->setWordWrap(false);
        stripRow->addWidget(m_answered);
        m_body->addWidget(strip);
        for (int i = 0; i < m_questions.size(); ++i) {
            // A copy, as the pieces below use it while widgets and map entries are being created.
            const IcpQuestionnaireQuestion question = m_questions[i];
            m_body->addSpacing(4);
            m_body->addWidget(text(u"%1. %2"_s.arg(i + 1).arg(question.question), 13, 700, brain_kit::ink, box));
            if (!question.hint.isEmpty())
                m_body->addWidget(text(question.hint, 12, 400, brain_kit::slate, box));
            if (question.isMultiselect()) {
                auto *chipsBox = new QWidget(box);
                auto *flow = new FlowLayout(chipsBox, 8, 8);
                flow->setContentsMargins(0, 0, 0, 0);
                for (const QString &option : question.options) {
                    // The id travels with the option, so the same option text under two questions
                    // toggles separately.
                    auto *chip = new BrainChoiceChip(option, m_chosen.value(question.id).contains(option),
                                                     [this, id = question.id, option] { toggleOption(id, option); },
                                                     std::nullopt, chipsBox);
                    chip->setObjectName(u"questionnaireOption"_s);
                    chip->setProperty("questionId", question.id);
                    flow->addWidget(chip);
                    m_optionChips.append(chip);
                }
                m_body->addWidget(chipsBox);
            } else {
                auto *answer = new BrainTextField(textAnswer(question.id), u"Your answer…"_s, 2, 4, box);
                answer->setObjectName(u"questionnaireAnswer"_s);
                m_body->addWidget(answer);
            }
        }
        m_body->addStretch(1);

        // Going back empties the action row, and this button is in it. The queued call lets the
        // click handler return before the button is removed.
        QPushButton *back = brainOutlinedButton(u"‹  Back"_s, [this] {
            QMetaObject::invokeMethod(this, [this] { showIndustryStep(); }, Qt::QueuedConnection);
        }, this);
        back->setObjectName(u"questionnaireBack"_s);
        m_actions->addWidget(back);
        m_actions->addStretch(1);
        m_generate = new BrainPrimaryButton(u"✦  Generate ICP"_s, [this] { [[maybe_unused]] auto t = generateIcp(); }, this);
        m_generate->setObjectName(u"questionnaireGenerate"_s);
        // The button owns this watch, not the dialog: the step can be built several times, and in
        // this way the watch belongs to the button made in the same pass.
        m_brain->isGeneratingIcp.watch(m_generate, [this] { refreshQuestionsStep(); });
        m_actions->addWidget(m_generate);
        refreshQuestionsStep();
        // The scroll area is reused between steps, so its old position would open the questions
        // somewhere in the middle.
        m_scroll->verticalScrollBar()->setValue(0);
    }

    // Adds the option when it is missing and removes it when it is there. Options are kept in the
    // order they were chosen, and unselecting the last one leaves an empty list, which counts()
    // treats as unanswered.
    void toggleOption(const QString &id, const QString &option)
    {
        QStringList list = m_chosen.value(id);
        if (list.contains(option))
            list.removeAll(option);
        else
            list.append(option);
        m_chosen.insert(id, list);
        // Chips are found by question id first and label second, so an equal label under another
        // question keeps its state. Chips are updated in place, without rebuilding the step, which
        // would lose the scroll position.
        for (BrainChoiceChip *chip : std::as_const(m_optionChips))
            if (chip->property("questionId").toString() == id)
                chip->setSelected(list.contains(chip->label()));
        refreshQuestionsStep();
    }

    // The header's count and "Generate ICP" follow every answer.
    void refreshQuestionsStep()
    {
        // Called from answer watches and from the busy flag, which can fire while step 0 is shown;
        // there m_answered and m_generate are null.
        if (m_step != 1 || !m_answered || !m_generate || !m_brain)
            return;
        const int answered = answeredCount();
        // With two of five questions answered this reads "2/5 answered". One answer is enough to
        // enable the button, so the questions are optional one by one.
        m_answered->setText(u"%1/%2 answered"_s.arg(answered).arg(m_questions.size()));
        const bool busy = m_brain->isGeneratingIcp();
        m_generate->setBusy(busy);
        m_generate->setLabel(busy ? u"Generate ICP"_s : u"✦  Generate ICP"_s);
        m_generate->setEnabledLook(answered >= 1 && !busy);
    }

    // Turns the answers into a draft. It needs at least one counted answer, tested here too,
    // because the disabled look of the button is not the guard.
    QCoro::Task<void> generateIcp()
    {
        if (!m_brain || answeredCount() == 0)
            co_return;
        // Collected in full before the wait, so the request doesn't depend on the dialog staying
        // open. Unanswered questions are passed along as well, with an empty text or list.
        QJsonArray answers;
        for (const IcpQuestionnaireQuestion &question : m_questions)
            answers.append(BrainController::questionnaireAnswer(question, answerText(question.id), m_chosen.value(question.id)));
        // Guards the one use of the dialog after the wait. No draft leaves the dialog open with
        // its answers; with a draft, the profile page opens even if the dialog was closed in the
        // meantime.
        QPointer<BrainQuestionnaireDialog> self(this);
        auto generating = m_brain->generateIcpFromQuestionnaire(m_industry().trimmed(), answers);
        const std::optional<UserIcpModel> draft = co_await generating;
        if (!draft)
            co_return;
        if (self)
            self->close();
        openBrainIcpDetail(*draft, draft->name);
    }

    // Guarded, since the controller is not owned here and the dialog's coroutines and watches may
    // run after it is gone.
    QPointer<BrainController> m_brain;
    int m_step = 0;
    // True between the start of fetchQuestions and its answer. It blocks a second request and
    // drives the busy look of "Continue".
    bool m_loading = false;
    platform::RxString m_industry;
    QList<IcpQuestionnaireQuestion> m_questions;
    // Chosen options by question id. Kept apart from the chips, which are destroyed with the step.
    QMap<QString, QStringList> m_chosen;
    // std::map accepts values that can't be copied, and the unique_ptr keeps each string at one
    // address while further entries are added. Text fields are built on references to these
    // strings, so entries must not be removed while the step is shown.
    std::map<QString, std::unique_ptr<platform::RxString>> m_texts;
    QVBoxLayout *m_crumbSlot = nullptr;
    QVBoxLayout *m_body = nullptr;
    QHBoxLayout *m_actions = nullptr;
    BrainDialogScroll *m_scroll = nullptr;
    QList<BrainChoiceChip *> m_chips;
    QList<BrainChoiceChip *> m_optionChips;
    // This and the next two pointers belong to the step on screen and are null in the other one;
    // refresh code tests them before use.
    BrainPrimaryButton *m_continue = nullptr;
    BrainPrimaryButton *m_generate = nullptr;
    QLabel *m_answered = nullptr;
};

} // namespace

// Outside the unnamed namespace, so other code can open the questionnaire without seeing the
// dialog class.
void showBrainQuestionnaireDialog(QWidget *context, BrainController &brain)
{
    brainShowDialog(context, new BrainQuestionnaireDialog(brain));
}

namespace {

// The button opens a menu with four ways to a new profile. All of them lead to openBrainIcpDetail:
// the blank one at once with a default model, the other three through a dialog that fills the
// model first.
QWidget *brainCreateIcpButton(BrainController &brain, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(u"brainCreateIcp"_s);
    button->setText(u"+  Create ICP  ▾"_s);
    button->setStyleSheet(u"QToolButton{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #2196F3,stop:1 #2563EB);"
                          u"color:white;border-radius:8px;padding:8px 14px;font-size:13px;font-weight:600;}"
                          u"QToolButton::menu-indicator{image:none;}"_s);
    auto *menu = new QMenu(button);
    menu->setMinimumWidth(320);
    QPointer<BrainController> ctrl(&brain);
    menu->addAction(u"Create blank ICP — Start from scratch and fill in details manually."_s, button,
                    [] { openBrainIcpDetail(UserIcpModel(), QString()); });
    menu->addAction(u"Build from a questionnaire — Answer a few industry-specific questions; AI finds your exact ICP."_s, button,
                    [button, ctrl] {
                        if (ctrl)
                            showBrainQuestionnaireDialog(button, *ctrl);
                    });
    menu->addAction(u"Generate with AI — Rivevad drafts an ICP from your onboarding chat."_s, button, [button, ctrl] {
        if (ctrl)
            showBrainAiGenerateDialog(button, *ctrl);
    });
    menu->addAction(u"Start from a template — Pick a pre-built ICP for SaaS, eCom, Fintech & more."_s, button,
                    [button] { showBrainTemplateDialog(button); });
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

// Shows the filtered profiles as a grid or a list. It doesn't watch the controller itself:
// buildBrainIcpTab connects the watches and the view toggle to rebuild(), and the widget adds a
// rebuild of its own when the column count changes.
class BrainIcpGrid : public QWidget
{
public:
    BrainIcpGrid(BrainController &brain, QWidget *parent) : QWidget(parent), m_brain(brain)
    {
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, 0, 0, 0);
    }
    // Grid when true, list when false. Changing it has no effect until rebuild() is called.
    bool grid = true;
    // Empties the column and draws exactly one of three states: the spinner, a note, or the cards.
    void rebuild()
    {
        brain_kit::clearLayout(m_column);
        const QList<UserIcpModel> shown = m_brain.filteredIcps();
        // Looks at the full list and not the filtered one. During a reload the old cards stay, and
        // a search without hits shows its note and not a spinner.
        if (m_brain.isLoadingIcps() && m_brain.userIcps.isEmpty()) {
            auto *spinner = new LoadingSpinner(this);
            spinner->setFixedSize(28, 28);
            m_column->addWidget(spinner, 0, Qt::AlignHCenter);
            return;
        }
        // An empty result has two causes, and the search text tells them apart: with no query
        // there are no profiles to show, with one there is no match.
        if (shown.isEmpty()) {
            QLabel *empty = text(m_brain.icpSearchQuery().isEmpty()
                                     ? u"No ICPs yet. Run the Onboarding chat to generate them, or click Create ICP to add one."_s
                                     : u"No ICPs match your search."_s,
                                 13, 400, brain_kit::ink, this);
            empty->setObjectName(u"brainEmptyIcps"_s);
            empty->setStyleSheet(empty->styleSheet() + u"background:#EAF6FF;border:1px solid #B9E0F6;border-radius:8px;padding:14px 16px;"_s);
            m_column->addWidget(empty);
            return;
        }
        // Before the first layout the widget may not have a useful width, so the count is taken
        // for at least 300 pixels.
        const qreal width = std::max(300, this->width());
        const int columns = grid ? brain_kit::gridColumns(width) : 1;
        auto *cells = new QGridLayout;
        cells->setSpacing(grid ? 16 : 12);
        // Index 4 with three columns goes to row 1, column 1. In list form there is one column, so
        // the row is the index itself.
        for (int i = 0; i < shown.size(); ++i)
            cells->addWidget(brainIcpCard(m_brain, shown[i], !grid, this), i / columns, i % columns);
        m_column->addLayout(cells);
    }

protected:
    // Rebuilding for each pixel of a resize would recreate the cards again and again, so it
    // happens only when the number of columns differs from the last one.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int columns = brain_kit::gridColumns(width());
        if (columns != m_columns) {
            m_columns = columns;
            rebuild();
        }
    }

private:
    BrainController &m_brain;
    QVBoxLayout *m_column;
    // Starts at 0, so the first resize that gives a column or more counts as a change and lays the
    // cards out for the real width.
    int m_columns = 0;
};

// Draws the stop keywords as removable chips. The whole row is filled again on a change, so a chip
// needs to know its keyword and not its position.
QWidget *brainKeywordChips(BrainController &brain, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *flow = new FlowLayout(box, 8, 8);
    auto fill = [box, flow, &brain] {
        // takeAt gives up the layout item, so it is deleted here; the widget inside belongs to the
        // box and is released separately. deleteLater matters because removing a keyword can run
        // this from inside the callback of the chip being removed.
        while (QLayoutItem *item = flow->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        if (brain.stopKeywords.isEmpty()) {
            QLabel *none = text(u"No keywords yet"_s, 13, 400, brain_kit::hint, box);
            none->setStyleSheet(none->styleSheet() + u"background:#F7F7F7;border:1px solid #E2E8F0;border-radius:6px;padding:12px 14px;"_s);
            flow->addWidget(none);
            return;
        }
        QPointer<BrainController> ctrl(&brain);
        for (const QString &keyword : brain.stopKeywords())
            flow->addWidget(new BrainTagChip(keyword, QColor(0xEC, 0xF5, 0xFA), brain_kit::blue, [ctrl, keyword] {
                if (ctrl)
                    ctrl->removeStopKeyword(keyword);
            }, box));
    };
    brain.stopKeywords.watch(box, fill);
    fill();
    return box;
}

} // namespace

// Puts the profile section above the targeting rules. The toolbar changes the search text in the
// controller, and the watches below turn that into a new grid, so search bar and grid aren't wired
// to each other.
QWidget *buildBrainIcpTab(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    tab->setObjectName(u"brainIcpTab"_s);
    QVBoxLayout *column = brainTabColumn(tab);
    column->addWidget(new BrainSectionHeader(
        u"▦"_s, QColor(0xEC, 0xF5, 0xFA), u"Ideal Customer Profiles"_s,
        u"Ideal customer profiles help understand what types of companies you are targeting. Star one to set it as the default for Find Leads, Campaigns & Workflows."_s,
        brainCreateIcpButton(brain, tab), tab));
    column->addSpacing(16);
    auto *toolbar = new QHBoxLayout;
    auto *grid = new BrainIcpGrid(brain, tab);
    grid->setObjectName(u"brainIcpGrid"_s);
    toolbar->addWidget(new DtSearchBar(brain.icpSearchQuery, [&brain](const QString &t) { brain.icpSearchQuery.set(t); },
                                       u"Search ICPs by name, industry, persona…"_s, 40, std::nullopt, tab),
                       1);
    toolbar->addSpacing(12);
    // The view form isn't an observable value, so the toggle has to call rebuild() itself after
    // setting it.
    toolbar->addWidget(new DtViewToggle(true, [grid](bool isGrid) {
        grid->grid = isGrid;
        grid->rebuild();
    }, tab));
    column->addLayout(toolbar);
    column->addSpacing(16);
    column->addWidget(grid);
    // One handler for three sources: a changed list, the loading flag and the search text can each
    // change which state the grid shows. The grid is the owner of the watches because the handler
    // uses it.
    auto rebuild = [grid] { grid->rebuild(); };
    brain.userIcps.watch(grid, rebuild);
    brain.isLoadingIcps.watch(grid, rebuild);
    brain.icpSearchQuery.watch(grid, rebuild);
    grid->rebuild();

    column->addWidget(brainSectionDivider(tab));
    auto *head = new QHBoxLayout;
    head->addWidget(text(u"Targeting Rules"_s, 16, 600, brain_kit::ink, tab), 1);
    QPointer<BrainController> ctrl(&brain);
    head->addWidget(brainBusyButton(u"✦ AI Suggest Stop Keywords"_s, brain.isSuggestingStopKeywords, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->fetchAiStopKeywords();
    }, tab));
    column->addLayout(head);
    column->addSpacing(18);
    column->addWidget(brainFieldLabel(u"Stop After Keywords"_s, tab));
    column->addWidget(brainKeywordChips(brain, tab));
    column->addSpacing(12);
    auto *input = new QHBoxLayout;
    // Holds the keyword being typed. It is freed when the tab is destroyed, after the text field
    // bound to it, as the tab deletes its child widgets first.
    auto *typed = new platform::RxString;
    QObject::connect(tab, &QObject::destroyed, [typed] { delete typed; });
    auto *field = new BrainTextField(*typed, u"Type and press Enter…"_s, 1, 1, tab);
    // Shared by the Enter key and the "Add" button. Blank input is ignored and leaves the field as
    // it is; an accepted keyword clears it for the next one.
    auto add = [ctrl, typed] {
        const QString keyword = typed->operator()().trimmed();
        if (keyword.isEmpty() || !ctrl)
            return;
        ctrl->addStopKeyword(keyword);
        typed->set(QString());
    };
    field->onSubmitted = [add](const QString &) { add(); };
    input->addWidget(field, 1);
    input->addSpacing(10);
    input->addWidget(brainOutlinedButton(u"Add"_s, add, tab));
    column->addLayout(input);
    column->addStretch(1);
    return tab;
}

// The fields edit the controller's own strings, so what is typed is in the controller at once and
// survives a rebuild of the tab. No widget here needs to be read when saving.
QWidget *buildBrainIdentityTab(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    tab->setObjectName(u"brainIdentityTab"_s);
    QVBoxLayout *column = brainTabColumn(tab);
    column->addWidget(text(u"Agent Identity"_s, 16, 600, brain_kit::ink, tab));
    column->addSpacing(4);
    column->addWidget(text(u"These four fields are everything your agent uses on every LinkedIn reply. Keep them tight."_s,
                           13, 400, brain_kit::slate, tab));
    column->addSpacing(20);
    // Builds a label with its field. `lines` is the minimum height; a one-line field also gets 1
    // as its maximum, while the three-line fields pass no maximum.
    auto field = [tab](const QString &label, platform::RxString &value, const QString &hint, int lines) {
        auto *box = new QWidget(tab);
        auto *c = new QVBoxLayout(box);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(0);
        c->addWidget(brainFieldLabel(label, box));
        c->addWidget(new BrainTextField(value, hint, lines, lines <= 1 ? std::optional<int>(1) : std::nullopt, box));
        return box;
    };
    auto *row = new QHBoxLayout;
    row->setSpacing(24);
    row->addWidget(field(u"Company Name"_s, brain.companyNameController, u"e.g. Acme Analytics"_s, 1), 1);
    row->addWidget(field(u"Booking Link"_s, brain.meetingLinkController, u"https://cal.com/your-team/intro"_s, 1), 1);
    column->addLayout(row);
    column->addSpacing(20);
    column->addWidget(field(u"What You Sell"_s, brain.productDescriptionController,
                            u"One short paragraph. What is the product, who it's for, why it matters. Plain English."_s, 3));
    column->addSpacing(20);
    column->addWidget(field(u"Hard Rules (optional)"_s, brain.valuePropositionController,
                            u"Things the agent must never do. e.g. Never mention pricing in DMs. Never message before 9am."_s, 3));
    column->addStretch(1);
    return tab;
}

namespace {

// The general-knowledge sections with one edited in place.
class BrainKnowledgeSections : public QWidget
{
public:
    // The watch redraws the sections when the knowledge base changes, whoever changed it. The
    // first rebuild draws what is already loaded.
    BrainKnowledgeSections(BrainController &brain, QWidget *parent) : QWidget(parent), m_brain(brain)
    {
        setObjectName(u"brainKnowledgeSections"_s);
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(16);
        brain.knowledgeBase.watch(this, [this] { rebuild(); });
        rebuild();
    }
    // The texts of the open editor. They live here and not in the fields, so a rebuild during
    // editing, such as one from a changed knowledge base, brings the editor back with what was
    // typed. One pair is enough because one section is edited at a time.
    platform::RxString editTitle, editBody;

    // Draws the header, then either a banner or one block per section. The block whose key equals
    // m_editing becomes an editor, the others show their text with a pencil.
    void rebuild()
    {
        brain_kit::clearLayout(m_column);
        const QJsonObject base = m_brain.knowledgeBase();
        const QString company = icp_read::text(base.value(u"company_name"));
        m_column->addWidget(new BrainSectionHeader(
            u"▤"_s, QColor(0xEC, 0xF5, 0xFA), u"General Knowledge"_s,
            company.isEmpty() ? u"The core information about your business that Lunqis uses. Click the pencil icon on any section to edit it."_s
                              : u"The core information about "_s + company
                                    + u" that Lunqis uses to understand your business. Click the pencil icon on any section to edit it."_s,
            nullptr, this));
        const QJsonObject sections = icp_read::map(base.value(u"sections"));
        // Without sections there is nothing to edit, so the banner leads to the onboarding tab and
        // the rest is skipped.
        if (sections.isEmpty()) {
            auto *banner = new QFrame(this);
            banner->setObjectName(u"brainEmptyKnowledge"_s);
            banner->setStyleSheet(u"#brainEmptyKnowledge{background:#EAF6FF;border:1px solid #B9E0F6;border-radius:8px;}"_s);
            auto *row = new QHBoxLayout(banner);
            row->setContentsMargins(16, 14, 16, 14);
            auto *message = new QLabel(u"No knowledge base yet. Run the Onboarding chat and click <b>Generate General Knowledge</b> to fill this tab."_s, banner);
            message->setTextFormat(Qt::RichText);
            message->setWordWrap(true);
            row->addWidget(message, 1);
            auto *link = new QPushButton(u"Go to Onboarding →"_s, banner);
            link->setObjectName(u"brainGoToOnboarding"_s);
            link->setFlat(true);
            link->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-weight:600;}"_s);
            QPointer<BrainController> ctrl(&m_brain);
            QObject::connect(link, &QPushButton::clicked, banner, [ctrl] {
                if (ctrl)
                    ctrl->goToOnboardingTab();
            });
            row->addWidget(link);
            m_column->addWidget(banner);
            return;
        }
        // The keys come from the controller in its order, since a JSON object keeps its keys
        // sorted by name and not in reading order.
        for (const QString &key : BrainController::orderedSectionKeys(base)) {
            const QJsonObject section = icp_read::map(sections.value(key));
            // The key stands in when the title is missing from the section. A title that is
            // present but empty is shown as it is.
            const QString title = section.contains(u"title") ? icp_read::text(section.value(u"title")) : key;
            const QString body = icp_read::text(section.value(u"body_md"));
            auto *block = new QWidget(this);
            block->setObjectName(u"knowledgeSection_"_s + key);
            auto *c = new QVBoxLayout(block);
            c->setContentsMargins(0, 0, 0, 0);
            c->setSpacing(8);
            auto *head = new QHBoxLayout;
            head->addWidget(text(title, 13, 600, brain_kit::ink, block), 1);
            if (m_editing == key) {
                head->addWidget(brainIconButton(u"✕"_s, brain_kit::slate, [this] {
                    // Leaves edit mode without storing. The typed text remains in editTitle and
                    // editBody but is overwritten when a pencil is next clicked.
                    m_editing.clear();
                    // Queued, because the rebuild removes the icon whose click is being handled.
                    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
                }, block));
                auto *save = brainIconButton(u"✓"_s, brain_kit::blue, [this] {
                    // The key is copied before m_editing is cleared, and m_editing is cleared
                    // before the update: a rebuild set off by the update then draws the section as
                    // plain text and not as an editor again. No rebuild is called here; the redraw
                    // comes from the watch on knowledgeBase.
                    const QString editedKey = m_editing;
                    m_editing.clear();
                    m_brain.updateKnowledgeSection(editedKey, editBody().trimmed(), editTitle().trimmed());
                }, block);
                save->setObjectName(u"knowledgeSave"_s);
                head->addWidget(save);
                c->addLayout(head);
                c->addWidget(new BrainTextField(editTitle, u"Title"_s, 1, std::nullopt, block));
                c->addWidget(new BrainTextField(editBody, QString(), 4, 14, block));
            } else {
                auto *pencil = brainIconButton(u"✎"_s, brain_kit::blue, [this, key, title, body] {
                    // Opening another section moves the single editor there, and text typed in the
                    // former section is replaced without being stored. The two strings are filled
                    // before the queued rebuild creates the fields bound to them.
                    m_editing = key;
                    editTitle.set(title);
                    editBody.set(body);
                    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
                }, block);
                pencil->setObjectName(u"knowledgeEdit"_s);
                head->addWidget(pencil);
                c->addLayout(head);
                // Plain text: the body is never rendered as markup.
                QLabel *shown = text(body.isEmpty() ? u"—"_s : body, 13, 400, brain_kit::ink, block);
                shown->setStyleSheet(shown->styleSheet() + u"background:#F7F7F7;border:1px solid #E2E8F0;border-radius:6px;padding:12px;"_s);
                c->addWidget(shown);
            }
            m_column->addWidget(block);
        }
    }

private:
    BrainController &m_brain;
    QVBoxLayout *m_column;
    // Key of the section being edited; empty when there is none.
    QString m_editing;
};

// One row of the document or link list. `onRemove` is moved into the icon's handler; the subtitle
// line is left out when empty, which the document list makes use of.
QWidget *brainTile(const QString &glyph, const QString &title, const QString &subtitle, const QString &removeTip,
                   std::function<void()> onRemove, QWidget *parent)
{
    auto *tile = new QFrame(parent);
    tile->setObjectName(u"brainTile"_s);
    tile->setStyleSheet(u"#brainTile{background:#F7F7F7;border:1px solid #E2E8F0;border-radius:6px;}"_s);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(text(glyph, 16, 400, brain_kit::blue, tile));
    auto *c = new QVBoxLayout;
    c->addWidget(text(title, 13, 500, brain_kit::ink, tile));
    if (!subtitle.isEmpty())
        c->addWidget(text(subtitle, 12, 400, brain_kit::slate, tile));
    row->addLayout(c, 1);
    QToolButton *remove = brainIconButton(u"✕"_s, brain_kit::slate, std::move(onRemove), tile);
    remove->setToolTip(removeTip);
    row->addWidget(remove);
    return tile;
}

// Keeps a layout in step with an observable list: on a change it clears the layout and lets `fill`
// draw all items anew. `fill` also draws the empty state and the count. The list is captured by
// reference, so it has to outlive `owner`.
template <class Fill>
void brainListInto(QVBoxLayout *list, QWidget *owner, platform::RxList<BrainTextMap> &items, Fill fill)
{
    auto rebuild = [list, owner, &items, fill] {
        brain_kit::clearLayout(list);
        fill(list, owner, items());
    };
    items.watch(owner, rebuild);
    rebuild();
}

} // namespace

// Stacks the general-knowledge sections over two cards of equal width, documents and web links.
// Both cards follow one pattern: inputs bound to the controller, a busy button that starts the
// work, and a list filled through brainListInto.
QWidget *buildBrainKnowledgeTab(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    tab->setObjectName(u"brainKnowledgeTab"_s);
    QVBoxLayout *column = brainTabColumn(tab);
    column->addWidget(new BrainKnowledgeSections(brain, tab));
    column->addWidget(brainSectionDivider(tab));
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    QPointer<BrainController> ctrl(&brain);

    auto *documents = new BrainCard(24, tab);
    QLabel *docCount = text(QString(), 13, 400, brain_kit::slate, documents);
    auto *docHead = new QHBoxLayout;
    docHead->addWidget(text(u"▤  Documents"_s, 16, 600, brain_kit::ink, documents), 1);
    docHead->addWidget(docCount);
    documents->body()->addLayout(docHead);
    documents->body()->addSpacing(16);
    auto *drop = new QPushButton(documents);
    drop->setObjectName(u"brainDropZone"_s);
    drop->setMinimumHeight(90);
    // Shows either the picked file's name in blue or the invitation in grey. It reads the
    // controller and not its arguments, so the same function serves the watch and the first call.
    auto showPicked = [drop, &brain] {
        const auto &picked = brain.pickedDocument();
        drop->setText(picked ? u"▤\n"_s + picked->name : u"☁\nClick to choose file (.pdf, .txt)"_s);
        drop->setStyleSheet(u"QPushButton{background:#F7F7F7;border:1.5px dashed %1;border-radius:8px;color:%2;font-size:13px;}"_s
                                .arg(picked ? u"#2196F3"_s : u"#E2E8F0"_s, picked ? u"#2196F3"_s : u"#677489"_s));
    };
    brain.pickedDocument.watch(drop, showPicked);
    showPicked();
    QObject::connect(drop, &QPushButton::clicked, documents, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->pickDocument();
    });
    documents->body()->addWidget(drop);
    documents->body()->addSpacing(12);
    auto *uploadRow = new QHBoxLayout;
    uploadRow->addWidget(new BrainTextField(brain.documentNameController, u"Display name (optional)"_s, 1, std::nullopt, documents), 1);
    uploadRow->addWidget(brainBusyButton(u"↑ Upload"_s, brain.isUploadingDocument, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->addDocument();
    }, documents));
    documents->body()->addLayout(uploadRow);
    documents->body()->addSpacing(12);
    auto *docList = new QVBoxLayout;
    docList->setSpacing(8);
    documents->body()->addLayout(docList);
    // Tiles capture their index, which holds because the list is drawn again after each change:
    // when item 1 of three is removed, the former item 2 is redrawn with index 1.
    brainListInto(docList, documents, brain.documents, [ctrl, docCount](QVBoxLayout *list, QWidget *owner, const QList<BrainTextMap> &items) {
        docCount->setText(QString::number(items.size()));
        if (items.isEmpty()) {
            list->addWidget(text(u"No documents uploaded yet."_s, 12, 400, QColor(0xFF, 0x95, 0x00), owner));
            return;
        }
        for (int i = 0; i < items.size(); ++i) {
            // The display name is optional on upload, so a document without one is listed under
            // its file name.
            const QString name = items[i].value(u"name"_s);
            list->addWidget(brainTile(u"▤"_s, name.isEmpty() ? items[i].value(u"fileName"_s) : name, QString(),
                                      u"Hide from this list (the uploaded file stays with the agent)"_s, [ctrl, i] {
                                          if (ctrl)
                                              ctrl->removeDocument(i);
                                      }, owner));
        }
    });
    row->addWidget(documents, 1, Qt::AlignTop);

    auto *links = new BrainCard(24, tab);
    QLabel *linkCount = text(QString(), 13, 400, brain_kit::slate, links);
    auto *linkHead = new QHBoxLayout;
    linkHead->addWidget(text(u"◍  Web Links"_s, 16, 600, brain_kit::ink, links), 1);
    linkHead->addWidget(linkCount);
    links->body()->addLayout(linkHead);
    links->body()->addSpacing(16);
    links->body()->addWidget(new BrainTextField(brain.webLinkUrlController, u"https://www.example.com/pricing"_s, 1, std::nullopt, links));
    links->body()->addSpacing(10);
    auto *crawlRow = new QHBoxLayout;
    crawlRow->addWidget(new BrainTextField(brain.webLinkLabelController, u"Label (optional)"_s, 1, std::nullopt, links), 1);
    crawlRow->addWidget(brainBusyButton(u"◍ Crawl"_s, brain.isCrawling, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->addWebLink();
    }, links));
    links->body()->addLayout(crawlRow);
    links->body()->addSpacing(12);
    auto *linkList = new QVBoxLayout;
    linkList->setSpacing(8);
    links->body()->addLayout(linkList);
    // The same scheme as the document list, with the address as the title and the label as the
    // subtitle, which disappears when no label was given. The index of a tile is valid until the
    // next redraw.
    brainListInto(linkList, links, brain.webLinks, [ctrl, linkCount](QVBoxLayout *list, QWidget *owner, const QList<BrainTextMap> &items) {
        linkCount->setText(QString::number(items.size()));
        if (items.isEmpty()) {
            list->addWidget(text(u"No web links added yet."_s, 12, 400, QColor(0xFF, 0x95, 0x00), owner));
            return;
        }
        for (int i = 0; i < items.size(); ++i)
            list->addWidget(brainTile(u"↗"_s, items[i].value(u"url"_s), items[i].value(u"label"_s), u"Remove"_s, [ctrl, i] {
                if (ctrl)
                    ctrl->removeWebLink(i);
            }, owner));
    });
    row->addWidget(links, 1, Qt::AlignTop);
    column->addLayout(row);
    column->addStretch(1);
    return tab;
}

// ---- templates ----

QStringList brainTemplateVariables(const QString &text)
{
    return brain_template::variables(text);
}

// Gives the same filled text as the opening template's preview, as both go through
// brain_template::filled.
QString brainTemplateSample(const QString &text)
{
    return brain_template::filled(text);
}

namespace {

// The tinted box of a preview text: blue on blue at 8 %, a blue border.
QLabel *brainPreviewBox(const QString &value, QWidget *parent)
{
    QLabel *box = text(value, 14, 400, brain_kit::blue, parent);
    box->setObjectName(u"brainPreviewText"_s);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // In a Qt style sheet a whole-number alpha runs from 0 to 255, so 20 is about 8 % (20 / 255 =
    // 0.078). The rules are appended, which keeps the font and colour set by text().
    box->setStyleSheet(box->styleSheet()
                       + u"background:rgba(33,150,243,20);border:1px solid #2196F3;border-radius:8px;padding:12px;"_s);
    return box;
}

QLabel *brainPreviewNote(const QString &value, QWidget *parent)
{
    QLabel *note = text(value, 13, 400, brain_kit::slate, parent);
    note->setObjectName(u"brainPreviewEmpty"_s);
    note->setStyleSheet(note->styleSheet() + u"font-style:italic;"_s);
    return note;
}

// The preview dialog: the title word and " preview", a close icon, and the
// content, scrolling when taller than the dialog.
QWidget *brainPreviewFrame(const QString &titleWord, QVBoxLayout **content)
{
    QVBoxLayout *body = nullptr;
    QWidget *frame = brainDialogFrame(titleWord + u" preview"_s, QString(), &body, 560);
    frame->setObjectName(u"brainPreviewDialog"_s);
    // The base frame's rule selects the name given by brainDialogFrame. After the rename it no
    // longer matches, so the background and the radius are set again under the new name.
    frame->setStyleSheet(u"#brainPreviewDialog{background:white;border-radius:14px;}"_s);
    frame->setMaximumHeight(560);
    // The content widget is separate from the frame's own body, so the title and the close icon
    // stay in place while the content scrolls.
    auto *inner = new QWidget;
    *content = new QVBoxLayout(inner);
    (*content)->setContentsMargins(0, 0, 0, 0);
    (*content)->setSpacing(10);
    auto *scroll = new BrainDialogScroll(inner, 80, frame);
    // 560 less the frame's margins of 24 on both sides: 512.
    scroll->setWidthHint(560 - 48);
    body->addWidget(scroll, 1);
    return frame;
}

void showBrainStagePreviewDialog(QWidget *context, BrainController &brain, const QString &stage, const QString &titleWord)
{
    // Asked before the dialog is built, so it opens on the progress circle.
    [[maybe_unused]] auto fetching = brain.fetchStagePreview(stage);
    QVBoxLayout *content = nullptr;
    QWidget *frame = brainPreviewFrame(titleWord, &content);
    QPointer<BrainController> ctrl(&brain);
    // Draws one of three states from the controller's two maps. It runs on a change of either map,
    // for whatever stage, and looks up its own stage; a change for another stage just redraws the
    // same content.
    auto update = [content, frame, ctrl, stage] {
        brain_kit::clearLayout(content);
        if (!ctrl)
            return;
        // Tested before the cached text, so a preview kept from an earlier call isn't shown as
        // current while a new one is being written.
        if (ctrl->stagePreviewLoading().value(stage)) {
            QWidget *circle = brain_mobile::spinner(24, frame);
            circle->setObjectName(u"brainPreviewLoading"_s);
            content->addWidget(circle, 0, Qt::AlignHCenter);
        } else if (const QString cached = ctrl->stagePreviews().value(stage); !cached.isEmpty()) {
            content->addWidget(brainPreviewBox(cached, frame));
        } else {
            content->addWidget(brainPreviewNote(u"No preview available."_s, frame));
        }
    };
    brain.stagePreviews.watch(frame, update);
    brain.stagePreviewLoading.watch(frame, update);
    update();
    brainShowDialog(context, frame);
}

// Previews the fixed opening template. The text is filled with sample values locally, without the
// controller or a request, so it shows at once and doesn't follow later edits of the field.
void showBrainTemplatePreviewDialog(QWidget *context, const QString &templateText)
{
    QVBoxLayout *content = nullptr;
    QWidget *frame = brainPreviewFrame(u"Opening"_s, &content);
    if (templateText.trimmed().isEmpty())
        content->addWidget(brainPreviewNote(u"No content yet. The template field is empty."_s, frame));
    else
        content->addWidget(brainPreviewBox(brain_template::filled(templateText), frame));
    const QStringList names = brain_template::variables(templateText);
    if (!names.isEmpty() && !templateText.trimmed().isEmpty()) {
        content->addWidget(text(u"Variables used"_s, 13, 600, brain_kit::ink, frame));
        auto *chips = new QWidget(frame);
        auto *flow = new FlowLayout(chips, 6, 6);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString &name : names) {
            // A variable with a sample value is marked blue and the others grey, so a misspelt or
            // unknown name stands out. The braces are added for display, as the list holds bare
            // names.
            const bool known = brain_template::sampleValues().contains(name);
            QLabel *chip = text(u"{{"_s + name + u"}}"_s, 11, 500, known ? brain_kit::blue : brain_kit::slate, chips);
            chip->setWordWrap(false);
            chip->setObjectName(u"brainPreviewVariable"_s);
            chip->setProperty("hasSample", known);
            chip->setStyleSheet(chip->styleSheet()
                                + (known ? u"background:#E9F5FC;border-radius:6px;padding:3px 8px;"_s
                                         : u"background:#F5F5F5;border-radius:6px;padding:3px 8px;"_s));
            flow->addWidget(chip);
        }
        content->addWidget(chips);
    }
    brainShowDialog(context, frame);
}

// A stage's badge: its name in bold spaced capitals, in the stage's colour
// on that colour at 12 %, then the grey "default" dot.
QWidget *brainStageBadge(const QString &label, const QColor &color, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QLabel *badge = text(label, 11, 700, color, box);
    badge->setObjectName(u"stageBadge"_s);
    badge->setWordWrap(false);
    // Same hue, lower alpha: 0.12 of 255 is about 31, which is the value written into rgba()
    // below. Red, green and blue are passed as whole numbers.
    QColor tint = color;
    tint.setAlphaF(0.12f);
    badge->setStyleSheet(badge->styleSheet()
                         + u"letter-spacing:0.6px;padding:3px 8px;border-radius:4px;background:rgba(%1,%2,%3,%4);"_s
                               .arg(tint.red())
                               .arg(tint.green())
                               .arg(tint.blue())
                               .arg(tint.alpha()));
    row->addWidget(badge, 0, Qt::AlignVCenter);
    row->addSpacing(4);
    auto *dot = new QFrame(box);
    dot->setFixedSize(6, 6);
    dot->setStyleSheet(u"background:#94A3B8;border-radius:3px;"_s);
    row->addWidget(dot);
    QLabel *word = text(u"default"_s, 12, 400, brain_kit::slate, box);
    word->setObjectName(u"stageDefault"_s);
    word->setWordWrap(false);
    row->addWidget(word);
    return box;
}

// One of the opening's two ways: a check circle and the label, pale blue
// with a blue border when chosen, white and grey when not.
QPushButton *brainModeOption(const QString &label, QWidget *parent)
{
    auto *option = new QPushButton(parent);
    option->setCursor(Qt::PointingHandCursor);
    option->setMinimumHeight(40);
    // The plain label is kept as a property because brainShowModeOption rewrites the visible text
    // with a mark in front; reading the text back would pile up marks.
    option->setProperty("label", label);
    return option;
}

// Sets text, property and look together, so it can be called for both options on each change
// without knowing the former state.
void brainShowModeOption(QPushButton *option, bool selected)
{
    option->setText((selected ? u"✔  "_s : u"○  "_s) + option->property("label").toString());
    option->setProperty("selected", selected);
    option->setStyleSheet(selected ? u"QPushButton{background:#E9F5FC;border:1px solid #2196F3;border-radius:8px;color:#2196F3;"
                                     u"font-size:13px;font-weight:600;padding:0 14px;text-align:left;}"_s
                                   : u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:8px;color:#677489;"
                                     u"font-size:13px;padding:0 14px;text-align:left;}"_s);
}

// Builds one stage: a grey head with badge and preview button over the prompt. For the opening
// stage the body holds two fields bound to the controller's own opening strings, and `prompt` and
// `hint` aren't used; for the other stages they feed the single field. `stage` becomes part of a
// style sheet selector, so it must be usable as a name there.
QWidget *brainStageCard(BrainController &brain, const QString &badge, const QColor &color, const QString &stage,
                        platform::RxString &prompt, const QString &hint, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(u"stage_"_s + stage);
    card->setStyleSheet(u"#stage_%1{background:white;border:1px solid #E2E8F0;border-radius:8px;}"_s.arg(stage));
    auto *column = new QVBoxLayout(card);
    // One pixel on each side keeps the grey head inside the card's one-pixel border.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto *strip = new QFrame(card);
    strip->setObjectName(u"stageHead"_s);
    strip->setStyleSheet(u"#stageHead{background:#F7F7F7;border-top-left-radius:8px;border-top-right-radius:8px;}"_s);
    auto *head = new QHBoxLayout(strip);
    head->setContentsMargins(14, 8, 10, 8);
    head->addWidget(brainStageBadge(badge, color, strip));
    head->addStretch(1);
    QPointer<BrainController> ctrl(&brain);
    // The opening's title word is "Opening" in both ways; the others their badge.
    const QString titleWord = stage == brain_stage::opening ? u"Opening"_s : badge;
    QPushButton *preview = brainOutlinedButton(u"✦ Preview"_s, [ctrl, card, stage, titleWord] {
        if (!ctrl)
            return;
        // The mode is read at click time, not when the card is built, so the preview matches the
        // way chosen now. A fixed template is previewed from the text in the field; the AI way and
        // the other stages ask the controller.
        if (stage == brain_stage::opening && ctrl->openingMode() != 0)
            showBrainTemplatePreviewDialog(card, ctrl->openingTemplateController());
        else
            showBrainStagePreviewDialog(card, *ctrl, stage, titleWord);
    }, strip);
    preview->setObjectName(u"stagePreview"_s);
    preview->setStyleSheet(u"QPushButton{background:white;border:1px solid #2196F3;border-radius:6px;color:#2196F3;"
                           u"font-size:12px;font-weight:600;padding:4px 12px;}"_s);
    head->addWidget(preview, 0, Qt::AlignVCenter);
    column->addWidget(strip);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 14, 16, 16);
    body->setSpacing(10);
    column->addLayout(body);
    if (stage == brain_stage::opening) {
        auto *modes = new QHBoxLayout;
        modes->setSpacing(10);
        QPushButton *ai = brainModeOption(u"AI-generated"_s, card);
        QPushButton *fixed = brainModeOption(u"Fixed template"_s, card);
        ai->setObjectName(u"openingAi"_s);
        fixed->setObjectName(u"openingTemplate"_s);
        modes->addWidget(ai, 1);
        modes->addWidget(fixed, 1);
        body->addLayout(modes);
        // Both fields exist all the time and are shown in turn, so switching the way keeps the
        // text of the other one.
        auto *aiField = new BrainTextField(brain.openingPromptController, u"How the agent should open a conversation…"_s, 3, std::nullopt, card);
        auto *templateField = new BrainTextField(brain.openingTemplateController, u"Enter your fixed opening template…"_s, 3, std::nullopt, card);
        body->addWidget(aiField);
        body->addWidget(templateField);
        // 0 is the AI way and any other value the template, the same test the preview button uses.
        auto showMode = [ai, fixed, aiField, templateField](int mode) {
            brainShowModeOption(ai, mode == 0);
            brainShowModeOption(fixed, mode != 0);
            aiField->setVisible(mode == 0);
            templateField->setVisible(mode != 0);
        };
        brain.openingMode.watch(card, showMode);
        showMode(brain.openingMode());
        // The options change only the mode in the controller; the watch above redraws both, so a
        // mode set from elsewhere looks the same as a click.
        QObject::connect(ai, &QPushButton::clicked, card, [ctrl] { if (ctrl) ctrl->openingMode.set(0); });
        QObject::connect(fixed, &QPushButton::clicked, card, [ctrl] { if (ctrl) ctrl->openingMode.set(1); });
    } else {
        body->addWidget(new BrainTextField(prompt, hint, 3, std::nullopt, card));
    }
    return card;
}

} // namespace

// The three stages in the order of a conversation. Column spacing replaces the zero of
// brainTabColumn, since the cards are evenly apart.
QWidget *buildBrainConversationTab(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    tab->setObjectName(u"brainConversationTab"_s);
    QVBoxLayout *column = brainTabColumn(tab);
    column->setSpacing(16);
    column->addWidget(text(u"Conversation Stages"_s, 16, 600, brain_kit::ink, tab));
    column->addWidget(brainStageCard(brain, u"OPENING"_s, brain_kit::blue, brain_stage::opening,
                                     brain.openingPromptController, QString(), tab));
    column->addWidget(brainStageCard(brain, u"PITCH"_s, QColor(0x80, 0x00, 0x80), brain_stage::pitch,
                                     brain.pitchPromptController, u"The core value pitch the agent delivers…"_s, tab));
    column->addWidget(brainStageCard(brain, u"FOLLOW UP"_s, brain_kit::slate, brain_stage::followUp,
                                     brain.followUpPromptController, u"How the agent should follow up after no reply…"_s, tab));
    column->addStretch(1);
    return tab;
}

namespace {

// A lead's status as a pill: its words with blanks for "_", coloured by
// the exact status.
QLabel *brainLeadStatusChip(const QString &status, QWidget *parent)
{
    static const QMap<QString, QPair<QString, QString>> colours{
        {u"chitchat_active"_s, {u"#DCFCE7"_s, u"#16A34A"_s}},
        {u"connected"_s, {u"#EFF6FF"_s, u"#2196F3"_s}},
        {u"replied"_s, {u"#FFF7ED"_s, u"#F97316"_s}},
    };
    // A status missing from the map falls back to grey. The lookup uses the raw status and the
    // replacement comes after it: "chitchat_active" is found as it is and shown as "chitchat
    // active" in green, while the same words with a blank would not be found.
    const QPair<QString, QString> colour = colours.value(status, {u"#F1F3F5"_s, u"#677489"_s});
    QLabel *chip = text(QString(status).replace(u'_', u' '), 11, 600, QColor(colour.second), parent);
    chip->setObjectName(u"leadPlanStatus"_s);
    chip->setWordWrap(false);
    chip->setStyleSheet(chip->styleSheet() + u"background:%1;border-radius:9px;padding:2px 8px;"_s.arg(colour.first));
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
    QLabel *number = text(QString::number(index + 1), 12, 700, current ? Qt::white : QColor(0x94, 0xA3, 0xB8), row);
    number->setWordWrap(false);
    // 26 pixels with a radius of 13 makes the box a circle. `index` counts from 0, so the first
    // step shows 1.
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

// Draws one lead: picture or initial, name and status, title, company, contact link, regenerate
// button, then the plan. Optional values that are missing or empty drop their line. The card is a
// snapshot and is replaced when the tab redraws its list.
QWidget *brainLeadPlanCard(BrainController &brain, const LinkedinLeadModel &lead, QWidget *parent)
{
    auto *card = new BrainCard(18, parent);
    card->setObjectName(u"leadPlan_"_s + QString::number(lead.id));
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    const QString name = lead.fullName.value_or(QString());
    // webImage decides whether the address can be shown; an empty result means the initial is
    // drawn instead of the picture.
    const QString picture = brain_mobile::webImage(lead.rawUnipileData.profilePictureUrl.value_or(QString()));
    if (!picture.isEmpty()) {
        top->addWidget(new LinkedinMiniAvatar(name, picture, 40, false, card), 0, Qt::AlignTop);
    } else {
        // "?" stands in for a lead without a name, while the name line says "Unknown".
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
    QLabel *shownName = text(name.isEmpty() ? u"Unknown"_s : name, 14, 700, brain_kit::ink, card);
    shownName->setObjectName(u"leadPlanName"_s);
    shownName->setWordWrap(false);
    nameRow->addWidget(shownName, 0, Qt::AlignVCenter);
    const QString status = lead.sdrStatus.value_or(QString());
    if (!status.isEmpty())
        nameRow->addWidget(brainLeadStatusChip(status, card), 0, Qt::AlignVCenter);
    nameRow->addStretch(1);
    about->addLayout(nameRow);
    if (const QString title = lead.title.value_or(QString()); !title.isEmpty()) {
        auto *clamped = new BrainClampedText(title, 2, card);
        clamped->setObjectName(u"leadPlanTitle"_s);
        clamped->setStyleSheet(u"color:#677489;font-size:12px;background:transparent;"_s);
        about->addWidget(clamped);
    }
    if (const QString company = lead.company.value_or(QString()); !company.isEmpty())
        about->addWidget(text(company, 12, 400, brain_kit::slate, card));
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
            // The labels lie on top of the button; letting the mouse through makes hover, cursor
            // and click belong to the button as a whole.
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
            linkRow->addWidget(part);
        }
        linkRow->addStretch(1);
        // A QPushButton measures its own text and icon, and here it has neither. Without this size
        // the button would not make room for the labels in its layout.
        link->setMinimumSize(linkRow->sizeHint());
        QObject::connect(link, &QPushButton::clicked, link, [lead] { openLinkedinContactProfile(lead); });
        about->addWidget(link, 0, Qt::AlignLeft);
    }
    top->addLayout(about, 1);
    // One busy flag for every card: while any plan is written again, every
    // control shows the ring and ignores taps.
    QPointer<BrainController> ctrl(&brain);
    auto *regenerate = new QPushButton(card);
    regenerate->setObjectName(u"leadPlanRegenerate"_s);
    regenerate->setCursor(Qt::PointingHandCursor);
    regenerate->setStyleSheet(u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:16px;}"_s);
    auto *pill = new QHBoxLayout(regenerate);
    pill->setContentsMargins(12, 0, 12, 0);
    pill->setSpacing(6);
    // Read once while building. The card doesn't watch the flag; the tab rebuilds its cards when
    // the flag changes, which swaps ring and symbol.
    const bool busy = brain.isRegeneratingPlan();
    if (busy) {
        QWidget *ring = brain_mobile::spinner(14, regenerate);
        ring->setObjectName(u"leadPlanRegenerating"_s);
        ring->setAttribute(Qt::WA_TransparentForMouseEvents);
        pill->addWidget(ring);
    } else {
        QLabel *sync = text(u"⟳"_s, 14, 600, brain_kit::blue, regenerate);
        sync->setWordWrap(false);
        sync->setAttribute(Qt::WA_TransparentForMouseEvents);
        pill->addWidget(sync);
    }
    QLabel *word = text(u"Regenerate"_s, 12, 600, brain_kit::ink, regenerate);
    word->setWordWrap(false);
    word->setAttribute(Qt::WA_TransparentForMouseEvents);
    pill->addWidget(word);
    // The size comes from the layout inside, as the button itself has no text to measure. The
    // height of 32 goes with the radius of 16 to give round ends.
    regenerate->setFixedSize(pill->sizeHint().width() + 4, 32);
    regenerate->setProperty("busy", busy);
    QObject::connect(regenerate, &QPushButton::clicked, card, [ctrl, lead] {
        // Tested at the click and not taken from `busy`, which is the state at build time.
        if (!ctrl || ctrl->isRegeneratingPlan())
            return;
        // The lead has to be set first: regenerateLeadPlan takes no argument, so the choice
        // reaches it through the controller.
        ctrl->selectedLeadPlanLead.set(lead);
        [[maybe_unused]] auto t = ctrl->regenerateLeadPlan();
    });
    top->addWidget(regenerate, 0, Qt::AlignTop);
    card->body()->addLayout(top);
    if (!lead.leadPlan.isEmpty()) {
        card->body()->addSpacing(12);
        card->body()->addWidget(brainSectionDivider(card));
        card->body()->addSpacing(12);
        // Clamped as a 64-bit value before the cast, so a large number can't wrap. A phase of -1
        // marks the first step and 7 becomes 4. If the plan has three steps and the phase is 4, no
        // step is marked as current.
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

// Shows the leads with their plans under a header with a refresh button. The button has its own
// watch on the loading flag, and the list is rebuilt by a separate handler, so the button survives
// the redraw of the list.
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
    refresh->setText(u"⟳"_s);
    refresh->setStyleSheet(u"QToolButton{border:1px solid #E2E8F0;border-radius:8px;background:white;color:#677489;font-size:16px;}"_s);
    auto *refreshRing = brain_mobile::spinner(16, refresh);
    // The ring isn't in a layout, so it is centred by hand: (34 - 16) / 2 = 9.
    refreshRing->move(9, 9);
    refreshRing->setAttribute(Qt::WA_TransparentForMouseEvents);
    QObject::connect(refresh, &QToolButton::clicked, tab, [ctrl] {
        if (ctrl && !ctrl->isLoadingLeadPlans())
            [[maybe_unused]] auto t = ctrl->fetchLeadPlanLeads();
    });
    // The symbol is blanked while the ring turns, as both occupy the middle of the button.
    // Disabling the button also keeps clicks out, and the handler tests the flag once more.
    auto showRefresh = [refresh, refreshRing](bool loading) {
        refresh->setEnabled(!loading);
        refresh->setText(loading ? QString() : u"⟳"_s);
        refreshRing->setVisible(loading);
    };
    brain.isLoadingLeadPlans.watch(refresh, showRefresh);
    showRefresh(brain.isLoadingLeadPlans());
    auto *header = new BrainSectionHeader(u"⤳"_s, QColor(0xDC, 0xFC, 0xE7), u"Lead Plans"_s,
                                          u"AI-generated engagement roadmaps for connected and active leads. Each plan outlines steps from rapport to close."_s,
                                          refresh, tab);
    column->addWidget(header);
    auto *list = new QVBoxLayout;
    list->setSpacing(16);
    column->addLayout(list);
    auto rebuild = [list, tab, &brain] {
        brain_kit::clearLayout(list);
        // The large spinner is for a first load. When leads are already listed, a refresh leaves
        // them in place and just the ring in the header turns.
        if (brain.isLoadingLeadPlans() && brain.leadPlanLeads.isEmpty()) {
            auto *spinner = new LoadingSpinner(tab);
            spinner->setObjectName(u"leadPlanLoading"_s);
            spinner->setFixedSize(28, 28);
            list->addWidget(spinner, 0, Qt::AlignHCenter);
            return;
        }
        if (brain.leadPlanLeads.isEmpty()) {
            auto *box = new QFrame(tab);
            box->setObjectName(u"leadPlanEmpty"_s);
            box->setStyleSheet(u"#leadPlanEmpty{background:#E9F5FC;border-radius:10px;}"_s);
            auto *row = new QHBoxLayout(box);
            row->setContentsMargins(16, 14, 16, 14);
            row->setSpacing(10);
            QLabel *icon = text(u"ⓘ"_s, 16, 600, brain_kit::blue, box);
            icon->setWordWrap(false);
            row->addWidget(icon, 0, Qt::AlignTop);
            row->addWidget(text(u"No lead plans found. Lead plans are generated for connected, replied, or active leads."_s,
                                13, 400, QColor(0x58, 0x58, 0x58), box), 1);
            list->addWidget(box);
            return;
        }
        for (const LinkedinLeadModel &lead : brain.leadPlanLeads())
            list->addWidget(brainLeadPlanCard(brain, lead, tab));
    };
    brain.leadPlanLeads.watch(tab, rebuild);
    brain.isLoadingLeadPlans.watch(tab, rebuild);
    // The cards read this flag while being built, so the list has to be drawn again when it
    // changes, or they would keep an old ring or symbol.
    brain.isRegeneratingPlan.watch(tab, rebuild);
    rebuild();
    column->addStretch(1);
    return tab;
}

// ---- onboarding ----

namespace {

// The greeting of the kickoff: a grey bubble alone, its top-left corner
// almost square.
QWidget *brainGreetingBubble(const QString &content, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *bubble = text(content, 13, 400, brain_kit::ink, row);
    bubble->setObjectName(u"chatGreeting"_s);
    bubble->setMaximumWidth(520);
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bubble->setStyleSheet(bubble->styleSheet()
                          + u"background:#F5F5F5;border-radius:12px;border-top-left-radius:2px;padding:10px;"_s);
    layout->addWidget(bubble);
    // The stretch takes the rest of the row, which keeps the bubble at the left and at its own
    // width, up to 520.
    layout->addStretch(1);
    return row;
}

QWidget *brainChatBubble(const QString &role, const QString &content, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The exact role "user" puts a blue bubble on the right without an avatar; whatever else the
    // role says is drawn as the assistant on the left.
    const bool mine = role == u"user";
    QLabel *bubble = text(content, 13, 400, mine ? Qt::white : brain_kit::ink, row);
    bubble->setObjectName(mine ? u"chatUser"_s : u"chatAssistant"_s);
    bubble->setMaximumWidth(460);
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bubble->setStyleSheet(bubble->styleSheet()
                          + (mine ? u"background:#2196F3;border-radius:12px;border-bottom-right-radius:2px;padding:10px;"_s
                                  : u"background:#F5F5F5;border-radius:12px;border-bottom-left-radius:2px;padding:10px;"_s));
    if (mine) {
        // The place of the stretch decides the side: before the bubble it pushes it right, after
        // it, as below, it holds it left.
        layout->addStretch(1);
        layout->addWidget(bubble);
    } else {
        layout->addWidget(new BrainPersonaAvatar(30, row), 0, Qt::AlignTop);
        layout->addWidget(bubble);
        layout->addStretch(1);
    }
    return row;
}

// A grey note centred in the full width: centred by its text, not by the
// layout, which would give a wrapped note the height of one line.
// The waiting mark of a reply not yet begun: the persona's avatar and a
// small progress circle where the answer will grow.
QWidget *brainTypingBubble(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"chatTyping"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new BrainPersonaAvatar(30, row), 0, Qt::AlignTop);
    layout->addWidget(brain_mobile::spinner(18, row), 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

// The label keeps the full width of the column and centres its lines itself.
QLabel *brainCentredNote(const QString &note, QWidget *parent)
{
    QLabel *label = text(note, 13, 400, brain_kit::slate, parent);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// The onboarding conversation in a dialog. It owns its chat controller, whose values it watches:
// most changes redraw the whole list, while the text of a reply in progress redraws just its own
// slot. The conversation therefore ends with the dialog.
class BrainOnboardChatDialog : public QFrame
{
public:
    BrainOnboardChatDialog(qint64 agentId, const QString &agentName, const QString &companyDomain,
                           const QString &companyName)
        : m_chat(agentId, companyDomain), m_companyName(companyName)
    {
        setObjectName(u"brainOnboardChatDialog"_s);
        setStyleSheet(u"#brainOnboardChatDialog{background:white;border-radius:16px;}"_s);
        // 640 × 720 where the window has room; in a smaller window the
        // conversation gives way, so the question field and the send button
        // stay inside the dialog.
        setMaximumSize(kPreferred);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *header = new QHBoxLayout;
        header->setContentsMargins(20, 14, 14, 14);
        header->setSpacing(10);
        auto *avatar = new BrainPersonaAvatar(36, this);
        avatar->setObjectName(u"chatHeaderAvatar"_s);
        header->addWidget(avatar);
        auto *titles = new QVBoxLayout;
        titles->setSpacing(0);
        titles->addWidget(text(u"Lunqis"_s, 15, 700, brain_kit::ink, this));
        titles->addWidget(text(agentName.isEmpty() ? u"AI GTM Agent"_s : agentName, 12, 400, brain_kit::slate, this));
        header->addLayout(titles, 1);
        // Its save icon gives way to a small progress circle while the
        // conversation is being turned into knowledge.
        m_save = new QPushButton(this);
        m_save->setObjectName(u"chatFinalize"_s);
        m_save->setAccessibleName(u"Generate General Knowledge"_s);
        m_save->setCursor(Qt::PointingHandCursor);
        auto *saveRow = new QHBoxLayout(m_save);
        saveRow->setContentsMargins(8, 0, 8, 0);
        saveRow->setSpacing(6);
        m_saveIcon = new QLabel(m_save);
        m_saveIcon->setFixedSize(16, 16);
        m_saveIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_saveSpinner = brain_mobile::spinner(16, m_save);
        m_saveSpinner->setObjectName(u"chatFinalizing"_s);
        m_saveSpinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_saveLabel = text(u"Generate General Knowledge"_s, 13, 600, brain_kit::blue, m_save);
        m_saveLabel->setWordWrap(false);
        m_saveLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        saveRow->addWidget(m_saveIcon);
        saveRow->addWidget(m_saveSpinner);
        saveRow->addWidget(m_saveLabel);
        // The button has no text of its own, so its minimum width is taken from the layout of
        // icon, spinner and label.
        m_save->setMinimumSize(saveRow->sizeHint().width() + 4, 34);
        connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto t = m_chat.finalizeOnboarding(); });
        header->addWidget(m_save);
        header->addWidget(brainIconButton(u"✕"_s, brain_kit::slate, [this] { close(); }, this));
        column->addLayout(header);
        auto *rule = new QFrame(this);
        rule->setFixedHeight(1);
        rule->setStyleSheet(u"background:#E2E8F0;"_s);
        column->addWidget(rule);
        m_scroll = new QScrollArea(this);
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        auto *listBox = new QWidget(m_scroll);
        m_list = new QVBoxLayout(listBox);
        m_list->setContentsMargins(20, 16, 20, 16);
        m_list->setSpacing(10);
        m_scroll->setWidget(listBox);
        column->addWidget(m_scroll, 1);
        // The strip for the picked question also fills in m_pickedText, which rebuildList uses
        // without a test, so it must be made before the first rebuildList. Its callback clears the
        // choice, and the watch on selectedQuestion then hides the strip.
        m_picked = brain_mobile::pickedQuestionStrip(m_pickedText, [this] { m_chat.selectedQuestion.set(std::nullopt); },
                                                     this);
        column->addWidget(m_picked);
        auto *input = new QHBoxLayout;
        input->setContentsMargins(16, 10, 16, 14);
        auto *inputColumn = new QVBoxLayout;
        m_field = new BrainTextField(m_chat.inputController, u"Ask a follow-up question…"_s, 1, 5, this);
        inputColumn->addWidget(m_field);
        input->addLayout(inputColumn, 1);
        m_send = new QPushButton(u"➤"_s, this);
        m_send->setObjectName(u"chatSend"_s);
        m_send->setFixedSize(40, 40);
        connect(m_send, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto t = m_chat.sendMessage(); });
        input->addWidget(m_send, 0, Qt::AlignBottom);
        column->addLayout(input);

        // Lets the controller close the dialog without knowing the widget.
        m_chat.closeChat = [this] { close(); };
        auto rebuild = [this] { rebuildList(); };
        m_chat.messages.watch(this, rebuild);
        m_chat.isKickoffLoading.watch(this, rebuild);
        m_chat.greeting.watch(this, rebuild);
        m_chat.followUpQuestions.watch(this, rebuild);
        m_chat.selectedQuestion.watch(this, rebuild);
        // Kept apart from the full redraw: the text changes often while a reply comes in, and
        // rebuilding the finished bubbles for each piece would be wasted work.
        m_chat.streamingText.watch(this, [this](const std::optional<QString> &live) { showLive(live); });
        m_chat.isStreaming.watch(this, [this] { refreshButtons(); });
        m_chat.isFinalizing.watch(this, [this] { refreshButtons(); });
        connect(&m_chat, &OnboardChatController::scrollToBottomRequested, this, [this] { scrollToEnd(); });
        // Started after the widgets and watches are in place, so a change it makes at once finds a
        // complete dialog. The two calls after it draw the state for values that have not changed.
        m_chat.onInit();
        rebuildList();
        refreshButtons();
    }
    // Runs while m_chat is still alive, as members are destroyed after the destructor's body. The
    // controller gets its closing call however the dialog goes away.
    ~BrainOnboardChatDialog() override { m_chat.onClose(); }

    static constexpr QSize kPreferred{640, 720};
    QSize sizeHint() const override { return kPreferred; }
    // Sized by its preferred size, not by the height its wrapped texts need
    // at a width: that would squeeze the conversation to nothing.
    bool hasHeightForWidth() const override { return false; }

    OnboardChatController &chat() { return m_chat; }

    void close()
    {
        if (auto *host = platform::OverlayHost::of(this))
            host->closeLayerOf(this);
    }

private:
    // Brings the send and save buttons in line with the two running flags. Sending is blocked
    // while a reply streams in.
    void refreshButtons()
    {
        m_send->setEnabled(!m_chat.isStreaming());
        m_send->setStyleSheet(m_chat.isStreaming() ? u"QPushButton{background:#E2E8F0;color:white;border-radius:20px;}"_s
                                                   : u"QPushButton{background:#1A1F36;color:white;border-radius:20px;}"_s);
        const bool finalizing = m_chat.isFinalizing();
        // There has to be something to turn into knowledge, and a second run must not start during
        // the first. The same value colours the icon and the label.
        const bool canSave = !m_chat.messages.isEmpty() && !finalizing;
        m_save->setEnabled(canSave);
        m_save->setStyleSheet(u"QPushButton{border:none;background:transparent;}"_s);
        m_saveIcon->setPixmap(brain_mobile::icon(brain_mobile::saveIcon, canSave ? brain_kit::blue : brain_kit::line, 16)
                                  .pixmap(16, 16));
        m_saveIcon->setVisible(!finalizing);
        m_saveSpinner->setVisible(finalizing);
        m_saveLabel->setStyleSheet(u"color:%1;font-size:13px;font-weight:600;background:transparent;"_s.arg(
            (canSave ? brain_kit::blue : brain_kit::slate).name()));
    }

    // Draws the conversation in one of four states, tested in this order: kickoff running with no
    // messages, messages, greeting with questions, and the invitation to start. Messages win over
    // the greeting, so the suggested questions go away once the talk has begun.
    void rebuildList()
    {
        m_live = nullptr;
        brain_kit::clearLayout(m_list);
        const std::optional<QString> picked = m_chat.selectedQuestion();
        m_pickedText->setFullText(picked.value_or(QString()));
        m_picked->setVisible(bool(picked));
        if (m_chat.isKickoffLoading() && m_chat.messages.isEmpty()) {
            m_list->addStretch(1);
            m_list->addWidget(brainCentredNote(u"Lunqis is researching "_s + m_companyName + u"…"_s, this));
            m_list->addStretch(1);
        } else if (!m_chat.messages.isEmpty()) {
            for (const OnboardChatMessage &message : m_chat.messages())
                m_list->addWidget(brainChatBubble(message.role, message.content, this));
            // A layout of its own after the finished bubbles, so that showLive can clear and
            // refill it without touching them. The stretch after it keeps the talk at the top
            // while it is short.
            m_liveSlot = new QVBoxLayout;
            m_list->addLayout(m_liveSlot);
            m_list->addStretch(1);
            // A redraw in the middle of a reply empties the slot too, so the current text is put
            // back at once.
            showLive(m_chat.streamingText());
        } else if (!m_chat.greeting().isEmpty()) {
            m_list->addWidget(brainGreetingBubble(m_chat.greeting(), this));
            if (!m_chat.followUpQuestions.isEmpty()) {
                m_list->addWidget(text(u"Select a question to continue:"_s, 13, 600, brain_kit::ink, this));
                for (const QString &question : m_chat.followUpQuestions()) {
                    // Comparing an optional with a string is false when the optional is empty, so
                    // with nothing picked no tile is marked.
                    const bool on = picked == question;
                    auto *tile = new QPushButton(question + (on ? u"  ✓"_s : u"  →"_s), this);
                    tile->setObjectName(u"chatQuestion"_s);
                    tile->setStyleSheet(on ? u"QPushButton{text-align:left;background:#2196F3;color:white;border-radius:8px;padding:10px;}"_s
                                           : u"QPushButton{text-align:left;background:#E9F5FC;color:#1B1B1B;border:1px solid #B9E0F6;border-radius:8px;padding:10px;}"_s);
                    // Toggling changes selectedQuestion, whose watch redraws the list and with it
                    // the tile being clicked; queuing lets the click finish first. The question is
                    // captured by value, as the loop variable is gone by then.
                    connect(tile, &QPushButton::clicked, this, [this, question] {
                        QMetaObject::invokeMethod(this, [this, question] { m_chat.toggleQuestion(question); }, Qt::QueuedConnection);
                    });
                    m_list->addWidget(tile);
                }
            }
            m_list->addStretch(1);
        } else {
            m_list->addStretch(1);
            m_list->addWidget(brainCentredNote(u"Hit Start Onboarding to begin."_s, this));
            m_list->addStretch(1);
        }
    }

    void showLive(const std::optional<QString> &live)
    {
        // The slot is made in the message state of rebuildList, so there is no place to draw in
        // while the list has no messages.
        if (!m_liveSlot || m_chat.messages.isEmpty())
            return;
        brain_kit::clearLayout(m_liveSlot);
        // Three cases: no value means no reply is under way and the slot stays empty; an empty
        // text means the reply was asked for but has not begun, shown as the waiting mark; a text
        // is shown as an assistant bubble that is redrawn as it grows.
        if (!live)
            return;
        m_liveSlot->addWidget(live->isEmpty() ? brainTypingBubble(this) : brainChatBubble(u"assistant"_s, *live, this));
    }

    void scrollToEnd() { brain_kit::animateToEnd(m_scroll, OnboardChatController::kScrollMs); }

    // Held by value, so it lives exactly as long as the dialog whose watches and callbacks refer
    // to it.
    OnboardChatController m_chat;
    QString m_companyName;
    QScrollArea *m_scroll;
    QVBoxLayout *m_list;
    QVBoxLayout *m_liveSlot = nullptr;
    QWidget *m_live = nullptr;
    QFrame *m_picked;
    BrainClampedText *m_pickedText = nullptr;
    BrainTextField *m_field;
    QPushButton *m_send;
    QPushButton *m_save;
    QLabel *m_saveIcon;
    QWidget *m_saveSpinner;
    QLabel *m_saveLabel;
};

} // namespace

// The entry for code outside this file. brainShowDialog decides the fate of the new dialog: shown
// by the host, or deleted when `context` has none.
void showBrainOnboardChatDialog(QWidget *context, qint64 agentId, const QString &agentName,
                                const QString &companyDomain, const QString &companyName)
{
    brainShowDialog(context, new BrainOnboardChatDialog(agentId, agentName, companyDomain, companyName));
}

// Introduces the chat and starts it for the selected agent. The text is rebuilt when the selection
// changes; the conversation itself lives in the dialog, not in the tab.
QWidget *buildBrainOnboardingTab(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    tab->setObjectName(u"brainOnboardingTab"_s);
    QVBoxLayout *outer = brainTabColumn(tab);
    auto *box = new QWidget(tab);
    box->setMaximumWidth(520);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(12);
    // Centred by stretches, not by alignment: an aligned item is given its
    // one-line height, which cut the wrapped introduction after its first line.
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    // The box gets ten of twelve shares of the width up to its maximum of 520. In about 480 pixels
    // it takes around 400, and in a wide tab it stops at 520 and the stretches share the rest
    // equally.
    centre->addWidget(box, 10);
    centre->addStretch(1);
    outer->addLayout(centre);
    outer->addStretch(1);
    auto rebuild = [column, box, &brain] {
        brain_kit::clearLayout(column);
        const LinkedinAgent agent = brain.selectedAgent();
        // Without an agent, or with one that has no company name, the sentence still reads well
        // with "your company". The website in brackets is left out when there is none to show.
        const QString company = agent && !agent->companyName.isEmpty() ? agent->companyName : u"your company"_s;
        const QString website = agent ? brain_onboard::shownWebsite(agent->companyWebsite) : QString();
        column->addWidget(new BrainPersonaAvatar(56, box), 0, Qt::AlignHCenter);
        QLabel *title = text(u"Onboarding chat with Lunqis"_s, 17, 700, brain_kit::ink, box);
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
        QLabel *intro = text(u"I'll do quick homework on "_s + company
                                 + (website.isEmpty() ? QString() : u" ("_s + website + u")"_s)
                                 + u" and walk you through what I found."_s,
                             13, 400, brain_kit::slate, box);
        intro->setObjectName(u"onboardingIntro"_s);
        intro->setAlignment(Qt::AlignHCenter);
        column->addWidget(intro);
        auto *start = new QPushButton(u"✦  Start Onboarding"_s, box);
        start->setObjectName(u"onboardingStart"_s);
        start->setMinimumHeight(44);
        // The chat needs an agent's id, so with none selected the button is disabled and drawn at
        // half strength, and no handler is connected.
        start->setEnabled(bool(agent));
        start->setStyleSheet(agent ? u"QPushButton{background:#1A1F36;color:white;border-radius:10px;font-weight:600;}"_s
                                   : u"QPushButton{background:rgba(26,31,54,0.5);color:white;border-radius:10px;}"_s);
        if (agent)
            QObject::connect(start, &QPushButton::clicked, box, [box, agent, company] {
                showBrainOnboardChatDialog(box, agent->id, agent->agentName, brain_onboard::companyDomain(*agent), company);
            });
        column->addWidget(start);
        QLabel *note = text(u"Runs in ~10–20s. You can ask follow-up questions after."_s, 12, 400, brain_kit::hint, box);
        note->setAlignment(Qt::AlignHCenter);
        column->addWidget(note);
    };
    // Another agent brings a new name, website and button state, so the page is drawn again as a
    // whole.
    brain.selectedAgent.watch(tab, rebuild);
    rebuild();
    return tab;
}
