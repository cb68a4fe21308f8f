/*
 * Reads multipart/form-data: multipartBoundary() takes the boundary from the content type, and
 * parseMultipart() cuts the body at it and looks up each part's name and file name through
 * headerParameter(). Parameters are split into views of the caller's bytes, which must outlive
 * them. Part data is cut by position and copied byte for byte, so binary content survives.
 */
#include "tests/support/loopback/multipart.h"

namespace loopback {

namespace {

// Splits "a; b=\"x;y\"; c" at the semicolons that are not inside quotes.
QList<QByteArrayView> splitParameters(QByteArrayView value)
{
    QList<QByteArrayView> pieces;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Inside quotes a backslash takes the next character with it, so \" does not end the
        // quoted text. Outside quotes it is an ordinary character.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            pieces.append(value.sliced(start, i - start).trimmed());
            start = i + 1;
        }
    }
    // The last piece has no semicolon after it. Empty input therefore still gives one piece, an
    // empty one.
    pieces.append(value.sliced(start).trimmed());
    return pieces;
}

QByteArray unquote(QByteArrayView value)
{
    // Text that is not enclosed in quotes is returned as it stands, backslashes included.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return value.toByteArray();
    QByteArray text;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        // A backslash right before the closing quote has nothing to escape and is kept as text.
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        text.append(value[i]);
    }
    return text;
}

HeaderList parseHeaderBlock(QByteArrayView block)
{
    HeaderList headers;
    // The list of lines lives as long as the loop, so the views into it hold. Trimming also drops
    // the "\r" left by splitting at "\n".
    for (QByteArrayView line : block.toByteArray().split('\n')) {
        line = line.trimmed();
        const qsizetype colon = line.indexOf(':');
        // Skips lines with no colon or with nothing before it.
        if (colon <= 0)
            continue;
        headers.append({line.first(colon).trimmed().toByteArray(),
                        line.sliced(colon + 1).trimmed().toByteArray()});
    }
    return headers;
}

QByteArray findHeader(const HeaderList &headers, QByteArrayView name)
{
    for (const auto &[key, value] : headers) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace

std::optional<QByteArray> headerParameter(QByteArrayView headerValue, QByteArrayView parameter)
{
    const QList<QByteArrayView> pieces = splitParameters(headerValue);
    // The first piece is the value itself ("form-data", "multipart/form-data").
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QByteArrayView piece = pieces[i];
        const qsizetype equals = piece.indexOf('=');
        if (equals <= 0)
            continue;
        if (piece.first(equals).trimmed().compare(parameter, Qt::CaseInsensitive) == 0)
            return unquote(piece.sliced(equals + 1).trimmed());
    }
    // Absent differs from empty: name="" gives an empty value, a missing name gives nothing.
    return std::nullopt;
}

std::optional<QByteArray> multipartBoundary(QByteArrayView contentType)
{
    const QList<QByteArrayView> pieces = splitParameters(contentType);
    if (pieces.isEmpty() || pieces.front().compare("multipart/form-data", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    auto boundary = headerParameter(contentType, "boundary");
    // An empty boundary would make the delimiter a bare "--", which ordinary data can contain.
    if (!boundary || boundary->isEmpty())
        return std::nullopt;
    return boundary;
}

std::optional<QList<MultipartPart>> parseMultipart(const QByteArray &body, const QByteArray &boundary)
{
    const QByteArray delimiter = QByteArrayLiteral("--") + boundary;
    const QByteArray nextDelimiter = QByteArrayLiteral("\r\n") + delimiter;
    // A body may open with the delimiter or carry a preamble first: in "ignored\r\n--zz" the
    // search lands at 7 and the preamble is dropped.
    qsizetype pos = body.startsWith(delimiter) ? 0 : body.indexOf(nextDelimiter);
    if (pos < 0)
        return std::nullopt;
    pos += pos == 0 ? delimiter.size() : nextDelimiter.size();

    QList<MultipartPart> parts;
    while (true) {
        // A delimiter followed by "--" closes the form; whatever comes after it is ignored.
        if (QByteArrayView(body).sliced(pos).startsWith("--"))
            return parts;
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos;
        if (!QByteArrayView(body).sliced(pos).startsWith("\r\n"))
            return std::nullopt;
        pos += 2;

        // The line break before a delimiter belongs to the delimiter, so it is not part of the
        // data. A body cut off before the next delimiter is rejected whole, without the parts read
        // so far.
        const qsizetype end = body.indexOf(nextDelimiter, pos);
        if (end < 0)
            return std::nullopt;
        const QByteArrayView content = QByteArrayView(body).sliced(pos, end - pos);

        MultipartPart part;
        // A part without headers starts with the blank line itself: "\r\nraw" gives the data
        // "raw".
        if (content.startsWith("\r\n")) {
            part.data = content.sliced(2).toByteArray();
        } else {
            // Only the first blank line ends the headers; later ones are data.
            const qsizetype headerEnd = content.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return std::nullopt;
            part.headers = parseHeaderBlock(content.first(headerEnd));
            part.data = content.sliced(headerEnd + 4).toByteArray();
        }
        const QByteArray disposition = findHeader(part.headers, "Content-Disposition");
        // A part without a disposition or name is kept, with empty strings.
        part.name = QString::fromUtf8(headerParameter(disposition, "name").value_or(QByteArray()));
        part.filename = QString::fromUtf8(headerParameter(disposition, "filename").value_or(QByteArray()));
        part.contentType = findHeader(part.headers, "Content-Type");
        parts.append(std::move(part));

        // Now just past a delimiter again, as on entry to the loop.
        pos = end + nextDelimiter.size();
    }
}

} // namespace loopback
