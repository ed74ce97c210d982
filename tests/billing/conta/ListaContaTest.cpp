// The account commands over the attendance list and on one attendance: which listed
// attendances each takes, the recalculation stopping at a refusal, the operational cost
// with the SUS split, the code synchronisation, one procedure posted everywhere, the
// conversion between fee-table editions and the plan-category code at save.
#include <QLineEdit>
#include <QPushButton>

#include "PaginasInterFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

// Key under which planoParticular stores the private plan, next to the plan the fixture already
// has, so one list can mix attendances of both.
constexpr int kParticular = 11;

// Drives the account commands that work over the attendance list. A test stores attendances and
// items directly, narrows the shared list query with lista, calls the handler of a button and
// reads the tables back. Items stored through itemDireto start at value 1 unless told, so a value
// still at 1 afterwards shows that the command did not price the item.
class ListaConta : public PaginasConta {
protected:
    // A further attendance for the same patient and doctor on the reference day. The extra columns
    // are merged over the defaults, which is how a test gives it another plan or an invoice. The
    // key is returned, and codigocps stays on the attendance opened by abreRegistro.
    int outroAtendimento(const QVariantMap& colunas = {})
    {
        return insereAtendimento(contatest::kPaciente, contatest::kMedico, referencia(),
                                 junta({{"A_HORA", hora(10)}}, colunas));
    }
    // The filtered list on these attendances, in their order, on its first row.
    void lista(std::initializer_list<int> chaves)
    {
        // Closed before its text changes and opened again below, so the rows come from the new
        // filter.
        db::DataSet& l = *Dados->CPSPesquisa;
        l.close();
        QStringList k;
        for (int c : chaves)
            k << QString::number(c);
        // Keys 5 and 6 give WHERE CPS1.CODIGOCPS IN (5, 6). An empty list would give IN (), which
        // is not standard SQL, so pass at least one key.
        l.sql().setLine(2, QStringLiteral("WHERE CPS1.CODIGOCPS IN (") + k.join(QStringLiteral(", ")) + QStringLiteral(")"));
        // Rows follow the key and not the order of the arguments. The refusal test needs this, as
        // its failing attendance must be visited before the other.
        l.sql().setLine(3, QStringLiteral("ORDER BY CPS1.CODIGOCPS"));
        l.open();
        l.first();
    }
    void planoParticular()
    {
        // Starting from the columns of the fixture's own plan leaves the private flag, the name
        // and the key as the differences between the two plans.
        QVariantMap c = colunasConvenio();
        c.insert(QStringLiteral("PARTICULAR"), QStringLiteral("S"));
        c.insert(QStringLiteral("A_NOME"), QStringLiteral("PARTICULAR"));
        support::insertRow(db(), "CONVENIO", junta({{"CONVENIO", kParticular}}, c));
        // The row was inserted past this dataset, so it is reopened to bring the new plan in
        // before a command needs it.
        Dados->Convenio->close();
        Dados->Convenio->open();
    }
    double valor(int indice) { return coluna("CPS2", "VALOR", "INDICE", indice).toDouble(); }
    int itensDe(int atendimento) { return contaItens(atendimento); }
};

// Pins the three filters as truth tables. Recalculation depends on the private flag alone; totals
// also need invoice 0; the private confirmation needs a private plan with either no invoice or
// user 1. For a private attendance on invoice 3, user 7 is turned down and user 1 is accepted.
TEST_F(ListaConta, osFiltrosDosComandosDaLista)
{
    struct Caso {
        bool particular;
        int fatura;
        int usuario;
        bool recalcula, totais, confirma;
    };
    const Caso casos[] = {
        {false, 0, 7, true, true, false},  {true, 0, 7, false, false, true}, {false, 3, 7, true, false, false},
        {true, 3, 7, false, false, false}, {true, 3, 1, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("particular %1 fatura %2 usuario %3").arg(c.particular).arg(c.fatura).arg(c.usuario).toStdString());
        EXPECT_EQ(TCad_CPSConta::FiltroRecalculo(c.particular), c.recalcula);
        EXPECT_EQ(TCad_CPSConta::FiltroTotais(QString::number(c.fatura), c.particular), c.totais);
        EXPECT_EQ(TCad_CPSConta::FiltroConfirmaParticular(c.particular, c.fatura, c.usuario), c.confirma);
    }
    // An empty invoice text does not count as invoice 0, so the attendance is left out of the
    // totals.
    EXPECT_FALSE(TCad_CPSConta::FiltroTotais(QString(), false));
}

