// The forms catalogue, the form file and the menu screen files: loading the catalogue and the offsets,
// reading blocks record by record, the B: and A: fallbacks, the definition cache, selecting a form with
// the swap of the shared work record, binding fields, and damaged or oversized files.
#include <gtest/gtest.h>

#include <cstring>

#include "core/bytes.h"
#include "core/text.h"
#include "forms/main_record.h"
#include "startup/program.h"
#include "support/form_fixtures.h"

namespace nj93 {
namespace {

using namespace test::block;
using forms::BlockItem;

// Copies the text up to its terminating zero, so comparisons look at the characters and not at
// pointers, and the result stays usable after another form has replaced the tables.
std::string textOf(const forms::ScreenText& t) {
  return reinterpret_cast<const char*>(t.text);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own machine. The
// references s and fs point into m, which is why m has to be declared before them.
class FormStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m.dos.changeDirectory("C:\\DU93")); }
  // Installs the catalogue and the form file and loads the catalogue.
  void install(const std::map<int, std::vector<BlockItem>>& blocks, uint32_t cacheParagraphs = 3000) {
    // Both files must be in place before loadCatalogue, which takes the slots from the first and
    // the offsets from the second. A failed ASSERT in here leaves this helper but not the calling
    // test. The default of 3,000 paragraphs of 16 bytes gives the cache 48,000 bytes.
    m.writeProgramFile("NJFORMS.S93", test::catalogueText());
    m.writeProgramFile("DU93.S93", test::formFile(blocks));
    ASSERT_TRUE(s.forms.loadCatalogue());
    test::reserveFormMemory(m, cacheParagraphs);
  }
  // A second drive letter on a folder of its own.
  test::TempDir& mapDrive(char letter) {
    // The folders are held by pointer, so the returned reference stays valid when a second drive
    // makes the vector grow. They live as long as the fixture, because the mapped drive needs its
    // folder during the whole test.
    extra.push_back(std::make_unique<test::TempDir>());
    m.dos.mapDrive(letter, extra.back()->path());
    return *extra.back();
  }

  test::TestMachine m;
  Session& s = m.s();
  forms::FormStore& fs = s.forms;
  std::vector<std::unique_ptr<test::TempDir>> extra;
};

// --- The catalogue -------------------------------------------------------------------------------------

TEST_F(FormStoreTest, CatalogueLinesFillTheirSlotsFieldByField) {
  // A line's position decides its slot, so the first line fills slot 0. The number fields cover a
  // leading blank, a plus sign, a negative value and one too large for a byte, and the last line
  // has five empty fields.
  m.writeProgramFile("NJFORMS.S93",
                     "MENU,Menus,N,0,Menus,\r\n"
                     "NJ1040,Form NJ-1040,Yes, 1,NJ-1040 resident return,\n"
                     "NJ1040NR,Form NJ-1040NR,N,+1,NJ-1040NR,trailing text is ignored\n"
                     "SCHA,Schedule A,Y,-1,Schedule A,\n"
                     "SCHB,Schedule B,Y,300,Schedule B,\n"
                     ",,,,,\n");
  m.writeProgramFile("DU93.S93", test::formFile({}));
  ASSERT_TRUE(fs.loadCatalogue());
  const auto& c = fs.catalogue;
  EXPECT_STREQ(c[0].layoutName, "MENU");
  EXPECT_STREQ(c[1].layoutName, "NJ1040");
  EXPECT_STREQ(c[1].title, "Form NJ-1040");
  // The flag is the first letter of the field, so "Yes" gives 'Y'.
  EXPECT_EQ(c[1].printFlag, 'Y');
  EXPECT_EQ(c[1].maxCopies, 1);
  EXPECT_STREQ(c[1].listText, "NJ-1040 resident return");
  EXPECT_STREQ(c[0].listText, "Menus");  // the CR before the LF is dropped
  EXPECT_EQ(c[2].printFlag, 'N');
  EXPECT_EQ(c[2].maxCopies, 1);
  EXPECT_EQ(c[3].maxCopies, 255);  // only the low eight bits are kept
  // 300 is 256 + 44, so 44 is stored, just as -1 leaves 255 above.
  EXPECT_EQ(c[4].maxCopies, 300 & 0xFF);
  EXPECT_STREQ(c[5].title, "");
  EXPECT_EQ(c[5].maxCopies, 0);
  // Slots without a line keep empty values.
  for (int n = 6; n <= 13; ++n) {
    EXPECT_STREQ(c[n].title, "") << n;
    EXPECT_EQ(c[n].maxCopies, 0) << n;
  }
  // Loading the catalogue puts no form into the return; the count becomes 1 when a form is loaded.
  for (int n = 0; n <= 13; ++n) EXPECT_EQ(c[n].copiesInReturn, 0);
}

