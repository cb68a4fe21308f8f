#pragma once

// The desktop import pages: the three landings (contacts, companies, leads),
// the file page, the list of saved sheet imports, the new sheet import and
// the mapping, assignment and preview page. All of them work on the one
// registered BulkImportController and move through the shell's page stack.

#include "app/bulk_import/bulk_import_types.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QWidget>

class BulkImportController;
class DesktopNavController;
class PrimaryButton;
class QAbstractButton;
class QComboBox;
class QLabel;
class PageStates;
class QTableWidget;
class QLineEdit;
class QVBoxLayout;

// The registered controller, or a new one registered now.
BulkImportController &bulkImportCtrl();
// The shell's page stack, or null without one.
DesktopNavController *bulkImportNav();

// A clickable card of a landing: icon, title, description; highlighted
// while the pointer is over it (a blue border and a light shadow, blended in
// and out over 120 ms).
class QAbstractAnimation;
class QVariantAnimation;

class ImportCardDesktop : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kHoverMs = 120;

    ImportCardDesktop(const QString &iconName, const QString &title, const QString &description,
                      std::function<void()> onTap, QWidget *parent = nullptr);
    bool isHovered() const { return m_hovered; }
    // How far the highlight has come in, from 0 (at rest) to 1 (hovered).
    qreal highlight() const { return m_highlight; }
    QColor borderColor() const;
    QAbstractAnimation *highlightAnimation() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void hoverTo(bool hovered);
    void restyle();
    std::function<void()> m_onTap;
    bool m_hovered = false;
    qreal m_highlight = 0.0;
    QVariantAnimation *m_fade = nullptr;
};

class ImportLandingDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit ImportLandingDesktop(BulkImportEntity entity, QWidget *parent = nullptr);
    ~ImportLandingDesktop() override;

    ImportCardDesktop *fileCard() const { return m_fileCard; }
    ImportCardDesktop *sheetCard() const { return m_sheetCard; }

private:
    BulkImportEntity m_entity;
    ImportCardDesktop *m_fileCard = nullptr;
    ImportCardDesktop *m_sheetCard = nullptr;
};

class FileImportDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit FileImportDesktop(QWidget *parent = nullptr);

    QAbstractButton *continueButton() const;
    QString dropZoneText() const;
    QWidget *dropZone() const { return m_zone; }
    // The spinner shown while the picked file is parsed.
    QWidget *parsingSpinner() const { return m_zoneSpinner; }

private:
    void refresh();
    BulkImportController &m_c;
    QWidget *m_zone = nullptr;
    QLabel *m_zoneTitle = nullptr;
    QLabel *m_zoneHint = nullptr;
    QWidget *m_zoneIcon = nullptr;
    QWidget *m_zoneLimit = nullptr;
    QWidget *m_zoneSpinner = nullptr;
    QList<QLabel *> m_laterSteps;
    PrimaryButton *m_continue = nullptr;
};

class UploadedSheetsListDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit UploadedSheetsListDesktop(QWidget *parent = nullptr);

    // The configurations the search keeps, in the controller's order.
    QList<GoogleSheetConfigModel> filteredRows() const;
    void setSearch(const QString &text);
    QString emptyText() const;
    bool showsEmptyText() const;
    bool showsFailure() const;
    // "—" for nothing, local "dd/MM/yyyy, HH:mm:ss" for an ISO time, else
    // the text as it is.
    static QString formatDate(const std::optional<QString> &text);

private:
    void rebuild();
    QTableWidget *makeTable();
    void fillRow(int row, const GoogleSheetConfigModel &config);
    void sync(qint64 id);
    void remove(qint64 id);
    BulkImportController &m_c;
    QString m_search;
    platform::Rx<QString> m_searchText; // the search bar's text
    QLineEdit *m_searchEdit = nullptr;
    QVBoxLayout *m_body = nullptr;
    PageStates *m_states = nullptr;
    QTableWidget *m_table = nullptr;
    QList<GoogleSheetConfigModel> m_shownRows; // what the table's rows show
};

class SheetImportDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit SheetImportDesktop(QWidget *parent = nullptr);

    QLineEdit *linkField() const { return m_link; }
    QComboBox *tabSelector() const { return m_tabs; }
    QAbstractButton *submitButton() const;
    QAbstractButton *loadDataButton() const { return m_loadData; }
    QString errorText() const;

private:
    void refresh();
    QCoro::Task<void> submit();
    BulkImportController &m_c;
    QLineEdit *m_link = nullptr;
    QLabel *m_error = nullptr;
    QComboBox *m_tabs = nullptr;
    QWidget *m_tabsLoading = nullptr;
    PrimaryButton *m_submit = nullptr;
    QAbstractButton *m_loadData = nullptr;
};

class MapAssignPreviewDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit MapAssignPreviewDesktop(ImportContactType source, QWidget *parent = nullptr);

    QComboBox *attributeBox(int column) const;
    QAbstractButton *submitButton() const;
    QString previewDescription() const;
    QList<QAbstractButton *> memberChips() const { return m_chips; }

private:
    void rebuild();
    void fillAssignees();
    void refreshChoices();
    QCoro::Task<void> submit();
    ImportContactType m_source;
    BulkImportController &m_c;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
    QList<QComboBox *> m_boxes;
    QList<QAbstractButton *> m_chips;
    QVBoxLayout *m_assignees = nullptr; // the assignment card's users
    QAbstractButton *m_autoAssign = nullptr;
    QLabel *m_previewDescription = nullptr;
    PrimaryButton *m_submit = nullptr;
};
