// A large lead-finder run.
//  - BM_ReadRunLeads / BM_BareParse: a 2,000-lead "runs/<id>/leads/" answer
//    read into run-lead records with the strict reader, beside Qt's parser
//    alone on the same bytes. Aim: the first at most twice the second.
//  - BM_ResultsFirstFrame: the results list over those 2,000 leads built and
//    its first frame painted offscreen (cards are built as they come into
//    reach). Aim: 16 ms or less.
// Run by hand: build/bench/bench_run_leads

#include "bench/bench_page_support.h"

#include "app/lead_finder/find_leads_models.h"
#include "app/lead_finder/lead_cards.h"
#include "app/lead_finder/mobile/lazy_card_list.h"

#include <QImage>

using namespace Qt::StringLiterals;

namespace {

QByteArray runLeadsAnswer(int count)
{
    static const QStringList companies{u"Acme"_s, u"Globex"_s, u"Initech"_s, u"Umbrella"_s, QString()};
    QJsonArray leads;
    for (int i = 0; i < count; ++i) {
        leads.append(QJsonObject{
            {u"id"_s, i + 1},
            {u"name"_s, u"Person %1"_s.arg(i)},
            {u"job_title"_s, u"VP Engineering"_s},
            {u"email"_s, i % 3 ? u"p%1@example.com"_s.arg(i) : QString()},
            {u"linkedin_url"_s, u"https://www.linkedin.com/in/p%1"_s.arg(i)},
            {u"company_name"_s, companies.at(i % companies.size())},
            {u"website"_s, u"https://acme.example"_s},
            {u"company_industry"_s, u"Software"_s},
            {u"company_city"_s, u"Berlin"_s},
            {u"company_country"_s, u"Germany"_s},
            {u"company_linkedin_url"_s, u"https://www.linkedin.com/company/acme"_s},
            {u"company_description"_s, u"Builds tools for teams that ship software."_s},
            {u"source"_s, i % 2 ? u"apollo"_s : u"scrapegraph"_s},
            {u"email_outreached"_s, false},
            {u"linkedin_outreached"_s, false},
            {u"outreach_error"_s, QString()},
            {u"created_on"_s, u"2026-12-01T10:00:00Z"_s},
        });
    }
    return QJsonDocument(leads).toJson(QJsonDocument::Compact);
}

const QByteArray &answer()
{
    static const QByteArray body = runLeadsAnswer(2000);
    return body;
}

void BM_BareParse(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(answer()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_ReadRunLeads(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readRunLeads(answer()));
}
BENCHMARK(BM_ReadRunLeads)->Unit(benchmark::kMillisecond);

void BM_ResultsFirstFrame(benchmark::State &state)
{
    const QList<FindLeadsRunLeadModel> leads = readRunLeads(answer());
    for (auto _ : state) {
        LazyCardList list(int(leads.size()), [&leads](int index) { return new LeadCard(leads.at(index)); });
        list.resize(420, 760);
        QImage frame(list.size(), QImage::Format_ARGB32_Premultiplied);
        list.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ResultsFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_page::run(argc, argv);
}
