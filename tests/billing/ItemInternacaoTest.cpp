// The life of an inpatient procedure item: the guards of a sent account by user, the
// companion items a surgical procedure brings after its post, and where the cursor and
// the noted companions stand after a post, an edit or a cancel.
#include "InternacaoFixture.h"
#include "data/xCobrancaExame.h"
#include "data/xLancamentosPendentes.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace contatest {
namespace {

// Expected on a sent account whatever the action and the user, even where the action then goes
// through.
const char* const kEnviada = "Conta com data de Envio\rImpossivel Modificar Item";

// Gives the item tests a plan with companion codes, a surgical procedure that calls for them, and
// a way to read back what was stored. Amounts follow from the fixture's currency of 0.5 per CH.
class ItemInternacao : public InternacaoTest {
protected:
    // The account's items in the order they were added: code, value, origin.
    struct Linha {
        // Trimmed when read, so that it compares equal to the plain code whatever padding the
        // column returns.
        QString codigo;
        double valor;
        // Code of the procedure that brought the item; empty on the procedure itself.
        QString origem;
        int medico;
    };
    // Reads the table with a statement of its own, so the shared item dataset and its cursor are
    // not moved. INTER3NO order puts the typed procedure at index 0 and its companions after it.
    std::vector<Linha> itens(int codigocps)
    {
        std::vector<Linha> r;
        db::Statement q(db());
        q.setSql("SELECT CODIGOAMB, VALOR, CODIGOAMB1, A_MEDICOS FROM INTER3 WHERE CODIGOINT = :C ORDER BY INTER3NO");
        q.param("C").setValue(codigocps);
        q.execute();
        while (q.next())
            r.push_back({q.value(0).toString().trimmed(), q.value(1).toDouble(), q.value(2).toString().trimmed(),
                         q.value(3).toInt()});
        return r;
    }
    // Registers the two assistants, the instrumentation and two size fees. The first argument
    // overrides columns of 17120045 only, the second those of 17120012 only, so a test can spoil
    // one companion and leave the others good.
    void companheirosNoPlano(const QVariantMap& porte = {}, const QVariantMap& primeiroAuxiliar = {})
    {
        // The zeros are written out because a null amount is not the same as zero here: a null
        // A_AUXILIO on the instrumentation row makes its companion fail with a warning.
        const QVariantMap completo{{"CH", 0.0}, {"CO", 0.0}, {"A_FILME", 0.0}, {"INCIDENCIA", 0}, {"A_PORTE", 0.0},
                                   {"A_AUXILIO", 0}};
        servico("17120012", junta(junta(completo, {{"A_NOME", "PRIMEIRO AUXILIAR"}}), primeiroAuxiliar));
        servico("17120020", junta(completo, {{"A_NOME", "SEGUNDO AUXILIAR"}}));
        servico("17120039", junta(completo, {{"A_NOME", "INSTRUMENTADOR"}}));
        // 20 CH at 0.5 give 10.00; the 40 CH of the next code give 20.00.
        servico("17120043", junta(completo, {{"A_NOME", "PORTE 3"}, {"CH", 20.0}}));
        servico("17120045", junta(junta(completo, {{"A_NOME", "PORTE 5"}, {"CH", 40.0}}), porte));
    }
    // A surgical procedure of 100 CH: 50.00 at code entry.
    void cirurgia(const QString& anest = QStringLiteral("0"))
    {
        // A_AUXILIO 2 calls for both assistants and A_PORTE 5 for size fee 17120045. An anest of 3
        // selects 17120043 instead, even though A_PORTE stays 5.
        servico("31009018", {{"CH", 100.0}, {"A_AUXILIO", 2}, {"A_PORTE", 5.0}, {"ANEST", anest}});
    }
    // Inserts straight into the table, past the dataset and its rules: no pricing, no guard and no
    // companions. An open item dataset needs abreInternacao afterwards to show the row.
    int itemGravado(int codigocps, const QString& codigo = QStringLiteral("40301010"))
    {
        return support::insertRow(db(), "INTER3",
                                  {{"CODIGOINT", codigocps}, {"TRATAMENTO", 1}, {"A_DATA", dia(referencia())},
                                   {"A_HORA", hora(11)}, {"CODIGOAMB", codigo}, {"CODIGOSERV", 1},
                                   {"A_MEDICOS", kMedico}, {"QUANTIDADE", 1}, {"A_CODMOE", 1}, {"CODIGO", kUsuario},
                                   {"VALOR", 10.0}, {"COBRAR", "S"}},
                                  "INTER3NO")
            .toInt();
    }
};

// Follows one procedure from code entry to the stored account: the price at entry, the price at
// the post, the four companions, and the period total.
TEST_F(ItemInternacao, surgicalProcedureBringsItsAssistantsInstrumentationAndSizeFee)
{
    companheirosNoPlano();
    cirurgia();
    const int atendimento = internacao();
    novoItemInter({{"A_MEDICOS", kMedico}, {"CODIGOAMB", "31009018"}});
    // 100 CH at 0.5 per unit.
    EXPECT_DOUBLE_EQ(itemInter("VALOR").asFloat(), 50.0);
    // The room class is set after the code, so the 50.00 priced at entry is doubled only when the
    // item is saved.
    itemInter("PORTE").setAsString(QStringLiteral("Apto"));   // 100.00 at the post
    inter3().post();

    const auto linhas = itens(atendimento);
    // An assertion rather than an expectation, because the loop below indexes the rows.
    ASSERT_EQ(linhas.size(), 5u);
    // The stored order is part of the check: procedure, first assistant, second assistant,
    // instrumentation, size fee. The size fee stays at 40 CH x 0.5 = 20.00 and is not doubled with
    // the procedure.
    const std::vector<std::pair<const char*, double>> esperado{
        {"31009018", 100.0}, {"17120012", 15.0}, {"17120020", 20.0}, {"17120039", 10.0}, {"17120045", 20.0}};
    for (size_t i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(esperado[i].first);
        EXPECT_EQ(linhas[i].codigo, QString::fromLatin1(esperado[i].first));
        EXPECT_DOUBLE_EQ(linhas[i].valor, esperado[i].second);
        EXPECT_EQ(linhas[i].origem, i == 0 ? QString() : QStringLiteral("31009018"));
        EXPECT_EQ(linhas[i].medico, kMedico);
    }
    // The post must use up what the code entry noted, or the next item would bring these
    // companions again.
    EXPECT_EQ(LancamentosPendentes.Aux1Pendente + LancamentosPendentes.Aux2Pendente
                  + LancamentosPendentes.InstrumentadorPendente + LancamentosPendentes.PortePendente,
              0);
    // The cursor is back on the procedure, and the period shows the charged total.
    EXPECT_EQ(itemInter("CODIGOAMB").asString().trimmed(), QStringLiteral("31009018"));
    // 100 + 15 + 20 + 10 + 20 = 165.
    EXPECT_DOUBLE_EQ(periodoCampo("TOTAL").asFloat(), 165.0);
}

// The default business unit of the user's settings goes on the item and on each companion
// its save brings; a unit changed after that save counts for the next item and its own.
TEST_F(ItemInternacao, companionsTakeTheDefaultBusinessUnitOfTheirItemsSave)
{
    // The settings object is a global pointer that this test writes through, so the test stops
    // here if it is not set.
    ASSERT_NE(IniUser, nullptr);
    companheirosNoPlano();
    cirurgia();
    support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 3}, {"NOME", "CENTRO"}});
    support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 4}, {"NOME", "ANEXO"}});
    const int atendimento = internacao();
    // Lists the units in the order the items were added, so the rows of the first save come before
    // those of the second.
    const auto unidades = [&] {
        std::vector<int> r;
        db::Statement q(db());
        q.setSql("SELECT UNIDADENEGOCIO FROM INTER3 WHERE CODIGOINT = :C ORDER BY INTER3NO");
        q.param("C").setValue(atendimento);
        q.execute();
        while (q.next())
            r.push_back(q.value(0).toInt());
        return r;
    };
    IniUser->writeString("main", "unidadenegocio", "3");
    novoItemInter({{"A_MEDICOS", kMedico}, {"CODIGOAMB", "31009018"}});
    inter3().post();
    // Taken between the two saves, it marks where the second batch starts. It must exceed 1, or no
    // companion came and the test would prove nothing about them.
    const size_t primeiro = unidades().size();
    ASSERT_GT(primeiro, 1u);
    IniUser->writeString("main", "unidadenegocio", "4");
    novoItemInter({{"A_MEDICOS", kMedico}, {"CODIGOAMB", "31009018"}});
    inter3().post();
    const std::vector<int> todas = unidades();
    ASSERT_EQ(todas.size(), 2 * primeiro);
    // With n rows for each save, indexes 0 to n-1 must keep unit 3 and n to 2n-1 must have unit 4:
    // the later setting does not reach back to stored rows.
    for (size_t i = 0; i < todas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(todas[i], i < primeiro ? 3 : 4);
    }
    IniUser->writeString("main", "unidadenegocio", "");
}

