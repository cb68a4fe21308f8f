/*
 * Builds the ICP tab: a header with the create button, a search and view toolbar, the profile
 * cards, then the stop keywords. The controller holds the data; the tab watches its values and
 * redraws when they change, while clicks call back into the controller or open a dialog. The card
 * area picks between cards, a loading skeleton, a failure and an empty notice, and reuses the card
 * widgets it can. The grid and the watchers hold the controller by plain reference, so it must
 * outlive the tab; button actions that call it go through a QPointer and check it first.
 */
#include "app/brain/desktop/tabs/brain_icp_tab.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/skeletons/skeleton_kit.h"
#include "app/ui_kit/skeletons/skeleton_view.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/brain_screen_desktop.h"
#include "app/brain/desktop/tabs/brain_icp_dialogs.h"
#include "app/brain/desktop/tabs/brain_tab_parts.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_row_menu.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/elided_label.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QAbstractButton>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;

namespace {

// Runs an action when its widget is clicked.
class BrainClickFilter : public QObject
{
public:
    BrainClickFilter(std::function<void()> onClick, QObject *parent) : QObject(parent), m_onClick(std::move(onClick)) {}
    // The action runs on mouse release, before the watched widget sees the event, so it must not
    // delete that widget directly. Returning false lets the event go on to the widget as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_onClick();
        return false;
    }

private:
    std::function<void()> m_onClick;
};

// Gathers the labels for the card's footer and its tooltip. Personas with an empty label are left
// out, so the footer's number can be lower than the profile's: the labels "Buyer", "" and
// "Founder" count as 2.
QStringList brainPersonaLabels(const UserIcpModel &icp)
{
    QStringList labels;
    for (const IcpPersona &persona : icp.personas)
        if (!persona.displayLabel().isEmpty())
            labels.append(persona.displayLabel());
    return labels;
}

QWidget *brainIcpPill(const QString &label, const QString &background, const QString &color, QWidget *parent)
{
    QLabel *pill = text(label, 11, 600, QColor(color), parent);
    pill->setWordWrap(false);
    // Added to the style that text() made, because setStyleSheet() replaces the whole string and
    // would otherwise drop it. The radius 9 also goes to keepPillRound(), so change both together.
    pill->setStyleSheet(pill->styleSheet() + u"background:%1;border-radius:9px;padding:2px 8px;"_s.arg(background));
    return keepPillRound(pill, 9);
}

// An entry of a card's "more" menu: 40 high, its word in 13 points.
DtMenuRow *brainIcpMenuRow(const QString &word, const QColor &color)
{
    auto *row = new DtMenuRow(40);
    row->setObjectName(u"icpCardMenuRow"_s);
    row->setLabel(word);
    row->content()->setContentsMargins(14, 0, 14, 0);
    QLabel *shown = text(word, 13, 400, color, row);
    shown->setObjectName(u"title"_s);
    shown->setWordWrap(false);
    // The mouse passes through the label to the row beneath, so the row gets the presses and the
    // hover over its word too.
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->content()->addWidget(shown, 1);
    return row;
}

