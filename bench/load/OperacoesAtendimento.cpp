// The attendance desk's operations: an inpatient placed in a bed, moved to another by the
// bed board, a discharge, an item added to an outpatient account.
#include "EstacaoCarga.h"
#include "GravacoesObservadas.h"

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "inpatient/beds/xColocacaoLeito.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// Several workstations go for the same bed or slot in the same two seconds.
qint64 janelaComum()
{
    return QDateTime::currentMSecsSinceEpoch() / 2000;
}

// A patient lies in one open stay: the record looks for one before it admits.
bool internado(qint64 paciente)
{
    return !db::scalar(*SGBD->Fatura,
                       QStringLiteral("SELECT FIRST 1 1 FROM CPS1 WHERE CODIGOPAC = :P AND CODIGOPLA = 3 AND DATASAIDA IS NULL"),
                       {{QStringLiteral("P"), paciente}})
                .isNull();
}

}  // namespace WS_UNIDADE
}  // namespace

TEstacaoCarga::Resultado TEstacaoCarga::internacao(QVariantMap& intencao)
{
    namespace d = WS_UNIDADE;
    // The desk admits a patient who lies in no stay; one admitted at another workstation
    // meanwhile is refused by the database, and the user meets the record's question.
    qint64 paciente = pacienteQualquer();
    for (int outro = 0; outro < 10 && d::internado(paciente); ++outro)
        paciente = pacienteQualquer();
    const int leito = sorteia(0, 2) == 0 ? int(d::janelaComum() % cargabase::kLeitos) + 1 : sorteia(1, cargabase::kLeitos);
    const int medico = sorteia(1, cargabase::kProfissionais);
    intencao.insert(QStringLiteral("CODIGOPAC"), paciente);
    intencao.insert(QStringLiteral("A_LEITO"), leito);
    anuncia(intencao);
    db::DataSet& c = *Dados->CPS1;
    if (!c.active())
        c.open();
    c.append();
    c.field(QStringLiteral("CODIGOPAC")).setValue(paciente);
    c.field(QStringLiteral("CONVENIO")).setValue(cargabase::kConvenio);
    c.field(QStringLiteral("CODIGOPLA")).setValue(3);
    c.field(QStringLiteral("MEDRESP")).setValue(medico);
    c.field(QStringLiteral("A_LEITO")).setValue(leito);
    try {
        c.post();
    } catch (const db::EngineError& e) {
        if (!e.text().contains(QLatin1String("E_PACIENTE_INTERNADO")))
            throw;
        c.cancel();
        respostas_.mensagens << QStringLiteral("Paciente já está Internado");
        throw db::Abort();
    }
    commit();
    const qint64 codigo = c.returnedValues().value(QStringLiteral("CODIGOCPS")).toLongLong();
    internados_.append(codigo);
    return {{{QStringLiteral("CODIGOCPS"), codigo}},
            {{QStringLiteral("CODIGOPAC"), paciente}, {QStringLiteral("A_LEITO"), leito}}};
}

TEstacaoCarga::Resultado TEstacaoCarga::alta(QVariantMap& intencao)
{
    const qint64 codigo = internados_.at(sorteia(0, int(internados_.size()) - 1));
    intencao.insert(QStringLiteral("CODIGOCPS"), codigo);
    anuncia(intencao);
    db::DataSet& c = posicionaAtendimento(codigo);
    c.edit();
    const QDateTime agora = QDateTime::currentDateTime();
    c.field(QStringLiteral("DATASAIDA")).setValue(QDateTime(agora.date(), QTime(0, 0)));
    if (c.field(QStringLiteral("HORASAIDA")).isNull())
        c.field(QStringLiteral("HORASAIDA")).setValue(QDateTime(QDate(1899, 12, 30), agora.time()));
    c.post();
    commit();
    internados_.removeAll(codigo);
    return {{{QStringLiteral("CODIGOCPS"), codigo}}, {{QStringLiteral("DATASAIDA"), agora.date()}}};
}

