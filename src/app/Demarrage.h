#pragma once

// Creates the main window (shown at once) and then the options dialog (hidden), both living until the
// program ends.
void CreeFiches();
