// Files are replaced whole or not at all: whatever fails or stops a write, the earlier file stays
// as it was and no temporary stays behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/atomic_file.h"
#include "file_size_limit.h"
#include "scratch_folder.h"
#include "whole_files.h"

namespace solvane::testing {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so scratch exists before dir takes its path;
  // putting dir above scratch would read the path of a folder not yet built.
  ScratchFolder scratch;
  fs::path dir = scratch.path();

  // Every name in the scratch folder, hidden ones included.
  std::vector<std::string> listing() const { return names_in(dir); }
  // lstat reports the link itself when the path is a symbolic link, not the file it points to. Its
  // return value is ignored, so a missing path gives the zero-filled status and a mode of 0.
  static mode_t mode_of(const fs::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode;
  }
};

TEST_F(AtomicFileTest, ANewFileAppearsOnlyOnCommitWithTheUsualPermissions) {
  AtomicFile file((dir / "new.TIT").string());
  ASSERT_TRUE(file.ok()) << file.error();
  file.write("whole");
  // Until commit the content lives under another name, so the target name must not exist yet.
  EXPECT_FALSE(fs::exists(dir / "new.TIT"));
  ASSERT_TRUE(file.commit()) << file.error();
  EXPECT_EQ(read_file(dir / "new.TIT"), "whole");
  // umask can only be read by setting it, so it is set to 0 and put straight back. With a mask of
  // 022, for example, the new file must come out as 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(mode_of(dir / "new.TIT") & 07777, 0666 & ~mask);
  // A listing of exactly one name shows that commit left no temporary behind.
  EXPECT_EQ(listing(), std::vector<std::string>{"new.TIT"});
}

// The mask 07777 keeps the permission and special bits and drops the file-type bits of st_mode.
// The 0600 given to the earlier file must survive the replacement rather than become the umask
// default.
TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissionBits) {
  write_file(dir / "private.tsv", "earlier");
  fs::permissions(dir / "private.tsv", fs::perms::owner_read | fs::perms::owner_write);
  AtomicFile file((dir / "private.tsv").string());
  file.write("later");
  ASSERT_TRUE(file.commit()) << file.error();
  EXPECT_EQ(read_file(dir / "private.tsv"), "later");
  EXPECT_EQ(mode_of(dir / "private.tsv") & 07777, 0600u);
}

TEST_F(AtomicFileTest, AnUncommittedContentLeavesTheEarlierFileAndNoTemporary) {
  write_file(dir / "r.TIT", "earlier");
  {
    // The object is destroyed at the end of this block without a commit. The earlier content and a
    // listing of one name show that nothing reached r.TIT and no temporary is left.
    AtomicFile file((dir / "r.TIT").string());
    file.write("half of a new report");
  }
  EXPECT_EQ(read_file(dir / "r.TIT"), "earlier");
  EXPECT_EQ(listing(), std::vector<std::string>{"r.TIT"});
}

// out.tsv is a symbolic link to another file. Commit must put a regular file in place of the link
// and leave the bytes of the link's target untouched.
TEST_F(AtomicFileTest, ALinkAtThePathIsReplacedNotFollowed) {
  write_file(dir / "target.SEQ", ">precious\nGDKHY\n");
  fs::create_symlink(dir / "target.SEQ", dir / "out.tsv");
  AtomicFile file((dir / "out.tsv").string());
  file.write("result");
  ASSERT_TRUE(file.commit()) << file.error();
  EXPECT_EQ(read_file(dir / "target.SEQ"), ">precious\nGDKHY\n");
  EXPECT_FALSE(fs::is_symlink(dir / "out.tsv"));
  EXPECT_EQ(read_file(dir / "out.tsv"), "result");
}

TEST_F(AtomicFileTest, ANameAsLongAsTheSystemAllowsStillGetsItsTemporary) {
  // 250 bytes is close to the usual 255-byte limit for one name. Whatever name the temporary takes
  // in this folder must fit under that limit too, or construction or commit fails.
  const std::string name(250, 'n');
  AtomicFile file((dir / name).string());
  ASSERT_TRUE(file.ok()) << file.error();
  file.write("long");
  ASSERT_TRUE(file.commit()) << file.error();
  EXPECT_EQ(read_file(dir / name), "long");
}

