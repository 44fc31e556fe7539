// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The system's reason for a failure, in the messages' language: " : <raison>" (": <reason>" in English) to
// put after a message, or nothing when erreur is 0.
std::string Raison(int erreur);
