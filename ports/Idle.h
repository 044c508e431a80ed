// Starting runs when the session is idle (veska --idle): the session's own
// report of idle time, and the full-screen runs it starts.
#pragma once

#include <string>

namespace veska {

// Hears the session turn idle and active again.
class IdleListener {
public:
    virtual ~IdleListener() = default;
    // No input for the watched time, with nothing holding idling off (a
    // playing video): once per idle period.
    virtual void OnIdle() = 0;
    // Input again after an idle period.
    virtual void OnActive() = 0;
};

// The session's own report of idle time: a compositor's protocol, the
// desktop's service on the session bus, the X server's screen-saver
// extension. It reports to its IdleListener from the application's events.
class IdleSource {
public:
    virtual ~IdleSource() = default;
    // What it watches through, for messages.
    virtual std::string Name() const = 0;
    // The session it watched has ended: its connection is gone.
    virtual bool Lost() const = 0;
};

// Full-screen runs, each in a process of its own.
class SaverRuns {
public:
    virtual ~SaverRuns() = default;
    // Starts a run; false, after a line on stderr, when it cannot.
    virtual bool Start() = 0;
    // The run started last is still going.
    virtual bool Running() = 0;
    // Asks a run that is going to close (it stores its poem number, as on
    // any close) and waits for it to end.
    virtual void Stop() = 0;
};

} // namespace veska
