#pragma once
// A Java virtual machine inside this process, for the desktop build and the tests: on a phone
// the host application owns the machine and hands it over with JniHelper::setJavaVM.
//
// libjvm is opened at run time, so a machine without a JDK still runs the game (no host).
// A process can make one machine only: once destroyed, none can be made again.
#include <string>
#include <vector>

namespace engine {

// Opens libjvm and starts a machine with the given options ("-Djava.class.path=...", ...),
// attaching the calling thread and making it JniHelper's machine. False, with the reason in
// `error`, when libjvm cannot be opened, a machine already exists, or the start fails. libjvm
// is looked for at $M3_JVM_LIBRARY, $JAVA_HOME/lib/server/libjvm.so, the JDK found at build
// time, then the loader's search path.
bool createEmbeddedJvm(const std::vector<std::string>& options, std::string& error);

// True while a machine made by createEmbeddedJvm runs.
bool hasEmbeddedJvm();

// Destroys the machine (waiting for its non-daemon threads) and clears JniHelper's pointer.
void destroyEmbeddedJvm();

}  // namespace engine
