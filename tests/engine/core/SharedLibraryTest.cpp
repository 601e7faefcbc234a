#include "engine/core/SharedLibrary.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Two functions of the system's maths library stand in for a real table.
struct MathApi {
    double (*cos)(double);
    double (*sqrt)(double);
};

bool BindMath(SharedLibrary& library, MathApi& api) { return library.Bind(api.cos, "cos") && library.Bind(api.sqrt, "sqrt"); }

struct MissingApi {
    double (*cos)(double);
    int (*missing)();
};

bool BindMissing(SharedLibrary& library, MissingApi& api) {
    return library.Bind(api.cos, "cos") && library.Bind(api.missing, "nk_no_such_function");
}

TEST(SharedLibraryTest, ATableIsBoundOnceAndCallsTheLibrary) {
    std::string error;
    const MathApi* math = SharedLibrary::Table<MathApi>("libm.so.6", BindMath, error);
    ASSERT_NE(math, nullptr) << error;
    EXPECT_DOUBLE_EQ(math->sqrt(2.25), 1.5);
    EXPECT_DOUBLE_EQ(math->cos(0), 1.0);
    EXPECT_EQ(SharedLibrary::Table<MathApi>("libm.so.6", BindMath, error), math);
}

struct FailureCase {
    const char* library;
    const char* reason;  // part of the error
};

class SharedLibraryFailureTest : public ::testing::TestWithParam<FailureCase> {};

// A library that is not there, or one without a function the table needs,
// gives no table and a reason naming what is missing; trying again fails
// the same way instead of handing out a half-bound table.
TEST_P(SharedLibraryFailureTest, GivesNoTableAndSaysWhy) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        EXPECT_EQ(SharedLibrary::Table<MissingApi>(GetParam().library, BindMissing, error), nullptr);
        EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedLibraryFailureTest,
                         ::testing::Values(FailureCase{"libnk-no-such-library.so.1", "libnk-no-such-library.so.1"},
                                           FailureCase{"libm.so.6", "libm.so.6 has no nk_no_such_function"}));

}  // namespace
}  // namespace engine
