#pragma once
// Digest texts: the Base64 (RFC 4648, "=" padded) of the 16-byte MD5 (RFC 1321), 24 characters,
// as the game's server gives package digests, and the lower-case hex SHA-256 (64 characters) that
// secret build settings are kept as. Safe on the IO thread: no shared state.
#include <string>

namespace kavren {

// The digest of a file's bytes, read in 4096-byte blocks so a large package is never held whole;
// empty when the path does not resolve or the file cannot be opened.
std::string computeFileMD5(const std::string& path);
// The digest of the text's bytes.
std::string computeMD5(const std::string& text);
// The SHA-256 of the text's bytes in lower-case hex; empty only when the digest could not be made.
std::string computeSHA256Hex(const std::string& text);
// Whether two texts are equal, in a time that depends only on their lengths.
bool equalInConstantTime(const std::string& a, const std::string& b);

}  // namespace kavren
