/*
 * Prepares one SQL statement, sends parameter values to Firebird and reads rows back.
 * StatementState holds the handles, buffers and current row, and the Statement methods work on it.
 * Values wait in `params` until execute() or open() calls sendInput(), which prepares again if
 * needed, lays out and fills the input message and passes it on. Result messages land in
 * `outputBuffer`, and readRow() turns them into `row`, at once for execute() and per fetch() for a
 * cursor. The Transaction is held by pointer and must outlive the statement, whose destructor
 * still reaches the attachment through it.
 */
#include "db/statement.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "db/charset.h"
#include "db/fb_api.h"
#include "db/fb_values.h"
#include "db/named_params.h"
#include "platform/text_case.h"

namespace tillsetup::db {
namespace detail {

// The prepared statement and the messages that travel with it.
struct StatementState {
    Transaction* transaction = nullptr;
    std::string sql;
    ParamStyle style = ParamStyle::Named;
    PositionalSql positional;
    std::vector<Value> params;  // per position

    Firebird::IStatement* statement = nullptr;
    // The attachment's generation at prepare time. When the two differ, the handles here belong to
    // an earlier connection and are only released locally.
    unsigned preparedGeneration = 0;
    std::vector<Field> nativeInputs;
    Firebird::IMessageMetadata* nativeInputMeta = nullptr;

    // The input message layout for the current parameter shapes.
    std::vector<ParamShape> inputShapes;
    std::vector<ParamShape> wantedShapes;
    Firebird::IMessageMetadata* inputMeta = nullptr;
    std::vector<Field> inputFields;
    MessageBuffer inputBuffer;

    Firebird::IMessageMetadata* outputMeta = nullptr;
    std::vector<Field> outputFields;
    // Shared with the rows read from it. A new prepare puts a new list here and leaves the old one
    // to rows already taken.
    std::shared_ptr<const std::vector<std::string>> columnNames;
    MessageBuffer outputBuffer;

    Firebird::IResultSet* cursor = nullptr;
    std::optional<Row> row;
    std::optional<Status> rowStatus;  // kept from row to row: each call clears what it held

    StatementState() = default;
    StatementState(const StatementState&) = delete;
    StatementState& operator=(const StatementState&) = delete;
    ~StatementState() { releaseAll(true); }

    [[nodiscard]] Attachment& attachment() const { return *transaction->attachment(); }
    [[nodiscard]] ClientLibrary& library() const { return *attachment().library; }

    Status& statusForRow() {
        if (!rowStatus) {
            rowStatus.emplace(library().master());
        }
        return *rowStatus;
    }

    static void releaseMeta(Firebird::IMessageMetadata*& meta) {
        if (meta != nullptr) {
            meta->release();
            meta = nullptr;
        }
    }

    void closeCursor() noexcept {
        if (cursor == nullptr) {
            return;
        }
        // The member is cleared before the call, so the cursor counts as closed however the call
        // ends. A successful close() also gives up the interface, which is why release() stands in
        // the catch alone.
        Firebird::IResultSet* open = std::exchange(cursor, nullptr);
        try {
            Status status(library().master());
            open->close(status.get());
        } catch (...) {  // a cursor the server will not close is ignored: its handle goes
            open->release();
        }
    }

    // Frees the statement (on the server when its attachment still stands).
    void releaseAll(bool freeOnServer) noexcept {
        if (transaction == nullptr) {
            return;
        }
        // The server is asked to free things just when the connection that prepared them still
        // stands; otherwise the local references are dropped.
        const bool alive = freeOnServer && preparedGeneration == attachment().generation &&
                           attachment().attachment != nullptr;
        if (alive) {
            closeCursor();
        } else if (cursor != nullptr) {
            std::exchange(cursor, nullptr)->release();
        }
        if (statement != nullptr) {
            Firebird::IStatement* prepared = std::exchange(statement, nullptr);
            if (!alive) {
                prepared->release();
            } else {
                try {
                    Status status(library().master());
                    prepared->free(status.get());
                } catch (...) {  // a statement the server will not free is ignored: its handle goes
                    prepared->release();
                }
            }
        }
        releaseMeta(nativeInputMeta);
        releaseMeta(inputMeta);
        releaseMeta(outputMeta);
        // Forgotten along with the layout, so that a null after the next prepare does not take
        // over a shape from the old one.
        inputShapes.clear();
    }

