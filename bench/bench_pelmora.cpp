// The outreach workspace's loads and its busiest view. Run by hand:
// build/bench/bench_pelmora
//
// - Strict reading of one answer each of 500 e-mails, 500 people and 200
//   companies, beside Qt's parser alone on the same bytes (aim: at most
//   1.5x), and the strict read's own parse alone.
// - One rebuild of the pipeline's "Contact" view over those lists: every
//   person's column and active date, the count and the first page
//   (aim: at most 8 ms).

#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/data/pelmora_v2_models.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

// A UTC time that depends only on `i`: the day runs through 40 values, the hour through 24 and the
// minute through 60. For i = 45 that is day 5 after 1 January, hour 21 and minute 45, written
// "2025-01-06T21:45:00Z". The latest day is 9 February, and the whole pattern repeats every 120
// rows.
QString pelmoraBenchTime(int i)
{
    return QDateTime(QDate(2025, 1, 1).addDays(i % 40), QTime(i % 24, i % 60), Qt::UTC).toString(Qt::ISODate);
}

// Wraps the rows as one complete answer: the count equals the rows given and "next" is null, so
// there is no further page.
QByteArray pelmoraBenchPage(const QJsonArray &results)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("count"), results.size()},
                                     {QStringLiteral("next"), QJsonValue()},
                                     {QStringLiteral("results"), results}})
        .toJson(QJsonDocument::Compact);
}

QByteArray pelmoraBenchEmails()
{
    static const char *states[] = {"pending", "scheduled", "sent", "failed"};
    QJsonArray results;
    for (int i = 0; i < 500; ++i) {
        QJsonObject email{{QStringLiteral("id"), i + 1},
                          {QStringLiteral("subject"), QStringLiteral("Quick question for Company %1").arg(i % 200)},
                          {QStringLiteral("body"), QStringLiteral("<p>Hi Person %1,</p><p>A short note.</p>").arg(i)},
                          {QStringLiteral("to_email"), QStringLiteral("Person%1@Example.com").arg(i)},
                          {QStringLiteral("status"), QString::fromLatin1(states[i % 4])},
                          {QStringLiteral("sender_email"), QStringLiteral("sales@example.com")},
                          {QStringLiteral("sender_type"), QStringLiteral("smtp")},
                          {QStringLiteral("person_name"), QStringLiteral("Person %1").arg(i)},
                          {QStringLiteral("company_name"), QStringLiteral("Company %1").arg(i % 200)},
                          {QStringLiteral("opened"), i % 3 == 0},
                          {QStringLiteral("open_count"), i % 3},
                          {QStringLiteral("created_on"), pelmoraBenchTime(i)}};
        // Only "scheduled" rows get this key and only "sent" rows get send_date; pending and
        // failed rows have neither. Taking i + 1 puts the time one day, one hour and one minute
        // after created_on: row 1 is created on 2 January at 01:01 and due on 3 January at 02:02.
        // None of the cycles wraps here, because their last values fall on rows where i % 4 is 3.
        if (i % 4 == 1)
            email.insert(QStringLiteral("scheduled_eta"), pelmoraBenchTime(i + 1));
        if (i % 4 == 2)
            email.insert(QStringLiteral("send_date"), pelmoraBenchTime(i + 1));
        results.append(email);
    }
    return pelmoraBenchPage(results);
}

// Every ninth person, from i = 4 on, has an empty address, 56 of the 500, so the lists also hold
// people no address can match. Company names repeat after 200: persons 0, 200 and 400 share
// "Company 0", and companies from 100 on have two people each.
QByteArray pelmoraBenchPeople()
{
    QJsonArray results;
    for (int i = 0; i < 500; ++i)
        results.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                   {QStringLiteral("name"), QStringLiteral("Person %1").arg(i)},
                                   {QStringLiteral("role"), QStringLiteral("Head of Sales")},
                                   {QStringLiteral("email"), i % 9 == 4 ? QString() : QStringLiteral("person%1@example.com").arg(i)},
                                   {QStringLiteral("status"), QStringLiteral("enriched")},
                                   {QStringLiteral("email_status"), QStringLiteral("verified")},
                                   {QStringLiteral("company_name"), QStringLiteral("Company %1").arg(i % 200)},
                                   {QStringLiteral("contact_linkedin"), QStringLiteral("https://linkedin.example/%1").arg(i)},
                                   {QStringLiteral("created_on"), pelmoraBenchTime(i)}});
    return pelmoraBenchPage(results);
}

