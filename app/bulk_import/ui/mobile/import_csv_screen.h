#pragma once

// The outreach CSV import page: upload a CSV or XLSX file, map its columns
// onto the five contact fields, preview, import. A view of the registered
// OutreachCsvImportModel.

#include "app/bulk_import/ui/mobile/import_mobile_widgets.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class ImportStepIndicator;
class QCheckBox;
class MappingProgressCard;
class OutreachCsvImportModel;
class PrimaryButton;
class QScrollArea;
class QVBoxLayout;
class SharedPreviewTable;

class ImportCsvScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ImportCsvScreen(const QVariantMap &args = {}, QWidget *parent = nullptr);

    // The registered model, or one of this page's own.
    static OutreachCsvImportModel &model(const QVariantMap &args = {});

    ImportStepIndicator *indicator() const { return m_indicator; }
    PrimaryButton *backButton() const { return m_back; }
    PrimaryButton *mainButton() const { return m_main; }
    QWidget *uploadArea() const { return m_area; }
    QList<ColumnMappingCard *> cards() const { return m_cards; }
    SharedPreviewTable *previewTable() const;
    bool showsNameBox() const { return m_nameBox && !m_nameBox->isHidden(); }
    bool showsNoEngineNotice() const { return m_noEngine != nullptr; }
    QString bannerText() const { return m_banner; }
    QString totalText() const { return m_total; }
    // The warning of a quote that never closes, and the switch that lets
    // the row it swallowed go with the import; empty and none without one.
    QString openQuoteText() const { return m_openQuote; }
    QCheckBox *swallowedRowSwitch() const { return m_keepSwallowed; }
    // Builds at once when a rebuild is pending.
    void flush();

private:
    void scheduleRebuild();
    void rebuild();
    void buildUpload(QVBoxLayout *content);
    void buildMapping(QVBoxLayout *content);
    // The mapping step's cards as the model has them; `mapped` counts the
    // mapped columns.
    QList<ColumnMappingCard::Setup> mappingSetups(int &mapped) const;
    // Brings the built mapping step to the model in place; false when it
    // has other columns (it is built anew then).
    bool followMapping();
    void buildPreview(QVBoxLayout *content);
    // The warning and switch of a row an open quote swallowed, when there is one.
    void addSwallowedRowNotice(QVBoxLayout *content);
    OutreachCsvImportModel &m_m;
    QPointer<OutreachCsvImportModel> m_alive; // the model may go first
    ImportStepIndicator *m_indicator = nullptr;
    QScrollArea *m_scroll = nullptr;
    PrimaryButton *m_back = nullptr;
    PrimaryButton *m_main = nullptr;
    QWidget *m_area = nullptr;
    QWidget *m_nameBox = nullptr;
    MappingProgressCard *m_progress = nullptr;
    int m_builtStep = -1;
    QWidget *m_noEngine = nullptr;
    QList<ColumnMappingCard *> m_cards;
    QString m_banner;
    QString m_total;
    QString m_openQuote;
    QCheckBox *m_keepSwallowed = nullptr;
    bool m_pending = false;
};
