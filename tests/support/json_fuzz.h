#pragma once
// Random answer texts for differential tests of the record readers: a text
// is read from Qt's parse and from its own text (JsonText), and the two
// must agree on every record or on the message that refuses it.
//
// A record's members are given as fields with the kind its reader expects;
// each is written mostly with that kind, sometimes with another, null,
// twice, with an escaped key or left out, and the texts carry what Qt's
// reader is lenient about (5.0, 1e2, big whole numbers, escapes, U+FEFF,
// white space). `damaged` breaks a text a byte at a time.
//
//   json_fuzz::Writer writer(seed);
//   const QByteArray page = writer.object(pageFields);

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace json_fuzz {

enum class Kind { Text, Integer, Boolean, Any, Texts, Object, Objects };

struct Field {
    const char *key;
    Kind kind;
    // The members of an Object or of each of Objects.
    const std::vector<Field> *members = nullptr;
    // How often, in percent, the field is left out.
    int absent = 25;
};

class Writer
{
public:
    // `offKind`: how often, in percent, a field is written with a value of
    // any kind rather than its own.
    explicit Writer(unsigned seed, int offKind = 2) : m_rng(seed), m_offKind(offKind) {}

    bool chance(int percent) { return int(m_rng() % 100) < percent; }
    int below(int n) { return int(m_rng() % unsigned(n)); }

    QByteArray space() { return chance(80) ? QByteArray() : pick({" ", "\n", " \t\r\n "}); }

    QByteArray text()
    {
        return '"'
            + pick({"Ann", "", "  padded  ", "caf\xC3\xA9", "\xF0\x9F\x98\x80", "line\\nbreak", "\\u00e9t\\u00e9",
                    "a\\/b", "\\x", "\xEF\xBB\xBFmark", "\\n\xEF\xBB\xBF", "17", " 42 ", "0x1F", "-3", "abc", "true",
                    "TRUE", "Assigned", "OUTREACH_STARTED", "\\u0000", "\\uD83D\\uDE00", "\\uD800", "tab\there"})
            + '"';
    }
    QByteArray number()
    {
        return pick({"0", "-0", "7", "-12", "5.0", "1e2", "1.5", "-0.5", "3000000000", "9223372036854775807",
                     "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "1e17", "1.",
                     ".5", "12345678901234567890", "2.5e-3", "1E+3"});
    }
    QByteArray scalar()
    {
        switch (below(4)) {
        case 0:
            return text();
        case 1:
            return number();
        case 2:
            return pick({"true", "false"});
        default:
            return "null";
        }
    }
    // Any value, containers down to `depth` levels.
    QByteArray value(int depth)
    {
        if (depth <= 0 || chance(70))
            return scalar();
        QList<QByteArray> parts;
        const int count = below(4);
        if (chance(50)) {
            for (int i = 0; i < count; ++i)
                parts.append(value(depth - 1));
            return '[' + space() + parts.join(',' + space()) + space() + ']';
        }
        for (int i = 0; i < count; ++i)
            parts.append(key(pick({"id", "name", "user", "x"})) + ':' + space() + value(depth - 1));
        return '{' + space() + parts.join(',') + space() + '}';
    }

    // A value of `kind`, mostly; sometimes of any kind.
    QByteArray of(const Field &field, int depth)
    {
        if (chance(m_offKind))
            return value(depth);
        switch (field.kind) {
        case Kind::Text:
            return text();
        case Kind::Integer:
            return chance(97) ? pick({"0", "7", "42", "-3", "5.0", "1e2", "2e0"}) : number();
        case Kind::Boolean:
            return pick({"true", "false"});
        case Kind::Any:
            return value(depth);
        case Kind::Texts:
            return list([this] { return chance(90) ? text() : scalar(); });
        case Kind::Object:
            return depth > 0 ? object(*field.members, depth - 1) : QByteArray("{}");
        case Kind::Objects:
            if (depth <= 0)
                return "[]";
            return list(
                [this, &field, depth] { return chance(100 - m_offKind) ? object(*field.members, depth - 1) : scalar(); },
                6);
        }
        return "null";
    }

    // An object of `fields` in a random order: each present or not, some
    // null or written twice, now and then a key the reader does not know.
    QByteArray object(const std::vector<Field> &fields, int depth = 3)
    {
        QList<QByteArray> members;
        for (const Field &field : fields) {
            if (chance(field.absent))
                continue;
            members.append(key(field.key) + ':' + space() + (chance(5) ? QByteArray("null") : of(field, depth)));
            if (chance(2))
                members.append(key(field.key) + ':' + of(field, depth));
        }
        if (chance(20))
            members.append(key("unknown_key") + ':' + value(depth));
        std::shuffle(members.begin(), members.end(), m_rng);
        return '{' + space() + members.join(',' + space()) + space() + '}';
    }

    // The text with one byte cut off, dropped, doubled or changed.
    QByteArray damaged(QByteArray text)
    {
        if (text.isEmpty())
            return text;
        const qsizetype at = below(int(text.size()));
        switch (below(4)) {
        case 0:
            return text.left(at);
        case 1:
            return text.remove(at, 1);
        case 2:
            return text.insert(at, text.at(at));
        default:
            text[at] = pick({"\"", "\\", ",", "}", "]", ":", "\xFF", "0"}).at(0);
            return text;
        }
    }

private:
    QByteArray pick(std::initializer_list<const char *> texts)
    {
        return QByteArray(*(texts.begin() + below(int(texts.size()))));
    }
    // A key, its first letter now and then written as an escape.
    QByteArray key(const char *name)
    {
        const QByteArray plain(name);
        if (plain.isEmpty() || !chance(5))
            return '"' + plain + '"';
        return "\"\\u00" + QByteArray::number(uchar(plain.at(0)), 16).rightJustified(2, '0') + plain.mid(1) + '"';
    }
    template <class F>
    QByteArray list(F element, int most = 3)
    {
        QList<QByteArray> parts;
        const int count = below(most + 1);
        for (int i = 0; i < count; ++i)
            parts.append(element());
        return '[' + parts.join(',' + space()) + ']';
    }

    std::mt19937 m_rng;
    int m_offKind;
};

// What a read gave: the value, or the message that refused it.
template <class T>
struct Outcome {
    std::optional<T> value;
    std::string error;
};

template <class F>
auto outcomeOf(F &&read)
{
    using T = decltype(read());
    try {
        return Outcome<T>{read(), {}};
    } catch (const std::invalid_argument &error) {
        return Outcome<T>{std::nullopt, error.what()};
    }
}

// Reads `count` random texts of `page` through `parsed(text)` and
// `inPlace(text)`: both refuse a text with the same message, or both give
// values, which `same(parsedValue, inPlaceValue)` compares. Half of the
// texts hold only values of their fields' own kinds (Qt's leniencies,
// nulls and repeats included), half some of any kind; one in ten is
// damaged. Answers how many texts read.
template <class Parsed, class InPlace, class Same>
int readBothWays(const std::vector<Field> &page, int count, Parsed &&parsed, InPlace &&inPlace, Same &&same)
{
    Writer own(91, 0);
    Writer any(92, 4);
    int read = 0;
    for (int i = 0; i < count; ++i) {
        Writer &writer = i % 2 ? any : own;
        QByteArray text = writer.object(page);
        if (writer.chance(10))
            text = writer.damaged(text);
        SCOPED_TRACE(text.toStdString());
        const auto a = outcomeOf([&] { return parsed(text); });
        const auto b = outcomeOf([&] { return inPlace(text); });
        EXPECT_EQ(b.error, a.error);
        if (a.value && b.value) {
            ++read;
            same(*a.value, *b.value);
        }
    }
    return read;
}

} // namespace json_fuzz
