// Cost of the tolerant readers next to Qt's parser alone, on a page of 100
// lead-shaped records (the paged envelope count/next/previous/results).
// Run by hand: build/bench/bench_json_read

#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace json = platform::json;

namespace {

// Measures what tolerant reading adds to JSON parsing, using one shared page of generated lead
// records. Two benchmarks start from the bytes and report bytes per second: the parse alone, and
// the parse followed by the tolerant read. The other two parse once before timing and report
// records per second, setting the tolerant reader against plain Qt calls on the same array.
// LeadRecord carries both readers, so both fill the same structure.
struct Company
{
    int id = 0;
    QString name;
};

// Filled by position in both readers. The order of code and label matters: swapped, they would
// still compile, as both are strings, but hold each other's text.
struct Stage
{
    int id = 0;
    QString code;
    QString label;
};

struct LeadRecord
{
    qint64 id = 0;
    QString name;
    QString lastName;
    QString email;
    QString phone;
    QString title;
    QString city;
    QString country;
    QString createdOn;
    // Optional, so a record without an update time can be told from one with an empty text.
    std::optional<QString> updatedOn;
    QString profilePicture;
    bool verified = false;
    bool isMaster = false;
    bool doNotCall = false;
    int score = 0;
    double revenue = 0.0;
    int partnersCount = 0;
    Company company;
    Stage stage;
    QStringList partnerNames;

    // Each list of names gives the keys a value may stand under. The generated page uses the first
    // name for nearly all fields, so most of the cost measured here is that of a direct hit.
    static LeadRecord fromJson(const QJsonObject &o)
    {
        LeadRecord r;
        r.id = json::integer64(o, {u"id"});
        r.name = json::string(o, {u"name", u"first_name"});
        r.lastName = json::string(o, {u"last_name"});
        r.email = json::string(o, {u"email"});
        r.phone = json::string(o, {u"corporate_phone", u"mobile_phone"});
        r.title = json::string(o, {u"title", u"designation"});
        r.city = json::string(o, {u"city"});
        r.country = json::string(o, {u"country"});
        r.createdOn = json::string(o, {u"created_on"});
        r.updatedOn = json::optString(o, {u"updated_on", u"updatedAt", u"modified_at", u"modifiedAt"});
        // The page sends profile_picture as null and puts the address under photo, the third name
        // here, so this field exercises the alternatives.
        r.profilePicture = json::string(o, {u"profile_picture", u"profile_picture_url", u"photo", u"image"});
        r.verified = json::boolean(o, {u"verified"});
        r.isMaster = json::boolean(o, {u"is_master"});
        r.doNotCall = json::boolean(o, {u"do_not_call"});
        r.score = json::integer(o, {u"score"});
        r.revenue = json::number(o, {u"annual_revenue"});
        r.partnersCount = json::integer(o, {u"partners_count"});
        const QJsonObject company = json::object(o, {u"company"});
        r.company = {json::integer(company, {u"id"}), json::string(company, {u"name", u"company_name"})};
        const QJsonObject stage = json::object(o, {u"stage", u"lead_stage"});
        r.stage = {json::integer(stage, {u"id"}), json::string(stage, {u"code"}), json::string(stage, {u"label"})};
        for (const auto &partner : json::array(o, {u"partners"}))
            r.partnerNames.append(json::string(partner.toObject(), {u"name"}));
        return r;
    }

