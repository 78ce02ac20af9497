/*
 * Pins down how the OS layer's profile writer edits INI-style files, by comparing whole files byte
 * for byte. Each test puts known text at the path in the fixture's `file`, makes an edit through
 * os().profile(), and reads the bytes back. Successful edits must leave the other lines alone, and
 * refused ones must throw ProfileError with the old content still there. The fixture's station
 * supplies the folder, so the same cases run against whichever backend the program was built with.
 */
#include <optional>
#include <vector>

#include "contract/contract_test.h"

namespace tillsetup::contract {
namespace {

using platform::ProfileError;

class Profile : public ContractTest {
protected:
    // Initialised while the fixture is constructed, which is before SetUp runs, so at() has to
    // work by then.
    std::string file = at("TILLORA.pos");
};

struct Change {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file yet
    const char* section;
    const char* key;    // null: erase the section
    const char* value;  // UTF-8
    std::string after;
};

// Section and key match without regard to case, but the spelling in the file wins: writing POSTE=3
// to section "a" turns Poste=1 under [A] into Poste=3, still between x and y. The bytes C3 A9 of a
// UTF-8 é reach the file as the single byte E9.
TEST_F(Profile, WritesChangeOnlyTheirLineByteForByte) {
    const Change rows[] = {
        {"new file", std::nullopt, "Orvalis", "Poste", "2", "[Orvalis]\r\nPoste=2\r\n"},
        {"key replaced in place, in its first spelling",
         "; kept\r\n[A]\r\nx=1\r\nPoste=1\r\ny=2\r\n", "a", "POSTE", "3",
         "; kept\r\n[A]\r\nx=1\r\nPoste=3\r\ny=2\r\n"},
        {"new key at the end of its section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "A", "z", "3",
         "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\n"},
        {"new section at the end", "[A]\r\nx=1\r\n", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        {"section matched without regard to case", "[Orvalis]\r\nA=1\r\n", "ORVALIS", "b", "2",
         "[Orvalis]\r\nA=1\r\nb=2\r\n"},
        {"value in code page 1252", "[A]\r\n", "A", "Shop", "D\xC3\xA9mo",
         "[A]\r\nShop=D\xE9mo\r\n"},
        {"= ; [ inside a value stay", "[A]\r\n", "A", "dbf", "srv:C:\\a=b;c[d]",
         "[A]\r\ndbf=srv:C:\\a=b;c[d]\r\n"},
        {"section erased with its lines", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[C]\r\nz=3\r\n", "b",
         nullptr, nullptr, "[A]\r\nx=1\r\n[C]\r\nz=3\r\n"},
    };
    for (const Change& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one path, so the previous row's result has to go first; remove only
        // returns false when there is no file.
        std::filesystem::remove(station->host(file));
        if (row.before) {
            write(file, *row.before);
        }
        if (row.key != nullptr) {
            os().profile().writeString(file, row.section, row.key, row.value);
        } else {
            os().profile().eraseSection(file, row.section);
        }
        EXPECT_EQ(read(file), row.after);
    }
}

TEST_F(Profile, NamesAndValuesThatWouldChangeTheStructureAreRefused) {
    const std::string before = "[A]\r\nx=1\r\n";
    const struct {
        const char* section;
        const char* key;
        // A std::string, because one row carries a zero byte, which a C string could not hold.
        // That row gives the length 8 explicitly; without it the value would end at "nul" and be
        // an acceptable one.
        std::string value;
    } rows[] = {{"A]B", "k", "v"},
                {"A\r\nB", "k", "v"},
                {"A", "k=v", "v"},
                {"A", "[k", "v"},
                {"A", ";k", "v"},
                {"A", "k", "line\r\nbreak"},
                {"A", "k", std::string("nul\0byte", 8)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "/" + row.key);
        // Written again for each row, so that a failure in one row cannot spoil the comparison in
        // the next.
        write(file, before);
        EXPECT_THROW(os().profile().writeString(file, row.section, row.key, row.value),
                     ProfileError);
        EXPECT_EQ(read(file), before);
    }
}

TEST_F(Profile, ABatchOfEditsIsCheckedBeforeTheFileIsTouched) {
    using Kind = platform::ProfileEdit::Kind;
    const std::string before = "[Keep]\r\nk=1\r\n[Orvalis]\r\nold=1\r\n";
    write(file, before);
    // The faulty edit comes last on purpose: if edits were applied as they were checked, old=1
    // would already be gone and Poste=2 written when "bad=key" is reached.
    const std::vector<platform::ProfileEdit> refused = {
        {Kind::eraseSection, "Orvalis", "", ""},
        {Kind::WriteString, "Orvalis", "Poste", "2"},
        {Kind::WriteString, "Orvalis", "bad=key", "3"}};
    EXPECT_THROW(os().profile().apply(file, refused), ProfileError);
    EXPECT_EQ(read(file), before);

    // Edits work in order on each other's results: the erase drops old=1, Poste=2 creates
    // [Orvalis] anew at the end, and "orvalis" then finds that new section for dbf=x.
    os().profile().apply(file,
                         {refused[0], refused[1], {Kind::WriteString, "orvalis", "dbf", "x"}});
    EXPECT_EQ(read(file), "[Keep]\r\nk=1\r\n[Orvalis]\r\nPoste=2\r\ndbf=x\r\n");
}

TEST_F(Profile, MissingFolderIsAnError) {
    EXPECT_THROW(os().profile().writeString(at("No Folder\\TILLORA.pos"), "A", "k", "v"),
                 ProfileError);
    // The writer must not create the folder on its way to failing.
    EXPECT_FALSE(exists(at("No Folder")));
}

TEST_F(Profile, ReadOnlyFileIsAnError) {
    CONTRACT_UNLESS_WINE_GAP();
    write(file, "[A]\r\nx=1\r\n");
    const std::filesystem::path host = station->host(file);
    std::filesystem::permissions(host, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_THROW(os().profile().writeString(file, "A", "x", "2"), ProfileError);
    // EXPECT_THROW lets the test go on after a failure, so the write permission is given back in
    // either case.
    std::filesystem::permissions(host, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(read(file), "[A]\r\nx=1\r\n");
}

}  // namespace
}  // namespace tillsetup::contract
