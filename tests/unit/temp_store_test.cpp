// The temporary storage file moved to another directory: the new file holds every copy the run put
// away, also those the old file never received.
#include <gtest/gtest.h>

#include <string>

#include "files/save_and_load.h"
#include "storage/temp_store.h"
#include "support/test_machine.h"

namespace nj93 {
namespace {

constexpr const char* kNewPath = "C:\\TMP\\TEMP!.S93";

TEST(TempStoreMoveTo, TheNewFileHoldsWhatWasPutAwayEvenWhenTheOldFileMissedSomeOfIt) {
  for (const uint8_t mode : {uint8_t{1}, uint8_t{2}}) {  // opened for each use, or kept open
    SCOPED_TRACE(int(mode));
    test::TestMachine m;
    m.installData();
    m.startUp();
    m.drive.makeDirectory("TMP");
    storage::TempStore& t = m.s().temp;
    t.tempStoreMode = mode;
    ASSERT_TRUE(files::prepareTempStore(m.s(), '1'));
    // The first copy reached the file; the second was kept by the run alone (a drive that did not take
    // it), as a put-away that fails leaves them.
    const int h = mode == 2 ? t.tempStoreFile : m.dos.open(t.tempStorePath, "w+b");
    ASSERT_GE(h, 0);
    ASSERT_EQ(m.dos.write(h, "COPY ONE", 8), 8);
    if (mode == 1) m.dos.close(h);
    t.tempStoreUsed = true;
    const std::string putAway = "COPY ONE COPY TWO";
    t.tempStoreImage.assign(putAway.begin(), putAway.end());

    ASSERT_TRUE(t.moveTo(kNewPath, false));
    EXPECT_EQ(m.drive.read("TMP/TEMP!.S93"), putAway);
    EXPECT_FALSE(m.drive.exists("DU93/TEMP!.S93"));
    EXPECT_EQ(t.tempStorePath, kNewPath);
    if (mode == 2) {
      ASSERT_GE(t.tempStoreFile, 0);
      EXPECT_EQ(m.dos.size(t.tempStoreFile), long(putAway.size())) << "the moved file is the one kept open";
    }
  }
}

}  // namespace
}  // namespace nj93
