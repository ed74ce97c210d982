// A request built from one part of a finished prescription: its kit and item lines, the
// solutions and glycaemia supplies, the items' stamps, and nothing left behind when another
// workstation took the part first or a line was refused.
#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>

#include "PVFixture.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "support/pharmacy/xMostraPrescricao.h"
#include "support/pharmacy/xPVListaPrescricao.h"
#include "support/pharmacy/xPVPaginaPrescricao.h"
#include "support/pharmacy/xPVPrescricao.h"

namespace farmaciatest {
namespace {

// Builds stock requests from one part of a prescription and checks the rows in both databases:
// header and lines in the stock one, NUMEROREF stamps on NOTAMED2 in the main one. SetUp provides
// a finished prescription of an inpatient; the tests add kits and prescribed items, then generate.
// Some call farmacia::GeraPedidoPrescricao directly through gera, others go through the form, the
// review window or the page that lists the parts. A refusal comes back as number 0 and must leave
// no header, line or stamp of its own.
constexpr int kPrescricao = 100;
// The one kit of these tests: kit creates it and itemPrescrito points to it by default.
constexpr int kKit = 5;

class PVPrescricaoTest : public PVTest {
protected:
    // The base SetUp has to run first, because the attendance and the products go into the
    // databases and stock room it prepares.
    void SetUp() override
    {
        PVTest::SetUp();
        codigocps = atendimento(3);
        // IMPRESSO "S" is what makes the prescription count as finished; with "N" the generation
        // refuses it.
        principal("NOTAMED", {{"A_NOTAMED", kPrescricao}, {"CODIGOCPS", codigocps},
                              {"DATAHORA", QDateTime::currentDateTime()}, {"IMPRESSO", "S"}, {"TRATAMENTO", 0}});
        // Only 71 is multi-dose; the others have the default columns, so a different count for 71
        // comes from MULTIDOSE.
        for (int p : {70, 71, 90, 91, 92, 93, 94, 95})
            produto(p, p == 71 ? QVariantMap{{"MULTIDOSE", "S"}} : QVariantMap{});
    }

    // Creates the kit and its contents, all to be dispensed. With comoConteudo the request
    // receives the products as PV2 lines; without it, the kit itself as PV3 lines.
    void kit(bool comoConteudo, const std::vector<std::pair<int, int>>& conteudo)
    {
        principal("PACOTE1", {{"PACOTE", kKit}, {"NOME", "KIT CURATIVO"}, {"ATIVO", "S"},
                              {"PRESCRICAO", comoConteudo ? "S" : "N"}});
        for (const auto& [codigo, quantidade] : conteudo)
            principal("PACOTE2", {{"PACOTE", kKit}, {"CODIGO", codigo}, {"QUANTIDADE", quantidade}, {"DISPENSAR", "S"}});
    }
    // Adds an item to part 1 and returns its SEQUENCIA, by which a test can stamp it or read its
    // stamp. Values in mais replace the defaults, such as another PARCELA or a null A_KITS for an
    // item without a kit.
    int itemPrescrito(int quantidade, const QString& posologia, const QVariantMap& mais = {})
    {
        return support::insertRow(db(), "NOTAMED2",
                                  junta({{"A_NOTAMED", kPrescricao}, {"PARCELA", 1}, {"A_KITS", kKit},
                                         {"QUANTIDADE", quantidade}, {"POSOLOGIA", posologia},
                                         {"SENECESSARIO", "N"}},
                                        mais),
                                  "SEQUENCIA")
            .toInt();
    }
    // A stock exit of the attendance with product `produto`, dated `data`.
    void saida(int produto, const QDate& data)
    {
        // The exit hangs on the attendance through CODIGOINT, which is how an earlier dose of a
        // product can be found for this patient.
        const int codsaida =
            support::insertRow(stockDb(), "SAIDA1", {{"DATA", dia(data)}, {"CODIGOINT", codigocps}}, "CODSAIDA").toInt();
        estoque("SAIDA2", {{"CODSAIDA", codsaida}, {"CODIGOMM", produto}, {"QUANTIDADE", 1}});
    }

    // The request for part 1 as the tests need it, with no checaLinha; tests that want the line
    // check set it on the returned copy.
    farmacia::PedidoPrescricao pedidoDaParte() const
    {
        farmacia::PedidoPrescricao p;
        p.prescricao = kPrescricao;
        p.parcela = 1;
        p.ccusto = kCCusto;
        p.estoque = kEstoque;
        p.usuario = kUsuario;
        return p;
    }
    farmacia::ResultadoPedido gera(const farmacia::PedidoPrescricao& p)
    {
        return farmacia::GeraPedidoPrescricao(db(), stockDb(), p);
    }
    // Counts only lines of quantity 1, so 8 units are expected as 8 lines; a single line of 8
    // would count as none.
    int contaItens(int numero, int produto)
    {
        return support::countRows(stockDb(), "PV2", "NUMERO = :N AND CODIGO = :P AND QUANTIDADE = 1",
                                  {{"N", numero}, {"P", produto}});
    }
    int carimbados(qint64 numero)
    {
        return support::countRows(db(), "NOTAMED2", "NUMEROREF = :N", {{"N", numero}});
    }

