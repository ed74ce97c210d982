/*
 * Holds the rules around a nursing evolution record: whether its date still allows a change, what
 * its fluid balance and NEWS score are, and the texts shown or copied from it. The dataset
 * functions read the current row and change nothing, so the caller must have positioned it first.
 * LeTravaEvolucao turns the parameter into the number that RecusaTravaEvolucao interprets;
 * refusals and warnings come back as text and leave the action to the caller.
 */
#include "inpatient/nursing/xRegrasEvolucao.h"

#include <QStringList>

#include "data/xPontuacaoNEWS.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

QString verbo(OperacaoEvolucao operacao)
{
    switch (operacao) {
    case OperacaoEvolucao::Incluir:
        return QStringLiteral("Incluir");
    case OperacaoEvolucao::Editar:
        return QStringLiteral("Editar");
    case OperacaoEvolucao::Excluir:
        return QStringLiteral("Excluir");
    }
    return {};
}

int valor(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    // A column absent from the dataset counts as 0, so the sums also work over selects that do not
    // bring every column.
    return f ? f->asInteger() : 0;
}

bool preenchido(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    // Tells a missing measurement from a recorded zero, which `valor` cannot do.
    return f && !f->isNull() && !f->asString().trimmed().isEmpty();
}

// TotalDrenos sums exactly these columns, and BalancoHidrico subtracts that sum; a new drain
// column has to be added here to count in either.
constexpr const char* drenos[] = {"DRENOTORAXD",    "DRENOTORAXE",    "DRENOBLAKED",   "DRENOBLAKEE",
                                  "DRENOPENROSED",  "DRENOPENROSEE",  "DRENOTUBULARD", "DRENOTUBULARE",
                                  "DRENOPORTOVACD", "DRENOPORTOVACE", "DVE",           "VAC"};

}  // namespace WS_UNIDADE
}  // namespace

int LeTravaEvolucao(const QString& parametro)
{
    bool ok = false;
    const int trava = parametro.trimmed().toInt(&ok);
    // Blank or unreadable text locks after 1 day instead of lifting the lock; only an explicit 0
    // or negative number switches it off.
    return ok ? trava : 1;
}

std::optional<QString> RecusaTravaEvolucao(int trava, const QDateTime& momento, const QDateTime& agora,
                                           OperacaoEvolucao operacao)
{
    const QString verbo = WS_UNIDADE::verbo(operacao);
    if (trava <= 0 || !momento.isValid())
        return std::nullopt;
    // The value 12 means hours, not days, so a lock of twelve days cannot be configured. At 20:00
    // a record of 08:00 is accepted, while one of 07:59 or one in the future is refused.
    if (trava == 12) {
        if (momento > agora || momento < agora.addSecs(-12 * 3600))
            return QStringLiteral("Impossível ") + verbo +
                   QStringLiteral(" com data/hora maior que a atual ou posterior a 12 horas.\r"
                                  "Parametro: DiasTravaEvolucao = 12");
        return std::nullopt;
    }
    const QDateTime meiaNoite(agora.date(), QTime(0, 0));
    // Comparing with today's midnight keeps the answer the same all day. With a lock of 1, a
    // record of 10/05 15:00 reaches 11/05 15:00, so it is open throughout 11/05 and refused from
    // 12/05 on. Future moments pass this branch.
    if (!(meiaNoite > momento.addDays(trava)))
        return std::nullopt;
    // Up to three days the limit is worded in hours: 2 reads "48 horas", 5 reads "5 dias".
    const QString prazo = trava <= 3 ? QString::number(trava * 24) + QStringLiteral(" horas")
                                     : QString::number(trava) + QStringLiteral(" dias");
    return QStringLiteral("Impossivel ") + verbo + QStringLiteral(" c/ data\rposterior a ") + prazo +
           QStringLiteral(" \rParametro: DiasTravaEvolucao = ") + QString::number(trava);
}

QString AvisoAutorEvolucao(const QString& usuario, const QString& autor, OperacaoEvolucao operacao)
{
    // Nothing is compared here; the caller must already have found that user and author differ.
    return QStringLiteral("Atenção! Esse Registro não foi feito por você ") + usuario +
           QStringLiteral("\rEsse Registro foi feito pelo usuário ") + autor +
           (operacao == OperacaoEvolucao::Excluir ? QStringLiteral("\rImpossivel Excluir")
                                                  : QStringLiteral("\rImpossivel Alterar"));
}

bool DejecaoEvolucaoValida(const QString& valor)
{
    // Empty text passes, since zero plus signs equal zero characters. "++++" is valid; "+++++" and
    // "+ " are not.
    return valor.size() <= 4 && valor.count(QLatin1Char('+')) == valor.size();
}