    // Does nothing while the statement fits the current connection, so methods can call it each
    // time. After a reconnect it prepares the same text again; the values in `params` stay and go
    // out with the next run.
    void prepareIfNeeded() {
        Attachment& att = attachment();
        if (statement != nullptr && preparedGeneration == att.generation) {
            return;
        }
        releaseAll(false);
        if (att.attachment == nullptr) {
            throw Error("Database not connected");
        }
        guarded(library(), [&] {
            Status status(library().master());
            const std::string text = utf8ToWin1252(positional.sql);
            Firebird::ITransaction* tr = transaction->active() ? transaction->handle() : nullptr;
            statement = att.attachment->prepare(status.get(), tr, 0, text.c_str(), att.dialect,
                                                Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            preparedGeneration = att.generation;
            nativeInputMeta = statement->getInputMetadata(status.get());
            nativeInputs = describe(nativeInputMeta, status.get());
            outputMeta = statement->getOutputMetadata(status.get());
            outputFields = describe(outputMeta, status.get());
            outputBuffer.resize(outputMeta->getMessageLength(status.get()));
            auto names = std::make_shared<std::vector<std::string>>();
            for (const Field& field : outputFields) {
                names->push_back(win1252ToUtf8(field.name));
            }
            columnNames = std::move(names);
        });
        // A positional statement learns its number of parameters from the server. This runs only
        // while `params` is empty, so values already set survive a later prepare.
        if (style == ParamStyle::Positional && params.empty()) {
            positional.names.assign(nativeInputs.size(), std::string());
            params.assign(nativeInputs.size(), Value{});
        }
        // buildInput() uses one index for `params` and `nativeInputs`, so a differing count has to
        // stop here.
        if (nativeInputs.size() != positional.names.size()) {
            throw Error("The statement has " + std::to_string(nativeInputs.size()) +
                        " parameters, " + std::to_string(positional.names.size()) + " named");
        }
    }

    BlobAccess blobs(Status& status) const {
        return BlobAccess{attachment().attachment, transaction->handle(), status.get()};
    }

    // Lays out the input message for the values' shapes and fills it.
    void buildInput(Status& status) {
        std::vector<ParamShape>& shapes = wantedShapes;
        shapes.resize(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            shapes[i] = shapeOf(params[i], nativeInputs[i]);
            // A null travels in whatever layout the value before it had: a column that is null
            // now and then does not make the message be laid out again.
            if (shapes[i].type == 0 && i < inputShapes.size()) {
                shapes[i] = inputShapes[i];
            }
        }
        // After shapes {X, Y}, a value of shape X and a null give {X, Y} again and keep the
        // layout. The null test on `inputMeta` covers the first run, also for a statement without
        // parameters, where both shape lists are empty.
        if (inputMeta == nullptr || shapes != inputShapes) {
            releaseMeta(inputMeta);
            // The builder starts from the statement's own layout, so parameters skipped below keep
            // their native type.
            Firebird::IMetadataBuilder* builder = nativeInputMeta->getBuilder(status.get());
            try {
                for (unsigned i = 0; i < shapes.size(); ++i) {
                    if (shapes[i].type == 0) {
                        continue;
                    }
                    // The lowest bit marks the field as nullable, so a later null fits the same
                    // layout.
                    builder->setType(status.get(), i, shapes[i].type | 1u);
                    builder->setSubType(status.get(), i, 0);
                    builder->setLength(status.get(), i, shapes[i].length);
                    // The native scale must not stay: with -2 left in place, a raw 5 would be read
                    // as 0.05.
                    builder->setScale(status.get(), i, 0);
                }
                inputMeta = builder->getMetadata(status.get());
            } catch (...) {
                builder->release();
                throw;
            }
            builder->release();
            inputFields = describe(inputMeta, status.get());
            inputBuffer.resize(inputMeta->getMessageLength(status.get()));
            inputShapes = shapes;
        }
        const BlobAccess access = blobs(status);
        for (std::size_t i = 0; i < params.size(); ++i) {
            encode(params[i], inputFields[i], inputBuffer.data(), access);
        }
    }

    // Ends any open cursor, prepares again where the attachment changed, builds the input
    // message and hands it to `send` with the transaction to run on.
    template <typename Send>
    void sendInput(Send&& send) {
        // The old cursor and row go first, so a failure further on leaves no result of an earlier
        // run behind.
        closeCursor();
        row.reset();
        prepareIfNeeded();
        Firebird::ITransaction* handle = transaction->handle();
        guarded(library(), [&] {
            Status& status = statusForRow();
            buildInput(status);
            send(status, handle);
        });
    }

    // Decodes in the order of `outputFields`, from which the names were built too, so value and
    // name share an index. `row` is filled after the last field is decoded; a failure in between
    // leaves it empty.
    void readRow(Status& status) {
        const BlobAccess access = blobs(status);
        std::vector<Value> values;
        values.reserve(outputFields.size());
        for (const Field& field : outputFields) {
            values.push_back(decode(field, outputBuffer.data(), access));
        }
        row.emplace(columnNames, std::move(values));
    }
};

}  // namespace detail

namespace {

// Names checked here are pasted into SQL text, where a parameter cannot stand. "ITEM_1" passes; an
// empty name, a leading digit, a space or a quote does not.
bool isPlainIdentifier(const std::string& name) {
    if (name.empty() || std::isalpha(static_cast<unsigned char>(name.front())) == 0) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$';
    });
}

}  // namespace