// After an item's post the period reads its totals again as stored (a discount another
// workstation gave meanwhile counts in them), and whatever refresh text the period's
// dataset had is its own again.
TEST_F(ItemInternacao, periodReadsItsStoredTotalsAgainAndKeepsItsOwnRefreshText)
{
    companheirosNoPlano();
    cirurgia();
    const int atendimento = internacao();
    // A text set by the test itself, so that a refresh text swapped in during the post and not put
    // back would show at the end.
    const QString propria = QStringLiteral("SELECT * FROM INTER2 WHERE INTER2NO = :OLD_INTER2NO");
    inter2().refreshSql().setText(propria);
    // The discount is written and committed on another connection after the period was loaded
    // here, so the open dataset can learn of it only by reading the row again.
    std::unique_ptr<db::Database> outra = secondConnection();
    db::exec(*outra, "UPDATE INTER2 SET DESCONTO = 5 WHERE CODIGOINT = :C", {{"C", atendimento}});
    outra->defaultTransaction().commit();

    lancaInter("31009018", {{"A_MEDICOS", kMedico}});
    // The expected amount is summed from the stored rows, which keeps this test independent of the
    // single prices.
    double soma = 0;
    for (const Linha& l : itens(atendimento))
        soma += l.valor;
    // Without this, an account left with no charged items would let the A_VALOR comparison pass as
    // 0 against 0.
    ASSERT_GT(soma, 0);
    EXPECT_DOUBLE_EQ(periodoCampo("A_VALOR").asFloat(), soma);
    EXPECT_DOUBLE_EQ(periodoCampo("DESCONTO").asFloat(), 5.0);
    EXPECT_DOUBLE_EQ(periodoCampo("TOTAL").asFloat(), soma - 5.0);
    EXPECT_EQ(inter2().refreshSql().text(), propria);
}

