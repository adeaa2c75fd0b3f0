/*
 * Checks the output file from outside, by what stands in the directory and under the final name
 * after a commit, a discard, a failure or the end of the process. A typical test creates the
 * output, writes through the sink, commits or discards, then compares the whole directory listing,
 * where a leftover temporary file would show as an extra entry. Runs that end the process happen
 * in a death test's child, and the parent then looks at what the child left. The switch for
 * unnamed files outlasts a test, so those that turn it off turn it on again.
 */
#include "runtime/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "testing/world_test.h"

namespace fs = std::filesystem;

namespace {

std::string file_contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Sends the first byte through the single-byte call and the rest as a block, so that both ways
// into the sink are used. bytes must not be empty, as front() needs an element; with one byte the
// block has length 0.
void write_bytes(const std::vector<uint8_t>& bytes) {
    ByteSink sink = output_sink();
    sink_write_byte(sink, bytes.front());
    sink_write_block(sink, bytes.data() + 1, bytes.size() - 1);
}

// The world reset discards an uncommitted output file.
class OutputFileTest : public WorldTest {
   protected:
    // The base class sets up first, as the name is built from its directory. The name is in upper
    // case already, the form output_name_for gives to "out.vtm".
    void SetUp() override {
        WorldTest::SetUp();
        final_name = (directory / "OUT.VTM").string();
    }
    std::string final_name;
};

}  // namespace

TEST_F(OutputFileTest, CommitRenamesTheTemporaryFileOntoTheFinalName) {
    ASSERT_TRUE(output_create(final_name.c_str()));
    EXPECT_FALSE(fs::exists(final_name));  // nothing under the final name before the commit
    write_bytes({'a', 'b', 'c'});
    ASSERT_TRUE(output_commit());
    EXPECT_EQ(file_contents(final_name), "abc");
    // The full listing, not just the final name, shows that no temporary file is left beside it.
    EXPECT_EQ(directory_entries(directory), std::vector<std::string>{"OUT.VTM"});
}

