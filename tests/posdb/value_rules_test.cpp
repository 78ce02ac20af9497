// The program and the local server turn a source value into an insert's value alike, whichever
// of them copies the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/statement.h"
#include "pos_world.h"
#include "posdb/value_rules.h"

namespace tillsetup::testing {
namespace {

using db::TypeFamily;

// What a block declares for a value of `kind`.
std::string resultType(ValueKind kind) {
    // The types are wide enough for every case in the table, so that the block's result cannot cut
    // a value short and hide or cause a difference.
    switch (kind) {
        case ValueKind::Text:
            return "VARCHAR(40) CHARACTER SET WIN1252";
        case ValueKind::Integer:
            return "BIGINT";
        case ValueKind::Float:
            return "DOUBLE PRECISION";
        case ValueKind::DateTime:
            return "TIMESTAMP";
    }
    return {};
}

// Each case goes two ways: readAs converts the value in the program, and the expression from
// sqlValue converts it on the local server inside a small block. Both results must be equal, or a
// row would depend on which of the two copied it.
TEST(ValueRules, TheLocalServerReadsEveryValueAsTheProgramDoes) {
    struct Case {
        const char* sourceType;  // the source column as the shop declares it
        TypeFamily family;
        db::Value source;
        ValueKind kind;
        NullRule nulls;
    };
    const char* text = "VARCHAR(20) CHARACTER SET WIN1252";
    // Some values sit at the edge of a rule. "!" is the first character after the space, so it
    // must not count as blank. 1 << 40 does not fit 32 bits and shows that whole numbers keep
    // their full width. The -7 read as text checks that a number is written the same way on both
    // sides.
    const std::vector<Case> cases = {
        {text, TypeFamily::Text, db::Value{}, ValueKind::Text, NullRule::KindDefault},
        {text, TypeFamily::Text, std::string(" a "), ValueKind::Text, NullRule::KindDefault},
        {text, TypeFamily::Text, db::Value{}, ValueKind::Text, NullRule::KeepNull},
        {text, TypeFamily::Text, std::string("   "), ValueKind::Text, NullRule::BlankToNull},
        {text, TypeFamily::Text, std::string(""), ValueKind::Text, NullRule::BlankToNull},
        {text, TypeFamily::Text, db::Value{}, ValueKind::Text, NullRule::BlankToNull},
        {text, TypeFamily::Text, std::string("\t\x01 \x1F"), ValueKind::Text,
         NullRule::BlankToNull},
        {text, TypeFamily::Text, std::string(" 12 "), ValueKind::Text, NullRule::BlankToNull},
        {text, TypeFamily::Text, std::string("!"), ValueKind::Text, NullRule::BlankToNull},
        {text, TypeFamily::Text, std::string(""), ValueKind::Text, NullRule::EmptyToZero},
        {text, TypeFamily::Text, db::Value{}, ValueKind::Text, NullRule::EmptyToZero},
        {text, TypeFamily::Text, std::string(" "), ValueKind::Text, NullRule::EmptyToZero},
        {"INTEGER", TypeFamily::WholeNumber, std::int64_t{-7}, ValueKind::Text,
         NullRule::BlankToNull},
        {"INTEGER", TypeFamily::WholeNumber, db::Value{}, ValueKind::Text, NullRule::KindDefault},
        {"INTEGER", TypeFamily::WholeNumber, db::Value{}, ValueKind::Integer,
         NullRule::KindDefault},
        {"INTEGER", TypeFamily::WholeNumber, db::Value{}, ValueKind::Integer, NullRule::KeepNull},
        {"BIGINT", TypeFamily::WholeNumber, std::int64_t{1} << 40, ValueKind::Integer,
         NullRule::KindDefault},
        {"INTEGER", TypeFamily::WholeNumber, std::int64_t{3}, ValueKind::Float,
         NullRule::KindDefault},
        {"DOUBLE PRECISION", TypeFamily::Floating, 5.5, ValueKind::Float, NullRule::KindDefault},
        {"DOUBLE PRECISION", TypeFamily::Floating, db::Value{}, ValueKind::Float,
         NullRule::KindDefault},
        {"DOUBLE PRECISION", TypeFamily::Floating, db::Value{}, ValueKind::Float,
         NullRule::KeepNull},
        {"TIMESTAMP", TypeFamily::Moment, db::DateTime{2026, 2, 28, 23, 59, 58},
         ValueKind::DateTime, NullRule::KindDefault},
        {"TIMESTAMP", TypeFamily::Moment, db::Value{}, ValueKind::DateTime, NullRule::KindDefault},
        {"DATE", TypeFamily::Moment, db::DateTime{2026, 2, 28, 0, 0, 0}, ValueKind::DateTime,
         NullRule::KeepNull},
    };
    // An empty shop will do, since the values come from the table above and only the local server
    // is asked.
    PosWorld world{PosWorld::Shop::Empty};
    world.connect();
    db::Transaction& local = world.databases->connections().localTransaction;
    local.start();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const auto value = sqlValue(":V", c.family, c.kind, c.nulls);
        // sqlValue may give no expression. The assertion ends the test before *value would be read
        // from an empty optional.
        ASSERT_TRUE(value.has_value()) << "case " << i;
        // The parameter has the source column's type, so the server starts from the same type it
        // would meet in a real copy. The blank declaration must stand before BEGIN and its
        // assignment before the line that sets R, so that the expression can use what they
        // prepare.
        db::Statement block(local,
                            std::string("EXECUTE BLOCK (V ") + c.sourceType +
                                " = ?)\r\nRETURNS (R " + resultType(c.kind) + ")\r\nAS\r\n" +
                                blankDeclaration() + "BEGIN\r\n" + blankAssignment() +
                                "R = " + *value + ";\r\nSUSPEND;\r\nEND",
                            db::ParamStyle::Positional);
        block.setAt(0, c.source);
        block.open();
        ASSERT_TRUE(block.fetch()) << "case " << i;
        // The index is typed so that the column is taken by position; value() also takes a name.
        EXPECT_EQ(block.row().value(std::size_t{0}), readAs(c.source, c.kind, c.nulls))
            << "case " << i << ": " << *value;
        block.close();
    }
    // The blocks only return values, so there is nothing to commit.
    local.rollbackQuietly();
}

}  // namespace
}  // namespace tillsetup::testing
