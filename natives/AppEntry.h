#pragma once
// The game's entry function. The engine's start-up on Android calls it first, with the
// environment pointer of the app's Java side (not read: the engine keeps its own for every Java
// call). It writes a debug line under the tag "main" with its name and makes the process's
// GameApplication, destroying any earlier one; the object lives until the library is unloaded.
// Needs no JDK: the host plays the same start-up. Main thread.
struct _JNIEnv;  // jni.h's JNIEnv

void androidAppInit(_JNIEnv* env);
