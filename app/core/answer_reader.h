#pragma once

// The strict reader of a record that a server's answer holds, for the
// readers that keep what they read as a model's stored record
// (`CompanyData::read`, `Task::read`, a deal's common keys…).
//
// It is made from a StoredRecord and from nothing else: not from a
// QJsonObject, so a route argument, an object the code built or the empty
// object a missing member falls back to cannot pass for an answer. The
// records nested in it and the rows of its lists are read by AnswerReaders
// of their own (`nestedRecord`, `recordList`), each keeping its object as
// the record it stores; plain parts (a creator, a tag) are read by the
// StrictReader calls it inherits.
//
// A record of a body read in place (StoredRecord::fromBody) is read from the
// answer's text: the records nested in it keep their bytes as their stored
// records, and no Qt value is built for what the readers do not keep.
//
//   Task Task::fromJson(const StoredRecord &answer)
//   {
//       AnswerReader reader(answer);
//       Task task = read(reader);     // task.stored = reader.record()
//       platform::json::throwIfFailed(reader);
//       return task;
//   }

#include "app/core/stored_record.h"
#include "platform/json/strict_reader.h"
#include "platform/json/strict_record.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class AnswerReader : public platform::json::StrictReader
{
public:
    explicit AnswerReader(const StoredRecord &record) : StrictReader(record.view()), m_record(record) {}
    // Only an answer's record is read as one.
    AnswerReader(const QJsonObject &, QString = {}) = delete;

    // The record this reader reads, as the server sent it.
    const StoredRecord &record() const { return m_record; }

    // A record nested in this one: `read(AnswerReader &)` is given a reader
    // over the member object; none when the key is missing or null, or when
    // anything in it fails (the failure is then this reader's).
    template <class F>
    auto nestedRecord(platform::json::Keys keys, F &&read)
    {
        return nestedOf<AnswerReader>(keys, std::forward<F>(read));
    }

    // The records of an array, every element an object read by
    // `read(AnswerReader &)`; empty when missing, null, or failed.
    template <class F>
    auto recordList(platform::json::Keys keys, F &&read)
    {
        return listOf<AnswerReader>(keys, std::forward<F>(read));
    }

    // A reader of `row`, an object element of an array of this reader's
    // record that the caller walks itself (from valueOf() or member()), with
    // `row` as its record; its failures are its own, named from the row.
    // It reads this reader's text, so it lives no longer than this reader.
    AnswerReader rowReader(const platform::json::JsonView &row) const { return AnswerReader(row); }

private:
    friend class platform::json::StrictReader; // makes the children
    // A member or an element of `parent`'s record: an object of the same answer.
    AnswerReader(const platform::json::JsonView &object, const AnswerReader *parent, QStringView key, qsizetype index)
        : StrictReader(object, parent, key, index), m_record(StoredRecord::fromAnswer(object))
    {
    }
    explicit AnswerReader(const platform::json::JsonView &row) : StrictReader(row), m_record(StoredRecord::fromAnswer(row)) {}

    StoredRecord m_record;
};

// The record of an answer's body read in place (StoredRecord::fromBody);
// throws std::invalid_argument as platform::json::bodyObjectOrThrow does
// when the body is not a JSON object.
inline StoredRecord bodyRecordOrThrow(const QByteArray &body)
{
    std::optional<StoredRecord> record = StoredRecord::fromBody(body);
    if (!record)
        platform::json::throwNotAnObject();
    return std::move(*record);
}

// One record of an answer read whole by `read`; throws std::invalid_argument
// with the reader's first failure.
template <class T, class F>
T readAnswer(const StoredRecord &answer, F &&read)
{
    AnswerReader reader(answer);
    T record = std::invoke(read, reader);
    platform::json::throwIfFailed(reader);
    return record;
}
