// The two image frames of the bulletin and the DICOM import.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include "../ImagensDoTeste.h"
#include "BoletimFixture.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/util/IniFile.h"
#include "support/images/xBancoImagens.h"

namespace boletimtest {
namespace {

// Imports DICOM files into the surgical images of a bulletin and checks which documents the images
// tab lists. The import asks for a file in each DICOM location of the attendance, runs the
// configured converter and stores the resulting JPEG in IMAGENS under the type "notasala" plus the
// bulletin's number. Tests write the converter setting and the locations first, then rebuild the
// desk with comBanco() when they need the images database. The file dialog is replaced through
// EscolheDicom on the current desk, so it has to be set after any rebuild.
class Imagens : public BoletimTest {
protected:
    void SetUp() override
    {
        BoletimTest::SetUp();
        // A fatal failure here keeps the test body from running without a folder to write in.
        ASSERT_TRUE(pasta.isValid());
        numero = boletim();
    }
    void TearDown() override
    {
        // The desk goes first: its image frames hold pointers to the images database and its
        // transaction.
        mesa.reset();
        // The factory is global and captures this test's database, so it is emptied before that
        // database goes away.
        FabricaBancoImagensQuadro() = {};
        IniConfig->writeString("main", "conversordicom", "dcmj2pnm");
        IniConfig->writeString("main", "dicom", "");
        BoletimTest::TearDown();
    }

    db::Database& imagens() { return imagens_.banco(dir().filePath(QStringLiteral("imagens.fdb"))); }

    // The desk made again with the image bank on the test's images database.
    void comBanco()
    {
        db::Database& banco = imagens();
        // The factory must be in place before the desk is made again, because the frames are
        // created with the desk.
        FabricaBancoImagensQuadro() = [&banco](QWidget* pai) -> BancoImagensQuadro* {
            return new TBancoImagens(pai, &banco, &banco.defaultTransaction());
        };
        mesa.reset();
        recarrega();
        // The new desk is put back on the test's bulletin, whose number forms the type of the
        // stored images.
        mesa->NotaSala1->locate("NUMERO", numero);
    }

    void dicom(int codigo, const QString& servidor, const QString& caminho)
    {
        support::insertRow(db(), "DICOM", {{"CODIGO", codigo}, {"SERVIDOR", servidor}, {"CAMINHO", caminho}});
        // The location counts for the attendance only through this CPS6 row.
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", kAtendimento}, {"DICOM", codigo}});
        db().defaultTransaction().commitRetaining();
    }

    // The desk with the image bank on its surgical images page, one DICOM location, and the
    // file dialog answering `arquivo`.
    void naPaginaDasImagens(const QString& arquivo)
    {
        dicom(1, "/srv/", "exames");
        comBanco();
        mesa->PageBoletim->setCurrentWidget(mesa->TabImagensCirurgicas);
        // Set last, because comBanco() has just replaced the desk.
        mesa->EscolheDicom = [arquivo](const QString&) { return arquivo; };
    }

    // A DICOM file made from a small picture by dcmtk's img2dcm.
    QString arquivoDicom(const QString& nome)
    {
        const QString jpeg = pasta.filePath("origem.jpg");
        QImage figura(16, 16, QImage::Format_RGB32);
        figura.fill(Qt::darkGreen);
        figura.save(jpeg, "JPEG");
        const QString destino = pasta.filePath(nome);
        // `nome` may bring a subfolder, which has to exist before the tool writes there.
        QDir().mkpath(QFileInfo(destino).absolutePath());
        QProcess p;
        p.start("img2dcm", {jpeg, destino});
        p.waitForFinished();
        // An empty name tells the caller that the tool failed or left no file.
        return p.exitCode() == 0 && QFile::exists(destino) ? destino : QString();
    }

