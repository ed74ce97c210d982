// The record's SP/SADT command on a stand-in record: the discharge lock, the layout by
// version, numbering and flags, the six charge cases with the items each prints, the
// materials question, the copy of the requested procedures, and the record's row, item
// list and company as found afterwards.
#include <gtest/gtest.h>

#include "GuiaSADTFixture.h"
#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xFichaTissSADT_03_00_01.h"
#include "billing/tiss_guides/xFicha_Tiss2.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"

namespace {

// Counts the calls the command makes back to the record, so a test can tell which page, field or
// question was reached. total starts false, which is why the printing tests script an answer to
// "Código". The counts are not reset between runs within a test.
class RegistroSubstitutoSADT : public ProntuarioGuias {
public:
    bool enviaImpressora() const override { return false; }
    bool prontuarioTotal() const override { return total; }
    void mostraSegundaPagina() override { ++segundaPagina; }
    void focaDataSaida() override { ++dataSaida; }
    void focaGuia() override { ++guia; }
    void habilitaContaMedica() override {}
    void perguntaDarAlta() override { ++altas; }
    void transfereProcedimentos() override { ++transferencias; }
    void executaPersonalizado(int indice) override { personalizados << indice; }
    bool total = false;
    int segundaPagina = 0, dataSaida = 0, guia = 0, altas = 0, transferencias = 0;
    QList<int> personalizados;
};

// What the command sent to the output.
struct GuiaEnviada {
    // True for TFichaTissSADT_03_00_01; it stays false for TFicha_Tiss2 and for a report of
    // another type.
    bool atual = false;
    QStringList descricoes;   // of the printed lines
    int equipe = 0;
    QString totalPaginas;
};

class CadCPSGuiasSADT : public guiastest::GuiaSADTTest {
protected:
    void SetUp() override
    {
        GuiaSADTTest::SetUp();
        // Installed after the base SetUp. The hook is global and captures this fixture, so
        // TearDown must clear it before the fixture is destroyed.
        SaidaGuiaTiss() = [this](report::Report& guia, bool) {
            GuiaEnviada g;
            // Stays null for a report that is neither layout. An entry is stored even then, so the
            // size of enviadas counts each output, recognised or not.
            const GuiaSADT* dados = nullptr;
            if (auto* f = dynamic_cast<TFichaTissSADT_03_00_01*>(&guia)) {
                g.atual = true;
                dados = &f->guia();
                g.totalPaginas = f->TotalPaginas->caption;
            } else if (auto* a = dynamic_cast<TFicha_Tiss2*>(&guia)) {
                dados = &a->guia();
                g.totalPaginas = a->TotalPaginas->caption;
            }
            // The lines are read after rendering. Everything kept is copied, because dados points
            // into a guide that this hook does not own.
            guia.render();
            if (dados) {
                for (const auto& l : dados->linhas())
                    if (l.imprime)
                        g.descricoes << l.descricao;
                g.equipe = int(dados->equipe().size());
            }
            enviadas.push_back(g);
        };
    }
    void TearDown() override
    {
        SaidaGuiaTiss() = nullptr;
        GuiaSADTTest::TearDown();
    }
    // An outpatient attendance ready for the guide: plan kind, version, SP/SADT counter 70.
    int atendimentoPronto(int tipo, const QString& versao, const QVariantMap& colunas = {})
    {
        // The counter starts at 70 and A_GUIA is null, so the first guide numbered from this plan
        // gets 71. Calling this again sets the plan up anew, and the next guide is 71 once more.
        plano(tipo, {{"SADT", 70}}, {{"VERSAO_SCHEMA", versao}});
        const int cps = atendimentoSADT(junta({{"ESPECIALIDADE", "1"}, {"MATRICULA", "99"}, {"IMPRESSO", "N"},
                                               {"A_GUIA", QVariant()}, {"MEDRESP", 20}},
                                              colunas));
        return cps;
    }
    void executa()
    {
        reabreListas();
        // The command object is new for each run; what lasts between runs is Dados, registro and
        // enviadas.
        TCad_CPSGuias(*Dados, registro).GuiaProcedimento1Click();
    }
    RegistroSubstitutoSADT registro;
    std::vector<GuiaEnviada> enviadas;
};

TEST_F(CadCPSGuiasSADT, emergenciaSemHoraDeAltaNaoImprime)
{
    trocaParametro(QStringLiteral("TravaEmergSemAlta"), QStringLiteral("S"));
    // The exit date is filled in and the time is null: with the lock on, a date alone does not
    // count as a discharge.
    const int cps = atendimentoPronto(9, QStringLiteral("3.00.01"),
                                      {{"CODIGOPLA", 2}, {"DATASAIDA", dia(QDate(2025, 3, 12))}, {"HORASAIDA", QVariant()}});
    procedimentos(cps, 2);
    dialogs.expect(ui::Information, QStringLiteral("Não é possivél Imprimir Sem dar Alta ao Paciente!"));
    executa();
    EXPECT_TRUE(enviadas.empty());
    // The refusal takes the user to the second page and its exit date, and it happens before
    // numbering, so the guide number stays empty.
    EXPECT_EQ(registro.segundaPagina, 1);
    EXPECT_EQ(registro.dataSaida, 1);
    EXPECT_EQ(guia(cps), QString());
}

TEST_F(CadCPSGuiasSADT, layoutPelaVersaoNumeradoEMarcado)
{
    // The choice is not a plain "this version or later": 3.04.01 and 3.05.00 use the current
    // layout, while both the lower 3.02.01 and the higher 4.01.00 use the other.
    const struct {
        const char* versao;
        bool atual;
    } casos[] = {{"3.04.01", true}, {"3.05.00", true}, {"3.02.01", false}, {"4.01.00", false}};
    for (const auto& c : casos) {
        enviadas.clear();
        db::exec(db(), QStringLiteral("DELETE FROM CPS2"));
        const int cps = atendimentoPronto(9, QString::fromLatin1(c.versao));
        procedimentos(cps, 2);
        dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
        // registro serves all the rounds, so the discharge question is checked as an increase of
        // one over this value.
        const int altas = registro.altas;
        reabreListas();
        // executa() is not used here because the cursor must be moved after the lists are reopened
        // and before the command runs. The last row differs from where a plain reopening would
        // leave it, so the recNo check below can detect a position that was not restored.
        Dados->CPS2->last();
        const int linha = Dados->CPS2->recNo();
        TCad_CPSGuias(*Dados, registro).GuiaProcedimento1Click();
        dialogs.verify();
        ASSERT_EQ(enviadas.size(), 1u) << c.versao;
        EXPECT_EQ(enviadas[0].atual, c.atual) << c.versao;
        EXPECT_EQ(enviadas[0].totalPaginas, QStringLiteral("/1"));
        EXPECT_EQ(enviadas[0].descricoes, (QStringList{QStringLiteral("EXAME 01"), QStringLiteral("EXAME 02")}));
        // Counter 70 plus one, in each round.
        EXPECT_EQ(guia(cps), QStringLiteral("71")) << c.versao;
        EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT IMPRESSO FROM CPS1 WHERE CODIGOCPS = :C"), {{"C", cps}}).toString(),
                  QString::number(kUsuario));
        EXPECT_EQ(registro.altas, altas + 1);
        EXPECT_EQ(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), cps);
        EXPECT_EQ(Dados->CPS2->recNo(), linha);
        EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    }
}

