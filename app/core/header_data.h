#pragma once

// The two header sets of the backend requests.

#include <QByteArray>
#include <QList>
#include <QPair>

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

class HeaderData
{
public:
    static HeaderData &instance();

    // The plain set, for requests made before a token exists:
    // "Content-type" and "Accept".
    HeaderList headersFormData() const;

    // The bearer set: "Content-Type", "Accept" and "Authorization" with
    // "Bearer " and the stored access token, read anew at every call ("" when
    // none is stored, so the value is then the word and the blank alone).
    HeaderList headerStrapi() const;

private:
    HeaderData() = default;
};