// The surgery has A_PORTE 5 and ANEST 3: the anesthesia size wins, so the last row is 17120043 at
// 20 CH x 0.5 = 10.00 and not 17120045 at 20.00.
TEST_F(ItemInternacao, anesthesiaSizeGivesTheSizeFeeCode)
{
    companheirosNoPlano();
    cirurgia(QStringLiteral("3"));
    const int atendimento = internacao();
    lancaInter("31009018", {{"A_MEDICOS", kMedico}});
    const auto linhas = itens(atendimento);
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[4].codigo, QStringLiteral("17120043"));
    EXPECT_DOUBLE_EQ(linhas[4].valor, 10.0);
}

// An inactive size fee is dropped with no dialog, unlike an inactive assistant, which is refused
// with a message. The procedure and three companions remain.
TEST_F(ItemInternacao, inactiveSizeFeeIsLeftOutSilently)
{
    companheirosNoPlano({{"ATIVO", "N"}});
    cirurgia();
    const int atendimento = internacao();
    lancaInter("31009018", {{"A_MEDICOS", kMedico}});
    EXPECT_EQ(itens(atendimento).size(), 4u);
    dialogs.verify();
}

// An auxiliary deactivated in the plan's fee table is found by the companion's own pricing
// as inactive: it says so, is not posted, and the others are.
TEST_F(ItemInternacao, inactiveAssistantIsRefusedWithItsReasonAndTheOthersArePosted)
{
    companheirosNoPlano({}, {{"ATIVO", "N"}});
    cirurgia();
    const int atendimento = internacao();
    // The message names the row by its A_NOME, so this text must match the name given in
    // companheirosNoPlano.
    dialogs.expect(ui::Warning, QStringLiteral("Procedimento/Taxa: \rPRIMEIRO AUXILIAR\rnão esta Ativado para "
                                               "cobrança!\rDuvidas entre em contato com o faturamento."));
    lancaInter("31009018", {{"A_MEDICOS", kMedico}});
    const auto linhas = itens(atendimento);
    ASSERT_EQ(linhas.size(), 4u);
    // With the first assistant refused, the later companions move up one place; index 0 is still
    // the procedure.
    EXPECT_EQ(linhas[1].codigo, QStringLiteral("17120020"));
    EXPECT_EQ(linhas[2].codigo, QStringLiteral("17120039"));
    EXPECT_EQ(linhas[3].codigo, QStringLiteral("17120045"));
    dialogs.verify();
}

