#pragma once
// Test code that needs file permissions to apply. Root passes every permission check, so
// when the test runs as root the code runs in a child process that has dropped to the
// unprivileged user nobody (65534); the child's failures are printed by the child and
// fail the test. For an ordinary user the code runs in place.

#include <functional>
#include <string>

// body gets a fresh folder that its user owns and can reach; it is removed afterwards.
void asUnprivilegedUser(const std::function<void(const std::string& folder)>& body);
