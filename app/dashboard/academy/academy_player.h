#pragma once

// The embedded YouTube player of the small-screen academy page, behind a
// plug-in: a host that can embed the player registers one; where none is
// registered the page shows why it cannot play.

#include <QString>

#include <memory>

class QWidget;

class AcademyPlayer
{
public:
    virtual ~AcademyPlayer() = default;
    // Plays `videoId` from its start.
    virtual void load(const QString &videoId) = 0;
    virtual void close() = 0;
    // The player's view; the caller owns it.
    virtual QWidget *createView(QWidget *parent) = 0;
};

class AcademyPlayerPlugin
{
public:
    static constexpr const char *kChannel = "academy_youtube_player";
    virtual ~AcademyPlayerPlugin() = default;
    // A player that starts `videoId` at once, with its controls, captions
    // when available and its full-screen button. Throws platform::PluginError
    // when the platform cannot embed one.
    virtual std::unique_ptr<AcademyPlayer> create(const QString &videoId) = 0;
};
