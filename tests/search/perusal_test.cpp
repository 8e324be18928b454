// The viewer's listing of the Documents folder and its reading of a document.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "document/defaults.h"
#include "search/perusal.h"
#include "search/reportlines.h"
#include "search_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Writes document records as files into a temporary folder, then lists that folder and reads
// single files back as the viewer does. Listing judges an entry by its name and kind alone, while
// reading also checks the content and reports a refusal in one message. A read document goes into
// a record the caller owns, and searches, lines and headings are then made from that record. The
// open document and its path must stay as they were, whether the reading succeeds or not.
class PerusalTest : public SearchTest {
 protected:
  PerusalTest() : folder(dir.path().string()) {}
  // Writes the record's raw bytes, kSize of them, which is the form the reader takes back. The
  // stream closes on return, so the file is complete before the next step uses it.
  void writefile(const std::string& name, const vz::BigDataFork& d) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(d.cbytes()), std::streamsize(vz::BigDataFork::kSize));
  }
  std::string folder;
};

TEST_F(PerusalTest, ListsRegularDocumentFilesOnly) {
  put(1, 0, 2, 1, "x", "", 1, 1);
  writefile("b.cx10", df);
  writefile("A.CX10", df);
  // The extension counts in any mix of cases, but it must end the name and the name must not start
  // with a dot.
  writefile("Mixed.Cx10", df);
  writefile(".hidden.cx10", df);
  writefile(".cx10", df);
  writefile("b.cx10.bak", df);
  writefile("notes.txt", df);
  vz::BigDataFork old;
  old.setdfversion(900);
  writefile("old.cx10", old);  // listed; refused when read
  // The target is itself a listed document, so leaving the link out shows that the entry's own
  // kind decides, not what it points to.
  fs::create_symlink(folder + "/b.cx10", folder + "/link.cx10");
  fs::create_directory(folder + "/folder.cx10");
  fs::create_directory(folder + "/sub");
  writefile("sub/deep.cx10", df);
  ASSERT_EQ(::mkfifo((folder + "/fifo.cx10").c_str(), 0600), 0);

  // The order is checked too: capitals sort before small letters, so Mixed comes before b.
  // Ignoring case would put b second.
  EXPECT_EQ(CXM::listperusabledocuments(folder),
            (std::vector<std::string>{"A.CX10", "Mixed.Cx10", "b.cx10", "old.cx10"}));
  EXPECT_TRUE(CXM::listperusabledocuments(folder + "/missing").empty());
}

TEST_F(PerusalTest, ReadsIntoTheViewersRecordAndLeavesTheOpenDocument) {
  put(2, 0, 14, 1, "Perused", "", 5, 700);
  writefile("other.cx10", df);
  CXM::mydf.setcompname("Open one");
  CXM::thedocfolderitem = "/somewhere/open.cx10";
  // Taken after the open record got its own name, which makes it differ from the file about to be
  // read.
  const std::string before = CXM::mydf.StringValue();

  auto mydf3 = std::make_unique<vz::BigDataFork>();
  ASSERT_TRUE(CXM::readinaperusaldoc(*mydf3, folder, "other.cx10"));
  EXPECT_EQ(mydf3->stuff(CXM::getstuffindex(2, 0)).thecomment(), "Perused");
  EXPECT_EQ(CXM::mydf.StringValue(), before);
  EXPECT_EQ(CXM::thedocfolderitem, "/somewhere/open.cx10");
  EXPECT_EQ(platform.dialogs.beeps, 0);

  // Its search, lines and heading come from the perused record.
  const auto r = CXM::perusesearch(*mydf3, "");
  ASSERT_EQ(r.numfound, 1);
  EXPECT_EQ(CXM::getreportstring(r, 0, CXM::kFixedWidth, false, *mydf3).substr(79, 9), "DE-Office");
  EXPECT_EQ(CXM::reportheading(*mydf3, false).substr(129, 3), "GST");
}

TEST_F(PerusalTest, RefusesWhatIsNoReadableDocumentWithTheReadersMessage) {
  vz::BigDataFork old;
  old.setdfversion(900);
  writefile("old.cx10", old);
  vz::BigDataFork undated;
  // The version alone is set, so the file gets past the version check and is refused for its year.
  undated.setdfversion(1000);  // fiscal year 0
  writefile("undated.cx10", undated);
  vz::BigDataFork damaged;
  // Starts from a properly initialised record, so the one bad month is the only reason left to
  // refuse it.
  CXM::initadf(damaged);
  damaged.setfiscalstartmonth(1000);
  writefile("damaged.cx10", damaged);
  fs::create_directory(folder + "/folder.cx10");
  ASSERT_EQ(::mkfifo((folder + "/fifo.cx10").c_str(), 0600), 0);
  {
    std::ofstream shortfile(folder + "/short.cx10", std::ios::binary);
    shortfile << "abc";
  }
  // The beeps follow how far the reading gets: two when the content is refused, one when the file
  // is missing, none when the entry is no regular file.
  struct {
    const char* name;
    int beeps;
    const char* because;
  } const cases[] = {
      {"old.cx10", 2, "it is a Vazoduzaz Ave v9 document."},
      {"short.cx10", 2, "it is not a Vazoduzaz Ave document."},
      {"undated.cx10", 2, "it is damaged: its fiscal year does not lie within the years 1960 to 2100."},
      {"damaged.cx10", 2,
       "it is damaged: the first month of its fiscal year is stored as 1000, a value Vazoduzaz Ave never writes."},
      {"folder.cx10", 0, "it is a folder."},
      {"fifo.cx10", 0, "it is not a regular file."},  // opening it would wait for ever
      {"gone.cx10", 1, "it does not exist."},
  };
  CXM::mydf.setcompname("Open one");
  const std::string before = CXM::mydf.StringValue();
  auto mydf3 = std::make_unique<vz::BigDataFork>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fake dialogs add up over calls, so each case starts from zero.
    platform.dialogs.beeps = 0;
    platform.dialogs.messages.clear();
    EXPECT_FALSE(CXM::readinaperusaldoc(*mydf3, folder, c.name));
    EXPECT_EQ(platform.dialogs.beeps, c.beeps);
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    // rfind with position 0 matches only at the start, so the message must begin with these words
    // and the file's name.
    EXPECT_EQ(platform.dialogs.messages[0].rfind(std::string("The file \"") + c.name + "\" cannot be opened because ", 0), 0u);
    EXPECT_NE(platform.dialogs.messages[0].find(c.because), std::string::npos);
  }
  EXPECT_EQ(CXM::mydf.StringValue(), before);
}

}  // namespace
