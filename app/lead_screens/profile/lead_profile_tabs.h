#pragma once

// The five tabs of the desktop lead profile and the feed of the open lead's
// activity log that two of them show.

#include "app/lead_screens/lead_screen_links.h"
#include "app/lead_screens/profile/section_slot.h"
#include "app/leads/lead_details.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>

class LeadsController;

namespace lead_profile {

using LeadSlot = SectionSlot<LeadDetails>;

// In tab order.
enum class LeadTab { overview, engagement, allocation, logs, meeting };
inline constexpr int kLeadTabCount = 5;

// The page id under which the meetings feature registers its desktop
// scheduler panel, and the arguments the profile hands it.
inline const QString kMeetingSchedulerPageId = QStringLiteral("DesktopMeetingScheduler");
inline const QString kMeetingSourceTypeArg = QStringLiteral("sourceType");
inline const QString kMeetingSourceIdArg = QStringLiteral("sourceId");
inline const QString kMeetingEmailArg = QStringLiteral("email");

// The open lead's activity log as the profile may show it. LeadsController
// holds one log for whichever lead loaded last; this feed answers entries
// only once a load has ended well since the feed was made, so a failed load
// never leaves the previous lead's log on this lead's page.
class LeadLogFeed : public QObject
{
    Q_OBJECT
public:
    // The log of the lead `leadId`, which retry() asks for again.
    LeadLogFeed(LeadsController &controller, qint64 leadId, QObject *parent = nullptr);

    bool isLoading() const;
    // The entries in the order the server gave them; empty without a log.
    QList<LeadLog> entries() const;
    // Why the last log load failed; none while loading or once it worked.
    std::optional<QString> failure() const;
    void retry();

Q_SIGNALS:
    void changed();

private:
    QPointer<LeadsController> m_controller;
    qint64 m_leadId = 0;
    bool m_loaded = false;
};

// Overview: recent activity and the seven field groups, each with its Edit link.
class OverviewBody : public QScrollArea
{
    Q_OBJECT
public:
    OverviewBody(const LeadsController &controller, const LeadDetails &lead, LeadLogFeed &logs,
                 std::function<void()> onSaved, QWidget *parent = nullptr);
    // Shows `lead`, building again only the groups whose values changed.
    void setLead(const LeadDetails &lead);

private:
    QWidget *section(LeadFieldGroup group, QWidget *content);

    LeadDetails m_lead;
    std::function<void()> m_onSaved;
    QList<LeadSlot *> m_slots;
};

// A view of the log feed: a spinner while it loads, the failure with Retry
// when the load failed and nothing was shown, `empty` with its text over a
// loaded log without entries, else what `build` makes of the entries;
// built again only when the entries change.
class LogFeedView : public QWidget
{
    Q_OBJECT
public:
    using Build = std::function<QWidget *(const QList<LeadLog> &entries)>;
    // Brings content that `Build` made up to other entries in place; false:
    // build it again.
    using Update = std::function<bool(QWidget *content, const QList<LeadLog> &entries)>;
    struct Looks {
        QString emptyText;
        std::function<QWidget *(const QString &text)> empty;
    };
    LogFeedView(LeadLogFeed &logs, Looks looks, Build build, QWidget *parent = nullptr, Update update = {});

private:
    void rebuild();

    LeadLogFeed &m_logs;
    Looks m_looks;
    Build m_build;
    Update m_update;
    std::optional<QString> m_shownFailure;
    QWidget *m_content = nullptr;
    // The entries the content was built from; none before the first answer.
    std::optional<QList<LeadLog>> m_built;
};

// The first three log entries, a spinner while the log loads, or a hint.
class RecentActivitiesSection : public LogFeedView
{
    Q_OBJECT
public:
    explicit RecentActivitiesSection(LeadLogFeed &logs, QWidget *parent = nullptr);
};

// Allocation: one card per partner assignment (read only).
class AllocationTabBody : public QScrollArea
{
    Q_OBJECT
public:
    explicit AllocationTabBody(const LeadDetails &lead, QWidget *parent = nullptr);
    void setLead(const LeadDetails &lead);

private:
    LeadSlot *m_slot = nullptr;
};

// Activity log: every entry, a spinner while loading, or a placeholder.
class LogsTabBody : public LogFeedView
{
    Q_OBJECT
public:
    explicit LogsTabBody(LeadLogFeed &logs, QWidget *parent = nullptr);
};

// The body of `tab` for `lead`.
QWidget *createTabBody(LeadTab tab, const LeadsController &controller, const LeadDetails &lead, LeadLogFeed &logs,
                       std::function<void()> onSaved);

// The "Email ID" value: the address and its Verified / Unverified badge.
QWidget *emailWithStatus(const LeadDetails &lead);

} // namespace lead_profile
