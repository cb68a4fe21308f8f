// The WhatsApp chat's poll and the desktop unsubscribe list.
//  - BM_ParseMessagesBody: a bare QJsonDocument parse of a 2,001-message
//    answer, the yardstick of the merge.
//  - BM_MergeMessagesAnswer: the same answer merged into the 2,000 messages
//    on screen (the one new message is the only row built). Aim: 2× the
//    parse or less.
//  - BM_UnsubscribePageOf500: filter, sort by date and cut a 500-row page
//    of 10,000 loaded entries.
//  - BM_UnsubscribePageOf500ToFrame: the same and the page's first frame
//    painted offscreen. Aim: 16 ms or less.
// Run by hand: build/bench/bench_integrations

#include "bench/bench_page_support.h"

#include "app/core/env_settings.h"
#include "app/integrations/unsubscribe/unsubscribe_list_controller.h"
#include "app/integrations/unsubscribe/unsubscribe_list_screen_desktop.h"
#include "app/integrations/whatsapp/whatsapp_message.h"

#include "platform/locator/locator.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

namespace {

// Times two separate paths over made-up data: merging a polled chat answer into the messages
// already shown, and filtering, sorting and painting the unsubscribe list. The chat half needs no
// widget: it builds a JSON body and times the parse alone, then the parse with the merge. The list
// half fills a controller held by the locator and puts a desktop page over it, and UnsubscribePage
// sets up and takes down both.
constexpr int kShownMessages = 2000;
constexpr int kEntries = 10000;

// The same index gives the same message, so a longer body repeats a shorter one and adds to its
// end. Times run one minute apart: i = 2000 falls on 2025-01-02 at 18:20 UTC.
QJsonObject benchMessage(int i)
{
    return QJsonObject{{"id", 100000 + i},
                       {"contact_id", 7},
                       {"text", QStringLiteral("Message number %1 about the offer").arg(i)},
                       {"phone", "+919800000000"},
                       {"timestamp", QDateTime(QDate(2025, 1, 1), QTime(9, 0), QTimeZone::utc()).addSecs(i * 60).toString(Qt::ISODateWithMs)},
                       {"sender", i % 3 == 0 ? "me" : "contact"},
                       {"status", "delivered"}};
}

QByteArray benchMessagesBody(int count)
{
    QJsonArray messages;
    for (int i = 0; i < count; ++i)
        messages.append(benchMessage(i));
    return QJsonDocument(QJsonObject{{"messages", messages}}).toJson(QJsonDocument::Compact);
}

void BM_ParseMessagesBody(benchmark::State &state)
{
    const QByteArray body = benchMessagesBody(kShownMessages + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
}
BENCHMARK(BM_ParseMessagesBody)->Unit(benchmark::kMillisecond);

void BM_MergeMessagesAnswer(benchmark::State &state)
{
    const QByteArray body = benchMessagesBody(kShownMessages + 1);
    // Taken once, so the shown messages and each merged answer are read against the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const QList<WhatsAppMessage> shown =
        WhatsAppMessagesResponse::fromJson(QJsonDocument::fromJson(benchMessagesBody(kShownMessages)).object(), now)
            .messages;
    // The parse is inside the loop, so the time covers parse and merge together; at twice the bare
    // parse, the merge may cost about as much as the parse itself.
    for (auto _ : state)
        benchmark::DoNotOptimize(whatsapp_merge::mergedAnswer(shown, QJsonDocument::fromJson(body).object(), now));
}
BENCHMARK(BM_MergeMessagesAnswer)->Unit(benchmark::kMillisecond);

QList<UnsubscribeData> benchEntries()
{
    static const char *reasons[] = {"Not interested", "Too many emails", "Never signed up", "Other"};
    QList<UnsubscribeData> rows;
    rows.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        UnsubscribeData e;
        e.id = i + 1;
        // 7919 shares no factor with 10,000, so each name number comes up once, out of order: i =
        // 2 gives 5838.
        e.userName = QStringLiteral("Person %1").arg((i * 7919) % kEntries);
        e.email = QStringLiteral("p%1@example.com").arg(i);
        // Every third entry is German, which leaves 6,666 Indian ones for the country filter set
        // in UnsubscribePage.
        e.country = i % 3 ? QStringLiteral("India") : QStringLiteral("Germany");
        e.reason = QString::fromLatin1(reasons[i % 4]);
        if (i % 2)
            e.contactId = 5000 + i;
        // Dates in no particular order.
        e.unsubscribedAt = QDateTime(QDate(2025, 1 + (i * 31) % 12, 1 + (i * 17) % 28), QTime(10, 0), QTimeZone::utc())
                               .toString(Qt::ISODate);
        rows.append(e);
    }
    return rows;
}

struct UnsubscribePage {
    UnsubscribePage()
    {
        bench_page::refuseRequests();
        ctrl = &platform::Locator::instance().findOrPut<UnsubscribeListController>(
            [] { return std::make_unique<UnsubscribeListController>(); });
        // The entries go in only after this wait, so that events from the controller's creation
        // are handled before the lists and counts are set.
        bench_page::spin(200);
        ctrl->unsubscribes.assignAll(benchEntries());
        ctrl->totalCount.set(kEntries);
        ctrl->hasMore.set(false);
        ctrl->countryFilter.set(QStringLiteral("india"));
        page = new UnsubscribeListScreenDesktop;
        page->resize(1440, 900);
    }
    ~UnsubscribePage()
    {
        // The page goes first, while the controller it shows is still held by the locator. It has
        // no parent widget, so nothing else deletes it. The reset then lets the next benchmark
        // begin with a new controller.
        delete page;
        platform::Locator::instance().reset();
    }
    UnsubscribeListScreenDesktop *page = nullptr;
    UnsubscribeListController *ctrl = nullptr;
};

void BM_UnsubscribePageOf500(benchmark::State &state)
{
    UnsubscribePage p;
    for (auto _ : state) {
        QList<UnsubscribeData> rows =
            UnsubscribeListScreenDesktop::applySort(p.ctrl->filteredUnsubscribes(), QStringLiteral("date"), true);
        // Rows 1,000 to 1,499, the third page of 500. The filter has to leave at least 1,500 rows,
        // as mid() returns a shorter or empty list past the end.
        benchmark::DoNotOptimize(rows.mid(1000, 500));
    }
}
BENCHMARK(BM_UnsubscribePageOf500)->Unit(benchmark::kMillisecond);

void BM_UnsubscribePageOf500ToFrame(benchmark::State &state)
{
    UnsubscribePage p;
    p.page->changePageSize(500);
    bench_page::spin(10);
    for (auto _ : state) {
        p.page->onSort(QStringLiteral("date")); // flips each round: the page is cut anew
        QCoreApplication::processEvents();
        // A new image each round, so its allocation is part of the measured time.
        QImage image(p.page->size(), QImage::Format_ARGB32_Premultiplied);
        p.page->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_UnsubscribePageOf500ToFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_page::run(argc, argv);
}
