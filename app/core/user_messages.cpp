/*
 * Passes user messages to whichever sink is installed, toasts and bars each having their own, and
 * writes them to the log when there is none. Both setters swap the sink and hand back the old one,
 * which RecordingUserMessages uses to step in and later restore it.
 */
#include "app/core/user_messages.h"

#include "platform/log/logger.h"

#include <QStringList>

namespace {

// Built on first use, so a sink can be installed even during another file's static initialisation.
UserMessages::Sink &sink()
{
    static UserMessages::Sink installed;
    return installed;
}

QStringView kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Success:
        return u"success";
    case MessageKind::Failed:
        return u"failed";
    case MessageKind::Warning:
        return u"warning";
    }
    return u"";
}

UserMessages::BarSink &barSink()
{
    static UserMessages::BarSink installed;
    return installed;
}

} // namespace

void UserMessages::show(const QString &text, MessageKind kind)
{
    if (const Sink &current = sink()) {
        current(text, kind);
        return;
    }
    platform::log::info(QStringLiteral("User message (%1) => ").arg(kindName(kind)), text);
}

UserMessages::Sink UserMessages::setSink(Sink replacement)
{
    return std::exchange(sink(), std::move(replacement));
}

void UserMessages::showBar(const QString &text, int msecs, QWidget *context)
{
    if (const BarSink &current = barSink()) {
        current(text, msecs, context);
        return;
    }
    platform::log::info(u"User message (bar) => ", text);
}

UserMessages::BarSink UserMessages::setBarSink(BarSink replacement)
{
    return std::exchange(barSink(), std::move(replacement));
}

// The lambdas capture `this`, so the object must stay at its address. m_messages is declared
// before the saved sinks and so exists before anything can be appended.
RecordingUserMessages::RecordingUserMessages()
    : m_previous(UserMessages::setSink(
          [this](const QString &text, MessageKind kind) { m_messages.append({text, kind}); }))
    , m_previousBar(UserMessages::setBarSink([this](const QString &text, int msecs, QWidget *) {
        m_messages.append({text, MessageKind::Failed, msecs});
    }))
{
}

RecordingUserMessages::~RecordingUserMessages()
{
    // Recorders that overlap must end in reverse order of creation, or an ended one's sink is put
    // back.
    UserMessages::setSink(std::move(m_previous));
    UserMessages::setBarSink(std::move(m_previousBar));
}

QStringList RecordingUserMessages::texts() const
{
    QStringList out;
    for (const Message &message : m_messages)
        out.append(message.text);
    return out;
}