    // A converter that writes its arguments, one a line, and exits with `saida`; it writes
    // the picture only when it ends well.
    QString conversorFalso(int saida)
    {
        const QString script = pasta.filePath("conversor.sh");
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        // The quoted "$@" keeps an argument with blanks on one line, so the number of lines equals
        // the number of arguments.
        f.write(QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\n").arg(pasta.filePath("args.txt")).toUtf8());
        // The fifth argument is the output path. The picture copied there is origem.jpg, which the
        // test has to save beforehand.
        if (saida == 0)
            f.write(QString("cp '%1' \"$5\"\n").arg(pasta.filePath("origem.jpg")).toUtf8());
        f.write(QString("exit %1\n").arg(saida).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

    int linhasCirurgicas()
    {
        return support::countRows(imagens(), "IMAGENS", "TIPO = :T", {{"T", QString("notasala%1").arg(numero)}});
    }

    int numero = 0;
    QTemporaryDir pasta;
    cirurgiatest::ImagensDoTeste imagens_;
};

TEST_F(Imagens, aDicomFileIsStoredAsAJpegRowOfTheSurgery)
{
    if (QStandardPaths::findExecutable("img2dcm").isEmpty() || QStandardPaths::findExecutable("dcmj2pnm").isEmpty())
        GTEST_SKIP() << "dcmtk is not installed";
    const QString arquivo = arquivoDicom("exame.dcm");
    ASSERT_FALSE(arquivo.isEmpty());
    naPaginaDasImagens(arquivo);
    dialogs.expect(ui::Warning, "Imagens Importadas");
    mesa->BitBtn2Click();
    ASSERT_EQ(linhasCirurgicas(), 1);
    const QByteArray bytes =
        db::scalar(imagens(), "SELECT IMAGEM FROM IMAGENS WHERE TIPO = :T", {{"T", QString("notasala%1").arg(numero)}}).toByteArray();
    // FF D8 is the marker that opens every JPEG file, so the stored bytes are the converted
    // picture and not the DICOM file.
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_FALSE(QImage::fromData(bytes, "JPEG").isNull());
}

TEST_F(Imagens, theConverterGetsItsArgumentsAndAPathWithBlanksIsOneArgument)
{
    const QString arquivo = pasta.filePath("pasta com espaço/EXAME 1.dcm");
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    // Opening for writing is enough to create the file; it stays empty, since the script never
    // reads it.
    QFile(arquivo).open(QIODevice::WriteOnly);
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::red);
    figura.save(pasta.filePath("origem.jpg"), "JPEG");
    IniConfig->writeString("main", "conversordicom", conversorFalso(0));
    naPaginaDasImagens(arquivo);
    dialogs.expect(ui::Warning, "Imagens Importadas");
    mesa->BitBtn2Click();
    QFile args(pasta.filePath("args.txt"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
    // Three options, the source and the output. Cut at its blanks, the source alone would already
    // give four arguments or more.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas.mid(0, 3), (QStringList{"+oj", "+Sxf", "1.5"}));
    EXPECT_EQ(linhas.at(3), arquivo);
    EXPECT_EQ(QFileInfo(linhas.at(4)).fileName(), "EXAME 1.jpg");
    // The converted picture is written outside the source folder, so nothing is left among the
    // user's exams.
    EXPECT_NE(QFileInfo(linhas.at(4)).absolutePath(), QFileInfo(arquivo).absolutePath());
    EXPECT_FALSE(QFile::exists(linhas.at(4)));   // deleted once stored
    EXPECT_EQ(linhasCirurgicas(), 1);
}

TEST_F(Imagens, aFailingConverterStoresNothingAndTheFrameReportsIt)
{
    const QString arquivo = pasta.filePath("ABC.dcm");
    QFile(arquivo).open(QIODevice::WriteOnly);
    IniConfig->writeString("main", "conversordicom", conversorFalso(1));
    naPaginaDasImagens(arquivo);
    try {
        mesa->BitBtn2Click();
        ADD_FAILURE() << "no error";
    } catch (const db::DataError& e) {
        // The script exits with 1 and writes no picture, so the error names ABC.jpg, the file the
        // frame could not open, and not the DICOM file.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8("Não foi possível abrir o arquivo ")));
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith("ABC.jpg"));
    }
    EXPECT_EQ(linhasCirurgicas(), 0);
}

TEST_F(Imagens, twoDicomLocationsOpenTheDialogTwiceEachInItsFolder)
{
    IniConfig->writeString("main", "conversordicom", conversorFalso(0));
    IniConfig->writeString("main", "dicom", "/dados/");
    // The folder offered is the "dicom" setting, the server and the path joined in that order:
    // "/dados/" + "srv1/" + "exames".
    dicom(1, "srv1/", "exames");
    dicom(2, "srv2/", "laudos");
    QStringList pastas;
    mesa->EscolheDicom = [&](const QString& p) {
        pastas << p;
        return QString();
    };
    // An empty answer cancels one location only: the next one is still offered, and the closing
    // box appears even with nothing imported.
    dialogs.expect(ui::Warning, "Imagens Importadas");
    mesa->BitBtn2Click();
    // Sorted because the order in which the locations are offered is not part of what is checked.
    pastas.sort();
    EXPECT_EQ(pastas, (QStringList{"/dados/srv1/exames", "/dados/srv2/laudos"}));
}

TEST_F(Imagens, aMissingConverterIsReportedAndNothingOffered)
{
    IniConfig->writeString("main", "conversordicom", pasta.filePath("nao-existe"));
    dicom(1, "srv1/", "exames");
    // Must stay false: the converter is looked for before any file is asked for.
    bool aberto = false;
    mesa->EscolheDicom = [&](const QString&) {
        aberto = true;
        return QString();
    };
    dialogs.expect(ui::Error, QString::fromUtf8("O aplicativo dcm2jpg não está instalado. É necessário instalar para importar "
                                                "as imagens"));
    mesa->BitBtn2Click();
    EXPECT_FALSE(aberto);
}

TEST_F(Imagens, theImagesTabWithoutAdmissionRequestShowsAttendanceAndPatientDocuments)
{
    db::Database& banco = imagens();
    // Only the first two belong to attendance 700 and patient 61. "sola0" and "sola" are the types
    // that an empty request number would produce if it were used, and they must not match.
    for (const char* tipo : {"cps700", "paciente61", "sola0", "sola", "cps800", "notasala1"})
        support::insertRow(banco, "IMAGENS", {{"TIPO", tipo}, {"NOME", tipo}, {"DATA", QDateTime::currentDateTime()}});
    banco.defaultTransaction().commitRetaining();
    comBanco();
    mesa->PageBoletim->setCurrentWidget(mesa->TabImagens);
    db::DataSet& imag = *mesa->BancoImagens1->Imag;
    ASSERT_TRUE(imag.active());
    QStringList tipos;
    for (imag.first(); !imag.eof(); imag.next())
        tipos << imag.field("TIPO").asString();
    tipos.sort();
    EXPECT_EQ(tipos, (QStringList{"cps700", "paciente61"}));
    mesa->PageBoletim->setCurrentWidget(mesa->TabLaudos);
    // Leaving the tab closes the list again.
    EXPECT_FALSE(imag.active());
}

TEST_F(Imagens, theImagesTabShowsTheAdmissionRequestsDocuments)
{
    // Request 5 adds the documents of type "sola5" to those of the attendance; "sola6" belongs to
    // another request, hence two rows.
    db::exec(db(), "UPDATE CPS1 SET SOLICITAINTER = 5 WHERE CODIGOCPS = 700");
    db().defaultTransaction().commitRetaining();
    db::Database& banco = imagens();
    for (const char* tipo : {"cps700", "sola5", "sola6"})
        support::insertRow(banco, "IMAGENS", {{"TIPO", tipo}, {"NOME", tipo}, {"DATA", QDateTime::currentDateTime()}});
    banco.defaultTransaction().commitRetaining();
    comBanco();
    mesa->PageBoletim->setCurrentWidget(mesa->TabImagens);
    EXPECT_EQ(mesa->BancoImagens1->Imag->recordCount(), 2);
    // Even with a request's documents listed, the type the frame has open remains the
    // attendance's.
    EXPECT_EQ(mesa->BancoImagens1->tipoAberto(), "cps700");
}

}  // namespace
}  // namespace boletimtest