TEST_F(FormStoreTest, ACatalogueLineWithoutALineFeedIsLost) {
  // The third line is complete up to its last comma and lacks just the line feed. It is dropped
  // without an error: the load succeeds and slot 2 looks like a slot that had no line.
  m.writeProgramFile("NJFORMS.S93", "A,Alpha,Y,1,a,\nB,Beta,Y,2,b,\nC,Gamma,Y,3,c,");
  m.writeProgramFile("DU93.S93", test::formFile({}));
  ASSERT_TRUE(fs.loadCatalogue());
  EXPECT_STREQ(fs.catalogue[1].title, "Beta");
  EXPECT_STREQ(fs.catalogue[2].title, "");
  EXPECT_EQ(fs.catalogue[2].maxCopies, 0);
}

TEST_F(FormStoreTest, TheFormFileOffsetsAndTheDataSizesComeWithTheCatalogue) {
  install({{1, {startScreen(1), text(3, 3, "one")}}, {13, {startScreen(1)}}});
  // The same blocks are encoded a second time, so the expected offsets are read from the file's
  // own table and need no literal values here.
  std::string file = test::formFile({{1, {startScreen(1), text(3, 3, "one")}}, {13, {startScreen(1)}}});
  // The file starts with 13 four-byte offsets. Form n has its entry at 4 * (n - 1): form 1 at byte
  // 0, form 3 at byte 8, form 13 at byte 48.
  for (int n = 1; n <= 13; ++n)
    EXPECT_EQ(fs.catalogue[n].formFileOffset,
              uint32_t(getI32(reinterpret_cast<const uint8_t*>(file.data()) + 4 * (n - 1))));
  // The table has no entry for slot 0, whose screens come from separate files.
  EXPECT_EQ(fs.catalogue[0].formFileOffset, 0u);
  // Indexed by form number; the leading 0 is a filler for slot 0, which the loop skips.
  const int sizes[] = {0, 1160, 1160, 120, 396, 40, 572, 440, 614, 44, 14, 1662, 2556};
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(fs.catalogue[n].dataSize, sizes[n]) << n;
}

TEST_F(FormStoreTest, TheCatalogueFallsBackToDriveBAndFailsWhenNeitherHasIt) {
  test::TempDir& b = mapDrive('B');
  // The pair {3, 4} gives form 3 a maximum of 4 copies, a value that tells this catalogue from the
  // one written to the program directory below.
  b.write("NJFORMS.S93", test::catalogueText({{3, 4}}));
  b.write("DU93.S93", test::formFile({}));
  ASSERT_TRUE(fs.loadCatalogue());
  EXPECT_EQ(fs.catalogue[3].maxCopies, 4);
  // The program directory's files come first.
  m.writeProgramFile("NJFORMS.S93", test::catalogueText({{3, 2}}));
  // Each of the two files is looked for separately: the catalogue now comes from the program
  // directory, while DU93.S93 still exists on B: alone.
  ASSERT_TRUE(fs.loadCatalogue());
  EXPECT_EQ(fs.catalogue[3].maxCopies, 2);
  // Both catalogues are still there, so this failure comes from the form file alone.
  m.dos.remove("B:\\DU93.S93");
  EXPECT_FALSE(fs.loadCatalogue());
}

TEST_F(FormStoreTest, DamagedCataloguesAndFormFilesAreRefused) {
  struct Case {
    std::string catalogue;
    std::string formFile;
  };
  std::string good = test::catalogueText();
  // Each case damages one of the two files and leaves the other good. The offset table needs 13 *
  // 4 = 52 bytes, so a cut at 51 makes the last offset incomplete. The three long catalogues
  // overfill one kind of text each: titles, layout names with 14 * 40 = 560 characters, and list
  // texts with 14 * 180 = 2,520.
  const Case cases[] = {
      {"A,Alpha,Y,1,a\n", test::formFile({})},  // the last field must end with a comma
      {"A,Alpha\n", test::formFile({})},
      {good, test::formFile({}).substr(0, 51)},  // fewer than 13 offsets
      {good, ""},
      // Texts beyond the catalogue's pools: 14 titles of 80 characters need more than 1,000 bytes.
      {[] {
         std::string t;
         for (int n = 0; n < 14; ++n) t += "L," + std::string(80, 'T') + ",Y,1,x,\n";
         return t;
       }(),
       test::formFile({})},
      {[] {
         std::string t;
         for (int n = 0; n < 14; ++n) t += std::string(40, 'L') + ",T,Y,1,x,\n";
         return t;
       }(),
       test::formFile({})},
      {[] {
         std::string t;
         for (int n = 0; n < 14; ++n) t += "L,T,Y,1," + std::string(180, 'x') + ",\n";
         return t;
       }(),
       test::formFile({})},
  };
  // The cases share one machine, so both files are written anew each time and nothing of the
  // previous case is read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.catalogue.substr(0, 20));
    m.writeProgramFile("NJFORMS.S93", c.catalogue);
    m.writeProgramFile("DU93.S93", c.formFile);
    EXPECT_FALSE(fs.loadCatalogue());
  }
}

