#pragma once

// A paths plug-in whose Downloads folder a test chooses (none by default).

#include "platform/plugins/paths_plugin.h"

#include <optional>

class FakeDownloadsPaths final : public platform::PathsPlugin
{
public:
    std::optional<QString> downloads;
    QString temporaryDirectory() const override { return {}; }
    QString applicationDocumentsDirectory() const override { return {}; }
    QString applicationSupportDirectory() const override { return {}; }
    std::optional<QString> downloadsDirectory() const override { return downloads; }
};
