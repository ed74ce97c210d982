// Message buffers of the client interfaces: parameters in, rows out. Internal.
#pragma once

#include <QVariant>
#include <vector>

#include "platform/db/FbStatus.h"
#include "platform/db/Statement.h"

namespace db::fb {

// Where blobs are read from and written to.
struct BlobContext {
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* transaction = nullptr;
};

QByteArray readBlob(const BlobContext& ctx, const ISC_QUAD& id);
ISC_QUAD writeBlob(const BlobContext& ctx, const QByteArray& bytes);

// The layout of one column of an output message, resolved once per statement.
struct OutputColumn {
    unsigned type = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charset = 0;
    int subType = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// The rows a cursor or an execute fills: one buffer, converted column by column.
class OutputMessage {
public:
    OutputMessage() = default;
    ~OutputMessage();
    OutputMessage(const OutputMessage&) = delete;
    OutputMessage& operator=(const OutputMessage&) = delete;

    void describe(Firebird::IMessageMetadata* metadata);   // takes a reference
    void reset();

    // The statement was prepared anew: the next build lays the message out again.
    void forget();

    Firebird::IMessageMetadata* metadata() const { return metadata_; }
    unsigned char* buffer() { return buffer_.data(); }
    int count() const { return int(layout_.size()); }
    const std::vector<ColumnInfo>& columns() const { return columns_; }

    bool hasBlobs() const { return hasBlobs_; }
    bool isNull(int column) const;
    QVariant value(int column, const BlobContext& ctx) const;

private:
    Firebird::IMessageMetadata* metadata_ = nullptr;
    std::vector<OutputColumn> layout_;
    std::vector<ColumnInfo> columns_;
    std::vector<unsigned char> buffer_;
    bool hasBlobs_ = false;
};

// The parameters of one execution, typed after the values they carry, so that the engine
// converts (and refuses what does not fit) as it does for literals.
class InputMessage {
public:
    InputMessage() = default;
    ~InputMessage();
    InputMessage(const InputMessage&) = delete;
    InputMessage& operator=(const InputMessage&) = delete;

    // `values` holds one value per "?" of the prepared `statement`'s text, in order.
    void build(Firebird::IStatement* statement, const std::vector<const QVariant*>& values, const BlobContext& ctx,
               const QStringList& names);

    // The statement was prepared anew: the next build lays the message out again.
    void forget();

    Firebird::IMessageMetadata* metadata() const { return metadata_; }
    const unsigned char* buffer() const { return buffer_.empty() ? nullptr : buffer_.data(); }

private:
    // What the message was built with, per parameter: a statement run again with values
    // of the same kinds (texts no longer than before) reuses the message's layout instead
    // of building it anew through the client library at every run.
    struct Shape {
        bool null = false;
        unsigned type = 0;
        int subType = 0;
        unsigned length = 0;
        unsigned charset = 0;
        int scale = 0;
        unsigned offset = 0;       // where the value and its null flag stand in the message
        unsigned nullOffset = 0;
    };
    // What the statement describes of its parameters (their count, and the type and
    // sub-type of each), asked of the client library once per preparation rather than at
    // every run.
    struct Described {
        unsigned type = 0;
        int subType = 0;
    };
    Firebird::IMessageMetadata* statementInput_ = nullptr;
    std::vector<Described> described_;
    Firebird::IMessageMetadata* metadata_ = nullptr;
    std::vector<Shape> shapes_;
    unsigned messageLength_ = 0;
    std::vector<unsigned char> buffer_;
};

FieldType fieldTypeOf(unsigned sqlType, int scale, int subType);

}  // namespace db::fb