TEST_F(CadCPSGuiasSADT, seisCasosDeCobranca)
{
    // The four items below differ in COBRAR: 101 has 'S', 102 'H', 103 'N', and 104 'S' with a
    // value of 0. Kind 9 prints 101 alone, and kind 27 adds 102. Kind 3 prints 101 and 104, and
    // 102 too when InstHonorariosZerados is "S". Item 103 is printed in none of the six cases.
    const struct {
        const char* nome;
        const char* profissional;   // the answer to "Código"
        const char* retidos;
        const char* zerados;
        int tipo;
        QStringList itens;
        int equipe;
    } casos[] = {
        {"chosen, held fees, kind 27", "20", "S", "N", 27, {"EXAME 01", "EXAME 02"}, 1},
        {"chosen, other", "20", "N", "N", 9, {"EXAME 01"}, 1},
        {"all, switch, kind 27", "Todos", "N", "S", 27, {"EXAME 01", "EXAME 02"}, 1},
        {"all, switch, kind 3", "Todos", "N", "S", 3, {"EXAME 01", "EXAME 02", "EXAME 04"}, 4},
        {"all, other, not 3", "Todos", "N", "N", 9, {"EXAME 01"}, 1},
        {"all, other, kind 3", "Todos", "N", "N", 3, {"EXAME 01", "EXAME 04"}, 1},
    };
    for (const auto& c : casos) {
        enviadas.clear();
        // Both switches are written in each round, otherwise a value from the case before would
        // carry over into the next.
        trocaParametro(QStringLiteral("InstHonorariosRetidos"), QString::fromLatin1(c.retidos));
        trocaParametro(QStringLiteral("InstHonorariosZerados"), QString::fromLatin1(c.zerados));
        trocaParametro(QStringLiteral("NumeraGuiaUnimed"), QStringLiteral("7"));
        // The items of the previous round go first, since the expected lists describe exactly the
        // four entered below.
        db::exec(db(), QStringLiteral("DELETE FROM CPS2"));
        const int cps = atendimentoPronto(c.tipo, QStringLiteral("3.00.01"));
        item(cps, 101, 10, 20, {{"COBRAR", "S"}});
        item(cps, 102, 20, 20, {{"COBRAR", "H"}});
        item(cps, 103, 30, 20, {{"COBRAR", "N"}});
        item(cps, 104, 0, 20, {{"COBRAR", "S"}, {"HORA", QDateTime(QDate(1899, 12, 30), QTime(11, 0))}});
        dialogs.expectInput(QStringLiteral("Código"), QString::fromLatin1(c.profissional));
        executa();
        dialogs.verify();
        ASSERT_EQ(enviadas.size(), 1u) << c.nome;
        EXPECT_EQ(enviadas[0].descricoes, c.itens) << c.nome;
        // The team size is checked apart from the lines: kind 3 with the switch on lists three
        // items but a team of four, while the other cases have a team of one.
        EXPECT_EQ(enviadas[0].equipe, c.equipe) << c.nome;
    }
}

