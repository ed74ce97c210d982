// "CONTROLE DE MEDICAÇÕES - CCIH", the two lists of antimicrobial requests of a period:
// the control list (by treatment start, optionally a range of plans) and the grouped
// list (by request date, antimicrobial and requesting user, grouped by date, physician
// or antimicrobial).
#pragma once

#include <QDate>
#include <optional>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
class DataText;
}  // namespace report

// The filter's choices.
struct FiltroCCIH {
    QDate inicial, final;
    std::optional<std::pair<int, int>> convenios;   // "De" and "Até", both inclusive
    std::optional<int> produto;                     // CODIGOMED
    std::optional<int> medico;                      // the requesting user (MEDICORESP)
    enum class Agrupa { Data, Medicos, Antibioticos } agrupa = Agrupa::Data;
};

// The control list: "Início" and "Término" show INICIO1 and FINAL1, or the treatment's own
// dates where those are empty.
class TRel_CCIH : public report::Report {
public:
    explicit TRel_CCIH(TDados& dados);
    ~TRel_CCIH() override;

    // Reopens the query for the filter; a failure shows "Erro:" and its message, and the
    // list prints without rows.
    void Abre(const FiltroCCIH& filtro);

    db::DataSet* Query1;

private:
    TDados& dados_;
};

class TRel_CCIH2 : public report::Report {
public:
    explicit TRel_CCIH2(TDados& dados);
    ~TRel_CCIH2() override;

    void Abre(const FiltroCCIH& filtro);

    db::DataSet* Query1;
    report::Label* LabelGrupo;
    report::DataText* ValorGrupo;

private:
    TDados& dados_;
    FiltroCCIH::Agrupa agrupa_ = FiltroCCIH::Agrupa::Data;
};
