#pragma once
// A picture from the camera or from the user's files.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace platform {

enum class ImageSource {
    Camera,
    Gallery,
};

class ImagePickingPlugin
{
public:
    static constexpr const char *kChannel = "image_picking";

    virtual ~ImagePickingPlugin() = default;

    // The picture's file path; nothing when the user cancels. A source the
    // platform does not offer fails with PluginError.
    virtual QCoro::Task<std::optional<QString>> pickImage(ImageSource source) = 0;
};

} // namespace platform
