// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plateforme {

// Windows virtual-key codes the forms compare key events with.
enum CodeTouche : int { vkDelete = 46, vkS = 83, vkF4 = 115 };

} // namespace plateforme
