#pragma once
// The values a list narrows its rows by: its filter inputs as they were
// taken at Apply. The inputs belong to the filter drawer, which writes them
// at every key stroke and pick; the rows and the chips read only the values
// kept here. So an edit in an open drawer narrows nothing until Apply, and
// a drawer closed another way (its dimmed area, Escape) leaves the rows as
// the chips say.
//
// `Values` is a plain struct of the list's filter values, empty when value
// initialised. Each of its fields is bound once to the input it is taken
// from and to the key of the chip that shows it; the two ends of a date
// range share one chip. Texts are taken trimmed. The list makes its chips
// from the values, told of each change by `onChange`.
//
//   struct Values { QString title; std::optional<QDate> from, to; };
//   AppliedValues<Values> applied;
//   applied.bind(u"title"_s, &Values::title, titleInput);
//   applied.bind(u"date"_s, &Values::from, fromInput);
//   applied.bind(u"date"_s, &Values::to, toInput);
//   applied.onChange([this] { showChips(applied()); });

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

    // `field` is taken from `input`, which a removed `chipKey` chip empties.
    template <class T>
    void bind(const QString &chipKey, T Values::*field, platform::Rx<T> &input)
    {
        m_fields.push_back({
            chipKey,
            [field, &input](Values &values) { values.*field = taken(input()); },
            [field, &input](Values &values, const QVariant &) {
                values.*field = T{};
                input.set(T{});
            },
        });
    }

    // A list input (several picked values, one chip each): a removed chip
    // that carries one of them drops that one; a chip without a value drops
    // them all.
    template <class T>
    void bind(const QString &chipKey, QList<T> Values::*field, platform::RxList<T> &input)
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
                const T one = value.value<T>();
                (values.*field).removeAll(one);
                input.removeIf([&one](const T &each) { return each == one; });
            },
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

private:
    struct Field
    {
        QString chipKey;
        std::function<void(Values &)> take;
        std::function<void(Values &, const QVariant &)> drop;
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