// The names "Company 0" to "Company 199" are the ones the e-mails and people carry. Those rows
// hold no company id, so the name is the link; the id here is one higher than the number in the
// name.
QByteArray pelmoraBenchCompanies()
{
    QJsonArray results;
    for (int i = 0; i < 200; ++i)
        results.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                   {QStringLiteral("company_name"), QStringLiteral("Company %1").arg(i)},
                                   {QStringLiteral("website"), QStringLiteral("https://company%1.example.com").arg(i)},
                                   {QStringLiteral("status"), QStringLiteral("enriched")},
                                   {QStringLiteral("contact_found"), true},
                                   {QStringLiteral("contact_count"), 3},
                                   {QStringLiteral("extra_info"),
                                    QJsonObject{{QStringLiteral("city"), QStringLiteral("Berlin")},
                                                {QStringLiteral("country"), QStringLiteral("Germany")},
                                                {QStringLiteral("source"), QStringLiteral("search")}}},
                                   {QStringLiteral("created_on"), pelmoraBenchTime(i)}});
    return pelmoraBenchPage(results);
}

struct PelmoraBenchBodies {
    QByteArray emails = pelmoraBenchEmails();
    QByteArray people = pelmoraBenchPeople();
    QByteArray companies = pelmoraBenchCompanies();
};

// The three bodies are built together on the first call, whichever benchmark a filter lets run
// first, and then shared read-only. Callers fetch them ahead of the timed loop to keep the
// building out of the figures.
const PelmoraBenchBodies &pelmoraBenchBodies()
{
    static const PelmoraBenchBodies bodies;
    return bodies;
}

// T needs a static read() that takes a PelmoraReader. The parsed body is a temporary that lives
// until the return expression is finished, so the records in the list must not point into it.
template <class T>
QList<T> pelmoraBenchRead(const QByteArray &bytes)
{
    return pelmoraReadResults(PelmoraJsonBody::parse(bytes), [](PelmoraReader &r) { return T::read(r); });
}

// Parses the same three bodies in the same order as BM_StrictRead, so the times compare directly:
// 4 ms here would allow 6 ms there.
void BM_QtParseOnly(benchmark::State &state)
{
    const PelmoraBenchBodies &b = pelmoraBenchBodies();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QJsonDocument::fromJson(b.emails));
        benchmark::DoNotOptimize(QJsonDocument::fromJson(b.people));
        benchmark::DoNotOptimize(QJsonDocument::fromJson(b.companies));
    }
}
BENCHMARK(BM_QtParseOnly)->Unit(benchmark::kMillisecond);

// Covers both parsing and building the records; the time above BM_TextParseOnly is what the
// records cost.
void BM_StrictRead(benchmark::State &state)
{
    const PelmoraBenchBodies &b = pelmoraBenchBodies();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pelmoraBenchRead<PelmoraV2Email>(b.emails));
        benchmark::DoNotOptimize(pelmoraBenchRead<PelmoraV2People>(b.people));
        benchmark::DoNotOptimize(pelmoraBenchRead<PelmoraV2Company>(b.companies));
    }
}
BENCHMARK(BM_StrictRead)->Unit(benchmark::kMillisecond);

// The strict read's own parse, without the records: the text checked and
// laid out as nodes.
void BM_TextParseOnly(benchmark::State &state)
{
    const PelmoraBenchBodies &b = pelmoraBenchBodies();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PelmoraJsonBody::parse(b.emails));
        benchmark::DoNotOptimize(PelmoraJsonBody::parse(b.people));
        benchmark::DoNotOptimize(PelmoraJsonBody::parse(b.companies));
    }
}
BENCHMARK(BM_TextParseOnly)->Unit(benchmark::kMillisecond);

void BM_PipelineContactView(benchmark::State &state)
{
    const PelmoraBenchBodies &b = pelmoraBenchBodies();
    // Never registered, so nothing loads: the lists are set here.
    PelmoraV2Controller controller;
    // Filling the lists and choosing the view and date range happen once, before the loop, so only
    // the queries on the controller are measured.
    controller.emails.assignAll(pelmoraBenchRead<PelmoraV2Email>(b.emails));
    controller.peoples.assignAll(pelmoraBenchRead<PelmoraV2People>(b.people));
    controller.companies.assignAll(pelmoraBenchRead<PelmoraV2Company>(b.companies));
    controller.changePipelineType(QStringLiteral("contact"));
    controller.applyFilter(PelmoraDateFilter::days30);
    for (auto _ : state) {
        // The count and the page are asked for separately, so any work the two calls both do is
        // counted twice in a round.
        benchmark::DoNotOptimize(controller.totalPipelineCount());
        const QList<PelmoraV2People> page = controller.pipelineContacts();
        // The column and the e-mail are looked up here only for the people on the returned page,
        // not for all 500.
        for (const PelmoraV2People &person : page) {
            benchmark::DoNotOptimize(controller.contactBucket(person));
            benchmark::DoNotOptimize(controller.emailForPerson(person));
        }
    }
}
BENCHMARK(BM_PipelineContactView)->Unit(benchmark::kMillisecond);

} // namespace

// No widget is painted here, so a QCoreApplication is enough and no display platform is needed. It
// is created first and outlives every controller the benchmarks make.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