// The size fee is active here but worth 0 CH x 0.5 = 0, which gives a warning where the inactive
// one gives none.
TEST_F(ItemInternacao, zeroValuedCompanionIsNotPostedAndTheOthersAre)
{
    companheirosNoPlano({{"CH", 0.0}});
    cirurgia();
    const int atendimento = internacao();
    dialogs.expect(ui::Warning, QStringLiteral("Item 17120045 com valor zero não foi lançado"));
    lancaInter("31009018", {{"A_MEDICOS", kMedico}});
    EXPECT_EQ(itens(atendimento).size(), 4u);
    // The refused companion must not leave its insert open on the shared dataset.
    EXPECT_EQ(inter3().state(), db::State::Browse);
}

TEST_F(ItemInternacao, missingCompanionWarnsAndTheOthersAreStillMade)
{
    // Two different faults in one plan: 17120012 is not registered at all, and 17120039 exists
    // with a null A_AUXILIO. Each has its own warning, and neither stops 17120020 or 17120045.
    servico("17120020", {{"A_NOME", "SEGUNDO AUXILIAR"}, {"INCIDENCIA", 0}, {"A_PORTE", 0.0}, {"A_AUXILIO", 0}});
    servico("17120039", {{"A_NOME", "INSTRUMENTADOR"}, {"INCIDENCIA", 0}, {"A_PORTE", 0.0}, {"A_AUXILIO", QVariant()}});
    servico("17120045", {{"A_NOME", "PORTE 5"}, {"CH", 40.0}, {"INCIDENCIA", 0}, {"A_PORTE", 0.0}, {"A_AUXILIO", 0}});
    cirurgia();
    const int atendimento = internacao();
    dialogs.expect(ui::Warning, QStringLiteral("Não Encontrado Codigo de Auxiliar para Convênio\r"
                                               "17.12.001-2 - Primeiro Auxiliar, Favor Cadastrar"));
    dialogs.expect(ui::Warning,
                   QStringLiteral("Existe algum erro de cadastramento do instrumentador\rNa tabela de honorário do "
                                  "convênio do paciente.\rVerifique no cadastro do instrumentador em cadastro de "
                                  "procedimentos, os campos:\rCO,CH,Hon, Filme, N Aux para saber se estão com valores "
                                  "nulos\rCaso afirmativo coloque os valores corretos, geralmente é zero"));
    lancaInter("31009018", {{"A_MEDICOS", kMedico}});
    const auto linhas = itens(atendimento);
    // The procedure and the two companions that could be made.
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[1].codigo, QStringLiteral("17120020"));
    EXPECT_EQ(linhas[2].codigo, QStringLiteral("17120045"));
}

// Companions are noted when the code is entered, before any post, so cancelling has to clear the
// notes as well as the row.
TEST_F(ItemInternacao, cancelledInsertLeavesNothingPending)
{
    companheirosNoPlano();
    cirurgia();
    servico("40301010", {{"CH", 10.0}});
    const int atendimento = internacao();
    novoItemInter({{"A_MEDICOS", kMedico}, {"CODIGOAMB", "31009018"}});
    EXPECT_EQ(LancamentosPendentes.Aux1Pendente, 1);
    inter3().cancel();
    EXPECT_EQ(LancamentosPendentes.Aux1Pendente, 0);
    EXPECT_EQ(LancamentosPendentes.PortePendente, 0);
    // A plain procedure posted next shows the effect: one row is stored, with none of the
    // cancelled surgery's companions.
    lancaInter("40301010", {{"A_MEDICOS", kMedico}});
    EXPECT_EQ(itens(atendimento).size(), 1u);
}

TEST_F(ItemInternacao, zeroValuedItemIsRefusedSilently)
{
    servico("40301010", {{"CH", 0.0}, {"CHB", "1A"}});
    internacao();
    novoItemInter({{"A_MEDICOS", kMedico}, {"CODIGOAMB", "40301010"}});
    // The post aborts and the row stays in insert state, so what was typed is kept and can be
    // corrected. No dialog is expected, in contrast to a zero-valued companion.
    EXPECT_THROW(inter3().post(), db::Abort);
    EXPECT_EQ(inter3().state(), db::State::Insert);
    dialogs.verify();
}

