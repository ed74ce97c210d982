/*
 * Binds the rules of a surgery booking to the shared MarcaCir dataset: defaults on insert, a lock
 * check before an edit, a commit after a post or delete, and lookups that run when a code is
 * assigned. Liga does the binding, so none of these rules runs on its own before it. The field
 * rules copy what they find into other columns of the same row. They count on ui::Dialogs::refuse
 * not returning, since the lines after it use the row just looked up.
 */
#include "data/agenda/xRegrasMarcaCir.h"

#include <QDateTime>

#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xProcedimentoPaciente.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

TRegrasMarcaCir::TRegrasMarcaCir(TDados& dados) : QObject(&dados), d(dados)
{
    setObjectName(QStringLiteral("RegrasMarcaCir"));
}

void TRegrasMarcaCir::Liga()
{
    using db::DataSet;
    DataSet& m = *d.MarcaCir;
    // Turns a member handler into a callable for the event. It keeps this object's address, so the
    // object must live as long as the dataset can fire.
    const auto liga = [this](DataSet::Event& evento, void (TRegrasMarcaCir::*h)(DataSet&)) {
        TDados::Encadeia(evento, [this, h](DataSet& ds) { (this->*h)(ds); });
    };
    const auto campo = [this](void (TRegrasMarcaCir::*h)(db::Field&)) {
        return [this, h](db::Field& f) { (this->*h)(f); };
    };
    liga(m.afterInsert, &TRegrasMarcaCir::MarcaCirAfterInsert);
    liga(m.beforeEdit, &TRegrasMarcaCir::MarcaCirBeforeEdit);
    liga(m.beforePost, &TRegrasMarcaCir::MarcaCirBeforePost);
    liga(m.afterPost, &TRegrasMarcaCir::MarcaCirAfterPost);
    // A delete shares the post handler and so is committed the same way.
    liga(m.afterDelete, &TRegrasMarcaCir::MarcaCirAfterPost);
    liga(m.beforeDelete, &TRegrasMarcaCir::MarcaCirBeforeDelete);
    liga(m.onCalcFields, &TRegrasMarcaCir::MarcaCirCalcFields);
    m.field(QStringLiteral("CODIGOPAC")).onValidate = campo(&TRegrasMarcaCir::MarcaCirCODIGOPACValidate);
    m.field(QStringLiteral("CONVENIO")).onValidate = campo(&TRegrasMarcaCir::MarcaCirCONVENIOValidate);
    m.field(QStringLiteral("CODIGOAMB")).onValidate = campo(&TRegrasMarcaCir::MarcaCirCODIGOAMBValidate);
    m.field(QStringLiteral("ESPECIALIDADE")).onValidate = campo(&TRegrasMarcaCir::MarcaCirESPECIALIDADEValidate);
}