TEST_F(OutputFileTest, CommitReplacesAnExistingFileKeepingItsMode) {
    write_text(final_name, "old contents");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a commit that
    // merely made a new file would be noticed.
    fs::permissions(final_name,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(output_create(final_name.c_str()));
    write_bytes({'n', 'e', 'w'});
    ASSERT_TRUE(output_commit());
    EXPECT_EQ(file_contents(final_name), "new");
    struct stat status;
    ASSERT_EQ(::stat(final_name.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

// A new output is linked under its name at the commit; a file that came to
// stand there during the run is replaced as an existing one is.
TEST_F(OutputFileTest, AFileThatAppearedDuringTheRunIsReplaced) {
    ASSERT_TRUE(output_create(final_name.c_str()));
    write_bytes({'n', 'e', 'w'});
    // The name was free at output_create and is taken at the commit. A hard link can't replace an
    // existing name, so the commit can't go by what it found at the start.
    write_text(final_name, "appeared meanwhile");
    ASSERT_TRUE(output_commit());
    EXPECT_EQ(file_contents(final_name), "new");
    EXPECT_EQ(directory_entries(directory), std::vector<std::string>{"OUT.VTM"});
}

TEST_F(OutputFileTest, CreateFailsInAMissingDirectory) {
    EXPECT_FALSE(output_create((directory / "missing" / "OUT.VTM").c_str()));
    // The missing directory must not have been made on the way either.
    EXPECT_TRUE(directory_entries(directory).empty());
}

TEST_F(OutputFileTest, DiscardRemovesTheTemporaryAndKeepsAnExistingFile) {
    write_text(final_name, "old contents");
    ASSERT_TRUE(output_create(final_name.c_str()));
    // Bytes are pending when the discard comes, and none of them may reach the existing file.
    write_bytes({'n', 'e', 'w'});
    output_discard();
    EXPECT_EQ(file_contents(final_name), "old contents");
    EXPECT_EQ(directory_entries(directory), std::vector<std::string>{"OUT.VTM"});
}

TEST_F(OutputFileTest, CreateRefusesNamesNoFileCanBeWrittenUnder) {
    EXPECT_FALSE(output_create(""));
    // The one entry in the listing below is this directory itself, so the refused create has added
    // nothing.
    fs::create_directory(final_name);
    EXPECT_FALSE(output_create(final_name.c_str()));
    EXPECT_EQ(directory_entries(directory), std::vector<std::string>{"OUT.VTM"});
    fs::remove(final_name);

    write_text(final_name, "kept");
    // A rename asks for write permission on the directory, not on the file it replaces, so a
    // read-only file is kept only if output_create checks for it.
    fs::permissions(final_name, fs::perms::owner_read);
    if (::geteuid() != 0) {  // root may write any file
        EXPECT_FALSE(output_create(final_name.c_str()));
        EXPECT_EQ(file_contents(final_name), "kept");
        EXPECT_EQ(directory_entries(directory), std::vector<std::string>{"OUT.VTM"});
    }
}

TEST_F(OutputFileTest, FailedRenameLeavesNothingBehind) {
    ASSERT_TRUE(output_create(final_name.c_str()));
    write_bytes({'x', 'y'});
    // Made after output_create, which would refuse a directory that is there already; this way the
    // failure comes in the commit's last step.
    fs::create_directory(final_name);  // a file can't be renamed onto a directory
    EXPECT_FALSE(output_commit());
    EXPECT_TRUE(fs::is_directory(final_name));
    EXPECT_EQ(directory_entries(directory), std::vector<std::string>{"OUT.VTM"});
}

TEST_F(OutputFileTest, WriteBeyondTheFileSizeLimitFailsTheCommit) {
    write_text(final_name, "old contents");
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write beyond the
    // limit fails with EFBIG instead.
    auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so that the saved limit can be set again
    // without privileges.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    // The results are kept and checked only after the limit and the handler are back: a failing
    // ASSERT returns at once and would leave the 100-byte limit to the tests that follow.
    bool created = output_create(final_name.c_str());
    if (created) write_bytes(std::vector<uint8_t>(100000, 7));
    bool committed = created && output_commit();

    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_handler);
    ASSERT_TRUE(created);
    EXPECT_FALSE(committed);
    EXPECT_EQ(file_contents(final_name), "old contents");
    EXPECT_EQ(directory_entries(directory), std::vector<std::string>{"OUT.VTM"});
}

TEST_F(OutputFileTest, ExitBeforeTheCommitRemovesTheTemporaryFile) {
    // std::exit in the child runs the exit handlers, which is where the temporary file has to go.
    // The parent's own output state is not touched.
    EXPECT_EXIT(
        {
            output_create(final_name.c_str());
            write_bytes({'x'});
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_TRUE(directory_entries(directory).empty());
}

TEST_F(OutputFileTest, ATerminatingSignalBeforeTheCommitRemovesTheTemporaryFile) {
    write_text(final_name, "old contents");
    for (int signal_number : {SIGINT, SIGTERM}) {
        // KilledBySignal wants the process to die of the signal itself. A clean-up that ended in a
        // plain exit would remove the file and still fail here, and a calling shell could not tell
        // an interrupt from an error.
        EXPECT_EXIT(
            {
                output_create(final_name.c_str());
                write_bytes({'x', 'y'});
                std::raise(signal_number);
            },
            ::testing::KilledBySignal(signal_number), "");
        EXPECT_EQ(directory_entries(directory), std::vector<std::string>{"OUT.VTM"});
        EXPECT_EQ(file_contents(final_name), "old contents");
    }
}

TEST_F(OutputFileTest, TheFileSizeLimitFailsTheCommitInsteadOfEndingTheProcess) {
    // The default action would kill the child at the first write beyond 100 bytes. Status 3 shows
    // that it lived on and that the commit reported the failure; 1 would mean the commit
    // succeeded. The hard limit is lowered too, which an ordinary process can't undo, so this has
    // to stay in the child.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit small;
            small.rlim_cur = small.rlim_max = 100;
            ::setrlimit(RLIMIT_FSIZE, &small);
            bool committed = output_create(final_name.c_str());
            write_bytes(std::vector<uint8_t>(100000, 7));
            committed = output_commit();
            std::exit(committed ? 1 : 3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_TRUE(directory_entries(directory).empty());
}

namespace {

// Whether the test's directory takes files without a name.
bool takes_unnamed_files(const fs::path& directory) {
    // O_TMPFILE takes a directory as its path and needs write access in the flags. Any failure
    // counts as no support, and the file made here vanishes when it is closed.
    const int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

TEST_F(OutputFileTest, AKilledRunLeavesNoFileBehind) {
    // SIGKILL can't be caught, so no clean-up runs. Only a file without a name goes away by
    // itself, when its last descriptor is closed; a named one would stay, and the test could not
    // hold.
    if (!takes_unnamed_files(directory)) GTEST_SKIP() << "no unnamed files on this file system";
    write_text(final_name, "old contents");
    EXPECT_EXIT(
        {
            output_create(final_name.c_str());
            write_bytes({'x', 'y'});
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(directory_entries(directory), std::vector<std::string>{"OUT.VTM"});
    EXPECT_EQ(file_contents(final_name), "old contents");
}

// Where unnamed files can't be had, a named one beside the output takes
// their place until the commit.
TEST_F(OutputFileTest, WithoutUnnamedFilesANamedTemporaryFileIsUsed) {
    output_allow_unnamed_files(false);
    ASSERT_TRUE(output_create(final_name.c_str()));
    write_bytes({'a', 'b'});
    const std::vector<std::string> during = directory_entries(directory);
    // No file had the final name before, so the one entry is the temporary file, told by the dot
    // and suffix after the final name.
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(during[0].starts_with("OUT.VTM.")) << during[0];
    EXPECT_TRUE(output_commit());
    output_allow_unnamed_files(true);
    EXPECT_EQ(file_contents(final_name), "ab");
    EXPECT_EQ(directory_entries(directory), std::vector<std::string>{"OUT.VTM"});
}

TEST_F(OutputFileTest, DevicesAndPipesAreWrittenAsTheyAre) {
    EXPECT_EQ(output_name_for("/dev/null"), "/dev/null");
    // Only the last component changes case: the directory's path must come out as it went in, or
    // the result would differ from final_name.
    EXPECT_EQ(output_name_for((directory / "out.vtm").c_str()), final_name);
    ASSERT_TRUE(output_create("/dev/null"));
    write_bytes({'a', 'b'});
    EXPECT_TRUE(output_commit());

    // The device's errors still count.
    ASSERT_TRUE(output_create("/dev/full"));
    // /dev/full fails every write with ENOSPC.
    write_bytes(std::vector<uint8_t>(10000, 1));
    // Cleared after the writes, so that ENOSPC has to be set by output_commit, even where an
    // earlier write met the error.
    errno = 0;
    EXPECT_FALSE(output_commit());
    EXPECT_EQ(errno, ENOSPC);

    const fs::path pipe = directory / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(output_name_for(pipe.c_str()), pipe.string());
    std::string read_back;
    // Opening a pipe for writing waits until someone opens it for reading, and the other way
    // round, so the reader needs a thread of its own. It reads up to the end of file, which comes
    // when the commit closes the writing end; joining before the commit would wait for ever.
    std::thread reader([&] { read_back = file_contents(pipe); });
    ASSERT_TRUE(output_create(pipe.c_str()));
    write_bytes({'p', 'q'});
    EXPECT_TRUE(output_commit());
    reader.join();
    EXPECT_EQ(read_back, "pq");
    // The pipe has neither been replaced by a file nor had one put beside it.
    EXPECT_EQ(directory_entries(directory), std::vector<std::string>{"pipe"});
}

// Writes of every size, small ones that fill the buffered block and cross
// its end and ones larger than it between them, land in their order.
TEST_F(OutputFileTest, WritesOfAnySizeLandInTheirOrder) {
    std::string expected;
    ASSERT_TRUE(output_create(final_name.c_str()));
    const ByteSink sink = output_sink();
    // The sizes meet at and around 4096: 1 + 4095 makes exactly that, 2 and then 4096 straddle the
    // next multiple, and 10000 is larger than two blocks. Together they make 28297 bytes.
    for (const size_t size : {1, 4095, 2, 4096, 3000, 3000, 10000, 1, 4097, 5}) {
        // Each write has a letter taken from its offset, so that swapped or lost writes show:
        // offset 0 gives 'a', 1 gives 'b', 4096 gives 'o' (4096 % 26 is 14).
        const std::string bytes(size, static_cast<char>('a' + expected.size() % 26));
        sink_write_block(sink, reinterpret_cast<const uint8_t*>(bytes.data()), size);
        expected += bytes;
    }
    ASSERT_TRUE(output_commit());
    EXPECT_EQ(file_contents(final_name), expected);
}

// A device written directly gets what a failed run wrote before it gave up,
// as the file of a failed run is removed whole.
TEST_F(OutputFileTest, ADiscardedDeviceOutputGetsTheBytesWrittenSoFar) {
    const fs::path pipe = directory / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string read_back;
    std::thread reader([&] { read_back = file_contents(pipe); });
    ASSERT_TRUE(output_create(pipe.c_str()));
    write_bytes({'p', 'q'});
    // The discard has to pass on the buffered bytes and close the pipe; without the close the
    // reader would never see the end and join would hang.
    output_discard();
    reader.join();
    EXPECT_EQ(read_back, "pq");
}

// Only a run that replaces a file waits for the disk: the file, then its
// directory after the rename.
TEST_F(OutputFileTest, OnlyReplacingAFileWaitsForTheDisk) {
    // The count runs on through the whole process, so only differences from here mean anything.
    const unsigned before = output_disk_waits();
    ASSERT_TRUE(output_create(final_name.c_str()));
    write_bytes({'n', 'e', 'w'});
    ASSERT_TRUE(output_commit());
    EXPECT_EQ(file_contents(final_name), "new");
    EXPECT_EQ(output_disk_waits(), before);

    ASSERT_TRUE(output_create(final_name.c_str()));
    write_bytes({'t', 'w', 'o'});
    ASSERT_TRUE(output_commit());
    EXPECT_EQ(file_contents(final_name), "two");
    EXPECT_EQ(output_disk_waits(), before + 2);
}

// As a shell's redirection does: the file a link leads to gets the bytes,
// also through a relative link and a dangling one, and the link stays.
TEST_F(OutputFileTest, ASymbolicLinkIsWrittenThrough) {
    fs::create_directory(directory / "fonts");
    write_text(directory / "fonts" / "real.vtm", "old");
    // A relative target counts from the link's own directory, not from the working directory: this
    // one leads to fonts/real.vtm, and LINK.VTM inside fonts to fonts/missing.vtm.
    fs::create_symlink("fonts/real.vtm", directory / "OUT.VTM");
    fs::create_symlink("missing.vtm", directory / "fonts" / "LINK.VTM");
    for (const bool unnamed : {true, false}) {
        output_allow_unnamed_files(unnamed);
        ASSERT_TRUE(output_create(final_name.c_str()));
        write_bytes({'n', 'e', 'w'});
        ASSERT_TRUE(output_commit());
        EXPECT_TRUE(fs::is_symlink(final_name));
        EXPECT_EQ(file_contents(directory / "fonts" / "real.vtm"), "new");

        const std::string dangling = (directory / "fonts" / "LINK.VTM").string();
        ASSERT_TRUE(output_create(dangling.c_str()));
        write_bytes({'x', 'y'});
        ASSERT_TRUE(output_commit());
        EXPECT_TRUE(fs::is_symlink(dangling));
        EXPECT_EQ(file_contents(directory / "fonts" / "missing.vtm"), "xy");
        // Removed so that the link dangles again in the second round, with named temporary files.
        fs::remove(directory / "fonts" / "missing.vtm");
    }
    output_allow_unnamed_files(true);
    // The temporary files belong beside the links' targets, so fonts is where a leftover would be.
    EXPECT_EQ(directory_entries(directory / "fonts"),
              (std::vector<std::string>{"LINK.VTM", "real.vtm"}));
}

// The temporary name must not make a long name too long.
TEST_F(OutputFileTest, ANameCloseToTheFileSystemsLimitWorks) {
    const long limit = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    for (const bool unnamed : {true, false}) {
        output_allow_unnamed_files(unnamed);
        // With a limit of 255 the names have 255, 252 and 248 letters, leaving room for 0, 3 and 7
        // more. A temporary name made by simply appending a longer suffix would be refused with
        // ENAMETOOLONG.
        for (const long length : {limit, limit - 3, limit - 7}) {
            const fs::path name = directory / std::string(static_cast<size_t>(length), 'F');
            write_text(name, "old");  // a replacement: the named file is needed too
            ASSERT_TRUE(output_create(name.c_str())) << length << ": " << std::strerror(errno);
            write_bytes({'o', 'k'});
            ASSERT_TRUE(output_commit()) << length << ": " << std::strerror(errno);
            EXPECT_EQ(file_contents(name), "ok");
            fs::remove(name);
        }
    }
    output_allow_unnamed_files(true);
    EXPECT_TRUE(directory_entries(directory).empty());
}
