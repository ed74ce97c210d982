// The main data module with the attendance rules on a fresh database, a logged user,
// one institution, one health plan, one patient and one professional; the parameter
// readers work on the same database file.
#pragma once

#include <QDate>
#include <QVariantMap>

#include "data/atendimento/xRegrasAtendimento.h"
#include "platform/db/EngineError.h"
#include "fixtures/dados/ProgramaFixture.h"

namespace atendimentotest {

constexpr int kConvenio = 10;
constexpr int kPaciente = 100;
constexpr int kMedico = 20;

class AtendimentoTest : public dadostest::ProgramaTest {
protected:
    AtendimentoTest() : ProgramaTest(kConvenio) {}

    void TearDown() override;
    QVariantMap colunasEmpresa() const override { return {{"TIPOEMPRESA", "1"}}; }
    QVariantMap colunasConvenio() const override;
    void preparaBanco() override;
    void ligaRegras() override { regras = &LigaRegrasAtendimento(*Dados); }

    // An attendance stored directly (type 1, the plan, the patient, dated today unless
    // told) and the shared header standing on it.
    int atendimento(const QVariantMap& colunas = {});
    void abre(int codigocps);

    static QDate hoje() { return QDate::currentDate(); }

    db::DataSet& cps1() { return *Dados->CPS1; }
    TRegrasAtendimento* regras = nullptr;
};

}  // namespace atendimentotest
