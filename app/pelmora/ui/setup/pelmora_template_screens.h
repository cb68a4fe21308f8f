#pragma once

// The outreach templates the user owns: the list pushed from the Templates
// tab and the read-only details of one template.

#include "app/pelmora/data/pelmora_v2_models.h"

#include <QWidget>

class PelmoraV2Controller;
class DtLoadErrorPanel;
class QStackedWidget;
class QVBoxLayout;

class PelmoraV2MyTemplatesScreen : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2MyTemplatesScreen(PelmoraV2Controller &controller, QWidget *parent = nullptr);

private:
    void rebuild();
    QWidget *templateCard(const PelmoraV2Template &tpl, QWidget *parent);
    void openDetails(const PelmoraV2Template &tpl);

    PelmoraV2Controller &m_ctrl;
    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_cards = nullptr;
    DtLoadErrorPanel *m_failure = nullptr;
};

class PelmoraV2TemplatePreviewScreen : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2TemplatePreviewScreen(PelmoraV2Template tpl, QWidget *parent = nullptr);

private:
    QWidget *contentSection(const QString &label, const QString &text, const QString &name);

    PelmoraV2Template m_template;
};
