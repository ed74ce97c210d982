// The request print and the specialist print of the exam desk: their checks, copies,
// grouping, signature, bar code and the request flagged as sent.
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "NotaExameFixture.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "fixtures/CodigosDaPagina.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PreviewWindow.h"

namespace notaexametest {
namespace {

// Prints requests from the exam desk and inspects the document its preview receives. SetUp adds a
// company, three services with different print rules and a second database for the scanned
// signatures, reached through the global SGBD. A test usually builds a request with pedidoCom,
// presses a print button through imprime and reads texts, pages, copies or pictures from the
// returned document. The IMPRESSO column is read straight from the database to see whether the
// request was flagged.
class Impressao : public NotaExameTest {
protected:
    void SetUp() override
    {
        NotaExameTest::SetUp();
        // The image bank with the scanned signatures sits in a database of its own.
        escreveIni(QStringLiteral("config.ini"), QStringLiteral("[sgbd]\nfatura=") + db().databaseName() + "\n" +
                                                     support::imagesIniLine(pasta.path()));
        TSGBD::Opcoes opcoes;
        opcoes.pastaPrograma = pasta.path();
        opcoes.instalaControleDeErro = false;
        // The fixture owns this global object until TearDown deletes it and sets the pointer back
        // to null.
        SGBD = new TSGBD(opcoes);
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL SANTA CLARA"}});
        // The data set is closed and opened again so that it reads the company row just inserted.
        // The tests that change TIPOEMPRESA do the same for the same reason.
        Dados->Empresas->close();
        Dados->Empresas->open();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 31}, {"A_NOME", "DRA OUTRA"}});
        // The three services differ on purpose: 11 is kind E with group 02, 12 is kind E without a
        // group and demands a justification, and 13 is kind R with group 04.
        servico(11, "40301630", {{"A_NOME", "HEMOGRAMA"}, {"A_TIPO", "E"}, {"GRUPOSUS", "02"}, {"TIPOPROC", "E"}});
        servico(12, "40302040", {{"A_NOME", "GLICEMIA"}, {"A_TIPO", "E"}, {"JUSTIFICATIVA", "S"}, {"TIPOPROC", "I"}});
        servico(13, "40805018", {{"A_NOME", "TORAX PA"}, {"A_TIPO", "R"}, {"GRUPOSUS", "04"}});
    }

    void TearDown() override
    {
        delete SGBD;
        SGBD = nullptr;
        NotaExameTest::TearDown();
    }

    // Presses the button and returns the document the preview showed (empty when none).
    report::Document imprime(QPushButton* botao)
    {
        report::Document mostrado;
        modal->answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
            // The document is taken inside the handler, while the preview is certain to exist. If
            // the desk refuses to print, the handler does not run and mostrado stays empty.
            mostrado = w.document();
            return 0;
        });
        botao->click();
        return mostrado;
    }

    // Each pair is a code and the key of its service, stored in the order given; colunas sets
    // columns of the request itself, such as its justification.
    int pedidoCom(std::initializer_list<std::pair<const char*, int>> itens, const QVariantMap& colunas = {})
    {
        const int n = pedido(colunas);
        for (const auto& [codigo, serv] : itens)
            item(n, codigo, {{"CODIGOSERV", serv}});
        return n;
    }

    void assinatura(int medico, const char* nome, QRgb cor)
    {
        // One flat colour per image lets a test tell whose signature was drawn from a single
        // pixel. PNG is lossless, so the colour comes back exactly.
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(cor);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        // The owner is encoded in TIPO, so professional 31 is stored as "medicos31", and NOME
        // tells the full signature from the initials.
        support::insertRow(*SGBD->Imagens, QStringLiteral("IMAGENS"),
                           {{"TIPO", QStringLiteral("medicos%1").arg(medico)}, {"NOME", nome}, {"CODIGO", "0001"},
                            {"IMAGEM", bytes}, {"DATA", QDateTime::currentDateTime()}},
                           QStringLiteral("NUMERO"));
        // The image bank has its own transaction, so a commit on the main database would not cover
        // this row.
        SGBD->TransImagens->commitRetaining();
    }

    // The signature drawn on the pages: the only picture, as the company has no logo.
    static const report::PictureItem* figura(const report::Document& d, const char*)
    {
        // Null pictures are skipped, so an image item that is present but empty counts as no
        // signature.
        for (int p = 0; p < d.pageCount(); ++p)
            for (const report::PictureItem* f : d.page(p).itemsOf<report::PictureItem>())
                if (!f->image.isNull())
                    return f;
        return nullptr;
    }
    QString impresso(int n)
    {
        return db::scalar(db(), "SELECT IMPRESSO FROM EXAMES1 WHERE A_NOTAMED = :N", {{"N", n}}).toString();
    }
};

