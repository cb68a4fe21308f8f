#pragma once

#include "app/core/answer_reader.h"
#include "app/core/stored_record.h"

#include <QColor>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <optional>

namespace platform::json {
class StrictReader;
}

// One entry of a customisable option list of the backend (a stage, pipeline,
// deal type, priority, referral source, call status or remark, task type…).
// Features keep the entries that are not hidden, sorted by `order`, and show
// `label` in the entry's colour; the customisation pages send entries back
// whole.
struct DropdownOptionModel {
    static inline const QString kDefaultColorHex = QStringLiteral("#9E9E9E");

    int id = 0;
    QString value;
    QString label;
    QString colorHex = kDefaultColorHex; // JSON "color"
    int order = 0;
    QString customField;                 // JSON "custom_field"
    std::optional<QString> business;     // any JSON value, kept as its text
    bool isDefault = false;
    bool isHidden = false;
    bool isRestricted = false;
    bool showActions = false;            // client-side only, never serialised
    // The entry as the list answer held it (none for an entry the user
    // added), and the JSON keys the user changed since: a sync sends the
    // others as stored (a null colour, custom field or order stays null).
    StoredRecord stored;
    QSet<QString> editedKeys;

    // Reads one entry: absent or null keys take the defaults above; a value of
    // the wrong JSON type (a quoted id, a numeric label, a text "true") fails
    // the reader, so one bad entry fails the list it belongs to.
    static DropdownOptionModel read(AnswerReader &reader);
    // An entry an answer holds, as read(), throwing std::invalid_argument
    // with the reader's message on a wrong type.
    static DropdownOptionModel fromJson(const StoredRecord &answer);
    // The ten keys id, value, label, color, order, custom_field, business (null
    // when none), is_default, is_hidden and is_restricted.
    QJsonObject toJson() const;

    struct Changes {
        std::optional<QString> label;
        std::optional<QString> colorHex;
        std::optional<int> order;
        std::optional<bool> isDefault;
        std::optional<bool> isHidden;
        std::optional<bool> isRestricted;
        std::optional<bool> showActions;
    };
    // A copy with the given fields replaced by the user's edits: each field
    // given is marked as edited, whatever its value (a colour picked again,
    // a label typed back as it was: still the user's), and a field not given
    // is neither changed nor marked. id, value, custom field and business
    // are always kept.
    DropdownOptionModel copyWith(const Changes &changes) const;
    // A copy with fields a rule of the list sets (an entry's place after a
    // move or a delete, the one default): the user set none of them, so a
    // field is marked only where the rule moves its value.
    DropdownOptionModel copyWithDerived(const Changes &changes) const;

    // `colorHex` as a colour: a "#" is dropped, six hex digits are opaque,
    // eight carry their own alpha first (AARRGGBB). A code that is not
    // hexadecimal gives the default grey, so drawing never fails on a bad
    // code from the backend.
    QColor color() const;

    friend bool operator==(const DropdownOptionModel &, const DropdownOptionModel &) = default;
};
