// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Creates the main window (shown at once) and then the options dialog (hidden), both living until the
// program ends.
void CreeFiches();

// Names, in an information box, the copies of former texts that saves killed while rewriting a file left
// behind; nothing when there are none.
void SignaleCopiesRestantes();
