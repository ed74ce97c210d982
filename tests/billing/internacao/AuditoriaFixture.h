// The audit frame on an inpatient stay of the account fixture: one period (treatment 1,
// from the reference day to five days later) unless a test makes others, account lines
// written directly, and the reason lookup answered by the test.
#pragma once

#include <memory>

#include "InternacaoFixture.h"
#include "billing/internacao/xFrAuditoria.h"

namespace auditoriatest {

class AuditoriaTest : public contatest::InternacaoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stay with its period; the frame loaded on it.
    int estadia(const QVariantMap& colunasPeriodo = {});
    // An account line of the period written directly (not priced), dated the reference day.
    int linhaServico(int codigocps, int servico, const QString& codigo, int quantidade, double valor,
                     const QString& cobrar = QStringLiteral("S"), int tratamento = 1);
    int linhaMatMed(int codigocps, int produto, int quantidade, double valor, const QString& cobrar = QStringLiteral("S"),
                    int tratamento = 1);
    int produto(int codigo, const QString& grupo);

    static QDateTime diaMarco(int d) { return QDateTime(QDate(2025, 3, d), QTime(0, 0)); }

    std::unique_ptr<TfrAuditoria> quadro;
    int glosaEscolhida = 0;
};

}  // namespace auditoriatest