TEST_F(ItemInternacao, cursorReturnsToTheEditedItem)
{
    const int atendimento = internacao();
    // The edited item is the first of two, so a cursor left on the last row after the post would
    // be noticed.
    const int primeiro = itemGravado(atendimento);
    itemGravado(atendimento, QStringLiteral("40301029"));
    // Both items went in behind the dataset, which was opened by internacao while the account was
    // still empty.
    abreInternacao(atendimento);
    ASSERT_TRUE(inter3().locate(QStringLiteral("INTER3NO"), primeiro));
    inter3().edit();
    itemInter("COBRAR").setAsString(QStringLiteral("N"));
    inter3().post();
    EXPECT_EQ(itemInter("INTER3NO").asInteger(), primeiro);
    EXPECT_EQ(coluna("INTER3", "COBRAR", "INTER3NO", primeiro).toString(), QStringLiteral("N"));
    // itemGravado leaves USER2 unset, so the value found here was written by the edit's post.
    EXPECT_EQ(coluna("INTER3", "USER2", "INTER3NO", primeiro).toInt(), kUsuario);
}

// An ordered exam charged from the prescription's lock or drain is priced like a typed item.
TEST_F(ItemInternacao, chargedExamIsPricedOnTheInpatientAccount)
{
    servico("40301010", {{"CH", 30.0}});
    const int atendimento = internacao();
    // The order row must exist first, because its key goes into exame.linha as the source of the
    // charge.
    const qint64 pedido =
        support::insertRow(db(), "EXAMES2", {{"CODIGOAMB", "40301010"}, {"QTD", 1}}, "SEQUENCIA").toLongLong();
    ExameACobrar exame;
    exame.origem = OrigemExame::Exames2;
    exame.linha = pedido;
    exame.atendimento = atendimento;
    exame.codigoAMB = QStringLiteral("40301010");
    // 10:30 on the reference Wednesday, inside normal hours, so no after-hours factor changes the
    // price.
    exame.data = QDateTime(referencia(), QTime(10, 30));
    exame.medico = kMedico;
    const Cobranca c = CobraExameUmaVez(*Dados, exame, ContaDoExame::Internamento, false);
    // Stops on a refusal, with its message, since c.item is used below as the key of the new
    // INTER3 row.
    ASSERT_EQ(c.resultado, ResultadoCobranca::Cobrado) << c.mensagem.toStdString();
    // 30 CH x 0.5 = 15.00, read from the table and not from a dataset.
    EXPECT_DOUBLE_EQ(coluna("INTER3", "VALOR", "INTER3NO", QVariant(c.item)).toDouble(), 15.0);
}

// Another workstation sends the period while this one types an item into the period it
// loaded before: the save meets the period as stored and refuses, the master user too.
TEST_F(ItemInternacao, periodSentByAnotherWorkstationRefusesTheItemBeingTyped)
{
    servico("40301010", {{"CH", 10.0}});
    const std::unique_ptr<db::Database> outra = secondConnection();
    // The common user has to come first: entraMestre is not undone inside the loop.
    for (const bool mestre : {false, true}) {
        SCOPED_TRACE(mestre ? "master user" : "common user");
        const int atendimento = internacao();
        abreInternacao(atendimento);
        if (mestre)
            entraMestre();
        // The append happens while the period is still unsent, so the guard at the start of an
        // insert lets it through and only the check at the save can refuse.
        novoItemInter({{"A_MEDICOS", kMedico}, {"CODIGOAMB", "40301010"}});
        {
            // The inner block ends with the sending committed before the post below, which can
            // then find it in the stored row.
            db::Transaction tr(*outra);
            db::exec(*outra, "UPDATE INTER2 SET A_ENVIO = :D WHERE CODIGOINT = :C",
                     {{"D", dia(referencia())}, {"C", atendimento}}, &tr);
            tr.commit();
        }
        dialogs.expect(ui::Information, QStringLiteral("Conta já enviada!\rContacte com o Faturamento"));
        EXPECT_THROW(inter3().post(), db::Abort);
        dialogs.verify();
        // The refused post leaves the insert open; it must be closed before the next round opens
        // another account.
        inter3().cancel();
        {
            // The refusal let the attendance and the period go: the other desk writes them at once.
            db::Transaction tr(*outra);   // no wait: a lock still held is refused at once
            EXPECT_NO_THROW(db::exec(*outra, "UPDATE CPS1 SET FATURA = 0 WHERE CODIGOCPS = :C", {{"C", atendimento}}, &tr));
            EXPECT_NO_THROW(db::exec(*outra, "UPDATE INTER2 SET FATURANO = 0 WHERE CODIGOINT = :C",
                                     {{"C", atendimento}}, &tr));
            tr.commit();
        }
        // Ends this side's transaction before counting from the other connection, so an item
        // written despite the refusal would be committed and seen there.
        Dados->conexoes().TransFatura->commitWork();
        EXPECT_EQ(support::countRows(*outra, "INTER3", "CODIGOINT = :C", {{"C", atendimento}}), 0);
    }
}

