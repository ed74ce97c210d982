// Bringing content in: a file, the kinds menu, the clipboard, a scanner's folder, an
// invoice and the camera.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>

#include "BancoImagensFixture.h"
#include "data/xDados.h"
#include "data/xFigura.h"
#include "data/xFotografia.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/util/IniFile.h"

namespace imagenstest {
namespace {

class Entrada : public BancoImagensTest {
protected:
    // The file is closed when the function returns, so its content is on disk before a dialog is
    // pointed at the path.
    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = QDir(pastaArquivos.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // Scripts the answer to a file dialog that opens later, which is why the path is captured by
    // value. Call it again before each click that asks for a file.
    void escolhe(const QString& caminho)
    {
        modal.answer<QFileDialog>([caminho](QFileDialog& d) {
            d.selectFile(caminho);
            return int(QDialog::Accepted);
        });
    }
    QTemporaryDir pastaArquivos;
};

TEST_F(Entrada, arquivoComNumeroGuardaOCodigoEOPDFApareceNoVisor)
{
    TBancoImagens& f = quadro();
    f.IncluirClick();
    f.Imag->field("NOME").setValue("CONTA");
    const QByteArray documento = pdf(2);   // a PDF carries its time of writing: made once
    escolhe(arquivo("1234.pdf", documento));
    f.ArquivoClick();
    // ArquivoClick itself posts a PDF: the row is already in Browse without GravarImagemClick, so
    // the checks below can read the table.
    EXPECT_EQ(f.Imag->state(), db::State::Browse);
    const int numero = f.Imag->field("NUMERO").asInteger();
    // The file name without its extension, 1234, becomes CODIGO. The value is trimmed before
    // comparing so that padding in the column does not matter.
    EXPECT_EQ(coluna(numero, "CODIGO").toString().trimmed(), "1234");
    EXPECT_EQ(coluna(numero, "EXTENSAO").toString(), "PDF");
    EXPECT_EQ(coluna(numero, "IMAGEM").toByteArray(), documento);
    EXPECT_FALSE(f.PanelPDF->isHidden());
    EXPECT_EQ(f.DocumentoPDF->pageCount(), 2);
}

// CODIGO holds four characters: a longer number (a dated scan, an invoice) files the
// document without it instead of refusing the document.
TEST_F(Entrada, numeroQueNaoCabeNoCodigoGuardaODocumentoSemEle)
{
    const QByteArray documento = pdf(1);
    const struct {
        const char* arquivo;
        const char* codigo;
    } casos[] = {{"20240315.pdf", nullptr}, {"12345.pdf", nullptr}, {"1234.pdf", "1234"}, {"77.pdf", "77"}};
    TBancoImagens& f = quadro();
    for (const auto& caso : casos) {
        // Each case files a row of its own in the same frame, and its number is read after the
        // post to check the right one.
        f.IncluirClick();
        f.Imag->field("NOME").setValue("CONTA");
        escolhe(arquivo(caso.arquivo, documento));
        f.ArquivoClick();
        EXPECT_EQ(f.Imag->state(), db::State::Browse) << caso.arquivo;
        const int numero = f.Imag->field("NUMERO").asInteger();
        if (caso.codigo)
            EXPECT_EQ(coluna(numero, "CODIGO").toString().trimmed(), caso.codigo) << caso.arquivo;
        else
            EXPECT_TRUE(coluna(numero, "CODIGO").isNull()) << caso.arquivo;
        EXPECT_EQ(coluna(numero, "IMAGEM").toByteArray(), documento) << caso.arquivo;
    }
    // Four files give four rows, including the two whose numbers, of eight and five digits, were
    // dropped.
    EXPECT_EQ(f.Imag->recordCount(), 4);
}

TEST_F(Entrada, arquivoQueNaoAbreNaoDeixaLinhaPelaMetade)
{
    TBancoImagens& f = quadro("cps10");
    // Chosen, then gone before it is read.
    const QString caminho = QDir(pastaArquivos.path()).filePath("12345678.jpg");
    // Writes the file anew on each call, because the answer deletes it again just before the frame
    // gets to read it.
    const auto escolheQueSome = [&] {
        arquivo("12345678.jpg", jpeg(4, 4));
        modal.answer<QFileDialog>([caminho](QFileDialog& d) {
            d.selectFile(caminho);
            // done() is protected in QFileDialog and public in QDialog, hence the cast.
            static_cast<QDialog&>(d).done(QDialog::Accepted);   // past the check that it exists
            QFile::remove(caminho);
            return int(QDialog::Accepted);
        });
    };
    escolheQueSome();
    // Here the menu item starts the row itself, so a failed read has to take that row away again:
    // Browse, and no record.
    EXPECT_THROW(f.TipoDonoClick(*f.ItensDono.at(4)), db::DataError);
    EXPECT_EQ(f.Imag->state(), db::State::Browse);
    EXPECT_EQ(f.Imag->recordCount(), 0);

    // A row the user was filling keeps what it had before the import.
    const int numero = linha("cps10", "LAUDO", {}, "TXT");
    // The row was inserted past the frame, so the dataset is reopened to see it.
    f.Imag->close();
    f.Imag->open();
    f.Imag->edit();
    escolheQueSome();
    EXPECT_THROW(f.ArquivoClick(), db::DataError);
    // The failed import must not have put JPG in EXTENSAO ahead of reading the content.
    EXPECT_EQ(f.Imag->field("EXTENSAO").asString(), "TXT");
    EXPECT_TRUE(f.Imag->field("CODIGO").isNull());
    // The edit was the user's and is still open after the failure, so it has to be cancelled
    // explicitly.
    f.CancelarClick();
    EXPECT_EQ(coluna(numero, "EXTENSAO").toString(), "TXT");
}

TEST_F(Entrada, figuraDeArquivoGravaEMostraSemMexerNoCodigo)
{
    TBancoImagens& f = quadro();
    f.IncluirClick();
    f.Imag->field("NOME").setValue("EXAME");
    escolhe(arquivo("exame.jpeg", jpeg(33, 22)));
    f.ArquivoClick();
    EXPECT_EQ(f.Imag->state(), db::State::Browse);
    const int numero = f.Imag->field("NUMERO").asInteger();
    // EXTENSAO is the file's own suffix in capitals, so jpeg is stored as JPEG and not shortened
    // to JPG.
    EXPECT_EQ(coluna(numero, "EXTENSAO").toString(), "JPEG");
    // "exame" is not a number, so CODIGO stays null.
    EXPECT_TRUE(coluna(numero, "CODIGO").isNull());
    EXPECT_EQ(f.Foto->picture().size(), QSize(33, 22));
}

// Unlike pictures and PDFs, other documents do not post themselves: the content waits in the open
// edit until it is saved or cancelled.
TEST_F(Entrada, documentoFicaEmEdicaoAteGravarOuCancelar)
{
    const int numero = linha("paciente5", "CONTRATO", {}, "TXT");
    TBancoImagens& f = quadro();
    escolhe(arquivo("contrato.docx", "PK documento"));
    f.Imag->edit();
    f.ArquivoClick();
    EXPECT_EQ(f.Imag->state(), db::State::Edit);
    EXPECT_EQ(f.Imag->field("IMAGEM").asBytes(), QByteArray("PK documento"));
    EXPECT_EQ(f.Imag->field("EXTENSAO").asString(), "DOCX");
    f.CancelarClick();
    // Cancelling must undo both columns, leaving the old extension and no content.
    EXPECT_EQ(coluna(numero, "EXTENSAO").toString(), "TXT");
    EXPECT_TRUE(coluna(numero, "IMAGEM").isNull());

    // An extension of more than ten letters is no kind: the row keeps its own.
    escolhe(arquivo("contrato.documentolongo", "texto"));
    f.Imag->edit();
    f.ArquivoClick();
    EXPECT_EQ(f.Imag->field("EXTENSAO").asString(), "TXT");
    // Saving replaces the content while the extension stays TXT, so the two columns are set
    // independently.
    f.GravarImagemClick();
    EXPECT_EQ(coluna(numero, "IMAGEM").toByteArray(), QByteArray("texto"));
}

TEST_F(Entrada, semNomeNadaAcontece)
{
    TBancoImagens& f = quadro();
    f.IncluirClick();
    dialogs.expect(ui::Error, "Descreva Primeiro o documento");
    f.ArquivoClick();
    // The name is checked before any file is asked for, so no dialog may have opened.
    EXPECT_EQ(modal.shown().size(), 0u);
}

TEST_F(Entrada, documentosDeIdentidadeFicamComOPacienteDoAtendimento)
{
    const QVariant cps = support::insertRow(db(), "CPS1", {{"CONVENIO", 1}, {"CODIGOPLA", 1}, {"CODIGOPAC", 77}},
                                            "CODIGOCPS");
    // Points the shared CPS1 dataset at the new row by replacing one line of its query and binding
    // the row's key. The frame can then find patient 77 behind the attendance.
    Dados->CPS1->close();
    Dados->CPS1->sql().setLine(4, QStringLiteral("WHERE CPS1.CODIGOCPS = :CODIGOCPS"));
    Dados->CPS1->param("CODIGOCPS").setValue(cps);
    Dados->CPS1->open();
    TBancoImagens& f = quadro(QStringLiteral("cps") + cps.toString());
    f.TipoPacienteClick(*f.ItensPaciente.at(2));
    // The frame is open on the attendance, yet the row is filed under its patient: CODIGOPAC 77
    // gives paciente77.
    EXPECT_EQ(f.Imag->field("TIPO").asString(), "paciente77");
    EXPECT_EQ(f.Imag->field("NOME").asString(), "IDENTIDADE FRENTE");
    // The row started by the menu item is dropped so that FOTO1 begins its own.
    f.CancelarClick();
    f.FOTO1();
    EXPECT_EQ(f.Imag->field("NOME").asString(), "FOTO");
    EXPECT_EQ(f.Imag->field("TIPO").asString(), "paciente77");
}

// Choosing the item names the row, asks for the file and, for a picture, posts it in one go. In
// contrast with the identity documents, the type remains the attendance's, cps10.
TEST_F(Entrada, itemDoDonoPedeOArquivo)
{
    TBancoImagens& f = quadro("cps10");
    escolhe(arquivo("guia.jpg", jpeg(10, 10)));
    f.TipoDonoClick(*f.ItensDono.at(8));
    EXPECT_EQ(f.Imag->state(), db::State::Browse);
    const int numero = f.Imag->field("NUMERO").asInteger();
    EXPECT_EQ(coluna(numero, "NOME").toString(), "GUIA TISS");
    EXPECT_EQ(coluna(numero, "TIPO").toString(), "cps10");
}

TEST_F(Entrada, colarGuardaJPEGSemMudarOTipo)
{
    const int numero = linha("paciente5", "RECORTE");
    TBancoImagens& f = quadro();
    QImage figura(25, 15, QImage::Format_RGB32);
    figura.fill(Qt::yellow);
    QApplication::clipboard()->setImage(figura);
    f.BitBtn1->click();
    // FF D8 are the opening bytes of a JPEG file, so the pasted bitmap was converted before being
    // stored.
    EXPECT_TRUE(coluna(numero, "IMAGEM").toByteArray().startsWith("\xFF\xD8"));
    // linha left EXTENSAO null, and pasting must not fill it.
    EXPECT_TRUE(coluna(numero, "EXTENSAO").isNull());
    EXPECT_EQ(f.Foto->picture().size(), QSize(25, 15));
}

TEST_F(Entrada, pastaDoScannerViraPaginasTIFPrimeiro)
{
    // Seven rows already stored make the imported pages start at number 8.
    for (int i = 0; i < 7; ++i)
        linha("paciente5", QStringLiteral("DOC %1").arg(i), jpeg(5, 5));
    QTemporaryDir pasta;
    const auto cria = [&](const QString& nome, const QByteArray& c) {
        QFile f(QDir(pasta.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c);
    };
    // The files are created out of order and with mixed case in their suffixes, so neither
    // creation order nor case may decide what is picked up.
    cria("b.TIF", figura(8, 8, "TIFF"));
    cria("a.tif", figura(8, 8, "TIFF"));
    cria("c.tif", figura(8, 8, "TIFF"));
    cria("x.jpg", jpeg(9, 9));
    cria("y.JPG", jpeg(9, 9));
    IniUser->writeString("main", "path", pasta.path());
    TBancoImagens& f = quadro();
    dialogs.expect(ui::Information, "Imagens Importadas com Sucesso");
    f.ImportarImagens->trigger();
    EXPECT_FALSE(f.importando);
    // Imported files are removed from the scanner's folder, so a second run cannot bring them in
    // twice.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    // Seven earlier rows plus five files.
    ASSERT_EQ(f.Imag->recordCount(), 12);
    // The name rule keeps document names free of accents.
    const char* tipos[] = {"TIF", "TIF", "TIF", "", ""};
    for (int i = 0; i < 5; ++i) {
        // Pages are numbered 8 to 12: the three TIF files take 8 to 10 and the two JPEG files
        // follow as 11 and 12, with an empty EXTENSAO.
        ASSERT_TRUE(f.Imag->locate("NOME", QStringLiteral("PAGINA NUMERO %1").arg(8 + i))) << i;
        EXPECT_EQ(f.Imag->field("EXTENSAO").asString(), tipos[i]) << i;
        EXPECT_EQ(f.Imag->field("USER1").asInteger(), kUsuario);
        EXPECT_FALSE(f.Imag->field("IMAGEM").asBytes().isEmpty());
    }

    // The first run emptied the folder, so the same import now ends in this error, and importando
    // must be cleared on that path too.
    dialogs.expect(ui::Error, QStringLiteral("Unidade ") + pasta.path() + QStringLiteral(" esta Vazio"));
    f.ImportarImagensClick();
    EXPECT_FALSE(f.importando);
}

// With no folder set, the import asks for one through a file dialog. Rejecting it ends in the
// message below, with no row added and importando back to false.
TEST_F(Entrada, semPastaNoUserIniPerguntaEGuarda)
{
    TBancoImagens& f = quadro();
    modal.result<QFileDialog>(QDialog::Rejected);
    dialogs.expect(ui::Information,
                   "Não foi encontrado no arquivo user.ini, chave [main], parametro path\r"
                   "como o caminho para busca das imagens: Exemplo path=f:\\imagens");
    f.ImportarImagensClick();
    EXPECT_FALSE(f.importando);
    EXPECT_EQ(f.Imag->recordCount(), 0);
}

TEST_F(Entrada, notaFiscalSoComNumero)
{
    QTemporaryDir pasta;
    const QByteArray documento = pdf(1);
    {
        QFile nota(QDir(pasta.path()).filePath("4321.pdf"));
        ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
        nota.write(documento);
    }
    IniConfig->writeString("imagens", "pastanotas", pasta.path());
    TBancoImagens& f = quadro("cps10");
    // The typed number becomes part of a file path, so a value with path characters is refused
    // before a row is begun.
    dialogs.expectInput("Número", QStringLiteral("../4321"));
    dialogs.expect(ui::Error, "Número da nota fiscal inválido");
    f.NotaFiscalClick();
    EXPECT_EQ(f.Imag->recordCount(), 0);
    EXPECT_EQ(f.Imag->state(), db::State::Browse);

    dialogs.expectInput("Número", QStringLiteral("4321"));
    f.NotaFiscalClick();
    ASSERT_EQ(f.Imag->recordCount(), 1);
    EXPECT_EQ(f.Imag->field("NOME").asString(), "NOTA FISCAL");
    EXPECT_EQ(f.Imag->field("EXTENSAO").asString(), "PDF");
    // Four digits fit in CODIGO, so the invoice number is kept there as well.
    EXPECT_EQ(f.Imag->field("CODIGO").asString().trimmed(), "4321");
    EXPECT_EQ(f.Imag->field("IMAGEM").asBytes(), documento);
}

TEST_F(Entrada, notaFiscalSoDaPastaConfiguradaSoPDFNuncaPorAtalho)
{
    TBancoImagens& f = quadro("cps10");
    // No folder of the system's own: without the setting nothing is asked or read.
    dialogs.expect(ui::Error, "A pasta das notas fiscais não está configurada.\r"
                              "Informe-a na chave pastanotas da seção [imagens] do arquivo config.ini");
    f.NotaFiscalClick();
    // Each step verifies its own scripted boxes before the next are added, so a box that failed to
    // appear is reported at the step that missed it.
    dialogs.verify();

    QTemporaryDir pasta, outra;
    const QDir dir(pasta.path());
    IniConfig->writeString("imagens", "pastanotas", pasta.path());
    const QString alheio = QDir(outra.path()).filePath("alheio.pdf");
    {
        QFile a(alheio);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(pdf(1));
        // This file has the right name but holds HTML, so the extension alone cannot be what makes
        // it a PDF.
        QFile texto(dir.filePath("55.pdf"));
        ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
        texto.write("<html>nota</html>");
    }
    // The link leads to a genuine PDF outside the folder, so it can only be refused for being a
    // link. The third case, 99, has no file at all.
    ASSERT_TRUE(QFile::link(alheio, dir.filePath("77.pdf")));
    const struct {
        const char* numero;
        QString erro;
    } casos[] = {
        {"77", QStringLiteral("O arquivo %1 é um atalho e não foi importado").arg(dir.filePath("77.pdf"))},
        {"55", QStringLiteral("O arquivo %1 não é um PDF").arg(dir.filePath("55.pdf"))},
        {"99", QStringLiteral("Não foi possível abrir o arquivo %1").arg(dir.filePath("99.pdf"))},
    };
    for (const auto& c : casos) {
        dialogs.expectInput("Número", QString::fromLatin1(c.numero));
        dialogs.expect(ui::Error, c.erro);
        f.NotaFiscalClick();
        dialogs.verify();
        // No refusal may leave a started row behind, since the next case uses the same frame.
        EXPECT_EQ(f.Imag->state(), db::State::Browse) << c.numero;
        EXPECT_EQ(f.Imag->recordCount(), 0) << c.numero;
    }
}

TEST_F(Entrada, pastaDoScannerDeixaOsAtalhos)
{
    QTemporaryDir pasta, outra;
    const QString alheio = QDir(outra.path()).filePath("alheio.jpg");
    {
        QFile a(alheio);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(jpeg(9, 9));
        QFile p(QDir(pasta.path()).filePath("pagina.jpg"));
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.write(jpeg(8, 8));
    }
    // The link points to a valid picture in another folder, next to an ordinary picture that
    // should be imported.
    ASSERT_TRUE(QFile::link(alheio, QDir(pasta.path()).filePath("atalho.jpg")));
    IniUser->writeString("main", "path", pasta.path());
    TBancoImagens& f = quadro();
    dialogs.expect(ui::Information, "Imagens Importadas com Sucesso");
    f.ImportarImagens->trigger();
    // One row comes from two entries: only pagina.jpg is read.
    EXPECT_EQ(f.Imag->recordCount(), 1);
    // The imported page is gone and the link is still there, so the clearing of the folder passes
    // over links too.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::System), QStringList{"atalho.jpg"});
    EXPECT_TRUE(QFileInfo::exists(alheio));
}

// The number has five digits, one more than CODIGO holds. The invoice is still filed with its full
// content, and only the code is left null.
TEST_F(Entrada, notaFiscalDeNumeroLongoGuardaSemCodigo)
{
    QTemporaryDir pasta;
    const QByteArray documento = pdf(1);
    {
        QFile nota(QDir(pasta.path()).filePath("12345.pdf"));
        ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
        nota.write(documento);
    }
    IniConfig->writeString("imagens", "pastanotas", pasta.path());
    TBancoImagens& f = quadro("cps10");

    dialogs.expectInput("Número", QStringLiteral("12345"));
    f.NotaFiscalClick();
    EXPECT_EQ(f.Imag->state(), db::State::Browse);
    ASSERT_EQ(f.Imag->recordCount(), 1);
    const int numero = f.Imag->field("NUMERO").asInteger();
    EXPECT_EQ(coluna(numero, "NOME").toString(), "NOTA FISCAL");
    EXPECT_TRUE(coluna(numero, "CODIGO").isNull());
    EXPECT_EQ(coluna(numero, "IMAGEM").toByteArray(), documento);
}

TEST_F(Entrada, fotografarReabreNaFotoGuardadaEEmSerie)
{
    TBancoImagens& f = quadro("exdigitais10");
    // The camera button stays off as long as no function is set to open the camera form.
    EXPECT_FALSE(f.BotaoCamera->isEnabled());
    int vezes = 0;
    QStringList etiquetas;
    // Stands in for the camera form: it stores a picture under the label it receives and returns
    // the new row's NUMERO, as a taken photo would. The width is 11 plus the count, so the first
    // is 12 wide and the second 13.
    Fotografia().Abre = [&](QWidget*, const QString& indice, bool fotoPaciente) {
        EXPECT_FALSE(fotoPaciente);
        etiquetas << indice;
        ++vezes;
        return linha(indice, "FOTOEXAME", jpeg(11 + vezes, 11));
    };
    // True after the first photo and false after the second, so one click must take exactly two.
    Fotografia().ManterAberta = [&] { return vezes < 2; };
    f.Imag->close();
    f.Imag->open();   // the state rule sees the form now
    EXPECT_TRUE(f.BotaoCamera->isEnabled());
    f.BotaoCamera->click();
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(etiquetas, QStringList({"exdigitais10", "exdigitais10"}));
    EXPECT_EQ(f.Imag->recordCount(), 2);
    // A width of 13 means that the frame reopened on the last photo taken.
    EXPECT_EQ(f.Foto->picture().size(), QSize(13, 11));
    // Both functions capture local variables by reference and the Fotografia object is shared, so
    // they are cleared before those variables go out of scope.
    Fotografia().Abre = nullptr;
    Fotografia().ManterAberta = nullptr;
}

}  // namespace
}  // namespace imagenstest
