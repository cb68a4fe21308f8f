/*
 * Draws workflow templates for the small screen: a card, a sideways strip of cards, and a bottom
 * sheet that previews one template. The strip sizes its cards from the window's width and does so
 * again at each resize. Tapping a card calls the function its maker passed in, and
 * WorkflowTemplatePreviewSheet::show builds the sheet, places it through the window's overlay host
 * and starts the creation on "Use Template". The sheet's height is a share of the window's height,
 * which the handle at its top changes by calling dragTo on the sheet body.
 */
#include "app/workflows/mobile/workflow_template_cards.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/workflows/desktop/workflow_template_preview_dialog.h"
#include "app/workflows/templates/workflow_template_controller.h"

#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/small_views.h"
#include "platform/overlay/overlay_host.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The label lets mouse events through, so a tap on a card's text lands on the card, and it shows
// template texts literally, markup included.
QLabel *workflowTemplateCardText(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

WorkflowTemplateCard::WorkflowTemplateCard(const WorkflowTemplateModel &t, std::function<void()> onTap,
                                           std::optional<int> width, QWidget *parent)
    : QFrame(parent), m_onTap(std::move(onTap))
{
    setObjectName(u"workflowTemplateCard"_s);
    setProperty("templateId", t.id);
    setStyleSheet(u"#workflowTemplateCard{background:#FFFFFF;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    // Without a width the maker decides: the strip passes none and sets it in fitCards, which can
    // change it again when the window does.
    if (width)
        setFixedWidth(*width);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(workflowCategoryPill(t.category, 0.12, this));
    if (t.isPopular) {
        auto *popular = new QFrame(this);
        popular->setObjectName(u"popularBadge"_s);
        popular->setStyleSheet(u"#popularBadge{background:#FF9500;border-radius:10px;}"_s);
        keepPillRound(popular, 10);
        auto *popularRow = new QHBoxLayout(popular);
        popularRow->setContentsMargins(8, 2, 8, 2);
        popularRow->setSpacing(4);
        popularRow->addWidget(app_icon::view(u"star"_s, 12, Qt::white, popular));
        popularRow->addWidget(workflowTemplateCardText(u"Popular"_s, u"color:white;font-size:12px;font-weight:500;"_s, popular));
        top->addWidget(popular);
    }
    top->addStretch(1);
    top->addWidget(app_icon::view(u"forward_arrow"_s, 14, QColor(0xFF677489), this));
    column->addLayout(top);
    column->addSpacing(8);
    // One line of the name and of the trigger, two of the description, each
    // ending in "…" where its text goes on.
    auto *name = new ElidedLabel(t.name, this);
    name->setObjectName(u"templateName"_s);
    name->setStyleSheet(u"font-size:14px;font-weight:600;color:#1B1B1B;"_s);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(name);
    column->addSpacing(4);
    // The colour's fourth number is its alpha: 153 of 255, or 60 % opaque.
    auto *description = new StyledText(t.description, TextStyle::make(QFont::Normal, 14, QColor(103, 116, 137, 153)), this);
    description->setObjectName(u"templateDescription"_s);
    description->setMaxLines(2);
    description->setOverflow(TextOverflow::Ellipsis);
    // The width policy ignores the text's own length, so a long description wraps and is cut at
    // two lines instead of widening the card.
    description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    description->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(description);
    column->addSpacing(12);
    auto *trigger = new ElidedLabel(t.triggerLabel(), this);
    trigger->setStyleSheet(u"background:#F7F7F7;border-radius:6px;padding:6px 8px;font-size:12px;"
                           "font-weight:500;color:#1B1B1B;"_s);
    trigger->setObjectName(u"triggerLabel"_s);
    trigger->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(trigger);
}

void WorkflowTemplateCard::mousePressEvent(QMouseEvent *event)
{
    // The press has to be accepted for the release to come to this card; otherwise it would pass
    // to the parent and the tap would be lost.
    event->accept();
}

void WorkflowTemplateCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the card cancels the tap, and so does any button but the left one. A card
    // made without a function ignores taps.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

qreal workflowTemplateStripCardWidth(qreal screenWidth)
{
    // The divisor is about how many cards fit the width, and its fraction leaves part of the next
    // card in view. The bounds belong to the wider step: 360 gives 328 / 1.35 = 242.9, 480 gives
    // 448 / 1.75 = 256 and 720 gives 688 / 2.35 = 292.7. The 32 equals the two 16 side margins of
    // the workflow list page.
    const qreal divisor = screenWidth >= 720 ? 2.35 : screenWidth >= 480 ? 1.75 : 1.35;
    return (screenWidth - 32) / divisor;
}

WorkflowTemplateListSection::WorkflowTemplateListSection(const QList<WorkflowTemplateModel> &templates,
                                                         std::function<void()> onViewAll,
                                                         std::function<void(const WorkflowTemplateModel &)> onTap,
                                                         const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"workflowTemplateStrip"_s);
    // With no templates the strip takes no height and shows neither title nor button. m_row is not
    // set on this path, which is why fitCards tests it first.
    if (templates.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->addWidget(workflowTemplateCardText(title, u"font-size:16px;font-weight:600;color:#1B1B1B;"_s, this), 1);
    auto *viewAll = new QPushButton(u"View All"_s, this);
    viewAll->setObjectName(u"viewAllTemplates"_s);
    viewAll->setFlat(true);
    viewAll->setStyleSheet(u"QPushButton{color:#2196F3;font-size:14px;font-weight:500;border:none;}"_s);
    connect(viewAll, &QPushButton::clicked, this, [onViewAll] {
        if (onViewAll)
            onViewAll();
    });
    head->addWidget(viewAll);
    column->addLayout(head);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(175);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *row = new QWidget;
    row->setObjectName(u"stripRow"_s);
    row->setStyleSheet(u"#stripRow{background:transparent;}"_s);
    auto *cards = new QHBoxLayout(row);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(8);
    for (const WorkflowTemplateModel &t : templates) {
        // The lambda holds its own copy of the template, so a later tap does not depend on the
        // list passed to this constructor.
        auto *card = new WorkflowTemplateCard(t, [onTap, t] { if (onTap) onTap(t); }, std::nullopt, row);
        cards->addWidget(card);
        m_cards.append(card);
    }
    m_row = row;
    scroll->setWidget(row);
    // The row keeps its own width, which may exceed the viewport's, and that is what makes the
    // strip scroll sideways. In return nobody resizes the row when the cards change, so fitCards
    // has to.
    scroll->setWidgetResizable(false);
    column->addWidget(scroll);
    fitCards();
}

void WorkflowTemplateListSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitCards();
}

// Gives the cards the width that suits the window. It runs at the end of the constructor and after
// each resize, and a run that finds the widths right changes nothing, so repeated calls cost
// little and start no new layout round.
void WorkflowTemplateListSection::fitCards()
{
    if (!m_row)
        return;
    // Measured on the window once it has its size; a strip not yet in one
    // takes the design width.
    const QWidget *screen = window();
    const int screenWidth = screen && screen != this ? screen->width() : 360;
    const int width = int(workflowTemplateStripCardWidth(screenWidth));
    bool changed = false;
    for (QWidget *card : std::as_const(m_cards)) {
        // width() could match by chance before a card was ever fixed, and the layout might change
        // it again; minimumWidth() tells that setFixedWidth has run with this value.
        if (card->width() != width || card->minimumWidth() != width) {
            card->setFixedWidth(width);
            changed = true;
        }
    }
    // The scroll area leaves the row's size alone, so the row must grow or shrink to its cards
    // here, or the last ones could be cut off.
    if (changed)
        m_row->adjustSize();
}

namespace {

// The sheet opens at 75 % of the room above it; its handle drags it between
// 50 % and 92 %.
class WorkflowPreviewSheetBody : public QWidget
{
public:
    static constexpr qreal kOpenShare = 0.75;
    static constexpr qreal kLowestShare = 0.50;
    static constexpr qreal kHighestShare = 0.92;

    // The host is the window the shares are measured against, not the parent; the sheet is made
    // without one. It is held by a QPointer because the window may go first.
    explicit WorkflowPreviewSheetBody(QWidget *host) : m_host(host) { setObjectName(WorkflowTemplatePreviewSheet::kObjectName); }

    qreal share() const { return m_share; }

    QSize sizeHint() const override
    {
        // The preferred height is the present share of the window: 800 high and 0.75 give 600.
        // Without a host 724 stands in, which gives 543.
        const int room = m_host ? m_host->height() : 724;
        return {QWidget::sizeHint().width(), int(std::lround(room * m_share))};
    }
    // A zero minimum keeps the contents from forcing the sheet higher than its share; the list
    // inside scrolls instead.
    QSize minimumSizeHint() const override { return {0, 0}; }

    // Follows the handle to `globalY`, inside the sheet's limits.
    void dragTo(int globalY)
    {
        if (!m_host)
            return;
        const int room = m_host->height();
        const int bottom = m_host->mapToGlobal(QPoint(0, room)).y();
        // The share is the distance from the pointer to the window's bottom edge over the window's
        // height. In a window 800 high, a pointer 700 above the bottom gives 0.875, while 780
        // above gives 0.975 and is held at 0.92. The max keeps a window without height from
        // dividing by zero.
        m_share = std::clamp(qreal(bottom - globalY) / std::max(1, room), kLowestShare, kHighestShare);
        // The size hint depends on the share, so layouts are told that it changed; the panel
        // around the sheet is then resized directly, which lets it follow the pointer.
        updateGeometry();
        if (QWidget *panel = parentWidget()) {
            const int height = int(std::lround(room * m_share));
            // The panel's bottom edge stays at its parent's bottom: for a height of 700 in a
            // parent 800 high, y becomes 100.
            panel->setGeometry(panel->x(), panel->parentWidget() ? panel->parentWidget()->height() - height : panel->y(),
                               panel->width(), height);
        }
    }

private:
    QPointer<QWidget> m_host;
    qreal m_share = kOpenShare;
};

class WorkflowSheetHandle : public QWidget
{
public:
    // The handle is a child of the sheet body, so the plain m_sheet pointer stays valid for as
    // long as the handle lives.
    explicit WorkflowSheetHandle(WorkflowPreviewSheetBody *sheet) : QWidget(sheet), m_sheet(sheet)
    {
        setObjectName(u"dragHandle"_s);
        setFixedHeight(20);
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFFD9DEE5));
        p.drawRoundedRect(QRectF((width() - 40) / 2.0, 6, 40, 4), 2, 2);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // A move event names no single button, so the held ones are tested. The global position is
        // needed because the handle moves along with the sheet, and a local one would shift under
        // a still pointer.
        if (event->buttons() & Qt::LeftButton)
            m_sheet->dragTo(int(event->globalPosition().y()));
    }

private:
    WorkflowPreviewSheetBody *m_sheet;
};

