// The whole-file writer's placing in place of what a caller saw: what
// another program puts at the name between the caller's look and the
// placing is never replaced unawares.
#include "foundation/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "support/BoundedChild.h"
#include "support/FileSystemStandIn.h"
#include "support/TempDirTest.h"

namespace {

class AtomicFileWriterTest : public TempDirTest {
protected:
    // The names in the test's folder, hidden ones included.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) found.insert(entry.path().filename());
        return found;
    }

    // The placing cases, where the file system trades places in one step or
    // not, and fills an empty name only by a plain rename or not.
    void placeEachCase(bool trades, bool plainRenamesOnly);
};

using Identity = AtomicFileWriter::Identity;

}  // namespace

// Each case: what the name held at the caller's look (taken once the new
// file is written), what another program did after it, and what the writer
// then does. The new bytes take the name only in place of what was seen,
// or, where the file system trades places in one step, of a file that came
// after the look, which is then named as replaced; where it cannot, such a
// file goes back to its name for another look. A file that fills a name
// seen empty, or a folder, stays. Nothing but the name's own file is left
// in the folder. Where a rename can neither refuse to replace nor make a
// hard link, every file put at the empty name by a plain rename is said to
// be put there unguarded.
void AtomicFileWriterTest::placeEachCase(bool trades, bool plainRenamesOnly) {
    enum Replaced { nothing, theSeenFile, theLaterFile };
    struct Case {
        const char* what;
        std::function<void(const std::string&)> before;     // at the name before the look
        std::function<void(const std::string&)> meanwhile;  // after the look
        AtomicFileWriter::Outcome outcome;
        Replaced replaced;
        const char* left;  // the name's bytes afterwards; null: a folder
        bool cameAfterTheLook = false;  // a file the writer replaces only where it trades places
    };
    auto file = [](const char* bytes) { return [bytes](const std::string& name) { put(name, bytes); }; };
    auto folder = [](const std::string& name) {
        std::filesystem::create_directories(name + "/inside");
    };
    auto none = [](const std::string&) {};
    auto laterFile = [](const std::string& name) {
        // A new file renamed over the name, as another writer does.
        put(name + ".other", "later");
        std::filesystem::rename(name + ".other", name);
    };
    auto removed = [](const std::string& name) { std::filesystem::remove(name); };
    auto laterFolder = [folder](const std::string& name) {
        std::filesystem::remove(name);
        folder(name);
    };
    auto danglingLink = [](const std::string& name) { ASSERT_EQ(symlink("nowhere", name.c_str()), 0); };
    const Case cases[] = {
        {"nothing, and nothing comes", none, none, AtomicFileWriter::written, nothing, "new"},
        {"nothing, then a file", none, file("later"), AtomicFileWriter::occupied, nothing, "later"},
        {"nothing, then a link to nowhere", none, danglingLink, AtomicFileWriter::occupied, nothing, ""},
        {"nothing, then a folder", none, folder, AtomicFileWriter::occupied, nothing, nullptr},
        {"a file that stays", file("old"), none, AtomicFileWriter::written, theSeenFile, "new"},
        {"a file, then another file over it", file("old"), laterFile, AtomicFileWriter::written, theLaterFile,
         "new", true},
        {"a file, then nothing", file("old"), removed, AtomicFileWriter::written, nothing, "new"},
        {"a file, then a folder", file("old"), laterFolder, AtomicFileWriter::occupied, nothing, nullptr},
        {"a folder", folder, none, AtomicFileWriter::notRenamed, nothing, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path("target"));
        const std::string target = path("target");
        const bool putBack = c.cameAfterTheLook && !trades;
        const AtomicFileWriter::Outcome outcome = putBack ? AtomicFileWriter::occupied : c.outcome;
        const Replaced expected = putBack ? nothing : c.replaced;
        c.before(target);
        Identity replaced;
        replaced.present = true;  // must be set by the call
        Identity later;
        {
            AtomicFileWriter writer(target.c_str());
            ASSERT_EQ(writer.writeNewFile("new", 3), AtomicFileWriter::written);
            const Identity seen = AtomicFileWriter::identityOf(target.c_str());
            c.meanwhile(target);
            later = AtomicFileWriter::identityOf(target.c_str());
            EXPECT_EQ(writer.placeInPlaceOf(seen, &replaced), outcome);
            if (expected == theSeenFile) {
                EXPECT_TRUE(replaced.sameAs(seen));
            }
            if (expected == theLaterFile) {
                EXPECT_FALSE(replaced.sameAs(seen));
            }
            const bool plainRename = outcome == AtomicFileWriter::written || putBack;
            EXPECT_EQ(writer.renamedUnguarded(), plainRenamesOnly && plainRename);
        }

        switch (expected) {
        case nothing:
            EXPECT_FALSE(replaced.present);
            break;
        case theSeenFile:
            EXPECT_TRUE(replaced.present);
            break;
        case theLaterFile:
            EXPECT_TRUE(replaced.present);
            EXPECT_TRUE(replaced.sameAs(later));
            break;
        }
        if (c.left == nullptr) {
            EXPECT_TRUE(std::filesystem::is_directory(path("target/inside")));
        } else if (std::filesystem::is_symlink(target)) {
            EXPECT_EQ(std::filesystem::read_symlink(target), "nowhere");
        } else {
            EXPECT_EQ(contents(target), putBack ? "later" : c.left);
        }
        EXPECT_EQ(names(), std::set<std::string>({"target"}));
    }
}

