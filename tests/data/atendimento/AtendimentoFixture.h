// The main data module with the attendance rules on a fresh database, a logged user,
// one institution, one health plan, one patient and one professional; the parameter
// readers work on the same database file.
#pragma once

#include <QDate>
#include <QVariantMap>

#include "data/atendimento/xRegrasAtendimento.h"
#include "platform/db/EngineError.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "support/dados/DadosFixture.h"

namespace atendimentotest {

constexpr int kUsuario = 7;
constexpr int kMestre = 1;
constexpr int kConvenio = 10;
constexpr int kPaciente = 100;
constexpr int kMedico = 20;

class AtendimentoTest : public dadostest::DadosTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A parameter of this program (the in-memory copy) and one of the logged user.
    void parametro(const QString& chave, const QString& valor);
    void parametroUsuario(const QString& chave, const QString& valor);
    // Columns of the institution and of the plan, read again by the module.
    void empresa(const QVariantMap& colunas);
    void convenio(const QVariantMap& colunas);
    // An attendance stored directly (type 1, the plan, the patient, dated today unless
    // told) and the shared header standing on it.
    int atendimento(const QVariantMap& colunas = {});
    void abre(int codigocps);
    // Logs in the master user instead.
    void entraMestre();

    QVariant coluna(const QString& tabela, const QString& coluna, const QString& chave, const QVariant& valor);

    static QDateTime dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
    static QDate hoje() { return QDate::currentDate(); }

    db::DataSet& cps1() { return *Dados->CPS1; }
    TRegrasAtendimento* regras = nullptr;
    ui::testing::ScriptedDialogs dialogs;
};

}  // namespace atendimentotest
