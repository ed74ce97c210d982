/*
 * Turns rows of the inpatient prescription sheet, given as maps of column name to value, into the
 * texts printed for them. No state is kept between calls: the item number, the medication options
 * and the antibiotic count all come from the caller. TextoItemPrescricao covers the simple groups,
 * while solutions and medications have routines of their own. A medication row starts from
 * CorpoMedicacao, and TextoMedicacaoPrescricao then appends the marks and notes, with the text of
 * DiasAntibioticoPrescricao passed in ready made.
 */
#include "printing/prescriptions/xLinhasFichaPrescricao.h"

#include "core/xRotinasTexto.h"

#include <algorithm>

namespace {
namespace WS_UNIDADE {

// A column absent from the row reads as an empty text. The value is not trimmed, because two
// leading blanks in SOLUCAO mark a continuation row.
QString col(const QVariantMap& linha, const char* nome)
{
    return linha.value(QString::fromLatin1(nome)).toString();
}

QString aparado(const QVariantMap& linha, const char* nome)
{
    return col(linha, nome).trimmed();
}

// ", " + the trimmed value when it is not empty.
QString seHouver(const QString& antes, const QString& valor)
{
    const QString v = valor.trimmed();
    return v.isEmpty() ? QString() : antes + v;
}

bool suspenso(const QVariantMap& linha)
{
    return aparado(linha, "SUSPENSO") == QLatin1String("S");
}

// The number is read through its text, so a padded "2 " gives 2. A null, a missing column or a
// text such as "2,5" gives seNulo.
int inteiro(const QVariantMap& linha, const char* nome, int seNulo)
{
    const QVariant v = linha.value(QString::fromLatin1(nome));
    if (v.isNull() || !v.isValid())
        return seNulo;
    bool ok = false;
    const int i = v.toString().trimmed().toInt(&ok);
    return ok ? i : seNulo;
}

}  // namespace WS_UNIDADE
}  // namespace

QString TituloGrupoPrescricao(int grupo)
{
    // The positions follow GrupoFichaPrescricao, eleven titles for groups 0 to 10. A group added
    // to the enum needs its title at the same position, since the range test below trusts
    // GrupoCountFichaPrescricao.
    static const char* const titulos[] = {"Dieta",
                                          "Monitorização",
                                          "Controles",
                                          "Oxigenioterapia",
                                          "Nebulização",
                                          "Ventilação",
                                          "Fisioterapia",
                                          "Solução para Venoclise",
                                          "Medicações",
                                          "Outros Itens",
                                          "Exames/Consulta c/ Especialista"};
    if (grupo < 0 || grupo >= GrupoCountFichaPrescricao)
        return {};
    return QString::fromUtf8(titulos[grupo]);
}

// A suspension on 5 March at 14:35 gives ", (Suspenso 05/03 às 14)": the minutes are dropped. A
// null or unreadable moment gives an empty text, so the row then prints without the suffix.
QString SufixoSuspensaoPrescricao(const QVariant& suspensoData)
{
    const QDateTime m = suspensoData.toDateTime();
    if (suspensoData.isNull() || !m.isValid())
        return {};
    return QStringLiteral(", (Suspenso ") + m.toString(QStringLiteral("dd/MM")) + QStringLiteral(" às ") +
           m.toString(QStringLiteral("hh")) + QLatin1Char(')');
}

QString NotaFisioterapiaPrescricao(const QString& texto, const QString& obs)
{
    const QString t = texto.trimmed();
    if (obs.trimmed().isEmpty())
        return t;
    const QString nota = (QStringLiteral("Obs Enf.:") + obs.trimmed()).trimmed();
    // A text of 30 characters and a note of 20 fit: the note is padded to 48 and ends at column
    // 78. When both together pass 78, the note follows after a blank, padded to 60. Padding does
    // not shorten a longer note, so nothing is cut.
    if (t.size() + nota.size() <= 78)
        return t + nota.rightJustified(78 - t.size(), QLatin1Char(' '));
    return t + QLatin1Char(' ') + nota.rightJustified(60, QLatin1Char(' '));
}

