#pragma once

// The third tab of the small-screen lead detail: the lead's activity log as
// a conversation under day separators (oldest at the top, the signed-in
// user's own entries on the right), and a composer that adds a custom entry.
// The log is loaded and held by LeadsController; this tab shows it and
// posts new entries.

#include "app/lead_screens/mobile/chat_log_tab.h"

class LeadActivityLogsTab : public lead_mobile::ChatLogTab
{
    Q_OBJECT
public:
    explicit LeadActivityLogsTab(qint64 leadId, QWidget *parent = nullptr);

    qint64 leadId() const { return m_leadId; }

private:
    qint64 m_leadId;
};
