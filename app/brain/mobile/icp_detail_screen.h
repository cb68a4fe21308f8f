#pragma once

// The small-screen page of one profile: its details and buying committee,
// edited in place and saved into the selected agent's profile list. The
// page owns the profile's editor controller, built for it and released
// with it.

#include "app/brain/user_icp_model.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class IcpDetailController;
struct MemberEditState;
class QVBoxLayout;

class IcpDetailScreen : public QWidget
{
    Q_OBJECT
public:
    explicit IcpDetailScreen(UserIcpModel icp, QWidget *parent = nullptr);
    ~IcpDetailScreen() override;
    IcpDetailController &controller() const { return *m_ctrl; }
    QString title() const { return m_title; }

private:
    void rebuild();
    void rebuildBar();
    void scheduleRebuild();
    // The editable member cards, kept by member.
    void showMembers();
    IcpDetailController *m_ctrl;
    QVBoxLayout *m_memberColumn = nullptr;
    QHash<const MemberEditState *, QPointer<QWidget>> m_memberCards;
    QVBoxLayout *m_outer;
    QVBoxLayout *m_barSlot = nullptr;
    // The page's one scrolled column: an edit or a save fills it again.
    QVBoxLayout *m_column = nullptr;
    QString m_title;
    bool m_rebuildQueued = false;
};
