#pragma once

// The small-screen template pages: the list of "/templates" (cards with
// search, pull-to-refresh, paging, selection and bulk delete) and the
// details of one template on "/template-preview".

#include "app/templates/template.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>

class AppSmartRefresh;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class RefreshController;
class TemplateController;

// One template's card.
class TemplateCard : public QWidget
{
    Q_OBJECT
public:
    TemplateCard(const Template &shown, bool selectionMode, bool selected, QWidget *parent = nullptr);
    QString badgeText() const { return m_badge; }
    QString nameText() const { return m_name; }
    bool showsContentLine() const { return m_hasContent; }
    QString dateText() const { return m_date; }

signals:
    void tapped();
    void menuChosen(const QString &value); // "preview" or "edit"

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_badge;
    QString m_name;
    QString m_date;
    bool m_hasContent = false;
};

class DtLoadErrorPanel;

class TemplatesScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TemplatesScreen(QWidget *parent = nullptr);
    ~TemplatesScreen() override;

    QList<TemplateCard *> cards() const;
    QString countText() const;
    bool showsEmptyState() const;
    // The failed-load panel, shown in the list's place while the last load failed.
    DtLoadErrorPanel *loadErrorPanel() const { return m_loadError; }
    bool showsChecklistIcon() const;
    QAbstractButton *deleteButton() const { return m_delete; }
    QLineEdit *searchField() const { return m_search; }

    void selectAllOrNone();
    void back();
    void openPreview(const Template &t);
    QCoro::Task<void> deleteConfirmed();
    QCoro::Task<void> refresh();
    QCoro::Task<void> loadMore();

private:
    void rebuildBars();
    void rebuildCards();

    TemplateController &m_ctrl;
    RefreshController *m_refresh = nullptr;
    QStackedWidget *m_bars = nullptr;
    QLabel *m_selectedTitle = nullptr;
    QAbstractButton *m_checklist = nullptr;
    QAbstractButton *m_selectAll = nullptr;
    QWidget *m_selectionStrip = nullptr;
    QLabel *m_selectionText = nullptr;
    QAbstractButton *m_delete = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_cardsHost = nullptr;
    QVBoxLayout *m_cardsColumn = nullptr;
    QWidget *m_placeholder = nullptr;
    QWidget *m_empty = nullptr;
    DtLoadErrorPanel *m_loadError = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QAbstractButton *m_add = nullptr;
};

class TemplatePreviewScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TemplatePreviewScreen(QVariantMap arguments, QWidget *parent = nullptr);
    // "placeholder", "error", "not found" or "template".
    QString bodyState() const;
    QString errorText() const;
    QStringList cardTitles() const { return m_cardTitles; }
    void edit();
    void preview();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    TemplateController &m_ctrl;
    QVariantMap m_arguments;
    QStackedWidget *m_body = nullptr;
    QLabel *m_error = nullptr;
    QScrollArea *m_details = nullptr;
    QStringList m_cardTitles;
};
