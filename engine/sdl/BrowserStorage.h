#pragma once

namespace eng {

// In a browser the data folder is a copy, in memory, of what the page keeps in IndexedDB: the
// page reads it in before the program starts (web/index.html). This writes the folder's changes
// back; it does nothing elsewhere.
void writeBrowserDataThrough();

}  // namespace eng