// Three attendances carry the same item, and just the open one on the ordinary plan may be priced.
// FiltroRecalculo does not look at the invoice, so this also covers the invoiced attendance being
// left alone by the command as a whole.
TEST_F(ListaConta, oRecalculoDoFiltroPulaParticularesEContasEnviadas)
{
    const int s = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    planoParticular();
    abreRegistro();
    const int aberto = itemDireto(codigocps, QStringLiteral("10101012"), s);
    const int particular = outroAtendimento({{"CONVENIO", kParticular}});
    const int doParticular = itemDireto(particular, QStringLiteral("10101012"), s);
    const int enviado = outroAtendimento({{"FATURA", 4}});
    const int doEnviado = itemDireto(enviado, QStringLiteral("10101012"), s);
    lista({codigocps, particular, enviado});
    dialogs.expect(ui::Information, QStringLiteral("Termino do Recalculo"));
    conta->SpeedButton22Click();
    // The service is worth 100 CH and the plan's currency 0.5 a unit, hence 50. The other two
    // items keep the 1 they were stored with.
    EXPECT_DOUBLE_EQ(valor(aberto), 50.0);
    EXPECT_DOUBLE_EQ(valor(doParticular), 1.0);
    EXPECT_DOUBLE_EQ(valor(doEnviado), 1.0);
    EXPECT_TRUE(cad->pnListaCPS->isHidden());
    // The flag is shared through Dados, so leaving it set would make later item edits run as if a
    // recalculation were still going on.
    EXPECT_FALSE(Dados->Recalculo);
}

// A refusal in the first attendance must end the whole batch: the exception reaches the caller,
// the second attendance keeps its value, and the record stays on the attendance that caused it, so
// the user can see which one to correct.
TEST_F(ListaConta, umaRecusaParaOLoteNaqueleAtendimento)
{
    const int s = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro();
    produtoMatMed(999, {{"A_ATIVO", "N"}});
    // Inserting the row directly gets an inactive product into the account without the item rules
    // having a say, so the refusal comes from the recalculation.
    matMedDireto(codigocps, 999);
    const int seguinte = outroAtendimento();
    const int doSeguinte = itemDireto(seguinte, QStringLiteral("10101012"), s);
    lista({codigocps, seguinte});
    dialogs.expect(ui::Warning, QStringLiteral("Item de Mat/Med. está desativado."));
    EXPECT_THROW(conta->SpeedButton22Click(), db::Abort);
    EXPECT_DOUBLE_EQ(valor(doSeguinte), 1.0);
    EXPECT_EQ(cps1().field("CODIGOCPS").asInteger(), codigocps);
    // The flag has to be cleared on the exception path too, not just after a complete run.
    EXPECT_FALSE(Dados->Recalculo);
}

// This command prices before it adds up: the item is stored at 1, yet the header total becomes 50.
// The total command tested further down adds the stored values instead.
TEST_F(ListaConta, osTotaisDoFiltroGravamOTotalDaConta)
{
    const int s = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro({{"FATURA", 0}});
    itemDireto(codigocps, QStringLiteral("10101012"), s);
    lista({codigocps});
    // The header's own rules wait while the totals are written and are back afterwards.
    int regras = 0;
    // Counters take the place of the header's handlers. A count of 0 shows that they were detached
    // during the write, and the two assertions below show that they were put back.
    cps1().beforeEdit = [&regras](db::DataSet&) { ++regras; };
    cps1().beforePost = [&regras](db::DataSet&) { ++regras; };
    dialogs.expect(ui::Information, QStringLiteral("Termino do Recalculo"));
    conta->SpeedButton46Click();
    EXPECT_DOUBLE_EQ(coluna("CPS1", "VALORTOTAL", "CODIGOCPS", codigocps).toDouble(), 50.0);
    EXPECT_EQ(regras, 0);
    ASSERT_TRUE(bool(cps1().beforeEdit));
    ASSERT_TRUE(bool(cps1().beforePost));
    // Both handlers hold a reference to the local counter, so they must go before the test returns
    // and the teardown touches the dataset.
    cps1().beforeEdit = nullptr;
    cps1().beforePost = nullptr;
}

