#include "app/workflows/desktop/workflow_template_screen_desktop.h"

#include "app/workflows/desktop/workflow_template_preview_dialog.h"
#include "app/workflows/templates/workflow_template_controller.h"
#include "app/workflows/templates/workflow_template_filters.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A template card of the gallery; a click anywhere opens its preview.
class WorkflowGalleryCard : public QFrame
{
public:
    WorkflowGalleryCard(const WorkflowTemplateModel &t, QWidget *parent) : QFrame(parent), m_template(t)
    {
        setObjectName(u"templateCard"_s);
        setProperty("templateId", t.id);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"#templateCard{background:#FFFFFF;border:1px solid #E2E8F0;border-radius:12px;}"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 14);
        column->setSpacing(8);
        auto *top = new QHBoxLayout;
        top->addWidget(workflowTemplateEmojiCircle(t, 38, this));
        top->addStretch(1);
        if (t.isPopular) {
            auto *popular = new QLabel(u"Popular"_s, this);
            popular->setObjectName(u"popularPill"_s);
            popular->setStyleSheet(u"color:#EA580C;background:#FFF7ED;border-radius:10px;padding:2px 10px;"
                                   "font-size:12px;font-weight:600;"_s);
            top->addWidget(popular, 0, Qt::AlignTop);
        }
        column->addLayout(top);
        auto *name = new QLabel(t.name, this);
        name->setObjectName(u"templateName"_s);
        name->setTextFormat(Qt::PlainText);
        name->setWordWrap(true);
        name->setStyleSheet(u"font-size:15px;font-weight:700;color:#0F172A;"_s);
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 8);
        column->addWidget(name);
        auto *description = new QLabel(t.description, this);
        description->setTextFormat(Qt::PlainText);
        description->setWordWrap(true);
        description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        description->setStyleSheet(u"font-size:13px;color:#64748B;"_s);
        description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        column->addWidget(description, 1);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(workflowCategoryPill(t.category, 0.10, this));
        bottom->addStretch(1);
        auto *preview = new QLabel(u"Preview →"_s, this);
        preview->setStyleSheet(u"color:#2196F3;font-size:13px;font-weight:600;"_s);
        bottom->addWidget(preview);
        column->addLayout(bottom);
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            [[maybe_unused]] auto previewing = WorkflowTemplatePreviewDialog::show(this, m_template);
        }
    }

private:
    WorkflowTemplateModel m_template;
};

} // namespace

WorkflowTemplateScreenDesktop::WorkflowTemplateScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(kPageId);
    WorkflowTemplateController::findOrPut();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 0);
    layout->setSpacing(12);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"templateSearch"_s);
    m_search->setPlaceholderText(u"Search templates…"_s);
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(u"QLineEdit{background:#FFFFFF;border:1px solid #E2E8F0;border-radius:8px;padding:8px 12px;"
                            "font-size:14px;}"_s);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_query = text;
        rebuild();
    });
    layout->addWidget(m_search);
    m_tabs = new QHBoxLayout;
    m_tabs->setSpacing(20);
    layout->addLayout(m_tabs);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll, 1);
    rebuildTabs();
    rebuild();
}

void WorkflowTemplateScreenDesktop::selectTab(int index)
{
    m_selectedTab = std::clamp(index, 0, int(workflowGalleryTabs().size()) - 1);
    rebuildTabs();
    rebuild();
}

void WorkflowTemplateScreenDesktop::rebuildTabs()
{
    while (QLayoutItem *item = m_tabs->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<WorkflowGalleryTab> &tabs = workflowGalleryTabs();
    for (int i = 0; i < tabs.size(); ++i) {
        auto *tab = new QPushButton(tabs.at(i).label, this);
        tab->setObjectName(u"galleryTab"_s);
        tab->setFlat(true);
        tab->setCursor(Qt::PointingHandCursor);
        const bool selected = i == m_selectedTab;
        tab->setStyleSheet(selected ? u"QPushButton{color:#0F172A;font-weight:700;border:none;border-bottom:2px solid #2196F3;"
                                      "padding:6px 0;font-size:14px;}"_s
                                    : u"QPushButton{color:#64748B;border:none;padding:6px 0;font-size:14px;}"_s);
        connect(tab, &QPushButton::clicked, this, [this, i] { selectTab(i); });
        m_tabs->addWidget(tab);
    }
    m_tabs->addStretch(1);
}

void WorkflowTemplateScreenDesktop::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (workflowTemplateGridColumns(m_scroll->viewport()->width() - 48) != m_columns)
        rebuild();
}

void WorkflowTemplateScreenDesktop::rebuild()
{
    const QString key = workflowGalleryTabs().at(m_selectedTab).category;
    const QList<WorkflowTemplateModel> shown = workflowDesktopTemplates(key, m_query);
    auto *content = new QWidget;
    content->setObjectName(u"templateGrid"_s);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(16);
    const int width = m_scroll->viewport()->width() - 48;
    m_columns = workflowTemplateGridColumns(width);
    if (shown.isEmpty()) {
        auto *none = new QLabel(u"No templates found."_s, content);
        none->setObjectName(u"emptyText"_s);
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(u"color:#64748B;font-size:14px;"_s);
        grid->addWidget(none, 0, 0);
        m_scroll->setWidget(content);
        return;
    }
    const int cellWidth = std::max(160, (width - (m_columns - 1) * 16) / m_columns);
    for (int i = 0; i < shown.size(); ++i) {
        auto *card = new WorkflowGalleryCard(shown.at(i), content);
        card->setFixedHeight(int(cellWidth / 1.45));
        grid->addWidget(card, i / m_columns, i % m_columns);
    }
    grid->setRowStretch(int((shown.size() + m_columns - 1) / m_columns), 1);
    m_scroll->setWidget(content);
}
