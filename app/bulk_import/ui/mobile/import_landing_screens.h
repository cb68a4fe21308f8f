#pragma once

// The small-screen pages that start an import: the landing with its three
// sources and the list of saved Google Sheet imports. Both are views of the
// registered BulkImportController.

#include "app/bulk_import/bulk_import_types.h"

#include <QFrame>
#include <QWidget>

#include <memory>

class AppSmartRefresh;
class BulkImportController;
class DtLoadErrorPanel;
template <typename Key, typename Record> class KeyedRows;
class QAbstractButton;
class QLabel;
class QVBoxLayout;

class BulkImportContactScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BulkImportContactScreen(QWidget *parent = nullptr);
    // The three source cards, in order.
    QList<QWidget *> cards() const { return m_cards; }

private:
    QList<QWidget *> m_cards;
};

// One saved sheet import: tab name (else "Sheet"), file name, sync and
// delete buttons; a tap opens the sheet in the browser.
class GoogleSheetConfigCard : public QFrame
{
    Q_OBJECT
public:
    explicit GoogleSheetConfigCard(GoogleSheetConfigModel config, QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    QAbstractButton *syncButton() const { return m_sync; }
    QAbstractButton *deleteButton() const { return m_delete; }
    void openSheet();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void sync();
    void askDelete();
    GoogleSheetConfigModel m_config;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QAbstractButton *m_sync = nullptr;
    QAbstractButton *m_delete = nullptr;
};

class ImportGoogleSheetScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ImportGoogleSheetScreen(QWidget *parent = nullptr);
    ~ImportGoogleSheetScreen() override;

    QList<GoogleSheetConfigCard *> configCards() const;
    bool showsSpinner() const;
    bool showsEmptyText() const;
    bool showsFailure() const;
    QAbstractButton *reloadButton() const { return m_reload; }
    QAbstractButton *addButton() const { return m_add; }
    AppSmartRefresh *refreshList() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void placeAddButton();
    BulkImportController &m_c;
    QWidget *m_spinner = nullptr;
    QWidget *m_empty = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QAbstractButton *m_reload = nullptr;
    AppSmartRefresh *m_list = nullptr;
    QVBoxLayout *m_rows = nullptr;
    // The cards by configuration id: an unchanged one stays as it is.
    std::unique_ptr<KeyedRows<qint64, GoogleSheetConfigModel>> m_cards;
    QAbstractButton *m_add = nullptr;
};