    // A change of the main database, committed as another program would.
    void muda(const QString& sql, const QVariantMap& params = {})
    {
        // The commit makes the change visible to other transactions, while the fixture's own
        // transaction stays usable.
        db::exec(db(), sql, params);
        db().defaultTransaction().commitRetaining();
    }

    // The inpatient attendance made by SetUp; it owns prescription 100 and the stock exits.
    int codigocps = 0;
};

// Kit lines are quantity times doses a day: 2 kits every 8 hours give 2 * 3 = 6. An as-needed item
// gives none, yet the request is still made and the item stamped. With a multi-dose product in the
// kit, an exit dated yesterday gives no lines and one dated today gives 2.
TEST_F(PVPrescricaoTest, kitPedidoComoKit)
{
    const struct {
        const char* nome;
        int quantidade;
        const char* posologia;
        std::vector<std::pair<int, int>> conteudo;
        int dadoHaDias;   // -1: no exit of the multi-dose product
        int linhasKit;
    } casos[] = {
        {"seNecessario", 1, "Se necessário", {{70, 1}}, -1, 0},
        {"duasVezes8em8", 2, "8/8 h", {{70, 1}}, -1, 6},
        {"multidoseDadoOntem", 2, "8/8 h", {{70, 1}, {71, 1}}, 1, 0},
        {"multidoseDadoHoje", 2, "8/8 h", {{70, 1}, {71, 1}}, 0, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the previous case's items and kits but keeps the prescription itself, which SetUp
        // makes only once per test.
        for (const char* t : {"NOTAMED2", "PACOTE1", "PACOTE2"})
            db::exec(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Lines are deleted before their headers, PV3 and PV2 before PV1 and SAIDA2 before SAIDA1.
        for (const char* t : {"PV3", "PV2", "PV1", "SAIDA2", "SAIDA1"})
            db::exec(stockDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        db().defaultTransaction().commitRetaining();
        stockDb().defaultTransaction().commitRetaining();
        kit(false, c.conteudo);
        const int sequencia = itemPrescrito(c.quantidade, QString::fromUtf8(c.posologia));
        // Zero days is a real exit, dated today; only -1 skips it.
        if (c.dadoHaDias >= 0)
            saida(71, QDate::currentDate().addDays(-c.dadoHaDias));
        const farmacia::ResultadoPedido r = gera(pedidoDaParte());
        // Without a request number the checks below mean nothing, so the test stops here and
        // prints the reason for the refusal.
        ASSERT_GT(r.numero, 0) << r.mensagem.toStdString();
        EXPECT_EQ(support::countRows(stockDb(), "PV3", "NUMERO = :N AND KIT = :K AND QUANTIDADE = 1",
                                     {{"N", r.numero}, {"K", kKit}}),
                  c.linhasKit);
        // A kit requested as a kit must not add its products as well.
        EXPECT_EQ(linhas("PV2", int(r.numero)), 0);
        // The item's stamp is the request's own number, which ties the two databases together.
        EXPECT_EQ(db::scalar(db(), "SELECT NUMEROREF FROM NOTAMED2 WHERE SEQUENCIA = :S", {{"S", sequencia}}).toLongLong(),
                  r.numero);
        EXPECT_EQ(db::scalar(stockDb(), "SELECT PRESCRICAO FROM PV1 WHERE NUMERO = :N", {{"N", r.numero}}).toInt(),
                  kPrescricao);
        EXPECT_EQ(db::scalar(stockDb(), "SELECT CODIGOINT FROM PV1 WHERE NUMERO = :N", {{"N", r.numero}}).toInt(),
                  codigocps);
    }
}

// One part that mixes three sources: the kit's products by dose, the solutions mapped to products
// by the Venoclise parameters, and the supplies for the glycaemia control.
TEST_F(PVPrescricaoTest, kitPedidoPeloConteudoSolucoesEGlicemia)
{
    kit(true, {{70, 2}, {71, 1}});
    itemPrescrito(1, "6/6 h");
    // The text also contains "glicose", yet it must be taken as the saline solution and give
    // product 90; without a QUANTIDADE it goes as 1.
    principal("NOTAMED12", {{"PRESCRICAO", kPrescricao}, {"SOLUCAO", QString::fromUtf8("Fisiológico 0,9% glicose")},
                            {"APRESENTACAO", "250ml"}});
    // The trailing blanks must not stop this solution from being matched to product 91.
    principal("NOTAMED12", {{"PRESCRICAO", kPrescricao}, {"SOLUCAO", "Glicosada 5%   "}, {"APRESENTACAO", "500ml"},
                            {"QUANTIDADE", 2}});
    principal("NOTAMED12", {{"PRESCRICAO", kPrescricao}, {"SOLUCAO", "Ringer lactato"}, {"APRESENTACAO", "500ml"}});
    // Every 6 hours makes 4 controls a day, so each supply is requested with quantity 4.
    principal("NOTAMED4", {{"PRESCRICAO", kPrescricao}, {"CONTROLE", "HGT"}, {"INTERVALO", "6/6 hs"}});
    parametro("Venoclise4", "90");
    parametro("Venoclise9", "91");
    // The list has uneven blanks after its commas, and 70 is also in the kit, so a product can
    // come from two sources.
    parametro("ProdutosGlicemiaCapilar", "92, 93,94,95, 70");
    const farmacia::ResultadoPedido r = gera(pedidoDaParte());
    ASSERT_GT(r.numero, 0) << r.mensagem.toStdString();
    const int n = int(r.numero);
    EXPECT_EQ(contaItens(n, 70), 8);   // 2 a dose, 4 doses a day
    EXPECT_EQ(contaItens(n, 71), 1);   // a multi-dose product goes once
    EXPECT_EQ(contaItens(n, 90), 1);
    // A solution's quantity goes into a single line, unlike the kit's products, which take one
    // line per unit.
    EXPECT_EQ(support::countRows(stockDb(), "PV2", "NUMERO = :N AND CODIGO = 91 AND QUANTIDADE = 2", {{"N", n}}), 1);
    // Product 70 keeps its own line of 4 here beside its 8 kit lines of 1: the two sources are not
    // merged.
    for (int p : {92, 93, 94, 95, 70})
        EXPECT_EQ(support::countRows(stockDb(), "PV2", "NUMERO = :N AND CODIGO = :P AND QUANTIDADE = 4",
                                     {{"N", n}, {"P", p}}),
                  1)
            << p;
    EXPECT_EQ(linhas("PV2", n), 8 + 1 + 1 + 1 + 5);   // the unset Ringer parameter adds nothing
    EXPECT_EQ(linhas("PV3", n), 0);
}

// The control is prescribed but no supply list is configured, so the single line comes from the
// kit: one product, once a day.
TEST_F(PVPrescricaoTest, semParametroDeGlicemiaNadaSeAcrescenta)
{
    kit(true, {{70, 1}});
    itemPrescrito(1, QString::fromUtf8("Diário"));
    principal("NOTAMED4", {{"PRESCRICAO", kPrescricao}, {"CONTROLE", "Glicemia Capilar"}, {"INTERVALO", "6/6 hs"}});
    const farmacia::ResultadoPedido r = gera(pedidoDaParte());
    ASSERT_GT(r.numero, 0);
    EXPECT_EQ(linhas("PV2", int(r.numero)), 1);
}

// Three refusals in turn, on the same two items: an unfinished prescription, a line refused
// halfway, and a part in which one item is already taken.
TEST_F(PVPrescricaoTest, recusasNaoDeixamNada)
{
    kit(true, {{70, 1}, {71, 1}});
    itemPrescrito(1, "12/12 h");
    // The second item's number is kept so that it alone can be stamped further down.
    const int outro = itemPrescrito(1, "12/12 h");

    muda("UPDATE NOTAMED SET IMPRESSO = 'N'");
    farmacia::ResultadoPedido r = gera(pedidoDaParte());
    EXPECT_EQ(r.numero, 0);
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Prescrição não está finalizada"));

    muda("UPDATE NOTAMED SET IMPRESSO = 'S'");
    farmacia::PedidoPrescricao p = pedidoDaParte();
    int chamadas = 0;
    // An empty string accepts the line, a text refuses it. Product 71 is refused only from the
    // third call on, so at least two lines have passed by then and the whole build has to be
    // undone.
    p.checaLinha = [&](int produto, double) {
        ++chamadas;
        return produto == 71 && chamadas > 2 ? QStringLiteral("Produto Bloqueado") : QString();
    };
    r = gera(p);
    EXPECT_EQ(r.numero, 0);
    EXPECT_EQ(r.mensagem, QStringLiteral("Produto Bloqueado"));
    // A refusal by the line check is returned with aviso set.
    EXPECT_TRUE(r.aviso);
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 0);
    EXPECT_EQ(support::countRows(stockDb(), "PV2"), 0);
    EXPECT_EQ(support::countRows(db(), "NOTAMED2", "NUMEROREF IS NOT NULL"), 0);

    // Only one of the two items carries a stamp, and that is enough to refuse the whole part.
    muda("UPDATE NOTAMED2 SET NUMEROREF = 55 WHERE SEQUENCIA = :S", {{"S", outro}});
    r = gera(pedidoDaParte());
    EXPECT_EQ(r.numero, 0);
    EXPECT_EQ(r.mensagem, QStringLiteral("Já dispensado"));
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 0);
}

// A discharge dated yesterday refuses the request and sets alta; with the discharge moved to the
// current time, the same part is generated.
TEST_F(PVPrescricaoTest, altaDeOutroDiaRecusaAltaDeHojeNao)
{
    kit(true, {{70, 1}});
    itemPrescrito(1, QString::fromUtf8("Diário"));
    muda("UPDATE CPS1 SET DATASAIDA = :D WHERE CODIGOCPS = :C",
         {{"D", dia(QDate::currentDate().addDays(-1))}, {"C", codigocps}});
    farmacia::ResultadoPedido r = gera(pedidoDaParte());
    EXPECT_EQ(r.numero, 0);
    EXPECT_EQ(r.mensagem, QStringLiteral("Paciente se Encontra de Alta!"));
    EXPECT_TRUE(r.alta);
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 0);
    muda("UPDATE CPS1 SET DATASAIDA = :D WHERE CODIGOCPS = :C", {{"D", QDateTime::currentDateTime()}, {"C", codigocps}});
    r = gera(pedidoDaParte());
    EXPECT_GT(r.numero, 0) << r.mensagem.toStdString();
}

// On success the form moves to the new request and shows the kits tab, with one kit every 12 hours
// as 2 lines. The second call finds the stamp, shows the refusal and returns 0.
TEST_F(PVPrescricaoTest, oFormularioMostraOPedidoFeitoOuARecusa)
{
    kit(false, {{70, 1}});
    itemPrescrito(1, "12/12 h");
    abre();
    const qint64 numero = pv->PedidoDaPrescricao(kPrescricao, 1, kCCusto);
    ASSERT_GT(numero, 0);
    EXPECT_EQ(pv->NumeroAtual(), numero);
    EXPECT_EQ(pv->PageControl2->currentWidget(), pv->TabKits);
    EXPECT_EQ(pv->PV3->recordCount(), 2);
    dialogs.expect(ui::Information, QStringLiteral("Já dispensado"));
    EXPECT_EQ(pv->PedidoDaPrescricao(kPrescricao, 1, kCCusto), 0);
    // Still the one header from the first call.
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 1);
}

// The lines a part generates pass the form's own checks with their messages: a warning lets
// the build go on, a refusal leaves nothing in either database.
TEST_F(PVPrescricaoTest, linhasGeradasPassamPelasChecagensDoFormulario)
{
    kit(true, {{70, 1}, {90, 1}});
    itemPrescrito(1, QString::fromUtf8("Diário"));
    muda("UPDATE PACOTE1 SET PRESCRICAO = 'S'");
    // TEMPO makes product 70 raise a warning, and the inactive 90 a refusal, so one build meets
    // both outcomes.
    db::exec(stockDb(), "UPDATE PRODUTOS SET TEMPO = 30 WHERE NUMERO = 70");
    db::exec(stockDb(), "UPDATE PRODUTOS SET ATIVO = 'N' WHERE NUMERO = 90");
    stockDb().defaultTransaction().commitRetaining();
    abre();
    // The warning for 70 comes before the refusal of 90, so a line has already passed when the
    // build is given up.
    dialogs.expect(ui::Warning, QString::fromUtf8("Atenção esse produto só pode ser dispensados a cada 30 dias"));
    dialogs.expect(ui::Information,
                   QString::fromUtf8("Produto encontra-se desativado.\rDúvidas, entre em contato com o setor\rdo Estoque"));
    EXPECT_EQ(pv->PedidoDaPrescricao(kPrescricao, 1, kCCusto), 0);
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 0);
    EXPECT_EQ(support::countRows(stockDb(), "PV2"), 0);
    // The stamps live in the main database and the lines in the stock one, so both have to be
    // checked after a refusal.
    EXPECT_EQ(support::countRows(db(), "NOTAMED2", "NUMEROREF IS NOT NULL"), 0);

