#pragma once

// The desktop brain page: the agent selector in the header, six tabs (ICP,
// Onboarding, Identity, Knowledge, Conversation, Lead Plan) over the shared
// brain controller, and the floating "Save Configuration" button of the
// tabs whose edits it sends.

#include "app/brain/user_icp_model.h"

#include <QPointer>
#include <QWidget>

class BrainController;
class BrainPrimaryButton;
class QVBoxLayout;
class QScrollArea;

class BrainScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static const QStringList &tabLabels();

    explicit BrainScreenDesktop(QWidget *parent = nullptr);

    int selectedTab() const { return m_tab; }
    void selectTab(int index);
    bool showsSaveButton() const;
    BrainController &controller() const { return *m_brain; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildHeader();
    void rebuildStrip();
    void rebuildBody();
    void placeSaveButton();

    BrainController *m_brain;
    int m_tab = 0;
    QScrollArea *m_scroll;
    QVBoxLayout *m_selectorSlot;
    QVBoxLayout *m_stripSlot;
    QVBoxLayout *m_bodySlot;
    QWidget *m_bottomSpace;
    BrainPrimaryButton *m_save;
    QWidget *m_saveHolder = nullptr;
    // What the header slot shows ("selector", "loading", "failed", "connect")
    // and the pieces made once while it shows them.
    QString m_headerState;
    QPointer<class LinkedinAgentSelectorDesktop> m_selector;
    QPointer<class DtTabStrip> m_strip;
};

// Pushes the desktop profile page of `icp` on the page stack.
// The page title is `title`, or "Untitled ICP" when that is empty; a card
// opened from the profile list passes `titleAsGiven`, so its page is titled
// with the profile's name exactly as stored, an empty one too.
void openBrainIcpDetail(const UserIcpModel &icp, const QString &title, bool titleAsGiven = false);
