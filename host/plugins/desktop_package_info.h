#pragma once
// The program's name and version, as the host was built with them.

#include "platform/plugins/package_info_plugin.h"

namespace host {

class DesktopPackageInfo final : public platform::PackageInfoPlugin
{
public:
    explicit DesktopPackageInfo(platform::PackageInfo info);

    platform::PackageInfo packageInfo() const override;

private:
    platform::PackageInfo m_info;
};

} // namespace host
