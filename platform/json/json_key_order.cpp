/*
 * Walks a JSON text once, byte by byte, and records key order while discarding plain values. One
 * cursor is shared by mutually recursive readers: each starts at its value's first byte and leaves
 * the cursor just past the last. The first false travels up through every level, and the
 * half-filled result is then dropped.
 */
#include "platform/json/json_key_order.h"

namespace {

// Nested values recurse on the call stack, so this bounds the stack a text can use; the outermost
// value has depth 0.
constexpr int kDeepest = 200;

class KeyOrderReader
{
public:
    explicit KeyOrderReader(const QByteArray &text) : m_text(text) {}

    bool readValue(JsonKeyOrder &into, int depth)
    {
        skipBlanks();
        if (atEnd() || depth > kDeepest)
            return false;
        const char c = peek();
        if (c == '{')
            return readObject(into, depth);
        if (c == '[')
            return readArray(into, depth);
        // The string is read only to move past it, since a quoted text may hold brackets or
        // commas; `into` stays empty.
        if (c == '"') {
            QString ignored;
            return readString(ignored);
        }
        // A number, true, false or null: up to the next delimiter.
        const qsizetype start = m_at;
        while (!atEnd() && !QByteArrayView(",]} \t\r\n").contains(peek()))
            ++m_at;
        // An empty run means a value is absent, as in `{"a":}` or after the last comma of `[1,]`.
        // The characters of the run are not checked further.
        return m_at > start;
    }

    bool finished()
    {
        skipBlanks();
        return atEnd();
    }

private:
    bool readObject(JsonKeyOrder &into, int depth)
    {
        ++m_at; // {
        skipBlanks();
        if (take('}'))
            return true;
        for (;;) {
            skipBlanks();
            QString key;
            if (!readString(key))
                return false;
            skipBlanks();
            if (!take(':'))
                return false;
            JsonKeyOrder child;
            if (!readValue(child, depth + 1))
                return false;
            if (!into.keys.contains(key))
                into.keys.append(key);
            // For a repeated key the last value decides the member, while the key keeps its first
            // place: `{"a":{"x":1},"b":2,"a":3}` gives keys a, b and no member for a.
            if (!child.keys.isEmpty() || !child.items.isEmpty() || !child.members.isEmpty())
                into.members.insert(key, child);
            else
                into.members.remove(key);
            skipBlanks();
            if (take('}'))
                return true;
            if (!take(','))
                return false;
        }
    }

    bool readArray(JsonKeyOrder &into, int depth)
    {
        ++m_at; // [
        skipBlanks();
        if (take(']'))
            return true;
        for (;;) {
            JsonKeyOrder item;
            if (!readValue(item, depth + 1))
                return false;
            // Plain values are appended as empty orders too, so indexes match the array: in
            // `[1,{"b":2}]` the key b is found under item 1.
            into.items.append(item);
            skipBlanks();
            if (take(']'))
                return true;
            if (!take(','))
                return false;
        }
    }

    bool readString(QString &out)
    {
        if (!take('"'))
            return false;
        // Bytes are gathered and decoded together because a character may span several of them,
        // and decoding each alone would break it.
        QByteArray run; // UTF-8 bytes since the last escape
        for (;;) {
            if (atEnd())
                return false;
            const char c = m_text.at(m_at++);
            if (c == '"') {
                out += QString::fromUtf8(run);
                return true;
            }
            if (c != '\\') {
                run.append(c);
                continue;
            }
            if (atEnd())
                return false;
            // The run goes out before the escape is handled, or the escaped character would land
            // ahead of the text preceding it.
            out += QString::fromUtf8(run);
            run.clear();
            const char e = m_text.at(m_at++);
            switch (e) {
            case 'b': out += u'\b'; break;
            case 'f': out += u'\f'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'u': {
                if (m_at + 4 > m_text.size())
                    return false;
                bool ok = false;
                const ushort unit = m_text.mid(m_at, 4).toUShort(&ok, 16);
                if (!ok)
                    return false;
                m_at += 4;
                out += QChar(unit); // a surrogate pair comes as two escapes
                break;
            }
            default: out += QChar::fromLatin1(e); break; // \" \\ \/
            }
        }
    }

    void skipBlanks()
    {
        while (!atEnd() && QByteArrayView(" \t\r\n").contains(peek()))
            ++m_at;
    }
    // Consumes `c` only if it is next, and leaves the cursor alone otherwise. Blanks are not
    // skipped here, so callers do that first.
    bool take(char c)
    {
        if (atEnd() || peek() != c)
            return false;
        ++m_at;
        return true;
    }
    bool atEnd() const { return m_at >= m_text.size(); }
    // Valid only while atEnd() is false; callers test that first.
    char peek() const { return m_text.at(m_at); }

    // A reference, not a copy: the text must outlive the reader.
    const QByteArray &m_text;
    qsizetype m_at = 0;
};

} // namespace

std::optional<JsonKeyOrder> readJsonKeyOrder(const QByteArray &text)
{
    KeyOrderReader reader(text);
    JsonKeyOrder order;
    // Anything but blanks after the value fails the whole read, so `{} x` gives nothing.
    if (!reader.readValue(order, 0) || !reader.finished())
        return std::nullopt;
    return order;
}