QString TextoItemPrescricao(int grupo, int n, const QVariantMap& linha)
{
    namespace d = WS_UNIDADE;
    const QString inicio = QString::number(n) + QStringLiteral(" - ");
    QString t;
    // Diet, other items and exams return at once and so skip the suspension suffix below.
    // Solutions and medications fall to the default and give an empty text here.
    switch (grupo) {
    case GrupoDieta:
        return inicio + d::col(linha, "DIETA");
    case GrupoMonitorizacao:
        t = inicio + d::col(linha, "MONITORIZACAO") + QStringLiteral(", ") + d::col(linha, "INTERVALO");
        break;
    case GrupoControles:
        t = inicio + d::col(linha, "CONTROLE") + QStringLiteral(", ") + d::col(linha, "INTERVALO") +
            d::seHouver(QStringLiteral(", "), d::col(linha, "OBSERVACAO"));
        break;
    case GrupoOxigenio:
        t = inicio + QStringLiteral("Oxigênio a ") + d::col(linha, "QUANTIDADE") +
            d::seHouver(QStringLiteral(", administrado sob "), d::col(linha, "TIPO"));
        break;
    case GrupoNebulizacao:
        t = inicio + d::col(linha, "TIPO") + d::seHouver(QStringLiteral(", c/ "), d::col(linha, "GAS")) +
            d::seHouver(QStringLiteral(", "), d::col(linha, "INTERVALO"));
        break;
    case GrupoVentilacao:
        t = inicio + d::col(linha, "TIPO") + d::seHouver(QStringLiteral(", "), d::col(linha, "ASSISTIDA")) +
            d::seHouver(QStringLiteral(", "), d::col(linha, "MARCA"));
        break;
    case GrupoFisioterapia:
        t = NotaFisioterapiaPrescricao(
            inicio + d::col(linha, "FISIOTERAPIA") + QStringLiteral(", ") + d::col(linha, "INTERVALO"),
            d::col(linha, "OBS"));
        break;
    case GrupoOutros:
        return inicio + d::col(linha, "DESCRICAO");
    case GrupoExames:
        return inicio + d::col(linha, "A_NOME");
    default:
        return {};
    }
    // The suffix comes after the note has been aligned, so a suspended physiotherapy row with a
    // note runs past the 78 characters.
    if (d::suspenso(linha))
        t += SufixoSuspensaoPrescricao(linha.value(QStringLiteral("SUSPENSO_DATA")));
    return t;
}

QString MascaraCodigoAMB(const QString& codigoamb)
{
    const QString c = codigoamb.trimmed();
    // The test counts characters after trimming and does not check that they are digits.
    return c.size() == 8 ? MascaraCodAmb(c) : c;
}

QString TextoPedidoExamePrescricao(int n, const QString& codigoamb, const QString& procedimento)
{
    return QString::number(n) + QStringLiteral(" - ") + MascaraCodigoAMB(codigoamb) + QStringLiteral(" - ") + procedimento;
}

// Needs the column as stored: a trimmed text has lost its two blanks and would count as a
// beginning. An empty text also begins a composition.
bool IniciaComposicaoPrescricao(const QString& texto)
{
    return !texto.startsWith(QStringLiteral("  "));
}

// The order of the tests matters: the next row decides whenever there is one, and estaInicia
// counts just for the last row. For the rows "A", "  B", "  C", "D" the answers are true, false,
// true, true.
bool SeparadorComposicaoPrescricao(bool primeira, bool temProxima, bool proximaInicia, bool estaInicia)
{
    if (primeira)
        return true;
    if (temProxima)
        return proximaInicia;
    return estaInicia;
}

