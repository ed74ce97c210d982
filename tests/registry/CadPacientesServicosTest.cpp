// The registry's services page: the patient's service items, stays and discharge
// reasons, the exam release edited in the list, and the merge of a duplicate patient.
#include <QDate>
#include <QProcess>
#include <QTest>
#include <QPushButton>
#include <QTabWidget>

#include "RegistroFixture.h"
#include "core/xPrograma.h"
#include "data/cadastros/xRegrasCadastros.h"
#include "data/cadastros/xServicosCadastro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "data/consulta/pickers/xConsulta_Germes.h"
#include "data/xBancoImagensQuadro.h"
#include "registry/Pacientes.h"
#include "registry/PacientesListas.h"
#include "registry/xServicosRegistro.h"

namespace registrotest {
namespace {

// Fixture for the services page. Patients 20 and 21 are the same person written differently: name,
// mother and street differ only in case and outer blanks, which is what the merge has to accept.
// The tests open the form with abre() and reach the lists by switching pages, because it is the
// page change that opens and closes them.
class CadPacientesServicosTest : public RegistroTest {
protected:
    void ligaRegras() override
    {
        LigaServicosRegistro();
        LigaRegrasCadastros(*Dados);
    }
    void SetUp() override
    {
        // The base goes first: the lines below already need its database and Dados.
        RegistroTest::SetUp();
        const QDateTime nasc(QDate(1970, 3, 4), QTime(0, 0));
        paciente(20, "MARIA DA SILVA", {{"NASC", nasc}, {"MAE", "ANA DA SILVA"}, {"ENDERECO", "RUA A"}});
        paciente(21, " maria da silva ", {{"NASC", nasc}, {"MAE", "ana da silva"}, {"ENDERECO", "rua a "}});
        // The patients were inserted with explicit keys, so the generator did not move. It is set
        // by hand to the highest key in use, 21.
        db::exec(db(), "ALTER SEQUENCE GEN_CODIGOPAC RESTART WITH 21");
        db().defaultTransaction().commitRetaining();
        linha("ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", "Pacientes"}, {"INCLUIR", "S"}, {"ALTERAR", "S"},
                           {"EXCLUIR", "S"}});
        db::DataSet& a = *Dados->Acesso;
        a.close();
        a.sql().setLine(1, QStringLiteral("WHERE OPERADOR = ") + QString::number(kUsuario));
        a.open();
    }
    void TearDown() override
    {
        // The form is destroyed while the database and datasets of the base fixture still stand.
        DestroiCad_Pacientes();
        // A test may install its own image board factory; emptying it keeps that board out of the
        // tests that follow.
        FabricaBancoImagensQuadro() = {};
        RegistroTest::TearDown();
        // Cleared after the base teardown, so the services are still in place while that runs.
        ServicosDeCadastro() = {};
    }
    TCad_Pacientes* abre(int codigopac)
    {
        TCad_Pacientes* f = AbreCad_Pacientes({.incluir = false, .voltar = "0", .codigopac = codigopac});
        // Opening with incluir false puts the patient in edit. The tests here want to browse, so
        // the edit is cancelled and the state handler is called to bring the buttons in line with
        // it.
        Dados->Paciente->cancel();
        f->DataSourceStateChange();
        return f;
    }
    // Goes to the services page and its procedures tab and returns the number of items. The two
    // page changes are part of the work: the list is closed before them.
    int servicos(TCad_Pacientes* f)
    {
        f->PageControl1->setCurrentWidget(f->Tela2);
        f->PageControl4->setCurrentWidget(f->TabProcedimentos);
        return f->Procedimentos->recordCount();
    }
};

TEST_F(CadPacientesServicosTest, motivosDeAlta)
{
    // The services text carries the code before the reason and the stays text does not; code 4
    // even differs in wording, "4-Outros" against "Evasão". Codes outside 1 to 7 give an empty
    // text, and "44" shows that the whole code is compared and not just its first character.
    const struct {
        const char* motivo;
        const char* servicos;
        const char* internamentos;
    } casos[] = {{"1", "1-Alta", "Alta"},           {"2", "2-Óbito", "Óbito"},
                 {"3", "3-Transferência", "Transferência"}, {"4", "4-Outros", "Evasão"},
                 {"5", "5-Suspensas", "Suspensas"}, {"6", "6-A pedido", "A pedido"},
                 {"7", "7-Internação", "Internação"}, {"8", "", ""},
                 {"", "", ""},                      {"44", "", ""}};
    for (const auto& c : casos) {
        EXPECT_EQ(MotivoAltaServicos(QString::fromLatin1(c.motivo)), QString::fromUtf8(c.servicos)) << c.motivo;
        EXPECT_EQ(MotivoAltaInternamentos(QString::fromLatin1(c.motivo)), QString::fromUtf8(c.internamentos))
            << c.motivo;
    }
}