// Named parameters are counted from the text before preparing, so prepareIfNeeded() can compare
// them with the server's count. Preparing here makes faulty SQL throw from the constructor.
Statement::Statement(Transaction& transaction, std::string sql, ParamStyle style)
    : state_(std::make_unique<detail::StatementState>()) {
    state_->transaction = &transaction;
    state_->style = style;
    if (style == ParamStyle::Named) {
        state_->positional = toPositional(sql);
        state_->params.assign(state_->positional.names.size(), Value{});
    } else {
        state_->positional.sql = sql;
    }
    state_->sql = std::move(sql);
    state_->prepareIfNeeded();
}

Statement Statement::procedure(Transaction& transaction, const std::string& name,
                               const std::vector<std::string>& inputs) {
    if (!isPlainIdentifier(name)) {
        throw Error("Invalid procedure name '" + name + "'");
    }
    std::string sql = "execute procedure " + name;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (!isPlainIdentifier(inputs[i])) {
            throw Error("Invalid parameter name '" + inputs[i] + "'");
        }
        sql += (i == 0 ? "(:" : ", :") + inputs[i];
    }
    if (!inputs.empty()) {
        sql += ")";
    }
    return Statement(transaction, sql);
}

// Defaulted here, where StatementState is complete, because destroying it needs the full type. A
// moved-from Statement has no state, and the methods use `state_` without a check, so it may only
// be destroyed or assigned to.
Statement::~Statement() = default;
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;

const std::string& Statement::sql() const {
    return state_->sql;
}

std::vector<std::string> Statement::paramNames() const {
    std::vector<std::string> names;
    for (const auto& name : state_->positional.names) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    return names;
}

bool Statement::hasParam(std::string_view name) const {
    const auto& names = state_->positional.names;
    // Positional statements store empty names, so without the style test an empty name would be
    // found in them.
    return state_->style == ParamStyle::Named &&
           std::find(names.begin(), names.end(), platform::upperAscii(std::string(name))) !=
               names.end();
}

// With ":id" and ":ID" in the text, "Id" gives both positions. The result is never empty: no match
// throws.
std::vector<std::size_t> Statement::positionsOf(std::string_view name) const {
    std::vector<std::size_t> positions;
    if (state_->style == ParamStyle::Named) {
        const std::string wanted = platform::upperAscii(std::string(name));
        const auto& names = state_->positional.names;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == wanted) {
                positions.push_back(i);
            }
        }
    }
    if (positions.empty()) {
        throw Error("Parameter " + std::string(name) + " not found");
    }
    return positions;
}

void Statement::set(std::string_view name, Value value) {
    for (const std::size_t position : positionsOf(name)) {
        state_->params[position] = value;
    }
}

std::size_t Statement::paramCount() const {
    return state_->params.size();
}

namespace {

void checkPosition(std::size_t position, std::size_t count) {
    if (position >= count) {
        throw Error("Parameter " + std::to_string(position) + " not found");
    }
}

}  // namespace

void Statement::setAt(std::size_t position, const Value& value) {
    checkPosition(position, state_->params.size());
    state_->params[position] = value;
}

void Statement::setAt(std::size_t position, Value&& value) {
    // The check comes before the move, so a bad position leaves the caller's value as it was.
    checkPosition(position, state_->params.size());
    state_->params[position] = std::move(value);
}

std::vector<ParamType> Statement::inputTypes() const {
    state_->prepareIfNeeded();
    std::vector<ParamType> types;
    types.reserve(state_->nativeInputs.size());
    for (const auto& field : state_->nativeInputs) {
        types.push_back({field.type, field.subType, field.length, field.scale, field.charSet});
    }
    return types;
}

