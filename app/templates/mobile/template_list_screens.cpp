/*
 * Shows templates on the phone as a list of cards and, for one template, as a details page. The
 * list screen gives a shared list base its texts and callbacks, and rebuilds its cards from the
 * controller's templates and selection, reusing those that did not change. A tap either toggles
 * the selection or routes to the details page with the template's id. That page asks the
 * controller to load the template each time it is shown and redraws whenever the loading flag, the
 * error or the template changes. Editing always goes through the controller.
 */
#include "app/templates/mobile/template_list_screens.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/templates/mobile/template_sheets.h"
#include "app/templates/template_controller.h"
#include "app/templates/template_display.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "platform/router/router.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace td = template_display;

namespace {

QFrame *whiteCard(QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(u"whiteCard"_s);
    // The rule is bound to the object name; without the selector the border and background would
    // spread to the widgets inside the card.
    card->setStyleSheet(u"#whiteCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    return card;
}

// The update date wins over the creation date. A missing value and an empty string count the same:
// with an empty updatedOn and a set createdOn the card reads "Created ...", and with neither it
// gets an empty text.
QString cardDate(const Template &t)
{
    if (t.updatedOn && !t.updatedOn->isEmpty())
        return u"Updated "_s + formatDate(*t.updatedOn);
    if (t.createdOn && !t.createdOn->isEmpty())
        return u"Created "_s + formatDate(*t.createdOn);
    return {};
}

} // namespace

// ---- card ---------------------------------------------------------------------

TemplateCard::TemplateCard(const Template &t, bool selectionMode, bool selected, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"templateCard"_s);
    setCursor(Qt::PointingHandCursor);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = whiteCard(this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);

    auto *top = new QHBoxLayout;
    // Case does not matter, so "whatsapp" gives WhatsApp; every other type, an empty one included,
    // is shown as Email. The icon below makes the same choice and must stay in step.
    m_badge = t.templateType.toUpper() == u"WHATSAPP" ? u"WhatsApp"_s : u"Email"_s;
    auto *badge = new QFrame(card);
    badge->setObjectName(u"typeBadge"_s);
    badge->setStyleSheet(u"#typeBadge{background:#E3F2FD;border-radius:10px;}"_s);
    auto *badgeRow = new QHBoxLayout(badge);
    keepPillRound(badge, 10);
    badgeRow->setContentsMargins(8, 3, 10, 3);
    badgeRow->setSpacing(4);
    badgeRow->addWidget(templateTypeIcon(t.templateType.toUpper() == u"WHATSAPP" ? u"WHATSAPP"_s : u"EMAIL"_s, 14, badge));
    badgeRow->addWidget(templateChip(m_badge, u"color:#2196F3;padding:0;"_s, badge));
    top->addWidget(badge);
    top->addStretch();
    // The box and the menu exclude each other and are chosen only here, so a card cannot switch
    // mode later and has to be made anew.
    if (selectionMode) {
        auto *box = new QCheckBox(card);
        m_check = box;
        box->setObjectName(u"cardCheck"_s);
        box->setChecked(selected);
        // Listens to clicked rather than toggled: setSelected() changes the box from code, which
        // emits no clicked, so an update from the selection cannot come back as another tap.
        connect(box, &QCheckBox::clicked, this, [this] { emit tapped(); });
        top->addWidget(box);
    } else {
        auto *more = new QToolButton(card);
        more->setObjectName(u"cardMenu"_s);
        app_icon::setIcon(more, u"more_vertical"_s, 20, QColor(0xFF1B1B1B));
        more->setAutoRaise(true);
        more->setPopupMode(QToolButton::InstantPopup);
        // The dots are the whole mark: no menu arrow beside them.
        more->setStyleSheet(u"QToolButton::menu-indicator{image:none;width:0;}"_s);
        auto *menu = new QMenu(more);
        // These two values are the contract with makeCard(), which opens the preview for "preview"
        // and the editor for anything else.
        menu->addAction(u"View"_s, this, [this] { emit menuChosen(u"preview"_s); });
        menu->addAction(u"Edit"_s, this, [this] { emit menuChosen(u"edit"_s); });
        more->setMenu(menu);
        top->addWidget(more);
    }
    column->addLayout(top);

