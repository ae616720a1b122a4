#pragma once
// The natives the host application calls with its answers.
//
// Each is exported under its JNI name (Java_org_trevanix_cpp_IAPHandler_<method>), so a host
// that loads the game as a library finds it by name. A host that embeds the game in its own
// process (the desktop host, the tests) binds them with RegisterHostNatives instead, because
// the virtual machine does not look names up in the main program.
//
// Every native reads its Java arguments at once, on the calling thread, into plain values or a
// host record (zero-filled first, texts cut to their field at a UTF-8 character boundary and
// terminated; a field the host's object lacks, or has with another type, reads as 0 and its
// name is logged the first time), then hands the handler call (HostAnswers.h) to
// engine::runOnGameThread. The
// handler therefore runs on the game thread, at the start of the next frame, and never inside
// the host call that asked: a request's caller clears the answer flag right after the request
// returns, and only then can the answer land. Answers keep their order of arrival.
#if M3_HAVE_JNI
#include <jni.h>

// Binds the natives to the classes org.trevanix.cpp.IAPHandler and com.danvero.jni.JniTestHelper
// as the machine of `env` loads them, one by one: a native the Java class does not declare
// (with the same signature) is skipped. Returns how many were bound, out of HostNativeCount().
int RegisterHostNatives(JNIEnv* env);
int HostNativeCount();

#endif  // M3_HAVE_JNI