enum class Acao { Incluir, Alterar, Excluir };
enum class Quem { Mestre, ContasFechadas, Comum };

// One cell of the guard matrix: who tries which action on a sent or unsent account, and whether it
// is expected to go through.
struct CasoGuarda {
    Acao acao;
    Quem quem;
    bool enviada;
    bool passa;
};

class GuardaInternacao : public ItemInternacao, public ::testing::WithParamInterface<CasoGuarda> {};

// Runs one cell of the matrix. A refusal must come as soon as the action starts, before anything
// is posted, and leave the stored item untouched.
TEST_P(GuardaInternacao, sentAccountLetsThroughOnlyWhomTheActionAllows)
{
    const CasoGuarda c = GetParam();
    servico("40301010", {{"CH", 10.0}});
    const int atendimento =
        internacao(c.enviada ? QVariantMap{{"A_ENVIO", dia(referencia().addDays(5))}} : QVariantMap{});
    // Gives edit and delete a row to act on, and the refused cases a count of 1 to keep.
    itemGravado(atendimento);
    abreInternacao(atendimento);
    if (c.quem == Quem::Mestre)
        entraMestre();
    // Set after the dataset is open, which works because the installed hook reads the member when
    // asked.
    direitoContasFechadas = c.quem == Quem::ContasFechadas;
    // Depends on the account alone and not on c.passa: a user who is let through still sees the
    // message.
    if (c.enviada)
        dialogs.expect(ui::Error, QString::fromUtf8(kEnviada));

    // Append and edit are only started, since the guard acts there; remove is complete in one
    // call.
    const auto age = [&] {
        switch (c.acao) {
        case Acao::Incluir:
            inter3().append();
            break;
        case Acao::Alterar:
            inter3().edit();
            break;
        case Acao::Excluir:
            inter3().remove();
            break;
        }
    };
    if (c.passa) {
        EXPECT_NO_THROW(age());
        // Left open, the edit would be posted at the end under the fixture's reset rights.
        if (inter3().state() == db::State::Edit || inter3().state() == db::State::Insert)
            inter3().cancel();
    } else {
        EXPECT_THROW(age(), db::Abort);
        // A refused action must not leave the dataset in insert or edit state.
        EXPECT_EQ(inter3().state(), db::State::Browse);
        EXPECT_EQ(contaItensInter(atendimento), 1);
    }
    dialogs.verify();
}

// All 18 combinations of three actions, three users and two account states. Unsent accounts let
// everyone through. On a sent one the master user may do everything, the closed-accounts right
// allows only editing, and a common user may do nothing. A new action or user needs a row for each
// state.
const CasoGuarda kGuardas[] = {
    {Acao::Incluir, Quem::Comum, false, true},          {Acao::Alterar, Quem::Comum, false, true},
    {Acao::Excluir, Quem::Comum, false, true},          {Acao::Incluir, Quem::Mestre, false, true},
    {Acao::Alterar, Quem::Mestre, false, true},         {Acao::Excluir, Quem::Mestre, false, true},
    {Acao::Incluir, Quem::ContasFechadas, false, true}, {Acao::Alterar, Quem::ContasFechadas, false, true},
    {Acao::Excluir, Quem::ContasFechadas, false, true}, {Acao::Incluir, Quem::Mestre, true, true},
    {Acao::Incluir, Quem::ContasFechadas, true, false}, {Acao::Incluir, Quem::Comum, true, false},
    {Acao::Alterar, Quem::Mestre, true, true},          {Acao::Alterar, Quem::ContasFechadas, true, true},
    {Acao::Alterar, Quem::Comum, true, false},          {Acao::Excluir, Quem::Mestre, true, true},
    {Acao::Excluir, Quem::ContasFechadas, true, false}, {Acao::Excluir, Quem::Comum, true, false},
};

// Each row runs as its own test on a fresh fixture, so a login or right set for one case does not
// carry over to the next.
INSTANTIATE_TEST_SUITE_P(Matriz, GuardaInternacao, ::testing::ValuesIn(kGuardas));

}  // namespace
}  // namespace contatest
