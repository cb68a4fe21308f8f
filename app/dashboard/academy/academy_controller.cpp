/*
 * Loads the academy's catalogue, adds videos to it and steers the embedded player. onInit() starts
 * fetchVideos(), which fills the list, selects its first video and makes the player; select() then
 * loads other videos into that player. createVideo() ends with the same fetch, so the list shown
 * comes from the server. Pages follow all this through the Rx fields.
 */
#include "app/dashboard/academy/academy_controller.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/plugins/plugin_registry.h"

#include <QPointer>
#include <QRegularExpression>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kAcademyLog = u"AcademyController";

} // namespace

AcademyController::AcademyController() = default;

AcademyController::~AcademyController()
{
    // Covers a controller destroyed without onClose(), which resets the pointer after closing, so
    // the player is not closed twice.
    if (m_player)
        m_player->close();
}

AcademyController &AcademyController::findOrPut()
{
    return platform::Locator::instance().findOrPut<AcademyController>([] { return std::make_unique<AcademyController>(); },
                                                                      platform::Lifetime::Permanent);
}

void AcademyController::onInit()
{
    // A QCoro task starts at once and runs on after its Task object is dropped, so the load
    // outlives this call.
    [[maybe_unused]] auto loading = fetchVideos();
}

void AcademyController::onClose()
{
    if (m_player) {
        m_player->close();
        m_player.reset();
    }
}

QString AcademyController::extractYouTubeId(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return {};
    if (academy_links::isVideoId(text))
        return text;
    // Each pattern must put the id in its first group. The bare run comes last because it matches
    // too easily: in "watch?list=PL0123456789&v=abcdefghijk" it would take "PL012345678", while
    // "v=" finds "abcdefghijk".
    for (const QString &pattern : {academy_links::shortLinkPattern(), u"v=([A-Za-z0-9_-]{11})"_s, u"/embed/([A-Za-z0-9_-]{11})"_s,
                                   u"/shorts/([A-Za-z0-9_-]{11})"_s, u"([A-Za-z0-9_-]{11})"_s}) {
        const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

QCoro::Task<void> AcademyController::fetchVideos()
{
    const NewestLoad::Ticket load = m_videosLoad.begin(isLoading);
    errorText.set(QString());
    const QPointer<AcademyController> self(this);
    auto request = service.fetchVideos();
    const ApiResponse response = co_await request;
    // The controller may be gone after the wait, so `self` is tested before any member is touched.
    // An overtaken load leaves the list and the loading flag to the newer one.
    if (!self || !m_videosLoad.isCurrent(load))
        co_return;
    bool listRead = false;
    try {
        if (response.isTransportError())
            throw std::runtime_error(response.transportError.toStdString());
        // A refusal keeps the catalogue shown rather than emptying it.
        if (!response.isSuccess())
            throw std::runtime_error("Failed to load videos (" + std::to_string(response.statusCode) + ")");
        const AcademyVideosResponse read = AcademyVideosResponse::parse(response.body);
        loadFailure.set(std::nullopt);
        videos.assignAll(read.videos);
        listRead = true;
        if (!read.videos.isEmpty()) {
            selectedVideo.set(read.videos.first());
            // Last, because it throws where there is no player; the list and the selection are
            // already set by then.
            initYtController(read.videos.first().idOrFromUrl());
        }
    } catch (const std::exception &error) {
        platform::log::debug(kAcademyLog, u"fetchVideos failed"_s);
        errorText.set(QString::fromUtf8(error.what()));
        // A failure after the list was read (the player's) is no failed load.
        if (!listRead)
            loadFailure.set(QString::fromUtf8(error.what()));
    }
    m_videosLoad.finish(load, isLoading);
}

// The texts are taken by value so that the coroutine's frame owns them across its waits.
QCoro::Task<bool> AcademyController::createVideo(QString title, QString description, QString videoId,
                                                 QString duration, bool isFeatured)
{
    if (isSaving())
        co_return false;
    // Set with no co_await since the test above, so a second call on this thread cannot slip in
    // between.
    isSaving.set(true);
    errorText.set(QString());
    const QPointer<AcademyController> self(this);
    auto request = service.createVideo(title, description, videoId, duration, isFeatured);
    const ApiResponse response = co_await request;
    if (!self)
        co_return false;
    if (response.isTransportError()) {
        errorText.set(response.transportError);
        isSaving.set(false);
        co_return false;
    }
    if (response.statusCode != 200 && response.statusCode != 201) {
        errorText.set(u"Failed to add video ("_s + QString::number(response.statusCode) + u")"_s);
        isSaving.set(false);
        co_return false;
    }
    auto refetch = fetchVideos();
    co_await refetch;
    if (self)
        isSaving.set(false);
    // True even if the refetch failed: the server accepted the video, and fetchVideos() reports
    // its own failure in errorText.
    co_return true;
}

void AcademyController::select(const AcademyVideo &video)
{
    selectedVideo.set(video);
    const QString id = video.idOrFromUrl();
    // A video without an id is still selected, but the player is left as it was.
    if (id.isEmpty())
        return;
    try {
        if (!m_player)
            initYtController(id);
        else
            m_player->load(id);
    } catch (const std::exception &error) {
        errorText.set(QString::fromUtf8(error.what()));
    }
}

void AcademyController::initYtController(const QString &id)
{
    if (m_player || id.isEmpty())
        return;
    platform::PluginRegistry *plugins = platform::PluginRegistry::instance();
    AcademyPlayerPlugin *plugin = plugins ? plugins->find<AcademyPlayerPlugin>() : nullptr;
    // A missing registry counts as a missing plugin; both callers catch the exception and show its
    // text in errorText.
    if (!plugin)
        throw platform::MissingPluginError(AcademyPlayerPlugin::kChannel);
    m_player = plugin->create(id);
}
