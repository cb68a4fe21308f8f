#pragma once

// The brain's small records: the default stage prompts, one question of the
// profile questionnaire and one turn of the onboarding chat.

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The AI service's default prompts of the three conversation stages.
struct StagePromptsModel
{
    QString opening;
    QString pitch;
    QString followUp;

    static StagePromptsModel fromJson(const QJsonObject &json);
    bool operator==(const StagePromptsModel &) const = default;
};

// The stage keys wherever a stage is named.
namespace brain_stage {
inline const QString opening = QStringLiteral("OPENING");
inline const QString pitch = QStringLiteral("PITCH");
inline const QString followUp = QStringLiteral("FOLLOW_UP");
} // namespace brain_stage

struct IcpQuestionnaireQuestion
{
    QString id;
    QString question;
    QString hint;
    QString type = QStringLiteral("text");
    QStringList options;

    // Throws IcpReadError when `options` is present but not a list.
    static IcpQuestionnaireQuestion fromJson(const QJsonObject &json);
    bool isMultiselect() const { return type.toLower() == u"multiselect"; }
};

struct OnboardChatMessage
{
    QString id; // milliseconds since the epoch, as text
    QString role; // "user" or "assistant"
    QString content;
    std::optional<QDateTime> createdAt;

    bool operator==(const OnboardChatMessage &) const = default;
};