TEST_F(Impressao, missingJustificationOnTheSecondItemRefuses)
{
    // The item that needs a justification is the second one, so a check of the current record
    // alone would let the request through.
    const int n = pedidoCom({{"40301630", 11}, {"40302040", 12}});
    mesa->Exames2->first();   // the cursor on the item that needs none
    dialogs->expect(ui::Error, QString::fromUtf8("Procedimento GLICEMIA\rprecisa de justificativa profissional!\r"
                                                 "Definição na tabela Honorário nº 5 ou Tabela Taxa nº 6IMPOSSIVEL IMPRIMIR"));
    EXPECT_TRUE(imprime(mesa->BitBtn1).isEmpty());
    // The flag may be null or another value here; what matters is that a refused print did not set
    // it to "S".
    EXPECT_NE(impresso(n), "S");

    // The specialist print refuses the same request, but with an information box and a text of its
    // own.
    dialogs->expect(ui::Information, QString::fromUtf8("Não pode imprimir sem justificatifa"));
    EXPECT_TRUE(imprime(mesa->BotaoAvaliacaoEsp).isEmpty());
    EXPECT_NE(impresso(n), "S");
}

TEST_F(Impressao, exemptCodesAndJustifiedRequestsPrintAndFlagTheRequest)
{
    // The request's justification covers service 12. Code 17120012 carries service key 0, so
    // printing must not depend on a registered service for it.
    const int n = pedidoCom({{"40302040", 12}, {"17120012", 0}}, {{"JUSTIFICATIVA", "DOR TORACICA"}});
    ASSERT_TRUE(mesa->BitBtn1->isEnabled());
    const report::Document d = imprime(mesa->BitBtn1);
    ASSERT_FALSE(d.isEmpty());
    EXPECT_EQ(impresso(n), "S");
    // The desk window itself need not be shown: isVisibleTo asks whether the label would appear if
    // it were.
    EXPECT_TRUE(mesa->LabelEnviado->isVisibleTo(mesa.get()));
    const QString texto = d.texts().join("\n");
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Solicitação De Exames")));
    EXPECT_TRUE(texto.contains("GLICEMIA"));
    EXPECT_TRUE(texto.contains("Interno"));
    EXPECT_TRUE(texto.contains("DOR TORACICA"));
    EXPECT_TRUE(texto.contains("xFicha_ExamesInt"));
    EXPECT_TRUE(mesa->BitBtn1->isEnabled());
}

TEST_F(Impressao, copiesOfTheParameter)
{
    // An empty value and "0" both fall back to 2 copies, while "3" is taken as it stands. Both
    // print buttons follow the same parameter.
    const struct {
        const char* valor;
        int copias;
    } casos[] = {{"", 2}, {"0", 2}, {"3", 3}};
    pedidoCom({{"40301630", 11}});
    for (const auto& c : casos) {
        mesa->xNumCopiaSolExames = QString::fromLatin1(c.valor);
        EXPECT_EQ(imprime(mesa->BitBtn1).copies, c.copias) << c.valor;
        EXPECT_EQ(imprime(mesa->BotaoAvaliacaoEsp).copies, c.copias) << c.valor;
    }
    // Text that is no integer does not fall back to 2: it raises an error and no preview opens.
    mesa->xNumCopiaSolExames = "X";
    dialogs->expect(ui::Error, QString::fromUtf8("'X' não é um valor inteiro válido"));
    EXPECT_TRUE(imprime(mesa->BitBtn1).isEmpty());
}

TEST_F(Impressao, companyOfTypeThreeGroupsByKindAndPrintsTheSusGroup)
{
    db::exec(db(), "UPDATE EMPRESAS SET TIPOEMPRESA = '3'");
    Dados->Empresas->close();
    Dados->Empresas->open();
    EXPECT_EQ(mesa->AgrupamentoImpressao(), AgrupamentoExames::PorTipo);
    // The kind R item is stored between the two of kind E, so two pages come out only if the print
    // gathers items by kind and does not just break where the kind changes.
    pedidoCom({{"40301630", 11}, {"40805018", 13}, {"40302040", 12}}, {{"JUSTIFICATIVA", "X"}});
    const report::Document d = imprime(mesa->BitBtn1);
    // Kind "E" on one page (both laboratory codes), kind "R" on the next.
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(d.page(0).text().contains("02.40.30.163-0"));
    EXPECT_TRUE(d.page(0).text().contains("GLICEMIA"));
    EXPECT_TRUE(d.page(1).text().contains("04.40.80.501-8"));

    db::exec(db(), "UPDATE EMPRESAS SET TIPOEMPRESA = '1'");
    Dados->Empresas->close();
    Dados->Empresas->open();
    EXPECT_EQ(mesa->AgrupamentoImpressao(), AgrupamentoExames::PorTipoECodigo2);
    // With the company still of type 1, the plan's TABCBHPM alone moves the grouping from
    // PorTipoECodigo2 to PorTipoECodigo4.
    convenio({{"TABCBHPM", 9}});
    recarrega();
    EXPECT_EQ(mesa->AgrupamentoImpressao(), AgrupamentoExames::PorTipoECodigo4);
}

