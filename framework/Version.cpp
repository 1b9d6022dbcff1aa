// The framework's version, reported in logs at start-up.
namespace kavren {
const char* frameworkVersion() { return "1.0.0"; }
}  // namespace kavren
