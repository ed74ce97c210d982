#pragma once

namespace db {

enum class FieldType {
    Unknown,
    String,     // CHAR, VARCHAR
    SmallInt,
    Integer,
    LargeInt,   // BIGINT
    Float,      // FLOAT, DOUBLE PRECISION
    Bcd,        // NUMERIC/DECIMAL with a scale: read as util::Currency
    Date,
    Time,
    DateTime,   // TIMESTAMP
    Boolean,
    Memo,       // text blob
    Blob,       // binary blob
};

enum class FieldKind { Data, Calculated, Lookup };

}  // namespace db
