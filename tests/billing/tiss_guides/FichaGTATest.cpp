// The record's GTA pages and the state plan's referral guide for a fixture attendance,
// exported to PDF and read back.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GuiasFixture.h"
#include "billing/tiss_guides/xFicha_GTA.h"
#include "billing/tiss_guides/xFicha_InterPROCESP.h"
#include "billing/tiss_guides/xGuiaSolPlanserv.h"
#include "billing/tiss_guides/xLigaGuiasTISS.h"
#include "reception/record/xGanchosCadCPS.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Picture.h"

namespace {

// Fixture for the printed forms: it prepares a patient, a doctor from outside and one of the
// house, and turns a form into searchable text.
class FichaGTA : public guiastest::GuiasTest {
protected:
    // The values are picked to show a choice or an edge: two phones, a street with a trailing
    // blank, an empty BAIRRO. The two doctors differ in name, number and state, so the printed
    // text tells which one was used.
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"NASC", QDateTime(QDate(1990, 5, 20), QTime())},
                                              {"TELEFONE", "3333"}, {"CELULAR", "71999990000"}, {"ENDERECO", "RUA A "},
                                              {"NUMERO", "12"}, {"BAIRRO", ""}, {"COMPLEMENTO", "APTO 3"}, {"MAE", "MARIA"}});
        support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 1}, {"CREMEB", 4455}, {"CRM", "4455"}, {"UF", "BA"},
                                                       {"NOME", "DR DE FORA"}, {"TIPO", "Ativo"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 31}, {"A_NOME", "DR DA CASA"}, {"A_CREMEB", "777"}, {"UFCREMEB", "SE"}});
    }
    // Creates the attendance and leaves the data sets on it, on patient 100 and on company 1,
    // because the forms receive only Dados and print whatever is current there.
    int atende(const QVariantMap& colunas = {})
    {
        QVariantMap c = colunas;
        // Inserted after the copy, so it replaces any date the caller gave. 19/05/2025 is the day
        // before the patient's birthday.
        c.insert(QStringLiteral("A_DATAFAT"), QDateTime(QDate(2025, 5, 19), QTime()));
        const int cps = atendimento(c);
        db().defaultTransaction().commitRetaining();
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        Dados->FixaPaciente(QStringLiteral("100"));
        Dados->MudaEmpresa(1);
        return cps;
    }
    // The counter gives each export its own file, which matters where a test prints the same form
    // twice.
    QString texto(report::Report& r)
    {
        const QString pdf = pasta.filePath(QStringLiteral("f%1.pdf").arg(++n_));
        r.exportPdf(pdf);
        return support::pdfText(pdf);
    }
    QTemporaryDir pasta;
    int n_ = 0;
};

// The mobile number is printed in place of the landline. The address loses the street's trailing
// blank, takes the number after a comma and joins the complement directly: "RUA A, 12APTO 3". The
// form must also leave the current company as it was.
TEST_F(FichaGTA, telefoneEnderecoIdadeEEmpresaParada)
{
    atende();
    const int empresa = Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger();
    TFicha_GTA gta(*Dados);
    const QString t = texto(gta);
    EXPECT_TRUE(t.contains(QStringLiteral("GUIA DE TRATAMENTO AMBULATORIAL (GTA)")));
    EXPECT_TRUE(t.contains(QStringLiteral("JOANA SILVA")));
    EXPECT_TRUE(t.contains(QStringLiteral("71999990000"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("3333")));
    EXPECT_TRUE(t.contains(QStringLiteral("RUA A, 12APTO 3")));
    // The age is counted to the attendance's date, one day short of the 35th birthday, and not to
    // the day the test runs.
    EXPECT_TRUE(t.contains(IdadeExtenso(QDate(2025, 5, 19), QDate(1990, 5, 20)).trimmed())) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Redoda Solicitante")));
    EXPECT_FALSE(gta.CabecalhoGO->enabled);
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), empresa);
}

