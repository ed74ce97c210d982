// The text that steps a generator and reads its new value, shared by the one-off read
// and the datasets that keep it prepared. The name is checked before it is written in.
#pragma once

#include <QString>

namespace db {

QString generatorStepSql(const QString& generator, int increment);
// The step alone, as a value inside another statement: GEN_ID(name, increment).
QString generatorValueSql(const QString& generator, int increment);

}  // namespace db
