#pragma once

namespace eng {

// Makes freed large buffers go back to the system at once. The C library's allocator otherwise
// raises its threshold for mapping a block of its own each time such a block is freed, so the
// sound's and the rasters' working buffers, made and freed once at start-up, stay in the
// process as unused heap while the next screen's are made beside them. Call before any thread
// starts.
void returnLargeBlocksPromptly();

}  // namespace eng
