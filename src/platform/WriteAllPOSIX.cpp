/*
 * Repeats write() until the whole string is out, adding up what each call accepted; empty text
 * succeeds without a call.
 */
#include "platform/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace Quire::Viewer {

bool WriteAll(int descriptor, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        // Zero counts as a refusal too, since going on without progress could loop forever.
        if (result <= 0)
            return false;
        written += static_cast<size_t>(result);
    }
    return true;
}

} // namespace Quire::Viewer
