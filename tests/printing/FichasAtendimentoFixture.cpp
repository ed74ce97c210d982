/*
 * Stores a doctor, a specialty, a patient and an attendance for the attendance sheet tests, and
 * replaces the program's output hooks with recorders. Nothing is sent to a printer: each sheet
 * that would go out leaves its class name in saidas and the company current at that moment in
 * empresas. Tests can change the patient's columns or the layout parameters between prints, or
 * compare rendered sheets with stored renderings. The hooks are global and capture the fixture, so
 * SetUp and TearDown have to stay paired.
 */
#include "FichasAtendimentoFixture.h"

#include <QTemporaryDir>

#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Document.h"
#include "printing/sheets/xFichaATDBRUQ1.h"
#include "printing/sheets/xFichaATDVUNQ.h"
#include "printing/sheets/xFichaAtdDorlemy.h"
#include "printing/sheets/xFicha_CPSDRAZ.h"
#include "printing/sheets/xFicha_CPSMed_TUPAa.h"
#include "printing/sheets/xFicha_CPS_OSPRIL.h"
#include "printing/sheets/xFicha_DRAZ_UPA_V11.h"
#include "printing/documents/xFicha_Memo2.h"
#include "printing/sheets/xFicha_RelatorioMedico.h"
#include "printing/sheets/xRelHistoriaEnfer.h"

namespace fichasatendimentotest {

void FichasAtendimentoTest::SetUp()
{
    ProgramaTest::SetUp();
    support::insertRow(db(), "MEDICOS",
                       {{"A_MEDICOS", kMedico}, {"A_NOME", "DR CARLOS"}, {"ATIVO", "S"}, {"TIPOCONSELHO", "CRM"},
                        {"A_CREMEB", "12345"}, {"UFCREMEB", "BA"}, {"A_CPF", "11122233344"}});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "CLI"}, {"NOME", "CLINICA MEDICA"}});
    support::insertRow(db(), "PACIENTE",
                       {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOSE DA SILVA"}, {"SEXO", "M"},
                        {"NASC", QDateTime(QDate(1980, 5, 1), QTime())}, {"ENDERECO", "RUA A"}, {"NUMERO", "10"},
                        {"BAIRRO", "CENTRO"}, {"CIDADE", "SALVADOR"}, {"UF", "BA"}, {"CEP", "40000000"}});
    // Keeps the hooks that were in place, for TearDown to put back. It has to happen before the
    // assignments below.
    guardada_ = SaidaFichaAtendimento();
    SaidaFichaAtendimento().ficha = [this](report::Report& r, bool) {
        saidas << classe(r);
        // Read inside the hook because the company that matters is the one current while the sheet
        // goes out, which may differ once the call has returned.
        empresas.push_back(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger());
        // Just the address is kept, so ultima is valid only while the program keeps that report
        // alive.
        ultima = &r;
        // Getting the text means a PDF export and a read back, so it is done only for tests that
        // ask for it.
        if (comTexto)
            ultimoTexto = texto(r);
    };
    // A composite counts as one output: the class names of its reports are joined in order, for
    // example "TFichaAtdDorlemy+TFichaAtdDorlemyVerso".
    SaidaFichaAtendimento().composto = [this](report::CompositeReport& c) {
        QStringList nomes;
        for (report::Report* r : c.reports())
            nomes << classe(*r);
        saidas << nomes.join(QLatin1Char('+'));
        empresas.push_back(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger());
    };
    // The standard sheet arrives as a request, not as a report object, so its name is written by
    // hand and the request is kept for the test to examine.
    FichaAtendimentoPadrao() = [this](const PedidoFichaPadrao& p) {
        saidas << QStringLiteral("TFicha_CPS");
        padroes.push_back(p);
        empresas.push_back(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger());
    };
    // Comes last because the attendance refers to the patient, doctor and specialty inserted
    // above.
    codigocps = atendimento();
}

void FichasAtendimentoTest::TearDown()
{
    // The recorders capture this fixture, so they are removed before it is destroyed; a later
    // print would otherwise call into a dead object.
    SaidaFichaAtendimento() = guardada_;
    FichaAtendimentoPadrao() = nullptr;
    LiberaFichasAtendimento();
    LiberaFichasMemorando();
    LiberaFichasProntoAtendimento();
    ProgramaTest::TearDown();
}

// Stores an attendance, makes it the current one and returns its number. IMPRESSO starts as "N",
// so a test can see through impresso() whether printing changed it. DATA1 lies one minute in the
// past.
int FichasAtendimentoTest::atendimento(const QVariantMap& colunas)
{
    const int cps = insereAtendimento(kPaciente, kMedico, QDate::currentDate(),
                                      junta({{"ESPECIALIDADE", "CLI"}, {"IMPRESSO", "N"},
                                             {"DATA1", QDateTime::currentDateTime().addSecs(-60)}},
                                            colunas));
    atual(cps);
    return cps;
}

void FichasAtendimentoTest::atual(int cps)
{
    // Commits what the test has written while keeping the transaction context open, before the
    // program's dataset is moved to the attendance.
    db().defaultTransaction().commitRetaining();
    Dados->PosicionaNaChave(*Dados->CPS1, cps);
}

