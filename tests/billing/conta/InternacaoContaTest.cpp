// "Conta-F10": the automatic daily items with a set clock, the account check of a period,
// the discount, the title-click sorting, the row colours and the moving of items between
// periods.
#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>

#include "PaginasInterFixture.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "data/xTotaisDaConta.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

// Drives the inpatient side of the account page through its grid handlers and checks the stored
// rows, the SQL of the datasets and the cell colours. The fixtures insert treatments, periods and
// items straight into the tables, so the record is reopened before a handler runs on them.
// Time-dependent handlers take the hour from the page's Agora function, which the tests replace.
// Two fixtures share the work: one prepares a period with daily items, the other two periods
// between which items are moved.
constexpr const char* kDiaria = "60010010";
constexpr const char* kAssistencia = "60020010";

class InternacaoConta : public PaginasInter {
protected:
    // An open period of treatment 1 (daily items on) from three days before the reference
    // day, with the daily rate and, when asked, the daily assistance item.
    void periodoComDiarias(bool assistencia = false, const QVariantMap& colunas = {})
    {
        servico(QString::fromLatin1(kDiaria), {{"CH", 10.0}, {"A_TIPO", "D"}});
        servico(QString::fromLatin1(kAssistencia), {{"CH", 4.0}});
        tratamento(1, QStringLiteral("S"));
        // The stay and the period both start three days before the reference day, which leaves the
        // two days in between and the reference day itself as candidates for a daily item.
        abreInternacao({{"A_DATA", dia(referencia().addDays(-3))}, {"A_DATAFAT", dia(referencia().addDays(-3))}});
        QVariantMap c = junta({{"A_DATA", dia(referencia().addDays(-3))}, {"DIARIAAUTO", kDiaria},
                               {"DIARIAHORA", hora(7)}},
                              colunas);
        if (assistencia)
            c.insert(QStringLiteral("ASSISTAUTO"), QString::fromLatin1(kAssistencia));
        periodo(1, c);
        // The period was inserted behind the open datasets; reopening makes it the row that the
        // click works on.
        reabre();
    }
    // Sets the clock to the given time on the reference day, then clicks the period grid, which is
    // what launches the daily items.
    void clicaAs(int h, int m = 0)
    {
        conta->Agora = [h, m] { return QDateTime(referencia(), QTime(h, m)); };
        conta->DBGridInter2CellClick();
    }
    // The days (from the reference day back) on which the stay has the code.
    QList<int> dias(const char* codigo)
    {
        // Each entry is a distance in days, oldest first: 2, 1, 0 means the day before yesterday,
        // yesterday and today. The query covers the whole stay, not one period, and does not
        // remove duplicates, so a day launched twice would appear twice.
        QList<int> r;
        db::Statement q(db());
        q.setSql("SELECT CAST(A_DATA AS DATE) FROM INTER3 WHERE CODIGOINT = :C AND CODIGOAMB = :A ORDER BY A_DATA");
        q.param("C").setValue(codigocps);
        q.param("A").setValue(QString::fromLatin1(codigo));
        q.execute();
        while (q.next())
            r << int(q.value(0).toDate().daysTo(referencia()));
        return r;
    }
};

// ---------------------------------------------------------------- daily items

TEST_F(InternacaoConta, aDiariaDeHojeSoDepoisDaHoraEUmSegundoCliqueNadaAcrescenta)
{
    periodoComDiarias();
    clicaAs(6);
    // At 06:00, before the 07:00 set in DIARIAHORA, the two past days are filled but today is not.
    // The start day, distance 3, gets no item. At 07:30 today's 0 joins the list, and the click at
    // 08:00 finds nothing left to add.
    EXPECT_EQ(dias(kDiaria), (QList<int>{2, 1}));
    clicaAs(7, 30);
    EXPECT_EQ(dias(kDiaria), (QList<int>{2, 1, 0}));
    clicaAs(8);
    EXPECT_EQ(dias(kDiaria), (QList<int>{2, 1, 0}));
}