    // With 90 active again the same part can be generated: the failed attempt left it free, and
    // the warning for 70 returns without stopping it.
    db::exec(stockDb(), "UPDATE PRODUTOS SET ATIVO = 'S' WHERE NUMERO = 90");
    stockDb().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Warning, QString::fromUtf8("Atenção esse produto só pode ser dispensados a cada 30 dias"));
    EXPECT_GT(pv->PedidoDaPrescricao(kPrescricao, 1, kCCusto), 0);
    EXPECT_EQ(support::countRows(stockDb(), "PV2"), 2);
}

// An inactive kit stops the build even though the prescription and its item are in order.
TEST_F(PVPrescricaoTest, kitInativoNaoGeraPedido)
{
    kit(false, {{70, 1}});
    itemPrescrito(1, QString::fromUtf8("Diário"));
    muda("UPDATE PACOTE1 SET ATIVO = 'N'");
    abre();
    dialogs.expect(ui::Warning, QStringLiteral("Kit Inativo!"));
    EXPECT_EQ(pv->PedidoDaPrescricao(kPrescricao, 1, kCCusto), 0);
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 0);
    EXPECT_EQ(support::countRows(db(), "NOTAMED2", "NUMEROREF IS NOT NULL"), 0);
}

// The review lists the part's kit lines only, with the kit's contents to dispense, and
// proposes the inpatient's bed cost centre; without a cost centre it stays open.
TEST_F(PVPrescricaoTest, revisaoDaParteMostraOsKitsEPropoeOCentroDoLeito)
{
    kit(false, {{70, 2}, {90, 1}});
    // Marked not to be dispensed, so the review shows 2 of the kit's 3 products.
    principal("PACOTE2", {{"PACOTE", kKit}, {"CODIGO", 91}, {"QUANTIDADE", 1}, {"DISPENSAR", "N"}});
    for (int m : {70, 90, 91})
        principal("MATMED", {{"CODIGOMM", m}, {"A_NOME", QStringLiteral("MATERIAL %1").arg(m)}});
    itemPrescrito(1, "8/8 h", {{"MEDICAMENT", "DIPIRONA"}});
    // An item without a kit in the same part; the review must leave it out and list DIPIRONA
    // alone.
    itemPrescrito(1, "8/8 h", {{"A_KITS", QVariant()}, {"MEDICAMENT", "SEM KIT"}});
    principal("NOTAMED12", {{"PRESCRICAO", kPrescricao}, {"SOLUCAO", "Ringer lactato"}, {"APRESENTACAO", "500ml"}});
    estoque("CCUSTO", {{"CCUSTO", 20}, {"A_NOME", "UTI"}, {"ATIVO", "S"}, {"PACIENTE", "S"}});
    // The proposal follows the bed: INTER4 puts the attendance in bed 5, and the bed belongs to
    // cost centre 20.
    principal("LEITOS", {{"LEITO", 5}, {"A_NOME", "LEITO 5"}, {"CCUSTO", 20}});
    principal("INTER4", {{"CODIGOINT", codigocps}, {"LEITO", 5}, {"A_ALA", 1}, {"INTER4NO", 1},
                         {"DATA", dia(QDate::currentDate().addDays(-1))},
                         {"HORA", QDateTime(QDate(1899, 12, 30), QTime(1, 0))}});
    // One window object serves both reviews below, which is how the choice made in the first can
    // still be there in the second.
    TMostraPrescricao revisao;
    // Queued before Revisa is called, because the window runs modally inside it and this code acts
    // as its user.
    modal.answer<TMostraPrescricao>([&](TMostraPrescricao& f) {
        EXPECT_EQ(f.NotaMed2->recordCount(), 1);
        EXPECT_EQ(f.NotaMed2->field("MEDICAMENT").asString(), QStringLiteral("DIPIRONA"));
        EXPECT_EQ(f.Pacote2->recordCount(), 2);
        EXPECT_EQ(f.NotaMed12->recordCount(), 1);
        EXPECT_EQ(f.CentroDeCusto(), 20);
        EXPECT_EQ(f.LabelAtendimento->text(), QString::number(codigocps));
        // Every title of the items' grid is read whole.
        const QFontMetrics titulo(f.GradeItens->horizontalHeader()->font());
        auto* modelo = f.GradeItens->model();
        for (int c = 0; c < modelo->columnCount(); ++c) {
            const QString t = modelo->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(f.GradeItens->columnWidth(c), titulo.horizontalAdvance(t)) << t.toStdString();
        }
        // The first entry stands for no cost centre, so continuing must show the warning and keep
        // the window open.
        ui::testing::escolheNaLista(*f.ComboCCusto, 0);
        dialogs.expect(ui::Warning, QString::fromUtf8("É necessário definir o centro de custo da saída."));
        f.BotaoContinuar->click();
        EXPECT_TRUE(f.isVisible());
        // Finds the entry by the cost centre number held as its data, so the order of the list
        // does not matter.
        ui::testing::escolheNaLista(*f.ComboCCusto, f.ComboCCusto->findData(kCCusto));
        f.BotaoContinuar->click();
    });
    EXPECT_EQ(revisao.Revisa(kPrescricao, 1), kCCusto);
    // The review closes its dataset when it ends.
    EXPECT_FALSE(revisao.NotaMed2->active());

    // An emergency attendance gets no proposal: the previous choice stays.
    muda("UPDATE CPS1 SET CODIGOPLA = 2");
    modal.answer<TMostraPrescricao>([](TMostraPrescricao& f) {
        EXPECT_EQ(f.CentroDeCusto(), kCCusto);
        f.BotaoCancelar->click();
    });
    // Cancelling returns 0, even with a cost centre selected in the window.
    EXPECT_EQ(revisao.Revisa(kPrescricao, 1), 0);
}

