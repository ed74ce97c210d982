// A time-of-day column that the shared database keeps on 30/12/1899 (a timestamp whose
// date carries nothing): shown and typed as "hh:mm", stored back on that date.
#pragma once

namespace db {
class Field;
}

void CampoHoraDoDia(db::Field& campo);