// The steps as a timeline: a numbered circle per step, grey lines joining
// the circles, 40 apart below each text and 16 below the last.
QWidget *workflowStepsTimeline(const QStringList &steps, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(u"stepsBox"_s);
    box->setStyleSheet(u"#stepsBox{background:#F7F7F7;border-radius:10px;}"_s);
    auto *column = new QVBoxLayout(box);
    // There is no bottom margin because the last step's text brings its own 16.
    column->setContentsMargins(14, 14, 14, 0);
    column->setSpacing(0);
    for (int i = 0; i < steps.size(); ++i) {
        const bool last = i == steps.size() - 1;
        auto *entry = new QWidget(box);
        entry->setObjectName(u"stepRow"_s);
        auto *row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(workflowStepRail(i + 1, last, 32,
                                        u"background:#FFFFFF;border:1px solid #D0D5DD;border-radius:16px;"
                                        "color:#1B1B1B;font-size:13px;font-weight:600;"_s,
                                        u"#D0D5DD"_s, entry));
        auto *textColumn = new QVBoxLayout;
        // The gap to the next step is part of the entry, not spacing between entries, so the rail
        // beside the text spans it and the grey line has no break. Three steps get 40, 40 and 16.
        textColumn->setContentsMargins(0, 6, 0, last ? 16 : 40);
        auto *text = workflowTemplateCardText(steps.at(i), u"font-size:14px;color:#1B1B1B;"_s, entry);
        text->setObjectName(u"stepText"_s);
        text->setWordWrap(true);
        textColumn->addWidget(text);
        textColumn->addStretch(1);
        row->addLayout(textColumn, 1);
        column->addWidget(entry);
    }
    return box;
}

} // namespace

