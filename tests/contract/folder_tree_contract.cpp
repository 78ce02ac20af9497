/*
 * Runs listing, copying and removal of folder trees on real files in a scratch folder and checks
 * what they do when they meet a link. The fixture writes two folders before each test: "tree" is
 * the one worked on, "outside" is what links point to. A test plants a link, runs the operation
 * and compares the reason text of its outcome, the entries left over and the content behind the
 * link. Tests call CONTRACT_UNLESS_WINE_GAP before they make a link, so checks placed ahead of
 * that call need none.
 */
#include <algorithm>

#include "contract/contract_test.h"
#include "platform/file_attributes.h"
#include "platform/folder_entries.h"
#include "platform/folder_tree.h"
#include "platform/link_on_the_way.h"

namespace tillsetup::contract {
namespace {

using platform::EntryKind;
using platform::faReparsePoint;
using platform::kLinkRefused;

// Walks, copies and deletions below a folder: a link (file or folder, the root of the work
// included) is an entry of its own, never entered and never written through. "Outside" stands for
// what a link points to; it stays inside the scratch folder, so that nothing else is at risk.
class FolderTree : public ContractTest {
protected:
    // "tree" has one file at its top and one a level down, so an operation must descend to reach
    // everything. The listings expected in the tests depend on exactly these names.
    void SetUp() override {
        write(at("outside\\secret.txt"), "outside");
        write(at("tree\\a.txt"), "a");
        write(at("tree\\sub\\b.txt"), "b");
    }
    // Files and links go here while real folders stay, which is enough, as only links are at
    // stake. The outcome is dropped, so a failed clearing does not fail the test by itself.
    void TearDown() override {
        // Links first, as links: the scratch folder's removal must not meet one.
        (void)platform::removeFilesBelow(os().paths(), station->scratch());
    }