TEST_F(CadCPSGuiasSADT, naoCobradosNaLayoutAntigaEMateriaisPerguntados)
{
    trocaParametro(QStringLiteral("ImprimirMatMedNaoCobrado"), QStringLiteral("S"));
    // Version 2.02.03 is the one used here to reach the questions about items not charged.
    const int cps = atendimentoPronto(9, QStringLiteral("2.02.03"), {{"TOTALMATMED", 9}});
    item(cps, 101, 10);
    item(cps, 102, 20, 20, {{"COBRAR", "N"}});
    material(cps, QStringLiteral("72140011"), 4);
    // There is no WHERE because the material just inserted is the row this test is about; it has
    // to be marked 'N' for the second question to have a subject.
    db::exec(db(), QStringLiteral("UPDATE CPS3 SET COBRAR = 'N'"));
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    // Yes brings in EXAME 02, which has COBRAR 'N' and would otherwise be left out. The Yes for
    // materials adds no line to this guide, so the expected list still holds just the two exams.
    dialogs.expect(ui::Warning, QStringLiteral("Deseja imprimir também os itens marcados para nao cobrar?"), ui::Button::Yes);
    dialogs.expect(ui::Warning, QStringLiteral("Deseja imprimir também os itens de Mat/Med marcados para nao cobrar?"),
                   ui::Button::Yes);
    executa();
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0].descricoes, (QStringList{QStringLiteral("EXAME 01"), QStringLiteral("EXAME 02")}));
}

TEST_F(CadCPSGuiasSADT, procedimentosSolicitadosCopiadosUmaVez)
{
    // SOLCREMEB is given here, and this is the test in the file that expects the question about
    // requested procedures.
    const int cps = atendimentoPronto(9, QStringLiteral("3.00.01"), {{"SOLCREMEB", "1021"}});
    procedimentos(cps, 2);
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja incluir os procedimentos/serviços solicitados na aba de Solicitações?"),
                   ui::Button::Yes);
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    executa();
    // The record here counts the transfer without storing any row. That is why the requested
    // procedure is inserted by hand before the second run.
    EXPECT_EQ(registro.transferencias, 1);
    // With requested procedures already there, nothing is asked.
    solicitados(cps, 1);
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    executa();
    EXPECT_EQ(registro.transferencias, 1);
    // Both runs print: the question affects the copy, not the guide.
    EXPECT_EQ(enviadas.size(), 2u);
}

}  // namespace

