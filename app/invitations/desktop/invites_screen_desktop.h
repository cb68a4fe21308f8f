#pragma once

// The desktop invitations page: four status tabs, server search, the filter
// drawer and its chips, selection with bulk delete, export, "Send Invite",
// and a sortable table with a frozen e-mail column paged over the loaded
// rows, fetching further server pages as a page needs them.

#include "app/invitations/invitation_model.h"
#include "app/lists/table/dt_sliced_table.h"
#include "app/lists/table/dt_table_model.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class DtTabStrip;

class InvitesController;
class DtFrozenTableShell;
class DtTableFooter;
class DtLoadErrorPanel;
class DtSelectionBar;
class QLabel;
class QVBoxLayout;

// The filter drawer's body: e-mail, inviter, status, type and invited-on.
class InviteFilterBody : public QWidget
{
    Q_OBJECT
public:
    explicit InviteFilterBody(InvitesController &controller, QWidget *parent = nullptr);
};
QCoro::Task<void> showInviteFilterDrawerDesktop(QWidget *context);

namespace invite_chips {
struct ChipLook {
    QString label;
    QColor fill, border, text;
};
// "WhatsApp" (green), "Email" (blue outline) or the type humanised (grey).
ChipLook typeChip(const QString &type);
// Green, blue, amber, red or grey by the status; an empty status is "Pending".
ChipLook statusChip(const QString &status);
// "url" reads "Url", "PENDING" reads "Pending".
QString humanise(const QString &text);
} // namespace invite_chips

class InvitesScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("InvitesScreenDesktop");

    explicit InvitesScreenDesktop(QWidget *parent = nullptr);

    int tabIndex() const { return m_tab; }
    int page() const { return m_sliced->page(); }
    int pageSize() const { return m_sliced->pageSize(); }
    DtRowTableModel<InviteRow> *model() const { return m_model; }
    DtFrozenTableShell *table() const { return m_table; }
    QLabel *emptyText() const { return m_sliced->emptyText(); }
    DtLoadErrorPanel *loadErrorPanel() const { return m_loadError; }
    DtTableFooter *footer() const { return m_sliced->footer(); }
    // "table", "placeholder" or "empty".
    QString shownState() const;

    void switchTab(int index);
    void choosePage(int page);
    void choosePageSize(int size);
    // The rows in the order of `key` ("email", "invitedBy", "invitedOn",
    // "signup", "type", "status", "openedAt", "openCount").
    static QList<InviteRow> sortedRows(QList<InviteRow> rows, const QString &key, bool ascending);
    QCoro::Task<void> ensureLoadedForPage(int page);
    // Asks, then deletes the selected invites, or the one of a row.
    QCoro::Task<void> deleteSelected();
    QCoro::Task<void> deleteRow(qint64 id);

private:
    void rebuild();
    void retryLoad();
    void makeTabs();

    InvitesController &m_ctrl;
    int m_tab = 0;
    DtRowTableModel<InviteRow> *m_model = nullptr;
    DtFrozenTableShell *m_table = nullptr;
    DtSelectionBar *m_selection = nullptr;
    DtLoadErrorPanel *m_loadError = nullptr;
    QVBoxLayout *m_tabsLayout = nullptr;
    QPointer<DtTabStrip> m_tabs;
    platform::RxInt m_total{0};
    std::unique_ptr<DtSlicedTable> m_sliced;
};
