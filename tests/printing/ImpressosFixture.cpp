/*
 * Builds the data the document-printing tests run on and the frame under test. Rows go straight
 * into the tables, then the shared data sets are closed and reopened so that they read them. SetUp
 * must come before criaFrame, which loads the attendance code stored there. Prints leave the frame
 * through a replaced output hook and end as a title in a list and as text read back from a PDF.
 */
#include "ImpressosFixture.h"

#include <QProcess>
#include <QTemporaryDir>

#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "platform/util/IniFile.h"

namespace impressostest {

void ImpressosTest::SetUp()
{
    ProgramaTest::SetUp();
    for (const auto& [codigo, nome] : {std::pair{kMedico, "DR CARLOS"}, std::pair{kOutroMedico, "DRA BEATRIZ"}})
        support::insertRow(db(), "MEDICOS",
                           {{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}, {"TIPOCONSELHO", "CRM"},
                            {"A_CREMEB", "12345"}, {"UFCREMEB", "BA"}});
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = :U"), {{"M", kMedico}, {"U", kUsuario}});
    // The user's link was just written by SQL, behind the data set's back; reopening makes it
    // fetch its rows after that change.
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOSE DA SILVA"}, {"SEXO", "M"},
                                          {"NASC", QDateTime(QDate(1980, 5, 1), QTime())}});
    codigocps = insereAtendimento(kPaciente, kMedico, QDate::currentDate());
    Dados->medicoatualsistema = QString::number(kMedico);
}

void ImpressosTest::TearDown()
{
    // The frame was built over *Dados, so it goes before the base class takes down what it set up.
    frame.reset();
    ProgramaTest::TearDown();
}

int ImpressosTest::modelo(const QString& titulo, const QByteArray& texto, int medico, const QString& papel,
                          const QString& tipo)
{
    // Naming CODIGO as the key column makes insertRow hand back its value, so a test can refer to
    // the new model.
    return support::insertRow(db(), "RECEITA",
                              {{"TITULO", titulo}, {"DESCRICAO", texto}, {"A_MEDICOS", medico}, {"PAPEL", papel},
                               {"TIPO", tipo}},
                              "CODIGO")
        .toInt();
}

void ImpressosTest::ajuste(const QString& chave, const QString& valor)
{
    IniUser->writeString(QStringLiteral("relatorios"), chave, valor);
}

void ImpressosTest::empresaDoPlano(int codigo, const QString& razao)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", codigo}, {"RAZAOSOCIAL", razao}});
    db::exec(db(), QStringLiteral("UPDATE CONVENIO SET EMPRESA = :E"), {{"E", codigo}});
    Dados->Convenio->close();
    Dados->Convenio->open();
    Dados->Empresas->close();
    Dados->Empresas->open();
}

TfrImpresso& ImpressosTest::criaFrame()
{
    frame = std::make_unique<TfrImpresso>(*Dados);
    // Titles accumulate while the text is overwritten: after two prints, impressos has two entries
    // and ultimoTexto only the second text.
    frame->saida = [this](report::Report& r, bool) {
        impressos << r.title;
        ultimoTexto = textoDoPdf(r);
    };
    frame->Load(codigocps);
    ui::testing::escolheNaLista(*frame->cbTipoReceita, 0);
    return *frame;
}

QString ImpressosTest::textoDoPdf(report::Report& relatorio)
{
    // The folder is deleted when pasta goes out of scope, so the text must be read out of the PDF
    // before the return completes.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    relatorio.exportPdf(pdf);
    return support::pdfText(pdf);
}

}  // namespace impressostest
