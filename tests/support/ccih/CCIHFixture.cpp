/*
 * Builds the data the infection control tests start from and opens the form on it. SetUp() stores
 * a chain of rows, from professional to patient, attendance, prescription and product, and keeps
 * the attendance and prescription keys in cps and prescricao, which pedido() and abre() then use.
 * Requests and professionals go to the main database and scanned signatures to the images
 * database, so two transactions are committed separately. The form is created by the first abre()
 * and reused by later ones until TearDown() destroys it.
 */
#include "CCIHFixture.h"

#include <QBuffer>

#include "core/xPrograma.h"
#include "core/xRotinasPDF.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/ccih/xFichaCCIHBase.h"

namespace ccihtest {

// Puts the images database in the test's own directory, so pictures stored by assinatura() stay
// within the test.
QString CCIHTest::configIni() const
{
    return support::imagesIniLine(dir().path());
}

// The logged user already exists, so profissional() gets user 0, which adds none, and the UPDATE
// links the existing user to the professional. The attendance must come before the prescription,
// which stores its key.
void CCIHTest::SetUp()
{
    ProgramaTest::SetUp();
    profissional(kMedico, QStringLiteral("DR CARLOS"), 0);
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = :U"), {{"M", kMedico}, {"U", kUsuario}});
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOSE DA SILVA"}, {"SEXO", "M"},
                                          {"NASC", QDateTime(QDate(1965, 5, 1), QTime())}});
    cps = insereAtendimento(kPaciente, kMedico, QDate::currentDate(), {{"CODIGOPLA", 3}, {"A_CID", "A41"}});
    prescricao = support::insertRow(db(), "NOTAMED",
                                    {{"CODIGOCPS", cps}, {"A_MEDICOS", kMedico}, {"DATAHORA", QDateTime::currentDateTime()},
                                     {"USER1", kUsuario}, {"CODIGO", kUsuario}},
                                    "A_NOTAMED")
                     .toInt();
    // The product's full name differs on purpose from the "MEROPENEM 1G" that pedido() stores, so
    // a test can tell a name looked up by code 911 from one that was typed or passed in.
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 911}, {"A_NOME", "MEROPENEM 1G FRASCO AMPOLA"}, {"A_ATIVO", "S"}});
    db().defaultTransaction().commitRetaining();
    Dados->medicoatualsistema = QString::number(kMedico);
}

// The form was built over *Dados, so it is destroyed before the base fixture is taken down.
void CCIHTest::TearDown()
{
    form.reset();
    ProgramaTest::TearDown();
}

// A user is added only for a code above 0; pass 0 when there is none to add or it already exists.
// The columns given are joined to the professional's defaults.
void CCIHTest::profissional(int medico, const QString& nome, int usuario, const QVariantMap& colunas)
{
    support::insertRow(db(), "MEDICOS",
                       junta({{"A_MEDICOS", medico}, {"A_NOME", nome}, {"ATIVO", "S"}, {"A_CREMEB", "12345"}}, colunas));
    if (usuario > 0)
        support::insertRow(db(), "USUARIOS", {{"CODIGO", usuario}, {"A_NOME", nome}, {"ATIVO", "S"}, {"MEDICO", medico}});
    db().defaultTransaction().commitRetaining();
}

// Draws a plain 16 by 8 picture, encodes it as JPEG in memory and files it under "medicos" plus
// the professional's code, so "medicos5" for kMedico. The name tells apart several pictures of one
// professional.
void CCIHTest::assinatura(int medico, const QString& nome, const QColor& cor)
{
    QImage img(16, 8, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG", 100);
    support::insertRow(*SGBD->Imagens, QStringLiteral("IMAGENS"),
                       {{"TIPO", QStringLiteral("medicos%1").arg(medico)}, {"NOME", nome}, {"CODIGO", "0001"},
                        {"IMAGEM", bytes}, {"DATA", QDateTime::currentDateTime()}},
                       QStringLiteral("NUMERO"));
    // The images database has its own transaction; committing the main one would not store this
    // row.
    SGBD->TransImagens->commitRetaining();
}

// Stores a request with its mandatory values filled in and returns its INDICE. Both ends of the
// treatment come from one reading of the clock, so DATAFINAL is exactly TEMPO, 7 days, after
// DATAINICIO and lies in the future.
int CCIHTest::pedido(const QVariantMap& colunas)
{
    const QDateTime agora = QDateTime::currentDateTime();
    const int indice =
        support::insertRow(db(), "CCIH",
                           junta({{"CPS", cps},
                                  {"PRESCRICAO", prescricao},
                                  {"DATA", agora},
                                  {"CODIGOMED", 911},
                                  {"ANTIMICROBIANO", "MEROPENEM 1G"},
                                  {"DOSEDIARIA", "3G"},
                                  {"VIA", "I.V."},
                                  {"TEMPO", 7},
                                  {"USOTERAPEUTICO", "T"},
                                  {"USOPROFILATICO", "1"},
                                  {"TIPOINFECCAO", "H"},
                                  {"PROCEDIMENTO", "CULTURA POSITIVA"},
                                  {"DIAGNOSTICO", "PNEUMONIA"},
                                  {"DATAINICIO", agora},
                                  {"DATAFINAL", agora.addDays(7)},
                                  {"MEDICORESP", QString::number(kUsuario)},
                                  {"MEDICOCCIH", "MARIA OPERADORA"},
                                  {"NOMEPAC", "JOSE DA SILVA"}},
                                 colunas),
                           "INDICE")
            .toInt();
    db().defaultTransaction().commitRetaining();
    return indice;
}

// Commits first, so that rows the test has just changed are stored before the form reads them. The
// form is made once and opened again on later calls, so a reference taken earlier in the test
// stays valid.
TCCIH& CCIHTest::abre()
{
    db().defaultTransaction().commitRetaining();
    if (!form)
        form = std::make_unique<TCCIH>(*Dados);
    // These are set at each opening, before Abre(), so values left from an earlier opening don't
    // carry over.
    form->NumeroCPS = cps;
    form->NumeroPrescricao = prescricao;
    form->NomePaciente = QStringLiteral("JOSE DA SILVA");
    form->Abre(cps);
    return *form;
}

// Reads a column straight from the table, so it gives what was stored and not what the form is
// still editing. The column name is written into the SQL because an identifier can't be a
// parameter; the key is bound.
QVariant CCIHTest::coluna(int indice, const char* nome)
{
    return db::scalar(db(), QStringLiteral("SELECT %1 FROM CCIH WHERE INDICE = :I").arg(QString::fromLatin1(nome)),
                      {{"I", indice}});
}

// The sheet is prepared before the export. A failed export is recorded as a test failure but does
// not stop the helper, which still tries to read the file.
QString CCIHTest::textoPdf(TFichaCCIHBase& ficha)
{
    ficha.Prepara();
    const QString arquivo = dir().filePath(QStringLiteral("ficha.pdf"));
    EXPECT_TRUE(ExportaPDF(ficha, arquivo));
    return support::pdfText(arquivo);
}

}  // namespace ccihtest
