#pragma once

// "/companies": the small-screen companies page (the company tab view with
// its select and add actions), and the small-screen page of one saved
// company list, shown over the list it was opened from.

#include "app/core/page_controller.h"
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class AppSmartRefresh;
class CompanyListDetailController;
class KeptSection;
struct CompanyListRecord;
template <typename Key, typename Record>
class KeyedRows;
class QAbstractButton;
class QLabel;
class QVBoxLayout;

class CompanyScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyScreen(QWidget *parent = nullptr);

    QAbstractButton *selectButton() const { return m_select; }
    QAbstractButton *addButton() const { return m_add; }
    void toggleSelection();
    void add();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshActions();

    QAbstractButton *m_select = nullptr;
    QAbstractButton *m_add = nullptr;
};

class CompanyListDetailScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyListDetailScreen(const QVariantMap &args = {}, QWidget *parent = nullptr);
    ~CompanyListDetailScreen() override;

    CompanyListDetailController *controller() const { return m_ctrl.get(); }
    QString title() const;
    // "loading", "error", "noList", "list" or "empty".
    QString shownState() const { return m_state; }
    QList<QWidget *> rows() const;
    AppSmartRefresh *refresher() const { return m_refresh; }

private:
    void rebuild();
    void load();

    QVariantMap m_args;
    // Its own controller (removed from the Locator with the page only when
    // the page registered it).
    PageController<CompanyListDetailController> m_ctrl;
    QLabel *m_title = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    KeptSection *m_description = nullptr;
    KeptSection *m_stateView = nullptr;
    AppSmartRefresh *m_refresh = nullptr;
    std::unique_ptr<KeyedRows<qint64, CompanyListRecord>> m_rows;
    QString m_state;
};