TEstacaoCarga::Resultado TEstacaoCarga::colocacao(QVariantMap& intencao)
{
    namespace d = WS_UNIDADE;
    const qint64 codigo = internados_.at(sorteia(0, int(internados_.size()) - 1));
    const int leito =
        sorteia(0, 2) == 0 ? int((d::janelaComum() + 17) % cargabase::kLeitos) + 1 : sorteia(1, cargabase::kLeitos);
    intencao.insert(QStringLiteral("CODIGOINT"), codigo);
    intencao.insert(QStringLiteral("LEITO"), leito);
    anuncia(intencao);
    // The bed board's save, as its placement form calls it.
    PedidoColocacao p;
    p.codigoint = int(codigo);
    p.leito = leito;
    p.ala = 1 + (leito - 1) / 10;
    p.ultimoLeito = ultimoLeito_.value(codigo, 0);
    // The user leaves the form's date and hour as it opened them: the move starts when
    // its save holds the beds.
    p.usuario = cargabase::kUsuarioBase + o_.posto;
    const ResultadoColocacao r = GravaColocacao(*SGBD->Fatura, p);
    if (!r.gravado) {
        respostas_.mensagens << r.mensagem;
        throw db::Abort();
    }
    ultimoLeito_.insert(codigo, leito);
    return {{{QStringLiteral("INTER4NO"), r.inter4no}},
            {{QStringLiteral("CODIGOINT"), codigo}, {QStringLiteral("LEITO"), leito}}};
}

db::DataSet& TEstacaoCarga::posicionaAtendimento(qint64 codigo)
{
    db::DataSet& c = *Dados->CPS1;
    Dados->PosicionaNaChave(c, codigo);
    if (c.isEmpty())
        throw std::runtime_error("atendimento da carga ausente: " + std::to_string(codigo));
    return c;
}

db::DataSet& TEstacaoCarga::abreConta(int atendimento)
{
    Dados->xDataLancaProcDiaAmbEme = QStringLiteral("N");
    Dados->xDataLancaProcDiaAmbEme2 = QStringLiteral("N");
    posicionaAtendimento(atendimento);
    db::DataSet& i = *Dados->CPS2;
    if (!i.active())
        i.open();
    return i;
}

TEstacaoCarga::Resultado TEstacaoCarga::itemConta(QVariantMap& intencao)
{
    const int atendimento = sorteia(1, cargabase::kAtendimentos);
    const QStringList& codigos = cargabase::codigosProcedimento();
    const QString codigo = codigos.at(sorteia(0, int(codigos.size()) - 1));
    intencao.insert(QStringLiteral("CODIGOCPS2"), atendimento);
    intencao.insert(QStringLiteral("CODIGOAMB"), codigo);
    anuncia(intencao);
    db::DataSet& i = abreConta(atendimento);
    TGravacoesObservadas gravadas(i);
    i.append();
    i.field(QStringLiteral("QUANTIDADE")).setValue(1);
    i.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
    try {
        i.post();
        commit();
        // The account's rules leave the items on their last row: the new one is the key
        // this insert drew. Finding it reads the rest of a long account, which may meet
        // the server gone with the item already stored.
        const qint64 indice = i.returnedValues().value(QStringLiteral("INDICE")).toLongLong();
        if (!i.locate(QStringLiteral("INDICE"), indice))
            throw std::runtime_error("o item gravado não está na conta: " + std::to_string(indice));
        return {{{QStringLiteral("INDICE"), indice}},
                {{QStringLiteral("CODIGOCPS2"), atendimento},
                 {QStringLiteral("CODIGOAMB"), i.field(QStringLiteral("CODIGOAMB")).asString()},
                 {QStringLiteral("VALOR"), i.field(QStringLiteral("VALOR")).asFloat()}}};
    } catch (db::EngineError& e) {
        // The rules after the post commit the item before they read the account again: a
        // failure there may come with the item stored.
        if (!gravadas.indices.isEmpty())
            e.setSaveInFlight(true);
        throw;
    }
}

TEstacaoCarga::Resultado TEstacaoCarga::abrePeriodo(QVariantMap& intencao)
{
    // A treatment period of one of this desk's inpatients, added in the account's period
    // grid: its number is drawn under the admission's lock when it is saved.
    static const int tratamentos[] = {6476, 5806, 6241, 6242, 6243, 7629};
    const qint64 codigo = internados_.at(sorteia(0, int(internados_.size()) - 1));
    const int tratamento = tratamentos[sorteia(0, 5)];
    intencao.insert(QStringLiteral("CODIGOINT"), codigo);
    intencao.insert(QStringLiteral("TRATAMENTO"), tratamento);
    anuncia(intencao);
    Dados->PosicionaNaChave(*Dados->CPS1, codigo);
    if (Dados->CPS1->isEmpty())
        throw std::runtime_error("internação da carga ausente: " + std::to_string(codigo));
    db::DataSet& p = *Dados->Inter2;
    if (!p.active())
        p.open();
    p.append();
    p.field(QStringLiteral("TRATAMENTO")).setValue(tratamento);
    p.post();
    commit();
    return {{{QStringLiteral("INTER2NO"), p.returnedValues().value(QStringLiteral("INTER2NO")).toLongLong()}},
            {{QStringLiteral("CODIGOINT"), codigo}, {QStringLiteral("PARCELA"), p.field(QStringLiteral("PARCELA")).asInteger()}}};
}