    m_name = t.templateName.isEmpty() ? u"Untitled Template"_s : t.templateName;
    // Cut with "…" to the card's width in the font it draws with.
    auto *name = new ElidedLabel(m_name, card);
    name->setStyleSheet(u"font-size:15px;font-weight:700;color:#1B1B1B;"_s);
    column->addWidget(name);

    const QString subject = t.templateSubject.value_or(QString());
    // The subject is preferred and taken literally. Without one the line falls back to the body
    // preview, which is read according to the template's type because it may hold markup.
    const platform::ViewText line = subject.isEmpty() ? td::storedBody(t.templateType, t.contentPreview())
                                                      : platform::ViewText::plain(subject);
    m_hasContent = !line.isEmpty();
    // With neither subject nor body the line is left out altogether, so the card is shorter
    // instead of showing a gap.
    if (m_hasContent) {
        AppHtmlView::Options options{.html = line, .maxLines = 1, .overflow = AppHtmlView::Overflow::Ellipsis};
        options.color = QColor(0x67, 0x74, 0x89);
        column->addWidget(new AppHtmlView(options, card));
    }

    auto *bottom = new QHBoxLayout;
    const QString status = td::capitaliseWords(t.templateStatus);
    // The words are tidied for reading, but the colour is looked up from the raw status.
    bottom->addWidget(templateChip(status, u"background:%1;color:white;"_s.arg(td::toneColor(td::cardStatusTone(t.templateStatus)).name()), card));
    bottom->addWidget(templateChip(t.isActive ? u"Active"_s : u"Inactive"_s, u"border:1px solid #CBD5E1;color:#334155;"_s, card));
    bottom->addStretch();
    m_date = cardDate(t);
    bottom->addWidget(smallListText(m_date, u"font-size:12px;color:#677489;"_s, card));
    column->addLayout(bottom);
}

void TemplateCard::setSelected(bool selected)
{
    // Outside selection mode there is no box, and the call does nothing.
    if (m_check)
        m_check->setChecked(selected);
}

void TemplateCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Counts as a tap only if the left button is let go over the card, so pressing and then
    // sliding off cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
    QWidget::mouseReleaseEvent(event);
}

// ---- list ---------------------------------------------------------------------

namespace {

SmallListTexts templateListTexts()
{
    return {.objectName = u"TemplatesScreen"_s,
            .title = u"Templates"_s,
            .contentName = u"templatesContent"_s,
            .searchName = u"templatesSearch"_s,
            .addName = u"addTemplateFab"_s,
            .selectionText = u"%1 template(s) selected"_s,
            .countText = u"Showing %1 Templates"_s,
            .emptyText = u"No templates found"_s,
            .emptyImage = u"assets/svg/template_more.svg"_s,
            .plural = u"templates"_s,
            .deleteTitle = u"Delete Templates"_s,
            .deleteQuestion = u"Are you sure you want to delete %1 template(s)?"_s,
            .deleteConfirmName = u"templatesDeleteConfirm"_s,
            .deletedText = u"Templates deleted successfully"_s,
            .deleteFailedText = u"Failed to delete templates"_s,
            .placeholderRows = 8,
            .selectAllCheckable = true,
            .selectionTextStyle = u"color:#1B1B1B;font-size:13px;"_s,
            .deleteStyle = u"QPushButton{background:#DC2626;color:white;border:none;border-radius:8px;padding:6px 12px;}"
                           "QPushButton:disabled{background:#FCA5A5;}"_s,
            .cancelStyle = u"QPushButton{background:#E2E8F0;color:#334155;border:none;border-radius:8px;padding:6px 12px;}"_s};
}

// `page` is not built yet: it is only kept for later.
SmallListSource templateListSource(TemplatesScreen *page, TemplateController &ctrl)
{
    SmallListSource source;
    // Binds the list and the selection that both live in the controller; the lambdas below hold a
    // reference to it, not a copy.
    bindSmallListState(source, ctrl, ctrl.templates, ctrl.selectedTemplateIds);
    source.selectAll = [&ctrl] { ctrl.selectAllTemplates(); };
    source.refresh = [&ctrl] { return ctrl.refreshTemplates(); };
    // The flag asks for further rows to be added, where refreshTemplates() starts over.
    source.loadMore = [&ctrl] { return ctrl.fetchTemplates(true); };
    source.deleteSelected = [&ctrl] { return actionDone(ctrl.deleteSelectedTemplates()); };
    // The rows that could not go stay selected.
    source.deletedAll = [&ctrl] { return ctrl.selectedTemplateIds.size() == 0; };
    source.onAdd = [page] { [[maybe_unused]] auto asking = showTemplateTypeBottomSheet(page); };
    return source;
}

} // namespace

