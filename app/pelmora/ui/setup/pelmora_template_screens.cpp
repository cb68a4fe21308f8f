/*
 * Builds two screens: a list of template cards that follows the controller, and a details page
 * drawn once from its own copy of a template. The list watches three controller values, and a
 * change to one of them runs rebuild(), which picks one page of a stack: spinner, failure, empty
 * text or cards. A card or its View entry leads through openDetails() to the details page, which
 * does not follow later changes to the list. The stack's pages must be added in a fixed order,
 * because rebuild() selects three of them by index.
 */
#include "app/pelmora/ui/setup/pelmora_template_screens.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/table/dt_load_error.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/pelmora_widgets.h"
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/pelmora/ui/setup/pelmora_setup_logic.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// An outlined chip, with one colour for both text and border. It is the counterpart of the kit's
// filled pill, and both screens use it for "AI Blocks".
QLabel *templateScreensOutlined(const QString &text, const QString &color, QWidget *parent)
{
    QLabel *p = pelmora_setup::label(
        text, u"QLabel{color:%1;border:1px solid %1;border-radius:9px;padding:1px 8px;font-size:11px;font-weight:600;}"_s.arg(color),
        parent);
    p->setAlignment(Qt::AlignCenter);
    // Maximum keeps the chip from growing past its text when the row has width to spare.
    p->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The 9 is the same radius as in the style sheet above; change the two together.
    keepPillRound(p, 9);
    return p;
}

} // namespace

// ---- My templates ------------------------------------------------------------------

PelmoraV2MyTemplatesScreen::PelmoraV2MyTemplatesScreen(PelmoraV2Controller &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    QVBoxLayout *column = pelmora_setup::pageFrame(this, u"pelmoraMyTemplatesScreen"_s, u"My Templates"_s);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);
    auto *waiting = new QWidget(m_stack);
    auto *waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->addWidget(pelmora_setup::spinner(waiting, 28, QColor(0x21, 0x96, 0xF3)), 0, Qt::AlignCenter);
    // Page 0. rebuild() selects the spinner, the empty text and the list as 0, 1 and 2, so a page
    // added between them would make it show the wrong one.
    m_stack->addWidget(waiting);
    QLabel *empty = pelmora_setup::label(u"No templates found"_s, u"font-size:14px;color:#6B7280;"_s, m_stack);
    empty->setObjectName(u"templatesEmpty"_s);
    empty->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(empty);
    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(u"templatesList"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    // The layout is installed on `inner`, which is why m_cards->parentWidget() in rebuild() gives
    // the right parent for new cards.
    m_cards = new QVBoxLayout(inner);
    m_cards->setContentsMargins(16, 16, 16, 16);
    m_cards->setSpacing(10);
    scroll->setWidget(inner);
    // A failed read ends the pull as failed; the list keeps what it had.
    const QPointer<PelmoraV2Controller> ctrl(&m_ctrl);
    // Page 2 is the refresh wrapper around the scroll area, not the scroll area itself. Its
    // callback captures the QPointer by value rather than `this`, so it does not depend on the
    // screen.
    m_stack->addWidget(
        new AppSmartRefresh(scroll, {.guard = ctrl.data(), .refresh = [ctrl] { return ctrl->fetchTemplates(); }}));
    // A failed load stands in the list's place ("No templates found" only
    // after a load that worked); Retry loads again.
    m_failure = new DtLoadErrorPanel(
        u"templates"_s, [ctrl] { pelmora_ui::retryLoad(ctrl, &PelmoraV2Controller::fetchTemplates); }, m_stack);
    m_failure->setObjectName(u"templatesFailure"_s);
    // Added last, as page 3, and selected by pointer, so the indexes of the pages before it stay
    // as they are.
    m_stack->addWidget(m_failure);
    m_ctrl.templates.watch(this, [this] { rebuild(); });
    m_ctrl.isTemplatesLoading.watch(this, [this] { rebuild(); });
    m_ctrl.templatesError.watch(this, [this] { rebuild(); });
    // The watchers answer to changes; this call picks the page for the state the controller is in
    // already, for example templates loaded before the screen was opened.
    rebuild();
}

