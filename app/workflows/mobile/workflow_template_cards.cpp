#include "app/workflows/mobile/workflow_template_cards.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/workflows/desktop/workflow_template_preview_dialog.h"
#include "app/workflows/templates/workflow_template_controller.h"

#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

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
    auto *description = new StyledText(t.description, TextStyle::make(QFont::Normal, 14, QColor(103, 116, 137, 153)), this);
    description->setObjectName(u"templateDescription"_s);
    description->setMaxLines(2);
    description->setOverflow(TextOverflow::Ellipsis);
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
    event->accept();
}

void WorkflowTemplateCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

qreal workflowTemplateStripCardWidth(qreal screenWidth)
{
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
    const QWidget *screen = parent ? parent->window() : nullptr;
    const int width = int(workflowTemplateStripCardWidth(screen ? screen->width() : 360));
    for (const WorkflowTemplateModel &t : templates)
        cards->addWidget(new WorkflowTemplateCard(t, [onTap, t] { if (onTap) onTap(t); }, width, row));
    scroll->setWidget(row);
    scroll->setWidgetResizable(false);
    row->adjustSize();
    column->addWidget(scroll);
}

void WorkflowTemplatePreviewSheet::show(QWidget *context, const WorkflowTemplateModel &t)
{
    auto *host = platform::OverlayHost::of(context);
    if (!host)
        return;
    QPointer<WorkflowTemplateController> ctrl(&WorkflowTemplateController::findOrPut());
    auto *sheet = new QWidget;
    sheet->setObjectName(kObjectName);
    sheet->setStyleSheet(u"#workflowTemplatePreviewSheet{background:#FFFFFF;border-top-left-radius:16px;"
                         "border-top-right-radius:16px;}"_s);
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 10, 16, 16);
    column->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->addWidget(workflowTemplateCardText(u"Template Preview"_s, u"font-size:16px;font-weight:600;"_s, sheet), 1);
    auto *close = new QPushButton(sheet);
    close->setObjectName(u"closeButton"_s);
    close->setFlat(true);
    app_icon::setIcon(close, u"cross_btn"_s, 24);
    head->addWidget(close);
    column->addLayout(head);
    auto *pill = workflowCategoryPill(t.category, 0.12, sheet);
    pill->setText(t.category);
    column->addWidget(pill, 0, Qt::AlignLeft);
    auto *name = workflowTemplateCardText(t.name, u"font-size:20px;font-weight:700;color:#1B1B1B;"_s, sheet);
    name->setWordWrap(true);
    column->addWidget(name);
    auto *description = workflowTemplateCardText(t.description, u"font-size:14px;color:#677489;"_s, sheet);
    description->setWordWrap(true);
    column->addWidget(description);
    column->addWidget(workflowTemplateCardText(u"Workflow Preview"_s, u"font-size:15px;font-weight:600;"_s, sheet));
    auto *steps = new QFrame(sheet);
    steps->setStyleSheet(u"background:#F7F7F7;border-radius:10px;"_s);
    auto *stepColumn = new QVBoxLayout(steps);
    for (int i = 0; i < t.steps.size(); ++i) {
        auto *step = workflowTemplateCardText(QString::number(i + 1) + u"   "_s + t.steps.at(i),
                                              u"font-size:14px;color:#1B1B1B;padding:6px 0;"_s, steps);
        step->setObjectName(u"stepText"_s);
        step->setWordWrap(true);
        stepColumn->addWidget(step);
    }
    column->addWidget(steps);
    auto *noteBox = new QFrame(sheet);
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
    auto *use = new QPushButton(u"Use Template"_s, sheet);
    use->setObjectName(u"useTemplateButton"_s);
    // The arrow follows the label.
    use->setLayoutDirection(Qt::RightToLeft);
    app_icon::setIcon(use, u"forward_arrow"_s, 18, Qt::white);
    use->setFixedHeight(50);
    use->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border-radius:10px;font-size:15px;font-weight:600;}"
                       "QPushButton:disabled{background:#90CAF9;}"_s);
    use->setEnabled(!ctrl->isCreating());
    ctrl->isCreating.watch(use, [use](bool creating) { use->setEnabled(!creating); });
    column->addWidget(use);

    platform::SheetOptions options;
    options.maxHeightFactor = 0.92;
    const platform::OverlayHandle handle = host->showSheet(sheet, options);
    QObject::connect(close, &QPushButton::clicked, sheet, [handle] { handle.close(); });
    QObject::connect(use, &QPushButton::clicked, sheet, [handle, ctrl, t] {
        handle.close();
        if (ctrl && !ctrl->isCreating()) {
            [[maybe_unused]] auto creating = ctrl->useTemplate(t);
        }
    });
}
