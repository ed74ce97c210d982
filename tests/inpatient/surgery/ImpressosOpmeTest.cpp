// The two OPME request prints: the prescription desk's surgery and materials request, and
// the OPME text of an authorization request with its physician and signature.
#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CirurgiaFixture.h"
#include "ImagensDoTeste.h"
#include "core/xSGBD.h"
#include "data/xGanchosPrincipal.h"
#include "registry/Pacientes.h"
#include "platform/db/Transaction.h"
#include "fixtures/PdfText.h"
#include "fixtures/TemplateDatabase.h"
#include "inpatient/prescription/xOPME.h"
#include "inpatient/surgery/xConsultaAnestesista.h"
#include "inpatient/surgery/xConsultaPreAnestesica.h"
#include "inpatient/surgery/xFicha_SolOpme.h"
#include "inpatient/surgery/xLigaCirurgia.h"
#include "inpatient/surgery/xRelatorioOPME.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace cirurgiatest {
namespace {

// Prints the two OPME requests and checks their text, crossed boxes, physician and signature.
// Patients and requests go into the main database, while signatures go into a separate images
// database that replaces the installation's for the length of a test. A report is first prepared
// for a stored request, and its labels are then read after an export or after the filling step is
// called directly. One test instead checks the installer of the module's hooks.
class ImpressosOpme : public Cirurgia {
protected:
    // An images database of the test's own, as the installation's.
    void SetUp() override
    {
        // The base setup comes first because installing the images database needs the test folder
        // and the connection object, whose current pointers are saved before being replaced.
        Cirurgia::SetUp();
        imagens.instala(dir().filePath("imagens.fdb"), QStringLiteral("Imagens"));
    }
    // The connection gets its former pointers back before the base teardown. The images database
    // belongs to the fixture and dies with it, so the connection must not go on pointing at it.
    void TearDown() override
    {
        imagens.restaura();
        Cirurgia::TearDown();
    }

    // Numbers the files, opme1.pdf then opme2.pdf, so that one export does not overwrite another.
    QString pdf(report::Report& r)
    {
        const QString caminho = pasta.filePath(QStringLiteral("opme%1.pdf").arg(++impressos));
        r.exportPdf(caminho);
        return support::pdfText(caminho);
    }

    // Stores a plain coloured square as a professional's signature. The row is found by its TIPO,
    // such as medicos40, and by its name; the colour tells whose signature was loaded and the
    // format whether it may be used.
    void assinatura(int medico, const QColor& cor, const char* formato)
    {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(cor);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, formato);
        support::insertRow(*imagens, QStringLiteral("IMAGENS"),
                           {{"TIPO", QStringLiteral("medicos%1").arg(medico)}, {"NOME", "ASSINATURA"}, {"CODIGO", "0001"},
                            {"IMAGEM", bytes}, {"DATA", QDateTime::currentDateTime()}},
                           QStringLiteral("NUMERO"));
    }

    // Creates a new patient and a request on each call. The medresp text is a council number, not
    // the professional's code in MEDICOS, and it is what the report resolves to a name and a
    // signature.
    int solicitacao(const QString& medresp)
    {
        const int pac = paciente("ANA LIMA", {{"MATRICULA", "5544"}});
        return support::insertRow(db(), "SOLICITAGUIA",
                                  {{"TIPOGUIA", 1}, {"CODIGOPAC", pac}, {"MEDRESP", medresp}, {"A_CID", "K359"},
                                   {"MATRICULA", "5544"}, {"A_DATA", dia(Dia)}, {"OPME", "PLACA BLOQUEADA 4 FUROS"}},
                                  "NUMERO")
            .toInt();
    }

    QTemporaryDir pasta;
    int impressos = 0;
    ImagensDoTeste imagens;
};

