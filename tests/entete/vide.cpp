// SPDX-License-Identifier: GPL-3.0-or-later
// The unit that compiles the tests' precompiled headers (tests/CMakeLists.txt): nothing of its own.
