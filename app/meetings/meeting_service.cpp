/*
 * Builds the address and body of the backend's meeting requests and passes them to the ApiService
 * member, whose answer comes back unread. Creates and edits differ in form: a create posts a
 * JsonBody, while an edit goes through putRecord with an EditBody. The methods keep no state
 * between calls and need no order among themselves; judging the answer is left to the caller.
 */
#include "app/meetings/meeting_service.h"

#include "app/core/api_path.h"

#include "platform/json/ordered_json.h"
#include "platform/url/query.h"

using namespace Qt::StringLiterals;
namespace url = platform::url;

QCoro::Task<ApiResponse> MeetingService::list(int page, QString search) const
{
    url::QueryBuilder query(url::Encoding::Component);
    query.add(u"page", page);
    query.add(u"page_size", 20);
    if (!search.isEmpty())
        query.add(u"search", search);
    return m_api.getRequest(ApiPath::createMeeting() + u'?' + query.toString(), true);
}

QCoro::Task<ApiResponse> MeetingService::create(JsonBody body) const
{
    return m_api.postRequest(std::move(body), ApiPath::createMeeting(), true);
}

// A coroutine of its own, so that body lives in its frame until putRecord has finished. The id
// follows the path directly, which therefore has to end in a slash: id 7 ends the address in "7/".
QCoro::Task<ApiResponse> MeetingService::update(qint64 id, edit_body::EditBody body) const
{
    co_return co_await m_api.putRecord(body, ApiPath::createMeeting() + QString::number(id) + u'/');
}

QCoro::Task<ApiResponse> MeetingService::bulkDelete(QList<qint64> ids) const
{
    // An empty ids still sends the request, with an empty id__in list.
    platform::OrderedJsonArray list;
    for (const qint64 id : ids)
        list.append(id);
    return m_api.deleteRequest(ApiPath::deleteBulkMeetings(), JsonBody(platform::OrderedJsonObject{{u"id__in", list}}));
}

QCoro::Task<ApiResponse> MeetingService::eventTypes() const { return m_api.getRequest(ApiPath::getEvent(), true); }

QCoro::Task<ApiResponse> MeetingService::createEventType(JsonBody body) const
{
    return m_api.postRequest(std::move(body), ApiPath::getEvent(), true);
}

QCoro::Task<ApiResponse> MeetingService::updateEventType(qint64 id, edit_body::EditBody body) const
{
    co_return co_await m_api.putRecord(body, ApiPath::updateMeetingTypes(id));
}

QCoro::Task<ApiResponse> MeetingService::deleteEventType(qint64 id) const
{
    return m_api.deleteRequest(ApiPath::deleteEventMeeting() + u'/' + QString::number(id) + u'/');
}

QCoro::Task<ApiResponse> MeetingService::workingHours() const
{
    return m_api.getRequest(ApiPath::selectAvailableMeeting(), true);
}

QCoro::Task<ApiResponse> MeetingService::updateWorkingHours(qint64 id, edit_body::EditBody body) const
{
    co_return co_await m_api.putRecord(body, ApiPath::updateAvailableMeeting(id));
}

QString MeetingService::freeSlotsAddress(const QDate &date, const QString &zone)
{
    url::QueryBuilder query(url::Encoding::Component);
    query.add(u"date", date.toString(u"yyyy-MM-dd"_s));
    query.add(u"timezone", zone);
    // No '?' is added here, unlike in list(): the slots path has to bring its own.
    return ApiPath::getMeetingsSlot() + query.toString();
}

QCoro::Task<ApiResponse> MeetingService::freeSlots(QDate date, QString zone) const
{
    return m_api.getRequest(freeSlotsAddress(date, zone), true);
}