void TRegrasMarcaCir::MarcaCirAfterInsert(db::DataSet& ds)
{
    // Keeps the day alone: an insert at 14:30 is stamped 00:00 of that day.
    ds.field(QStringLiteral("CADASTRADOEM")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    ds.field(QStringLiteral("A_MEDICOS")).setValue(agenda::ProfissionalSelecionado(d));
    ds.field(QStringLiteral("FEITO")).setValue(QStringLiteral("0"));
}

void TRegrasMarcaCir::MarcaCirBeforeEdit(db::DataSet& ds)
{
    // The row counts as locked when ESTADO holds exactly this character; refusing here stops the
    // edit before a field can change.
    if (ds.field(QStringLiteral("ESTADO")).asString() == QStringLiteral("\u00CF"))
        ui::Dialogs::refuse(ui::Warning,
               QStringLiteral("Atenção\rNão é possivel modificar agendamento\rpois o mesmo se encontra travado!"));
}

void TRegrasMarcaCir::MarcaCirBeforePost(db::DataSet& ds)
{
    db::Field& chegada = ds.field(QStringLiteral("HORA1"));
    if (agenda::HoraVazia(chegada))
        return;
    const QTime hora = ds.field(QStringLiteral("HORA")).asDateTime().time();
    // Clock times are compared, not dates. For a booking at 10:00, an arrival at 09:50 or 10:00
    // gives J and one at 10:05 gives K.
    ds.field(QStringLiteral("TIPO")).setValue(hora >= chegada.asDateTime().time() ? QStringLiteral("J")
                                                                                    : QStringLiteral("K"));
}

void TRegrasMarcaCir::MarcaCirAfterPost(db::DataSet& ds)
{
    // Committed at once; the list is not re-read (the caller reopens it).
    if (db::Transaction* tr = ds.transaction())
        tr->commitWork();
}

void TRegrasMarcaCir::MarcaCirBeforeDelete(db::DataSet&)
{
    // Throwing from the before-delete event is what keeps the row.
    if (!ui::Dialogs::ask(QStringLiteral("Eliminar o Registro?")))
        throw db::Abort();
}

void TRegrasMarcaCir::MarcaCirCalcFields(db::DataSet& ds)
{
    ds.field(QStringLiteral("Ordem")).setValue(ds.recNo());
}

void TRegrasMarcaCir::MarcaCirCODIGOPACValidate(db::Field& campo)
{
    const qint64 codigo = campo.asLargeInt();
    // Code 0 stands for no patient: it passes and leaves name and phone as they are.
    if (codigo == 0)
        return;
    const QVariantMap p = agenda::Linha(
        d, QStringLiteral("SELECT CODIGOPAC, A_NOME, TELEFONE FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
        {{QStringLiteral("CODIGOPAC"), codigo}});
    if (p.isEmpty())
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Paciente não Cadastrado!"));
    db::DataSet& ds = campo.dataSet();
    ds.field(QStringLiteral("PACIENTE")).setValue(p.value(QStringLiteral("A_NOME")));
    ds.field(QStringLiteral("TELEFONE")).setValue(p.value(QStringLiteral("TELEFONE")));
}

void TRegrasMarcaCir::MarcaCirCONVENIOValidate(db::Field& campo)
{
    const int convenio = campo.asInteger();
    if (convenio == 0)
        return;
    const QVariantMap c = agenda::Linha(d, QStringLiteral("SELECT CONVENIO, A_NOME FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                                        {{QStringLiteral("CONVENIO"), convenio}});
    if (c.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Convênio não Cadatrado"));
    // A_NOME of the booking holds the plan's name; the patient's A_NOME goes to PACIENTE.
    campo.dataSet().field(QStringLiteral("A_NOME")).setValue(c.value(QStringLiteral("A_NOME")));
}

void TRegrasMarcaCir::MarcaCirCODIGOAMBValidate(db::Field& campo)
{
    const QString codigo = campo.asString().trimmed();
    if (codigo.isEmpty())
        return;
    // These codes are accepted without a lookup; any other goes through the shared procedure
    // check.
    for (const char* livre : {"17120012", "17120020", "17120039"}) {
        if (codigo == QLatin1String(livre))
            return;
    }
    agenda::ConfereProcedimentoDoAgendamento(d, campo.dataSet(), codigo);
}

void TRegrasMarcaCir::MarcaCirESPECIALIDADEValidate(db::Field& campo)
{
    db::DataSet& ds = campo.dataSet();
    if (ds.field(QStringLiteral("PACIENTE")).isNull())
        return;   // an open booking takes any specialty code
    // Both sides are trimmed, so padding in the column or the input does not matter. FIRST 1 takes
    // a single row should several trim to the same code.
    const QVariantMap e = agenda::Linha(
        d, QStringLiteral("SELECT FIRST 1 CODESP, NOME FROM ESPECIALIDADE WHERE TRIM(CODESP) = :CODESP"),
        {{QStringLiteral("CODESP"), campo.asString().trimmed()}});
    if (e.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Especialidade não Cadastrado"));
    ds.field(QStringLiteral("NOME")).setValue(e.value(QStringLiteral("NOME")));
}
