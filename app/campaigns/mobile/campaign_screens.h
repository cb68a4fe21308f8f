#pragma once

// The small-screen campaign pages: the channel sheet, the list of
// "/campaigns" (search, pull-to-refresh, paging, selection and delete) and
// the detail of "/campaign-detail".

#include "app/campaigns/campaign.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class AppSmartRefresh;
class CampaignController;
class CampaignDetailController;
class EmptyStateWidget;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class RefreshController;

// "whatsapp" or "email"; none when dismissed.
class CampaignTypeBottomSheet : public QWidget
{
    Q_OBJECT
public:
    explicit CampaignTypeBottomSheet(QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> show(QWidget *context);
    void choose(const QString &type);
};

namespace campaign_screens {
// "In Progress", "Completed", "Pending", "Paused By User"; "N/A" when empty.
QString statusLabel(const QString &status);
// "1-2 seconds", "1-2 mins" without a unit; "N/A" without both ranges.
QString listTimeSpan(const Campaign &campaign);
} // namespace campaign_screens

class DtLoadErrorPanel;

class CampaignScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CampaignScreen(QWidget *parent = nullptr);
    ~CampaignScreen() override;

    QStringList cardTitles() const;
    QString countText() const;
    bool showsEmptyState() const;
    // The failed-load panel, shown in the list's place while the last load failed.
    DtLoadErrorPanel *loadErrorPanel() const { return m_loadError; }
    QAbstractButton *deleteButton() const { return m_delete; }
    QLineEdit *searchField() const { return m_search; }

    void selectAllOrNone();
    void back();
    void openDetail(qint64 id);
    QCoro::Task<void> add();
    QCoro::Task<void> deleteConfirmed();
    QCoro::Task<void> refresh();
    QCoro::Task<void> loadMore();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildBars();
    void rebuildCards();

    CampaignController &m_ctrl;
    RefreshController *m_refresh = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QStackedWidget *m_bars = nullptr;
    QLabel *m_selectedTitle = nullptr;
    QAbstractButton *m_checklist = nullptr;
    QWidget *m_selectionStrip = nullptr;
    QLabel *m_selectionText = nullptr;
    QAbstractButton *m_delete = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_filter = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_cardsHost = nullptr;
    QVBoxLayout *m_cardsColumn = nullptr;
    QWidget *m_placeholder = nullptr;
    EmptyStateWidget *m_empty = nullptr;
    DtLoadErrorPanel *m_loadError = nullptr;
    QPushButton *m_add = nullptr;
};

class CampaignDetailScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CampaignDetailScreen(QWidget *parent = nullptr);

    // "loading", "missing" or "shown".
    QString state() const;
    QStringList shownTexts() const;
    void edit();

private:
    void rebuild();

    CampaignDetailController &m_ctrl;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_content = nullptr;
    QPushButton *m_edit = nullptr;
};
