#pragma once

// The desktop page of one saved partner list: its partners in a paged,
// sortable table with a local search, selection and removal from the view.
// Removing is local: nothing is sent, and a refresh or a new search brings
// the records back.

#include "app/partners/partner_list_controllers.h"

#include "platform/rx/rx.h"

#include <QWidget>

class DtFrozenTableShell;
class DtSelectionBar;
class DtTableFooter;
class QLabel;
class QStackedLayout;
template <typename Row>
class DtRowTableModel;

namespace partner_list_detail {
// The record's name ("—" when none) and e-mail.
QString name(const PartnerRecord &record);
QString email(const PartnerRecord &record);
QList<PartnerRecord> sorted(QList<PartnerRecord> records, const QString &key, bool ascending);
} // namespace partner_list_detail

class PartnerListDetailScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("PartnerListDetailScreenDesktop");

    explicit PartnerListDetailScreenDesktop(qint64 listId, QWidget *parent = nullptr);
    ~PartnerListDetailScreenDesktop() override;

    PartnerListDetailController &controller() const { return *m_ctrl; }
    platform::RxList<qint64> selectedIds;

    int page() const { return m_page; }
    void choosePage(int page);
    void choosePageSize(int size);
    void sortBy(const QString &key);
    void refresh();
    QList<qint64> shownIds() const;
    void toggleAllShown();
    // "loading", "empty", "page-empty" or "table".
    QString shownState() const;
    QCoro::Task<void> removeRecord(qint64 id);
    QCoro::Task<void> removeSelected();

private:
    QList<PartnerRecord> slice() const;
    void rebuild();

    PartnerListDetailController *m_ctrl = nullptr;
    qint64 m_listId;
    int m_page = 1;
    int m_pageSize = 20;
    QString m_sortKey;
    bool m_ascending = true;
    platform::RxInt m_total{0};
    DtRowTableModel<PartnerRecord> *m_model = nullptr;
    DtFrozenTableShell *m_table = nullptr;
    DtSelectionBar *m_selection = nullptr;
    DtTableFooter *m_footer = nullptr;
    QStackedLayout *m_area = nullptr;
    QWidget *m_emptyBox = nullptr;
    QLabel *m_emptyIcon = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_loading = nullptr;
    class DtSectionFailure *m_failure = nullptr;
    QString m_state;
};