// Builds one card from a snapshot of the profile: the actions hold copies and nothing here watches
// for changes, so showCards() replaces the card when the profile or the view differs. A list card
// is as high as its content needs, with one line of description and the employee count in the
// header; a grid card has a fixed height, two lines and a separate pill for its figures.
QWidget *brainIcpCard(BrainController &brain, const UserIcpModel &icp, bool isList, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(u"icpCard"_s);
    card->setProperty("icpId", icp.id);
    // The #icpCard selector keeps the border on the frame itself; a bare rule would pass down to
    // the child widgets as well.
    card->setStyleSheet(icp.isDefault ? u"#icpCard{background:white;border:1.5px solid #F59E0B;border-radius:12px;}"_s
                                      : u"#icpCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->addWidget(app_icon::tile(u"company"_s, 18, brain_kit::blue, QColor(0xEC, 0xF5, 0xFA), 36, 10, card));
    auto *name = new ElidedLabel(icp.name.isEmpty() ? u"Untitled ICP"_s : icp.name, card);
    // Plain text, so a name with angle brackets is shown as typed instead of being read as markup.
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(u"color:#1B1B1B;font-size:15px;font-weight:700;background:transparent;"_s);
    name->setObjectName(u"icpCardName"_s);
    header->addWidget(name, 1);
    if (isList)
        header->addWidget(brainIcpPill(icp.firmographic.employeesLabel(), u"#F5F5F5"_s, u"#585858"_s, card));
    const qint64 id = icp.id;
    // The star sends the opposite of the state the card was drawn with: a card drawn as the
    // default asks for false, any other for true.
    const bool isDefault = icp.isDefault;
    QPointer<BrainController> ctrl(&brain);
    QToolButton *star = brainIconButton(isDefault ? u"star_filled"_s : u"star"_s, isDefault ? QColor(0xF5, 0x9E, 0x0B) : brain_kit::slate,
                                        [ctrl, id, isDefault] {
                                            if (ctrl)
                                                [[maybe_unused]] auto t = ctrl->setDefaultUserIcp(id, !isDefault);
                                        },
                                        card);
    star->setObjectName(u"icpCardStar"_s);
    header->addWidget(star);
    auto *more = new QToolButton(card);
    app_icon::setIcon(more, u"more_vertical"_s, 18, brain_kit::slate);
    more->setObjectName(u"icpCardMenu"_s);
    more->setStyleSheet(u"QToolButton{border:none;color:#677489;font-size:16px;}QToolButton::menu-indicator{image:none;}"_s);
    more->setCursor(Qt::PointingHandCursor);
    // With the card as context the connection ends with the card, so the raw pointers to the card
    // and its button are valid when this runs.
    QObject::connect(more, &QToolButton::clicked, card, [more, ctrl, icp, card] {
        // The order of the rows is their index in the handler below: 0 edits, anything else goes
        // on to the delete question.
        const QList<QAbstractButton *> rows{brainIcpMenuRow(u"Edit"_s, brain_kit::ink),
                                            brainIcpMenuRow(u"Delete"_s, QColor(0xDB, 0x00, 0x00))};
        // The window, not the card, is the context of the question: showCards() may drop this card
        // while the menu or the dialog is still open.
        QPointer<QWidget> context(card->window());
        openDtRowMenu(more, rows, 140, 200, [ctrl, icp, context](int index) {
            if (index == 0) {
                openBrainIcpDetail(icp, icp.name, true);
                return;
            }
            // A coroutine lambda without captures: its arguments are copied into the coroutine's
            // frame and last across co_await, while captures would go with the lambda object once
            // the menu handler returns.
            auto ask = [](QPointer<BrainController> c, QPointer<QWidget> w, UserIcpModel target) -> QCoro::Task<void> {
                auto asking = dtConfirmDelete(w, {u"Delete ICP"_s, u"Delete \"%1\"? This cannot be undone."_s.arg(target.name)},
                                              DtConfirmLook::TextButtons, u"brainDeleteIcp"_s);
                const bool yes = co_await asking;
                // The controller may have gone while the question was open, so the pointer is
                // tested after the wait, not before it.
                if (yes && c)
                    [[maybe_unused]] auto done = c->deleteUserIcp(target.id);
            };
            [[maybe_unused]] auto t = ask(ctrl, context, icp);
        });
    });
    header->addWidget(more);
    column->addLayout(header);
    if (!icp.firmographic.industries.isEmpty()) {
        auto *tags = new QWidget(card);
        auto *flow = new FlowLayout(tags, 6, 6);
        // At most four industries are shown: six give the first four, and two give two, since
        // mid() stops at the end of the list.
        for (const QString &industry : icp.firmographic.industries.mid(0, 4))
            flow->addWidget(brainIcpPill(industry, u"#F3E8FF"_s, u"#800080"_s, tags));
        column->addWidget(tags);
    }
    if (!isList)
        column->addWidget(brainIcpPill(icp.firmographic.statLabel(), u"#F5F5F5"_s, u"#585858"_s, card), 0, Qt::AlignLeft);
    auto *description = new ElidedLabel(icp.description.isEmpty() ? u"No description yet"_s : icp.description, card);
    description->setObjectName(u"icpCardDescription"_s);
    description->setTextFormat(Qt::PlainText);
    description->setMaxLines(isList ? 1 : 2);
    description->setStyleSheet(u"color:%1;font-size:13px;background:transparent;"_s.arg(
        icp.description.isEmpty() ? brain_kit::hint.name() : u"#585858"_s));
    column->addWidget(description);
    // Takes up the spare height, so the rule and the footer sit at the bottom of a grid card
    // however little stands above them.
    column->addStretch(1);
    auto *rule = new QFrame(card);
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background:#E2E8F0;"_s);
    column->addWidget(rule);
    auto *footer = new QHBoxLayout;
    const QStringList labels = brainPersonaLabels(icp);
    // Exactly 1 takes the singular; an empty list reads "0 Persons" in the hint colour and gets no
    // tooltip.
    QLabel *count = text(labels.size() == 1 ? u"1 Person"_s : u"%1 Persons"_s.arg(labels.size()), 12, 500,
                         labels.isEmpty() ? brain_kit::hint : brain_kit::slate, card);
    count->setObjectName(u"icpCardPersons"_s);
    if (!labels.isEmpty()) {
        count->setToolTip(labels.join(u", "_s));
        brain_kit::tipAfter(count, 300);
    }
    footer->setSpacing(6);
    footer->addWidget(app_icon::view(u"groups"_s, 16, labels.isEmpty() ? brain_kit::hint : brain_kit::slate, card));
    footer->addWidget(count);
    footer->addStretch(1);
    if (icp.isDefault)
        footer->addWidget(brainIcpPill(u"★ Default"_s, u"#FEF9C3"_s, u"#B45309"_s, card));
    column->addLayout(footer);
    // The skeleton card has the same 248. Change both together, or the page jumps when the
    // profiles arrive.
    if (!isList)
        card->setFixedHeight(248);
    card->setCursor(Qt::PointingHandCursor);
    // The filter is the card's child and goes with it. A left click on the star or the menu button
    // is taken by that button, so it does not open the profile too.
    card->installEventFilter(new BrainClickFilter([icp] { openBrainIcpDetail(icp, icp.name, true); }, card));
    return card;
}

// One row of the "Create ICP" menu: the icon on its light-blue tile, the
// title in bold over the description in grey.
DtMenuRow *brainCreateIcpRow(const QString &icon, const QString &title, const QString &description)
{
    auto *row = new DtMenuRow(64);
    row->setObjectName(u"brainCreateIcpRow"_s);
    row->setLabel(title);
    row->content()->setContentsMargins(14, 0, 14, 0);
    row->content()->setSpacing(12);
    row->content()->addWidget(brainIconTile(icon, brain_kit::blue, row));
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    QLabel *shownTitle = text(title, 13, 700, brain_kit::ink, row);
    shownTitle->setObjectName(u"title"_s);
    QLabel *shownDescription = text(description, 12, 400, brain_kit::slate, row);
    shownDescription->setObjectName(u"description"_s);
    for (QLabel *label : {shownTitle, shownDescription}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(label);
    }
    row->content()->addLayout(lines, 1);
    return row;
}

QWidget *brainCreateIcpButton(BrainController &brain, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(u"brainCreateIcp"_s);
    button->setText(u"Create ICP"_s);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    app_icon::setIcon(button, u"plus"_s, 16, Qt::white);
    app_icon::trailing(button, u"arrow_down"_s, 16, Qt::white, 10);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QToolButton{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #2196F3,stop:1 #2563EB);"
                          u"color:white;border-radius:8px;padding:8px 34px 8px 14px;font-size:13px;font-weight:600;}"_s);
    QPointer<BrainController> ctrl(&brain);
    QObject::connect(button, &QToolButton::clicked, button, [button, ctrl] {
        // The switch below goes by these positions, 0 to 3, so a row that is added or moved needs
        // its case changed as well.
        const QList<QAbstractButton *> rows{
            brainCreateIcpRow(u"plus"_s, u"Create blank ICP"_s,
                              u"Start from scratch and fill in details manually."_s),
            brainCreateIcpRow(u"document"_s, u"Build from a questionnaire"_s,
                              u"Answer a few industry-specific questions; AI finds your exact ICP."_s),
            brainCreateIcpRow(u"ai-generate"_s, u"Generate with AI"_s,
                              u"Rivevad drafts an ICP from your onboarding chat."_s),
            brainCreateIcpRow(u"grid_rounded"_s, u"Start from a template"_s,
                              u"Pick a pre-built ICP for SaaS, eCom, Fintech & more."_s),
        };
        // A row is chosen some time after the click, and the button may have been destroyed by
        // then. It is the context of three of the dialogs, so the handler does nothing without it.
        QPointer<QToolButton> anchor(button);
        openDtRowMenu(button, rows, 320, 360, [anchor, ctrl](int value) {
            if (!anchor)
                return;
            switch (value) {
            case 0:
                // The blank profile and the templates need nothing from the controller. The two
                // dialogs between them take it by reference, so they are skipped when it is gone.
                openBrainIcpDetail(UserIcpModel(), QString());
                break;
            case 1:
                if (ctrl)
                    showBrainQuestionnaireDialog(anchor, *ctrl);
                break;
            case 2:
                if (ctrl)
                    showBrainAiGenerateDialog(anchor, *ctrl);
                break;
            case 3:
                showBrainTemplateDialog(anchor);
                break;
            default:
                break;
            }
        });
    });
    return button;
}

// The loading placeholder of the ICP list: white blocks in the shape of an
// ICP card under a sweep, 2 × the columns in the grid or 4 in the list.
SkeletonNode brainIcpCardSkeleton()
{
    const auto bar = [](qreal height, std::optional<qreal> width, qreal radius = 6) { return whiteBox(height, width, radius); };
    // The height left for the content is 248 - 32 = 216, as the card below is 248 high with insets
    // of 16 at the top and the bottom. The spring pushes the line and the last row down, like the
    // stretch in the real card.
    SkeletonNode content =
        stack({run({bar(36, 36, 10), gap(12), stack({bar(14, 120), gap(6), bar(10, 70)})}),
               gap(14), run({bar(20, 70, 20), gap(6), bar(20, 90, 20)}),
               gap(8), bar(20, 150, 20),
               gap(14), bar(10, std::nullopt),
               gap(6), bar(10, 180),
               spring(),
               bar(1, std::nullopt, 0),
               gap(12), run({whiteCircle(24), gap(6), whiteCircle(24), gap(6), whiteCircle(24), gap(6), whiteCircle(24), spring(),
                             bar(12, 60)})})
            .alignCross(SkeletonAlign::Stretch)
            .fixedHeight(248 - 32);
    return card({sweep(std::move(content), kSmallScreenShimmer)},
                SkeletonDecoration::filled(Qt::white, 12).withBorder(QColor(0xE2, 0xE8, 0xF0)), insets(16))
        .fixedHeight(248)
        .named(QStringLiteral("icpCardSkeleton"));
}

// Lays the placeholder out for the width the view passes in, with the column count from the same
// function as the real grid's. The view mode is copied, so a switch between grid and list needs a
// new skeleton, which rebuild() makes.
QWidget *brainIcpListSkeleton(bool grid, QWidget *parent)
{
    auto *view = new SkeletonView(
        [grid](qreal width) {
            std::vector<SkeletonNode> cards;
            if (grid) {
                const int columns = brain_kit::gridColumns(width);
                const qreal cardWidth = brain_kit::gridCardWidth(width);
                // Two full rows: 3 columns give 6 cards. The gaps of 16 match the spacing
                // showCards() sets for the grid.
                for (int i = 0; i < 2 * columns; ++i)
                    cards.push_back(brainIcpCardSkeleton().fixedWidth(cardWidth));
                return wrap(std::move(cards), 16, 16);
            }
            for (int i = 0; i < 4; ++i) {
                cards.push_back(brainIcpCardSkeleton().alignSelf(SkeletonAlign::Stretch));
                cards.push_back(gap(12));
            }
            return stack(std::move(cards)).alignCross(SkeletonAlign::Stretch);
        },
        parent);
    view->setObjectName(u"brainIcpSkeleton"_s);
    return view;
}

// Shows the profiles or, in their place, the skeleton, the failure or the empty notice. It reads
// the controller afresh on each rebuild() and keeps nothing between two of them but the layout and
// the cards on show.
class BrainIcpGrid : public QWidget
{
public:
    BrainIcpGrid(BrainController &brain, QWidget *parent) : QWidget(parent), m_brain(brain)
    {
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, 0, 0, 0);
    }
    // A plain flag that nothing watches: whoever sets it must call rebuild() afterwards, as the
    // view toggle does.
    bool grid = true;
    void rebuild()
    {
        const QList<UserIcpModel> shown = m_brain.filteredIcps();
        // The skeleton is for a first load. A reload with profiles already in hand leaves the
        // cards standing: 5 profiles and no search still show 5 cards while isLoadingIcps is true.
        const bool cardsShow = !(m_brain.isLoadingIcps() && m_brain.userIcps.isEmpty()) && !shown.isEmpty();
        if (cardsShow) {
            showCards(shown);
            return;
        }
        // Forgets the grid and its cards before the column is filled with something else, so no
        // later call works on them. The null m_cells tells the next showCards() to empty the
        // column and start over.
        m_cells = nullptr;
        m_cards.clear();
        const bool waiting = m_brain.isLoadingIcps() && m_brain.userIcps.isEmpty();
        const ColumnRefill refill(m_column, waiting ? ColumnRefill::Placeholder : ColumnRefill::Rows);
        if (waiting) {
            m_column->addWidget(brainIcpListSkeleton(grid, this));
            return;
        }
        // A failed load is told with Retry, never as "No ICPs yet".
        const QPointer<BrainController> ctrl(&m_brain);
        // The failure is considered only when no profiles are held, so a failed reload does not
        // take the place of "No ICPs match your search". A true result means the failure was
        // placed and the column is finished.
        if (m_brain.userIcps.isEmpty()
            && dtPlaceSectionFailure(m_column, u"ICPs"_s, m_brain.icpsFailure(), [ctrl] {
                   if (ctrl)
                       [[maybe_unused]] auto again = ctrl->fetchUserIcps();
               }))
            return;
        if (shown.isEmpty()) {
            // The notice: a blue info mark and, 10 to its right, the text, in a light-blue box.
            auto *box = new QFrame(this);
            box->setObjectName(u"brainEmptyIcpsBox"_s);
            box->setStyleSheet(u"#brainEmptyIcpsBox{background:#EAF6FF;border:1px solid #B9E0F6;border-radius:8px;}"_s);
            auto *row = new QHBoxLayout(box);
            row->setContentsMargins(16, 14, 16, 14);
            row->setSpacing(10);
            row->addWidget(app_icon::view(u"info"_s, 18, brain_kit::blue, box));
            QLabel *empty = text(m_brain.icpSearchQuery().isEmpty()
                                     ? u"No ICPs yet. Run the Onboarding chat to generate them, or click Create ICP to add one."_s
                                     : u"No ICPs match your search."_s,
                                 13, 400, brain_kit::ink, box);
            empty->setObjectName(u"brainEmptyIcps"_s);
            row->addWidget(empty, 1);
            m_column->addWidget(box);
            return;
        }
    }

    // The cards are kept by profile: a reload, a search or a star that
    // leaves a profile as it was keeps its card; the cards are placed again
    // in their new order.
    void showCards(const QList<UserIcpModel> &shown)
    {
        // The widget can still be very narrow before its first layout, so the column count works
        // with at least 300: a width of 100 counts as 300, and 900 stays 900.
        const qreal width = std::max(300, this->width());
        const int columns = grid ? brain_kit::gridColumns(width) : 1;
        if (!m_cells) {
            brain_kit::clearLayout(m_column);
            m_cards.clear();
        } else if (m_cellColumns != columns) {
            // A grid of another width: a new grid, the same cards.
            while (QLayoutItem *item = m_cells->takeAt(0))
                delete item;
            // The grid is replaced, not reused, because QGridLayout keeps the stretch of columns
            // it no longer fills: going from 3 to 2, the third would still take its share.
            // Deleting the layout items above leaves the card widgets alone.
            m_column->removeItem(m_cells);
            delete m_cells;
            m_cells = nullptr;
        }
        if (!m_cells) {
            m_cells = new QGridLayout;
            m_column->addLayout(m_cells);
            // Every column keeps its share, also one that no card fills:
            // fewer cards than columns stay a column wide.
            for (int c = 0; c < columns; ++c) {
                m_cells->setColumnStretch(c, 1);
                m_cells->setColumnMinimumWidth(c, 1);
            }
        }
        m_cellColumns = columns;
        m_cells->setSpacing(grid ? 16 : 12);
        QHash<qint64, Card> kept;
        QList<QWidget *> cards;
        for (const UserIcpModel &icp : shown) {
            // take() removes the entry, so whatever is left in m_cards after the loop is no longer
            // shown. With cards 1, 2 and 3 and the profiles 3 and 1 to show, 3 and 1 move to
            // `kept` and 2 remains to be deleted.
            Card card = m_cards.take(icp.id);
            // A card does not update itself, so it is used again only if its profile is unchanged
            // and it was built for the current view.
            if (card.widget && (card.icp != icp || card.list != !grid)) {
                // Hidden at once because deleteLater() waits for the event loop, and the old card
                // would stay visible until then. A direct delete would be risky, as a click inside
                // this very card may have started the rebuild.
                card.widget->hide();
                card.widget->deleteLater();
                card.widget = nullptr;
            }
            if (!card.widget)
                card = Card{icp, !grid, brainIcpCard(m_brain, icp, !grid, this)};
            cards.append(card.widget);
            kept.insert(icp.id, card);
        }
        for (const Card &gone : std::as_const(m_cards))
            if (gone.widget) {
                gone.widget->hide();
                gone.widget->deleteLater();
            }
        m_cards = kept;
        while (QLayoutItem *item = m_cells->takeAt(0))
            delete item; // the cards stay; they are placed again below
        // Fills row by row: with 3 columns, index 4 lands in row 1, column 1; with one column the
        // index is the row.
        for (int i = 0; i < cards.size(); ++i)
            m_cells->addWidget(cards.at(i), i / columns, i % columns);
    }

protected:
    // Rebuilds only when the number of columns changes; within the same count the layout stretches
    // the cards by itself. The count is compared in the list view as well, where the rebuild keeps
    // unchanged cards.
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
    // A card widget with the profile and the view it was built from, which showCards() compares.
    // The QPointer turns null if the widget is deleted elsewhere, and the card is then made again.
    struct Card
    {
        UserIcpModel icp;
        bool list = false;
        QPointer<QWidget> widget;
    };
    BrainController &m_brain;
    QVBoxLayout *m_column;
    QGridLayout *m_cells = nullptr;
    // Keyed by profile id, so the profiles shown need ids that differ.
    QHash<qint64, Card> m_cards;
    // The count m_cells was built with, which is 1 in the list. m_columns below is the count from
    // the last resize, whatever the view.
    int m_cellColumns = 0;
    int m_columns = 0;
};

