// The host tests run against the Java doubles of tests/host/java, in one virtual machine.
#include "host/HostJvm.h"

namespace {
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new host_testing::JvmEnvironment(M3_HOST_TEST_JAR));
}  // namespace