TEST_F(ImpressosOpme, theSurgeryCharacterCrossesOneBoxAndTheMaterialLinesPrint)
{
    const int pac = paciente("ANA LIMA");
    // Just the third material line is filled, so the test also shows that empty lines before it do
    // not stop it from printing.
    const int n = support::insertRow(db(), "OPME",
                                     {{"INDICE", 31}, {"CODIGOPAC", pac}, {"TIPOCIRURGIA", 2}, {"QTDMAT3", 4}, {"DESCRMAT3", "PARAFUSO CORTICAL"},
                                      {"CODIGOPROC1", "30101010"}, {"PROCDESCR1", "OSTEOSSINTESE"}, {"MEDICO", "DR CIRO"}},
                                     "INDICE")
                      .toInt();
    Tficha_OPME ficha;
    ficha.Prepara(n, pac);
    const QString texto = pdf(ficha.Relatorio);
    for (const char* t : {"SOLICITAÇÃO PARA CIRURGIAS E OPMES", "ANA LIMA", "PARAFUSO CORTICAL", "OSTEOSSINTESE", "DR CIRO",
                          "ficha_solOpme"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The quantity has to stand directly before its description; the word boundary keeps a number
    // such as 14 from passing as 4.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\b4\\s+PARAFUSO CORTICAL")))) << texto.toStdString();
    // Surgery type 2 crosses the second box, at index 1, because the types count from 1 and the
    // array from 0.
    EXPECT_FALSE(ficha.Cruzes[0]->enabled);
    EXPECT_TRUE(ficha.Cruzes[1]->enabled);
    EXPECT_FALSE(ficha.Cruzes[2]->enabled);
}

TEST_F(ImpressosOpme, theInstallerGivesThePrescriptionDeskItsPrintAndTheMenuItsEvaluation)
{
    // The hooks are global, so copies are kept of whatever was there before the installer replaces
    // them.
    const auto ficha = ImprimeFichaOPME();
    const auto marcacao = MostraMarcacaoCirurgica();
    const auto anestesista = MostraConsultaAnestesista();
    const auto filtro = MostraFiltroMarcacaoCir();
    const auto mapa = MapaCentroCirurgico();
    const auto avaliacao = ImprimeAvaliacaoPreAnestesica();
    const auto consulta = ImprimePreAnestesica();
    LigaCirurgia();
    EXPECT_TRUE(bool(ImprimeFichaOPME()));
    EXPECT_TRUE(bool(MostraConsultaAnestesista()));
    EXPECT_TRUE(bool(ImprimeAvaliacaoPreAnestesica()));
    EXPECT_TRUE(bool(ImprimePreAnestesica()));
    DestroiCirurgia();
    // Putting the copies back comes after DestroiCirurgia, so that nothing it does to the hooks
    // can undo the restoration and later tests find them as they were.
    ImprimeAvaliacaoPreAnestesica() = avaliacao;
    ImprimePreAnestesica() = consulta;
    ImprimeFichaOPME() = ficha;
    MostraMarcacaoCirurgica() = marcacao;
    MostraConsultaAnestesista() = anestesista;
    MostraFiltroMarcacaoCir() = filtro;
    MapaCentroCirurgico() = mapa;
}

TEST_F(ImpressosOpme, anUnknownOutsidePhysicianLeavesHisBoxesEmpty)
{
    support::insertRow(db(), "CID", {{"CID10", "K359"}, {"DESCR", "APENDICITE AGUDA"}});
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"NOME", "DR FORA"}, {"CRM", "9999"}, {"UF", "BA"}}, "INDICE");
    TRelatorioOPME rel;
    // Number 1234 matches nobody, while one outside physician is registered under 9999. His name
    // must not appear merely because he is the sole candidate, and the diagnosis must still be
    // found through its code.
    rel.Prepara(solicitacao(QStringLiteral("1234")));
    const QString texto = pdf(rel.Relatorio);
    EXPECT_TRUE(rel.w_Medico->caption.isEmpty());
    EXPECT_TRUE(rel.w_Crm->caption.isEmpty());
    EXPECT_EQ(rel.w_Diagnostico->caption, "APENDICITE AGUDA");
    EXPECT_TRUE(rel.w_Assinatura->image.isNull());
    for (const char* t : {"ANA LIMA", "5544", "PLACA BLOQUEADA 4 FUROS", "APENDICITE AGUDA", "RelatorioOPME"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("DR FORA"));

    // The same report is prepared again with a number that does match. Nothing is exported here,
    // so the labels are filled by calling PreencheRequisicao directly.
    rel.Prepara(solicitacao(QStringLiteral("9999")));
    rel.PreencheRequisicao();
    EXPECT_EQ(rel.w_Medico->caption, "DR FORA");
    EXPECT_EQ(rel.w_Crm->caption, "9999 / BA");
}

TEST_F(ImpressosOpme, theSignatureIsThatOfTheCouncilNumbersProfessionalAndOnlyAJpeg)
{
    db::exec(db(), QStringLiteral("UPDATE MEDICOS SET A_CREMEB = '1111' WHERE A_MEDICOS = :M"), {{"M", Medico}});
    db::exec(db(), QStringLiteral("UPDATE MEDICOS SET A_CREMEB = '2222' WHERE A_MEDICOS = :M"), {{"M", OutroMedico}});
    // Both professionals have a signature, and the wanted one is the second. A report that ignored
    // the council number could load the red square instead of the blue.
    assinatura(Medico, Qt::red, "JPEG");
    assinatura(OutroMedico, Qt::blue, "JPEG");
    TRelatorioOPME rel;
    rel.Prepara(solicitacao(QStringLiteral("2222")));
    rel.PreencheRequisicao();
    ASSERT_FALSE(rel.w_Assinatura->image.isNull());
    const QColor c = rel.w_Assinatura->image.pixelColor(8, 8);
    // JPEG does not keep colours exactly, so the centre pixel is compared with limits instead of
    // pure blue.
    EXPECT_GT(c.blue(), 200);
    EXPECT_LT(c.red(), 60);

    const int terceiro = support::insertRow(db(), "MEDICOS", {{"A_NOME", "DR PNG"}, {"A_CREMEB", "3333"}}, "A_MEDICOS").toInt();
    assinatura(terceiro, Qt::green, "PNG");
    // The report still holds the blue signature from the previous request, so a null image shows
    // both that the PNG is refused and that the old picture is cleared.
    rel.Prepara(solicitacao(QStringLiteral("3333")));
    rel.PreencheRequisicao();
    EXPECT_TRUE(rel.w_Assinatura->image.isNull());
}

}  // namespace
}  // namespace cirurgiatest
