#pragma once

// Where the lead overview and allocation pickers take their rows from, and
// how they label them: companies and contacts of the backend for linking to
// the lead, partners for allocating it. Rows stay raw JSON objects; the
// pickers keep the choice by the row's id.

#include "app/core/load_result.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace lead_sources {

// One page of 20 companies ("/companies/?page=…&page_size=20[&search=…]
// &ordering=-createdAt&all=false"), or why it failed.
QCoro::Task<ObjectsPage> companiesPage(int page, QString search);
// One page of 20 contacts ("/contacts/?page=…&page_size=20[&search=…]
// &ordering=-createdAt"), or why it failed.
QCoro::Task<ObjectsPage> contactsPage(int page, QString search);

QString companyLabel(const QJsonObject &company); // company_name
QString contactLabel(const QJsonObject &contact); // "name last_name", trimmed

// A partner row: its name, with the business name in brackets when it has one.
QString partnerLabel(const QJsonObject &partner);
qint64 partnerId(const QJsonObject &partner);

// Opens the partner picker titled `title` (several at once, "Assign") over
// the pages `fetch` gives, and hands the ids chosen to `assign`.
using PartnerPages = PageFetch<QJsonObject>;
void pickPartners(QWidget *context, PartnerPages fetch, std::function<QCoro::Task<void>(QList<qint64>)> assign,
                  const QString &title);

// Opens the small-screen form of a linked company ("/add-new-company") or
// contact ("/add-new-contact") for `id` and completes when it closes. When
// that form is not part of the application yet, says so and completes.
QCoro::Task<void> openCompanyForm(QWidget *context, qint64 id);
QCoro::Task<void> openContactForm(QWidget *context, qint64 id);

} // namespace lead_sources