void WorkflowTemplatePreviewSheet::show(QWidget *context, const WorkflowTemplateModel &t)
{
    // Without an overlay host for the context there is nowhere to put the sheet, and the call ends
    // before anything is built.
    auto *host = platform::OverlayHost::of(context);
    if (!host)
        return;
    QPointer<WorkflowTemplateController> ctrl(&WorkflowTemplateController::findOrPut());
    auto *sheet = new WorkflowPreviewSheetBody(host->window());
    // The selector has to spell the same name as kObjectName, which the sheet's constructor sets,
    // or the white ground and the round corners are lost.
    sheet->setStyleSheet(u"#workflowTemplatePreviewSheet{background:#FFFFFF;border-top-left-radius:16px;"
                         "border-top-right-radius:16px;}"_s);
    auto *outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(16, 0, 16, 16);
    outer->setSpacing(8);
    outer->addWidget(new WorkflowSheetHandle(sheet));
    auto *head = new QHBoxLayout;
    head->addWidget(workflowTemplateCardText(u"Template Preview"_s, u"font-size:16px;font-weight:600;"_s, sheet), 1);
    auto *close = new QPushButton(sheet);
    close->setObjectName(u"closeButton"_s);
    close->setFlat(true);
    app_icon::setIcon(close, u"cross_btn"_s, 24);
    head->addWidget(close);
    outer->addLayout(head);
    outer->addWidget(CustomDivider::line(QColor(0xFFEEEEEE), 1, sheet));

    // The list scrolls inside the sheet; the use button stays below it.
    auto *scroll = new QScrollArea(sheet);
    scroll->setObjectName(u"previewList"_s);
    // Unlike the strip, this list takes the viewport's width, so the long texts wrap within the
    // sheet and it scrolls up and down only.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    list->setObjectName(u"previewListContent"_s);
    list->setStyleSheet(u"#previewListContent{background:#FFFFFF;}"_s);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 4, 0, 8);
    column->setSpacing(12);
    auto *pill = workflowCategoryPill(t.category, 0.12, list);
    // Whatever text the pill was made with is replaced by the category as the template holds it.
    pill->setText(t.category);
    column->addWidget(pill, 0, Qt::AlignLeft);
    auto *name = workflowTemplateCardText(t.name, u"font-size:20px;font-weight:700;color:#1B1B1B;"_s, list);
    name->setWordWrap(true);
    column->addWidget(name);
    auto *description = workflowTemplateCardText(t.description, u"font-size:14px;color:#677489;"_s, list);
    description->setWordWrap(true);
    column->addWidget(description);
    column->addWidget(workflowTemplateCardText(u"Workflow Preview"_s, u"font-size:15px;font-weight:600;"_s, list));
    column->addWidget(workflowStepsTimeline(t.steps, list));
    auto *noteBox = new QFrame(list);
    noteBox->setObjectName(u"draftNote"_s);
    noteBox->setStyleSheet(u"#draftNote{background:rgba(33,150,243,0.07);border:1px solid #B9E0F6;border-radius:8px;}"_s);
    auto *noteRow = new QHBoxLayout(noteBox);
    noteRow->setContentsMargins(10, 10, 10, 10);
    noteRow->setSpacing(8);
    noteRow->addWidget(app_icon::view(u"info"_s, 18, QColor(0xFF2196F3), noteBox), 0, Qt::AlignTop);
    auto *note = workflowTemplateCardText(
        u"Note: This template will be created as a Draft. You can customize the nodes before activating it."_s,
        u"color:#2196F3;"_s, noteBox);
    note->setWordWrap(true);
    noteRow->addWidget(note, 1);
    column->addWidget(noteBox);
    column->addStretch(1);
    scroll->setWidget(list);
    outer->addWidget(scroll, 1);

    auto *use = new QPushButton(u"Use Template"_s, sheet);
    use->setObjectName(u"useTemplateButton"_s);
    // The arrow follows the label.
    use->setLayoutDirection(Qt::RightToLeft);
    use->setFixedHeight(50);
    use->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border-radius:10px;font-size:15px;font-weight:600;}"
                       "QPushButton:disabled{background:#90CAF9;}"_s);
    // While a creation runs: a spinner in place of label and arrow, no clicks.
    const auto showBusy = [use, ctrl] {
        // A controller that is gone counts as not creating, so the button then shows its label and
        // arrow.
        const bool creating = ctrl && ctrl->isCreating();
        if (creating)
            use->setIcon(QIcon());
        else
            app_icon::setIcon(use, u"forward_arrow"_s, 18, Qt::white);
        setButtonBusy(use, creating, u"Use Template"_s);
    };
    // A creation started earlier may still be running when the sheet opens, so the state is shown
    // once by hand; the watch then follows later changes.
    showBusy();
    ctrl->isCreating.watch(use, showBusy);
    outer->addWidget(use);

    platform::SheetOptions options;
    // The host's limit is the handle's upper limit, so the two have to change together for the
    // sheet to reach its full drag height.
    options.maxHeightFactor = WorkflowPreviewSheetBody::kHighestShare;
    const platform::OverlayHandle handle = host->showSheet(sheet, options);
    QObject::connect(close, &QPushButton::clicked, sheet, [handle] { handle.close(); });
    // The click comes after show has returned, so the lambda owns a copy of the template. The
    // sheet is closed before the creation starts, and none is started while another runs; the Task
    // may be dropped, as the coroutine goes on without it.
    QObject::connect(use, &QPushButton::clicked, sheet, [handle, ctrl, t] {
        handle.close();
        if (ctrl && !ctrl->isCreating()) {
            [[maybe_unused]] auto creating = ctrl->useTemplate(t);
        }
    });
}
