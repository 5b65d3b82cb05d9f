#include "RBannerConfiguration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FrameworkErrors.h"
#include "ProjectTestSupport.h"
#include "RChunkStorage.h"
#include "RConfiguration.h"

namespace {

constexpr YChunkTag kTag = MakeChunkTag("BCFG");

void SetPowerUserValue(const char* name, int32_t value) {
  RPowerUserConfiguration configuration(RPowerUserConfiguration::kReadWrite);
  if (value < 0)
    configuration.RemoveValue(name);
  else
    configuration.SetLongValue(name, value);
}

class RBannerConfigurationTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"BannerHeight", "BannerObjectHeight", "MaxBannerLength"}) SetPowerUserValue(name, -1);
  }
};

}  // namespace

// Without power-user values the built-in defaults hold, with margins of whole inches.
TEST_F(RBannerConfigurationTest, DefaultsWithoutPowerUserValues) {
  const RBannerConfiguration config;
  EXPECT_EQ(config.minimumLength, 2);
  EXPECT_EQ(config.heightInSheets, 1);
  EXPECT_EQ(config.objectHeight, 3600.0f);
  EXPECT_EQ(config.firstMargin, 1440.0f);
  EXPECT_EQ(config.secondMargin, 1440.0f);
  EXPECT_EQ(config.customLengthFlag, 0);
  EXPECT_EQ(config.customLength, 2);
  EXPECT_EQ(config.GetMaximumLength(0, 0, 0), 35);
}

// Power-user values replace the banner height, the object height (whole inches) and
// the maximum length.
TEST_F(RBannerConfigurationTest, PowerUserValuesOverride) {
  SetPowerUserValue("BannerHeight", 2);
  SetPowerUserValue("BannerObjectHeight", 3);
  SetPowerUserValue("MaxBannerLength", 50);
  const RBannerConfiguration config;
  EXPECT_EQ(config.heightInSheets, 2);
  EXPECT_EQ(config.objectHeight, 4320.0f);
  EXPECT_EQ(config.GetMaximumLength(1, 2, 3), 50);
}

// Margins become whole measurement units: an inch in centimetres is 2 whole cm.
TEST(RBannerMarginTest, NormalizesToWholeUnits) {
  struct Case {
    float margin;
    double unitsPerInch;
    float expected;
  } cases[] = {{1440.0f, 1.0, 1440.0f}, {1440.0f, 2.54, 1134.0f}, {2000.0f, 1.0, 1440.0f}, {1439.0f, 1.0, 0.0f}};
  for (const Case& c : cases)
    EXPECT_EQ(NormalizeBannerMargin(c.margin, c.unitsPerInch), c.expected) << c.margin << " at " << c.unitsPerInch;
}

// The minimum length: the configured minimum or enough sheets for both margins; a
// paper length of 0 (an unknown orientation) gives the configured minimum.
TEST_F(RBannerConfigurationTest, MinimumLength) {
  const RBannerConfiguration config;
  struct Case {
    int32_t margin1, margin2, paperLength, expected;
  } cases[] = {{1, 1, 11, 2}, {10, 10, 8, 3}, {10, 10, 0, 2}, {10, 10, -3, 2}, {40, 40, 2, 41}};
  for (const Case& c : cases)
    EXPECT_EQ(config.GetMinimumLength(c.margin1, c.margin2, c.paperLength), c.expected)
        << c.margin1 << ", " << c.margin2 << ", " << c.paperLength;
}

// The 25 bytes in field order, little-endian, read back the same.
TEST_F(RBannerConfigurationTest, ChunkRoundTrip) {
  RBannerConfiguration config;
  config.minimumLength = 3;
  config.heightInSheets = 2;
  config.objectHeight = 5000.0f;
  config.firstMargin = 720.0f;
  config.secondMargin = 0.0f;
  config.customLengthFlag = 1;
  config.customLength = 7;
  RChunkStorage storage;
  storage.AddChunk(kTag);
  config.Write(storage);
  EXPECT_EQ(storage.GetCurrentChunkSize(), 25u);
  storage.SelectParentChunk();
  ASSERT_FALSE(storage.Start(kTag).AtEnd());
  RBannerConfiguration read;
  read.Read(storage);
  EXPECT_EQ(read, config);
}

// Values no banner can have are damage: the read throws and changes nothing.
TEST_F(RBannerConfigurationTest, ReadRefusesValuesOutOfRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    int32_t minimumLength, heightInSheets;
    float objectHeight, firstMargin;
    uint8_t flag;
    int32_t customLength;
  } cases[] = {
      {"no sheets", 0, 1, 3600, 1440, 0, 2},        {"huge length", 1000000, 1, 3600, 1440, 0, 2},
      {"negative height", 2, -1, 3600, 1440, 0, 2}, {"zero object height", 2, 1, 0, 1440, 0, 2},
      {"NaN height", 2, 1, nan, 1440, 0, 2},        {"negative margin", 2, 1, 3600, -1, 0, 2},
      {"flag 2", 2, 1, 3600, 1440, 2, 2},           {"custom length 0", 2, 1, 3600, 1440, 1, 0},
  };
  for (const Case& c : cases) {
    RChunkStorage storage;
    storage.AddChunk(kTag);
    storage << c.minimumLength << c.heightInSheets << c.objectHeight << c.firstMargin << 1440.0f << c.flag
            << c.customLength;
    storage.SelectParentChunk();
    storage.Start(kTag);
    RBannerConfiguration config;
    const RBannerConfiguration before = config;
    try {
      config.Read(storage);
      ADD_FAILURE() << c.what;
    } catch (YException code) {
      EXPECT_EQ(code, kErrDamagedFile) << c.what;
    }
    EXPECT_EQ(config, before) << c.what;
  }
}
