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

// The types that hold a number (integers, floats and scaled decimals).
constexpr bool isNumeric(FieldType t)
{
    switch (t) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Bcd: return true;
    default: return false;
    }
}

}  // namespace db
