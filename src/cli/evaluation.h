// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options.h"

// --evaluer: the statistics of each item of a list against the lexicon, without a walk. The exit code.
int Evalue(const Options& o);