void FichasAtendimentoTest::paciente(const QVariantMap& colunas)
{
    // Column names cannot be bound as parameters, so they are put into the statement as text,
    // while the values are bound. Each entry is an update of its own.
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        db::exec(db(), QStringLiteral("UPDATE PACIENTE SET %1 = :V WHERE CODIGOPAC = :P").arg(it.key()),
                 {{QStringLiteral("V"), it.value()}, {QStringLiteral("P"), kPaciente}});
    // Closed so that the next opening reads the changed columns instead of the rows already
    // loaded.
    Dados->Paciente->close();
}

// Writes every parameter in the list, "S" for those named in ligados and "N" for the rest, so
// nothing stays on from an earlier call. A name that is not in the list has no effect.
void FichasAtendimentoTest::leiautes(const QStringList& ligados)
{
    for (const char* p : {"FichaQELD", "FichaPostoSaude2", "FichaPostoSaude2FV", "FichaPostoSaude", "FichaPostoSaude3",
                          "FichaDRAZ", "FichaMedII", "FichaAtendimentoRelProc"})
        trocaParametro(QString::fromLatin1(p), ligados.contains(QLatin1String(p)) ? QStringLiteral("S") : QStringLiteral("N"));
}

QString FichasAtendimentoTest::impresso(int cps)
{
    return coluna(QStringLiteral("CPS1"), QStringLiteral("IMPRESSO"), QStringLiteral("CODIGOCPS"), cps).toString();
}

// Names a report by the first cast that succeeds. A dynamic_cast also accepts derived classes, so
// a class that derives from another one here has to be tested before its base, or it would be
// reported under the base's name. A type not listed gives "?", which shows up in the recorded
// output.
QString FichasAtendimentoTest::classe(const report::Report& r)
{
    const report::Report* p = &r;
    if (dynamic_cast<const TFicha_CPSMed_TUPAaNS*>(p))
        return QStringLiteral("TFicha_CPSMed_TUPAaNS");
    if (dynamic_cast<const TFicha_CPSMed_TUPAa*>(p))
        return QStringLiteral("TFicha_CPSMed_TUPAa");
    if (dynamic_cast<const TFichaATDBRUQ1*>(p))
        return QStringLiteral("TFichaATDBRUQ1");
    if (dynamic_cast<const TFichaATDBRUQ1Verso*>(p))
        return QStringLiteral("TFichaATDBRUQ1Verso");
    if (dynamic_cast<const TFichaAtdDorlemy*>(p))
        return QStringLiteral("TFichaAtdDorlemy");
    if (dynamic_cast<const TFichaAtdDorlemyVerso*>(p))
        return QStringLiteral("TFichaAtdDorlemyVerso");
    if (dynamic_cast<const TFichaATDVUNQ*>(p))
        return QStringLiteral("TFichaATDVUNQ");
    if (dynamic_cast<const TFicha_CPSDRAZ*>(p))
        return QStringLiteral("TFicha_CPSDRAZ");
    if (dynamic_cast<const TVersoDRAZ*>(p))
        return QStringLiteral("TVersoDRAZ");
    if (dynamic_cast<const TFicha_CPS_OSPRIL*>(p))
        return QStringLiteral("TFicha_CPS_OSPRIL");
    if (dynamic_cast<const TFicha_Memo3*>(p))
        return QStringLiteral("TFicha_Memo3");
    if (dynamic_cast<const TFicha_Memo2*>(p))
        return QStringLiteral("TFicha_Memo2");
    if (dynamic_cast<const TFicha_DRAZ_UPA_V11*>(p))
        return QStringLiteral("TFicha_DRAZ_UPA_V11");
    if (dynamic_cast<const TFicha_DRAZ_UPA_Prescricao_V1_2*>(p))
        return QStringLiteral("TFicha_DRAZ_UPA_Prescricao_V1_2");
    if (dynamic_cast<const TFicha_DRAZ_UPA_Prescricao_V1*>(p))
        return QStringLiteral("TFicha_DRAZ_UPA_Prescricao_V1");
    if (dynamic_cast<const TFicha_RelatorioMedico*>(p))
        return QStringLiteral("TFicha_RelatorioMedico");
    if (dynamic_cast<const TFicha_RelatorioAnestesico*>(p))
        return QStringLiteral("TFicha_RelatorioAnestesico");
    if (dynamic_cast<const TRelCirurgiaPe*>(p))
        return QStringLiteral("TRelCirurgiaPe");
    if (dynamic_cast<const TRelHistoriaEnferVerso*>(p))
        return QStringLiteral("TRelHistoriaEnferVerso");
    if (dynamic_cast<const TRelHistoriaEnfer*>(p))
        return QStringLiteral("TRelHistoriaEnfer");
    return QStringLiteral("?");
}

// The temporary folder is deleted on return, so the text is extracted before that.
QString FichasAtendimentoTest::texto(report::Report& r)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("f.pdf"));
    r.exportPdf(pdf);
    return support::pdfText(pdf);
}

// Builds a new sheet for each entry, loads it for the current attendance and compares its rendered
// items with the stored file. Dates and times are left out, since they change from run to run.
void FichasAtendimentoTest::comparaComGuardadas(std::initializer_list<FichaGuardada> fichas)
{
    for (const FichaGuardada& c : fichas) {
        const auto ficha = c.ficha();
        ficha->codigocps = codigocps;
        // A failed load ends this helper and skips the remaining sheets, but the test that called
        // it goes on.
        ASSERT_TRUE(ficha->Carrega()) << c.arquivo;
        support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(ficha->render(), support::SemDatasEHoras),
                                                QStringLiteral(WS_TEST_DATA_DIR "/") + QString::fromLatin1(c.arquivo));
    }
}

}  // namespace fichasatendimentotest
