#pragma once
// The system clipboard's text.

#include <QString>

namespace platform {

class ClipboardPlugin
{
public:
    static constexpr const char *kChannel = "clipboard";

    virtual ~ClipboardPlugin() = default;

    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
};

} // namespace platform
