#pragma once

namespace eng {

// Makes freed large buffers go back to the system at once. The C library's allocator otherwise
// raises its threshold for mapping a block of its own each time such a block is freed, so the
// sound's and the rasters' working buffers, made and freed once at start-up, stay in the
// process as unused heap while the next screen's are made beside them. Call before any thread
// starts.
void returnLargeBlocksPromptly();

// Hands the free pages of every allocator arena back to the system. Blocks under the mapping
// threshold are freed into their thread's arena, where a free page in the middle stays in the
// process until something is allocated there again: a worker that renders, frees and ends
// would leave its arena's pages behind for the whole run.
void returnFreedHeap();

}  // namespace eng