TEST_F(AtomicFileWriterTest, TheNewFileTakesOnlyThePlaceOfWhatWasSeen) { placeEachCase(true, false); }

// The same where the file system cannot trade places in one step (stood in
// for in a child process): where it refuses to replace but has no hard
// links (exFAT), and where it cannot refuse to replace either, with hard
// links (NFS) and without.
TEST_F(AtomicFileWriterTest, TheNewFileTakesOnlyThePlaceOfWhatWasSeenWhereRenameCannotTradePlaces) {
    const struct {
        const char* what;
        bool refusesToReplace;
        bool hardLinks;
    } fileSystems[] = {
        {"refusing to replace, without hard links", true, false},
        {"neither, with hard links", false, true},
        {"neither, without hard links", false, false},
    };
    for (const auto& f : fileSystems) {
        SCOPED_TRACE(f.what);
        fflush(nullptr);
        const int failed = runInChild([&] {
            if (!standInFor({f.refusesToReplace, f.hardLinks, nullptr, 0, nullptr})) return 2;
            placeEachCase(false, !f.refusesToReplace && !f.hardLinks);
            fflush(nullptr);
            return HasFailure() ? 1 : 0;
        });
        EXPECT_EQ(failed, 0) << "2: no stand-in; 1: the child's failures are printed above";
    }
}

