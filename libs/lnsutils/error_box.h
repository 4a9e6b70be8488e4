#pragma once

#include <exception>
#include <string>

// The library's box for an error it catches and does not raise: the critical icon, an OK
// button, "Fehler ..." with two line breaks and the error's description, and `title`.
void ShowCaughtError(const std::exception_ptr& caught, const std::string& title);
