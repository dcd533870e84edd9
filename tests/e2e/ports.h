#pragma once

// Ports on 127.0.0.1, for the servers the tests start: the web folder's, the browsers' drivers.

// A port that nothing listens on just now.
int FreePort();
// Waits until something listens on the port; false if nothing does by the deadline.
bool WaitUntilListening(int port, int deadlineMs);
