/*
 * Exports a small report to PDF and reads it back with the external pdftotext program, so the text
 * is checked as another reader extracts it. The failure cases check that the caller gets false and
 * that no file is left behind.
 */
#include "core/xRotinasPDF.h"

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString textoDoPdf(const QString& arquivo)
{
    // If the program is missing or fails to start, the output is empty and the text checks fail
    // rather than pass unnoticed.
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", arquivo, "-"});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

void laudo(report::Report& r)
{
    r.addBand(report::BandType::Title, 20)->addLabel(QRectF(10, 5, 150, 8), "Laudo de Evolução");
    auto* corpo = r.addBand(report::BandType::Summary, 20);
    auto* rotulo = corpo->addLabel(QRectF(10, 5, 150, 8), "Paciente: MARIA DA SILVA");
    // A second font beside the label default, so the extraction covers text in both.
    rotulo->font = report::font("Times New Roman", 10);
}

}  // namespace

TEST(ExportaPDF, writesAFileThatPdftotextReads)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("evolucaoprontuario_12.pdf");
    report::Report r;
    laudo(r);
    // Asserted: without a file there is nothing to extract.
    ASSERT_TRUE(ExportaPDF(r, arquivo));
    const QString texto = textoDoPdf(arquivo);
    EXPECT_TRUE(texto.contains("Laudo de Evolução")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Paciente: MARIA DA SILVA"));
}

TEST(ExportaPDF, aFailureIsReportedAndLeavesNoFile)
{
    QTemporaryDir pasta;
    report::Report semPasta;
    laudo(semPasta);
    EXPECT_FALSE(ExportaPDF(semPasta, pasta.filePath("nao/existe/laudo.pdf")));
    EXPECT_FALSE(QFile::exists(pasta.filePath("nao/existe/laudo.pdf")));

    report::Report falhando;
    laudo(falhando);
    // Here the folder exists and the error comes from the report itself. The exception must not
    // reach the caller; it has to come out as false, again with no file.
    falhando.beforePrint = [](report::Report&, bool&) { throw std::runtime_error("falha no banco"); };
    const QString arquivo = pasta.filePath("laudo.pdf");
    EXPECT_FALSE(ExportaPDF(falhando, arquivo));
    EXPECT_FALSE(QFile::exists(arquivo));
}
