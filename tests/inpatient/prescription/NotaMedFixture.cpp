/*
 * Seeds the rows that the prescription tests share, then builds the window over them on demand.
 * SetUp links the logged user to one professional and stores one patient; the helpers add
 * attendances and prescriptions, whose default columns a test can override. Rows and parameters go
 * in first, then abre commits them, sets the clock and opens the window.
 */
#include "NotaMedFixture.h"

#include "core/xPrograma.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace notamedtest {

void NotaMedTest::SetUp()
{
    ProgramaTest::SetUp();
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR CARLOS"}, {"ATIVO", "S"}});
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = :U"), {{"M", kMedico}, {"U", kUsuario}});
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOSE DA SILVA"}, {"SEXO", "M"},
                                          {"NASC", QDateTime(QDate(1980, 5, 1), QTime())}});
    db().defaultTransaction().commitRetaining();
    Dados->medicoatualsistema = QString::number(kMedico);
}

void NotaMedTest::TearDown()
{
    // The window was built over Dados, so it is destroyed before the base fixture takes down what
    // lies under it.
    form.reset();
    ProgramaTest::TearDown();
}

int NotaMedTest::atendimento(int tipo, const QVariantMap& colunas)
{
    return insereAtendimento(kPaciente, kMedico, QDate::currentDate(), junta({{"CODIGOPLA", tipo}}, colunas));
}

int NotaMedTest::prescricao(int codigocps, const QVariantMap& colunas)
{
    return support::insertRow(db(), "NOTAMED",
                              junta({{"CODIGOCPS", codigocps}, {"A_MEDICOS", kMedico}, {"DATAHORA", hoje(8)},
                                     {"USER1", kUsuario}, {"CODIGO", kUsuario}, {"INTERCORRENCIA", "N"},
                                     {"DATAHORAVALIDADEINI", hoje(10)}, {"DATAHORAVALIDADE", amanha(9, 59)}},
                                    colunas),
                              "A_NOTAMED")
        .toInt();
}

TCad_NotaMed& NotaMedTest::abre(int codigocps, const QDateTime& agora)
{
    db().defaultTransaction().commitRetaining();
    form = std::make_unique<TCad_NotaMed>(*Dados);
    // The clock is replaced before the opener runs, so whatever the opening reads from it is
    // already the test's time.
    form->Agora = [agora] { return agora; };
    form->AbrePeloPrincipal(codigocps);
    return *form;
}

QVariant NotaMedTest::coluna(int prescricao, const char* nome)
{
    return db::scalar(db(), QStringLiteral("SELECT %1 FROM NOTAMED WHERE A_NOTAMED = :N").arg(QString::fromLatin1(nome)),
                      {{"N", prescricao}});
}

void NotaMedTest::trocaParametro(const QString& chave, const QString& valor)
{
    // VetorConfig and VetorConfigVal are parallel lists: the index of a key is the index of its
    // value.
    const qsizetype i = VetorConfig.indexOf(chave);
    if (i < 0)
        parametro(chave, valor);
    else
        VetorConfigVal[i] = valor;
}

void NotaMedTest::limpaParametrosNotaMed()
{
    // One entry stays in each list, which keeps their indexes paired.
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
}

}  // namespace notamedtest
