// Life cycle of the shared patient: the defaults of a new record, what is kept when
// editing begins, the checks and the phonetic key of every save, the export to the
// telephone exchange after it, the delete guard and the descriptions shown with it.
#include "data/cadastros/xRegrasCadastros.h"
#include "data/cadastros/xRegrasInternas.h"

#include "data/cadastros/xExportaPABX.h"
#include "data/cadastros/xServicosCadastro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "core/xParametros.h"
#include "core/xRotinasChaves.h"

namespace {

// Fills a new patient's defaults as soon as the row starts, so the user can still change them
// before saving. The CPF remembered from an earlier edit is dropped first.
void PacienteAfterInsert(TDados& dados, db::DataSet& p)
{
    dados.xcpf.clear();
    p.field("CODIGOPAC").setValue(ProximoCodigo(QStringLiteral("GEN_CODIGOPAC"), dados.conexoes().Fatura));
    p.field("ATIVO").setValue(QStringLiteral("S"));
    db::DataSet& empresa = *dados.Empresas;
    if (empresa.active() && !empresa.isEmpty()) {
        // The company's city is cut to the patient's column sizes, which may be shorter.
        p.field("CIDADE").setValue(empresa.field("CIDADE").asString().left(p.field("CIDADE").size));
        p.field("NATURALIDADE").setValue(empresa.field("CIDADE").asString().left(p.field("NATURALIDADE").size));
        p.field("UF").setValue(empresa.field("UF").asString());
        p.field("RGUF").setValue(empresa.field("UF").asString());
    }
    // 1 marks a patient without a contact in the exchange: ExportaPacientePABX then creates one
    // and replaces this value with its id.
    p.field("GAVETA").setValue(1);
    p.field("GAVETA1").setValue(1);
    p.field("RGORGAO").setValue(QStringLiteral("SSP"));
    p.field("NACIONALIDADE").setValue(QStringLiteral("010"));

    // A plan that requires race/colour leaves it empty so that the form asks for it.
    db::DataSet& convenio = *dados.Convenio;
    const bool exigeCor = convenio.active() && !convenio.isEmpty()
                          && convenio.field("PC_COR").asString() == QStringLiteral("1");
    // In the other case a single blank is stored, which RacaCorPaciente shows as no description.
    p.field("COR").setValue(exigeCor ? QString() : QStringLiteral(" "));

    const QString padrao = IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("convenio")).trimmed()
                                   : QString();
    if (!padrao.isEmpty()) {
        bool ok = false;
        const int codigo = padrao.toInt(&ok);
        // Text that is not a whole number is ignored and the plan is left as it was.
        if (ok)
            p.field("CONVENIO").setValue(codigo);
    }
}

// Keeps the CPF as it was when editing began; PacienteBeforePost compares the new one with it.
void PacienteAfterEdit(TDados& dados, db::DataSet& p)
{
    dados.xcpf = p.field("A_CPF").asString();
}

// The plan of the form's current row of the shared plan dataset.
QString planoAtual(TDados& dados)
{
    db::DataSet& convenio = *dados.Convenio;
    // The empty result makes PacienteBeforePost skip the card check.
    if (!convenio.active() || convenio.isEmpty())
        return {};
    return convenio.field("CONVENIO").asString();
}

