#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include "libs/vessomir/tests/keyword_host.h"
#include "libs/vessomir/window_module.h"
#include "platform/os/ini_file.h"

namespace vessomir::testing {
namespace {

constexpr const char* kAmpacity = "AMP|REAL|Ampacity|   8-   2-R,Current,A";
constexpr const char* kCircuits = "NCIR|NUM|Circuits|   4-R,Count,QZUNITS";
constexpr const char* kCable = "CAB|STRING|Cable name|  10-L";

class KeywordCatalogueTest : public ::testing::Test {
 protected:
  KeywordCatalogueTest() : host((folder / "host.ini").string()) {}

  void RegisterThree() {
    Register(host, 10, kAmpacity);
    Register(host, 20, kCircuits);
    Register(host, 30, kCable);
  }

  velcor::testing::TempFolder folder;
  KeywordHost host;
};

TEST(KeywordDefinitions, ReadKeyFormatHeaderAndUnits) {
  const UDKeyData data(kAmpacity);
  EXPECT_EQ(data.getKeyStr(), "AMP");
  EXPECT_EQ(data.getDescStr(), "Ampacity");
  EXPECT_EQ(data.getHeaderStr(), "Current");
  EXPECT_EQ(data.getUnitsStr(), "A");
  ASSERT_TRUE(data.getFormat()->isReal());
  EXPECT_EQ(data.getFormat()->getWidth(), 8);
  EXPECT_EQ(data.getFormat()->getPrecision(), 2);
}

TEST(KeywordDefinitions, AnUnknownTypeOrARefusedFormatGivesAnEmptyKeyword) {
  for (const char* definition : {"AMP|real|Ampacity|   8-   2-R,Current,A", "AMP|REAL|Ampacity|   8-R,Current,A"}) {
    const UDKeyData data(definition);
    EXPECT_EQ(data.getKeyStr(), "") << definition;
    EXPECT_EQ(data.getDescStr(), "") << definition;
    EXPECT_STREQ(data.getFormat()->getClassName(), "NoFormatType") << definition;
    EXPECT_EQ(data.getHeaderStr(), "Current") << definition;
  }
}

TEST(KeywordDefinitions, CopiesOwnTheirFormat) {
  UDKeyData data(kAmpacity);
  UDKeyData copy(data);
  EXPECT_TRUE(copy == data);
  data.getFormat()->setWidth(12);
  EXPECT_EQ(copy.getFormat()->getWidth(), 8);
  EXPECT_FALSE(copy == data);
  copy = data;
  EXPECT_TRUE(copy == data);
  EXPECT_NE(copy.getFormat(), data.getFormat());
}

TEST_F(KeywordCatalogueTest, RegistrationRefusals) {
  UDKeyData none;
  none.setKeyStr("NONE");
  EXPECT_EQ(host.addKey(1, none), 0);

  Register(host, 10, kAmpacity);
  UDKeyData sameId(kCable);
  EXPECT_EQ(host.addKey(10, sameId), 0);
  UDKeyData sameKey("AMP|NUM|Other|   4-R");
  EXPECT_EQ(host.addKey(11, sameKey), 0);

  EXPECT_EQ(host.initUDApp(), 0u);  // nothing saved yet
  EXPECT_EQ(host.isInitialized(), 1);
  EXPECT_EQ(host.initUDApp(), 0u);
  UDKeyData late(kCable);
  EXPECT_EQ(host.addKey(30, late), 0);
  EXPECT_EQ(host.contains(30), 0);
}

TEST_F(KeywordCatalogueTest, NothingRegisteredLeavesTheCatalogueUninitialised) {
  EXPECT_EQ(host.initUDApp(), 0u);
  EXPECT_EQ(host.isInitialized(), 0);
  EXPECT_EQ(host.freeUDApp(), 0);
}

TEST_F(KeywordCatalogueTest, FreeingBeforeInitialisationDropsTheRegistrations) {
  RegisterThree();
  EXPECT_EQ(host.freeUDApp(), 0);  // nothing was initialised
  RegisterThree();                 // not refused as registered already
  EXPECT_EQ(host.initUDApp(), 0u);
  EXPECT_EQ(host.getId("CAB"), 30u);
}

TEST_F(KeywordCatalogueTest, KeywordsWithoutSavedValuesKeepTheirRegistration) {
  RegisterThree();
  EXPECT_EQ(host.getId("AMP"), UDManager::kNoId);  // not yet initialised
  EXPECT_EQ(host.initUDApp(), 0u);
  EXPECT_EQ(host.getId("AMP"), 10u);
  EXPECT_EQ(host.getId("amp"), UDManager::kNoId);
  EXPECT_EQ(host.getKeyDesc(10), "Ampacity");
  EXPECT_EQ(host.getKeyDesc("CAB"), "Cable name");
  RealFormat format;
  EXPECT_EQ(host.getKeyFormat(10, format), 1);
  EXPECT_EQ(format.saveStringFormat(), "   8-   2-R");
  EXPECT_EQ(host.getKeyFormat(99, format), 0);
  EXPECT_EQ(host.getKey(99), "");
}

TEST_F(KeywordCatalogueTest, SavedDescriptionsAndFormatsComeBack) {
  RegisterThree();
  host.initUDApp();
  ASSERT_EQ(host.setKeyDesc(10, "Rated current"), 1);
  RealFormat wider;
  wider.setFormat(12, 4, LeftJustify);
  ASSERT_EQ(host.setKeyFormat(10, wider), 1);
  ASSERT_EQ(host.saveKey(10), 1);
  EXPECT_EQ(host.saveKey(99), 0);
  const std::string stored = platform::os::ReadIniString((folder / "host.ini").string(), "UDManager", "AMP", "");
  EXPECT_EQ(stored, "|" + std::string(64 - 13, ' ') + "Rated current|  12-   4-L,Current,A");

  ASSERT_EQ(host.freeUDApp(), 1);
  EXPECT_EQ(host.contains(10), 0);
  Register(host, 10, "AMP|REAL|Ampacity|   8-   2-R,Header again,kA");
  Register(host, 30, kCable);
  EXPECT_EQ(host.initUDApp(), 1u);
  EXPECT_EQ(host.getKeyDesc(10), "Rated current");
  RealFormat restored;
  host.getKeyFormat(10, restored);
  EXPECT_TRUE(restored == wider);
  EXPECT_EQ(host.getHeaderStr(10), "Header again");
  EXPECT_EQ(host.getUnitsStr(10), "kA");
}

TEST_F(KeywordCatalogueTest, ARefusedOrLongSavedValue) {
  const std::string profile = (folder / "host.ini").string();
  platform::os::WriteIniString(profile, "UDManager", "AMP", "|Saved|   8-R");  // a number format's text
  platform::os::WriteIniString(profile, "UDManager", "CAB", "|" + std::string(70, 'd') + "|   6-R");
  RegisterThree();
  EXPECT_EQ(host.initUDApp(), 1u);
  EXPECT_EQ(host.getKeyDesc(10), "Ampacity");
  RealFormat format;
  host.getKeyFormat(10, format);
  EXPECT_EQ(format.getWidth(), 8);
  EXPECT_EQ(host.getKeyDesc(30), std::string(64, 'd'));
}

TEST_F(KeywordCatalogueTest, FormatsKeepTheirKind) {
  RegisterThree();
  host.initUDApp();
  NumberFormat number;
  number.setFormat(5, LeftJustify);
  EXPECT_EQ(host.setKeyFormat(10, number), 0);
  RealFormatedValue sameKindOtherClass;
  EXPECT_EQ(host.setKeyFormat(10, sameKindOtherClass), 0);
  EXPECT_EQ(host.setKeyFormat(20, number), 1);
  EXPECT_EQ(host.getKeyData(20).getFormat()->getJustify(), LeftJustify);
}

TEST_F(KeywordCatalogueTest, UnitsAskedFromTheHost) {
  RegisterThree();
  host.initUDApp();
  EXPECT_EQ(host.getUnitsStr(20), "units of 20");
  EXPECT_EQ(host.getUnitsStr("NCIR"), "units of 20");
  EXPECT_EQ(host.getUnitsStr(30), "");

  struct PlainHost : UDManager {
    std::string getProfileFileName() const override { return "unused.ini"; }
    int getKeyValue(unsigned, FormatedValue*) override { return 0; }
  } plain;
  EXPECT_EQ(plain.getUnitsStr(20), "");
}

TEST_F(KeywordCatalogueTest, FormattedValuesOfTheHost) {
  RegisterThree();
  host.initUDApp();
  host.values[10] = 3.14159;
  host.values[30] = std::string("XLPE");
  EXPECT_EQ(host.getFormatedString(10, 0), "    3.14");
  EXPECT_EQ(host.getFormatedString(10, 1), "3.14");
  EXPECT_EQ(host.getFormatedString(30, 0), "XLPE      ");
  EXPECT_EQ(host.getFormatedString(20, 0), "");  // no value from the host
  EXPECT_EQ(host.getFormatedString(99, 0), "");

  RealFormatedValue value;
  value.setFormat(4, 0, LeftJustify);
  value = 2.5;
  EXPECT_EQ(host.getFormatedString(10, value, 0), "    2.50");  // takes the keyword's format
  NumberFormatedValue otherKind;
  EXPECT_EQ(host.getFormatedString(10, otherKind, 0), "");
}

TEST_F(KeywordCatalogueTest, KeywordsIterateByBucketThenInsertion) {
  const auto key = [](unsigned id) { return std::string("K").append(std::to_string(id)); };
  for (unsigned id : {65u, 1u, 64u, 0u}) Register(host, id, key(id).append("|NUM|d|   4-R"));
  host.initUDApp();
  std::vector<unsigned> order;
  for (auto keywords = UDManager::getKeywordIterator(); keywords.next();) {
    order.push_back(keywords.key());
    EXPECT_EQ(keywords.value().getKeyStr(), key(keywords.key()));
  }
  EXPECT_EQ(order, (std::vector<unsigned>{64, 0, 65, 1}));
  EXPECT_EQ(host.getMatching(), order);
}

TEST_F(KeywordCatalogueTest, SelectionAndItsCursor) {
  RegisterThree();
  EXPECT_EQ(host.setSelection(10u), 0);  // not initialised
  host.initUDApp();
  EXPECT_EQ(host.setSelection(20u), 1);
  EXPECT_EQ(host.getSelectionId(), 20u);

  EXPECT_EQ(host.setSelection(UDManager::IdList{10, 30}), 1);
  EXPECT_EQ(host.getSelectionId(), UDManager::kNoId);
  EXPECT_EQ(host.setNextSelection(), 1);
  EXPECT_EQ(host.getSelectionId(), 10u);
  EXPECT_EQ(host.setNextSelection(), 1);
  EXPECT_EQ(host.setNextSelection(), 0);
  EXPECT_EQ(host.getSelectionId(), 30u);
  EXPECT_EQ(host.setSelectionId(10), 1);
  EXPECT_EQ(host.getSelectionId(), 10u);
  EXPECT_EQ(host.addSelectionId(10), 0);
  EXPECT_EQ(host.addSelectionId(20), 1);
  EXPECT_EQ(host.getSelectionId(), 20u);

  EXPECT_EQ(host.setSelection(UDManager::IdList{10, 99}), 0);
  EXPECT_EQ(host.getSelection(), (UDManager::IdList{10, 30, 20}));
  EXPECT_EQ(host.getSelectionId(), UDManager::kNoId);
  EXPECT_EQ(host.setFirstSelection(), 1);
  EXPECT_EQ(host.getSelectionId(), 10u);
}

TEST_F(KeywordCatalogueTest, SelectedTokenGoesToTheClipboard) {
  RegisterThree();
  host.initUDApp();
  QApplication::clipboard()->setText("kept");
  EXPECT_EQ(host.setSelTokenToClip(), 0);
  EXPECT_EQ(QApplication::clipboard()->text(), "kept");
  host.setSelection(30u);
  EXPECT_EQ(host.setSelTokenToClip(), 1);
  EXPECT_EQ(QApplication::clipboard()->text(), "$CAB$");
}

TEST_F(KeywordCatalogueTest, MatchingCoversTheKeywordsOfNestedGroups) {
  RegisterThree();
  host.initUDApp();
  constexpr unsigned kOuter = 100, kInner = 200;
  ASSERT_EQ(host.addIdToGroup(20, kInner), 1);  // creates the group
  ASSERT_EQ(host.addIdToGroup(10, kInner), 1);
  ASSERT_EQ(host.addIdToGroup(10, kOuter), 1);
  ASSERT_EQ(host.addIdToGroup(kInner, kOuter), 1);
  EXPECT_EQ(host.getChildList(kOuter, 1), (UDManager::IdList{10, 20, kInner}));
  EXPECT_EQ(host.getChildList(kOuter, 0), (UDManager::IdList{10, 20}));
  EXPECT_EQ(host.contains(20, kOuter), 1);

  ASSERT_EQ(host.setMatching(UDManager::IdList{kOuter, 30, 10}), 1);
  EXPECT_EQ(host.getMatching(), (UDManager::IdList{10, 20, 30}));
  EXPECT_EQ(host.isMatching(20), 0);  // only through a group

  EXPECT_EQ(host.addIdToGroup(kOuter, kOuter), 0);
  EXPECT_EQ(host.addIdToGroup(kOuter, kInner), 0);  // into its own descendant
  EXPECT_EQ(host.addIdToGroup(99, kOuter), 0);
  EXPECT_EQ(host.createGroup(10), 0);  // a keyword's id

  EXPECT_EQ(host.setMatching(UDManager::IdList{10, 99}), 0);
  EXPECT_EQ(host.getMatching(), (UDManager::IdList{10, 20, 30}));  // reset to every keyword
  EXPECT_EQ(host.isMatching(kOuter), 0);

  ASSERT_EQ(host.deleteGroup(kInner), 1);
  EXPECT_EQ(host.getChildList(kOuter, 1), (UDManager::IdList{10}));
  EXPECT_EQ(host.deleteIdFromGroup(10, kOuter), 1);
  EXPECT_EQ(host.deleteIdFromGroup(10, kOuter), 0);
}

TEST_F(KeywordCatalogueTest, MatchingEdits) {
  RegisterThree();
  host.initUDApp();
  host.freeMatchingKey();
  EXPECT_EQ(host.getMatching(), UDManager::IdList{});
  EXPECT_EQ(host.addMatchingId(30), 1);
  EXPECT_EQ(host.addMatchingId(30), 0);
  EXPECT_EQ(host.addMatchingId(99), 0);
  EXPECT_EQ(host.removeMatchingId(30), 1);
  EXPECT_EQ(host.removeMatchingId(30), 0);
  host.resetMatching();
  EXPECT_EQ(host.getMatching().size(), 3u);
}

TEST_F(KeywordCatalogueTest, DestroyingAnyObjectEmptiesTheGroups) {
  RegisterThree();
  host.initUDApp();
  ASSERT_EQ(host.addIdToGroup(10, 100), 1);
  { KeywordHost other((folder / "other.ini").string()); }  // also frees the catalogue
  EXPECT_EQ(UDManager::oGroups->contains(100), false);
}

TEST(FormatTypeNames, ComeFromTheModuleOwningTheWindow) {
  ResourceModule module{{1201, "Real number"}};
  QWidget dialog;
  QWidget control(&dialog);
  SetWindowModule(&dialog, &module);
  EXPECT_EQ(RealFormat().getTypeName(&control), "Real number");
  EXPECT_EQ(NumberFormat().getTypeName(&control), "");  // missing there
  EXPECT_EQ(NoFormatType().getTypeName(&control), "");
  module.SetString(1202, std::string(120, 't'));
  EXPECT_EQ(StringFormat().getTypeName(&dialog), std::string(98, 't'));
}

}  // namespace
}  // namespace vessomir::testing