TemplatesScreen::TemplatesScreen(QWidget *parent)
    : SmallListScreen(templateListTexts(), templateListSource(this, TemplateController::findOrPut()), parent),
      m_ctrl(TemplateController::findOrPut())
{
    // Called in the body, when m_ctrl and m_cards, which buildCards() relies on, have been set up.
    start();
}

QList<TemplateCard *> TemplatesScreen::cards() const
{
    QList<TemplateCard *> out;
    // Empty until buildCards() has run for the first time. The cast is valid because makeCard()
    // creates each row as a TemplateCard.
    if (m_cards)
        for (QWidget *row : m_cards->rows())
            out.append(static_cast<TemplateCard *>(row));
    return out;
}

void TemplatesScreen::buildCards(QVBoxLayout *column, QWidget *host, bool selecting)
{
    // Cards by template: an unchanged one stays, a new tick changes its box
    // alone, so the list keeps its place across a refresh or a selection.
    if (!m_cards) {
        // Made on the first call, and it keeps that call's column and host. Later calls must pass
        // the same two, since only the selecting flag is read from them.
        m_cards = std::make_unique<KeyedRows<qint64, ShownCard>>(
            column, [](const ShownCard &card) { return card.shown.id; },
            [this, host](const ShownCard &card) { return makeCard(card, host); },
            [](QWidget *row, const ShownCard &was, const ShownCard &now) {
                // Returning false gives up the old card. A changed template needs new texts, and a
                // changed mode swaps the menu for a box; both are fixed in the card's constructor.
                // If only the tick differs, the card stays: selecting one of 20 templates while
                // already in selection mode touches a single box.
                if (was.shown != now.shown || was.selecting != now.selecting)
                    return false;
                static_cast<TemplateCard *>(row)->setSelected(now.selected);
                return true;
            });
    }
    const QList<qint64> selected = m_ctrl.selectedTemplateIds.values();
    QList<ShownCard> cards;
    // Goes through the templates in the controller's order, which becomes the order of the cards.
    for (const Template &t : m_ctrl.templates())
        cards.append({t, selecting, selected.contains(t.id)});
    m_cards->update(cards); // the list shows them at once
}

QWidget *TemplatesScreen::makeCard(const ShownCard &shown, QWidget *host)
{
    const Template &t = shown.shown;
    auto *card = new TemplateCard(t, shown.selecting, shown.selected, host);
    const qint64 id = t.id;
    // The template is captured by value, because the entry passed in does not outlive the update.
    // The copy does not go stale: a template that compares as different gets a new card with new
    // connections. Whether a tap selects or opens is decided at the moment of the tap.
    connect(card, &TemplateCard::tapped, this, [this, t, id] {
        if (m_ctrl.isSelectionMode())
            m_ctrl.toggleTemplateSelection(id);
        else
            openPreview(t);
    });
    connect(card, &TemplateCard::menuChosen, this, [this, t](const QString &value) {
        if (value == u"preview")
            openPreview(t);
        else
            m_ctrl.editTemplate(t);
    });
    return card;
}

void TemplatesScreen::openPreview(const Template &t)
{
    // Only the id travels with the route; the details page has the controller look up the
    // template. Without a router nothing opens.
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/template-preview"_s, QVariantMap{{u"id"_s, qint64(t.id)}});
}