// Runs before each save: the CPF guard comes first because it may discard the edit, then the card
// check, which only informs, and last the phonetic key, without which the save is refused.
void PacienteBeforePost(TDados& dados, db::DataSet& p)
{
    if (p.state() == db::State::Insert) {
        // StatusPac tells a new record (0) from an edited one (1).
        dados.StatusPac = 0;
    } else {
        dados.StatusPac = 1;
        const QString antes = dados.xcpf.trimmed();
        // User 1 may change any CPF. For the others a CPF that was empty can still be filled in,
        // but one already there can be neither changed nor cleared; surrounding blanks do not
        // count as a change.
        if (dados.UsuarioLogado() != 1 && !antes.isEmpty() && antes != p.field("A_CPF").asString().trimmed()) {
            ui::Dialogs::warning(QStringLiteral(
                "Não é possivel modificar o codigo do CPF do Paciente\rSó quem está apto a modificar é o Administrador do "
                "Sistema\rObserve que o Status do registro de atendimento é EDIÇÃO\rFavor entrar em contato com o "
                "Administrador"));
            // Cancelling drops the whole edit, not just the CPF, and the abort then stops the post
            // under way.
            p.cancel();
            throw db::Abort();
        }
    }

    const QString plano = planoAtual(dados);
    const QString matricula = p.field("MATRICULA").asString().trimmed();
    // The card number is checked only if the plan's parameter is "S"; plan 7 is looked up under
    // "CONVENIO7". An invalid number shows the message and the save goes on.
    if (!plano.isEmpty() && !matricula.isEmpty()
        && BuscaParametroSistema(QStringLiteral("CONVENIO") + plano, QStringLiteral("ValidaMatrCNS_SUS")) == QStringLiteral("S")
        && !dados.validaMatricaSUS(matricula))
        ui::Dialogs::error(QStringLiteral("Cartão Nacional de Saúde Inválido!"));

    const auto& fonetica = ServicosDeCadastro().geraFonetica;
    // Refuses the save rather than storing a patient without a phonetic key.
    if (!fonetica)
        throw db::DataError(QStringLiteral("A chave fonética dos nomes não está disponível: o cadastro de pacientes "
                                           "não foi iniciado"));
    // Computed again on every save, so the key follows a corrected name.
    p.field("NOMEFONETICO").setValue(fonetica(p.field("A_NOME").asString()));
}

// The exchange learns of the patient only once the save is in the database; its own
// failure never undoes the save.
void PacienteAfterPost(TDados& dados, db::DataSet&)
{
    // An empty database path means there is no exchange to export to. The test also protects the
    // export code, which uses IniConfig without checking it.
    if (!IniConfig || IniConfig->readString(QStringLiteral("sgbd"), QStringLiteral("leucotron")).trimmed().isEmpty())
        return;
    try {
        ExportaPacientePABX(dados);
    } catch (...) {
        // Whatever the export raises, an abort included, ends here as a message and does not reach
        // the code that posted the patient.
        ui::Dialogs::error(QStringLiteral("Não foi possível a exportação dos pacientes para o PABX"));
    }
}

// Runs before a delete and aborts it if the patient has an attendance or an appointment. The
// message names the first one found, so the user knows where to look.
void VerificaExclusaoPaciente(TDados& dados, db::DataSet& p)
{
    db::Database& banco = *dados.conexoes().Fatura;
    const QVariantMap chave{{QStringLiteral("CODIGOPAC"), p.field("CODIGOPAC").asLargeInt()}};
    const QVariant cps = db::scalar(banco,
                                    QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1 WHERE CODIGOPAC = :CODIGOPAC "
                                                   "ORDER BY CODIGOCPS"),
                                    chave, dados.conexoes().TransFatura);
    // Null is taken as no attendance; otherwise this is the lowest CODIGOCPS of the patient.
    if (!cps.isNull()) {
        ui::Dialogs::error(QStringLiteral("Impossivel apagar ficha de Paciente\rJá Existem CPS para o Paciente\rCPS: ")
                           + QString::number(cps.toLongLong()));
        throw db::Abort();
    }

    db::Statement marcacao(banco, dados.conexoes().TransFatura);
    marcacao.setSql(QStringLiteral("SELECT FIRST 1 A_MEDICOS, DATA FROM MARCACAO WHERE CODIGOPAC = :CODIGOPAC "
                                   "ORDER BY DATA, NUMERO"));
    marcacao.param(QStringLiteral("CODIGOPAC")).setValue(chave.value(QStringLiteral("CODIGOPAC")));
    marcacao.execute();
    // A row here is the patient's earliest appointment. Its values are copied out before the
    // statement is closed and the message shown.
    if (marcacao.next()) {
        const QString medico = marcacao.value(0).toString();
        const QString data = marcacao.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        marcacao.close();
        ui::Dialogs::error(QStringLiteral("Impossivel apagar ficha de Paciente\rJá Existem Marcações para o "
                                          "Paciente\rProfissional: ")
                           + medico + QStringLiteral(" data:") + data);
        throw db::Abort();
    }
}