TEST_F(CadPacientesServicosTest, listasDoPaciente)
{
    const QDate hoje = QDate::currentDate();
    // Patient 20 gets three visits, of types 1, 3 and 7, but service items only on the first two.
    // So the procedures list has two rows, from types 1 and 3, while the stays list has two rows
    // from types 3 and 7. The visit of patient 21 must appear in neither.
    const int amb = insereAtendimento(20, 1, hoje.addDays(-3), {{"CODIGOPLA", 1}, {"MOTIVO", "4"}});
    const int inter = insereAtendimento(20, 1, hoje.addDays(-2), {{"CODIGOPLA", 3}, {"MOTIVO", "4"}});
    insereAtendimento(20, 1, hoje.addDays(-1), {{"CODIGOPLA", 7}, {"MOTIVO", "1"}});
    insereAtendimento(21, 1, hoje, {{"CODIGOPLA", 3}});
    linha("CPS2", {{"INDICE", 500}, {"CODIGOCPS2", amb}, {"A_MEDICOS", 1}});
    linha("CPS2", {{"INDICE", 501}, {"CODIGOCPS2", inter}, {"A_MEDICOS", 1}});
    TCad_Pacientes* f = abre(20);
    EXPECT_FALSE(f->Procedimentos->active());
    EXPECT_EQ(servicos(f), 2);

    db::DataSet& estadias = *f->Internamentos;
    ASSERT_EQ(estadias.recordCount(), 2);   // only types 3 and 7, newest first
    // The first stay is yesterday's, of type 7 with reason 1; the next is the one of two days ago,
    // of type 3 with reason 4.
    EXPECT_EQ(estadias.field("DESCMOTIVO").asString(), "Alta");
    estadias.next();
    EXPECT_EQ(estadias.field("DESCMOTIVO").asString(), "Evasão");
    db::DataSet& itens = *f->Procedimentos;
    ASSERT_TRUE(itens.locate("INDICE", 500));
    // The same reason 4 that reads "Evasão" among the stays reads "4-Outros" here, as the two
    // lists use different texts.
    EXPECT_EQ(itens.field("DescMotivo").asString(), "4-Outros");

    // The exam release is written by the item's key, and the list stays on the row.
    itens.edit();
    itens.field("LIBERADO_EXAME").setValue(QStringLiteral("S"));
    itens.post();
    EXPECT_EQ(coluna("CPS2", "LIBERADO_EXAME", "INDICE", 500).toString(), "S");
    EXPECT_EQ(itens.field("INDICE").asInteger(), 500);

    // Leaving the page closes the lists; navigating on it follows the patient.
    f->PageControl1->setCurrentWidget(f->Tela1);
    EXPECT_FALSE(f->Procedimentos->active());
    f->PageControl1->setCurrentWidget(f->Tela2);
    // The page stays open during the move, so the lists must reload by themselves: patient 21 has
    // one stay of type 3 and no service item.
    f->Proximo->click();
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 21);
    EXPECT_EQ(f->Procedimentos->recordCount(), 0);
    EXPECT_EQ(f->Internamentos->recordCount(), 1);
}