TEST_F(FormStoreTest, AMissingFormFileStopsTheStartUpWithMessage0) {
  m.writeProgramFile("NJFORMS.S93", test::catalogueText());
  try {
    // The start-up has to end by throwing ProgramExit. If it returns normally, FAIL reports that
    // and leaves the test before the message is checked.
    m.startUp();
    FAIL() << "start-up went on without DU93.S93";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 8);
  }
  // The session outlives the exception, so the message shown before the exit can still be read.
  EXPECT_EQ(s.messages.lastMessage, Message::programDiskNotInstalled);
}

// --- Reading blocks ------------------------------------------------------------------------------------

TEST_F(FormStoreTest, RecordsBecomeTextsAndFieldsOfTheirScreens) {
  BlockItem supportNone = field(7, 10, 'N', 5);  // 0xFF right after the width
  BlockItem supportZero = field(8, 10, 'N', 5);
  supportZero.hasSupportByte = true;  // supporting form 0, then an immediate 0xFF: no edit code
  // Three screens in one block: the first has three texts and three fields, the second one text
  // and two fields, and the third is empty. The counts and ranges below follow from this order.
  install(
      {{3,
        {startScreen(1), text(2, 5, "Title", 1), item(5, 10, "Menu item", 2), text(5, 40, "style 5", 5),
         field(6, 10, 'A', 11, "SSN", 7), supportNone, supportZero, startScreen(2), text(3, 3, "Page 2", 3),
         field(4, 10, '$', 10, "", 0, false, true), field(5, 10, 'X', 6, "", 0, true), startScreen(3)}}});
  ASSERT_TRUE(fs.loadForm(3));
  EXPECT_EQ(fs.current(), 3);
  EXPECT_EQ(fs.loadedForm(), 3);
  const forms::FormDefinition& d = fs.catalogue[3];
  EXPECT_EQ(d.fieldCount, 5);
  EXPECT_EQ(d.textCount, 4);
  EXPECT_EQ(d.lastScreen, 3);
  // A screen's items are a half-open range of indexes into tables shared by the whole form. Screen
  // 1 has fields 0 to 2, screen 2 has 3 and 4, and the empty screen 3 gives (5, 5), so a loop over
  // it does nothing.
  EXPECT_EQ(fs.screenFields(1), std::make_pair(0, 3));
  EXPECT_EQ(fs.screenFields(2), std::make_pair(3, 5));
  EXPECT_EQ(fs.screenFields(3), std::make_pair(5, 5));
  EXPECT_EQ(fs.screenTexts(1), std::make_pair(0, 3));
  EXPECT_EQ(fs.screenTexts(2), std::make_pair(3, 4));
  // Texts: row, menu bit 0x20 and style x 64 for styles 1 to 3.
  EXPECT_EQ(fs.text(0).rowAndStyle, 2 + 0x40);
  EXPECT_EQ(textOf(fs.text(0)), "Title");
  // 0xA5 is 2 * 0x40 for the style, plus 0x20 for the menu bit, plus row 5.
  EXPECT_EQ(fs.text(1).rowAndStyle, 0xA5);  // an 'M' text of style 2 on row 5
  EXPECT_TRUE(fs.text(1).isMenuItem());
  EXPECT_EQ(fs.text(1).column, 10);
  EXPECT_EQ(fs.text(2).rowAndStyle, 5);  // style 5 is dropped
  EXPECT_EQ(fs.text(3).rowAndStyle, 3 + 0xC0);
  // Fields.
  const forms::FieldDefinition& ssn = fs.field(0);
  EXPECT_EQ(ssn.row, 6);
  EXPECT_EQ(ssn.column, 10);
  EXPECT_EQ(ssn.kind, forms::kTypeA);
  EXPECT_EQ(ssn.width, 11);
  EXPECT_EQ(ssn.supportForm, 7);
  // An ASSERT, because the string comparison that follows needs a code to read.
  ASSERT_NE(ssn.editCode, nullptr);
  EXPECT_STREQ(ssn.editCode, "SSN");
  EXPECT_EQ(fs.field(1).supportForm, 0);
  EXPECT_EQ(fs.field(1).editCode, nullptr);
  EXPECT_EQ(fs.field(1).row, 7);  // the byte after 0xFF started the next record
  EXPECT_EQ(fs.field(2).supportForm, 0);
  EXPECT_EQ(fs.field(2).editCode, nullptr);
  EXPECT_EQ(fs.field(2).row, 8);
  // The kind byte holds the type together with flag bits, so code that wants the type has to mask
  // the flags out.
  EXPECT_EQ(fs.field(3).kind, forms::kTypeMoney | forms::kKindHighlight);
  EXPECT_EQ(fs.field(4).kind, forms::kTypeX | forms::kKindDisplayOnly);
  EXPECT_EQ(fs.field(4).width, 6);
}

