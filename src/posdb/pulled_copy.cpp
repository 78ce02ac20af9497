#include "posdb/pulled_copy.h"

#include <stdexcept>

#include "db/error.h"
#include "posdb/chunk_select.h"
#include "posdb/insert_queue.h"
#include "posdb/painted_wait.h"
#include "posdb/pulled_block.h"
#include "posdb/source_reader.h"

namespace tillsetup {

namespace {

// A statement on the shop with the step's own parameters and the chunk's bounds, those it has.
class ShopQuery {
public:
    ShopQuery(db::Transaction& shop, const std::string& sql, const CopyStep& step)
        : statement_(shop, sql) {
        for (const auto& [name, value] : step.sourceParams) {
            statement_.set(name, value);
        }
    }

    db::Statement& with(const ChunkBounds& bounds) {
        setIfThere("LK", bounds.firstKey);
        setIfThere("LT", bounds.afterTie);
        setIfThere("FROM_LK", std::int64_t{bounds.fromFirstKey ? 1 : 0});
        setIfThere("HK", bounds.lastKey);
        setIfThere("N", std::int64_t{bounds.rows});
        return statement_;
    }

    // The first column of the first row; none without a row.
    std::optional<db::Value> first(const ChunkBounds& bounds) {
        auto& statement = with(bounds);
        statement.open();
        if (!statement.fetch()) {
            return std::nullopt;
        }
        db::Value value = statement.row().value(std::size_t{0});
        statement.close();
        return value;
    }

    db::Statement& statement() { return statement_; }

private:
    void setIfThere(const char* name, const db::Value& value) {
        if (statement_.hasParam(name)) {
            statement_.set(name, value);
        }
    }

    db::Statement statement_;
};

// Nothing of a refused chunk stayed: its rows go again one by one, read by the program. Gives
// how many there were; `bounds` then start after the last of them.
long long replay(db::Statement& chunk, InsertQueue& queue, std::size_t keyColumn,
                 ChunkBounds& bounds) {
    long long read = 0;
    chunk.open();
    SourceReader reader(chunk);
    while (const db::Row* row = reader.next()) {
        ++read;
        bounds.firstKey = row->value(keyColumn);
        bounds.afterTie = row->value(keyColumn + 1);
        queue.add(*row);
    }
    queue.finish();
    return read;
}

}  // namespace

PulledCopy::PulledCopy(PosConnections& connections, View& view, const ExternalSource& shop)
    : connections_(connections), view_(view), shop_(shop) {}

bool PulledCopy::run(const CopyStep& step, db::Statement& insert) {
    std::optional<ChunkSelect> select;
    try {
        select.emplace(step.source, step.chunkOrder);
    } catch (const std::invalid_argument&) {
        return false;
    }
    db::Transaction& shop = connections_.shopTransaction;
    ChunkBounds bounds;
    if (ShopQuery(shop, select->nullKeys(), step).first(bounds)) {
        return false;
    }
    const std::string rowsText = select->rows();
    ShopQuery rows(shop, rowsText, step);
    auto block =
        PulledBlock::build(connections_.localTransaction, insert, step, rows.statement(), rowsText);
    if (!block) {
        return false;
    }
    ShopQuery keyOfRowN(shop, select->keyOfRowN(), step);
    ShopQuery lastKey(shop, select->lastKey(), step);
    InsertQueue queue(step, insert, connections_.localTransaction, view_, InsertMode::RowByRow);

    auto first = ShopQuery(shop, select->firstKey(), step).first(bounds);
    if (!first) {
        return true;  // no rows
    }
    bounds.firstKey = *first;
    const std::size_t keyColumn = rows.statement().columnNames().size() - 2;
    for (;;) {
        bounds.rows = queue.rowsUntilCommit();
        auto upper = keyOfRowN.first(bounds);
        const bool rest = !upper;  // fewer than N rows remain: this chunk takes them all
        bounds.lastKey = rest ? lastKey.first(bounds).value_or(db::Value{}) : *upper;
        long long read = 0;
        std::optional<PulledBlock::Result> chunk;
        try {
            chunk = whilePainting(view_, [&] { return block->pull(shop_, bounds); });
        } catch (const db::Error&) {
            read = replay(rows.with(bounds), queue, keyColumn, bounds);
        }
        if (chunk) {
            read = chunk->copied;
            bounds.firstKey = chunk->lastKey;
            bounds.afterTie = chunk->lastTie;
            queue.pulled(chunk->copied);
        }
        if (read == 0 || (rest && read < bounds.rows)) {
            return true;
        }
        bounds.fromFirstKey = false;
    }
}

}  // namespace tillsetup
