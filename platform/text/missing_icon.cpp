/*
 * Passes icon names to one process-wide handler, a function's static so that it exists at first
 * use.
 */
#include "platform/text/missing_icon.h"

#include "platform/log/logger.h"

namespace platform {
namespace {

MissingIconHandler &handler()
{
    static MissingIconHandler current = [](const QString &name) {
        platform::log::warning(u"Icons: no picture named ", name);
    };
    return current;
}

} // namespace

MissingIconHandler setMissingIconHandler(MissingIconHandler next)
{
    MissingIconHandler previous = std::move(handler());
    handler() = std::move(next);
    return previous;
}

void reportMissingIcon(const QString &name)
{
    // An empty std::function turns reports off; calling it would throw.
    if (const MissingIconHandler &current = handler())
        current(name);
}

} // namespace platform
