#pragma once
// The answers a phone's Java side gives about itself (package, model, version, country, ...), so
// that the host runs like a device instead of logging every missing method, and the analytics
// SDKs' calls, which a phone takes silently.
namespace host {
void installPhoneAnswers();
}
