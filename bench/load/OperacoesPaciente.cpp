// The patient registry's operations: a new patient, a change, a search by code.
#include "EstacaoCarga.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "registry/PacientesBusca.h"
#include "registry/PacientesGravar.h"

// Picks a patient code for the operations that need an existing one. Once this workstation has
// registered patients, about a third of the draws are its own, a third fall on codes 1 to 20 and a
// third on the whole loaded range. Before that, the last two share the draws equally. The empty
// check comes first because an empty list has no index to draw.
qint64 TEstacaoCarga::pacienteQualquer()
{
    // Half of the changes fall on the first patients, which every workstation edits.
    if (!meusPacientes_.isEmpty() && sorteia(0, 2) == 0)
        return meusPacientes_.at(sorteia(0, int(meusPacientes_.size()) - 1));
    return sorteia(0, 1) == 0 ? sorteia(1, 20) : sorteia(1, cargabase::kPacientes);
}

// Registers a patient through the record's own save and keeps the new code for pacienteQualquer to
// draw later.
TEstacaoCarga::Resultado TEstacaoCarga::pacienteNovo(QVariantMap& intencao)
{
    // Station and sequence number make the name traceable to one operation: estacao 2 and seq_ 15
    // give "PACIENTE CARGA 2 15".
    const QString nome = QStringLiteral("PACIENTE CARGA %1 %2").arg(o_.estacao).arg(seq_);
    intencao.insert(QStringLiteral("A_NOME"), nome);
    anuncia(intencao);
    db::DataSet& p = *Dados->Paciente;
    if (!p.active())
        p.open();
    p.append();
    p.field(QStringLiteral("A_NOME")).setValue(nome);
    p.field(QStringLiteral("SEGURADO")).setValue(nome);   // the patient holds his own plan
    p.field(QStringLiteral("ENDERECO")).setValue(QStringLiteral("RUA DA CARGA %1").arg(seq_));
    p.field(QStringLiteral("MAE")).setValue(QStringLiteral("MAE DA CARGA"));
    // City and state are filled only when the appended row arrives without them, so values already
    // there stand.
    if (p.field(QStringLiteral("CIDADE")).asString().isEmpty())
        p.field(QStringLiteral("CIDADE")).setValue(QStringLiteral("CURITIBA"));
    if (p.field(QStringLiteral("UF")).asString().isEmpty())
        p.field(QStringLiteral("UF")).setValue(QStringLiteral("PR"));
    p.field(QStringLiteral("SEXO")).setValue(sorteia(0, 1) ? QStringLiteral("F") : QStringLiteral("M"));
    // Birth years run from 1940 to 2020; stopping at day 28 keeps the date valid in every month,
    // February included.
    p.field(QStringLiteral("NASC")).setValue(QDateTime(QDate(1940 + sorteia(0, 80), sorteia(1, 12), sorteia(1, 28)), QTime(0, 0)));
    p.field(QStringLiteral("CONVENIO")).setValue(cargabase::kConvenio);
    p.field(QStringLiteral("IDENTIDADE")).setValue(QStringLiteral("%1-%2").arg(o_.estacao).arg(seq_));
    gravaConferindo([](ui::SaveResult& r) { return GravaPaciente(false, &r); });
    commit();
    // Read only after the save and the commit, so a failure in either throws before the code can
    // enter meusPacientes_.
    const qint64 codigo = p.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    meusPacientes_.append(codigo);
    // Both names come from the dataset, not from the local nome, so the result reports them as the
    // save left them.
    return {{{QStringLiteral("CODIGOPAC"), codigo}},
            {{QStringLiteral("A_NOME"), p.field(QStringLiteral("A_NOME")).asString()},
             {QStringLiteral("NOMEFONETICO"), p.field(QStringLiteral("NOMEFONETICO")).asString()}}};
}

// Changes only the nickname of an existing patient, often one that other workstations are changing
// too. The "estacao#seq_" value shows whose change was stored last.
TEstacaoCarga::Resultado TEstacaoCarga::pacienteAltera(QVariantMap& intencao)
{
    const qint64 codigo = pacienteQualquer();
    const QString apelido = QStringLiteral("%1#%2").arg(o_.estacao).arg(seq_);
    intencao.insert(QStringLiteral("CODIGOPAC"), codigo);
    intencao.insert(QStringLiteral("APELIDO"), apelido);
    anuncia(intencao);
    db::DataSet& p = *Dados->Paciente;
    Dados->PosicionaNaChave(p, codigo);
    if (p.isEmpty())
        throw std::runtime_error("paciente da carga ausente: " + std::to_string(codigo));
    p.edit();
    p.field(QStringLiteral("APELIDO")).setValue(apelido);
    gravaConferindo([](ui::SaveResult& r) { return GravaPaciente(false, &r); });
    commit();
    return {{{QStringLiteral("CODIGOPAC"), codigo}}, {{QStringLiteral("APELIDO"), apelido}}};
}

// Only reads, so there is no commit and nothing is announced.
TEstacaoCarga::Resultado TEstacaoCarga::pacienteConsulta(QVariantMap& intencao)
{
    const qint64 codigo = sorteia(1, cargabase::kPacientes);
    intencao.insert(QStringLiteral("CODIGOPAC"), codigo);
    // The code has to be queued before the search starts, because the call below passes only the
    // kind of search.
    respostas_.respostasEntrada << QString::number(codigo);
    const bool achou = BuscaPacientePor(BuscaPaciente::Codigo);
    if (!achou)
        throw std::runtime_error("a busca não achou o paciente " + std::to_string(codigo));
    return {{{QStringLiteral("CODIGOPAC"), codigo}},
            {{QStringLiteral("A_NOME"), Dados->Paciente->field(QStringLiteral("A_NOME")).asString()}}};
}
