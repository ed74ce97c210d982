// Shows the hourglass while a blocking call runs on the main thread, as the system does.
// Only where a widgets application exists (not in console tools); nested uses stack.
#pragma once

namespace net {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_ = false;
};

}  // namespace net
