/*
 * Callers get the raw ApiResponse through one ApiService held by value, so judging success and
 * parsing are left to them.
 */
#pragma once

#include "app/core/api_service.h"

#include <QCoro/QCoroTask>

// The catalogue requests of "/academy_videos/".
class AcademyService
{
public:
    QCoro::Task<ApiResponse> fetchVideos() const;
    QCoro::Task<ApiResponse> createVideo(QString title, QString description, QString videoId, QString duration,
                                         bool isFeatured) const;

private:
    ApiService m_api;
};
