/*
 * Builds the preview dialog for a workflow template and, when the user accepts it, has the
 * template turned into a workflow. Three shared helpers draw the emoji circle, the numbered rail
 * beside a step and the category pill; the dialog body combines them with the template's texts in
 * a scrolling column above a fixed row of buttons. The body only reports a yes or no through
 * finish(). The coroutine at the end waits for that answer and then calls the controller, whose
 * isCreating state also drives the busy look of the accept button.
 */
#include "app/workflows/desktop/workflow_template_preview_dialog.h"

#include "app/core/app_base_theme.h"
#include "app/lists/table/dt_dialog.h"
#include "app/ui_kit/forms/plain_scroll.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/workflows/templates/workflow_template_controller.h"

#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Radius and font size are both half of `size`, so 44 gives a 44 px square with a 22 px radius,
// which is a full circle, and a 22 px emoji. An even `size` keeps the halves exact, as the
// division is between integers. A template with no emoji gets the sparkles.
QLabel *workflowTemplateEmojiCircle(const WorkflowTemplateModel &workflowTemplate, int size, QWidget *parent)
{
    auto *circle = new QLabel(workflowTemplate.emoji.isEmpty() ? u"✨"_s : workflowTemplate.emoji, parent);
    circle->setTextFormat(Qt::PlainText);
    circle->setAlignment(Qt::AlignCenter);
    circle->setFixedSize(size, size);
    QColor soft = workflowTemplate.categoryColor();
    // The category's own colour at 12 % opacity; HexArgb below is needed to carry that alpha into
    // the style sheet, since the default name() drops it.
    soft.setAlphaF(0.12);
    circle->setStyleSheet(u"background:%1;border-radius:%2px;font-size:%3px;"_s
        .arg(soft.name(QColor::HexArgb), QString::number(size / 2), QString::number(size / 2)));
    // Lets clicks and hover fall through to the widget underneath, so the circle doesn't block a
    // clickable parent.
    circle->setAttribute(Qt::WA_TransparentForMouseEvents);
    return circle;
}

// The rail has a fixed width but no fixed height: it takes the height of the row it is placed in,
// and the line fills whatever is left below the circle. The caller's `numberSheet` must bring a
// border radius of half of `size` for the number to look round.
QWidget *workflowStepRail(int number, bool last, int size, const QString &numberSheet, const QString &lineColor,
                          QWidget *parent)
{
    auto *rail = new QWidget(parent);
    rail->setObjectName(u"stepRail"_s);
    rail->setFixedWidth(size);
    auto *railColumn = new QVBoxLayout(rail);
    railColumn->setContentsMargins(0, 0, 0, 0);
    railColumn->setSpacing(0);
    auto *circle = new QLabel(QString::number(number), rail);
    circle->setObjectName(u"stepNumber"_s);
    circle->setAlignment(Qt::AlignCenter);
    circle->setFixedSize(size, size);
    circle->setStyleSheet(numberSheet);
    railColumn->addWidget(circle);
    if (last) {
        // With no line below it, the stretch takes up the spare height and holds the last circle
        // at the top, level with the others.
        railColumn->addStretch(1);
    } else {
        // Drawn to the row's foot, where the next circle begins.
        auto *line = new QFrame(rail);
        line->setObjectName(u"stepLine"_s);
        line->setFixedWidth(1);
        line->setStyleSheet(u"background:%1;"_s.arg(lineColor));
        railColumn->addWidget(line, 1, Qt::AlignHCenter);
    }
    return rail;
}

