/*
 * Holds the package details given at construction and returns them unchanged on each call.
 */
#include "host/plugins/desktop_package_info.h"

#include <utility>

namespace host {

DesktopPackageInfo::DesktopPackageInfo(platform::PackageInfo info)
    : m_info(std::move(info))
{
}

platform::PackageInfo DesktopPackageInfo::packageInfo() const
{
    return m_info;
}

} // namespace host
