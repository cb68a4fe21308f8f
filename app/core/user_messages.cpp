#include "app/core/user_messages.h"

#include "platform/log/logger.h"

#include <QStringList>

namespace {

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

RecordingUserMessages::RecordingUserMessages()
    : m_previous(UserMessages::setSink(
          [this](const QString &text, MessageKind kind) { m_messages.append({text, kind}); }))
{
}

RecordingUserMessages::~RecordingUserMessages()
{
    UserMessages::setSink(std::move(m_previous));
}

QStringList RecordingUserMessages::texts() const
{
    QStringList out;
    for (const Message &message : m_messages)
        out.append(message.text);
    return out;
}
