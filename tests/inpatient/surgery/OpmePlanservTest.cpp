// The state health plan's OPME request and its material authorization print.
#include <QPushButton>
#include <QTemporaryDir>

#include "CirurgiaFixture.h"
#include "fixtures/PdfText.h"
#include "inpatient/surgery/xAutorizacaoMat.h"
#include "inpatient/surgery/x_opmeplans.h"

namespace cirurgiatest {
namespace {

// Checks the OPMEP request form and its printed authorization against rows written straight to the
// database. The print cases store a request, prepare TAutorizacaoMat with its INDICE, export a PDF
// into a temporary folder and search the text read back for amounts with a decimal comma. The form
// cases reach TOPMEPLANSERV through Abre and work on its dataset and buttons. That form belongs to
// its class and not to the test, so TearDown destroys it before the base fixture goes down.
class OpmePlanserv : public Cirurgia {
protected:
    void TearDown() override
    {
        TOPMEPLANSERV::Destroi();
        Cirurgia::TearDown();
    }

    int pedido(const QVariantMap& colunas)
    {
        return support::insertRow(db(), "OPMEP", junta({{"NOMEPAC", "ANA LIMA"}}, colunas), "INDICE").toInt();
    }

    QString impresso(int indice)
    {
        TAutorizacaoMat rel;
        rel.Prepara(indice);
        // The key in the file name keeps the prints of two requests apart in the same folder.
        const QString caminho = pasta.filePath(QStringLiteral("autorizacao%1.pdf").arg(indice));
        rel.Relatorio.exportPdf(caminho);
        return support::pdfText(caminho);
    }