TEST_F(CadPacientesServicosTest, unificacaoComparaOsQuatroCampos)
{
    // In each case patient 30 equals patient 20 except for one column, so the warning can only
    // come from that column. The texts are compared whole, with dates written day first: 4 March
    // 1970 appears as 04/03/1970.
    const struct {
        const char* coluna;
        QVariant valor;
        const char* aviso;
    } casos[] = {
        {"A_NOME", "MARIA SOUZA",
         "Para unificação dos dados do paciente os campos: Nome deve ser exatamente iguais.\rCerto:  MARIA DA "
         "SILVA\rErrado: MARIA SOUZA"},
        {"NASC", QDateTime(QDate(1971, 3, 4), QTime(0, 0)),
         "Para unificação dos dados do paciente os campos: Nascimento devem ser exatamente iguais.\rCerto:  "
         "04/03/1970\rErrado: 04/03/1971"},
        {"MAE", "JOANA",
         "Para unificação dos dados do paciente os campos: Mãe devem ser exatamente iguais.\rCerto:  ANA DA "
         "SILVA\rErrado: JOANA"},
        {"ENDERECO", "RUA B",
         "Para unificação dos dados do paciente os campos: Endereço deve ser exatamente iguais.\rCerto:  RUA "
         "A\rErrado: RUA B"},
    };
    // One visit of patient 30 serves the four rounds. It is the witness that a refused merge moves
    // nothing.
    const int atendimento = insereAtendimento(30, 1, QDate::currentDate());
    for (const auto& c : casos) {
        db::exec(db(), "DELETE FROM PACIENTE WHERE CODIGOPAC = 30");
        // The pair of the case stands last in the list because a later value for the same key
        // replaces the earlier one in the map. In the NASC round, for example, 1971 takes the
        // place of 1970.
        paciente(30, "MARIA DA SILVA",
                 {{"NASC", QDateTime(QDate(1970, 3, 4), QTime(0, 0))}, {"MAE", "ANA DA SILVA"}, {"ENDERECO", "RUA A"},
                  {c.coluna, c.valor}});
        TCad_Pacientes* f = abre(20);
        dialogs.expectInput("Cód do Paciente", QStringLiteral("30"));
        // The question comes before the comparison: the user answers Yes and only then is told
        // which field differs. The origin's name is read back from the table because the first
        // case changes it.
        dialogs.expect(ui::Confirmation,
                       "Você gostaria realmente de Unificar os Prontuários?\rProntuário Origem:\r30-" +
                           coluna("PACIENTE", "A_NOME", "CODIGOPAC", 30).toString() +
                           "\rProntuário Destino:\r20-MARIA DA SILVA",
                       ui::Button::Yes);
        dialogs.expect(ui::Warning, QString::fromUtf8(c.aviso));
        f->BotaoUnificar->click();
        // After the refusal the visit still belongs to 30 and the patient is still active.
        EXPECT_EQ(coluna("CPS1", "CODIGOPAC", "CODIGOCPS", atendimento).toInt(), 30) << c.coluna;
        EXPECT_EQ(coluna("PACIENTE", "ATIVO", "CODIGOPAC", 30).toString(), "S") << c.coluna;
        // Each round opens a form of its own on patient 20.
        DestroiCad_Pacientes();
    }
}

TEST_F(CadPacientesServicosTest, unificacaoMoveOsRegistrosDaOrigem)
{
    // The origin gets one visit, one appointment and one allergy, which are the three counts of 1
    // in the final message; the other kinds of record must be reported as 0.
    const int atendimento = insereAtendimento(21, 1, QDate::currentDate());
    linha("MARCACAO", {{"NUMERO", 900}, {"A_MEDICOS", 1}, {"STATUS", 1}, {"CONVENIO", 1}, {"CODIGO", 1},
                       {"CODIGOPAC", 21}});
    linha("PACIENTEALERGIA", {{"CODIGOPAC", 21}, {"PRINCIPIO", 3}});
    TCad_Pacientes* f = abre(20);

    // Nothing typed, an unknown key, the patient himself: nothing happens.
    dialogs.expectInput("Cód do Paciente", QString());
    f->BotaoUnificar->click();
    // These refusals come before the confirmation, so only a warning is queued for each.
    dialogs.expectInput("Cód do Paciente", QStringLiteral("77"));
    dialogs.expect(ui::Warning, "Paciente não encontrado");
    f->BotaoUnificar->click();
    dialogs.expectInput("Cód do Paciente", QStringLiteral("20"));
    dialogs.expect(ui::Warning, "Paciente de origem e destino são o mesmo.");
    f->BotaoUnificar->click();
    EXPECT_EQ(coluna("PACIENTE", "ATIVO", "CODIGOPAC", 20).toString(), "S");

    // Names, mothers and streets differing only in case or blanks pass.
    dialogs.expectInput("Cód do Paciente", QStringLiteral("21"));
    // The comparison ignores case and outer blanks but the question shows the name as stored,
    // hence the blanks around "maria da silva" in the expected text.
    dialogs.expect(ui::Confirmation,
                   "Você gostaria realmente de Unificar os Prontuários?\rProntuário Origem:\r21- maria da silva "
                   "\rProntuário Destino:\r20-MARIA DA SILVA",
                   ui::Button::Yes);
    dialogs.expect(ui::Information,
                   "Unificação do paciente 21 no paciente 20:\rAtendimentos: 1\rAgendamentos: 1\rAutorizações: 0\r"
                   "Alergias: 1\rGermes: 0\rConta-Corrente: 0\rProgramas do Governo: 0\rFichas Clínicas: 0");
    f->BotaoUnificar->click();
    // The moved records are checked one table at a time; the counts in the message alone would not
    // prove that they now carry key 20.
    EXPECT_EQ(coluna("CPS1", "CODIGOPAC", "CODIGOCPS", atendimento).toInt(), 20);
    EXPECT_EQ(coluna("MARCACAO", "CODIGOPAC", "NUMERO", 900).toInt(), 20);
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM PACIENTEALERGIA WHERE CODIGOPAC = 20").toInt(), 1);
    // The origin is not deleted. It stays in the table as inactive, and the form remains on the
    // destination.
    EXPECT_EQ(coluna("PACIENTE", "ATIVO", "CODIGOPAC", 21).toString(), "N");
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 20);

    // The procedure itself refuses equal keys.
    EXPECT_ANY_THROW(db::scalar(db(), "SELECT DETALHE FROM UNIPACIENTE(20, 20)"));
}