// label names the test instance, path is handed to AtomicFile as it stands, and reason is the
// exact text error() must return.
struct RefusedCase {
  const char* label;
  std::string path;  // relative to the scratch folder, except when absolute
  std::string reason;
};

class AtomicFileRefusalTest : public AtomicFileTest,
                              public ::testing::WithParamInterface<RefusedCase> {};

// Each case must fail at construction yet still accept write and refuse commit. The listing
// holding only "folder" shows that neither a file nor a temporary was made.
TEST_P(AtomicFileRefusalTest, SaysWhyInPlainWords) {
  fs::create_directory(dir / "folder");
  AtomicFile file(GetParam().path);
  EXPECT_FALSE(file.ok());
  EXPECT_EQ(file.error(), GetParam().reason);
  file.write("nothing");
  EXPECT_FALSE(file.commit());
  EXPECT_EQ(listing(), std::vector<std::string>{"folder"});
}

// The last argument names each instance by its label, for example
// Table/AtomicFileRefusalTest.SaysWhyInPlainWords/NameTooLong. The last two reasons are the
// system's messages for a missing folder and for a name of 300 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, AtomicFileRefusalTest,
    ::testing::Values(RefusedCase{"EmptyName", "", "no file name given"},
                      RefusedCase{"Folder", "folder", "is a folder, not a file"},
                      RefusedCase{"FolderWithSlash", "folder/", "is a folder, not a file"},
                      RefusedCase{"MissingFolder", "missing/out.tsv", "No such file or directory"},
                      RefusedCase{"NameTooLong", std::string(300, 'n'), "File name too long"}),
    [](const auto& info) { return std::string(info.param.label); });

// Character devices are written in place, not replaced. /dev/null takes anything and must still be
// a character device afterwards. /dev/full fails every write with ENOSPC, and that errno's message
// must come back from error().
TEST_F(AtomicFileTest, DevicesAreWrittenDirectly) {
  AtomicFile null_device("/dev/null");
  null_device.write("gone");
  EXPECT_TRUE(null_device.commit()) << null_device.error();
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  AtomicFile full_device("/dev/full");
  full_device.write("no room");
  EXPECT_FALSE(full_device.commit());
  EXPECT_EQ(full_device.error(), "No space left on device");
}

TEST_F(AtomicFileTest, APipeIsWrittenDirectly) {
  // Opening a FIFO for writing blocks until a reader opens it, so the reader thread starts before
  // the AtomicFile is built.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] {
    std::ifstream in(dir / "pipe", std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), {});
  });
  {
    AtomicFile file((dir / "pipe").string());
    file.write("through the pipe");
    // The reader stops only at end of file, which needs the write end closed, so this block ends
    // before join.
    EXPECT_TRUE(file.commit()) << file.error();
  }
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  // The pipe must still be a FIFO afterwards, not a regular file put in its place.
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
}

// A full disk, as the file-size limit gives it to one process: the write fails, and the commit
// says so.
TEST_F(AtomicFileTest, AFailedWriteKeepsTheEarlierFile) {
  write_file(dir / "r.TIT", "earlier");
  // committed starts as true, so the EXPECT_FALSE below can only pass if commit itself returned
  // false.
  bool committed = true;
  AtomicFile file((dir / "r.TIT").string());
  {
    // The 4096-byte limit is raised only after the file is opened, and it is lifted at the end of
    // the block before the earlier file is read back. The 10,000-byte write crosses the limit, and
    // "File too large" is the system's message for EFBIG.
    FileSizeLimit full_disk(4096);
    file.write(std::string(10'000, 'x'));
    committed = file.commit();
  }
  EXPECT_FALSE(committed);
  EXPECT_EQ(file.error(), "File too large");
  EXPECT_EQ(read_file(dir / "r.TIT"), "earlier");
  EXPECT_EQ(listing(), std::vector<std::string>{"r.TIT"});
}

}  // namespace
}  // namespace solvane::testing
