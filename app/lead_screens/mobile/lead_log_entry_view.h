#pragma once

// One activity-log entry as a chat line: an avatar, a header with the
// author and the time, and a bubble holding the entry's tag and sentence.
// The signed-in user's own entries stand on the right, everybody else's on
// the left. Used by the lead overview's activity box and the activity-log
// tab, which differ in their avatar colours and header.

#include "app/lead_screens/mobile/log_entry_rules.h"
#include "app/leads/lead_details.h"
#include "platform/text/view_text.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QWidget>

class QLabel;

namespace lead_mobile {

// True when `userName` is not blank and equals the performer's name,
// both trimmed and compared in lower case.
bool isOwnEntry(const LeadLog &entry, const QString &userName);
// The entry's sentence (HTML) built from its action, lead name, data and performer.
platform::ViewText logDescription(const LeadLog &entry);
// The widest an entry's bubble grows: three quarters of the small-screen width.
int defaultBubbleWidth();

class LeadLogEntryView : public QWidget
{
    Q_OBJECT
public:
    enum class Look {
        Overview,    // others' avatar in red; header "name  time"
        ActivityTab, // others' avatar from the palette; header "name • time"
    };

    // Where the tag stands in the bubble: by the look (the overview puts it
    // under the sentence, the activity tab above), or as a page asks.
    enum class TagPlace { ByLook, AboveSentence, UnderSentence };

    LeadLogEntryView(const LeadLog &entry, bool own, Look look, int maxBubbleWidth, QWidget *parent = nullptr,
                     TagPlace tagPlace = TagPlace::ByLook);

    bool isOwn() const { return m_own; }
    QString authorText() const;
    QString timeText() const;
    QString tagText() const;
    QString descriptionHtml() const { return m_description.markup(); }
    QString avatarText() const { return m_avatarLetter; }
    QColor avatarColor() const { return m_avatarColor; }

private:
    bool m_own;
    platform::ViewText m_description;
    QString m_avatarLetter;
    QColor m_avatarColor;
    QLabel *m_author = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_tag = nullptr;
};

} // namespace lead_mobile
