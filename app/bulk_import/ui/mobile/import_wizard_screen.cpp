/*
 * A stepped wizard page that reads an import type from its arguments, shows one step body at a
 * time in a scroll area and, on the last step, submits through the bulk import controller behind a
 * progress dialog. showStep() draws whatever m_step says, so Next, Back and the indicator first
 * change m_step and then call it. A step's widgets are thrown away on every move, so rows, mapping
 * and assignees have to live in the controller. While m_submitting is set, none of the three ways
 * of moving does anything.
 */
#include "app/bulk_import/ui/mobile/import_wizard_screen.h"

#include "app/bulk_import/bulk_import_controller.h"
#include "app/bulk_import/ui/desktop/import_pages_desktop.h"
#include "app/bulk_import/ui/mobile/import_mobile_widgets.h"
#include "app/bulk_import/ui/mobile/import_wizard_steps.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

ImportContactFromSourceScreen::ImportContactFromSourceScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_type(typeArgument(args))
{
    setObjectName(QStringLiteral("ImportContactFromSourceScreen"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    SecondaryAppBarOptions bar;
    bar.showBackButton = true;
    page->addWidget(CustomAppBar::secondary(QStringLiteral("Import Contacts"), bar));
    // Without a type the constructor ends here and m_c, m_indicator, m_scroll and both buttons
    // stay null. goToStep() and onStepContinue() test m_type before they touch them, and
    // onStepCancel() does nothing while m_step is 0.
    if (!m_type) {
        page->addWidget(importPlaceholder(QStringLiteral("Error: No import type specified")), 1);
        return;
    }
    // Must come before stepTitles(): with m_c null, showLeadAssignment() answers false and the
    // indicator would lack its Assign step.
    m_c = &bulkImportCtrl();
    m_indicator = new ImportStepIndicator(stepTitles(), true);
    connect(m_indicator, &ImportStepIndicator::stepTapped, this, [this](int step) { goToStep(step); });
    const import_mobile::StepPageFrame frame = import_mobile::addStepPageFrame(page, m_indicator, QStringLiteral("wizardButtons"), QColor(0x47, 0x55, 0x69));
    m_scroll = frame.scroll;
    m_back = frame.back;
    m_next = frame.next;
    m_back->setAction([this] { onStepCancel(); });
    m_next->setAction([this] { onStepContinue(); });
    showStep();
}

std::optional<ImportContactType> ImportContactFromSourceScreen::typeArgument(const QVariantMap &args)
{
    const QVariant value = args.value(QStringLiteral("type"));
    bool ok = false;
    const int index = value.toInt(&ok);
    // Takes 0 up to google's own value, so an enumerator placed after google would be refused
    // here. Text that is no number leaves ok false.
    if (!value.isValid() || !ok || index < 0 || index > int(ImportContactType::google))
        return std::nullopt;
    return ImportContactType(index);
}

bool ImportContactFromSourceScreen::showLeadAssignment() const { return m_c && m_c->showLeadAssignment(); }

QStringList ImportContactFromSourceScreen::stepTitles() const
{
    QStringList titles{QStringLiteral("Upload"), QStringLiteral("Mapping")};
    if (showLeadAssignment())
        titles.append(QStringLiteral("Assign"));
    titles.append(QStringLiteral("Review"));
    return titles;
}

QWidget *ImportContactFromSourceScreen::stepContentAt(int step)
{
    switch (step) {
    case 0: return new ImportUpload(*m_type);
    case 1: return new ImportColumnMapping;
    // Index 2 has two meanings: with lead assignment the order is Upload 0, Mapping 1, Assign 2,
    // Review 3; without it Review is already 2, so the case breaks out to the preview below.
    case 2:
        if (showLeadAssignment())
            return new ImportLeadAssignment(*m_type);
        break;
    default: break;
    }
    return new ImportDataPreview(*m_type);
}

void ImportContactFromSourceScreen::showStep()
{
    // Four titles make 3 the last step, three make it 2; the button reads Finish only there.
    const int last = int(stepTitles().size()) - 1;
    m_indicator->setCurrent(m_step);
    m_back->setVisible(m_step > 0);
    m_next->setTitle(m_step == last ? QStringLiteral("Finish") : QStringLiteral("Next"));
    // The step that was left is discarded; its state is the controller's.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    auto *ground = new PageGround;
    auto *column = new QVBoxLayout(ground);
    column->setContentsMargins(0, 0, 0, 0);
    m_stepWidget = stepContentAt(m_step);
    column->addWidget(m_stepWidget);
    column->addStretch();
    m_scroll->setWidget(ground);
}

void ImportContactFromSourceScreen::goToStep(int step)
{
    if (!m_type || step < 0 || step >= m_step || m_submitting)
        return; // the indicator only goes back
    m_step = step;
    showStep();
}

void ImportContactFromSourceScreen::onStepContinue()
{
    if (!m_type || m_submitting)
        return;
    const int last = int(stepTitles().size()) - 1;
    if (*m_type == ImportContactType::file && m_step == 0 && m_c->parsedRows().isEmpty()) {
        customSnackBar(this, QStringLiteral("Please upload a file first"), ToastType::failed);
        return;
    }
    if (m_step == 1 && !m_c->triggerMappingValidation()) {
        customSnackBar(this, QStringLiteral("Action Required! Please map the First Name column to continue."),
                       ToastType::warning);
        return;
    }
    // The flag is tested along with the index because step 2 is Review when there is no Assign
    // step.
    if (showLeadAssignment() && m_step == 2 && m_c->isAutoAssignEnabled() && m_c->assigneeIds.isEmpty()) {
        customSnackBar(this, QStringLiteral("Please select at least one team member to continue."), ToastType::warning);
        return;
    }
    if (m_step < last) {
        ++m_step;
        showStep();
        return;
    }
    // The task object may be dropped: a QCoro task starts at once and runs on without its handle.
    [[maybe_unused]] auto finishing = finishImport();
}

void ImportContactFromSourceScreen::onStepCancel()
{
    if (m_step > 0 && !m_submitting) {
        --m_step;
        showStep();
    }
}

QCoro::Task<void> ImportContactFromSourceScreen::finishImport()
{
    m_submitting = true;
    // The screen can be destroyed during either wait below, so after them no member is touched
    // until this pointer has been tested.
    QPointer<ImportContactFromSourceScreen> alive(this);
    auto *dialog = new DialogContent;
    dialog->setObjectName(QStringLiteral("importProgressDialog"));
    auto *box = new QVBoxLayout(dialog);
    box->setContentsMargins(28, 28, 28, 28);
    auto *spinner = new LoadingSpinner;
    spinner->setDiameter(36);
    box->addWidget(spinner, 0, Qt::AlignCenter);
    QPointer<DialogContent> progress(dialog);
    // The dialog is presented before the submit starts, and its task is awaited only after
    // finish(), so it has closed before a toast appears or the page goes.
    auto presenting = presentDialog(this, dialog, DialogLook{20, false});
    QPointer<BulkImportController> c(m_c);
    const ImportContactType type = *m_type;
    const bool ok = c ? co_await c->submitImport(type) : false;
    if (progress)
        progress->finish();
    co_await presenting;
    if (!alive)
        co_return;
    m_submitting = false;
    if (ok) {
        // Shown on the window because this page closes next. A failure is shown on the page
        // itself, which stays on Review so that Finish can be pressed again.
        customSnackBar(window(), QStringLiteral("Contacts imported successfully!"), ToastType::success);
        if (c)
            c->resetImport();
        closeCurrentPage(this);
        co_return;
    }
    const QString error = c ? c->uploadError() : QString();
    customSnackBar(this, error.isEmpty() ? QStringLiteral("Failed to import contacts. Please try again.") : error,
                   ToastType::failed);
}
