// A seal only the holder of a key can make: how the program tells a file it
// made from one another user made to look like it (a name, or a mark any
// owner of a file may write, can be copied; a seal cannot without the key).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// HMAC-SHA-256 of `message` under `key`, in 64 lowercase hexadecimal digits.
std::string sealOf(std::string_view key, std::string_view message);

}  // namespace platform
