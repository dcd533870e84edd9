#pragma once

// The process's resident memory in KiB, as the system counts it; -1 when it cannot be read.
long ResidentKiB();
