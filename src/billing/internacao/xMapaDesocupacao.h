// "Relatório de Leitos Vagos": the active beds of active wards that hold no attendance,
// each with its newest state, grouped by ward. Kept by its first caller; each run reads
// the beds and closes them after.
#pragma once

#include "platform/report/Report.h"

namespace db {
class DataSet;
}

class TMapaDesocupacao : public report::Report {
public:
    TMapaDesocupacao();
    ~TMapaDesocupacao() override;

    static TMapaDesocupacao& Instancia();

    void Prepara();

    db::DataSet* LEITOS;
};
