// AppendJsonInt / AppendJsonDouble: the bytes Json::dump() writes for the
// same number, appended to what the buffer holds.
#include "engine/json/json_append.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <random>

#include "engine/json/json.h"

namespace {

std::string Double(double v) {
  std::string out = "x";
  eng::AppendJsonDouble(out, v);
  return out.substr(1);
}

TEST(AppendJson, IntsAsDump) {
  for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{7}, int64_t{1709287200}, int64_t{-42},
                    std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
    std::string out = "[";
    eng::AppendJsonInt(out, v);
    EXPECT_EQ(out, "[" + eng::Json(v).dump()) << v;
  }
}

TEST(AppendJson, DoublesAsDump) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Frame times, pointer positions (floats widened) and the edges of the
  // fixed and exponent notations.
  const double cases[] = {0.0,     -0.0,      1.0,    -1.0,   1.0 / 60, 1.0 / 3, 0.1,     0.02,
                          1e-4,    1e-5,      1.5e-7, 1e15,   1e16,     1e17,    123.456, 540.f,
                          340.25f, 0.1f,      1e21,   5e-324, DBL_MIN,  DBL_MAX, -1e300,  12345678,
                          1e-300,  0.0078125, nan,    inf,    -inf};
  for (double v : cases) EXPECT_EQ(Double(v), eng::Json(v).dump()) << v;
  EXPECT_EQ(Double(1.0), "1.0");
  EXPECT_EQ(Double(nan), "null");
}

TEST(AppendJson, AnyDoubleAsDump) {
  // Bit patterns over the whole range, and frame-time-like values.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> frame(0.0, 0.1);
  for (int i = 0; i < 100000; ++i) {
    uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    ASSERT_EQ(Double(v), eng::Json(v).dump()) << bits;
    const double dt = frame(rng);
    ASSERT_EQ(Double(dt), eng::Json(dt).dump()) << dt;
  }
}

}  // namespace
