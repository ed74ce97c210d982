// The consultation command on a stand-in record: a fixture attendance checked, numbered,
// flagged and printed; the professional's answer; a failed check writes nothing; the
// item list and the company as found afterwards.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GuiasFixture.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"

namespace {

class ProntuarioSubstituto : public ProntuarioGuias {
public:
    bool enviaImpressora() const override { return false; }
    bool prontuarioTotal() const override { return total; }
    void mostraSegundaPagina() override {}
    void focaDataSaida() override {}
    void focaGuia() override {}
    void habilitaContaMedica() override {}
    void perguntaDarAlta() override { ++altas; }
    bool total = false;
    int altas = 0;
};

class CadCPSGuias : public guiastest::GuiasTest {
protected:
    // The tests also move to company 1, which must already be there before this runs; here the
    // plan's company 2 is added, so that the two can be told apart.
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}});
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DOIS"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 12}, {"A_NOME", "DR DOZE"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 13}, {"A_NOME", "DRA TREZE"}});
    }
    void ligaRegras() override { LigaRegrasItensConta(*Dados); }
    void SetUp() override
    {
        GuiasTest::SetUp();
        // The output hook is global. This one exports the guide to PDF and keeps its text in
        // impressas, whose size also names the file: g0.pdf, then g1.pdf, so a second print does
        // not overwrite the first.
        SaidaGuiaTiss() = [this](report::Report& guia, bool) {
            const QString pdf = pasta.filePath(QStringLiteral("g%1.pdf").arg(impressas.size()));
            guia.exportPdf(pdf);
            impressas << support::pdfText(pdf);
        };
    }
    void TearDown() override
    {
        // The hook's lambda holds this fixture's pointer, so it has to be cleared before the
        // fixture goes away or a later print would call into a dead object.
        SaidaGuiaTiss() = nullptr;
        GuiasTest::TearDown();
    }
    // A consultation of plan kind 9 (CONSULTA counter 41, company 2, version 3.00.01) with
    // items of professionals 12 and 13.
    int consulta(const QVariantMap& colunas = {})
    {
        plano(9, {{"CONSULTA", 41}}, {{"EMPRESA", 2}, {"VERSAO_SCHEMA", "3.00.01"}});
        // The columns passed in are laid over these defaults, which is how a test blanks a single
        // field, such as MATRICULA, and keeps the rest printable.
        const int cps = atendimento(junta({{"PRINCIPAL", "10101012"}, {"ESPECIALIDADE", "1"}, {"MATRICULA", "99"},
                                           {"IMPRESSO", "N"}, {"MEDRESP", 12}}, colunas));
        for (int medico : {12, 13})
            support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", "10101012"}, {"VALOR", 10},
                                              {"QUANTIDADE", 1}, {"A_MEDICOS", medico}});
        // The item set was opened before these rows existed; it is closed and reopened so that it
        // reads them.
        db().defaultTransaction().commitRetaining();
        Dados->CPS2->close();
        Dados->CPS2->open();
        // Starting from company 1 while the plan names company 2 makes both the switch for the
        // print and the return visible.
        Dados->MudaEmpresa(1);
        return cps;
    }
    // Reads the stored column with its own query instead of the open data set, so it shows what
    // the command really wrote. The column name is spliced into the SQL because a name cannot be a
    // bound parameter; NULL comes back as an empty string.
    QString coluna(int cps, const char* nome)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM CPS1 WHERE CODIGOCPS = :C").arg(QString::fromLatin1(nome)),
                          {{"C", cps}}).toString();
    }
    QStringList impressas;
    QTemporaryDir pasta;
    ProntuarioSubstituto prontuario;
};

// The full path: the CONSULTA counter stands at 41, so the guide gets 42, and IMPRESSO goes from
// "N" to the logged user's number. Afterwards the item query, its two rows and company 1 must be
// as they were.
TEST_F(CadCPSGuias, guiaDeConsultaImpressaPeloComando)
{
    const int cps = consulta();
    const QString linhaRepouso = Dados->CPS2->sql().text();
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    TCad_CPSGuias(*Dados, prontuario).GuiaConsulta1Click();
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("GUIA CONSULTA")));
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("CLINICA DOIS"))) << "headed by the plan's company";
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("DR DOZE")));
    EXPECT_EQ(coluna(cps, "A_GUIA"), QStringLiteral("42"));
    EXPECT_EQ(coluna(cps, "IMPRESSO"), QString::number(Dados->UsuarioLogado()));
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1) << "the company found";
    EXPECT_EQ(Dados->CPS2->sql().text(), linhaRepouso);
    EXPECT_EQ(Dados->CPS2->recordCount(), 2);
    EXPECT_EQ(prontuario.altas, 1);
}

// An answer with anything besides digits counts as every professional, so its text must not narrow
// or alter the item query. A new attendance is made in each pass, yet the set still holds 2 rows,
// those of the current one.
TEST_F(CadCPSGuias, respostaQueNaoEhUmCodigoImprimeTodosOsItens)
{
    for (const char* resposta : {"12,13", "1 or 1=1", "Todos"}) {
        SCOPED_TRACE(resposta);
        consulta();
        dialogs.expectInput(QStringLiteral("Código"), QString::fromLatin1(resposta));
        TCad_CPSGuias(*Dados, prontuario).GuiaConsulta1Click();
        dialogs.verify();
        EXPECT_EQ(Dados->CPS2->recordCount(), 2);
    }
    EXPECT_EQ(impressas.size(), 3);
}

// 77 is all digits, so it does name a professional, but the items belong to 12 and 13 and the
// filtered set is empty. The command has to stop before numbering and still undo both the filter
// and the company.
TEST_F(CadCPSGuias, profissionalSemItensParaSemImprimir)
{
    const int cps = consulta();
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("77"));
    dialogs.expect(ui::Error, QStringLiteral("Nenhum dado encontrado. Impossível imprimir"));
    TCad_CPSGuias(*Dados, prontuario).GuiaConsulta1Click();
    EXPECT_TRUE(impressas.isEmpty());
    EXPECT_EQ(Dados->CPS2->recordCount(), 2) << "resting filter back";
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    EXPECT_EQ(coluna(cps, "A_GUIA"), QString());
    EXPECT_EQ(prontuario.altas, 0);
}

TEST_F(CadCPSGuias, profissionalEscolhidoRestringeOsItens)
{
    consulta();
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("13"));
    int itensNaImpressao = 0;
    // Replaces the hook from SetUp to count the items while the guide prints, since the filter is
    // gone once the command returns: 1 row during the print, 2 afterwards.
    SaidaGuiaTiss() = [&](report::Report&, bool) { itensNaImpressao = Dados->CPS2->recordCount(); };
    TCad_CPSGuias(*Dados, prontuario).GuiaConsulta1Click();
    EXPECT_EQ(itensNaImpressao, 1);
    EXPECT_EQ(Dados->CPS2->recordCount(), 2);
}

// No answer is queued for the professional prompt, because the missing card number stops the
// command before it asks.
TEST_F(CadCPSGuias, checagemQueFalhaNaoEscreve)
{
    const int cps = consulta({{"MATRICULA", QVariant()}});
    dialogs.expect(ui::Error, QStringLiteral("Não é possivel a Impressão sem a Matricula\rFavor Preencher o Campo Matricula"));
    TCad_CPSGuias(*Dados, prontuario).GuiaConsulta1Click();
    EXPECT_TRUE(impressas.isEmpty());
    EXPECT_EQ(coluna(cps, "IMPRESSO"), QStringLiteral("N"));
    EXPECT_EQ(coluna(cps, "A_GUIA"), QString());
}

}  // namespace