// ---- details ------------------------------------------------------------------

TemplatePreviewScreen::TemplatePreviewScreen(QVariantMap arguments, QWidget *parent)
    : QWidget(parent), m_ctrl(TemplateController::findOrPut()), m_arguments(std::move(arguments))
{
    setObjectName(u"TemplatePreviewScreen"_s);
    QVBoxLayout *column = smallPageColumn(this);
    auto *more = new QToolButton;
    more->setObjectName(u"detailsMenu"_s);
    app_icon::setIcon(more, u"more_vertical"_s, 22, QColor(0xFF1B1B1B));
    more->setAutoRaise(true);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(u"QToolButton::menu-indicator{image:none;width:0;}"_s);
    auto *menu = new QMenu(more);
    menu->addAction(u"Edit"_s, this, [this] { edit(); });
    more->setMenu(menu);
    column->addWidget(CustomAppBar::secondary(u"Template Details"_s, {.actions = {more}, .showBackButton = true}, this));
    m_body = new QStackedWidget(this);
    // The order in which pages join this stack is their meaning: 0 placeholder, 1 error, 2 not
    // found, 3 template. rebuild() and bodyState() use these numbers, so a page added in between
    // means changing both.
    m_body->addWidget(new TemplatePreviewShimmer(m_body));
    auto *error = new QWidget(m_body);
    auto *errorColumn = new QVBoxLayout(error);
    errorColumn->addStretch();
    errorColumn->addWidget(app_icon::view(u"alert_circle"_s, 48, QColor(0xFFDC2626), error), 0, Qt::AlignHCenter);
    m_error = smallListText(QString(), u"color:#1B1B1B;font-size:14px;"_s, error);
    m_error->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_error);
    errorColumn->addStretch();
    m_body->addWidget(error);
    auto *missing = smallListText(u"Template not found"_s, u"color:#677489;font-size:14px;"_s, m_body);
    missing->setAlignment(Qt::AlignCenter);
    m_body->addWidget(missing);
    // The template: a scrolling column of cards and, below it, the bottom
    // bar with "Preview" and "Edit Template", which stays put.
    auto *shown = new QWidget(m_body);
    auto *shownColumn = new QVBoxLayout(shown);
    shownColumn->setContentsMargins(0, 0, 0, 0);
    shownColumn->setSpacing(0);
    m_details = new QScrollArea(shown);
    // Lets the page follow the width of the view, so long texts wrap instead of scrolling
    // sideways.
    m_details->setWidgetResizable(true);
    m_details->setFrameShape(QFrame::NoFrame);
    // The page of cards is made once; a template read anew refills it.
    m_page = new QWidget;
    m_page->setObjectName(u"detailsPage"_s);
    m_page->setStyleSheet(u"#detailsPage{background:#F5F7FA;}"_s);
    m_pageColumn = new QVBoxLayout(m_page);
    m_pageColumn->setContentsMargins(16, 12, 16, 12);
    m_pageColumn->setSpacing(10);
    m_details->setWidget(m_page);
    // The cards take all the stretch, which leaves the bottom bar at its natural height.
    shownColumn->addWidget(m_details, 1);
    auto *barHolder = new QWidget(shown);
    barHolder->setObjectName(u"detailsBottomBar"_s);
    barHolder->setAttribute(Qt::WA_StyledBackground);
    barHolder->setStyleSheet(u"#detailsBottomBar{background:white;border-top:1px solid #E2E8F0;}"_s);
    auto *bar = new QHBoxLayout(barHolder);
    bar->setContentsMargins(16, 10, 16, 12);
    auto *previewButton = new QPushButton(u"Preview"_s, barHolder);
    previewButton->setObjectName(u"detailsPreview"_s);
    previewButton->setMinimumHeight(44);
    previewButton->setStyleSheet(u"QPushButton{background:white;color:#2196F3;border:1px solid #2196F3;border-radius:8px;font-weight:600;}"_s);
    connect(previewButton, &QPushButton::clicked, this, [this] { preview(); });
    auto *editButton = new QPushButton(u"Edit Template"_s, barHolder);
    app_icon::setIcon(editButton, u"edit"_s, 16, Qt::white);
    editButton->setObjectName(u"detailsEdit"_s);
    editButton->setMinimumHeight(44);
    editButton->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:8px;font-weight:600;}"_s);
    connect(editButton, &QPushButton::clicked, this, [this] { edit(); });
    bar->addWidget(previewButton, 1);
    bar->addWidget(editButton, 1);
    shownColumn->addWidget(barHolder);
    m_body->addWidget(shown);
    column->addWidget(m_body, 1);

    // Each of the three values triggers the same full redraw, which reads all of them again, so it
    // does not matter in which order the controller changes them.
    m_ctrl.previewTemplate.watch(this, [this] { rebuild(); });
    m_ctrl.isPreviewLoading.watch(this, [this] { rebuild(); });
    m_ctrl.previewError.watch(this, [this] { rebuild(); });
    // Draws what the controller holds right now, as loading is requested only in showEvent().
    rebuild();
}