TEST_F(FormStoreTest, TypeNibblesTwelveToFifteenLoadAsTextFieldsAndOtherStylesAreDropped) {
  std::vector<BlockItem> items{startScreen(1)};
  for (int nibble : {12, 13, 14, 15, 9, 0}) {
    BlockItem f = field(3 + nibble, 10, 'A', 4);
    // The low nibble is the type and the upper bits are the style. Setting the byte directly gives
    // types for which the helper has no letter.
    f.typeByte = static_cast<uint8_t>(nibble | 0x20);  // style 2: not a highlight
    items.push_back(f);
  }
  install({{3, items}});
  ASSERT_TRUE(fs.loadForm(3));
  // Types 12 to 15 become type 0, the text type, while 9 and 0 are kept. The style bits 0x20 are
  // gone from all six results.
  const uint8_t kinds[] = {0, 0, 0, 0, 9, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(fs.field(i).kind, kinds[i]) << i;
    EXPECT_EQ(fs.field(i).letter(), i == 4 ? 'X' : 'A');
  }
}

TEST_F(FormStoreTest, ABlockEndsAtTheEndOfTheFileWithoutItsMarker) {
  // Form 3's block is moved to the end of the file, without its '~'.
  std::string file = test::formFile({{5, {startScreen(1), field(3, 3, 'N', 4)}}});
  // Entry 2 of the table belongs to form 3. The present file size is exactly where the block
  // appended below will start.
  putI32(reinterpret_cast<uint8_t*>(file.data()) + 4 * 2, int64_t(file.size()));
  // The false leaves out the closing '~', so the end of the file has to end the block.
  auto last = forms::encodeBlock({startScreen(1), text(4, 4, "last"), field(5, 5, 'A', 3)}, false);
  file.append(last.begin(), last.end());
  m.writeProgramFile("NJFORMS.S93", test::catalogueText());
  m.writeProgramFile("DU93.S93", file);
  ASSERT_TRUE(fs.loadCatalogue());
  test::reserveFormMemory(m);
  ASSERT_TRUE(fs.loadForm(3));
  EXPECT_EQ(fs.catalogue[3].textCount, 1);
  EXPECT_EQ(fs.catalogue[3].fieldCount, 1);
  EXPECT_EQ(textOf(fs.text(0)), "last");
  EXPECT_EQ(fs.field(0).width, 3);
  // Form 5's block stops at its own '~', before form 6's.
  ASSERT_TRUE(fs.loadForm(5));
  EXPECT_EQ(fs.catalogue[5].fieldCount, 1);
}

TEST_F(FormStoreTest, PackedBindingKeepsTextsTightAndAlignsNumbers) {
  install({{3,
            {startScreen(1), field(3, 3, 'A', 3), field(4, 3, 'I', 3), field(5, 3, 'N', 5),
             field(6, 3, 'Y', 1), field(7, 3, 'A', 2), field(8, 3, '$', 10)}},
           {12, test::packedFields("B I % B Z @ X")}});
  ASSERT_TRUE(fs.loadForm(3));
  uint8_t* work = fs.workRecord();
  // A text takes its width plus a terminating zero, and numbers start at even offsets. The 'A' of
  // width 3 fills 0 to 3, 'I' takes 4 and 5, 'N' 6 to 9, 'Y' 10, the 'A' of width 2 takes 11 to
  // 13, and '$' starts at 14.
  const int offsets[] = {0, 4, 6, 10, 11, 14};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fs.field(i).value - work, offsets[i]) << i;
  ASSERT_TRUE(fs.loadForm(12));
  // The one-byte 'B' at 0 is followed by a gap so that 'I' starts at 2. The same happens after the
  // 'B' at 8, which moves 'Z' from 9 to 10.
  const int offsets12[] = {0, 2, 4, 8, 10, 14, 18};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(fs.field(i).value - work, offsets12[i]) << i;
}

TEST_F(FormStoreTest, MainFormFieldsAreBoundToTheMembersOfTheMainRecord) {
  install({{1, test::mainFormBlock(1)}, {2, test::mainFormBlock(2)}});
  ASSERT_TRUE(fs.loadForm(1));
  EXPECT_EQ(fs.catalogue[1].copiesInReturn, 1);
  // Main forms are not packed in field order: a table gives the field indexes that belong to each
  // member, and a negative index means no field. Several fields may share one member.
  for (const forms::MainMemberInfo& mm : forms::mainMembers()) {
    for (int16_t i : mm.form1Field) {
      if (i >= 0) {
        EXPECT_EQ(fs.field(i).value - fs.mainRecord(), mm.offset) << mm.name;
      }
    }
  }
  EXPECT_EQ(fs.data(), fs.mainRecord());
  EXPECT_EQ(fs.dataSize(), 1160);
  ASSERT_TRUE(fs.loadForm(2));
  // Form 2 is bound into the same main record as form 1, through field numbers of its own.
  EXPECT_EQ(fs.field(22).value - fs.mainRecord(), forms::mf::filingStatus.offset);
  // A main-form block whose field does not fit its member is refused.
  auto wrong = test::mainFormBlock(1);
  int fields = 0;
  for (BlockItem& item : wrong) {
    // The && tests the kind first, so fields++ counts fields and not texts; the value 1 picks the
    // second field.
    if (item.kind == BlockItem::Kind::Field && fields++ == 1) item.widthByte = 30;  // lastName has 20
  }
  m.writeProgramFile("DU93.S93", test::formFile({{1, wrong}, {2, test::mainFormBlock(2)}}));
  ASSERT_TRUE(fs.loadCatalogue());
  // Form 1 was loaded successfully earlier in this test. That result must not answer the next
  // call, since the refusal has to come from the changed file.
  fs.forgetLoaded();
  EXPECT_FALSE(fs.loadForm(1));
  EXPECT_EQ(fs.loadedForm(), 0);
}