// ---------------------------------------------------------------- operational cost

class CustoOperacional : public ListaConta {
protected:
    // The base runs first because storing a parameter needs the database. Professional 20 is the
    // one coItens expects on the operational cost item.
    void SetUp() override
    {
        ListaConta::SetUp();
        parametro(QStringLiteral("PROFISSIONALPADRAO"), QStringLiteral("20"));
    }
    // Counts the generated operational cost items by professional 20 and value 15. The SUS split
    // tests give their own items professionals 21 and 22, so those cannot be counted by mistake.
    int coItens() { return support::countRows(db(), "CPS2", "CODIGOCPS2 = :C AND A_MEDICOS = 20 AND VALOR = 15", {{"C", codigocps}}); }
};

// Under SUS the result depends on the order of the items. With the anaesthetist (degree 6) first,
// that item gets 30% of its 100 CH, which is 30, and the surgeon (degree 1) keeps 70% of 200,
// which is 140. CH counts here as an amount and is not multiplied by the plan's 0.5. Both services
// carry a CO of 15, yet one cost item results.
TEST_F(CustoOperacional, noSUSOAnestesistaAntesDoCirurgiaoDivideOsValores)
{
    const int s = servico(QStringLiteral("04010101"), {{"CH", 100.0}, {"CO", 15.0}});
    const int s2 = servico(QStringLiteral("04010102"), {{"CH", 200.0}, {"CO", 15.0}});
    tipoDoPlano(10);
    abreRegistro();
    const int anestesista = itemDireto(codigocps, QStringLiteral("04010101"), s, {{"GRAUPARTICIPACAO", "6"}, {"A_MEDICOS", 21}});
    const int cirurgiao = itemDireto(codigocps, QStringLiteral("04010102"), s2, {{"GRAUPARTICIPACAO", "1"}, {"A_MEDICOS", 22}});
    lista({codigocps});
    dialogs.expect(ui::Information, QStringLiteral("Termino da Atualização do CO"));
    conta->BotaoCOpClick();
    EXPECT_DOUBLE_EQ(valor(anestesista), 30.0);
    EXPECT_DOUBLE_EQ(valor(cirurgiao), 140.0);
    EXPECT_EQ(coItens(), 1);

    // A second run must change nothing: still one cost item, and the surgeon stays at 140 instead
    // of being cut again to 98.
    lista({codigocps});
    dialogs.expect(ui::Information, QStringLiteral("Termino da Atualização do CO"));
    conta->BotaoCOpClick();
    EXPECT_EQ(coItens(), 1);
    EXPECT_DOUBLE_EQ(valor(cirurgiao), 140.0);
    // The code's validation handler must be in place again once the command ends, or codes typed
    // later would go unchecked.
    EXPECT_TRUE(bool(cps2().field("CODIGOAMB").onValidate));
}

// The same items as in the previous test, stored in the opposite order. The surgeon is met before
// any anaesthetist and keeps the full 200, while the anaesthetist still gets 30% of 100.
TEST_F(CustoOperacional, noSUSOCirurgiaoPrimeiroTomaOCHInteiro)
{
    const int s = servico(QStringLiteral("04010101"), {{"CH", 100.0}, {"CO", 15.0}});
    const int s2 = servico(QStringLiteral("04010102"), {{"CH", 200.0}, {"CO", 15.0}});
    tipoDoPlano(10);
    abreRegistro();
    const int cirurgiao = itemDireto(codigocps, QStringLiteral("04010102"), s2, {{"GRAUPARTICIPACAO", "1"}, {"A_MEDICOS", 22}});
    const int anestesista = itemDireto(codigocps, QStringLiteral("04010101"), s, {{"GRAUPARTICIPACAO", "6"}, {"A_MEDICOS", 21}});
    lista({codigocps});
    dialogs.expect(ui::Information, QStringLiteral("Termino da Atualização do CO"));
    conta->BotaoCOpClick();
    EXPECT_DOUBLE_EQ(valor(cirurgiao), 200.0);
    EXPECT_DOUBLE_EQ(valor(anestesista), 30.0);
}