QString TextoSolucaoPrescricao(int n, const QVariantMap& linha)
{
    namespace d = WS_UNIDADE;
    const QString inicio = QString::number(n) + QStringLiteral(" - ");
    QString t;
    // A beginning row gets the word "Solução" and trimmed columns. A continuation row keeps
    // SOLUCAO as stored, so its leading blanks indent it after the number.
    if (IniciaComposicaoPrescricao(d::col(linha, "SOLUCAO"))) {
        t = inicio + QStringLiteral("Solução ") + d::aparado(linha, "SOLUCAO") + QStringLiteral(", ") +
            d::aparado(linha, "APRESENTACAO");
        // With EQUIPO "E" and LIVRO "L" the row gains ", em E L"; with LIVRO alone it gains ", L".
        if (!d::aparado(linha, "EQUIPO").isEmpty())
            t += QStringLiteral(", em ") + d::aparado(linha, "EQUIPO") + QLatin1Char(' ') + d::aparado(linha, "LIVRO");
        else if (!d::aparado(linha, "LIVRO").isEmpty())
            t += QStringLiteral(", ") + d::aparado(linha, "LIVRO");
    } else if (!d::aparado(linha, "APRESENTACAO").isEmpty()) {
        t = inicio + d::col(linha, "SOLUCAO") + QStringLiteral(", ") + d::col(linha, "APRESENTACAO") +
            QLatin1Char(' ') + d::col(linha, "LIVRO");
    } else {
        t = inicio + d::col(linha, "SOLUCAO") + QLatin1Char(' ') + d::col(linha, "LIVRO");
    }
    // A null or unreadable quantity counts as 1, and 1 is not printed; 3 adds ", 3 unidades".
    const int q = d::inteiro(linha, "QUANTIDADE", 1);
    // Trimming removes the blank an empty LIVRO leaves at the end. The text begins with the item
    // number, so the indent of a continuation row is not touched.
    if (q > 1)
        t = t.trimmed() + QStringLiteral(", ") + QString::number(q) + QStringLiteral(" unidades");
    if (!d::aparado(linha, "OBS").isEmpty())
        t = t.trimmed() + QStringLiteral(", ") + d::aparado(linha, "OBS");
    return t;
}

// The shape depends on whether there is a route and on the quantity. Number 3, "Dipirona",
// quantity 2, posology "6/6h" and route "EV" give "3 - Dipirona, 2 und., 6/6h, via EV". A diluent
// on a row with a route goes on a second line of the same text.
CorpoMedicacaoPrescricao CorpoMedicacao(int n, const QVariantMap& linha, const OpcoesMedicacaoPrescricao& opcoes)
{
    namespace d = WS_UNIDADE;
    const QString med = d::col(linha, "MEDICAMENT");
    const QString pos = d::aparado(linha, "POSOLOGIA");
    // Here a null quantity becomes 0, meaning no quantity given, while a solution takes it as 1.
    const int q = d::inteiro(linha, "QUANTIDADE", 0);
    const QString via = d::col(linha, "VIA");
    const QString dil = d::aparado(linha, "DILUENTE");
    const QString posMaior = pos.toUpper();
    // The phrase is left out when the posology already opens with it in one of these spellings, so
    // "S/N se dor" does not say it twice. The comparison is made in capitals, so the case typed
    // does not matter.
    const bool seNecessario = d::aparado(linha, "SENECESSARIO") == QLatin1String("S") &&
                              !posMaior.startsWith(QStringLiteral("SE NECESS")) &&
                              !posMaior.startsWith(QStringLiteral("S/N")) && !posMaior.startsWith(QStringLiteral("SN"));
    const QString sn = seNecessario ? QStringLiteral("se necessário, ") : QString();
    const QString lb = QStringLiteral("\n");
    // With umaUnidade a quantity of 1 is spelled out as "1 und."; without it only the comma
    // separates the name from what follows.
    const QString um = opcoes.umaUnidade ? QStringLiteral(", 1 und., ") : QStringLiteral(", ");
    const QString inicio = QString::number(n) + QStringLiteral(" - ") + med;
    const QString qtd = QStringLiteral(", ") + QString::number(q) + QStringLiteral(" und., ");

    CorpoMedicacaoPrescricao r;
    r.comVia = !via.trimmed().isEmpty();
    QString t;
    if (r.comVia) {
        if (q == 0) {
            t = inicio + QStringLiteral(", ") + pos + QStringLiteral(", ") + sn + QStringLiteral(" via ") + via.trimmed();
            if (!dil.isEmpty())
                t += lb + dil;
        } else {
            t = inicio + (q >= 2 ? qtd : um) + pos + QStringLiteral(", ") + sn;
            t += dil.isEmpty() ? QStringLiteral("via ") + via : QStringLiteral(" via ") + via + lb + dil;
        }
    } else if (q == 1) {
        // Without a route the diluent is printed for a quantity of 1 alone, and on the same line.
        t = pos.isEmpty() ? inicio + um + sn + d::col(linha, "DILUENTE")
                          : inicio + um + pos + QStringLiteral(", ") + sn + d::col(linha, "DILUENTE");
    } else if (q != 0) {
        t = inicio + qtd + pos + QStringLiteral(", ") + sn;
    } else {
        t = inicio + um + pos + QStringLiteral(", ") + sn;
    }
    // The blank after the last separator has to go first, or the test for a final comma would miss
    // it. The pieces added later bring their own ", ".
    t = t.trimmed();
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    r.texto = t;
    return r;
}

