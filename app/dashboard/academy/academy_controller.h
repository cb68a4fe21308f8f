#pragma once

// The academy's state, shared by the desktop and small-screen pages: the
// catalogue in server order, the video in the main player, the loading and
// saving flags and the text of the last failure. On the small screen it also
// owns the embedded player.

#include "app/core/paged_loads.h"
#include "app/dashboard/academy/academy_models.h"
#include "app/dashboard/academy/academy_player.h"
#include "app/dashboard/academy/academy_service.h"
#include "app/core/section_load.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class AcademyController : public platform::Controller
{
    Q_OBJECT
public:
    AcademyController();
    ~AcademyController() override;
    // The registered controller, registered for the rest of the run (and
    // started) when absent.
    static AcademyController &findOrPut();

    AcademyService service;
    platform::RxList<AcademyVideo> videos;
    platform::Rx<std::optional<AcademyVideo>> selectedVideo;
    platform::RxBool isLoading{false};
    platform::RxBool isSaving{false};
    platform::Rx<QString> errorText;
    // Why the newest list fetch failed (none once one read): the desktop page
    // then shows the failure with Retry, never "No videos yet".
    LoadFailure loadFailure;
    // The small-screen player, made at most once; not observable.
    AcademyPlayer *playerController() const { return m_player.get(); }

    QCoro::Task<void> fetchVideos();
    // False at once while another add runs.
    QCoro::Task<bool> createVideo(QString title, QString description, QString videoId, QString duration,
                                  bool isFeatured);
    void select(const AcademyVideo &video);

    // The id in what a user pasted: a bare id, a short link, "v=", "/embed/"
    // or "/shorts/" address, else the first run of 11 id characters.
    static QString extractYouTubeId(const QString &input);

protected:
    void onInit() override;
    void onClose() override;

private:
    // Makes the player for `id` unless there is one or `id` is empty; throws
    // when the platform has no player.
    void initYtController(const QString &id);

    std::unique_ptr<AcademyPlayer> m_player;
    NewestLoad m_videosLoad;
};
