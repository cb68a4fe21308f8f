#pragma once

// The four steps of the small-screen import wizard: upload (a file or a
// Google Sheet tab), column mapping with product tags, owner assignment and
// the review. Each is a view of the registered BulkImportController and is
// rebuilt from it; none keeps import state of its own.

#include "app/bulk_import/bulk_import_types.h"

#include <QPointer>
#include <QWidget>

class AppTextField;
class BulkImportController;
class ColumnMappingCard;
class CustomPickerField;
class MappingProgressCard;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class FlowLayout;
class LoadingSpinner;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QLineEdit;
class QVBoxLayout;
class SharedPreviewTable;

// A view whose content is built again on the next turn of the event loop
// after a field it watches changed (never inside the handler that changed it).
class ImportStepBody : public QWidget
{
    Q_OBJECT
public:
    explicit ImportStepBody(QWidget *parent = nullptr);
    // Builds at once when a rebuild is pending (tests, screenshots).
    void flush();

protected:
    void scheduleRebuild();
    virtual void build(QVBoxLayout *content) = 0;
    void rebuildNow();
    BulkImportController &m_c;
    QVBoxLayout *m_content = nullptr;

private:
    QPointer<BulkImportController> m_alive; // the controller may go first
    bool m_pending = false;
};

class ImportUpload : public ImportStepBody
{
    Q_OBJECT
public:
    explicit ImportUpload(ImportContactType type, QWidget *parent = nullptr);

    QWidget *uploadArea() const { return m_area; }
    AppTextField *linkField() const { return m_link; }
    CustomPickerField *tabPicker() const { return m_tabPicker; }
    SharedPreviewTable *previewTable() const;
    QString bannerText() const { return m_banner; }
    QString tabStateText() const { return m_tabState; }
    void openTabPicker();

protected:
    void build(QVBoxLayout *content) override;

private:
    void buildFile(QVBoxLayout *content);
    void buildSheet(QVBoxLayout *content);
    ImportContactType m_type;
    QWidget *m_area = nullptr;
    AppTextField *m_link = nullptr;
    QLabel *m_linkError = nullptr;
    QVBoxLayout *m_sheetBody = nullptr;
    CustomPickerField *m_tabPicker = nullptr;
    QString m_banner;
    QString m_tabState;
};

// The product tags of an import: chips of the chosen tags and a search
// field over the tag catalogue that can create a tag.
class ImportProductTagsCard : public QWidget
{
    Q_OBJECT
public:
    explicit ImportProductTagsCard(QWidget *parent = nullptr);
    ~ImportProductTagsCard() override;

    QLineEdit *searchField() const { return m_search; }
    bool isListOpen() const { return m_open; }
    QStringList chipTexts() const;
    // The list's rows: suggestions, then the create row when it applies.
    QList<QAbstractButton *> listRows() const;
    QAbstractButton *arrow() const { return m_arrow; }
    void setListOpen(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildChips();
    void rebuildList();
    void closeAfterChoice();
    BulkImportController &m_c;
    QWidget *m_chips = nullptr;
    QLineEdit *m_search = nullptr;
    QAbstractButton *m_arrow = nullptr;
    QWidget *m_list = nullptr;
    bool m_open = false;
};

class ImportColumnMapping : public ImportStepBody
{
    Q_OBJECT
public:
    explicit ImportColumnMapping(QWidget *parent = nullptr);

    QList<ColumnMappingCard *> cards() const { return m_cards; }
    MappingProgressCard *progress() const { return m_progress; }
    bool showsNameBanner() const { return m_banner && !m_banner->isHidden(); }
    ImportProductTagsCard *tagsCard() const { return m_tags; }

protected:
    void build(QVBoxLayout *content) override;

private:
    ImportProductTagsCard *m_tags = nullptr;
    MappingProgressCard *m_progress = nullptr;
    QWidget *m_banner = nullptr;
    QList<ColumnMappingCard *> m_cards;
};

class ImportLeadAssignment : public ImportStepBody
{
    Q_OBJECT
public:
    explicit ImportLeadAssignment(ImportContactType type, QWidget *parent = nullptr);

    QCheckBox *autoAssignSwitch() const { return m_switch; }
    QStringList chipTexts() const;
    QList<QAbstractButton *> chipRemovers() const { return m_removers; }
    QString memberBoxText() const;
    bool showsMemberPicker() const;
    QComboBox *methodBox() const { return m_methodBox; }
    void openPicker();
    // The fade of what the flag shows below the switch.
    static constexpr int kSectionFadeMs = 200;
    QWidget *section() const { return m_section; }
    QPropertyAnimation *sectionFade() const { return m_sectionFade; }

protected:
    void build(QVBoxLayout *content) override;

private:
    void buildCard(QVBoxLayout *content);
    void fillMembers();
    void followFlag();

    ImportContactType m_type;
    QString m_method = QStringLiteral("Round Robin");
    QComboBox *m_methodBox = nullptr;
    QCheckBox *m_switch = nullptr;
    QWidget *m_section = nullptr;
    bool m_sectionShown = false;
    QGraphicsOpacityEffect *m_sectionOpacity = nullptr;
    QPropertyAnimation *m_sectionFade = nullptr;
    QWidget *m_chipBox = nullptr;
    FlowLayout *m_chipFlow = nullptr;
    QVBoxLayout *m_failurePlace = nullptr;
    LoadingSpinner *m_memberSpinner = nullptr;
    QWidget *m_memberBox = nullptr;
    QLabel *m_memberText = nullptr;
    QList<QLabel *> m_chips;
    QList<QAbstractButton *> m_removers;
};

class ImportDataPreview : public ImportStepBody
{
    Q_OBJECT
public:
    explicit ImportDataPreview(ImportContactType type, QWidget *parent = nullptr);

    SharedPreviewTable *previewTable() const;
    QString totalText() const { return m_total; }
    // "name (count)" per legend item.
    QStringList legendTexts() const { return m_legend; }
    bool showsEmptyState() const { return m_emptyState; }

    // The names of the chosen users in the users list's order, when
    // auto-assignment is on.
    static QStringList assigneeNames(const BulkImportController &c);

protected:
    void build(QVBoxLayout *content) override;

private:
    ImportContactType m_type;
    QString m_total;
    QStringList m_legend;
    bool m_emptyState = false;
};
