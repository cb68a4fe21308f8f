#pragma once
// What the installed program says about itself.

#include <QString>

namespace platform {

struct PackageInfo
{
    QString appName;
    QString packageName;
    QString version;     // e.g. "1.3.0"
    QString buildNumber; // e.g. "30"
};

class PackageInfoPlugin
{
public:
    static constexpr const char *kChannel = "package_info";

    virtual ~PackageInfoPlugin() = default;

    virtual PackageInfo packageInfo() const = 0;
};

} // namespace platform
