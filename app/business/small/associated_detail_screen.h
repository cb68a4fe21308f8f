#pragma once

#include "platform/rx/rx.h"

// The small-screen profile of a business account, a partner or a team
// member: the kind comes from the route's `source` argument, else from the
// route's name. It asks the kind's controller to open the record and shows
// a header, contact buttons, tabs and on "Overview" the record's sections.
// The scroll area and the tabs are made once a record shows: a reload of it
// or a switch of tab remakes only the parts whose texts changed.

#include "app/business/small/associated_profile_sources.h"

#include <QPointer>
#include <QWidget>

class KeptSection;
class QScrollArea;
class AppTabBarCommonWidget;
class QVBoxLayout;

class AssociatedDetailScreen : public QWidget
{
    Q_OBJECT
public:
    AssociatedDetailScreen(const QVariantMap &arguments, const QString &routeName, QWidget *parent = nullptr);

    QString kind() const { return m_kind; }
    QStringList tabs() const { return m_tabs; }
    int selectedTab() const { return m_selectedTab; }
    void selectTab(int index);
    // "loading", "error", "empty" or "profile".
    QString state() const { return m_state; }
    // The profile's scroll area while a record shows.
    QScrollArea *profileArea() const { return m_scroll; }

private:
    void rebuild();
    void showProfile(const AssociatedProfileView &view);
    void makeProfile();
    QWidget *appBar(const AssociatedProfileView &view);
    QWidget *header(const AssociatedProfileView &view);
    QWidget *tabBody(const AssociatedProfileView &view);

    QVariantMap m_arguments;
    QString m_kind;
    QStringList m_tabs;
    std::optional<AssociatedProfileSource> m_source;
    int m_selectedTab = 0;
    QString m_state;
    QVBoxLayout *m_root;
    QPointer<QScrollArea> m_scroll;
    QPointer<KeptSection> m_bar;
    QPointer<KeptSection> m_header;
    platform::Rx<int> m_shownTab{0}; // the tab bar's position
    QPointer<AppTabBarCommonWidget> m_tabBar;
    QPointer<KeptSection> m_body;
};