TEST_F(CadPacientesServicosTest, alergiasGermesEContaCorrente)
{
    // Substances come from the stock database and germs from the main one, so the name of an
    // allergy is looked up across two connections.
    support::insertRow(stockDb(), "SUBSTANCIAS", {{"SUB_CODIX", 7}, {"SUB_DESC", "AMOXICILINA"}});
    linha("LAUDOBACTERIA", {{"INDICE", 4}, {"BACTERIA", "KLEBSIELLA"}});
    // An allergy to a substance the stock no longer holds.
    linha("PACIENTEALERGIA", {{"INDICE", 90}, {"CODIGOPAC", 20}, {"PRINCIPIO", 99}});
    TCad_Pacientes* f = abre(20);
    f->PageControl1->setCurrentWidget(f->Tela2);

    f->PageControl4->setCurrentWidget(f->TabAlergias);
    db::DataSet& alergias = *f->Alergias;
    ASSERT_TRUE(alergias.active());
    ASSERT_EQ(alergias.recordCount(), 1);
    // An allergy whose substance is gone still lists, with an empty name, so it does not vanish
    // from the patient's record.
    EXPECT_EQ(alergias.field("NOMEPRINCIPIO").asString(), "");
    alergias.append();
    dialogs.expect(ui::Error, "Principio Ativo não Cadastrado");
    // The key is checked when the field is set, not at post. The refusal aborts only that
    // assignment: the row is still being inserted and takes the valid key 7 on the next line.
    EXPECT_THROW(alergias.field("PRINCIPIO").setValue(55), db::Abort);
    alergias.field("PRINCIPIO").setValue(7);
    alergias.post();
    // One allergy from the setup and one posted here. No line of the test sets CODIGOPAC on the
    // new row, so the form supplies it.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM PACIENTEALERGIA WHERE CODIGOPAC = 20").toInt(), 2);
    ASSERT_TRUE(alergias.locate("PRINCIPIO", 7));
    EXPECT_EQ(alergias.field("NOMEPRINCIPIO").asString(), "AMOXICILINA");

    f->PageControl4->setCurrentWidget(f->TabCCIH);
    EXPECT_FALSE(alergias.active());
    db::DataSet& germes = *f->Germes;
    germes.append();
    // The date is already filled when the row is appended, before anything is typed.
    EXPECT_EQ(germes.field("DATA").asDate(), QDate::currentDate());
    dialogs.expect(ui::Error, "Germe não Cadastrado");
    EXPECT_THROW(germes.field("GERME").setValue(5), db::Abort);
    germes.field("GERME").setValue(4);
    // The germ's name follows the key at once, while the row is still unposted.
    EXPECT_EQ(germes.field("BACTERIA").asString(), "KLEBSIELLA");
    germes.post();
    EXPECT_EQ(coluna("PACIENTEGERME", "GERME", "CODIGOPAC", 20).toInt(), 4);
    // F1 in the grid: the germ picker's choice goes into the row.
    germes.append();
    // The picker's answer has to be set before F1, which opens it. A single germ is registered, so
    // result 1 can only bring key 4 into the row.
    modal.result<TConsulta_Germes>(1);
    QTest::keyClick(f->GradeGermes, Qt::Key_F1);
    EXPECT_EQ(germes.state(), db::State::Insert);
    EXPECT_EQ(germes.field("GERME").asInteger(), 4);
    EXPECT_EQ(germes.field("BACTERIA").asString(), "KLEBSIELLA");
    // The row filled through the picker was only for the check; it is dropped before the page
    // changes.
    germes.cancel();

    f->PageControl4->setCurrentWidget(f->TabContaCorrente);
    db::DataSet& conta = *f->ContaCorrente;
    // Two deposits are posted without setting INDICE, the patient or the user. The queries below
    // then show that the rows got different keys, the patient's code and the logged user.
    for (int valor : {10, 20}) {
        conta.append();
        conta.field("FORMAPAGTO").setValue(QStringLiteral("1 - Dinheiro"));
        conta.field("VALOR").setValue(valor);
        conta.post();
    }
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(DISTINCT INDICE) FROM PACIENTE_CC WHERE CODIGOPAC = 20").toInt(), 2);
    EXPECT_EQ(db::scalar(db(), "SELECT MIN(USER1) FROM PACIENTE_CC WHERE CODIGOPAC = 20").toInt(), kUsuario);
    // Newest first, when the sub-page is entered again.
    f->PageControl4->setCurrentWidget(f->TabAlergias);
    // Leaving the sub-page closes its list, so this return reads the account from the database
    // again and the two rows are not just those kept in memory.
    f->PageControl4->setCurrentWidget(f->TabContaCorrente);
    EXPECT_EQ(conta.recordCount(), 2);
}

