#pragma once

// The workspace's Templates tab: the way to the user's own outreach
// templates, the AI generator and the custom builder.

#include <QWidget>

class PelmoraV2Controller;

class PelmoraV2TemplatesTab : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2TemplatesTab(PelmoraV2Controller &controller, QWidget *parent = nullptr);

private:
    PelmoraV2Controller &m_ctrl;
};