// Also covers the first show, so this is where the first read is asked for; the constructor only
// sets up the watchers.
void TemplatePreviewScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again (back from an editor that saved): the held template is
    // read anew when the save dropped it.
    m_ctrl.initTemplatePreview(m_arguments);
}

QString TemplatePreviewScreen::bodyState() const
{
    static const QStringList states{u"placeholder"_s, u"error"_s, u"not found"_s, u"template"_s};
    // The names follow the order of the stack's pages. An index outside the list gives an empty
    // string rather than a failure.
    return states.value(m_body->currentIndex());
}

QString TemplatePreviewScreen::errorText() const
{
    return m_error->text();
}

void TemplatePreviewScreen::edit()
{
    // The menu's "Edit" can be chosen while loading or after an error, when no template may be
    // held; the call then does nothing.
    if (const auto held = m_ctrl.previewTemplate())
        m_ctrl.editTemplate(*held);
}

void TemplatePreviewScreen::preview()
{
    if (const auto held = m_ctrl.previewTemplate())
        TemplatePreviewBottomSheet::show(this, *held);
}

// The checks run in order of precedence: loading hides everything, then an error, then a missing
// template, and only after that are the cards filled. An error is therefore shown even if a
// template is still held.
void TemplatePreviewScreen::rebuild()
{
    if (m_ctrl.isPreviewLoading()) {
        // The template read waits behind the placeholder, where it was read.
        if (m_body->currentIndex() == 3) {
            // Taken only while the cards are on show. A second call during the same load finds the
            // placeholder at index 0 and so does not replace the remembered place with a
            // meaningless one.
            const ScrollHold hold(m_page, ScrollHold::AcrossLoad);
        }
        m_body->setCurrentIndex(0);
        return;
    }
    // Comes after the loading check, so the titles of the old cards remain listed while a new read
    // is under way, but not beside an error or "not found".
    m_cardTitles.clear();
    if (!m_ctrl.previewError().isEmpty()) {
        m_error->setText(m_ctrl.previewError());
        m_body->setCurrentIndex(1);
        return;
    }
    const auto held = m_ctrl.previewTemplate();
    if (!held) {
        m_body->setCurrentIndex(2);
        return;
    }
    const Template &t = *held;
    QWidget *page = m_page;
    QVBoxLayout *column = m_pageColumn;
    // The cards go (later) and the new ones keep the place read.
    const ColumnRefill refill(column);
    // Appends a card and returns its inner column for the caller to fill. An empty title, as used
    // for the top card, gives no heading and no entry in m_cardTitles.
    const auto card = [&](const QString &title) {
        auto *box = whiteCard(page);
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(14, 12, 14, 12);
        if (!title.isEmpty()) {
            m_cardTitles.append(title);
            v->addWidget(smallListText(title, u"font-size:13px;font-weight:600;color:#677489;"_s, box));
        }
        column->addWidget(box);
        return v;
    };

    QVBoxLayout *titleCard = card(QString());
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(templateTypeIcon(t.templateType, 26, page));
    titleRow->addWidget(smallListText(t.templateName, u"font-size:17px;font-weight:700;color:#1B1B1B;"_s, page), 1);
    titleCard->addLayout(titleRow);
    auto *chips = new QHBoxLayout;
    for (QLabel *chip : templateKindChips(t, page))
        chips->addWidget(chip);
    chips->addStretch();
    titleCard->addLayout(chips);

    // A part that is absent and one that is empty are treated alike: no card and no title.
    const auto textCard = [&](const QString &title, const std::optional<QString> &text, bool plain) {
        if (!text || text->isEmpty())
            return;
        // Compares addresses, not contents: the body is recognised by being t.templateBody itself.
        // Line by line, the subject is plain, the header goes to storedPart(), the body to
        // storedBody() and the footer to storedPart(). Passing a copy of the body would send it to
        // storedPart() instead.
        const platform::ViewText shown = plain                     ? platform::ViewText::plain(*text)
                                         : &text == &t.templateBody ? td::storedBody(t.templateType, *text)
                                                                    : td::storedPart(t.templateType, *text);
        // Placeholders show as blue chips.
        AppHtmlView::Options options{.html = shown, .highlight = true};
        options.chipColor = QColor(0x21, 0x96, 0xF3);
        card(title)->addWidget(new AppHtmlView(options, page));
    };
    textCard(u"Subject"_s, t.templateSubject, true);
    textCard(u"Header"_s, t.templateHeader, false);
    textCard(td::bodyLabel(t.templateType), t.templateBody, false);
    textCard(u"Footer"_s, t.templateFooter, false);
    // The card is made only when there are buttons; its rows are a picture of them and do not
    // react to clicks.
    const QStringList buttons = td::buttonTexts(t);
    if (!buttons.isEmpty()) {
        QVBoxLayout *v = card(u"Buttons"_s);
        for (const QString &text : buttons) {
            auto *row = new QHBoxLayout;
            row->setSpacing(8);
            row->addWidget(app_icon::view(u"radio_on"_s, 16, QColor(0xFF2196F3), page));
            row->addWidget(smallListText(text, u"color:#2196F3;font-size:14px;"_s, page), 1);
            v->addLayout(row);
        }
    }
    const QStringList variables = t.variablesList();
    if (!variables.isEmpty()) {
        QVBoxLayout *v = card(u"Variables Used"_s);
        // The chips wrap when the width runs out.
        auto *row = new QWidget(page);
        auto *flow = new FlowLayout(row, 6, 6);
        for (const QString &name : variables)
            flow->addWidget(templateChip(name, u"background:#E3F2FD;color:#2196F3;"_s, row));
        v->addWidget(row);
    }
    QVBoxLayout *info = card(u"Template Info"_s);
    // A row without a value is left out, label included. The card itself is made before any row,
    // so it is there even when all three are empty.
    const auto infoRow = [&](const QString &label, const QString &value, bool bold) {
        if (value.isEmpty())
            return;
        auto *row = new QHBoxLayout;
        row->addWidget(smallListText(label, u"color:#677489;font-size:13px;"_s, page));
        row->addStretch();
        row->addWidget(smallListText(value, bold ? u"color:#1B1B1B;font-size:13px;font-weight:700;"_s
                                             : u"color:#1B1B1B;font-size:13px;"_s, page));
        info->addLayout(row);
    };
    // formatDate() is reached only with a date that is present and not empty; otherwise the empty
    // string makes infoRow() drop the row.
    infoRow(u"Created On"_s, t.createdOn && !t.createdOn->isEmpty() ? formatDate(*t.createdOn) : QString(), false);
    infoRow(u"Updated On"_s, t.updatedOn && !t.updatedOn->isEmpty() ? formatDate(*t.updatedOn) : QString(), false);
    infoRow(u"Created By"_s, t.createdByName.value_or(QString()), true);
    // Collects the spare height below the last card when the cards do not fill the view.
    column->addStretch();
    // Switched last, so the page appears with its cards already in place.
    m_body->setCurrentIndex(3);
}
