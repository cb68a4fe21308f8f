/*
 * Fetches WhatsApp templates, reads them from several JSON shapes and holds them for the views.
 * The service turns a response into a result, and the controller publishes it through its
 * templates, hasLoaded, isLoading and loadFailure members. Loads may overlap, so each takes a
 * ticket, and only the current ticket may publish its answer.
 */
#include "app/templates/whatsapp_template.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/ui_kit/widgets/template_html.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/text/literal_replace.h"
#include "platform/text/view_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

// Older templates keep HTML bodies; a composer gets their text. A plain body
// ("Reply <YES> to stop") is its text as it stands.
QString plainBody(const QString &body)
{
    const platform::ViewText stored = platform::ViewText::stored(body);
    if (!stored.isHtml())
        return body;
    QString text;
    // Joins the text of the parsed segments, leaving the markup behind.
    for (const TemplateSegment &segment : TemplateHtml::parse(body))
        text += segment.text;
    return text;
}

} // namespace

WhatsAppTemplate WhatsAppTemplate::fromJson(const QJsonObject &object)
{
    WhatsAppTemplate t;
    const QJsonValue id = object.value(u"id");
    // An id may be a number or text: 42 and " 42 " both give 42, while "abc" leaves the member at
    // its initial value.
    if (const auto integer = json::integerValue(id)) {
        t.id = *integer;
    } else if (const auto text = json::toText(id)) {
        bool ok = false;
        const qint64 parsed = text->trimmed().toLongLong(&ok, 10);
        if (ok)
            t.id = parsed;
    }
    t.title = json::string(object, {u"template_subject", u"template_name", u"title", u"name"});
    t.body = plainBody(json::string(object, {u"template_body", u"body", u"message", u"content"}));
    return t;
}

WhatsAppTemplatesResult WhatsAppService::readTemplates(const ApiResponse &response)
{
    return WhatsAppTemplatesResult::parsed(response, [](const ApiResponse &answer) -> std::optional<QList<WhatsAppTemplate>> {
        const QJsonDocument document = QJsonDocument::fromJson(answer.body);
        QJsonArray rows;
        if (document.isArray()) {
            rows = document.array();
        } else if (document.isObject()) {
            const QJsonObject object = document.object();
            bool found = false;
            for (const QStringView key : {u"results", u"templates", u"data"}) {
                const QJsonValue value = object.value(key);
                // Absent and null keys are passed over, but the first key with a value decides.
                // {"results":null,"data":[]} reads as an empty list, while
                // {"results":{},"data":[]} is refused.
                if (value.isUndefined() || value.isNull())
                    continue;
                if (!value.isArray())
                    return std::nullopt;
                rows = value.toArray();
                found = true;
                break;
            }
            if (!found)
                return std::nullopt;
        } else {
            // A body that isn't valid JSON ends here too, since its document is neither array nor
            // object.
            return std::nullopt;
        }
        QList<WhatsAppTemplate> out;
        for (const QJsonValue &row : rows) {
            // Rows that aren't objects are skipped, so one odd row doesn't fail the whole list.
            if (row.isObject())
                out.append(WhatsAppTemplate::fromJson(row.toObject()));
        }
        return out;
    });
}

QCoro::Task<WhatsAppTemplatesResult> WhatsAppService::fetchTemplates() const
{
    const ApiResponse response = co_await ApiService().getRequest(ApiPath::whatsappTemplates(), true);
    co_return readTemplates(response);
}

WhatsAppTemplateController &WhatsAppTemplateController::findOrPut()
{
    return platform::Locator::instance().findOrPut<WhatsAppTemplateController>(
        [] { return std::make_unique<WhatsAppTemplateController>(); }, platform::Lifetime::Permanent);
}

void WhatsAppTemplateController::prewarm()
{
    auto &controller = findOrPut();
    // A prewarm still running is kept; only a finished one is replaced.
    if (!controller.m_prewarm || controller.m_prewarm->isReady())
        controller.m_prewarm.emplace(controller.loadTemplates());
}

QCoro::Task<void> WhatsAppTemplateController::loadTemplates(bool force)
{
    // An unforced ask is served by the templates held or the load running;
    // a forced one supersedes a running load.
    if (!force && (hasLoaded() || isLoading()))
        co_return;
    const NewestLoad::Ticket ticket = m_loads.begin(isLoading);
    // The controller may be destroyed while the request is pending, so no member may be touched
    // after the await until this pointer is checked.
    QPointer<WhatsAppTemplateController> alive(this);
    WhatsAppTemplatesResult answer = co_await m_service.fetchTemplates();
    if (!alive)
        co_return;
    // A newer load or clear() has taken over, so this answer is dropped; the ticket is still
    // finished.
    if (!m_loads.isCurrent(ticket)) {
        m_loads.finish(ticket, isLoading);
        co_return;
    }
    loadFailure.set(failureOf(answer));
    // hasLoaded becomes true only for a list with entries, and only after the list is in place.
    if (answer.ok() && !answer.value().isEmpty()) {
        templates.assignAll(answer.take());
        hasLoaded.set(true);
    } else {
        templates.clear();
        // A failed load is no list: the next unforced load asks again.
        if (force || !answer.ok())
            hasLoaded.set(false);
    }
    m_loads.finish(ticket, isLoading);
}

void WhatsAppTemplateController::clear()
{
    // Taking a ticket makes that of a running load outdated, so its late answer can't refill the
    // list after the clearing. Nothing is fetched under this one, so it is finished at once.
    const NewestLoad::Ticket voiding = m_loads.begin();
    m_loads.finish(voiding, isLoading);
    templates.clear();
    hasLoaded.set(false);
    loadFailure.set(std::nullopt);
}

QString WhatsAppTemplateController::replaceContactName(const QString &text, const QString &name)
{
    // Accepts inner blanks and any case, and leaves other placeholders alone. With the name " Ana
    // ", "Hi {{ Customer_Name }}!" becomes "Hi Ana!"; a blank name removes the placeholder.
    static const QRegularExpression pattern(u"\\{\\{\\s*(name|customer_name)\\s*\\}\\}"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const QString value = name.trimmed();
    return platform::replaceLiterally(text, pattern, [&value](const QRegularExpressionMatch &) { return value; });
}
