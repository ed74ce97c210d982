// The account for the plan's auditor: items of both accounts of the ticked periods
// between two dates, by period and kind, with the kind's subtotal when it has more than
// one line.
#include <gtest/gtest.h>

#include "ResumoInternacaoFixture.h"
#include "billing/tiss_guides/xFichaContaGeral.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"

namespace {

// Fixture for the auditor's account: one admission with a period from 10 to 20 March 2025, a
// doctor and an exam service. Tests add items, then call conta() and search the printed text.
class ContaAuditoria : public guiastest::ResumoInternacaoTest {
protected:
    void SetUp() override
    {
        ResumoInternacaoTest::SetUp();
        plano(9, {});
        internacao();
        novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20));
        medico(31, QStringLiteral("DR ANTONIO"));
        exame = servico(QStringLiteral("40301001"), QStringLiteral("E"));
    }
    // Builds the report for the ticked periods and returns its text. It renders first to learn the
    // page count and leaves early when there are none, so an empty account yields an empty text
    // and paginas 0 without an export.
    QString conta()
    {
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        Dados->MudaEmpresa(1);
        TFicha_ContaGeral c(*Dados, cps, tratamentos, inicio, fim);
        paginas = c.render().pageCount();
        if (paginas == 0)
            return {};
        const QString pdf = pasta.filePath(QStringLiteral("auditoria.pdf"));
        c.exportPdf(pdf);
        return support::pdfText(pdf);
    }
    // The parameter hides the inherited date helper of the same name, hence this->dia.
    void exameEm(int dia, double valor) { item(exame, {{"A_MEDICOS", 31}, {"A_DATA", this->dia(QDate(2025, 3, dia))}, {"VALOR", valor}}); }
    int exame = 0;
    QDate inicio{2025, 3, 1}, fim{2025, 3, 31};
};

TEST_F(ContaAuditoria, tipoDeUmItemSemSubtotal)
{
    exameEm(12, 10);
    const QString t = conta();
    EXPECT_TRUE(t.contains(QStringLiteral("Exame Laboratório")));
    // The period's footer and the summary only.
    EXPECT_EQ(t.count(QStringLiteral("Total do Grupo:")), 2) << t.toStdString();
}

// The subtotal must follow the number of lines and not their amounts, so the 10 is tried first and
// last among zeros.
TEST_F(ContaAuditoria, subtotalEmQualquerOrdemDosValores)
{
    for (const auto& valores : {std::vector<double>{10, 0, 0}, std::vector<double>{0, 0, 10}}) {
        // Clears the previous pass's items, which would otherwise add to the counts.
        db::exec(db(), QStringLiteral("DELETE FROM INTER3"));
        for (int i = 0; i < 3; ++i)
            exameEm(12 + i, valores[i]);
        const QString t = conta();
        EXPECT_EQ(t.count(QStringLiteral("Total do Grupo:")), 3) << valores[0];
        // The line (unit and total), the kind, the period and the account.
        EXPECT_EQ(t.count(QStringLiteral("10,00")), 5) << t.toStdString();
    }
}

TEST_F(ContaAuditoria, honorarioComONomeEMedicamento)
{
    item(servico(QStringLiteral("10102019"), QStringLiteral("H")), {{"A_MEDICOS", 31}});
    material(QStringLiteral("72140011"), 3);
    const QString t = conta();
    EXPECT_TRUE(t.contains(QStringLiteral("SERVICO 10102019 (DR ANTONIO)"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Medicamento")));
}

// Same exam, same day, two unit prices: the line at 10 stays apart and the two at 12 merge into
// one of 24,00.
TEST_F(ContaAuditoria, doisValoresUnitariosDuasLinhas)
{
    exameEm(12, 10);
    exameEm(12, 12);
    exameEm(12, 12);
    const QString t = conta();
    EXPECT_EQ(t.count(QStringLiteral("SERVICO 40301001")), 2) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("24,00")));
}

// An item exists, but with no period ticked it has nothing to belong to, so no page is made.
TEST_F(ContaAuditoria, semPeriodoNadaImprime)
{
    exameEm(12, 10);
    tratamentos.clear();
    conta();
    EXPECT_EQ(paginas, 0);
}

}  // namespace