// Where the file system cannot trade places, another program's file that
// comes in the very moment of the writer's rename (the rename waits while
// it is put there) is never taken for the file seen: it goes back to its
// name (occupied). Without hard links a name seen empty is filled by a
// plain rename, which replaces such a file: the writer says it could not
// rule one out.
TEST_F(AtomicFileWriterTest, AFileThatComesAtTheMomentOfTheRenameIsNotTakenForTheFileSeen) {
    const struct {
        const char* what;
        bool refusesToReplace;
        bool hardLinks;
        const char* before;  // at the name before the look; null: nothing
        AtomicFileWriter::Outcome outcome;
        const char* left;
        bool unguarded;
    } cases[] = {
        {"a file seen, refusing to replace", true, false, "old", AtomicFileWriter::occupied, "later", false},
        {"a file seen, with hard links", false, true, "old", AtomicFileWriter::occupied, "later", false},
        {"a file seen, without hard links", false, false, "old", AtomicFileWriter::occupied, "later", true},
        {"nothing seen, without hard links", false, false, nullptr, AtomicFileWriter::written, "new", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path("target"));
        const std::string target = path("target");
        if (c.before != nullptr) put(target, c.before);
        put(path("later"), "later");
        fflush(nullptr);
        const int failed = runInChild([&] {
            bool came = false;
            FileSystemStandIn standIn;
            standIn.refusesToReplace = c.refusesToReplace;
            standIn.hardLinks = c.hardLinks;
            standIn.beforeRename = [&](const char* from, const char* to) {
                if (came || (target != from && target != to)) return;
                came = true;
                rename(path("later").c_str(), target.c_str());
            };
            if (!standInFor(standIn)) return 2;
            Identity replaced;
            AtomicFileWriter writer(target.c_str());
            EXPECT_EQ(writer.writeNewFile("new", 3), AtomicFileWriter::written);
            const Identity seen = AtomicFileWriter::identityOf(target.c_str());
            EXPECT_EQ(writer.placeInPlaceOf(seen, &replaced), c.outcome);
            EXPECT_TRUE(came);
            EXPECT_FALSE(replaced.present && replaced.sameAs(seen)) << "the file that came is named as the one seen";
            EXPECT_EQ(writer.renamedUnguarded(), c.unguarded);
            fflush(nullptr);
            return HasFailure() ? 1 : 0;
        });
        EXPECT_EQ(failed, 0) << "2: no stand-in; 1: the child's failures are printed above";
        EXPECT_EQ(contents(target), c.left);
        EXPECT_EQ(names(), std::set<std::string>({"target"}));
    }
}

// A link seen at the name is itself replaced; its target keeps its bytes.
TEST_F(AtomicFileWriterTest, ALinkSeenAtTheNameIsReplacedNotWrittenThrough) {
    put(path("victim"), "secret");
    const std::string target = path("target");
    ASSERT_EQ(symlink(path("victim").c_str(), target.c_str()), 0);
    AtomicFileWriter writer(target.c_str());
    ASSERT_EQ(writer.writeNewFile("new", 3), AtomicFileWriter::written);
    const Identity seen = AtomicFileWriter::identityOf(target.c_str());

    Identity replaced;
    EXPECT_EQ(writer.placeInPlaceOf(seen, &replaced), AtomicFileWriter::written);
    EXPECT_TRUE(replaced.sameAs(seen));
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(contents(path("victim")), "secret");
    EXPECT_EQ(names(), std::set<std::string>({"target", "victim"}));
}

// A placing refused because a file came meanwhile keeps the new file for
// another look and another try; a writer that goes without placing it
// leaves nothing behind.
TEST_F(AtomicFileWriterTest, TheNewFileWaitsForAnotherTryAndGoesWithTheWriter) {
    const std::string target = path("target");
    {
        AtomicFileWriter writer(target.c_str());
        ASSERT_EQ(writer.writeNewFile("new", 3), AtomicFileWriter::written);
        EXPECT_EQ(contents(target), "");
        EXPECT_EQ(names().size(), 1u);
        const Identity nothing = AtomicFileWriter::identityOf(target.c_str());
        put(target, "later");
        Identity replaced;
        EXPECT_EQ(writer.placeInPlaceOf(nothing, &replaced), AtomicFileWriter::occupied);
        EXPECT_EQ(contents(target), "later");

        const Identity seen = AtomicFileWriter::identityOf(target.c_str());
        EXPECT_EQ(writer.placeInPlaceOf(seen, &replaced), AtomicFileWriter::written);
        EXPECT_TRUE(replaced.sameAs(seen));
    }
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(names(), std::set<std::string>({"target"}));

    {
        AtomicFileWriter writer(target.c_str());
        ASSERT_EQ(writer.writeNewFile("unplaced", 8), AtomicFileWriter::written);
        EXPECT_EQ(names().size(), 2u);
    }
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(names(), std::set<std::string>({"target"}));
}

