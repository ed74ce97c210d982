// The public-system requests: the exams of the caller's select with their codes, the
// installation's logos, one page per procedure type with its paragraph, the address and
// phone rules, the caller's text on every page.
#include <QDir>
#include <QImage>

#include "FichasFixture.h"
#include "printing/requests/xRel_SUS.h"
#include "consultation/fichas/xRel_SolicicExameProced_SUS.h"
#include "core/xRotinasGrade.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace solicitacaosustest {
namespace {

using fichastest::FichasTest;

// Supplies services and requests for the shared test attendance. The tests combine them to check
// selection, order, grouping by type and the caller's overrides.
class SolicitacaoSUS : public FichasTest {
protected:
    void servico(int codigo, const char* tipo, const char* codamb)
    {
        // The name is built as "S1" or "S2", unlike the texts of the requests, so the two cannot
        // be confused in a print. GRUPOSUS goes before A_CODAMB in the printed code: "02" and
        // "02020101" give "0202020101".
        support::insertRow(db(), "SERVICOS",
                           {{"CODIGOSERV", codigo}, {"A_CODAMB", codamb}, {"A_NOME", "S" + QString::number(codigo)},
                            {"A_TIPO", tipo}, {"GRUPOSUS", "02"}});
    }
    void pedido(int sequencia, int servico, const QString& procedimento)
    {
        support::insertRow(db(), "CPS6", {{"SEQUENCIA", sequencia}, {"CODIGOCPS6", kAtendimento}, {"CODIGOSERV", servico},
                                          {"PROCEDIMENTO", procedimento}});
    }
    // Three requests of type E and one of type R, inserted with their sequence numbers out of
    // order so that insertion order cannot pass for the expected one.
    void quatroPedidos()
    {
        servico(1, "E", "02020101");
        servico(2, "R", "02040101");
        pedido(30, 1, "HEMOGRAMA");
        pedido(10, 1, "GLICEMIA");
        pedido(20, 2, "RX TORAX");
        pedido(40, 1, "UREIA");
        // Makes the rows permanent before a report reads them, and keeps the transaction open for
        // the rest of the test.
        db().defaultTransaction().commitRetaining();
    }
};

TEST_F(SolicitacaoSUS, relSUSListaOSelectDoChamadorEVoltaAoSeu)
{
    atendimento({});
    quatroPedidos();
    // Taken by reference from a function, unlike the local reports of the other tests, so both
    // prints below use the same object.
    TRel_SUS& rel = Rel_SUS();
    QStringList select = TRel_SUS::SelectPadraoCPS6();
    // The select is a list of lines, and index 3 is taken to be its WHERE line. A change in the
    // order of the default lines would break this replacement. The extra :TIPO gets its value from
    // the map given to Solicita.
    select[3] = QStringLiteral("WHERE CODIGOCPS6 = :CODIGOCPS AND SERVICOS.A_TIPO = :TIPO");
    rel.Solicita(kAtendimento, select, {{"TIPO", "E"}});
    ASSERT_TRUE(rel.Prepara());
    ASSERT_EQ(rel.exames.size(), 3);
    // GLICEMIA was inserted after HEMOGRAMA but has sequence 10 against 30, and it comes first.
    EXPECT_EQ(rel.exames[0].procedimento, "GLICEMIA");
    EXPECT_EQ(rel.exames[0].codigo, "0202020101");
    const QString t = texto(rel.document());
    EXPECT_TRUE(t.contains("ANA CIVIL SOUZA"));
    EXPECT_TRUE(t.contains("UREIA"));
    EXPECT_FALSE(t.contains("RX TORAX"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("MOTIVO DA SOLICITAÇÃO")));
    // The next print without a select of its own lists every request.
    ASSERT_TRUE(rel.Prepara());
    // The caller's select served one print only: RX TORAX, left out before by the type filter, is
    // now the fourth.
    EXPECT_EQ(rel.exames.size(), 4);
}

// An attendance without requests is no failure: Prepara still returns true and the sheet prints
// with its fixed titles.
TEST_F(SolicitacaoSUS, relSUSSemPedidosImprimeOsTitulos)
{
    atendimento({});
    TRel_SUS rel;
    rel.codigocps = kAtendimento;
    ASSERT_TRUE(rel.Prepara());
    EXPECT_TRUE(rel.exames.isEmpty());
    EXPECT_TRUE(texto(rel.document()).contains("ASSINATURA DO PACIENTE"));
}

TEST_F(SolicitacaoSUS, logotiposSomenteNaInstalacaoQuePede)
{
    atendimento({});
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The figures must exist before the first print with the logos on. They are written as BMP
    // whatever the file name ends with.
    for (const QString& f : FigurasLogosRelSUS())
        ASSERT_TRUE(img.save(QDir(saida.path()).filePath(f), "BMP"));
    DefinePastaFiguras(saida.path());
    TRel_SUS rel;
    rel.codigocps = kAtendimento;
    // One report object goes through off, on and off again. The last step shows that the images
    // loaded for "S" are dropped, not just hidden.
    for (const char* valor : {"N", "S", "N"}) {
        trocaParametro("RelSUSLogotipos", valor);
        ASSERT_TRUE(rel.Prepara());
        for (report::Picture* p : rel.Logos) {
            EXPECT_EQ(p->enabled, QString(valor) == "S") << valor;
            EXPECT_EQ(!p->image.isNull(), QString(valor) == "S") << valor;
        }
    }
    // The folder is set through a free function, not on the report, so it is cleared here to keep
    // it from reaching later tests.
    DefinePastaFiguras({});
}

// The four requests give two pages, one for type E and one for type R. Within a page the
// procedures are joined by a comma and a blank.
TEST_F(SolicitacaoSUS, umaPaginaPorTipoComSeusProcedimentos)
{
    atendimento({});
    quatroPedidos();
    TRel_SolicicExameProced_SUS rel;
    rel.codigocps = kAtendimento;
    ASSERT_TRUE(rel.Prepara());
    const report::Document& doc = rel.document();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(doc.pages[0].text().contains("GLICEMIA, HEMOGRAMA, UREIA"));
    EXPECT_FALSE(doc.pages[0].text().contains("RX TORAX"));
    EXPECT_TRUE(doc.pages[1].text().contains("RX TORAX"));
    // A lone procedure takes no separator after it.
    EXPECT_FALSE(doc.pages[1].text().contains("RX TORAX,"));
    EXPECT_TRUE(doc.pages[1].text().contains("Assinatura do Paciente"));
    EXPECT_TRUE(doc.pages[0].text().contains(QString::fromUtf8("Avaliação")));
}

TEST_F(SolicitacaoSUS, textoDoChamadorEmTodasAsPaginasELimpoDepois)
{
    atendimento({});
    quatroPedidos();
    ui::testing::ScriptedModal modal;
    // Filled by the lambda through a reference, so it has to outlive the call that opens the
    // preview.
    QList<QStringList> paginas;
    // Runs in place of a user when the preview opens. The page texts are copied out here, while
    // the window is at hand, and Rejected closes it without an accepted result.
    modal.answer<report::PreviewWindow>([&paginas](report::PreviewWindow& p) {
        for (const report::Page& pagina : p.document().pages)
            paginas.append(pagina.texts());
        return int(QDialog::Rejected);
    });
    TRel_SolicicExameProced_SUS rel;
    rel.VisualizaComTexto(kAtendimento, QStringLiteral("QUIMIOTERAPIA APAC"));
    ASSERT_EQ(paginas.size(), 2);
    for (const QStringList& p : paginas) {
        EXPECT_TRUE(p.join('\n').contains("QUIMIOTERAPIA APAC"));
        EXPECT_FALSE(p.join('\n').contains("GLICEMIA"));
    }
    // The caller's text is cleared once the preview ends, so the following print goes back to the
    // procedures of the attendance.
    EXPECT_TRUE(rel.w_Procedimento.isEmpty());
    ASSERT_TRUE(rel.Prepara());
    EXPECT_TRUE(rel.document().pages[0].text().contains("GLICEMIA, HEMOGRAMA, UREIA"));
}

TEST_F(SolicitacaoSUS, enderecoETelefone)
{
    atendimento({});
    db::exec(db(), "UPDATE PACIENTE SET CEP = '40000000', TELEFONE = '7133334444', CELULAR = '71988887777' "
                   "WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    // Committed before Prepara so that the report reads the new address and phones.
    db().defaultTransaction().commitRetaining();
    TRel_SolicicExameProced_SUS rel;
    rel.codigocps = kAtendimento;
    ASSERT_TRUE(rel.Prepara());
    EXPECT_EQ(rel.campos.valor("ENDERECO"), "RUA A, 10, CENTRO, SALVADOR/BA - 40000000");
    // With both numbers filled in, the mobile one is printed.
    EXPECT_EQ(rel.campos.valor("TELEFONE"), "(71) 98888-7777");
    db::exec(db(), "UPDATE PACIENTE SET COMPLEMENTO = 'APTO 2' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    db().defaultTransaction().commitRetaining();
    ASSERT_TRUE(rel.Prepara());
    // The complement goes between the district and the city, and when it is blank, as in the first
    // print, no stray comma is left for it.
    EXPECT_EQ(rel.campos.valor("ENDERECO"), "RUA A, 10, CENTRO, APTO 2, SALVADOR/BA - 40000000");
    const struct {
        const char *telefone, *celular, *esperado;
    } casos[] = {{"7133334444", "", "(71) 33334-444"}, {"", "", ""}, {"", "71988887777", "(71) 98888-7777"},
                 {"719", "", "(71) 9-"}};
    // The first two digits go in brackets, the next five before the hyphen and the rest after it,
    // whatever the length: "719" gives "(71) 9-". A blank mobile falls back to the other phone,
    // and two blanks give an empty text with no brackets.
    for (const auto& c : casos)
        EXPECT_EQ(TelefoneSolicitacaoSUS(c.telefone, c.celular), c.esperado) << c.telefone << c.celular;
}

}  // namespace
}  // namespace solicitacaosustest