// For attendance type 7 the command neither prices nor adds a cost item; it fills in the
// presentation where the item has none. The item is dated on the reference day and takes 032025
// from the AIH of that day, not 052025 from the one three days later. A presentation already there
// is kept.
TEST_F(CustoOperacional, noSUSDoTipo7SoPreencheAApresentacaoDaAIH)
{
    const int s = servico(QStringLiteral("04010101"), {{"CH", 100.0}, {"CO", 15.0}});
    tipoDoPlano(10);
    abreRegistro({{"CODIGOPLA", 7}});
    const int vazio = itemDireto(codigocps, QStringLiteral("04010101"), s, {{"GRAUPARTICIPACAO", "1"}});
    const int preenchido = itemDireto(codigocps, QStringLiteral("04010101"), s, {{"APRESENTACAO", "012025"}});
    support::insertRow(db(), "CPSSUSAIH", {{"CODIGOCPS", codigocps}, {"AIH_NUM_AIH", "2925100000011"}, {"AIH_APRES", "032025"}, {"DATA1", dia(referencia())}});
    support::insertRow(db(), "CPSSUSAIH",
                       {{"CODIGOCPS", codigocps}, {"AIH_NUM_AIH", "2925100000012"}, {"AIH_APRES", "052025"}, {"DATA1", dia(referencia().addDays(3))}});
    lista({codigocps});
    dialogs.expect(ui::Information, QStringLiteral("Termino da Atualização do CO"));
    conta->BotaoCOpClick();
    EXPECT_EQ(coluna("CPS2", "APRESENTACAO", "INDICE", vazio).toString(), QStringLiteral("032025"));
    EXPECT_EQ(coluna("CPS2", "APRESENTACAO", "INDICE", preenchido).toString(), QStringLiteral("012025"));
    EXPECT_DOUBLE_EQ(valor(vazio), 1.0);
    EXPECT_EQ(coItens(), 0);
}

// Outside SUS the command rewrites the CO column and leaves VALOR alone. A CO of 10 at 0.5 a unit
// gives 5, and a currency without a value gives 0. The item starts at 7, so either result proves
// that the column was written.
TEST_F(CustoOperacional, foraDoSUSOCOSegueAMoedaDoPlano)
{
    const int s = servico(QStringLiteral("10101012"), {{"CH", 100.0}, {"CO", 10.0}});
    struct Caso {
        const char* nome;
        QVariant moedaCO;
        double co;
    };
    const Caso casos[] = {{"MOEDACORX vazia usa MOETABRX", QVariant(), 5.0}, {"moeda sem valor", 99, 0.0}};
    for (const Caso& c : casos) {
        // The plan is changed before the record opens, so the record loads with the currency of
        // this case.
        convenio({{"MOEDACORX", c.moedaCO}});
        abreRegistro();
        const int item = itemDireto(codigocps, QStringLiteral("10101012"), s, {{"CO", 7.0}});
        lista({codigocps});
        dialogs.expect(ui::Information, QStringLiteral("Termino da Atualização do CO"));
        conta->BotaoCOpClick();
        EXPECT_DOUBLE_EQ(coluna("CPS2", "CO", "INDICE", item).toDouble(), c.co) << c.nome;
        EXPECT_DOUBLE_EQ(valor(item), 1.0) << c.nome;
        // Each round opens a record of its own, so the current one is destroyed before the next
        // begins.
        RegistroAtendimento::Destroi();
    }
}

// ---------------------------------------------------------------- synchronisation and posting

TEST_F(ListaConta, aSincroniaReligaItensSemNomeAoServicoDaTabelaDoPlano)
{
    abreRegistro();
    // Service 0 leaves the item without a link. The matching service is created afterwards, so the
    // synchronisation has to find it by the code.
    const int perdido = itemDireto(codigocps, QStringLiteral("10101012"), 0);
    const int novo = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    lista({codigocps});
    dialogs.expect(ui::Information, QStringLiteral("Termino da Sincronia de Codigos"));
    conta->SpeedButton51Click();
    EXPECT_EQ(coluna("CPS2", "CODIGOSERV", "INDICE", perdido).toInt(), novo);
    // Relinking does not price: the service would give 50, but the item keeps its 1.
    EXPECT_DOUBLE_EQ(valor(perdido), 1.0);
    EXPECT_TRUE(bool(cps2().beforePost));
}