// Where the file system cannot trade places, a file the writer has taken
// aside goes back only to an empty name. Each case: what another program
// puts at the name after the caller's look, whether it puts a third file
// there while the writer holds what it took aside (just before the link
// that would fill the name), and how the file system answers links. A
// third file stays; the file taken, when it is not the one seen, stays
// under the name leftAside gives, as does any file that cannot go back;
// the file seen is removed when a third file fills its name, and named as
// replaced.
TEST_F(AtomicFileWriterTest, AFileTakenAsideThatCannotGoBackStaysUnderTheNameTheWriterGives) {
    const struct {
        const char* what;
        const char* meanwhile;  // put at the name after the look; null: nothing
        bool third;             // a third file comes at the first link
        int linkError;
        AtomicFileWriter::Outcome outcome;
        const char* left;   // the name's bytes afterwards; null: nothing there
        const char* aside;  // the bytes left aside; null: nothing
        int why;            // whyLeftAside
        bool seenReplaced;
    } cases[] = {
        {"a later file taken, a third one at the name", "later", true, 0, AtomicFileWriter::occupied, "third",
         "later", 0, false},
        {"the file seen taken, a third one at the name", nullptr, true, 0, AtomicFileWriter::occupied, "third",
         nullptr, 0, true},
        {"a later file taken, the link fails", "later", false, EIO, AtomicFileWriter::notRenamed, nullptr, "later",
         EIO, false},
        {"the file seen taken, the link fails", nullptr, false, EIO, AtomicFileWriter::notRenamed, nullptr, "old",
         EIO, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string target = path("target");
        put(target, "old");
        put(path("third"), "third");
        std::string aside;
        fflush(nullptr);
        const int failed = runInChild([&] {
            FileSystemStandIn standIn;
            standIn.linkError = c.linkError;
            if (c.third) {
                standIn.beforeLink = [&](const char*, const char* to) {
                    if (target == to) rename(path("third").c_str(), target.c_str());
                };
            }
            if (!standInFor(standIn)) return 2;
            AtomicFileWriter writer(target.c_str());
            EXPECT_EQ(writer.writeNewFile("new", 3), AtomicFileWriter::written);
            const Identity seen = AtomicFileWriter::identityOf(target.c_str());
            if (c.meanwhile != nullptr) {
                put(path("later"), c.meanwhile);
                std::filesystem::rename(path("later"), target);
            }
            Identity replaced;
            EXPECT_EQ(writer.placeInPlaceOf(seen, &replaced), c.outcome);
            EXPECT_EQ(replaced.present && replaced.sameAs(seen), c.seenReplaced);
            EXPECT_EQ(writer.leftAside().empty(), c.aside == nullptr) << writer.leftAside();
            if (c.aside != nullptr) {
                EXPECT_EQ(contents(writer.leftAside()), c.aside);
                EXPECT_EQ(writer.whyLeftAside(), c.why);
                EXPECT_EQ(std::filesystem::path(writer.leftAside()).parent_path(), dir);
            }
            fflush(nullptr);
            return HasFailure() ? 1 : 0;
        });
        EXPECT_EQ(failed, 0) << "2: no stand-in; 1: the child's failures are printed above";
        EXPECT_FALSE(std::filesystem::exists(path("third")) && c.third) << "the third file never came";
        EXPECT_EQ(std::filesystem::exists(target), c.left != nullptr);
        if (c.left != nullptr) {
            EXPECT_EQ(contents(target), c.left);
        }
        std::set<std::string> expected;
        if (c.left != nullptr) expected.insert("target");
        if (!c.third) expected.insert("third");
        std::set<std::string> found = names();
        for (const std::string& name : found) {
            if (name.compare(0, 8, ".target.") == 0 && c.aside != nullptr) {
                EXPECT_EQ(contents(path(name)), c.aside);
                expected.insert(name);
            }
        }
        EXPECT_EQ(found, expected);
    }
}
