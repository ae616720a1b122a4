// The host tests run against the Java doubles of tests/host/java, in one virtual machine.
// Built where the JDK and the host jars are (see host/desktop/CMakeLists.txt).
#if M3_HAVE_JNI && defined(M3_HOST_TEST_JAR)
#include "host/HostJvm.h"

namespace {
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new host_testing::JvmEnvironment(M3_HOST_TEST_JAR));
}  // namespace

#endif  // M3_HAVE_JNI && M3_HOST_TEST_JAR
