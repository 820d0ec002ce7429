#pragma once
// Single instance: a lock named from the executable's path, and the activation request that a
// second copy sends to the first.
//
// The lock is a flock on "<name>.lock" in $XDG_RUNTIME_DIR (else /tmp). The first copy also
// listens on an abstract UNIX socket named from the same name; the event queue polls it
// (PeekMessage / GetMessage) and on "activate" restores and raises the first window.
#include <string>

namespace platform {

// The program's own path (readlink /proc/self/exe); empty when unknown.
std::string ExecutablePath();

// The lock name of a path: every '/' and '\' replaced by '+'.
std::string InstanceName(const std::string& path);

// Takes the lock `name`. 1 when another process holds it, 0 when this process now holds it
// (and listens for activation requests), also 0 when the lock file cannot be opened at all
// (the program then starts without the guard).
int AcquireInstanceLock(const std::string& name);
// Gives the lock up and stops listening.
void ReleaseInstanceLock();

// Sends "activate" to the copy holding `name`: 0 when delivered, 1 otherwise.
int SendActivate(const std::string& name);

// Serves pending activation requests now (the event queue calls this); returns how many came.
int PollActivation();

}  // namespace platform