    // The same fields read the plain Qt way, without alternatives or coercion.
    static LeadRecord plainFromJson(const QJsonObject &o)
    {
        LeadRecord r;
        r.id = o.value(u"id").toInteger();
        r.name = o.value(u"name").toString();
        r.lastName = o.value(u"last_name").toString();
        r.email = o.value(u"email").toString();
        r.phone = o.value(u"corporate_phone").toString();
        r.title = o.value(u"title").toString();
        r.city = o.value(u"city").toString();
        r.country = o.value(u"country").toString();
        r.createdOn = o.value(u"created_on").toString();
        // Assigning a string always sets the optional, so a null updated_on gives a null string
        // here, not an empty optional.
        r.updatedOn = o.value(u"updated_on").toString();
        r.profilePicture = o.value(u"profile_picture").toString();
        // toBool() accepts only a JSON boolean: of the three forms makePage sends, "True" and 1
        // both read as false. The two readers therefore do not produce equal records.
        r.verified = o.value(u"verified").toBool();
        r.isMaster = o.value(u"is_master").toBool();
        r.doNotCall = o.value(u"do_not_call").toBool();
        // toInt() does not convert text, so the even records, whose score is sent as text such as
        // "4", read as 0. The revenue below behaves alike: "2500000.50" becomes 0.0.
        r.score = o.value(u"score").toInt();
        r.revenue = o.value(u"annual_revenue").toDouble();
        r.partnersCount = o.value(u"partners_count").toInt();
        const QJsonObject company = o.value(u"company").toObject();
        r.company = {company.value(u"id").toInt(), company.value(u"name").toString()};
        const QJsonObject stage = o.value(u"stage").toObject();
        r.stage = {stage.value(u"id").toInt(), stage.value(u"code").toString(), stage.value(u"label").toString()};
        for (const auto &partner : o.value(u"partners").toArray())
            r.partnerNames.append(partner.toObject().value(u"name").toString());
        return r;
    }
};

// Booleans come as true, "True" and 1, numbers as numbers and numeric text,
// the way a mixed backend sends them.
QByteArray makePage(int records)
{
    QJsonArray results;
    for (int i = 0; i < records; ++i) {
        // All three forms mean true: record 0 sends true, record 1 sends "True" and record 2 sends
        // 1, then the cycle repeats.
        const QJsonValue flag = i % 3 == 0 ? QJsonValue(true) : i % 3 == 1 ? QJsonValue(QStringLiteral("True")) : QJsonValue(1);
        QJsonArray partners;
        // Records have 0 to 3 partners in turn, so 100 records hold 150 partners, and
        // partners_count below agrees with the array.
        for (int p = 0; p < i % 4; ++p)
            partners.append(QJsonObject{{QStringLiteral("id"), p}, {QStringLiteral("name"), QStringLiteral("Partner %1").arg(p)}});
        results.append(QJsonObject{
            {QStringLiteral("id"), 100000 + i},
            {QStringLiteral("name"), QStringLiteral("Asha %1").arg(i)},
            {QStringLiteral("last_name"), QStringLiteral("Verma")},
            {QStringLiteral("email"), QStringLiteral("asha.%1@example.com").arg(i)},
            {QStringLiteral("corporate_phone"), QStringLiteral("+91 98%1").arg(10000000 + i)},
            {QStringLiteral("title"), QStringLiteral("Head of Sales")},
            {QStringLiteral("city"), QStringLiteral("Pune")},
            {QStringLiteral("country"), QStringLiteral("India")},
            {QStringLiteral("created_on"), QStringLiteral("2024-05-01T10:00:00Z")},
            {QStringLiteral("updated_on"), i % 2 ? QJsonValue(QStringLiteral("2024-06-01T10:00:00Z")) : QJsonValue()},
            {QStringLiteral("profile_picture"), QJsonValue()},
            {QStringLiteral("photo"), QStringLiteral("https://cdn.example.com/p/%1.png").arg(i)},
            {QStringLiteral("verified"), flag},
            {QStringLiteral("is_master"), i % 2 == 0},
            {QStringLiteral("do_not_call"), QStringLiteral("false")},
            {QStringLiteral("score"), i % 2 ? QJsonValue(i) : QJsonValue(QString::number(i))},
            {QStringLiteral("annual_revenue"), i % 2 ? QJsonValue(1.5e6 + i) : QJsonValue(QStringLiteral("2500000.50"))},
            {QStringLiteral("partners_count"), partners.size()},
            {QStringLiteral("company"), QJsonObject{{QStringLiteral("id"), i}, {QStringLiteral("name"), QStringLiteral("Acme %1").arg(i)}}},
            {QStringLiteral("stage"), QJsonObject{{QStringLiteral("id"), i % 5}, {QStringLiteral("code"), QStringLiteral("LEAD_CAPTURED")},
                                                  {QStringLiteral("label"), QStringLiteral("Lead captured")}}},
            {QStringLiteral("partners"), partners},
        });
    }
    // The count is the total over all pages, not the length of results: it says 2,500 while page()
    // asks for 100 records.
    const QJsonObject page{{QStringLiteral("count"), 2500},
                           {QStringLiteral("next"), QStringLiteral("https://api.example.com/records/?page=2")},
                           {QStringLiteral("previous"), QJsonValue()},
                           {QStringLiteral("results"), results}};
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

// Built on the first call and kept for the whole run, so the benchmarks read identical bytes.
const QByteArray &page()
{
    static const QByteArray bytes = makePage(100);
    return bytes;
}

void BM_ParseOnly(benchmark::State &state)
{
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(page());
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * page().size());
}
BENCHMARK(BM_ParseOnly);

// The time above BM_ParseOnly is the price of reading the envelope and its records, since both
// take the same bytes and report the same measure.
void BM_ParseAndReadTolerant(benchmark::State &state)
{
    for (auto _ : state) {
        // A body that fails to parse gives an empty envelope, and the round goes on with it
        // instead of stopping.
        const QJsonObject envelope = json::parseObject(page()).value_or(QJsonObject{});
        const int count = json::integer(envelope, {u"count", u"totalData"});
        const QString next = json::string(envelope, {u"next"});
        const QList<LeadRecord> rows = json::list(envelope, {u"results"}, &LeadRecord::fromJson);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(next);
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(state.iterations() * page().size());
}
BENCHMARK(BM_ParseAndReadTolerant);

void BM_ReadTolerant(benchmark::State &state)
{
    // Parsed before the loop, so the rounds time only the step from JSON values to records.
    const QJsonArray results = QJsonDocument::fromJson(page()).object().value(u"results").toArray();
    for (auto _ : state) {
        const QList<LeadRecord> rows = json::list(results, &LeadRecord::fromJson);
        benchmark::DoNotOptimize(rows);
    }
    // Counts records, 100 a round, so the rate compares directly with that of BM_ReadPlainQt.
    state.SetItemsProcessed(state.iterations() * results.size());
}
BENCHMARK(BM_ReadTolerant);

// The lower reference for BM_ReadTolerant: one key per field and no conversion between types, over
// the same 100 records.
void BM_ReadPlainQt(benchmark::State &state)
{
    const QJsonArray results = QJsonDocument::fromJson(page()).object().value(u"results").toArray();
    for (auto _ : state) {
        QList<LeadRecord> rows;
        // Makes room for all rows at once, so growing the list does not add to the reference time.
        rows.reserve(results.size());
        for (const auto &row : results)
            rows.append(LeadRecord::plainFromJson(row.toObject()));
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * results.size());
}
BENCHMARK(BM_ReadPlainQt);

} // namespace

// The stock main is enough here: the JSON and string classes work without an application object.
BENCHMARK_MAIN();
