// The contact tables under load.
//  - BM_ContactsAnswerToFirstFrame: a 500-row "/contacts/" answer arriving as
//    bytes, read into ContactData rows, handed to the all-contacts list
//    (which the contacts table follows) and the table's first frame painted
//    offscreen. Aim: 16 ms or less.
//  - BM_SortAndCutMasterByName: 10,000 loaded master contacts sorted by name
//    and cut to the first page, as the master contacts page does, next to a
//    std::sort of the same lower-cased names in the same run; the counter
//    "ratio" is the first over the second. Aim: 2 or less.
// Run by hand: build/bench/bench_contact_page

#include "bench/bench_page_support.h"

#include "app/contact_screens/contacts_source.h"
#include "app/contact_screens/contacts_table.h"
#include "app/home/controller/home_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

QJsonObject contactJson(int i)
{
    static const QStringList first{"Asha", "ravi", "Meera", "John", "li", "Fatima", "Carlos", "Anya"};
    QJsonArray assignments;
    for (int k = 0; k < i % 3; ++k)
        assignments.append(QJsonObject{{"partner_id", k}});
    return QJsonObject{
        {"id", i + 1},
        {"name", first[i % first.size()] + QString::number(i * 7919 % 10007)},
        {"last_name", QStringLiteral("Last%1").arg(i)},
        {"email", QStringLiteral("contact%1@example.com").arg(i)},
        {"title", "Director"},
        {"corporate_phone", QStringLiteral("+9198765%1").arg(10000 + i)},
        {"country", "India"},
        {"source", "Manual"},
        {"created_on", "2025-03-05T09:07:00Z"},
        {"updated_at", "2025-03-06T10:00:00Z"},
        {"call_status", "CONNECTED"},
        {"call_remark", "LATER"},
        {"business_name", QStringLiteral("Company %1").arg(i % 40)},
        {"partner_assignments", assignments},
    };
}

QByteArray contactsAnswer(int rows)
{
    QJsonArray results;
    for (int i = 0; i < rows; ++i)
        results.append(contactJson(i));
    return QJsonDocument(QJsonObject{{"count", rows}, {"next", QJsonValue()}, {"previous", QJsonValue()},
                                     {"results", results}})
        .toJson(QJsonDocument::Compact);
}

void BM_ContactsAnswerToFirstFrame(benchmark::State &state)
{
    const QByteArray body = contactsAnswer(int(state.range(0)));
    // A controller outside the locator starts no loads of its own.
    HomeController home;
    home.allContactsPageSize.set(int(state.range(0)));
    const auto source = ControllerContactsSource::home(home);
    ContactsTable table(*source);
    table.resize(1280, 720);
    table.show();
    QCoreApplication::processEvents();
    QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        home.allContacts.clear();
        const ContactModel page = ContactModel::fromBody(body);
        home.allContacts.assignAll(page.results);
        home.allContactsCount.set(page.count);
        table.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["rows"] = double(table.shownRows().size());
}
BENCHMARK(BM_ContactsAnswerToFirstFrame)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_SortAndCutMasterByName(benchmark::State &state)
{
    const ContactModel model = ContactModel::fromBody(contactsAnswer(int(state.range(0))));
    const QList<ContactData> rows = model.results;
    QStringList names;
    for (const ContactData &row : rows)
        names.append(contactFullName(row).toLower());
    qint64 pageNs = 0;
    qint64 plainNs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QList<ContactData> page = sortedContactPage(rows, {QStringLiteral("name"), true}, 1, 20);
        pageNs += timer.nsecsElapsed();
        benchmark::DoNotOptimize(page.constData());
        QStringList plain = names;
        timer.restart();
        std::sort(plain.begin(), plain.end());
        plainNs += timer.nsecsElapsed();
        benchmark::DoNotOptimize(plain.constData());
    }
    state.counters["ratio"] = plainNs > 0 ? double(pageNs) / double(plainNs) : 0;
}
BENCHMARK(BM_SortAndCutMasterByName)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_page::run(argc, argv);
}
