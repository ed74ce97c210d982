// "Registrar o Atendimento": the inpatient attendance of a surgery booking. An existing one
// becomes the shared attendance; otherwise, when the user agrees, the attendance record
// opens on a new one filled from the booking and its authorization request.
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

// Checks go from the booking itself to the patient's registration, and only then is an attendance
// looked for, so a booking lacking its code, CID or accommodation type is refused even when an
// attendance exists. The new attendance is not written here: the collected data is handed to the
// RegistraAtendimento hook.
void TMarcacCirurgica::RegistrarAtendimentoClick()
{
    db::DataSet& m = *MarcaCirurgia;
    const auto& registra = Ganchos_MarcacaoCirurgica().RegistraAtendimento;
    // Without a registered hook, an open booking or a patient's name, the action ends with no
    // message.
    if (!Dados || !registra || !m.active() || m.isEmpty() || m.field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty())
        return;
    const auto texto = [&m](const char* campo) { return m.field(QString::fromLatin1(campo)).asString().trimmed(); };
    const int codigopac = m.field(QStringLiteral("CODIGOPAC")).asInteger();
    // An empty code also reads as 0, so a patient known only by name stops here.
    if (codigopac == 0) {
        ui::Dialogs::warning(QStringLiteral("Não é possivel registrar atendimento para Paciente sem Codigo."));
        return;
    }
    if (texto("CID").isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Não é possivel registrar atendimento para Paciente sem CID."));
        return;
    }
    if (texto("TIPOACOM").isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Não é possivel registrar atendimento sem o tipo de acomodação."));
        return;
    }
    const int convenio = m.field(QStringLiteral("CONVENIO")).asInteger();
    if (!Dados->TudoCertoPaciente(QString::number(codigopac), QString::number(convenio)))
        return;

    // The attendance is searched through the Fatura connection and its transaction, not through
    // those of the booking's data set.
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    const qint64 numero = m.field(QStringLiteral("NUMERO")).asLargeInt();
    const QVariant existente =
        db::scalar(banco, QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1 WHERE MARCACAO = :MARCACAO AND CODIGOPLA = 3"),
                   {{QStringLiteral("MARCACAO"), numero}}, tr);
    if (!existente.isNull()) {
        // Moving CPS1 to the found key is all that happens for a booking already attended; no
        // second attendance is offered.
        Dados->PosicionaNaChave(*Dados->CPS1, existente);
        return;
    }
    if (!ui::Dialogs::ask(
            QStringLiteral("Nenhum Internamento encontrado para essa marcação\rDeseja registrar um atendimento novo?")))
        return;

    AtendimentoDaCirurgia a;
    a.marcacao = numero;
    a.convenio = convenio;
    a.codigopac = codigopac;
    a.medico = m.field(QStringLiteral("A_MEDICOS")).asInteger();
    // Each test protects the next one; with the company data set missing, closed or empty, sus is
    // false and codigopla is 3.
    const bool sus = Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty() &&
                     Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString().trimmed() == QLatin1String("3");
    a.codigopla = sus ? 7 : 3;
    a.cid = texto("CID");
    a.tipoacom = texto("TIPOACOM");
    a.especialidade = texto("ESPECIALIDADE");
    if (sus)
        a.grupoSus = texto("GRUPOSUS");
    a.codigoamb = texto("CODIGOAMB");
    a.codigoamb1 = texto("CODIGOAMB1");
    a.codigoamb2 = texto("CODIGOAMB2");
    // A failure in the lookups or in the hook ends in one general message and goes no further, so
    // callers cannot tell that the registration failed.
    try {
        // With several items tied to the booking, the lowest INDICE supplies the authorization
        // data. With none, the map is empty and the four values stay invalid, which does not stop
        // the registration.
        const QVariantMap item = agenda::Linha(
            *Dados,
            QStringLiteral("SELECT FIRST 1 INDICE, DATA, SENHA, VALIDADE FROM SOLICITAGUIA2 WHERE MARCACAO = :MARCACAO "
                           "ORDER BY INDICE"),
            {{QStringLiteral("MARCACAO"), numero}});
        a.indiceSolicitacao = item.value(QStringLiteral("INDICE"));
        a.dataAutoriza = item.value(QStringLiteral("DATA"));
        a.senha = item.value(QStringLiteral("SENHA"));
        a.validade = item.value(QStringLiteral("VALIDADE"));
        // Uses the same order by INDICE, so the history comes from the request of the first item
        // that has one.
        a.historico = db::scalar(banco,
                                 QStringLiteral("SELECT FIRST 1 S.HISTORICO FROM SOLICITAGUIA S INNER JOIN SOLICITAGUIA2 S2 "
                                                "ON (S.NUMERO = S2.CODIGOCPS2) WHERE S2.MARCACAO = :MARCACAO ORDER BY S2.INDICE"),
                                 {{QStringLiteral("MARCACAO"), numero}}, tr)
                          .toString();
        registra(this, a);
    } catch (...) {
        ui::Dialogs::error(QStringLiteral("Nâo foi possivel Registrar o Internamento"));
    }
}
