#pragma once
// The answers a phone's Java side gives about itself (package, model, version, country, ...), so
// that the host runs like a device instead of logging every missing method.
namespace host {
void installPhoneAnswers();
}
