#pragma once

// The desktop page "Workflows": the user's workflows grouped Active, Paused
// and Draft, as a card grid or a table, each with its status switch,
// duplicate and delete; "New Workflow" leads to the template gallery and a
// click on a workflow opens its analysis page.

#include "app/workflows/list/workflow_list_model.h"

#include <QHash>
#include <QPointer>

#include <optional>
#include <QWidget>

class DtViewToggle;
class QScrollArea;
class QVBoxLayout;
class WorkflowListController;

class WorkflowListScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("WorkflowListScreenDesktop");

    explicit WorkflowListScreenDesktop(QWidget *parent = nullptr);
    bool isListView() const { return m_isListView; }
    // Shows the table (true) or the card grid; the List / Grid switch follows.
    void setListView(bool list);

private:
    // A workflow's card or table row as drawn, and what it was drawn from.
    struct Drawn {
        WorkflowListModel record;
        bool busy = false;
        QPointer<QWidget> widget;
    };
    // One status group on the page: its heading and its grid or table, the
    // cards kept by workflow, so a reload remakes only what changed.
    struct Section {
        QString key;
        bool list = false;
        int count = -1;
        QPointer<QWidget> header;
        QPointer<QWidget> body;
        QHash<QString, Drawn> drawn;
    };

    void rebuild();
    void fillGroups();
    // Brings a kept card to `record` when only its status or busy state
    // changed; false when it must be made again.
    bool showInPlace(Drawn &drawn, const WorkflowListModel &record, bool busy);
    std::optional<WorkflowListModel> currentRecord(const QString &id) const;
    static void dropSections(QList<Section> &sections);
    QWidget *buildCard(const WorkflowListModel &workflow);
    QWidget *buildTable();
    QWidget *buildRow(const WorkflowListModel &workflow);
    QWidget *buildTemplates();
    QWidget *buildActions(const WorkflowListModel &workflow, bool withToggle);
    void openTemplates();

    WorkflowListController &m_ctrl;
    bool m_isListView = false;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_templates = nullptr;
    QList<Section> m_sections;
    DtViewToggle *m_toggle = nullptr;
};
