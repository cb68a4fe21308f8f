#pragma once

// The WhatsApp templates offered for a contact: the record, its reading
// from the templates resource, and the controller that keeps them for the
// whole run.

#include "app/core/load_result.h"
#include "app/core/paged_loads.h"
#include "app/core/section_load.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct WhatsAppTemplate
{
    std::optional<qint64> id;
    QString title; // template_subject, template_name, title or name
    QString body;  // template_body, body, message or content, as plain text

    static WhatsAppTemplate fromJson(const QJsonObject &json);
    friend bool operator==(const WhatsAppTemplate &, const WhatsAppTemplate &) = default;
};

using WhatsAppTemplatesResult = LoadResult<QList<WhatsAppTemplate>>;

class WhatsAppService
{
public:
    // The WhatsApp templates, or why they could not be read.
    QCoro::Task<WhatsAppTemplatesResult> fetchTemplates() const;
    // The templates of one answer: a list, or an object whose results,
    // templates or data is a list (the first of them present; null counts
    // as absent). A refused answer, or one of another shape, is a failure.
    static WhatsAppTemplatesResult readTemplates(const ApiResponse &response);
};

class WhatsAppTemplateController : public platform::Controller
{
    Q_OBJECT

public:
    using Controller::Controller;

    platform::RxList<WhatsAppTemplate> templates;
    platform::RxBool isLoading{false};
    platform::RxBool hasLoaded{false};
    // Why the newest load failed (none once one worked): the picker then
    // shows the failure with Retry, never "No WhatsApp templates found".
    LoadFailure loadFailure;

    // The registered one, else a new one registered for the whole run.
    static WhatsAppTemplateController &findOrPut();
    // The splash's prewarm: starts a load without waiting for it.
    static void prewarm();

    QCoro::Task<void> loadTemplates(bool force = false);
    // Back to the start state, as after sign-out.
    void clear();

    // `text` with every {{name}} and {{customer_name}} (any case, spaces
    // inside the braces) replaced by the trimmed name, or removed.
    static QString replaceContactName(const QString &text, const QString &name);

private:
    WhatsAppService m_service;
    std::optional<QCoro::Task<void>> m_prewarm; // the splash's load, kept until the next
    NewestLoad m_loads;                         // a forced load or clear() voids an older answer
};
