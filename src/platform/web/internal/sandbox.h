#pragma once

namespace selvik::web {

/// Leaves the process able only to compute, allocate, make threads, read files, write to the files that it has open,
/// and end. It can no longer open a file for writing, reach a network, start a program, signal another process or
/// gain privileges, and neither can its threads. There is no way back. Throws when the kernel refuses.
void EnterSandbox();

}  // namespace selvik::web
