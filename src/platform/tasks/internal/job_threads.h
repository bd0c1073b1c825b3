#pragma once

namespace selvik {

using PieceWork = void (*)(const void* context, int begin, int end);

/// Covers 0 to `count` with pieces of about `pieceSize`, on this thread and the job threads, and returns when all are
/// done. The race detector does not see what lies between the caller and `work`.
void RunOnJobThreads(int count, int pieceSize, PieceWork work, const void* context);

}  // namespace selvik