QWidget *brainKeywordChips(BrainController &brain, QWidget *parent)
{
    // The empty notice spans the row; the chips wrap below one another.
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel *none = text(u"No keywords yet"_s, 13, 400, brain_kit::hint, box);
    none->setObjectName(u"brainNoKeywords"_s);
    none->setStyleSheet(none->styleSheet() + u"background:#F7F7F7;border:1px solid #E2E8F0;border-radius:6px;padding:12px 14px;"_s);
    column->addWidget(none);
    auto *chips = new QWidget(box);
    auto *flow = new FlowLayout(chips, 8, 8);
    column->addWidget(chips);
    auto fill = [none, chips, flow, &brain] {
        while (QLayoutItem *item = flow->takeAt(0)) {
            // Deleting a layout item does not delete its widget, so the two go separately. The
            // chip goes through deleteLater() because its own remove action may be what led here.
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        none->setVisible(brain.stopKeywords.isEmpty());
        chips->setVisible(!brain.stopKeywords.isEmpty());
        QPointer<BrainController> ctrl(&brain);
        for (const QString &keyword : brain.stopKeywords())
            flow->addWidget(new BrainTagChip(keyword, QColor(0xEC, 0xF5, 0xFA), brain_kit::blue, [ctrl, keyword] {
                if (ctrl)
                    ctrl->removeStopKeyword(keyword);
            }, chips));
    };
    brain.stopKeywords.watch(box, fill);
    // The watch covers later changes; this call shows the keywords there are now.
    fill();
    return box;
}

} // namespace

