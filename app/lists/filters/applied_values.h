#pragma once
// The values a list narrows its rows by: its filter inputs as they were
// taken at Apply. The inputs belong to the filter drawer, which writes them
// at every key stroke and pick; the rows and the chips read only the values
// kept here. So an edit in an open drawer narrows nothing until Apply, and
// a drawer closed another way (by its dimmed area) leaves the rows as the
// chips say.
//
// `Values` is a plain struct of the list's filter values, empty when value
// initialised. Each of its fields is bound once to the input it is taken
// from and to the key of the chip that shows it; the two ends of a date
// range share one chip. Texts are taken trimmed. The chips are made from
// the values too (`chips`), again at each change `onChange` tells.
//
//   struct Values { QString title; std::optional<QDate> from, to; };
//   AppliedValues<Values> applied;
//   applied.bind(u"title"_s, &Values::title, titleInput);
//   applied.bind(u"date"_s, &Values::from, fromInput, dayText);
//   applied.bind(u"date"_s, &Values::to, toInput, dayText);
//   applied.onChange([this] { chips.assignAll(applied.chips()); });

#include "app/lists/filters/applied_filter.h"

#include "platform/rx/rx.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

template <class Values>
class AppliedValues
{
public:
    // What the rows and the chips are made from: the inputs at the last
    // Apply, less the chips removed since; all empty after Clear All.
    const Values &operator()() const { return m_values; }

    // `field` is taken from `input`, which a removed `chipKey` chip empties;
    // `label` shows a value in the chip (also an empty one, when it shares
    // the chip with a field that holds one).
    template <class T>
    void bind(const QString &chipKey, T Values::*field, platform::Rx<T> &input,
              std::type_identity_t<std::function<QString(const T &)>> label)
    {
        m_fields.push_back({
            chipKey,
            [field, &input](Values &values) { values.*field = taken(input()); },
            [field, &input](Values &values, const QVariant &) {
                values.*field = T{};
                input.set(T{});
            },
            [field](const Values &values) { return values.*field != T{}; },
            [field, label = std::move(label)](const Values &values) { return label(values.*field); },
            {},
        });
    }

    // A text shows in its chip as taken.
    void bind(const QString &chipKey, QString Values::*field, platform::RxString &input)
    {
        bind<QString>(chipKey, field, input, [](const QString &text) { return text; });
    }

    // A list input (several picked values, one chip each, which carries
    // its value and shows it as text): a removed chip that carries one of
    // them drops that one; a chip without a value drops them all.
    template <class T>
    void bind(const QString &chipKey, QList<T> Values::*field, platform::RxList<T> &input)
    {
        bind<T>(chipKey, field, input, [](const T &each) { return QVariant::fromValue(each).toString(); });
    }

    // The same, `label` showing an entry in its chip (a picked record by
    // its name).
    template <class T>
    void bind(const QString &chipKey, QList<T> Values::*field, platform::RxList<T> &input,
              std::type_identity_t<std::function<QString(const T &)>> label)
    {
        m_fields.push_back({
            chipKey,
            [field, &input](Values &values) { values.*field = input(); },
            [field, &input](Values &values, const QVariant &value) {
                if (!value.isValid()) {
                    (values.*field).clear();
                    input.clear();
                    return;
                }
                if (value.metaType() != QMetaType::fromType<T>())
                    return; // an entry of another field that shares the chip key
                const T one = value.value<T>();
                (values.*field).removeAll(one);
                input.removeIf([&one](const T &each) { return each == one; });
            },
            {},
            {},
            [field, label = std::move(label)](const Values &values) {
                QList<std::pair<QString, QVariant>> entries;
                for (const T &each : values.*field)
                    entries.append({label(each), QVariant::fromValue(each)});
                return entries;
            },
        });
    }

