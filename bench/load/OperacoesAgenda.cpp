// The appointment book's booking and the parameter editor's change of a row.
#include "EstacaoCarga.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "data/configuracao/xEditorParametros.h"

// Books one slot through the Marcacao dataset. The slot is picked and put into the intention
// before any dataset is touched, so a booking that fails later has already been announced with its
// professional, date and hour.
TEstacaoCarga::Resultado TEstacaoCarga::marcacao(QVariantMap& intencao)
{
    using namespace cargabase;
    int medico, dia, horario;
    // One draw in three takes the contested slot, computed from the clock alone so that
    // workstations need no contact to collide; the others spread over the whole book.
    if (sorteia(0, 2) == 0) {
        // The same professional, day and minute from every workstation in these two seconds.
        const qint64 janela = QDateTime::currentMSecsSinceEpoch() / 2000;
        medico = int(janela % kProfissionais) + 1;
        // The professional changes with each window and the day only after a full round of
        // professionals. Adding 1 keeps the day at tomorrow or later, as in the random branch.
        dia = int((janela / kProfissionais) % kDiasAgenda) + 1;
        // The slot moves on every seven windows, that is every 14 seconds.
        horario = int((janela / 7) % kHorariosDia);
    } else {
        medico = sorteia(1, kProfissionais);
        dia = sorteia(1, kDiasAgenda);
        horario = sorteia(0, kHorariosDia - 1);
    }
    const QDate data = QDate::currentDate().addDays(dia);
    // Slots are 15 minutes apart from 08:00: horario 5 gives 75 minutes, so 09:15.
    const QTime hora = QTime(8, 0).addSecs(horario * 15 * 60);
    const qint64 paciente = pacienteQualquer();
    intencao.insert(QStringLiteral("A_MEDICOS"), medico);
    intencao.insert(QStringLiteral("DATA"), data);
    intencao.insert(QStringLiteral("HORA"), hora.toString(QStringLiteral("HH:mm")));
    anuncia(intencao);

    db::DataSet& pm = *Dados->PesquisaMed;
    pm.close();
    pm.open();
    if (!pm.locate(QStringLiteral("A_MEDICOS"), medico))
        throw std::runtime_error("profissional da carga ausente: " + std::to_string(medico));
    db::DataSet& m = *Dados->Marcacao;
    m.close();
    // The day of the professional's book, as the desk opens it.
    m.sql().setLine(4, QStringLiteral("WHERE MARCACAO.A_MEDICOS = :A_MEDICOS AND MARCACAO.DATA = :DATA"));
    // The parameters are set after the WHERE line that names them and before the open that uses
    // them.
    m.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    m.param(QStringLiteral("DATA")).setValue(data);
    m.open();
    m.append();
    m.field(QStringLiteral("DATA")).setValue(data);
    m.field(QStringLiteral("HORA")).setValue(hora);
    m.field(QStringLiteral("CODIGOPAC")).setValue(paciente);
    m.field(QStringLiteral("CONVENIO")).setValue(kConvenio);
    m.post();
    commit();
    return {{{QStringLiteral("NUMERO"), m.returnedValues().value(QStringLiteral("NUMERO")).toLongLong()}},
            {{QStringLiteral("A_MEDICOS"), medico},
             {QStringLiteral("DATA"), data},
             {QStringLiteral("HORA"), hora.toString(QStringLiteral("HH:mm"))},
             {QStringLiteral("CODIGOPAC"), paciente}}};
}

// Writes a value to the row keyed by this workstation's posto, creating the row when the list
// lacks it. With posto 3, estacao 2 and seq_ 15, row POSTO3 receives "2#15", which tells which
// operation wrote last.
TEstacaoCarga::Resultado TEstacaoCarga::parametro(QVariantMap& intencao)
{
    const QString chave = QStringLiteral("POSTO%1").arg(o_.posto);
    const QString valor = QStringLiteral("%1#%2").arg(o_.estacao).arg(seq_);
    intencao.insert(QStringLiteral("PARAMETRO"), chave);
    intencao.insert(QStringLiteral("VALOR"), valor);
    anuncia(intencao);
    // Built on the first call and kept in editor_, so later calls only reopen its list.
    if (!editor_) {
        editor_ = new TEditorParametros(TEditorParametros::Modo::Quadro);
        editor_->defineCodigo(cargabase::sistemaParametros());
        editor_->sistemaDeNovaLinha = [] { return cargabase::sistemaParametros(); };
    }
    // The list is read again first, since locate below decides on its rows between changing and
    // adding.
    editor_->FechaLista();
    editor_->AbreLista();
    db::DataSet& c = *editor_->Config;
    if (c.locate(QStringLiteral("PARAMETRO"), chave)) {
        c.edit();
    } else {
        c.append();
        c.field(QStringLiteral("PARAMETRO")).setValue(chave);
        c.field(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Posto da carga"));
    }
    c.field(QStringLiteral("VALOR")).setValue(valor);
    // The editor's save ends in the post: its handler commits and reopens the list.
    c.post();
    return {{{QStringLiteral("PARAMETRO"), chave}}, {{QStringLiteral("VALOR"), valor}}};
}
