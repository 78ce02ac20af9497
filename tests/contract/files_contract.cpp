#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "contract/contract_test.h"
#include "platform/file_io.h"

namespace tillsetup::contract {
namespace {

using platform::NewFile;
using platform::writeFileAtomically;

class Files : public ContractTest {
protected:
    // The names in a folder, sorted: a temporary file left behind shows here.
    std::vector<std::string> namesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(station->host(folder))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void expectErrorNaming(const std::function<void()>& action, const std::string& name) {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
};

using Names = std::vector<std::string>;

TEST_F(Files, AtomicWriteReplacesTheWholeFileAndLeavesNothingBeside) {
    const std::optional<std::string> befores[] = {std::nullopt, std::string(70000, 'x'), ""};
    for (const auto& before : befores) {
        SCOPED_TRACE(before ? std::to_string(before->size()) + " bytes before" : "no file");
        std::filesystem::remove(station->host(at("TILLORA.pos")));
        if (before) {
            write(at("TILLORA.pos"), *before);
        }
        writeFileAtomically(station->host(at("TILLORA.pos")), "[Orvalis]\r\nPoste=2\r\n");
        EXPECT_EQ(read(at("TILLORA.pos")), "[Orvalis]\r\nPoste=2\r\n");
        EXPECT_EQ(namesIn(at("")), Names{"TILLORA.pos"});
    }
}

TEST_F(Files, FailedAtomicWriteLeavesTheOldEntryAndNoTemporaryFile) {
    write(at("Folder.ini\\inside.txt"), "kept");
    expectErrorNaming([&] { writeFileAtomically(station->host(at("Folder.ini")), "replacement"); },
                      "Folder.ini");
    EXPECT_EQ(read(at("Folder.ini\\inside.txt")), "kept");
    EXPECT_EQ(namesIn(at("")), Names{"Folder.ini"});

    expectErrorNaming(
        [&] { writeFileAtomically(station->host(at("Missing\\Setup.ini")), "content"); },
        "Setup.ini");
    EXPECT_EQ(namesIn(at("")), Names{"Folder.ini"});
}

TEST_F(Files, NewFileHoldsWhatWasWrittenInPieces) {
    NewFile file(station->host(at("firebird.zip")));
    EXPECT_TRUE(file.write("PK\x03\x04"));
    EXPECT_TRUE(file.write(std::string(100000, '\0')));
    EXPECT_TRUE(file.write(""));
    EXPECT_TRUE(file.close());
    EXPECT_EQ(read(at("firebird.zip")), "PK\x03\x04" + std::string(100000, '\0'));
}

TEST_F(Files, NewFileRefusesAnExistingNameAndLeavesItAlone) {
    write(at("firebird.zip"), "earlier download");
    write(at("Folder\\inside.txt"), "kept");
    expectErrorNaming([&] { NewFile file(station->host(at("firebird.zip"))); }, "firebird.zip");
    expectErrorNaming([&] { NewFile file(station->host(at("Folder"))); }, "Folder");
    expectErrorNaming([&] { NewFile file(station->host(at("Missing\\a.zip"))); }, "a.zip");
    EXPECT_EQ(read(at("firebird.zip")), "earlier download");
    EXPECT_EQ(read(at("Folder\\inside.txt")), "kept");
    EXPECT_EQ(namesIn(at("")), (Names{"Folder", "firebird.zip"}));
}

}  // namespace
}  // namespace tillsetup::contract
