// The onboarding reply stream's line reader over a 4 MB stream in chunks of
// 1 to 4 KB, beside a plain split of the same bytes at line feeds in the
// same run. Aim: the reader keeps at least half the plain split's
// throughput.

#include "app/brain/sse_line_reader.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <benchmark/benchmark.h>

namespace {

QByteArray sseBenchStream()
{
    QByteArray stream;
    int i = 0;
    while (stream.size() < 4 * 1024 * 1024) {
        const QJsonObject event{{QStringLiteral("type"), QStringLiteral("text_delta")},
                                {QStringLiteral("delta"), QStringLiteral("piece %1 of the café reply ").arg(i++)}};
        stream += "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + (i % 3 ? "\n" : "\r\n");
    }
    return stream;
}

QList<QByteArrayView> sseBenchChunks(const QByteArray &stream)
{
    QList<QByteArrayView> chunks;
    qsizetype at = 0;
    int step = 0;
    while (at < stream.size()) {
        const qsizetype size = std::min<qsizetype>(1024 + (step++ * 977) % 3072, stream.size() - at);
        chunks.append(QByteArrayView(stream).sliced(at, size));
        at += size;
    }
    return chunks;
}

void BM_SseLineReader(benchmark::State &state)
{
    const QByteArray stream = sseBenchStream();
    const QList<QByteArrayView> chunks = sseBenchChunks(stream);
    for (auto _ : state) {
        SseLineReader reader;
        qsizetype lines = 0;
        for (QByteArrayView chunk : chunks)
            lines += reader.feed(chunk).size();
        lines += reader.finish().size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_SseLineReader)->Unit(benchmark::kMillisecond);

void BM_PlainSplit(benchmark::State &state)
{
    const QByteArray stream = sseBenchStream();
    for (auto _ : state) {
        const QList<QByteArray> lines = stream.split('\n');
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_PlainSplit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