namespace {

// A stop inside the print (a requested procedure the plan has no table for; a kind-4 drug
// without TISS code) leaves the company, the record's item and its attendance as found.
TEST_F(CadCPSGuiasSADT, paradaDeixaEmpresaItensEAtendimentoComoEstavam)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DOIS"}});
    const int cps = atendimentoPronto(9, QStringLiteral("3.00.01"));
    // The plan is moved to company 2, so the stop happens with a company other than the current
    // one involved. With TABPROCTISS and TABTAXA null, the requested procedure has no table to go
    // by and the command stops with the message below.
    convenio({{"TABPROCTISS", QVariant()}, {"TABHON", 1}, {"TABTAXA", QVariant()}, {"EMPRESA", 2}});
    procedimentos(cps, 2);
    solicitados(cps, 1);
    reabreListas();
    // The last row is chosen so that a cursor left at the start by the interrupted print would
    // show up in the recNo check.
    Dados->CPS2->last();
    const int linha = Dados->CPS2->recNo();
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    dialogs.expect(ui::Error, QStringLiteral("Favor Informar a tabela de taxa no cadastro de Convênio"));
    // The stop reaches the caller as db::Abort, so the company, the item and the attendance must
    // be put back while the exception passes through the command, not by code after the print.
    EXPECT_THROW(TCad_CPSGuias(*Dados, registro).GuiaProcedimento1Click(), db::Abort);
    EXPECT_TRUE(enviadas.empty());
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    EXPECT_EQ(Dados->CPS2->recNo(), linha);
    EXPECT_EQ(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), cps);
    EXPECT_EQ(guia(cps), QString());   // not numbered

    // Second stop, in the other-expenses command: the same attendance now has a plan of kind 4 and
    // a drug whose only code is A_CODAMB, so the command refuses it by name.
    plano(4, {}, {{"EMPRESA", 2}, {"VERSAO_SCHEMA", "3.00.01"}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 31}, {"A_NOME", "REMEDIO"}, {"A_CODAMB", "72140011"}});
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", cps}, {"CODIGOMM", 31}, {"QUANTIDADE", 1}, {"UNITARIO", 3}, {"COBRAR", "S"}});
    // The drug was inserted directly in the database, so the lists are reopened before the command
    // looks for it.
    reabreListas();
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    dialogs.expect(ui::Information, QStringLiteral("Favor entrar em contato com o FATURAMENTO/CPD, o item:\rREMEDIO\rque foi "
                                                   "classificado com Medicamento, não possui TUSS ou TISS\rno mesmo produto "
                                                   "foi colocado codigo SIMPRO\rNÃO É POSSIVEL IMPRIMIR GUIA DE OUTRAS DESPESAS"));
    EXPECT_THROW(TCad_CPSGuias(*Dados, registro).GuiadeOutrasDespesas1Click(), db::Abort);
    EXPECT_TRUE(enviadas.empty());
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    // An interrupted print must leave no print date on the attendance.
    EXPECT_TRUE(db::scalar(db(), QStringLiteral("SELECT DATAIMPRIMIU FROM CPS1 WHERE CODIGOCPS = :C"), {{"C", cps}}).isNull());
}

}  // namespace

namespace {

TEST_F(CadCPSGuiasSADT, termoDaEmergenciaDoConvenioDaInstalacao)
{
    // ImprimeTermo names the plan by its code and TermoConv gives the number of the memorandum.
    // The command passes that number to executaPersonalizado(), hence the 2 expected below.
    trocaParametro(QStringLiteral("ImprimeTermo"), QString::number(guiastest::kConvenio));
    trocaParametro(QStringLiteral("TermoConv"), QStringLiteral("2"));
    int cps = atendimentoPronto(9, QStringLiteral("3.00.01"), {{"CODIGOPLA", 2}});
    procedimentos(cps, 2);
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    executa();
    EXPECT_EQ(registro.personalizados, QList<int>{2});
    // The guide field receives the focus once in this run.
    EXPECT_EQ(registro.guia, 1);
    // An outpatient attendance runs no memorandum.
    cps = atendimentoPronto(9, QStringLiteral("3.00.01"));
    procedimentos(cps, 2);
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    executa();
    // registro is shared by both runs, so the unchanged list proves that the second one added
    // nothing, although plan and parameters are the same. The attendance's CODIGOPLA makes the
    // difference.
    EXPECT_EQ(registro.personalizados, QList<int>{2});
}

}  // namespace
