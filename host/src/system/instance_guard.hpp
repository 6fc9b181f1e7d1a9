#pragma once
// One running instance per user. The backend claims the guard before it opens
// the display (each system claims in its own way: a lock file and a socket, a
// named mutex and a message-only window) and hears of later starts on its
// event loop. A later start hands over to the running instance, which brings
// its window forward; when no instance takes the hand-over, because it is
// just ending, the later start becomes the instance itself.

namespace tallyra::system {

class InstanceGuard {
public:
    InstanceGuard() = default;
    virtual ~InstanceGuard() = default; // lets the next start become the instance
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;
    InstanceGuard(InstanceGuard&&) = delete;
    InstanceGuard& operator=(InstanceGuard&&) = delete;

    // Takes no more hand-overs: called as the event loop ends, so that a start
    // from then on does not hand over to an instance that is going away but
    // waits to become the instance.
    virtual void stop_listening() = 0;
};

} // namespace tallyra::system
