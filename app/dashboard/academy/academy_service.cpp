/*
 * Sends the academy's catalogue requests as coroutines: both use the same address, one to read the
 * list and one to post a new video, and return the ApiResponse as it comes.
 */
#include "app/dashboard/academy/academy_service.h"

#include "app/core/api_path.h"

#include "platform/json/ordered_json.h"

using namespace Qt::StringLiterals;

QCoro::Task<ApiResponse> AcademyService::fetchVideos() const
{
    const QString address = ApiPath::getAcademyVideos();
    co_return co_await m_api.getRequest(address, true);
}

QCoro::Task<ApiResponse> AcademyService::createVideo(QString title, QString description, QString videoId,
                                                     QString duration, bool isFeatured) const
{
    // The id goes out under both key spellings and exactly as passed, while the three texts are
    // trimmed: a title of "  Intro " is sent as "Intro".
    const platform::OrderedJsonObject body{{u"video_id", videoId},
                                           {u"videoId", videoId},
                                           {u"title", title.trimmed()},
                                           {u"description", description.trimmed()},
                                           {u"duration", duration.trimmed()},
                                           {u"is_featured", isFeatured}};
    const QString address = ApiPath::getAcademyVideos();
    const JsonBody json(body);
    co_return co_await m_api.postRequest(json, address, true);
}
