#pragma once

// The bodies of the small-screen brain tabs and their cards. Each tab is a
// scrolling column that starts with the agent picker; every card reads and
// writes the one brain controller, so an edit shows on the desktop page too.

#include "platform/rx/rx.h"

#include <QWidget>

class BrainController;
class QVBoxLayout;

QWidget *buildBrainOnboardScreen(BrainController &brain, QWidget *parent);
QWidget *buildBrainIdentityScreen(BrainController &brain, QWidget *parent);
QWidget *buildBrainKnowledgeScreen(BrainController &brain, QWidget *parent);
QWidget *buildBrainIcpScreen(BrainController &brain, QWidget *parent);
QWidget *buildBrainConversationScreen(BrainController &brain, QWidget *parent);
QWidget *buildBrainLeadPlanScreen(BrainController &brain, QWidget *parent);

// The cards, built on their own for the tabs above.
QWidget *buildBrainIdentityCard(BrainController &brain, QWidget *parent);
QWidget *buildBrainDocumentsCard(BrainController &brain, QWidget *parent);
QWidget *buildBrainWebLinksCard(BrainController &brain, QWidget *parent);

// The sections of the knowledge base, one edited at a time; nothing when the
// base has no sections.
class GeneralKnowledgeCard : public QWidget
{
    Q_OBJECT
public:
    explicit GeneralKnowledgeCard(BrainController &brain, QWidget *parent = nullptr);
    void startEdit(const QString &key, const QString &title, const QString &body);
    void saveEdit();
    void cancelEdit();
    QString editedKey() const { return m_edit.key(); }
    platform::RxString editTitle, editBody;

private:
    void rebuild();
    BrainController &m_brain;
    QVBoxLayout *m_column;
    KnowledgeSectionEdit m_edit;
};