// When the plan names a CBHPM table, codes are looked up there and not in the ordinary fee table.
// The first run finds the code just in the fee table and leaves the link at 0; once table 7 has
// the code too, the second run links the item to that service.
TEST_F(ListaConta, comTabelaCBHPMASincroniaNaoUsaATabelaDeHonorarios)
{
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 7}, {"DESCRICAO", "CBHPM"}, {"PADRAO", "6"}});
    convenio({{"TABCBHPM", 7}});
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro();
    const int perdido = itemDireto(codigocps, QStringLiteral("10101012"), 0);
    lista({codigocps});
    dialogs.expect(ui::Information, QStringLiteral("Termino da Sincronia de Codigos"));
    conta->SpeedButton51Click();
    EXPECT_EQ(coluna("CPS2", "CODIGOSERV", "INDICE", perdido).toInt(), 0);

    const int daCBHPM = servico(QStringLiteral("10101012"), {{"TABELA", 7}});
    lista({codigocps});
    dialogs.expect(ui::Information, QStringLiteral("Termino da Sincronia de Codigos"));
    conta->SpeedButton51Click();
    EXPECT_EQ(coluna("CPS2", "CODIGOSERV", "INDICE", perdido).toInt(), daCBHPM);
}

// Adds up the values as stored, 7 and 3, although pricing the service would give 50 for each item.
TEST_F(ListaConta, osTotaisDaListaSaoGravadosEmCadaAtendimento)
{
    const int s = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro();
    itemDireto(codigocps, QStringLiteral("10101012"), s, {{"VALOR", 7.0}});
    const int outro = outroAtendimento();
    itemDireto(outro, QStringLiteral("10101012"), s, {{"VALOR", 3.0}});
    lista({codigocps, outro});
    dialogs.expect(ui::Information, QStringLiteral("Termino do Recalculo"));
    conta->SpeedButton6Click();
    EXPECT_DOUBLE_EQ(coluna("CPS1", "VALORTOTAL", "CODIGOCPS", codigocps).toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(coluna("CPS1", "VALORTOTAL", "CODIGOCPS", outro).toDouble(), 3.0);
    // The list commands leave the record on the last attendance they loaded.
    EXPECT_EQ(cps1().field("CODIGOCPS").asInteger(), outro);
}

// Widgets are looked up here by object name, as text, so renaming one would still compile and fail
// only at run time.
TEST_F(ListaConta, oRegistroAchaOPainelDeImportacaoPeloNome)
{
    abreRegistro();
    auto* painel = cad->findChild<QWidget*>(QStringLiteral("Panel18"));
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel, conta->Panel18);
    EXPECT_NE(painel->findChild<QLineEdit*>(QStringLiteral("EdCodProc")), nullptr);
    EXPECT_TRUE(painel->isHidden());
}

TEST_F(ListaConta, processarLancaOProcedimentoEmCadaAtendimento)
{
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    // Catalogued under the last 8 digits of the 10-digit code used below.
    servico(QStringLiteral("01010072"), {{"CH", 100.0}});
    abreRegistro();
    const int outro = outroAtendimento();
    lista({codigocps, outro});

    // Nine digits are neither 8 nor 10, so the command stops with the error before it asks for
    // confirmation.
    conta->EdCodProc->setText(QStringLiteral("101010120"));
    dialogs.expect(ui::Error, QStringLiteral("O código deve ter 8 ou 10 dígitos"));
    EXPECT_THROW(conta->SpeedButton61Click(), db::Abort);

    conta->EdCodProc->setText(QStringLiteral("10101012"));
    conta->Edit1->setText(QString::number(contatest::kMedico));
    // Answering No also ends in Abort, and no attendance may have received an item by then.
    dialogs.expect(ui::Confirmation, QStringLiteral("Você tem certeza?"), ui::Button::No);
    EXPECT_THROW(conta->SpeedButton61Click(), db::Abort);
    EXPECT_EQ(itensDe(codigocps) + itensDe(outro), 0);

    // A 10-digit code is split: 03 goes to GRUPOSUS and 01010072 to CODIGOAMB. Each listed
    // attendance must get exactly one such item.
    conta->EdCodProc->setText(QStringLiteral("0301010072"));
    dialogs.expect(ui::Confirmation, QStringLiteral("Você tem certeza?"), ui::Button::Yes);
    dialogs.expect(ui::Information, QStringLiteral("Termino da Importação dos Procedimentos"));
    conta->SpeedButton61Click();
    for (int a : {codigocps, outro}) {
        EXPECT_EQ(support::countRows(db(), "CPS2",
                                     "CODIGOCPS2 = :C AND GRUPOSUS = '03' AND CODIGOAMB = '01010072' AND A_MEDICOS = 20",
                                     {{"C", a}}),
                  1)
            << a;
    }
}