// `opacity` runs from 0 to 1 and affects only the background; the text keeps the full category
// colour. An empty category is shown as a dash, while its colour is still looked up with the empty
// name.
QLabel *workflowCategoryPill(const QString &category, qreal opacity, QWidget *parent)
{
    const QColor color = workflowCategoryColor(category);
    QColor soft = color;
    soft.setAlphaF(opacity);
    auto *pill = new QLabel(category.isEmpty() ? u"—"_s : category, parent);
    pill->setObjectName(u"categoryPill"_s);
    pill->setTextFormat(Qt::PlainText);
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Fully rounded: at least twice its corner radius high.
    pill->setStyleSheet(u"color:%1;background:%2;border-radius:10px;padding:2px 10px;font-size:12px;font-weight:600;"_s
                            .arg(color.name(QColor::HexArgb), soft.name(QColor::HexArgb)));
    keepPillRound(pill, 10);
    return pill;
}

namespace {

// Plain text is set explicitly because QLabel otherwise guesses the format, and a template text
// containing tags would be rendered as markup.
QLabel *workflowPreviewText(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// Reads the template only while being constructed, so the reference needn't outlive the
// constructor. The controller is different: the button's watcher keeps referring to it.
class WorkflowTemplatePreviewBody : public DialogContent
{
public:
    WorkflowTemplatePreviewBody(const WorkflowTemplateModel &t, WorkflowTemplateController &ctrl)
    {
        setObjectName(WorkflowTemplatePreviewDialog::kObjectName);
        setMaximumWidth(600);
        setMinimumWidth(520);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        QScrollArea *scroll = plainScroll(nullptr, this);
        // Created without a parent; setWidget() further down hands it to the scroll area, after
        // its layout has been filled.
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(24, 22, 24, 16);
        column->setSpacing(14);

        auto *header = new QHBoxLayout;
        header->setSpacing(12);
        header->addWidget(workflowTemplateEmojiCircle(t, 44, content));
        auto *titles = new QVBoxLayout;
        titles->setSpacing(6);
        auto *name = workflowPreviewText(t.name, u"font-size:18px;font-weight:700;color:#0F172A;"_s, content);
        name->setObjectName(u"templateName"_s);
        titles->addWidget(name);
        // Left alignment keeps the pill at its own width instead of letting the column place it
        // across the full row.
        titles->addWidget(workflowCategoryPill(t.category, 0.12, content), 0, Qt::AlignLeft);
        header->addLayout(titles, 1);
        column->addLayout(header);
        column->addWidget(workflowPreviewText(t.description.isEmpty() ? u"No description provided."_s : t.description,
                                              u"font-size:14px;color:#475569;"_s, content));
        column->addWidget(workflowPreviewText(u"WORKFLOW PREVIEW"_s,
                                              u"font-size:12px;font-weight:700;color:#94A3B8;"_s, content));
        if (t.steps.isEmpty()) {
            auto *none = workflowPreviewText(u"No steps defined for this template."_s,
                                             u"background:#F1F5F9;border-radius:8px;padding:14px;color:#64748B;"_s,
                                             content);
            none->setAlignment(Qt::AlignCenter);
            column->addWidget(none);
        }
        // Steps 10 px apart; each row's rail runs on through that gap, so the
        // line under a circle joins it to the next step's circle.
        auto *steps = new QVBoxLayout;
        steps->setSpacing(0);
        for (int i = 0; i < t.steps.size(); ++i) {
            const bool last = i == t.steps.size() - 1;
            auto *stepRow = new QWidget(content);
            stepRow->setObjectName(u"stepRow"_s);
            auto *row = new QHBoxLayout(stepRow);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(12);
            row->addWidget(workflowStepRail(i + 1, last, 30,
                                            u"color:#2196F3;background:#E3F2FD;border:1px solid #2196F3;"
                                            "border-radius:15px;font-weight:600;"_s,
                                            u"#BFDBFE"_s, stepRow));
            auto *text = workflowPreviewText(t.steps.at(i),
                                             u"background:#F8FAFC;border-radius:8px;padding:8px 12px;color:#1E293B;"_s,
                                             stepRow);
            text->setObjectName(u"stepText"_s);
            auto *textColumn = new QVBoxLayout;
            // The gap is a bottom margin inside the row, not layout spacing, so the rail stays as
            // tall as the row. With three steps, rows 1 and 2 get 10 px and a line, and row 3 gets
            // neither.
            textColumn->setContentsMargins(0, 0, 0, last ? 0 : 10);
            textColumn->addWidget(text, 1);
            row->addLayout(textColumn, 1);
            steps->addWidget(stepRow);
        }
        column->addLayout(steps);
        auto *note = new QLabel(content);
        note->setObjectName(u"draftNote"_s);
        note->setTextFormat(Qt::RichText);
        note->setWordWrap(true);
        note->setText(u"💡  <b>Note: </b>This template will be created as a <b>Draft</b>. You can customize the nodes "
                      "before activating it."_s);
        note->setStyleSheet(u"background:#FFFBEB;border:1px solid #FEF3C7;color:#92400E;border-radius:8px;padding:12px;"_s);
        column->addWidget(note);
        // The panel draws the white with its rounded corners; the scrolled
        // part lets it show through, corners too.
        content->setObjectName(u"previewContent"_s);
        // The id selector limits the rule to this widget; a bare declaration would cascade to the
        // labels inside it.
        content->setStyleSheet(u"#previewContent{background:transparent;}"_s);
        scroll->setStyleSheet(u"QScrollArea{background:transparent;border:none;}"_s);
        scroll->viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
        scroll->setWidget(content);
        // As high as the content, up to what the window leaves.
        scroll->setMinimumHeight(std::min(content->sizeHint().height() + 4, 620));
        outer->addWidget(scroll, 1);

        auto *divider = new QFrame(this);
        divider->setFixedHeight(1);
        divider->setStyleSheet(u"background:#E2E8F0;"_s);
        outer->addWidget(divider);
        auto *actions = new QHBoxLayout;
        actions->setContentsMargins(24, 12, 24, 16);
        actions->addStretch(1);
        auto *close = new QPushButton(u"Close"_s, this);
        close->setObjectName(u"closeButton"_s);
        close->setFlat(true);
        connect(close, &QPushButton::clicked, this, [this] { finish(false); });
        actions->addWidget(close);
        auto *use = new QPushButton(this);
        use->setObjectName(u"useTemplateButton"_s);
        AppBaseTheme::markPrimary(use);
        const auto showBusy = [use, &ctrl] { setButtonBusy(use, ctrl.isCreating(), u"Use Template"_s); };
        // Run once by hand because the button was created without a label, and a creation may
        // already be running when the dialog opens.
        showBusy();
        ctrl.isCreating.watch(use, showBusy);
        connect(use, &QPushButton::clicked, this, [this] { finish(true); });
        actions->addWidget(use);
        outer->addLayout(actions);
    }
};

} // namespace

// The template is taken by value so that the coroutine frame owns it while suspended; a reference
// could dangle before the user answers.
QCoro::Task<void> WorkflowTemplatePreviewDialog::show(QWidget *context, WorkflowTemplateModel workflowTemplate)
{
    // A guarded pointer, since the controller may be destroyed while the dialog is open.
    QPointer<WorkflowTemplateController> ctrl(&WorkflowTemplateController::findOrPut());
    auto *body = new WorkflowTemplatePreviewBody(workflowTemplate, *ctrl);
    DtDialogLook look;
    look.barrier = QColor(0, 0, 0, 82);
    look.margin = 32;
    auto presenting = dtPresentDialog(context, body, false, look);
    const QVariant used = co_await presenting;
    // Closing without a result leaves an empty QVariant, which also reads as false. The null test
    // must come before isCreating(), and that last test keeps a second creation from starting
    // while one is in progress.
    if (!used.toBool() || !ctrl || ctrl->isCreating())
        co_return;
    // Moving is fine here, as the dialog took its own copies of the texts and nothing below reads
    // the template again.
    auto creating = ctrl->useTemplate(std::move(workflowTemplate));
    co_await creating;
}
