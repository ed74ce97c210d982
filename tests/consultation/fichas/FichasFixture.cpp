/*
 * Prepares the databases that the sheet tests run on and turns a rendered sheet into something a
 * test can compare. The base fixture is given the images setting and the common patient,
 * professional and user, and each test then adds its own attendance and images through helpers
 * that commit what they insert. Attendances go to the main database and images to a separate one,
 * each with its own transaction. Rendered documents are read back either as joined text or by
 * drawing the first page to a PNG and running zbarimg on it.
 */
#include "FichasFixture.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "fixtures/Rows.h"
#include "fixtures/IniImagens.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/DocumentPainter.h"

namespace fichastest {

QString FichasTest::configIni() const
{
    return support::linhaIniImagens(QDir(dir().path()));
}

void FichasTest::preparaBanco()
{
    support::insertRow(db(), "PACIENTE",
                       {{"CODIGOPAC", kPaciente}, {"A_NOME", "ANA CIVIL SOUZA"}, {"APELIDO", "ANA SOCIAL"},
                        {"NASC", QDate(1990, 5, 10)}, {"ENDERECO", "RUA A"}, {"NUMERO", "10"}, {"BAIRRO", "CENTRO"},
                        {"CIDADE", "SALVADOR"}, {"UF", "BA"}, {"MATRICULA", " "}, {"CARTAO", "700000000000001"},
                        {"MAE", "MARIA SOUZA"}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DRA CARLA"}, {"TIPOCONSELHO", "CRM"},
                                         {"A_CREMEB", "1234"}, {"UFCREMEB", "BA"}, {"APELIDO", "CARLA"}});
    // This inactive user is the one atendimento() writes in CODIGO by default, so sheets are tried
    // with an attendance registered by somebody no longer active.
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 20}, {"A_NOME", "RECEPCIONISTA ANTIGA"}, {"ATIVO", "N"}});
}

void FichasTest::SetUp()
{
    dadostest::ProgramaTest::SetUp();
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test writes to a
    // temporary folder that could not be created.
    ASSERT_TRUE(saida.isValid());
}

int FichasTest::atendimento(const QVariantMap& colunas, int codigocps)
{
    QVariantMap c{{"CODIGOCPS", codigocps}, {"CODIGOPAC", kPaciente},       {"CONVENIO", kConvenio},
                  {"A_DATAFAT", QDate(2026, 3, 2)}, {"CODIGOPLA", 1},
                  {"MEDRESP", kMedico},     {"CODIGO", 20}};
    // QVariantMap::insert replaces the value of an existing key, so the test's columns win over
    // the defaults: passing MEDRESP 999 stores 999 instead of 5.
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        c.insert(it.key(), it.value());
    support::insertRow(db(), "CPS1", c);
    db().defaultTransaction().commitRetaining();
    return codigocps;
}

void FichasTest::imagem(const QString& tipo, const QString& nome, const QByteArray& conteudo, const QString& codigo)
{
    support::insertRow(*SGBD->Imagens, QStringLiteral("IMAGENS"),
                       {{"TIPO", tipo}, {"NOME", nome}, {"CODIGO", codigo}, {"IMAGEM", conteudo},
                        {"DATA", QDateTime::currentDateTime()}},
                       QStringLiteral("NUMERO"));
    // Images have their own transaction; committing the main database would not store this row.
    SGBD->TransImagens->commitRetaining();
}

QByteArray FichasTest::jpeg(QRgb cor)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before save() can put the encoded image in bytes. One
    // flat colour survives the JPEG loss well enough for a test to recognise it from a single
    // pixel.
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG");
    return bytes;
}

QString FichasTest::texto(const report::Document& documento)
{
    return documento.texts().join(QLatin1Char('\n'));
}

QStringList FichasTest::codigos(const report::Document& documento)
{
    // Only the first page is read, and front() needs the document to have at least one.
    const report::Page& pagina = documento.pages.front();
    const qreal escala = 12;
    QImage img(QSize(int(pagina.size.width() * escala), int(pagina.size.height() * escala)), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved. The white fill above matters
        // as well, because a new QImage starts with undefined pixels.
        QPainter p(&img);
        report::paintPage(p, pagina, escala, escala);
    }
    const QString png = saida.filePath(QStringLiteral("pagina.png"));
    img.save(png);
    QProcess z;
    z.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png});
    // This is false both on a timeout and when the program cannot start. The marker text then
    // shows up in the failed comparison, where an empty list would look like a page without codes.
    if (!z.waitForFinished(30000))
        return {QStringLiteral("<zbarimg failed>")};
    return QString::fromUtf8(z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

void FichasTest::trocaParametro(const QString& chave, const QString& valor)
{
    // The two lists run in parallel, so the position found in the keys is also the position of the
    // value. A missing key is added through parametro().
    const qsizetype i = VetorConfig.indexOf(chave);
    if (i < 0)
        parametro(chave, valor);
    else
        VetorConfigVal[i] = valor;
}

bool FichasTest::tem(const char* programa)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty();
}

}  // namespace fichastest