// ---------------------------------------------------------------- conversion

TEST_F(ListaConta, aConversaoLevaOCodigoAEdicaoDoPlano)
{
    // Four source tables that differ in PADRAO. The plan points to table 4, so a code can move
    // from edition 2 to edition 6, while the tables with 0 and 8 have no conversion and keep their
    // codes.
    for (const auto& [numero, padrao] : {std::pair{3, "2"}, std::pair{4, "6"}, std::pair{5, "0"}, std::pair{6, "8"}})
        support::insertRow(db(), "TABELAHON", {{"NUMERO", numero}, {"DESCRICAO", QStringLiteral("T%1").arg(numero)},
                                               {"PADRAO", padrao}});
    convenio({{"TABHON", 4}});
    servico(QStringLiteral("31001010"), {{"TABELA", 4}, {"CH", 100.0}});
    support::insertRow(db(), "TABHONREL", {{"AMB92", "30701011"}, {"CBHPM04", "31001010"}});
    // This code has a mapping as well, so when it stays unchanged the cause is its entry in the
    // rate table stored below, not a missing row.
    support::insertRow(db(), "TABHONREL", {{"AMB92", "30701012"}, {"CBHPM04", "31001010"}});
    struct Caso {
        const char* nome;
        const char* codigo;
        int tabela;
        const char* esperado;
    };
    const Caso casos[] = {
        {"AMB92 para CBHPM04", "30701011", 3, "31001010"},
        {"PADRAO 0", "30701011", 5, "30701011"},
        {"PADRAO 8", "30701011", 6, "30701011"},
        {"codigo na tabela de taxas", "30701012", 3, "30701012"},
    };
    servico(QStringLiteral("30701012"), {{"TABELA", contatest::kTabelaTaxa}});
    abreRegistro();
    QList<int> itens;
    for (const Caso& c : casos)
        itens << itemDireto(codigocps, QString::fromLatin1(c.codigo),
                            servico(QString::fromLatin1(c.codigo), {{"TABELA", c.tabela}}));
    // The items were inserted past the dataset, so it is reopened for the command to see them.
    cps2().close();
    cps2().open();
    conta->SpeedButton58Click();
    for (int i = 0; i < itens.size(); ++i)
        EXPECT_EQ(coluna("CPS2", "CODIGOAMB", "INDICE", itens[i]).toString(), QString::fromLatin1(casos[i].esperado))
            << casos[i].nome;
    // A converted item is priced by its new service, 100 CH at 0.5, while an item that keeps its
    // code also keeps its stored value.
    EXPECT_DOUBLE_EQ(valor(itens[0]), 50.0);
    EXPECT_DOUBLE_EQ(valor(itens[1]), 1.0);
}

// Gives the conversion its own suite name on the inpatient fixture, whose items live in INTER3
// instead of CPS2.
class ConversaoInternacao : public PaginasInter {};

TEST_F(ConversaoInternacao, osProcedimentosDoPeriodoTomamOCodigoDaEdicaoDoPlano)
{
    for (const auto& [numero, padrao] : {std::pair{3, "2"}, std::pair{4, "6"}})
        support::insertRow(db(), "TABELAHON", {{"NUMERO", numero}, {"DESCRICAO", QStringLiteral("T%1").arg(numero)},
                                               {"PADRAO", padrao}});
    convenio({{"TABHON", 4}});
    servico(QStringLiteral("31001010"), {{"TABELA", 4}, {"CH", 100.0}});
    const int antigo = servico(QStringLiteral("30701011"), {{"TABELA", 3}, {"CH", 100.0}});
    support::insertRow(db(), "TABHONREL", {{"AMB92", "30701011"}, {"CBHPM04", "31001010"}});
    abreInternacao();
    periodo(1);
    // Stored at 1 so that a different value at the end proves the item was priced again after its
    // code changed.
    const int item = itemInter(1, {{"CODIGOAMB", "30701011"}, {"CODIGOSERV", antigo}, {"VALOR", 1.0}});
    reabre();
    conta->SpeedButton58Click();
    EXPECT_EQ(coluna("INTER3", "CODIGOAMB", "INTER3NO", item).toString(), QStringLiteral("31001010"));
    EXPECT_NE(coluna("INTER3", "VALOR", "INTER3NO", item).toDouble(), 1.0);
}