// The attendance's day and time, the patient's birth day and the texts render as kept.
TEST_F(FichaGTA, aPaginaRenderizaComoGuardada)
{
    // 1899-12-30 is day zero of the OLE date scale, the usual carrier for a bare time, so 10:30 is
    // what matters here. The guide number has blanks around it to fix how they are printed.
    atende({{"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 30))}, {"A_GUIA", " 778899 "}});
    TFicha_GTA gta(*Dados);
    // Compares the rendered items with a stored text file, not the PDF. A deliberate change to the
    // page's layout or texts means renewing that file.
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(gta.render()),
                                            QStringLiteral(WS_TEST_DATA_DIR "/guia_gta.txt"));
}

// With the parameter at "S" the requesting doctor's part appears, and his name is found by number
// and state together, 4455 and BA. An attendance without a requester keeps the heading but shows
// no name.
TEST_F(FichaGTA, medicoSolicitanteQuandoOParametroPede)
{
    trocaParametro(QStringLiteral("MedicoSolicitanteNaGTA"), QStringLiteral("S"));
    atende({{"SOLCREMEB", "4455"}, {"UFCREMEBSOL", "BA"}});
    {
        TFicha_GTA gta(*Dados);
        const QString t = texto(gta);
        EXPECT_TRUE(t.contains(QStringLiteral("Redoda Solicitante")));
        EXPECT_TRUE(t.contains(QStringLiteral("DR DE FORA")));
    }
    // Read at each print: the same form follows the parameter.
    atende();
    TFicha_GTA gta(*Dados);
    QString t = texto(gta);
    EXPECT_TRUE(t.contains(QStringLiteral("Redoda Solicitante")));
    EXPECT_FALSE(t.contains(QStringLiteral("DR DE FORA")));
    // Changed while the form object is still alive: the second print drops the heading, so the
    // value must not be kept from construction or from the first print.
    trocaParametro(QStringLiteral("MedicoSolicitanteNaGTA"), QStringLiteral("N"));
    t = texto(gta);
    EXPECT_FALSE(t.contains(QStringLiteral("Redoda Solicitante")));
}

TEST_F(FichaGTA, procedimentosEspeciaisComAsDuasColunas)
{
    atende();
    TFicha_InterPROCESP verso(*Dados);
    const QString t = texto(verso);
    // The list holds accented words, so it is decoded as UTF-8 below; reading those bytes as
    // Latin-1 would garble them and the search would fail.
    for (const char* s : {"PROCEDIMENTOS ESPECIAIS", "Procedimento:", "DESCRIÇÃO", "Material Hospitalar", "Água Destilada",
                          "Equipo", "Esparadrapo", "Xylocaína Solução", "Outros"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(verso.CabecalhoGO->enabled);
}

// Takes over the whole fixture so that the referral guide's tests run under a suite name of their
// own.
class GuiaSolPlanserv : public FichaGTA {};

// Picks the requesting doctor. The outside doctor wins over the house one when both are given. If
// he is cancelled, nobody is printed: the house doctor does not step in, although MEDRESP is 31.
// The guide carries its content twice, so each expected text must be found 2 times.
TEST_F(GuiaSolPlanserv, medicoDeForaCanceladoDaCasaOuNenhum)
{
    struct Caso {
        const char* nome;
        QVariantMap colunas;
        const char* tipo;
        // Null together with codigo when no doctor is expected in print.
        const char* medico;
        const char* codigo;
    };
    const Caso casos[] = {
        {"de fora vence o da casa", {{"SOLCREMEB", "4455"}, {"UFCREMEBSOL", "BA"}, {"MEDRESP", 31}}, "Ativo", "DR DE FORA",
         "4455-BA"},
        {"de fora cancelado", {{"SOLCREMEB", "4455"}, {"UFCREMEBSOL", "BA"}, {"MEDRESP", 31}}, "Cancelado", nullptr, nullptr},
        {"da casa", {{"MEDRESP", 31}}, "Ativo", "DR DA CASA", "777-SE"},
        {"nenhum", {}, "Ativo", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        // Sets the outside doctor's state before atende(), which commits it along with the new
        // attendance and before the guide is built.
        db::exec(db(), QStringLiteral("UPDATE MEDICOSOLICITANTE SET TIPO = :T"), {{"T", QString::fromLatin1(c.tipo)}});
        atende(c.colunas);
        TGuiaSolPlanserv guia(*Dados);
        const QString t = texto(guia);
        EXPECT_EQ(t.count(QStringLiteral("GUIA DE ENCAMINHAMENTO E SOLICITAÇÃO")), 2) << c.nome;
        EXPECT_EQ(t.count(QStringLiteral("JOANA SILVA")), 2) << c.nome;
        for (const char* s : {"DR DE FORA", "DR DA CASA"}) {
            // The null test comes first because c.medico may be null; the QByteArray then makes
            // this a comparison of text, not of pointers.
            const bool esperado = c.medico && QByteArray(c.medico) == s;
            EXPECT_EQ(t.count(QString::fromLatin1(s)), esperado ? 2 : 0) << c.nome << " " << s;
        }
        if (c.codigo) {
            EXPECT_EQ(t.count(QString::fromLatin1(c.codigo)), 2) << c.nome;
        } else {
            EXPECT_FALSE(t.contains(QStringLiteral("4455-BA")) || t.contains(QStringLiteral("777-SE"))) << c.nome;
        }
    }
}

TEST(LigaGuiasTISS, oRegistroRecebeOsComandosDasGuias)
{
    // The hooks are global, so they are saved, emptied and put back at the end. Emptying them
    // first proves that LigaGuiasTISS filled the ones checked, not an earlier test.
    GanchosCadCPS antes = Ganchos_CadCPS();
    Ganchos_CadCPS() = {};
    LigaGuiasTISS();
    const GanchosCadCPS& g = Ganchos_CadCPS();
    // EXPECT and not ASSERT: a failed ASSERT would return at once and skip the restoring line
    // below, leaving these hooks to later tests.
    EXPECT_TRUE(g.JGuiadeEncaminhamentoPlanservClick);
    EXPECT_TRUE(g.FichaGTACompAddReports);
    EXPECT_TRUE(g.GuiadeHonorrioIndividual1Click);
    EXPECT_TRUE(g.N7GuiaProcedimentoSADTVersoTISS1Click);
    EXPECT_TRUE(g.GuiaConsulta1Click);
    EXPECT_TRUE(g.GuiaSolicitacaoInternacao);
    Ganchos_CadCPS() = antes;
}

}  // namespace
