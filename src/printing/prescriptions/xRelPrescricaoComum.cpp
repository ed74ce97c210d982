/*
 * Reads what the prescription reports need: a header gathered from the prescription and its
 * related tables, a user's name, and the item rows of the PRESCRICAO procedure. The header is a
 * plain copy of the values, detached from the database. The items come as a closed data set that
 * the caller owns, opens through AbreItensRelPrescricao and can ask for its prescription number.
 */
#include "printing/prescriptions/xRelPrescricaoComum.h"

#include "core/xRotinasDatas.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xCores.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"

// Age at admission, not today, so a reprint does not change it; empty when the birth date is
// missing.
QString CabecalhoRelPrescricao::idade() const
{
    if (!nascimento.isValid())
        return {};
    return QString::number(IdadeAnos(admissao, nascimento));
}

CabecalhoRelPrescricao LeCabecalhoRelPrescricao(TDados& dados, int prescricao)
{
    CabecalhoRelPrescricao c;
    c.prescricao = prescricao;
    // The LEFT JOINs keep the prescription even if its doctor, attendance or patient is missing;
    // those fields are then empty. The doctor's name is aliased A_NOME1 because the map is keyed
    // by column name and the patient already uses A_NOME.
    const QVariantMap n = agenda::Linha(
        dados,
        QStringLiteral("SELECT N.A_NOTAMED, N.DATAHORA, N.CODIGOCPS, N.EVOLUCAO, N.REPOUSO, N.ISOLAMENTO, N.HORAINICIO, "
                       "C.A_DATAFAT, C.CODIGOPAC, C.CONVENIO, C.CODIGOPLA, P.A_NOME, P.NASC, M.UFCREMEB, M.A_CREMEB, "
                       "M.A_NOME AS A_NOME1, E.NOME AS ESPECIALIDADE, V.A_NOME AS NOMECONVENIO FROM NOTAMED N "
                       "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = N.A_MEDICOS) LEFT JOIN CPS1 C ON (C.CODIGOCPS = N.CODIGOCPS) "
                       "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                       "LEFT JOIN ESPECIALIDADE E ON (E.CODESP = C.ESPECIALIDADE) "
                       "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) WHERE N.A_NOTAMED = :A_NOTAMED"),
        {{QStringLiteral("A_NOTAMED"), prescricao}});
    // Not found: achado is not set, and only the requested number is filled in.
    if (n.isEmpty())
        return c;
    const auto txt = [&n](const char* nome) { return n.value(QString::fromLatin1(nome)).toString(); };
    c.achado = true;
    c.datahora = n.value(QStringLiteral("DATAHORA")).toDateTime();
    c.codigocps = n.value(QStringLiteral("CODIGOCPS")).toInt();
    c.codigopac = n.value(QStringLiteral("CODIGOPAC")).toInt();
    c.tipoAtendimento = n.value(QStringLiteral("CODIGOPLA")).toInt();
    c.admissao = n.value(QStringLiteral("A_DATAFAT")).toDate();
    c.nascimento = n.value(QStringLiteral("NASC")).toDate();
    c.horainicio = n.value(QStringLiteral("HORAINICIO"));
    c.evolucao = n.value(QStringLiteral("EVOLUCAO")).toByteArray();
    c.repouso = txt("REPOUSO");
    c.isolamento = txt("ISOLAMENTO");
    c.paciente = txt("A_NOME");
    c.convenio = txt("NOMECONVENIO");
    c.especialidade = txt("ESPECIALIDADE");
    c.medico = txt("A_NOME1");
    c.crm = txt("A_CREMEB");
    c.ufcrm = txt("UFCREMEB");
    // The bed in effect at the prescription's minute (to its last second), as on the sheet.
    if (c.codigocps && c.datahora.isValid()) {
        // For a prescription at 14:05:20 the bed is looked up at 14:05:59.999, so a move recorded
        // at 14:05:40 already counts.
        const QDateTime minuto(c.datahora.date(),
                               QTime(c.datahora.time().hour(), c.datahora.time().minute(), 59, 999));
        const LeitoMomento l =
            LeitoNoMomento(*dados.conexoes().Fatura, dados.conexoes().TransFatura, c.codigocps, minuto);
        // With no bed found, or bed code 0, leito stays as it was; otherwise it reads "ward,bed".
        if (l.encontrado && l.leito != 0)
            c.leito = l.nomeAla.trimmed() + QLatin1Char(',') + l.nomeLeito.trimmed();
    }
    return c;
}


QString NomeUsuarioPrescricao(TDados& dados, int codigo)
{
    const QVariantMap u = agenda::Linha(dados, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                        {{QStringLiteral("CODIGO"), codigo}});
    // An unknown code gives an empty name, since a missing key yields an empty QVariant.
    return u.value(QStringLiteral("A_NOME")).toString().trimmed();
}

std::unique_ptr<db::DataSet> ItensRelPrescricao(TDados& dados)
{
    auto cps = std::make_unique<db::DataSet>(dados.conexoes().Fatura, dados.conexoes().TransFatura);
    cps->setObjectName(QStringLiteral("CPS"));
    cps->sql().setLines({QStringLiteral("SELECT * FROM PRESCRICAO(:PRESCRICAO)")});
    return cps;
}

void AbreItensRelPrescricao(db::DataSet& itens, int prescricao)
{
    // Closed first so that the procedure runs again with the new number, even when the set was
    // open for another prescription.
    itens.close();
    itens.param(QStringLiteral("PRESCRICAO")).setValue(prescricao);
    itens.open();
}

// Takes the number back from the bound parameter without running a query; 0 means the set has no
// such parameter or no number in it.
int PrescricaoDosItens(db::DataSet& itens)
{
    const db::Param* p = itens.params().find(QStringLiteral("PRESCRICAO"));
    return p ? p->value().toInt() : 0;
}
