#pragma once

// The desktop integrations page: the LinkedIn accounts of the LinkedIn
// agents, the Gmail, WhatsApp Business and Meta Ads connections, one tab
// each. It shows and operates the registered IntegrationController (creating
// it when none is registered) and sends nothing of its own; the LinkedIn tab
// uses the LinkedIn hub controller.
//
// The selected tab starts at LinkedIn every time the page opens; selecting a
// tab throws the body of the last one away, so a tab starts afresh each time
// it is shown.

#include <QDateTime>
#include <QWidget>

#include <optional>

class DtTabStrip;
class IntegrationController;
class QVBoxLayout;

class IntegrationScreenDesktop : public QWidget
{
    Q_OBJECT

public:
    explicit IntegrationScreenDesktop(QWidget *parent = nullptr);

    static const QStringList &tabLabels();
    int selectedTab() const { return m_tab; }
    void selectTab(int index);
    DtTabStrip *tabStrip() const { return m_strip; }
    QWidget *tabBody() const { return m_body; }

    // "dd/MM/yyyy, HH:mm:ss" in local time, or "—".
    static QString formatConnected(const std::optional<QDateTime> &when);

private:
    void buildTab();

    IntegrationController *m_ctrl;
    QVBoxLayout *m_cardLayout = nullptr;
    DtTabStrip *m_strip = nullptr;
    QWidget *m_body = nullptr;
    int m_tab = 0;
};