std::vector<std::string> Statement::columnNames() const {
    state_->prepareIfNeeded();
    return *state_->columnNames;
}

std::vector<ParamType> Statement::outputTypes() const {
    state_->prepareIfNeeded();
    std::vector<ParamType> types;
    types.reserve(state_->outputFields.size());
    for (const auto& field : state_->outputFields) {
        types.push_back({field.type, field.subType, field.length, field.scale, field.charSet});
    }
    return types;
}

// Cuts the text at the stored offsets, so a "?" inside quotes is not taken for a parameter. For
// "a=? and b=?" the markers are 2 and 10: "a=" is copied, marker(0) added, and copying goes on at
// 3, past the "?".
std::string Statement::sqlWithMarkers(const std::function<std::string(std::size_t)>& marker) const {
    if (state_->style != ParamStyle::Named) {
        throw Error("The statement names no parameters");
    }
    const auto& positional = state_->positional;
    std::string text;
    std::size_t from = 0;
    for (std::size_t i = 0; i < positional.markers.size(); ++i) {
        text.append(positional.sql, from, positional.markers[i] - from);
        text += marker(i);
        from = positional.markers[i] + 1;
    }
    text.append(positional.sql, from);
    return text;
}

// Resets the values but keeps their number, which has to match the statement's parameters.
void Statement::clearParams() {
    std::fill(state_->params.begin(), state_->params.end(), Value{});
}

void Statement::execute() {
    auto& state = *state_;
    state.sendInput([&](detail::Status& status, Firebird::ITransaction* transaction) {
        // Without output columns there is no message to receive, so null goes in for metadata and
        // buffer.
        const bool returns = !state.outputFields.empty();
        state.statement->execute(status.get(), transaction, state.inputMeta,
                                 state.inputBuffer.data(), returns ? state.outputMeta : nullptr,
                                 returns ? state.outputBuffer.data() : nullptr);
        if (returns) {
            state.readRow(status);
        }
    });
}

void Statement::open() {
    auto& state = *state_;
    state.sendInput([&](detail::Status& status, Firebird::ITransaction* transaction) {
        state.cursor = state.statement->openCursor(status.get(), transaction, state.inputMeta,
                                                   state.inputBuffer.data(), state.outputMeta, 0);
    });
}

bool Statement::fetch() {
    auto& state = *state_;
    // The previous row is dropped first, so neither the end nor a failure leaves an old row
    // current.
    state.row.reset();
    if (state.cursor == nullptr) {
        return false;
    }
    const bool got = detail::guarded(state.library(), [&] {
        detail::Status& status = state.statusForRow();
        if (state.cursor->fetchNext(status.get(), state.outputBuffer.data()) !=
            Firebird::IStatus::RESULT_OK) {
            return false;
        }
        state.readRow(status);
        return true;
    });
    // At the end the cursor is closed at once; further calls find it null and return false. The
    // statement stays prepared.
    if (!got) {
        state.closeCursor();
    }
    return got;
}

void Statement::close() noexcept {
    state_->closeCursor();
    state_->row.reset();
}

bool Statement::isOpen() const noexcept {
    return state_->cursor != nullptr;
}

std::vector<Row> Statement::fetchAll() {
    // Runs the statement anew, ending a cursor already open. The last fetch() closes the new one.
    open();
    std::vector<Row> rows;
    while (fetch()) {
        rows.push_back(takeRow());
    }
    return rows;
}

std::uint64_t Statement::affectedRows() const {
    auto& state = *state_;
    if (state.statement == nullptr) {
        return 0;
    }
    return detail::guarded(state.library(), [&] {
        detail::Status status(state.library().master());
        return static_cast<std::uint64_t>(state.statement->getAffectedRecords(status.get()));
    });
}

Row Statement::takeRow() {
    if (!state_->row) {
        throw Error("No current row");
    }
    Row taken = std::move(*state_->row);
    // Moving out of an optional leaves it engaged, so it is reset for hasRow() to turn false.
    state_->row.reset();
    return taken;
}

bool Statement::hasRow() const noexcept {
    return state_->row.has_value();
}

// The reference holds until the next execute(), open(), fetch(), close() or takeRow().
const Row& Statement::row() const {
    if (!state_->row) {
        throw Error("No current row");
    }
    return *state_->row;
}

}  // namespace tillsetup::db
