// The checks of a procedure code booked with an appointment: the catalogue row of the
// plan's fee table (or of its mixed list), active for billing, right for the patient's
// sex and age on the appointment's date, the catalogue's note, and the plan's rule for
// the code. A refusal shows its box and leaves the whole row as it was.
#include <QStringList>

#include "core/globalpac.h"
#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xProcedimentoPaciente.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "reception/agenda/xRegMarcacaoProcedimentos.h"

namespace {

// Codes taken as typed: no catalogue row is looked for.
const QStringList kSemConferencia = {QStringLiteral("17120000"), QStringLiteral("17120012"), QStringLiteral("17120020"),
                                     QStringLiteral("17120039")};
// Codes found in any fee table and group.
const QStringList kQualquerTabela = {QStringLiteral("00010410"), QStringLiteral("00010014"), QStringLiteral("01010014"),
                                     QStringLiteral("10101020")};

const QString kColunasCatalogo = QStringLiteral(
    "CODIGOSERV, A_TIPO, ATIVO, TABELA, A_CODAMB, A_NOME, A_SEXO, A_MINIMO, A_MAXIMO, AUTORIZACAO, OBSERVACAO");

// It never returns, so callers need no else after it. The exception ends the validation before the
// lines that write ID_SERVICO and A_NOME.
[[noreturn]] void recusaProcedimento(ui::MessageKind tipo, const QString& texto)
{
    ui::Dialogs::message(tipo, texto);
    throw db::Abort();
}

QVariantMap linhaDoCatalogo(TDados& d, db::DataSet& convenio, const QString& grupo, const QString& codigo,
                            const QDate& data)
{
    // There are two ways to the row. A plan with a mixed list asks SERVICOSCONVENIO, which takes
    // the plan and the date, and the other plans read SERVICOS directly with filters that depend
    // on the code and the plan. An empty map means that nothing matched.
    const int plano = convenio.field(QStringLiteral("CONVENIO")).asInteger();
    if (convenio.field(QStringLiteral("TABELAMISTA")).asString() == QLatin1String("S"))
        return agenda::Linha(d,
                             QStringLiteral("SELECT FIRST 1 ") + kColunasCatalogo +
                                 QStringLiteral(" FROM SERVICOSCONVENIO(:CONVENIO, :DATA, 1) WHERE A_CODAMB = :A_CODAMB"),
                             {{QStringLiteral("CONVENIO"), plano},
                              {QStringLiteral("DATA"), QDateTime(data, QTime(0, 0))},
                              {QStringLiteral("A_CODAMB"), codigo}});
    QString sql = QStringLiteral("SELECT FIRST 1 ") + kColunasCatalogo + QStringLiteral(" FROM SERVICOS WHERE A_CODAMB = :A_CODAMB");
    QVariantMap params{{QStringLiteral("A_CODAMB"), codigo}};
    // The codes of the list are searched by code alone. The others must belong to the plan's
    // TABHON table, and when FROMCONVENIO is 10 also to the group. For "0301060061" under such a
    // plan the search is code 01060061, that table and group 03.
    if (!kQualquerTabela.contains(codigo)) {
        sql += QStringLiteral(" AND TABELA = :TABELA");
        params.insert(QStringLiteral("TABELA"), convenio.field(QStringLiteral("TABHON")).value());
        if (convenio.field(QStringLiteral("FROMCONVENIO")).asString().trimmed() == QLatin1String("10")) {
            sql += QStringLiteral(" AND GRUPOSUS = :GRUPOSUS");
            params.insert(QStringLiteral("GRUPOSUS"), grupo);
        }
    }
    // FIRST 1 needs a fixed order: when several rows share the code, the lowest CODIGOSERV is
    // taken each time.
    return agenda::Linha(d, sql + QStringLiteral(" ORDER BY CODIGOSERV"), params);
}

void conferePaciente(TDados& d, const QVariantMap& servico, const QVariant& paciente, const QDate& data)
{
    // An appointment may have no patient code yet, and then there is no sex or age to compare.
    if (paciente.isNull() || paciente.toString().trimmed().isEmpty())
        return;
    const QVariantMap pac = agenda::Linha(d, QStringLiteral("SELECT NASC, SEXO FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                                          {{QStringLiteral("CODIGOPAC"), paciente}});
    agenda::Procedimento p;
    p.sexo = servico.value(QStringLiteral("A_SEXO")).toString().trimmed();
    p.minimo = servico.value(QStringLiteral("A_MINIMO"));
    p.maximo = servico.value(QStringLiteral("A_MAXIMO"));
    // The limits come from the catalogue row and the sex from the patient's record. Both checks
    // get ui::Error as the kind of their message, unlike the warnings used by the other refusals
    // here.
    agenda::ConfereSexo(p, pac.value(QStringLiteral("SEXO")).toString(), ui::Error);
    const QVariant nasc = pac.value(QStringLiteral("NASC"));
    // Without a birth date only the age check is skipped, as the sex was already compared. The age
    // is counted on the appointment's date, not today, so a booking months ahead is judged by the
    // age the patient will have then.
    if (!nasc.isNull())
        agenda::ConfereIdade(p, globalpac::IdadeAnos(data, nasc.toDate()), ui::Error);
}

void confereRegraDoConvenio(TDados& d, const QVariant& plano, const QString& codigo)
{
    if (plano.isNull() || plano.toString().trimmed().isEmpty())
        return;
    // A rule covers a range of codes with both ends included: one from 10100000 to 10199999
    // applies to 10101020. Where ranges overlap, the lowest INDICE decides and the others are not
    // read.
    const QVariantMap regra = agenda::Linha(
        d,
        QStringLiteral("SELECT FIRST 1 AUTORIZA, OBSERVACAO FROM SERVCONVENIO WHERE CONVENIO = :CONVENIO "
                       "AND CODIGOAMB1 <= :CODIGO AND CODIGOAMB2 >= :CODIGO ORDER BY INDICE"),
        {{QStringLiteral("CONVENIO"), plano}, {QStringLiteral("CODIGO"), codigo}});
    // A code that no rule covers is accepted without a message.
    if (regra.isEmpty())
        return;
    const QString autoriza = regra.value(QStringLiteral("AUTORIZA")).toString().trimmed();
    const QString obs = regra.value(QStringLiteral("OBSERVACAO")).toString();
    const bool comObs = !obs.trimmed().isEmpty();
    // B refuses the code, with the rule's note in the same box when there is one. S only warns,
    // and its note follows in a second box. Any other value accepts the code and shows just the
    // note.
    if (autoriza == QLatin1String("B"))
        recusaProcedimento(ui::Warning, comObs ? QStringLiteral("Mensagem Importante\rProcedimento não autorizado para esse convênio\r") + obs
                                   : QStringLiteral("Procedimento não autorizado para esse convênio"));
    if (autoriza == QLatin1String("S"))
        ui::Dialogs::warning(QStringLiteral("Precisa Solicitar Autorização Previa"));
    if (comObs)
        ui::Dialogs::warning(QStringLiteral("Mensagem Importante\r") + obs);
}

}  // namespace

void TRegMarcacaoProcedimentos::MarcacaoProcPROCEDIEMNTOValidate(db::Field& campo)
{
    db::DataSet& proc = *MarcacaoProc;
    const QString valor = campo.value().toString();
    // Clearing the code is allowed and takes the procedure's name away with it, with no search and
    // no message.
    if (valor.isEmpty()) {
        proc.field(QStringLiteral("A_NOME")).clear();
        return;
    }
    // The first two characters are the group and the rest is the catalogue code: "0301060061"
    // gives "03" and "01060061".
    const QString grupo = valor.size() > 8 ? valor.left(2) : QString();
    const QString codigo = valor.size() > 8 ? valor.mid(2) : QString();
    // This test comes before the plan and the catalogue are read, so these codes cause no query
    // and show no box.
    if (kSemConferencia.contains(codigo))
        return;

    db::DataSet& m = *dados_.Marcacao;
    db::DataSet& convenio = *dados_.Convenio;
    const QVariant plano = m.field(QStringLiteral("CONVENIO")).value();
    // The plans are read again before the search, so a change made to the plan's table or switches
    // since the last opening counts in this check.
    convenio.close();
    convenio.open();
    convenio.locate(QStringLiteral("CONVENIO"), plano);
    const QDate data = m.field(QStringLiteral("DATA")).asDate();

    const QVariantMap servico = linhaDoCatalogo(dados_, convenio, grupo, codigo, data);
    if (servico.isEmpty())
        recusaProcedimento(ui::Warning, QStringLiteral("Procedimento não Cadastrado!\rInforme o procedimento!"));
    // Only "N" refuses the code, and a blank ATIVO passes as active.
    if (servico.value(QStringLiteral("ATIVO")).toString() == QLatin1String("N"))
        recusaProcedimento(ui::Warning, QStringLiteral("Procedimento não esta ATIVO para Cobrança na tabela do Convênio"));
    conferePaciente(dados_, servico, m.field(QStringLiteral("CODIGOPAC")).value(), data);
    const QString obs = servico.value(QStringLiteral("OBSERVACAO")).toString();
    // The note only informs and comes before the plan's rule, so it may be shown for a code that
    // the rule then refuses.
    if (!obs.isEmpty())
        ui::Dialogs::information(obs);
    confereRegraDoConvenio(dados_, plano, codigo);
    // The row is written only after every check that can throw. Moving these lines up would leave
    // a refused code with the new service and name.
    proc.field(QStringLiteral("ID_SERVICO")).setValue(servico.value(QStringLiteral("CODIGOSERV")));
    proc.field(QStringLiteral("A_NOME")).setValue(servico.value(QStringLiteral("A_NOME")));
}
