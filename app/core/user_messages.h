#pragma once

// Outcomes the core tells the user ("Unable to open link", a refresh
// rejection's `detail`, "Failed to logout. Please try again.").
//
// The toast lives in the UI kit, which builds on the core, so the core hands
// its messages to a sink that the UI kit installs at start-up. Until a sink is
// installed a message is written to the log, so none is lost silently.

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// In the order of the UI kit's toast types.
enum class MessageKind { Success, Failed, Warning };

class UserMessages
{
public:
    using Sink = std::function<void(const QString &text, MessageKind kind)>;

    UserMessages() = delete;

    static void show(const QString &text, MessageKind kind);

    // Installs `sink` (an empty one restores the log) and gives the previous.
    static Sink setSink(Sink sink);

    // A plain message bar at the foot of `context`'s window for `msecs`, in
    // place of a toast, where a screen's wording asks for one ("Unable to
    // open dialer"). The UI kit installs the bar; until then the text is
    // logged.
    using BarSink = std::function<void(const QString &text, int msecs, QWidget *context)>;
    static void showBar(const QString &text, int msecs, QWidget *context);
    static BarSink setBarSink(BarSink sink);
};

// Records every message while it lives, in place of the installed sink; the
// previous sink comes back when it goes. For tests.
class RecordingUserMessages
{
public:
    struct Message
    {
        QString text;
        MessageKind kind;
        // Shown as a plain message bar (showBar) for `barMsecs`, not a toast.
        int barMsecs = 0;
        friend bool operator==(const Message &, const Message &) = default;
    };

    RecordingUserMessages();
    ~RecordingUserMessages();
    RecordingUserMessages(const RecordingUserMessages &) = delete;
    RecordingUserMessages &operator=(const RecordingUserMessages &) = delete;

    const QList<Message> &messages() const { return m_messages; }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
    UserMessages::Sink m_previous;
    UserMessages::BarSink m_previousBar;
};
