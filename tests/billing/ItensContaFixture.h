// The main data module with the account item rules on a fresh database: a logged user,
// one institution, one health plan with an AMB procedure table (1) and a fee table (2)
// priced in currency 5, one patient and one professional. Dates fall on a Wednesday
// morning, so that no after-hours factor applies unless a test asks for one.
#pragma once

#include <QDate>
#include <QVariantMap>

#include "billing/pricing/xRegrasItensConta.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "core/xPrograma.h"
#include "fixtures/dados/ProgramaFixture.h"

namespace contatest {

constexpr int kConvenio = 10;
constexpr int kPaciente = 100;
constexpr int kMedico = 20;
constexpr int kTabelaHon = 1;
constexpr int kTabelaTaxa = 2;
constexpr int kMoeda = 5;

class ItensContaTest : public dadostest::ProgramaTest {
protected:
    ItensContaTest() : ProgramaTest(kConvenio) {}

    void SetUp() override;
    void TearDown() override;
    QVariantMap colunasEmpresa() const override;
    QVariantMap colunasConvenio() const override;
    void preparaBanco() override;
    void ligaRegras() override;

    // A catalogue row: table 1, active, for every age, no amounts unless told.
    int servico(const QString& codigo, const QVariantMap& colunas = {});
    // The value of one unit of a currency from 2000 to 2100.
    void moeda(int codigo, double valor);
    // An attendance stored directly (type 1, the plan, the patient, on the reference
    // day at 10:00 unless told) and the shared header and items standing on it.
    int atendimento(const QVariantMap& colunas = {});
    void abre(int codigocps);

    // Appends an item, sets the given columns (a "CODIGOAMB" last) and leaves it open.
    void novoItem(const QVariantMap& colunas = {});
    // A new item with the code, posted.
    void lanca(const QString& codigo, const QVariantMap& colunas = {});

    int contaItens(int codigocps);
    // A right of the logged user, loaded into the module's rights rows as the login does.
    void concede(const QString& programa);

    static QDate referencia() { return QDate(2025, 3, 12); }   // a Wednesday
    static QDateTime hora(int h, int m = 0) { return QDateTime(QDate(1899, 12, 30), QTime(h, m)); }

    db::DataSet& cps1() { return *Dados->CPS1; }
    db::DataSet& cps2() { return *Dados->CPS2; }
    db::Field& item(const char* campo) { return Dados->CPS2->field(QString::fromLatin1(campo)); }
};

}  // namespace contatest