// Counts back from yesterday while the days are consecutive. For the 10th, with earlier days 9, 8,
// 8 and 6, the count is 2 and D0 is the 8th: the gap at 7 ends the run. The list is taken by
// value, so the caller's copy keeps its order.
QString DiasAntibioticoPrescricao(const QDate& dia, QList<QDate> diasAnteriores)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // Invalid dates, the day itself and later days are dropped first, since the run has to start
    // from the day before.
    diasAnteriores.erase(std::remove_if(diasAnteriores.begin(), diasAnteriores.end(),
                                        [&dia](const QDate& d) { return !d.isValid() || d >= dia; }),
                         diasAnteriores.end());
    std::sort(diasAnteriores.begin(), diasAnteriores.end(), std::greater<QDate>());
    // Removing duplicates needs the sorted list, as only neighbours are compared. A repeated day
    // left in would differ from the expected one and end the count early.
    diasAnteriores.erase(std::unique(diasAnteriores.begin(), diasAnteriores.end()), diasAnteriores.end());
    if (diasAnteriores.isEmpty())
        return QStringLiteral(", D0:") + dia.toString(formato);
    int contagem = 0;
    QDate esperado = dia.addDays(-1);
    for (const QDate& d : diasAnteriores) {
        if (d != esperado)
            break;
        ++contagem;
        esperado = esperado.addDays(-1);
    }
    return QStringLiteral(", D") + QString::number(contagem) + QStringLiteral(" - D0:") +
           dia.addDays(-contagem).toString(formato);
}

QString TextoMedicacaoPrescricao(int n, const QVariantMap& linha, const OpcoesMedicacaoPrescricao& opcoes,
                                 const QString& diasAntibiotico)
{
    namespace d = WS_UNIDADE;
    QString t = CorpoMedicacao(n, linha, opcoes).texto;
    const QString kit = d::aparado(linha, "A_KITS");
    // An A_KITS that is empty or "0" marks the drug as non-standard, unless the option hides the
    // mark.
    if (!opcoes.semMarcaNaoPadrao && (kit.isEmpty() || kit == QLatin1String("0")))
        t += QStringLiteral(" (N.P.)");
    if (!d::aparado(linha, "OBS").isEmpty())
        t += QStringLiteral(", ") + d::aparado(linha, "OBS");
    t += diasAntibiotico;
    if (d::suspenso(linha))
        t += SufixoSuspensaoPrescricao(linha.value(QStringLiteral("SUSPENSO_DATA")));
    if (d::aparado(linha, "COMPACIENTE") == QLatin1String("S"))
        t += QStringLiteral(", c/ Paciente");
    return t;
}

QString JustificativaSuspensaoPrescricao(int n, const QString& usuario, const QVariant& suspensoData,
                                         const QString& justificativa)
{
    const QDateTime m = suspensoData.toDateTime();
    // Unlike the suffix on the row, the moment here has year and minutes. When it is missing the
    // line is still made, with nothing between the user and the colon.
    return QStringLiteral("Número ") + QString::number(n) + QStringLiteral(", Suspensa por: ") + usuario +
           QLatin1Char(' ') + (m.isValid() ? m.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString()) +
           QStringLiteral(" : ") + justificativa;
}
