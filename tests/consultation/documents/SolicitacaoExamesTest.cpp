// The exam request sheet and the request of the ordered exams: the requester's council,
// the blood-count fields, the delivery text's size, the exam type texts, and the orders of
// every type grouped with the attendance's bar code.
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "printing/ImpressosFixture.h"
#include "consultation/documents/xExames.h"
#include "printing/requests/xFicha_SOLEXAME.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/DocumentPainter.h"
#include "platform/report/Label.h"
#include "platform/util/IniFile.h"

namespace solicitacaoexamestest {
namespace {

using impressostest::ImpressosTest;

// Seeds the service table that both database tests order from: two services of type E and one of
// type R. Just HEMOGRAMA has GRUPOSUS and TIPOPROC filled, so the other two exercise the blank
// case, for instance the "00" that leads GLICOSE's code further down.
class SolicitacaoExames : public ImpressosTest {
protected:
    void SetUp() override
    {
        ImpressosTest::SetUp();
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "28040481"}, {"A_NOME", "HEMOGRAMA"}, {"A_TIPO", "E"},
                                              {"GRUPOSUS", "02"}, {"TIPOPROC", "I"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_CODAMB", "32010010"}, {"A_NOME", "RX TORAX"}, {"A_TIPO", "R"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 3}, {"A_CODAMB", "28010010"}, {"A_NOME", "GLICOSE"}, {"A_TIPO", "E"}});
        // Commits the rows yet keeps the transaction open, so reads made in another transaction
        // can see them too.
        db().defaultTransaction().commitRetaining();
    }
};

TEST(TabelasSolicitacao, conselhoTipoETamanho)
{
    EXPECT_EQ(ConselhoSolicitanteExame("01"), "01-CRM/BA");
    EXPECT_EQ(ConselhoSolicitanteExame("36"), "36-CRN/BA");
    // A council code outside the table gives an empty text, not the bare code.
    EXPECT_EQ(ConselhoSolicitanteExame("06"), "");
    EXPECT_EQ(TipoExameSolicitacao("E", "E"), QString::fromUtf8("Laboratório-Externo"));
    // The second code gives the ending. When it is empty a blank takes its place, so the trailing
    // space in this expected text is deliberate. An unknown first code, as in the next check, is
    // kept as it came.
    EXPECT_EQ(TipoExameSolicitacao("Q", ""), QString::fromUtf8("Tomo/Resonância "));
    EXPECT_EQ(TipoExameSolicitacao("Z", "I"), "Z-Interno");
    EXPECT_EQ(CamposResultadoExame("28040481").size(), 9);
    EXPECT_EQ(CamposResultadoExame("28130010"), (QStringList{"V", "D", "pH", "Sed"}));
    EXPECT_TRUE(CamposResultadoExame("28010010").isEmpty());
    // The longer the delivery text, the smaller the font: 99 characters give 8, 150 give 7 and 231
    // give 6. The exact limits between these lengths are not pinned here.
    EXPECT_EQ(TamanhoTextoEntrega(QString(99, 'x')), 8);
    EXPECT_EQ(TamanhoTextoEntrega(QString(150, 'x')), 7);
    EXPECT_EQ(TamanhoTextoEntrega(QString(231, 'x')), 6);
    EXPECT_EQ(TituloGrupoExames("E"), QString::fromUtf8("Exame Laboratório"));
    EXPECT_EQ(TituloGrupoExames("X"), "");
    EXPECT_EQ(CodigoBarrasExames(4521), "000000004521");
}

TEST_F(SolicitacaoExames, fichaComSolicitanteForaDaTabelaEHemograma)
{
    // Type '06' has no council text, so the requester's caption must be built without one: the
    // CNPJ, then the registration, which gives "123/777/".
    db::exec(db(), "UPDATE CPS1 SET SOLTIPO = '06', SOLCREMEB = '777', SOLCNPJ = '123' WHERE CODIGOCPS = :C", {{"C", codigocps}});
    support::insertRow(db(), "CPS2", {{"INDICE", 1}, {"CODIGOCPS2", codigocps}, {"CODIGOSERV", 1}, {"CODIGOAMB", "28040481"},
                                      {"QUANTIDADE", 1}, {"VALOR", 12.5}, {"A_MEDICOS", kMedico}});
    support::insertRow(db(), "CPS2", {{"INDICE", 2}, {"CODIGOCPS2", codigocps}, {"CODIGOSERV", 2}, {"CODIGOAMB", "32010010"},
                                      {"QUANTIDADE", 1}});
    db().defaultTransaction().commitRetaining();
    TFicha_SOLEXAME f(*Dados);
    // Without the setting the items print without fields.
    f.Selecao(codigocps);
    ASSERT_TRUE(f.Prepara());
    ASSERT_EQ(f.itens.size(), 2);
    EXPECT_TRUE(f.itens[0].resultados.isEmpty());
    // The blood-count fields depend on this setting. The same order that had an empty resultados
    // list above gets its nine fields after it.
    parametro("imprimiVarnaSolExa", "S");
    IniConfig->writeString("impressos", "EntregaExameHorario", QString(150, 'h'));
    // The second argument narrows the sheet to one exam type, so the X-ray order drops out and the
    // size goes from 2 to 1.
    f.Selecao(codigocps, "E");
    ASSERT_TRUE(f.Prepara());
    ASSERT_EQ(f.itens.size(), 1);
    EXPECT_EQ(f.itens[0].resultados, (QStringList{"Hm", "Hp", "Ht", "LEUCO", "Bt", "Seg", "Eos", "Li", "Mo"}));
    EXPECT_EQ(f.itens[0].tipoExame, QString::fromUtf8("Laboratório-Interno"));
    EXPECT_EQ(f.itens[0].valor, "12,50");
    EXPECT_TRUE(f.Valores["SOLICITANTE"]->caption.startsWith("123/777/"));
    EXPECT_FALSE(f.Valores["SOLICITANTE"]->caption.contains("CRM"));
    // The 150 character text written above falls in the middle step of TamanhoTextoEntrega, hence
    // 7.
    EXPECT_EQ(f.EntregaHorario->font.pointSizeF(), 7);
    const QString t = f.document().texts().join('\n');
    for (const char* s : {"Hm", "LEUCO", "Mo", "HEMOGRAMA, DR CARLOS", "Solicitação de Exames"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(t.contains("RX TORAX"));
    // IniConfig is a global object, so the long text is emptied here rather than left for a later
    // test.
    IniConfig->writeString("impressos", "EntregaExameHorario", QString());
}

TEST_F(SolicitacaoExames, pedidosDeTodosOsTiposAgrupadosComCodigoDeBarras)
{
    // Sequence, service and prescription are mixed on purpose: the R order comes first and
    // prescription 10 holds one order of each type. The list must therefore come out grouped by
    // type, E, E, R, and not in SEQUENCIA order.
    for (const auto& [seq, serv, prescricao] : {std::tuple{1, 2, 10}, std::tuple{2, 1, 11}, std::tuple{3, 3, 10}})
        support::insertRow(db(), "CPS6", {{"SEQUENCIA", seq}, {"CODIGOCPS6", codigocps}, {"CODIGOSERV", serv},
                                          {"PRESCRICAO", prescricao}, {"JUSTIFICATIVA", seq == 1 ? "SUSPEITA DE PNEUMONIA" : ""}});
    db().defaultTransaction().commitRetaining();
    TExames e(*Dados);
    e.NUMCPS = codigocps;
    // A NotaMed of 0 takes the orders of every prescription and the Tipo "T" those of every type.
    // Together they give all three orders.
    e.NotaMed = 0;
    e.Tipo = "T";
    e.MedRespon = QString::number(kMedico);
    ASSERT_TRUE(e.Prepara());
    ASSERT_EQ(e.pedidos.size(), 3);
    EXPECT_EQ(e.pedidos[0].tipo, "E");
    // The code is GRUPOSUS followed by A_CODAMB, "02" and "28040481". A service without the group
    // gets "00" in front, as the next line shows.
    EXPECT_EQ(e.pedidos[0].codigo, "0228040481");
    EXPECT_EQ(e.pedidos[1].codigo, "0028010010");
    EXPECT_EQ(e.pedidos[2].tipo, "R");
    const QString t = e.document().texts().join('\n');
    for (const char* s : {"Exame Laboratório", "Raio-X", "SUSPEITA DE PNEUMONIA", "DR CARLOS", "CRM: 12345 / BA", "xExames"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // One prescription's orders of one type.
    e.NotaMed = 10;
    // Of the two orders in prescription 10, services 2 and 3, only service 3 is of type E.
    e.Tipo = "E";
    ASSERT_TRUE(e.Prepara());
    ASSERT_EQ(e.pedidos.size(), 1);
    EXPECT_EQ(e.pedidos[0].nome, "GLICOSE");
    // Reading the bar code back needs an external program. The skip comes last so that the checks
    // above still run on a machine without it.
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "zbarimg";
    QTemporaryDir pasta;
    const report::Page& pagina = e.document().pages.front();
    // The image is sized with the same factor of 12 that paintPage receives. If the two differed,
    // the page would be cut off or fill just a part of the image.
    QImage img(QSize(int(pagina.size.width() * 12), int(pagina.size.height() * 12)), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter p(&img);
        report::paintPage(p, pagina, 12, 12);
    }
    const QString png = pasta.filePath("p.png");
    img.save(png);
    QProcess z;
    z.start("zbarimg", {"-q", "--raw", png});
    ASSERT_TRUE(z.waitForFinished(30000));
    // The program ends each code with a line break, so the output is searched for the number
    // rather than compared with it.
    EXPECT_TRUE(QString::fromUtf8(z.readAllStandardOutput()).contains(CodigoBarrasExames(codigocps)));
}

}  // namespace
}  // namespace solicitacaoexamestest