TEST_F(Impressao, signatureIsTheRequestingProfessionals)
{
    // Blue belongs to the professional of the request and red to the one linked to the user, so
    // the pixel read at the end shows which link the print followed.
    assinatura(kMedico, "ASSINATURA", qRgb(0, 0, 255));
    assinatura(31, "ASSINATURA", qRgb(255, 0, 0));
    // The printing user is linked to another professional.
    db::exec(db(), "UPDATE USUARIOS SET MEDICO = 31 WHERE CODIGO = 7");
    pedidoCom({{"40301630", 11}});
    const report::Document d = imprime(mesa->BitBtn1);
    const report::PictureItem* f = figura(d, "Assinatura");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->image.pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(Impressao, withoutASignatureRowTheImageIsHidden)
{
    pedidoCom({{"40301630", 11}});
    EXPECT_EQ(figura(imprime(mesa->BitBtn1), "Assinatura"), nullptr);
}

TEST_F(Impressao, specialistPrintTakesTheInitialsOnlyWithDigitalPrescription)
{
    assinatura(kMedico, "ASSINATURA", qRgb(0, 0, 255));
    pedidoCom({{"40301630", 11}});
    // A full signature is on file, yet this print leaves it out. With PrescricaoDigital on it is
    // still left out, and only a RUBRICA row, in green, makes a picture appear.
    EXPECT_EQ(figura(imprime(mesa->BotaoAvaliacaoEsp), "Assinatura"), nullptr);
    parametro("PrescricaoDigital", "S");
    EXPECT_EQ(figura(imprime(mesa->BotaoAvaliacaoEsp), "Assinatura"), nullptr);
    assinatura(kMedico, "RUBRICA", qRgb(0, 255, 0));
    const report::Document d = imprime(mesa->BotaoAvaliacaoEsp);
    const report::PictureItem* f = figura(d, "Assinatura");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->image.pixel(0, 0), qRgb(0, 255, 0));
}

TEST_F(Impressao, patientSignatureLineOnlyForSusEmergencies)
{
    convenio({{"FROMCONVENIO", 10}});
    // The plan stays the same for both prints; only the attendance changes, from CODIGOPLA 2,
    // which prints the line, to 1, which does not.
    atendimento({{"CODIGOPLA", 2}});
    pedidoCom({{"40301630", 11}});
    EXPECT_TRUE(imprime(mesa->BitBtn1).texts().join("\n").contains(QString::fromUtf8("Assisnatura Paciente/Responsável")));
    atendimento({{"CODIGOPLA", 1}});
    recarrega();
    EXPECT_FALSE(imprime(mesa->BitBtn1).texts().join("\n").contains(QString::fromUtf8("Assisnatura Paciente/Responsável")));
}

TEST_F(Impressao, barCodeAndPdfText)
{
    const int n = pedidoCom({{"40301630", 11}}, {{"TIPOVISITA", "I"}, {"ESPECIALIDADE", "CAR"}});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "CAR"}, {"NOME", "CARDIOLOGIA"}});
    const report::Document d = imprime(mesa->BitBtn1);
    ASSERT_FALSE(d.isEmpty());
    // This directory hides the fixture's member of the same name for the rest of the test.
    QTemporaryDir pasta;
    // The bar code is checked only where a reader is available; the PDF checks below run either
    // way.
    if (support::temLeitorDeCodigos()) {
        // The bar code holds the request number padded with zeros to twelve digits, so request 45
        // would read 000000000045.
        EXPECT_EQ(support::codigosDaPagina(d.page(0), pasta.path()),
                  QStringList({QString::number(n).rightJustified(12, '0')}));
    }
    const QString pdf = pasta.filePath("pedido.pdf");
    // The text is read back from the written PDF, so these checks cover the export, accents
    // included, and not just the document in memory.
    report::writePdf(d, pdf);
    const QString texto = support::pdfText(pdf);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Solicitação De Interconsultas"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Especialidade: CARDIOLOGIA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Externo")) << texto.toStdString();
    // The search finds 40.30.163-0 with or without a group printed in front of it.
    EXPECT_TRUE(texto.contains("40.30.163-0")) << texto.toStdString();
}

}  // namespace
}  // namespace notaexametest
