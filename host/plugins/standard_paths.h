#pragma once
// Well-known folders through QStandardPaths.

#include "platform/plugins/paths_plugin.h"

namespace host {

class StandardPaths final : public platform::PathsPlugin
{
public:
    QString temporaryDirectory() const override;
    QString applicationDocumentsDirectory() const override;
    // Created when it does not exist yet.
    QString applicationSupportDirectory() const override;
    std::optional<QString> downloadsDirectory() const override;
};

} // namespace host
