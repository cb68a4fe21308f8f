#pragma once

// The companies the forms below the companies feature offer in their
// company pickers (the deal forms, the lead forms): CompaniesController's
// loaded companies, its loading flag and its error text. The companies
// feature fills the hooks when it registers; while they are empty there is
// nothing to pick.

#include "app/core/load_result.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

struct CompanyPickerSource
{
    struct State
    {
        bool loading = false;   // a company page is loading
        QString error;          // "" unless the last company load failed
        QStringList names;      // the names picked among: trimmed, no empty ones, no repeats, sorted ignoring case
        QList<std::pair<qint64, QString>> companies; // the loaded companies (id, name) in list order
    };

    // Finds or creates CompaniesController; loads the first page when it holds
    // no company and none is loading.
    std::function<QCoro::Task<void>()> ensureLoaded;
    std::function<State()> state;
    // Calls `changed` while `owner` lives whenever the companies, the loading
    // flag or the error text change.
    std::function<void(QObject *owner, std::function<void()> changed)> watch;

    // CompaniesController.fetchCompaniesForPicker: one page (from 1) of
    // companies matching the search, as the server sends them, or why it
    // failed. The paged pickers ("Associate Company") load through it.
    PageFetch<QJsonObject> page;

    bool available() const { return ensureLoaded && state; }

    static CompanyPickerSource &current()
    {
        static CompanyPickerSource source;
        return source;
    }
};
