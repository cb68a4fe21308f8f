#pragma once

// The small-screen template pieces: the template card, the strip of
// template cards on the workflow list, and the preview sheet.

#include "app/workflows/templates/workflow_template_model.h"

#include <QFrame>

#include <functional>
#include <optional>

// One built-in template: category (and "Popular"), name, description and
// its trigger summary; a tap anywhere runs `onTap`.
class WorkflowTemplateCard : public QFrame
{
    Q_OBJECT
public:
    WorkflowTemplateCard(const WorkflowTemplateModel &workflowTemplate, std::function<void()> onTap,
                         std::optional<int> width = std::nullopt, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// The strip's card width for a screen `screenWidth` wide: (S − 32) divided
// by 2.35 from 720 on, 1.75 from 480 on, 1.35 below.
qreal workflowTemplateStripCardWidth(qreal screenWidth);

// "Workflow templates" with "View All" above a horizontal row of cards;
// nothing at all without templates.
class WorkflowTemplateListSection : public QWidget
{
    Q_OBJECT
public:
    WorkflowTemplateListSection(const QList<WorkflowTemplateModel> &templates, std::function<void()> onViewAll,
                                std::function<void(const WorkflowTemplateModel &)> onTap, const QString &title,
                                QWidget *parent = nullptr);

protected:
    // The cards follow the width of the window the strip is shown in.
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitCards();

    QList<QWidget *> m_cards;
    QWidget *m_row = nullptr;
};

class WorkflowTemplatePreviewSheet
{
public:
    static inline const QString kObjectName = QStringLiteral("workflowTemplatePreviewSheet");
    // Opens the sheet and returns at once; "Use Template" closes it and
    // starts the creation.
    static void show(QWidget *context, const WorkflowTemplateModel &workflowTemplate);
};
