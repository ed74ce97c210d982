/*
 * Gives the printed admission sheets their shared pieces: ready-made texts drawn from the
 * attendance and patient that Dados currently holds, and a helper that draws blank tick lists on a
 * band. The functions that read Dados take whatever row it stands on, so a caller positions the
 * attendance before asking. Values with no match or no valid date come back as an empty string,
 * which prints as a blank.
 */
#include "inpatient/admission/xImpressosInternacao.h"

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"

namespace impint {

QString idadeDaFicha()
{
    return IdadeImpressao(valorDe(Dados->CPS1, "A_DATAFAT").toDate(), valorDe(Dados->Paciente, "NASC").toDate());
}

QString corDoPaciente(const QString& cor)
{
    static const char* const cores[][2] = {
        {"P", "PARDO"},    {"B", "BRANCO"},   {"N", "NEGRO"},    {"A", "AMARELA"},
        {"I", "INDIGINA"}, {"S", "SEM INFORMACAO"}, {"1", "1-BRANCA"}, {"2", "2-PRETA"},
        {"3", "3-PARDA"},  {"4", "4-AMARELA"}, {"5", "5-INDIGENA"}, {"9", "9-SEM INFORMAÇÃO"},
    };
    for (const auto& c : cores)
        if (cor == QLatin1String(c[0]))
            return QString::fromUtf8(c[1]);
    return {};
}

QString dataPorExtenso(const QDate& data)
{
    static const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // An invalid QDate reports month 0, which would index meses at -1 below.
    if (!data.isValid())
        return {};
    return QString::number(data.day()) + QStringLiteral(" de ") + QString::fromUtf8(meses[data.month() - 1]) +
           QStringLiteral(" de ") + QString::number(data.year()).rightJustified(4, QLatin1Char('0'));
}

int conveniodoAtendimento()
{
    return valorDe(Dados->CPS1, "CONVENIO").toInt();
}

bool alaELeitoDoLeito(QString& ala, QString& leito)
{
    // The inner join drops a bed whose ward is missing, so that case also returns false. The
    // unquoted aliases are read back by their upper-case names.
    const QVariantMap r = linha(QStringLiteral("select alas.a_nome ala, leitos.a_nome leito from leitos inner join alas "
                                               "on alas.a_ala = leitos.a_grupo where leitos.leito = :LEITO"),
                                {{"LEITO", valorDe(Dados->CPS1, "A_LEITO")}});
    if (r.isEmpty())
        return false;
    ala = r.value(QStringLiteral("ALA")).toString();
    leito = r.value(QStringLiteral("LEITO")).toString();
    return true;
}

qreal secaoEmBranco(ControlesFicha& c, report::Band* banda, qreal y, qreal largura, const QString& titulo,
                    const QStringList& opcoes)
{
    c.rotulo(banda, 0, y, largura, titulo);
    y += 15;
    const qreal coluna = largura / 3;
    for (int i = 0; i < opcoes.size(); ++i) {
        report::Label* l = c.rotulo(banda, 8 + (i % 3) * coluna, y, coluna - 8, QStringLiteral("( ) ") + opcoes[i]);
        l->font.setBold(false);
        // The line advances after each third option and after the last one, once even when both
        // coincide. Five options take two lines, so the result is y + 15 + 26 + 4 = y + 45; an
        // empty list returns y + 19.
        if (i % 3 == 2 || i == opcoes.size() - 1)
            y += 13;
    }
    return y + 4;
}

}  // namespace impint