TEST_F(InternacaoConta, asDiariasLancadasChegamAoTotalDoAtendimentoGravado)
{
    periodoComDiarias();
    // Connected before the click, so that the launch of the items also brings the attendance total
    // up to date.
    LigaTotaisDaConta(*Dados);
    clicaAs(7, 30);
    ASSERT_EQ(dias(kDiaria), (QList<int>{2, 1, 0}));
    auto outra = secondConnection();
    const double periodo =
        db::scalar(*outra, "SELECT SUM(A_VALOR) FROM INTER2 WHERE CODIGOINT = :C", {{"C", codigocps}}).toDouble();
    // Without this check a launch that wrote no values would pass, because zero equals zero in the
    // comparison below.
    EXPECT_GT(periodo, 0.0);
    EXPECT_DOUBLE_EQ(db::scalar(*outra, "SELECT VALORTOTAL FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigocps}}).toDouble(),
                     periodo);
    // The totals under the pages show it.
    ASSERT_TRUE(Dados->CPSTOTAL->active());
    EXPECT_DOUBLE_EQ(Dados->CPSTOTAL->field("VALORTOTAL").asFloat(), periodo);
}

TEST_F(InternacaoConta, umaDiariaLancadaEmOutroPeriodoDaInternacaoNaoSeRepete)
{
    periodoComDiarias(true);
    tratamento(2, QStringLiteral("N"));
    periodo(2);
    // Both codes already exist for yesterday, but in period 2. The click on period 1 must add days
    // 2 and 0 and skip day 1, since the search for an existing item spans the stay.
    for (const char* codigo : {kDiaria, kAssistencia})
        itemInter(2, {{"CODIGOAMB", codigo}, {"A_DATA", dia(referencia().addDays(-1))}});
    reabre();
    clicaAs(8);
    EXPECT_EQ(dias(kDiaria), (QList<int>{2, 1, 0}));
    EXPECT_EQ(dias(kAssistencia), (QList<int>{2, 1, 0}));
}

TEST_F(InternacaoConta, aAssistenciaSoDepoisDaHoraDaDiaria)
{
    periodoComDiarias(true);
    clicaAs(6);
    // Before the set hour the assistance item is held back for the past days too, unlike the daily
    // rate. One minute after 07:00 all three days arrive together.
    EXPECT_TRUE(dias(kAssistencia).isEmpty());
    clicaAs(7, 1);
    EXPECT_EQ(dias(kAssistencia), (QList<int>{2, 1, 0}));
}

TEST_F(InternacaoConta, periodosFechadosEnviadosOuSemDiariaNaoRecebemNada)
{
    struct Caso {
        const char* nome;
        QVariantMap periodo;
        const char* gera;
    };
    // Each case has one reason to launch nothing: an end, sending or invoice date on the period,
    // or a treatment whose GERARDIARIA is not "S". The click at 09:00 is past the set hour, so the
    // time cannot be the reason.
    const Caso casos[] = {
        {"fechado", {{"A_DATAFIM", QDateTime(referencia(), QTime(0, 0))}}, "S"},
        {"enviado", {{"A_ENVIO", QDateTime(referencia(), QTime(0, 0))}}, "S"},
        {"faturado", {{"A_DATADIA", QDateTime(referencia(), QTime(0, 0))}}, "S"},
        {"sem diaria", {}, "N"},
        {"vazio", {}, ""},
    };
    for (const Caso& c : casos) {
        periodoComDiarias(true, c.periodo);
        db::exec(db(), "UPDATE TRATAMENTO SET GERARDIARIA = :G", {{"G", QString::fromLatin1(c.gera)}});
        clicaAs(9);
        EXPECT_TRUE(dias(kDiaria).isEmpty()) << c.nome;
        EXPECT_TRUE(dias(kAssistencia).isEmpty()) << c.nome;
        // The record is closed before its rows are deleted, and the deletes let the next case
        // insert the same codes, treatment and period again.
        RegistroAtendimento::Destroi();
        db::exec(db(), "DELETE FROM INTER2");
        db::exec(db(), "DELETE FROM TRATAMENTO");
        db::exec(db(), "DELETE FROM SERVICOS");
    }
}

TEST_F(InternacaoConta, semTratamentoAvisa)
{
    abreInternacao();
    periodo(1);
    // The period is created normally and then loses its treatment; the click has to warn instead
    // of launching items.
    db::exec(db(), "UPDATE INTER2 SET TRATAMENTO = NULL");
    reabre();
    dialogs.expect(ui::Warning, QStringLiteral("Necessário abrir tratamento"));
    clicaAs(9);
}

// ---------------------------------------------------------------- the account check

TEST_F(InternacaoConta, aChecagemArredondaOsItensESomaOQueFicouGravado)
{
    abreInternacao();
    periodo(1);
    // 10.125 and 2.125 are exact in binary, so the result does not hang on a representation error.
    // Both go to the lower cent, 10.12 and 2.12, which add up to 12.24; rounding the halves up
    // would give 12.26.
    const int a = itemInter(1, {{"VALOR", 10.125}});
    // A null COBRAR counts as charged: this item's 2.12 is part of the expected total.
    const int b = itemInter(1, {{"VALOR", 2.125}, {"COBRAR", QVariant()}});
    // Items marked N, B or H stay out of the total. One of them counted by mistake would add 50 to
    // it.
    for (const char* cobrar : {"N", "B", "H"})
        itemInter(1, {{"VALOR", 50.0}, {"COBRAR", cobrar}});
    // Mat/med goes to a separate column, A_VALOR1, as quantity times value: 2 x 1.75 = 3.50.
    itemMatMed(1, {{"QUANTIDADE", 2}, {"VALOR", 1.75}});
    reabre();
    dialogs.expect(ui::Information, QStringLiteral("Checagem Concluida!"));
    conta->DBGridInter2DblClick();
    EXPECT_DOUBLE_EQ(coluna("INTER3", "VALOR", "INTER3NO", a).toDouble(), 10.12);
    EXPECT_DOUBLE_EQ(coluna("INTER3", "VALOR", "INTER3NO", b).toDouble(), 2.12);
    EXPECT_DOUBLE_EQ(coluna("INTER2", "A_VALOR", "CODIGOINT", codigocps).toDouble(), 12.24);
    EXPECT_DOUBLE_EQ(coluna("INTER2", "A_VALOR1", "CODIGOINT", codigocps).toDouble(), 3.5);
}

TEST_F(InternacaoConta, umPeriodoEnviadoERecusadoAoUsuarioComum)
{
    abreInternacao();
    periodo(1, {{"A_ENVIO", QDateTime(referencia(), QTime(0, 0))}});
    const int a = itemInter(1, {{"VALOR", 10.125}});
    reabre();
    // The refusal must leave the total as it was, whatever the period held after opening, so the
    // earlier value is kept for comparison.
    const double antes = coluna("INTER2", "A_VALOR", "CODIGOINT", codigocps).toDouble();
    dialogs.expect(ui::Error, QStringLiteral("Conta com data de Envio ou data de Fatura\rImpossivel Checar Conta"));
    conta->DBGridInter2DblClick();
    EXPECT_DOUBLE_EQ(coluna("INTER3", "VALOR", "INTER3NO", a).toDouble(), 10.125);
    EXPECT_DOUBLE_EQ(coluna("INTER2", "A_VALOR", "CODIGOINT", codigocps).toDouble(), antes);
}

TEST_F(InternacaoConta, oMestreChecaUmPeriodoEnviadoSemArredondarItens)
{
    abreInternacao();
    periodo(1, {{"A_ENVIO", QDateTime(referencia(), QTime(0, 0))}});
    const int a = itemInter(1, {{"VALOR", 10.125}});
    itemInter(1, {{"VALOR", 2.125}});
    reabre();
    // The master user gets past the sending date that stops the ordinary user in the test above.
    entraMestre();
    dialogs.expect(ui::Information, QStringLiteral("Checagem Concluida!"));
    conta->DBGridInter2DblClick();
    EXPECT_DOUBLE_EQ(coluna("INTER3", "VALOR", "INTER3NO", a).toDouble(), 10.125);
    // The total is the rows as they print, each at its cents: 10,12 + 2,12.
    EXPECT_DOUBLE_EQ(coluna("INTER2", "A_VALOR", "CODIGOINT", codigocps).toDouble(), 12.24);
}

// ---------------------------------------------------------------- discount

TEST_F(InternacaoConta, oDescontoDoParticularVaiAoItemEAoAtendimento)
{
    tipoDoPlano(13);
    parametroUsuario(QStringLiteral("DescontoParticular"), QStringLiteral("S"));
    abreInternacao();
    periodo(1);
    const int a = itemInter(1);
    itemInter(1, {{"GLOSA", 1.0}});
    reabre();
    // The discount goes to the current item, so the dataset is placed on it before the double
    // click.
    ASSERT_TRUE(inter3().locate(QStringLiteral("INTER3NO"), a));
    dialogs.expectInput(QStringLiteral("Digitar no formato: Ex:2,32"), QStringLiteral("2,32"));
    conta->DBGridInter3DblClick();
    EXPECT_DOUBLE_EQ(coluna("INTER3", "GLOSA", "INTER3NO", a).toDouble(), 2.32);
    // The attendance receives the sum over the items, the new 2.32 plus the 1.00 already on the
    // other item, and not just the amount typed.
    EXPECT_DOUBLE_EQ(coluna("CPS1", "GLOSA", "CODIGOCPS", codigocps).toDouble(), 3.32);
}

// ---------------------------------------------------------------- sorting

TEST_F(InternacaoConta, oTituloCodigoOrdenaDescendenteEDepoisAscendente)
{
    abreRegistro();
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    servico(QStringLiteral("20101012"), {{"CH", 100.0}});
    lanca(QStringLiteral("10101012"));
    lanca(QStringLiteral("20101012"));
    const auto primeiro = [this] { return item("CODIGOAMB").asString(); };
    conta->GridProcedimentoTitleClick(colproc::CODIGOAMB);
    EXPECT_EQ(cps2().sql().line(7), "ORDER BY CPS2.CODIGOAMB");
    EXPECT_EQ(cps2().sql().line(8), "DESC");
    EXPECT_EQ(primeiro(), "20101012");
    conta->GridProcedimentoTitleClick(colproc::CODIGOAMB);
    EXPECT_EQ(cps2().sql().line(8), "ASC");
    EXPECT_EQ(primeiro(), "10101012");
    // Another opening of the shared dataset keeps the order.
    conta->GridProcedimentoTitleClick(colproc::CODIGOAMB);
    cps2().close();
    cps2().open();
    EXPECT_EQ(primeiro(), "20101012");
}

TEST_F(InternacaoConta, osTitulosDeDataENomeOrdenamComoAsClausulasDaLista)
{
    abreInternacao();
    periodo(1);
    reabre();
    // linha is the SQL line of the ORDER BY clause, and the direction sits on the line after it.
    // primeira and segunda are the clauses expected after the first and second click; an empty
    // segunda means the clause does not change. The name column needs two, because the direction
    // line applies to the last sort column alone, so A_NOME has to carry its own DESC.
    struct Caso {
        TGradeConta* grade;
        int coluna;
        db::DataSet* itens;
        int linha;
        const char* primeira;
        const char* segunda;
    };
    const Caso casos[] = {
        {conta->GridProcedimento, colproc::DATA, Dados->CPS2, 7, "ORDER BY CPS2.DATA, CPS2.HORA", ""},
        {conta->DBGridInter3, 4, Dados->Inter3, 5, "ORDER BY Servicos.A_NOME DESC, Inter3.A_DATA",
         "ORDER BY Servicos.A_NOME, Inter3.A_DATA"},
        {conta->DBGridInter3, 0, Dados->Inter3, 5, "ORDER BY Inter3.A_DATA, Inter3.A_HORA", ""},
        {conta->DBGridInter2, 1, Dados->Inter2, 5, "ORDER BY Tratamento.NOME", ""},
        {conta->DBGrid32, 3, Dados->Inter32, 5, "ORDER BY MatMed.A_CODAMB, MatMed.A_NOME", ""},
    };
    for (const Caso& c : casos) {
        // Starts each case from ASC, so the first click gives DESC whatever an earlier case did to
        // the same dataset. Two of the cases share Inter3.
        c.itens->sql().setLine(c.linha + 1, QStringLiteral("ASC"));
        // Emits the header's signal instead of calling the handler, so the connection between each
        // grid and its handler is tested as well.
        emit c.grade->horizontalHeader()->sectionClicked(c.coluna);
        EXPECT_EQ(c.itens->sql().line(c.linha), QString::fromLatin1(c.primeira));
        EXPECT_EQ(c.itens->sql().line(c.linha + 1), "DESC");
        emit c.grade->horizontalHeader()->sectionClicked(c.coluna);
        EXPECT_EQ(c.itens->sql().line(c.linha),
                  QString::fromLatin1(*c.segunda ? c.segunda : c.primeira));
        EXPECT_EQ(c.itens->sql().line(c.linha + 1), "ASC");
        EXPECT_TRUE(c.itens->active());
    }
}

// A click on a title with no sort column must change neither line. The direction still being "ASC"
// shows that the toggle did not run either.
TEST_F(InternacaoConta, umaColunaSemColunaNaInstrucaoDeixaAOrdem)
{
    abreRegistro();
    Dados->CPS3->open();
    const QString antes = Dados->CPS3->sql().line(5);
    for (int c : {colmat::CUSTO})
        conta->GridMatMedTitleClick(c);
    EXPECT_EQ(Dados->CPS3->sql().line(5), antes);
    EXPECT_EQ(Dados->CPS3->sql().line(6), "ASC");
}

// ---------------------------------------------------------------- painters

TEST_F(InternacaoConta, asCoresDosItensDoPeriodo)
{
    servico(QStringLiteral("40301010"), {{"COR", "255"}});
    abreInternacao();
    periodo(1);
    itemInter(1, {{"DHE", "S"}});
    itemInter(1, {{"A_SITUACAO", "P"}});
    itemInter(1);
    // Points all the items at the service just created, the one with the highest key.
    db::exec(db(), "UPDATE INTER3 SET CODIGOSERV = (SELECT MAX(CODIGOSERV) FROM SERVICOS)");
    reabre();
    TGradeConta& g = *conta->DBGridInter3;
    // Asks the grid for the painting of a cell in a given state, so colours are checked without
    // drawing. Rows 0, 1 and 2 are the three items in the order they were inserted.
    const auto pinta = [&g](int linha, QStyle::State estado) { return g.pinturaDa(g.model()->index(linha, 0), estado); };
    const QColor azulClaro(223, 239, 255);
    EXPECT_EQ(pinta(0, QStyle::State_None).texto, QColor(Qt::blue));
    EXPECT_EQ(pinta(0, QStyle::State_None).fundo, azulClaro);
    EXPECT_EQ(pinta(0, QStyle::State_Selected).texto, QColor(Qt::white));
    EXPECT_EQ(pinta(1, QStyle::State_None).texto, QColor(Qt::red));
    EXPECT_EQ(pinta(1, QStyle::State_None).fundo, QColor(Qt::white));
    // An item with situation P keeps its red text under the selection, while the DHE item above
    // turns white.
    EXPECT_EQ(pinta(1, QStyle::State_Selected).texto, QColor(Qt::red));
    EXPECT_TRUE(pinta(1, QStyle::State_None).negrito && pinta(1, QStyle::State_None).italico);
    EXPECT_FALSE(pinta(2, QStyle::State_None).italico);
}

TEST_F(InternacaoConta, oPrincipalPagoNoAtoENegritoItalico)
{
    abreRegistro();
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    lanca(QStringLiteral("10101012"));
    db::exec(db(), "UPDATE CPS2 SET PRINCIPAL = 'S', A_SITUACAO = 'P'");
    cps2().refresh();
    TGradeConta& g = *conta->GridProcedimento;
    // The item is both the principal one and in situation P, and the cell must show bold and
    // italic together.
    const PinturaCelula p = g.pinturaDa(g.model()->index(0, colproc::CODIGOAMB), QStyle::State_None);
    EXPECT_TRUE(p.negrito);
    EXPECT_TRUE(p.italico);
}

TEST_F(InternacaoConta, asCoresDosPeriodos)
{
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", 99}, {"A_NOME", "OUTRO"}});
    abreInternacao();
    // The first period has an invoice number; the second belongs to an agreement other than the
    // attendance's. Each condition brings its own colours, both normal and selected.
    periodo(1, {{"FATURANO", 5}});
    periodo(2, {{"CONVENIO", 99}});
    reabre();
    TGradeConta& g = *conta->DBGridInter2;
    const auto pinta = [&g](int linha, QStyle::State estado) { return g.pinturaDa(g.model()->index(linha, 1), estado); };
    EXPECT_EQ(pinta(0, QStyle::State_Selected).texto, QColor(Qt::yellow));
    EXPECT_EQ(pinta(0, QStyle::State_None).texto, QColor(Qt::blue));
    EXPECT_EQ(pinta(0, QStyle::State_None).fundo, QColor(223, 239, 255));
    EXPECT_EQ(pinta(1, QStyle::State_None).texto, QColor(Qt::red));
    EXPECT_EQ(pinta(1, QStyle::State_Selected | QStyle::State_HasFocus).texto, QColor(Qt::magenta));
    // An invalid colour means that the painter sets no background and leaves the grid's own.
    EXPECT_FALSE(pinta(1, QStyle::State_None).fundo.isValid());
}

// ---------------------------------------------------------------- moving items

class TransfereItens : public PaginasInter {
protected:
    // Builds treatments 1 and 2 with one period each and puts both items in period 1. The
    // reopening comes last, so that the datasets load everything inserted here.
    void SetUp() override
    {
        PaginasInter::SetUp();
        tratamento(1, QStringLiteral("N"));
        tratamento(2, QStringLiteral("N"));
        abreInternacao();
        periodo(1);
        destino = periodo(2);
        a = itemInter(1);
        b = itemInter(1);
        reabre();
    }
    // Puts the page in the state that copying leaves behind: the keys, the treatment of origin,
    // Transfere at 3 and the transfer command visible. It then moves to the destination, because
    // the transfer goes to the current period. The tests of the second step can thus skip the
    // selection and focus of the first.
    void copiados(const QString& chaves)
    {
        conta->NumeroTransfere = chaves;
        conta->TratamentoOrigem = QStringLiteral("1");
        conta->Transfere = 3;
        conta->TransfereProcedTrata->setVisible(true);
        ASSERT_TRUE(inter2().locate(QStringLiteral("INTER2NO"), destino));
    }
    int destino = 0, a = 0, b = 0;
};

TEST_F(TransfereItens, aCopiaGuardaAsChavesNaOrdemDaGrade)
{
    area->show();
    area->activateWindow();
    // Qt gives keyboard focus only to a visible widget in the active window. The window has to be
    // active and the right pages in front before the grid can take the focus, which is checked
    // before the copy command runs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    conta->PageControl4->setCurrentWidget(cad->TabSheet4);
    cad->PageControl1->setCurrentWidget(cad->Tela3);
    conta->DBGridInter3->setFocus();
    ASSERT_TRUE(conta->DBGridInter3->hasFocus());
    QItemSelectionModel& s = *conta->DBGridInter3->selectionModel();
    // Row 1 is selected before row 0. The keys must still come out as "a, b", the order of the
    // grid and not of the selection.
    s.select(conta->DBGridInter3->model()->index(1, 0), QItemSelectionModel::Select);
    s.select(conta->DBGridInter3->model()->index(0, 0), QItemSelectionModel::Select);
    dialogs.expect(ui::Information,
                   QStringLiteral("Agora siga os seguintes passos:\r1 - Selecione o tratamento que será lançado o(s) "
                                  "procedimento(s)\r2 - Pressione com o botão direito no tratamento selecionado\r3 - "
                                  "Clique na opção de transferência"));
    conta->TransfereProcedimentosClick();
    EXPECT_EQ(conta->NumeroTransfere, QStringLiteral("%1, %2").arg(a).arg(b));
    EXPECT_EQ(conta->Transfere, 3);
    EXPECT_TRUE(conta->TransfereProcedTrata->isVisible());
    EXPECT_EQ(conta->TratamentoOrigem, "1");
}

// A transfer writes the new treatment on the item and keeps the old one in TRATANTERIOR, with the
// user and time of the change. It then hides the command and sets Transfere back to 0, so the same
// keys cannot be moved twice.
TEST_F(TransfereItens, aTransferenciaMudaOPeriodoECarimbaOsItens)
{
    copiados(QStringLiteral("%1, %2").arg(a).arg(b));
    dialogs.expect(ui::Information, QStringLiteral("Transferência foi realizada com sucesso"));
    conta->TransfereProcedTrataClick();
    for (int k : {a, b}) {
        EXPECT_EQ(coluna("INTER3", "TRATAMENTO", "INTER3NO", k).toInt(), 2);
        EXPECT_EQ(coluna("INTER3", "TRATANTERIOR", "INTER3NO", k).toInt(), 1);
        EXPECT_EQ(coluna("INTER3", "USER2", "INTER3NO", k).toInt(), Dados->UsuarioLogado());
        EXPECT_FALSE(coluna("INTER3", "DATA2", "INTER3NO", k).isNull());
    }
    EXPECT_FALSE(conta->TransfereProcedTrata->isVisible());
    EXPECT_EQ(conta->Transfere, 0);
    // The moved item leads back to its period.
    ASSERT_TRUE(inter3().locate(QStringLiteral("INTER3NO"), a));
    // Follows TRATANTERIOR: the item now sits in treatment 2, and the period grid must go to
    // treatment 1.
    conta->TratOrigemClick();
    EXPECT_EQ(inter2().field("TRATAMENTO").asInteger(), 1);
}

TEST_F(TransfereItens, outroFechamentoEDestinoEnviadoSaoRecusados)
{
    db::exec(db(), "UPDATE INTER2 SET FATURANO = 9 WHERE INTER2NO = :P", {{"P", destino}});
    reabre();
    copiados(QString::number(a));
    dialogs.expect(ui::Error, QStringLiteral("Impossível transferir itens de outros fechamentos."));
    conta->TransfereProcedTrataClick();
    // The invoice number goes back to 0, so the check on closings no longer answers first and the
    // sending date is what refuses the transfer.
    db::exec(db(), "UPDATE INTER2 SET FATURANO = 0, A_ENVIO = CURRENT_TIMESTAMP WHERE INTER2NO = :P", {{"P", destino}});
    reabre();
    copiados(QString::number(a));
    dialogs.expect(ui::Error, QStringLiteral("Conta com data de Envio\rImpossivel Modificar Item"));
    conta->TransfereProcedTrataClick();
    EXPECT_EQ(coluna("INTER3", "TRATAMENTO", "INTER3NO", a).toInt(), 1);
    // A refused transfer stays pending, so the user can choose another period without copying the
    // items again.
    EXPECT_EQ(conta->Transfere, 3);
}

// With no earlier treatment to go to, the command must leave the current period alone.
TEST_F(TransfereItens, irParaAOrigemDeUmItemNuncaMovidoFicaOndeEsta)
{
    ASSERT_TRUE(inter2().locate(QStringLiteral("INTER2NO"), destino));
    conta->TratOrigemClick();
    EXPECT_EQ(inter2().field("INTER2NO").asInteger(), destino);
}

TEST_F(TransfereItens, oPeriodoComplementarCopiaFechamentoEDatasComValoresZerados)
{
    // The values copied and the value reset are both made non-trivial at the origin. The new
    // period must repeat the closing number 4 and the sending date, while A_VALOR must be 0 and
    // not 30.
    db::exec(db(), "UPDATE INTER2 SET FATURANO = 4, A_VALOR = 30, A_ENVIO = :E WHERE TRATAMENTO = 1",
             {{"E", QDateTime(referencia(), QTime(0, 0))}});
    tratamento(3, QStringLiteral("N"));
    reabre();
    const int origem = inter2().field("INTER2NO").asInteger();
    // Stands in for the user in the lookup: searches by name, places the list on treatment 3 and
    // returns 1 to accept it. The new period is later found by that treatment number.
    modal.answer<TConsulta>([](TConsulta& c) {
        c.w_Busca->setText(QStringLiteral("TRAT 3"));
        c.Pesquisa();
        EXPECT_TRUE(c.listaMostrada()->locate(QStringLiteral("TRATAMENTO"), 3));
        return 1;
    });
    conta->IncluirTratamentocomplementaraFatura1Click();
    const QVariant novo =
        db::scalar(db(), "SELECT INTER2NO FROM INTER2 WHERE TRATAMENTO = 3 AND CODIGOINT = :C", {{"C", codigocps}});
    ASSERT_FALSE(novo.isNull());
    EXPECT_NE(novo.toInt(), origem);
    EXPECT_EQ(coluna("INTER2", "FATURANO", "INTER2NO", novo).toInt(), 4);
    // TRATAMENTO2 links the complementary period to treatment 1, from which it was made.
    EXPECT_EQ(coluna("INTER2", "TRATAMENTO2", "INTER2NO", novo).toInt(), 1);
    EXPECT_DOUBLE_EQ(coluna("INTER2", "A_VALOR", "INTER2NO", novo).toDouble(), 0.0);
    EXPECT_EQ(coluna("INTER2", "A_ENVIO", "INTER2NO", novo).toDateTime(), QDateTime(referencia(), QTime(0, 0)));
    EXPECT_EQ(coluna("INTER2", "USER1", "INTER2NO", novo).toInt(), Dados->UsuarioLogado());
}

// Four launches of three codes must leave one requested row. The daily rate, type D, and the first
// code, which was given no type, are left out; 40301010, type E, was launched twice and goes in
// once.
TEST_F(InternacaoConta, osRealizadosVaoAosSolicitadosSemConsultasNemRepetidos)
{
    abreRegistro();
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    servico(QStringLiteral("40301010"), {{"CH", 10.0}, {"A_TIPO", "E"}});
    servico(QStringLiteral("60010010"), {{"CH", 10.0}, {"A_TIPO", "D"}});
    lanca(QStringLiteral("10101012"));
    lanca(QStringLiteral("40301010"));
    // The second launch of the same code asks first; Yes is needed to get the duplicate that this
    // test is about.
    dialogs.expect(ui::Information, QStringLiteral("Item já lançado na conta. Deseja lançar mesmo assim?"), ui::Button::Yes);
    lanca(QStringLiteral("40301010"));
    lanca(QStringLiteral("60010010"));
    conta->sp_TransferProcedimentoClick();
    EXPECT_EQ(support::countRows(db(), QStringLiteral("CPSAUTSOL"), QStringLiteral("CODIGOCPS = :C"), {{"C", codigocps}}), 1);
    // The code is compared trimmed, so trailing blanks from the column do not matter.
    EXPECT_EQ(db::scalar(db(), "SELECT CODIGOAMB FROM CPSAUTSOL WHERE CODIGOCPS = :C", {{"C", codigocps}}).toString().trimmed(),
              "40301010");
}

}  // namespace
}  // namespace paginascontatest
