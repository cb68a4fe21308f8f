#pragma once
// Well-known folders of the user and the application.

#include <QString>

#include <optional>

namespace platform {

class PathsPlugin
{
public:
    static constexpr const char *kChannel = "paths";

    virtual ~PathsPlugin() = default;

    virtual QString temporaryDirectory() const = 0;
    virtual QString applicationDocumentsDirectory() const = 0;
    virtual QString applicationSupportDirectory() const = 0;
    // Nothing when the user has no downloads folder.
    virtual std::optional<QString> downloadsDirectory() const = 0;
};

} // namespace platform
