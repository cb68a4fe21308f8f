#pragma once

// The call notes a contact record carries in every form it is read in.

#include <QString>

#include <optional>
#include <utility>

// `record` with each call status, call remark and remark that is given in
// place of its own; what is not given stays.
template <class Record>
Record withCallNotes(Record record, std::optional<QString> callStatus, std::optional<QString> callRemark,
                     std::optional<QString> remark)
{
    if (callStatus)
        record.callStatus = std::move(*callStatus);
    if (callRemark)
        record.callRemark = std::move(*callRemark);
    if (remark)
        record.remark = std::move(*remark);
    return record;
}