// A part already taken is refused before its review opens.
TEST_F(PVPrescricaoTest, parteJaDispensadaNaoAbreARevisao)
{
    kit(false, {{70, 1}});
    const int s = itemPrescrito(1, "8/8 h");
    muda("UPDATE NOTAMED2 SET NUMEROREF = 9 WHERE SEQUENCIA = :S", {{"S", s}});
    abre();
    dialogs.expect(ui::Information, QStringLiteral("Já dispensado"));
    // Only asks whether the part is free: it shows the same text as the generation but makes no
    // request, as the count at the end confirms.
    EXPECT_FALSE(pv->ParteDaPrescricaoDisponivel(kPrescricao, 1));
    muda("UPDATE NOTAMED2 SET NUMEROREF = NULL");
    EXPECT_TRUE(pv->ParteDaPrescricaoDisponivel(kPrescricao, 1));
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 0);
}

// The second workstation builds the same part while the first is between its reading and
// its stamps: the first finds the items taken and leaves nothing.
TEST_F(PVPrescricaoTest, duasEstacoesNaMesmaParte)
{
    // The kit as its contents: the line check comes before the item's stamp.
    kit(true, {{70, 1}});
    itemPrescrito(1, QString::fromUtf8("Diário"));
    // Two more connections to the same databases, with transactions of their own, play the second
    // workstation.
    std::unique_ptr<db::Database> principal2 = secondConnection();
    auto estoque2 = std::make_unique<db::Database>(QStringLiteral("Almoxa2"));
    estoque2->setDatabaseName(stockDb().databaseName());

    farmacia::ResultadoPedido segunda;
    farmacia::PedidoPrescricao p = pedidoDaParte();
    bool primeiraVez = true;
    // Runs the whole second build from inside the first one's line check, when the first has read
    // the items but not yet stamped them. The nested request has no checaLinha, and the flag keeps
    // later lines from starting another build.
    p.checaLinha = [&](int, double) {
        if (primeiraVez) {
            primeiraVez = false;
            segunda = farmacia::GeraPedidoPrescricao(*principal2, *estoque2, pedidoDaParte());
        }
        return QString();
    };
    const farmacia::ResultadoPedido primeira = gera(p);
    EXPECT_EQ(primeira.numero, 0);
    EXPECT_EQ(primeira.mensagem, QStringLiteral("Já dispensado"));
    ASSERT_GT(segunda.numero, 0) << segunda.mensagem.toStdString();
    // Ends the view of the data held by the fixture's transactions, so the counts include what the
    // other connections committed.
    db().defaultTransaction().commitRetaining();
    stockDb().defaultTransaction().commitRetaining();
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 1);
    EXPECT_EQ(support::countRows(stockDb(), "PV2"), 1);
    // The item carries the second request's number; the first left neither a stamp nor a header.
    EXPECT_EQ(carimbados(segunda.numero), 1);
    EXPECT_EQ(support::countRows(db(), "NOTAMED2", "NUMEROREF IS NOT NULL"), 1);
}

}  // namespace
}  // namespace farmaciatest