    // A value made from several inputs (a range from its two bounds):
    // `take` makes it at Apply, T{} when the inputs choose nothing; a
    // removed chip empties the value and, through `clear`, those inputs.
    template <class T>
    void bindMade(const QString &chipKey, T Values::*field, std::type_identity_t<std::function<T()>> take,
                  std::function<void()> clear, std::type_identity_t<std::function<QString(const T &)>> label)
    {
        m_fields.push_back({
            chipKey,
            [field, take = std::move(take)](Values &values) { values.*field = take(); },
            [field, clear = std::move(clear)](Values &values, const QVariant &) {
                values.*field = T{};
                clear();
            },
            [field](const Values &values) { return values.*field != T{}; },
            [field, label = std::move(label)](const Values &values) { return label(values.*field); },
            {},
        });
    }

    // The same, a removed chip handing its value to `drop`, which thins or
    // empties the value as applied and its inputs alike (one entry of a
    // list kept as text, say).
    template <class T>
    void bindMade(const QString &chipKey, T Values::*field, std::type_identity_t<std::function<T()>> take,
                  std::type_identity_t<std::function<void(T &, const QVariant &)>> drop,
                  std::type_identity_t<std::function<QString(const T &)>> label)
    {
        m_fields.push_back({
            chipKey,
            [field, take = std::move(take)](Values &values) { values.*field = take(); },
            [field, drop = std::move(drop)](Values &values, const QVariant &value) { drop(values.*field, value); },
            [field](const Values &values) { return values.*field != T{}; },
            [field, label = std::move(label)](const Values &values) { return label(values.*field); },
            {},
        });
    }

    // Called after each Apply, Clear All and removed chip, with the values
    // and the inputs already changed.
    void onChange(std::function<void()> changed) { m_changed = std::move(changed); }

    // Apply: every input as it stands.
    void apply()
    {
        for (const Field &f : m_fields)
            f.take(m_values);
        changed();
    }

    // Clear All: every value and every input emptied.
    void clearAll()
    {
        m_values = Values{};
        for (const Field &f : m_fields)
            f.drop(m_values, QVariant());
        changed();
    }

    // The `chipKey` chip removed: its fields are emptied, as applied and in
    // the drawer; every other value stays as applied, and an edit left in
    // the drawer without Apply is not taken. False when no field shows in
    // that chip.
    bool remove(const QString &chipKey, const QVariant &value = {})
    {
        bool found = false;
        for (const Field &f : m_fields) {
            if (f.chipKey != chipKey)
                continue;
            f.drop(m_values, value);
            found = true;
        }
        if (found)
            changed();
        return found;
    }

    // The chips of the values, in the order their fields were bound: one
    // for each chip key with a field that holds a value, its fields' labels
    // joined by " - "; one for each entry of a list.
    QList<AppliedFilter> chips() const
    {
        QList<AppliedFilter> out;
        QList<QString> made;
        for (const Field &f : m_fields) {
            if (f.entries) {
                for (const auto &[label, entry] : f.entries(m_values))
                    out.append({f.chipKey, label, entry});
                continue;
            }
            if (made.contains(f.chipKey))
                continue;
            made.append(f.chipKey);
            bool holds = false;
            QList<QString> labels;
            for (const Field &same : m_fields) {
                if (same.chipKey != f.chipKey || same.entries)
                    continue;
                holds = holds || same.holds(m_values);
                labels.append(same.label(m_values));
            }
            if (holds)
                out.append({f.chipKey, labels.join(QStringLiteral(" - ")), {}});
        }
        return out;
    }

private:
    struct Field
    {
        QString chipKey;
        std::function<void(Values &)> take;
        std::function<void(Values &, const QVariant &)> drop;
        // A single value: whether it is set, and its text in the chip.
        std::function<bool(const Values &)> holds;
        std::function<QString(const Values &)> label;
        // A list: its entries, one chip each.
        std::function<QList<std::pair<QString, QVariant>>(const Values &)> entries;
    };

    void changed() const
    {
        if (m_changed)
            m_changed();
    }

    template <class T>
    static T taken(const T &value)
    {
        if constexpr (std::is_same_v<T, QString>)
            return value.trimmed();
        else
            return value;
    }

    Values m_values{};
    std::vector<Field> m_fields;
    std::function<void()> m_changed;
};
