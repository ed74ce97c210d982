// The inpatient account on the item-rules fixture: the inpatient rules attached after the
// procedure item rules, an inpatient attendance (type 3) with one treatment period, and
// a financial database for the receivables of private-pay periods.
#pragma once

#include "ItensContaFixture.h"
#include "billing/pricing/xRegrasInternacao.h"

namespace contatest {

class InternacaoTest : public ItensContaTest {
protected:
    void ligaRegras() override;
    bool comFinanceiro() const override { return true; }
    void TearDown() override;

    // An inpatient attendance stored directly, with one period (treatment 1, ward, single
    // route, from the reference day at 10:00) unless `periodo` is false; the shared
    // header, period and item datasets stand on it.
    int internacao(const QVariantMap& colunasPeriodo = {}, const QVariantMap& colunasAtendimento = {},
                   bool comPeriodo = true);
    int periodo(int codigocps, int tratamento, const QVariantMap& colunas = {});
    void abreInternacao(int codigocps);

    // Appends a procedure item, sets the given columns (a "CODIGOAMB" last) and leaves it open.
    void novoItemInter(const QVariantMap& colunas = {});
    void lancaInter(const QString& codigo, const QVariantMap& colunas = {});
    int contaItensInter(int codigocps, const QString& condicao = {}, const QVariantMap& valores = {});

    db::DataSet& inter2() { return *Dados->Inter2; }
    db::DataSet& inter3() { return *Dados->Inter3; }
    db::DataSet& inter32() { return *Dados->Inter32; }
    db::Field& itemInter(const char* campo) { return Dados->Inter3->field(QString::fromLatin1(campo)); }
    db::Field& periodoCampo(const char* campo) { return Dados->Inter2->field(QString::fromLatin1(campo)); }

    bool direitoContasFechadas = false;
};

}  // namespace contatest