TEST_F(CadPacientesServicosTest, limitesDoProcedimentoAutorizado)
{
    const QString idade = QStringLiteral(
        "Imcopatibilidade Procedimento x Idade do Paciente\rProcedimento indicado apenas p/ idade >= 0 e <= 120\r"
        "A Idade do Paciente na data do Atendimento é de 121");
    // Ages 0 and 120 pass and 121 is refused, so both limits are inclusive. A null limit is no
    // limit: 30 passes with nothing set, and with a minimum of 18 and no maximum. An empty service
    // sex admits either sex. An empty text as the result means accepted.
    const struct {
        const char* sexoServico;
        QVariant minimo, maximo;
        const char* sexo;
        int anos;
        QString recusa;
    } casos[] = {
        {"", 0, 120, "F", 0, {}},
        {"", 0, 120, "M", 120, {}},
        {"", 0, 120, "M", 121, idade},
        {"", QVariant(), QVariant(), "F", 30, {}},
        {"", 18, QVariant(), "F", 30, {}},
        {"F", QVariant(), QVariant(), "M", 30,
         "Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo Feminino"},
        {"M", QVariant(), QVariant(), "F", 30,
         "Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo Masculino"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RecusaProcedimentoAutorizacao(c.sexoServico, c.minimo, c.maximo, c.sexo, c.anos), c.recusa)
            << c.sexoServico << c.anos;
}

TEST_F(CadPacientesServicosTest, autorizacoesDoPaciente)
{
    // The plan names table 1 for fees of service and table 2 for charges, and the services below
    // are spread over both, so a code has to be found in either one.
    convenio({{"TABHON", 1}, {"TABTAXA", 2}});
    // The patient is made female so that service 3, marked for males, has something to refuse.
    db::exec(db(), "UPDATE PACIENTE SET SEXO = 'F' WHERE CODIGOPAC = 20");
    linha("MEDICOS", {{"A_MEDICOS", 9}, {"A_NOME", "DR NOVE"}});
    linha("SERVICOS", {{"CODIGOSERV", 1}, {"TABELA", 1}, {"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA  "}});
    linha("SERVICOS", {{"CODIGOSERV", 2}, {"TABELA", 2}, {"A_CODAMB", "60000001"}, {"A_NOME", "TAXA DE SALA"}});
    linha("SERVICOS", {{"CODIGOSERV", 3}, {"TABELA", 1}, {"A_CODAMB", "30000003"}, {"A_NOME", "PROSTATA"},
                       {"A_SEXO", "M"}});
    TCad_Pacientes* f = abre(20);
    f->PageControl1->setCurrentWidget(f->Tela2);
    f->PageControl4->setCurrentWidget(f->TabAutorizacoes);
    db::DataSet& a = *f->Autorizacao;
    ASSERT_TRUE(a.active());

    // Posts one authorization. The plan is set before the code because the code is checked at the
    // moment it is set, as the refusals below show by throwing from setValue.
    const auto nova = [&](const char* codigo) {
        a.append();
        a.field("CONVENIO").setValue(1);
        a.field("A_MEDICOS").setValue(9);
        a.field("CODIGOAMB").setValue(QString::fromLatin1(codigo));
        a.post();
    };
    // This code is not among the services and is still accepted; it is stored without a
    // CODIGOSERV, as the check after reopening shows.
    nova("17120012");
    nova("10101012");
    nova("60000001");
    a.append();
    a.field("CONVENIO").setValue(1);
    // Both refusals happen on the same unposted row: the first for a code that does not exist, the
    // second for the sex. The cancel then discards it, so three authorizations remain.
    dialogs.expect(ui::Information, "Procedimento/Taxa não Cadastrado!");
    EXPECT_THROW(a.field("CODIGOAMB").setValue(QStringLiteral("99999999")), db::Abort);
    dialogs.expect(ui::Information,
                   "Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo Masculino");
    EXPECT_THROW(a.field("CODIGOAMB").setValue(QStringLiteral("30000003")), db::Abort);
    a.cancel();

    // Reopened, every authorization lists, the one of a free code too.
    f->PageControl4->setCurrentWidget(f->TabAlergias);
    f->PageControl4->setCurrentWidget(f->TabAutorizacoes);
    ASSERT_EQ(a.recordCount(), 3);
    ASSERT_TRUE(a.locate("CODIGOAMB", QStringLiteral("17120012")));
    EXPECT_TRUE(a.field("CODIGOSERV").isNull());
    EXPECT_EQ(a.field("MEDICO").asString(), "DR NOVE");
    ASSERT_TRUE(a.locate("CODIGOAMB", QStringLiteral("60000001")));
    // Only the code was typed; the key of the service and its name were found from it.
    EXPECT_EQ(a.field("CODIGOSERV").asInteger(), 2);
    EXPECT_EQ(a.field("SERVICO").asString(), "TAXA DE SALA");
    EXPECT_EQ(a.field("USER1").asInteger(), kUsuario);
    EXPECT_EQ(a.field("CODIGOPAC").asInteger(), 20);
    // The shared patient list keeps its own condition.
    EXPECT_EQ(Dados->Paciente2->sql().line(1), "");
}

// An image board that opens nothing and only notes which type it was asked for. The form creates
// the board through the factory, so the test holds no pointer to it; the notes are static to be
// reachable without one.
class QuadroQueGuarda : public BancoImagensQuadro {
public:
    using BancoImagensQuadro::BancoImagensQuadro;
    void AbreImagens(const QString& tipo) override { abertos << tipo; }
    static inline QStringList abertos;
};

TEST_F(CadPacientesServicosTest, documentosDasAutorizacoesPeloTipoAutpac)
{
    // The factory is replaced before the form is opened, so that the form gets this board.
    // TearDown puts it back to empty.
    FabricaBancoImagensQuadro() = [](QWidget* pai) { return new QuadroQueGuarda(pai); };
    // The list is shared by the instances and outlives them, so it is emptied before use.
    QuadroQueGuarda::abertos.clear();
    TCad_Pacientes* f = abre(20);
    f->PageControl1->setCurrentWidget(f->Tela2);
    f->PageControl4->setCurrentWidget(f->TabAutorizacoes);
    f->PageControlAutorizacao->setCurrentWidget(f->TabDocumentosAutorizacao);
    // Moving to the next patient with the documents page in sight must ask for the images again.
    // The type is "autpac" followed by the patient's key, giving autpac20 and then autpac21.
    f->Proximo->click();
    EXPECT_EQ(QuadroQueGuarda::abertos, (QStringList{"autpac20", "autpac21"}));
}

// The text of a rendered list as pdftotext reads it back.
QString textoDoPdf(report::Report& r, const QString& pasta)
{
    // A fixed name, so a second export in the same folder replaces the first; the text has to be
    // read before the next call.
    const QString pdf = pasta + QStringLiteral("/lista.pdf");
    r.exportPdf(pdf);
    QProcess p;
    // The -layout option keeps a label and its amount on one line, which valorApos() depends on,
    // and the last "-" sends the text to standard output. If the program is not installed or
    // exceeds thirty seconds, the text comes back empty or partial and the caller's checks fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns what follows the first occurrence of a label up to the end of its line, without outer
// blanks: a line "Total Enviado R$    1.000,00" gives "1.000,00". A label that is not there gives
// an empty text.
QString valorApos(const QString& texto, const QString& rotulo)
{
    const qsizetype i = texto.indexOf(rotulo);
    if (i < 0)
        return {};
    return texto.mid(i + rotulo.size()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

TEST_F(CadPacientesServicosTest, faturamentoPorPacienteSomaEnviadoENaoEnviado)
{
    linha("SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA"}});
    linha("MATMED", {{"CODIGOMM", 1}, {"A_NOME", "DIPIRONA"}});
    const QDate hoje = QDate::currentDate();
    // Invoice 0 and a null invoice both count as not sent: 10.50 + 20.25 = 30.75. Only the item of
    // invoice 12 is sent, 1000.00, and the total is 1030.75.
    const int zero = insereAtendimento(20, 1, hoje.addDays(-3), {{"FATURA", 0}});
    const int nulo = insereAtendimento(20, 1, hoje.addDays(-2), {{"FATURA", QVariant()}});
    const int doze = insereAtendimento(20, 1, hoje.addDays(-1), {{"FATURA", 12}});
    linha("CPS2", {{"INDICE", 1}, {"CODIGOCPS2", zero}, {"CODIGOSERV", 1}, {"VALOR", 10.5}, {"A_SITUACAO", "0"}, {"A_MEDICOS", 1}});
    // DHE "M" makes this item a material or medicine: its CODIGOSERV 1 is then looked up in MATMED
    // and prints DIPIRONA, although a service with the same key exists.
    linha("CPS2", {{"INDICE", 2}, {"CODIGOCPS2", nulo}, {"CODIGOSERV", 1}, {"VALOR", 20.25}, {"DHE", "M"}, {"A_MEDICOS", 1}});
    linha("CPS2", {{"INDICE", 3}, {"CODIGOCPS2", doze}, {"CODIGOSERV", 1}, {"VALOR", 1000}, {"A_MEDICOS", 1}});
    Dados->FixaPaciente("20");
    TListaPacServicosFin& fin = CriaListaPacServicosFin();
    // The same report object is prepared twice. Totals left over from the first round would show
    // in the second as 61.50 instead of 30.75.
    for (int vez = 0; vez < 2; ++vez) {
        fin.Prepara(20);
        EXPECT_EQ(fin.ValorNaoEnviado, util::Currency::fromDouble(30.75)) << vez;
        EXPECT_EQ(fin.ValorEnviado, util::Currency::fromInteger(1000)) << vez;
        const QString texto = textoDoPdf(fin, pasta.path());
        EXPECT_EQ(valorApos(texto, QStringLiteral("Valor Não Enviado R$")), "30,75") << vez;
        EXPECT_EQ(valorApos(texto, QStringLiteral("Total Enviado R$")), "1.000,00") << vez;
        EXPECT_EQ(valorApos(texto, QStringLiteral("Valor Total Faturado R$")), "1.030,75") << vez;
        EXPECT_TRUE(texto.contains(QStringLiteral("DIPIRONA"))) << vez;
        EXPECT_TRUE(texto.contains(QStringLiteral("Não Faturado"))) << vez;
        EXPECT_TRUE(texto.contains(QStringLiteral("MARIA DA SILVA"))) << vez;
    }
    // The report's dataset must not stay open once the report has been produced.
    EXPECT_FALSE(fin.pacfin->active());
    EXPECT_EQ(TListaPacServicosFin::Status("2"), "a faturar");
    EXPECT_EQ(TListaPacServicosFin::Status("9"), "");

    TListaPacServicos& lista = CriaListaPacServicos();
    linha("MEDICOS", {{"A_MEDICOS", 1}, {"A_NOME", "DR UM"}});
    linha("TIPO", {{"TIPO", 1}, {"DESCRICAO", "AMBULATORIO"}});
    lista.Prepara(20);
    const QString texto = textoDoPdf(lista, pasta.path());
    EXPECT_EQ(texto.count(QStringLiteral("10101012")), 3);
    EXPECT_TRUE(texto.contains(QStringLiteral("ListaPacServicos")));
}

// Fixture for the family tab. By default membro() gives everybody the same address, the same
// MATRICULA and the same NIPTITULAR, so a test has only to state how a person differs.
class UnidadeFamiliaTest : public CadPacientesServicosTest {
protected:
    void membro(int codigo, const QString& nome, int anoNasc, const QVariantMap& mais = {})
    {
        QVariantMap c{{"NASC", QDateTime(QDate(anoNasc, 1, 1), QTime(0, 0))}, {"UF", "BA"}, {"CIDADE", "SALVADOR"},
                      {"BAIRRO", "BARRA"}, {"ENDERECO", "RUA A"}, {"NUMERO", "10"}, {"MATRICULA", "M1"},
                      {"NIPTITULAR", "N1"}};
        // The caller's columns replace the defaults of the same name; a null value passes too,
        // which is how a member without ATIVO is made.
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        paciente(codigo, nome, c);
    }
    // Opens the family tab and walks its list from first to last, so the order of the returned
    // keys is the order shown. The dataset is left at its end.
    QList<int> membros(TCad_Pacientes* f)
    {
        f->PageControl1->setCurrentWidget(f->Tela2);
        f->PageControl4->setCurrentWidget(f->TabFamilia);
        QList<int> codigos;
        for (f->UndFamilia->first(); !f->UndFamilia->eof(); f->UndFamilia->next())
            codigos << f->UndFamilia->field("CODIGOPAC").asInteger();
        return codigos;
    }
};

TEST_F(UnidadeFamiliaTest, membrosPelaCondicaoDoParametro)
{
    membro(40, "FILHO MAIS NOVO", 2000);
    membro(41, "PAI MAIS VELHO", 1960);
    membro(42, "VIZINHO", 1980, {{"NUMERO", "12"}, {"MATRICULA", "M2"}});
    membro(43, "AVO INATIVA", 1940, {{"ATIVO", "N"}, {"NUMERO", "99"}});
    membro(44, "TIO SEM ATIVO", 1950, {{"ATIVO", QVariant()}, {"NUMERO", "98"}});
    TCad_Pacientes* f = abre(40);
    // The same home, oldest first.
    EXPECT_EQ(membros(f), (QList<int>{41, 40}));

    DestroiCad_Pacientes();
    parametro("unidadefamilia", "1");
    f = abre(40);
    // With "1" the shared MATRICULA decides: 43 and 44 come in despite other house numbers and
    // whatever their ATIVO, and 42 stays out with its M2. By birth the order is 1940, 1950, 1960,
    // 2000.
    EXPECT_EQ(membros(f), (QList<int>{43, 44, 41, 40}));

    DestroiCad_Pacientes();
    // The parameter's names and values are two lists matched by position. The name is sure to be
    // found because parametro() added it above; otherwise indexOf would give -1.
    VetorConfigVal[VetorConfig.indexOf(QStringLiteral("unidadefamilia"))] = QStringLiteral("2");
    f = abre(40);
    // With "2", 42 belongs although its number and MATRICULA differ. 43 leaves for being inactive,
    // but 44 stays: a null ATIVO does not count as inactive.
    EXPECT_EQ(membros(f), (QList<int>{44, 41, 42, 40}));
}

TEST_F(UnidadeFamiliaTest, maisDeCemListaOsCemMaisVelhos)
{
    // Keys 100 to 201 are born from 1900 to 2001, so the hundred oldest are 100 to 199. The form
    // is open on 201, the youngest, who falls outside the limit himself.
    for (int n = 0; n < 102; ++n)
        membro(100 + n, QStringLiteral("MEMBRO %1").arg(n), 1900 + n);
    TCad_Pacientes* f = abre(201);
    const QList<int> lista = membros(f);
    ASSERT_EQ(lista.size(), 100);
    EXPECT_EQ(lista.first(), 100);
    EXPECT_EQ(lista.last(), 199);
}

TEST_F(UnidadeFamiliaTest, moradiaConfirmadaDuasVezesUmRegistro)
{
    membro(40, "FILHO", 2000);
    TCad_Pacientes* f = abre(40);
    membros(f);
    // The save button follows the state of the housing record: off while browsing, on once an edit
    // has begun.
    EXPECT_FALSE(f->BotaoMoradiaGravar->isEnabled());
    f->SMORADIA->edit();
    f->SMORADIA->field("TIJOLO").setValue(QStringLiteral("S"));
    EXPECT_TRUE(f->BotaoMoradiaGravar->isEnabled());
    f->BotaoMoradiaGravar->click();
    // The second save has to change the row made by the first. The count of 1 shows that no other
    // was added, and the final "SN" that the S of the first save survived.
    f->SMORADIA->edit();
    f->SMORADIA->field("MADEIRA").setValue(QStringLiteral("N"));
    f->BotaoMoradiaGravar->click();
    EXPECT_EQ(support::countRows(db(), "SMORADIA"), 1);
    // In SQL a null operand makes the whole concatenation null, so this one text also proves that
    // the plan and member number were filled in, which the test never sets on SMORADIA.
    EXPECT_EQ(db::scalar(db(), "SELECT MATRICULA || '/' || CONVENIO || '/' || TIJOLO || MADEIRA FROM SMORADIA").toString(),
              "M1/1/SN");
}

TEST_F(UnidadeFamiliaTest, programaGravadoNaHoraEDesconhecidoRecusado)
{
    linha("PROGGOVERNO", {{"CODIGO", 3}, {"DESCRICAO", "HIPERDIA"}});
    membro(40, "FILHO", 2000);
    TCad_Pacientes* f = abre(40);
    membros(f);
    db::DataSet& programas = *f->PACIENTEPROGGOV;
    programas.append();
    dialogs.expect(ui::Error, "Programa não Cadastrado");
    // The unknown program is refused when the field is set. The row stays in insertion and accepts
    // program 3 right after, with its description filled from it.
    EXPECT_THROW(programas.field("CODIGOPROGGOV").setValue(8), db::Abort);
    programas.field("CODIGOPROGGOV").setValue(3);
    EXPECT_EQ(programas.field("DESCRICAO").asString(), "HIPERDIA");
    programas.post();
    // Another connection sees it at once: it was committed with its post.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM PACIENTEPROGGOV WHERE CODIGOPAC = 40").toInt(), 1);
    EXPECT_EQ(programas.recordCount(), 1);
}

}  // namespace
}  // namespace registrotest
