#pragma once
// Digest texts: the Base64 (RFC 4648, "=" padded) of the 16-byte MD5 (RFC 1321), 24 characters,
// as the game's server gives package digests. Safe on the IO thread: no shared state.
#include <string>

namespace kavren {

// The digest of a file's bytes, read in 4096-byte blocks so a large package is never held whole;
// empty when the path does not resolve or the file cannot be opened.
std::string computeFileMD5(const std::string& path);
// The digest of the text's bytes.
std::string computeMD5(const std::string& text);

}  // namespace kavren
