#pragma once
// One host per user: a second start asks the running host for a window.
#include <string>

// True when a host answering on the fixed port accepted to open a window.
bool demanderFenetre();

// The application identifier found in a ping reply; empty when the body is
// not JSON or has none. The member name matches in any letter case.
std::string applicationDuPing(const std::string& corps);