    // Joins name and kind into one text, such as "sub folder", so that a single comparison checks
    // both. A refused folder gives an empty list just as an empty folder does; only `error` tells
    // the two apart.
    [[nodiscard]] std::vector<std::string> listed(const std::string& folder, std::string& error) {
        std::vector<std::string> names;
        for (const auto& entry : platform::folderEntries(station->host(folder), error)) {
            names.push_back(entry.name.string() + kindName(entry.kind));
        }
        // The order in which a file system returns entries is not fixed. Sorting the joined texts
        // gives "a.txt file", "away link", "sub folder", the order the expected lists are written
        // in.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Tells the kind of the entry itself: for a link the tests expect Link, whatever it points to.
    [[nodiscard]] EntryKind kindOf(const std::string& windowsPath) {
        return platform::entryKind(station->host(windowsPath));
    }
    // Checks listing and content, as either can change alone: a file written through a link may
    // add an entry or only replace the text. It expects secret.txt to be the sole entry, so a test
    // that adds to "outside" has to compare by hand.
    void expectOutsideUntouched() {
        std::string error;
        EXPECT_EQ(listed(at("outside"), error), Names{"secret.txt file"});
        EXPECT_EQ(read(at("outside\\secret.txt")), "outside");
    }

    using Names = std::vector<std::string>;

private:
    // The leading blank separates the kind from the name it is appended to. The switch has no
    // default, so a compiler can warn about a new kind that is not handled; Missing and Other
    // leave it and share " other".
    static std::string kindName(EntryKind kind) {
        switch (kind) {
            case EntryKind::File:
                return " file";
            case EntryKind::Folder:
                return " folder";
            case EntryKind::Link:
                return " link";
            case EntryKind::Missing:
            case EntryKind::Other:
                break;
        }
        return " other";
    }
};

TEST_F(FolderTree, PlainTreeIsListedCopiedAndCleared) {
    std::string error;
    EXPECT_EQ(listed(at("tree"), error), (Names{"a.txt file", "sub folder"}));
    EXPECT_EQ(error, "");
    EXPECT_EQ(kindOf(at("tree\\sub")), EntryKind::Folder);
    EXPECT_EQ(kindOf(at("tree\\missing")), EntryKind::Missing);

    // The destination already has the file in another case and is named with a trailing backslash.
    // Reading "a" afterwards shows that the old file was replaced, not kept beside a second one.
    write(at("copy\\A.TXT"), "old");
    EXPECT_TRUE(platform::copyTree(os().paths(), at("tree"), at("copy\\")));
    EXPECT_EQ(read(at("copy\\a.txt")), "a");
    EXPECT_EQ(read(at("copy\\sub\\b.txt")), "b");

    // Clearing deletes files at every level but leaves the folders, so "copy\sub" is still there
    // and empty.
    EXPECT_TRUE(platform::removeFilesBelow(os().paths(), at("copy")));
    EXPECT_EQ(listed(at("copy"), error), Names{"sub folder"});
    EXPECT_EQ(listed(at("copy\\sub"), error), Names{});
    // A folder that does not exist counts as cleared, not as a failure.
    EXPECT_TRUE(platform::removeFilesBelow(os().paths(), at("never made")));
}

// Puts a file link first in the source and then in the destination of a copy, and at last in a
// folder being cleared.
TEST_F(FolderTree, FileLinkIsAnEntryNotWhatItNames) {
    CONTRACT_UNLESS_WINE_GAP();
    station->link(at("tree\\link.txt"), at("outside\\secret.txt"), false);
    std::string error;
    EXPECT_EQ(listed(at("tree"), error), (Names{"a.txt file", "link.txt link", "sub folder"}));
    EXPECT_NE(platform::fileAttributes(station->host(at("tree\\link.txt"))) & faReparsePoint, 0);

    // The reason starts with the full path of the entry concerned, so the caller can tell which
    // one was left out.
    const auto copied = platform::copyTree(os().paths(), at("tree"), at("copy"));
    EXPECT_EQ(copied.why(), at("tree\\link.txt") + ": a link, which is not copied");
    EXPECT_EQ(kindOf(at("copy\\link.txt")), EntryKind::Missing);

    // A link in the way at the destination is not written through.
    write(at("from\\link.txt"), "replacement");
    const auto into = platform::copyTree(os().paths(), at("from"), at("tree"));
    EXPECT_EQ(into.why(),
              at("tree\\link.txt") + ": a link or a name leading elsewhere is in the way");
    // Nor is a single file copied through one, or from one.
    EXPECT_EQ(platform::copyFileEntry(station->host(at("from\\link.txt")),
                                      station->host(at("tree\\link.txt"))),
              kLinkRefused);
    EXPECT_EQ(platform::copyFileEntry(station->host(at("tree\\link.txt")),
                                      station->host(at("from\\copy.txt"))),
              kLinkRefused);

    // The link is deleted like a file. The check of "outside" comes last, so it covers the copies
    // above as well as this removal.
    EXPECT_TRUE(platform::removeFilesBelow(os().paths(), at("tree")));
    EXPECT_EQ(listed(at("tree"), error), Names{"sub folder"});
    expectOutsideUntouched();
}

TEST_F(FolderTree, FolderLinkIsNeverEntered) {
    CONTRACT_UNLESS_WINE_GAP();
    station->link(at("tree\\away"), at("outside"), true);
    std::string error;
    EXPECT_EQ(listed(at("tree"), error), (Names{"a.txt file", "away link", "sub folder"}));
    // Both bits have to be set, hence the comparison with the whole mask: a test for non-zero
    // would pass with only one of them.
    EXPECT_EQ(platform::fileAttributes(station->host(at("tree\\away"))) &
                  (faReparsePoint | platform::faDirectory),
              faReparsePoint | platform::faDirectory);

    const auto copied = platform::copyTree(os().paths(), at("tree"), at("copy"));
    EXPECT_EQ(copied.why(), at("tree\\away") + ": a link, which is not copied");
    // One link makes the outcome a failure but does not stop the copy: the ordinary files of the
    // tree still arrive.
    EXPECT_EQ(read(at("copy\\sub\\b.txt")), "b");
    EXPECT_EQ(kindOf(at("copy\\away")), EntryKind::Missing);

    // Here the source has a real folder where the destination has the link. The file in it is also
    // called secret.txt, so a copy that entered the link would overwrite the outside file and be
    // noticed at the end.
    write(at("from\\away\\secret.txt"), "replacement");
    EXPECT_FALSE(platform::copyTree(os().paths(), at("from"), at("tree")));

    EXPECT_TRUE(platform::removeFilesBelow(os().paths(), at("tree")));
    EXPECT_EQ(listed(at("tree"), error), Names{"sub folder"});
    expectOutsideUntouched();
}

// The link is now the folder handed to the operation itself, as source, as destination and as the
// folder to clear.
TEST_F(FolderTree, LinkAtTheRootIsRefusedAndNothingBehindItChanges) {
    CONTRACT_UNLESS_WINE_GAP();
    station->link(at("root"), at("outside"), true);
    std::string error;
    EXPECT_EQ(listed(at("root"), error), Names{});
    EXPECT_EQ(error, kLinkRefused);
    EXPECT_EQ(kindOf(at("root")), EntryKind::Link);
    // On POSIX systems a trailing slash makes a lookup follow a symbolic link, so this spelling
    // needs its own check.
    EXPECT_EQ(kindOf(at("root\\")), EntryKind::Link);

    const auto from = platform::copyTree(os().paths(), at("root"), at("copy"));
    EXPECT_EQ(from.why(), at("root") + ": " + kLinkRefused);
    EXPECT_FALSE(exists(at("copy\\secret.txt")));

    const auto into = platform::copyTree(os().paths(), at("tree"), at("root\\"));
    // The reason repeats the path as it was given, trailing backslash included.
    EXPECT_EQ(into.why(), at("root\\") + ": " + kLinkRefused);

    const auto cleared = platform::removeFilesBelow(os().paths(), at("root"));
    EXPECT_EQ(cleared.why(), at("root") + ": " + kLinkRefused);
    expectOutsideUntouched();
}

// A link anywhere between the drive's root and a folder counts as one at the folder itself:
// nothing is copied into, cleared below or removed through it.
TEST_F(FolderTree, LinkAboveTheFolderIsRefusedAndNothingBehindItChanges) {
    write(at("outside\\inner\\kept.txt"), "kept");
    EXPECT_EQ(platform::linkOnTheWay(os().paths(), at("tree\\sub\\b.txt")), "");
    // An empty result means no link was found. Parts of the path that do not exist are no
    // obstacle.
    EXPECT_EQ(platform::linkOnTheWay(os().paths(), at("tree\\missing\\deeper")), "");
    CONTRACT_UNLESS_WINE_GAP();
    station->link(at("up"), at("outside"), true);
    // The reason names both paths: the one asked for, put in front of this text, and the link
    // above it that caused the refusal.
    const std::string through =
        ": reached through the link " + at("up") + ", which is never followed";
    // The operations run while this array is being filled, from top to bottom, so all four are
    // done before the first outcome is compared. In the last row the link is the folder itself,
    // which gives the plain refusal instead of the "reached through" text.
    const struct {
        const char* name;
        platform::TreeOutcome outcome;
        std::string why;
    } cases[] = {
        {"copy into a folder below it",
         platform::copyTree(os().paths(), at("tree"), at("up\\inner\\new")),
         at("up\\inner\\new") + through},
        {"clear below a folder below it", platform::removeFilesBelow(os().paths(), at("up\\inner")),
         at("up\\inner") + through},
        {"remove a folder below it", platform::removeTree(os().paths(), at("up\\inner")),
         at("up\\inner") + through},
        {"remove the link's own tree", platform::removeTree(os().paths(), at("up")),
         at("up") + ": " + kLinkRefused},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.outcome.why(), c.why) << c.name;
    }
    // The result is the path of the link, not the path that was asked about.
    EXPECT_EQ(platform::linkOnTheWay(os().paths(), at("up\\inner\\kept.txt")), at("up"));
    // expectOutsideUntouched() does not fit here, as "outside" now also holds "inner"; the
    // contents are compared one by one.
    EXPECT_EQ(read(at("outside\\inner\\kept.txt")), "kept");
    EXPECT_FALSE(exists(at("outside\\inner\\new")));
    EXPECT_EQ(read(at("outside\\secret.txt")), "outside");
}

// A tree removed whole goes with every entry below it; a link in it goes as a link and what it
// names stays.
TEST_F(FolderTree, RemovedTreeTakesEverythingAndLinksGoAsLinks) {
    // Unlike removeFilesBelow(), this takes the folders too, the named one included. A folder that
    // was never there counts as removed.
    EXPECT_TRUE(platform::removeTree(os().paths(), at("tree")));
    EXPECT_EQ(kindOf(at("tree")), EntryKind::Missing);
    EXPECT_TRUE(platform::removeTree(os().paths(), at("never made")));

    CONTRACT_UNLESS_WINE_GAP();
    // The tree is gone by now and is built anew, this time with a folder link at its top and a
    // file link one level down.
    write(at("tree\\sub\\b.txt"), "b");
    station->link(at("tree\\away"), at("outside"), true);
    station->link(at("tree\\sub\\secret.txt"), at("outside\\secret.txt"), false);
    EXPECT_TRUE(platform::removeTree(os().paths(), at("tree")));
    EXPECT_EQ(kindOf(at("tree")), EntryKind::Missing);
    expectOutsideUntouched();
}

TEST_F(FolderTree, LoopEndsAndIsRemovedAsALink) {
    CONTRACT_UNLESS_WINE_GAP();
    station->link(at("tree\\sub\\up"), at("tree"), true);
    const auto copied = platform::copyTree(os().paths(), at("tree"), at("copy"));
    EXPECT_EQ(copied.why(), at("tree\\sub\\up") + ": a link, which is not copied");
    EXPECT_EQ(read(at("copy\\sub\\b.txt")), "b");

    EXPECT_TRUE(platform::removeFilesBelow(os().paths(), at("tree")));
    std::string error;
    // An empty list shows that both b.txt and the looping link are gone from "sub".
    EXPECT_EQ(listed(at("tree\\sub"), error), Names{});
    EXPECT_EQ(listed(at("tree"), error), Names{"sub folder"});
}

}  // namespace
}  // namespace tillsetup::contract