// --- Damaged and oversized blocks ----------------------------------------------------------------------

TEST_F(FormStoreTest, BlocksBeyondTheTablesAreRefusedWithoutStoringPastThem) {
  // Each text takes its length plus a terminating zero, so 70 texts of 99 characters fill exactly
  // 7,000 bytes and 71 need 7,100.
  auto texts = [](int count, size_t length) {
    std::vector<BlockItem> items{startScreen(1)};
    for (int k = 0; k < count; ++k) items.push_back(text(3, 3, std::string(length, 't')));
    return items;
  };
  auto fields = [](int count, char letter, int width) {
    std::vector<BlockItem> items{startScreen(1)};
    for (int k = 0; k < count; ++k) items.push_back(field(3, 3, letter, width));
    return items;
  };
  // Codes are stored with their zero as well: 32 * 171 = 5,472 bytes just fit, and 32 * 172 =
  // 5,504 do not. One-byte fields keep the data within form 3's 120 bytes, so the code limit is
  // the one reached.
  auto codes = [](int count, size_t length) {
    std::vector<BlockItem> items{startScreen(1)};
    for (int k = 0; k < count; ++k) items.push_back(field(3, 3, 'B', 1, std::string(length, 'c')));
    return items;
  };
  struct Case {
    const char* what;
    int form;
    std::vector<BlockItem> items;
    bool loads;
  };
  // Most limits are tried at the last value that loads and at the next one that does not. In form
  // 10 a '$' takes 4 bytes: three need 12 of the 14, four would need 16. In form 3 two texts of
  // width 60 need 2 * 61 = 122 bytes of 120.
  const Case cases[] = {
      {"255 texts", 3, texts(255, 1), true},
      {"256 texts", 3, texts(256, 1), false},
      {"text pool of 7,000 bytes", 3, texts(70, 99), true},
      {"text pool over 7,000 bytes", 3, texts(71, 99), false},
      {"form 5 with its 7 fields", 5, fields(7, 'B', 1), true},
      {"form 5 with 8 fields", 5, fields(8, 'B', 1), false},
      {"form 12 with 36 fields", 12, fields(36, 'N', 3), true},
      {"form 12 with 37 fields", 12, fields(37, 'N', 3), false},
      {"form 10's 14 bytes", 10, fields(3, '$', 6), true},
      {"form 10 bound past its record", 10, fields(4, '$', 6), false},
      {"form 3 texts past its record", 3, fields(2, 'A', 60), false},
      {"edit codes of 5,472 bytes", 3, codes(32, 170), true},
      {"edit codes over 5,472 bytes", 3, codes(32, 171), false},
      {"screen 30", 3, {startScreen(30), field(3, 3, 'N', 3)}, true},
      {"screen 31", 3, {startScreen(31), field(3, 3, 'N', 3)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new machine for each case, so no table, cache entry or loaded form of an earlier case can
    // affect the result.
    test::TestMachine fresh;
    ASSERT_TRUE(fresh.dos.changeDirectory("C:\\DU93"));
    fresh.writeProgramFile("NJFORMS.S93", test::catalogueText());
    fresh.writeProgramFile("DU93.S93", test::formFile({{c.form, c.items}}));
    ASSERT_TRUE(fresh.s().forms.loadCatalogue());
    test::reserveFormMemory(fresh);
    EXPECT_EQ(fresh.s().forms.loadForm(c.form), c.loads);
    // A refused form must not count as loaded, because its tables may be filled in part.
    EXPECT_EQ(fresh.s().forms.loadedForm(), c.loads ? c.form : 0);
  }
  // A record cut off by the end of the file.
  std::string file = test::formFile({});
  putI32(reinterpret_cast<uint8_t*>(file.data()) + 4 * 2, int64_t(file.size()));
  auto cut = forms::encodeBlock({startScreen(1), text(3, 3, "cut")}, false);
  file.append(cut.begin(), cut.end() - 2);  // inside the text, before its 0xFF
  m.writeProgramFile("NJFORMS.S93", test::catalogueText());
  m.writeProgramFile("DU93.S93", file);
  ASSERT_TRUE(fs.loadCatalogue());
  test::reserveFormMemory(m);
  EXPECT_FALSE(fs.loadForm(3));
  EXPECT_EQ(fs.loadedForm(), 0);
}

TEST_F(FormStoreTest, MenuScreenFilesHaveTheirOwnLargerTables) {
  std::vector<BlockItem> items{startScreen(1)};
  // With its zero each text takes 100 bytes, so 88 of them fill the 8,800 bytes completely.
  for (int k = 0; k < 88; ++k) items.push_back(text(3, 3, std::string(99, 'm')));  // 8,800 bytes
  for (int k = 0; k < 255; ++k) items.push_back(field(4, 4, 'A', 1));
  EXPECT_TRUE(test::loadScreenFile(m, items));
  EXPECT_EQ(fs.catalogue[0].fieldCount, 255);
  EXPECT_EQ(fs.catalogue[0].copiesInReturn, 1);
  items.push_back(field(4, 4, 'A', 1));
  EXPECT_FALSE(test::loadScreenFile(m, items));
  // The failed load also takes back the mark that the successful load had set.
  EXPECT_EQ(fs.catalogue[0].copiesInReturn, 0);
  // Back to the 255 fields that fit, so the extra text alone causes the next failure; it needs 2
  // bytes more than the pool has.
  items.pop_back();
  items.push_back(text(3, 3, "x"));
  EXPECT_FALSE(test::loadScreenFile(m, items));
  // Edit codes of slot 0: 100 bytes.
  std::vector<BlockItem> coded{startScreen(1)};
  // Nine characters and a zero make 10 bytes, so ten codes use up all 100.
  for (int k = 0; k < 10; ++k) coded.push_back(field(4, 4, 'A', 1, "123456789"));
  EXPECT_TRUE(test::loadScreenFile(m, coded));
  coded.push_back(field(4, 4, 'A', 1, "X"));
  EXPECT_FALSE(test::loadScreenFile(m, coded));
}

TEST_F(FormStoreTest, AFormWhoseOffsetLiesBeyondTheFormFileDoesNotLoad) {
  std::string file = test::formFile({{3, {startScreen(1), field(3, 3, 'N', 4)}}});
  putI32(reinterpret_cast<uint8_t*>(file.data()) + 4 * 4, int64_t(file.size() + 100));  // form 5
  m.writeProgramFile("NJFORMS.S93", test::catalogueText());
  m.writeProgramFile("DU93.S93", file);
  ASSERT_TRUE(fs.loadCatalogue());
  test::reserveFormMemory(m);
  EXPECT_FALSE(fs.loadForm(5));
  EXPECT_EQ(fs.loadedForm(), 0);
  // One bad offset spoils its own form alone, and a failed load does not prevent the next one.
  EXPECT_TRUE(fs.loadForm(3));
}

// --- Where forms are read from, and the definition cache ------------------------------------------------

TEST_F(FormStoreTest, TheMenuScreenFileComesFromDriveBWhenTheProgramDirectoryHasNone) {
  test::TempDir& b = mapDrive('B');
  b.write("NJSCRN2.S93", bytes({startScreen(1), text(2, 2, "from B")}));
  // Slot 0 has no fixed file: this name tells loadForm(0) which menu screen file to read.
  fs.currentScreenFile = "NJSCRN2.S93";
  ASSERT_TRUE(fs.loadForm(0));
  EXPECT_TRUE(fs.programDiskInB);
  EXPECT_EQ(textOf(fs.text(0)), "from B");
  // Loaded once: later calls do not read again, even when the file is gone.
  m.dos.remove("B:\\NJSCRN2.S93");
  EXPECT_TRUE(fs.loadForm(0));
  // Without this call the screen already in memory would satisfy the load, as it did just above,
  // and the missing file would go unnoticed.
  fs.forceScreenReload();
  EXPECT_FALSE(fs.loadForm(0));
  EXPECT_EQ(fs.catalogue[0].copiesInReturn, 0);
  // The program directory's file is read first.
  m.writeProgramFile("NJSCRN2.S93", bytes({startScreen(1), text(2, 2, "from C")}));
  b.write("NJSCRN2.S93", bytes({startScreen(1), text(2, 2, "from B")}));
  // The earlier load from B: does not change the search order; the program directory is tried
  // first again.
  ASSERT_TRUE(fs.loadForm(0));
  EXPECT_EQ(textOf(fs.text(0)), "from C");
}

TEST_F(FormStoreTest, FormsComeFromDriveAWhenTheProgramDirectoryHasNoneAndThenFromDriveB) {
  test::TempDir& a = mapDrive('A');
  test::TempDir& b = mapDrive('B');
  // The texts in the three files differ in their drive letter but not in length, so the blocks lie
  // at the same offsets in each file and the text shows which drive was read.
  install({{3, {startScreen(1), text(2, 2, "C:3")}}, {5, {startScreen(1), text(2, 2, "C:5")}}});
  a.write("DU93.S93", test::formFile({{3, {startScreen(1), text(2, 2, "A:3")}},
                                      {5, {startScreen(1), text(2, 2, "A:5")}}}));
  b.write("DU93.S93", test::formFile({{3, {startScreen(1), text(2, 2, "B:3")}},
                                      {5, {startScreen(1), text(2, 2, "B:5")}}}));
  m.dos.remove("C:\\DU93\\DU93.S93");
  ASSERT_TRUE(fs.loadForm(3));
  EXPECT_EQ(textOf(fs.text(0)), "A:3");
  // Falling back to A: sets this flag, and the flag sends the next read to B:, although A: still
  // has the file.
  EXPECT_TRUE(fs.programDiskInB);
  ASSERT_TRUE(fs.loadForm(5));
  EXPECT_EQ(textOf(fs.text(0)), "B:5");
  // Nowhere to read from: the load fails and no form counts as loaded.
  m.dos.remove("B:\\DU93.S93");
  // Form 4 has not been loaded before, so neither the current tables nor the cache can supply it.
  EXPECT_FALSE(fs.loadForm(4));
  EXPECT_EQ(fs.loadedForm(), 0);
}

TEST_F(FormStoreTest, ReselectingTheLoadedFormNeitherReadsTheDiskNorChangesItsTables) {
  install({{3, {startScreen(1), text(2, 2, "three"), field(3, 3, 'N', 4, "mm")}}});
  ASSERT_TRUE(fs.loadForm(3));
  // A copy and not a reference, so the old pointers are still there to compare after the second
  // call.
  const forms::FieldDefinition before = fs.field(0);
  m.dos.remove("C:\\DU93\\DU93.S93");
  ASSERT_TRUE(fs.loadForm(3));
  EXPECT_EQ(textOf(fs.text(0)), "three");
  EXPECT_EQ(fs.field(0).value, before.value);
  EXPECT_EQ(fs.field(0).editCode, before.editCode);
}

TEST_F(FormStoreTest, AFormLeftForAnotherIsCachedAndComesBackWithoutTheDisk) {
  install({{3,
            {startScreen(1), text(2, 2, "three"), item(4, 4, "pick", 2), field(5, 5, 'N', 4, "mm", 9),
             startScreen(2), field(6, 6, 'A', 8, "MDY")}},
           {5, {startScreen(1), text(2, 2, "five"), field(3, 3, 'B', 1, "X")}}});
  ASSERT_TRUE(fs.loadForm(3));
  const char* mm = fs.field(0).editCode;
  uint8_t* value1 = fs.field(1).value;
  ASSERT_TRUE(fs.loadForm(5));
  EXPECT_EQ(textOf(fs.text(0)), "five");
  // Leaving form 3 for form 5 stores its definition in the cache; a paragraph of 0 would mean that
  // it is not there.
  EXPECT_NE(fs.catalogue[3].cachedParagraph, 0u);
  m.dos.remove("C:\\DU93\\DU93.S93");
  ASSERT_TRUE(fs.loadForm(3));
  EXPECT_EQ(fs.loadedForm(), 3);
  EXPECT_EQ(fs.catalogue[3].textCount, 2);
  EXPECT_EQ(fs.catalogue[3].fieldCount, 2);
  EXPECT_EQ(textOf(fs.text(0)), "three");
  EXPECT_EQ(textOf(fs.text(1)), "pick");
  EXPECT_EQ(fs.text(1).rowAndStyle, 0xA4);
  EXPECT_EQ(fs.field(0).row, 5);
  EXPECT_EQ(fs.field(0).supportForm, 9);
  // The same address, not just the same characters: the code stayed in form 3's part of the store
  // while form 5 was loaded.
  EXPECT_EQ(fs.field(0).editCode, mm);
  EXPECT_STREQ(fs.field(1).editCode, "MDY");
  EXPECT_EQ(fs.field(1).value, value1);
  EXPECT_EQ(fs.screenFields(2), std::make_pair(1, 2));
  // Form 5 was cached in its turn when form 3 came back, so this works without the file too.
  ASSERT_TRUE(fs.loadForm(5));  // and back again
  EXPECT_STREQ(fs.field(0).editCode, "X");
}

TEST_F(FormStoreTest, WithoutRoomInTheCacheAFormIsReadAgainFromTheDisk) {
  install({{3, {startScreen(1), text(2, 2, std::string(40, 'x')), field(3, 3, 'N', 4, "mm")}},
           {5, {startScreen(1), text(2, 2, "five")}}},
          1);  // a heap of one paragraph
  // One paragraph is 16 bytes, too few for the 40-character text alone. Failing to cache a form is
  // no error, and the change to form 5 still succeeds.
  ASSERT_TRUE(fs.loadForm(3));
  const char* code = fs.field(0).editCode;
  ASSERT_TRUE(fs.loadForm(5));
  EXPECT_EQ(fs.catalogue[3].cachedParagraph, 0u);
  // A new form file: the form is read from it, and its edit codes go to the place they had.
  m.writeProgramFile("DU93.S93",
                     test::formFile({{3, {startScreen(1), text(2, 2, "again"), field(3, 3, 'N', 4, "dd")}},
                                     {5, {startScreen(1), text(2, 2, "five")}}}));
  ASSERT_TRUE(fs.loadForm(3));
  EXPECT_EQ(textOf(fs.text(0)), "again");
  EXPECT_EQ(fs.field(0).editCode, code);
  EXPECT_STREQ(fs.field(0).editCode, "dd");
}

TEST_F(FormStoreTest, EachFormKeepsItsOwnPartOfTheEditCodeStore) {
  install({{3, {startScreen(1), field(3, 3, 'N', 4, "mm")}}, {5, {startScreen(1), field(3, 3, 'B', 1, "X")}}},
          0);
  ASSERT_TRUE(fs.loadForm(3));
  const char* three = fs.field(0).editCode;
  ASSERT_TRUE(fs.loadForm(5));
  const char* five = fs.field(0).editCode;
  EXPECT_NE(three, five);
  ASSERT_TRUE(fs.loadForm(3));  // read again: no cache
  EXPECT_EQ(fs.field(0).editCode, three);
  // The pointer was taken before form 5 was loaded. That it still reads "mm" shows that form 5's
  // codes did not overwrite form 3's.
  EXPECT_STREQ(three, "mm");
  EXPECT_STREQ(five, "X");
}

// --- Selecting forms and the shared work record ---------------------------------------------------------

TEST_F(FormStoreTest, SelectingASupportingFormParksTheOneInTheWorkRecordAndBringsItsOwnIn) {
  // No blocks are needed, because selectForm moves data without loading a definition.
  install({});
  uint8_t* area5 = fs.catalogue[5].dataArea;
  uint8_t* area7 = fs.catalogue[7].dataArea;
  ASSERT_NE(area5, nullptr);
  ASSERT_NE(area7, nullptr);
  std::memset(area7, 0x77, 440);
  fs.selectForm(5);
  EXPECT_EQ(fs.dataSize(), 40);
  EXPECT_EQ(fs.data(), fs.workRecord());
  // The whole record is filled, not just form 5's 40 bytes, so that copying too much in either
  // direction shows up in the checks below.
  std::memset(fs.workRecord(), 0x55, forms::kWorkRecordSize);
  // This byte lies just past form 5's area and belongs to the next form's data.
  uint8_t after5 = area5[40];
  // The order matters: form 5's data must be parked before form 7's 440 bytes overwrite it.
  fs.selectForm(7);
  EXPECT_EQ(fs.workRecordHolder(), 7);
  EXPECT_EQ(fs.dataSize(), 440);
  for (int k = 0; k < 40; ++k) ASSERT_EQ(area5[k], 0x55) << k;
  EXPECT_EQ(area5[40], after5);  // only form 5's 40 bytes were parked
  for (int k = 0; k < 440; ++k) ASSERT_EQ(fs.workRecord()[k], 0x77) << k;
  EXPECT_EQ(fs.workRecord()[440], 0x55);  // only form 7's 440 bytes came in
  // The main forms have their own record and leave the work record alone.
  fs.selectForm(1);
  EXPECT_EQ(fs.data(), fs.mainRecord());
  EXPECT_EQ(fs.workRecordHolder(), 7);
  // The change is made in the work record alone and reaches area7 when form 7 is parked. Had the
  // selection in between copied the area in again, the byte would be 0x77.
  fs.workRecord()[0] = 0x07;
  fs.selectForm(7);  // already held: nothing moves
  EXPECT_EQ(fs.workRecord()[0], 0x07);
  fs.selectForm(5);
  EXPECT_EQ(area7[0], 0x07);
  for (int k = 0; k < 40; ++k) ASSERT_EQ(fs.workRecord()[k], 0x55) << k;
  // Each form has its own marks; the main forms share one table.
  EXPECT_EQ(fs.marksOf(1), fs.marksOf(2));
  EXPECT_NE(fs.marksOf(5), fs.marksOf(7));
  fs.selectForm(0);
  EXPECT_EQ(fs.marks(), fs.marksOf(0));
}

TEST_F(FormStoreTest, TheDataAreasFollowEachOtherFromForm2On) {
  install({});
  uint8_t* at = fs.catalogue[2].dataArea;
  const int sizes[] = {0, 1160, 1160, 120, 396, 40, 572, 440, 614, 44, 14, 1662, 2556};
  // The expected address moves on by each form's size without gaps: form 3 starts 1,160 bytes
  // after form 2, and form 4 after 1,160 + 120 = 1,280. Form 1 is left out, as it has no place in
  // this sequence.
  for (int n = 2; n <= 12; ++n) {
    EXPECT_EQ(fs.catalogue[n].dataArea, at) << n;
    at += sizes[n];
  }
}

}  // namespace
}  // namespace nj93
