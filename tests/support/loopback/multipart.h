#pragma once

#include "tests/support/loopback/recorded_request.h"

#include <optional>

namespace loopback {

// The boundary named by a "multipart/form-data; boundary=…" content type, or
// nothing when the type is not multipart/form-data.
std::optional<QByteArray> multipartBoundary(QByteArrayView contentType);

// Splits a multipart body into its parts. Gives nothing when the body does not
// hold a complete, well-formed multipart form for this boundary.
std::optional<QList<MultipartPart>> parseMultipart(const QByteArray &body, const QByteArray &boundary);

// The value of one parameter of a header such as Content-Disposition
// (name="x"; filename="y"), quotes and escapes removed.
std::optional<QByteArray> headerParameter(QByteArrayView headerValue, QByteArrayView parameter);

} // namespace loopback
