// The consultation guide in the TISS 3 layout for a fixture attendance, exported to PDF
// and read back: the title by type, the newborn box, the guide number, box 9 and box 21.
#include <QRegularExpression>
#include <functional>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GuiasFixture.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

class FichaTissConsulta : public guiastest::GuiasTest {
protected:
    // The plan's code of a procedure comes from the account pricing.
    void ligaRegras() override { LigaRegrasItensConta(*Dados); }
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"NASC", dia(QDate(2025, 2, 11))}});
    }
    // The guide of an attendance on 12/03/2025 with one item, printed to text.
    QString guiaDe(const QVariantMap& colunas, const QVariantMap& colunasPlano = {}, const QVariantMap& item = {},
                   const std::function<void(TFichaTissConsulta_03_00_01&)>& confere = {})
    {
        plano(colunasPlano.value(QStringLiteral("FROMCONVENIO"), 9).toInt(), {}, junta({{"ANS", "123456"}}, colunasPlano));
        const int cps = atendimento(junta({{"PRINCIPAL", "10101012"}, {"A_DATAFAT", dia(QDate(2025, 3, 12))}}, colunas));
        support::insertRow(db(), "CPS2", junta({{"CODIGOCPS2", cps}, {"CODIGOAMB", colunas.value("PRINCIPAL", "10101012")},
                                                {"VALOR", 10}, {"QUANTIDADE", 1}}, item));
        db().defaultTransaction().commitRetaining();
        Dados->CPS2->close();
        Dados->CPS2->open();
        Dados->FixaPaciente(QStringLiteral("100"));
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), guiastest::kConvenio);
        Dados->MudaEmpresa(1);
        TFichaTissConsulta_03_00_01 ficha(*Dados);
        const QString pdf = pasta.filePath(QStringLiteral("guia.pdf"));
        ficha.exportPdf(pdf);
        if (confere)
            confere(ficha);
        return support::pdfText(pdf);
    }
    QTemporaryDir pasta;
};

TEST_F(FichaTissConsulta, tituloPeloTipoDeAtendimento)
{
    EXPECT_TRUE(guiaDe({{"CODIGOPLA", 1}}).contains(QStringLiteral("GUIA CONSULTA")));
    for (int tipo : {2, 3}) {
        const QString t = guiaDe({{"CODIGOPLA", tipo}});
        EXPECT_TRUE(t.contains(QStringLiteral("GUIA ATENDIMENTO NA EMERGENCIA"))) << tipo;
    }
}

TEST(AtendimentoRN, vinteENoveDiasEhRecemNascido)
{
    const QDate nasc(2025, 2, 11);
    EXPECT_EQ(AtendimentoRN(nasc.addDays(29), nasc), QStringLiteral("Sim"));
    EXPECT_EQ(AtendimentoRN(nasc.addDays(30), nasc), QStringLiteral("Não"));
    EXPECT_EQ(AtendimentoRN(nasc.addDays(30), QDate()), QStringLiteral("Não"));
}

// The anaesthesia ports and auxiliaries print their second code; their neighbours their own.
TEST(CodigoComMascaraFixa, soOsPortesEAuxiliaresDaLista)
{
    const struct {
        const char* codigo;
        bool fixa;
    } casos[] = {{"17120041", true}, {"17120049", true}, {"17120012", true}, {"17120039", true}, {"17100030", true},
                 {"17120050", false}, {"17100040", false}, {"10101012", false}, {"", false}};
    for (const auto& c : casos)
        EXPECT_EQ(CodigoComMascaraFixa(QString::fromLatin1(c.codigo)), c.fixa) << c.codigo;
}

TEST_F(FichaTissConsulta, recemNascidoNaCaixa6)
{
    // Born 11/02/2025, seen 12/03/2025: 29 days.
    const QString t = guiaDe({{"CODIGOPLA", 1}});
    EXPECT_TRUE(t.contains(QStringLiteral("Sim"))) << t.toStdString();
}

TEST_F(FichaTissConsulta, numeroDaGuiaEContratado)
{
    trocaParametro(QStringLiteral("NumeraGuiaUnimed"), QStringLiteral("0"));
    {
        const QString t = guiaDe({{"CODIGOPLA", 1}, {"A_GUIA", "42"}}, {{"FROMCONVENIO", 3}, {"CODCRED", "12345"}});
        // The blanks' count is the number routine's (pdftotext widens them).
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("12345 +00000042")))) << t.toStdString();
    }
    {
        const QString t = guiaDe({{"CODIGOCPS", 250}, {"CODIGOPLA", 1}}, {{"FROMCONVENIO", 9}, {"SOMA_GUIA", 1000}});
        EXPECT_TRUE(t.contains(QStringLiteral("1250"))) << t.toStdString();
    }
    {
        empresa({{"CNPJ", "12345678901"}});
        const QString t = guiaDe({{"CODIGOPLA", 1}}, {{"FROMCONVENIO", 9}, {"CODCRED", QVariant()}});
        EXPECT_TRUE(t.contains(QStringLiteral("123.456.789-01"))) << t.toStdString();
    }
}

TEST_F(FichaTissConsulta, consultaDeEmergenciaPeloCodigoDoConvenio)
{
    const QString t = guiaDe({{"CODIGOPLA", 2}, {"PRINCIPAL", "10101039"}}, {{"CODEMERG", "10101020"}});
    EXPECT_TRUE(t.contains(QStringLiteral("10.10.102-0"))) << t.toStdString();
}

// The table box falls back on the plan's TISS procedure table when the fee table has no
// TISS code; the value prints in reais; the operator's number is box 3, after box 2.
TEST_F(FichaTissConsulta, tabelaDoPlanoValorEmReaisENumeracaoDasCaixas)
{
    const QString t = guiaDe({{"CODIGOPLA", 1}, {"VALORTOTAL", 100}}, {{"TABPROCTISS", "22"}}, {},
                             [](TFichaTissConsulta_03_00_01& ficha) {
                                 EXPECT_EQ(ficha.w_PadraoTiss->caption, QStringLiteral("22"));
                                 EXPECT_EQ(ficha.w_Valor->caption, QStringLiteral("100,00"));
                             });
    EXPECT_TRUE(t.contains(QStringLiteral("100,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("3-Numero da Guia Atribuido pela Operadora"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("2-Numero da Guia"))) << t.toStdString();
}

}  // namespace