    QTemporaryDir pasta;
};

TEST_F(OpmePlanserv, theAuthorizationMultipliesTheLinesAndAddsTheMargin)
{
    // 2 x 150,00 gives 300,00 for the line. With one line filled the sum of the lines is the same
    // amount, hence the two occurrences, and the 10 % margin raises it to 330,00.
    const int n = pedido({{"QTD", 2}, {"UNITARIO", 150.0}, {"MARGEMCOMERCIAL", 10.0}, {"DESCRICAO", "PLACA"}});
    const QString texto = impresso(n);
    EXPECT_TRUE(texto.contains("AUTORIZAÇÃO PARA USO DE MATERIAL")) << texto.toStdString();
    EXPECT_EQ(texto.count("300,00"), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains("330,00"));
    EXPECT_TRUE(texto.contains("AutorizacaoMat"));
}

TEST_F(OpmePlanserv, eachPrintShowsOnlyTheTotalsOfItsOwnFilledLines)
{
    // The columns without a suffix are the first line and QTD2 the third, so a gap lies between
    // them: 1 x 111 = 111, 3 x 111 = 333, together 444. The second request fills only the second
    // line, 2 x 222 = 444.
    const int primeiro = pedido({{"QTD", 1}, {"UNITARIO", 111.0}, {"QTD2", 3}, {"UNITARIO2", 111.0}});
    const int segundo = pedido({{"QTD1", 2}, {"UNITARIO1", 222.0}});
    // One report object serves both prints, so totals left over from the first would show up as
    // 111,00 or 333,00 in the second. The helper impresso builds a new report each time and could
    // not reveal that.
    TAutorizacaoMat rel;
    for (const auto& [indice, esperado, ausente] :
         {std::tuple{primeiro, QStringList{"111,00", "333,00", "444,00"}, QStringList{}},
          std::tuple{segundo, QStringList{"444,00"}, QStringList{"111,00", "333,00"}}}) {
        rel.Prepara(indice);
        const QString caminho = pasta.filePath(QStringLiteral("p%1.pdf").arg(indice));
        rel.Relatorio.exportPdf(caminho);
        const QString texto = support::pdfText(caminho);
        for (const QString& t : esperado)
            EXPECT_TRUE(texto.contains(t)) << indice << " " << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : ausente)
            EXPECT_FALSE(texto.contains(t)) << indice << " " << t.toStdString();
    }
    rel.Prepara(segundo);
    // The index in linhas equals the column suffix: QTD1 lands in linhas[1], and the unfilled
    // lines on both sides stay zero.
    const TotaisOpme t = CalculaTotaisOpme(*rel.opmep);
    EXPECT_TRUE(t.linhas[0].isZero());
    EXPECT_EQ(t.linhas[1], util::Currency::fromInteger(444));
    EXPECT_TRUE(t.linhas[2].isZero());
}

TEST_F(OpmePlanserv, theTenthLinePrintsItsAnvisaCode)
{
    // Suffixes count from zero, so 9 is the tenth line. Its code column is named ANVIS9, unlike
    // ANVISA8 of the line before.
    const int n = pedido({{"QTD9", 1}, {"DESCRICAO9", "DECIMO ITEM"}, {"ANVIS9", "80123450099"}, {"ANVISA8", "NONO"}});
    const QString texto = impresso(n);
    EXPECT_TRUE(texto.contains("80123450099")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DECIMO ITEM"));
}

TEST_F(OpmePlanserv, aNewRequestTakesThePatientAndTheUsersProfessional)
{
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", 7}, {"NOME", "ORTOPEDIA"}});
    db::exec(db(), QStringLiteral("UPDATE MEDICOS SET A_CREMEB = '4321', ESPECIAL = 7 WHERE A_MEDICOS = :M"), {{"M", Medico}});
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = :U"), {{"M", Medico}, {"U", kUsuario}});
    const int ana = paciente("ANA LIMA", {{"MATRICULA", "998877"}});
    // An older request gives the list a second row, without which the first() check at the end
    // would hold in any order.
    pedido({{"NOMEPAC", "ANTIGO"}});
    entraMestre();
    TOPMEPLANSERV& f = TOPMEPLANSERV::Abre(nullptr, ana);
    f.include();
    EXPECT_EQ(f.Estado->text(), "Incluindo...");
    // Only the procedure is typed in; the patient, plan, professional and user checked below are
    // filled in by the form.
    f.OPME->field("PROCEDIMENTO").setValue("ARTROPLASTIA");
    f.confirm();

    EXPECT_EQ(f.OPME->state(), db::State::Browse);
    EXPECT_EQ(f.OPME->field("PROCEDIMENTO").asString(), "ARTROPLASTIA");
    EXPECT_EQ(f.OPME->field("CODIGOPAC").asInteger(), ana);
    EXPECT_EQ(f.OPME->field("NOMEPAC").asString(), "ANA LIMA");
    EXPECT_EQ(f.OPME->field("MATRICULA").asString(), "998877");
    EXPECT_FALSE(f.OPME->field("CONVENIO").asString().isEmpty());
    EXPECT_EQ(f.OPME->field("MEDICO").asString(), "ADMINISTRADOR");
    EXPECT_EQ(f.OPME->field("USER1").asInteger(), kMestre);
    // The newest request is first in the list.
    f.OPME->first();
    EXPECT_EQ(f.OPME->field("PROCEDIMENTO").asString(), "ARTROPLASTIA");
}

TEST_F(OpmePlanserv, withoutTheIncludeRightNeitherIncludeNorPrint)
{
    pedido({});
    direitos("N");
    db::exec(db(), QStringLiteral("UPDATE ACESSOSM SET INCLUIR = 'N'"));
    // An open dataset keeps the rows it has read, so it is reopened to see the changed rights.
    Dados->Acesso->close();
    Dados->Acesso->open();
    TOPMEPLANSERV& f = TOPMEPLANSERV::Abre(nullptr);
    EXPECT_FALSE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Imprimir->isEnabled());
    // Called directly, past the disabled button: include itself must refuse and leave the dataset
    // browsing.
    f.include();
    EXPECT_EQ(f.OPME->state(), db::State::Browse);
    entraMestre();
    // The form stays open while the user changes, so the rights are read again first and then
    // applied to the buttons.
    f.LeDireitos();
    f.updateButtons();
    EXPECT_TRUE(f.Incluir->isEnabled());
    EXPECT_TRUE(f.Imprimir->isEnabled());
}

}  // namespace
}  // namespace cirurgiatest
