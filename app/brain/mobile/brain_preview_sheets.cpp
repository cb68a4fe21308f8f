/*
 * Builds the two preview sheets and opens them over a page. The template sheet is drawn once from
 * the text it is given. The stage sheet follows three controller values keyed by stage (loading
 * flags, previews and failures), and refresh turns them into a spinner, a text or a failure view.
 * Opening the stage sheet does not fetch anything: only its retry calls fetchStagePreview, so the
 * first fetch has to be started elsewhere.
 */
#include "app/brain/mobile/brain_preview_sheets.h"

#include "app/brain/brain_controller.h"
#include "app/brain/brain_template.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QVBoxLayout *brainPreviewSheetColumn(QWidget *sheet, const QString &name)
{
    sheet->setObjectName(name);
    // A QWidget subclass does not paint a style sheet background unless this attribute is set.
    // Without it the white, rounded sheet would not be drawn.
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(u"#%1{background:white;border-top-left-radius:16px;border-top-right-radius:16px;}"_s.arg(name));
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 0, 20, 24);
    column->setSpacing(12);
    column->addWidget(brain_mobile::sheetHandle(sheet));
    column->addWidget(brain_kit::text(u"Preview"_s, 17, 700, brain_kit::ink, sheet));
    return column;
}

} // namespace

BrainTemplatePreviewBottomSheet::BrainTemplatePreviewBottomSheet(const QString &text, QWidget *parent)
    : QWidget(parent), templateText(text)
{
    QVBoxLayout *column = brainPreviewSheetColumn(this, u"brainTemplatePreviewSheet"_s);
    // Text made only of spaces or line breaks counts as empty and gets the note instead of a blank
    // box.
    if (!templateText.trimmed().isEmpty()) {
        auto *box = new QFrame(this);
        box->setObjectName(u"brainTemplateBox"_s);
        box->setStyleSheet(u"#brainTemplateBox{background:rgba(33,150,243,13);border:1px solid rgba(33,150,243,90);border-radius:8px;}"_s);
        auto *inner = new QVBoxLayout(box);
        inner->setContentsMargins(14, 12, 14, 12);
        AppHtmlView::Options options;
        // An e-mail template: its "<br>" and typed line breaks both break lines.
        options.html = platform::ViewText::html(templateText);
        options.highlight = true;
        options.sampleValues = brain_template::sampleValues();
        options.color = QColor(0x33, 0x33, 0x33);
        auto *view = new AppHtmlView(options, box);
        view->setObjectName(u"brainTemplateView"_s);
        inner->addWidget(view);
        column->addWidget(box);
    } else {
        QLabel *empty = brain_mobile::plain(kEmptyText, 13, 400, brain_kit::slate, this);
        empty->setObjectName(u"brainTemplateEmpty"_s);
        empty->setStyleSheet(empty->styleSheet() + u"font-style:italic;"_s);
        column->addWidget(empty);
    }
    const QStringList names = brain_template::variables(templateText);
    if (!names.isEmpty()) {
        column->addWidget(brain_kit::text(u"Variables used"_s, 13, 600, brain_kit::ink, this));
        auto *chips = new QWidget(this);
        auto *flow = new FlowLayout(chips, 6, 6);
        for (const QString &name : names) {
            // A name with a sample value gets a blue chip and any other a grey one, so a misspelt
            // placeholder stands out. The "known" property carries the same answer for code that
            // cannot judge by colour.
            const bool known = brain_template::sampleValues().contains(name);
            QLabel *chip = brain_mobile::plain(u"{{"_s + name + u"}}"_s, 11, 500,
                                               known ? brain_kit::blue : QColor(0x67, 0x74, 0x89), chips);
            chip->setObjectName(u"brainVariableChip"_s);
            chip->setProperty("known", known);
            chip->setStyleSheet(chip->styleSheet()
                                + (known ? u"background:rgba(33,150,243,20);border-radius:6px;padding:3px 8px;"_s
                                         : u"background:#EEEEEE;border-radius:6px;padding:3px 8px;"_s));
            flow->addWidget(chip);
        }
        column->addWidget(chips);
    }
    column->addStretch(1);
}

