#pragma once

// The messages of an onboarding chat and the live reply under them, shared
// by the small chat page and the desktop chat dialog. Each message keeps its
// bubble while the conversation grows (a bubble is made once, for a message
// new to the list), and the live reply grows one bubble in place.
//
// The list moves to its end after a send, and while a reply streams only
// when the reader is at the end: a reader who scrolled up to an older
// message stays there until they scroll back down or send.

#include "app/brain/brain_records.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class OnboardChatController;
class QScrollArea;
class QVBoxLayout;

// What the states before the conversation show, as one text: the list keeps
// its widgets while this stays the same (a question picked changes only
// the tiles' look).
QString onboardKickoffShape(const OnboardChatController &chat);

class OnboardChatLog : public QWidget
{
    Q_OBJECT
public:
    struct Look {
        // One message's row; `newDay`: it is the first of its day. The
        // assistant's text is a QLabel named "chatAssistant".
        std::function<QWidget *(const OnboardChatMessage &message, bool newDay, QWidget *parent)> message;
        // The mark of a reply whose first words are awaited.
        std::function<QWidget *(QWidget *parent)> typing;
        // Whether days are told apart (a chip above a day's first message).
        bool dayChips = false;
        int spacing = 10; // between rows
    };

    OnboardChatLog(OnboardChatController &chat, QScrollArea *scroll, Look look, QWidget *parent = nullptr);
    ~OnboardChatLog() override;

    // Fills `scroll` with a chat's column, `margins` round it: a box for the
    // states before the conversation (its column returned in `before`,
    // spaced as the log's rows) over the log, which is returned.
    static OnboardChatLog *fill(OnboardChatController &chat, QScrollArea *scroll, Look look, const QMargins &margins,
                                QVBoxLayout *&before);

    // Brings the rows up to date with the controller's messages.
    void refresh();
    // The row of the live reply; null when none streams.
    QWidget *liveRow() const { return m_live; }

private:
    struct Shown {
        int place = 0;
        OnboardChatMessage message;
        bool newDay = false;
        bool operator==(const Shown &) const = default;
    };

    void showLive();
    void followReader();
    void onScrollRequested();
    bool nearEnd(int position) const;
    void toEnd();

    OnboardChatController &m_chat;
    QPointer<QScrollArea> m_scroll;
    Look m_look;
    QVBoxLayout *m_column;
    std::unique_ptr<KeyedRows<int, Shown>> m_rows;
    QWidget *m_live = nullptr;
    bool m_liveTyping = false;
    bool m_follow = false;   // the next scroll request moves to the end whatever the reader's place
    bool m_following = true; // the reader is at the end: the list follows what is added
    bool m_endQueued = false;
};
