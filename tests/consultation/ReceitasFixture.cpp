/*
 * Prepares an attendance for the prescription tests, opens the desk on the page they need and
 * diverts printing into vectors they can inspect. A test writes its rows first and then asks for
 * the desk, because mesaNasReceitas() commits them before creating it. Recording is switched on by
 * the test: ligaImpressoes() replaces the hooks that open print forms, capturaImpressoes() the
 * output of finished reports. Both overwrite state shared by the whole process, so SetUp saves the
 * previous values and TearDown restores them.
 */
#include "ReceitasFixture.h"

#include <QBuffer>
#include <QTabWidget>

#include <QTemporaryDir>

#include "printing/documents/xSaidaImpresso.h"
#include "core/xSGBD.h"
#include "fixtures/PdfText.h"
#include "platform/report/Report.h"
#include "data/cadastros/xRegrasCadastros.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/util/IniFile.h"

namespace receitastest {

QString ReceitasTest::configIni() const
{
    return support::imagesIniLine(dir().path());
}

void ReceitasTest::ligaRegras()
{
    MesaTest::ligaRegras();
    LigaRegrasCadastros(*Dados);
}

void ReceitasTest::SetUp()
{
    ganchosReceitasAntes_ = Ganchos_Receitas();
    saidaAntes_ = SaidaImpresso();
    MesaTest::SetUp();
    codigocps = atendimento();
    posiciona(codigocps);
}

// The recording lambdas capture this fixture. Left in the shared hooks they would point to a
// destroyed object in the next test, so they are replaced once the desk is gone.
void ReceitasTest::TearDown()
{
    mesa.reset();
    Ganchos_Receitas() = ganchosReceitasAntes_;
    SaidaImpresso() = saidaAntes_;
    MesaTest::TearDown();
}

db::Database& ReceitasTest::imagens()
{
    return *SGBD->Imagens;
}

int ReceitasTest::imagem(const QString& tipo, const QByteArray& conteudo, const QString& codigo)
{
    QVariantMap c{{"TIPO", tipo}, {"NOME", "FOTO"}, {"CODIGO", codigo}, {"DATA", QDateTime::currentDateTime()}};
    // A null array leaves the IMAGEM column out of the insert, while an empty but non-null one is
    // still written.
    if (!conteudo.isNull())
        c.insert("IMAGEM", conteudo);
    const int numero = support::insertRow(imagens(), QStringLiteral("IMAGENS"), c, QStringLiteral("NUMERO")).toInt();
    // The images database has its own transaction, which the commit in mesaNasReceitas() does not
    // cover.
    SGBD->TransImagens->commitRetaining();
    return numero;
}

// JPEG is lossy, so a decoded pixel may differ slightly from the colour asked for.
QByteArray ReceitasTest::jpeg(QRgb cor)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG");
    return bytes;
}

TCad_CPSMed& ReceitasTest::mesaNasReceitas()
{
    db().defaultTransaction().commitRetaining();
    TCad_CPSMed& m = criaMesa();
    m.PageControl5()->setCurrentWidget(m.TabSheet12());
    m.MostraPaginaRegistro(m.AbaImpressos());
    return m;
}

TCad_CPSMed& ReceitasTest::mesaNoCadastro()
{
    TCad_CPSMed& m = mesaNasReceitas();
    m.PageControl6()->setCurrentWidget(m.tsCadReceita());
    return m;
}

// Does not commit; call it before mesaNasReceitas(), whose commit covers it.
int ReceitasTest::documento(const QString& titulo, const QByteArray& texto, const QVariantMap& colunas)
{
    return support::insertRow(db(), "CPSIMPRESSO",
                              junta({{"CODIGOCPS", codigocps}, {"CODIGOPAC", kPaciente}, {"TITULO", titulo},
                                     {"TEXTO", texto}, {"USER1", kUsuario}},
                                    colunas),
                              "INDICE")
        .toInt();
}

void ReceitasTest::escreveUserIni(const QString& secao, const QString& chave, const QString& valor)
{
    IniUser->writeString(secao, chave, valor);
}

void ReceitasTest::ligaImpressoes()
{
    GanchosReceitas& g = Ganchos_Receitas();
    g.ImprimeReceita = [this](const std::optional<MedidasReceita>& m, bool direto) { receitas.push_back({m, direto}); };
    g.ImprimeReceitaA4 = [this](bool direto) { receitasA4.push_back(direto); };
    g.ImprimeLaudoFoto = [this](const FotosLaudo& f) { laudos.push_back(f); };
    g.ImprimeReceitaOculos = [this](const ValoresReceitaOculos& v) { oculos.push_back(v); };
    g.ImprimeTermoOdonto = [this](int indice, int codigopac, bool direto) { termos.push_back({indice, codigopac, direto}); };
}

void ReceitasTest::capturaImpressoes()
{
    SaidaImpresso() = [this](report::Report& r, bool direto) {
        // The folder is deleted when the lambda returns, so the text is extracted at once. The
        // report itself is kept just as a pointer, which does not prolong its life.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("impresso.pdf"));
        r.exportPdf(pdf);
        impressoes.push_back({&r, r.title, support::pdfText(pdf), direto});
    };
}

}  // namespace receitastest