// Reads the names back from the chip labels, so they include the braces, as in "{{name}}". The
// list is empty when the template uses no variables.
QStringList BrainTemplatePreviewBottomSheet::variableChips() const
{
    QStringList chips;
    for (QLabel *chip : findChildren<QLabel *>(u"brainVariableChip"_s))
        chips.append(chip->text());
    return chips;
}

BrainApiPreviewBottomSheet::BrainApiPreviewBottomSheet(BrainController &brain, const QString &stage, QWidget *parent)
    : QWidget(parent), m_brain(brain), m_stage(stage)
{
    QVBoxLayout *column = brainPreviewSheetColumn(this, u"brainApiPreviewSheet"_s);
    m_spinner = brain_mobile::spinner(28, this);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_text = brain_mobile::plain(QString(), 13, 400, brain_kit::ink, this);
    m_text->setObjectName(u"brainApiPreviewText"_s);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A long preview scrolls inside the sheet.
    auto *scroll = new QScrollArea(this);
    // refresh hides the scroll area as a whole. Hiding only the label would leave an empty area in
    // the column.
    m_box = scroll;
    scroll->setObjectName(u"brainApiPreviewScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(420);
    scroll->setWidget(m_text);
    column->addWidget(scroll);
    QPointer<BrainController> ctrl(&brain);
    // The retry holds its own copy of the stage and a guarded pointer, so it does nothing once the
    // controller is gone.
    m_failure = pageFailureView(u"preview"_s, QString(), [ctrl, stage] {
        if (ctrl)
            [[maybe_unused]] auto again = ctrl->fetchStagePreview(stage);
    }, this);
    m_failure->setObjectName(u"brainApiPreviewFailure"_s);
    column->addWidget(m_failure);
    column->addStretch(1);
    // Registered after the spinner, text, scroll area and failure view exist, because refresh uses
    // all four without a check. The three values may change one at a time, so each has its own
    // watch.
    brain.stagePreviews.watch(this, [this] { refresh(); });
    brain.stagePreviewLoading.watch(this, [this] { refresh(); });
    brain.stagePreviewFailures.watch(this, [this] { refresh(); });
    refresh();
}

// Shows exactly one of the three views: loading comes before failure, and failure before text.
// During a retry the old failure may still be stored, yet `failed` is false while loading is true,
// so only the spinner is seen. A stage with no entries at all counts as not loading and not
// failed, and shows the "No preview available." note.
void BrainApiPreviewBottomSheet::refresh()
{
    const bool loading = m_brain.stagePreviewLoading().value(m_stage);
    const QString preview = m_brain.stagePreviews().value(m_stage);
    const bool failed = !loading && m_brain.stagePreviewFailures().contains(m_stage);
    m_spinner->setVisible(loading);
    m_box->setVisible(!loading && !failed);
    m_failure->setVisible(failed);
    if (failed)
        m_failure->setReason(m_brain.stagePreviewFailures().value(m_stage));
    if (!preview.isEmpty()) {
        m_text->setText(preview);
        m_text->setStyleSheet(u"font-size:13px;color:#1B1B1B;background:#E9F5FC;border-radius:8px;padding:12px;"_s);
    } else {
        m_text->setText(u"No preview available."_s);
        m_text->setStyleSheet(u"font-size:13px;color:#677489;font-style:italic;"_s);
    }
}

// Gives an empty string while the spinner or the failure view covers the text, although the label
// may already hold some. isVisibleTo asks about visibility relative to the sheet, so the answer
// also holds before the sheet itself is on screen, when isVisible would be false.
QString BrainApiPreviewBottomSheet::shownText() const
{
    return m_spinner->isVisibleTo(this) || m_failure->isVisibleTo(this) ? QString() : m_text->text();
}

bool BrainApiPreviewBottomSheet::showsSpinner() const
{
    return m_spinner->isVisibleTo(this);
}

void showBrainTemplatePreview(QWidget *context, const QString &templateText)
{
    brain_mobile::showSheet(context, new BrainTemplatePreviewBottomSheet(templateText));
}

// The sheet keeps a plain reference to the controller, which therefore has to outlive it.
void showBrainStagePreview(QWidget *context, BrainController &brain, const QString &stage)
{
    brain_mobile::showSheet(context, new BrainApiPreviewBottomSheet(brain, stage));
}
