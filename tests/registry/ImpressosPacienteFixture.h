// The registry's prints on a fixture patient: the registry opened on him (browsing), the
// label printer's double keeping every job, the documents read back as text.
#pragma once

#include <QDate>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include "RegistroFixture.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/devices/ImpressoraEtiqueta.h"
#include "platform/report/DocumentPainter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "registry/Pacientes.h"

namespace impressostest {

// Gives print tests stored patients, an open registry form and ways to compare what was printed. A
// test stores a patient with jose or paciente, opens the form with abre, then checks label jobs
// against golden files, or a document through texto and codigos. Those two write into the shared
// folder pasta and run pdftotext and zbarimg, so tem lets a test ask first whether a program is
// installed. The printer double is put in place after the base set-up and taken out before the
// base tear-down.
class ImpressosPaciente : public registrotest::RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        devices::PortaEtiqueta::instala(&impressora);
    }
    void TearDown() override
    {
        // The form goes first, while the printer double and the base fixture's data are still
        // there for it.
        DestroiCad_Pacientes();
        // The port was given the address of a member of this fixture, so it must let go before the
        // fixture is destroyed.
        devices::PortaEtiqueta::instala(nullptr);
        RegistroTest::TearDown();
    }

    // A patient as the registry stored him, with every column its save requires.
    int paciente(int codigo, const QString& nome, QVariantMap mais = {})
    {
        const QVariantMap padrao{{"CODIGO", kUsuario}, {"A_CODIGO1", kUsuario}, {"ENDERECO", "RUA A"},
                                 {"NASC", QDateTime(QDate(1990, 1, 1), QTime(0, 0))}, {"SEGURADO", nome},
                                 {"MAE", "MAE DE " + nome}, {"SEXO", "F"}, {"CIDADE", "SALVADOR"}, {"UF", "BA"}};
        // Defaults fill only the columns the caller left out. With mais = {SEXO: M}, SEXO stays M
        // and UF still becomes BA.
        for (auto it = padrao.begin(); it != padrao.end(); ++it)
            if (!mais.contains(it.key()))
                mais.insert(it.key(), it.value());
        return RegistroTest::paciente(codigo, nome, mais);
    }

    // Patient 10 of the label layouts (tests/registry/data/etiquetas).
    int jose(const QVariantMap& mais = {})
    {
        // Several values carry outer blanks on purpose, such as " CENTRO " and " 998877 ", so a
        // layout shows how it treats them. Trimming them here would change what the labels are
        // tested with.
        QVariantMap c{{"ENDERECO", "RUA DAS FLORES 12"}, {"BAIRRO", " CENTRO "}, {"CIDADE", "SALVADOR "}, {"UF", "BA"},
                      {"CEP", "40000000"}, {"NASC", QDateTime(QDate(1980, 5, 17), QTime(0, 0))},
                      {"IDENTIDADE", "1234567"}, {"PAI", "ANTONIO DA SILVA"}, {"MAE", "MARIA DA SILVA"},
                      {"NATURALIDADE", "SALVADOR"}, {"DATA1", QDateTime(QDate(2024, 3, 1), QTime(9, 30))},
                      {"SEXO", "M"}, {"SEGURADO", "JOSÉ DA SILVA "}, {"MATRICULA", " 998877 "}};
        // Here the caller wins, because insert replaces the value of a key already in the map.
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        return paciente(10, "JOSÉ DA SILVA", c);
    }

    // The registry on a patient, browsing.
    TCad_Pacientes* abre(int codigo)
    {
        TCad_Pacientes* f = AbreCad_Pacientes({.incluir = false, .codigopac = codigo});
        // Opening may leave the shared dataset in another state; cancelling drops the pending
        // record so that the test starts from the stored one.
        if (Dados->Paciente->state() != db::State::Browse)
            Dados->Paciente->cancel();
        return f;
    }
    QVariant colunaPaciente(int codigo, const QString& nome)
    {
        return coluna("PACIENTE", nome, "CODIGOPAC", codigo);
    }

    static QByteArray golden(const QString& nome)
    {
        QFile f(QStringLiteral(WS_TEST_DATA_DIR "/etiquetas/") + nome);
        // A file that cannot be opened yields a text naming it, so the comparison fails with the
        // reason instead of matching an empty print.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo " + nome.toUtf8() + ">");
    }

    // The texts of a document through its PDF, as pdftotext lays them out.
    QString texto(report::Report& r)
    {
        const QString pdf = pasta.filePath(QStringLiteral("impresso.pdf"));
        r.exportPdf(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // A program that is absent, takes over 30 seconds or ends with an error gives a marker
        // text, which no expected content matches.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("<pdftotext failed>");
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The QR and bar codes zbarimg reads on the first page of a document.
    QStringList codigos(const report::Document& documento)
    {
        const report::Page& pagina = documento.pages.front();
        const qreal escala = 12;   // pixels per millimetre
        // The page size is in millimetres: a 100 x 50 page becomes an image of 1200 x 600 pixels.
        QImage img(QSize(int(pagina.size.width() * escala), int(pagina.size.height() * escala)), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and the codes need a light background to be read.
        img.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter p(&img);
            report::paintPage(p, pagina, escala, escala);
        }
        const QString png = pasta.filePath(QStringLiteral("pagina.png"));
        img.save(png);
        QProcess z;
        z.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png});
        if (!z.waitForFinished(30000))
            return {QStringLiteral("<zbarimg failed>")};
        // One code per output line; a page on which nothing is read gives an empty list.
        return QString::fromUtf8(z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    static bool tem(const char* programa) { return !QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty(); }

    devices::ImpressoraEtiquetaArquivo impressora;
};

}  // namespace impressostest
