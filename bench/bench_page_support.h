#pragma once

// What the page benchmarks share: a paged list answer, option lists, letting
// the event loop run, the resident memory of the process, and a main that runs
// them offscreen.

#include "app/core/dropdown_option_model.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace bench_page {

// A one-page list answer of `rows` records, each built by `record(i)`.
template <typename Record>
QByteArray pagedAnswer(int rows, Record record)
{
    QJsonArray results;
    for (int i = 0; i < rows; ++i)
        results.append(record(i));
    return QJsonDocument(QJsonObject{{"totalData", rows}, {"count", rows}, {"next", QJsonValue()},
                                     {"previous", QJsonValue()}, {"results", results}})
        .toJson(QJsonDocument::Compact);
}

// Options for the values, labelled in lower case and coloured in turn.
inline QList<DropdownOptionModel> optionList(const QStringList &values)
{
    static const QStringList colours{"#2196F3", "#F59E0B", "#8B5CF6", "#22C55E", "#EF4444"};
    QList<DropdownOptionModel> list;
    for (int i = 0; i < values.size(); ++i) {
        DropdownOptionModel option;
        option.value = values[i];
        option.label = values[i].toLower().replace(u'_', u' ');
        option.colorHex = colours[i % colours.size()];
        option.order = i;
        list.append(option);
    }
    return list;
}

// Lets the event loop run for `ms` milliseconds.
inline void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// VmRSS of /proc/self/status; 0 when it cannot be read.
inline qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

inline int run(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_page