QWidget *buildBrainIcpTab(BrainController &brain, QWidget *parent)
{
    auto *tab = new QWidget(parent);
    tab->setObjectName(u"brainIcpTab"_s);
    QVBoxLayout *column = brainTabColumn(tab);
    column->addWidget(new BrainSectionHeader(
        u"company"_s, QColor(0xEC, 0xF5, 0xFA), u"Ideal Customer Profiles"_s,
        u"Ideal customer profiles help understand what types of companies you are targeting. Star one to set it as the default for Find Leads, Campaigns & Workflows."_s,
        brainCreateIcpButton(brain, tab), tab));
    column->addSpacing(16);
    auto *toolbar = new QHBoxLayout;
    // Made before the view toggle, whose action needs it, though it goes into the column below the
    // toolbar.
    auto *grid = new BrainIcpGrid(brain, tab);
    grid->setObjectName(u"brainIcpGrid"_s);
    toolbar->addWidget(new DtSearchBar(brain.icpSearchQuery, [&brain](const QString &t) { brain.icpSearchQuery.set(t); },
                                       u"Search ICPs by name, industry, persona…"_s, 40, std::nullopt, tab),
                       1);
    toolbar->addSpacing(12);
    // Starts at true like BrainIcpGrid::grid; the two must agree, or the toggle would show the
    // wrong view.
    toolbar->addWidget(new DtViewToggle(true, [grid](bool isGrid) {
        grid->grid = isGrid;
        grid->rebuild();
    }, tab));
    column->addLayout(toolbar);
    column->addSpacing(16);
    column->addWidget(grid);
    auto rebuild = [grid] { grid->rebuild(); };
    // rebuild() reads all four watched values itself, so they may change in any order and the last
    // change leaves the right state.
    brain.userIcps.watch(grid, rebuild);
    brain.isLoadingIcps.watch(grid, rebuild);
    brain.icpsFailure.watch(grid, rebuild);
    brain.icpSearchQuery.watch(grid, rebuild);
    grid->rebuild();

    column->addWidget(brainSectionDivider(tab));
    auto *head = new QHBoxLayout;
    head->addWidget(text(u"Targeting Rules"_s, 16, 600, brain_kit::ink, tab), 1);
    QPointer<BrainController> ctrl(&brain);
    auto *suggest = new DtSecondaryButton(app_icon::icon(u"sparkle"_s, 16, brain_kit::blue), u"AI Suggest Stop Keywords"_s, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->fetchAiStopKeywords();
    }, 36, tab);
    suggest->setObjectName(u"brainSuggestStopKeywords"_s);
    app_icon::markIcon(suggest, u"sparkle"_s);
    auto *suggesting = new LoadingSpinner(tab);
    suggesting->setColor(brain_kit::blue);
    suggesting->setFixedSize(18, 18);
    brain.isSuggestingStopKeywords.watch(suggest, [suggest, suggesting](bool running) {
        suggest->setVisible(!running);
        suggesting->setVisible(running);
    });
    // The watch handles later changes; these two calls set the starting state, which matters when
    // the tab is built during a fetch.
    suggest->setVisible(!brain.isSuggestingStopKeywords());
    suggesting->setVisible(brain.isSuggestingStopKeywords());
    head->addWidget(suggest);
    head->addWidget(suggesting);
    column->addLayout(head);
    column->addSpacing(18);
    column->addWidget(brainFieldLabel(u"Stop After Keywords"_s, tab));
    column->addWidget(brainKeywordChips(brain, tab));
    column->addSpacing(12);
    auto *input = new QHBoxLayout;
    // On the heap because the field and the add action use it after this function returns. It has
    // no parent to delete it, so the tab's destroyed signal does.
    auto *typed = new platform::RxString;
    QObject::connect(tab, &QObject::destroyed, [typed] { delete typed; });
    auto *field = new BrainTextField(*typed, u"Type and press Enter…"_s, 1, 1, tab);
    // Shared by Enter and the Add button. It reads the string the field is bound to, so "  demo "
    // is added as "demo", and blank input does nothing. The field is cleared only once the keyword
    // has been handed over.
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