QString NomeConsciencia(const QString& codigo)
{
    static const char* const nomes[] = {"Alerta", "Resp. estímulo Verbal", "Resp. estímulo doloroso", "Inconsciente"};
    const QString c = codigo.trimmed();
    // The length and range tests keep the array index within 0 to 3, so "12" or "4" gives blank;
    // "2" gives "Resp. estímulo doloroso".
    if (c.size() == 1 && c[0] >= QLatin1Char('0') && c[0] <= QLatin1Char('3'))
        return QString::fromUtf8(nomes[c[0].unicode() - '0']);
    return {};
}

int TotalDrenos(db::DataSet& evolucao)
{
    int total = 0;
    for (const char* campo : WS_UNIDADE::drenos)
        total += WS_UNIDADE::valor(evolucao, campo);
    return total;
}

// Intake minus output, negative when more was lost than given: VO 500 and IV 1000 against DIURESE
// 800 and drains of 100 leave 600.
int BalancoHidrico(db::DataSet& evolucao)
{
    using WS_UNIDADE::valor;
    // The drugs given in solution with the record count with its intravenous volume.
    return valor(evolucao, "VO") + valor(evolucao, "IV") + valor(evolucao, "DROGASBALANCO") + valor(evolucao, "MED") +
           valor(evolucao, "SANGUE") -
           valor(evolucao, "DIURESE") - valor(evolucao, "GI") - TotalDrenos(evolucao) - valor(evolucao, "HEMODIALISE");
}

NEWSEvolucao NEWSDaEvolucao(db::DataSet& evolucao)
{
    using WS_UNIDADE::preenchido;
    // One missing measurement returns the default result, because a partial score would look lower
    // than the patient's real state. This check also ensures that the columns read below exist.
    for (const char* campo : {"FR", "SO2", "NECESSITAO2", "TEMPERATURA", "PAS", "FC", "CONCIENCIA"})
        if (!preenchido(evolucao, campo))
            return {};
    ParametrosNEWS p;
    p.frequenciaRespiratoria = evolucao.field(QStringLiteral("FR")).asInteger();
    p.saturacao = evolucao.field(QStringLiteral("SO2")).asInteger();
    // The parameter takes points rather than a flag: "S" gives 2, any other text 0.
    p.oxigenioComplementar =
        evolucao.field(QStringLiteral("NECESSITAO2")).asString().trimmed() == QLatin1String("S") ? 2 : 0;
    p.temperatura = evolucao.field(QStringLiteral("TEMPERATURA")).asFloat();
    p.pressaoSistolica = evolucao.field(QStringLiteral("PAS")).asInteger();
    p.frequenciaCardiaca = evolucao.field(QStringLiteral("FC")).asInteger();
    // Code "0", named "Alerta" by NomeConsciencia, scores as normal; every other code becomes 1,
    // so the degrees of impairment are not told apart.
    p.consciencia = evolucao.field(QStringLiteral("CONCIENCIA")).asString().trimmed() == QLatin1String("0") ? 0 : 1;
    const PontuacaoNEWS n = PontuaNEWS(p);
    return {n.total, n.cor};
}

QString TextoCopiaAdmissao(const TextosAdmissao& a)
{
    const std::pair<const char*, QString> secoes[] = {
        {"Motivo da Admissão", a.motivo},         {"Histórico", a.historico},
        {"Medicação em Uso", a.usoMedicacao},     {"Suspeitas Diagnósticas", a.suspeitaDiag},
        {"Plano Diagnóstico", a.planoDiag},       {"Plano Terapêutico", a.planoTerap},
    };
    QStringList partes;
    for (const auto& [titulo, texto] : secoes) {
        const QString t = texto.trimmed();
        if (t.isEmpty())
            continue;
        // Converted before it is measured, so that an accented letter counts as one character:
        // "Histórico" gets nine hyphens under it.
        const QString cabecalho = QString::fromUtf8(titulo);
        partes << cabecalho + QStringLiteral("\r\n") + QString(cabecalho.size(), QLatin1Char('-')) +
                      QStringLiteral("\r\n") + t;
    }
    return partes.join(QStringLiteral("\r\n\r\n"));
}

std::optional<QString> AvisoDiariasInternamento(const DiariasInternamento& d)
{
    // Extension days count together with the initial ones: 3 + 2 cover a stay of 5 days, and the
    // warning appears at 6.
    const int autorizadas = d.diarias + d.prorrogadas;
    if (autorizadas >= d.internados)
        return std::nullopt;
    return QStringLiteral("Atenção!!! O Internamento tem ") + QString::number(d.diarias) +
           QStringLiteral(" dias autorizados inicialmente\re ") + QString::number(d.prorrogadas) +
           QStringLiteral(" solicitados de prorrogação, num total de ") + QString::number(autorizadas) +
           QStringLiteral(" dias atorizados\rinicialmente+prorrogados, porém o paciente tem ") +
           QString::number(d.internados) +
           QStringLiteral(" internados. \rFavor preenche a solicitação de prorrogação do internamento");
}
