#include "platform/json/json_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringDecoder>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform::json {

namespace {

// What a byte is inside a string. Control characters pass as they are, as
// in Qt's reader.
enum : quint8 { kJsonTextPlain, kJsonTextQuote, kJsonTextBackslash, kJsonTextHigh };

constexpr std::array<quint8, 256> jsonTextStringClasses()
{
    std::array<quint8, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        classes[size_t(c)] = c >= 0x80 ? kJsonTextHigh
            : c == '"'                ? kJsonTextQuote
            : c == '\\'               ? kJsonTextBackslash
                                      : kJsonTextPlain;
    }
    return classes;
}

constexpr std::array<quint8, 256> kJsonTextClasses = jsonTextStringClasses();

bool jsonTextIsDigit(uchar c) { return c >= '0' && c <= '9'; }

int jsonTextHexDigit(uchar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c |= 0x20;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The four hex digits at `p`; -1 when they are not.
int jsonTextHex4(const uchar *p, const uchar *end)
{
    if (end - p < 4)
        return -1;
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = jsonTextHexDigit(p[i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The length of the well-formed UTF-8 sequence at `p` (a byte above 0x7F),
// 0 when it is not one: no overlong forms, no surrogates, nothing past
// U+10FFFF.
int jsonTextUtf8Length(const uchar *p, const uchar *end)
{
    const uchar lead = p[0];
    const auto continuation = [](uchar c) { return (c & 0xC0) == 0x80; };
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0)
        return end - p >= 2 && continuation(p[1]) ? 2 : 0;
    if (lead < 0xF0) {
        if (end - p < 3)
            return 0;
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        return p[1] >= low && p[1] <= high && continuation(p[2]) ? 3 : 0;
    }
    if (lead < 0xF5) {
        if (end - p < 4)
            return 0;
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= low && p[1] <= high && continuation(p[2]) && continuation(p[3]) ? 4 : 0;
    }
    return 0;
}

} // namespace

class JsonTextParser
{
public:
    explicit JsonTextParser(JsonText &document)
        : m_nodes(document.m_nodes)
        , m_begin(reinterpret_cast<const uchar *>(document.m_text.constData()))
        , m_end(m_begin + document.m_text.size())
        , m_p(m_begin)
    {
    }

    bool run();
    QString error() const
    {
        return QStringLiteral("%1 at byte %2").arg(QLatin1StringView(m_error), QString::number(m_errorAt));
    }

private:
    bool fail(const char *what, const uchar *at)
    {
        m_error = what;
        m_errorAt = at - m_begin;
        return false;
    }
    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    void push(JsonText::Type type, const uchar *at, qsizetype size, quint8 flags)
    {
        const quint32 index = quint32(m_nodes.size());
        m_nodes.push_back({quint32(at - m_begin), quint32(size), index + 1, type, flags});
    }
    bool value();
    bool key();
    bool string();
    bool escape();
    bool number();
    bool literal(const char *word, qsizetype length, JsonText::Type type, qsizetype size);
    // Moves past the values that end here; false on a fault or when the
    // document is complete (`m_done`).
    bool afterValue();

    std::vector<JsonText::Node> &m_nodes;
    const uchar *m_begin;
    const uchar *m_end;
    const uchar *m_p;
    quint32 m_open[JsonText::kMaxDepth];
    qsizetype m_depth = 0;
    bool m_done = false;
    bool m_openFirst = false;
    const char *m_error = "";
    qsizetype m_errorAt = 0;
};

bool JsonTextParser::run()
{
    if (m_end - m_begin > qsizetype(std::numeric_limits<quint32>::max() - 1))
        return fail("text too large", m_begin);
    if (m_end - m_p >= 3 && m_p[0] == 0xEF && m_p[1] == 0xBB && m_p[2] == 0xBF)
        m_p += 3;
    skipSpace();
    if (m_p == m_end || (*m_p != '{' && *m_p != '['))
        return fail("expected an object or an array", m_p);
    // About one value per eight bytes in typical answers.
    m_nodes.reserve(size_t((m_end - m_p) / 8 + 4));
    for (;;) {
        if (!value())
            return false;
        if (m_openFirst) {
            m_openFirst = false; // its first value comes next
            continue;
        }
        if (!afterValue())
            return m_done;
    }
}

// Reads the value at the current position (after white space). A container
// is only opened: the loop reads its values.
bool JsonTextParser::value()
{
    if (m_p == m_end)
        return fail("value expected", m_p);
    switch (*m_p) {
    case '{':
    case '[': {
        if (m_depth == JsonText::kMaxDepth)
            return fail("nested too deep", m_p);
        const bool object = *m_p == '{';
        m_open[m_depth++] = quint32(m_nodes.size());
        push(object ? JsonText::Type::Object : JsonText::Type::Array, m_p, 0, 0);
        ++m_p;
        skipSpace();
        if (m_p < m_end && *m_p == (object ? '}' : ']'))
            return true; // empty: closed by afterValue()
        ++m_nodes.back().size;
        m_openFirst = true;
        return !object || key();
    }
    case '"':
        return string();
    case 't':
        return literal("true", 4, JsonText::Type::Boolean, 1);
    case 'f':
        return literal("false", 5, JsonText::Type::Boolean, 0);
    case 'n':
        return literal("null", 4, JsonText::Type::Null, 0);
    default:
        if (*m_p == '-' || *m_p == '.' || jsonTextIsDigit(*m_p))
            return number();
        return fail("unexpected character", m_p);
    }
}

bool JsonTextParser::afterValue()
{
    for (;;) {
        skipSpace();
        if (m_depth == 0) {
            if (m_p != m_end)
                return fail("text after the document", m_p);
            m_done = true;
            return false;
        }
        if (m_p == m_end)
            return fail("unterminated container", m_p);
        JsonText::Node &open = m_nodes[m_open[m_depth - 1]];
        const bool object = open.type == JsonText::Type::Object;
        if (*m_p == ',') {
            ++m_p;
            skipSpace();
            ++open.size;
            return !object || key();
        }
        if (*m_p != (object ? '}' : ']'))
            return fail(object ? "expected ',' or '}'" : "expected ',' or ']'", m_p);
        ++m_p;
        open.end = quint32(m_nodes.size());
        --m_depth;
    }
}

bool JsonTextParser::key()
{
    if (m_p == m_end || *m_p != '"')
        return fail("key expected", m_p);
    if (!string())
        return false;
    skipSpace();
    if (m_p == m_end || *m_p != ':')
        return fail("':' expected", m_p);
    ++m_p;
    skipSpace();
    return true;
}

bool JsonTextParser::string()
{
    const uchar *start = ++m_p;
    quint8 flags = 0;
    for (;;) {
        while (m_p < m_end && kJsonTextClasses[*m_p] == kJsonTextPlain)
            ++m_p;
        if (m_p == m_end)
            return fail("unterminated string", start - 1);
        switch (kJsonTextClasses[*m_p]) {
        case kJsonTextQuote:
            push(JsonText::Type::String, start, m_p - start, flags);
            ++m_p;
            return true;
        case kJsonTextBackslash:
            flags |= JsonText::Escaped;
            if (!escape())
                return false;
            break;
        default: {
            const int length = jsonTextUtf8Length(m_p, m_end);
            if (length == 0)
                return fail("invalid UTF-8", m_p);
            flags |= JsonText::NonAscii;
            m_p += length;
        }
        }
    }
}

bool JsonTextParser::escape()
{
    if (m_end - m_p < 2)
        return fail("unterminated string", m_p);
    // Any other byte after a backslash stands for itself, as in Qt's reader;
    // a \\u escape is one UTF-16 unit, so a lone surrogate stays one.
    if (m_p[1] != 'u') {
        m_p += 2;
        return true;
    }
    if (jsonTextHex4(m_p + 2, m_end) < 0)
        return fail("bad \\u escape", m_p);
    m_p += 6;
    return true;
}

bool JsonTextParser::number()
{
    const uchar *start = m_p;
    quint8 flags = 0;
    if (*m_p == '-')
        ++m_p;
    // As Qt's reader: either side of the point may be empty (1. and .5),
    // not both; a leading zero ends the whole part.
    const uchar *digits = m_p;
    if (m_p < m_end && *m_p == '0') {
        ++m_p;
    } else {
        while (m_p < m_end && jsonTextIsDigit(*m_p))
            ++m_p;
    }
    qsizetype significant = m_p - digits;
    if (m_p < m_end && *m_p == '.') {
        flags |= JsonText::Fraction;
        const uchar *fraction = ++m_p;
        while (m_p < m_end && jsonTextIsDigit(*m_p))
            ++m_p;
        significant += m_p - fraction;
    }
    if (significant == 0)
        return fail("bad number", start);
    qsizetype exponent = 0;
    if (m_p < m_end && (*m_p | 0x20) == 'e') {
        flags |= JsonText::Exponent;
        ++m_p;
        if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
            ++m_p;
        const uchar *first = m_p;
        while (m_p < m_end && jsonTextIsDigit(*m_p)) {
            if (exponent < 100000)
                exponent = exponent * 10 + (*m_p - '0');
            ++m_p;
        }
        if (m_p == first)
            return fail("bad number", start);
    }
    const qsizetype length = m_p - start;
    // Whole numbers of up to 18 digits and short reals of modest exponent
    // always fit; the rest is in range when Qt's own conversion reads it (a
    // whole number beyond 64 bits becomes a double, as in Qt's reader).
    const bool surelyInRange = flags ? significant <= 17 && exponent <= 280 : significant <= 18;
    if (!surelyInRange) {
        bool ok = false;
        const QByteArray literal = QByteArray::fromRawData(reinterpret_cast<const char *>(start), length);
        if (!flags)
            literal.toLongLong(&ok);
        if (!ok)
            literal.toDouble(&ok);
        if (!ok)
            return fail("number out of range", start);
    }
    push(JsonText::Type::Number, start, length, flags);
    return true;
}

bool JsonTextParser::literal(const char *word, qsizetype length, JsonText::Type type, qsizetype size)
{
    if (m_end - m_p < length || std::memcmp(m_p, word, size_t(length)) != 0)
        return fail("unexpected character", m_p);
    push(type, m_p, size, 0);
    m_p += length;
    return true;
}

std::optional<JsonText> JsonText::parse(QByteArray text, QString *error)
{
    JsonText document;
    document.m_text = std::move(text);
    JsonTextParser parser(document);
    if (!parser.run()) {
        if (error)
            *error = parser.error();
        return std::nullopt;
    }
    return document;
}

qsizetype JsonText::member(qsizetype object, QStringView key) const
{
    qsizetype found = -1;
    for (qsizetype k = object + 1, last = next(object); k < last; k = next(k + 1)) {
        if (equals(k, key))
            found = k + 1;
    }
    return found;
}

bool JsonText::equals(qsizetype index, QStringView text) const
{
    const Node &n = node(index);
    if (n.flags & (Escaped | NonAscii))
        return string(index) == text;
    if (qsizetype(n.size) != text.size())
        return false;
    const char *bytes = m_text.constData() + n.offset;
    const char16_t *units = text.utf16();
    for (quint32 i = 0; i < n.size; ++i) {
        if (char16_t(uchar(bytes[i])) != units[i])
            return false;
    }
    return true;
}

QString JsonText::string(qsizetype index) const
{
    const Node &n = node(index);
    const char *p = m_text.constData() + n.offset;
    // Qt's reader keeps a string without escapes as UTF-8 and decodes it as
    // QString::fromUtf8 does, which drops a leading byte order mark; plain
    // ASCII reads the same as Latin-1, and faster.
    if (!(n.flags & (Escaped | NonAscii)))
        return QString::fromLatin1(p, n.size);
    if (!(n.flags & Escaped))
        return QString::fromUtf8(p, n.size);
    // The parser checked every escape and that the bytes between them are
    // whole UTF-8 sequences. Escapes give UTF-16 units, as Qt's reader does;
    // a string with escapes it decodes character by character, so every
    // U+FEFF stays, at the start or after an escape too.
    const char *end = p + n.size;
    QString out;
    out.reserve(n.size);
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const auto appendRun = [&out, &n, &utf8](const char *from, qsizetype length) {
        if (n.flags & NonAscii)
            out.append(QString(utf8.decode(QByteArrayView(from, length))));
        else
            out.append(QLatin1StringView(from, length));
    };
    while (p < end) {
        const char *backslash = static_cast<const char *>(std::memchr(p, '\\', size_t(end - p)));
        if (!backslash) {
            appendRun(p, end - p);
            break;
        }
        appendRun(p, backslash - p);
        const char c = backslash[1];
        p = backslash + 2;
        switch (c) {
        case 'b':
            out.append(QChar(u'\b'));
            break;
        case 'f':
            out.append(QChar(u'\f'));
            break;
        case 'n':
            out.append(QChar(u'\n'));
            break;
        case 'r':
            out.append(QChar(u'\r'));
            break;
        case 't':
            out.append(QChar(u'\t'));
            break;
        case 'u': {
            const auto *digits = reinterpret_cast<const uchar *>(p);
            out.append(QChar(char16_t(jsonTextHex4(digits, digits + 4))));
            p += 4;
            break;
        }
        default: // the byte itself, read as Latin-1
            out.append(QChar(char16_t(uchar(c))));
        }
    }
    return out;
}

std::optional<qint64> JsonText::integer(qsizetype index) const
{
    const Node &n = node(index);
    if (n.type != Type::Number || (n.flags & (Fraction | Exponent)))
        return std::nullopt;
    const char *p = m_text.constData() + n.offset;
    const char *end = p + n.size;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    constexpr quint64 kMax = quint64(std::numeric_limits<qint64>::max());
    const quint64 limit = negative ? kMax + 1 : kMax;
    quint64 value = 0;
    for (; p < end; ++p) {
        const quint64 digit = quint64(*p - '0');
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (!negative)
        return qint64(value);
    return value == kMax + 1 ? std::numeric_limits<qint64>::min() : -qint64(value);
}

double JsonText::number(qsizetype index) const
{
    if (const std::optional<qint64> whole = integer(index))
        return double(*whole);
    const Node &n = node(index);
    const char *p = m_text.constData() + n.offset;
    double value = 0;
    const std::from_chars_result read = std::from_chars(p, p + n.size, value);
    if (read.ec == std::errc() && read.ptr == p + n.size)
        return value;
    return QByteArray::fromRawData(p, n.size).toDouble();
}

QByteArrayView JsonText::textOf(qsizetype index) const
{
    const Node &n = node(index);
    const char *text = m_text.constData();
    const auto leafEnd = [this, text](qsizetype leaf) {
        const Node &l = node(leaf);
        switch (l.type) {
        case Type::String:
            return text + l.offset + l.size + 1; // past the closing quote
        case Type::Boolean:
            return text + l.offset + (l.size ? 4 : 5);
        case Type::Null:
            return text + l.offset + 4;
        default:
            return text + l.offset + l.size;
        }
    };
    if (n.type == Type::String)
        return QByteArrayView(text + n.offset - 1, n.size + 2);
    if (n.type != Type::Array && n.type != Type::Object)
        return QByteArrayView(text + n.offset, leafEnd(index) - (text + n.offset));
    // The container's last value and, after it, white space and the
    // brackets that close it: its own and those of the containers between
    // that it ends too.
    qsizetype closers = 0;
    const char *p = nullptr;
    for (qsizetype at = index;;) {
        ++closers;
        if (count(at) == 0) {
            p = text + node(at).offset + 1;
            break;
        }
        qsizetype last = at + 1;
        for (qsizetype k = last; k < next(at); k = next(k))
            last = k;
        if (type(last) != Type::Array && type(last) != Type::Object) {
            p = leafEnd(last);
            break;
        }
        at = last;
    }
    for (; closers > 0; --closers) {
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')
            ++p;
        ++p; // the bracket
    }
    return QByteArrayView(text + n.offset, p - (text + n.offset));
}

QJsonValue JsonText::value(qsizetype index) const
{
    switch (type(index)) {
    case Type::Null:
        return QJsonValue(QJsonValue::Null);
    case Type::Boolean:
        return QJsonValue(boolean(index));
    case Type::Number: {
        if (const std::optional<qint64> whole = integer(index))
            return QJsonValue(*whole);
        // As Qt's reader: a number whose double is whole and within the
        // signed 64-bit range is kept as an integer (1e17, 1234567890123456789.0,
        // -9223372036854775809), not only below 2^53.
        const double real = number(index);
        if (real == std::floor(real) && real >= -9223372036854775808.0 && real < 9223372036854775808.0)
            return QJsonValue(qint64(real));
        return QJsonValue(real);
    }
    case Type::String:
        return QJsonValue(string(index));
    case Type::Array: {
        QJsonArray array;
        for (qsizetype k = index + 1, last = next(index); k < last; k = next(k))
            array.append(value(k));
        return array;
    }
    case Type::Object: {
        QJsonObject object;
        for (qsizetype k = index + 1, last = next(index); k < last; k = next(k + 1))
            object.insert(string(k), value(k + 1));
        return object;
    }
    }
    return {};
}

} // namespace platform::json