// ---------------------------------------------------------------- plan category

TEST_F(ListaConta, aCategoriaDoPlanoSegueAPrimeiraRegraQueSeAplica)
{
    // The number in a case name is the position of the rule expected to decide. The first case
    // could also match the emergency rule by its type 2 and the RX rule by its item 32000001, but
    // SADT comes earlier and wins. A category already filled in is kept, and no match leaves it
    // empty.
    struct Caso {
        const char* nome;
        int tipo;
        const char* principal;
        const char* item;
        const char* cobrar;
        const char* maquineta;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1 sadt da consulta", 2, "10101012", "32000001", "S", "", "SADT"},
        {"3 emergencia sobre os codigos", 2, "20010010", "32000001", "S", "", "EMG"},
        {"4 exame", 1, "10101012", "20010010", "S", "", "EXA"},
        {"7 cooperado", 1, "", "99999999", "N", "", "COOP"},
        {"15 sadt por faixa", 1, "", "20010015", "S", "", "SADT"},
        {"24 rx", 1, "", "32000001", "S", "", "RX"},
        {"nenhuma regra", 1, "", "99999999", "S", "", ""},
        {"maquineta preenchida", 2, "10101012", "32000001", "S", "X1", "X1"},
    };
    // Each rule writes the text of its parameter, so the expected values below are these texts and
    // not fixed codes.
    for (const auto& [p, v] : {std::pair{"bradescosadt", "SADT"}, std::pair{"bradescoemergencia", "EMG"},
                               std::pair{"bradescoexame", "EXA"}, std::pair{"bradescocooperado", "COOP"},
                               std::pair{"bradescorx", "RX"}})
        parametro(QString::fromLatin1(p), QString::fromLatin1(v));
    for (const Caso& c : casos) {
        abreRegistro({{"CODIGOPLA", c.tipo}, {"PRINCIPAL", c.principal}, {"MAQUINETA", c.maquineta}});
        itemDireto(codigocps, QString::fromLatin1(c.item), 0, {{"COBRAR", c.cobrar}});
        cps2().close();
        cps2().open();
        conta->DefineCategoriaGuiaPlano();
        EXPECT_EQ(coluna("CPS1", "MAQUINETA", "CODIGOCPS", codigocps).toString(), QString::fromLatin1(c.esperado)) << c.nome;
        // Browse means that the header was posted or never touched; a pending edit would be left
        // for the next command to trip over.
        EXPECT_EQ(cps1().state(), db::State::Browse) << c.nome;
        RegistroAtendimento::Destroi();
    }
}

// Calls the category code through the hook the record uses, not through the account object, so it
// fails if LigaConta stops filling that hook.
TEST_F(ListaConta, aGravacaoDoRegistroAlcancaACategoriaPeloGancho)
{
    parametro(QStringLiteral("bradescoemergencia"), QStringLiteral("EMG"));
    abreRegistro({{"CODIGOPLA", 2}});
    ASSERT_TRUE(bool(Ganchos_CadCPS().DefineCategoriaGuiaPlano));
    Ganchos_CadCPS().DefineCategoriaGuiaPlano(*cad);
    EXPECT_EQ(coluna("CPS1", "MAQUINETA", "CODIGOCPS", codigocps).toString(), QStringLiteral("EMG"));
}

// A rule can apply here, as the type is 2, but without its parameter there is no text to write, so
// the header must stay unchanged and out of edit.
TEST_F(ListaConta, semParametrosACategoriaNadaEscreve)
{
    abreRegistro({{"CODIGOPLA", 2}, {"PRINCIPAL", "10101012"}});
    conta->DefineCategoriaGuiaPlano();
    EXPECT_TRUE(coluna("CPS1", "MAQUINETA", "CODIGOCPS", codigocps).toString().isEmpty());
    EXPECT_EQ(cps1().state(), db::State::Browse);
}

}  // namespace
}  // namespace paginascontatest
