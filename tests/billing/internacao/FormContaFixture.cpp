/*
 * Builds the stay that the account dialog's tests print and replaces the dialog's print hooks with
 * lambdas that record their arguments. SetUp adds the treatments and installs the hooks, after
 * which a test calls estadia() to create the periods, item() to add entries and abre() to activate
 * the dialog. Whatever the dialog then prints ends up in impressoes, where the test reads it. The
 * hooks are global and capture the fixture, so TearDown clears them.
 */
#include "FormContaFixture.h"

#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"

namespace formcontatest {

void FormConta::SetUp()
{
    // The base comes first because it provides the database used by the inserts that follow.
    Periodos::SetUp();
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 12}, {"NOME", "SEMI-INTENSIVA"}});
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 15}, {"NOME", "HOSPITAL DIA"}});
    GanchosContaInternamento& g = Ganchos_ContaInternamento();
    g.ContaPadrao = [this](const EscolhasContaInternacao& e) -> std::unique_ptr<report::Report> {
        impressoes.contaPadrao.push_back(e);
        // Only the file name "prepare" gets a report back, an empty one. Any other run gets null
        // and is merely recorded.
        if (e.opcoes.arquivo == QLatin1String("prepare"))
            return std::make_unique<report::Report>();
        return nullptr;
    };
    g.ContaGlosa = [this](const EscolhasContaInternacao& e, bool j) { impressoes.contaGlosa.emplace_back(e, j); };
    g.ContaAuditoria = [this](int c, const QList<int>& t, const QDate& i, const QDate& f) {
        impressoes.auditoria.push_back({c, t, i, f});
    };
    g.ResumoInternacao = [this](LayoutResumoInternacao l, const EscolhasContaInternacao& e) {
        impressoes.resumo.emplace_back(l, e);
    };
    g.GuiaResumoInternacao = [this](const ArgumentosGuiaResumo& a) { impressoes.guiaResumo.push_back(a); };
    g.ResumoInternacaoVerso = [this](const EscolhasContaInternacao& e) { impressoes.verso.push_back(e); };
    g.OutrasDespesas = [this](LayoutOutrasDespesas l, const EscolhasContaInternacao& e, bool r) {
        impressoes.despesas.push_back({l, e, r});
    };
    g.HonorarioIndividual = [this](const PedidoHonorarioIndividual& p) { impressoes.honorario.push_back(p); };
    g.ResumoHonorarios = [this](int c, const QDate&, const QDate&) { impressoes.resumoHonorarios.push_back(c); };
    g.ProntuarioCompleto = [this] { ++impressoes.prontuario; };
}

void FormConta::TearDown()
{
    // The lambdas hold this fixture's address. Left in the global hooks, they would write into a
    // destroyed object when a later test printed.
    Ganchos_ContaInternamento() = {};
    Periodos::TearDown();
}

// Day offsets from referencia() are 0 to 2 for treatment 1, 2 to 4 for treatment 12, from 4 for
// treatment 15 and from 5 for treatment 2. Returns the attendance key, which is also kept in cps
// for item().
int FormConta::estadia(const QVariantMap& colunasAtendimento)
{
    const QDate d = referencia();
    cps = internacao({{"A_DATAFIM", dia(d.addDays(2))}, {"A_HORAFIM", hora(9, 59)}, {"FATURANO", 0}},
                     colunasAtendimento);
    periodos.clear();
    // The first period is created by internacao() itself, so its key is read from the shared
    // dataset, while periodo() returns the others.
    periodos << inter2().field(QStringLiteral("INTER2NO")).asInteger();
    periodos << periodo(cps, 12, {{"A_DATA", dia(d.addDays(2))}, {"A_DATAFIM", dia(d.addDays(4))}, {"FATURANO", 7},
                                  {"A_ENVIO", dia(d.addDays(5))}});
    periodos << periodo(cps, 15, {{"A_DATA", dia(d.addDays(4))}, {"FATURANO", 0}, {"A_ENVIO", dia(d.addDays(5))}});
    periodos << periodo(cps, 2, {{"A_DATA", dia(d.addDays(5))}, {"FATURANO", 0}});
    db().defaultTransaction().commitRetaining();
    // Opened again so that the shared datasets include the three periods added since.
    abreInternacao(cps);
    return cps;
}

TFormConta& FormConta::abre()
{
    TFormConta& f = TFormConta::Instancia();
    // The dialog outlives a test and a standard print leaves this at "N", so it is set before
    // every activation.
    f.LimparTratamento = QStringLiteral("S");
    f.FormActivate();
    return f;
}

// The treatment is looked up from the period so the two cannot disagree. A service code that
// already exists is reused, and then tipo has no effect; a second item of the same code shares the
// service.
int FormConta::item(int inter2no, const QString& codigo, const QString& tipo, const QDate& d, const QString& cobrar,
                    const QVariantMap& colunas)
{
    const QVariant tratamento =
        db::scalar(db(), QStringLiteral("SELECT TRATAMENTO FROM INTER2 WHERE INTER2NO = :N"), {{"N", inter2no}});
    QVariant servico = db::scalar(db(), QStringLiteral("SELECT CODIGOSERV FROM SERVICOS WHERE A_CODAMB = :C"), {{"C", codigo}});
    if (servico.isNull())
        servico = this->servico(codigo, {{"A_TIPO", tipo}});
    // The extra columns are joined to these defaults, which is how a test gives an entry another
    // professional, value or unit.
    return support::insertRow(db(), "INTER3",
                              junta({{"CODIGOINT", cps}, {"TRATAMENTO", tratamento}, {"CODIGOSERV", servico},
                                     {"CODIGOAMB", codigo}, {"QUANTIDADE", 1}, {"VALOR", 10.0}, {"A_DATA", dia(d)},
                                     {"A_HORA", hora(11)}, {"A_MEDICOS", contatest::kMedico},
                                     {"A_CODMOE", contatest::kMoeda}, {"CODIGO", kUsuario}, {"COBRAR", cobrar}},
                                    colunas),
                              "INTER3NO")
        .toInt();
}

// Rows outside the list are unticked as well, so earlier ticks do not linger. The cursor ends past
// the last row.
void FormConta::marca(TFormConta& f, const QList<int>& linhas)
{
    db::DataSet& t = *f.Tratamentos;
    int i = 0;
    for (t.first(); !t.eof(); t.next(), ++i) {
        t.edit();
        t.field(QStringLiteral("MARCADO")).setAsString(linhas.contains(i) ? QStringLiteral("S") : QStringLiteral("N"));
        t.post();
    }
}

}  // namespace formcontatest