// Chooses the page in order of precedence: loading, error, empty, list. The first three return
// before the cards are touched, so cards built earlier stay in the hidden list page.
void PelmoraV2MyTemplatesScreen::rebuild()
{
    // Loading comes first, so a retry shows the spinner even while the error of the last attempt
    // is still set.
    if (m_ctrl.isTemplatesLoading()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // Has to come before the empty check: after a failed first load the list is empty too, and
    // would otherwise read as "No templates found".
    if (!m_ctrl.templatesError().isEmpty()) {
        m_failure->setReason(m_ctrl.templatesError());
        m_stack->setCurrentWidget(m_failure);
        return;
    }
    if (m_ctrl.templates().isEmpty()) {
        m_stack->setCurrentIndex(1);
        return;
    }
    // A named object, so that it lives until the function returns and spans the whole refill. As
    // an unnamed temporary it would end on this line, before the first card is added.
    const ColumnRefill refill(m_cards);
    for (const PelmoraV2Template &tpl : m_ctrl.templates())
        m_cards->addWidget(templateCard(tpl, m_cards->parentWidget()));
    // Takes up the height left below the last card, so that two cards in a tall window sit at the
    // top instead of being spread out.
    m_cards->addStretch(1);
    m_stack->setCurrentIndex(2);
}

void PelmoraV2MyTemplatesScreen::openDetails(const PelmoraV2Template &tpl)
{
    // The page is created without a parent and takes its own copy of the template, so a reload
    // that replaces the controller's list does not reach it.
    pelmora_setup::pushPage(this, new PelmoraV2TemplatePreviewScreen(tpl));
}

// Builds one card from top to bottom: chips and menu, name, subject, then a foot of flags and
// date. The subject, the flags and the date are left out when the template has none.
QWidget *PelmoraV2MyTemplatesScreen::templateCard(const PelmoraV2Template &tpl, QWidget *parent)
{
    // Captures the template by value: `tpl` refers into the controller's list, which may have
    // changed by the time of the click.
    auto *card = new pelmora_setup::ClickCard(u"templateCard"_s, [this, tpl] { openDetails(tpl); }, parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->addWidget(pelmora_setup::pill(u"Outreach"_s, u"#2196F3"_s, u"#EAF6FF"_s, card));
    // The status goes in as stored, even when empty; the IN_REVIEW fallback belongs to the details
    // screen alone.
    const pelmora_setup::StatusLook look = pelmora_setup::templateStatusLook(tpl.templateStatus);
    QLabel *status = pelmora_setup::pill(look.label, look.color, look.background, card);
    status->setObjectName(u"templateStatus"_s);
    head->addWidget(status);
    head->addStretch(1);
    auto *more = new QToolButton(card);
    more->setObjectName(u"templateMore"_s);
    app_icon::setIcon(more, u"more_vertical"_s, 18, QColor(0x67, 0x74, 0x89));
    more->setAutoRaise(true);
    // Hides the small arrow that Qt draws on a tool button with a menu, leaving just the dots.
    more->setStyleSheet(u"QToolButton::menu-indicator{image:none;width:0px;}"_s);
    // The button has no action of its own, so a press opens the menu at once.
    more->setPopupMode(QToolButton::InstantPopup);
    // setMenu() does not take ownership; the button as parent is what deletes the menu along with
    // the card.
    auto *menu = new QMenu(more);
    QAction *view = menu->addAction(u"View"_s);
    view->setData(u"view"_s);
    connect(view, &QAction::triggered, this, [this, tpl] { openDetails(tpl); });
    more->setMenu(menu);
    head->addWidget(more);
    column->addLayout(head);
    QLabel *name = pelmora_setup::label(tpl.templateName, u"font-size:15px;font-weight:700;color:#1F2937;border:none;"_s, card);
    name->setObjectName(u"templateName"_s);
    // With Ignored, the text's width does not count towards the card's minimum. A long name is cut
    // at the card's edge instead of widening the list beyond the viewport.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(name);
    if (!tpl.templateSubject.isEmpty()) {
        QLabel *subject = pelmora_setup::label(tpl.templateSubject, u"font-size:13px;color:#6B7280;border:none;"_s, card);
        subject->setObjectName(u"templateSubject"_s);
        subject->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(subject);
    }
    auto *foot = new QHBoxLayout;
    if (tpl.isDefault)
        foot->addWidget(pelmora_setup::pill(u"Default"_s, u"#FFFFFF"_s, u"#2196F3"_s, card));
    if (!tpl.aiBlocks.isEmpty())
        foot->addWidget(templateScreensOutlined(u"AI Blocks"_s, u"#6B7280"_s, card));
    foot->addStretch(1);
    if (!tpl.createdOn.isEmpty()) {
        QLabel *created = pelmora_setup::label(u"Created "_s + formatDate(tpl.createdOn), u"font-size:11px;color:#9CA3AF;border:none;"_s, card);
        created->setObjectName(u"templateCreated"_s);
        foot->addWidget(created);
    }
    column->addLayout(foot);
    return card;
}

// ---- Details -----------------------------------------------------------------------

PelmoraV2TemplatePreviewScreen::PelmoraV2TemplatePreviewScreen(PelmoraV2Template tpl, QWidget *parent)
    : QWidget(parent), m_template(std::move(tpl))
{
    QVBoxLayout *column = pelmora_setup::pageFrame(this, u"pelmoraTemplatePreviewScreen"_s, u"Template Details"_s, true);
    // Everything below reads the member: the parameter was moved from in the initialiser list, so
    // `tpl` no longer holds the template.
    const PelmoraV2Template &t = m_template;

    QFrame *head = pelmora_setup::card(this, u"templateHeaderCard"_s);
    auto *headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(14, 12, 14, 12);
    QLabel *name = pelmora_setup::label(t.templateName, u"font-size:16px;font-weight:700;color:#1F2937;border:none;"_s, head);
    name->setWordWrap(true);
    headColumn->addWidget(name);
    auto *chips = new QWidget(head);
    // A flow layout wraps the chips onto a further line when the window is too narrow for one row.
    auto *flow = new FlowLayout(chips, 6, 6);
    flow->addWidget(templateScreensOutlined(u"Outreach"_s, u"#2196F3"_s, chips));
    // An unknown status shows as it is; only a missing one reads as in review.
    const pelmora_setup::StatusLook look = pelmora_setup::templateStatusLook(
        t.templateStatus.isEmpty() ? u"IN_REVIEW"_s : t.templateStatus);
    QLabel *status = pelmora_setup::pill(look.label, look.color, look.background, chips);
    status->setObjectName(u"detailsStatus"_s);
    flow->addWidget(status);
    if (t.isDefault)
        flow->addWidget(pelmora_setup::pill(u"Default"_s, u"#FFFFFF"_s, u"#2196F3"_s, chips));
    if (!t.aiBlocks.isEmpty())
        flow->addWidget(templateScreensOutlined(u"AI Blocks"_s, u"#6B7280"_s, chips));
    headColumn->addWidget(chips);
    column->addWidget(head);

    if (!t.templateSubject.isEmpty())
        column->addWidget(contentSection(u"Subject"_s, t.templateSubject, u"detailsSubject"_s));
    if (!t.templateBody.isEmpty())
        column->addWidget(contentSection(u"Email Body"_s, t.templateBody, u"detailsBody"_s));

    // The space keeps the two texts apart, so a subject ending in "{{na" and a body starting with
    // "me}}" do not join into a placeholder. One call over both also gives a name used in each a
    // single chip: "Hi {{name}}" with "{{name}} at {{company}}" makes two chips.
    const QStringList variables = pelmora_setup::extractVariables(t.templateSubject + u' ' + t.templateBody);
    if (!variables.isEmpty()) {
        QFrame *box = pelmora_setup::card(this, u"detailsVariables"_s);
        auto *stack = new QVBoxLayout(box);
        stack->setContentsMargins(14, 12, 14, 12);
        stack->addWidget(pelmora_setup::label(u"Variables Used"_s, u"font-size:13px;font-weight:600;color:#6B7280;border:none;"_s, box));
        auto *wrap = new QWidget(box);
        auto *wrapFlow = new FlowLayout(wrap, 6, 6);
        for (const QString &variable : variables) {
            QLabel *chip = pelmora_setup::pill(variable, u"#2196F3"_s, u"#EAF6FF"_s, wrap);
            chip->setObjectName(u"variableChip"_s);
            wrapFlow->addWidget(chip);
        }
        stack->addWidget(wrap);
        column->addWidget(box);
    }

    if (!t.aiBlocks.isEmpty()) {
        QFrame *box = pelmora_setup::card(this, u"detailsAiBlocks"_s);
        auto *stack = new QVBoxLayout(box);
        stack->setContentsMargins(14, 12, 14, 12);
        stack->addWidget(pelmora_setup::label(u"AI Blocks"_s, u"font-size:13px;font-weight:600;color:#6B7280;border:none;"_s, box));
        for (const auto &[blockKey, value] : t.aiBlocks) {
            // The key is shown in braces, the form a placeholder has in the text: `intro` appears
            // as {{intro}}.
            QLabel *key = pelmora_setup::label(u"{{"_s + blockKey + u"}}"_s, u"font-size:13px;font-weight:600;color:#2196F3;border:none;"_s, box);
            key->setObjectName(u"aiBlockKey"_s);
            stack->addWidget(key);
            QString prompt;
            // A block's value may be any JSON type, and each gets a readable form. Text is shown
            // as it is, and an object or array as JSON on one line, such as {"tone":"warm"}. What
            // remains after numbers and booleans shows as "null", so a key never stands without a
            // line below it.
            if (value.isString())
                prompt = value.toString();
            else if (value.isObject())
                prompt = QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
            else if (value.isArray())
                prompt = QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
            else if (value.isDouble())
                prompt = QString::number(value.toDouble());
            else if (value.isBool())
                prompt = value.toBool() ? u"true"_s : u"false"_s;
            else
                prompt = u"null"_s;
            QLabel *text = pelmora_setup::label(prompt, u"font-size:13px;color:#6B7280;border:none;"_s, box);
            text->setWordWrap(true);
            stack->addWidget(text);
        }
        column->addWidget(box);
    }

    QFrame *info = pelmora_setup::card(this, u"detailsInfo"_s);
    auto *infoColumn = new QVBoxLayout(info);
    infoColumn->setContentsMargins(14, 12, 14, 12);
    infoColumn->addWidget(pelmora_setup::label(u"Template Info"_s, u"font-size:13px;font-weight:600;color:#6B7280;border:none;"_s, info));
    // Adds one label and value row, with the stretch between them pushing the value to the right
    // edge. `name` becomes the value label's object name.
    const auto infoRow = [info, infoColumn](const QString &label, const QString &value, const QString &name) {
        auto *row = new QHBoxLayout;
        row->addWidget(pelmora_setup::label(label, u"font-size:13px;color:#6B7280;border:none;"_s, info));
        row->addStretch(1);
        QLabel *v = pelmora_setup::label(value, u"font-size:13px;color:#1F2937;border:none;"_s, info);
        v->setObjectName(name);
        row->addWidget(v);
        infoColumn->addLayout(row);
    };
    if (!t.createdOn.isEmpty())
        infoRow(u"Created On"_s, formatDate(t.createdOn), u"detailsCreated"_s);
    // This row comes from isActive and is separate from the status chip in the header, which comes
    // from templateStatus. It is added without a condition, so the card has at least one row.
    infoRow(u"Status"_s, t.isActive ? u"Active"_s : u"Inactive"_s, u"detailsActive"_s);
    column->addWidget(info);
    column->addStretch(1);
}

// Makes a titled card for a longer text and leaves it to the caller to place it in the column.
// `name` serves twice: "detailsSubject" names the card and "detailsSubjectText" the label inside.
QWidget *PelmoraV2TemplatePreviewScreen::contentSection(const QString &label, const QString &text, const QString &name)
{
    QFrame *box = pelmora_setup::card(this, name);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(14, 12, 14, 12);
    stack->addWidget(pelmora_setup::label(label, u"font-size:13px;font-weight:600;color:#6B7280;border:none;"_s, box));
    QLabel *content = pelmora_setup::label(text, u"font-size:14px;color:#1F2937;border:none;"_s, box);
    content->setObjectName(name + u"Text"_s);
    content->setWordWrap(true);
    // Lets the user mark and copy the text with the mouse while it stays read-only.
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stack->addWidget(content);
    return box;
}