namespace farmaciatest {
namespace {

// The parts listed under each filter: a finished part, one already requested, an as-needed
// one that never shows, an emergency one, and one outside the period.
TEST_F(PVPrescricaoTest, listaDasPartesPelosFiltros)
{
    const int emergencia = atendimento(2);
    principal("NOTAMED", {{"A_NOTAMED", 200}, {"CODIGOCPS", emergencia}, {"DATAHORA", QDateTime::currentDateTime()},
                          {"IMPRESSO", "S"}});
    principal("NOTAMED", {{"A_NOTAMED", 300}, {"CODIGOCPS", codigocps},
                          {"DATAHORA", QDateTime(QDate::currentDate().addDays(-10), QTime(9, 0))}, {"IMPRESSO", "S"}});
    itemPrescrito(1, "8/8 h");
    itemPrescrito(1, "8/8 h", {{"PARCELA", 2}, {"NUMEROREF", 77}});
    itemPrescrito(1, "8/8 h", {{"PARCELA", 3}, {"SENECESSARIO", "S"}});
    itemPrescrito(1, "8/8 h", {{"A_NOTAMED", 200}});
    itemPrescrito(1, "8/8 h", {{"A_NOTAMED", 300}});
    const QDate hoje = QDate::currentDate();
    // Each filter gives the first and last day, whether to leave out parts already requested, and
    // the attendance type. The expected parts are compared in order: prescription 200 before 100,
    // and the parts of one prescription upwards.
    const struct {
        const char* nome;
        farmacia::FiltroPartes filtro;
        std::vector<std::pair<int, int>> partes;
    } casos[] = {
        {"naoDispensadas", {hoje.addDays(-3), hoje, true, farmacia::TipoPartes::Todos}, {{200, 1}, {100, 1}}},
        {"todas", {hoje.addDays(-3), hoje, false, farmacia::TipoPartes::Todos}, {{200, 1}, {100, 1}, {100, 2}}},
        {"internamento", {hoje.addDays(-3), hoje, false, farmacia::TipoPartes::Internamento}, {{100, 1}, {100, 2}}},
        {"emergencia", {hoje.addDays(-3), hoje, true, farmacia::TipoPartes::Emergencia}, {{200, 1}}},
        {"dezDiasAtras", {hoje.addDays(-10), hoje.addDays(-10), true, farmacia::TipoPartes::Todos}, {{300, 1}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The function returns the SQL text with its parameters by name, so they are bound here
        // one by one before the statement runs.
        const farmacia::ConsultaPartes q = farmacia::SqlPartesPrescricao(c.filtro);
        db::Statement s(db());
        s.setSql(q.sql);
        for (auto it = q.parametros.begin(); it != q.parametros.end(); ++it)
            s.param(it.key()).setValue(it.value());
        s.execute();
        // Column 0 is the prescription and column 1 the part.
        std::vector<std::pair<int, int>> partes;
        while (s.next())
            partes.emplace_back(s.value(0).toInt(), s.value(1).toInt());
        EXPECT_EQ(partes, c.partes);
    }
    // Wards: the attendance moved from ward 1 to ward 2 yesterday.
    principal("INTER4", {{"CODIGOINT", codigocps}, {"LEITO", 11}, {"A_ALA", 1}, {"DATA", dia(hoje.addDays(-3))}});
    principal("INTER4", {{"CODIGOINT", codigocps}, {"LEITO", 21}, {"A_ALA", 2}, {"DATA", dia(hoje.addDays(-1))}});
    // Only the current ward counts: filtering by ward 1 finds nothing after the move, and ward 2
    // finds the part. Both wards together still give it once, and an empty list does not filter.
    const struct {
        std::vector<int> alas;
        int partes;
    } alas[] = {{{1}, 0}, {{2}, 1}, {{1, 2}, 1}, {{}, 1}};
    for (const auto& a : alas) {
        SCOPED_TRACE(a.alas.size());
        farmacia::FiltroPartes f{hoje.addDays(-3), hoje, true, farmacia::TipoPartes::Internamento, a.alas};
        const farmacia::ConsultaPartes q = farmacia::SqlPartesPrescricao(f);
        db::Statement s(db());
        s.setSql(q.sql);
        for (auto it = q.parametros.begin(); it != q.parametros.end(); ++it)
            s.param(it.key()).setValue(it.value());
        s.execute();
        int partes = 0;
        while (s.next())
            ++partes;
        EXPECT_EQ(partes, a.partes);
    }
    EXPECT_EQ(farmacia::TipoDoPlano(2), QString::fromUtf8("Emergência"));
    EXPECT_EQ(farmacia::TipoDoPlano(7), QStringLiteral("AIH"));
}

}  // namespace
}  // namespace farmaciatest

namespace farmaciatest {
namespace {

// The page lists the part, a double click with the reviewed cost centre makes its request,
// and the part leaves the "Não Dispensadas" list.
TEST_F(PVPrescricaoTest, paginaDaPrescricaoGeraOPedidoPeloDuploClique)
{
    kit(false, {{70, 1}});
    itemPrescrito(1, "12/12 h");
    abre();
    auto* pagina = pv->findChild<TPaginaPrescricao*>();
    ASSERT_NE(pagina, nullptr);
    pv->PageControl1->setCurrentWidget(pv->TabPrescricao);   // showing the page reads the list
    ASSERT_TRUE(pagina->Lista->active());
    ASSERT_EQ(pagina->Lista->recordCount(), 1);
    EXPECT_EQ(pagina->Lista->field("TIPO").asString(), QStringLiteral("Internamento"));

    int revisadas = 0;
    // Replaces the review window: the first call answers 0, as a cancelled review would, the
    // second a cost centre.
    TPaginaPrescricao::RevisaParte = [&](int prescricao, int parcela) {
        ++revisadas;
        EXPECT_EQ(prescricao, kPrescricao);
        EXPECT_EQ(parcela, 1);
        return revisadas == 1 ? 0 : kCCusto;
    };
    pagina->GeraPedido();   // cancelled in the review
    EXPECT_EQ(support::countRows(stockDb(), "PV1"), 0);
    pagina->GeraPedido();
    // The hook is static and its function refers to this test's local counter, so it must be
    // cleared before the test ends.
    TPaginaPrescricao::RevisaParte = nullptr;
    EXPECT_EQ(support::countRows(stockDb(), "PV1", "CCUSTO = :C AND PRESCRICAO = :P", {{"C", kCCusto}, {"P", kPrescricao}}),
              1);
    // The list is read again after the request, and the part now has a stamp.
    EXPECT_EQ(pagina->Lista->recordCount(), 0);
}

}  // namespace
}  // namespace farmaciatest

namespace farmaciatest {
namespace {

// The attendance lies in ward 2, so the part must disappear when "ALA B" is unticked and return
// when the selection is inverted.
TEST_F(PVPrescricaoTest, paginaFiltraPelasAlasMarcadas)
{
    principal("ALAS", {{"A_ALA", 1}, {"A_NOME", "ALA A"}, {"ATIVO", "S"}});
    principal("ALAS", {{"A_ALA", 2}, {"A_NOME", "ALA B"}, {"ATIVO", "S"}});
    principal("INTER4", {{"CODIGOINT", codigocps}, {"LEITO", 21}, {"A_ALA", 2}, {"DATA", dia(QDate::currentDate())}});
    kit(false, {{70, 1}});
    itemPrescrito(1, "12/12 h");
    abre();
    auto* pagina = pv->findChild<TPaginaPrescricao*>();
    ASSERT_NE(pagina, nullptr);
    ASSERT_EQ(pagina->ListaAlas->count(), 2);
    // This choice of type brings up the ward group, which is hidden for the first entry.
    ui::testing::escolheNaLista(*pagina->ComboTipo, 1);
    EXPECT_FALSE(pagina->GrupoAlas->isHidden());
    // The wards can be ticked one by one only while the "all" box is off.
    pagina->CheckTodas->setChecked(false);
    EXPECT_TRUE(pagina->ListaAlas->isEnabled());
    pagina->ListaAlas->item(1)->setCheckState(Qt::Unchecked);   // "ALA B"
    pagina->ProcessarClick();
    EXPECT_EQ(pagina->Lista->recordCount(), 0);
    pagina->InverteAlas();   // now only "ALA B"
    pagina->ProcessarClick();
    EXPECT_EQ(pagina->Lista->recordCount(), 1);
    // Going back to the first type hides the group and ticks "all" again, so a hidden ward
    // selection does not go on filtering.
    ui::testing::escolheNaLista(*pagina->ComboTipo, 0);
    EXPECT_TRUE(pagina->GrupoAlas->isHidden());
    EXPECT_TRUE(pagina->CheckTodas->isChecked());
}

}  // namespace
}  // namespace farmaciatest

namespace farmaciatest {
namespace {

// Without a stand-in the double click reviews the part in "Dados da Prescrição Médica".
TEST_F(PVPrescricaoTest, duploCliqueRevisaNaVisaoDeDispensacao)
{
    kit(false, {{70, 1}});
    itemPrescrito(1, "12/12 h");
    abre();
    auto* pagina = pv->findChild<TPaginaPrescricao*>();
    ASSERT_NE(pagina, nullptr);
    // Reads the list directly, without switching to the page's tab first.
    pagina->ProcessarClick();
    ASSERT_EQ(pagina->Lista->recordCount(), 1);
    modal.answer<TMostraPrescricao>([](TMostraPrescricao& f) {
        EXPECT_EQ(f.NotaMed2->recordCount(), 1);
        // The attendance has no bed here, so the test picks the cost centre itself.
        ui::testing::escolheNaLista(*f.ComboCCusto, f.ComboCCusto->findData(kCCusto));
        f.BotaoContinuar->click();
    });
    pagina->GeraPedido();
    EXPECT_EQ(support::countRows(stockDb(), "PV1", "CCUSTO = :C AND PRESCRICAO = :P", {{"C", kCCusto}, {"P", kPrescricao}}),
              1);
    EXPECT_EQ(support::countRows(db(), "NOTAMED2", "NUMEROREF IS NOT NULL"), 1);
}

// Opens the preview of the selected line's prescription and collects its text; the part stays in
// the list, since printing does not request it.
TEST_F(PVPrescricaoTest, paginaPreVisualizaAPrescricaoDaLinha)
{
    kit(false, {{70, 1}});
    itemPrescrito(1, "12/12 h");
    abre();
    auto* pagina = pv->findChild<TPaginaPrescricao*>();
    ASSERT_NE(pagina, nullptr);
    pagina->ProcessarClick();
    ASSERT_EQ(pagina->Lista->recordCount(), 1);
    QString texto;
    // Gathers the text of all pages while the preview is open, then closes it through the returned
    // dialog result.
    modal.answer<report::PreviewWindow>([&texto](report::PreviewWindow& p) {
        for (const report::Page& folha : p.document().pages)
            texto += folha.texts().join('\n');
        return int(QDialog::Rejected);
    });
    pagina->ImprimirClick();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Prescrição Médica"))) << texto.toStdString();
    EXPECT_EQ(pagina->Lista->recordCount(), 1);
}

}  // namespace
}  // namespace farmaciatest
