// Waiting for a child program (the print spooler, the DOS shell) without
// deafness to the system: a terminate request that arrives meanwhile is acted
// on at once instead of after the child ends.
#pragma once

#include <sys/types.h>

#include <functional>

namespace platform {

// What the editor does at once when it must end while it waits for a child:
// the application writes its recovery copy here. Null (the default) does
// nothing. The hook runs on the main thread, outside any signal handler.
void SetUrgentTerminateHook(std::function<void()> hook);
// Runs the urgent hook now, when one is set: for an end that leaves no time
// for the event loop (the display's connection lost under the window).
void RunUrgentTerminateHook();

// Waits for child to end and returns its wait status. A terminate request
// arriving meanwhile (a terminate signal noted on the notice pipe) runs the
// urgent hook, passes the same signal on to the child, and, should the child
// still not end within a second, kills it; the request is then left pending
// for the event loop, so the editor ends as usual. Resize notices are kept
// for the event loop as well.
int WaitForChild(pid_t child);

// Waits until fd (a pipe to child) can take more bytes; true then. A
// terminate request meanwhile is acted on as in WaitForChild (hook, signal
// passed on to the child) and gives false, so the writer stops; the request
// stays pending.
bool WaitUntilWritable(int fd, pid_t child);

}  // namespace platform
