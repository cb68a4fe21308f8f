#pragma once

// The small-screen import wizard: Upload, Mapping, Assign (not for
// partners) and Review, then the upload. The screen holds only its step;
// the import lives in the registered BulkImportController.

#include "app/bulk_import/bulk_import_types.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class BulkImportController;
class ImportStepIndicator;
class PrimaryButton;
class QScrollArea;

class ImportContactFromSourceScreen : public QWidget
{
    Q_OBJECT
public:
    // The import type is the argument "type" (an ImportContactType's index).
    explicit ImportContactFromSourceScreen(const QVariantMap &args, QWidget *parent = nullptr);

    static std::optional<ImportContactType> typeArgument(const QVariantMap &args);

    QStringList stepTitles() const;
    int currentStep() const { return m_step; }
    QWidget *stepContent() const { return m_stepWidget; }
    ImportStepIndicator *indicator() const { return m_indicator; }
    PrimaryButton *backButton() const { return m_back; }
    PrimaryButton *nextButton() const { return m_next; }
    bool showLeadAssignment() const;
    void goToStep(int step);

    void onStepContinue();
    void onStepCancel();

private:
    void showStep();
    QWidget *stepContentAt(int step);
    QCoro::Task<void> finishImport();
    std::optional<ImportContactType> m_type;
    BulkImportController *m_c = nullptr;
    int m_step = 0;
    bool m_submitting = false;
    ImportStepIndicator *m_indicator = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_stepWidget = nullptr;
    PrimaryButton *m_back = nullptr;
    PrimaryButton *m_next = nullptr;
};
