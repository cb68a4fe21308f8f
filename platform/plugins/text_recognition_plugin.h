#pragma once
// On-device text recognition. No desktop implementation is registered.

#include <QCoro/QCoroTask>
#include <QString>

namespace platform {

class TextRecognitionPlugin
{
public:
    static constexpr const char *kChannel = "text_recognition";

    virtual ~TextRecognitionPlugin() = default;

    // The Latin-script text of the image file, lines separated by "\n".
    virtual QCoro::Task<QString> recognizeText(QString imagePath) = 0;
};

} // namespace platform