QString estadoCivil(const QString& civil)
{
    static const char* const nomes[] = {"Solteiro(a)", "Casado(a)", "Viuvo(a)", "Separação Judicial", "Outros"};
    const int n = civil.toInt();
    // Codes count from 1 and the array from 0, so "2" reads nomes[1], "Casado(a)". Text that is
    // not a number converts to 0 and, like 6 or more, gives "Outros".
    return n >= 1 && n <= 5 ? QString::fromUtf8(nomes[n - 1]) : QStringLiteral("Outros");
}

// Fills the descriptions shown beside the stored codes. It can run often, so the query for the
// holder's name is left out when NIPTITULAR is empty.
void PacienteCalcFields(TDados& dados, db::DataSet& p)
{
    const QString civil = p.field("CIVIL").asString();
    bool numerico = !civil.isEmpty();
    for (QChar c : civil)
        numerico = numerico && c.isDigit();
    // An empty or non-numeric CIVIL leaves ESTCIVIL untouched instead of showing "Outros".
    if (numerico)
        p.field("ESTCIVIL").setValue(estadoCivil(civil));

    const QString sexo = p.field("SEXO").asString();
    p.field("SexoDescric").setValue(sexo == QStringLiteral("M")   ? QStringLiteral("Masculino")
                                    : sexo == QStringLiteral("F") ? QStringLiteral("Feminino")
                                                                  : QString());
    p.field("RacaCorDescric").setValue(RacaCorPaciente(p.field("COR").asString()));

    const QString titular = p.field("NIPTITULAR").asString();
    if (titular.isEmpty())
        return;
    db::DataSet& q = *dados.PesquisaGeralFatura;
    // This query dataset is shared: it is closed before its SQL is replaced, and whatever result
    // it held is lost. Code that calculates patient fields must not be relying on an open result
    // there.
    q.close();
    q.sql().setLines({QStringLiteral("SELECT FIRST 1 A_NOME FROM PACIENTE"), QStringLiteral("WHERE MATRICULA = :MATRICULA")});
    q.param(QStringLiteral("MATRICULA")).setValue(titular);
    q.open();
    // The holder is the patient whose MATRICULA equals this NIPTITULAR; without a match the name
    // is empty.
    p.field("NomeTitularMilitar").setValue(q.isEmpty() ? QString() : q.field("A_NOME").asString());
    q.close();
}

}  // namespace

// The handlers keep a reference to `dados`, so it must outlive their use by the dataset. Calling
// this twice would chain each handler twice.
void LigaRegrasPaciente(TDados& dados)
{
    db::DataSet& p = *dados.Paciente;
    TDados::Encadeia(p.afterInsert, [&dados](db::DataSet& ds) { PacienteAfterInsert(dados, ds); });
    TDados::Encadeia(p.afterEdit, [&dados](db::DataSet& ds) { PacienteAfterEdit(dados, ds); });
    TDados::Encadeia(p.beforePost, [&dados](db::DataSet& ds) { PacienteBeforePost(dados, ds); });
    TDados::Encadeia(p.afterPost, [&dados](db::DataSet& ds) { PacienteAfterPost(dados, ds); });
    TDados::Encadeia(p.beforeDelete, [&dados](db::DataSet& ds) { VerificaExclusaoPaciente(dados, ds); });
    TDados::Encadeia(p.onCalcFields, [&dados](db::DataSet& ds) { PacienteCalcFields(dados, ds); });
}

QString RacaCorPaciente(const QString& cor)
{
    // Digit and letter codes share one table, so "2" and "N" both give "PRETA". Matching is exact:
    // a small letter or the blank stored by default finds nothing and gives an empty text.
    static const QHash<QString, QString> nomes{
        {"1", "BRANCA"}, {"B", "BRANCA"}, {"2", "PRETA"},   {"N", "PRETA"},   {"3", "PARDA"},
        {"P", "PARDA"},  {"4", "AMARELA"}, {"A", "AMARELA"}, {"5", "INDIGENA"},
    };
    return nomes.value(cor);
}
